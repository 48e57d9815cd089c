// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe/ffprobe.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace {

// An ffprobe answer with one video stream and as many subtitle streams, each in a language of its
// own (the worst case for the list without duplicates), and as many audio streams.
QByteArray answerWithStreams(int subtitles)
{
    QByteArray json = R"({"streams":[{"codec_type":"video","codec_name":"hevc","width":3840,"height":2160})";
    for (int i = 0; i < subtitles; ++i) {
        const QByteArray tag = "x" + QByteArray::number(i);
        json += R"(,{"codec_type":"subtitle","codec_name":"subrip","tags":{"language":")" + tag + R"("}})";
        json += R"(,{"codec_type":"audio","codec_name":"aac","channels":2,"tags":{"language":")" + tag + R"("}})";
    }
    json += R"(],"format":{"tags":{"title":"Il faro"}}})";
    return json;
}

void decodeManyStreams(benchmark::State& state)
{
    const QByteArray answer = answerWithStreams(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FFProbe::decode(answer));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(decodeManyStreams)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
