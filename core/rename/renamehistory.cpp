// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renamehistory.h"

#include "rename/filepaths.h"

#include <QCoreApplication>
#include <QHash>
#include <QMultiHash>

using namespace Qt::StringLiterals;

namespace {

// Which moves of each batch still hold: done by it and not put back by an undo that itself still
// holds. An undo is newer than what it undoes, so the undoes of a batch are settled before it.
class Effects
{
public:
    // Keeps a reference to batches, which must outlive this object and stay unchanged. Undo
    // batches are filed under the id of the batch they reverse, so one batch may have several.
    explicit Effects(const QList<JournalBatch>& batches)
        : m_batches(batches)
        , m_effects(batches.size())
        , m_settled(batches.size(), false)
    {
        for (qsizetype i = 0; i < batches.size(); ++i) {
            m_indexOf.insert(batches.at(i).id, i);
            if (batches.at(i).kind == BatchKind::undo)
                m_undoers.insert(batches.at(i).undoes, i);
        }
    }

    // Computed at the first request and kept for later ones. The reference is good for as long as
    // this object lives.
    const QList<bool>& of(qsizetype batch)
    {
        settle(batch, 0);
        return m_effects.at(batch);
    }

private:
    void settle(qsizetype batch, int depth)
    {
        if (m_settled.at(batch))
            return;
        // Marked first, so that a damaged journal with an undo of itself cannot loop.
        m_settled[batch] = true;
        const JournalBatch& own = m_batches.at(batch);
        QList<bool>& effect = m_effects[batch];
        // Starts from what the batch itself did. Failed, reverted, unresolved and pending moves
        // are out from the start, and the undoes below can only clear further entries.
        effect.resize(own.statuses.size());
        for (qsizetype move = 0; move < own.statuses.size(); ++move)
            effect[move] = own.statuses.at(move) == MoveStatus::done;
        if (depth > m_batches.size())
            return;
        const QList<qsizetype> undoers = m_undoers.values(own.id);
        for (const qsizetype undoer : undoers) {
            if (undoer == batch)
                continue;
            // The undo must be settled first, because it counts only as far as it still holds. If
            // A renamed a file, U undid A and V undid U, then U's move is no longer in effect and
            // A's stays true.
            settle(undoer, depth + 1);
            const JournalBatch& undo = m_batches.at(undoer);
            const QList<bool>& undone = m_effects.at(undoer);
            // The two lists are parallel: entry 0 of reverts holding 2 means that the undo's first
            // move put back move 2 of this batch. An index of -1, or one past the end, is passed
            // over.
            for (qsizetype move = 0; move < undo.reverts.size() && move < undone.size(); ++move) {
                const qsizetype reverted = undo.reverts.at(move);
                if (undone.at(move) && reverted >= 0 && reverted < effect.size())
                    effect[reverted] = false;
            }
        }
    }

    const QList<JournalBatch>& m_batches;
    QList<QList<bool>> m_effects;
    QList<bool> m_settled;
    QHash<QUuid, qsizetype> m_indexOf;
    QMultiHash<QUuid, qsizetype> m_undoers;
};

BatchSummary summaryOf(const JournalBatch& batch, const QList<bool>& effect)
{
    BatchSummary summary;
    summary.id = batch.id;
    summary.time = batch.time;
    summary.kind = batch.kind;
    summary.undoes = batch.undoes;
    summary.folder = batch.folder;
    summary.inEffect = std::count(effect.cbegin(), effect.cend(), true);
    const qsizetype done = batch.count(MoveStatus::done);
    const qsizetype reverted = batch.count(MoveStatus::reverted);
    const qsizetype unresolved = batch.count(MoveStatus::unresolved);
    // With no end record it is not yet known what became of the pending moves, so they are counted
    // too: 10 planned moves of which 2 failed give 8 files.
    if (!batch.ended) {
        summary.state = BatchState::interrupted;
        summary.files = batch.statuses.size() - batch.count(MoveStatus::failed);
        summary.running = RenameJournal::isRunning(batch);
        return summary;
    }
    summary.files = done + reverted + unresolved;
    // Unresolved files come first, as their place is unknown whatever the other counts say.
    // Otherwise, of 5 files done, 5 in effect make the batch complete, 0 undone and 3 partial.
    // Files a recovery reverted are counted but not in effect, so they rule out complete.
    if (unresolved > 0)
        summary.state = BatchState::partial;
    else if (summary.inEffect == 0)
        summary.state = BatchState::undone;
    else if (summary.inEffect == done + reverted)
        summary.state = BatchState::complete;
    else
        summary.state = BatchState::partial;
    return summary;
}

} // namespace

namespace RenameHistory {

QString stateName(BatchState state)
{
    // There is no default case, so that a compiler can warn when a new state is not named here.
    switch (state) {
    case BatchState::complete:
        return u"complete"_s;
    case BatchState::interrupted:
        return u"interrupted"_s;
    case BatchState::undone:
        return u"undone"_s;
    case BatchState::partial:
        return u"partial"_s;
    }
    return QString();
}

QList<BatchSummary> list(const QString& folder)
{
    const QList<JournalBatch> batches = RenameJournal::readAll(folder);
    Effects effects(batches);
    QList<BatchSummary> summaries;
    summaries.reserve(batches.size());
    // readAll gives the oldest batch first, so walking it backwards puts the newest at the top.
    for (qsizetype i = batches.size() - 1; i >= 0; --i)
        summaries.append(summaryOf(batches.at(i), effects.of(i)));
    return summaries;
}

// Walks the moves from last to first, so that a name taken over by a later move is free again
// before an earlier one needs it. A move that cannot be planned is left out of groups and reverts
// alike, which keeps the two parallel.
UndoPlan reversing(const QUuid& batch, const QList<Renamer::Move>& moves, const QList<qsizetype>& indices)
{
    UndoPlan plan;
    plan.batch = batch;
    for (qsizetype i = moves.size() - 1; i >= 0; --i) {
        const Renamer::Move& made = moves.at(i);
        // A fresh temporary name for a change of letter case: the old one may be taken by now.
        Expected<Renamer::Move, Renamer::Failure> back = Renamer::plan(made.to, FilePaths::fileName(made.from));
        if (!back)
            continue;
        plan.groups.append({*back});
        plan.reverts.append(indices.value(i, -1));
    }
    return plan;
}

// Works for an undo as well as for a rename, since Effects treats both alike. Nothing is moved
// here; the plan is only built.
Expected<UndoPlan, QString> undoPlan(const QString& folder, const QUuid& id)
{
    const QList<JournalBatch> batches = RenameJournal::readAll(folder);
    qsizetype found = -1;
    for (qsizetype i = 0; i < batches.size(); ++i) {
        if (batches.at(i).id == id)
            found = i;
    }
    const QString idText = RenameJournal::idText(id);
    if (found < 0)
        return QCoreApplication::translate(
            "RenameHistory", "Nella cronologia non c'è una rinomina con l'identificativo %1.")
            .arg(idText);
    const JournalBatch& batch = batches.at(found);
    if (!batch.ended) {
        if (RenameJournal::isRunning(batch))
            return QCoreApplication::translate("RenameHistory", "La rinomina %1 è ancora in corso.").arg(idText);
        return QCoreApplication::translate(
            "RenameHistory", "La rinomina %1 è stata interrotta: prima va completata o riportata ai nomi di prima.")
            .arg(idText);
    }
    Effects effects(batches);
    const QList<bool>& effect = effects.of(found);
    // readAll leaves out the paths, so this one file is read again with its moves. It may have
    // been removed in the meantime.
    const std::optional<JournalBatch> full = RenameJournal::read(batch.path, true);
    if (!full)
        return QCoreApplication::translate("RenameHistory", "La rinomina %1 non si può più leggere dalla cronologia.")
            .arg(idText);
    QList<Renamer::Move> moves;
    QList<qsizetype> indices;
    for (qsizetype move = 0; move < effect.size() && move < full->moves.size(); ++move) {
        // An empty path belongs to a move whose record could not be read: there is nothing to put
        // back by.
        if (!effect.at(move) || full->moves.at(move).from.isEmpty())
            continue;
        moves.append(full->moves.at(move));
        indices.append(move);
    }
    if (moves.isEmpty())
        return QCoreApplication::translate("RenameHistory", "Della rinomina %1 non c'è più niente da annullare.")
            .arg(idText);
    return reversing(id, moves, indices);
}

std::optional<QUuid> newestUndoable(const QString& folder)
{
    // The list runs from newest to oldest, so the first match is the answer. Partial batches are
    // passed over, even when some of their files could still be put back.
    for (const BatchSummary& summary : list(folder)) {
        if (summary.kind == BatchKind::rename && summary.state == BatchState::complete)
            return summary.id;
    }
    return std::nullopt;
}

} // namespace RenameHistory
