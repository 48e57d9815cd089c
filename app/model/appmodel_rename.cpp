// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "appmodel_p.h"
#include "rename/filepaths.h"

#include <QCoreApplication>

// Turns the items that are ready into a batch of file moves, and later turns the results of a
// rename or an undo back into item state. renameItems and undoLastBatch each fill a PendingBatch
// and hand it to startBatch, and both refuse to begin while m_batch is set. finishRename and
// finishUndo then read the outcomes, update the rows, refresh companions, recompute and set a
// message. The two directions share m_lastBatchID, m_lastBatchMoves and the last batch's records,
// which must go on describing the same batch for undo to work.
int AppModel::readyCount() const
{
    return statusCounts().ready;
}

int AppModel::conflictCount() const
{
    return statusCounts().conflict;
}

// Ids that are no longer in the list count for nothing, because the items are walked and not the
// set.
int AppModel::readyCountIn(const QSet<QUuid>& ids) const
{
    if (ids.isEmpty())
        return 0;
    return static_cast<int>(std::count_if(m_items.cbegin(), m_items.cend(), [&](const MediaItem& item) {
        return item.status.kind() == RenameStatus::Case::ready && ids.contains(item.id);
    }));
}

// Only items that are both asked for and ready get a group of moves. An item whose moves cannot be
// planned gets its failure here and stays out of the request, while the others still go ahead.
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
            // The refusal is stored on the item and its row reported, so that finishRename can
            // count it along with the failures of the batch itself.
            item.failure = makeRenameFailure(move.error(), item.url);
            rows.append(static_cast<int>(row));
            continue;
        }
        // The video first, then the companions that move with it: all of them or none.
        QList<Renamer::Move> group{*move};
        // Set at the first companion that cannot be planned. The half-built group is then dropped
        // whole, so the video is not sent off without it.
        std::optional<RenameFailure> companionFailure;
        for (const RenamePipeline::Companion& companion : std::as_const(item.companions)) {
            if (companion.status.kind() != RenameStatus::Case::ready)
                continue;
            const QString from = FilePaths::sibling(item.url, companion.name);
            const auto companionMove = Renamer::plan(from, companionNewName(item, companion));
            if (!companionMove) {
                companionFailure = makeCompanionFailure(companionMove.error(), from, {});
                break;
            }
            group.append(*companionMove);
        }
        if (companionFailure) {
            item.failure = *companionFailure;
            rows.append(static_cast<int>(row));
            continue;
        }
        pending->request.groups.append(group);
        pending->itemOfMove.append(item.id);
        // Null ids keep itemOfMove in step with the moves of all groups laid end to end. Video A
        // with two companions followed by video B gives A, null, null, B, so B's move at position
        // 3 finds its item.
        for (qsizetype companion = 1; companion < group.size(); ++companion)
            pending->itemOfMove.append(QUuid());
    }
    notifyUpdated(std::move(rows));
    // With nothing to move there is no thread to start, but finishRename still runs on the empty
    // result to report the planning failures.
    if (pending->request.groups.isEmpty()) {
        finishRename(*pending);
        return;
    }
    startBatch(std::move(pending));
}

// Walks the outcomes group by group, building the records for undo and updating each video's row.
// Items are looked up again by id, since rows may have changed while the batch ran.
void AppModel::finishRename(PendingBatch& pending)
{
    const RenameBatch::Result& result = pending.result;
    // The outcomes are not read in this case, and the previous last batch stays as it was.
    if (result.journalError) {
        setMessage(result.journalError->message());
        recompute();
        return;
    }
    QList<RenameRecord> batch;
    QList<MadeMove> made;
    QList<int> rows;
    QStringList touched;
    const QList<RenameBatch::Outcome>& outcomes = result.outcomes;
    for (qsizetype first = 0; first < outcomes.size();) {
        // One group: its video, then the companions that went with it.
        qsizetype last = first + 1;
        while (last < outcomes.size() && outcomes.at(last).group == outcomes.at(first).group)
            ++last;
        const RenameBatch::Outcome& video = outcomes.at(first);
        const QUuid id = pending.itemOfMove.value(first);
        // Starts with both places equal, so a record whose video did not move can be told apart
        // below by to == from.
        RenameRecord record{id, video.move.from, video.move.from};
        const RenameBatch::Outcome* failed = nullptr;
        QStringList stranded;
        for (qsizetype index = first; index < last; ++index) {
            const RenameBatch::Outcome& outcome = outcomes.at(index);
            if (outcome.kind == RenameBatch::Outcome::Kind::failed)
                failed = &outcome;
            if (outcome.kind != RenameBatch::Outcome::Kind::renamed)
                continue;
            // Companions are put back by undo with their video, but belong to no item.
            made.append({outcome.index, outcome.move, index == first ? id : QUuid(), outcome.group});
            // Collects the names of all files of the group that did move, the video included, for
            // the message when a companion fails.
            stranded.append(FilePaths::fileName(outcome.move.to));
            if (index == first)
                record.to = outcome.move.to;
            else
                record.companions.append({outcome.move.from, outcome.move.to});
        }
        // An item taken off the list meanwhile is renamed back by undo all the same; whatever
        // stands of a group can be undone.
        if (!id.isNull() && (record.to != record.from || !record.companions.isEmpty()))
            batch.append(record);
        const qsizetype row = id.isNull() ? -1 : rowOf(id);
        // Advanced before the checks below, since their continue would otherwise repeat the same
        // group for ever.
        first = last;
        if (row < 0 || video.kind == RenameBatch::Outcome::Kind::notReached)
            continue;
        MediaItem& item = m_items[row];
        touched.append(video.move.from);
        if (video.kind == RenameBatch::Outcome::Kind::renamed) {
            item.setLocation(video.move.to);
            item.missing = false;
            item.renamed = true;
        }
        if (!failed) {
            // A group without a failed move clears whatever failure an earlier attempt left on the
            // item.
            item.failure.reset();
        } else if (failed == &video) {
            item.failure = video.error ? makeRenameFailure(*video.error, video.move.from)
                                       : RenameFailure{tr("Non rinominato"), video.reason};
        } else if (failed->error) {
            // A companion failed: the video's row says which, and what keeps its new name.
            item.failure = makeCompanionFailure(*failed->error, failed->move.from, stranded);
        } else {
            item.failure = RenameFailure{tr("Non rinominato"), failed->reason};
        }
        rows.append(static_cast<int>(row));
    }
    // When no move was made, the earlier batch remains the one that undo takes back.
    if (!batch.isEmpty()) {
        m_lastBatchID = result.id;
        m_lastBatchMoves = std::move(made);
        setLastBatch(std::move(batch));
    }
    notifyUpdated(std::move(rows));
    // The companions have new names too: they are found again under them.
    findCompanions(touched);
    recompute();

    const MediaItem* failed = nullptr;
    int failures = 0;
    // Counts planning failures and batch failures alike, but only for items of this request. The
    // first one found is kept, as its name and reason are shown when it is the only one.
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

// Passes every id and leaves it to renameItems to skip what is not ready.
void AppModel::renameAll()
{
    QSet<QUuid> ids;
    ids.reserve(m_items.size());
    for (const MediaItem& item : std::as_const(m_items))
        ids.insert(item.id);
    renameItems(ids);
}

// Builds the reverse request from the moves actually made, not from the current list, so files
// whose items were taken off the list are restored too.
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
    QList<qsizetype> groups;
    // The plan names moves by their index in the original batch, so the item of each is looked up
    // by that index and not by position. If reverts were 2, 0, itemOfMove would hold the items of
    // moves 2 and 0 in that order.
    QHash<qsizetype, QUuid> itemOfIndex;
    for (const MadeMove& made : std::as_const(m_lastBatchMoves)) {
        moves.append(made.move);
        indices.append(made.index);
        groups.append(made.group);
        itemOfIndex.insert(made.index, made.item);
    }
    // A video and its companions go back together, as they came.
    RenameHistory::UndoPlan plan = RenameHistory::reversing(m_lastBatchID, moves, indices, groups);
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

// Puts the restored places back on the items, then takes the attempted moves out of the last batch
// if that is the batch being undone.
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
    // A single known id is enough to choose lookup by id; companions then have a null id and touch
    // no row.
    const bool byPlace = std::all_of(
        pending.itemOfMove.cbegin(), pending.itemOfMove.cend(), [](const QUuid& id) { return id.isNull(); });
    if (byPlace) {
        for (qsizetype row = 0; row < m_items.size(); ++row)
            rowOfPlace.insert(FilePaths::listKey(m_items.at(row).url), row);
    }
    int failures = 0;
    QList<int> rows;
    QStringList touched;
    QSet<qsizetype> tried;
    for (const RenameBatch::Outcome& outcome : result.outcomes) {
        if (outcome.kind == RenameBatch::Outcome::Kind::notReached)
            continue;
        // outcome.index counts within the undo request, and reverts translates it to the index of
        // the original move, which is what m_lastBatchMoves is keyed on. A failed move is entered
        // as well, so it is not offered for undo again.
        tried.insert(pending.request.reverts.value(outcome.index, -1));
        if (outcome.kind != RenameBatch::Outcome::Kind::renamed) {
            ++failures;
            continue;
        }
        const QUuid id = pending.itemOfMove.value(outcome.index);
        // The place looked up is where the file stood before the undo, because that is still the
        // url its item holds.
        const qsizetype row
            = byPlace ? rowOfPlace.value(FilePaths::listKey(outcome.move.from), -1) : (id.isNull() ? -1 : rowOf(id));
        if (row < 0)
            continue;
        MediaItem& item = m_items[row];
        item.setLocation(outcome.move.to);
        item.missing = false;
        item.renamed = false;
        rows.append(static_cast<int>(row));
        touched.append(outcome.move.to);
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
        // A record stays only while a move carrying its id is left, which keeps the records in
        // line with the remaining moves.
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
    findCompanions(touched);
    recompute();
}
