// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/renamejournal.h"
#include "rename/renamer.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <atomic>
#include <functional>
#include <optional>

// One batch of moves, written ahead to the journal and made group by group: the moves of a group
// (a video first, then the files that go with it) succeed or fail together.
namespace RenameBatch {

struct Request
{
    BatchKind kind = BatchKind::rename;
    // For an undo: the batch it puts back, and per move the move of that batch it reverses.
    QUuid undoes;
    QList<qsizetype> reverts;
    QList<QList<Renamer::Move>> groups;
};

// What became of one move.
struct Outcome
{
    enum class Kind {
        renamed,
        failed,
        // Renamed, then put back because a later move of its group failed.
        revertedWithGroup,
        // Not tried because an earlier move of its group failed.
        skippedWithGroup,
        // Not reached: the batch was cancelled, or its journal could not be written.
        notReached,
    };

    qsizetype index = 0;
    qsizetype group = 0;
    Renamer::Move move;
    Kind kind = Kind::notReached;
    // The renamer's error of a failed move.
    std::optional<Renamer::Failure> error;
    // Why the file did not get its new name, for every kind but renamed.
    QString reason;
};

struct Options
{
    // The journal's folder. Without one nothing is written ahead, which only the benchmark's
    // comparison does.
    std::optional<QString> journalFolder;
    // Checked before every group: once set, the batch stops there.
    const std::atomic<bool>* cancel = nullptr;
    // After each group, with the outcomes of its moves.
    std::function<void(const QList<Outcome>& group)> groupDone;
    // After each move: the moves handled so far and the moves of the batch.
    std::function<void(qsizetype handled, qsizetype total)> progress;
};

struct Result
{
    QUuid id;
    // The journal could not be written: no move was made.
    std::optional<JournalError> journalError;
    // Every move of the request, in order.
    QList<Outcome> outcomes;
    bool cancelled = false;

    qsizetype count(Outcome::Kind kind) const;
};

Result run(const Request& request, const Options& options);

} // namespace RenameBatch
