// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe/ffprobe.h"
#include "probe/proberesult.h"

#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

using Audio = ProbeResult::Audio;

// The tests keep values of these types in data columns, where addColumn and QFETCH handle them
// through Qt's meta-type system. The macro has to stand at global scope, hence before the unnamed
// namespace.
Q_DECLARE_METATYPE(ProbeResult)
Q_DECLARE_METATYPE(std::optional<ProbeResult>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Results are built by setting only the fields a case is about; every other one keeps its empty value.
ProbeResult probe(const std::function<void(ProbeResult&)>& fill)
{
    // Starts from a default-constructed result, so a field that a case leaves alone is still
    // compared, as empty: a decoder that fills in one value too many fails just like one that
    // misses a value.
    ProbeResult result;
    fill(result);
    return result;
}

// The counterpart of probe for one audio track. It is called inside the function given to probe,
// to build the entries of the audio list.
Audio track(const std::function<void(Audio&)>& fill)
{
    Audio audio;
    fill(audio);
    return audio;
}

// Turns an optional text into a form for failure messages in which an empty text, printed as a
// pair of quotes, can be told from no text, printed as the word absent. Several cases differ in
// just that.
QString shown(const std::optional<QString>& text)
{
    return text ? u'"' + *text + u'"' : u"absent"_s;
}

// The same for numbers: 0 prints as 0 and only a missing number prints as absent, so a height of 0
// is not mistaken for an unknown height.
QString shown(const std::optional<qint64>& number)
{
    return number ? QString::number(*number) : u"absent"_s;
}

// Puts a result on one line for failure messages, with the audio tracks and subtitle languages in
// their stored order, since order is part of what the cases check. A field added to ProbeResult
// has to be added here too, or two results that differ only in it will print alike.
QString describe(const ProbeResult& result)
{
    QStringList audio;
    for (const Audio& track : result.audio) {
        audio.append(u"{codec \""_s + track.codec + u"\" profile "_s + shown(track.profile) + u" channels "_s
            + shown(track.channels) + u" layout "_s + shown(track.channelLayout) + u" language "_s
            + shown(track.language) + (track.isDefault ? u" default}"_s : u"}"_s));
    }
    return u"codec "_s + shown(result.videoCodec) + u" tag "_s + shown(result.videoCodecTag) + u" size "_s
        + shown(result.width) + u'x' + shown(result.height) + u" pixels "_s + shown(result.pixelFormat)
        + u" transfer "_s + shown(result.colorTransfer) + (result.hasDolbyVision ? u" DV"_s : u" no DV"_s)
        + u" audio ["_s + audio.join(u", ") + u"] subtitles ["_s + result.subtitleLanguages.join(u", ") + u"] title "_s
        + shown(result.title);
}

// For messages only: any error prints as unreadable, whatever its kind. The kind itself is checked
// by isUnreadable.
QString described(const Expected<ProbeResult, ProbeError>& decoded)
{
    return decoded ? describe(*decoded) : u"unreadable"_s;
}

// Holds only for a failure of exactly this kind; a success or another error gives false. The order
// of the two tests matters, because error() may be asked for only when there is no value.
bool isUnreadable(const Expected<ProbeResult, ProbeError>& decoded)
{
    return !decoded && decoded.error().kind() == ProbeError::Case::unreadable;
}

// What ffprobe prints for a film with a cover picture, two audio tracks and subtitles, as it
// lays the text out.
const QByteArray realOutput = R"json({
    "streams": [
        {
            "index": 0,
            "codec_name": "mjpeg",
            "codec_type": "video",
            "width": 600,
            "height": 900,
            "pix_fmt": "yuvj420p",
            "disposition": {
                "default": 0,
                "attached_pic": 1
            },
            "tags": {
                "filename": "cover.jpg",
                "mimetype": "image/jpeg"
            }
        },
        {
            "index": 1,
            "codec_name": "hevc",
            "codec_long_name": "H.265 / HEVC (High Efficiency Video Coding)",
            "profile": "Main 10",
            "codec_type": "video",
            "codec_tag_string": "[0][0][0][0]",
            "codec_tag": "0x0000",
            "width": 3840,
            "height": 1608,
            "coded_width": 3840,
            "coded_height": 1608,
            "pix_fmt": "yuv420p10le",
            "level": 153,
            "color_range": "tv",
            "color_transfer": "smpte2084",
            "r_frame_rate": "24000/1001",
            "disposition": {
                "default": 1,
                "attached_pic": 0
            },
            "tags": {
                "language": "ita",
                "DURATION": "01:52:10.125000000"
            },
            "side_data_list": [
                {
                    "side_data_type": "DOVI configuration record",
                    "dv_version_major": 1,
                    "dv_profile": 8
                }
            ]
        },
        {
            "index": 2,
            "codec_name": "eac3",
            "profile": "Dolby Digital Plus + Dolby Atmos",
            "codec_type": "audio",
            "sample_rate": "48000",
            "channels": 6,
            "channel_layout": "5.1(side)",
            "bit_rate": "768000",
            "disposition": {
                "default": 0,
                "forced": 0
            },
            "tags": {
                "language": "eng",
                "title": "Atmos"
            }
        },
        {
            "index": 3,
            "codec_name": "dts",
            "profile": "DTS-HD MA",
            "codec_type": "audio",
            "channels": 8,
            "channel_layout": "7.1",
            "disposition": {
                "default": 1,
                "forced": 0
            },
            "tags": {
                "language": "ita"
            }
        },
        {
            "index": 4,
            "codec_name": "subrip",
            "codec_type": "subtitle",
            "disposition": {
                "default": 0,
                "forced": 1
            },
            "tags": {
                "language": "ita",
                "title": "Forzati"
            }
        },
        {
            "index": 5,
            "codec_name": "hdmv_pgs_subtitle",
            "codec_type": "subtitle",
            "tags": {
                "language": "eng"
            }
        }
    ],
    "format": {
        "filename": "/Volumes/Film/Il.Faro.2021.2160p.mkv",
        "nb_streams": 6,
        "format_name": "matroska,webm",
        "duration": "6730.125000",
        "size": "21474836480",
        "tags": {
            "title": "Il Faro",
            "encoder": "libebml v1.4.2 + libmatroska v1.6.4"
        }
    }
})json"_ba;

// The result expected from realOutput. Stream 0 is marked as attached picture and leaves no trace,
// stream 1 gives the video values, streams 2 and 3 the audio tracks, and streams 4 and 5 the
// subtitle languages. When realOutput changes, this has to change with it.
ProbeResult realResult()
{
    return probe([](ProbeResult& r) {
        r.videoCodec = u"hevc"_s;
        r.videoCodecTag = u"[0][0][0][0]"_s;
        r.width = 3840;
        r.height = 1608;
        r.pixelFormat = u"yuv420p10le"_s;
        r.colorTransfer = u"smpte2084"_s;
        // Comes from the side data entry of stream 1, whose type contains DOVI.
        r.hasDolbyVision = true;
        r.audio = {track([](Audio& a) {
                       a.codec = u"eac3"_s;
                       a.profile = u"Dolby Digital Plus + Dolby Atmos"_s;
                       a.channels = 6;
                       a.channelLayout = u"5.1(side)"_s;
                       a.language = u"eng"_s;
                   }),
            track([](Audio& a) {
                a.codec = u"dts"_s;
                a.profile = u"DTS-HD MA"_s;
                a.channels = 8;
                a.channelLayout = u"7.1"_s;
                a.language = u"ita"_s;
                // Only the second track has a default disposition of 1. The first keeps false, so
                // being first in the list does not make a track the default.
                a.isDefault = true;
            })};
        // Taken from the language tags of streams 4 and 5, in that order. The forced disposition
        // and the title of stream 4 have no influence.
        r.subtitleLanguages = {u"ita"_s, u"eng"_s};
        // The title under format. The titles of single streams, Atmos and Forzati, must not end up
        // here.
        r.title = u"Il Faro"_s;
    });
}

// Joins the part to itself the given number of times; zero times gives an empty array. The full
// size is reserved first, so that building texts of a hundred megabytes does not reallocate again
// and again.
QByteArray repeated(const QByteArray& part, qsizetype times)
{
    QByteArray text;
    text.reserve(part.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        text.append(part);
    return text;
}

// 100 MiB, or 104,857,600 bytes. In manyStreams it is the size aimed at for the repeated streams,
// in hugeTitle the exact length of the title.
constexpr qsizetype hugeSize = 100 * 1024 * 1024;
// Deep enough that a reader which calls itself once per level could use up its stack: with 100
// bytes per call, 100,000 levels already take about 10 MB.
constexpr qsizetype deepLevels = 100'000;

} // namespace

// QCOMPARE finds this overload through the type of its argument and uses it to print both sides
// when they differ. It therefore has to stay in the namespace of ProbeResult and not in the
// unnamed one above. The returned text is allocated on the heap, and Qt Test releases it.
char* toString(const ProbeResult& result)
{
    return QTest::toString(describe(result));
}

// Qt Test runs each function whose name ends in _data first, to fill a table, and then runs its
// partner once per row. The tables split the input by outcome: decode takes what must be accepted,
// unreadable what must be refused, and hostileInput what may be refused but must not be decoded
// wrongly. The functions without a table build their own input.
class TestFFProbeDecode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
    void lenientProfile_data();
    void lenientProfile();
    void unreadable_data();
    void unreadable();
    void truncatedOutput();
    void hostileInput_data();
    void hostileInput();
    void hugeTitle();
    void manyStreams();
    void manySubtitleLanguages();
};

// Each row pairs a JSON text with the one result that decoding must give. The rows are complete
// expectations: a field not set in a row has to come out empty. What must be refused belongs in
// unreadable_data instead.
void TestFFProbeDecode::decode_data()
{
    // QFETCH looks columns up by these names, so they have to match the variable names in
    // decode().
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<ProbeResult>("expected");

    QTest::newRow("a real output with a cover picture, two audio tracks and two subtitles")
        << realOutput << realResult();
    // Neither streams nor format is required: without them the decoding still succeeds, with
    // nothing in the result.
    QTest::newRow("an empty object gives an empty result") << "{}"_ba << ProbeResult{};
    QTest::newRow("white space around the document is allowed") << " \n\t{}\r\n "_ba << ProbeResult{};
    QTest::newRow("an empty list of streams gives an empty result") << R"({"streams": []})"_ba << ProbeResult{};

    // Choosing the video stream.
    QTest::newRow("a cover picture first gives the values of the real video after it")
        << R"({"streams": [
               {"codec_type": "video", "codec_name": "mjpeg", "codec_tag_string": "[0][0][0][0]", "width": 600,
                "height": 900, "pix_fmt": "yuvj420p", "color_transfer": "bt709", "disposition": {"attached_pic": 1},
                "side_data_list": [{"side_data_type": "DOVI configuration record"}]},
               {"codec_type": "video", "codec_name": "h264", "codec_tag_string": "avc1", "width": 1920,
                "height": 1080, "pix_fmt": "yuv420p", "disposition": {"attached_pic": 0}}]})"_ba
        << probe([](ProbeResult& r) {
               // The cover also has a bt709 transfer and a DOVI entry, while the real video has
               // neither. Transfer and Dolby Vision must therefore stay empty here, which shows
               // that the cover's values are dropped and not used to fill gaps.
               r.videoCodec = u"h264"_s;
               r.videoCodecTag = u"avc1"_s;
               r.width = 1920;
               r.height = 1080;
               r.pixelFormat = u"yuv420p"_s;
           });
    QTest::newRow("a cover picture after the video changes nothing")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "width": 1920, "height": 1080},
                           {"codec_type": "video", "codec_name": "mjpeg", "width": 600, "height": 900,
                            "disposition": {"attached_pic": 1}}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"h264"_s;
               r.width = 1920;
               r.height = 1080;
           });
    // A cover does not stand in for a missing video, not even for the size, and its presence is
    // not an error.
    QTest::newRow("a cover picture alone gives no video values")
        << R"({"streams": [{"codec_type": "video", "codec_name": "png", "width": 600, "height": 900,
                            "disposition": {"default": 0, "attached_pic": 1}}]})"_ba
        << ProbeResult{};
    // The later stream offers a tag, a pixel format, a transfer and Dolby Vision that the first
    // one lacks. They stay absent in the result, because the values of two streams are not merged.
    QTest::newRow("the first video stream with a codec name wins, none of the later one's values mixed in")
        << R"({"streams": [
               {"codec_type": "video", "codec_name": "h264", "width": 1920, "height": 1080},
               {"codec_type": "video", "codec_name": "hevc", "codec_tag_string": "hvc1", "width": 3840,
                "height": 2160, "pix_fmt": "yuv420p10le", "color_transfer": "smpte2084",
                "side_data_list": [{"side_data_type": "DOVI configuration record"}]}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"h264"_s;
               r.width = 1920;
               r.height = 1080;
           });
    // A stream without a codec name holds the place only until a better one comes. The second
    // stream gives no height, so the height is absent in the result: the 720 of the first must not
    // survive, nor may its transfer or Dolby Vision.
    QTest::newRow("a video stream without codec name is replaced whole by the next video stream")
        << R"({"streams": [{"codec_type": "video", "codec_tag_string": "xxxx", "width": 1280, "height": 720,
                            "pix_fmt": "yuv420p10le", "color_transfer": "smpte2084",
                            "side_data_list": [{"side_data_type": "DOVI configuration record"}]},
                           {"codec_type": "video", "codec_name": "hevc", "width": 1920}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"hevc"_s;
               r.width = 1920;
           });
    // A null codec name counts as a missing one, so the width goes from 1280 to 1920 together with
    // the codec.
    QTest::newRow("a video stream with a null codec name is replaced by the next one")
        << R"({"streams": [{"codec_type": "video", "codec_name": null, "width": 1280},
                           {"codec_type": "video", "codec_name": "av1", "width": 1920}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"av1"_s;
               r.width = 1920;
           });
    // The cover does have a codec name, but it is ruled out before names are compared. The
    // nameless stream thus keeps its place, and the result has a size but no codec.
    QTest::newRow("a video stream without codec name is not replaced by a cover picture")
        << R"({"streams": [
               {"codec_type": "video", "width": 1280, "height": 720, "color_transfer": "arib-std-b67",
                "side_data_list": [{"side_data_type": "dovi rpu"}]},
               {"codec_type": "video", "codec_name": "mjpeg", "width": 600, "disposition": {"attached_pic": 1}}]})"_ba
        << probe([](ProbeResult& r) {
               r.width = 1280;
               r.height = 720;
               r.colorTransfer = u"arib-std-b67"_s;
               r.hasDolbyVision = true;
           });
    // The type decides before anything else: the first stream has a usable codec name and size,
    // and the second two channels, yet neither adds a video value or an audio track.
    QTest::newRow("a stream without codec type is skipped")
        << R"({"streams": [{"codec_name": "h264", "width": 640, "height": 480},
                           {"codec_type": null, "codec_name": "aac", "channels": 2},
                           {"codec_type": "video", "codec_name": "hevc", "width": 1920}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"hevc"_s;
               r.width = 1920;
           });
    // Not even a difference in case or a plural is forgiven: Video is not video, and subtitles is
    // not subtitle. Such streams are no error, they simply add nothing.
    QTest::newRow("codec types are compared exactly and other types are ignored")
        << R"({"streams": [{"codec_type": "Video", "codec_name": "h264", "width": 1920},
                           {"codec_type": "AUDIO", "codec_name": "aac"},
                           {"codec_type": "subtitles", "tags": {"language": "ita"}},
                           {"codec_type": "data", "codec_name": "bin_data", "tags": {"language": "eng"}},
                           {"codec_type": "attachment", "codec_name": "ttf"},
                           {"codec_type": ""}]})"_ba
        << ProbeResult{};

    // Dolby Vision, read from the chosen video stream only.
    QTest::newRow("a side data type containing DOVI sets Dolby Vision")
        << R"({"streams": [{"codec_type": "video", "codec_name": "hevc",
                            "side_data_list": [{"side_data_type": "Mastering display metadata"},
                                               {"side_data_type": "DOVI configuration record"}]}]})"_ba
        << probe([](ProbeResult& r) {
               // The matching entry is the second in the list, so looking at the first entry alone
               // would not be enough.
               r.videoCodec = u"hevc"_s;
               r.hasDolbyVision = true;
           });
    // The four letters may stand anywhere in the type and in any case, here between x- and -rpu.
    QTest::newRow("dovi in lower case inside a longer type sets Dolby Vision")
        << R"({"streams": [{"codec_type": "video", "codec_name": "hevc",
                            "side_data_list": [{"side_data_type": "x-dovi-rpu"}]}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"hevc"_s;
               r.hasDolbyVision = true;
           });
    QTest::newRow("DoVi in mixed case sets Dolby Vision")
        << R"({"streams": [{"codec_type": "video", "codec_name": "hevc",
                            "side_data_list": [{"side_data_type": "DoVi"}]}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"hevc"_s;
               r.hasDolbyVision = true;
           });
    // The match needs the four letters side by side, so DOV and the spaced letters fail. An entry
    // whose type is null or missing is passed over without making the output unreadable.
    QTest::newRow("Dolby Vision spelled out, or the letters apart, is no Dolby Vision")
        << R"({"streams": [{"codec_type": "video", "codec_name": "hevc",
                            "side_data_list": [{"side_data_type": "Dolby Vision configuration"},
                                               {"side_data_type": "D O V I"}, {"side_data_type": "DOV"},
                                               {"side_data_type": null}, {}]}]})"_ba
        << probe([](ProbeResult& r) { r.videoCodec = u"hevc"_s; });
    // Three streams, two of them with a DOVI entry, and still no Dolby Vision: the chosen video is
    // the hevc stream, whose own list is empty.
    QTest::newRow("DOVI side data on a cover picture or an audio stream does not count")
        << R"({"streams": [
               {"codec_type": "video", "codec_name": "mjpeg", "disposition": {"attached_pic": 1},
                "side_data_list": [{"side_data_type": "DOVI configuration record"}]},
               {"codec_type": "video", "codec_name": "hevc", "side_data_list": []},
               {"codec_type": "audio", "codec_name": "eac3",
                "side_data_list": [{"side_data_type": "DOVI configuration record"}]}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"hevc"_s;
               r.audio = {track([](Audio& a) { a.codec = u"eac3"_s; })};
           });

    // Audio streams.
    QTest::newRow("audio streams keep their order and the default disposition marks the default one")
        << R"({"streams": [
               {"codec_type": "audio", "codec_name": "ac3", "tags": {"language": "ita"},
                "disposition": {"default": 1}},
               {"codec_type": "audio", "codec_name": "aac", "tags": {"language": "eng"},
                "disposition": {"default": 0}}]})"_ba
        << probe([](ProbeResult& r) {
               // The default track comes first here and second in realOutput, so together the two
               // cases show that the flag follows the disposition and not the position.
               r.audio = {track([](Audio& a) {
                              a.codec = u"ac3"_s;
                              a.language = u"ita"_s;
                              a.isDefault = true;
                          }),
                   track([](Audio& a) {
                       a.codec = u"aac"_s;
                       a.language = u"eng"_s;
                   })};
           });
    QTest::newRow("every field of an audio stream is read")
        << R"({"streams": [{"codec_type": "audio", "codec_name": "truehd", "profile": "Dolby TrueHD + Dolby Atmos",
                            "channels": 8, "channel_layout": "7.1", "tags": {"language": "jpn"},
                            "disposition": {"default": 1, "forced": 0}}]})"_ba
        << probe([](ProbeResult& r) {
               r.audio = {track([](Audio& a) {
                   a.codec = u"truehd"_s;
                   a.profile = u"Dolby TrueHD + Dolby Atmos"_s;
                   a.channels = 8;
                   a.channelLayout = u"7.1"_s;
                   a.language = u"jpn"_s;
                   a.isDefault = true;
               })};
           });
    // An audio stream is listed even when nothing is known about it, so that the list keeps one
    // entry per audio stream. The codec becomes an empty text, and nulls, also for whole objects
    // such as tags, read like missing keys. Both streams therefore give the same empty track.
    QTest::newRow("an audio stream with only its type gives an empty codec and nothing else")
        << R"({"streams": [{"codec_type": "audio"},
                           {"codec_type": "audio", "codec_name": null, "profile": null, "channels": null,
                            "channel_layout": null, "tags": null, "disposition": null}]})"_ba
        << probe([](ProbeResult& r) {
               r.audio = {Audio{}, Audio{}};
           });
    // The number is compared with 1 and not merely with zero: a value of 2 does not mark a default
    // track. A forced value of 1 does not count either.
    QTest::newRow("only a default disposition equal to 1 makes a default track")
        << R"({"streams": [{"codec_type": "audio", "disposition": {"default": 2}},
                           {"codec_type": "audio", "disposition": {"forced": 1, "default": 0}},
                           {"codec_type": "audio", "disposition": {}},
                           {"codec_type": "audio", "disposition": {"forced": 0, "default": 1}}]})"_ba
        << probe([](ProbeResult& r) {
               r.audio = {Audio{}, Audio{}, Audio{}, track([](Audio& a) { a.isDefault = true; })};
           });
    // Unlike subtitle languages, these are neither trimmed, lowered nor translated: ITA stays ITA,
    // und stays und, and the blank and tab around eng remain. An empty tag gives an empty text,
    // which differs from no tag at all.
    QTest::newRow("audio language tags are kept exactly as given, whatever the case of their key")
        << R"({"streams": [{"codec_type": "audio", "tags": {"language": "ITA"}},
                           {"codec_type": "audio", "tags": {"LANGUAGE": "und"}},
                           {"codec_type": "audio", "tags": {"Language": " eng\t"}},
                           {"codec_type": "audio", "tags": {"handler_name": "SoundHandler", "lAnGuAgE": "Italiano"}},
                           {"codec_type": "audio", "tags": {"language": ""}}]})"_ba
        << probe([](ProbeResult& r) {
               r.audio = {track([](Audio& a) { a.language = u"ITA"_s; }),
                   track([](Audio& a) { a.language = u"und"_s; }), track([](Audio& a) { a.language = u" eng\t"_s; }),
                   track([](Audio& a) { a.language = u"Italiano"_s; }), track([](Audio& a) { a.language = u""_s; })};
           });
    // Case is ignored in the key but nothing else is: the whole key has to match, so a plural, a
    // trailing blank or a shortened form does not count. Since these values are texts, they are no
    // error either.
    QTest::newRow("tag keys that only resemble language are no language tag")
        << R"({"streams": [{"codec_type": "audio", "tags": {"languages": "ita", "language ": "eng", "lang": "fra",
                                                             "title": "deu"}},
                           {"codec_type": "audio", "tags": {}}]})"_ba
        << probe([](ProbeResult& r) {
               r.audio = {Audio{}, Audio{}};
           });

    // Subtitle streams.
    QTest::newRow("subtitles tagged ITA, ita and und give ita once")
        << R"({"streams": [{"codec_type": "subtitle", "tags": {"language": "ITA"}},
                           {"codec_type": "subtitle", "tags": {"language": "ita"}},
                           {"codec_type": "subtitle", "tags": {"language": "und"}}]})"_ba
        << probe([](ProbeResult& r) { r.subtitleLanguages = {u"ita"_s}; });
    // Subtitle codes are brought to one form, so that it and ita count as the same language.
    QTest::newRow("a two-letter subtitle tag gives the three-letter code")
        << R"({"streams": [{"codec_type": "subtitle", "tags": {"language": "it"}}]})"_ba
        << probe([](ProbeResult& r) { r.subtitleLanguages = {u"ita"_s}; });
    // Going through the streams: eng is new, Italiano becomes ita, EN is eng again, fre becomes
    // fra, HUN becomes hun and then repeats. The und, empty and missing tags add nothing, and the
    // last one is ita again. What remains is eng, ita, fra, hun, in the order of first sight. In
    // these raw literals a backslash and t reach the decoder as a JSON escape, which it has to
    // turn into a tab.
    QTest::newRow("subtitle languages are normalised and kept in stream order without duplicates")
        << R"({"streams": [{"codec_type": "subtitle", "tags": {"language": "eng"}},
                           {"codec_type": "subtitle", "tags": {"LANGUAGE": "Italiano"}},
                           {"codec_type": "subtitle", "tags": {"language": "EN"}},
                           {"codec_type": "subtitle", "tags": {"language": " fre\t"}},
                           {"codec_type": "subtitle", "tags": {"language": "HUN"}},
                           {"codec_type": "subtitle", "tags": {"language": "hun"}},
                           {"codec_type": "subtitle", "tags": {"language": " UND "}},
                           {"codec_type": "subtitle", "tags": {"language": ""}},
                           {"codec_type": "subtitle", "tags": {"title": "Forced"}},
                           {"codec_type": "subtitle"},
                           {"codec_type": "subtitle", "tags": {"language": "it"}}]})"_ba
        << probe([](ProbeResult& r) {
               r.subtitleLanguages = {u"eng"_s, u"ita"_s, u"fra"_s, u"hun"_s};
           });

    // The container's title.
    QTest::newRow("a TITLE tag is trimmed of spaces before and a line break after")
        << R"({"format": {"tags": {"TITLE": "   La notte del faro\n"}}})"_ba
        << probe([](ProbeResult& r) { r.title = u"La notte del faro"_s; });
    // Only the ends are trimmed; the two blanks between the words stay two.
    QTest::newRow("a title in mixed case keeps its inner spaces")
        << R"({"format": {"tags": {"encoder": "libebml", "Title": "\tIl  Faro \r\n"}}})"_ba
        << probe([](ProbeResult& r) { r.title = u"Il  Faro"_s; });
    // The JSON escapes stand for an em space, a no-break space and a line separator. Trimming only
    // the ASCII blanks would leave them in the title.
    QTest::newRow("Unicode white space and line separators around a title are trimmed")
        << R"({"format": {"tags": {"title": "\u2003\u00a0Il Faro\u2028"}}})"_ba
        << probe([](ProbeResult& r) { r.title = u"Il Faro"_s; });
    // Once trimmed, nothing is left, and that must give an absent title and not an empty one. This
    // differs from an audio language, where an empty text is kept.
    QTest::newRow("a title of only spaces and line breaks gives no title")
        << R"({"format": {"tags": {"title": "  \n\t "}}})"_ba << ProbeResult{};
    QTest::newRow("an empty title gives no title") << R"({"format": {"tags": {"title": ""}}})"_ba << ProbeResult{};
    // Only the title tag of the format counts. The audio stream with its own title still adds a
    // track, but an empty one, as the title of a stream is not stored.
    QTest::newRow("tag keys resembling title and the titles of streams give no title")
        << R"({"streams": [{"codec_type": "audio", "tags": {"title": "Commento"}}],
               "format": {"tags": {"subtitle": "a", "title ": "b", "name": "c", "titles": "d"}}})"_ba
        << probe([](ProbeResult& r) { r.audio = {Audio{}}; });
    QTest::newRow("a format without tags gives no title")
        << R"({"format": {"filename": "/tmp/a.mkv", "duration": "12.5", "nb_streams": 0}})"_ba << ProbeResult{};

    // Missing, null and unknown keys.
    QTest::newRow("null streams and format read as absent")
        << R"({"streams": null, "format": null})"_ba << ProbeResult{};
    QTest::newRow("null tags of the format read as absent") << R"({"format": {"tags": null}})"_ba << ProbeResult{};
    // Null means absent for texts, numbers, objects and lists alike, and it does not disturb its
    // neighbours: the height of 1080 between the nulls is read.
    QTest::newRow("null values of a video stream read as absent")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "codec_tag_string": null, "width": null,
                            "height": 1080, "pix_fmt": null, "color_transfer": null, "profile": null,
                            "disposition": null, "tags": null, "side_data_list": null}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"h264"_s;
               r.height = 1080;
           });
    // Several values here would make the output unreadable under the right key, such as 7 for
    // streams or a text for width. That they do no harm shows that keys are matched with their
    // case, unlike the language and title tags, and that values under unknown keys are not
    // checked.
    QTest::newRow("unknown keys are ignored whatever their values, and key names are matched exactly")
        << R"({"programs": [], "chapters": [{"id": 1, "tags": {"title": 5}}], "Streams": 7, "FORMAT": "x",
               "streams": [{"index": 0, "codec_type": "video", "codec_name": "h264", "r_frame_rate": "24/1",
                            "bit_rate": "1000", "WIDTH": "1920", "Codec_Name": 7, "coded_width": 1920,
                            "Tags": 3, "Disposition": "x", "extra": {"a": [1, 2.5, {"b": null}, true]}},
                           {"codec_type": "audio", "Channels": "6", "channel_Layout": 5, "level": -99}],
               "format": {"filename": "f.mkv", "nb_streams": 2, "duration": "1.0", "Tags": 5,
                          "probe_score": 100}})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"h264"_s;
               r.audio = {Audio{}};
           });
    // The profile is kept only for audio tracks, but its loose typing holds in other streams too.
    // The first stream has a codec name, so h264 does not replace hevc.
    QTest::newRow("a profile of a video stream in any JSON type is no error")
        << R"({"streams": [{"codec_type": "video", "codec_name": "hevc", "profile": 2.5},
                           {"codec_type": "video", "codec_name": "h264", "profile": [1]},
                           {"codec_type": "subtitle", "profile": {"a": 1}, "tags": {"language": "ita"}}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"hevc"_s;
               r.subtitleLanguages = {u"ita"_s};
           });
    // Only the type of a number is checked, not its range: -1 and 0 are passed on as given, and
    // callers cannot take a present size to be positive.
    QTest::newRow("negative sizes are whole numbers and are read")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "width": -1, "height": 0}]})"_ba
        << probe([](ProbeResult& r) {
               r.videoCodec = u"h264"_s;
               r.width = -1;
               r.height = 0;
           });
}

void TestFFProbeDecode::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(ProbeResult, expected);

    const Expected<ProbeResult, ProbeError> decoded = FFProbe::decode(json);
    // Has to come before the next line, which reads the value: on an error QVERIFY2 leaves the
    // function, and there is no value to read.
    QVERIFY2(decoded.hasValue(), "unreadable");
    QCOMPARE(*decoded, expected);
}

// The first column is the raw JSON text of a single value, which lenientProfile() puts after the
// profile key. A text therefore carries its own double quotes inside the raw literal.
void TestFFProbeDecode::lenientProfile_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<std::optional<QString>>("expected");

    QTest::newRow("a text is the profile") << R"("DTS-HD MA")"_ba << std::optional(u"DTS-HD MA"_s);
    // An empty text is a present profile, so it must not come out as absent.
    QTest::newRow("an empty text is an empty profile") << R"("")"_ba << std::optional(u""_s);
    // Whole numbers are accepted and written as decimal text. The following rows do the same with
    // 0 and -3, so neither zero nor a sign makes the profile absent.
    QTest::newRow("the integer 77 gives 77") << "77"_ba << std::optional(u"77"_s);
    QTest::newRow("zero gives 0") << "0"_ba << std::optional(u"0"_s);
    QTest::newRow("a negative integer gives its decimal text") << "-3"_ba << std::optional(u"-3"_s);
    // From here on the value can give no profile, but it must not spoil the output either. The
    // same 2.5 as a width or as channels would make everything unreadable.
    QTest::newRow("a fractional number gives no profile") << "2.5"_ba << std::optional<QString>();
    QTest::newRow("true gives no profile") << "true"_ba << std::optional<QString>();
    QTest::newRow("false gives no profile") << "false"_ba << std::optional<QString>();
    QTest::newRow("an empty array gives no profile") << "[]"_ba << std::optional<QString>();
    QTest::newRow("an array of a text gives no profile") << R"(["DTS"])"_ba << std::optional<QString>();
    QTest::newRow("an empty object gives no profile") << "{}"_ba << std::optional<QString>();
    // The decoder does not look inside the object for a text to use.
    QTest::newRow("an object with a value key gives no profile")
        << R"({"value": "DTS"})"_ba << std::optional<QString>();
    QTest::newRow("null gives no profile") << "null"_ba << std::optional<QString>();
}

void TestFFProbeDecode::lenientProfile()
{
    QFETCH(QByteArray, profile);
    QFETCH(std::optional<QString>, expected);

    // Builds one audio stream around the value of the row. The channels stand after the profile,
    // so finding the 6 shows that the rest of the stream is still read when the profile is of an
    // odd type.
    const Expected<ProbeResult, ProbeError> decoded
        = FFProbe::decode(R"({"streams": [{"codec_type": "audio", "codec_name": "dts", "profile": )"_ba + profile
            + R"(, "channels": 6}]})"_ba);
    QVERIFY2(decoded.hasValue(), "unreadable");
    QCOMPARE(*decoded, (probe([&](ProbeResult& r) {
        r.audio = {track([&](Audio& a) {
            a.codec = u"dts"_s;
            a.profile = expected;
            a.channels = 6;
        })};
    })));
}

// Rows for input that must give an error and no partial result. The first group is not valid JSON,
// the second has the wrong document type, and the rest are valid JSON whose known keys hold values
// of the wrong type. Each row should break one rule only, or it no longer shows which rule refused
// it.
void TestFFProbeDecode::unreadable_data()
{
    QTest::addColumn<QByteArray>("json");

    // Not JSON at all.
    QTest::newRow("no bytes") << QByteArray();
    // White space is allowed around a document, as a row of decode_data shows, but it does not
    // replace one.
    QTest::newRow("only white space") << " \n "_ba;
    QTest::newRow("plain text") << "Invalid data found when processing input"_ba;
    QTest::newRow("an unclosed object") << "{"_ba;
    QTest::newRow("an unclosed list of streams") << R"({"streams": [)"_ba;
    QTest::newRow("a closing brace too many") << R"({"streams": []}})"_ba;
    // Reading must not stop at the end of the first complete object: apart from white space, text
    // after it makes the whole input unreadable.
    QTest::newRow("two documents in a row") << "{} {}"_ba;
    QTest::newRow("text after the document") << "{} x"_ba;
    // This row and the next two hold forms that many forgiving readers accept but JSON does not.
    // Switching to such a reader would show here.
    QTest::newRow("a trailing comma") << R"({"streams": [],})"_ba;
    QTest::newRow("single quotes") << "{'streams': []}"_ba;
    QTest::newRow("a comment") << "{/* streams */}"_ba;
    QTest::newRow("a key without value") << R"({"streams"})"_ba;
    // JSON has no NaN, so this fails as text before the type of the width comes into question.
    QTest::newRow("NaN as a value") << R"({"streams": [{"codec_type": "video", "width": NaN}]})"_ba;

    // The document is not an object.
    QTest::newRow("null as the document") << "null"_ba;
    // Valid JSON is not enough, the outermost value has to be an object. An empty array is thus
    // refused, although an empty object is accepted.
    QTest::newRow("an array as the document") << "[]"_ba;
    QTest::newRow("an array holding an object as the document") << "[{}]"_ba;
    // The document is a text that happens to contain an empty object. It is not unpacked and
    // parsed a second time.
    QTest::newRow("a text as the document") << R"("{}")"_ba;
    QTest::newRow("a number as the document") << "1"_ba;
    QTest::newRow("true as the document") << "true"_ba;

    // streams and format of the wrong shape.
    QTest::newRow("streams as an object") << R"({"streams": {}})"_ba;
    QTest::newRow("streams as a text") << R"({"streams": "video"})"_ba;
    QTest::newRow("a stream that is a number") << R"({"streams": [1]})"_ba;
    QTest::newRow("a stream that is a text") << R"({"streams": [{"codec_type": "audio"}, "video"]})"_ba;
    QTest::newRow("a stream that is an array") << R"({"streams": [[]]})"_ba;
    // Null stands for absent only as the value of a key. As an element of the list it is a stream
    // that is not an object.
    QTest::newRow("a stream that is null") << R"({"streams": [null]})"_ba;
    QTest::newRow("format as an array") << R"({"format": []})"_ba;
    QTest::newRow("format as a text") << R"({"format": "matroska"})"_ba;
    QTest::newRow("format tags as an array") << R"({"format": {"tags": []}})"_ba;
    QTest::newRow("format tags as a text") << R"({"format": {"tags": "title"}})"_ba;
    QTest::newRow("a title that is a number") << R"({"format": {"tags": {"title": 5}}})"_ba;
    QTest::newRow("a title that is an array") << R"({"format": {"tags": {"title": ["Il Faro"]}}})"_ba;
    // The encoder is not part of the result, yet its type is checked: one format tag that is a
    // number makes the whole output unreadable.
    QTest::newRow("another format tag that is not a text") << R"({"format": {"tags": {"encoder": 7}}})"_ba;
    QTest::newRow("a format tag that is true") << R"({"format": {"tags": {"title": "a", "x": true}}})"_ba;

    // Stream values of the wrong type.
    QTest::newRow("a width given as the text 1920")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "width": "1920"}]})"_ba;
    // The fraction is neither cut off nor rounded to reach a whole number.
    QTest::newRow("a fractional width") << R"({"streams": [{"codec_type": "video", "width": 1920.5}]})"_ba;
    QTest::newRow("a width that is true") << R"({"streams": [{"codec_type": "video", "width": true}]})"_ba;
    QTest::newRow("a height given as a text") << R"({"streams": [{"codec_type": "video", "height": "1080"}]})"_ba;
    QTest::newRow("channels given as a text") << R"({"streams": [{"codec_type": "audio", "channels": "6"}]})"_ba;
    QTest::newRow("fractional channels") << R"({"streams": [{"codec_type": "audio", "channels": 5.5}]})"_ba;
    QTest::newRow("a codec type that is a number") << R"({"streams": [{"codec_type": 1}]})"_ba;
    // Turning a whole number into text is an allowance for the profile alone; a codec name of 27
    // is a wrong type.
    QTest::newRow("a codec name given as an integer")
        << R"({"streams": [{"codec_type": "video", "codec_name": 27}]})"_ba;
    QTest::newRow("a codec tag that is a number")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "codec_tag_string": 0}]})"_ba;
    QTest::newRow("a pixel format that is an array")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "pix_fmt": []}]})"_ba;
    QTest::newRow("a colour transfer that is true")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "color_transfer": true}]})"_ba;
    QTest::newRow("a channel layout that is a number")
        << R"({"streams": [{"codec_type": "audio", "channel_layout": 2}]})"_ba;
    QTest::newRow("a disposition that is an array")
        << R"({"streams": [{"codec_type": "audio", "disposition": ["default"]}]})"_ba;
    QTest::newRow("a disposition that is a number") << R"({"streams": [{"codec_type": "audio", "disposition": 1}]})"_ba;
    // The text is not converted to the number, even though it would give a meaningful 1.
    QTest::newRow("a default disposition given as a text")
        << R"({"streams": [{"codec_type": "audio", "disposition": {"default": "1"}}]})"_ba;
    // JSON true is not taken for 1, although C++ would convert it without complaint.
    QTest::newRow("a default disposition that is true")
        << R"({"streams": [{"codec_type": "audio", "disposition": {"default": true}}]})"_ba;
    QTest::newRow("a fractional cover disposition")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "disposition": {"attached_pic": 0.5}}]})"_ba;
    // The default value is fine, and forced has no place in the expected results, but a
    // disposition with one value that is not a whole number is refused as a whole.
    QTest::newRow("another disposition that is not an integer")
        << R"({"streams": [{"codec_type": "audio", "disposition": {"default": 1, "forced": "no"}}]})"_ba;
    QTest::newRow("stream tags as an array") << R"({"streams": [{"codec_type": "audio", "tags": []}]})"_ba;
    QTest::newRow("a language tag that is a number")
        << R"({"streams": [{"codec_type": "audio", "tags": {"language": 1}}]})"_ba;
    QTest::newRow("a language tag that is an array")
        << R"({"streams": [{"codec_type": "subtitle", "tags": {"language": ["ita"]}}]})"_ba;
    QTest::newRow("another stream tag that is not a text")
        << R"({"streams": [{"codec_type": "audio", "tags": {"language": "ita", "handler_name": {}}}]})"_ba;
    QTest::newRow("side data as an object")
        << R"({"streams": [{"codec_type": "video", "codec_name": "hevc", "side_data_list": {}}]})"_ba;
    // The letters DOVI are there, but as a bare text. Each entry has to be an object that names
    // its type under side_data_type.
    QTest::newRow("side data that is a text")
        << R"({"streams": [{"codec_type": "video", "codec_name": "hevc", "side_data_list": ["DOVI"]}]})"_ba;
    QTest::newRow("a side data type that is a number")
        << R"({"streams": [{"codec_type": "video", "side_data_list": [{"side_data_type": 1}]}]})"_ba;

    // A wrong type is an error wherever it stands, even in a stream whose value is never used.
    QTest::newRow("a text width in an audio stream")
        << R"({"streams": [{"codec_type": "audio", "codec_name": "aac", "width": "1920"}]})"_ba;
    // The values of a cover are not used, but they are checked before the cover is set aside.
    // Skipping covers early would make this row decode.
    QTest::newRow("a text width in a cover picture")
        << R"({"streams": [{"codec_type": "video", "codec_name": "mjpeg", "width": "600",
                            "disposition": {"attached_pic": 1}}]})"_ba;
    // The first video stream is complete and already chosen. Reading must go on with full checks
    // all the same, so it cannot end at the first good stream.
    QTest::newRow("a wrong pixel format in a later video stream")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264"},
                           {"codec_type": "video", "codec_name": "hevc", "pix_fmt": 10}]})"_ba;
    QTest::newRow("text channels in a stream without codec type") << R"({"streams": [{"channels": "2"}]})"_ba;
    QTest::newRow("a number as language of a data stream")
        << R"({"streams": [{"codec_type": "data", "tags": {"language": 5}}]})"_ba;
    // A subtitle stream adds only its language to the result, yet its disposition has to hold
    // whole numbers like that of an audio stream.
    QTest::newRow("a text disposition in a subtitle stream")
        << R"({"streams": [{"codec_type": "subtitle", "disposition": {"default": "yes"}}]})"_ba;
    // The good video values and the valid title around the fault must not be returned: one wrong
    // type discards everything.
    QTest::newRow("a wrong type after a good video stream")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "width": 1920},
                           {"codec_type": "audio", "channels": "6"}], "format": {"tags": {"title": "a"}}})"_ba;
}

void TestFFProbeDecode::unreadable()
{
    QFETCH(QByteArray, json);

    const Expected<ProbeResult, ProbeError> decoded = FFProbe::decode(json);
    // The message shows what was decoded by mistake, so that a failing row tells which value got
    // through.
    QVERIFY2(isUnreadable(decoded), qPrintable(described(decoded)));
}

// Every cut of a real output, at every byte, is unreadable: nothing is returned in part.
void TestFFProbeDecode::truncatedOutput()
{
    // Begins with no bytes at all and stops one byte short of the full text, which is valid and
    // belongs to decode_data. The constant has to end with its closing brace: with a line break
    // after it, the last cut would still be a complete document and this test would fail.
    for (qsizetype length = 0; length < realOutput.size(); ++length) {
        const Expected<ProbeResult, ProbeError> decoded = FFProbe::decode(realOutput.first(length));
        QVERIFY2(isUnreadable(decoded), qPrintable(u"cut after %1 bytes: "_s.arg(length) + described(decoded)));
    }
}

// Rows with input that strains the decoder by depth or by odd bytes. The second column does not
// demand a success: it says which result is right if the decoder accepts the input, so a limit on
// nesting is allowed. An empty second column means that refusal is the only right answer.
void TestFFProbeDecode::hostileInput_data()
{
    QTest::addColumn<QByteArray>("json");
    // What a successful decoding must give; nothing when only unreadable is right.
    QTest::addColumn<std::optional<ProbeResult>>("ifDecoded");

    const QByteArray arrays = repeated("["_ba, deepLevels) + repeated("]"_ba, deepLevels);
    // With two levels this would read {"a":{"a":1}}. The innermost 1 is needed because a key
    // without a value would not be valid JSON.
    const QByteArray objects = repeated(R"({"a":)"_ba, deepLevels) + "1"_ba + repeated("}"_ba, deepLevels);
    const QByteArray video = R"({"codec_type": "video", "codec_name": "h264"})"_ba;

    QTest::newRow("arrays nested 100,000 levels as the document") << arrays << std::optional<ProbeResult>();
    // Unlike the arrays above, this is a valid document: an object whose one key is unknown. If it
    // is decoded at all, the result has to be empty.
    QTest::newRow("objects nested 100,000 levels as the document")
        << objects << std::optional<ProbeResult>(ProbeResult{});
    QTest::newRow("100,000 unclosed arrays") << repeated("["_ba, deepLevels) << std::optional<ProbeResult>();
    // The streams before it are complete, but the document is never closed, so it must not be
    // accepted on the strength of its known keys.
    QTest::newRow("100,000 unclosed objects under an unknown key")
        << R"({"streams": [], "x": )"_ba + repeated(R"({"a":)"_ba, deepLevels) << std::optional<ProbeResult>();
    // Values under an unknown key are ignored, so the depth must not change the codec found before
    // it.
    QTest::newRow("deeply nested arrays under an unknown key") << R"({"streams": [)"_ba + video + R"(], "extra": )"_ba
            + arrays + "}"_ba << std::optional<ProbeResult>(probe([](ProbeResult& r) { r.videoCodec = u"h264"_s; }));
    QTest::newRow("deeply nested objects under an unknown key of a stream")
        << R"({"streams": [{"codec_type": "video", "codec_name": "h264", "extra": )"_ba + objects + "}]}"_ba
        << std::optional<ProbeResult>(probe([](ProbeResult& r) { r.videoCodec = u"h264"_s; }));
    // A profile may be of any type, so an array, however deep, gives no profile and leaves the
    // codec in place.
    QTest::newRow("deeply nested arrays as a profile")
        << R"({"streams": [{"codec_type": "audio", "codec_name": "aac", "profile": )"_ba + arrays + "}]}"_ba
        << std::optional<ProbeResult>(
               probe([](ProbeResult& r) { r.audio = {track([](Audio& a) { a.codec = u"aac"_s; })}; }));
    // A tag has to be a text. There is no acceptable result here, whether the decoder stops at the
    // depth or at the type.
    QTest::newRow("deeply nested objects as a tag value")
        << R"({"format": {"tags": {"title": )"_ba + objects + "}}}"_ba << std::optional<ProbeResult>();
    // The outermost array passes as the list of streams, but its first element is an array and not
    // an object.
    QTest::newRow("deeply nested arrays as the list of streams")
        << R"({"streams": )"_ba + arrays + "}"_ba << std::optional<ProbeResult>();
    // An ordinary literal and not a raw one, because the compiler has to turn the escapes into
    // single bytes. They stand in the value of the unknown key, so a decoder that tolerates them
    // gives an empty result.
    QTest::newRow("invalid UTF-8 in an unknown key")
        << "{\"comment\": \"\xff\xfe\xc3\", \"streams\": []}"_ba << std::optional<ProbeResult>(ProbeResult{});
    // The length is given because the constructor would otherwise measure the text up to its first
    // NUL and leave out the very byte this row is about.
    QTest::newRow("a NUL byte after the document")
        << QByteArray("{}\0", 3) << std::optional<ProbeResult>(ProbeResult{});
}

// Unreadable or the right result, but never a crash.
void TestFFProbeDecode::hostileInput()
{
    QFETCH(QByteArray, json);
    QFETCH(std::optional<ProbeResult>, ifDecoded);

    const Expected<ProbeResult, ProbeError> decoded = FFProbe::decode(json);
    // Entered when the decoder refused the input or when the row permits nothing but refusal. In
    // the second case a successful decoding fails the check, as does an error of another kind.
    // Past this block both sides hold a value and can be compared.
    if (!decoded || !ifDecoded) {
        QVERIFY2(isUnreadable(decoded), qPrintable(described(decoded)));
        return;
    }
    QCOMPARE(*decoded, *ifDecoded);
}

// A title of 100 MiB may be refused as unreadable, but if it is accepted it has to arrive
// complete: neither shortened nor altered.
void TestFFProbeDecode::hugeTitle()
{
    const QByteArray title(hugeSize, 'a');
    // The title is wrapped in two leading blanks and a trailing line break, the latter as a JSON
    // escape. Since the result must have exactly the size of the inner text, trimming is tested at
    // this length too.
    const Expected<ProbeResult, ProbeError> decoded
        = FFProbe::decode(R"({"format": {"tags": {"title": "  )"_ba + title + R"(\n"}}})"_ba);
    if (!decoded) {
        QVERIFY(isUnreadable(decoded));
        return;
    }
    QVERIFY(decoded->title.has_value());
    QCOMPARE(decoded->title->size(), title.size());
    // Compares the contents in place. With QCOMPARE a failure would first turn both huge texts
    // into printable form.
    QVERIFY(*decoded->title == QLatin1StringView(title));
}

// Tests a list of nearly two million streams. The video stands at its start and the audio at its
// end, so both are found only if the whole list is read.
void TestFFProbeDecode::manyStreams()
{
    const QByteArray italian = R"({"codec_type": "subtitle", "tags": {"language": "ita"}},)"_ba;
    const QByteArray english = R"({"codec_type": "subtitle", "tags": {"language": "eng"}},)"_ba;
    // Each of the two texts is 56 bytes long, so a pair takes 112, and 104,857,600 / 112 gives
    // 936,228 pairs. Both end in a comma, which is why another stream has to follow them in the
    // list.
    const QByteArray streams = repeated(italian + english, hugeSize / (italian.size() + english.size()));
    const Expected<ProbeResult, ProbeError> decoded
        = FFProbe::decode(R"({"streams": [{"codec_type": "video", "codec_name": "hevc"},)"_ba + streams
            + R"({"codec_type": "audio", "codec_name": "opus", "tags": {"language": "jpn"}}]})"_ba);
    if (!decoded) {
        QVERIFY(isUnreadable(decoded));
        return;
    }
    QCOMPARE(*decoded, (probe([](ProbeResult& r) {
        r.videoCodec = u"hevc"_s;
        r.audio = {track([](Audio& a) {
            a.codec = u"opus"_s;
            a.language = u"jpn"_s;
        })};
        // Close to a million mentions of each language shrink to one, in the order in which the
        // two first appear.
        r.subtitleLanguages = {u"ita"_s, u"eng"_s};
    })));
}

// Thousands of languages, each met twice in other spellings: every one listed once, in the order
// of its first stream.
void TestFFProbeDecode::manySubtitleLanguages()
{
    // Builds one subtitle stream with a comma after it. The tag is put into the JSON text
    // unescaped, so callers have to write special characters as JSON escapes themselves.
    const auto subtitle = [](const QByteArray& tag) -> QByteArray {
        return R"({"codec_type": "subtitle", "tags": {"language": ")"_ba + tag + R"("}},)"_ba;
    };
    const int count = 3000;
    // Opens with a known language in capitals. It comes back as the two-letter code after the
    // first round, and must still be listed only once.
    QByteArray streams = subtitle("ITA");
    QStringList expected{u"ita"_s};
    for (int i = 0; i < count; ++i) {
        // Tags such as L0 are no language codes. They are expected in lower case, as l0, and are
        // not dropped.
        streams += subtitle("L" + QByteArray::number(i));
        expected.append(u"l"_s + QString::number(i));
    }
    streams += subtitle("it");
    // The second round runs backwards, from l2999 to l0, with a blank before and a tab after each
    // tag. Any repeat that was listed again, or that moved its language to a later place, would
    // break the expected order. The doubled backslash leaves a JSON escape in the text.
    for (int i = count - 1; i >= 0; --i)
        streams += subtitle(" l" + QByteArray::number(i) + "\\t");
    // The data stream closes the list after the last comma and adds no language. Of the 6,002
    // subtitle streams before it, 3,001 different languages remain.
    const Expected<ProbeResult, ProbeError> decoded
        = FFProbe::decode(R"({"streams": [)"_ba + streams + R"({"codec_type": "data"}]})"_ba);
    // Unlike the tests with huge input, this one does not accept a refusal: a few thousand streams
    // have to be decoded.
    QVERIFY(decoded);
    QCOMPARE(decoded->subtitleLanguages, expected);
}

// Runs the tests without creating an application object, so the code tested here must not come to
// depend on one, for example through an event loop.
QTEST_APPLESS_MAIN(TestFFProbeDecode)
#include "tst_ffprobedecode.moc"
