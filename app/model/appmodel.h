// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "addjob.h"
#include "mediaitem.h"
#include "probebatch.h"
#include "rename/batchrecovery.h"
#include "rename/renamebatch.h"
#include "rename/renamehistory.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class BatchRunner;
class FolderListings;
class FolderWatcher;
class RecomputeJob;
class SettingsStore;

// The platform's open panel, provided by the windows.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // Files and folders, several at once; nothing when the user cancels.
    virtual std::optional<QStringList> chooseFiles(const QString& message, const QString& confirmLabel) = 0;
};

// Shows files selected in the desktop's file manager, provided by the windows.
class FileRevealer
{
public:
    virtual ~FileRevealer() = default;
    virtual void reveal(const QStringList& paths) = 0;
};

// A companion moved with its video.
struct CompanionMove
{
    QString from;
    QString to;

    friend bool operator==(const CompanionMove&, const CompanionMove&) = default;
};

// One file of the last rename pass, with the companions that moved with it.
struct RenameRecord
{
    QUuid id;
    QString from;
    QString to;
    QList<CompanionMove> companions = {};

    friend bool operator==(const RenameRecord&, const RenameRecord&) = default;
};

// The application's state while it runs, and everything the user can do with it. Lives on the
// interface thread; the ffprobe runs are other processes driven from its event loop, and an add
// walks and reads on a thread of its own before its items are appended here.
//
// Views learn of changes through the signals: one per field, and for the list the row-level
// signals (modelled on a Qt item model's) followed by itemsChanged().
class AppModel : public QObject
{
    Q_OBJECT

public:
    // What the model needs from outside; tests give their own.
    struct Services
    {
        SettingsStore* settings = nullptr;
        std::function<std::optional<QString>()> locateFFprobe;
        FileChooser* fileChooser = nullptr;
        FileRevealer* fileRevealer = nullptr;
        // How many folders of listed files the system's change notifications may watch (-1: as
        // many as it takes); the others are looked at once a second. For tests of the fallback.
        int watchedFolderLimit = -1;
        // Where what ffprobe read is kept between runs; empty to keep nothing and run ffprobe on
        // every file (tests of the runs themselves).
        QString probeCachePath = ProbeCache::defaultPath();
    };

    // What a batch running off the interface thread does.
    enum class BatchWork {
        rename,
        undo,
        recovery,
    };

    static constexpr int recomputeDelayMilliseconds = 80;

    // Where an add stands: whether one is under way, the files found so far, and whether the walk
    // is over and the names are being read.
    struct AddingProgress
    {
        bool active = false;
        qsizetype found = 0;
        bool reading = false;

        friend bool operator==(const AddingProgress&, const AddingProgress&) = default;
    };

    // Loads the templates, locates ffprobe and computes the names. Writes nothing.
    explicit AppModel(Services services, QObject* parent = nullptr);
    // Stops an add and kills the ffprobe runs, without waiting for them more than a moment.
    ~AppModel() override;

    // Fields.
    const QList<MediaItem>& items() const { return m_items; }
    const QList<RenameTemplate>& templates() const { return m_templates; }
    const QUuid& selectedTemplateID() const { return m_selectedTemplateID; }
    const std::optional<QString>& templateError() const { return m_templateError; }
    const std::optional<QString>& ffprobeURL() const { return m_ffprobeURL; }
    // Why ffprobe cannot be used when TRAMELLO_FFPROBE names something that is not a program.
    const std::optional<QString>& ffprobeProblem() const { return m_ffprobeProblem; }
    const QList<RenameRecord>& lastBatch() const { return m_lastBatch; }
    const std::optional<QString>& message() const { return m_message; }
    // Whether a recompute is on its way: delayed, or running in the background.
    bool recomputeScheduled() const { return m_recomputeScheduled || m_recomputeStartPosted || m_recomputeJob; }
    // After an edit of the template, until the background recompute for it has landed: every
    // row's status is pending then (the last ones were for another template), and its new name is
    // rendered when asked for.
    bool namesPending() const { return m_namesPending; }
    // The new name the row has under the current template.
    QString newNameAt(qsizetype row) const;
    // Whether companions (subtitles, .nfo, artwork) are renamed with their video; kept in the
    // settings. Off, no item has companions.
    bool renamesCompanions() const { return m_renamesCompanions; }
    void setRenamesCompanions(bool on);
    // How many names the last addition skipped because they are not valid UTF-8; 0 again when
    // the list is emptied.
    qsizetype skippedNames() const { return m_skippedNames; }

    // The row of the item with that id, or -1.
    qsizetype rowOf(const QUuid& id) const;

    // Replaces the whole list; the clear command assigns an empty one. Nothing is recomputed.
    void setItems(QList<MediaItem> items);
    void setMessage(const std::optional<QString>& message);

    // The selected template, or the first when none has the selected id. Writing hands the edited
    // copy to updateTemplate.
    const RenameTemplate& selectedTemplate() const;
    void setSelectedTemplate(const RenameTemplate& edited) { updateTemplate(edited); }

    // The file list. An add runs in the background and its items appear all at once at its end,
    // after the adds asked for before it; cancelling leaves the list as it was.
    void chooseFiles();
    void addURLs(const QStringList& locations);
    bool isAdding() const { return m_addJob != nullptr; }
    AddingProgress addingProgress() const;
    // Stops the add under way and forgets those waiting.
    void cancelAdding();
    static QStringList collectVideoFiles(const QStringList& locations, qsizetype* skippedNames = nullptr);
    void removeItems(const QSet<QUuid>& ids);
    void revealInFinder(const QSet<QUuid>& ids);
    // Looks again at the folders of these locations for the companions of the items listed there.
    // Whether any item's companions changed.
    bool findCompanions(const QStringList& locations);
    // The name a companion of the item gets with the item's new name.
    QString companionNewName(const MediaItem& item, const RenamePipeline::Companion& companion) const;
    static RenameFailure makeRenameFailure(const Renamer::Failure& error, const QString& location);

    // The folders of the listed files are watched: when something in them changes on the disk,
    // the files that are gone are marked missing and everything is recomputed.
    const FolderWatcher& folderWatcher() const { return *m_folderWatcher; }

    // Names, statuses and probing. recompute works them out at once; an edit of the template has
    // them worked out in the background, a newer edit superseding an older one.
    void recompute();
    // Waits for the recompute running in the background and hands its names to the rows at once
    // (tests, and every rename, which must not run on the plan of another template).
    void waitForRecompute();
    void startProbing(const QList<QUuid>& ids);
    void applyProbeResult(
        const QUuid& id, const std::optional<ProbeResult>& result, const std::optional<QString>& errorText);
    void scheduleRecompute();
    void retryProbe();
    // The probes handled and asked for since probing was last idle; both 0 while nothing is probed.
    qsizetype probesDone() const { return m_probesDone; }
    qsizetype probesTotal() const { return m_probesTotal; }

    // Manual values.
    void setOverride(MediaField field, const QString& text, const QUuid& id);
    void setOverrideForItems(MediaField field, const QString& text, const QSet<QUuid>& ids);
    void resetOverrides(const QSet<QUuid>& ids);

    // Renaming.
    int readyCount() const;
    int conflictCount() const;
    int readyCountIn(const QSet<QUuid>& ids) const;
    // The three commands start a batch that runs on a thread of its own (unless there is nothing
    // to move); the items change when it has ended. One batch runs at a time.
    void renameItems(const QSet<QUuid>& ids);
    void renameAll();
    void undoLastBatch();

    // The batch running now, if any.
    bool batchRunning() const { return m_batch != nullptr; }
    std::optional<BatchWork> batchWork() const;
    qsizetype batchTotal() const;
    qsizetype batchHandled() const;
    // The running batch stops before its next move; what it moved stays moved and is undoable.
    void cancelBatch();
    // Waits for the running batch and applies its results at once (tests, and leaving).
    void waitForBatch();

    // The journal ($XDG_STATE_HOME/tramello/journal): history, undo of any batch, and recovery of
    // batches cut short.
    const QString& journalFolder() const { return m_journalFolder; }
    QList<BatchSummary> history() const;
    void undoBatch(const QUuid& batch);
    QList<JournalBatch> interruptedBatches() const;
    void recoverBatch(const QUuid& batch, BatchRecovery::Action action);

    // Templates.
    void selectTemplate(const QUuid& id);
    void updateTemplate(const RenameTemplate& edited);
    void newTemplate();
    void addTemplate(const RenameTemplate& added);
    void duplicateTemplate();
    void deleteTemplate();
    void restoreDefaultTemplates();
    void saveTemplates();
    QString samplePreview() const;

    static const QString& sampleFileName();

protected:
    bool event(QEvent* event) override;

Q_SIGNALS:
    void itemsAboutToBeInserted(int first, int last);
    void itemsInserted(int first, int last);
    void itemsAboutToBeRemoved(int first, int last);
    void itemsRemoved(int first, int last);
    void itemsAboutToBeReset();
    void itemsReset();
    // Rows changed in place, ascending.
    void itemsUpdated(const QList<int>& rows);
    // After any change of the list, in place or not.
    void itemsChanged();

    void templatesChanged();
    void selectedTemplateIDChanged();
    void templateErrorChanged();
    void ffprobeURLChanged();
    void ffprobeProblemChanged();
    void lastBatchChanged();
    void messageChanged();
    void renamesCompanionsChanged();
    void skippedNamesChanged();

    // A batch began on its own thread; batchProgressed follows while it runs, batchFinished once
    // its results are in the items and the names recomputed.
    void batchStarted();
    void batchProgressed(qsizetype handled, qsizetype total);
    void batchFinished();
    // A batch ended, so the journal's history changed.
    void historyChanged();

    // After every recompute, delayed or not.
    void recomputed();
    // The template changed and so did every row's new name, while the statuses are pending; and
    // again once they have landed.
    void pendingNamesChanged();

    // An add began, went on or ended (with its items appended, with nothing new, or cancelled).
    void addingChanged();
    void probeProgressChanged();

private:
    void loadTemplates();
    void setTemplates(QList<RenameTemplate> templates);
    void setSelectedTemplateID(const QUuid& id);
    void setTemplateError(const std::optional<QString>& error);
    void setFFprobeURL(const std::optional<QString>& url);
    void locateFFprobe();
    void setLastBatch(QList<RenameRecord> batch);
    void recomputeInBackground();
    void startRecomputeJob();
    // Now, or after the batch or the recompute that is running.
    void startRecomputeJobWhenFree();
    static QEvent::Type startRecomputeEvent();
    void finishRecompute(RecomputeJob* job);
    // The rows' statuses are those of the current template again.
    void namesLanded();
    // What a batch needs when it ends, on this thread.
    struct PendingBatch;
    void startBatch(std::unique_ptr<PendingBatch> pending);
    void finishBatch();
    void finishRename(PendingBatch& pending);
    void finishUndo(PendingBatch& pending);
    void finishRecovery(PendingBatch& pending);
    void setSkippedNames(qsizetype count);
    // folders: those of the items for the watcher, counted, when made already.
    void appendItems(QList<MediaItem> added, std::optional<QList<std::pair<QString, int>>> folders = std::nullopt);
    // Gives the first rows the planned names and statuses; the rows that changed.
    // With companions, the plan that holds their statuses, row by row; companionNamesMoved: their
    // new names changed with the extension option, so every item with companions changed.
    QList<int> storeNames(QList<RenamePlanner::Rename>& renames, const QList<RenameStatus>& statuses,
        const RenamePipeline::Plan* companions = nullptr, bool companionNamesMoved = false);
    // Of an item added now: pending when ffprobe is known.
    ProbeState initialProbeState() const;
    void startNextAdd();
    void finishAdd(AddJob* job);
    // The items of an add that are not in the list now, in the order of the drop.
    QList<MediaItem> setAgainstTheList(QList<MediaItem> added, const QList<AddJob::Skipped>& skipped) const;
    // startProbing for the items from that row to the end of the list.
    void startProbingRows(qsizetype first);
    void startBatch(QList<ProbeBatch::File> files);
    // Kills the runs of these items and forgets their queued ones.
    void dropProbes(const QSet<QUuid>& ids);
    void setProbeProgress(qsizetype done, qsizetype total);
    void notifyUpdated(QList<int> rows);
    // The folders of the items with companions, each once as the items come (kept until the
    // list or the companions change).
    const QStringList& companionFolders();
    void invalidateRows() { m_rowsValid = false; }
    const ListNames::StatusCounts& statusCounts() const;
    void watchRows(qsizetype first, qsizetype last);
    void unwatchRows(qsizetype first, qsizetype last);
    void watchAllRows();
    void foldersChanged(const QSet<QString>& folders);

    Services m_services;

    QList<MediaItem> m_items;
    QList<RenameTemplate> m_templates;
    QUuid m_selectedTemplateID;
    std::optional<QString> m_templateError;
    std::optional<QString> m_ffprobeURL;
    std::optional<QString> m_ffprobeProblem;
    QList<RenameRecord> m_lastBatch;
    // The journal's batch that lastBatch belongs to, and every move of it that was made (the
    // files that go with a video too), with its index there and its item when it has one.
    struct MadeMove
    {
        qsizetype index = 0;
        Renamer::Move move;
        QUuid item;
        // Of the batch's groups: a video's moves and its companions' share one.
        qsizetype group = 0;
    };
    QUuid m_lastBatchID;
    QList<MadeMove> m_lastBatchMoves;
    QString m_journalFolder;
    std::unique_ptr<PendingBatch> m_pendingBatch;
    BatchRunner* m_batch = nullptr;
    bool m_recomputeAfterBatch = false;
    QSet<QString> m_foldersChangedDuringBatch;
    std::optional<QString> m_message;
    bool m_recomputeScheduled = false;
    bool m_renamesCompanions = true;
    // The extension option of the last recompute, which the companions' new names depend on.
    bool m_companionsLowercased = true;
    qsizetype m_skippedNames = 0;

    // Counted once after every change of the list, for the window's buttons and status line.
    mutable std::optional<ListNames::StatusCounts> m_statusCounts;
    mutable QHash<QUuid, qsizetype> m_rowOfId;
    mutable bool m_rowsValid = true;
    QTimer m_recomputeTimer;
    // The recompute running in the background, and whether another must follow it because the
    // template changed again meanwhile; every recompute started makes those before it stale.
    RecomputeJob* m_recomputeJob = nullptr;
    bool m_recomputeAgain = false;
    bool m_recomputeStartPosted = false;
    quint64 m_recomputeGeneration = 0;
    bool m_namesPending = false;
    // The current template compiled, for the names rendered while the statuses are pending.
    std::optional<CompiledTemplate> m_pendingTemplate;
    FolderWatcher* m_folderWatcher;
    // What the folders of the companions hold, so that a recompute need not look at each new name.
    std::unique_ptr<FolderListings> m_listings;
    QStringList m_companionFolders;
    bool m_companionFoldersKnown = false;

    AddJob* m_addJob = nullptr;
    QList<QStringList> m_addQueue;
    // Polls the adding thread's progress while an add runs.
    QTimer m_addingTicker;
    AddingProgress m_addingShown;

    QList<ProbeBatch*> m_probeBatches;
    // What ffprobe read before, in this run or an earlier one ($XDG_CACHE_HOME/tramello/).
    std::shared_ptr<ProbeCache> m_probeCache;
    qsizetype m_probesDone = 0;
    qsizetype m_probesTotal = 0;
};
