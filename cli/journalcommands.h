// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// tramello-cli history: one line per batch of the rename journal, newest first.
int runHistoryCommand(const QStringList& arguments);
// tramello-cli undo [ID]: puts back the files of the newest complete batch, or of the one named.
int runUndoCommand(const QStringList& arguments);
// tramello-cli recover --finish|--rollback [ID]: brings the batches cut short to an end.
int runRecoverCommand(const QStringList& arguments);
