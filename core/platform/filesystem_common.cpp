// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/bytetext.h"
#include "platform/filesystem_p.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Built on first use and returned by reference, so that the setter and beforeMove share one hook.
// Nothing locks it: set it while no other thread is moving.
std::function<void(const QString&, const QString&)>& beforeMoveHook()
{
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

} // namespace

QString FileSystemError::description() const
{
    return u'«' + path + u"»: " + systemText;
}

bool itemExists(const QString& path)
{
    struct stat status;
    // False also covers a path that cannot be looked at, for instance below a folder that may not
    // be searched.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

std::optional<FolderContents> listFolder(const QString& path, const std::function<bool(QByteArrayView name)>& wanted)
{
    // O_DIRECTORY makes anything but a folder fail here, and O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status;
    // Read from the open descriptor, so that the stamp and the entries belong to the same folder
    // even if the path is renamed or replaced in between.
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    FolderContents contents;
    // Taken before the first entry is read: a change during the reading leaves this stamp older
    // than the folder's next one, so comparing the two reveals it. Taken afterwards, it could hide
    // an entry the listing missed.
    contents.stamp = Internal::stampOf(status);
    // The directory stream owns the descriptor from here on.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::fdopendir(descriptor), ::closedir);
    // A failed fdopendir leaves the descriptor with the caller, and unique_ptr does not call
    // closedir for a null pointer, so it is closed here.
    if (!folder) {
        ::close(descriptor);
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(folder.get())) {
        const QByteArrayView name(entry->d_name);
        if (name == ".." || name == "." || !wanted(name))
            continue;
        bool regularFile = entry->d_type == DT_REG;
        // Some file systems give no type, and a link's own type does not tell what it leads to.
        // Flags of 0 make fstatat follow the link, so a dangling one, or one to a folder, is kept
        // with regularFile false.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target;
            regularFile = ::fstatat(::dirfd(folder.get()), entry->d_name, &target, 0) == 0 && S_ISREG(target.st_mode);
        }
        contents.entries.append({QFile::decodeName(entry->d_name), regularFile});
    }
    return contents;
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

std::optional<FolderStamp> folderStamp(const QString& path)
{
    struct stat status;
    // Links are followed here, unlike in fileIdentity: a link to a folder gives the stamp of the
    // folder it leads to.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return Internal::stampOf(status);
}

bool forEachEntry(const QString& folder, const std::function<bool(const WalkedEntry& entry)>& visit)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR* directory = ::opendir(path.constData());
    if (!directory)
        return false;
    WalkedEntry visited;
    bool going = true;
    while (going) {
        const dirent* entry = ::readdir(directory);
        if (!entry)
            break;
        const QByteArrayView name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        unsigned char type = entry->d_type;
        // Asked only when the listing has no type, which keeps the usual walk free of a call per
        // entry. lstat keeps a link a link, and an entry that cannot be looked at stays DT_UNKNOWN
        // and is visited as other.
        if (type == DT_UNKNOWN) {
            struct stat status;
            const QByteArray full = (path.endsWith('/') ? path : path + '/') + name.toByteArray();
            if (::lstat(full.constData(), &status) == 0)
                type = S_ISREG(status.st_mode) ? DT_REG
                    : S_ISDIR(status.st_mode)  ? DT_DIR
                    : S_ISLNK(status.st_mode)  ? DT_LNK
                                               : DT_UNKNOWN;
        }
        // This view points into the buffer of readdir, which the next reading may overwrite: a
        // visitor that keeps the name must copy it.
        visited.rawName = name;
        visited.validName = ByteText::isValidUtf8(name);
        visited.name = visited.validName ? QString::fromUtf8(name) : QString();
        visited.kind = type == DT_REG ? WalkedEntry::Kind::file
            : type == DT_DIR          ? WalkedEntry::Kind::folder
            : type == DT_LNK          ? WalkedEntry::Kind::link
                                      : WalkedEntry::Kind::other;
        // The visitor's last answer is the result, so a listing read to its end gives true, as
        // does an empty folder.
        going = visit(visited);
    }
    ::closedir(directory);
    return going;
}

void setBeforeMoveHook(std::function<void(const QString& from, const QString& to)> hook)
{
    beforeMoveHook() = std::move(hook);
}

namespace Internal {

namespace {

// Atomic, since a strategy may be set on one thread while another thread reads it for a move.
std::atomic<MoveStrategy> chosenStrategy{MoveStrategy::best};

std::function<void(const QString&)>& reservedHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// Whether the path still names the empty file that was created as the reservation.
bool isReservation(const QByteArray& path, const struct stat& reserved)
{
    struct stat now;
    // Device and inode tell the created file from another one put under its name, and the size of
    // 0 tells that nobody has written to it since.
    return ::lstat(path.constData(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == reserved.st_dev
        && now.st_ino == reserved.st_ino && now.st_size == 0;
}

// Creates the empty file that reserves the path, exclusively, and reads its identity; the system's
// error code when it cannot, 0 when it did.
int reserve(const QByteArray& path, struct stat& reserved)
{
    // Made without opening it where the system allows: a file system in user space may otherwise
    // still count it open when the move replaces it, and keep it a while under a hidden name.
    if (moveStrategy() != MoveStrategy::reserveByOpeningAndRename) {
        // mknod fails with EEXIST when anything has the name, even a dangling link, so success
        // means this call created the file.
        if (::mknod(path.constData(), S_IFREG | 0600, 0) == 0)
            return ::lstat(path.constData(), &reserved) == 0 ? 0 : errno;
        // These codes can mean that mknod itself is refused, and the file is then created by
        // opening it. Others, such as EEXIST or ENOSPC, are final.
        if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOTSUP && errno != EINVAL)
            return errno;
    }

    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return errno;
    // The code is kept before close and unlink, which may change errno.
    const int code = ::fstat(descriptor, &reserved) == 0 ? 0 : errno;
    ::close(descriptor);
    // Without its identity the reservation could not be recognized later, so it is removed rather
    // than left as a stray empty file.
    if (code != 0)
        ::unlink(path.constData());
    return code;
}

} // namespace

std::optional<FileSystemError> moveOverReservation(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // A vanished source is reported as such, without a reservation made and removed for nothing.
    struct stat status;
    if (::lstat(source.constData(), &status) != 0)
        return errorFor(errno, from);

    struct stat reserved;
    // EEXIST and ENAMETOOLONG concern the new name, so the error carries the target; any other
    // code is reported against the source.
    if (const int code = reserve(target, reserved))
        return errorFor(code, code == EEXIST || code == ENAMETOOLONG ? to : from);

    if (reservedHook())
        reservedHook()(to);
    // Someone replaced the reservation: what is there now is theirs, and stays.
    if (!isReservation(target, reserved))
        return errorFor(EEXIST, to);
    // rename puts the file in place of the reservation in one step, so the target name is never
    // free for another program to take.
    if (std::rename(source.constData(), target.constData()) == 0)
        return std::nullopt;
    const int code = errno;
    // Checked again, since the target may have changed hands during the failed rename: only the
    // empty file made here is removed.
    if (isReservation(target, reserved))
        ::unlink(target.constData());
    return errorFor(code, from);
}

void setReservedHook(std::function<void(const QString& to)> hook)
{
    reservedHook() = std::move(hook);
}

void setMoveStrategy(MoveStrategy strategy)
{
    chosenStrategy = strategy;
}

MoveStrategy moveStrategy()
{
    return chosenStrategy;
}

FileSystemError errorFor(int code, const QString& path)
{
    return {code, path, qt_error_string(code)};
}

void beforeMove(const QString& from, const QString& to)
{
    if (beforeMoveHook())
        beforeMoveHook()(from, to);
}

} // namespace Internal

} // namespace Platform
