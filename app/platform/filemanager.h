// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Showing files in the desktop's file manager.
namespace FileManager {

// Called with a folder that no file manager could be asked to show.
using Unavailable = std::function<void(const QString& folder)>;

// Opens the file manager with the files selected; returns at once, without waiting for it. Where
// no file manager selects files, each folder that holds one is opened, once, with the desktop's
// program for folders, never with Tramello itself; when there is none but Tramello, unavailable
// is called instead.
void revealInFileManager(const QStringList& paths, Unavailable unavailable = {});

} // namespace FileManager
