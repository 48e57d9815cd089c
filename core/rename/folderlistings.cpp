// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/folderlistings.h"

#include "rename/companions.h"
#include "rename/keyhash.h"

#include <QDateTime>
#include <algorithm>

FolderListings::FolderListings(std::function<qint64()> clock)
    : m_clock(clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch() * 1'000'000; })
{ }

bool FolderListings::oldEnough(const Platform::FolderStamp& stamp, qint64 now)
{
    return now - std::max(stamp.modified, stamp.changed) >= trustAfterNanoseconds;
}

FolderListings::Listing FolderListings::read(const QString& folder, QList<Platform::FolderEntry>* entries) const
{
    // The time is read before the folder, so that a change made while it is read counts as recent.
    const qint64 listedAt = m_clock();
    // A companion's new name has a companion extension: only a name with one, in some letter case
    // or form, can be taken for it.
    std::optional<Platform::FolderContents> contents
        = Platform::listFolder(folder, Companions::mayHaveCompanionExtension);
    if (!contents)
        return {};
    Listing listing = this->listing(contents->stamp, listedAt, contents->entries, Platform::folderStamp(folder));
    if (entries)
        *entries = std::move(contents->entries);
    return listing;
}

FolderListings::Listing FolderListings::listing(const std::optional<Platform::FolderStamp>& before, qint64 readAt,
    const QList<Platform::FolderEntry>& entries, const std::optional<Platform::FolderStamp>& after) const
{
    Listing listing;
    if (!before)
        return listing;
    listing.stamp = before;
    listing.names.reserve(entries.size());
    for (const Platform::FolderEntry& entry : entries)
        listing.names.insert(KeyHash::ofCoarseKey(entry.name).value);
    // The folder changed while it was read: the listing is not to be trusted.
    listing.trusted = after == before && oldEnough(*before, readAt);
    return listing;
}

void FolderListings::keep(const QStringList& folders, const QList<Listing>& listings)
{
    Q_ASSERT(folders.size() == listings.size());
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const auto known = m_index.constFind(folders.at(i));
        if (known != m_index.cend()) {
            m_listings[*known] = listings.at(i);
            continue;
        }
        // The views of the index stay valid: the texts of the folders do not move.
        m_folders.append(folders.at(i));
        m_listings.append(listings.at(i));
        m_index.insert(m_folders.constLast(), m_folders.size() - 1);
    }
}

void FolderListings::refresh(const QStringList& folders, const SliceRunner& runSlices)
{
    QList<QString> wanted;
    QSet<QStringView> seen;
    for (const QString& folder : folders) {
        if (seen.contains(folder))
            continue;
        seen.insert(folder);
        wanted.append(folder);
    }
    QList<Listing> listings(wanted.size());
    Listing* const listingAt = listings.data();
    const qint64 now = m_clock();
    const auto work = [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            const QString& folder = wanted.at(i);
            const auto known = m_index.constFind(folder);
            if (known != m_index.cend()) {
                const Listing& earlier = m_listings.at(*known);
                const std::optional<Platform::FolderStamp> stamp = Platform::folderStamp(folder);
                // Unchanged, and either trusted already or not to be trusted yet.
                if (stamp && stamp == earlier.stamp && (earlier.trusted || !oldEnough(*stamp, now))) {
                    listingAt[i] = earlier;
                    continue;
                }
            }
            listingAt[i] = read(folder);
        }
    };
    if (runSlices)
        runSlices(wanted.size(), work);
    else
        work(0, wanted.size());

    m_index.clear();
    m_folders = std::move(wanted);
    m_listings = std::move(listings);
    m_index.reserve(m_folders.size());
    for (qsizetype i = 0; i < m_folders.size(); ++i)
        m_index.insert(m_folders.at(i), i);
}

const FolderListings::Listing* FolderListings::listingOf(QStringView folder) const
{
    const auto known = m_index.constFind(folder);
    return known == m_index.cend() ? nullptr : &m_listings.at(*known);
}

FolderListings::Answer FolderListings::lookUp(const Listing* listing, quint64 coarseHash)
{
    if (!listing || !listing->trusted || listing->names.contains(coarseHash))
        return Answer::askTheDisk;
    return Answer::free;
}
