#include "parsecommand.h"

#include "inputlines.h"
#include "jsonlines.h"
#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "probe/ffprobe.h"
#include "rename/filepaths.h"

#include <QFileInfo>
#include <QThreadPool>
#include <cstdio>

namespace {

// With probing, the origins of the values and the probe's outcome follow the values.
struct ProbeColumns
{
    QMap<MediaField, ValueOrigin> origins;
    std::optional<QString> probeError;
};

QString originName(ValueOrigin origin)
{
    switch (origin) {
    case ValueOrigin::name:
        return QStringLiteral("name");
    case ValueOrigin::file:
        return QStringLiteral("file");
    case ValueOrigin::manual:
        return QStringLiteral("manual");
    }
    return QString();
}

void writeMediaInfo(JsonLines& out, const QString& input, const MediaInfo& info,
    const std::optional<ProbeColumns>& probe = std::nullopt)
{
    out.beginObject();
    out.key("name");
    out.string(input);
    out.key("title");
    out.string(info.title);
    out.key("year");
    out.number(info.year);
    out.key("season");
    out.number(info.season);
    out.key("episode");
    out.number(info.episode);
    out.key("episodeTitle");
    out.string(info.episodeTitle);
    out.key("resolution");
    out.string(info.resolution);
    out.key("source");
    out.string(info.source);
    out.key("hdr");
    out.string(info.hdr);
    out.key("videoCodec");
    out.string(info.videoCodec);
    out.key("bitDepth");
    out.string(info.bitDepth);
    out.key("audioCodec");
    out.string(info.audioCodec);
    out.key("audioChannels");
    out.string(info.audioChannels);
    out.key("languages");
    out.stringList(info.languages);
    out.key("subtitles");
    out.stringList(info.subtitles);
    out.key("edition");
    out.string(info.edition);
    out.key("group");
    out.string(info.group);
    out.key("originalName");
    out.string(info.originalName);
    if (probe) {
        out.key("origins");
        out.beginObject();
        for (auto it = probe->origins.cbegin(); it != probe->origins.cend(); ++it) {
            out.key(MediaFields::rawValue(it.key()).toLatin1().constData());
            out.string(originName(it.value()));
        }
        out.endNested();
        out.key("probe");
        out.string(probe->probeError);
    }
    out.endObject();
}

// Probes every file, at most four at a time, and writes the results in the order given.
int runProbingParse(const QStringList& files)
{
    const FFProbe::Location location = FFProbe::find();
    const std::optional<QString>& ffprobe = location.path;
    if (location.problem)
        std::fprintf(stderr, "tramello-cli: %s\n", location.problem->toUtf8().constData());
    else if (!ffprobe)
        std::fputs("tramello-cli: ffprobe is not installed; the values come from the file names only\n", stderr);

    struct Probed
    {
        std::optional<ProbeResult> result;
        std::optional<QString> error;
    };
    QList<Probed> probed(files.size());
    if (ffprobe) {
        QThreadPool pool;
        pool.setMaxThreadCount(4);
        for (qsizetype i = 0; i < files.size(); ++i) {
            pool.start([&, i] {
                const Expected<ProbeResult, ProbeError> outcome
                    = FFProbe::run(QFileInfo(files[i]).absoluteFilePath(), *ffprobe);
                if (outcome)
                    probed[i].result = outcome.value();
                else
                    probed[i].error = outcome.error().message();
            });
        }
        pool.waitForDone();
    }

    JsonLines out(stdout);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const MediaInfo info
            = MediaAnalyzer::analyze(FilenameParser::parse(FilePaths::lastComponent(files[i])), probed[i].result);
        writeMediaInfo(out, files[i], info, ProbeColumns{info.origins, probed[i].error});
    }
    return 0;
}

} // namespace

int runParseCommand(const QStringList& arguments)
{
    QStringList names = arguments;
    const bool probe = !names.isEmpty() && names.first() == u"--probe";
    if (probe)
        names.removeFirst();
    if (!names.isEmpty() && names.first() == u"--")
        names.removeFirst();
    if (probe) {
        QStringList files = names;
        if (files.isEmpty())
            forEachInputLine(stdin, [&files](const QString& line) { files.append(line); });
        return runProbingParse(files);
    }

    JsonLines out(stdout);
    auto handle = [&out](const QString& input) {
        writeMediaInfo(out, input, FilenameParser::parse(FilePaths::lastComponent(input)));
    };
    if (names.isEmpty())
        forEachInputLine(stdin, handle);
    else
        for (const QString& name : names)
            handle(name);
    return 0;
}
