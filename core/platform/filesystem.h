// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// The few file-system operations of the core, one implementation per platform.
namespace Platform {

// A refused operation: the system's error code and text, and the path it concerns.
struct FileSystemError
{
    int code = 0;
    QString path;
    QString systemText;

    // "«path»: text", as shown to the user.
    QString description() const;
};

// Moves an item to another path in the same folder, atomically, and never replaces an item that
// already exists at the target: then it fails and leaves both untouched.
std::optional<FileSystemError> moveNoReplace(const QString& from, const QString& to);

// Whether anything (a file, a folder, a link even if dangling) exists at the path.
bool itemExists(const QString& path);

// Which file a path names, by device and inode: two spellings of one path, a path through a linked
// folder and a second hard link all give the same identity. A symbolic link at the end of the path
// is itself the file (it is what a rename would move).
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
inline size_t qHash(const FileIdentity& identity, size_t seed = 0)
{
    return qHashMulti(seed, identity.device, identity.inode);
}
// Nothing when the path names nothing (or cannot be read).
std::optional<FileIdentity> fileIdentity(const QString& path);

// An entry of a folder as one reading of the folder tells it.
struct WalkedEntry
{
    enum class Kind {
        file,
        folder,
        // A symbolic link, whatever it leads to.
        link,
        // A device, a pipe, a socket.
        other,
    };

    QByteArrayView rawName;
    // Empty when the name is not valid UTF-8.
    QString name;
    bool validName = false;
    Kind kind = Kind::other;
};
// Calls visit for every entry of a folder but "." and "..", in the order of the listing, until it
// returns false; false then, or when the folder cannot be read. Walking a large tree this way looks
// at the disk once per folder rather than once per entry.
bool forEachEntry(const QString& folder, const std::function<bool(const WalkedEntry& entry)>& visit);

// What tells that a file is still the one it was: its identity and its size and modification time.
struct FileStamp
{
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    // Nanoseconds since the epoch.
    qint64 modified = 0;
};
// The stamp of the file a path leads to (links followed); nothing when it cannot be looked at.
std::optional<FileStamp> fileStamp(const QString& path);

// Whether the file carries the immutable attribute, which refuses every rename.
bool isImmutable(const QString& path);

// What changes whenever an entry of a folder is added, removed or renamed: the folder's modification
// and status change times (nanoseconds since the epoch) and its identity.
struct FolderStamp
{
    qint64 modified = 0;
    qint64 changed = 0;
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};
// Nothing when the folder cannot be read.
std::optional<FolderStamp> folderStamp(const QString& path);

// The entries of a folder that a filter wants, read straight from the folder: a large folder is
// read several times faster than through QDir.
struct FolderEntry
{
    QString name;
    // A regular file, or a link to one.
    bool regularFile = false;
};
struct FolderContents
{
    // The folder's stamp as it was before it was read.
    FolderStamp stamp;
    QList<FolderEntry> entries;
};
// wanted sees each name ("." and ".." aside) as the system gives it (bytes of the file name
// encoding) and says whether to keep it. Nothing when the folder cannot be read.
std::optional<FolderContents> listFolder(const QString& path, const std::function<bool(QByteArrayView name)>& wanted);

// For tests: called just before every move with its two paths, to change the disk between the
// renamer's check and its move. Pass an empty function to remove it.
void setBeforeMoveHook(std::function<void(const QString& from, const QString& to)> hook);

} // namespace Platform
