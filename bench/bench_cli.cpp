// SPDX-License-Identifier: GPL-3.0-or-later

// The whole command line, process and all, as a user runs it: tramello-cli parse on about 100,000
// names (the release names over and over) from a file, its output to /dev/null; and parse --probe of
// 200 real videos twice, the second time from the probe cache.
//
// TRAMELLO_BENCH_CLI_BASELINE=/path/to/an/older/tramello-cli adds the same parses with that program
// (on all cores and on one thread), so that a change is measured against the old program in the
// same run.

#include "releasefolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype parseLines = 100'000;
constexpr int probedFiles = 200;

[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

// The release names repeated to at least parseLines lines, in a file made once.
struct NamesFile
{
    QTemporaryDir dir;
    QString path;
    qsizetype lines = 0;

    NamesFile()
    {
        path = dir.filePath(u"names.txt"_s);
        QFile file(path);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
            fail(u"cannot write %1"_s.arg(path));
        QByteArray all;
        for (const QString& name : releaseNames())
            all += name.toUtf8() + '\n';
        while (lines < parseLines) {
            file.write(all);
            lines += releaseNames().size();
        }
    }
};

const NamesFile& namesFile()
{
    static const NamesFile file;
    return file;
}

// Runs the program to its end; the error when it did not end well.
QString runToEnd(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.start(program, arguments);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return u"%1 did not run: %2"_s.arg(program, process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return u"%1 ended with status %2"_s.arg(program).arg(process.exitCode());
    return QString();
}

void parseWith(benchmark::State& state, const QString& program, const QStringList& options)
{
    const NamesFile& names = namesFile();
    for (auto _ : state) {
        QProcess process;
        process.setStandardInputFile(names.path);
        process.setStandardOutputFile(QProcess::nullDevice());
        if (const QString error = runToEnd(process, program, QStringList{u"parse"_s} + options); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * names.lines);
}

// The options for a run on all cores (0) or on so many threads.
QStringList jobsOptions(const benchmark::State& state)
{
    return state.range(0) == 0 ? QStringList() : QStringList{u"--jobs=%1"_s.arg(state.range(0))};
}

// Names per second of the whole process, on all cores (0) or on one thread (1).
void cliParse(benchmark::State& state)
{
    parseWith(state, QStringLiteral(TRAMELLO_CLI), jobsOptions(state));
}
BENCHMARK(cliParse)->ArgName("jobs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 distinct files holding a few small videos made with ffmpeg.
struct ProbedFolder
{
    QTemporaryDir dir;
    QStringList files;
    QString error;

    ProbedFolder()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
        if (ffmpeg.isEmpty()) {
            error = u"ffmpeg is not installed"_s;
            return;
        }
        const QList<QStringList> recipes{
            {u"-c:v"_s, u"libx264"_s, u"-preset"_s, u"ultrafast"_s, u"-c:a"_s, u"aac"_s, u"video.mkv"_s},
            {u"-c:v"_s, u"mpeg4"_s, u"-vtag"_s, u"XVID"_s, u"-c:a"_s, u"mp3"_s, u"video.avi"_s},
            {u"-c:v"_s, u"libx264"_s, u"-preset"_s, u"ultrafast"_s, u"-c:a"_s, u"aac"_s, u"-ac"_s, u"2"_s,
                u"video.mp4"_s},
        };
        QStringList made;
        for (const QStringList& recipe : recipes) {
            QProcess process;
            process.setWorkingDirectory(dir.path());
            const QStringList arguments
                = QStringList{u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                      u"testsrc=duration=1:size=320x240:rate=5"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=1"_s}
                + recipe;
            if (error = runToEnd(process, ffmpeg, arguments); !error.isEmpty())
                return;
            made.append(dir.filePath(recipe.last()));
        }
        const QStringList& names = releaseNames();
        for (int i = 0; i < probedFiles; ++i) {
            const QString& source = made.at(i % made.size());
            const QString file
                = dir.filePath(u"%1 %2.%3"_s.arg(i).arg(names.at(i).section(u'.', 0, -2), QFileInfo(source).suffix()));
            if (!QFile::copy(source, file)) {
                error = u"cannot copy to %1"_s.arg(file);
                return;
            }
            files.append(file);
        }
    }
};

// The first parse --probe of 200 files with an empty cache, then the second: the figures are each
// run's seconds and their ratio.
void cliParseProbeTwice(benchmark::State& state)
{
    static const ProbedFolder folder;
    if (!folder.error.isEmpty()) {
        state.SkipWithError(qPrintable(folder.error));
        return;
    }
    double first = 0;
    double second = 0;
    for (auto _ : state) {
        QTemporaryDir cache;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CACHE_HOME"_s, cache.path());
        double seconds[2] = {0, 0};
        for (double& run : seconds) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setStandardOutputFile(QProcess::nullDevice());
            QElapsedTimer timer;
            timer.start();
            const QString error
                = runToEnd(process, QStringLiteral(TRAMELLO_CLI), QStringList{u"parse"_s, u"--probe"_s} + folder.files);
            run = double(timer.nsecsElapsed()) / 1e9;
            if (!error.isEmpty()) {
                state.SkipWithError(qPrintable(error));
                return;
            }
        }
        first += seconds[0];
        second += seconds[1];
        state.SetIterationTime(seconds[0] + seconds[1]);
    }
    const auto runs = double(state.iterations());
    state.counters["first_s"] = first / runs;
    state.counters["second_s"] = second / runs;
    state.counters["second_per_first"] = second / first;
}
BENCHMARK(cliParseProbeTwice)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The older program of TRAMELLO_BENCH_CLI_BASELINE, when given, on the same names.
const bool baselineRegistered = [] {
    const QString baseline = qEnvironmentVariable("TRAMELLO_BENCH_CLI_BASELINE");
    if (!baseline.isEmpty()) {
        benchmark::RegisterBenchmark(
            "cliParseBaseline", [baseline](benchmark::State& state) { parseWith(state, baseline, jobsOptions(state)); })
            ->ArgName("jobs")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace
