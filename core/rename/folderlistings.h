// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/filesystem.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// What the folders of the list hold, listed a moment ago, so that a plan need not look at the disk
// for every companion's new name. A folder is listed again as soon as it changed (its times or its
// identity differ), and a listing made too close to the folder's last change is not trusted until
// that change is old enough: a change within the same tick of the file system's clock would not
// show. Each name is kept by a coarse key, which a file system that ignores letter case or normal
// forms cannot take two names apart by (KeyHash::ofCoarseKey), so that "nothing here could be taken
// for this name" holds on any file system; whatever the listing does not rule out is still asked
// of the disk.
class FolderListings
{
public:
    enum class Answer {
        free,
        askTheDisk,
    };

    // The clock gives the time now in nanoseconds since the epoch; the system's when not given.
    explicit FolderListings(std::function<qint64()> clock = {});

    // Runs work(begin, end) over slices of [0, count) on any threads; all on this one when empty.
    using SliceRunner
        = std::function<void(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work)>;

    // Brings the listings of these folders (as FilePaths::folderOf gives them) up to date and drops
    // those of other folders.
    void refresh(const QStringList& folders, const SliceRunner& runSlices = {});

    struct Listing;
    // Reads a folder for a listing, handing its entries to the caller too (Companions::readFolder),
    // so that a folder read to find companions need not be read again. Safe from several threads.
    Listing read(const QString& folder, QList<Platform::FolderEntry>* entries = nullptr) const;
    // A listing of a folder that was read elsewhere (a walk): its stamp just before and just after
    // it was read, the time (now()) just before, and its entries that may have a companion extension.
    Listing listing(const std::optional<Platform::FolderStamp>& before, qint64 readAt,
        const QList<Platform::FolderEntry>& entries, const std::optional<Platform::FolderStamp>& after) const;
    qint64 now() const { return m_clock(); }
    // Keeps listings read beforehand (folder by folder, as FilePaths::folderOf gives them).
    void keep(const QStringList& folders, const QList<Listing>& listings);

    // The listing of a folder, or nothing; valid until the next refresh. Safe to use from several
    // threads between refreshes.
    const Listing* listingOf(QStringView folder) const;
    // Whether the folder may hold an entry with a companion's name whose coarse key hashes to
    // coarseHash (KeyHash::ofCoarseKey).
    static Answer lookUp(const Listing* listing, quint64 coarseHash);
    Answer lookUp(QStringView folder, quint64 coarseHash) const { return lookUp(listingOf(folder), coarseHash); }

    // A listing younger than this after the folder's last change is not trusted (FAT counts time
    // in steps of two seconds).
    static constexpr qint64 trustAfterNanoseconds = 3'000'000'000;

    struct Listing
    {
        std::optional<Platform::FolderStamp> stamp;
        bool trusted = false;
        QSet<quint64> names;
    };

private:
    static bool oldEnough(const Platform::FolderStamp& stamp, qint64 now);

    std::function<qint64()> m_clock;
    QList<QString> m_folders; // kept alive for the views in m_index
    QList<Listing> m_listings;
    QHash<QStringView, qsizetype> m_index;
};
