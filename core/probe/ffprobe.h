#pragma once

#include "common/expected.h"
#include "probe/proberesult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Finding and running FFmpeg's ffprobe, and reading what it prints.
namespace FFProbe {

// Looked at before PATH, in this order.
const QStringList& searchDirectories();
// The arguments of a run, the file's absolute path last.
QStringList arguments(const QString& filePath);

// The first executable "ffprobe" in the search directories, then in PATH; nothing when none.
std::optional<QString> locate();

// Runs ffprobe on a file and decodes its output. Blocks until ffprobe ends: call it from a
// worker thread, never from the interface thread.
Expected<ProbeResult, ProbeError> run(const QString& filePath, const QString& ffprobePath);

// The JSON ffprobe printed, as a result; unreadable when it is not JSON of the expected shape.
Expected<ProbeResult, ProbeError> decode(const QByteArray& output);

} // namespace FFProbe
