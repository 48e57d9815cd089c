// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/languages.h"
#include "media/literalscanner.h"
#include "media/tokenrules.h"

#include <QTest>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using FilenameParser::Kind;

// Checks the filename token rules, the patterns and word lists beside them, the size and digit
// readers, and the language table against literal expected results. Qt Test calls a slot ending in
// _data first to fill a table, then runs the slot it belongs to once per row, fetching columns by
// name. Rules are addressed by their one-based position, so the order of the rule table is itself
// under test. A rule is put through its pattern, its value function and the literal prefilter,
// which has to agree with the pattern on a real match. The metatypes declared here let Kind and
// the two optional types travel as table columns.
Q_DECLARE_METATYPE(FilenameParser::Kind)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A rule's number among the scanner's filters.
size_t filterOf(const FilenameParser::Rule& rule)
{
    // Pointer subtraction turns the reference into a zero-based index, so rule 1 is filter 0. The
    // argument has to be an element of rules() itself: with a copy the subtraction would not yield
    // an index.
    return size_t(&rule - FilenameParser::rules().data());
}

// The whole match first, then every capture group; nothing when the pattern does not match.
// A rule is tried only where the first literal of one of its alternatives starts, unless its
// literals start with "*": its matches must start there.
bool startsAtItsLiterals(const FilenameParser::Rule& rule, const QString& subject)
{
    // Looks at the first match in the subject and no later one. With no match, or with literals
    // that do not promise to start matches, there is nothing to prove and the answer is true.
    const QRegularExpressionMatch match = rule.regex.match(subject);
    if (!rule.literals.startsMatches() || !match.hasMatch())
        return true;
    // Asks for the first literal start from the match position onwards and wants that same
    // position back. Any other answer means the pattern can begin before its literal, and a parser
    // that jumps from literal to literal would miss such a match.
    const auto hits = FilenameParser::literalScanner().scan(subject);
    return hits.firstStart(filterOf(rule), match.capturedStart(0)) == match.capturedStart(0);
}

// The parser skips a rule whose literals are missing, so they must never refuse a real match.
bool literalsLetThrough(const FilenameParser::Rule& rule, const QString& subject)
{
    // Meant to be called for a subject the pattern is known to match. For other subjects either
    // answer is acceptable, as the scan is a prefilter and the pattern still decides.
    return FilenameParser::literalScanner().scan(subject).mayMatch(filterOf(rule));
}

// Returns the list that Rule::value() takes: index 0 is the whole match and index n is group n. A
// match yields at least one entry, so an empty list can only mean that nothing matched.
QStringList capturesOf(const QRegularExpression& regex, const QString& subject)
{
    const QRegularExpressionMatch match = regex.match(subject);
    if (!match.hasMatch())
        return {};
    QStringList groups;
    // captureCount() leaves out the whole match, hence the <=. A group that took no part is still
    // appended, as a null string, which keeps later groups at their own index: "1 of 6" under rule
    // 95 gives the whole text, a null season and then "1".
    for (int i = 0; i <= regex.captureCount(); ++i)
        groups.append(match.captured(i));
    return groups;
}

QStringList sorted(const QSet<QString>& set)
{
    // QSet has no defined order and may iterate differently from run to run, so the values are
    // sorted before they can be compared with a list.
    QStringList list = set.values();
    list.sort();
    return list;
}

// Optional results as text, so that a failure shows what came out.
QString shown(const std::optional<QString>& value)
{
    // The quotes keep an empty string, shown as two quote marks, apart from a missing value, and
    // also keep the text nothing apart from the word used for no result.
    return value ? u'"' + *value + u'"' : u"nothing"_s;
}

QString shown(const std::optional<qint64>& value)
{
    // Needs no quotes, since a printed number can't be mistaken for the word.
    return value ? QString::number(*value) : u"nothing"_s;
}

// Takes the one-based number used in the test tables and returns a reference into the rule table,
// which is what filterOf() needs for its subtraction. Number 0 is not valid: minus one becomes a
// huge index once converted to size_t.
const FilenameParser::Rule& ruleNumber(int number)
{
    return FilenameParser::rules().at(size_t(number - 1));
}

} // namespace

// The slots come in pairs: a table filler with the suffix _data and the test that reads its rows.
// codeByName() and languageAlternation() have no filler and run once, since they compare one
// complete result. A failed check returns from the slot, which ends that row but not the rows
// after it.
class TestTokenRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data();
    void rules();
    void ruleMatching_data();
    void ruleMatching();
    void patterns_data();
    void patterns();
    void wordLists_data();
    void wordLists();
    void resolutionFromSize_data();
    void resolutionFromSize();
    void readDigits_data();
    void readDigits();
    void languageTable_data();
    void languageTable();
    void codeByName();
    void languageAlternation();
    void normalize_data();
    void normalize();
};

// Builds the reference list of the rule table: position, kind, strength, rank, and one sample with
// the token and value it must give. Refusals and capture groups are left to ruleMatching_data().
void TestTokenRules::rules_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("strong");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("value");

    // One row per rule, in order: the rule must take token from sample and give value.
    int number = 0;
    // Captures the counter by reference, so the order of the calls below is what numbers the rows.
    // Inserting a rule in the middle means inserting its row at the same place, and also raising
    // the literal numbers after it in ruleMatching_data(). Leave token out when the rule takes the
    // whole sample; a null token is replaced by the sample.
    const auto rule = [&number](Kind kind, bool strong, int rank, const QString& sample, const QString& value,
                          const QString& token = QString()) {
        ++number;
        // The number in the row name keeps names distinct where a sample occurs twice, as BD720p
        // does for rules 84 and 85.
        QTest::addRow("rule %d reads %s as %s", number, qPrintable(sample), qPrintable(value))
            << number << kind << strong << rank << sample << (token.isNull() ? sample : token) << value;
    };
    // Names for the bool column, so that the rows below can be read without counting arguments.
    constexpr bool strong = true;
    constexpr bool weak = false;

    // Here the value is the matched text itself, as it also is for the episode, season and
    // language rows. Most other kinds map their spellings to one fixed form.
    rule(Kind::subtitles, weak, 0, u"Subs.Eng"_s, u"Subs.Eng"_s);
    rule(Kind::episode, strong, 0, u"S01E02"_s, u"S01E02"_s);
    rule(Kind::episode, strong, 0, u"1x02"_s, u"1x02"_s);
    rule(Kind::resolution, strong, 0, u"2160P"_s, u"2160p"_s);
    // A frame size is turned into a resolution name, so this rule and the one before it give the
    // same value for different texts.
    rule(Kind::resolution, strong, 0, u"3840x2160"_s, u"2160p"_s);
    // Rank 1 is expected for rules 6 to 8, which read a resolution from a name such as UHD or 8k.
    // The other rows expect 0, including the two that read it from digits.
    rule(Kind::resolution, strong, 1, u"UHD"_s, u"2160p"_s);
    rule(Kind::resolution, strong, 1, u"8k"_s, u"4320p"_s);
    rule(Kind::resolution, weak, 1, u"Full-HD"_s, u"1080p"_s);

    // The sources that contain another source's spelling have to take the longer text: this row
    // must yield DLMux from the whole of WEB.DLMux, and Blu-Ray.Remux further down must yield
    // Remux, not BluRay.
    rule(Kind::source, strong, 0, u"WEB.DLMux"_s, u"DLMux"_s);
    rule(Kind::source, strong, 0, u"WEB Mux"_s, u"WEBMux"_s);
    rule(Kind::source, strong, 0, u"web_dl"_s, u"WEB-DL"_s);
    rule(Kind::source, strong, 0, u"WEBRip"_s, u"WEBRip"_s);
    rule(Kind::source, strong, 0, u"Blu-Ray.Remux"_s, u"Remux"_s);
    rule(Kind::source, strong, 0, u"Blu-Ray"_s, u"BluRay"_s);
    rule(Kind::source, strong, 0, u"BD.Rip"_s, u"BDRip"_s);
    rule(Kind::source, strong, 0, u"BRRip"_s, u"BRRip"_s);
    rule(Kind::source, strong, 0, u"BDMux"_s, u"BDMux"_s);
    rule(Kind::source, strong, 0, u"HDTV-Rip"_s, u"HDTV"_s);
    rule(Kind::source, strong, 0, u"PDTV"_s, u"PDTV"_s);
    rule(Kind::source, strong, 0, u"HD Rip"_s, u"HDRip"_s);
    rule(Kind::source, strong, 0, u"DVDRip"_s, u"DVDRip"_s);
    rule(Kind::source, strong, 0, u"DVD-Mux"_s, u"DVDMux"_s);
    rule(Kind::source, strong, 0, u"SATRip"_s, u"SATRip"_s);
    rule(Kind::source, strong, 0, u"TV.Rip"_s, u"TVRip"_s);
    rule(Kind::source, strong, 0, u"VHSRip"_s, u"VHSRip"_s);
    rule(Kind::source, strong, 0, u"HDCAM"_s, u"HDCAM"_s);
    rule(Kind::source, strong, 0, u"TELESYNC"_s, u"TS"_s);
    // Bare DVD and web are expected as weak, while the longer spellings above them are strong. The
    // same split returns at the end of the table, with CAM-Rip strong and CAM weak.
    rule(Kind::source, weak, 0, u"DVD"_s, u"DVD"_s);
    rule(Kind::source, weak, 0, u"web"_s, u"WEB"_s);

    rule(Kind::video, strong, 0, u"x.265"_s, u"x265"_s);
    rule(Kind::video, strong, 0, u"X264"_s, u"x264"_s);
    rule(Kind::video, strong, 0, u"H.265"_s, u"H265"_s);
    rule(Kind::video, strong, 0, u"h_264"_s, u"H264"_s);
    rule(Kind::video, strong, 0, u"hevc"_s, u"HEVC"_s);
    rule(Kind::video, strong, 0, u"AVC"_s, u"AVC"_s);
    rule(Kind::video, strong, 0, u"AV1"_s, u"AV1"_s);
    rule(Kind::video, strong, 0, u"VP9"_s, u"VP9"_s);
    rule(Kind::video, strong, 0, u"XVID"_s, u"XviD"_s);
    rule(Kind::video, strong, 0, u"divx"_s, u"DivX"_s);
    rule(Kind::video, strong, 0, u"MPEG-2"_s, u"MPEG2"_s);
    rule(Kind::video, strong, 0, u"VC-1"_s, u"VC1"_s);

    // The DTS family runs from the longest names to plain DTS. HD MA and HD HRA differ in value,
    // DTS-HD MA against DTS-HD, so the suffix has to be read and not just skipped.
    rule(Kind::audio, strong, 0, u"DTS-HD.MA"_s, u"DTS-HD MA"_s);
    rule(Kind::audio, strong, 0, u"DTS-HD.HRA"_s, u"DTS-HD"_s);
    rule(Kind::audio, strong, 0, u"DTS-X"_s, u"DTS-X"_s);
    rule(Kind::audio, strong, 0, u"DTS ES"_s, u"DTS-ES"_s);
    rule(Kind::audio, strong, 0, u"dts"_s, u"DTS"_s);
    rule(Kind::audio, strong, 0, u"True-HD"_s, u"TrueHD"_s);
    rule(Kind::audio, strong, 0, u"E-AC-3"_s, u"EAC3"_s);
    rule(Kind::audio, strong, 0, u"AC-3"_s, u"AC3"_s);
    // The sample needs the 5.1 because this rule takes DD only in front of a channel layout, yet
    // the layout stays out of the token. That leaves 5.1 to be read by the channels rule, number
    // 72.
    rule(Kind::audio, strong, 0, u"DD5.1"_s, u"AC3"_s, u"DD"_s);
    rule(Kind::audio, strong, 0, u"aac"_s, u"AAC"_s);
    rule(Kind::audio, strong, 0, u"FLAC"_s, u"FLAC"_s);
    rule(Kind::audio, strong, 0, u"MP3"_s, u"MP3"_s);
    rule(Kind::audio, weak, 0, u"OPUS"_s, u"Opus"_s);
    rule(Kind::audio, weak, 0, u"LPCM"_s, u"PCM"_s);

    rule(Kind::atmos, weak, 0, u"ATMOS"_s, u"Atmos"_s);

    rule(Kind::hdr, strong, 0, u"HDR10Plus"_s, u"HDR10+"_s);
    rule(Kind::hdr, strong, 0, u"hdr10"_s, u"HDR10"_s);
    rule(Kind::hdr, strong, 0, u"HDR"_s, u"HDR"_s);
    rule(Kind::hdr, weak, 0, u"Dolby.Vision"_s, u"DV"_s);
    rule(Kind::hdr, weak, 0, u"HLG"_s, u"HLG"_s);

    // The value joins the captured depth and a fixed lower-case bit, so 12 BIT loses both its
    // space and its capitals.
    rule(Kind::bit, weak, 0, u"12 BIT"_s, u"12bit"_s);

    rule(Kind::edition, weak, 0, u"Extended.Edition"_s, u"Extended"_s);
    rule(Kind::edition, weak, 0, u"Director's Cut"_s, u"Directors Cut"_s);
    rule(Kind::edition, weak, 0, u"Final.Cut"_s, u"Final Cut"_s);
    rule(Kind::edition, weak, 0, u"Special_Edition"_s, u"Special Edition"_s);
    rule(Kind::edition, weak, 0, u"Theatrical.Cut"_s, u"Theatrical"_s);
    rule(Kind::edition, weak, 0, u"UNRATED"_s, u"Unrated"_s);
    rule(Kind::edition, weak, 0, u"Uncut"_s, u"Uncut"_s);
    rule(Kind::edition, weak, 0, u"Rimasterizzato"_s, u"Remastered"_s);
    rule(Kind::edition, weak, 0, u"imax"_s, u"IMAX"_s);

    rule(Kind::channels, weak, 0, u"7.1"_s, u"7.1"_s);

    // Both language rules keep the text as written: ITA stays ITA and Giapponese is not turned
    // into jpn. Mapping a name to a code is the work of Languages::normalize(), tested further
    // down.
    rule(Kind::language, strong, 0, u"ITA"_s, u"ITA"_s);
    rule(Kind::language, weak, 0, u"Giapponese"_s, u"Giapponese"_s);

    rule(Kind::episode, strong, 0, u"Cap.102"_s, u"Cap.102"_s);
    rule(Kind::episode, strong, 0, u"Episodio 5"_s, u"Episodio 5"_s);
    rule(Kind::episode, strong, 0, u"E02"_s, u"E02"_s);
    rule(Kind::season, strong, 0, u"Staffel 3"_s, u"Staffel 3"_s);
    rule(Kind::season, strong, 0, u"S01"_s, u"S01"_s);
    rule(Kind::episode, strong, 0, u"\u7B2C03\u8A71"_s, u"\u7B2C03\u8A71"_s);
    // The brackets must be present for a match but are not part of the token, so token and value
    // are the eight digits alone.
    rule(Kind::checksum, strong, 0, u"[F02B9CB6]"_s, u"F02B9CB6"_s, u"F02B9CB6"_s);
    rule(Kind::source, strong, 0, u"DVD9"_s, u"DVD"_s);
    rule(Kind::source, strong, 0, u"BD25"_s, u"BluRay"_s);
    // One sample serves two rules. Rule 84 takes BD and merely looks at the resolution behind it,
    // then rule 85 takes 720p from the same word. If rule 84 took the whole word, the resolution
    // would be lost.
    rule(Kind::source, strong, 0, u"BD720p"_s, u"BluRay"_s, u"BD"_s);
    rule(Kind::resolution, strong, 0, u"BD720p"_s, u"720p"_s, u"720p"_s);
    rule(Kind::source, strong, 0, u"CAM-Rip"_s, u"CAM"_s);
    rule(Kind::source, strong, 0, u"DSRip"_s, u"DSR"_s);
    rule(Kind::source, strong, 0, u"TELECINE"_s, u"TC"_s);
    rule(Kind::source, strong, 0, u"DVDSCR"_s, u"SCR"_s);
    rule(Kind::source, weak, 0, u"CAM"_s, u"CAM"_s);
    rule(Kind::source, weak, 0, u"TS"_s, u"TS"_s);
    rule(Kind::episode, strong, 0, u"S2014E18"_s, u"S2014E18"_s);
    rule(Kind::episode, strong, 0, u"1940x01"_s, u"1940x01"_s);
    rule(Kind::season, strong, 0, u"S07D1-3&5"_s, u"S07D1-3&5"_s);
    rule(Kind::episode, strong, 0, u"14.of.21"_s, u"14.of.21"_s);
    rule(Kind::season, strong, 0, u"COMPLETE.SERIES"_s, u"COMPLETE.SERIES"_s);
    rule(Kind::source, strong, 0, u"BRRipMux"_s, u"BDMux"_s);
    rule(Kind::season, strong, 0, u"Saison VII"_s, u"Saison VII"_s);
    rule(Kind::season, strong, 0, u"1xAll"_s, u"1xAll"_s);
}

// Checks one row against the rule at its position: first the fixed properties, then what the
// pattern takes from the sample, then the agreement with the literal scanner.
void TestTokenRules::rules()
{
    QFETCH(int, number);
    QFETCH(Kind, kind);
    QFETCH(bool, strong);
    QFETCH(int, rank);
    QFETCH(QString, sample);
    QFETCH(QString, token);
    QFETCH(QString, value);

    // With 99 rows numbered from 1, this size means that no rule lacks a row: a hundredth rule
    // fails here until it gets one. It also comes before the lookup, so a shortened table fails as
    // a comparison and not as an index out of range.
    QCOMPARE(FilenameParser::rules().size(), size_t(99));
    const FilenameParser::Rule& rule = ruleNumber(number);
    // An invalid pattern simply matches nothing in Qt, so without this check a syntax error would
    // show up as a wrong token instead of its own message.
    QVERIFY2(rule.regex.isValid(), qPrintable(rule.regex.errorString()));
    QVERIFY(rule.regex.patternOptions().testFlag(QRegularExpression::CaseInsensitiveOption));
    QCOMPARE(rule.kind, kind);
    QCOMPARE(rule.strong, strong);
    QCOMPARE(rule.rank, rank);

    const QStringList groups = capturesOf(rule.regex, sample);
    // value(0) gives an empty string when the list is empty, so a pattern that did not match ends
    // in a readable comparison and not in an access beyond the list. It also stops the row before
    // rule.value() is called with no groups.
    QCOMPARE(groups.value(0), token);
    QCOMPARE(rule.value(groups), value);
    QVERIFY(literalsLetThrough(rule, sample));
    QVERIFY2(startsAtItsLiterals(rule, sample), "a match before its literals: mark them with \"*\"");
}

// Adds the boundary cases for chosen rules. The groups column holds the complete expected capture
// list; an empty list says that the rule must refuse the subject, and the value column is then
// ignored. The numbers are positions in the rule table, as listed by rules_data().
void TestTokenRules::ruleMatching_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("value");

    const QStringList none;

    QTest::newRow("subtitles take Sub.Ita.Eng as one token")
        << 1 << u"Film.Sub.Ita.Eng.mkv"_s << QStringList{u"Sub.Ita.Eng"_s} << u"Sub.Ita.Eng"_s;
    QTest::newRow("subtitles take nothing from Subs alone") << 1 << u"Film.2019.Subs.1080p"_s << none << QString();
    QTest::newRow("subtitles take a language glued to Sub")
        << 1 << u"Film.SubITA.mkv"_s << QStringList{u"SubITA"_s} << u"SubITA"_s;
    QTest::newRow("subtitles take italiano whole, not italian")
        << 1 << u"Film sottotitoli italiano"_s << QStringList{u"sottotitoli italiano"_s} << u"sottotitoli italiano"_s;
    // Ita is a language and begins Italia, so this fails unless the pattern insists that the
    // language ends where the word does.
    QTest::newRow("subtitles take no language cut inside a word") << 1 << u"Film.Sub.Italia"_s << none << QString();
    QTest::newRow("subtitles take no Sub inside a word") << 1 << u"Film.NoSub.Ita"_s << none << QString();

    QTest::newRow("an episode gives season and episode groups")
        << 2 << u"Show.S01E02.720p"_s << QStringList{u"S01E02"_s, u"01"_s, u"02"_s} << u"S01E02"_s;
    QTest::newRow("an episode may be separated and short")
        << 2 << u"Show s1.e3"_s << QStringList{u"s1.e3"_s, u"1"_s, u"3"_s} << u"s1.e3"_s;
    // The token grows over the whole run, but the groups hold the first episode only: season 02
    // and episode 05, with E06 found in the text alone.
    QTest::newRow("a hyphenated further episode belongs to the token")
        << 2 << u"Show.S02E05-E06.mkv"_s << QStringList{u"S02E05-E06"_s, u"02"_s, u"05"_s} << u"S02E05-E06"_s;
    QTest::newRow("a glued further episode belongs to the token")
        << 2 << u"Show.S01E01E02"_s << QStringList{u"S01E01E02"_s, u"01"_s, u"01"_s} << u"S01E01E02"_s;
    // Rule 2 leaves the v2 outside the token, whereas the episode word rule 76 below takes it in,
    // as in Episode 366v2.
    QTest::newRow("a letter may follow an episode")
        << 2 << u"Show.S01E02v2"_s << QStringList{u"S01E02"_s, u"01"_s, u"02"_s} << u"S01E02"_s;
    // The refusal has to be complete. Taking the first three digits would turn episode 1234 into
    // 123.
    QTest::newRow("a four-digit episode is not taken") << 2 << u"Show.S01E1234"_s << none << QString();
    QTest::newRow("a three-digit season is not taken") << 2 << u"Show.S123E01"_s << none << QString();
    QTest::newRow("a season by episode gives its groups")
        << 3 << u"Show.1x02.Title"_s << QStringList{u"1x02"_s, u"1"_s, u"02"_s} << u"1x02"_s;
    QTest::newRow("a season by a one-digit episode is not taken") << 3 << u"Show.1x2"_s << none << QString();
    QTest::newRow("several episodes after an x belong to the token")
        << 3 << u"Show.5x44x45.mkv"_s << QStringList{u"5x44x45"_s, u"5"_s, u"44"_s} << u"5x44x45"_s;
    QTest::newRow("Ep before a season by episode belongs to the token")
        << 3 << u"Show Ep 2x03 Title"_s << QStringList{u"Ep 2x03"_s, u"2"_s, u"03"_s} << u"Ep 2x03"_s;
    QTest::newRow("a four-digit season gives its groups")
        << 92 << u"Show.S2014E18.720p"_s << QStringList{u"S2014E18"_s, u"2014"_s, u"18"_s} << u"S2014E18"_s;
    QTest::newRow("a season with a leading zero gives its groups")
        << 92 << u"CSI.S013E18"_s << QStringList{u"S013E18"_s, u"013"_s, u"18"_s} << u"S013E18"_s;
    // Rules 2 and 92 both refuse S123E01, while S013E18 passes rule 92: a three-digit season
    // counts when it starts with a zero.
    QTest::newRow("a three-digit season without a zero is not taken") << 92 << u"Show.S123E01"_s << none << QString();
    QTest::newRow("a year by episode gives its groups")
        << 93 << u"Tunes 1940x01 Name"_s << QStringList{u"1940x01"_s, u"1940"_s, u"01"_s} << u"1940x01"_s;
    // 1920 looks like a year and x1080 like an episode behind it. Rule 5 takes the same text as a
    // frame size, so a match here would give one text two meanings.
    QTest::newRow("a frame size is no year by episode") << 93 << u"Film.1920x1080"_s << none << QString();
    QTest::newRow("a count is no episode before a year") << 95 << u"Top.10.of.2019"_s << none << QString();
    // Group 1 is the season and group 2 the episode in the episode rules. A count has no season,
    // so group 1 stays null and the 1 of 1 of 6 lands in group 2.
    QTest::newRow("a count gives its first number")
        << 95 << u"Show 1 of 6 - Name"_s << QStringList{u"1 of 6"_s, QString(), u"1"_s} << u"1 of 6"_s;

    QTest::newRow("an upper-case scan letter is lowered")
        << 4 << u"Film.1080P.mkv"_s << QStringList{u"1080P"_s, u"1080"_s, u"P"_s} << u"1080p"_s;
    QTest::newRow("an interlaced resolution keeps its i")
        << 4 << u"Film.1080i"_s << QStringList{u"1080i"_s, u"1080"_s, u"i"_s} << u"1080i"_s;
    QTest::newRow("a height that is no standard one is not taken") << 4 << u"Film.1081p"_s << none << QString();
    QTest::newRow("a resolution glued to a letter is not taken") << 4 << u"Film.1080px"_s << none << QString();
    QTest::newRow("a frame size gives its resolution")
        << 5 << u"Film.1920x1080.mkv"_s << QStringList{u"1920x1080"_s, u"1920"_s, u"1080"_s} << u"1080p"_s;
    // The height of 536 is no standard one; the width of 1280 leads to 720p, as in the matching
    // row of resolutionFromSize_data().
    QTest::newRow("a cinema frame size gives the resolution of its width")
        << 5 << u"Film.1280x536"_s << QStringList{u"1280x536"_s, u"1280"_s, u"536"_s} << u"720p"_s;
    // Zero by zero has no resolution, so the value falls back to the matched text and is not left
    // empty.
    QTest::newRow("a frame size of 000x000 keeps the matched text")
        << 5 << u"Film.000x000"_s << QStringList{u"000x000"_s, u"000"_s, u"000"_s} << u"000x000"_s;
    // The subject is 1920x1080 in Arabic-Indic digits. The pattern accepts them as digits, but
    // readDigits() reads ASCII digits only, so no number comes out and the matched text is kept.
    QTest::newRow("a frame size in other digits keeps the matched text")
        << 5 << u"Film.\u0661\u0669\u0662\u0660x\u0661\u0660\u0668\u0660"_s
        << QStringList{u"\u0661\u0669\u0662\u0660x\u0661\u0660\u0668\u0660"_s, u"\u0661\u0669\u0662\u0660"_s,
               u"\u0661\u0660\u0668\u0660"_s}
        << u"\u0661\u0669\u0662\u0660x\u0661\u0660\u0668\u0660"_s;
    QTest::newRow("a five-digit frame side is not taken") << 5 << u"Film.12345x1080"_s << none << QString();
    QTest::newRow("4K gives 2160p") << 6 << u"Film.4K.HDR"_s << QStringList{u"4K"_s} << u"2160p"_s;
    QTest::newRow("4K glued to HDR is not taken") << 6 << u"Film.4KHDR"_s << none << QString();
    QTest::newRow("FHD gives 1080p") << 8 << u"Film FHD"_s << QStringList{u"FHD"_s} << u"1080p"_s;

    QTest::newRow("HDTS gives TS") << 27 << u"Film.HDTS.x264"_s << QStringList{u"HDTS"_s} << u"TS"_s;
    // Bare DVD belongs to the weak rule 28 and DVD with a disc number to the strong rule 82. Were
    // rule 28 to match here as well, the same text would carry both strengths.
    QTest::newRow("DVD5 is left to a strong rule") << 28 << u"Film.DVD5"_s << none << QString();
    QTest::newRow("DVD5 gives DVD") << 82 << u"Film.DVD5"_s << QStringList{u"DVD5"_s} << u"DVD"_s;
    QTest::newRow("DVD1 is not taken") << 82 << u"Film.DVD1"_s << none << QString();

    QTest::newRow("HEVC is taken between separators")
        << 34 << u"Film.HEVC-GRP"_s << QStringList{u"HEVC"_s} << u"HEVC"_s;
    QTest::newRow("HEVC is not taken inside HEVC10") << 34 << u"Film.HEVC10"_s << none << QString();
    // An audio name may be followed directly by its channel layout, so a digit after DTS is
    // allowed while a letter is not. HEVC in the row above has no such exception and refuses
    // HEVC10.
    QTest::newRow("DTS is taken inside DTS5.1") << 46 << u"Film.DTS5.1"_s << QStringList{u"DTS"_s} << u"DTS"_s;
    QTest::newRow("DTS is not taken inside DTSX") << 46 << u"Film.DTSX"_s << none << QString();
    QTest::newRow("DTSX gives DTS-X") << 44 << u"Film.DTSX"_s << QStringList{u"DTSX"_s} << u"DTS-X"_s;
    QTest::newRow("AAC is taken inside AAC2.0") << 51 << u"Film.AAC2.0"_s << QStringList{u"AAC"_s} << u"AAC"_s;
    QTest::newRow("DD+ gives EAC3") << 48 << u"Film.DD+5.1"_s << QStringList{u"DD+"_s} << u"EAC3"_s;
    QTest::newRow("DDP gives EAC3") << 48 << u"Film.DDP.5.1"_s << QStringList{u"DDP"_s} << u"EAC3"_s;
    QTest::newRow("DD before a layout gives AC3") << 50 << u"Film.DD.2.0"_s << QStringList{u"DD"_s} << u"AC3"_s;
    QTest::newRow("DD without a layout is not taken") << 50 << u"Film.DD.ita"_s << none << QString();
    QTest::newRow("HDR10+ gives HDR10+") << 57 << u"Film.HDR10+.DV"_s << QStringList{u"HDR10+"_s} << u"HDR10+"_s;
    // HDRip begins with the letters HDR but is a source, read by rule 20.
    QTest::newRow("HDR is not taken inside HDRip") << 59 << u"Film.HDRip"_s << none << QString();
    QTest::newRow("DoVi gives DV") << 60 << u"Film.DoVi"_s << QStringList{u"DoVi"_s} << u"DV"_s;
    QTest::newRow("a hyphenated bit depth gives 10bit")
        << 62 << u"Film.10-bit.x265"_s << QStringList{u"10-bit"_s, u"10"_s} << u"10bit"_s;
    QTest::newRow("a depth of 16 bit is not taken") << 62 << u"Film.16bit"_s << none << QString();
    QTest::newRow("Directors.Cut gives Directors Cut")
        << 64 << u"Film.Directors.Cut"_s << QStringList{u"Directors.Cut"_s} << u"Directors Cut"_s;

    QTest::newRow("channels 5.1 are taken in DTS.5.1")
        << 72 << u"Film.DTS.5.1"_s << QStringList{u"5.1"_s, u"5"_s, u"1"_s} << u"5.1"_s;
    QTest::newRow("channels 2.0 are taken after letters")
        << 72 << u"Film.AAC2.0"_s << QStringList{u"2.0"_s, u"2"_s, u"0"_s} << u"2.0"_s;
    QTest::newRow("channels are not taken in 2021.1") << 72 << u"Film.2021.1"_s << none << QString();
    // Neither 1.5 nor 5.1 may come out of 1.5.1: a layout has to stand free of further dotted
    // numbers before it, or version-like text would be read as channels.
    QTest::newRow("channels are not taken from the 5.1 of 1.5.1") << 72 << u"Film.1.5.1"_s << none << QString();
    QTest::newRow("a layout of 6.1 is not taken") << 72 << u"Film.6.1"_s << none << QString();
    QTest::newRow("channels followed by a digit are not taken") << 72 << u"Film.5.10"_s << none << QString();
    // Season 2, part 1 of 4 contains 2.1, which is a valid layout by itself. Only the season word
    // in front rules it out, and the Reason row below makes sure that this test looks at a whole
    // word.
    QTest::newRow("the number after a season word is not taken") << 72 << u"Show.Season.2.1of4"_s << none << QString();
    QTest::newRow("the number after a word that ends like a season word is taken")
        << 72 << u"Film.Reason.5.1"_s << QStringList{u"5.1"_s, u"5"_s, u"1"_s} << u"5.1"_s;

    QTest::newRow("the strong language rule takes the first of ITA.ENG")
        << 73 << u"Film.ITA.ENG"_s << QStringList{u"ITA"_s} << u"ITA"_s;
    // Rules 73 and 74 divide the languages: ITA goes to the strong rule and Italiano to the weak
    // one. Letting rule 73 take the first three letters would cut the word and give it the wrong
    // strength.
    QTest::newRow("the strong language rule does not take ita inside italiano")
        << 73 << u"Film.Italiano"_s << none << QString();
    QTest::newRow("the language rule takes italiano whole")
        << 74 << u"Film.italiano.mkv"_s << QStringList{u"italiano"_s} << u"italiano"_s;
    QTest::newRow("the language rule keeps the case of the name")
        << 74 << u"Film.FRENCH"_s << QStringList{u"FRENCH"_s} << u"FRENCH"_s;
    QTest::newRow("the language rule takes nothing from Italia") << 74 << u"Film.Italia"_s << none << QString();

    // The last two digits are the episode and those before them the season, so 1503 gives 15 and
    // 03. The range end 1506 and the closing bracket belong to the token but reach no group. By
    // the same split, the 12 of the next row would leave no season, and it is refused.
    QTest::newRow("Cap splits season and episode")
        << 75 << u"Show.x264[Cap.1503_1506]"_s << QStringList{u"Cap.1503_1506]"_s, u"15"_s, u"03"_s}
        << u"Cap.1503_1506]"_s;
    QTest::newRow("Cap of two digits is not taken") << 75 << u"Show [Cap.12]"_s << none << QString();
    // The season group exists but stays null, which keeps the episode at index 2 as in rules 2 and
    // 3. Code reading the groups can then treat the episode rules alike.
    QTest::newRow("an episode word gives no season")
        << 76 << u"Naruto Episode 366v2 VOSTFR"_s << QStringList{u"Episode 366v2"_s, QString(), u"366"_s}
        << u"Episode 366v2"_s;
    QTest::newRow("a short episode word with a dot")
        << 76 << u"Show ep. 12 (BD)"_s << QStringList{u"ep. 12"_s, QString(), u"12"_s} << u"ep. 12"_s;
    QTest::newRow("an episode word inside a word is not taken") << 76 << u"Epic.2013.1080p"_s << none << QString();
    // The null second entry is the season number, which a complete series does not have. The list
    // must still contain it, since the comparison covers the number of groups too.
    QTest::newRow("the complete series takes The before it")
        << 96 << u"Friends.The.Complete.Series.1080p"_s << QStringList{u"The.Complete.Series"_s, QString()}
        << u"The.Complete.Series"_s;
    QTest::newRow("a German episode word gives the episode")
        << 76 << u"Dark.Staffel.3.Folge.5.German"_s << QStringList{u"Folge.5"_s, QString(), u"5"_s} << u"Folge.5"_s;
    QTest::newRow("a Spanish episode word with a short number gives the episode")
        << 76 << u"Show.Temporada.1.Capitulo.3"_s << QStringList{u"Capitulo.3"_s, QString(), u"3"_s} << u"Capitulo.3"_s;
    QTest::newRow("E with one digit is not taken") << 77 << u"Show.E3.2019"_s << none << QString();
    QTest::newRow("E with a run of episodes")
        << 77 << u"Show.Name.E02-03"_s << QStringList{u"E02-03"_s, QString(), u"02"_s} << u"E02-03"_s;
    // As with episode runs, the token covers 1 to 5 while the group keeps the first season.
    QTest::newRow("seasons read the first of a run")
        << 78 << u"Show Seasons 1 to 5 720p"_s << QStringList{u"Seasons 1 to 5"_s, u"1"_s} << u"Seasons 1 to 5"_s;
    QTest::newRow("a season word glued to its number")
        << 78 << u"Show.-.Temporada1.[HDTV]"_s << QStringList{u"Temporada1"_s, u"1"_s} << u"Temporada1"_s;
    QTest::newRow("a season word leaves an episode after it")
        << 78 << u"Show Season 2 E05"_s << QStringList{u"Season 2"_s, u"2"_s} << u"Season 2"_s;
    // The 16 stands behind a spaced dash, apart from the season word, so it must not be read as
    // season 16.
    QTest::newRow("a season word takes no number after a dash between separators")
        << 78 << u"Show - The Final Season - 16"_s << none << QString();
    QTest::newRow("a season pack of several seasons")
        << 79 << u"Friends.S01-S10.COMPLETE"_s << QStringList{u"S01-S10"_s, u"01"_s} << u"S01-S10"_s;
    QTest::newRow("a season inside a word is not taken") << 79 << u"Show.S01x.720p"_s << none << QString();
    QTest::newRow("a checksum needs its brackets") << 81 << u"Show 1A2B3C4D"_s << none << QString();
    // DEADBEEF consists of eight valid hexadecimal digits but could as well be a word in brackets.
    // Requiring a decimal digit settles it, at the price of missing a checksum made of letters
    // alone.
    QTest::newRow("a checksum needs a digit") << 81 << u"Show [DEADBEEF]"_s << none << QString();
    QTest::newRow("a checksum in parentheses")
        << 81 << u"Show (1a2b3c4d)"_s << QStringList{u"1a2b3c4d"_s} << u"1a2b3c4d"_s;
    // The part that rule 84 only looks at is checked to its end: 1080p followed by x is no
    // resolution, so BD in front of it is no source.
    QTest::newRow("BD before a resolution needs the resolution whole") << 84 << u"[BD1080px]"_s << none << QString();
    QTest::newRow("a resolution after BD in a word is not taken") << 85 << u"XBD720p"_s << none << QString();
}

// Runs one rule over one subject and compares the complete capture list, which makes the number
// and the order of groups part of the contract.
void TestTokenRules::ruleMatching()
{
    QFETCH(int, number);
    QFETCH(QString, subject);
    QFETCH(QStringList, groups);
    QFETCH(QString, value);

    const FilenameParser::Rule& rule = ruleNumber(number);
    const QStringList found = capturesOf(rule.regex, subject);
    QCOMPARE(found, groups);
    // Value and literal checks make sense for a match only. A refused subject has no groups to
    // build a value from, and the scanner may let it through or not.
    if (!groups.isEmpty()) {
        QCOMPARE(rule.value(found), value);
        QVERIFY(literalsLetThrough(rule, subject));
        QVERIFY2(startsAtItsLiterals(rule, subject), "a match before its literals: mark them with \"*\"");
    }
}

// Covers the patterns that stand outside the rule table. The expected list holds the finds in text
// order, so a subject can show hits and refusals together.
void TestTokenRules::patterns_data()
{
    QTest::addColumn<QRegularExpression>("pattern");
    QTest::addColumn<QString>("subject");
    // Of every match, group 1 when the pattern has one, else the whole match.
    QTest::addColumn<QStringList>("found");

    const QRegularExpression& year = FilenameParser::yearPattern();
    const QRegularExpression& group = FilenameParser::groupPattern();
    const QRegularExpression& lastWord = FilenameParser::lastWordPattern();
    const QRegularExpression& language = FilenameParser::subtitleLanguagePattern();
    const QStringList none;

    QTest::newRow("years standing alone are found")
        << year << u"Film (1999) 2019.1080p"_s << QStringList{u"1999"_s, u"2019"_s};
    // These two rows pin both ends of the range: 1900 and 2099 are in, and their neighbours 1899
    // and 2100 are out.
    QTest::newRow("1900 and 2099 are years") << year << u"1900.2099"_s << QStringList{u"1900"_s, u"2099"_s};
    QTest::newRow("1899 and 2100 are no years") << year << u"1899.2100"_s << none;
    QTest::newRow("a year inside a longer number is not found") << year << u"12019.20190"_s << none;
    QTest::newRow("a year glued to a letter is not found") << year << u"2019a.x2019"_s << none;

    QTest::newRow("the group follows the last hyphen") << group << u"Film.x264-GRP"_s << QStringList{u"GRP"_s};
    QTest::newRow("the group may precede a final line feed") << group << u"Film-GRP\n"_s << QStringList{u"GRP"_s};
    // One line ending after the group is tolerated, and CR LF counts as one although it is two
    // characters. Two line feeds are too many, as a row below shows.
    QTest::newRow("the group may precede a final CR LF") << group << u"Film-GRP\r\n"_s << QStringList{u"GRP"_s};
    QTest::newRow("the group may precede a final line separator")
        << group << u"Film-GRP\u2028"_s << QStringList{u"GRP"_s};
    QTest::newRow("the group must end the text") << group << u"Film-GRP."_s << none;
    QTest::newRow("the group must end the text, not a line") << group << u"Film-GRP\nrest"_s << none;
    QTest::newRow("two final line feeds leave no group") << group << u"Film-GRP\n\n"_s << none;
    QTest::newRow("a space breaks the group") << group << u"Film-GR P"_s << none;
    QTest::newRow("a non-ASCII letter breaks the group") << group << u"Film-Grüppe"_s << none;

    QTest::newRow("the last word ends the text") << lastWord << u"Film.Title.GRP"_s << QStringList{u"GRP"_s};
    QTest::newRow("the last word may precede a final line feed")
        << lastWord << u"Film GRP\n"_s << QStringList{u"GRP"_s};
    QTest::newRow("the last word may precede a final line separator")
        << lastWord << u"Film GRP\u2028"_s << QStringList{u"GRP"_s};
    QTest::newRow("a final dot leaves no last word") << lastWord << u"Film.Title."_s << none;
    // The accented letter is not a word character here, so the last word is the x behind it. The
    // group pattern finds nothing in Grüppe for the same reason, because it needs ASCII characters
    // all the way back to the hyphen.
    QTest::newRow("the last word starts after a non-ASCII letter")
        << lastWord << u"Film.Caféx"_s << QStringList{u"x"_s};

    QTest::newRow("subtitle languages are found one by one")
        << language << u"Sub.Ita.Eng-fre"_s << QStringList{u"Ita"_s, u"Eng"_s, u"fre"_s};
    QTest::newRow("a subtitle language is found whole")
        << language << u"sottotitoli italiano"_s << QStringList{u"italiano"_s};
    // ITA is glued to Sub and Ita is cut from Italia, so neither stands alone. Rule 1 does accept
    // SubITA as a token, which means that a subtitle token may hold a language this pattern does
    // not find.
    QTest::newRow("a subtitle language glued to a word is not found") << language << u"SubITA.Italia"_s << none;
}

// Collects the finds of one pattern over the whole subject and compares them at once, so an extra
// find fails as surely as a missing one.
void TestTokenRules::patterns()
{
    QFETCH(QRegularExpression, pattern);
    QFETCH(QString, subject);
    QFETCH(QStringList, found);

    QVERIFY2(pattern.isValid(), qPrintable(pattern.errorString()));
    QVERIFY(pattern.patternOptions().testFlag(QRegularExpression::CaseInsensitiveOption));
    QStringList actual;
    // captureCount() is 0 for a pattern without groups, which selects the whole match, and 1 for a
    // pattern with one group. A second group would make the loop below read that one instead.
    QRegularExpressionMatchIterator it = pattern.globalMatch(subject);
    while (it.hasNext())
        actual.append(it.next().captured(pattern.captureCount()));
    QCOMPARE(actual, found);
}

void TestTokenRules::wordLists_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("expected");

    // Takes the list by value so that it can sort its own copy. Both sides are sorted, and the
    // rows can list their words in any order.
    const auto expected = [](QStringList list) {
        list.sort();
        return list;
    };
    // A group is what follows the last hyphen, so a name ending in WEB-DL or Blu-Ray would offer
    // dl or ray as its group. These words are listed to tell such tails from a real group.
    QTest::newRow("group stop words are the tails of hyphenated tokens")
        << sorted(FilenameParser::groupStopWords())
        << expected({u"dl"_s, u"hd"_s, u"ma"_s, u"x"_s, u"es"_s, u"ray"_s, u"rip"_s, u"mux"_s, u"cut"_s, u"edition"_s});
    QTest::newRow("noise words are release words")
        << sorted(FilenameParser::noiseWords())
        << expected({u"proper"_s, u"repack"_s, u"internal"_s, u"limited"_s, u"complete"_s, u"multi"_s, u"dual"_s,
               u"dubbed"_s, u"forced"_s, u"sub"_s, u"subs"_s, u"nfo"_s, u"readnfo"_s, u"sample"_s, u"md"_s, u"ld"_s});
    // The entries have one fixed form, so a lookup in the set needs a key that is lower-cased and
    // has lost its dot. Note that ts and divx are also tokens of the rules, as a source and a
    // video codec.
    QTest::newRow("video extensions are lower case without the dot")
        << sorted(FilenameParser::videoExtensions())
        << expected({u"mkv"_s, u"mp4"_s, u"m4v"_s, u"avi"_s, u"mov"_s, u"wmv"_s, u"ts"_s, u"m2ts"_s, u"mts"_s, u"mpg"_s,
               u"mpeg"_s, u"webm"_s, u"flv"_s, u"vob"_s, u"ogv"_s, u"divx"_s, u"3gp"_s});
}

void TestTokenRules::wordLists()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, expected);

    QCOMPARE(words, expected);
}

// Width and height are tested separately, since either can be enough for a resolution. The rows
// sit on and just below the limits, so moving a limit by one shows up here.
void TestTokenRules::resolutionFromSize_data()
{
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    // Null for no resolution.
    QTest::addColumn<QString>("expected");

    QTest::newRow("1920x1080 is 1080p") << qint64(1920) << qint64(1080) << u"1080p"_s;
    QTest::newRow("1280x720 is 720p") << qint64(1280) << qint64(720) << u"720p"_s;
    QTest::newRow("720x576 is 576p") << qint64(720) << qint64(576) << u"576p"_s;
    QTest::newRow("720x480 is 480p") << qint64(720) << qint64(480) << u"480p"_s;
    QTest::newRow("640x480 is 480p") << qint64(640) << qint64(480) << u"480p"_s;
    QTest::newRow("640x360 is 360p") << qint64(640) << qint64(360) << u"360p"_s;
    QTest::newRow("7680x4320 is 4320p") << qint64(7680) << qint64(4320) << u"4320p"_s;
    QTest::newRow("3840x2076 is 2160p") << qint64(3840) << qint64(2076) << u"2160p"_s;
    // A wide picture has lost height to its format: 800 lines alone are far from 1080, but the
    // width of 1920 still places it there.
    QTest::newRow("a wide 1920x800 is 1080p") << qint64(1920) << qint64(800) << u"1080p"_s;
    QTest::newRow("a wide 3840x1600 is 2160p") << qint64(3840) << qint64(1600) << u"2160p"_s;
    QTest::newRow("a wide 1280x536 is 720p") << qint64(1280) << qint64(536) << u"720p"_s;
    // This row and the next show that one side suffices: a width of 7600 or a height of 4000 gives
    // 4320p even when the other side is 0.
    QTest::newRow("a width of 7600 alone is 4320p") << qint64(7600) << qint64(0) << u"4320p"_s;
    QTest::newRow("a height of 4000 alone is 4320p") << qint64(0) << qint64(4000) << u"4320p"_s;
    // One pixel less on both sides than 3800x2000 is no longer 2160p and falls to the next class
    // down.
    QTest::newRow("3799x1999 is 1440p") << qint64(3799) << qint64(1999) << u"1440p"_s;
    QTest::newRow("a height of 1400 alone is 1440p") << qint64(0) << qint64(1400) << u"1440p"_s;
    QTest::newRow("1899x999 is 720p") << qint64(1899) << qint64(999) << u"720p"_s;
    QTest::newRow("1259x699 is 576p") << qint64(1259) << qint64(699) << u"576p"_s;
    QTest::newRow("a height of 560 alone is 576p") << qint64(0) << qint64(560) << u"576p"_s;
    QTest::newRow("a width of 700 alone is 480p") << qint64(700) << qint64(0) << u"480p"_s;
    // Below the named classes the height itself becomes the name, so 459 gives 459p. The width of
    // 699 is one short of the 700 that gives 480p by itself.
    QTest::newRow("a height of 459 below 700 wide is 459p") << qint64(699) << qint64(459) << u"459p"_s;
    QTest::newRow("a height of 240 alone is 240p") << qint64(0) << qint64(240) << u"240p"_s;
    // A negative width counts as no width and does not spoil a usable height.
    QTest::newRow("a height of 1 is 1p") << qint64(-5) << qint64(1) << u"1p"_s;
    QTest::newRow("0x0 is none") << qint64(0) << qint64(0) << QString();
    QTest::newRow("a width of 500 alone is none") << qint64(500) << qint64(0) << QString();
    // A width under 700 decides nothing, and with a height of 0 there is nothing to build a name
    // from, so the result is nothing and not 0p.
    QTest::newRow("a width of 699 alone is none") << qint64(699) << qint64(0) << QString();
    QTest::newRow("negative sizes are none") << qint64(-1920) << qint64(-1080) << QString();
}

void TestTokenRules::resolutionFromSize()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QString, expected);

    // A null string in the table stands for no result and is turned into an empty optional.
    // Comparing the shown texts puts both results into the failure message and still tells an
    // empty string from nothing.
    QCOMPARE(shown(FilenameParser::resolutionFromSize(width, height)),
        shown(expected.isNull() ? std::optional<QString>() : std::optional<QString>(expected)));
}

void TestTokenRules::readDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("expected");

    QTest::newRow("ASCII digits are read") << u"1080"_s << std::optional<qint64>(1080);
    QTest::newRow("leading zeros are read") << u"007"_s << std::optional<qint64>(7);
    QTest::newRow("zeros read 0") << u"000"_s << std::optional<qint64>(0);
    // This is 2 to the 63rd minus 1. The row after it is one higher and must give nothing, not a
    // wrapped or clipped number.
    QTest::newRow("the largest 64-bit value is read")
        << u"9223372036854775807"_s << std::optional<qint64>(std::numeric_limits<qint64>::max());
    QTest::newRow("a value beyond 64 bits is nothing") << u"9223372036854775808"_s << std::optional<qint64>();
    QTest::newRow("the empty text is nothing") << QString() << std::optional<qint64>();
    // QString::toLongLong() accepts a leading sign or space, so these rows hold readDigits() to a
    // stricter rule: digits from start to end, or nothing.
    QTest::newRow("a sign is nothing") << u"+5"_s << std::optional<qint64>();
    QTest::newRow("a trailing letter is nothing") << u"12a"_s << std::optional<qint64>();
    QTest::newRow("a space is nothing") << u" 12"_s << std::optional<qint64>();
    // The same digits as in the frame size row of ruleMatching_data(), where this refusal is what
    // makes the rule keep its matched text.
    QTest::newRow("Arabic-Indic digits are nothing") << u"\u0661\u0660\u0668\u0660"_s << std::optional<qint64>();
    QTest::newRow("full-width digits are nothing") << u"\uff11\uff10"_s << std::optional<qint64>();
}

void TestTokenRules::readDigits()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, expected);

    // An optional result keeps a real 0, as read from 000, apart from a text that could not be
    // read.
    QCOMPARE(shown(FilenameParser::readDigits(text)), shown(expected));
}

// Fixes the content and order of the language table, position by position. The order matters
// beyond this test, as languageAlternation() lists names of equal length in table order.
void TestTokenRules::languageTable_data()
{
    QTest::addColumn<size_t>("position");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("twoLetterCode");
    QTest::addColumn<QStringList>("names");

    const auto row = [](size_t position, const QString& code, const QString& twoLetterCode, const QStringList& names) {
        QTest::addRow("language %zu is %s", position, qPrintable(code)) << position << code << twoLetterCode << names;
    };
    // The first name is the three-letter code itself, followed by an alternative code where there
    // is one, then the English and Italian names. The two-letter code is kept apart and does not
    // occur among the names.
    row(0, u"ita"_s, u"it"_s, {u"ita"_s, u"italian"_s, u"italiano"_s});
    row(1, u"eng"_s, u"en"_s, {u"eng"_s, u"english"_s, u"inglese"_s});
    row(2, u"fra"_s, u"fr"_s, {u"fra"_s, u"fre"_s, u"french"_s, u"francese"_s});
    row(3, u"deu"_s, u"de"_s, {u"deu"_s, u"ger"_s, u"german"_s, u"tedesco"_s});
    row(4, u"spa"_s, u"es"_s, {u"spa"_s, u"esp"_s, u"spanish"_s, u"spagnolo"_s});
    row(5, u"jpn"_s, u"ja"_s, {u"jpn"_s, u"jap"_s, u"japanese"_s, u"giapponese"_s});
    row(6, u"kor"_s, u"ko"_s, {u"kor"_s, u"korean"_s});
    row(7, u"rus"_s, u"ru"_s, {u"rus"_s, u"russian"_s});
    row(8, u"por"_s, u"pt"_s, {u"por"_s, u"portuguese"_s});
    row(9, u"zho"_s, u"zh"_s, {u"zho"_s, u"chi"_s, u"chinese"_s});
}

void TestTokenRules::languageTable()
{
    QFETCH(size_t, position);
    QFETCH(QString, code);
    QFETCH(QString, twoLetterCode);
    QFETCH(QStringList, names);

    const auto& table = Languages::table();
    // Ten rows and ten entries, so a language added to the table needs a row here. Checking the
    // size first also keeps the position below within the table.
    QCOMPARE(table.size(), size_t(10));
    const Languages::Language& language = table.at(position);
    QCOMPARE(language.code, code);
    QCOMPARE(language.twoLetterCode, twoLetterCode);
    QCOMPARE(language.names, names);
}

// Compares the complete lookup map: 31 names plus 10 two-letter codes make 41 keys. An extra,
// missing or wrongly mapped key changes the list.
void TestTokenRules::codeByName()
{
    QStringList pairs;
    const auto& codes = Languages::codeByName();
    // Iterators are used because a range loop over a Qt map or hash gives the values without their
    // keys. Joining both as key=code makes a wrong mapping visible in the failure text.
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        pairs.append(it.key() + u'=' + it.value());
    pairs.sort();

    QStringList expected{
        u"it=ita"_s,
        u"ita=ita"_s,
        u"italian=ita"_s,
        u"italiano=ita"_s,
        u"en=eng"_s,
        u"eng=eng"_s,
        u"english=eng"_s,
        u"inglese=eng"_s,
        u"fr=fra"_s,
        u"fra=fra"_s,
        u"fre=fra"_s,
        u"french=fra"_s,
        u"francese=fra"_s,
        u"de=deu"_s,
        u"deu=deu"_s,
        u"ger=deu"_s,
        u"german=deu"_s,
        u"tedesco=deu"_s,
        u"es=spa"_s,
        u"spa=spa"_s,
        u"esp=spa"_s,
        u"spanish=spa"_s,
        u"spagnolo=spa"_s,
        u"ja=jpn"_s,
        u"jpn=jpn"_s,
        u"jap=jpn"_s,
        u"japanese=jpn"_s,
        u"giapponese=jpn"_s,
        u"ko=kor"_s,
        u"kor=kor"_s,
        u"korean=kor"_s,
        u"ru=rus"_s,
        u"rus=rus"_s,
        u"russian=rus"_s,
        u"pt=por"_s,
        u"por=por"_s,
        u"portuguese=por"_s,
        u"zh=zho"_s,
        u"zho=zho"_s,
        u"chi=zho"_s,
        u"chinese=zho"_s,
    };
    expected.sort();
    QCOMPARE(pairs, expected);
}

void TestTokenRules::languageAlternation()
{
    // The names run from the longest to the shortest, because a regular expression tries
    // alternatives from left to right: with italian before italiano, the shorter one could win and
    // leave the o behind. The 31 names are here but not the two-letter codes, which as plain words
    // such as it or de would match far too often.
    QCOMPARE(Languages::languageAlternation(),
        u"giapponese|portuguese|italiano|francese|spagnolo|japanese|italian|english|inglese|tedesco|spanish|"
        u"russian|chinese|french|german|korean|ita|eng|fra|fre|deu|ger|spa|esp|jpn|jap|kor|rus|por|zho|chi"_s);
}

// The expected results follow one path: trim, lower-case, drop empty text and und, then look up
// the code, and return the cleaned text when the lookup finds nothing.
void TestTokenRules::normalize_data()
{
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<std::optional<QString>>("expected");

    const auto some = [](const QString& text) { return std::optional<QString>(text); };
    const std::optional<QString> nothing;

    QTest::newRow("no text gives nothing") << nothing << nothing;
    // This differs from the row above: the optional does hold a string here, but an empty one, and
    // it must still end as nothing.
    QTest::newRow("an empty text gives nothing") << some(QString()) << nothing;
    QTest::newRow("spaces and tabs only give nothing") << some(u" \t "_s) << nothing;
    QTest::newRow("und between spaces in upper case gives nothing") << some(u" UND "_s) << nothing;
    QTest::newRow("a capitalised Italian name gives its code") << some(u"Inglese"_s) << some(u"eng"_s);
    QTest::newRow("a capitalised name gives its code") << some(u"Italiano"_s) << some(u"ita"_s);
    QTest::newRow("a two-letter code gives its code") << some(u"fr"_s) << some(u"fra"_s);
    QTest::newRow("an upper-case two-letter code gives its code") << some(u"EN"_s) << some(u"eng"_s);
    QTest::newRow("a bibliographic code gives its code") << some(u"ger"_s) << some(u"deu"_s);
    QTest::newRow("a name between tabs and spaces gives its code") << some(u"\t chinese \t"_s) << some(u"zho"_s);
    QTest::newRow("an unknown tag comes back") << some(u"xx"_s) << some(u"xx"_s);
    // An unknown tag is not rejected, since the table covers ten languages only. HUN between
    // spaces comes back as hun, so equal tags compare equal whatever their case.
    QTest::newRow("an unknown tag comes back lower-cased and trimmed") << some(u" HUN "_s) << some(u"hun"_s);
    // Guards against a check by prefix: only und as the whole text means undetermined.
    QTest::newRow("a word beginning with und is no undetermined tag") << some(u"undefined"_s) << some(u"undefined"_s);
}

void TestTokenRules::normalize()
{
    QFETCH(std::optional<QString>, text);
    QFETCH(std::optional<QString>, expected);

    QCOMPARE(shown(Languages::normalize(text)), shown(expected));
    // Calls it again with a plain string, which has to give the same answer as the optional. The
    // condition is needed because the first row holds no text, and an empty optional must not be
    // dereferenced.
    if (text)
        QCOMPARE(shown(Languages::normalize(*text)), shown(expected));
}

// This main function creates no application object, so code tested here can't rely on an event
// loop. The generated file is included below because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_APPLESS_MAIN(TestTokenRules)
#include "tst_tokenrules.moc"
