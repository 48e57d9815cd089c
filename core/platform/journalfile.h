// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "platform/filesystem.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace Platform {

// One file of the rename journal, open for appending and locked against other processes for as
// long as the object lives. Writes go straight to the system, so that what was appended survives
// the process being killed; sync() makes it survive the machine stopping.
class JournalFile
{
public:
    // Creates a new file (never an existing one), readable by its owner only.
    static Expected<JournalFile, FileSystemError> create(const QString& path);
    // Opens an existing file to append to it; fails with EWOULDBLOCK while another holds it.
    static Expected<JournalFile, FileSystemError> openExisting(const QString& path);

    JournalFile(JournalFile&& other) noexcept;
    JournalFile& operator=(JournalFile&& other) noexcept;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    ~JournalFile();

    const QString& path() const { return m_path; }
    std::optional<FileSystemError> append(QByteArrayView bytes);
    // Waits until everything appended is on the disk itself.
    std::optional<FileSystemError> sync();
    // Gives the file another path in its folder, the one it is known by afterwards.
    std::optional<FileSystemError> moveTo(const QString& path);

private:
    JournalFile(int descriptor, QString path);

    int m_descriptor = -1;
    QString m_path;
};

// What tells one file from another: two paths with the same identity are names of one file.
struct ItemIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    // How many names the file has.
    quint64 links = 0;

    bool sameFile(const ItemIdentity& other) const { return device == other.device && inode == other.inode; }
};
// The identity of what is at the path (a link itself, not what it points to), if anything is.
std::optional<ItemIdentity> itemIdentity(const QString& path);

// Makes a folder's entries (files created, renamed or removed in it) durable.
std::optional<FileSystemError> syncFolder(const QString& path);
// Creates the folder and its missing parents (only the owner may enter those it creates), and
// makes their entries durable.
std::optional<FileSystemError> makeDurableFolder(const QString& path);
// Whether a process holds the file open as a JournalFile now (this one included).
bool isJournalFileHeld(const QString& path);
// Removes a file; false when it could not.
bool removeFile(const QString& path);

// Where a program keeps state that outlives it: $XDG_STATE_HOME, or ~/.local/state, on Linux.
QString userStateFolder();

// Ends the process at once, as a crash or a kill would: nothing is flushed or cleaned up.
[[noreturn]] void stopProcessAbruptly();

} // namespace Platform
