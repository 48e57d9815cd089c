// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "media/filenameparser.h"
#include "releasefolder.h"
#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

bool holdsAll(benchmark::State& state, const AppModel& model, const ReleaseFolder& folder)
{
    if (model.items().size() == folder.count())
        return true;
    state.SkipWithError("the model does not list every file of the folder");
    return false;
}

// A field of /proc/self/status in MB, such as "VmRSS", or a negative number.
double statusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ':'))
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return -1.0;
}

// So that VmHWM tells the peak from here on.
bool resetPeakResidentMemory()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return clearRefs.good();
}

// What a long list costs to keep: resident memory before and after adding a folder of that many
// files to an empty list; the time shown is that of addURLs. Registered before the other benchmarks of
// the model, so that the memory they freed is not reused and hidden from the growth.
void residentMemoryOfList(benchmark::State& state)
{
    const ReleaseFolder folder(state.range(0));
    ModelFixture fixture;
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    // The tables and collation data built once per process are not part of the list's cost.
    {
        const ReleaseFolder few(16);
        addAndWait(*fixture.makeModel(), {few.path()});
    }
    const double before = statusMegabytes("VmRSS");
    if (before < 0) {
        state.SkipWithError("/proc/self/status has no VmRSS");
        return;
    }
    const bool peakKnown = resetPeakResidentMemory();
    for (auto _ : state)
        addAndWait(*model, {folder.path()});
    const double after = statusMegabytes("VmRSS");
    const double peak = statusMegabytes("VmHWM");
    if (!holdsAll(state, *model, folder))
        return;
    const double perItem = 1024.0 * 1024.0 / static_cast<double>(folder.count());
    state.counters["residentGrowthMB"] = after - before;
    state.counters["bytes_per_item"] = (after - before) * perItem;
    if (peakKnown) {
        state.counters["peakGrowthMB"] = peak - before;
        state.counters["peak_bytes_per_item"] = (peak - before) * perItem;
    }
}
// Once per process: a second run would reuse the memory the first freed and show less growth.
BENCHMARK(residentMemoryOfList)
    ->Name("memory")
    ->Arg(100'000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// A folder dropped on an empty list: collecting, sorting, parsing, analysing, then the first
// names and statuses.
void addFolderOfReleases(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    std::unique_ptr<AppModel> model;
    for (auto _ : state) {
        state.PauseTiming();
        model.reset();
        model = fixture.makeModel();
        state.ResumeTiming();
        addAndWait(*model, {folder.path()});
    }
    if (holdsAll(state, *model, folder))
        state.SetItemsProcessed(state.iterations() * folder.count());
}
BENCHMARK(addFolderOfReleases)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Every name and status again with nothing changed, as after a probe result: rendering,
// planning and the existence tests.
void recomputeAllNames(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    addAndWait(*model, {folder.path()});
    if (!holdsAll(state, *model, folder))
        return;
    for (auto _ : state)
        model->recompute();
    state.SetItemsProcessed(state.iterations() * folder.count());
}
BENCHMARK(recomputeAllNames)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A keystroke in the template field: the selected template edited, saved, and every name
// recomputed, each edit changing every name.
void recomputeAfterTemplateEdit(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    addAndWait(*model, {folder.path()});
    if (!holdsAll(state, *model, folder))
        return;
    RenameTemplate edited = model->selectedTemplate();
    const std::array<QString, 2> patterns{edited.pattern % u"x"_s, edited.pattern};
    qint64 rowsChanged = 0;
    QObject::connect(model.get(), &AppModel::itemsUpdated, [&](const QList<int>& rows) { rowsChanged += rows.size(); });
    size_t next = 0;
    for (auto _ : state) {
        edited.pattern = patterns.at(next);
        next = 1 - next;
        model->updateTemplate(edited);
    }
    if (model->templateError()) {
        state.SkipWithError("the edited pattern does not compile");
        return;
    }
    state.counters["rowsChanged"]
        = benchmark::Counter(static_cast<double>(rowsChanged), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * folder.count());
}
BENCHMARK(recomputeAfterTemplateEdit)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
