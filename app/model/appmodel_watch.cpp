// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "folderwatcher.h"
#include "platform/filesystem.h"
#include "rename/filepaths.h"

namespace {

// The folder of a listed file as the watcher is given it: without the final "/", but "/" itself.
QString watchedFolder(const QString& location)
{
    const QStringView folder = FilePaths::folderOf(location);
    return (folder.size() > 1 ? folder.chopped(1) : folder).toString();
}

// One entry per row, so that the watcher counts every listed file of a folder.
QStringList foldersOf(const QList<MediaItem>& items, qsizetype first, qsizetype last)
{
    QStringList folders;
    folders.reserve(last - first + 1);
    for (qsizetype row = first; row <= last; ++row) {
        const QString& location = items.at(row).url;
        // Neighbouring files are mostly in one folder: its name is shared, not made again.
        if (!folders.isEmpty() && FilePaths::folderOf(location) == FilePaths::folderOf(items.at(row - 1).url))
            folders.append(folders.constLast());
        else
            folders.append(watchedFolder(location));
    }
    return folders;
}

} // namespace

void AppModel::watchRows(qsizetype first, qsizetype last)
{
    m_folderWatcher->addFolders(foldersOf(m_items, first, last));
}

void AppModel::unwatchRows(qsizetype first, qsizetype last)
{
    m_folderWatcher->removeFolders(foldersOf(m_items, first, last));
}

void AppModel::watchAllRows()
{
    m_folderWatcher->clear();
    if (!m_items.isEmpty())
        watchRows(0, m_items.size() - 1);
}

void AppModel::foldersChanged(const QSet<QString>& folders)
{
    QList<int> rows;
    QStringView previousFolder;
    bool previousChanged = false;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        const QStringView folder = FilePaths::folderOf(item.url);
        if (row == 0 || folder != previousFolder) {
            previousFolder = folder;
            previousChanged = folders.contains(watchedFolder(item.url));
        }
        if (!previousChanged)
            continue;
        const bool missing = !Platform::itemExists(item.url);
        if (missing == item.missing)
            continue;
        item.missing = missing;
        rows.append(static_cast<int>(row));
    }
    notifyUpdated(std::move(rows));
    // New names may have become free or taken, whichever files changed.
    recompute();
}
