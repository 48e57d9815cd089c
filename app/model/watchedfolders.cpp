// SPDX-License-Identifier: GPL-3.0-or-later

#include "watchedfolders.h"

#include "rename/filepaths.h"

namespace WatchedFolders {

// Turns file locations into folder names without their final slash, either one per item or counted
// in runs. Both list forms compare each item with the one before it and build a new name only when
// the folder changes.
QString of(const QString& location)
{
    const QStringView folder = FilePaths::folderOf(location);
    return (folder.size() > 1 ? folder.chopped(1) : folder).toString();
}

QStringList of(const QList<MediaItem>& items, qsizetype first, qsizetype last)
{
    QStringList folders;
    folders.reserve(last - first + 1);
    // last is included; with last = first - 1 the result is empty.
    for (qsizetype row = first; row <= last; ++row) {
        const QString& location = items.at(row).url;
        // Neighbouring files are mostly in one folder: its name is shared, not made again.
        if (row > first && FilePaths::folderOf(location) == FilePaths::folderOf(items.at(row - 1).url))
            folders.append(folders.constLast());
        else
            folders.append(of(location));
    }
    return folders;
}

QList<std::pair<QString, int>> uses(const QList<MediaItem>& items)
{
    QList<std::pair<QString, int>> runs;
    for (qsizetype row = 0; row < items.size(); ++row) {
        const QString& location = items.at(row).url;
        // Only neighbours are merged: folders A, A, B, A give (A, 2), (B, 1), (A, 1).
        if (row > 0 && FilePaths::folderOf(location) == FilePaths::folderOf(items.at(row - 1).url))
            ++runs.last().second;
        else
            runs.append({of(location), 1});
    }
    return runs;
}

} // namespace WatchedFolders
