// SPDX-License-Identifier: GPL-3.0-or-later

#include "journalcommands.h"
#include "rename/renamehistory.h"
#include "statuslines.h"

#include <QCoreApplication>

int runHistoryCommand(const QStringList& arguments)
{
    if (!arguments.isEmpty()) {
        StatusLines::complain(QCoreApplication::translate("StatusLines", "history non prende argomenti"));
        return 2;
    }
    for (const BatchSummary& batch : RenameHistory::list(RenameJournal::defaultFolder())) {
        StatusLines::write({RenameJournal::idText(batch.id), batch.time.toUTC().toString(Qt::ISODate),
            RenameHistory::stateName(batch.state), QString::number(batch.files), batch.folder});
    }
    return 0;
}
