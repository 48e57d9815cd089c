// SPDX-License-Identifier: GPL-3.0-or-later

#include "listnames.h"

#include "parallel.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

namespace ListNames {

StatusCounts count(const QList<RenameStatus>& statuses)
{
    StatusCounts counts;
    for (const RenameStatus& status : statuses) {
        counts.ready += status.kind() == RenameStatus::Case::ready;
        counts.conflict += status.kind() == RenameStatus::Case::conflict;
    }
    return counts;
}

Outcome compute(qsizetype count, const std::function<const MediaItem&(qsizetype row)>& itemAt,
    const RenameTemplate& selected, Cores cores)
{
    const auto compiled = CompiledTemplate::compile(selected.pattern);
    Outcome outcome;
    if (!compiled)
        outcome.templateError = compiled.error().message();

    // Rendering, the planner's keys and the look at the disk are the slow part of every keystroke:
    // they run on all cores, each item by itself.
    RenamePipeline::Settings settings;
    settings.compiled = compiled ? &compiled.value() : nullptr;
    settings.options = &selected;
    settings.runSlices = [cores](qsizetype slices, const std::function<void(qsizetype, qsizetype)>& work) {
        if (cores == Cores::all)
            forEachSlice(slices, work);
        else
            forEachSliceInBackground(slices, work);
    };
    outcome.plan = RenamePipeline::plan(
        count,
        [&itemAt](qsizetype row) {
            const MediaItem& item = itemAt(row);
            return RenamePipeline::Entry{item.url, item.extension, item.info};
        },
        settings);
    outcome.counts = ListNames::count(outcome.plan.statuses);
    return outcome;
}

} // namespace ListNames
