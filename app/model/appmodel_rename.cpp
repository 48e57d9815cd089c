#include "appmodel.h"
#include "appmodel_p.h"
#include "rename/filepaths.h"

#include <QCoreApplication>

int AppModel::readyCount() const
{
    return statusCounts().ready;
}

int AppModel::conflictCount() const
{
    return statusCounts().conflict;
}

int AppModel::readyCountIn(const QSet<QUuid>& ids) const
{
    if (ids.isEmpty())
        return 0;
    return static_cast<int>(std::count_if(m_items.cbegin(), m_items.cend(), [&](const MediaItem& item) {
        return item.status.kind() == RenameStatus::Case::ready && ids.contains(item.id);
    }));
}

void AppModel::renameItems(const QSet<QUuid>& ids)
{
    if (m_batch)
        return;
    // Never on the statuses of another template.
    waitForRecompute();
    auto pending = std::make_unique<PendingBatch>();
    pending->work = BatchWork::rename;
    pending->ids = ids;
    QList<int> rows;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        if (!ids.contains(item.id) || item.status.kind() != RenameStatus::Case::ready)
            continue;
        const auto move = Renamer::plan(item.url, item.newName);
        if (!move) {
            item.failure = makeRenameFailure(move.error(), item.url);
            rows.append(static_cast<int>(row));
            continue;
        }
        pending->request.groups.append({*move});
        pending->itemOfMove.append(item.id);
    }
    notifyUpdated(std::move(rows));
    if (pending->request.groups.isEmpty()) {
        finishRename(*pending);
        return;
    }
    startBatch(std::move(pending));
}

void AppModel::finishRename(PendingBatch& pending)
{
    const RenameBatch::Result& result = pending.result;
    if (result.journalError) {
        setMessage(result.journalError->message());
        recompute();
        return;
    }
    QList<RenameRecord> batch;
    QList<MadeMove> made;
    QList<int> rows;
    for (const RenameBatch::Outcome& outcome : result.outcomes) {
        const QUuid id = pending.itemOfMove.value(outcome.index);
        const qsizetype row = id.isNull() ? -1 : rowOf(id);
        if (outcome.kind == RenameBatch::Outcome::Kind::renamed) {
            made.append({outcome.index, outcome.move, id});
            // An item taken off the list meanwhile is renamed back by undo all the same.
            if (!id.isNull())
                batch.append({id, outcome.move.from, outcome.move.to});
        }
        if (row < 0 || outcome.kind == RenameBatch::Outcome::Kind::notReached)
            continue;
        MediaItem& item = m_items[row];
        if (outcome.kind == RenameBatch::Outcome::Kind::renamed) {
            item.setLocation(outcome.move.to);
            item.missing = false;
            item.renamed = true;
            item.failure.reset();
        } else if (outcome.error) {
            item.failure = makeRenameFailure(*outcome.error, outcome.move.from);
        } else {
            item.failure = RenameFailure{tr("Non rinominato"), outcome.reason};
        }
        rows.append(static_cast<int>(row));
    }
    if (!batch.isEmpty()) {
        m_lastBatchID = result.id;
        m_lastBatchMoves = std::move(made);
        setLastBatch(std::move(batch));
    }
    notifyUpdated(std::move(rows));
    recompute();

    const MediaItem* failed = nullptr;
    int failures = 0;
    for (const MediaItem& item : std::as_const(m_items)) {
        if (item.failure && pending.ids.contains(item.id)) {
            failed = failed ? failed : &item;
            ++failures;
        }
    }
    if (failures == 1)
        setMessage(tr("«%1» non è stato rinominato. %2").arg(failed->fileName(), failed->failure->reason));
    else if (failures > 1)
        setMessage(tr("%n file non sono stati rinominati. Il motivo di ciascuno è nei Dettagli.", nullptr, failures));
}

void AppModel::renameAll()
{
    QSet<QUuid> ids;
    ids.reserve(m_items.size());
    for (const MediaItem& item : std::as_const(m_items))
        ids.insert(item.id);
    renameItems(ids);
}

void AppModel::undoLastBatch()
{
    if (m_batch)
        return;
    if (m_lastBatchMoves.isEmpty()) {
        setLastBatch({});
        recompute();
        return;
    }
    QList<Renamer::Move> moves;
    QList<qsizetype> indices;
    QHash<qsizetype, QUuid> itemOfIndex;
    for (const MadeMove& made : std::as_const(m_lastBatchMoves)) {
        moves.append(made.move);
        indices.append(made.index);
        itemOfIndex.insert(made.index, made.item);
    }
    RenameHistory::UndoPlan plan = RenameHistory::reversing(m_lastBatchID, moves, indices);
    auto pending = std::make_unique<PendingBatch>();
    pending->work = BatchWork::undo;
    for (const qsizetype index : std::as_const(plan.reverts))
        pending->itemOfMove.append(itemOfIndex.value(index));
    pending->request.kind = BatchKind::undo;
    pending->request.undoes = m_lastBatchID;
    pending->request.reverts = std::move(plan.reverts);
    pending->request.groups = std::move(plan.groups);
    startBatch(std::move(pending));
}

void AppModel::finishUndo(PendingBatch& pending)
{
    const RenameBatch::Result& result = pending.result;
    if (result.journalError) {
        // Nothing was moved: the batch can still be undone once the journal can be written.
        setMessage(result.journalError->message());
        recompute();
        return;
    }
    // Items of the list are found by id when the undo is the window's own, by place otherwise.
    QHash<QString, qsizetype> rowOfPlace;
    const bool byPlace = std::all_of(
        pending.itemOfMove.cbegin(), pending.itemOfMove.cend(), [](const QUuid& id) { return id.isNull(); });
    if (byPlace) {
        for (qsizetype row = 0; row < m_items.size(); ++row)
            rowOfPlace.insert(FilePaths::listKey(m_items.at(row).url), row);
    }
    int failures = 0;
    QList<int> rows;
    QSet<qsizetype> tried;
    for (const RenameBatch::Outcome& outcome : result.outcomes) {
        if (outcome.kind == RenameBatch::Outcome::Kind::notReached)
            continue;
        tried.insert(pending.request.reverts.value(outcome.index, -1));
        if (outcome.kind != RenameBatch::Outcome::Kind::renamed) {
            ++failures;
            continue;
        }
        const QUuid id = pending.itemOfMove.value(outcome.index);
        const qsizetype row
            = byPlace ? rowOfPlace.value(FilePaths::listKey(outcome.move.from), -1) : (id.isNull() ? -1 : rowOf(id));
        if (row < 0)
            continue;
        MediaItem& item = m_items[row];
        item.setLocation(outcome.move.to);
        item.missing = false;
        item.renamed = false;
        rows.append(static_cast<int>(row));
    }
    // What was tried leaves the last batch, whatever came of it; what a cancel left stays undoable.
    if (pending.request.undoes == m_lastBatchID && !m_lastBatchMoves.isEmpty()) {
        QList<MadeMove> remaining;
        QSet<QUuid> remainingItems;
        for (const MadeMove& made : std::as_const(m_lastBatchMoves)) {
            if (tried.contains(made.index))
                continue;
            remaining.append(made);
            remainingItems.insert(made.item);
        }
        QList<RenameRecord> records;
        for (const RenameRecord& record : std::as_const(m_lastBatch)) {
            if (remainingItems.contains(record.id))
                records.append(record);
        }
        m_lastBatchMoves = std::move(remaining);
        setLastBatch(std::move(records));
    }
    if (failures > 0) {
        setMessage(
            tr("Non è stato possibile ripristinare %n file: forse sono stati spostati o rinominati nel frattempo.",
                nullptr, failures));
    }
    notifyUpdated(std::move(rows));
    recompute();
}
