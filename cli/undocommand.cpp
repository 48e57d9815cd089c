// SPDX-License-Identifier: GPL-3.0-or-later

#include "journalcommands.h"
#include "rename/filepaths.h"
#include "rename/renamebatch.h"
#include "rename/renamehistory.h"
#include "statuslines.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

int runUndoCommand(const QStringList& arguments)
{
    if (arguments.size() > 1) {
        StatusLines::complain(
            QCoreApplication::translate("StatusLines", "undo prende al più l'identificativo di una rinomina"));
        return 2;
    }
    const QString folder = RenameJournal::defaultFolder();
    StatusLines::noticeInterruptedBatches(folder);
    std::optional<QUuid> id;
    if (!arguments.isEmpty()) {
        id = QUuid::fromString(arguments.first());
        if (id->isNull()) {
            StatusLines::complain(
                QCoreApplication::translate("StatusLines", "«%1» non è l'identificativo di una rinomina")
                    .arg(arguments.first()));
            return 2;
        }
    } else {
        id = RenameHistory::newestUndoable(folder);
        if (!id) {
            StatusLines::complain(
                QCoreApplication::translate("StatusLines", "nella cronologia non c'è nessuna rinomina da annullare"));
            return 1;
        }
    }
    const Expected<RenameHistory::UndoPlan, QString> plan = RenameHistory::undoPlan(folder, *id);
    if (!plan) {
        StatusLines::complain(plan.error());
        return 1;
    }
    for (const QList<Renamer::Move>& group : plan->groups) {
        for (const Renamer::Move& move : group)
            StatusLines::write({u"ready"_s, move.from, FilePaths::fileName(move.to)});
    }

    RenameBatch::Request request;
    request.kind = BatchKind::undo;
    request.undoes = plan->batch;
    request.reverts = plan->reverts;
    request.groups = plan->groups;
    const StatusLines::StopOnSignal stop;
    RenameBatch::Options options;
    options.journalFolder = folder;
    options.cancel = stop.flag();
    options.groupDone = StatusLines::writeOutcomes;
    const RenameBatch::Result result = RenameBatch::run(request, options);
    if (result.journalError) {
        StatusLines::complain(result.journalError->message());
        return 1;
    }
    return result.count(RenameBatch::Outcome::Kind::renamed) == result.outcomes.size() ? 0 : 1;
}
