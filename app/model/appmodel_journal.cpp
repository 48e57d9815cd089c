// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "appmodel_p.h"
#include "batchrunner.h"
#include "rename/filepaths.h"

#include <utility>

namespace {

// At most this many files are named in a message; the others are counted.
constexpr qsizetype namedInMessage = 5;

} // namespace

// Holds a value from startBatch() until finishBatch() takes the pending batch over, so the
// handlers finishBatch() calls already find nothing here.
std::optional<AppModel::BatchWork> AppModel::batchWork() const
{
    if (!m_pendingBatch)
        return std::nullopt;
    return m_pendingBatch->work;
}

qsizetype AppModel::batchTotal() const
{
    return m_batch ? m_batch->total() : 0;
}

qsizetype AppModel::batchHandled() const
{
    return m_batch ? m_batch->handled() : 0;
}

// Only asks the runner to stop: m_batch and m_pendingBatch stay set, and what was done before the
// stop is still applied by finishBatch().
void AppModel::cancelBatch()
{
    if (m_batch)
        m_batch->cancel();
}

void AppModel::waitForBatch()
{
    if (m_batch)
        m_batch->wait();
}

// Must not be called while a batch runs: replacing m_pendingBatch would destroy the request and
// result the running thread still uses.
void AppModel::startBatch(std::unique_ptr<PendingBatch> pending)
{
    // The thread works through this plain pointer, which stays valid when ownership moves to
    // m_pendingBatch below.
    PendingBatch* const batch = pending.get();
    qsizetype total = 0;
    if (batch->work == BatchWork::recovery) {
        // A recovery has no request to count, so its total comes from the journal; if that can't
        // be read, the total stays 0 and the recovery starts anyway.
        if (const auto read = RenameJournal::read(RenameJournal::fileOf(m_journalFolder, batch->recovered), false))
            total = read->statuses.size();
    } else {
        // Groups of 2 and 3 moves give a total of 5.
        for (const QList<Renamer::Move>& group : std::as_const(batch->request.groups))
            total += group.size();
    }
    m_pendingBatch = std::move(pending);
    // The thread reads the request and writes the result; nothing else touches them until it ends.
    m_batch = new BatchRunner(
        total,
        [batch, folder = m_journalFolder](BatchRunner& runner) {
            // The second number is dropped because the runner got its total when it was built.
            const auto progress = [&runner](qsizetype handled, qsizetype) { runner.setHandled(handled); };
            if (batch->work == BatchWork::recovery) {
                BatchRecovery::Options options;
                options.cancel = runner.cancelFlag();
                options.progress = progress;
                batch->recovery = BatchRecovery::recover(folder, batch->recovered, batch->action, options);
                return;
            }
            RenameBatch::Options options;
            options.journalFolder = folder;
            options.cancel = runner.cancelFlag();
            options.progress = progress;
            batch->result = RenameBatch::run(batch->request, options);
        },
        this);
    // Connected before start(), so that even a batch that ends at once is noticed.
    connect(m_batch, &BatchRunner::progressed, this, &AppModel::batchProgressed);
    connect(m_batch, &BatchRunner::workFinished, this, &AppModel::finishBatch);
    m_batch->start();
    Q_EMIT batchStarted();
}

void AppModel::finishBatch()
{
    if (!m_batch || !m_batch->finished())
        return;
    // Not deleted directly, since the runner's own signal may be what called this method.
    m_batch->deleteLater();
    m_batch = nullptr;
    // Both members are empty before the handlers run, so their recompute() no longer sees a batch;
    // the local pointer keeps the results alive until this method returns.
    const std::unique_ptr<PendingBatch> pending = std::move(m_pendingBatch);
    m_recomputeAfterBatch = false;
    switch (pending->work) {
    case BatchWork::rename:
        finishRename(*pending);
        break;
    case BatchWork::undo:
        finishUndo(*pending);
        break;
    case BatchWork::recovery:
        finishRecovery(*pending);
        break;
    }
    // The member is emptied before the call, so anything recorded during it is kept for later.
    if (!m_foldersChangedDuringBatch.isEmpty())
        foldersChanged(std::exchange(m_foldersChangedDuringBatch, {}));
    Q_EMIT batchFinished();
    Q_EMIT historyChanged();
}

QList<BatchSummary> AppModel::history() const
{
    return RenameHistory::list(m_journalFolder);
}

void AppModel::undoBatch(const QUuid& batch)
{
    if (m_batch)
        return;
    Expected<RenameHistory::UndoPlan, QString> plan = RenameHistory::undoPlan(m_journalFolder, batch);
    if (!plan) {
        setMessage(plan.error());
        return;
    }
    auto pending = std::make_unique<PendingBatch>();
    pending->work = BatchWork::undo;
    pending->request.kind = BatchKind::undo;
    pending->request.undoes = batch;
    pending->request.reverts = std::move(plan.value().reverts);
    // An undo is run as a request of its own, through the same RenameBatch::run() as a rename.
    pending->request.groups = std::move(plan.value().groups);
    // The files are found in the list by place: the items of another session are not these.
    pending->itemOfMove.fill(QUuid(), pending->request.reverts.size());
    startBatch(std::move(pending));
}

QList<JournalBatch> AppModel::interruptedBatches() const
{
    return BatchRecovery::pending(m_journalFolder);
}

void AppModel::recoverBatch(const QUuid& batch, BatchRecovery::Action action)
{
    if (m_batch)
        return;
    auto pending = std::make_unique<PendingBatch>();
    pending->work = BatchWork::recovery;
    pending->recovered = batch;
    pending->action = action;
    startBatch(std::move(pending));
}

void AppModel::finishRecovery(PendingBatch& pending)
{
    const BatchRecovery::Result& result = pending.recovery;
    if (result.refusal) {
        setMessage(*result.refusal);
        recompute();
        return;
    }
    const bool finish = pending.action == BatchRecovery::Action::finish;
    // Built before any item moves and not updated afterwards: with steps A to B and B to C, the
    // second still finds the item that was at B, not the one just moved there.
    QHash<QString, qsizetype> rowOfPlace;
    for (qsizetype row = 0; row < m_items.size(); ++row)
        rowOfPlace.insert(FilePaths::listKey(m_items.at(row).url), row);
    QList<int> rows;
    QStringList problems;
    for (const BatchRecovery::Step& step : result.steps) {
        if (step.kind != BatchRecovery::Step::Kind::renamed) {
            problems.append(step.reason);
            continue;
        }
        // A file that is not in the list has no row to update, and its step is no problem to
        // report.
        const qsizetype row = rowOfPlace.value(FilePaths::listKey(step.from), -1);
        if (row < 0)
            continue;
        MediaItem& item = m_items[row];
        item.setLocation(step.to);
        item.missing = false;
        item.renamed = finish;
        rows.append(static_cast<int>(row));
    }
    // An interruption hides the single problems, but the steps already done have updated their
    // rows above.
    if (result.cancelled) {
        setMessage(
            tr("Il recupero è stato interrotto: la rinomina resta da completare o da riportare ai nomi di prima."));
    } else if (!problems.isEmpty()) {
        // Counted before the list is cut: 8 problems show 5 reasons, then "altri 3", under a
        // heading that says 8.
        const qsizetype count = problems.size();
        if (count > namedInMessage) {
            problems = problems.first(namedInMessage);
            problems.append(tr("e altri %n.", nullptr, static_cast<int>(count - namedInMessage)));
        }
        setMessage(tr("%n file della rinomina interrotta non sono stati sistemati:", nullptr, static_cast<int>(count))
            + u'\n' + problems.join(u'\n'));
    } else if (finish) {
        setMessage(tr("La rinomina interrotta è stata completata: ogni file ha il nuovo nome."));
    } else {
        setMessage(tr("La rinomina interrotta è stata annullata: ogni file ha di nuovo il nome di prima."));
    }
    notifyUpdated(std::move(rows));
    recompute();
}
