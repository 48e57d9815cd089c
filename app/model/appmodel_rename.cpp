#include "appmodel.h"
#include "rename/filepaths.h"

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
    QList<RenameRecord> batch;
    QList<int> rows;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        if (!ids.contains(item.id) || item.status.kind() != RenameStatus::Case::ready)
            continue;
        const QString source = item.url;
        const auto renamed = Renamer::rename(source, item.newName);
        if (renamed) {
            item.setLocation(*renamed);
            item.renamed = true;
            item.failure.reset();
            batch.append({item.id, source, *renamed});
        } else {
            item.failure = makeRenameFailure(renamed.error(), source);
        }
        rows.append(static_cast<int>(row));
    }
    if (!batch.isEmpty())
        setLastBatch(std::move(batch));
    notifyUpdated(std::move(rows));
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
    for (auto record = m_lastBatch.crbegin(); record != m_lastBatch.crend(); ++record) {
        const QString oldName = FilePaths::fileName(record->from);
        const auto restored = Renamer::rename(record->to, oldName);
        if (!restored) {
            ++failures;
            continue;
        }
        const qsizetype row = rowOf(record->id);
        if (row < 0)
            continue;
        MediaItem& item = m_items[row];
        item.setLocation(*restored);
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
    recompute();
}
