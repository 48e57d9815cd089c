// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"

#include "addjob.h"
#include "appmodel_p.h"
#include "batchrunner.h"
#include "folderwatcher.h"
#include "listnames.h"
#include "parallel.h"
#include "platform/desktop.h"
#include "probe/ffprobe.h"
#include "probebatch.h"
#include "recomputejob.h"
#include "rename/filepaths.h"
#include "rename/folderlistings.h"
#include "rename/renamepipeline.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <span>

AppModel::AppModel(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_journalFolder(RenameJournal::defaultFolder())
    , m_folderWatcher(new FolderWatcher(m_services.watchedFolderLimit, this))
    , m_listings(std::make_unique<FolderListings>())
{
    Q_ASSERT(m_services.settings);

    m_recomputeTimer.setSingleShot(true);
    m_recomputeTimer.setTimerType(Qt::PreciseTimer);
    m_recomputeTimer.setInterval(recomputeDelayMilliseconds);
    // What schedules a recompute (probe results, one after another) changes single items: the
    // statuses shown stay those of the current template meanwhile, and the whole list is worked
    // out again in the background.
    connect(&m_recomputeTimer, &QTimer::timeout, this, [this] {
        m_recomputeScheduled = false;
        startRecomputeJobWhenFree();
    });
    connect(m_folderWatcher, &FolderWatcher::foldersChanged, this, &AppModel::foldersChanged);

    m_renamesCompanions = m_services.settings->renamesCompanions();
    m_addingTicker.setInterval(100);
    connect(&m_addingTicker, &QTimer::timeout, this, [this] {
        if (addingProgress() == m_addingShown)
            return;
        m_addingShown = addingProgress();
        Q_EMIT addingChanged();
    });

    loadTemplates();
    locateFFprobe();
    recompute();
}

AppModel::~AppModel()
{
    // A batch still running stops before its next move and ends its journal; its results go with
    // the model.
    delete m_batch;
    m_batch = nullptr;
    // Recomputes still running, stale ones too, are children: each waits for its thread.
    qDeleteAll(findChildren<RecomputeJob*>(Qt::FindDirectChildrenOnly));
    m_recomputeJob = nullptr;
    m_addQueue.clear();
    // Cancelled adds still winding down are children too: each stops at its next step.
    const QList<AddJob*> jobs = findChildren<AddJob*>(Qt::FindDirectChildrenOnly);
    for (AddJob* job : jobs)
        job->cancel();
    qDeleteAll(jobs);
    m_addJob = nullptr;
    // One deadline for all batches, so that many of them never add up to a long wait at quit.
    const QDeadlineTimer deadline(500);
    for (ProbeBatch* batch : std::as_const(m_probeBatches))
        batch->stop(deadline);
    qDeleteAll(m_probeBatches);
    m_probeBatches.clear();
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

const ListNames::StatusCounts& AppModel::statusCounts() const
{
    if (!m_statusCounts) {
        ListNames::StatusCounts counts;
        for (const MediaItem& item : m_items) {
            counts.ready += item.status.kind() == RenameStatus::Case::ready;
            counts.conflict += item.status.kind() == RenameStatus::Case::conflict;
        }
        m_statusCounts = counts;
    }
    return *m_statusCounts;
}

void AppModel::setItems(QList<MediaItem> items)
{
    // Probes of the items that leave the list are stopped.
    QSet<QUuid> kept;
    kept.reserve(items.size());
    for (const MediaItem& item : std::as_const(items))
        kept.insert(item.id);
    QSet<QUuid> gone;
    for (const MediaItem& item : std::as_const(m_items)) {
        if (!kept.contains(item.id))
            gone.insert(item.id);
    }
    if (!gone.isEmpty())
        dropProbes(gone);

    Q_EMIT itemsAboutToBeReset();
    m_items = std::move(items);
    invalidateRows();
    m_companionFoldersKnown = false;
    m_statusCounts.reset();
    watchAllRows();
    Q_EMIT itemsReset();
    Q_EMIT itemsChanged();
    if (m_items.isEmpty())
        setSkippedNames(0);
}

void AppModel::appendItems(QList<MediaItem> added, std::optional<QList<std::pair<QString, int>>> folders)
{
    if (added.isEmpty())
        return;
    const auto first = static_cast<int>(m_items.size());
    const auto last = static_cast<int>(first + added.size() - 1);
    m_statusCounts.reset();
    Q_EMIT itemsAboutToBeInserted(first, last);
    m_companionFoldersKnown = false;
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
    if (folders)
        m_folderWatcher->addFolderUses(*folders);
    else
        watchRows(first, last);
    Q_EMIT itemsInserted(first, last);
    Q_EMIT itemsChanged();
}

void AppModel::notifyUpdated(QList<int> rows)
{
    if (rows.isEmpty())
        return;
    m_statusCounts.reset();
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

void AppModel::locateFFprobe()
{
    FFProbe::Location location;
    if (m_services.locateFFprobe)
        location.path = m_services.locateFFprobe();
    else
        location = FFProbe::find();
    setFFprobeURL(location.path);
    if (m_ffprobeProblem != location.problem) {
        m_ffprobeProblem = location.problem;
        Q_EMIT ffprobeProblemChanged();
    }
}

void AppModel::setLastBatch(QList<RenameRecord> batch)
{
    m_lastBatch = std::move(batch);
    Q_EMIT lastBatchChanged();
}

void AppModel::recompute()
{
    // While a batch runs the disk is half way between the items' names and their new ones; the
    // names are worked out again once its results are in.
    if (m_batch) {
        m_recomputeAfterBatch = true;
        return;
    }
    // Whatever runs in the background, or is about to start, is for an older list or template.
    ++m_recomputeGeneration;
    m_recomputeAgain = false;
    m_recomputeStartPosted = false;
    // The companions' new names follow from their videos' and from the extension option.
    const RenameTemplate& selected = selectedTemplate();
    const bool companionNamesMoved = m_companionsLowercased != selected.lowercaseExtension;
    m_companionsLowercased = selected.lowercaseExtension;
    // A folder costs a look at the disk, a listing when it changed: a few to a slice.
    m_listings->refresh(companionFolders(),
        [](qsizetype count, const std::function<void(qsizetype, qsizetype)>& work) { forEachSlice(count, work, 8); });
    ListNames::Outcome names = ListNames::compute(
        m_items.size(), [this](qsizetype row) -> const MediaItem& { return m_items.at(row); }, selected,
        ListNames::Cores::all, m_listings.get());
    setTemplateError(names.templateError);
    notifyUpdated(storeNames(names.plan.renames, names.plan.statuses, &names.plan, companionNamesMoved));
    m_statusCounts = names.counts;
    namesLanded();
    Q_EMIT recomputed();
}

void AppModel::recomputeInBackground()
{
    // The new names are cheap to render row by row, so the rows show them at once; the statuses
    // need the whole list and are pending until the background recompute lands.
    const RenameTemplate& selected = selectedTemplate();
    auto compiled = CompiledTemplate::compile(selected.pattern);
    setTemplateError(compiled ? std::nullopt : std::optional<QString>(compiled.error().message()));
    m_pendingTemplate = compiled ? std::optional<CompiledTemplate>(std::move(compiled.value())) : std::nullopt;
    m_namesPending = true;
    ++m_recomputeGeneration;
    Q_EMIT pendingNamesChanged();
    if (m_batch) {
        m_recomputeAfterBatch = true;
        return;
    }
    if (m_recomputeJob) {
        // One recompute at a time: the one running is stale now, and the latest template follows it.
        m_recomputeAgain = true;
        return;
    }
    // Started once the window has drawn the new names: posted below the priority of its repaint,
    // so that the threads of the recompute do not compete with it. Keystrokes of one pass of the
    // event loop start one recompute.
    if (!m_recomputeStartPosted) {
        m_recomputeStartPosted = true;
        QCoreApplication::postEvent(this, new QEvent(startRecomputeEvent()), Qt::LowEventPriority - 1);
    }
}

QEvent::Type AppModel::startRecomputeEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool AppModel::event(QEvent* event)
{
    if (event->type() != startRecomputeEvent())
        return QObject::event(event);
    // Nothing left to do when the names were worked out meanwhile.
    if (std::exchange(m_recomputeStartPosted, false))
        startRecomputeJobWhenFree();
    return true;
}

void AppModel::startRecomputeJobWhenFree()
{
    if (m_batch)
        m_recomputeAfterBatch = true;
    else if (m_recomputeJob)
        m_recomputeAgain = true;
    else
        startRecomputeJob();
}

void AppModel::startRecomputeJob()
{
    m_recomputeAgain = false;
    // The companions' folders are looked at here, where their listings are kept, and the job
    // plans with a copy of them.
    m_listings->refresh(companionFolders(),
        [](qsizetype count, const std::function<void(qsizetype, qsizetype)>& work) { forEachSlice(count, work, 8); });
    std::optional<FolderListings> listings = *m_listings;
    // The list is handed over as a shared copy, as to an add.
    auto* job = new RecomputeJob({m_items, selectedTemplate(), m_recomputeGeneration, std::move(listings)}, this);
    m_recomputeJob = job;
    connect(job, &RecomputeJob::finished, this, [this, job] { finishRecompute(job); });
    job->start();
}

void AppModel::finishRecompute(RecomputeJob* job)
{
    // Handled already when something waited for it.
    if (job != m_recomputeJob)
        return;
    m_recomputeJob = nullptr;
    QList<MediaItem> listed = job->takeListed();
    ListNames::Outcome names = job->takeOutcome();
    const bool current
        = job->input().generation == m_recomputeGeneration && job->input().selected == selectedTemplate();
    job->deleteLater();
    if (!current) {
        if (m_recomputeAgain)
            startRecomputeJob();
        return;
    }
    if (m_batch) {
        m_recomputeAfterBatch = true;
        return;
    }
    // The plan holds for the rows it was made for. One changed in place since (a probe result)
    // has its own recompute on the way, as it has after a recompute on this thread.
    bool sameRows = listed.size() == m_items.size();
    if (sameRows && listed.constData() != m_items.constData()) {
        for (qsizetype row = 0; row < listed.size() && sameRows; ++row)
            sameRows = listed.at(row).id == m_items.at(row).id;
    }
    // Dropped before the rows are written, so that the list does not copy itself for it.
    listed = {};
    if (!sameRows) {
        startRecomputeJob();
        return;
    }
    setTemplateError(names.templateError);
    // The companions' new names follow from their videos' and from the extension option.
    const bool companionNamesMoved = m_companionsLowercased != selectedTemplate().lowercaseExtension;
    m_companionsLowercased = selectedTemplate().lowercaseExtension;
    notifyUpdated(storeNames(names.plan.renames, names.plan.statuses, &names.plan, companionNamesMoved));
    m_statusCounts = names.counts;
    namesLanded();
    Q_EMIT recomputed();
    // Something changed while this one ran.
    if (m_recomputeAgain)
        startRecomputeJob();
}

void AppModel::namesLanded()
{
    if (!std::exchange(m_namesPending, false))
        return;
    m_pendingTemplate.reset();
    Q_EMIT pendingNamesChanged();
}

void AppModel::waitForRecompute()
{
    if (std::exchange(m_recomputeStartPosted, false))
        startRecomputeJobWhenFree();
    while (m_recomputeJob) {
        RecomputeJob* const job = m_recomputeJob;
        job->wait();
        finishRecompute(job);
    }
}

QString AppModel::newNameAt(qsizetype row) const
{
    const MediaItem& item = m_items.at(row);
    if (!m_namesPending)
        return item.newName;
    return RenamePipeline::newName(*item.info, item.extension, item.fileName(),
        m_pendingTemplate ? &m_pendingTemplate.value() : nullptr, selectedTemplate());
}

namespace {

// Only a conflict has a reason: the others are told apart by their kind alone, which is all that
// most of a list's statuses need.
bool sameStatus(const RenameStatus& first, const RenameStatus& second)
{
    return first.kind() == second.kind()
        && (first.kind() != RenameStatus::Case::conflict || first.reason() == second.reason());
}

} // namespace

QList<int> AppModel::storeNames(QList<RenamePlanner::Rename>& renames, const QList<RenameStatus>& statuses,
    const RenamePipeline::Plan* companions, bool companionNamesMoved)
{
    QList<int> changed;
    for (qsizetype row = 0; row < renames.size(); ++row) {
        // Read first: writing would copy a list that an add is still reading.
        const MediaItem& current = std::as_const(m_items).at(row);
        QString& newName = renames[row].newName;
        const RenameStatus& status = statuses.at(row);
        const std::span<const RenameStatus> companionStatuses
            = companions ? companions->companionStatusesOf(row) : std::span<const RenameStatus>();
        // The companions are compared only when nothing else of the row changed.
        bool rowChanged = current.newName != newName || current.status != status
            || (companionNamesMoved && !current.companions.isEmpty());
        const RenamePipeline::Companion* const followers = current.companions.constData();
        for (size_t i = 0; i < companionStatuses.size() && !rowChanged; ++i)
            rowChanged = !sameStatus(followers[i].status, companionStatuses[i]);
        if (!rowChanged)
            continue;
        MediaItem& item = m_items[row];
        item.newName = std::move(newName);
        item.status = status;
        if (!companionStatuses.empty()) {
            RenamePipeline::Companion* const written = item.companions.data();
            for (size_t i = 0; i < companionStatuses.size(); ++i) {
                if (!sameStatus(written[i].status, companionStatuses[i]))
                    written[i].status = companionStatuses[i];
            }
        }
        changed.append(static_cast<int>(row));
    }
    return changed;
}

const QStringList& AppModel::companionFolders()
{
    if (m_companionFoldersKnown)
        return m_companionFolders;
    m_companionFolders.clear();
    for (const MediaItem& item : std::as_const(m_items)) {
        if (item.companions.isEmpty())
            continue;
        const QStringView folder = FilePaths::folderOf(item.url);
        if (m_companionFolders.isEmpty() || m_companionFolders.constLast() != folder)
            m_companionFolders.append(folder.toString());
    }
    m_companionFoldersKnown = true;
    return m_companionFolders;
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
    startBatch(std::move(files));
}

void AppModel::startProbingRows(qsizetype first)
{
    if (!m_ffprobeURL)
        return;
    QList<ProbeBatch::File> files;
    files.reserve(m_items.size() - first);
    for (qsizetype row = first; row < m_items.size(); ++row)
        files.append({m_items.at(row).id, m_items.at(row).url});
    startBatch(std::move(files));
}

void AppModel::startBatch(QList<ProbeBatch::File> files)
{
    if (files.isEmpty() || !m_ffprobeURL)
        return;
    setProbeProgress(m_probesDone, m_probesTotal + files.size());
    // Opened with the first probe: a list that is never probed needs no cache.
    if (!m_probeCache && !m_services.probeCachePath.isEmpty())
        m_probeCache = std::make_shared<ProbeCache>(m_services.probeCachePath);
    auto* batch = new ProbeBatch(
        std::move(files), *m_ffprobeURL, FFProbe::timeoutSeconds(), m_probeCache,
        [this](const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& text) {
            setProbeProgress(m_probesDone + 1, m_probesTotal);
            applyProbeResult(id, result, text);
        },
        this);
    m_probeBatches.append(batch);
    connect(batch, &ProbeBatch::finished, this, [this, batch] {
        m_probeBatches.removeOne(batch);
        batch->deleteLater();
    });
    batch->start();
}

ProbeState AppModel::initialProbeState() const
{
    return m_ffprobeURL ? ProbeState::pending() : ProbeState::unavailable();
}

void AppModel::dropProbes(const QSet<QUuid>& ids)
{
    qsizetype dropped = 0;
    // A batch that ends here leaves the list while it is walked.
    const QList<ProbeBatch*> batches = m_probeBatches;
    for (ProbeBatch* batch : batches)
        dropped += batch->drop(ids);
    if (dropped > 0)
        setProbeProgress(m_probesDone, m_probesTotal - dropped);
}

void AppModel::setProbeProgress(qsizetype done, qsizetype total)
{
    // Once everything asked for was handled, the count starts again from nothing.
    if (done >= total)
        done = total = 0;
    if (done == m_probesDone && total == m_probesTotal)
        return;
    m_probesDone = done;
    m_probesTotal = total;
    Q_EMIT probeProgressChanged();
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
    locateFFprobe();
    if (!m_ffprobeURL) {
        const QString command = Desktop::ffmpegInstallCommand();
        setMessage(m_ffprobeProblem.value_or(command.isEmpty()
                ? tr("ffprobe non è ancora installato. Installa FFmpeg con il gestore di pacchetti del sistema.")
                : tr("ffprobe non è ancora installato. Dal Terminale: %1").arg(command)));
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
