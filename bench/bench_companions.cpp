// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "releasefolder.h"
#include "settingsstore.h"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

// A folder of videos with three companions each (subtitle, .nfo, poster), the setting off (0) or
// on (1) side by side: the cost of finding, planning and showing companions.

namespace {

qsizetype companionsOf(const AppModel& model)
{
    qsizetype count = 0;
    for (const MediaItem& item : model.items())
        count += item.companions.size();
    return count;
}

bool listsEveryFile(benchmark::State& state, const AppModel& model, const ReleaseFolder& folder, bool companions)
{
    if (model.items().size() != folder.count()) {
        state.SkipWithError("the model does not list every video of the folder");
        return false;
    }
    if (companionsOf(model) != (companions ? 3 * folder.count() : 0)) {
        state.SkipWithError("the model does not hold the companions it should");
        return false;
    }
    return true;
}

// The folder dropped on an empty list: collecting, parsing, finding the companions, the first plan.
void addFolderWithCompanions(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolderWithCompanions(state.range(0));
    const bool companions = state.range(1) != 0;
    ModelFixture fixture;
    fixture.settings().setRenamesCompanions(companions);
    std::unique_ptr<AppModel> model;
    for (auto _ : state) {
        state.PauseTiming();
        model.reset();
        model = fixture.makeModel();
        state.ResumeTiming();
        addAndWait(*model, {folder.path()});
    }
    if (listsEveryFile(state, *model, folder, companions))
        state.SetItemsProcessed(state.iterations() * folder.count());
}
BENCHMARK(addFolderWithCompanions)->Args({10'000, 0})->Args({10'000, 1})->Unit(benchmark::kMillisecond);

// Edits the template over a list of videos with companions, over and over; untilRecomputed also
// waits each time for the recompute in the background.
void editTemplate(benchmark::State& state, bool untilRecomputed)
{
    const ReleaseFolder& folder = sharedFolderWithCompanions(state.range(0));
    const bool companions = state.range(1) != 0;
    ModelFixture fixture;
    fixture.settings().setRenamesCompanions(companions);
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    addAndWait(*model, {folder.path()});
    if (!listsEveryFile(state, *model, folder, companions))
        return;
    RenameTemplate edited = model->selectedTemplate();
    const std::array<QString, 2> patterns{edited.pattern % u"x"_s, edited.pattern};
    size_t next = 0;
    for (auto _ : state) {
        edited.pattern = patterns.at(next);
        next = 1 - next;
        model->updateTemplate(edited);
        if (untilRecomputed)
            model->waitForRecompute();
    }
    if (model->templateError()) {
        state.SkipWithError("the edited pattern does not compile");
        return;
    }
    if (untilRecomputed && model->namesPending()) {
        state.SkipWithError("the names of the edited pattern did not land");
        return;
    }
    state.SetItemsProcessed(state.iterations() * folder.count());
}

// A keystroke in the template field: every video and every companion gets a new name and a plan.
void templateEditWithCompanions(benchmark::State& state)
{
    editTemplate(state, false);
}
BENCHMARK(templateEditWithCompanions)->Args({10'000, 0})->Args({10'000, 1})->Unit(benchmark::kMillisecond);

// What the user waits for after a keystroke: the recompute in the background, until every row's
// status and companions' statuses and the counts are current.
void templateEditRecomputedWithCompanions(benchmark::State& state)
{
    editTemplate(state, true);
}
BENCHMARK(templateEditRecomputedWithCompanions)->Args({10'000, 0})->Args({10'000, 1})->Unit(benchmark::kMillisecond);

} // namespace
