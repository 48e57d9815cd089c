// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"
#include "media/filenameparser_p.h"
#include "media/textclusters.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <thread>
#include <unicode/ubrk.h>

using namespace Qt::StringLiterals;

namespace {

// Fields not named in an expectation must be absent (or empty).
MediaInfo expected(const QString& fileName, const QVariantMap& fields)
{
    // Starts with no field set, so whatever the map does not name is also checked, as absent.
    MediaInfo info;
    // The original name is the stem unless the row gives another, so most rows need not repeat it.
    info.originalName = FilenameParser::splitExtension(fileName).stem;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString& key = it.key();
        const QVariant& v = it.value();
        // Wraps the value for the optional fields. An empty text in a row would thus mean present
        // but empty, not absent.
        auto text = [&] { return std::optional<QString>(v.toString()); };
        // A key that matches no branch ends in qFatal: a misspelt field must stop the run rather
        // than leave its expectation unchecked.
        if (key == u"title")
            info.title = v.toString();
        else if (key == u"year")
            info.year = v.toLongLong();
        else if (key == u"season")
            info.season = v.toLongLong();
        else if (key == u"episode")
            info.episode = v.toLongLong();
        else if (key == u"episodeTitle")
            info.episodeTitle = text();
        else if (key == u"resolution")
            info.resolution = text();
        else if (key == u"source")
            info.source = text();
        else if (key == u"hdr")
            info.hdr = text();
        else if (key == u"videoCodec")
            info.videoCodec = text();
        else if (key == u"bitDepth")
            info.bitDepth = text();
        else if (key == u"audioCodec")
            info.audioCodec = text();
        else if (key == u"audioChannels")
            info.audioChannels = text();
        else if (key == u"languages")
            info.languages = v.toStringList();
        else if (key == u"subtitles")
            info.subtitles = v.toStringList();
        else if (key == u"edition")
            info.edition = text();
        else if (key == u"group")
            info.group = text();
        else if (key == u"originalName")
            info.originalName = v.toString();
        else
            qFatal("unknown field in expectation");
    }
    return info;
}

QString describe(const MediaInfo& info)
{
    // Goes through allCases, so the failure message follows the list of fields without a change
    // here.
    QStringList parts;
    for (MediaField field : MediaFields::allCases())
        parts.append(MediaFields::rawValue(field) + u'=' + info.value(field));
    return parts.join(u" | ");
}

QStringList releaseNames()
{
    // The path is fixed when the test is built, so the working directory does not matter.
    QFile file(QStringLiteral(TRAMELLO_SOURCE_DIR "/bench/data/release-names.txt"));
    // QVERIFY returns without a value and cannot be used in a function that returns a list, hence
    // qFatal.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the release names");
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The names of the labelled set, without their labels.
QStringList labelledNames()
{
    QFile file(QStringLiteral(TRAMELLO_SOURCE_DIR "/tests/data/labelled-names.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the labelled names");
    QStringList names;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Lines that begin with # are not names. Of the others only the text before the first tab
        // is kept.
        if (!line.startsWith(u'#'))
            names.append(line.section(u'\t', 0, 0));
    }
    return names;
}

// Names built from the pieces the rules look for, in every case and with every separator,
// mixed with text that often fools a literal search: other scripts' digits, KELVIN SIGN and
// LONG S, combining marks, surrogates, brackets.
QStringList generatedNames(int count)
{
    // Built once and picked from by index, so adding, removing or moving a piece changes the names
    // that the fixed seed gives from then on.
    static const QStringList pieces{
        u"S01E02"_s,
        u"s1e2"_s,
        u"S01E01-E02"_s,
        u"S01 E03"_s,
        u"1x02"_s,
        u"12x345"_s,
        u"2160p"_s,
        u"1080i"_s,
        u"1920x1080"_s,
        u"000x000"_s,
        u"4K"_s,
        u"UHD"_s,
        u"8K"_s,
        u"FHD"_s,
        u"Full.HD"_s,
        u"WEB-DL"_s,
        u"WEB.DLMux"_s,
        u"DLMux"_s,
        u"WEBMux"_s,
        u"WEBRip"_s,
        u"BD Remux"_s,
        u"Blu-Ray.Remux"_s,
        u"BluRay"_s,
        u"BDRip"_s,
        u"BRRip"_s,
        u"BDMux"_s,
        u"HDTVRip"_s,
        u"PDTV"_s,
        u"HDRip"_s,
        u"DVDRip"_s,
        u"DVDMux"_s,
        u"SATRip"_s,
        u"TVRip"_s,
        u"VHSRip"_s,
        u"HDCAM"_s,
        u"TELESYNC"_s,
        u"HDTS"_s,
        u"DVD9"_s,
        u"WEB"_s,
        u"x265"_s,
        u"x.264"_s,
        u"H265"_s,
        u"H_264"_s,
        u"HEVC"_s,
        u"HEVC10"_s,
        u"AVC"_s,
        u"AV1"_s,
        u"VP9"_s,
        u"XviD"_s,
        u"DivX"_s,
        u"MPEG-2"_s,
        u"VC1"_s,
        u"DTS-HD.MA"_s,
        u"DTS-HD HRA"_s,
        u"DTS-X"_s,
        u"DTS-ES"_s,
        u"DTS5.1"_s,
        u"TrueHD"_s,
        u"E-AC-3"_s,
        u"DD+"_s,
        u"DDP5.1"_s,
        u"AC3"_s,
        u"DD2.0"_s,
        u"DD.5.1"_s,
        u"AAC2.0"_s,
        u"FLAC"_s,
        u"MP3"_s,
        u"Opus"_s,
        u"LPCM"_s,
        u"Atmos"_s,
        u"HDR10+"_s,
        u"HDR10Plus"_s,
        u"HDR10"_s,
        u"HDR"_s,
        u"Dolby.Vision"_s,
        u"DoVi"_s,
        u"DV"_s,
        u"HLG"_s,
        u"10bit"_s,
        u"8-bit"_s,
        u"12 bit"_s,
        u"Extended.Cut"_s,
        u"Director's Cut"_s,
        u"Final.Cut"_s,
        u"Special Edition"_s,
        u"Theatrical"_s,
        u"Unrated"_s,
        u"Uncut"_s,
        u"Rimasterizzato"_s,
        u"IMAX"_s,
        u"5.1"_s,
        u"7.1"_s,
        u"1.5.1"_s,
        u"2021.1"_s,
        u"ITA"_s,
        u"eng"_s,
        u"Italiano"_s,
        u"french"_s,
        u"GER"_s,
        u"jap"_s,
        u"giapponese"_s,
        u"Sub.Ita.Eng"_s,
        u"SubITA"_s,
        u"Subs"_s,
        u"sottotitoli italiano"_s,
        u"subbed.eng"_s,
        u"1999"_s,
        u"2020"_s,
        u"2001"_s,
        u"1899"_s,
        u"-GRP"_s,
        u"-DL"_s,
        u"-x264"_s,
        u"PROPER"_s,
        u"REPACK"_s,
        u"Il"_s,
        u"Faro"_s,
        u"Fantasma"_s,
        u"Mr."_s,
        u"La_Serie"_s,
        u"(2019)"_s,
        u"[1080p x265 -GRP]"_s,
        u"("_s,
        u"["_s,
        u"{"_s,
        u")"_s,
        u"]"_s,
        u"}"_s,
        u"-"_s,
        u"."_s,
        u"_"_s,
        u" "_s,
        u"S\u0661E\u0662"_s,
        u"\u0662\u0660\u0662\u0661"_s,
        u"20\u0662\u0661"_s,
        u"\U0001D7D9\U0001D7D8x\U0001D7DA"_s,
        u"4\u212A"_s,
        u"\u017Fub.ita"_s,
        u"Dt\u017F"_s,
        // Letters that match ASCII ones without regard to case, ending a group or a last word.
        u"-\u212Aid"_s,
        u"-Grou\u017F"_s,
        u"\u0085"_s,
        u"e\u0301"_s,
        u".\u0301"_s,
        u" \u0303"_s,
        u"\U0001F3AC"_s,
        u"\u05E2\u05DE\u05E7"_s,
        u"\u6771\u4EAC"_s,
        QString(QChar(0xD800)),
        QString(QChar(0xDC00)),
        u"\r\n"_s,
        u"\u2028"_s,
        u"\t"_s,
        u"\u00A0"_s,
        u"[SubsPlease]"_s,
        u"[F02B9CB6]"_s,
        u"(1a2b3c4d)"_s,
        u"\u3010Raws\u3011"_s,
        u"www.example.com"_s,
        u"[ www.site.cd ]"_s,
        u"- 01"_s,
        u"_-_100"_s,
        u"04v2"_s,
        u"13-16"_s,
        u"S01"_s,
        u"S01-S03"_s,
        u"Season 2"_s,
        u"Seasons 1-3"_s,
        u"Stagione 1"_s,
        u"Saison 2"_s,
        u"Staffel 3"_s,
        u"Temporada 1"_s,
        u"E02"_s,
        u"Ep 01"_s,
        u"Episode 7"_s,
        u"Episodio 5"_s,
        u"Cap.102"_s,
        u"\u7B2C03\u8A71"_s,
        u"-MiNX[eztv]"_s,
        u"[TGx]"_s,
        u"-AFG.HebSubs"_s,
        u"-MeGusta-Pre"_s,
        u"[h-b]"_s,
        u"BD"_s,
        u"BD25"_s,
        u"UHDBD"_s,
        u"[BD720p]"_s,
        u"DVD5"_s,
        u"TS"_s,
        u"CAM"_s,
        u"CAMRip"_s,
        u"DSR"_s,
        u"TELECINE"_s,
        u"DVDSCR"_s,
        u"S2014E18"_s,
        u"S013E18"_s,
        u"1940x01"_s,
        u"5x44x45"_s,
        u"Ep 2x03"_s,
        u"S07D1-3&5"_s,
        u"1 of 6"_s,
        u"14.of.21"_s,
        u"COMPLETE.SERIES"_s,
        u"The Complete Seasons 1 to 5"_s,
        u"COMPLETE"_s,
        u"Saison VII"_s,
        u"Season Two"_s,
        u"Seizoen 4"_s,
        u"Tem.1"_s,
        u"BDRipMux"_s,
        u"BRMux"_s,
        u"[h265 - HEVC]"_s,
        u"[BD][1080p]"_s,
        u"[Group] 01 -"_s,
        u"06"_s,
        u"OAD"_s,
        u"VOSTFR"_s,
    };
    // The dot is listed three times and is thus chosen three times in eight; the empty separator
    // lets pieces run into each other.
    static const QStringList separators{u"."_s, u" "_s, u"_"_s, u"-"_s, u""_s, u" - "_s, u"."_s, u"."_s};
    // The last one is all digits, which splitExtension leaves in the stem, and one name in six
    // gets no extension at all.
    static const QStringList extensions{u".mkv"_s, u".mp4"_s, u""_s, u".avi"_s, u".m2ts"_s, u".2019"_s};
    // Own generator with a fixed seed, so that two calls with the same count give the same names.
    QRandomGenerator random(20261218);
    QStringList names;
    for (int n = 0; n < count; ++n) {
        QString name;
        // Between one and twelve pieces; a name is never empty of them, though a piece may be only
        // a space.
        const int length = 1 + int(random.bounded(12));
        for (int i = 0; i < length; ++i) {
            QString piece = pieces[random.bounded(pieces.size())];
            // Two of the four values leave the piece as it is, one makes it upper case and one
            // lower case.
            const int casing = random.bounded(4);
            if (casing == 1)
                piece = piece.toUpper();
            else if (casing == 2)
                piece = piece.toLower();
            // No separator before the first piece, so a token can stand at the very start, where
            // several rules behave differently.
            if (i > 0)
                name += separators[random.bounded(separators.size())];
            name += piece;
        }
        name += extensions[random.bounded(extensions.size())];
        names.append(name);
    }
    return names;
}

// User-perceived characters as ICU finds them, with an iterator of the test's own.
QList<qsizetype> finderBounds(QStringView text)
{
    // Holds the start and then the end of each character, so a text of n characters gives n + 1
    // numbers and an empty one only 0.
    QList<qsizetype> bounds{0};
    UErrorCode status = U_ZERO_ERROR;
    // The iterator reads the units of the text in place, so the text must stay until ubrk_close.
    UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", text.utf16(), int32_t(text.size()), &status);
    if (U_FAILURE(status))
        qFatal("no break iterator");
    // Following 0 skips the boundary already in the list; on an empty text it is done at once.
    for (int32_t next = ubrk_following(iterator, 0); next != UBRK_DONE; next = ubrk_next(iterator))
        bounds.append(next);
    ubrk_close(iterator);
    return bounds;
}

// Characters that stand alone, characters that join their neighbours, and those tidyTitle reads.
const QStringList& clusterAlphabet()
{
    // The dot, the space and the hyphen are listed twice, which makes the characters that
    // tidyTitle treats in a special way more frequent.
    static const QStringList alphabet{
        u"a"_s,
        u"Z"_s,
        u"."_s,
        u" "_s,
        u"\r"_s,
        u"\n"_s,
        u"\t"_s,
        u"\u00E9"_s,
        u"\u00A0"_s,
        u"\u0301"_s,
        u"\u0308"_s,
        u"\u20DD"_s,
        u"\u0394"_s,
        u"\u0416"_s,
        u"\u05D0"_s,
        u"\u0627"_s,
        u"\u064B"_s,
        u"\u0600"_s,
        u"\u0E01"_s,
        u"\u0E33"_s,
        u"\u0915"_s,
        u"\u093F"_s,
        u"\u094D"_s,
        u"\u1100"_s,
        u"\u1161"_s,
        u"\u11A8"_s,
        u"\uAC00"_s,
        u"\uAC01"_s,
        u"\u3042"_s,
        u"\u30A2"_s,
        u"\uFF76"_s,
        u"\uFF9E"_s,
        u"\u6771"_s,
        u"\u200B"_s,
        u"\u200C"_s,
        u"\u200D"_s,
        u"\u2028"_s,
        u"\uFE0F"_s,
        u"\uFEFF"_s,
        u"\U0001F3AC"_s,
        u"\U0001F1EE"_s,
        u"\U0001F3FB"_s,
        u"\U0001D7D9"_s,
        u"\u0D4E"_s,
        u"\u2122"_s,
        u"\u3000"_s,
        u"\u302A"_s,
        u"\u00AD"_s,
        u"_"_s,
        u"-"_s,
        u"("_s,
        u"]"_s,
        u"{"_s,
        u"."_s,
        u" "_s,
        u"-"_s,
    };
    return alphabet;
}

QString randomText(QRandomGenerator& random, int maxLength)
{
    const QStringList& alphabet = clusterAlphabet();
    QString text;
    // The bound is inclusive and the empty text is possible. The length counts pieces, and one
    // outside the BMP adds two units.
    const int length = random.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i)
        text += alphabet[random.bounded(alphabet.size())];
    return text;
}

// A text with every code unit outside printable ASCII written as \uXXXX, for failure messages.
QByteArray escaped(QStringView text)
{
    QByteArray out;
    for (QChar c : text)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7F
            ? QByteArray(1, char(c.unicode()))
            : "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    return out;
}

// What tells the parse that skips impossible rules from the one that runs every rule over the
// stem, or nothing when both read it alike.
QString differenceFromRunningAllRules(const QString& stem, const QString& shown)
{
    using FilenameParser::Internal::RuleSelection;
    // Both parses go through the same function and differ only in the selection, so a difference
    // can come only from a rule that was skipped although it could match.
    const MediaInfo fast = FilenameParser::Internal::parseStem(stem, RuleSelection::skipImpossible);
    const MediaInfo full = FilenameParser::Internal::parseStem(stem, RuleSelection::runAll);
    if (fast == full)
        return QString();
    // The caller passes the text to show, because a stem may hold line ends or marks that would
    // spoil the message.
    return u"differs for "_s + shown + u"\n  skipping: "_s + describe(fast) + u"\n  all:      "_s + describe(full);
}

QList<qsizetype> boundsOf(const TextClusters& clusters)
{
    // Built in the same shape as finderBounds, 0 first and then each end, so the two lists can be
    // compared directly.
    QList<qsizetype> bounds{0};
    for (qsizetype k = 0; k < clusters.count(); ++k)
        bounds.append(clusters.end(k));
    return bounds;
}

// Cleaning a title the plain way: every step on a new text, with the boundary finder.
QString tidyStepByStep(const QString& text)
{
    // Cuts the text between neighbouring boundaries. An empty text has a single boundary and gives
    // no piece.
    auto clustersOf = [](const QString& t) {
        const QList<qsizetype> bounds = finderBounds(t);
        QStringList list;
        for (qsizetype i = 0; i + 1 < bounds.size(); ++i)
            list.append(t.sliced(bounds[i], bounds[i + 1] - bounds[i]));
        return list;
    };
    // Looks at the first unit alone, so a space that carries a combining mark still counts as
    // white space, while the comparisons with "." or "(" take the whole character and fail when it
    // has a mark.
    auto isWhite = [](const QString& c) { return c[0].isSpace(); };
    QStringList chars = clustersOf(text);
    // Only the last opening bracket matters. Earlier ones stay even if nothing closes them.
    qsizetype lastOpening = -1;
    for (qsizetype k = 0; k < chars.size(); ++k) {
        if (chars[k] == u"(" || chars[k] == u"[" || chars[k] == u"{")
            lastOpening = k;
    }
    if (lastOpening >= 0) {
        // Any kind of closing bracket will do: in "Film (x] [" nothing follows the last "[", so it
        // is cut, while "(x]" counts as closed.
        bool closed = false;
        for (qsizetype k = lastOpening + 1; k < chars.size(); ++k)
            closed = closed || chars[k] == u")" || chars[k] == u"]" || chars[k] == u"}";
        if (!closed)
            chars = chars.mid(0, lastOpening);
    }
    // A copy used only to decide about the dots. Spaces and tabs at the ends do not count there,
    // but a line break does.
    QStringList trimmed = chars;
    while (!trimmed.isEmpty() && (trimmed.first() == u" " || trimmed.first() == u"\t"))
        trimmed.removeFirst();
    while (!trimmed.isEmpty() && (trimmed.last() == u" " || trimmed.last() == u"\t"))
        trimmed.removeLast();
    // Dots stand for spaces only in a text with no white space inside: "Mr.Robot" becomes "Mr
    // Robot", while "Mr. Robot" keeps its dot.
    const bool dotsSeparate = std::none_of(trimmed.cbegin(), trimmed.cend(), isWhite);
    // Underscores are replaced in either case. This must come before the folding below, which
    // turns the new spaces into single ones.
    for (QString& c : chars) {
        if (c == u"_" || (dotsSeparate && c == u"."))
            c = u" "_s;
    }
    // Collects the runs between white space and joins them with one space each, so "a", a space, a
    // tab and "b" become "a b"; white space at the ends leaves no piece.
    QStringList pieces;
    QString piece;
    for (const QString& c : chars) {
        if (isWhite(c)) {
            if (!piece.isEmpty())
                pieces.append(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.isEmpty())
        pieces.append(piece);
    // The boundaries are found again because joining can move them: a combining mark after a line
    // feed stands alone, but after the space that replaces the line feed it belongs to that space.
    chars = clustersOf(pieces.join(u' '));
    // Hyphens and spaces go together in any mix. " - Il.Faro.- -" has white space inside, so its
    // dots stay, and it ends as "Il.Faro.".
    while (!chars.isEmpty() && (chars.first() == u" " || chars.first() == u"-"))
        chars.removeFirst();
    while (!chars.isEmpty() && (chars.last() == u" " || chars.last() == u"-"))
        chars.removeLast();
    return chars.join(QString());
}

} // namespace

// Tests the file name parser in two ways. Tables of rows say what a name must give, field by
// field; other tests compare the parser with a slower reading of the same text: every rule run
// over the stem, ICU's character boundaries, or title cleaning done step by step. The texts for
// those comparisons come from data files and from generators with fixed seeds. One more test
// bounds the steps taken on a very long name.
class TestFilenameParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Must stay the first slot. Qt Test runs the slots in the order of their declaration, and
    // after another test has parsed a name the shared patterns are no longer at their first use.
    void parsesFromManyThreadsAtFirstUse();
    void splitExtension_data();
    void splitExtension();
    void tidyTitle_data();
    void tidyTitle();
    void parse_data();
    void parse();
    void survivesAnyInput_data();
    void survivesAnyInput();
    void composedValuesFollowTheCapturedText();
    void groupBeforeAPostTag_data();
    void groupBeforeAPostTag();
    void skippingImpossibleRulesChangesNoResult();
    void groupsAtTheEndAgreeWithThePatterns();
    void yearsAgreeWithThePattern();
    void workGrowsWithTheNameNotItsSquare_data();
    void workGrowsWithTheNameNotItsSquare();
    void plainUnitsAreTheirOwnClusters();
    void clustersAgreeWithTheBoundaryFinder();
    void clustersOfLongTextsAgreeWithTheBoundaryFinder();
    void clustersOfPartsAgreeWithTheBoundaryFinder();
    void tidyTitleAgreesWithAStepByStepReading();
};

void TestFilenameParser::parsesFromManyThreadsAtFirstUse()
{
    // The shared patterns are built by whichever thread arrives first.
    const QStringList names = releaseNames().mid(0, 200);
    // Sized before the threads start and not changed after, so the reference each thread holds to
    // its own element stays valid and no two threads write to the same one.
    std::vector<std::vector<MediaInfo>> results(8);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        threads.emplace_back([&names, &result] {
            for (const QString& name : names)
                result.push_back(FilenameParser::parse(name));
        });
    }
    // Nothing is checked before all threads are joined. A failed check returns from the function,
    // and destroying a thread that can still be joined would end the program.
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        QVERIFY(result == results.front());
    // Equal results could still be equally wrong, so one is compared with a later parse in this
    // thread.
    QCOMPARE(results.front().front(), FilenameParser::parse(names.front()));
}

void TestFilenameParser::splitExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("extension");

    // Together the rows describe an extension as one to five ASCII letters or digits after the
    // last dot, with at least one letter among them and with something before the dot.
    QTest::newRow("ordinary extension") << u"film.mkv"_s << u"film"_s << u"mkv"_s;
    QTest::newRow("only the last dot counts") << u"Il.Faro.2021.mp4"_s << u"Il.Faro.2021"_s << u"mp4"_s;
    QTest::newRow("letter case is kept") << u"film.MKV"_s << u"film"_s << u"MKV"_s;
    QTest::newRow("digits with a letter") << u"clip.m2ts"_s << u"clip"_s << u"m2ts"_s;
    // Five characters are the most allowed; the row with "backup" has six.
    QTest::newRow("five characters") << u"clip.abcde"_s << u"clip"_s << u"abcde"_s;
    // Keeping the digits matters to the parser: cut off as an extension, the year of "Movie.2019"
    // would be lost.
    QTest::newRow("all digits is no extension") << u"Serie.2019"_s << u"Serie.2019"_s << QString();
    QTest::newRow("a dot at the start is no extension") << u".hidden"_s << u".hidden"_s << QString();
    QTest::newRow("a final dot is no extension") << u"name."_s << u"name."_s << QString();
    QTest::newRow("six characters is no extension") << u"name.backup"_s << u"name.backup"_s << QString();
    QTest::newRow("non-ASCII letters are no extension") << u"name.mkà"_s << u"name.mkà"_s << QString();
    // The letter k and the mark are one character, which is not an ASCII letter although its first
    // unit is.
    QTest::newRow("a combined letter is no extension") << u"film.mk\u0301v"_s << u"film.mk\u0301v"_s << QString();
    // U+0600 joins what follows it, so the dot is part of a larger character and cannot separate
    // anything.
    QTest::newRow("a dot joined to a prepended mark") << u"a\u0600.mkv"_s << u"a\u0600.mkv"_s << QString();
    QTest::newRow("space is no extension") << u"name.mk v"_s << u"name.mk v"_s << QString();
    QTest::newRow("no dot") << u"name"_s << u"name"_s << QString();
    // A null text in the last column means that no extension is expected.
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestFilenameParser::splitExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, stem);
    QFETCH(QString, extension);
    const FilenameParser::SplitName split = FilenameParser::splitExtension(name);
    QCOMPARE(split.stem, stem);
    // Tests isNull, not isEmpty, because the rows use a null text for "none".
    QCOMPARE(split.extension.has_value(), !extension.isNull());
    if (split.extension)
        QCOMPARE(*split.extension, extension);
}

void TestFilenameParser::tidyTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    QTest::newRow("dangling bracket is cut") << u"Il Faro ("_s << u"Il Faro"_s;
    // An earlier pair of brackets is not touched, because the search begins at the last opening
    // one.
    QTest::newRow("only the last bracket is cut") << u"Il Faro (Director's Cut) ("_s << u"Il Faro (Director's Cut)"_s;
    QTest::newRow("any closing bracket closes") << u"Film (x] ["_s << u"Film (x]"_s;
    QTest::newRow("a closed bracket stays") << u"(Film) x"_s << u"(Film) x"_s;
    QTest::newRow("dots become spaces without spaces") << u"Mr.Robot"_s << u"Mr Robot"_s;
    QTest::newRow("dots stay beside spaces") << u"Mr. Robot"_s << u"Mr. Robot"_s;
    QTest::newRow("outer spaces do not keep the dots") << u"  Mr.Robot\t"_s << u"Mr Robot"_s;
    // A line break inside counts as white space, so the dot stays, and the break itself is then
    // folded into a space.
    QTest::newRow("a line break keeps the dots") << u"Mr.Robot\nx"_s << u"Mr.Robot x"_s;
    QTest::newRow("underscores become spaces") << u"La_Serie_Vera"_s << u"La Serie Vera"_s;
    QTest::newRow("white space is folded") << u"a \t b\u00A0\u2028c"_s << u"a b c"_s;
    QTest::newRow("dashes and spaces at the ends") << u" - Il.Faro.- -"_s << u"Il.Faro."_s;
    QTest::newRow("dashes inside stay") << u"Spider-Man."_s << u"Spider-Man"_s;
    // This row and the two after the next rule show the same point: a dot or a bracket with a mark
    // loses its meaning, while a space with a mark is still white space and goes with its mark.
    QTest::newRow("a dot with a mark is no dot") << u"Film.\u0301x"_s << u"Film.\u0301x"_s;
    QTest::newRow("a space with a mark is white space") << u"a \u0301b"_s << u"a b"_s;
    QTest::newRow("a bracket with a mark is no bracket") << u"Film (\u0301"_s << u"Film (\u0301"_s;
    QTest::newRow("empty") << QString() << QString();
    // The bracket is cut first, then the dot and the underscore become spaces, and the hyphen that
    // remains is removed at the end.
    QTest::newRow("only separators") << u" ._-("_s << QString();
}

void TestFilenameParser::tidyTitle()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QCOMPARE(FilenameParser::tidyTitle(text), title);
}

void TestFilenameParser::parse_data()
{
    // Only the fields that should be present are listed; expected leaves the others absent, so a
    // field found by mistake fails the row too.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("fields");

    const QStringList itaEng{u"ita"_s, u"eng"_s};
    // The hyphen inside the title stays, while the one after the last token brings the group, here
    // a plain word in lower case.
    QTest::newRow("film with every kind of token")
        << u"Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup.mkv"_s
        << QVariantMap{{u"title"_s, u"Il Faro-Fantasma"_s}, {u"year"_s, 2021}, {u"resolution"_s, u"2160p"_s},
               {u"source"_s, u"BDRip"_s}, {u"hdr"_s, u"HDR"_s}, {u"videoCodec"_s, u"x265"_s},
               {u"audioCodec"_s, u"DTS"_s}, {u"audioChannels"_s, u"5.1"_s}, {u"languages"_s, itaEng},
               {u"group"_s, u"backup"_s}};
    // The episode ends the title, and the first strong token after it, 1080p, ends the episode's
    // own title. DDP5.1 is split into codec and channels, and the codec gets its usual name.
    QTest::newRow("episode with its title")
        << u"La.Serie.S01E03.La.Notte.Del.Faro.1080p.WEB-DL.DDP5.1.H264-GRP.mkv"_s
        << QVariantMap{{u"title"_s, u"La Serie"_s}, {u"season"_s, 1}, {u"episode"_s, 3},
               {u"episodeTitle"_s, u"La Notte Del Faro"_s}, {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"WEB-DL"_s},
               {u"audioCodec"_s, u"EAC3"_s}, {u"audioChannels"_s, u"5.1"_s}, {u"videoCodec"_s, u"H264"_s},
               {u"group"_s, u"GRP"_s}};
    // After "Sub" the languages belong to the subtitles, and the list of audio languages stays
    // empty.
    QTest::newRow("subtitles claim their languages") << u"Movie.Title.2019.FHD.Sub.Ita.Eng.mkv"_s
                                                     << QVariantMap{{u"title"_s, u"Movie Title"_s}, {u"year"_s, 2019},
                                                            {u"resolution"_s, u"1080p"_s}, {u"subtitles"_s, itaEng}};
    QTest::newRow("group inside final brackets")
        << u"Il Faro (2021) [1080p x265 -GRP].mkv"_s
        << QVariantMap{{u"title"_s, u"Il Faro"_s}, {u"year"_s, 2021}, {u"resolution"_s, u"1080p"_s},
               {u"videoCodec"_s, u"x265"_s}, {u"group"_s, u"GRP"_s}};
    QTest::newRow("empty name") << QString() << QVariantMap{};
    // With nothing before it, the episode cannot end a title. The whole name becomes the title,
    // and the text after the episode is also its own title.
    QTest::newRow("episode at the start does not end the title")
        << u"S01E02.Titolo.mkv"_s
        << QVariantMap{
               {u"title"_s, u"S01E02 Titolo"_s}, {u"season"_s, 1}, {u"episode"_s, 2}, {u"episodeTitle"_s, u"Titolo"_s}};
    // A title may begin with a number that looks like a year, so the first place is left to the
    // title and 1968 is taken.
    QTest::newRow("year at the start is no year")
        << u"2001.A.Space.Odyssey.1968.1080p.mkv"_s
        << QVariantMap{{u"title"_s, u"2001 A Space Odyssey"_s}, {u"year"_s, 1968}, {u"resolution"_s, u"1080p"_s}};
    // The title already ended at S02E05, and with no year before that point the later one is used.
    QTest::newRow("a year after the title end is still taken")
        << u"Serie.S02E05.2019.mkv"_s
        << QVariantMap{{u"title"_s, u"Serie"_s}, {u"year"_s, 2019}, {u"season"_s, 2}, {u"episode"_s, 5}};
    // Both numbers look like years. The one nearest the first strong token is taken and the other
    // stays in the title.
    QTest::newRow("the last year before the title end wins")
        << u"Blade.Runner.2049.2017.1080p.mkv"_s
        << QVariantMap{{u"title"_s, u"Blade Runner 2049"_s}, {u"year"_s, 2017}, {u"resolution"_s, u"1080p"_s}};
    QTest::newRow("without a strong token the last year wins")
        << u"Film.1999.2005.mkv"_s << QVariantMap{{u"title"_s, u"Film 1999"_s}, {u"year"_s, 2005}};
    // A full language name can be a word of the title, so alone it proves nothing; the short ITA
    // in the next row does end the title.
    QTest::newRow("weak language inside the title is a word")
        << u"Film.French.mkv"_s << QVariantMap{{u"title"_s, u"Film French"_s}};
    QTest::newRow("strong language ends the title")
        << u"Film.ITA.mkv"_s << QVariantMap{{u"title"_s, u"Film"_s}, {u"languages"_s, QStringList{u"ita"_s}}};
    // x264 ends the episode title; then DV and FHD are taken off its end, one after the other, and
    // read as tokens.
    QTest::newRow("trailing weak tokens leave the episode title")
        << u"Show.S01E01.Pilot.FHD.DV.x264.mkv"_s
        << QVariantMap{{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1}, {u"episodeTitle"_s, u"Pilot"_s},
               {u"resolution"_s, u"1080p"_s}, {u"hdr"_s, u"DV"_s}, {u"videoCodec"_s, u"x264"_s}};
    // The same name without x264: no strong token follows, so FHD and DV remain words of the
    // episode title and give no fields.
    QTest::newRow("an episode title to the end keeps its weak tokens")
        << u"Show.S01E01.Pilot.FHD.DV.mkv"_s
        << QVariantMap{
               {u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1}, {u"episodeTitle"_s, u"Pilot FHD DV"_s}};
    // The trimming goes backwards from x264: FHD is removed, but at "Italian" it stops and the
    // word stays in the title.
    QTest::newRow("a language word stops the trimming")
        << u"Show.S01E01.Pilot.Italian.FHD.x264.mkv"_s
        << QVariantMap{{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1},
               {u"episodeTitle"_s, u"Pilot Italian"_s}, {u"resolution"_s, u"1080p"_s}, {u"videoCodec"_s, u"x264"_s}};
    QTest::newRow("the episode title ends at the group")
        << u"Show.S01E01.Pilot.Part.One-GRP.mkv"_s
        << QVariantMap{{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1},
               {u"episodeTitle"_s, u"Pilot Part One"_s}, {u"group"_s, u"GRP"_s}};
    // "-DL" has the form of a group but lies inside the source token.
    QTest::newRow("hyphenated tail of a token is no group")
        << u"Film.2020.1080p.WEB-DL.mkv"_s
        << QVariantMap{
               {u"title"_s, u"Film"_s}, {u"year"_s, 2020}, {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"WEB-DL"_s}};
    // PROPER stands where a group without a hyphen would be, but it is on the list of words that
    // are never one.
    QTest::newRow("a noise word is no group") << u"Film.2020.1080p.x264.PROPER.mkv"_s
                                              << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2020},
                                                     {u"resolution"_s, u"1080p"_s}, {u"videoCodec"_s, u"x264"_s}};
    QTest::newRow("the last word is the group")
        << u"Film.2020.1080p.x264.GRP.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2020}, {u"resolution"_s, u"1080p"_s},
               {u"videoCodec"_s, u"x264"_s}, {u"group"_s, u"GRP"_s}};
    // The word after the hyphen is already claimed as the codec.
    QTest::newRow("a group over a token is no group")
        << u"Film.2020.1080p-x264.mkv"_s
        << QVariantMap{
               {u"title"_s, u"Film"_s}, {u"year"_s, 2020}, {u"resolution"_s, u"1080p"_s}, {u"videoCodec"_s, u"x264"_s}};
    QTest::newRow("a last word of digits is no group")
        << u"Film.1080p.x264.0042.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"resolution"_s, u"1080p"_s}, {u"videoCodec"_s, u"x264"_s}};
    // The hyphen offers DL, which is refused. The fallback that takes the last word must not run
    // then, or it would bring the same DL back.
    QTest::newRow("a failed hyphen group prevents the last-word guess")
        << u"Film.2020.1080p.x264-DL.mkv"_s
        << QVariantMap{
               {u"title"_s, u"Film"_s}, {u"year"_s, 2020}, {u"resolution"_s, u"1080p"_s}, {u"videoCodec"_s, u"x264"_s}};
    // No token ends this title, so its hyphen lies within it and "Man" is not a group.
    QTest::newRow("a hyphen group before the title end is no group")
        << u"Spider-Man.mkv"_s << QVariantMap{{u"title"_s, u"Spider-Man"_s}};
    QTest::newRow("a last word inside the episode title is no group")
        << u"Show.S01E01.Pilot.mkv"_s
        << QVariantMap{{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1}, {u"episodeTitle"_s, u"Pilot"_s}};
    // The range is accepted as one token, so E02 does not leak into a title, but only its first
    // number is kept.
    QTest::newRow("several episodes read the first")
        << u"Show.S01E01E02.mkv"_s << QVariantMap{{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 1}};
    QTest::newRow("season by episode form") << u"Show.1x02.Pilot.720p.mkv"_s
                                            << QVariantMap{{u"title"_s, u"Show"_s}, {u"season"_s, 1}, {u"episode"_s, 2},
                                                   {u"episodeTitle"_s, u"Pilot"_s}, {u"resolution"_s, u"720p"_s}};
    // Written as one word, it gives neither subtitles nor a language, and it must not pass as the
    // group either.
    QTest::newRow("subtitles word without a name alone")
        << u"Film.2020.SubITA.mkv"_s << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2020}};
    // The languages stand before SUB, not after it, so they count as audio.
    QTest::newRow("a subtitles word with no language is no token")
        << u"Film.2020.ITA.ENG.SUB.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2020}, {u"languages"_s, itaEng}};
    // Italiano and ITA both become ita and are kept once, in the order of their first place.
    QTest::newRow("languages are normalised without duplicates")
        << u"Film.2020.1080p.Italiano.ITA.English.mkv"_s
        << QVariantMap{
               {u"title"_s, u"Film"_s}, {u"year"_s, 2020}, {u"resolution"_s, u"1080p"_s}, {u"languages"_s, itaEng}};
    // The two lists are joined: ita appears in both and is kept once, and fre becomes fra.
    QTest::newRow("subtitles of several tokens without duplicates")
        << u"Film.2020.720p.Sub.Ita.Subs.ita-fre.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2020}, {u"resolution"_s, u"720p"_s},
               {u"subtitles"_s, QStringList{u"ita"_s, u"fra"_s}}};
    QTest::newRow("no extension") << u"Movie.2019"_s
                                  << QVariantMap{{u"title"_s, u"Movie"_s}, {u"year"_s, 2019},
                                         {u"originalName"_s, u"Movie.2019"_s}};
    QTest::newRow("dots stay in a title with spaces")
        << u"Mr. Smith 2010.mkv"_s << QVariantMap{{u"title"_s, u"Mr. Smith"_s}, {u"year"_s, 2010}};
    // DV is found twice but listed once, in the order of first sight. Atmos is added to TrueHD
    // rather than replacing it.
    QTest::newRow("HDR formats in order without duplicates and Atmos with the codec")
        << u"Film.2019.2160p.DV.HDR10.DV.TrueHD.Atmos.7.1.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"resolution"_s, u"2160p"_s},
               {u"hdr"_s, u"DV HDR10"_s}, {u"audioCodec"_s, u"TrueHD Atmos"_s}, {u"audioChannels"_s, u"7.1"_s}};
    QTest::newRow("Atmos alone") << u"Film.2019.1080p.Atmos.mkv"_s
                                 << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2019},
                                        {u"resolution"_s, u"1080p"_s}, {u"audioCodec"_s, u"Atmos"_s}};
    // UHD comes first in the name, but an explicit 1080p has the better rank.
    QTest::newRow("lowest rank wins over earlier position")
        << u"Film.2019.UHD.1080p.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"resolution"_s, u"1080p"_s}};
    // The height of 800 lines is that of a cropped picture; a frame 1920 wide still reads as
    // 1080p.
    QTest::newRow("frame size and bit depth")
        << u"Film.2019.1920x800.10-bit.x265.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"resolution"_s, u"1080p"_s},
               {u"bitDepth"_s, u"10bit"_s}, {u"videoCodec"_s, u"x265"_s}};
    // DTS alone would match as well, so the longer name must be tried first or "HD MA" would be
    // lost.
    QTest::newRow("edition and DTS-HD MA before DTS")
        << u"Film.2019.Extended.Cut.1080p.BluRay.DTS-HD.MA.5.1-GRP.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"edition"_s, u"Extended"_s},
               {u"resolution"_s, u"1080p"_s}, {u"source"_s, u"BluRay"_s}, {u"audioCodec"_s, u"DTS-HD MA"_s},
               {u"audioChannels"_s, u"5.1"_s}, {u"group"_s, u"GRP"_s}};
    // The final brackets hold no strong token and no hyphen, so Grp is not taken from them.
    QTest::newRow("a group after brackets without a strong token inside")
        << u"Film 2019 1080p (Extended) [Grp].mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2019}, {u"resolution"_s, u"1080p"_s},
               {u"edition"_s, u"Extended"_s}};
    // The pattern accepts digits of other scripts, so the token still ends the title, but they are
    // not converted and season and episode stay absent.
    QTest::newRow("digits of another script are matched but not read")
        << u"Film.S\u0661E\u0662.Titolo.mkv"_s
        << QVariantMap{{u"title"_s, u"Film"_s}, {u"episodeTitle"_s, u"Titolo"_s}};
    QTest::newRow("a year of another script's digits cuts the title")
        << u"Film.20\u0662\u0661.1080p.mkv"_s << QVariantMap{{u"title"_s, u"Film"_s}, {u"resolution"_s, u"1080p"_s}};
    // The line separator at the end neither hides the group nor becomes part of it.
    QTest::newRow("a group before a final line break") << u"Film.2019.1080p-GRP\u2028"_s
                                                       << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2019},
                                                              {u"resolution"_s, u"1080p"_s}, {u"group"_s, u"GRP"_s}};
    // U+212A matches k when case is ignored, so this reads as 4K and gives 2160p.
    QTest::newRow("KELVIN SIGN is a K") << u"Film.2019.4\u212A.mkv"_s
                                        << QVariantMap{{u"title"_s, u"Film"_s}, {u"year"_s, 2019},
                                               {u"resolution"_s, u"2160p"_s}};
}

void TestFilenameParser::parse()
{
    QFETCH(QString, name);
    QFETCH(QVariantMap, fields);
    const MediaInfo actual = FilenameParser::parse(name);
    const MediaInfo wanted = expected(name, fields);
    // Prints all fields of both sides before the comparison fails, so the differing one can be
    // seen at once.
    if (actual != wanted)
        qWarning().noquote() << "\n  actual: " << describe(actual) << "\n  wanted: " << describe(wanted);
    QCOMPARE(actual, wanted);
}

void TestFilenameParser::survivesAnyInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("originalName");

    QString longName;
    // Each round ends with a dot, so the finished name ends with one too. A final dot is no
    // extension, and the whole name is expected back.
    for (int i = 0; longName.size() < 10000; ++i)
        longName += u"Il.Faro.S01E0"_s + QString::number(i % 10) + u".2160p.HDR.Sub.Ita.Eng.(x265)-GRP."_s;
    QTest::newRow("ten thousand characters") << longName << longName;
    const QString controls = u"Film\u0001\u0002.2019\u001B[0m\u007F.1080p\u0000.mkv"_s;
    // The null character is within the literal's length. Only the four characters of ".mkv" are
    // cut.
    QTest::newRow("control characters") << controls << controls.chopped(4);
    const QString high(QChar(0xD800));
    const QString low(QChar(0xDC00));
    // A surrogate without its partner is replaced by U+FFFD before the name is stored.
    QTest::newRow("a lone high surrogate") << u"Film"_s + high + u".2019.mkv"_s << u"Film\uFFFD.2019"_s;
    QTest::newRow("a lone low surrogate at the end") << u"Film.2019.1080p"_s + low << u"Film.2019.1080p\uFFFD"_s;
    // In this order the two make no pair, so each is replaced.
    QTest::newRow("surrogates in the wrong order") << low + high + u".mkv"_s << u"\uFFFD\uFFFD"_s;
    // The last dot is joined to a mark, so there is no extension and the name comes back whole.
    QTest::newRow("combining marks after every special character")
        << u".\u0301-\u0301(\u0301S01E01\u0301.\u0301mkv"_s << u".\u0301-\u0301(\u0301S01E01\u0301.\u0301mkv"_s;
    // The flag is two regional letters and the couple is held together by a joiner; both must come
    // through unchanged.
    QTest::newRow("emoji and flags") << u"\U0001F3AC\U0001F1EE\U0001F1F9.2019.\U0001F468\u200D\U0001F469.mkv"_s
                                     << u"\U0001F3AC\U0001F1EE\U0001F1F9.2019.\U0001F468\u200D\U0001F469"_s;
    QTest::newRow("right-to-left text") << u"\u05D4\u05E1\u05E8\u05D8.\u202E2019\u202C.1080p.mkv"_s
                                        << u"\u05D4\u05E1\u05E8\u05D8.\u202E2019\u202C.1080p"_s;
    QTest::newRow("only separators") << u"._-()[]{} "_s << u"._-()[]{} "_s;
}

void TestFilenameParser::survivesAnyInput()
{
    QFETCH(QString, name);
    QFETCH(QString, originalName);
    const MediaInfo info = FilenameParser::parse(name);
    QCOMPARE(info.originalName, originalName);
    // Parsing a name leaves origins untouched.
    QVERIFY(info.origins.isEmpty());
    // The same input always gives the same result.
    QCOMPARE(FilenameParser::parse(name), info);
}

// Resolutions, bit depths and channel layouts are made of their captures, in any case of the
// letters, the usual ones as shared constants: each must still read as its text says.
void TestFilenameParser::composedValuesFollowTheCapturedText()
{
    for (const QString& number :
        {u"4320"_s, u"2160"_s, u"1440"_s, u"1080"_s, u"720"_s, u"576"_s, u"540"_s, u"480"_s, u"360"_s}) {
        // The letter is written back in lower case: 1080P gives 1080p and 1080I gives 1080i.
        for (const QChar scan : {u'p', u'P', u'i', u'I'}) {
            const QString name = u"Film.2019."_s + number + scan + u".WEB.x264-GRP.mkv"_s;
            QCOMPARE(FilenameParser::parse(name).resolution, number + scan.toLower());
            // Here the resolution follows BD with nothing between, so it must be found inside a
            // longer word.
            const QString afterSource = u"Film.2019.BD"_s + number + scan + u".x264-GRP.mkv"_s;
            // Four of the nine sizes are not checked in this form; 2160, 1080, 720, 576 and 480
            // are.
            if (number != u"4320" && number != u"1440" && number != u"540" && number != u"360")
                QCOMPARE(FilenameParser::parse(afterSource).resolution, number + scan.toLower());
        }
    }
    for (const QString& bits : {u"8"_s, u"10"_s, u"12"_s}) {
        // "10BIT", "10-BIT" and "10 BIT" must all give "10bit".
        for (const QString& between : {u""_s, u"-"_s, u" "_s}) {
            const QString name = u"Film 2019 1080p "_s + bits + between + u"BIT x265-GRP.mkv"_s;
            QCOMPARE(FilenameParser::parse(name).bitDepth, bits + u"bit"_s);
        }
    }
    // The layout stands directly after DDP, so "DDP5.1" must give its last three characters.
    for (const QString& layout : {u"1.0"_s, u"1.1"_s, u"2.0"_s, u"2.1"_s, u"5.0"_s, u"5.1"_s, u"7.0"_s, u"7.1"_s}) {
        const QString name = u"Film.2019.1080p.WEB.DDP"_s + layout + u".x264-GRP.mkv"_s;
        QCOMPARE(FilenameParser::parse(name).audioChannels, layout);
    }
}

void TestFilenameParser::groupBeforeAPostTag_data()
{
    // The group expected is the one before a tag that was added later to the end of the name, or
    // the last word where that word is no such tag.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::newRow("a tag in mixed case") << u"Film.2019.1080p.x264-GRP-RaKuV.mkv"_s << u"GRP"_s;
    QTest::newRow("a tag after a dot") << u"Film.2019.1080p.x264-GRP.XPOST.mkv"_s << u"GRP"_s;
    // The tag begins with a digit, yet it is passed over like those made of letters.
    QTest::newRow("a tag that starts with a digit") << u"Film.2019.1080p.x264-GRP-4Planet.mkv"_s << u"GRP"_s;
    // U+017F matches s when case is ignored, so the word still ends in "SUB" and GRP before it is
    // the group.
    QTest::newRow("subtitles with a LONG S") << u"Film.2019.1080p.x264-GRP-ENG\u017FUB.mkv"_s << u"GRP"_s;
    QTest::newRow("subtitles with a KELVIN SIGN") << u"Film.2019.1080p.x264-GRP-Ita\u212ASubs.mkv"_s << u"GRP"_s;
    // At the start of a word the same letter must not be taken for an S: the word is no known tag
    // and is therefore the group itself.
    QTest::newRow("a LONG S first is no tag's")
        << u"Film.2019.1080p.x264-GRP-\u017Fcrambled.mkv"_s << u"\u017Fcrambled"_s;
    // "Subbed" begins like the endings for subtitles but is not one of them.
    QTest::newRow("a word that only ends like subtitles") << u"Film.2019.1080p.x264-GRP-Subbed.mkv"_s << u"Subbed"_s;
    // With no tag at the end, the word after the last hyphen wins and GRP is passed over.
    QTest::newRow("no tag") << u"Film.2019.1080p.x264-GRP-SPARKS.mkv"_s << u"SPARKS"_s;
}

void TestFilenameParser::groupBeforeAPostTag()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QCOMPARE(FilenameParser::parse(name).group, group);
}

// Every unit below U+0300 and no CR, with the odd unit anywhere in texts of every length the
// eight-unit passes may leave a tail of; such a text's clusters are its units.
void TestFilenameParser::plainUnitsAreTheirOwnClusters()
{
    // Up to 20 units make two passes of eight and a rest of four, and the shorter sizes leave each
    // possible rest.
    for (qsizetype size = 0; size <= 20; ++size) {
        const QString plain = u"The.Film.2019.1080p.x264"_s.first(size);
        QVERIFY(TextHelpers::isPlainUnits(plain));
        QVERIFY(TextHelpers::isBelow0300(plain));
        QVERIFY(TextClusters(plain).isOneUnitEach());
        for (qsizetype at = 0; at < size; ++at) {
            // U+02FF and U+0300 lie on the two sides of the limit. The others are the carriage
            // return, a line feed, a letter with an accent, the highest unit and a surrogate.
            for (const char16_t odd : {u'\r', u'\u0300', u'\uFFFF', u'\u02FF', u'\n', u'\u00E9', char16_t(0xD800)}) {
                QString text = plain;
                text[at] = QChar(odd);
                const bool below0300 = odd < 0x300;
                QCOMPARE(TextHelpers::isBelow0300(text), below0300);
                // The carriage return is below the limit but not plain, because with a line feed
                // after it the two form one cluster.
                QCOMPARE(TextHelpers::isPlainUnits(text), below0300 && odd != u'\r');
                // Checked in one direction only: a text that is not plain may still have one unit
                // in each cluster, for example a carriage return among letters.
                if (TextHelpers::isPlainUnits(text))
                    QVERIFY(TextClusters(text).isOneUnitEach());
            }
        }
    }
}

void TestFilenameParser::skippingImpossibleRulesChangesNoResult()
{
    // Real names show the usual combinations, generated ones those that hardly occur.
    QStringList names = releaseNames() + labelledNames() + generatedNames(6000);
    // Names longer than one word of the literal index, and far longer, whose rules see many
    // word starts and resume their searches.
    const QStringList pieces = generatedNames(400);
    // 400 names in steps of 40 give ten long ones.
    for (qsizetype start = 0; start + 40 <= pieces.size(); start += 40)
        names.append(pieces.mid(start, 40).join(u'.'));
    // All release names as one, the longest text of this test.
    names.append(releaseNames().join(u' '));
    for (const QString& name : names) {
        // parseStem expects a stem, so the lone surrogates are replaced and the extension is cut
        // here first; the generated names contain such surrogates on purpose.
        const QString stem = FilenameParser::splitExtension(TextHelpers::withoutLoneSurrogates(name)).stem;
        // The first difference ends the test, and the message shows the name as it was before
        // these steps.
        if (const QString difference = differenceFromRunningAllRules(stem, name); !difference.isEmpty())
            QFAIL(qPrintable(difference));
    }
}

void TestFilenameParser::groupsAtTheEndAgreeWithThePatterns()
{
    // The last word, after a hyphen or not, before line terminators of every kind and with the
    // letters that match ASCII ones without regard to case, read with and without the patterns.
    const QStringList heads{u"Film.2019.1080p.x264"_s, u"Show S01E02 720p WEB"_s, u"[Grp] Title - 01 [1080p]"_s,
        u"Film (2019)"_s, u"Title 2019"_s};
    // Hyphens are listed twice to start a group more often. "rip" can complete a token, and the
    // brackets can close after a group.
    const QStringList tail{u"-"_s, u"-"_s, u"."_s, u" "_s, u"_"_s, u"a"_s, u"Z"_s, u"7"_s, u"\u212A"_s, u"\u017F"_s,
        u"\u00E9"_s, u"\r"_s, u"\n"_s, u"\r\n"_s, u"\v"_s, u"\f"_s, u"\u0085"_s, u"\u2028"_s, u"\u2029"_s,
        u"\U0001F3AC"_s, u"\u0301"_s, u"]"_s, u")"_s, u"GRP"_s, u"rip"_s};
    QRandomGenerator random(5);
    for (int n = 0; n < 20000; ++n) {
        QString stem = heads[random.bounded(heads.size())];
        // From none to six pieces, so the bare heads are compared too.
        const int pieces = random.bounded(7);
        for (int k = 0; k < pieces; ++k)
            stem += tail[random.bounded(tail.size())];
        // The stem is shown in escaped form, because line ends and marks would not be readable in
        // the message.
        const QString difference = differenceFromRunningAllRules(stem, QString::fromLatin1(escaped(stem)));
        if (!difference.isEmpty())
            QFAIL(qPrintable(difference));
    }
}

void TestFilenameParser::yearsAgreeWithThePattern()
{
    // Years beside letters, digits of other scripts (one outside the BMP), the letters that match
    // ASCII ones without regard to case, and separators, read with and without the patterns.
    const QStringList pieces{u"19"_s, u"20"_s, u"1999"_s, u"2019"_s, u"0"_s, u"7"_s, u"\u0661"_s, u"\u0967"_s,
        u"\U0001D7D9"_s, u"\uFF11"_s, u"\u212A"_s, u"\u017F"_s, u"k"_s, u"\u00E9"_s, u"."_s, u" "_s, u"-"_s, u"("_s,
        u")"_s, u"1080p"_s, u"S01E02"_s, u"\u0301"_s, u"\n"_s};
    // Years also arise from neighbours: "19", "7" and "0" make 1970, and another digit beside it
    // means that it is no longer four digits alone.
    QRandomGenerator random(9);
    for (int n = 0; n < 20000; ++n) {
        QString stem = u"Film"_s;
        // At least one piece, since "Film" alone has nothing to compare.
        const int count = 1 + random.bounded(8);
        for (int k = 0; k < count; ++k)
            stem += pieces[random.bounded(pieces.size())];
        const QString difference = differenceFromRunningAllRules(stem, QString::fromLatin1(escaped(stem)));
        if (!difference.isEmpty())
            QFAIL(qPrintable(difference));
    }
}

void TestFilenameParser::workGrowsWithTheNameNotItsSquare_data()
{
    // Each row is one piece that is repeated to fill the name, chosen so that a certain group of
    // rules finds a match again and again.
    QTest::addColumn<QString>("piece");

    QTest::newRow("audio codec and channels") << u"DDP5.1."_s;
    QTest::newRow("episodes") << u"S01E01."_s;
    QTest::newRow("subtitles and languages") << u"Sub.Ita.Eng."_s;
    QTest::newRow("years") << u"2019."_s;
    QTest::newRow("season by episode") << u"1x02."_s;
    QTest::newRow("hyphenated tokens") << u"DTS-HD.MA-"_s;
    QTest::newRow("release words") << u"[Grp] Title - 01 (1080p) [F02B9CB6] "_s;
    QTest::newRow("season words") << u"Season 2 Episode 5 "_s;
}

void TestFilenameParser::workGrowsWithTheNameNotItsSquare()
{
    // Counted in steps rather than timed: a step per marker moved into place, per unit the literals
    // were looked for in and per literal found or start asked. Work that grew with the square of the length would
    // exceed the bound by far at this length (a 256 KB name holds some 40,000 tokens).
    QFETCH(QString, piece);
    // 262,144 units; with the seven units of "DDP5.1." that is more than 37,000 tokens.
    const qsizetype length = 256 * 1024;
    // The word in front gives the name a title, so the first token is not at the start, where
    // rules differ.
    QString stem = u"Film."_s;
    while (stem.size() < length)
        stem += piece;
    // parseStem adds its steps here. Counting them makes the test independent of the speed of the
    // machine.
    FilenameParser::Internal::ParseWork work;
    const MediaInfo info
        = FilenameParser::Internal::parseStem(stem, FilenameParser::Internal::RuleSelection::skipImpossible, &work);
    // Shows that the whole name was read and not a shortened one, which would make the count below
    // worthless.
    QCOMPARE(info.originalName, stem);
    const qsizetype steps = work.markersMoved + work.literalWork;
    // At most 16 steps for each unit, about 4.2 million in all; the square of the length would be
    // near 69 billion.
    QVERIFY2(steps <= 16 * stem.size(), qPrintable(u"%1 steps for %2 characters"_s.arg(steps).arg(stem.size())));
}

void TestFilenameParser::clustersAgreeWithTheBoundaryFinder()
{
    QRandomGenerator random(42);
    for (int n = 0; n < 20000; ++n) {
        // Short texts of up to eight pieces, so that characters which join often stand at the
        // start or the end.
        const QString text = randomText(random, 8);
        QVERIFY2(boundsOf(TextClusters(text)) == finderBounds(text), escaped(text).constData());
    }
}

void TestFilenameParser::clustersOfLongTextsAgreeWithTheBoundaryFinder()
{
    // Longer texts, where characters that stand alone lie between those that join, and the
    // pictographs below U+0300 and the flag letters whose joins depend on what precedes them.
    const QStringList more{
        u"\u00A9"_s, u"\u00AE"_s, u"\u203C"_s, u"\U0001F1EE\U0001F1F9"_s, u"\u200D\U0001F3AC"_s, u"\r\n"_s, u"abc"_s};
    QRandomGenerator random(23);
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int pieces = random.bounded(12);
        // One piece in three comes from the list above, the others are random texts of up to four
        // characters, some of them empty.
        for (int k = 0; k < pieces; ++k)
            text += random.bounded(3) == 0 ? more[random.bounded(more.size())] : randomText(random, 4);
        QVERIFY2(boundsOf(TextClusters(text)) == finderBounds(text), escaped(text).constData());
    }
}

void TestFilenameParser::clustersOfPartsAgreeWithTheBoundaryFinder()
{
    QRandomGenerator random(7);
    for (int n = 0; n < 20000; ++n) {
        const QString text = randomText(random, 10);
        const TextClusters clusters(text);
        // Any place from the start to the end, also within a cluster or between the halves of a
        // surrogate pair.
        const qsizetype from = random.bounded(text.size() + 1);
        // May equal from, which asks for an empty part.
        const qsizetype to = from + random.bounded(text.size() - from + 1);
        const QString slice = text.sliced(from, to - from);
        const QByteArray where = escaped(text) + " from " + QByteArray::number(from) + " to " + QByteArray::number(to);
        // A part must read like a text of its own: its bounds begin at 0 again, and what lies
        // before it no longer influences the joins at its start.
        QVERIFY2(boundsOf(clusters.part(from, to)) == finderBounds(slice), where.constData());
    }
}

void TestFilenameParser::tidyTitleAgreesWithAStepByStepReading()
{
    QRandomGenerator random(11);
    for (int n = 0; n < 20000; ++n) {
        const QString text = randomText(random, 10);
        // Made before the check so that a failure shows the input and both results in escaped
        // form.
        const QByteArray what = escaped(text) + " gives " + escaped(FilenameParser::tidyTitle(text)) + " instead of "
            + escaped(tidyStepByStep(text));
        // Both readings must agree even where a mark changes the meaning of a dot, a space or a
        // bracket.
        QVERIFY2(FilenameParser::tidyTitle(text) == tidyStepByStep(text), what.constData());
        // The same text without what joins characters, read by the shorter way for such texts.
        QString simple;
        // Keeps only characters that never join a neighbour. The carriage return is dropped too,
        // because it would join a line feed after it, and then the units would no longer be the
        // clusters.
        for (const QChar c : text) {
            if (TextHelpers::standsAlone(c.unicode()) && c != u'\r')
                simple += c;
        }
        QVERIFY2(FilenameParser::tidyTitle(simple) == tidyStepByStep(simple), escaped(simple).constData());
    }
}

// No application object is created, so what is tested here must work without one.
QTEST_APPLESS_MAIN(TestFilenameParser)
#include "tst_filenameparser.moc"
