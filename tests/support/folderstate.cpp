// SPDX-License-Identifier: GPL-3.0-or-later

#include "folderstate.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderState {

namespace {

// Opens the path by its raw bytes, since a QString could not carry a name that is not valid in the
// locale's encoding.
QByteArray readAll(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        qFatal("cannot read %s", path.constData());
    QByteArray contents;
    char chunk[4096];
    ssize_t count = 0;
    // A file of 5000 bytes comes as 4096 and then 904 bytes; the read that returns 0 ends the
    // loop.
    while ((count = ::read(fd, chunk, sizeof chunk)) > 0)
        contents.append(chunk, count);
    ::close(fd);
    return contents;
}

// Recurses with the same root and a growing relative path, so the keys never hold the root. For a
// file "b" in a folder "a" it inserts "a/" and then "a/b".
void walk(const QByteArray& root, const QByteArray& relative, QMap<QByteArray, QByteArray>& entries)
{
    const QByteArray folder = relative.isEmpty() ? root : root + '/' + relative;
    DIR* directory = ::opendir(folder.constData());
    if (!directory)
        qFatal("cannot list %s", folder.constData());
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        // Following these two entries would make the recursion endless or lead it out of the
        // folder.
        if (name == "." || name == "..")
            continue;
        const QByteArray path = relative.isEmpty() ? name : relative + '/' + name;
        struct stat status;
        // lstat describes a link itself, so a link to a folder is not walked into.
        if (::lstat(QByteArray(root + '/' + path).constData(), &status) != 0)
            qFatal("cannot look at %s", path.constData());
        if (S_ISDIR(status.st_mode)) {
            // Inserted before its contents are read, so that an empty folder is recorded too.
            entries.insert(path + '/', QByteArray());
            walk(root, path, entries);
        } else {
            entries.insert(path, readAll(root + '/' + path));
        }
    }
    ::closedir(directory);
}

} // namespace

QMap<QByteArray, QByteArray> capture(const QString& folder)
{
    QMap<QByteArray, QByteArray> entries;
    walk(QFile::encodeName(folder), QByteArray(), entries);
    return entries;
}

void write(const QString& folder, const QList<QByteArray>& paths)
{
    const QByteArray root = QFile::encodeName(folder);
    // For "a/b/c" the loop below makes "a" and then "a/b". The result of mkdir is not checked
    // because the folder may exist already; one that is really missing makes the open fail.
    for (const QByteArray& path : paths) {
        // Every folder on the way.
        for (qsizetype slash = path.indexOf('/'); slash >= 0; slash = path.indexOf('/', slash + 1))
            ::mkdir(QByteArray(root + '/' + path.left(slash)).constData(), 0755);
        const int fd
            = ::open(QByteArray(root + '/' + path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const QByteArray contents = QByteArray("contents of ") + path;
        if (fd < 0 || ::write(fd, contents.constData(), size_t(contents.size())) != contents.size())
            qFatal("cannot write %s", path.constData());
        ::close(fd);
    }
}

} // namespace FolderState

namespace {

// Empties the folder but leaves the folder itself. It works as far as it can: a folder that cannot
// be listed is passed over without a message.
void removeBelow(const QByteArray& folder)
{
    DIR* directory = ::opendir(folder.constData());
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat status;
        // Folders are emptied first, since rmdir refuses one with entries. A link counts as a file
        // here, so the link is removed and its target stays.
        if (::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
            removeBelow(path);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
    ::closedir(directory);
}

} // namespace

ScratchFolder::ScratchFolder() = default;

ScratchFolder::~ScratchFolder()
{
    // The body of a destructor runs before the members are destroyed, so QTemporaryDir finds only
    // an empty folder to remove.
    if (m_folder.isValid())
        removeBelow(QFile::encodeName(m_folder.path()));
}
