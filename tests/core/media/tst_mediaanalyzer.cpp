// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "media/mediafield.h"
#include "media/mediainfo.h"
#include "probe/proberesult.h"

#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

using Audio = ProbeResult::Audio;
using Origins = QMap<MediaField, ValueOrigin>;

// The data tables keep their cells by meta type, so the types used as columns are declared here.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(MediaInfo)
Q_DECLARE_METATYPE(ProbeResult)
Q_DECLARE_METATYPE(std::optional<ProbeResult>)
Q_DECLARE_METATYPE(Audio)
Q_DECLARE_METATYPE(QList<Audio>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Short names for the two origins that fill the expected values below; the third one, manual, is
// written out where a row needs it.
constexpr ValueOrigin name = ValueOrigin::name;
constexpr ValueOrigin file = ValueOrigin::file;

// Values are built by setting only the fields a case is about; every other one keeps its empty value.
MediaInfo record(const std::function<void(MediaInfo&)>& fill)
{
    // The function is called before record returns, so a lambda passed in may capture the caller's
    // locals by reference.
    MediaInfo info;
    fill(info);
    return info;
}

MediaInfo changed(MediaInfo info, const std::function<void(MediaInfo&)>& change)
{
    // The record comes in by value, so the caller's stays untouched and one base can serve as
    // input and, with a few changes, as expectation.
    change(info);
    return info;
}

std::optional<ProbeResult> probe(const std::function<void(ProbeResult&)>& fill)
{
    // The result always holds a value, even if fill sets nothing: a probe that found nothing is a
    // different case from no probe at all.
    ProbeResult result;
    fill(result);
    return result;
}

Audio track(const std::function<void(Audio&)>& fill)
{
    Audio audio;
    fill(audio);
    return audio;
}

Audio track(const QString& codec)
{
    // For tracks of which only the codec matters; channels, layout, language and profile keep
    // their empty values.
    return track([&](Audio& a) { a.codec = codec; });
}

// Every field holds a value of its own, so that a field given the origin of another shows.
MediaInfo fullRecord()
{
    return record([](MediaInfo& i) {
        i.title = u"Il Faro"_s;
        i.year = 2021;
        i.season = 1;
        i.episode = 3;
        i.episodeTitle = u"La notte del faro"_s;
        i.resolution = u"1080p"_s;
        i.source = u"BDRip"_s;
        i.hdr = u"HDR10"_s;
        i.videoCodec = u"x265"_s;
        i.bitDepth = u"10bit"_s;
        i.audioCodec = u"DTS"_s;
        i.audioChannels = u"5.1"_s;
        // Two languages, so that the whole list and its first entry are different texts.
        i.languages = {u"ita"_s, u"eng"_s};
        i.subtitles = {u"fra"_s};
        i.edition = u"Extended"_s;
        i.group = u"backup"_s;
        // Has a text but must receive no origin, which the rows built on this record check.
        i.originalName = u"Il.Faro.2021"_s;
    });
}

// MediaField::lingua and MediaField::originale are missing on purpose: both have a text in
// fullRecord(), yet analyze gives them no origin.
const Origins fullNameOrigins = {
    {MediaField::titolo, name},
    {MediaField::anno, name},
    {MediaField::stagione, name},
    {MediaField::episodio, name},
    {MediaField::titoloepisodio, name},
    {MediaField::risoluzione, name},
    {MediaField::sorgente, name},
    {MediaField::hdr, name},
    {MediaField::video, name},
    {MediaField::bit, name},
    {MediaField::audio, name},
    {MediaField::canali, name},
    {MediaField::lingue, name},
    {MediaField::sottotitoli, name},
    {MediaField::edizione, name},
    {MediaField::gruppo, name},
};

QString shown(const std::optional<QString>& text)
{
    // Quotes around the text tell an empty value from an absent one and make spaces at the ends
    // visible in a failure message.
    return text ? u'"' + *text + u'"' : u"nothing"_s;
}

QString describe(const MediaInfo& info)
{
    // Indexed by the numeric value of ValueOrigin, so the order must follow the enum, and a new
    // origin needs an entry here or at() is asked beyond the end.
    static const QStringList originNames = {u"name"_s, u"file"_s, u"manual"_s};
    QStringList parts;
    // Only fields with a text or an origin, so that a failure message is not cut short.
    for (MediaField field : MediaFields::allCases()) {
        // A field with an origin but no text is printed as well, so an origin left behind by a
        // removed value can be seen.
        if (info.value(field).isEmpty() && !info.origins.contains(field))
            continue;
        QString part = MediaFields::rawValue(field) + u"=\""_s + info.value(field) + u'"';
        if (info.origins.contains(field))
            part += u" ("_s + originNames.at(static_cast<qsizetype>(info.origins.value(field))) + u')';
        parts.append(part);
    }
    return parts.join(u" | ");
}

} // namespace

// Stands in the global namespace, not the unnamed one above, so that QCOMPARE can find it through
// its argument's type when it prints a mismatch.
char* toString(const MediaInfo& info)
{
    // QTest::toString allocates the text, and the test framework that asked for it frees it.
    return QTest::toString(describe(info));
}

// Found through the optional's argument: QString makes the global namespace one of those searched,
// although std::optional itself lives in std.
char* toString(const std::optional<QString>& text)
{
    return QTest::toString(shown(text));
}

// Qt Test runs the slot ending in _data first and then calls the slot of the same name once for
// each row. The names given to addColumn must equal those in QFETCH, and the cell types must match
// exactly.
class TestMediaAnalyzer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void analyze_data();
    void analyze();
    void videoCodecFamily_data();
    void videoCodecFamily();
    void videoCodecToken_data();
    void videoCodecToken();
    void mainAudioTrack_data();
    void mainAudioTrack();
    void audioCodecToken_data();
    void audioCodecToken();
    void channelsToken_data();
    void channelsToken();
    void episodeTitleFromProbe_data();
    void episodeTitleFromProbe();
};

void TestMediaAnalyzer::analyze_data()
{
    // Each row gives a record as read from the name, what the probe found and the whole record
    // expected back. As whole records are compared, a row also fails when a field it does not
    // speak of changes.
    QTest::addColumn<MediaInfo>("parsed");
    QTest::addColumn<std::optional<ProbeResult>>("probe");
    QTest::addColumn<MediaInfo>("expected");

    // No probe at all; the rows with a default ProbeResult cover a probe that ran but has nothing
    // to tell.
    const std::optional<ProbeResult> noProbe;

    // Origins from the name.
    QTest::newRow("an empty record without probe gets no origins") << MediaInfo() << noProbe << MediaInfo();
    QTest::newRow("every field with a text gets the name origin, but the first language and the original name")
        << fullRecord() << noProbe << changed(fullRecord(), [](MediaInfo& i) { i.origins = fullNameOrigins; });
    // Nothing is set in the probe, so no field may be replaced or removed and the outcome is that
    // of the row above.
    QTest::newRow("an empty probe result changes nothing but the origins")
        << fullRecord() << std::optional(ProbeResult())
        << changed(fullRecord(), [](MediaInfo& i) { i.origins = fullNameOrigins; });
    // Of the two fields with a text only the subtitles get an origin; the original name stays
    // without one.
    QTest::newRow("an empty title, absent values and empty lists get no origin") << record([](MediaInfo& i) {
        i.subtitles = {u"eng"_s};
        i.originalName = u"x"_s;
    }) << noProbe << record([](MediaInfo& i) {
        i.subtitles = {u"eng"_s};
        i.originalName = u"x"_s;
        i.origins = {{MediaField::sottotitoli, name}};
    });
    // Whether a number is present decides, not whether it differs from zero: a test on the value
    // itself would lose season 0.
    QTest::newRow("numbers of zero have a text and so an origin") << record([](MediaInfo& i) {
        i.year = 0;
        i.season = 0;
        i.episode = 0;
    }) << noProbe << record([](MediaInfo& i) {
        i.year = 0;
        i.season = 0;
        i.episode = 0;
        i.origins = {{MediaField::anno, name}, {MediaField::stagione, name}, {MediaField::episodio, name}};
    });
    // Texts are not trimmed before they are judged here, so two spaces count as a text.
    QTest::newRow("a present but empty text gets no origin, a text of spaces does") << record([](MediaInfo& i) {
        i.hdr = u""_s;
        i.edition = u"  "_s;
    }) << noProbe << record([](MediaInfo& i) {
        i.hdr = u""_s;
        i.edition = u"  "_s;
        i.origins = {{MediaField::edizione, name}};
    });
    // The map is built anew: the manual origin of the group becomes name, and the origins of
    // fields without a value vanish.
    QTest::newRow("the origins of the given record are not read") << record([](MediaInfo& i) {
        i.group = u"GRP"_s;
        i.origins = {{MediaField::gruppo, ValueOrigin::manual}, {MediaField::risoluzione, file},
            {MediaField::lingua, name}, {MediaField::originale, ValueOrigin::manual}};
    }) << noProbe << record([](MediaInfo& i) {
        i.group = u"GRP"_s;
        i.origins = {{MediaField::gruppo, name}};
    });
    {
        const MediaInfo parsed
            = FilenameParser::parse(u"Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup.mkv"_s);
        // The parsed record is both input and base of the expectation, so this row checks origins
        // and not the parser's texts. It still needs the parser to find a value in each of the ten
        // fields listed.
        QTest::newRow("a parsed file name without probe") << parsed << noProbe << changed(parsed, [](MediaInfo& i) {
            i.origins = {{MediaField::titolo, name}, {MediaField::anno, name}, {MediaField::risoluzione, name},
                {MediaField::sorgente, name}, {MediaField::hdr, name}, {MediaField::video, name},
                {MediaField::audio, name}, {MediaField::canali, name}, {MediaField::lingue, name},
                {MediaField::gruppo, name}};
        });
    }

    // Episode title.
    const MediaInfo episode = record([](MediaInfo& i) {
        i.title = u"La Serie"_s;
        i.season = 1;
        i.episode = 3;
    });
    // Leaves out the episode title, whose origin depends on the row: file when the probe gave it,
    // name when it was already there.
    const Origins episodeOrigins
        = {{MediaField::titolo, name}, {MediaField::stagione, name}, {MediaField::episodio, name}};
    QTest::newRow("a probe title after the series title gives the episode title")
        << episode << probe([](ProbeResult& r) { r.title = u"La Serie - La notte del faro"_s; })
        << changed(episode, [&](MediaInfo& i) {
               // "La Serie" is cut from the front of the probe title, then the " - " around the
               // cut, which leaves the episode's own title.
               i.episodeTitle = u"La notte del faro"_s;
               i.origins = episodeOrigins;
               i.origins.insert(MediaField::titoloepisodio, file);
           });
    // episodeTitleFromProbe leaves "\tPilot" here, since a tab is not among the separators it
    // trims. The tab goes only when analyze stores the text, so this row covers that second step.
    QTest::newRow("the episode title from the probe is stored trimmed")
        << episode << probe([](ProbeResult& r) { r.title = u"La Serie -\tPilot"_s; })
        << changed(episode, [&](MediaInfo& i) {
               i.episodeTitle = u"Pilot"_s;
               i.origins = episodeOrigins;
               i.origins.insert(MediaField::titoloepisodio, file);
           });
    // For the episode title the name wins over the file, the reverse of the codec and resolution
    // rows below, and the origin stays name.
    QTest::newRow("an episode title from the name is kept")
        << changed(episode, [](MediaInfo& i) { i.episodeTitle = u"Pilota"_s; })
        << probe([](ProbeResult& r) { r.title = u"La Serie - La notte del faro"_s; })
        << changed(episode, [&](MediaInfo& i) {
               i.episodeTitle = u"Pilota"_s;
               i.origins = episodeOrigins;
               i.origins.insert(MediaField::titoloepisodio, name);
           });
    // The episode number alone opens the way to the probe title; neither a season nor a series
    // title is needed.
    QTest::newRow("an episode without season reads the probe title")
        << record([](MediaInfo& i) { i.episode = 3; }) << probe([](ProbeResult& r) { r.title = u"Pilot"_s; })
        << record([](MediaInfo& i) {
               i.episode = 3;
               i.episodeTitle = u"Pilot"_s;
               i.origins = {{MediaField::episodio, name}, {MediaField::titoloepisodio, file}};
           });
    // With a season but no episode the probe title may well be that of a film or a whole season,
    // so it is left unread.
    QTest::newRow("without an episode the probe title is not read")
        << record([](MediaInfo& i) {
               i.title = u"Il Faro"_s;
               i.season = 1;
           })
        << probe([](ProbeResult& r) { r.title = u"Il Faro - La notte"_s; }) << record([](MediaInfo& i) {
               i.title = u"Il Faro"_s;
               i.season = 1;
               i.origins = {{MediaField::titolo, name}, {MediaField::stagione, name}};
           });
    // The text holds tokens such as 1080p, which mark it as a release name, so the episode title
    // stays absent and gets no origin.
    QTest::newRow("a probe title that looks like a file name gives no episode title")
        << episode << probe([](ProbeResult& r) { r.title = u"La.Serie.S01E03.1080p.WEB-DL"_s; })
        << changed(episode, [&](MediaInfo& i) { i.origins = episodeOrigins; });

    // Video codec.
    const MediaInfo x265 = record([](MediaInfo& i) { i.videoCodec = u"x265"_s; });
    // The tag defaults to absent, as most rows need only a codec.
    const auto codec = [](const QString& videoCodec, const std::optional<QString>& tag = std::nullopt) {
        return probe([&](ProbeResult& r) {
            r.videoCodec = videoCodec;
            r.videoCodecTag = tag;
        });
    };
    // Builds the complete expected record: one value with its origin and nothing else, so a stray
    // change to another field shows.
    const auto videoFrom = [](const QString& text, ValueOrigin origin) {
        return record([&](MediaInfo& i) {
            i.videoCodec = text;
            i.origins = {{MediaField::video, origin}};
        });
    };
    // Both belong to the family hevc, so the name's more exact "x265" stays as text, while the
    // origin turns to file because the probe confirms it.
    QTest::newRow("name x265 and probe hevc keep x265 from the file")
        << x265 << codec(u"hevc"_s) << videoFrom(u"x265"_s, file);
    // The families differ, h264 against hevc, so the probe wins and its token replaces the text.
    QTest::newRow("name x264 and probe hevc give HEVC")
        << record([](MediaInfo& i) { i.videoCodec = u"x264"_s; }) << codec(u"hevc"_s) << videoFrom(u"HEVC"_s, file);
    QTest::newRow("name AVC and probe h264 keep AVC")
        << record([](MediaInfo& i) { i.videoCodec = u"AVC"_s; }) << codec(u"h264"_s) << videoFrom(u"AVC"_s, file);
    // Agreement is judged by family alone. The tag DX50 would give DivX if a token were made, but
    // XviD and mpeg4 share a family and the name's text stays.
    QTest::newRow("name XviD and probe mpeg4 tagged DivX keep XviD")
        << record([](MediaInfo& i) { i.videoCodec = u"XviD"_s; }) << codec(u"mpeg4"_s, u"DX50"_s)
        << videoFrom(u"XviD"_s, file);
    QTest::newRow("name MPEG2 and probe mpeg2video keep MPEG2")
        << record([](MediaInfo& i) { i.videoCodec = u"MPEG2"_s; }) << codec(u"mpeg2video"_s)
        << videoFrom(u"MPEG2"_s, file);
    // With nothing in the name to keep, the token is made from codec and tag together.
    QTest::newRow("no name codec and probe mpeg4 tagged XVID give XviD")
        << MediaInfo() << codec(u"mpeg4"_s, u"XVID"_s) << videoFrom(u"XviD"_s, file);
    QTest::newRow("no name codec and probe av1 give AV1")
        << MediaInfo() << codec(u"av1"_s) << videoFrom(u"AV1"_s, file);
    // Neither helper trims, as the family row for "hevc " shows, so analyze has to do it before it
    // uses the codec.
    QTest::newRow("a probed codec with spaces around is stored trimmed")
        << MediaInfo() << codec(u" hevc "_s) << videoFrom(u"HEVC"_s, file);
    // The tag only refines a codec. Without one the probe has said nothing about the video, and
    // the origin stays name.
    QTest::newRow("a codec tag without codec changes nothing")
        << x265 << probe([](ProbeResult& r) { r.videoCodecTag = u"XVID"_s; }) << videoFrom(u"x265"_s, name);
    QTest::newRow("an empty probed codec changes nothing") << x265 << codec(u""_s) << videoFrom(u"x265"_s, name);

    // Resolution.
    const auto size = [](std::optional<qint64> width, std::optional<qint64> height) {
        // Both sides are optional, so that rows can leave out the width or the height.
        return probe([&](ProbeResult& r) {
            r.width = width;
            r.height = height;
        });
    };
    const auto resolution = [](const QString& text) { return record([&](MediaInfo& i) { i.resolution = text; }); };
    const auto resolutionFrom = [](const QString& text, ValueOrigin origin) {
        return record([&](MediaInfo& i) {
            i.resolution = text;
            i.origins = {{MediaField::risoluzione, origin}};
        });
    };
    // A wide picture has fewer lines than its class suggests: the width of 1920 makes it 1080p
    // although the height is 800.
    QTest::newRow("name 1080p and a size of 1920x800 keep 1080p from the file")
        << resolution(u"1080p"_s) << size(1920, 800) << resolutionFrom(u"1080p"_s, file);
    // Here the size contradicts the name, so the text changes along with the origin.
    QTest::newRow("name 720p and a size of 1920x1080 give 1080p")
        << resolution(u"720p"_s) << size(1920, 1080) << resolutionFrom(u"1080p"_s, file);
    // The closing letter is not part of the comparison. The size cannot tell i from p, so the
    // name's 1080i is the better text and stays.
    QTest::newRow("name 1080i agrees with 1080p from the size and is kept")
        << resolution(u"1080i"_s) << size(1920, 1080) << resolutionFrom(u"1080i"_s, file);
    QTest::newRow("name 1080P agrees with 1080p from the size and is kept")
        << resolution(u"1080P"_s) << size(1920, 1080) << resolutionFrom(u"1080P"_s, file);
    // The width 1280 gives 720p, the same step as 1920 with 800 lines above, but this time the
    // name disagrees and is replaced.
    QTest::newRow("name 1080p and a size of 1280x536 give 720p")
        << resolution(u"1080p"_s) << size(1280, 536) << resolutionFrom(u"720p"_s, file);
    QTest::newRow("no name resolution and a size of 1280x720 give 720p")
        << MediaInfo() << size(1280, 720) << resolutionFrom(u"720p"_s, file);
    // One side is enough: 3840 alone gives 2160p, as the height 480 alone gives 480p in the next
    // row.
    QTest::newRow("a width alone gives a resolution")
        << MediaInfo() << size(3840, std::nullopt) << resolutionFrom(u"2160p"_s, file);
    QTest::newRow("a height alone gives a resolution")
        << MediaInfo() << size(std::nullopt, 480) << resolutionFrom(u"480p"_s, file);
    // A width of 500 gives no token, so there is nothing to compare with and the name keeps both
    // its text and its origin.
    QTest::newRow("a size that gives no token changes nothing")
        << resolution(u"1080p"_s) << size(500, std::nullopt) << resolutionFrom(u"1080p"_s, name);

    // HDR.
    const auto hdr = [](const QString& text) { return record([&](MediaInfo& i) { i.hdr = text; }); };
    const auto hdrFrom = [](const QString& text, ValueOrigin origin) {
        return record([&](MediaInfo& i) {
            i.hdr = text;
            i.origins = {{MediaField::hdr, origin}};
        });
    };
    // Dolby Vision is a flag of its own beside the transfer, so the rows can combine the two
    // freely.
    const auto transfer = [](const std::optional<QString>& colorTransfer, bool dolbyVision = false) {
        return probe([&](ProbeResult& r) {
            r.colorTransfer = colorTransfer;
            r.hasDolbyVision = dolbyVision;
        });
    };
    // A known transfer that is not HDR, without Dolby Vision, refutes the name. The value goes and
    // its origin with it, which leaves an empty record.
    QTest::newRow("name HDR and transfer bt709 without Dolby Vision remove the HDR and its origin")
        << hdr(u"HDR"_s) << transfer(u"bt709"_s) << MediaInfo();
    // "unknown" counts like a missing transfer: it neither confirms nor refutes, so value and
    // origin stay the name's.
    QTest::newRow("name HDR and transfer unknown keep HDR from the name")
        << hdr(u"HDR"_s) << transfer(u"unknown"_s) << hdrFrom(u"HDR"_s, name);
    QTest::newRow("name HDR and no transfer keep HDR from the name")
        << hdr(u"HDR"_s) << transfer(std::nullopt) << hdrFrom(u"HDR"_s, name);
    // Only the exact spelling smpte2084 is known as HDR; in other letters it falls among the
    // transfers that refute the name.
    QTest::newRow("transfers are compared exactly, so SMPTE2084 removes the HDR")
        << hdr(u"HDR"_s) << transfer(u"SMPTE2084"_s) << MediaInfo();
    // A transfer that is present counts as an answer even without text, unlike the absent one two
    // rows above.
    QTest::newRow("an empty transfer removes the HDR") << hdr(u"HDR"_s) << transfer(u""_s) << MediaInfo();
    QTest::newRow("no name HDR and transfer bt709 give no HDR and no origin")
        << MediaInfo() << transfer(u"bt709"_s) << MediaInfo();
    // DV is put in front of what the name says. The transfer alone would give only HDR, so the
    // name's HDR10 is kept as the more exact text.
    QTest::newRow("name HDR10 with Dolby Vision and smpte2084 gives DV HDR10")
        << hdr(u"HDR10"_s) << transfer(u"smpte2084"_s, true) << hdrFrom(u"DV HDR10"_s, file);
    // With no HDR in the name, the transfer gives the second word and Dolby Vision the first.
    QTest::newRow("no name HDR with Dolby Vision and smpte2084 gives DV HDR")
        << MediaInfo() << transfer(u"smpte2084"_s, true) << hdrFrom(u"DV HDR"_s, file);
    QTest::newRow("no name HDR and smpte2084 give HDR")
        << MediaInfo() << transfer(u"smpte2084"_s) << hdrFrom(u"HDR"_s, file);
    QTest::newRow("no name HDR and arib-std-b67 give HLG")
        << MediaInfo() << transfer(u"arib-std-b67"_s) << hdrFrom(u"HLG"_s, file);
    // Nothing follows DV here, so the text must come out without a space at its end.
    QTest::newRow("no name HDR and Dolby Vision alone give DV")
        << MediaInfo() << transfer(std::nullopt, true) << hdrFrom(u"DV"_s, file);
    // Dolby Vision outweighs a transfer that would otherwise mean no HDR.
    QTest::newRow("no name HDR with Dolby Vision and bt709 give DV")
        << MediaInfo() << transfer(u"bt709"_s, true) << hdrFrom(u"DV"_s, file);
    // DV is looked for anywhere in the name's text, so it is not added a second time.
    QTest::newRow("a name HDR that holds DV is kept as it is")
        << hdr(u"HDR10 DV"_s) << transfer(u"smpte2084"_s, true) << hdrFrom(u"HDR10 DV"_s, file);
    // The transfer would give HDR, but it only confirms that there is some HDR. The name's text
    // stays and just the origin changes.
    QTest::newRow("a name HDR is kept even when the transfer says another format")
        << hdr(u"HLG"_s) << transfer(u"smpte2084"_s) << hdrFrom(u"HLG"_s, file);
    // The search for DV minds letter case, so "dv" does not count and the prefix is added in front
    // of the unchanged text.
    QTest::newRow("dv in lower case in the name is not DV")
        << hdr(u"hdr dv"_s) << transfer(std::nullopt, true) << hdrFrom(u"DV hdr dv"_s, file);
    QTest::newRow("name HDR10+ with Dolby Vision and no transfer gives DV HDR10+")
        << hdr(u"HDR10+"_s) << transfer(std::nullopt, true) << hdrFrom(u"DV HDR10+"_s, file);

    // Colour depth.
    const auto bits = [](const QString& text) { return record([&](MediaInfo& i) { i.bitDepth = text; }); };
    const auto bitsFrom = [](const QString& text, ValueOrigin origin) {
        return record([&](MediaInfo& i) {
            i.bitDepth = text;
            i.origins = {{MediaField::bit, origin}};
        });
    };
    const auto pixels = [](const QString& format) { return probe([&](ProbeResult& r) { r.pixelFormat = format; }); };
    // A pixel format is an answer even when it names no depth: it means 8 bits, which are not
    // written, so the name's 10bit goes together with its origin.
    QTest::newRow("name 10bit and an 8-bit pixel format remove the depth and its origin")
        << bits(u"10bit"_s) << pixels(u"yuv420p"_s) << MediaInfo();
    QTest::newRow("a p10 pixel format gives 10bit")
        << MediaInfo() << pixels(u"yuv420p10le"_s) << bitsFrom(u"10bit"_s, file);
    // The name's 8bit and the format's p10 disagree, and the depth read from the file replaces the
    // text.
    QTest::newRow("name 8bit and a p10 pixel format give 10bit")
        << bits(u"8bit"_s) << pixels(u"yuv420p10le"_s) << bitsFrom(u"10bit"_s, file);
    QTest::newRow("a p12 pixel format gives 12bit")
        << MediaInfo() << pixels(u"yuv444p12le"_s) << bitsFrom(u"12bit"_s, file);
    // An upper-case format is not recognised and so acts like an 8-bit one: the name's depth is
    // removed, not kept.
    QTest::newRow("pixel formats are read with exact letters, so P10 is no depth")
        << bits(u"10bit"_s) << pixels(u"YUV420P10LE"_s) << MediaInfo();
    // The probe holds something, a codec tag, but no pixel format. Only a format may remove the
    // depth, so the name's value stays.
    QTest::newRow("no pixel format keeps the name's depth")
        << bits(u"10bit"_s) << probe([](ProbeResult& r) { r.videoCodecTag = u"hvc1"_s; }) << bitsFrom(u"10bit"_s, name);
    QTest::newRow("no name depth and an 8-bit pixel format give no depth and no origin")
        << MediaInfo() << pixels(u"yuv420p"_s) << MediaInfo();

    // Audio.
    QTest::newRow("the default track gives codec and channels, every track a language") << record([](MediaInfo& i) {
        i.audioCodec = u"AC3"_s;
        i.audioChannels = u"2.0"_s;
        i.languages = {u"ita"_s};
    }) << probe([](ProbeResult& r) {
        // The second track is marked default and gives codec and channels: eac3 with Atmos in its
        // profile, and 6 channels as 5.1. The languages come from both tracks in their order, so
        // "eng" precedes "ita".
        r.audio = {track([](Audio& a) {
                       a.codec = u"aac"_s;
                       a.channels = 2;
                       a.language = u"eng"_s;
                   }),
            track([](Audio& a) {
                a.codec = u"eac3"_s;
                a.profile = u"Dolby Digital Plus + Dolby Atmos"_s;
                a.channels = 6;
                a.language = u"ita"_s;
                a.isDefault = true;
            })};
    }) << record([](MediaInfo& i) {
        i.audioCodec = u"EAC3 Atmos"_s;
        i.audioChannels = u"5.1"_s;
        i.languages = {u"eng"_s, u"ita"_s};
        i.origins = {{MediaField::audio, file}, {MediaField::canali, file}, {MediaField::lingue, file}};
    });
    // Neither track is marked default, so the first one, DTS-HD MA, is read and the aac track is
    // ignored. No track has a language, so the languages get no value and no origin.
    QTest::newRow("without a default track the first track is the main one")
        << MediaInfo() << probe([](ProbeResult& r) {
               r.audio = {track([](Audio& a) {
                              a.codec = u"dts"_s;
                              a.profile = u"DTS-HD MA"_s;
                              a.channels = 8;
                              a.channelLayout = u"7.1"_s;
                          }),
                   track([](Audio& a) {
                       a.codec = u"aac"_s;
                       a.channelLayout = u"stereo"_s;
                   })};
           })
        << record([](MediaInfo& i) {
               i.audioCodec = u"DTS-HD MA"_s;
               i.audioChannels = u"7.1"_s;
               i.origins = {{MediaField::audio, file}, {MediaField::canali, file}};
           });
    // Codec and channels are settled apart: the codec stays the name's, with the origin name,
    // while the channels come from the file.
    QTest::newRow("a main track without codec keeps the name's codec")
        << record([](MediaInfo& i) { i.audioCodec = u"DTS"_s; })
        << probe([](ProbeResult& r) { r.audio = {track([](Audio& a) { a.channels = 6; })}; })
        << record([](MediaInfo& i) {
               i.audioCodec = u"DTS"_s;
               i.audioChannels = u"5.1"_s;
               i.origins = {{MediaField::audio, name}, {MediaField::canali, file}};
           });
    // "quad" has no token of its own and there is no count to fall back on, so the name's 5.1
    // stays although the codec is replaced.
    QTest::newRow("a main track without channels keeps the name's channels") << record(
        [](MediaInfo& i) { i.audioChannels = u"5.1"_s; }) << probe([](ProbeResult& r) {
        r.audio = {track([](Audio& a) {
            a.codec = u"aac"_s;
            a.channelLayout = u"quad"_s;
        })};
    }) << record([](MediaInfo& i) {
        i.audioCodec = u"AAC"_s;
        i.audioChannels = u"5.1"_s;
        i.origins = {{MediaField::audio, file}, {MediaField::canali, name}};
    });
    QTest::newRow("a probed audio codec with a space in front is stored trimmed")
        << MediaInfo() << probe([](ProbeResult& r) { r.audio = {track(u" aac"_s)}; }) << record([](MediaInfo& i) {
               i.audioCodec = u"AAC"_s;
               i.origins = {{MediaField::audio, file}};
           });
    // "und" is the code for an undetermined language. It is dropped after trimming and in any
    // letter case, and a track without language adds nothing, so no probed list is left to replace
    // the name's.
    QTest::newRow("tracks that are all und leave the name's languages") << record(
        [](MediaInfo& i) { i.languages = {u"ita"_s}; }) << probe([](ProbeResult& r) {
        r.audio = {track([](Audio& a) { a.language = u"und"_s; }), track([](Audio& a) { a.language = u" UND "_s; }),
            track(u""_s)};
    }) << record([](MediaInfo& i) {
        i.languages = {u"ita"_s};
        i.origins = {{MediaField::lingue, name}};
    });
    // "ITA" becomes ita, the next two tracks give nothing, "it" is ita again and is dropped,
    // "English" becomes eng and the trimmed " hun\t" gives hun. The name's "fra" does not survive,
    // as the list is replaced and not merged.
    QTest::newRow("track languages are normalised, in track order, without duplicates") << record(
        [](MediaInfo& i) { i.languages = {u"fra"_s}; }) << probe([](ProbeResult& r) {
        r.audio = {track([](Audio& a) { a.language = u"ITA"_s; }), track(u""_s),
            track([](Audio& a) { a.language = u"und"_s; }), track([](Audio& a) { a.language = u"it"_s; }),
            track([](Audio& a) { a.language = u"English"_s; }), track([](Audio& a) { a.language = u" hun\t"_s; })};
    }) << record([](MediaInfo& i) {
        i.languages = {u"ita"_s, u"eng"_s, u"hun"_s};
        i.origins = {{MediaField::lingue, file}};
    });
    // With an empty list there is no main track to read, so analyze must leave the audio fields
    // alone before it asks for one.
    QTest::newRow("no audio tracks change nothing") << record([](MediaInfo& i) {
        i.audioCodec = u"DTS"_s;
        i.audioChannels = u"5.1"_s;
        i.languages = {u"ita"_s};
    }) << std::optional(ProbeResult()) << record([](MediaInfo& i) {
        i.audioCodec = u"DTS"_s;
        i.audioChannels = u"5.1"_s;
        i.languages = {u"ita"_s};
        i.origins = {{MediaField::audio, name}, {MediaField::canali, name}, {MediaField::lingue, name}};
    });

    // Subtitles.
    QTest::newRow("probed subtitle languages replace the name's") << record(
        [](MediaInfo& i) { i.subtitles = {u"fra"_s}; }) << probe([](ProbeResult& r) {
        // The probed list takes the place of the name's; "fra" is not carried over.
        r.subtitleLanguages = {u"ita"_s, u"eng"_s};
    }) << record([](MediaInfo& i) {
        i.subtitles = {u"ita"_s, u"eng"_s};
        i.origins = {{MediaField::sottotitoli, file}};
    });
    QTest::newRow("no probed subtitles keep the name's") << record([](MediaInfo& i) { i.subtitles = {u"fra"_s}; })
                                                         << std::optional(ProbeResult()) << record([](MediaInfo& i) {
                                                                i.subtitles = {u"fra"_s};
                                                                i.origins = {{MediaField::sottotitoli, name}};
                                                            });

    // Everything together, on a parsed name: what the probe never changes stays as the name has it.
    {
        // The name gives H264 and DDP5.1, which the probe contradicts, and 1080p, which it
        // confirms. Source and group have no counterpart in the probe.
        const MediaInfo parsed = FilenameParser::parse(u"La.Serie.S01E03.1080p.WEB-DL.DDP5.1.H264-GRP.mkv"_s);
        const std::optional<ProbeResult> full = probe([](ProbeResult& r) {
            r.videoCodec = u"hevc"_s;
            r.width = 1920;
            r.height = 1080;
            r.pixelFormat = u"yuv420p10le"_s;
            r.colorTransfer = u"smpte2084"_s;
            r.hasDolbyVision = true;
            r.audio = {track([](Audio& a) {
                           a.codec = u"truehd"_s;
                           a.profile = u"Dolby TrueHD + Dolby Atmos"_s;
                           a.channels = 8;
                           a.channelLayout = u"7.1"_s;
                           a.language = u"ita"_s;
                           a.isDefault = true;
                       }),
                track([](Audio& a) {
                    a.codec = u"ac3"_s;
                    a.language = u"eng"_s;
                })};
            r.subtitleLanguages = {u"ita"_s};
            // The small s still matches the parsed "La Serie", as the prefix is compared without
            // letter case.
            r.title = u"La serie - La notte del faro"_s;
        });
        // The resolution is not set again here, since its text stays 1080p from the parse; only
        // its origin in the map below becomes file.
        QTest::newRow("a parsed episode with a full probe") << parsed << full << changed(parsed, [](MediaInfo& i) {
            i.episodeTitle = u"La notte del faro"_s;
            i.hdr = u"DV HDR"_s;
            i.videoCodec = u"HEVC"_s;
            i.bitDepth = u"10bit"_s;
            i.audioCodec = u"TrueHD Atmos"_s;
            i.audioChannels = u"7.1"_s;
            i.languages = {u"ita"_s, u"eng"_s};
            i.subtitles = {u"ita"_s};
            i.origins = {{MediaField::titolo, name}, {MediaField::stagione, name}, {MediaField::episodio, name},
                {MediaField::titoloepisodio, file}, {MediaField::risoluzione, file}, {MediaField::sorgente, name},
                {MediaField::hdr, file}, {MediaField::video, file}, {MediaField::bit, file}, {MediaField::audio, file},
                {MediaField::canali, file}, {MediaField::lingue, file}, {MediaField::sottotitoli, file},
                {MediaField::gruppo, name}};
        });
    }
}

void TestMediaAnalyzer::analyze()
{
    QFETCH(MediaInfo, parsed);
    // QFETCH names the variable after the column, so in this function it hides the helper probe().
    QFETCH(std::optional<ProbeResult>, probe);
    QFETCH(MediaInfo, expected);

    QCOMPARE(MediaAnalyzer::analyze(parsed, probe), expected);
}

void TestMediaAnalyzer::videoCodecFamily_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("family");

    // The codec goes into the row name, which keeps the rows of a loop apart in the test report.
    for (const QString& codec : {u"x265"_s, u"h265"_s, u"hevc"_s, u"HEVC"_s, u"X265"_s})
        QTest::addRow("%s is hevc", qPrintable(codec)) << codec << u"hevc"_s;
    for (const QString& codec : {u"x264"_s, u"h264"_s, u"avc"_s, u"AVC"_s, u"H264"_s})
        QTest::addRow("%s is h264", qPrintable(codec)) << codec << u"h264"_s;
    // Encoder and format names share one family, which is what lets analyze keep XviD when the
    // probe says mpeg4.
    for (const QString& codec : {u"xvid"_s, u"XviD"_s, u"divx"_s, u"DivX"_s, u"mpeg4"_s, u"MPEG4"_s})
        QTest::addRow("%s is mpeg4", qPrintable(codec)) << codec << u"mpeg4"_s;
    for (const QString& codec : {u"mpeg2"_s, u"MPEG2"_s, u"mpeg2video"_s})
        QTest::addRow("%s is mpeg2", qPrintable(codec)) << codec << u"mpeg2"_s;
    QTest::newRow("any other name is its own family in lower case") << u"AV1"_s << u"av1"_s;
    QTest::newRow("VC1 is vc1") << u"VC1"_s << u"vc1"_s;
    // Known names are compared whole: the dot in "h.265" is enough to make it an unknown name,
    // which passes through in lower case.
    QTest::newRow("a name that only resembles hevc is its own family") << u"h.265"_s << u"h.265"_s;
    QTest::newRow("names are not trimmed") << u"hevc "_s << u"hevc "_s;
    // A shared beginning is not enough to put a codec into the family mpeg2.
    QTest::newRow("mpeg1video is not mpeg2") << u"mpeg1video"_s << u"mpeg1video"_s;
    QTest::newRow("the empty name is the empty family") << u""_s << u""_s;
}

void TestMediaAnalyzer::videoCodecFamily()
{
    QFETCH(QString, codec);
    QFETCH(QString, family);

    QCOMPARE(MediaAnalyzer::videoCodecFamily(codec), family);
}

void TestMediaAnalyzer::videoCodecToken_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<std::optional<QString>>("tag");
    QTest::addColumn<QString>("token");

    // The tag column is optional, so each row states whether there was no tag or one that does not
    // help.
    const std::optional<QString> noTag;
    QTest::newRow("hevc gives HEVC") << u"hevc"_s << noTag << u"HEVC"_s;
    QTest::newRow("h265 gives HEVC") << u"h265"_s << noTag << u"HEVC"_s;
    // The token comes from the family, so the tag avc1 changes nothing, and x264 in the next row
    // gives H264 as well.
    QTest::newRow("h264 gives H264") << u"h264"_s << std::optional(u"avc1"_s) << u"H264"_s;
    QTest::newRow("x264 gives H264") << u"x264"_s << noTag << u"H264"_s;
    QTest::newRow("mpeg2video gives MPEG2") << u"mpeg2video"_s << noTag << u"MPEG2"_s;
    QTest::newRow("a tag says nothing outside mpeg4") << u"hevc"_s << std::optional(u"XVID"_s) << u"HEVC"_s;
    QTest::newRow("mpeg4 tagged XVID gives XviD") << u"mpeg4"_s << std::optional(u"XVID"_s) << u"XviD"_s;
    // The tag is read without regard to letter case, here and for div3 below.
    QTest::newRow("mpeg4 tagged xvid in lower case gives XviD") << u"mpeg4"_s << std::optional(u"xvid"_s) << u"XviD"_s;
    QTest::newRow("mpeg4 tagged DIVX gives DivX") << u"mpeg4"_s << std::optional(u"DIVX"_s) << u"DivX"_s;
    QTest::newRow("mpeg4 tagged div3 gives DivX") << u"mpeg4"_s << std::optional(u"div3"_s) << u"DivX"_s;
    QTest::newRow("mpeg4 tagged DX50 gives DivX") << u"mpeg4"_s << std::optional(u"DX50"_s) << u"DivX"_s;
    // The tag contains both XVID and DIV. The order of the two tests decides, and a swap would
    // turn the result into DivX.
    QTest::newRow("XVID is looked for before DIV") << u"mpeg4"_s << std::optional(u"DIVXXVID"_s) << u"XviD"_s;
    // A tag that holds none of the known marks leaves the plain family token.
    QTest::newRow("mpeg4 tagged FMP4 gives MPEG4") << u"mpeg4"_s << std::optional(u"FMP4"_s) << u"MPEG4"_s;
    QTest::newRow("mpeg4 with an empty tag gives MPEG4") << u"mpeg4"_s << std::optional(u""_s) << u"MPEG4"_s;
    QTest::newRow("mpeg4 without tag gives MPEG4") << u"mpeg4"_s << noTag << u"MPEG4"_s;
    // Without a tag the codec's own name is not used to tell encoders apart: xvid is folded into
    // mpeg4 first, and that gives MPEG4.
    QTest::newRow("xvid without tag gives MPEG4, by its family") << u"xvid"_s << noTag << u"MPEG4"_s;
    QTest::newRow("divx tagged XVID gives XviD, by the tag") << u"divx"_s << std::optional(u"XVID"_s) << u"XviD"_s;
    QTest::newRow("av1 gives AV1") << u"av1"_s << noTag << u"AV1"_s;
    // Tags are read for the mpeg4 family alone, so even XVID has no effect on another codec.
    QTest::newRow("vp9 gives VP9") << u"vp9"_s << std::optional(u"XVID"_s) << u"VP9"_s;
    QTest::newRow("any other codec is upper-cased") << u"prores"_s << noTag << u"PRORES"_s;
    QTest::newRow("an empty codec gives the empty token") << u""_s << noTag << u""_s;
}

void TestMediaAnalyzer::videoCodecToken()
{
    QFETCH(QString, codec);
    QFETCH(std::optional<QString>, tag);
    QFETCH(QString, token);

    QCOMPARE(MediaAnalyzer::videoCodecToken(codec, tag), token);
}

void TestMediaAnalyzer::mainAudioTrack_data()
{
    QTest::addColumn<QList<Audio>>("tracks");
    // The column's type is qsizetype, so the rows write qsizetype(0) and the like: a plain int
    // would not match it.
    QTest::addColumn<qsizetype>("main");

    const auto defaultTrack = [](const QString& codec) {
        return track([&](Audio& a) {
            a.codec = codec;
            a.isDefault = true;
        });
    };
    QTest::newRow("one track is the main one") << QList<Audio>{track(u"aac"_s)} << qsizetype(0);
    QTest::newRow("without a default track the first one")
        << QList<Audio>{track(u"aac"_s), track(u"ac3"_s)} << qsizetype(0);
    // The default mark outranks the position, so the search has to go on to the end of the list
    // before it falls back to the first track.
    QTest::newRow("the default track, wherever it stands")
        << QList<Audio>{track(u"aac"_s), track(u"ac3"_s), defaultTrack(u"dts"_s)} << qsizetype(2);
    // Two tracks are marked; the search stops at the first, index 1.
    QTest::newRow("the first of several default tracks")
        << QList<Audio>{track(u"aac"_s), defaultTrack(u"ac3"_s), defaultTrack(u"dts"_s)} << qsizetype(1);
}

void TestMediaAnalyzer::mainAudioTrack()
{
    QFETCH(QList<Audio>, tracks);
    QFETCH(qsizetype, main);

    // Addresses are compared, not contents: the function returns a reference into the given list,
    // never a copy, so the list must outlive the result. Each row has at least one track, as an
    // empty list has none to refer to.
    QCOMPARE(&MediaAnalyzer::mainAudioTrack(tracks), &tracks.at(main));
}

void TestMediaAnalyzer::audioCodecToken_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<std::optional<QString>>("profile");
    QTest::addColumn<QString>("token");

    const std::optional<QString> none;
    // Shared by rows that differ only in the codec, to show which codecs let an Atmos profile
    // change the token.
    const std::optional<QString> atmos = u"Dolby Digital Plus + Dolby Atmos"_s;
    QTest::newRow("ac3 gives AC3") << u"ac3"_s << none << u"AC3"_s;
    QTest::newRow("codecs are compared in lower case") << u"AC3"_s << none << u"AC3"_s;
    // Only eac3 and truehd take the Atmos suffix; ac3, aac and alac ignore the same profile.
    QTest::newRow("ac3 with an Atmos profile stays AC3") << u"ac3"_s << atmos << u"AC3"_s;
    QTest::newRow("eac3 gives EAC3") << u"eac3"_s << none << u"EAC3"_s;
    QTest::newRow("eac3 with an Atmos profile gives EAC3 Atmos") << u"eac3"_s << atmos << u"EAC3 Atmos"_s;
    QTest::newRow("Atmos is found in any letter case") << u"EAC3"_s << std::optional(u"ATMOS"_s) << u"EAC3 Atmos"_s;
    QTest::newRow("truehd gives TrueHD") << u"truehd"_s << none << u"TrueHD"_s;
    QTest::newRow("truehd with an atmos profile gives TrueHD Atmos")
        << u"truehd"_s << std::optional(u"Dolby TrueHD + atmos"_s) << u"TrueHD Atmos"_s;
    QTest::newRow("aac with an Atmos profile stays AAC") << u"aac"_s << atmos << u"AAC"_s;
    QTest::newRow("dts without profile gives DTS") << u"dts"_s << none << u"DTS"_s;
    QTest::newRow("a DTS:X profile gives DTS-X") << u"dts"_s << std::optional(u"DTS:X"_s) << u"DTS-X"_s;
    // The profile holds both marks, and DTS:X has to be tested before DTS-HD MA for this result.
    QTest::newRow("DTS:X is looked for first") << u"dts"_s << std::optional(u"DTS-HD MA + DTS:X IMAX"_s) << u"DTS-X"_s;
    QTest::newRow("a DTS-HD MA profile gives DTS-HD MA") << u"dts"_s << std::optional(u"DTS-HD MA"_s) << u"DTS-HD MA"_s;
    // "DTS-HD HRA" contains DTS-HD but not DTS-HD MA. The longer mark must be tried first, or a
    // Master Audio track would end as plain DTS-HD.
    QTest::newRow("a DTS-HD HRA profile gives DTS-HD") << u"dts"_s << std::optional(u"DTS-HD HRA"_s) << u"DTS-HD"_s;
    QTest::newRow("a DTS-ES profile gives DTS-ES") << u"dts"_s << std::optional(u"DTS-ES"_s) << u"DTS-ES"_s;
    QTest::newRow("another DTS profile gives DTS") << u"dts"_s << std::optional(u"DTS 96/24"_s) << u"DTS"_s;
    // Unlike Atmos, the DTS marks are searched with their letter case, so this profile is treated
    // as an unknown one.
    QTest::newRow("DTS profiles are read with exact letters") << u"dts"_s << std::optional(u"dts-hd ma"_s) << u"DTS"_s;
    // The codec is lowered before it is compared while the profile is not, so the two columns
    // follow different rules.
    QTest::newRow("an upper-case DTS codec reads its profile")
        << u"DTS"_s << std::optional(u"DTS-HD MA"_s) << u"DTS-HD MA"_s;
    QTest::newRow("aac gives AAC") << u"aac"_s << std::optional(u"LC"_s) << u"AAC"_s;
    QTest::newRow("flac gives FLAC") << u"flac"_s << none << u"FLAC"_s;
    QTest::newRow("mp3 gives MP3") << u"mp3"_s << none << u"MP3"_s;
    QTest::newRow("mp2 gives MP2") << u"mp2"_s << none << u"MP2"_s;
    QTest::newRow("opus gives Opus") << u"opus"_s << none << u"Opus"_s;
    QTest::newRow("vorbis gives Vorbis") << u"vorbis"_s << none << u"Vorbis"_s;
    QTest::newRow("pcm_s16le gives PCM") << u"pcm_s16le"_s << none << u"PCM"_s;
    // pcm counts as a prefix and in any letter case, so the sample formats behind it all give the
    // same token.
    QTest::newRow("PCM_S24LE gives PCM") << u"PCM_S24LE"_s << none << u"PCM"_s;
    QTest::newRow("pcm alone gives PCM") << u"pcm"_s << none << u"PCM"_s;
    // Only a codec that starts with pcm is PCM; one that merely contains it takes the general
    // path.
    QTest::newRow("a codec that only contains pcm is upper-cased") << u"xpcm"_s << none << u"XPCM"_s;
    QTest::newRow("any other codec is upper-cased") << u"alac"_s << atmos << u"ALAC"_s;
    // Apart from pcm, names are matched whole, so "mp3float" is unknown and is put in upper case.
    QTest::newRow("mp3float is no MP3") << u"mp3float"_s << none << u"MP3FLOAT"_s;
    QTest::newRow("an empty codec gives the empty text") << u""_s << atmos << u""_s;
}

void TestMediaAnalyzer::audioCodecToken()
{
    QFETCH(QString, codec);
    QFETCH(std::optional<QString>, profile);
    QFETCH(QString, token);

    QCOMPARE(MediaAnalyzer::audioCodecToken(track([&](Audio& a) {
        a.codec = codec;
        a.profile = profile;
    })),
        token);
}

void TestMediaAnalyzer::channelsToken_data()
{
    QTest::addColumn<std::optional<QString>>("layout");
    QTest::addColumn<std::optional<qint64>>("channels");
    QTest::addColumn<std::optional<QString>>("token");

    const std::optional<QString> noLayout;
    // Many rows set both layout and count to values that disagree, such as mono with 2 channels,
    // to show which of the two was read.
    const std::optional<qint64> noCount;
    const std::optional<QString> nothing;
    const auto text = [](const QString& value) { return std::optional(value); };
    const auto count = [](qint64 value) { return std::optional(value); };

    // The layout first.
    QTest::newRow("mono gives 1.0") << text(u"mono"_s) << count(2) << text(u"1.0"_s);
    QTest::newRow("stereo gives 2.0") << text(u"stereo"_s) << noCount << text(u"2.0"_s);
    // The first three characters are taken when they are digit, dot, digit, which cuts "(side)"
    // from the token.
    QTest::newRow("5.1(side) gives 5.1") << text(u"5.1(side)"_s) << count(6) << text(u"5.1"_s);
    QTest::newRow("7.1 gives 7.1") << text(u"7.1"_s) << noCount << text(u"7.1"_s);
    QTest::newRow("3.0(back) gives 3.0 whatever the count") << text(u"3.0(back)"_s) << count(6) << text(u"3.0"_s);
    // Fewer than three characters cannot hold the pattern, so the length must be checked before
    // they are read.
    QTest::newRow("a layout of two characters falls to the count") << text(u"5."_s) << count(6) << text(u"5.1"_s);
    // The second character of "22.2" is a digit and not a dot, so the layout is passed over and 24
    // channels give "24ch".
    QTest::newRow("22.2 does not begin with digit, dot, digit and falls to the count")
        << text(u"22.2"_s) << count(24) << text(u"24ch"_s);
    QTest::newRow("5x1 falls to the count") << text(u"5x1"_s) << count(6) << text(u"5.1"_s);
    QTest::newRow("quad falls to the count") << text(u"quad"_s) << count(4) << text(u"4ch"_s);
    QTest::newRow("an empty layout falls to the count") << text(u""_s) << count(2) << text(u"2.0"_s);
    // The result is absent and not an empty text, which is how analyze knows to keep the name's
    // channels.
    QTest::newRow("an unknown layout without count gives nothing") << text(u"quad"_s) << noCount << nothing;
    QTest::newRow("neither layout nor count gives nothing") << noLayout << noCount << nothing;

    // The count.
    QTest::newRow("1 channel gives 1.0") << noLayout << count(1) << text(u"1.0"_s);
    QTest::newRow("2 channels give 2.0") << noLayout << count(2) << text(u"2.0"_s);
    // For 3, 6, 7 and 8 channels the last one is written behind the dot, so 3 gives 2.1 and 8
    // gives 7.1. Other counts above 2 have no such form and get "ch" after the number.
    QTest::newRow("3 channels give 2.1") << noLayout << count(3) << text(u"2.1"_s);
    QTest::newRow("4 channels give 4ch") << noLayout << count(4) << text(u"4ch"_s);
    QTest::newRow("5 channels give 5ch") << noLayout << count(5) << text(u"5ch"_s);
    QTest::newRow("6 channels give 5.1") << noLayout << count(6) << text(u"5.1"_s);
    QTest::newRow("7 channels give 6.1") << noLayout << count(7) << text(u"6.1"_s);
    QTest::newRow("8 channels give 7.1") << noLayout << count(8) << text(u"7.1"_s);
    QTest::newRow("10 channels give 10ch") << noLayout << count(10) << text(u"10ch"_s);
    // A count of zero is still a count: it is printed and not taken for a missing value.
    QTest::newRow("0 channels give 0ch") << noLayout << count(0) << text(u"0ch"_s);
}

void TestMediaAnalyzer::channelsToken()
{
    QFETCH(std::optional<QString>, layout);
    QFETCH(std::optional<qint64>, channels);
    QFETCH(std::optional<QString>, token);

    QCOMPARE(MediaAnalyzer::channelsToken(track([&](Audio& a) {
        a.channels = channels;
        a.channelLayout = layout;
    })),
        token);
}

void TestMediaAnalyzer::episodeTitleFromProbe_data()
{
    QTest::addColumn<std::optional<QString>>("probeTitle");
    QTest::addColumn<QString>("parsedTitle");
    QTest::addColumn<std::optional<QString>>("expected");

    const std::optional<QString> nothing;
    const auto text = [](const QString& value) { return std::optional(value); };

    // No title.
    QTest::newRow("no probe title gives nothing") << nothing << u"La Serie"_s << nothing;
    // The parsed title is empty as well, so an empty prefix on an empty text must not yield a
    // present but empty result.
    QTest::newRow("an empty probe title gives nothing") << text(u""_s) << u""_s << nothing;
    QTest::newRow("a probe title of white space gives nothing") << text(u" \n\t "_s) << u""_s << nothing;

    // Without the parsed title in front, the whole trimmed title is the candidate.
    QTest::newRow("without parsed title the probe title is the episode title")
        << text(u"La notte del faro"_s) << u""_s << text(u"La notte del faro"_s);
    QTest::newRow("the probe title is trimmed of white space and line breaks")
        << text(u"  La notte del faro \r\n"_s) << u""_s << text(u"La notte del faro"_s);
    // Separators are trimmed only after a prefix has been cut; this title keeps both hyphens.
    QTest::newRow("without the parsed title in front separators are kept")
        << text(u"- Pilot -"_s) << u""_s << text(u"- Pilot -"_s);
    // The comparison must cope with a title shorter than the prefix; here it fails and the whole
    // title stays the candidate.
    QTest::newRow("a probe title shorter than the parsed title is the candidate")
        << text(u"La"_s) << u"La Serie"_s << text(u"La"_s);

    // The parsed title in front.
    QTest::newRow("the text after the series title and a hyphen")
        << text(u"La Serie - La notte del faro"_s) << u"La Serie"_s << text(u"La notte del faro"_s);
    QTest::newRow("the series title alone gives nothing") << text(u"La Serie"_s) << u"La Serie"_s << nothing;
    // Trimming removes the hyphen left after the cut, and a candidate with no text becomes
    // nothing, not an empty title.
    QTest::newRow("the series title and a hyphen give nothing") << text(u"La Serie - "_s) << u"La Serie"_s << nothing;
    // Both sides are folded before they are compared, and the cut has to fall at the right place
    // in the unfolded title.
    QTest::newRow("the prefix ignores letter case and diacritics")
        << text(u"la série - La notte"_s) << u"La Serie"_s << text(u"La notte"_s);
    QTest::newRow("the prefix ignores diacritics of the parsed title")
        << text(u"LA SERIE: Pilot"_s) << u"La Série"_s << text(u"Pilot"_s);
    // White space goes before the prefix is looked for; in the other order the two leading spaces
    // would hide it.
    QTest::newRow("a title trimmed first still starts with the series title")
        << text(u"  La Serie - Pilot\n"_s) << u"La Serie"_s << text(u"Pilot"_s);
    // After the cut "._-: Pilot -._:" is left, and the separators go from both ends in any mix and
    // number.
    QTest::newRow("spaces, hyphens, colons, dots and underscores are trimmed at both ends")
        << text(u"La Serie._-: Pilot -._:"_s) << u"La Serie"_s << text(u"Pilot"_s);
    QTest::newRow("other punctuation after the series title is kept")
        << text(u"La Serie (Pilot)"_s) << u"La Serie"_s << text(u"(Pilot)"_s);
    QTest::newRow("a dash that is not a hyphen is kept")
        << text(u"La Serie—Pilot"_s) << u"La Serie"_s << text(u"—Pilot"_s);
    // The tab stops the trimming and stays in the result. analyze removes it later, when it stores
    // the title.
    QTest::newRow("a tab after the separator is not trimmed")
        << text(u"La Serie -\tPilot"_s) << u"La Serie"_s << text(u"\tPilot"_s);

    // A letter or digit right after the prefix: only part of a longer word.
    QTest::newRow("a letter after the prefix keeps the whole title")
        << text(u"La Seriously good"_s) << u"La Serie"_s << text(u"La Seriously good"_s);
    // The s after "La Serie" makes this a longer word, so nothing is cut and the closing dot is
    // not trimmed either.
    QTest::newRow("the whole title is kept with its dots")
        << text(u"La Series."_s) << u"La Serie"_s << text(u"La Series."_s);
    // "Serie 2" is a prefix of "Serie 24" only as text: the 4 that follows shows another number,
    // so the title is kept whole.
    QTest::newRow("a digit after the prefix keeps the whole title")
        << text(u"Serie 24 - Pilot"_s) << u"Serie 2"_s << text(u"Serie 24 - Pilot"_s);
    // The unit after the prefix is judged as a Unicode letter; a test for ASCII alone would cut
    // here and leave "ña".
    QTest::newRow("a letter outside ASCII after the prefix keeps the whole title")
        << text(u"La Serieña"_s) << u"La Serie"_s << text(u"La Serieña"_s);

    // The candidate is parsed as a stem.
    QTest::newRow("a file name gives nothing") << text(u"Film.2020.1080p.x264"_s) << u""_s << nothing;
    // The prefix is cut first, then "Pilot 1080p" is parsed. The resolution found there makes the
    // whole text count as a file name, and "Pilot" is not rescued from it.
    QTest::newRow("a resolution gives nothing") << text(u"La Serie - Pilot 1080p"_s) << u"La Serie"_s << nothing;
    QTest::newRow("a source gives nothing") << text(u"Pilot BDRip"_s) << u""_s << nothing;
    QTest::newRow("a video codec gives nothing") << text(u"Pilot x265"_s) << u""_s << nothing;
    QTest::newRow("an audio codec gives nothing") << text(u"Pilot DTS"_s) << u""_s << nothing;
    // "Pilot ITA" alone is accepted further down, so it is the audio codec read from Atmos that
    // turns this one away.
    QTest::newRow("Atmos after a strong language gives an audio codec and so nothing")
        << text(u"Pilot ITA Atmos"_s) << u""_s << nothing;
    // The parser does not take WEB for a source in this place, so the refusal, which depends on
    // what the parse finds, does not happen.
    QTest::newRow("a weak source inside the title is no source")
        << text(u"Pilot WEB"_s) << u""_s << text(u"Pilot WEB"_s);
    QTest::newRow("a weak audio codec inside the title is no codec")
        << text(u"Magnum Opus"_s) << u""_s << text(u"Magnum Opus"_s);
    // Resolution, source, video codec and audio codec are what refuse a title. HDR, languages and
    // years, in this and the next two rows, are left in its text.
    QTest::newRow("an HDR token does not make a file name") << text(u"Pilot HDR"_s) << u""_s << text(u"Pilot HDR"_s);
    QTest::newRow("a language does not make a file name") << text(u"Pilot ITA"_s) << u""_s << text(u"Pilot ITA"_s);
    QTest::newRow("a year does not make a file name") << text(u"Pilot 2019"_s) << u""_s << text(u"Pilot 2019"_s);
    // If x264 were split off as an extension, the parse would see just "Pilot" and accept it; read
    // as a stem, the codec is found.
    QTest::newRow("no extension is split off, so a codec after the last dot counts")
        << text(u"Pilot.x264"_s) << u""_s << nothing;
    // Once the parse finds an episode, its episode title is returned in place of the candidate, so
    // the S01E02 in front is gone.
    QTest::newRow("an episode gives the episode title of that parse")
        << text(u"S01E02 - La notte del faro"_s) << u""_s << text(u"La notte del faro"_s);
    // Two steps work together: the series title is cut, then "S01E02 - La notte" is parsed and
    // gives its episode title.
    QTest::newRow("an episode after the series title gives that parse's episode title")
        << text(u"La Serie - S01E02 - La notte"_s) << u"La Serie"_s << text(u"La notte"_s);
    QTest::newRow("an episode written 1x02 gives that parse's episode title")
        << text(u"1x02 Pilot"_s) << u""_s << text(u"Pilot"_s);
    // The candidate is taken as a stem here too, so ".mkv" stays part of the title.
    QTest::newRow("no extension is split off the episode title")
        << text(u"S01E02 La notte.mkv"_s) << u""_s << text(u"La notte.mkv"_s);
    QTest::newRow("an episode without episode title gives nothing") << text(u"S01E02"_s) << u""_s << nothing;
    // The title does not begin with "La Serie", so it is parsed whole. An episode without a title
    // of its own gives nothing, not the candidate text.
    QTest::newRow("an episode at the end gives nothing") << text(u"Altra Serie S01E02"_s) << u"La Serie"_s << nothing;
}

void TestMediaAnalyzer::episodeTitleFromProbe()
{
    QFETCH(std::optional<QString>, probeTitle);
    QFETCH(QString, parsedTitle);
    QFETCH(std::optional<QString>, expected);

    // Both sides are optionals, so a present but empty title would not pass for nothing; shown()
    // keeps the two apart in the message.
    QCOMPARE(MediaAnalyzer::episodeTitleFromProbe(probeTitle, parsedTitle), expected);
}

// Runs without an application object, which is enough here as the tests only call functions on
// plain values.
QTEST_APPLESS_MAIN(TestMediaAnalyzer)
#include "tst_mediaanalyzer.moc"
