// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renamebatch.h"

#include "platform/filesystem.h"
#include "rename/filepaths.h"
#include "rename/teststop.h"

#include <QCoreApplication>

namespace RenameBatch {

namespace {

// Carries out a batch of renames one group at a time and reports what became of each move. The
// plan goes to the journal before the first file is touched, and a journal that cannot be written
// ends the batch with no move made. The groups are laid out flat in one list of outcomes, whose
// indices are also the move indices in the journal. Within a group the first failure puts the
// earlier moves back and skips the later ones, while the next groups still run. Progress,
// cancellation and the closing of the journal are handled around that loop.
QString revertedReason(const Renamer::Move& failed)
{
    return QCoreApplication::translate("RenameBatch", "Ha ripreso il nome di prima perché «%1» non è stato rinominato.")
        .arg(FilePaths::fileName(failed.from));
}

QString skippedReason(const Renamer::Move& failed)
{
    return QCoreApplication::translate("RenameBatch", "Non è stato rinominato perché «%1» non è stato rinominato.")
        .arg(FilePaths::fileName(failed.from));
}

// Makes the moves of a group in order; when one fails, puts the earlier ones back, newest first,
// and leaves the later ones.
void runGroup(QList<Outcome>& outcomes, qsizetype first, qsizetype last, JournalWriter* journal,
    const std::function<void()>& handled)
{
    for (qsizetype index = first; index < last; ++index) {
        Outcome& outcome = outcomes[index];
        const Expected<QString, Renamer::Failure> made
            = Renamer::perform(outcome.move, [] { TestStop::reached("between-steps"); });
        TestStop::reached("moved");
        if (made) {
            outcome.kind = Outcome::Kind::renamed;
            // The record is added after the rename, so a stop between the two leaves the move
            // pending in the journal though the file has its new name.
            if (journal)
                journal->done(index);
            handled();
            continue;
        }
        outcome.kind = Outcome::Kind::failed;
        outcome.error = made.error();
        outcome.reason = made.error().description();
        // Both the second step of a change of letter case and its way back failed: the file is
        // under its hidden name, which only a look at the disk can settle.
        const bool stranded = !outcome.move.temporary.isEmpty() && Platform::itemExists(outcome.move.temporary)
            && !Platform::itemExists(outcome.move.from);
        if (journal) {
            // A stranded file has neither name, so "failed", which stands for a file still under
            // its old name, would mislead whoever reads the journal.
            if (stranded)
                journal->unresolved(index, outcome.reason);
            else
                journal->failed(index, outcome.reason);
        }
        handled();
        // In a group of four whose move 2 fails, moves 1 and 0 are put back in that order and move
        // 3 is skipped. The progress count is left alone here, as these moves were counted when
        // they were made.
        for (qsizetype earlier = index - 1; earlier >= first; --earlier) {
            Outcome& renamed = outcomes[earlier];
            if (renamed.kind != Outcome::Kind::renamed)
                continue;
            // Should the way back fail, the file keeps its new name and the journal says so.
            if (!Renamer::perform(renamed.move.reversed()))
                continue;
            // The journal already has a "done" record for this move. The "failed" one added after
            // it replaces that on reading, so a later undo leaves the file out.
            renamed.kind = Outcome::Kind::revertedWithGroup;
            renamed.reason = revertedReason(outcome.move);
            if (journal)
                journal->failed(earlier, renamed.reason);
        }
        for (qsizetype later = index + 1; later < last; ++later) {
            Outcome& skipped = outcomes[later];
            skipped.kind = Outcome::Kind::skippedWithGroup;
            skipped.reason = skippedReason(outcome.move);
            if (journal)
                journal->failed(later, skipped.reason);
            // Skipped moves count as handled, so that the progress still reaches the total when a
            // group fails.
            handled();
        }
        return;
    }
}

} // namespace

qsizetype Result::count(Outcome::Kind kind) const
{
    return std::count_if(
        outcomes.cbegin(), outcomes.cend(), [kind](const Outcome& outcome) { return outcome.kind == kind; });
}

Result run(const Request& request, const Options& options)
{
    Result result;
    result.id = QUuid::createUuid();
    // The order of groups and moves here must match the one in which the journal numbers its
    // moves, since runGroup passes positions in this list to the journal as indices.
    for (qsizetype group = 0; group < request.groups.size(); ++group) {
        for (const Renamer::Move& move : request.groups.at(group)) {
            Outcome outcome;
            outcome.index = result.outcomes.size();
            outcome.group = group;
            outcome.move = move;
            result.outcomes.append(std::move(outcome));
        }
    }
    const qsizetype total = result.outcomes.size();
    if (total == 0)
        return result;

    std::optional<JournalWriter> journal;
    if (options.journalFolder) {
        JournalWriter::Plan plan;
        plan.id = result.id;
        plan.kind = request.kind;
        plan.undoes = request.undoes;
        plan.groups = &request.groups;
        plan.reverts = &request.reverts;
        Expected<JournalWriter, JournalError> begun = JournalWriter::begin(*options.journalFolder, plan);
        if (!begun) {
            result.journalError = begun.error();
            // The outcomes keep their initial kind, notReached, and gain only the reason.
            for (Outcome& outcome : result.outcomes)
                outcome.reason = begun.error().message();
            return result;
        }
        journal.emplace(std::move(begun.value()));
    }

    qsizetype handled = 0;
    const std::function<void()> countOne = [&] {
        ++handled;
        if (options.progress)
            options.progress(handled, total);
    };
    qsizetype first = 0;
    for (qsizetype group = 0; group < request.groups.size(); ++group) {
        // The range is half open: groups of 3 and 2 moves give 0 to 3 and then 3 to 5.
        const qsizetype last = first + request.groups.at(group).size();
        // Checked between groups only, so a cancelled batch leaves no group half made. The moves
        // of the remaining groups stay notReached.
        if (options.cancel && options.cancel->load()) {
            result.cancelled = true;
            break;
        }
        runGroup(result.outcomes, first, last, journal ? &*journal : nullptr, countOne);
        if (options.groupDone)
            options.groupDone(result.outcomes.mid(first, last - first));
        first = last;
    }

    if (journal) {
        if (result.cancelled)
            journal->cancelled();
        journal->end();
        // A batch that moved nothing holds nothing to recover or undo.
        const bool movedAny = std::any_of(result.outcomes.cbegin(), result.outcomes.cend(), [](const Outcome& outcome) {
            // A failed move whose file sits under its temporary name also counts as moved: its
            // journal file is what recovery needs to find it.
            return outcome.kind == Outcome::Kind::renamed
                || (outcome.kind == Outcome::Kind::failed && !outcome.move.temporary.isEmpty()
                    && Platform::itemExists(outcome.move.temporary));
        });
        // The path is copied first because reset destroys the writer, which writes its pending
        // records out. That has to happen before the file may be removed.
        const QString path = journal->path();
        journal.reset();
        if (!movedAny)
            Platform::removeFile(path);
        RenameJournal::prune(*options.journalFolder);
    }
    return result;
}

} // namespace RenameBatch
