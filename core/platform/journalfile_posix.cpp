// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/filesystem_p.h"
#include "platform/journalfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

// fsync on macOS only hands the data to the drive; F_FULLFSYNC waits for the drive too.
int syncDescriptor(int descriptor)
{
#ifdef F_FULLFSYNC
    // Some file systems refuse F_FULLFSYNC; the plain fsync below is then the fallback.
    if (::fcntl(descriptor, F_FULLFSYNC) == 0)
        return 0;
#endif
    return ::fsync(descriptor);
}

// Repeats the call while a signal interrupts it (EINTR); any other failure gives -1, with errno
// left for the caller.
int openRetrying(const QByteArray& path, int flags, mode_t mode = 0)
{
    int descriptor;
    do
        descriptor = ::open(path.constData(), flags, mode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Takes the file's lock, which a second writer never gets; the error code, with the file closed,
// when it cannot.
int lockOrClose(int descriptor)
{
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. The lock lasts until
    // the descriptor is closed.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return 0;
    // Kept before close, which may overwrite errno.
    const int code = errno;
    ::close(descriptor);
    return code;
}

} // namespace

JournalFile::JournalFile(int descriptor, QString path)
    : m_descriptor(descriptor)
    , m_path(std::move(path))
{ }

Expected<JournalFile, FileSystemError> JournalFile::create(const QString& path)
{
    // O_EXCL fails with EEXIST when anything has the name, even a dangling link. O_CLOEXEC keeps
    // the descriptor out of programs started later: one that inherited it would go on holding the
    // lock after this process ended.
    const int descriptor
        = openRetrying(QFile::encodeName(path), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return Internal::errorFor(errno, path);
    if (const int code = lockOrClose(descriptor))
        return Internal::errorFor(code, path);
    return JournalFile(descriptor, path);
}

Expected<JournalFile, FileSystemError> JournalFile::openExisting(const QString& path)
{
    const int descriptor = openRetrying(QFile::encodeName(path), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return Internal::errorFor(errno, path);
    if (const int code = lockOrClose(descriptor))
        return Internal::errorFor(code, path);
    return JournalFile(descriptor, path);
}

// The moved-from object is left with -1, so that its destructor does not close the descriptor
// under the new owner.
JournalFile::JournalFile(JournalFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_path(std::move(other.m_path))
{ }

JournalFile& JournalFile::operator=(JournalFile&& other) noexcept
{
    if (this != &other) {
        // Closing the file held until now also frees its lock.
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

JournalFile::~JournalFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// The system may take fewer bytes than asked, so the loop goes on from there: of 100 bytes with 60
// taken, the next call gets the last 40. After an error, the bytes already taken stay in the file.
std::optional<FileSystemError> JournalFile::append(QByteArrayView bytes)
{
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_descriptor, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Internal::errorFor(errno, m_path);
        }
        next += written;
        left -= written;
    }
    return std::nullopt;
}

std::optional<FileSystemError> JournalFile::sync()
{
    if (syncDescriptor(m_descriptor) != 0)
        return Internal::errorFor(errno, m_path);
    return std::nullopt;
}

std::optional<FileSystemError> JournalFile::moveTo(const QString& path)
{
    // The new path is a fresh identifier's in the journal's own folder: nothing is there to replace.
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(path).constData()) != 0)
        return Internal::errorFor(errno, m_path);
    // The descriptor and its lock follow the file through the rename, so only the recorded path
    // has to change.
    m_path = path;
    return std::nullopt;
}

std::optional<FileSystemError> syncFolder(const QString& path)
{
    const int descriptor = openRetrying(QFile::encodeName(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return Internal::errorFor(errno, path);
    const int status = syncDescriptor(descriptor);
    const int code = errno;
    ::close(descriptor);
    // Some file systems cannot sync a folder at all; their entries are as durable as they get.
    if (status != 0 && code != EINVAL && code != ENOTSUP && code != EOPNOTSUPP)
        return Internal::errorFor(code, path);
    return std::nullopt;
}

std::optional<FileSystemError> makeDurableFolder(const QString& path)
{
    // The missing folders, outermost first.
    QStringList missing;
    // Climbs until something exists: for /a/b/c/d with only /a/b there, the list becomes /a/b/c,
    // /a/b/c/d. A link to a folder counts as a folder, since stat follows it.
    for (QString folder = QDir::cleanPath(path); !folder.isEmpty() && folder != u"/";
         folder = QFileInfo(folder).path()) {
        struct stat status;
        if (::stat(QFile::encodeName(folder).constData(), &status) == 0) {
            if (!S_ISDIR(status.st_mode))
                return Internal::errorFor(ENOTDIR, folder);
            break;
        }
        missing.prepend(folder);
    }
    for (const QString& folder : std::as_const(missing)) {
        // EEXIST is no error: another process may have made the folder since the check above.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return Internal::errorFor(errno, folder);
        // A new folder's entry lives in its parent, so the parent is what gets synced, before the
        // next level is made.
        if (const auto error = syncFolder(QFileInfo(folder).path()))
            return error;
    }
    return std::nullopt;
}

bool isJournalFileHeld(const QString& path)
{
    const int descriptor = openRetrying(QFile::encodeName(path), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    // A shared lock clashes with the exclusive one of a JournalFile, but not with another caller
    // asking the same question. Closing the descriptor gives it back.
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

std::optional<ItemIdentity> itemIdentity(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return ItemIdentity{quint64(status.st_dev), quint64(status.st_ino), quint64(status.st_nlink)};
}

bool removeFile(const QString& path)
{
    // A file that is already gone counts as removed.
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

[[noreturn]] void stopProcessAbruptly()
{
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);
}

} // namespace Platform
