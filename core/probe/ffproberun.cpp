// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe/ffprobe.h"
#include "probe/ffprobe_p.h"
#include "probe/proberesult.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <climits>
#include <unistd.h>

namespace FFProbe {

// Finds the ffprobe program and runs it on one media file within a time limit. The program comes
// from the environment variable if set, otherwise from a fixed list of folders followed by PATH. A
// run sets up the process, collects its output until it ends or the deadline passes, and hands
// exit status and output on to be judged and decoded. Setup and judgement stand apart from the
// blocking loop, so another way of running can use them. The limit is read from the environment at
// each run.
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

// Works on a copy, so the shared list stays as it is. A PATH of "/a::/b" adds /a and /b; its empty
// entry, which a shell reads as the current folder, is dropped.
QStringList candidateDirectories(const std::optional<QString>& path)
{
    QStringList directories = searchDirectories();
    if (path)
        directories += path->split(u':', Qt::SkipEmptyParts);
    return directories;
}

bool isExecutableFile(const QString& path)
{
    // A directory passes the access test too, hence the file check.
    return QFileInfo(path).isFile() && ::access(QFile::encodeName(path).constData(), X_OK) == 0;
}

std::optional<QString> locateIn(const QStringList& directories)
{
    for (const QString& directory : directories) {
        const QString candidate = QDir(directory).filePath(QStringLiteral("ffprobe"));
        if (isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

Location find()
{
    // An empty value counts as unset, as a shell's "TRAMELLO_FFPROBE= tramello" means.
    const QString named = qEnvironmentVariable("TRAMELLO_FFPROBE");
    if (!named.isEmpty()) {
        if (isExecutableFile(named))
            return {QFileInfo(named).absoluteFilePath(), std::nullopt};
        // There is no fallback to the search here: the caller gets the problem text and no path.
        return {std::nullopt,
            QCoreApplication::translate("FFProbe", "TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile.")
                .arg(named)};
    }
    std::optional<QString> path;
    if (qEnvironmentVariableIsSet("PATH"))
        path = qEnvironmentVariable("PATH");
    return {locateIn(candidateDirectories(path)), std::nullopt};
}

std::optional<QString> locate()
{
    return find().path;
}

int timeoutSecondsFor(const std::optional<QString>& value)
{
    constexpr int standard = 60;
    if (!value)
        return standard;
    // Timers count milliseconds in an int: longer limits are held to 24 days.
    constexpr qint64 longest = 24 * 24 * 3600;
    // " 90 " gives 90; "0", "-5", "1.5" and "abc" give 60; "9999999" is held to 2073600, which is
    // 2073600000 milliseconds and still fits an int.
    bool ok = false;
    const qint64 seconds = value->trimmed().toLongLong(&ok);
    if (!ok || seconds <= 0)
        return standard;
    return static_cast<int>(std::min(seconds, longest));
}

int timeoutSeconds()
{
    if (!qEnvironmentVariableIsSet("TRAMELLO_FFPROBE_TIMEOUT"))
        return timeoutSecondsFor(std::nullopt);
    return timeoutSecondsFor(qEnvironmentVariable("TRAMELLO_FFPROBE_TIMEOUT"));
}

void prepare(QProcess& process, const QString& filePath, const QString& ffprobePath)
{
    process.setProgram(ffprobePath);
    process.setArguments(arguments(filePath));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // With the null device as input, ffprobe can never wait for or take what is typed in the
    // terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

Expected<ProbeResult, ProbeError> outcome(QProcess::ExitStatus exitStatus, int exitCode, const QByteArray& output)
{
    // A crash reads as a shell reports it, 128 plus the signal, above ffprobe's own small exit codes.
    if (exitStatus == QProcess::CrashExit)
        return ProbeError::failed(128 + exitCode);
    if (exitCode != 0)
        return ProbeError::failed(exitCode);
    return decode(output);
}

namespace {

// QProcess takes a negative wait as "forever", so the value is kept at 0 or above.
int millisecondsLeft(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

} // namespace

Expected<ProbeResult, ProbeError> run(const QString& filePath, const QString& ffprobePath)
{
    QProcess process;
    prepare(process, filePath, ffprobePath);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return ProbeError::notStarted(process.errorString());

    // Read to the end before waiting, so that a large output never fills the pipe and blocks ffprobe.
    const int seconds = timeoutSeconds();
    // The time counts from here, once ffprobe has started, and covers both the reading and the
    // wait for its end.
    const QDeadlineTimer deadline(std::chrono::seconds{seconds});
    QByteArray output;
    // The wait gives false when ffprobe has ended, when its output is closed or when the time is
    // up; the check below tells these apart.
    do {
        output += process.readAllStandardOutput();
    } while (!deadline.hasExpired() && process.waitForReadyRead(millisecondsLeft(deadline)));
    // The state is asked first because waitForFinished also gives false for a process that has
    // already ended, which would then read as a timeout.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(millisecondsLeft(deadline))) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed. What it had
        // printed is discarded.
        process.waitForFinished(-1);
        return ProbeError::timedOut(seconds);
    }
    // Takes what arrived after the last read in the loop; without it the JSON could be cut short.
    output += process.readAllStandardOutput();
    return outcome(process.exitStatus(), process.exitCode(), output);
}

} // namespace FFProbe
