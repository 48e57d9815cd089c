// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"

// tramello-cli template [--lang it|en|fr|es|de] [PATTERN...]: checks patterns and writes them
// back in normal form, one JSON line each.
const CommandLine::Command& templateCommand();

// tramello-cli preview --template PATTERN [--separator S] [--clean-title] [--keep-extension-case]
// [NAME...]: the new name of each file name, after a tab.
const CommandLine::Command& previewCommand();
