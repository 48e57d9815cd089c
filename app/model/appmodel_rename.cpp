#include "appmodel.h"
#include "rename/filepaths.h"
#include "rename/renamegroup.h"

int AppModel::readyCount() const
{
    return static_cast<int>(std::count_if(m_items.cbegin(), m_items.cend(),
        [](const MediaItem& item) { return item.status.kind() == RenameStatus::Case::ready; }));
}

int AppModel::conflictCount() const
{
    return static_cast<int>(std::count_if(m_items.cbegin(), m_items.cend(),
        [](const MediaItem& item) { return item.status.kind() == RenameStatus::Case::conflict; }));
}

int AppModel::readyCountIn(const QSet<QUuid>& ids) const
{
    return static_cast<int>(std::count_if(m_items.cbegin(), m_items.cend(), [&](const MediaItem& item) {
        return item.status.kind() == RenameStatus::Case::ready && ids.contains(item.id);
    }));
}

void AppModel::renameItems(const QSet<QUuid>& ids)
{
    QList<RenameRecord> batch;
    QList<int> rows;
    QStringList touched;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        if (!ids.contains(item.id) || item.status.kind() != RenameStatus::Case::ready)
            continue;
        // The video first, then the companions that move with it: all of them or none.
        const QString source = item.url;
        QList<RenamePlanner::Rename> moves{{source, item.newName}};
        for (const RenamePipeline::Companion& companion : std::as_const(item.companions)) {
            if (companion.status.kind() == RenameStatus::Case::ready)
                moves.append({FilePaths::sibling(source, companion.name), companionNewName(item, companion)});
        }
        const RenameGroup::Outcome outcome = RenameGroup::run(moves);
        RenameRecord record{item.id, source, outcome.locations.at(0)};
        QStringList stranded;
        for (qsizetype move = 1; move < moves.size(); ++move) {
            if (!outcome.moved(move))
                continue;
            record.companions.append({moves.at(move).location, outcome.locations.at(move)});
            stranded.append(FilePaths::fileName(outcome.locations.at(move)));
        }
        if (outcome.moved(0)) {
            item.setLocation(outcome.locations.at(0));
            item.renamed = true;
        }
        if (outcome.succeeded()) {
            item.failure.reset();
        } else if (*outcome.failedAt == 0) {
            item.failure = makeRenameFailure(*outcome.failure, source);
        } else {
            if (outcome.moved(0))
                stranded.prepend(item.fileName());
            item.failure = makeCompanionFailure(*outcome.failure, moves.at(*outcome.failedAt).location, stranded);
        }
        // Whatever stands can be undone.
        if (outcome.moved(0) || !record.companions.isEmpty())
            batch.append(std::move(record));
        rows.append(static_cast<int>(row));
        touched.append(source);
    }
    if (!batch.isEmpty())
        setLastBatch(std::move(batch));
    notifyUpdated(std::move(rows));
    findCompanions(touched);
    recompute();

    const MediaItem* failed = nullptr;
    int failures = 0;
    for (const MediaItem& item : std::as_const(m_items)) {
        if (item.failure && ids.contains(item.id)) {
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
    int failures = 0;
    QList<int> rows;
    QStringList touched;
    for (auto record = m_lastBatch.crbegin(); record != m_lastBatch.crend(); ++record) {
        // Back together too: the video first, then its companions.
        QList<RenamePlanner::Rename> moves{{record->to, FilePaths::fileName(record->from)}};
        for (const CompanionMove& companion : record->companions)
            moves.append({companion.to, FilePaths::fileName(companion.from)});
        const RenameGroup::Outcome outcome = RenameGroup::run(moves);
        touched.append(record->from);
        if (!outcome.succeeded())
            failures += static_cast<int>(moves.size() - outcome.stranded.size());
        const qsizetype row = rowOf(record->id);
        if (row < 0 || !outcome.moved(0))
            continue;
        MediaItem& item = m_items[row];
        item.setLocation(outcome.locations.at(0));
        item.renamed = false;
        rows.append(static_cast<int>(row));
    }
    setLastBatch({});
    if (failures > 0) {
        setMessage(
            tr("Non è stato possibile ripristinare %n file: forse sono stati spostati o rinominati nel frattempo.",
                nullptr, failures));
    }
    notifyUpdated(std::move(rows));
    findCompanions(touched);
    recompute();
}
