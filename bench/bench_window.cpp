// SPDX-License-Identifier: GPL-3.0-or-later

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
#include <ctime>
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

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_count += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

// A keystroke in the pattern field of the real window holding as many files as the argument: the
// time from the key event until the window has handled it and repainted, the visible rows with
// their new names. The statuses of every row follow from a recompute in the background; the time
// until they are in and drawn too is the counter settledMs, outside the figure.
void keystroke(benchmark::State& state)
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

    // The figure ends when the rows have been painted, as the window paints them of itself.
    PaintCounter painted(window.table()->viewport());
    bool adding = true;
    qint64 settled = 0;
    for (auto _ : state) {
        const int paintsBefore = painted.count();
        QElapsedTimer clock;
        clock.start();
        if (adding)
            type(field, Qt::Key_X, u"x"_s);
        else
            type(field, Qt::Key_Backspace, QString());
        while (painted.count() == paintsBefore && clock.elapsed() < 10'000)
            QApplication::processEvents();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (painted.count() == paintsBefore) {
            state.SkipWithError("the rows were not painted again");
            return;
        }
        model->waitForRecompute();
        QApplication::processEvents();
        settled += clock.nsecsElapsed();
        adding = !adding;
    }
    state.counters["settledMs"] = static_cast<double>(settled) / 1e6 / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(model->items().size()));
}
BENCHMARK(keystroke)->Arg(1'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);

// How the interface thread fares while it is watched: the longest gap between two ticks of a
// 10 ms timer (what a user sees as a window that does not answer, the machine's own delays
// included), and the most CPU time that the thread itself spent between two ticks (Tramello's own
// share of a stall, whatever else the machine runs).
class StallMeter
{
public:
    StallMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(10);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 cpu = cpuTime();
            m_longestGap = std::max(m_longestGap, now - m_lastTick);
            m_mostBusy = std::max(m_mostBusy, cpu - m_lastCpu);
            m_lastTick = now;
            m_lastCpu = cpu;
        });
        m_lastCpu = cpuTime();
        m_clock.start();
        m_ticker.start();
    }
    StallMeter(const StallMeter&) = delete;
    StallMeter& operator=(const StallMeter&) = delete;

    qint64 elapsedNanoseconds() const { return m_clock.nsecsElapsed(); }
    double longestGapMs() const { return static_cast<double>(m_longestGap) / 1e6; }
    double mostBusyMs() const { return static_cast<double>(m_mostBusy) / 1e6; }

    // Runs the event loop as the application does, for that long.
    void runFor(qint64 milliseconds) const
    {
        const qint64 until = m_clock.elapsed() + milliseconds;
        while (m_clock.elapsed() < until)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    static qint64 cpuTime()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_lastTick = 0;
    qint64 m_longestGap = 0;
    qint64 m_lastCpu = 0;
    qint64 m_mostBusy = 0;
};

std::unique_ptr<ContentView> shownWindow(AppModel* model, SettingsStore* settings)
{
    auto window = std::make_unique<ContentView>(model, settings);
    window->resize(1320, 840);
    window->show();
    QApplication::processEvents();
    return window;
}

// A folder dropped on the real window: the time until its files are listed, and the stalls of the
// interface thread from the drop until the window has drawn them. With a second argument of 1, an
// ffprobe is known, so that the probes of the new files are set going too (a stand-in that never
// answers: only Tramello's own work is measured).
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
    double mostBusyMs = 0;
    bool listedAll = true;
    for (auto _ : state) {
        auto model = std::make_unique<AppModel>(services);
        const auto window = shownWindow(model.get(), &fixture.settings());
        const StallMeter meter;
        model->addURLs({folder.path()});
        while (model->isAdding())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(static_cast<double>(meter.elapsedNanoseconds()) / 1e9);
        // The window goes on as usual a moment longer, drawing the rows that the add brought.
        meter.runFor(200);

        longestGapMs = std::max(longestGapMs, meter.longestGapMs());
        gapsMs += meter.longestGapMs();
        mostBusyMs = std::max(mostBusyMs, meter.mostBusyMs());
        listedAll = listedAll && model->items().size() == folder.count();
    }
    if (!listedAll) {
        state.SkipWithError("the model does not list every file of the folder");
        return;
    }
    state.counters["longestStallMs"] = longestGapMs;
    state.counters["meanLongestStallMs"] = gapsMs / static_cast<double>(state.iterations());
    state.counters["mostBusyMs"] = mostBusyMs;
    state.SetItemsProcessed(state.iterations() * folder.count());
}

// The same window doing nothing for three seconds: how long the event loop goes without running
// when nothing of Tramello keeps it, on this machine and under its present load. On a shared
// machine the figures above are to be read against this one.
void idleWindow(benchmark::State& state)
{
    ModelFixture fixture;
    double longestGapMs = 0;
    double mostBusyMs = 0;
    for (auto _ : state) {
        auto model = fixture.makeModel();
        const auto window = shownWindow(model.get(), &fixture.settings());
        const StallMeter meter;
        meter.runFor(3000);
        longestGapMs = std::max(longestGapMs, meter.longestGapMs());
        mostBusyMs = std::max(mostBusyMs, meter.mostBusyMs());
    }
    state.counters["longestStallMs"] = longestGapMs;
    state.counters["mostBusyMs"] = mostBusyMs;
}
BENCHMARK(idleWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(dropFolderOnTheWindow)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
