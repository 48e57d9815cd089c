// SPDX-License-Identifier: GPL-3.0-or-later

#include "parsecommand.h"

#include "clilanguage.h"
#include "commandline.h"
#include "jsonlines.h"
#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "parallellines.h"
#include "platform/allocator.h"
#include "probe/cachedprobe.h"
#include "probe/ffprobe.h"
#include "probe/probecache.h"
#include "rename/filepaths.h"
#include "standardoutput.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// With probing, the origins of the values and the probe's outcome follow the values.
struct ProbeColumns
{
    // QMap iterates in key order, so the "origins" object lists its fields in the order of
    // MediaField, whatever order they were set in.
    QMap<MediaField, ValueOrigin> origins;
    // Without a value the line says "probe":null, both after a probe that succeeded and when
    // ffprobe was not found and nothing was probed.
    std::optional<QString> probeError;
};

// The switch has no default. A value outside the three enumerators gives a null QString, which
// string() still writes as quoted text, not as JSON null.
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
    // Only this prefix opens the object; the others start with a comma. A field placed before this
    // one has to take over the '{'.
    out.field("{\"name\":", input);
    out.field(",\"title\":", info.title);
    out.field(",\"year\":", info.year);
    out.field(",\"season\":", info.season);
    out.field(",\"episode\":", info.episode);
    out.field(",\"episodeTitle\":", info.episodeTitle);
    out.field(",\"resolution\":", info.resolution);
    out.field(",\"source\":", info.source);
    out.field(",\"hdr\":", info.hdr);
    out.field(",\"videoCodec\":", info.videoCodec);
    out.field(",\"bitDepth\":", info.bitDepth);
    out.field(",\"audioCodec\":", info.audioCodec);
    out.field(",\"audioChannels\":", info.audioChannels);
    out.field(",\"languages\":", info.languages);
    out.field(",\"subtitles\":", info.subtitles);
    out.field(",\"edition\":", info.edition);
    out.field(",\"group\":", info.group);
    out.field(",\"originalName\":", info.originalName);
    // The last field() left a comma due, so key() writes it here by itself. Without probing both
    // keys are left out, not written as null.
    if (probe) {
        out.key("origins");
        out.beginObject();
        for (auto it = probe->origins.cbegin(); it != probe->origins.cend(); ++it) {
            // The bytes need a variable of their own, since the view passed to key() only points
            // into them.
            const QByteArray name = MediaFields::rawValue(it.key()).toLatin1();
            out.key(QLatin1StringView(name));
            out.string(originName(it.value()));
        }
        out.endNested();
        out.key("probe");
        out.string(probe->probeError);
    }
    out.endObject();
}

// The most threads --jobs gives: more would only cost memory.
constexpr qint64 maximumJobs = 1024;
// ffprobe runs at once, at most: each is a process that reads a file.
constexpr int maximumProbes = 4;

// Gives the thread count for the plain parse; runProbingParse() lowers it further.
int jobsOf(const CommandLine& line)
{
    if (!line.isSet(u"jobs"_s))
        return QThread::idealThreadCount();
    // Only digits get here; a number too long to read is more than the most anyway.
    bool read = false;
    const qint64 jobs = line.value(u"jobs"_s).toLongLong(&read);
    // For example, 8 stays 8, 5000 becomes 1024, and a number that overflows qint64 leaves read
    // false and also gives 1024. The result fits an int because of the cap.
    return int(read ? std::min(jobs, maximumJobs) : maximumJobs);
}

// Probes every file, a few at a time, and writes the results in the order given.
int runProbingParse(const CommandLine& line)
{
    FFProbe::Location location;
    {
        // Its message is for people, in their language.
        const CliLanguage::ForPeople forPeople;
        location = FFProbe::find();
    }
    // Whether files are probed depends on this path alone. Without it the command goes on with the
    // values from the names, and the exit code does not change.
    const std::optional<QString>& ffprobe = location.path;
    if (location.problem)
        CommandLine::printError(*location.problem);
    else if (!ffprobe)
        CommandLine::printError(CommandLine::tr("ffprobe non è installato: i valori vengono solo dai nomi dei file"));
    // Stays null with --no-cache or without ffprobe. Otherwise the one cache is shared by all the
    // worker threads.
    std::unique_ptr<ProbeCache> cache;
    if (ffprobe && !line.isSet(u"no-cache"_s))
        cache = std::make_unique<ProbeCache>(ProbeCache::defaultPath());

    // One input per batch, so a slow probe holds back no finished result but those that come after
    // it. On 16 cores without --jobs this gives 4 threads; --jobs 2 gives 2.
    const ParallelLines::Settings settings{std::min(jobsOf(line), maximumProbes), 1};
    // Runs on several threads at once. Capturing locals by reference works because
    // ParallelLines::run() joins its threads before it returns.
    const bool read = ParallelLines::run(line.operands(), settings, [&](const QString& file, JsonLines& out) {
        std::optional<ProbeResult> result;
        std::optional<QString> error;
        if (ffprobe) {
            const Expected<ProbeResult, ProbeError> outcome
                = CachedProbe::run(QFileInfo(file).absoluteFilePath(), *ffprobe, cache.get());
            // A failed probe ends up in this file's line only: the values from its name are still
            // written, and the other files go on.
            if (outcome)
                result = outcome.value();
            else
                error = outcome.error().message();
        }
        // Only the last path component is parsed, while the line's "name" keeps the input as
        // given.
        const MediaInfo info = MediaAnalyzer::analyze(FilenameParser::parse(FilePaths::lastComponent(file)), result);
        writeMediaInfo(out, file, info, ProbeColumns{info.origins, error});
    });
    return StandardOutput::finish(read ? 0 : 1);
}

int run(const CommandLine& line)
{
    if (line.isSet(u"probe"_s))
        return runProbingParse(line);
    Platform::allocateInLargeSteps();
    // The batch size stays at its default of 256: 1000 operands become batches of 256, 256, 256
    // and 232.
    const bool read = ParallelLines::run(line.operands(), {jobsOf(line)}, [](const QString& input, JsonLines& out) {
        writeMediaInfo(out, input, FilenameParser::parse(FilePaths::lastComponent(input)));
    });
    return StandardOutput::finish(read ? 0 : 1);
}

} // namespace

// The command is built on the first call and lives until the program ends, so main() can keep its
// address in the list.
const CommandLine::Command& parseCommand()
{
    static const CommandLine::Command command{
        u"parse"_s,
        QT_TRANSLATE_NOOP("CommandLine", "i valori letti dal nome di ogni file, come righe JSON"),
        {
            {{u"probe"_s}, nullptr,
                QT_TRANSLATE_NOOP("CommandLine", "legge anche dentro ogni file con ffprobe (quattro alla volta)")},
            {{u"jobs"_s}, QT_TRANSLATE_NOOP("CommandLine", "N"),
                QT_TRANSLATE_NOOP("CommandLine",
                    "usa N thread (predefinito: uno per core); con --probe, al più N ffprobe alla volta, fino a "
                    "quattro"),
                false, {}, true},
            {{u"no-cache"_s}, nullptr,
                QT_TRANSLATE_NOOP("CommandLine", "con --probe, non legge né scrive la cache dei risultati di ffprobe")},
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
