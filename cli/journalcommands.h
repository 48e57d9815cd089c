// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"

#include <QUuid>
#include <optional>

// tramello-cli history: one line per batch of the rename journal, newest first.
const CommandLine::Command& historyCommand();
// tramello-cli undo [ID]: puts back the files of the newest complete batch, or of the one named.
const CommandLine::Command& undoCommand();
// tramello-cli recover --finish|--rollback [ID]: brings the batches cut short to an end.
const CommandLine::Command& recoverCommand();

// The batch that the operand of undo or recover names, into id (left as it is without an
// operand); the exit status, after the refusal is written, when the operand names none.
std::optional<int> readBatchOperand(const CommandLine& line, std::optional<QUuid>& id);
