// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"

// tramello-cli history: one line per batch of the rename journal, newest first.
const CommandLine::Command& historyCommand();
// tramello-cli undo [ID]: puts back the files of the newest complete batch, or of the one named.
const CommandLine::Command& undoCommand();
// tramello-cli recover --finish|--rollback [ID]: brings the batches cut short to an end.
const CommandLine::Command& recoverCommand();
