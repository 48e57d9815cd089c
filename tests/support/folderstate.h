// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// What a folder holds, read with the system's own bytes, so that a test sees every file renamed,
// lost, added or changed, whatever its name holds (names that are not UTF-8 included).
namespace FolderState {

// Every entry below the folder by the bytes of its path relative to it: files with their contents,
// folders with a final "/" and no contents.
QMap<QByteArray, QByteArray> capture(const QString& folder);

// Writes files below the folder by the bytes of their relative paths (folders made as needed),
// each holding "contents of " and its own path, so that any two files differ.
void write(const QString& folder, const QList<QByteArray>& paths);

} // namespace FolderState

// A temporary folder removed at the end with the system's own bytes, since QTemporaryDir cannot
// remove names that are not UTF-8.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};
