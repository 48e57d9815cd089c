#include "parsecommand.h"

#include "filenameparser.h"
#include "inputlines.h"
#include "jsonlines.h"

#include <cstdio>

QString lastPathComponent(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    if (end == 0)
        return path.isEmpty() ? QString() : QStringLiteral("/");
    const qsizetype slash = path.lastIndexOf(u'/', end - 1);
    return path.sliced(slash + 1, end - slash - 1);
}

namespace {

void writeMediaInfo(JsonLines& out, const QString& input, const MediaInfo& info)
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
    out.endObject();
}

} // namespace

int runParseCommand(const QStringList& arguments)
{
    QStringList names = arguments;
    if (!names.isEmpty() && names.first() == u"--")
        names.removeFirst();

    JsonLines out(stdout);
    auto handle
        = [&out](const QString& input) { writeMediaInfo(out, input, FilenameParser::parse(lastPathComponent(input))); };
    if (names.isEmpty())
        forEachInputLine(stdin, handle);
    else
        for (const QString& name : names)
            handle(name);
    return 0;
}
