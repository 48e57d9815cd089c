// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"
#include "media/filenameparser_p.h"
#include "releasefolder.h"

#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// Names per second as a drop of files would parse them, one after the other on one thread.
void parseReleaseNames(benchmark::State& state)
{
    const QStringList& names = releaseNames();
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(FilenameParser::parse(name));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(parseReleaseNames)->Unit(benchmark::kMillisecond);

// The same names with every rule run over every name, for comparison.
void parseReleaseNamesRunningAllRules(benchmark::State& state)
{
    QList<QString> stems;
    for (const QString& name : releaseNames())
        stems.append(FilenameParser::splitExtension(name).stem);
    for (auto _ : state) {
        for (const QString& stem : stems)
            benchmark::DoNotOptimize(
                FilenameParser::Internal::parseStem(stem, FilenameParser::Internal::RuleSelection::runAll));
    }
    state.SetItemsProcessed(state.iterations() * stems.size());
}
BENCHMARK(parseReleaseNamesRunningAllRules)->Unit(benchmark::kMillisecond);

// One name of a repeated token, as long as the argument in characters: the worst case grows
// with the length of the name, not with its square.
void parsePathologicalName(benchmark::State& state)
{
    QString name = QStringLiteral("Film.");
    while (name.size() < state.range(0))
        name += QStringLiteral("DDP5.1.");
    name += QStringLiteral(".mkv");
    for (auto _ : state)
        benchmark::DoNotOptimize(FilenameParser::parse(name));
    state.SetBytesProcessed(state.iterations() * name.size());
}
BENCHMARK(parsePathologicalName)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

} // namespace
