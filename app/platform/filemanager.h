#pragma once

#include <QStringList>

// Showing files in the desktop's file manager.
namespace FileManager {

// Opens the file manager with the files selected; returns at once, without waiting for it.
void revealInFileManager(const QStringList& paths);

} // namespace FileManager
