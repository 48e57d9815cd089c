// SPDX-License-Identifier: GPL-3.0-or-later

#include "addjob.h"
#include "appmodel.h"
#include "rename/listedfiles.h"
#include "rename/videofiles.h"

void AppModel::chooseFiles()
{
    if (!m_services.fileChooser)
        return;
    const std::optional<QStringList> chosen = m_services.fileChooser->chooseFiles(
        tr("Scegli i video da rinominare, o le cartelle che li contengono"), tr("Aggiungi"));
    if (chosen)
        addURLs(*chosen);
}

QStringList AppModel::collectVideoFiles(const QStringList& locations, qsizetype* skippedNames)
{
    return ::collectVideoFiles(locations, skippedNames);
}

void AppModel::setSkippedNames(qsizetype count)
{
    if (m_skippedNames == count)
        return;
    m_skippedNames = count;
    Q_EMIT skippedNamesChanged();
}

void AppModel::addURLs(const QStringList& locations)
{
    m_addQueue.append(locations);
    startNextAdd();
}

AppModel::AddingProgress AppModel::addingProgress() const
{
    if (!m_addJob)
        return {};
    return {true, m_addJob->found(), m_addJob->phase() == AddJob::Phase::reading};
}

void AppModel::startNextAdd()
{
    if (m_addJob || m_addQueue.isEmpty())
        return;
    // The list is handed over as a shared copy: the thread reads it while this one may go on
    // changing its own, which then copies itself once.
    m_addJob = new AddJob(
        {m_addQueue.takeFirst(), m_items, selectedTemplate(), initialProbeState(), m_renamesCompanions}, this);
    AddJob* const job = m_addJob;
    connect(job, &AddJob::finished, this, [this, job] { finishAdd(job); });
    job->start();
    m_addingShown = addingProgress();
    m_addingTicker.start();
    Q_EMIT addingChanged();
}

void AppModel::cancelAdding()
{
    m_addQueue.clear();
    if (!m_addJob)
        return;
    // The job goes once its thread has stopped; its result is never looked at.
    m_addJob->cancel();
    m_addJob = nullptr;
    m_addingTicker.stop();
    m_addingShown = {};
    Q_EMIT addingChanged();
    startNextAdd();
}

void AppModel::finishAdd(AddJob* job)
{
    job->deleteLater();
    if (job != m_addJob || job->isCancelled())
        return;
    m_addJob = nullptr;
    m_addingTicker.stop();
    m_addingShown = {};

    // The names were computed for the list and the template as they were when the add began; they
    // hold as long as neither changed (a list changed in place has copied itself away).
    QList<MediaItem> listed = job->takeListed();
    const bool sameList = listed.constData() == m_items.constData() && listed.size() == m_items.size();
    const bool sameTemplate = job->input().selected == selectedTemplate();
    listed = {};
    AddJob::Result result = job->takeResult();
    setSkippedNames(result.skippedNames);
    QList<MediaItem>& added = result.added;
    if (!sameList)
        added = setAgainstTheList(std::move(result.added), result.skipped);

    if (!added.isEmpty()) {
        // ffprobe may have been found or lost meanwhile, and files read here know nothing of it.
        const ProbeState probeState = initialProbeState();
        const bool sameProbeState = job->input().probeState == probeState;
        if (!sameList || !sameProbeState) {
            for (MediaItem& item : added)
                item.probeState = probeState;
        }
        const qsizetype firstNew = m_items.size();
        // The folders made on the adding thread are those of the items as they came.
        std::optional<QList<std::pair<QString, int>>> folders;
        if (sameList)
            folders = std::move(result.watchFolders);
        // The companions of the new files came with them, planned with the list, unless the setting
        // changed meanwhile or a listed video gives up some or takes some.
        const bool sameCompanions = job->input().companions == m_renamesCompanions && !result.listedCompanionsChanged;
        QStringList locations;
        if (m_renamesCompanions) {
            // The folders the add read for companions need not be read again by the recompute.
            m_listings->keep(result.listedFolders, result.folderListings);
            locations.reserve(added.size());
            for (const MediaItem& item : std::as_const(added))
                locations.append(item.url);
        } else {
            for (MediaItem& item : added)
                item.companions.clear();
        }
        // While a batch runs, names wait for its results: the recompute knows to come back then.
        if (sameList && sameTemplate && sameCompanions && !m_batch) {
            setTemplateError(result.templateError);
            QList<int> changed = storeNames(result.listedNames, result.listedStatuses, &result.listedCompanions);
            appendItems(std::move(added), std::move(folders));
            notifyUpdated(std::move(changed));
            m_statusCounts = result.counts;
            // Names for the current template and list: a recompute still running is stale.
            ++m_recomputeGeneration;
            m_recomputeAgain = false;
            m_recomputeStartPosted = false;
            namesLanded();
            Q_EMIT recomputed();
        } else {
            appendItems(std::move(added), std::move(folders));
            findCompanions(locations);
            recompute();
        }
        if (sameList && sameProbeState)
            startBatch(std::move(result.probeFiles));
        else
            startProbingRows(firstNew);
    }
    Q_EMIT addingChanged();
    startNextAdd();
}

QList<MediaItem> AppModel::setAgainstTheList(QList<MediaItem> added, const QList<AddJob::Skipped>& skipped) const
{
    // The duplicate test again, against the list as it is now: a file may have left it meanwhile,
    // and is then read here, in its place in the order of the drop.
    ListedFiles listed;
    for (const MediaItem& item : std::as_const(m_items))
        listed.addListed(item.url, item.identity);
    QList<MediaItem> kept;
    qsizetype nextSkipped = 0;
    const auto takeSkippedBefore = [&](qsizetype position) {
        for (; nextSkipped < skipped.size() && skipped.at(nextSkipped).before == position; ++nextSkipped) {
            const AddJob::Skipped& file = skipped.at(nextSkipped);
            if (listed.take(file.location, file.identity)) {
                MediaItem item = AddJob::newItem(file.location);
                item.identity = listed.takenIdentity();
                kept.append(std::move(item));
            }
        }
    };
    for (qsizetype i = 0; i < added.size(); ++i) {
        takeSkippedBefore(i);
        if (listed.take(added.at(i).url, added.at(i).identity))
            kept.append(std::move(added[i]));
    }
    takeSkippedBefore(added.size());
    return kept;
}

void AppModel::removeItems(const QSet<QUuid>& ids)
{
    dropProbes(ids);
    // The companions they leave behind may follow another video of their folders now.
    QStringList removedLocations;
    for (const MediaItem& item : std::as_const(m_items)) {
        if (ids.contains(item.id))
            removedLocations.append(item.url);
    }
    // Contiguous runs from the end, so that the rows of the runs still to go do not move.
    qsizetype row = m_items.size();
    bool removed = false;
    while (row > 0) {
        if (!ids.contains(m_items.at(row - 1).id)) {
            --row;
            continue;
        }
        const qsizetype last = row - 1;
        qsizetype first = last;
        while (first > 0 && ids.contains(m_items.at(first - 1).id))
            --first;
        Q_EMIT itemsAboutToBeRemoved(static_cast<int>(first), static_cast<int>(last));
        unwatchRows(first, last);
        m_items.remove(first, last - first + 1);
        m_companionFoldersKnown = false;
        invalidateRows();
        m_statusCounts.reset();
        Q_EMIT itemsRemoved(static_cast<int>(first), static_cast<int>(last));
        removed = true;
        row = first;
    }
    if (removed)
        Q_EMIT itemsChanged();
    findCompanions(removedLocations);
    recompute();
}

void AppModel::revealInFinder(const QSet<QUuid>& ids)
{
    QStringList paths;
    for (const MediaItem& item : std::as_const(m_items)) {
        if (ids.contains(item.id))
            paths.append(item.url);
    }
    if (m_services.fileRevealer && !paths.isEmpty())
        m_services.fileRevealer->reveal(paths);
}

RenameFailure AppModel::makeRenameFailure(const Renamer::Failure& error, const QString& location)
{
    return ::makeRenameFailure(error, location);
}
