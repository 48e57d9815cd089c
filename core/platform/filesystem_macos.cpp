// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/filesystem_p.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace Platform {

std::optional<FileSystemError> moveNoReplace(const QString& from, const QString& to)
{
    // The hook runs before the system is asked for anything, so whatever it changes on the disk is
    // what the move meets.
    Internal::beforeMove(from, to);
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renamex_np(source.constData(), target.constData(), RENAME_EXCL) == 0)
        return std::nullopt;
    // Kept at once, because later calls may overwrite errno.
    const int code = errno;
    // Volumes without exclusive moves (FAT, exFAT, some network shares) get the reserved target.
    if (code == ENOTSUP)
        return Internal::moveOverReservation(from, to);
    // EEXIST means the target name is taken, so the error carries that path; other codes are
    // reported against the source.
    return Internal::errorFor(code, code == EEXIST ? to : from);
}

std::optional<FileStamp> fileStamp(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return FileStamp{qint64(status.st_dev), qint64(status.st_ino), qint64(status.st_size),
        qint64(status.st_mtimespec.tv_sec) * 1000000000 + status.st_mtimespec.tv_nsec};
}

bool isImmutable(const QString& path)
{
    struct stat status;
    // lstat reads the flags of a link itself, not of what it leads to. A path that cannot be
    // looked at counts as not immutable.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_flags & UF_IMMUTABLE);
}

FolderStamp Internal::stampOf(const struct stat& status)
{
    const auto nanoseconds = [](const timespec& time) { return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec; };
    return {nanoseconds(status.st_mtimespec), nanoseconds(status.st_ctimespec), quint64(status.st_dev),
        quint64(status.st_ino)};
}

} // namespace Platform
