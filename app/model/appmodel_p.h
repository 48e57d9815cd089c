// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "appmodel.h"

// A batch on its way: what it was asked to do, and what its thread found. The thread writes only
// result and recovery; the model reads them once the thread has ended.
struct AppModel::PendingBatch
{
    BatchWork work = BatchWork::rename;
    // Renaming: the ids asked for, for the message at the end.
    QSet<QUuid> ids;
    // Per move of the request, the item it moves (none for files that go with a video).
    QList<QUuid> itemOfMove;
    RenameBatch::Request request;
    RenameBatch::Result result;
    // Recovery.
    QUuid recovered;
    BatchRecovery::Action action = BatchRecovery::Action::finish;
    BatchRecovery::Result recovery;
};
