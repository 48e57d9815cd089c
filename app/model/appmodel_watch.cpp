// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "folderwatcher.h"
#include "platform/filesystem.h"
#include "rename/filepaths.h"
#include "watchedfolders.h"

void AppModel::watchRows(qsizetype first, qsizetype last)
{
    m_folderWatcher->addFolders(WatchedFolders::of(m_items, first, last));
}

void AppModel::unwatchRows(qsizetype first, qsizetype last)
{
    m_folderWatcher->removeFolders(WatchedFolders::of(m_items, first, last));
}

void AppModel::watchAllRows()
{
    m_folderWatcher->clear();
    if (!m_items.isEmpty())
        watchRows(0, m_items.size() - 1);
}

void AppModel::foldersChanged(const QSet<QString>& folders)
{
    // A batch moves the files before the items learn of it: their folders are looked at again
    // once its results are in.
    if (m_batch) {
        m_foldersChangedDuringBatch.unite(folders);
        return;
    }
    QList<int> rows;
    QStringView previousFolder;
    bool previousChanged = false;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        const QStringView folder = FilePaths::folderOf(item.url);
        if (row == 0 || folder != previousFolder) {
            previousFolder = folder;
            previousChanged = folders.contains(WatchedFolders::of(item.url));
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
