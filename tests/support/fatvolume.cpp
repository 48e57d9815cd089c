// SPDX-License-Identifier: GPL-3.0-or-later

#include "fatvolume.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Returns true only when the program ends normally with code 0. Otherwise problem gets the
// program's name and its output, standard error included; on success it is left alone.
bool runTool(const QString& program, const QStringList& arguments, QString& problem)
{
    QProcess process;
    // A tool that asks a question reads end of file instead of waiting for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        problem = program + u": "_s + QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    return true;
}

} // namespace

FatVolume::FatVolume()
{
    // All three tools are looked for before anything is created, so the first missing one is
    // named. The sbin folders are searched as well, since a user's PATH often leaves them out.
    for (const QString& tool : {u"mkfs.vfat"_s, u"fusefat"_s, u"fusermount"_s}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()
            && QStandardPaths::findExecutable(tool, {u"/sbin"_s, u"/usr/sbin"_s}).isEmpty()) {
            m_problem = tool + u" is not installed"_s;
            return;
        }
    }
    const QString image = m_work.filePath(u"volume.img"_s);
    if (!QDir(m_work.path()).mkdir(u"mount"_s)) {
        m_problem = u"no mount point"_s;
        return;
    }
    QString mkfs = QStandardPaths::findExecutable(u"mkfs.vfat"_s);
    if (mkfs.isEmpty())
        mkfs = QStandardPaths::findExecutable(u"mkfs.vfat"_s, {u"/sbin"_s, u"/usr/sbin"_s});
    // 32 MiB: FAT16, room for a few thousand small files.
    if (!runTool(mkfs, {u"-C"_s, image, u"32768"_s}, m_problem))
        return;
    // Only a successful mount sets the flag, so the destructor never unmounts what was not
    // mounted.
    m_mounted = runTool(u"fusefat"_s, {u"-o"_s, u"rw+"_s, image, path()}, m_problem);
}

FatVolume::~FatVolume()
{
    // This runs before m_work is destroyed: the volume must be unmounted before the folder around
    // it is deleted.
    if (m_mounted) {
        QString ignored;
        runTool(u"fusermount"_s, {u"-u"_s, path()}, ignored);
    }
}

QString FatVolume::path() const
{
    return m_work.filePath(u"mount"_s);
}
