#include "filesystem.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace Platform {

namespace {

std::function<void(const QString&, const QString&)>& beforeMoveHook()
{
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

FileSystemError errorFor(int code, const QString& path)
{
    return {code, path, qt_error_string(code)};
}

} // namespace

std::optional<FileSystemError> moveNoReplace(const QString& from, const QString& to)
{
    if (beforeMoveHook())
        beforeMoveHook()(from, to);
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renamex_np(source.constData(), target.constData(), RENAME_EXCL) == 0)
        return std::nullopt;
    const int code = errno;
    return errorFor(code, code == EEXIST ? to : from);
}

bool itemExists(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool isImmutable(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_flags & UF_IMMUTABLE);
}

void setBeforeMoveHook(std::function<void(const QString& from, const QString& to)> hook)
{
    beforeMoveHook() = std::move(hook);
}

} // namespace Platform
