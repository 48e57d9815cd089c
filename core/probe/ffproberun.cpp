#include "probe/ffprobe.h"
#include "probe/ffprobe_p.h"
#include "probe/proberesult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <unistd.h>

namespace FFProbe {

const QStringList& searchDirectories()
{
    static const QStringList directories = {
        QStringLiteral("/opt/homebrew/bin"),
        QStringLiteral("/usr/local/bin"),
        QStringLiteral("/opt/local/bin"),
        QStringLiteral("/usr/bin"),
    };
    return directories;
}

QStringList arguments(const QString& filePath)
{
    // Absolute, so that a name starting with "-" can never read as an option.
    return {
        QStringLiteral("-v"),
        QStringLiteral("error"),
        QStringLiteral("-print_format"),
        QStringLiteral("json"),
        QStringLiteral("-show_streams"),
        QStringLiteral("-show_format"),
        QFileInfo(filePath).absoluteFilePath(),
    };
}

QStringList candidateDirectories(const std::optional<QString>& path)
{
    QStringList directories = searchDirectories();
    if (path)
        directories += path->split(u':', Qt::SkipEmptyParts);
    return directories;
}

std::optional<QString> locateIn(const QStringList& directories)
{
    for (const QString& directory : directories) {
        const QString candidate = QDir(directory).filePath(QStringLiteral("ffprobe"));
        // A directory passes the access test too, hence the file check.
        if (QFileInfo(candidate).isFile() && ::access(QFile::encodeName(candidate).constData(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::optional<QString> locate()
{
    std::optional<QString> path;
    if (qEnvironmentVariableIsSet("PATH"))
        path = qEnvironmentVariable("PATH");
    return locateIn(candidateDirectories(path));
}

Expected<ProbeResult, ProbeError> run(const QString& filePath, const QString& ffprobePath)
{
    QProcess process;
    process.setProgram(ffprobePath);
    process.setArguments(arguments(filePath));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return ProbeError::notStarted(process.errorString());

    // Read to the end before waiting, so that a large output never fills the pipe and blocks ffprobe.
    QByteArray output;
    do {
        output += process.readAllStandardOutput();
    } while (process.waitForReadyRead(-1));
    process.waitForFinished(-1);
    output += process.readAllStandardOutput();

    // A crash reads as a shell reports it, 128 plus the signal, above ffprobe's own small exit codes.
    if (process.exitStatus() == QProcess::CrashExit)
        return ProbeError::failed(128 + process.exitCode());
    if (process.exitCode() != 0)
        return ProbeError::failed(process.exitCode());
    return decode(output);
}

} // namespace FFProbe
