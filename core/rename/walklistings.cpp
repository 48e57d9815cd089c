// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/walklistings.h"

#include "rename/companions.h"
#include "rename/filepaths.h"

#include <QFile>
#include <QFileInfo>

WalkListings::WalkListings(const FolderListings& listings)
    : m_listings(listings)
{ }

void WalkListings::entered(const QString& folder)
{
    Folder entered;
    entered.path = folder;
    // The time and the stamp before the folder is read, so that a change while it is read shows.
    entered.readAt = m_listings.now();
    entered.before = Platform::folderStamp(folder);
    m_open.append(m_folders.size());
    m_folders.append(std::move(entered));
}

void WalkListings::saw(const QString& folder, const Platform::WalkedEntry& entry)
{
    if (m_open.isEmpty())
        return;
    Folder& current = m_folders[m_open.constLast()];
    Q_ASSERT(current.path == folder);
    if (!Companions::mayHaveCompanionExtension(entry.rawName))
        return;
    bool regularFile = entry.kind == Platform::WalkedEntry::Kind::file;
    if (entry.kind == Platform::WalkedEntry::Kind::link) {
        // What a link leads to decides, as when the folder is read for companions; a name that is
        // not valid UTF-8 cannot be looked up here, and the folder is read again then.
        if (!entry.validName) {
            current.unsure = true;
            return;
        }
        regularFile = QFileInfo(folder + entry.name).isFile();
    }
    current.entries.append(
        {entry.validName ? entry.name : QFile::decodeName(entry.rawName.toByteArray()), regularFile});
}

void WalkListings::left(const QString& folder)
{
    if (m_open.isEmpty())
        return;
    const qsizetype index = m_open.takeLast();
    Folder& current = m_folders[index];
    Q_ASSERT(current.path == folder);
    current.after = Platform::folderStamp(folder);
    current.complete = current.before.has_value() && !current.unsure;
    if (current.complete)
        m_byKey.insert(FilePaths::folderKey(folder), index);
}

const QList<Platform::FolderEntry>* WalkListings::entriesOf(const QString& folderKey) const
{
    const auto known = m_byKey.constFind(folderKey);
    return known == m_byKey.cend() ? nullptr : &m_folders.at(*known).entries;
}

QStringList WalkListings::folders() const
{
    QStringList paths;
    for (const Folder& folder : m_folders) {
        if (folder.complete)
            paths.append(folder.path);
    }
    return paths;
}

QList<FolderListings::Listing> WalkListings::listings() const
{
    QList<FolderListings::Listing> made;
    for (const Folder& folder : m_folders) {
        if (folder.complete)
            made.append(m_listings.listing(folder.before, folder.readAt, folder.entries, folder.after));
    }
    return made;
}
