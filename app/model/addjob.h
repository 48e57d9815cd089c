// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listnames.h"
#include "mediaitem.h"
#include "platform/filesystem.h"
#include "probebatch.h"
#include "rename/folderlistings.h"
#include "rename/renamepipeline.h"
#include "template/renametemplate.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

// One drop of files, added on a thread of its own so that the window keeps drawing: the folders
// are walked, the files sorted and set against the list, their names read, and the names and
// statuses of the whole list computed as the recompute would, all from a copy of the list taken
// when the add began. The model then only appends; it recomputes itself when the list or the
// template changed in the meantime.
class WalkListings;

class AddJob : public QObject
{
    Q_OBJECT

public:
    enum class Phase {
        walking,
        reading,
    };

    struct Input
    {
        QStringList locations;
        // The list as it was when the add began: a shared copy, which costs nothing until the list
        // changes.
        QList<MediaItem> listed;
        RenameTemplate selected;
        // Of the new items; the model corrects it if ffprobe was found or lost meanwhile.
        ProbeState probeState = ProbeState::unavailable();
        // Whether the companions of the new files are found, and planned with them.
        bool companions = false;
    };

    // A file of the drop that the list held when the add began, and so was not read: it goes just
    // before added[before] in the order of the drop.
    struct Skipped
    {
        QString location;
        std::optional<Platform::FileIdentity> identity;
        qsizetype before;
    };

    struct Result
    {
        // The new items, in list order, each with the name and status of the plan.
        QList<MediaItem> added;
        // Needed only when the list changed meanwhile, and a file listed then is no longer.
        QList<Skipped> skipped;
        // The names and statuses of the listed items, row by row, in the list with the new items.
        QList<RenamePlanner::Rename> listedNames;
        QList<RenameStatus> listedStatuses;
        // The statuses of the listed items' companions, row by row (companionStatusesOf).
        RenamePipeline::Plan listedCompanions;
        // A listed video would give up companions to a new one, or take some: the list's
        // companions are to be found again, and its names planned again.
        bool listedCompanionsChanged = false;
        std::optional<QString> templateError;
        // Of the whole list, the new items with the listed ones.
        ListNames::StatusCounts counts;
        // What the probes of the new items need, made here so that the model only starts them.
        QList<ProbeBatch::File> probeFiles;
        // Names of the walk that are not valid UTF-8, and so were left out.
        qsizetype skippedNames = 0;
        // The folders of the new items, counted, for the folder watcher.
        QList<std::pair<QString, int>> watchFolders;
        // The companions' folders as they were read (FolderListings::keep), so that the recompute
        // need not read them again.
        QStringList listedFolders;
        QList<FolderListings::Listing> folderListings;
    };

    AddJob(Input input, QObject* parent);
    // Stops the thread at its next step and waits for it.
    ~AddJob() override;

    void start();
    // The thread stops at its next step; finished() still follows, with no result.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    // How far the thread is; read at any time.
    qsizetype found() const { return m_found.load(); }
    Phase phase() const { return m_phase.load(); }

    const Input& input() const { return m_input; }
    // After finished(): the copy of the list, so that the model can tell whether its list is still
    // the one the names were computed for, and what the thread made.
    QList<MediaItem> takeListed();
    Result takeResult();

    // A new item for the file at a location, its values read from its name.
    static MediaItem newItem(const QString& location);

    // For tests: called on the adding thread at every entry of the walk, with the files found so far.
    static void setWalkHook(std::function<void(qsizetype found)> hook);

Q_SIGNALS:
    // On the thread that owns the job, once the adding thread is done.
    void finished();

private:
    void work();
    bool keepGoing(qsizetype found);
    // The companions of the new items, which they are planned with, found in what the walk read
    // where it can; the folders they were found in are listed for the plan.
    void findCompanions(QList<MediaItem>& added, const WalkListings& walked, FolderListings& listings);

    Input m_input;
    Result m_result;
    std::atomic<bool> m_cancelled{false};
    std::atomic<qsizetype> m_found{0};
    std::atomic<Phase> m_phase{Phase::walking};
    // Set by the thread after its last write, so that the hand-over is one that every tool sees.
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};
