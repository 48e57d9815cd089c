// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"
#include "media/mediainfo.h"
#include "releasefolder.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// Measures how fast compiled rename templates turn parsed release names into new names. The names
// are parsed once into a list that every run shares; each run then compiles one initial template
// and renders the whole list per iteration, so neither parsing nor compiling is timed.
struct Sample
{
    MediaInfo info;
    QString extension;
};

const QList<Sample>& samples()
{
    static const QList<Sample> parsed = [] {
        QList<Sample> list;
        for (const QString& name : releaseNames())
            list.append(
                {FilenameParser::parse(name), FilenameParser::splitExtension(name).extension.value_or(QString())});
        return list;
    }();
    return parsed;
}

// Renders per second of one initial template over every sample name, as a keystroke in the
// template field re-renders every file of the list.
void renderInitialTemplate(benchmark::State& state)
{
    const RenameTemplate options = RenameTemplate::defaults(TemplateLanguage::it).at(state.range(0));
    const Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(options.pattern);
    if (!compiled) {
        state.SkipWithError("an initial template does not compile");
        return;
    }
    const QList<Sample>& list = samples();
    for (auto _ : state) {
        for (const Sample& sample : list)
            benchmark::DoNotOptimize(compiled->render(sample.info, sample.extension, options));
    }
    state.SetLabel(options.name.toStdString());
    state.SetItemsProcessed(state.iterations() * list.size());
}
// The arguments 0, 1 and 2 are indexes into the list of initial templates, so that list needs at
// least three entries; a fourth would be measured only with a wider range.
BENCHMARK(renderInitialTemplate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
