// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzzchecks.h"

#include "media/filenameparser.h"
#include "template/templaterenderer.h"

#include <QTextBoundaryFinder>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace FuzzChecks {

// The condition's source text and its place go to stderr before the abort, so the crash output
// tells which property broke.
void fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "property failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Parsed on the first call and kept, so that the many renders of a fuzzing run share one object.
const MediaInfo& releaseInfo()
{
    static const MediaInfo info
        = FilenameParser::parse(u"La.Serie.S01E03.La.Notte.Del.Faro.2160p.WEB-DL.DDP5.1.HDR.H265.ITA.ENG-GRP.mkv"_s);
    return info;
}

const MediaInfo& hostileInfo()
{
    static const MediaInfo info = [] {
        // The accented letters alone take 240 bytes. Each family emoji is three emoji held
        // together by two joiners, 18 bytes in UTF-8, so a cut by bytes could easily land inside
        // one.
        MediaInfo hostile;
        hostile.title = u"AC/DC: Live"_s + QChar(0) + u"\n../..\u202Eevil\u0301\u0301"_s + QString(120, QChar(0x00E9))
            + u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s.repeated(20);
        hostile.year = 2021;
        hostile.season = -1;
        hostile.episode = 9223372036854775807LL;
        hostile.episodeTitle = u"  \t\r\n/ \u2028 "_s;
        hostile.resolution = u"."_s;
        hostile.source = u".."_s;
        hostile.hdr = u"/"_s;
        hostile.videoCodec = QString(300, u'x');
        hostile.group = u"a"_s + QChar(0) + u"b"_s;
        hostile.languages = {u"ita"_s, u"e/g"_s, u"\u05E2\u05D1\u05E8\u05D9\u05EA"_s};
        hostile.subtitles = {QString(1, QChar(0)), u"\t"_s};
        // A real name: cut to fit when the template gives nothing.
        hostile.originalName = QString(130, QChar(0x00E8));
        return hostile;
    }();
    return info;
}

void checkRender(const CompiledTemplate& compiled, const MediaInfo& info, const RenameTemplate& options)
{
    // The extension goes in as upper case, so that the effect of lowercaseExtension shows in the
    // result.
    const QString name = compiled.render(info, u"MKV"_s, options);
    FUZZ_CHECK(!name.isEmpty() && name != u"." && name != u"..");
    FUZZ_CHECK(!name.contains(u'/') && !name.contains(QChar(0)));
    const QByteArray bytes = name.toUtf8();
    FUZZ_CHECK(bytes.size() <= TemplateRenderer::maxFileNameBytes);
    // A lone surrogate would come back from UTF-8 as U+FFFD and make the texts differ.
    FUZZ_CHECK(QString::fromUtf8(bytes) == name);

    const QString suffix = options.lowercaseExtension ? u".mkv"_s : u".MKV"_s;
    FUZZ_CHECK(name.endsWith(suffix));
    const QString stem = name.chopped(suffix.size());
    QString whole = TemplateRenderer::sanitizeFileName(
        TemplateRenderer::renderNodes(compiled.nodes, info, options.separator, options.cleanTitle).text);
    // The original name is compared as it is, without sanitising, so callers must pass an info
    // whose original name is already valid for a file.
    if (whole.isEmpty())
        whole = info.originalName;
    FUZZ_CHECK(whole.startsWith(stem));
    // Only a shortened stem needs the checks on the cut. With 130 letters of two bytes and a
    // four-byte suffix, 125 letters fit (250 + 4 = 254), and one more would make 256.
    if (stem.size() < whole.size()) {
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, whole);
        boundaries.setPosition(stem.size());
        FUZZ_CHECK(boundaries.isAtBoundary());
        // Cut no further than needed: one more character would not have fitted.
        const qsizetype next = boundaries.toNextBoundary();
        FUZZ_CHECK(QStringView(whole).first(next).toUtf8().size() + suffix.size() > TemplateRenderer::maxFileNameBytes);
    }
}

} // namespace FuzzChecks
