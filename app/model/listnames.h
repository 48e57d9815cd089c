// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mediaitem.h"
#include "rename/renamepipeline.h"

#include <QString>
#include <functional>
#include <optional>

struct RenameTemplate;

// The names and statuses that the selected template gives every item of a list, spread over the
// worker threads: the recompute on the interface thread and the first names of an add, computed
// on the adding thread, are this one computation. A file missing from the disk keeps its status
// unchanged and stays out of the plan of the others.
namespace ListNames {

// How many statuses of a list are of each kind that the window counts.
struct StatusCounts
{
    int ready = 0;
    int conflict = 0;

    friend bool operator==(const StatusCounts&, const StatusCounts&) = default;
};

struct Outcome
{
    RenamePipeline::Plan plan;
    // The selected template's syntax error; nothing when its pattern compiles.
    std::optional<QString> templateError;
    // Of plan.statuses.
    StatusCounts counts;
};

StatusCounts count(const QList<RenameStatus>& statuses);

// Which cores the computation spreads over: all of them for the interface thread, which waits for
// it, or all but one for a thread in the background, so that the window goes on drawing.
enum class Cores {
    all,
    allButOne,
};

// itemAt may be called from several threads at once.
Outcome compute(qsizetype count, const std::function<const MediaItem&(qsizetype row)>& itemAt,
    const RenameTemplate& selected, Cores cores = Cores::all);

} // namespace ListNames
