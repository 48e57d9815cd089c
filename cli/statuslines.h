// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/batchrecovery.h"
#include "rename/renamebatch.h"

#include <QString>
#include <QStringList>
#include <atomic>

// The status lines that rename, undo and recover print, and what the journal commands share.
namespace StatusLines {

// One line of tab-separated fields on standard output, written at once.
void write(const QStringList& fields);
// "renamed" or "failed" lines for the moves of a group, as they are made.
void writeOutcomes(const QList<RenameBatch::Outcome>& outcomes);
// A line for one move made (or not) by a recovery.
void writeStep(const BatchRecovery::Step& step);
// A message on standard error, after "tramello-cli: ".
void complain(const QString& message);
// Tells on standard error of batches that were cut short and how to recover them.
void noticeInterruptedBatches(const QString& journalFolder);

// While it lives, an interrupt or termination signal stops the batch before its next move rather
// than the process in the middle of it; the signal takes its usual effect once the batch ended.
class StopOnSignal
{
public:
    StopOnSignal();
    ~StopOnSignal();
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

    const std::atomic<bool>* flag() const;
};

} // namespace StatusLines
