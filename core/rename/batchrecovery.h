// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/renamejournal.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <atomic>
#include <functional>
#include <optional>

// Batches cut short (the program killed, the machine stopped) are brought to an end from their
// journal and what is on the disk: finished, so that every file has its new name, or rolled back,
// so that every file has its old one. Where the disk does not tell which (both names, or neither,
// exist) the file is left as it is and reported; no temporary name is left behind otherwise.
namespace BatchRecovery {

enum class Action {
    finish,
    rollback,
};

// The unfinished batches that no running program holds, oldest first.
QList<JournalBatch> pending(const QString& folder);

// One file recovery moved, or could not.
struct Step
{
    enum class Kind {
        renamed,
        failed,
        // Left as it is: both names, or neither, exist.
        unresolved,
    };

    qsizetype index = 0;
    // Where the file was and where it went; for a file left as it is, its two planned names.
    QString from;
    QString to;
    Kind kind = Kind::renamed;
    QString reason;
};

struct Options
{
    // Checked before every group: once set, recovery stops there and the batch stays unfinished.
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const Step& step)> stepDone;
    std::function<void(qsizetype handled, qsizetype total)> progress;
};

struct Result
{
    // Why nothing was done: the batch is unknown, finished, running, or its journal unwritable.
    std::optional<QString> refusal;
    QList<Step> steps;
    bool cancelled = false;

    qsizetype count(Step::Kind kind) const;
};

Result recover(const QString& folder, const QUuid& id, Action action, const Options& options = {});

} // namespace BatchRecovery
