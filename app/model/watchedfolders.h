// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mediaitem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The folders of listed files as the folder watcher is given them, made once for the model and for
// an add, which makes them on its own thread.
namespace WatchedFolders {

// The folder of a file without the final "/", but "/" itself.
QString of(const QString& location);
// One entry per item from first to last, so that the watcher counts every listed file of a folder.
QStringList of(const QList<MediaItem>& items, qsizetype first, qsizetype last);
// The same counted: each run of items in one folder as the folder and the length of the run.
QList<std::pair<QString, int>> uses(const QList<MediaItem>& items);

} // namespace WatchedFolders
