// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"

// tramello-cli parse [--probe] [NAME...]: one JSON line of media info per file name.
const CommandLine::Command& parseCommand();
