// SPDX-License-Identifier: GPL-3.0-or-later

#include "listnames.h"

#include "parallel.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

namespace ListNames {

// Plans the names of a whole list and tallies the statuses that come out. The template is compiled
// once, the pipeline sees just the rows still on the disk, and its plan is then laid back over the
// full list, so that an index into the outcome is again a row. The tally comes last, from the
// finished statuses.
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
    const RenameTemplate& selected, Cores cores, const FolderListings* listings)
{
    const auto compiled = CompiledTemplate::compile(selected.pattern);
    Outcome outcome;
    if (!compiled)
        outcome.templateError = compiled.error().message();

    // Rendering, the planner's keys and the look at the disk are the slow part of every keystroke:
    // they run on all cores, each item by itself.
    RenamePipeline::Settings settings;
    // Points into compiled, which lives until compute returns. Null for a pattern with a syntax
    // error: planning still runs, and the error travels beside the plan.
    settings.compiled = compiled ? &compiled.value() : nullptr;
    settings.options = &selected;
    settings.listings = listings;
    settings.runSlices = [cores](qsizetype slices, const std::function<void(qsizetype, qsizetype)>& work) {
        if (cores == Cores::all)
            forEachSlice(slices, work);
        else
            forEachSliceInBackground(slices, work);
    };
    // Files gone from the disk take no part in the plan: no name is kept for them, and nothing
    // waits for theirs.
    QList<qsizetype> present;
    bool anyMissing = false;
    // Stops at the first missing file. With none, no index list is built and the plan is taken
    // over as it is.
    for (qsizetype row = 0; row < count && !anyMissing; ++row)
        anyMissing = itemAt(row).missing;
    if (anyMissing) {
        for (qsizetype row = 0; row < count; ++row) {
            if (!itemAt(row).missing)
                present.append(row);
        }
    }
    RenamePipeline::Plan planned = RenamePipeline::plan(
        anyMissing ? present.size() : count,
        [&](qsizetype index) {
            // With row 1 of three missing, present holds 0 and 2, so index 1 of the plan is row 2.
            const MediaItem& item = itemAt(anyMissing ? present.at(index) : index);
            // The entry points at the item's own companions, so itemAt must return a reference to
            // a lasting item, not to a temporary.
            return RenamePipeline::Entry{item.url, item.extension, *item.info, &item.companions};
        },
        settings);
    if (!anyMissing) {
        outcome.plan = std::move(planned);
    } else {
        outcome.plan.renames.reserve(count);
        outcome.plan.statuses.reserve(count);
        // One start for each row plus a closing end: rows with 2, 0 and 1 companions give 0, 2, 2,
        // 3.
        outcome.plan.firstCompanion.reserve(count + 1);
        // Position in the shorter plan; it moves on only at rows that took part in it.
        qsizetype next = 0;
        for (qsizetype row = 0; row < count; ++row) {
            const MediaItem& item = itemAt(row);
            outcome.plan.firstCompanion.append(outcome.plan.companionStatuses.size());
            if (item.missing) {
                // A missing file still shows the name the template gives it, rendered here on its
                // own.
                outcome.plan.renames.append({item.url,
                    RenamePipeline::newName(*item.info, item.extension, item.fileName(), settings.compiled, selected)});
                outcome.plan.statuses.append(RenameStatus::unchanged());
                // Its companions wait with it.
                for (qsizetype i = 0; i < item.companions.size(); ++i)
                    outcome.plan.companionStatuses.append(RenameStatus::unchanged());
            } else {
                outcome.plan.renames.append(std::move(planned.renames[next]));
                outcome.plan.statuses.append(planned.statuses.at(next));
                for (const RenameStatus& status : planned.companionStatusesOf(next))
                    outcome.plan.companionStatuses.append(status);
                ++next;
            }
        }
        outcome.plan.firstCompanion.append(outcome.plan.companionStatuses.size());
    }
    // Qualified because the parameter count hides the function of that name.
    outcome.counts = ListNames::count(outcome.plan.statuses);
    return outcome;
}

} // namespace ListNames
