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
// on the adding thread, are this one computation.
namespace ListNames {

struct Outcome
{
    RenamePipeline::Plan plan;
    // The selected template's syntax error; nothing when its pattern compiles.
    std::optional<QString> templateError;
};

// itemAt may be called from several threads at once.
Outcome compute(
    qsizetype count, const std::function<const MediaItem&(qsizetype row)>& itemAt, const RenameTemplate& selected);

} // namespace ListNames
