// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"

#include <QStringList>
#include <optional>

// The command line of tramello: [--help | --version] [--] [PATH...]. Qt's own options (-style,
// -platform, …) are taken by QApplication first.
namespace LaunchArguments {

// --help and --version, answered before any display is needed and never handed to a running
// instance: the exit status, or nothing when the window is to start.
std::optional<int> answerWithoutWindow(int argc, char** argv);

// Once QApplication took its own options out of argv: the paths to open, made absolute; or the
// exit status 2 after a message for an option that is not known. A path that is not valid UTF-8
// is left out with a message: its reading would name another file.
Expected<QStringList, int> paths(int argc, char** argv);

} // namespace LaunchArguments
