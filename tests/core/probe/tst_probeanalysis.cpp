// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "probe/ffprobe.h"
#include "videofixtures.h"

#include <QFileInfo>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Checks what the real ffprobe reports for small sample videos, and what the analyzer concludes
// from such a report together with a file name. Each test has PROBE_OR_SKIP make a video and fill
// a ProbeResult; the stream, track and title tests compare it directly, while analysis() first
// merges it with a parsed name. Most comparisons go through the shown() overloads, so a failure
// prints readable text and a missing value differs from an empty one. An Expectation without an
// origin demands that the analysis recorded none for that field.
struct Expectation
{
    MediaField field;
    QString value;
    std::optional<ValueOrigin> origin;
};

using Expectations = QList<Expectation>;

// Used both for the executable check and for the run, so the skip decision concerns the same
// binary that is started.
QString ffprobePath()
{
    return u"/usr/bin/ffprobe"_s;
}

// The quotes keep a present but empty string, shown as "", apart from a missing one, shown as the
// bare word absent.
QString shown(const std::optional<QString>& text)
{
    return text ? u"\"%1\""_s.arg(*text) : u"absent"_s;
}

QString shown(const std::optional<qint64>& number)
{
    return number ? QString::number(*number) : u"absent"_s;
}

// The switch covers three origins and ends in Q_UNREACHABLE, so a new ValueOrigin needs its own
// case here; falling through would be undefined behaviour.
QString shown(std::optional<ValueOrigin> origin)
{
    if (!origin)
        return u"no origin"_s;
    switch (*origin) {
    case ValueOrigin::name:
        return u"name"_s;
    case ValueOrigin::file:
        return u"file"_s;
    case ValueOrigin::manual:
        return u"manual"_s;
    }
    Q_UNREACHABLE();
}

// Passing all six texts to one arg() call replaces the markers in a single pass, so a percent sign
// inside a value is not taken for a marker. A track may read: eac3 profile absent, 6 channels
// "5.1(side)", language "eng", not default.
QString shown(const ProbeResult::Audio& track)
{
    return u"%1 profile %2, %3 channels %4, language %5, %6"_s.arg(track.codec, shown(track.profile),
        shown(track.channels), shown(track.channelLayout), shown(track.language),
        track.isDefault ? u"default"_s : u"not default"_s);
}

QString shown(MediaField field, const QString& value, std::optional<ValueOrigin> origin)
{
    return u"%1 \"%2\" (%3)"_s.arg(MediaFields::rawValue(field), value, shown(origin));
}

} // namespace

// Lets QTest carry these types in data columns. The macro has to stand at global scope, hence
// after the anonymous namespace has closed.
Q_DECLARE_METATYPE(Video)
Q_DECLARE_METATYPE(Expectations)

// Makes the video and probes it with the real ffprobe; the test is skipped when either is missing.
#define PROBE_OR_SKIP(result, video)                                                                                   \
    ProbeResult result;                                                                                                \
    {                                                                                                                  \
        const VideoFixture fixture = videoFixture(video);                                                              \
        if (!fixture.isMade())                                                                                         \
            QSKIP(qPrintable(fixture.error));                                                                          \
        if (!QFileInfo(ffprobePath()).isExecutable())                                                                  \
            QSKIP("/usr/bin/ffprobe is not installed");                                                                \
        const Expected<ProbeResult, ProbeError> probed = FFProbe::run(fixture.path, ffprobePath());                    \
        if (!probed)                                                                                                   \
            QFAIL(qPrintable(u"ffprobe gave no result: "_s + probed.error().message()));                               \
        result = probed.value();                                                                                       \
    }

class TestProbeAnalysis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each private slot as a test, except that a slot ending in _data supplies the
    // rows for the slot of the same name without that ending. Renaming one of a pair means
    // renaming both.
    void videoStream_data();
    void videoStream();
    void audioTracks();
    void subtitleLanguages();
    void containerTitle();
    void analysis_data();
    void analysis();
};

// The text columns hold what shown() returns, quotes included, so that a row can also demand the
// unquoted absent.
void TestProbeAnalysis::videoStream_data()
{
    QTest::addColumn<Video>("video");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<QString>("transfer");

    // ffprobe prints a tag of four zero bytes this way, so the result holds a real string and not
    // a missing value.
    const QString noTag = u"\"[0][0][0][0]\""_s;
    QTest::newRow("HEVC 10-bit with PQ transfer") << Video::hevcPq << u"\"hevc\""_s << noTag << qint64(1920)
                                                  << qint64(800) << u"\"yuv420p10le\""_s << u"\"smpte2084\""_s;
    QTest::newRow("H.264 8-bit with BT.709 transfer")
        << Video::h264 << u"\"h264\""_s << noTag << qint64(640) << qint64(360) << u"\"yuv420p\""_s << u"\"bt709\""_s;
    QTest::newRow("MPEG-4 part 2 tagged XVID, without a transfer")
        << Video::xvid << u"\"mpeg4\""_s << u"\"XVID\""_s << qint64(320) << qint64(240) << u"\"yuv420p\""_s
        << u"absent"_s;
    QTest::newRow("a cover picture is passed over for the real video")
        << Video::coverPicture << u"\"h264\""_s << u"\"avc1\""_s << qint64(320) << qint64(240) << u"\"yuv420p\""_s
        << u"absent"_s;
}

void TestProbeAnalysis::videoStream()
{
    QFETCH(Video, video);
    QFETCH(QString, codec);
    QFETCH(QString, tag);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QString, pixelFormat);
    QFETCH(QString, transfer);

    // QSKIP and QFAIL return from the function they stand in, so as a macro they end this test
    // itself; inside a helper function they would only leave the helper.
    PROBE_OR_SKIP(result, video);
    QCOMPARE(shown(result.videoCodec), codec);
    QCOMPARE(shown(result.videoCodecTag), tag);
    // Comparing as text lets a missing width fail as absent against 1920, with no need to
    // dereference an empty optional.
    QCOMPARE(shown(result.width), QString::number(width));
    QCOMPARE(shown(result.height), QString::number(height));
    QCOMPARE(shown(result.pixelFormat), pixelFormat);
    QCOMPARE(shown(result.colorTransfer), transfer);
    QVERIFY(!result.hasDolbyVision);
}

void TestProbeAnalysis::audioTracks()
{
    PROBE_OR_SKIP(result, Video::twoAudioTracks);
    QStringList tracks;
    for (const ProbeResult::Audio& track : result.audio)
        tracks << shown(track);
    // The initializers follow the member order of ProbeResult::Audio. The default track comes
    // second, so the list comparison also checks that stream order is kept.
    const ProbeResult::Audio eac3{u"eac3"_s, std::nullopt, 6, u"5.1(side)"_s, u"eng"_s, false};
    const ProbeResult::Audio aac{u"aac"_s, u"LC"_s, 2, u"stereo"_s, u"ita"_s, true};
    QCOMPARE(tracks, QStringList({shown(eac3), shown(aac)}));
}

void TestProbeAnalysis::subtitleLanguages()
{
    PROBE_OR_SKIP(result, Video::subtitles);
    QCOMPARE(result.subtitleLanguages, QStringList{u"ita"_s});
}

void TestProbeAnalysis::containerTitle()
{
    PROBE_OR_SKIP(result, Video::titled);
    QCOMPARE(shown(result.title), u"\"La Serie - La notte del faro\""_s);
}

// Only the fields listed in a row are checked. An empty value paired with none demands that the
// field is blank and has no recorded origin.
void TestProbeAnalysis::analysis_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Video>("video");
    QTest::addColumn<Expectations>("expected");

    using F = MediaField;
    const std::optional<ValueOrigin> none;
    const auto name = ValueOrigin::name;
    const auto file = ValueOrigin::file;

    // The picture is 1920x800, so 1080p cannot come from the height alone.
    QTest::newRow("a 720p x264 name on a 1920-wide 10-bit PQ HEVC file takes codec, size, depth and HDR from the file")
        << u"La.Serie.S01E02.720p.x264.mkv"_s << Video::hevcPq
        << Expectations{{F::titolo, u"La Serie"_s, name}, {F::stagione, u"01"_s, name}, {F::episodio, u"02"_s, name},
               {F::video, u"HEVC"_s, file}, {F::risoluzione, u"1080p"_s, file}, {F::bit, u"10bit"_s, file},
               {F::hdr, u"HDR"_s, file}};
    // The origin is file although the spelling comes from the name, because the file confirmed the
    // value.
    QTest::newRow("x265 and 1080i in the name agree with the HEVC 1920x800 file and keep their spelling")
        << u"Film.2020.1080i.x265.mkv"_s << Video::hevcPq
        << Expectations{{F::anno, u"2020"_s, name}, {F::video, u"x265"_s, file}, {F::risoluzione, u"1080i"_s, file}};
    QTest::newRow("HDR and 10bit in the name are dropped for an 8-bit BT.709 file")
        << u"Film.2020.HDR.10bit.x264.mkv"_s << Video::h264
        << Expectations{{F::hdr, QString(), none}, {F::bit, QString(), none}, {F::video, u"x264"_s, file},
               {F::risoluzione, u"360p"_s, file}};
    QTest::newRow("an MPEG-4 file tagged XVID is XviD")
        << u"Film.2020.avi"_s << Video::xvid
        << Expectations{{F::video, u"XviD"_s, file}, {F::risoluzione, u"240p"_s, file}};
    QTest::newRow("the cover picture gives neither the codec nor the size")
        << u"Film.2020.mp4"_s << Video::coverPicture
        << Expectations{{F::video, u"H264"_s, file}, {F::risoluzione, u"240p"_s, file}};
    // The second track is the default, so its AAC and two channels win, giving 2.0, while lingue
    // lists both tracks in stream order.
    QTest::newRow("the default track gives codec and channels, every track its language")
        << u"Film.2020.ITA.DTS.mkv"_s << Video::twoAudioTracks
        << Expectations{{F::audio, u"AAC"_s, file}, {F::canali, u"2.0"_s, file}, {F::lingue, u"eng ita"_s, file},
               {F::lingua, u"eng"_s, none}};
    QTest::newRow("subtitles from the file replace those of the name")
        << u"Film.2020.Sub.Eng.mkv"_s << Video::subtitles << Expectations{{F::sottotitoli, u"ita"_s, file}};
    // The container title is "La Serie - La notte del faro"; the part after the series title
    // remains as the episode title.
    QTest::newRow("the container title after the series title gives the episode title")
        << u"La.Serie.S01E02.mkv"_s << Video::titled
        << Expectations{{F::titolo, u"La Serie"_s, name}, {F::episodio, u"02"_s, name},
               {F::titoloepisodio, u"La notte del faro"_s, file}};
    QTest::newRow("an episode title from the name is kept over the container title")
        << u"La.Serie.S01E02.Il.ritorno.mkv"_s << Video::titled
        << Expectations{{F::titoloepisodio, u"Il ritorno"_s, name}};
    QTest::newRow("a name without an episode takes no episode title from the container title")
        << u"La.Serie.2020.mkv"_s << Video::titled << Expectations{{F::titoloepisodio, QString(), none}};
}

void TestProbeAnalysis::analysis()
{
    QFETCH(QString, name);
    QFETCH(Video, video);
    QFETCH(Expectations, expected);

    PROBE_OR_SKIP(probe, video);
    const MediaInfo info = MediaAnalyzer::analyze(FilenameParser::parse(name), probe);
    QStringList got;
    QStringList wanted;
    for (const Expectation& expectation : expected) {
        // A lookup with constFind tells a field without an origin from one that has one, which a
        // plain value lookup would hide behind a default.
        const auto origin = info.origins.constFind(expectation.field);
        got << shown(expectation.field, info.value(expectation.field),
            origin == info.origins.constEnd() ? std::nullopt : std::optional<ValueOrigin>(*origin));
        wanted << shown(expectation.field, expectation.value, expectation.origin);
    }
    // Both lists grow in the same loop, so they have equal length and a mismatch points to the
    // index of the differing expectation.
    QCOMPARE(got, wanted);
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProbeAnalysis)
#include "tst_probeanalysis.moc"
