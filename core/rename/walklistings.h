// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/filesystem.h"
#include "rename/folderlistings.h"
#include "rename/videofiles.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What a walk for videos saw of each folder, kept for the companions: the entries that may be
// companions, as Companions::readFolder would read them, and a listing for the plan, so that a
// folder the walk read is not read again.
class WalkListings : public WalkObserver
{
public:
    // The listings' clock tells the time of each reading.
    explicit WalkListings(const FolderListings& listings);

    void entered(const QString& folder) override;
    void saw(const QString& folder, const Platform::WalkedEntry& entry) override;
    void left(const QString& folder) override;

    // The entries of a folder (as FilePaths::folderKey gives it) that the walk read to its end, or
    // nothing when it did not.
    const QList<Platform::FolderEntry>* entriesOf(const QString& folderKey) const;

    // The folders read to their end (as FilePaths::folderOf gives them), and their listings in
    // the same order.
    QStringList folders() const;
    QList<FolderListings::Listing> listings() const;

private:
    struct Folder
    {
        QString path; // ends in "/"
        std::optional<Platform::FolderStamp> before;
        std::optional<Platform::FolderStamp> after;
        qint64 readAt = 0;
        QList<Platform::FolderEntry> entries;
        bool complete = false;
        // An entry was seen that the walk's reading cannot tell as the folder's own reading would.
        bool unsure = false;
    };

    const FolderListings& m_listings;
    QList<Folder> m_folders;
    QList<qsizetype> m_open; // the folders being read, innermost last
    QHash<QString, qsizetype> m_byKey;
};
