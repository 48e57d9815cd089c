// SPDX-License-Identifier: GPL-3.0-or-later

#include "journalcommands.h"
#include "rename/filepaths.h"
#include "rename/renamebatch.h"
#include "rename/renamehistory.h"
#include "standardoutput.h"
#include "statuslines.h"
#include "tabseparated.h"

using namespace Qt::StringLiterals;

namespace {

// Writes the whole plan as ready lines before any file moves, then lets RenameBatch do the moves
// and report each group through groupDone. A refused operand, nothing to undo, a failed plan or a
// journal error ends the run early.
int run(const CommandLine& line)
{
    std::optional<QUuid> id;
    // A value here is the exit code to return at once; an empty optional lets the run go on, with
    // id still unset when no ID was given.
    if (const std::optional<int> refused = readBatchOperand(line, id))
        return *refused;
    const QString folder = RenameJournal::defaultFolder();
    StatusLines::noticeInterruptedBatches(folder);
    if (!id) {
        // Past this block id is set, which the dereference for the plan depends on.
        id = RenameHistory::newestUndoable(folder);
        if (!id) {
            CommandLine::printError(CommandLine::tr("nella cronologia non c'è nessuna rinomina da annullare"));
            return 1;
        }
    }
    const Expected<RenameHistory::UndoPlan, QString> plan = RenameHistory::undoPlan(folder, *id);
    if (!plan) {
        CommandLine::printError(plan.error());
        return 1;
    }
    for (const QList<Renamer::Move>& group : plan->groups) {
        for (const Renamer::Move& move : group)
            StandardOutput::write(TabSeparated::line({u"ready"_s, move.from, FilePaths::fileName(move.to)}));
    }
    // Nothing is put back unless the whole plan reached its reader.
    if (!StandardOutput::flush())
        return StandardOutput::finish(1);

    RenameBatch::Request request;
    request.kind = BatchKind::undo;
    request.undoes = plan->batch;
    request.reverts = plan->reverts;
    request.groups = plan->groups;
    // Declared outside the callback because both the cancel flag and groupDone refer to this
    // object while the batch runs.
    StatusLines::Stop stop;
    RenameBatch::Options options;
    options.journalFolder = folder;
    options.cancel = stop.flag();
    // When the outcome lines cannot be written, the stop is requested on the same object whose
    // flag the batch received as cancel.
    options.groupDone = [&stop](const QList<RenameBatch::Outcome>& outcomes) {
        if (!StatusLines::writeOutcomes(outcomes))
            stop.request();
    };
    const RenameBatch::Result result = RenameBatch::run(request, options);
    if (result.journalError) {
        CommandLine::printError(result.journalError->message());
        return 1;
    }
    // With 5 outcomes of which 4 are renamed the comparison is false, so a single failed move is
    // enough to deny success.
    return StatusLines::finish(result.count(RenameBatch::Outcome::Kind::renamed) == result.outcomes.size());
}

} // namespace

// The command is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const CommandLine::Command& undoCommand()
{
    static const CommandLine::Command command{
        u"undo"_s,
        QT_TRANSLATE_NOOP("CommandLine", "riporta ai nomi di prima i file di una rinomina"),
        {},
        {QT_TRANSLATE_NOOP("CommandLine", "ID"),
            QT_TRANSLATE_NOOP("CommandLine",
                "l'identificativo della rinomina (history lo scrive); senza, l'ultima rinomina completa"),
            0, 1},
        QT_TRANSLATE_NOOP("CommandLine",
            "Scrive ready, il percorso e il nome di prima per ogni file ancora rinominato da quella\n"
            "rinomina, poi renamed o failed (con l'errore) a ogni spostamento, come rename. Un file\n"
            "spostato nel frattempo non torna indietro e gli altri sì. Esce con 0 se ogni file è tornato\n"
            "al nome di prima, 1 altrimenti o se non c'è niente da annullare."),
        run,
    };
    return command;
}
