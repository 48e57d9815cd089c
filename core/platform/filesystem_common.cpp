#include "common/bytetext.h"
#include "platform/filesystem_p.h"

#include <QFile>
#include <atomic>
#include <dirent.h>
#include <sys/stat.h>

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
