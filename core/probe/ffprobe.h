// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "probe/proberesult.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

// Finding and running FFmpeg's ffprobe, and reading what it prints.
namespace FFProbe {

// Looked at before PATH, in this order.
const QStringList& searchDirectories();
// The arguments of a run, the file's absolute path last.
QStringList arguments(const QString& filePath);

// Where ffprobe is, or why there is none to use.
struct Location
{
    std::optional<QString> path;
    // Set when TRAMELLO_FFPROBE names something that is not an executable file: the interface
    // text that says so.
    std::optional<QString> problem;
};

// The ffprobe named by TRAMELLO_FFPROBE when that is set (nothing else is searched then);
// otherwise the first executable "ffprobe" in the search directories, then in PATH.
Location find();
// The path that find gives; nothing when none.
std::optional<QString> locate();

// How long one run may take before it is stopped: TRAMELLO_FFPROBE_TIMEOUT seconds when that is
// a positive whole number, otherwise a minute.
int timeoutSeconds();

// Readies a process to run ffprobe on one file: its arguments, standard output to a pipe,
// standard input and error to the null device. Both ways of running share it.
void prepare(QProcess& process, const QString& filePath, const QString& ffprobePath);
// What a run that ended gave: the exit status when it is not 0 (128 plus the signal after a
// crash), otherwise the decoded output.
Expected<ProbeResult, ProbeError> outcome(QProcess::ExitStatus exitStatus, int exitCode, const QByteArray& output);

// Runs ffprobe on a file and decodes its output, stopping it after timeoutSeconds. Blocks until
// ffprobe ends: for the command line and worker threads, never for the interface thread.
Expected<ProbeResult, ProbeError> run(const QString& filePath, const QString& ffprobePath);

// The JSON ffprobe printed, as a result; unreadable when it is not JSON of the expected shape.
Expected<ProbeResult, ProbeError> decode(const QByteArray& output);

} // namespace FFProbe
