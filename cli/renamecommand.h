// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"

// tramello-cli rename --template PATTERN [--separator S] [--clean-title] [--keep-extension-case]
// [--dry-run] PATH...: plans the new names of the video files found, then renames the ready ones.
const CommandLine::Command& renameCommand();
