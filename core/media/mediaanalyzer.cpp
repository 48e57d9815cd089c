// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/mediaanalyzer.h"

#include "media/filenameparser_p.h"
#include "media/languages.h"
#include "media/textclusters.h"
#include "media/tokenrules.h"
#include "media/unicodecase.h"

#include <QStringList>
#include <array>

namespace MediaAnalyzer {

namespace {

// Stored texts lose their outer white space; nothing is left as absent.
std::optional<QString> stored(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Letter case and diacritics set aside, as a prefix comparison without a locale does.
QString folded(const QString& text)
{
    // Decomposition splits "é" into "e" and a combining accent, so that the next step can drop the
    // accent alone. Without it, precomposed letters would keep their diacritics. Only non-spacing
    // marks are removed.
    QString stripped = text.normalized(QString::NormalizationForm_D);
    stripped.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    // Decomposed once more after case folding, so that both sides of a comparison end in the same
    // form.
    return UnicodeCase::folded(stripped).normalized(QString::NormalizationForm_D);
}

// Takes one whole character. A space or dash that carries a combining mark is longer than one unit
// and so is no separator.
bool isTitleSeparator(QStringView character)
{
    return character.size() == 1
        && (character[0] == u' ' || character[0] == u'-' || character[0] == u':' || character[0] == u'.'
            || character[0] == u'_');
}

} // namespace

// Gives the key under which two codec names count as the same: "x265" from a name and "hevc" from
// the probe both give "hevc". A codec without a family is its own key in lower case, so "AV1" and
// "av1" still agree.
QString videoCodecFamily(const QString& codec)
{
    const QString lower = codec.toLower();
    if (lower == u"x265" || lower == u"h265" || lower == u"hevc")
        return QStringLiteral("hevc");
    if (lower == u"x264" || lower == u"h264" || lower == u"avc")
        return QStringLiteral("h264");
    if (lower == u"xvid" || lower == u"divx" || lower == u"mpeg4")
        return QStringLiteral("mpeg4");
    if (lower == u"mpeg2" || lower == u"mpeg2video")
        return QStringLiteral("mpeg2");
    return lower;
}

// Chooses the spelling by family, so each alias of a codec gives the same token. The tag is looked
// at for mpeg4 alone, where it tells the encoders apart. Codecs outside these families are written
// in upper case.
QString videoCodecToken(const QString& codec, const std::optional<QString>& codecTag)
{
    const QString family = videoCodecFamily(codec);
    if (family == u"hevc")
        return QStringLiteral("HEVC");
    if (family == u"h264")
        return QStringLiteral("H264");
    if (family == u"mpeg2")
        return QStringLiteral("MPEG2");
    if (family == u"mpeg4") {
        // In upper case, so that the tests below do not depend on how the tag is written. "DX50"
        // gives "DivX"; with no tag, or another one, the plain format name is used.
        const QString tag = codecTag.value_or(QString()).toUpper();
        if (tag.contains(u"XVID"))
            return QStringLiteral("XviD");
        if (tag.contains(u"DIV") || tag.contains(u"DX"))
            return QStringLiteral("DivX");
        return QStringLiteral("MPEG4");
    }
    return codec.toUpper();
}

// The first track flagged as default, or else the first of the list. The list must not be empty.
// The result refers into it, so it is valid only while the list lives unchanged.
const ProbeResult::Audio& mainAudioTrack(const QList<ProbeResult::Audio>& tracks)
{
    for (const ProbeResult::Audio& track : tracks) {
        if (track.isDefault)
            return track;
    }
    return tracks.first();
}

QString audioCodecToken(const ProbeResult::Audio& track)
{
    // Worked out for each codec, but added only to EAC3 and TrueHD.
    const bool atmos = track.profile && track.profile->contains(u"Atmos", Qt::CaseInsensitive);
    const QString codec = track.codec.toLower();
    const QString atmosSuffix = atmos ? QStringLiteral(" Atmos") : QString();
    if (codec == u"ac3")
        return QStringLiteral("AC3");
    if (codec == u"eac3")
        return QStringLiteral("EAC3") + atmosSuffix;
    if (codec == u"truehd")
        return QStringLiteral("TrueHD") + atmosSuffix;
    if (codec == u"dts") {
        const QString profile = track.profile.value_or(QString());
        // The order of these tests matters, since the profile names contain each other: "DTS-HD
        // MA" also contains "DTS-HD", so the longer name has to be asked first. "DTS:X" comes
        // before both, so that "DTS-HD MA + DTS:X" gives "DTS-X".
        if (profile.contains(u"DTS:X"))
            return QStringLiteral("DTS-X");
        if (profile.contains(u"DTS-HD MA"))
            return QStringLiteral("DTS-HD MA");
        if (profile.contains(u"DTS-HD"))
            return QStringLiteral("DTS-HD");
        if (profile.contains(u"DTS-ES"))
            return QStringLiteral("DTS-ES");
        return QStringLiteral("DTS");
    }
    if (codec == u"aac")
        return QStringLiteral("AAC");
    if (codec == u"flac")
        return QStringLiteral("FLAC");
    if (codec == u"mp3")
        return QStringLiteral("MP3");
    if (codec == u"mp2")
        return QStringLiteral("MP2");
    if (codec == u"opus")
        return QStringLiteral("Opus");
    if (codec == u"vorbis")
        return QStringLiteral("Vorbis");
    // The probe names each sample format apart, such as "pcm_s16le" and "pcm_s24le"; the prefix
    // gathers them under one token.
    if (codec.startsWith(u"pcm"))
        return QStringLiteral("PCM");
    return track.codec.toUpper();
}

// The layout is asked before the number of channels, because it says more: three channels laid out
// as "3.0" give "3.0", while the number 3 alone is taken for "2.1". Nothing is returned when
// neither is known.
std::optional<QString> channelsToken(const ProbeResult::Audio& track)
{
    if (track.channelLayout) {
        const QString& layout = *track.channelLayout;
        if (layout == u"mono")
            return QStringLiteral("1.0");
        if (layout == u"stereo")
            return QStringLiteral("2.0");
        auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
        // The size is tested first, so that the three positions can be read. Whatever follows them
        // is cut off: "5.1(side)" gives "5.1". A layout named by a word, such as "quad", goes on
        // to the channel count and gives "4ch".
        if (layout.size() >= 3 && isDigit(layout[0]) && layout[1] == u'.' && isDigit(layout[2]))
            return layout.first(3);
    }
    if (!track.channels)
        return std::nullopt;
    switch (*track.channels) {
    case 1:
        return QStringLiteral("1.0");
    case 2:
        return QStringLiteral("2.0");
    case 3:
        return QStringLiteral("2.1");
    case 6:
        return QStringLiteral("5.1");
    case 7:
        return QStringLiteral("6.1");
    case 8:
        return QStringLiteral("7.1");
    default:
        return QString::number(*track.channels) + QStringLiteral("ch");
    }
}

// Works in three steps: trims the probe's title, cuts the parsed title off its start, then has the
// file name parser judge what remains. Nothing is returned when the remainder is empty or reads
// like a release name.
std::optional<QString> episodeTitleFromProbe(const std::optional<QString>& probeTitle, const QString& parsedTitle)
{
    if (!probeTitle)
        return std::nullopt;
    const QString title = probeTitle->trimmed();
    if (title.isEmpty())
        return std::nullopt;

    QString candidate = title;
    if (!parsedTitle.isEmpty()) {
        // The shortest run of whole characters at the start that reads as the parsed title.
        // Folded character by character, so that a long title is not folded again for every prefix.
        const QString wanted = folded(parsedTitle);
        // Positions from here on count whole characters, not UTF-16 units, so a cut never
        // separates a letter from its combining marks.
        const TextClusters clusters(title);
        qsizetype matchEnd = -1;
        QString prefix;
        // Stops at the first prefix that equals the wanted title, or as soon as the wanted title
        // no longer begins with the prefix. For "Faro - La notte" and the parsed title "Faro",
        // matchEnd becomes 4. If the text ends before the wanted title is complete, matchEnd stays
        // -1 and nothing is cut.
        for (qsizetype k = 0; k < clusters.count() && matchEnd < 0; ++k) {
            prefix += folded(clusters.character(k).toString());
            if (prefix == wanted)
                matchEnd = k + 1;
            else if (!wanted.startsWith(prefix))
                break;
        }
        if (matchEnd >= 0) {
            // A match that ends inside a word is no match: "Faro" must not be cut from "Farolito".
            // When the match reaches the end of the text there is no next character to look at,
            // hence the test of the count first.
            const bool partOfWord = matchEnd < clusters.count()
                && QChar::isLetterOrNumber(TextHelpers::firstCodePoint(clusters.character(matchEnd)));
            if (!partOfWord) {
                const TextClusters rest = clusters.part(clusters.start(matchEnd), title.size());
                // Removes what joined the two titles, so "Faro - La notte" leaves "La notte". A
                // text that is only the parsed title leaves nothing and is turned away below.
                candidate = rest.trimmed([&](qsizetype k) { return isTitleSeparator(rest.character(k)); }).toString();
            }
        }
    }
    if (candidate.isEmpty())
        return std::nullopt;

    const MediaInfo parsed = FilenameParser::Internal::parseStem(
        TextHelpers::withoutLoneSurrogates(candidate), FilenameParser::Internal::RuleSelection::skipImpossible);
    // One technical marker is enough to reject the text: a container title with a resolution,
    // source or codec in it is a release name, not the title of an episode.
    if (parsed.resolution || parsed.source || parsed.videoCodec || parsed.audioCodec)
        return std::nullopt;
    // With season or episode numbers in the text, only the part the parser takes for the episode
    // title is used. If it finds none, the result is absent and not the whole text.
    if (parsed.season || parsed.episode || parsed.episodeTitle)
        return parsed.episodeTitle;
    return candidate;
}

namespace {

// Files of one folder mostly have values in the same fields: an origin table equal to a recent one
// shares its storage instead of being kept once per file.
void shareRecentOrigins(QMap<MediaField, ValueOrigin>& origins)
{
    // One set per thread, so no lock is needed.
    thread_local std::array<QMap<MediaField, ValueOrigin>, 8> recent;
    thread_local size_t next = 0;
    for (const QMap<MediaField, ValueOrigin>& known : recent) {
        if (known == origins) {
            // QMap is implicitly shared: the assignment drops the table's own storage and refers
            // to the known one. A later write to either would detach it again.
            origins = known;
            return;
        }
    }
    // The eight places are filled in turn, and the ninth new table replaces the first. A hit does
    // not move an entry, so a table in steady use is also replaced when its turn comes.
    recent[next] = origins;
    next = (next + 1) % recent.size();
}

} // namespace

// Decisions are taken on parsed while results go into the copy, so no step sees what an earlier
// one changed. Where the probe has nothing to say, the name's value stays with origin name. Each
// value taken from the probe or confirmed by it gets origin file, and a value that is cleared
// loses its origin too.
MediaInfo analyze(const MediaInfo& parsed, const std::optional<ProbeResult>& probe)
{
    MediaInfo info = parsed;
    // Origins that came in with parsed, manual ones included, are dropped and built anew.
    info.origins.clear();
    for (MediaField field : MediaFields::allCases()) {
        // The first language has no value of its own, being read from the list of languages, and
        // the original name is not a merged value; neither gets an origin.
        if (field != MediaField::lingua && field != MediaField::originale && !parsed.value(field).isEmpty())
            info.origins[field] = ValueOrigin::name;
    }
    if (!probe) {
        shareRecentOrigins(info.origins);
        return info;
    }

    // The probe's title is used only if the name has an episode number and no episode title. A
    // film's title therefore never ends up as an episode title.
    if (!parsed.episodeTitle && parsed.episode) {
        if (const std::optional<QString> episodeTitle = episodeTitleFromProbe(probe->title, parsed.title)) {
            if (const std::optional<QString> text = stored(*episodeTitle)) {
                info.episodeTitle = text;
                info.origins[MediaField::titoloepisodio] = ValueOrigin::file;
            }
        }
    }

    if (probe->videoCodec) {
        // When both name the same family the name's spelling is kept: "x265" is not turned into
        // "HEVC". Only the origin changes, since the probe has confirmed it.
        if (parsed.videoCodec && videoCodecFamily(*parsed.videoCodec) == videoCodecFamily(*probe->videoCodec)) {
            info.origins[MediaField::video] = ValueOrigin::file;
        } else if (const std::optional<QString> token
            = stored(videoCodecToken(*probe->videoCodec, probe->videoCodecTag))) {
            info.videoCodec = token;
            info.origins[MediaField::video] = ValueOrigin::file;
        }
    }

    if (const std::optional<QString> token
        = FilenameParser::resolutionFromSize(probe->width.value_or(0), probe->height.value_or(0))) {
        // "1080i" from the name agrees with "1080p" from the size.
        const bool agrees = parsed.resolution && parsed.resolution->chopped(1) == token->chopped(1);
        // The name's value is replaced only on a real difference, as with "2160p" in the name and
        // "1080p" from the size.
        if (!agrees)
            info.resolution = stored(*token);
        info.origins[MediaField::risoluzione] = ValueOrigin::file;
    }

    QStringList formats;
    if (probe->hasDolbyVision)
        formats.append(QStringLiteral("DV"));
    if (probe->colorTransfer == u"smpte2084")
        formats.append(QStringLiteral("HDR"));
    else if (probe->colorTransfer == u"arib-std-b67")
        formats.append(QStringLiteral("HLG"));
    if (formats.isEmpty()) {
        // A known transfer other than the two above, such as "bt709", disproves an HDR claim in
        // the name. An absent or "unknown" one proves nothing, so the claim stays.
        if (probe->colorTransfer && *probe->colorTransfer != u"unknown") {
            info.hdr.reset();
            info.origins.remove(MediaField::hdr);
        }
    } else {
        // The name can be more precise than the probe, so its "HDR10+" is not overwritten with
        // "HDR". Only a missing Dolby Vision is put in front, which gives "DV HDR10+".
        if (!parsed.hdr)
            info.hdr = stored(formats.join(u' '));
        else if (probe->hasDolbyVision && !parsed.hdr->contains(u"DV"))
            info.hdr = stored(QStringLiteral("DV ") + *parsed.hdr);
        info.origins[MediaField::hdr] = ValueOrigin::file;
    }

    if (probe->pixelFormat) {
        // The depth is read from the format's name: "yuv420p10le" contains "p10" and gives
        // "10bit". A format with neither mark, such as "yuv420p", clears the depth that the file
        // name claimed.
        if (probe->pixelFormat->contains(u"p10") || probe->pixelFormat->contains(u"p12")) {
            info.bitDepth = probe->pixelFormat->contains(u"p10") ? QStringLiteral("10bit") : QStringLiteral("12bit");
            info.origins[MediaField::bit] = ValueOrigin::file;
        } else {
            info.bitDepth.reset();
            info.origins.remove(MediaField::bit);
        }
    }

    if (!probe->audio.isEmpty()) {
        const ProbeResult::Audio& main = mainAudioTrack(probe->audio);
        if (const std::optional<QString> codec = stored(audioCodecToken(main))) {
            info.audioCodec = codec;
            info.origins[MediaField::audio] = ValueOrigin::file;
        }
        if (const std::optional<QString> channels = channelsToken(main)) {
            if (const std::optional<QString> text = stored(*channels)) {
                info.audioChannels = text;
                info.origins[MediaField::canali] = ValueOrigin::file;
            }
        }
        QStringList languages;
        for (const ProbeResult::Audio& track : probe->audio) {
            // Tracks whose language gives no code are passed over and repeated codes are kept
            // once, in track order: tracks ita, ita, eng give "ita eng". The order matters,
            // because the first entry is also what the first language field shows.
            const std::optional<QString> code = Languages::normalize(track.language);
            if (code && !languages.contains(*code))
                languages.append(*code);
        }
        // If no track gave a code, the languages from the name stay.
        if (!languages.isEmpty()) {
            info.languages = languages;
            info.origins[MediaField::lingue] = ValueOrigin::file;
        }
    }

    if (!probe->subtitleLanguages.isEmpty()) {
        info.subtitles = probe->subtitleLanguages;
        info.origins[MediaField::sottotitoli] = ValueOrigin::file;
    }
    // Must come after the last change to the origins, since a write to the map would separate it
    // from the shared storage.
    shareRecentOrigins(info.origins);
    return info;
}

} // namespace MediaAnalyzer
