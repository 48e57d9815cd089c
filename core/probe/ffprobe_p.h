// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The parts of FFProbe::locate that do not depend on the machine, apart so that tests can reach them.
namespace FFProbe {

// The search directories, then the entries of the PATH value at ":" with the empty ones dropped.
QStringList candidateDirectories(const std::optional<QString>& path);
// The first "ffprobe" inside the directories, in their order, that is a file the current user may execute.
std::optional<QString> locateIn(const QStringList& directories);
// Whether a path names a file (or a link to one) that the current user may execute.
bool isExecutableFile(const QString& path);
// The limit for a value of TRAMELLO_FFPROBE_TIMEOUT (nothing when it is not set).
int timeoutSecondsFor(const std::optional<QString>& value);

} // namespace FFProbe
