// SPDX-License-Identifier: GPL-3.0-or-later

#include "journalcommands.h"
#include "rename/batchrecovery.h"
#include "statuslines.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

int runRecoverCommand(const QStringList& arguments)
{
    std::optional<BatchRecovery::Action> action;
    std::optional<QUuid> id;
    bool usage = false;
    for (const QString& argument : arguments) {
        if (argument == u"--finish" || argument == u"--rollback") {
            const BatchRecovery::Action chosen
                = argument == u"--finish" ? BatchRecovery::Action::finish : BatchRecovery::Action::rollback;
            usage = usage || (action && *action != chosen);
            action = chosen;
        } else if (!id && !argument.startsWith(u'-')) {
            id = QUuid::fromString(argument);
            usage = usage || id->isNull();
        } else {
            usage = true;
        }
    }
    if (usage || !action) {
        StatusLines::complain(QCoreApplication::translate(
            "StatusLines", "recover vuole --finish oppure --rollback, e al più l'identificativo di una rinomina"));
        return 2;
    }

    const QString folder = RenameJournal::defaultFolder();
    QList<QUuid> batches;
    if (id) {
        batches.append(*id);
    } else {
        for (const JournalBatch& batch : BatchRecovery::pending(folder))
            batches.append(batch.id);
    }
    const StatusLines::StopOnSignal stop;
    BatchRecovery::Options options;
    options.cancel = stop.flag();
    options.stepDone = StatusLines::writeStep;
    bool allWell = true;
    for (const QUuid& batch : std::as_const(batches)) {
        const BatchRecovery::Result result = BatchRecovery::recover(folder, batch, *action, options);
        if (result.refusal) {
            StatusLines::complain(*result.refusal);
            allWell = false;
            continue;
        }
        if (result.count(BatchRecovery::Step::Kind::failed) > 0
            || result.count(BatchRecovery::Step::Kind::unresolved) > 0)
            allWell = false;
        if (result.cancelled)
            return 1;
    }
    return allWell ? 0 : 1;
}
