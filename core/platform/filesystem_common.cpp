#include "common/bytetext.h"
#include "platform/filesystem_p.h"

#include <QFile>
#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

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
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

std::optional<FolderContents> listFolder(const QString& path, const std::function<bool(QByteArrayView name)>& wanted)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    FolderContents contents;
    contents.stamp = Internal::stampOf(status);
    // The directory stream owns the descriptor from here on.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::fdopendir(descriptor), ::closedir);
    if (!folder) {
        ::close(descriptor);
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(folder.get())) {
        const QByteArrayView name(entry->d_name);
        if (name == ".." || name == "." || !wanted(name))
            continue;
        bool regularFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target;
            regularFile = ::fstatat(::dirfd(folder.get()), entry->d_name, &target, 0) == 0 && S_ISREG(target.st_mode);
        }
        contents.entries.append({QFile::decodeName(entry->d_name), regularFile});
    }
    return contents;
}

QList<RawEntry> undecodableEntries(const QString& folder)
{
    QList<RawEntry> entries;
    const QByteArray path = QFile::encodeName(folder);
    DIR* directory = ::opendir(path.constData());
    if (!directory)
        return entries;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith('.') || ByteText::isValidUtf8(name))
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status;
            const QByteArray full = path + '/' + name.toByteArray();
            isFolder = ::lstat(full.constData(), &status) == 0 && S_ISDIR(status.st_mode);
        }
        entries.append({name.toByteArray(), isFolder});
    }
    ::closedir(directory);
    return entries;
}

void setBeforeMoveHook(std::function<void(const QString& from, const QString& to)> hook)
{
    beforeMoveHook() = std::move(hook);
}

namespace Internal {

namespace {

std::atomic<MoveStrategy> chosenStrategy{MoveStrategy::best};

} // namespace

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
