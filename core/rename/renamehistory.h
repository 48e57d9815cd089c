// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "rename/renamejournal.h"
#include "rename/renamer.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// Where a batch stands now.
enum class BatchState {
    // Every file it renamed still has its new name, as far as the journal knows.
    complete,
    // It stopped before its end and was not recovered yet.
    interrupted,
    // Every file it renamed was put back (by an undo, or a recovery that rolled it back).
    undone,
    // Some of its files were put back and some not, or a recovery could not tell where some are.
    partial,
};

// One line of the history.
struct BatchSummary
{
    QUuid id;
    QDateTime time;
    BatchKind kind = BatchKind::rename;
    QUuid undoes;
    BatchState state = BatchState::complete;
    // The files it renamed; for an interrupted batch, the files it was to rename.
    qsizetype files = 0;
    QString folder;
    // Its files that still have the names it gave them: what an undo would put back.
    qsizetype inEffect = 0;
    // A process is running it now.
    bool running = false;
};

// The journal read as history: every batch with its state, and the undo of any of them.
namespace RenameHistory {

// "complete", "interrupted", "undone" or "partial", as the command line prints it.
QString stateName(BatchState state);

// Every batch of the journal, newest first.
QList<BatchSummary> list(const QString& folder);

// What undoing a batch puts back: its files that still have the names it gave them, last renamed
// first, each a group of its own so that one file that moved since stops no other.
struct UndoPlan
{
    QUuid batch;
    QList<QList<Renamer::Move>> groups;
    // Per move, the move of the batch it reverses.
    QList<qsizetype> reverts;
};

// The undo of a batch; a translated message when it cannot be undone (unknown, interrupted,
// running, or nothing of it left to put back).
Expected<UndoPlan, QString> undoPlan(const QString& folder, const QUuid& id);
// The newest batch in the complete state that renamed files (not an undo), if any.
std::optional<QUuid> newestUndoable(const QString& folder);
// The undo of some moves of a batch, given as they were made, with their indices in it.
UndoPlan reversing(const QUuid& batch, const QList<Renamer::Move>& moves, const QList<qsizetype>& indices);

} // namespace RenameHistory
