#include "appmodel.h"
#include "contentview.h"
#include "releasefolder.h"
#include "templatebar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Sends one key to a widget and lets the window handle everything it caused, as between two
// keystrokes of a user: the pattern is stored, every name recomputed, the rows redrawn.
void type(QWidget* target, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

// A keystroke in the pattern field of the real window holding 10,000 files: the time until the
// window has handled it, including the repaint of the visible rows.
void keystrokeInPatternField(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    fixture.settings().setTemplateEditor(u"text"_s);
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    addAndWait(*model, {folder.path()});
    ContentView window(model.get(), &fixture.settings());
    window.resize(1320, 840);
    window.show();
    QApplication::processEvents();
    QPlainTextEdit* field = window.templateBar()->patternField();
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    window.table()->selectRow(42);
    QApplication::processEvents();

    bool adding = true;
    for (auto _ : state) {
        if (adding)
            type(field, Qt::Key_X, u"x"_s);
        else
            type(field, Qt::Key_Backspace, QString());
        window.repaint();
        adding = !adding;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(model->items().size()));
}
BENCHMARK(keystrokeInPatternField)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A folder dropped on the real window: the time until its files are listed, and the longest the
// window's event loop went without running, from the drop until the window has drawn them, read as
// the longest gap between two ticks of a 10 ms timer (what a user sees as a window that does not
// answer). With a second argument of 1, an ffprobe is known, so that the probes of the new files
// are set going too (a stand-in that never answers: only the model's own work is measured).
void dropFolderOnTheWindow(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    QTemporaryDir tools;
    const QString ffprobe = tools.filePath(u"ffprobe"_s);
    if (state.range(1) != 0) {
        QFile script(ffprobe);
        if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\nexec sleep 600\n") < 0
            || !script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            state.SkipWithError("cannot write the stand-in ffprobe");
            return;
        }
    }
    AppModel::Services services = servicesWithoutFFprobe(fixture.settings());
    if (state.range(1) != 0)
        services.locateFFprobe = [ffprobe] { return std::optional<QString>(ffprobe); };
    double longestGapMs = 0;
    double gapsMs = 0;
    bool listedAll = true;
    for (auto _ : state) {
        auto model = std::make_unique<AppModel>(services);
        auto window = std::make_unique<ContentView>(model.get(), &fixture.settings());
        window->resize(1320, 840);
        window->show();
        QApplication::processEvents();
        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });

        clock.start();
        ticker.start();
        model->addURLs({folder.path()});
        while (model->isAdding())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // The window goes on as usual a moment longer, drawing the rows that the add brought.
        const qint64 added = clock.elapsed();
        while (clock.elapsed() < added + 200)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);

        ticker.stop();
        longestGapMs = std::max(longestGapMs, static_cast<double>(longestGap) / 1e6);
        gapsMs += static_cast<double>(longestGap) / 1e6;
        listedAll = listedAll && model->items().size() == folder.count();
    }
    if (!listedAll) {
        state.SkipWithError("the model does not list every file of the folder");
        return;
    }
    state.counters["longestStallMs"] = longestGapMs;
    state.counters["meanLongestStallMs"] = gapsMs / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * folder.count());
}
// The same window doing nothing for three seconds: how long the event loop goes without running
// when nothing of Tramello keeps it, on this machine and under its present load. On a shared
// machine the figures above are to be read against this one.
void idleWindow(benchmark::State& state)
{
    ModelFixture fixture;
    double longestGapMs = 0;
    for (auto _ : state) {
        auto model = fixture.makeModel();
        auto window = std::make_unique<ContentView>(model.get(), &fixture.settings());
        window->resize(1320, 840);
        window->show();
        QApplication::processEvents();
        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });
        clock.start();
        ticker.start();
        while (clock.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ticker.stop();
        longestGapMs = std::max(longestGapMs, static_cast<double>(longestGap) / 1e6);
    }
    state.counters["longestStallMs"] = longestGapMs;
}
BENCHMARK(idleWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(dropFolderOnTheWindow)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
