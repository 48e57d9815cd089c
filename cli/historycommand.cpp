// SPDX-License-Identifier: GPL-3.0-or-later

#include "journalcommands.h"
#include "rename/renamehistory.h"
#include "standardoutput.h"
#include "tabseparated.h"

using namespace Qt::StringLiterals;

namespace {

// Writes the batches in the order RenameHistory::list gives them, and historyCommand declares the
// command that runs it; with no batches it writes no lines and still ends through finish.
int run(const CommandLine&)
{
    for (const BatchSummary& batch : RenameHistory::list(RenameJournal::defaultFolder())) {
        // The five fields keep the order that the details text below promises; a batch begun at
        // 14:30 in UTC+2 shows 12:30 with a final Z.
        StandardOutput::write(
            TabSeparated::line({RenameJournal::idText(batch.id), batch.time.toUTC().toString(Qt::ISODate),
                RenameHistory::stateName(batch.state), QString::number(batch.files), batch.folder}));
    }
    return StandardOutput::finish(0);
}

} // namespace

const CommandLine::Command& historyCommand()
{
    // Static, since a CommandLine holds only a pointer to its command. The empty operands have no
    // name, so none are accepted.
    static const CommandLine::Command command{
        u"history"_s,
        QT_TRANSLATE_NOOP("CommandLine", "le rinomine del registro, dalla più recente"),
        {},
        {},
        QT_TRANSLATE_NOOP("CommandLine",
            "Scrive per ogni rinomina l'identificativo, l'ora d'inizio (ISO 8601, UTC), lo stato\n"
            "(complete, interrupted, undone o partial), il numero di file e la cartella, separati da\n"
            "tabulazioni."),
        run,
    };
    return command;
}
