#include "appmodel.h"

#include "folderwatcher.h"
#include "parallel.h"
#include "platform/desktop.h"
#include "probe/ffprobe.h"
#include "probebatch.h"
#include "rename/renamepipeline.h"
#include "template/compiledtemplate.h"

#include <QThreadPool>

AppModel::AppModel(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_folderWatcher(new FolderWatcher(m_services.watchedFolderLimit, this))
    , m_probePool(std::make_unique<QThreadPool>())
{
    Q_ASSERT(m_services.settings);
    if (!m_services.locateFFprobe)
        m_services.locateFFprobe = [] { return FFProbe::locate(); };
    // Each batch keeps its own runs to four; the pool only gives every run a thread of its own, so
    // that batches started side by side do not wait for each other.
    m_probePool->setMaxThreadCount(1024);

    m_recomputeTimer.setSingleShot(true);
    m_recomputeTimer.setTimerType(Qt::PreciseTimer);
    m_recomputeTimer.setInterval(recomputeDelayMilliseconds);
    connect(&m_recomputeTimer, &QTimer::timeout, this, [this] {
        m_recomputeScheduled = false;
        recompute();
    });
    connect(m_folderWatcher, &FolderWatcher::foldersChanged, this, &AppModel::foldersChanged);

    loadTemplates();
    m_ffprobeURL = m_services.locateFFprobe();
    recompute();
}

AppModel::~AppModel()
{
    // Runs still going report to their batches, children of this object: wait for them first.
    m_probePool->clear();
    m_probePool->waitForDone();
}

qsizetype AppModel::rowOf(const QUuid& id) const
{
    if (!m_rowsValid) {
        m_rowOfId.clear();
        m_rowOfId.reserve(m_items.size());
        // Backwards, so that the first of equal ids is the one kept.
        for (qsizetype row = m_items.size() - 1; row >= 0; --row)
            m_rowOfId.insert(m_items.at(row).id, row);
        m_rowsValid = true;
    }
    return m_rowOfId.value(id, -1);
}

void AppModel::setItems(QList<MediaItem> items)
{
    Q_EMIT itemsAboutToBeReset();
    m_items = std::move(items);
    invalidateRows();
    watchAllRows();
    Q_EMIT itemsReset();
    Q_EMIT itemsChanged();
    if (m_items.isEmpty())
        setSkippedNames(0);
}

void AppModel::appendItems(QList<MediaItem> added)
{
    if (added.isEmpty())
        return;
    const auto first = static_cast<int>(m_items.size());
    const auto last = static_cast<int>(first + added.size() - 1);
    Q_EMIT itemsAboutToBeInserted(first, last);
    if (m_items.isEmpty()) {
        m_items = std::move(added);
        invalidateRows();
    } else {
        m_items.reserve(m_items.size() + added.size());
        for (MediaItem& item : added) {
            if (m_rowsValid && !m_rowOfId.contains(item.id))
                m_rowOfId.insert(item.id, m_items.size());
            m_items.append(std::move(item));
        }
    }
    watchRows(first, last);
    Q_EMIT itemsInserted(first, last);
    Q_EMIT itemsChanged();
}

void AppModel::notifyUpdated(QList<int> rows)
{
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    Q_EMIT itemsUpdated(rows);
    Q_EMIT itemsChanged();
}

void AppModel::setMessage(const std::optional<QString>& message)
{
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

void AppModel::setTemplateError(const std::optional<QString>& error)
{
    if (m_templateError == error)
        return;
    m_templateError = error;
    Q_EMIT templateErrorChanged();
}

void AppModel::setFFprobeURL(const std::optional<QString>& url)
{
    if (m_ffprobeURL == url)
        return;
    m_ffprobeURL = url;
    Q_EMIT ffprobeURLChanged();
}

void AppModel::setLastBatch(QList<RenameRecord> batch)
{
    m_lastBatch = std::move(batch);
    Q_EMIT lastBatchChanged();
}

void AppModel::recompute()
{
    const RenameTemplate& selected = selectedTemplate();
    const auto compiled = CompiledTemplate::compile(selected.pattern);
    setTemplateError(compiled ? std::nullopt : std::optional<QString>(compiled.error().message()));

    // Rendering, the planner's keys and the look at the disk are the slow part of every keystroke:
    // they run on all cores, each item by itself.
    RenamePipeline::Settings settings;
    settings.compiled = compiled ? &compiled.value() : nullptr;
    settings.options = &selected;
    settings.runSlices
        = [](qsizetype count, const std::function<void(qsizetype, qsizetype)>& work) { forEachSlice(count, work); };
    // Files gone from the disk take no part in the plan: no name is kept for them, and nothing
    // waits for theirs.
    QList<qsizetype> present;
    const bool anyMissing
        = std::any_of(m_items.cbegin(), m_items.cend(), [](const MediaItem& item) { return item.missing; });
    if (anyMissing) {
        for (qsizetype row = 0; row < m_items.size(); ++row) {
            if (!m_items.at(row).missing)
                present.append(row);
        }
    }
    RenamePipeline::Plan plan = RenamePipeline::plan(
        anyMissing ? present.size() : m_items.size(),
        [this, anyMissing, &present](qsizetype index) {
            const MediaItem& item = m_items.at(anyMissing ? present.at(index) : index);
            return RenamePipeline::Entry{item.url, item.extension, item.info};
        },
        settings);

    QList<int> changed;
    qsizetype planned = 0;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        if (item.missing) {
            QString newName
                = RenamePipeline::newName(item.info, item.extension, item.fileName(), settings.compiled, selected);
            if (item.newName == newName && item.status == RenameStatus::unchanged())
                continue;
            item.newName = std::move(newName);
            item.status = RenameStatus::unchanged();
            changed.append(static_cast<int>(row));
            continue;
        }
        QString& newName = plan.renames[planned].newName;
        const RenameStatus& status = plan.statuses.at(planned);
        ++planned;
        if (item.newName == newName && item.status == status)
            continue;
        item.newName = std::move(newName);
        item.status = status;
        changed.append(static_cast<int>(row));
    }
    notifyUpdated(std::move(changed));
    Q_EMIT recomputed();
}

void AppModel::startProbing(const QList<QUuid>& ids)
{
    if (!m_ffprobeURL || ids.isEmpty())
        return;
    const QSet<QUuid> wanted(ids.cbegin(), ids.cend());
    QList<ProbeBatch::File> files;
    for (const MediaItem& item : std::as_const(m_items)) {
        if (wanted.contains(item.id))
            files.append({item.id, item.url});
    }
    if (files.isEmpty())
        return;
    auto* batch = new ProbeBatch(
        std::move(files), *m_ffprobeURL, m_probePool.get(),
        [this](const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& text) {
            applyProbeResult(id, result, text);
        },
        this);
    batch->start();
}

void AppModel::applyProbeResult(
    const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText)
{
    const qsizetype row = rowOf(id);
    if (row < 0)
        return;
    MediaItem& item = m_items[row];
    item.probe = result;
    item.probeState = result ? ProbeState::done() : ProbeState::failed(errorText.value_or(QString()));
    item.reanalyze();
    notifyUpdated({static_cast<int>(row)});
    scheduleRecompute();
}

void AppModel::scheduleRecompute()
{
    if (m_recomputeScheduled)
        return;
    m_recomputeScheduled = true;
    m_recomputeTimer.start();
}

void AppModel::retryProbe()
{
    setFFprobeURL(m_services.locateFFprobe());
    if (!m_ffprobeURL) {
        const QString command = Desktop::ffmpegInstallCommand();
        setMessage(command.isEmpty()
                ? tr("ffprobe non è ancora installato. Installa FFmpeg con il gestore di pacchetti del sistema.")
                : tr("ffprobe non è ancora installato. Dal Terminale: %1").arg(command));
        return;
    }
    QList<QUuid> ids;
    QList<int> rows;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        if (item.probeState.kind() != ProbeState::Case::unavailable)
            continue;
        item.probeState = ProbeState::pending();
        ids.append(item.id);
        rows.append(static_cast<int>(row));
    }
    notifyUpdated(std::move(rows));
    startProbing(ids);
}

void AppModel::setOverride(MediaField field, const QString& text, const QUuid& id)
{
    const qsizetype row = rowOf(id);
    if (row < 0)
        return;
    MediaItem& item = m_items[row];
    item.overrides.insert(field, text);
    item.reanalyze();
    notifyUpdated({static_cast<int>(row)});
    recompute();
}

void AppModel::setOverrideForItems(MediaField field, const QString& text, const QSet<QUuid>& ids)
{
    QList<int> rows;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        if (!ids.contains(item.id))
            continue;
        item.overrides.insert(field, text);
        item.reanalyze();
        rows.append(static_cast<int>(row));
    }
    notifyUpdated(std::move(rows));
    recompute();
}

void AppModel::resetOverrides(const QSet<QUuid>& ids)
{
    QList<int> rows;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        MediaItem& item = m_items[row];
        if (!ids.contains(item.id))
            continue;
        item.overrides.clear();
        item.reanalyze();
        rows.append(static_cast<int>(row));
    }
    notifyUpdated(std::move(rows));
    recompute();
}
