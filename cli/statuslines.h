// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/batchrecovery.h"
#include "rename/renamebatch.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <atomic>

// The status lines that rename, undo and recover write as their moves happen, and what the
// commands of the rename journal share.
class StatusLines
{
    Q_DECLARE_TR_FUNCTIONS(StatusLines)

public:
    // One tab-separated line on standard output, handed to the system at once; false once the
    // output failed.
    static bool write(const QStringList& fields);
    // "renamed" or "failed" lines for the moves of a group.
    static bool writeOutcomes(const QList<RenameBatch::Outcome>& outcomes);
    // The line of one move made (or not) by a recovery.
    static bool writeStep(const BatchRecovery::Step& step);
    // Tells on standard error of batches that were cut short and how to recover them.
    static void noticeInterruptedBatches(const QString& journalFolder);
    // The exit status of a batch: 0 when every move was made, 1 otherwise or when the output failed.
    static int finish(bool allMade);

    // While it lives, an interrupt or a termination signal, a reader that went away, or output
    // that cannot be written, stops the batch before its next move rather than in the middle of
    // it; the signal takes its usual effect once the batch ended.
    class Stop
    {
    public:
        Stop();
        ~Stop();
        Stop(const Stop&) = delete;
        Stop& operator=(const Stop&) = delete;

        const std::atomic<bool>* flag() const;
        void request();
    };
};
