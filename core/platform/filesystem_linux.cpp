// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/filesystem_p.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// The file system cannot do this kind of operation at all (as opposed to refusing this one).
bool unsupported(int code)
{
    return code == EINVAL || code == ENOSYS || code == EOPNOTSUPP || code == ENOTSUP;
}

} // namespace

std::optional<FileSystemError> moveNoReplace(const QString& from, const QString& to)
{
    Internal::beforeMove(from, to);
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);

    const Internal::MoveStrategy strategy = Internal::moveStrategy();
    int code = EINVAL;
    if (strategy == Internal::MoveStrategy::best) {
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
            return std::nullopt;
        code = errno;
        if (!unsupported(code))
            return Internal::errorFor(code, code == EEXIST || code == ENAMETOOLONG ? to : from);
    }

    // Without RENAME_NOREPLACE a new hard link, which never replaces either, then the old name goes.
    const bool reserving = strategy == Internal::MoveStrategy::reserveAndRename
        || strategy == Internal::MoveStrategy::reserveByOpeningAndRename;
    if (!reserving && ::link(source.constData(), target.constData()) == 0) {
        if (::unlink(source.constData()) == 0)
            return std::nullopt;
        code = errno;
        // Leave the file under its one old name rather than under two.
        ::unlink(target.constData());
        return Internal::errorFor(code, from);
    }
    code = reserving ? EPERM : errno;
    if (code != EPERM && code != EOPNOTSUPP && code != EXDEV && code != ENOSYS && code != EMLINK)
        return Internal::errorFor(code, code == EEXIST || code == ENAMETOOLONG ? to : from);

    // A file system without hard links either (FAT, exFAT, some network shares).
    return Internal::moveOverReservation(from, to);
}

std::optional<FileStamp> fileStamp(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{qint64(status.st_dev), qint64(status.st_ino), qint64(status.st_size),
        qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

bool isImmutable(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    int flags = 0;
    const bool known = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(descriptor);
    return known && (flags & FS_IMMUTABLE_FL);
}

FolderStamp Internal::stampOf(const struct stat& status)
{
    const auto nanoseconds = [](const timespec& time) { return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec; };
    return {nanoseconds(status.st_mtim), nanoseconds(status.st_ctim), quint64(status.st_dev), quint64(status.st_ino)};
}

} // namespace Platform
