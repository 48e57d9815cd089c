// SPDX-License-Identifier: GPL-3.0-or-later

#include "journalcommands.h"
#include "rename/batchrecovery.h"
#include "standardoutput.h"
#include "statuslines.h"

using namespace Qt::StringLiterals;

namespace {

// Settles batches that a rename left pending, by completing them or by undoing them. The run
// function turns the two switches into one action, gathers the batch ids, either the one given or
// all those pending, and hands them one after another to BatchRecovery::recover. The recovery
// calls back after each step, which becomes a status line; a line that cannot be written sets the
// stop flag that the recovery watches. Refusals, failures, unresolved files and a cancelled run
// all lead to exit status 1, and no pending batch at all gives 0.
int run(const CommandLine& line)
{
    const bool finish = line.isSet(u"finish"_s);
    // Both checks are needed: past them exactly one switch is set, so a false finish can only mean
    // --rollback.
    if (finish && line.isSet(u"rollback"_s))
        return line.refuse(CommandLine::tr("--finish e --rollback si escludono: ci vuole uno dei due"));
    if (!finish && !line.isSet(u"rollback"_s))
        return line.refuse(CommandLine::tr("ci vuole --finish oppure --rollback"));
    std::optional<QUuid> id;
    if (const std::optional<int> refused = readBatchOperand(line, id))
        return *refused;

    const QString folder = RenameJournal::defaultFolder();
    // The ids are all copied before the first recovery, so the loop below does not depend on a
    // pending list that recoveries change.
    QList<QUuid> batches;
    if (id) {
        batches.append(*id);
    } else {
        for (const JournalBatch& batch : BatchRecovery::pending(folder))
            batches.append(batch.id);
    }
    // Declared before options, which keep its flag and a reference to it. It is destroyed after
    // the exit status is computed, so the output is flushed before a caught signal takes effect.
    StatusLines::Stop stop;
    BatchRecovery::Options options;
    options.cancel = stop.flag();
    options.stepDone = [&stop](const BatchRecovery::Step& step) {
        if (!StatusLines::writeStep(step))
            stop.request();
    };
    bool whole = true;
    for (const QUuid& batch : std::as_const(batches)) {
        const BatchRecovery::Result result = BatchRecovery::recover(
            folder, batch, finish ? BatchRecovery::Action::finish : BatchRecovery::Action::rollback, options);
        // A refused batch does not hold back the ones after it, yet the run can no longer end with
        // 0.
        if (result.refusal) {
            CommandLine::printError(*result.refusal);
            whole = false;
            continue;
        }
        whole = whole && result.count(BatchRecovery::Step::Kind::failed) == 0
            && result.count(BatchRecovery::Step::Kind::unresolved) == 0 && !result.cancelled;
        // The stop flag stays set once requested, so a further batch would start with its
        // cancellation already asked for.
        if (result.cancelled)
            break;
    }
    return StatusLines::finish(whole);
}

} // namespace

const CommandLine::Command& recoverCommand()
{
    static const CommandLine::Command command{
        u"recover"_s,
        QT_TRANSLATE_NOOP("CommandLine", "completa o annulla le rinomine interrotte"),
        {
            {{u"finish"_s}, nullptr,
                QT_TRANSLATE_NOOP("CommandLine", "completa ogni rinomina interrotta: ogni file prende il nuovo nome")},
            {{u"rollback"_s}, nullptr,
                QT_TRANSLATE_NOOP(
                    "CommandLine", "annulla ogni rinomina interrotta: ogni file riprende il nome di prima")},
        },
        {QT_TRANSLATE_NOOP("CommandLine", "ID"),
            QT_TRANSLATE_NOOP(
                "CommandLine", "l'identificativo di una rinomina interrotta; senza, tutte, dalla più vecchia"),
            0, 1},
        QT_TRANSLATE_NOOP("CommandLine",
            "Vuole --finish oppure --rollback. Scrive renamed o failed per ogni spostamento che fa, come\n"
            "rename, e conflict con il motivo per un file che lascia com'è perché esistono sia il nome\n"
            "di prima sia il nuovo, o nessuno dei due. Esce con 0 se ogni rinomina interrotta è stata\n"
            "sistemata per intero, 1 altrimenti."),
        run,
    };
    return command;
}
