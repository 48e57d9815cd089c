#include "parsecommand.h"

#include "clilanguage.h"
#include "commandline.h"
#include "inputlines.h"
#include "jsonlines.h"
#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "probe/ffprobe.h"
#include "rename/filepaths.h"
#include "standardoutput.h"

#include <QFileInfo>
#include <QThreadPool>
#include <cstdio>

using namespace Qt::StringLiterals;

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
    FFProbe::Location location;
    {
        // Its message is for people, in their language.
        const CliLanguage::ForPeople forPeople;
        location = FFProbe::find();
    }
    const std::optional<QString>& ffprobe = location.path;
    if (location.problem)
        CommandLine::printError(*location.problem);
    else if (!ffprobe)
        CommandLine::printError(CommandLine::tr("ffprobe non è installato: i valori vengono solo dai nomi dei file"));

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

    JsonLines out;
    for (qsizetype i = 0; i < files.size() && !StandardOutput::failed(); ++i) {
        const MediaInfo info
            = MediaAnalyzer::analyze(FilenameParser::parse(FilePaths::lastComponent(files[i])), probed[i].result);
        writeMediaInfo(out, files[i], info, ProbeColumns{info.origins, probed[i].error});
    }
    out.flush();
    return StandardOutput::finish(0);
}

int run(const CommandLine& line)
{
    if (line.isSet(u"probe"_s)) {
        QStringList files;
        if (!forEachInput(line.operands(), [&files](const QString& file) {
                files.append(file);
                return true;
            }))
            return 1;
        return runProbingParse(files);
    }

    JsonLines out;
    const bool read = forEachInput(line.operands(), [&out](const QString& input) {
        writeMediaInfo(out, input, FilenameParser::parse(FilePaths::lastComponent(input)));
        return !StandardOutput::failed();
    });
    out.flush();
    return StandardOutput::finish(read ? 0 : 1);
}

} // namespace

const CommandLine::Command& parseCommand()
{
    static const CommandLine::Command command{
        u"parse"_s,
        QT_TRANSLATE_NOOP("CommandLine", "i valori letti dal nome di ogni file, come righe JSON"),
        {
            {{u"probe"_s}, nullptr,
                QT_TRANSLATE_NOOP("CommandLine", "legge anche dentro ogni file con ffprobe (quattro alla volta)")},
        },
        {QT_TRANSLATE_NOOP("CommandLine", "NOME"),
            QT_TRANSLATE_NOOP("CommandLine", "un nome o percorso di file; senza, ogni riga dello standard input")},
        QT_TRANSLATE_NOOP("CommandLine",
            "Scrive un oggetto JSON per riga, con le chiavi name, title, year, season, episode,\n"
            "episodeTitle, resolution, source, hdr, videoCodec, bitDepth, audioCodec, audioChannels,\n"
            "languages, subtitles, edition, group, originalName; con --probe anche origins e probe."),
        run,
    };
    return command;
}
