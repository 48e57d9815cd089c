// SPDX-License-Identifier: GPL-3.0-or-later

#include "listnames.h"

#include "parallel.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

namespace ListNames {

Outcome compute(
    qsizetype count, const std::function<const MediaItem&(qsizetype row)>& itemAt, const RenameTemplate& selected)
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
    settings.runSlices
        = [](qsizetype slices, const std::function<void(qsizetype, qsizetype)>& work) { forEachSlice(slices, work); };
    outcome.plan = RenamePipeline::plan(
        count,
        [&itemAt](qsizetype row) {
            const MediaItem& item = itemAt(row);
            return RenamePipeline::Entry{item.url, item.extension, item.info};
        },
        settings);
    return outcome;
}

} // namespace ListNames
