// SPDX-License-Identifier: GPL-3.0-or-later

#include "statefolder.h"

#include "immutable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

// Gives a test a private XDG_STATE_HOME and the means to check what lands on disk. The constructor
// saves the old value before it replaces it, and the destructor puts it back. Folders made
// read-only are listed in m_readOnly until makeWritable has gone through them. The two free
// functions return maps from relative path to contents, one for what was written and one for what
// is found, ready to be compared.
StateFolder::StateFolder()
    : m_previous(qgetenv("XDG_STATE_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("XDG_STATE_HOME"))
{
    if (!m_dir.isValid())
        qFatal("cannot create a state folder");
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.path()));
}

StateFolder::~StateFolder()
{
    // A read-only folder inside m_dir would keep its files from being deleted when m_dir is
    // destroyed after this body.
    makeWritable();
    // qgetenv gives an empty value both for an unset and for an empty variable; the flag tells
    // them apart.
    if (m_hadPrevious)
        qputenv("XDG_STATE_HOME", m_previous);
    else
        qunsetenv("XDG_STATE_HOME");
}

QStringList StateFolder::journalFiles() const
{
    return QDir(journal()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

bool StateFolder::makeReadOnly(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // Listed before any protection is set, so that a failure halfway is undone too.
    m_readOnly.append(folder);
    if (::chmod(QFile::encodeName(folder).constData(), 0555) != 0)
        return false;
    // Root may write to any folder: only the immutable attribute stops it.
    if (::geteuid() == 0 && !chattr(QStringLiteral("+i"), folder))
        return false;
    // The proof is a real attempt to create a file, since the calls above can succeed where the
    // file system does not enforce them.
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        return false;
    }
    return true;
}

void StateFolder::makeWritable()
{
    for (const QString& folder : std::as_const(m_readOnly)) {
        // The attribute goes first: chmod fails on an immutable folder.
        if (::geteuid() == 0)
            chattr(QStringLiteral("-i"), folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    m_readOnly.clear();
}

QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read a test file");
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

QMap<QString, QByteArray> writeDistinctFiles(const QString& folder, const QStringList& names)
{
    QMap<QString, QByteArray> written;
    for (const QString& name : names) {
        const QString path = folder + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        const QByteArray contents = QByteArray("contents of ") + name.toUtf8() + '\n';
        // NewOnly refuses an existing file, so a name given twice stops the test instead of
        // replacing the first file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(contents) != contents.size())
            qFatal("cannot write a test file");
        written.insert(name, contents);
    }
    return written;
}
