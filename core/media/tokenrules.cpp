// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/tokenrules.h"

#include "media/languages.h"
#include "media/lowertext.h"
#include "media/textclusters.h"

#include <QChar>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace FilenameParser {

namespace {

// How the body of a rule is bounded on each side.
enum class Bound {
    word, // no ASCII letter or digit on either side
    audio, // as word, but a digit may follow ("DTS5.1")
    digit, // as word on the left, no digit on the right
    none, // the body is the whole pattern
};

// One row of the table from which buildRules() makes a Rule. Rows are written positionally, so the
// field order here must match them, and mayMatchText stands last so that rows without a test can
// leave it out. Row order carries meaning, since rules claim stretches of a name in that order:
// "DTS-HD MA" stands above "DTS-HD", and that above "DTS", or the short form would take the start
// of the long one.
struct RuleRow
{
    Kind kind;
    // Picks the lookarounds that bounded() puts round the body, and also the condition on the
    // following character that is handed to WordPattern.
    Bound bound;
    bool strong;
    // 1 for the resolution words that name no line count as such (4K, UHD, 8K, FHD), 0 in the
    // other rows.
    int rank;
    // Decides which capture groups the body must have: resolutionWithScan, frameSize and channels
    // read groups 1 and 2, bitDepth reads group 1, while constant and matchedText need none for
    // the value.
    ValueForm form;
    // Set exactly in the rows whose form is constant, and nullptr in the others, where
    // buildRules() turns it into an empty string.
    const char16_t* constant;
    // In episode bodies group 1 is the season and group 2 the episode; an empty "()" holds the
    // place of a missing season so that the numbers do not shift. "Cap.102" relies on
    // backtracking: (\d{1,2}) first takes "10", but (\d{2}) then finds only "2", so the groups
    // settle at "1" and "02". A body may hold at most three groups, and "@" cannot stand for
    // itself in it.
    const char16_t* body;
    // What a match must contain, in the form LiteralFilter reads ("*" first when a match may start
    // before its literals).
    const char* literals;
    // A cheap test of the whole text, false only where no match can be.
    bool (*mayMatchText)(QStringView text) = nullptr;
};

// "第" somewhere.
bool hasJapaneseEpisode(QStringView text)
{
    // The row's literals ask for no more than a digit, so this test is what keeps the pattern from
    // being run on names without the character its body starts with.
    return TextHelpers::indexOfUnit(text, u'\u7B2C') >= 0;
}

// Eight characters between brackets or parentheses somewhere.
bool hasBracketedChecksum(QStringView text)
{
    // Only where a bracket or a parenthesis opens.
    for (qsizetype i = TextHelpers::indexOfAnyUnit(text, u'[', u'(', u'('); i >= 0 && i + 9 < text.size();
         i = TextHelpers::indexOfAnyUnit(text, u'[', u'(', u'(', i + 1)) {
        // With the opening at i, the eight characters take i + 1 to i + 8 and the closing one is
        // due at i + 9. The loop condition keeps this index inside the text, and may end the
        // search at once because later openings lie even nearer the end.
        const QChar close = text[i + 9];
        // What stands between is not looked at: "[Subtitle]" passes too and is turned down later
        // by the pattern, which wants hexadecimal digits. That keeps the test one-sided, as
        // mayMatchText demands.
        if (close == u']' || close == u')')
            return true;
    }
    return false;
}

// Names for the bool column of the table, where a bare true or false would say nothing to the
// reader.
constexpr bool Strong = true;
constexpr bool Weak = false;

// "@" in a body stands for the alternation of all language names.
// clang-format off
constexpr RuleRow ruleTable[] = {
    // 1 subtitles
    {Kind::subtitles, Bound::word, Weak, 0, ValueForm::matchedText, nullptr,
     u"(?:subs?|subbed|sottotitoli)(?:[ ._-]*(?:@))+", "^sub|^sottotitoli"},
    // 2, 3 episode
    {Kind::episode, Bound::digit, Strong, 0, ValueForm::matchedText, nullptr,
     u"S(\\d{1,2})[ ._-]?E(\\d{1,3})(?:-?E\\d{1,3})*", "^s# e#"},
    {Kind::episode, Bound::none, Strong, 0, ValueForm::matchedText, nullptr,
     u"(?<![A-Za-z0-9])(?:(?:Ep[ ._-]?)?(\\d{1,2})x(\\d{2,3})(?:x\\d{2,3})*)(?![A-Za-z0-9])", "*#x##"},
    // 4 to 8 resolution
    {Kind::resolution, Bound::none, Strong, 0, ValueForm::resolutionWithScan, nullptr,
     u"(?<![A-Za-z0-9])(?:(4320|2160|1440|1080|720|576|540|480|360)([pi]))(?![A-Za-z0-9])",
     "^4320|^2160|^1440|^1080|^720|^576|^540|^480|^360"},
    {Kind::resolution, Bound::none, Strong, 0, ValueForm::frameSize, nullptr,
     u"(?<![A-Za-z0-9])(?:(\\d{3,4})x(\\d{3,4}))(?![A-Za-z0-9])", "*###x###"},
    {Kind::resolution, Bound::word, Strong, 1, ValueForm::constant, u"2160p", u"4K|UHD", "^4k|^uhd"},
    {Kind::resolution, Bound::word, Strong, 1, ValueForm::constant, u"4320p", u"8K", "^8k"},
    {Kind::resolution, Bound::word, Weak, 1, ValueForm::constant, u"1080p", u"FHD|Full[ ._-]?HD", "^fhd|^full hd"},
    // 9 to 29 source
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"DLMux", u"(?:WEB[ ._-]?)?DL[ ._-]?Mux", "^web dl mux|^dl mux"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"WEBMux", u"WEB[ ._-]?Mux", "^web mux"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"WEB-DL", u"WEB[ ._-]?DL", "^web dl"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"WEBRip", u"WEB[ ._-]?Rip", "^web rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"Remux", u"(?:(?:BD|Blu[ ._-]?Ray)[ ._-]?)?Remux", "^bd remux|^blu ray remux|^remux"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"BluRay", u"Blu[ ._-]?Ray", "^blu ray"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"BDRip", u"BD[ ._-]?Rip", "^bd rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"BRRip", u"BR[ ._-]?Rip", "^br rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"BDMux", u"BD[ ._-]?Mux", "^bd mux"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"HDTV", u"HDTV(?:[ ._-]?Rip)?", "^hdtv"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"PDTV", u"PDTV", "^pdtv"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"HDRip", u"HD[ ._-]?Rip", "^hd rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"DVDRip", u"DVD[ ._-]?Rip", "^dvd rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"DVDMux", u"DVD[ ._-]?Mux", "^dvd mux"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"SATRip", u"SAT[ ._-]?Rip", "^sat rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"TVRip", u"TV[ ._-]?Rip", "^tv rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"VHSRip", u"VHS[ ._-]?Rip", "^vhs rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"HDCAM", u"HDCAM", "^hdcam"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"TS", u"TELESYNC|HDTS", "^telesync|^hdts"},
    {Kind::source, Bound::word, Weak, 0, ValueForm::constant, u"DVD", u"DVD", "^dvd"},
    {Kind::source, Bound::word, Weak, 0, ValueForm::constant, u"WEB", u"WEB", "^web"},
    // 30 to 41 video
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"x265", u"x[ ._]?265", "^x 265"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"x264", u"x[ ._]?264", "^x 264"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"H265", u"H[ ._]?265", "^h 265"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"H264", u"H[ ._]?264", "^h 264"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"HEVC", u"HEVC", "^hevc"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"AVC", u"AVC", "^avc"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"AV1", u"AV1", "^av1"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"VP9", u"VP9", "^vp9"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"XviD", u"XviD", "^xvid"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"DivX", u"DivX", "^divx"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"MPEG2", u"MPEG[ ._-]?2", "^mpeg 2"},
    {Kind::video, Bound::word, Strong, 0, ValueForm::constant, u"VC1", u"VC[ ._-]?1", "^vc 1"},
    // 42 to 55 audio
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"DTS-HD MA", u"DTS[ ._-]?HD[ ._-]?MA", "^dts hd ma"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"DTS-HD", u"DTS[ ._-]?HD(?:[ ._-]?HRA?)?", "^dts hd"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"DTS-X", u"DTS[ ._-]?X", "^dts x"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"DTS-ES", u"DTS[ ._-]?ES", "^dts es"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"DTS", u"DTS", "^dts"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"TrueHD", u"True[ ._-]?HD", "^true hd"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"EAC3", u"E[ ._-]?AC[ ._-]?3|DD\\+|DDP", "^e ac 3|^dd"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"AC3", u"AC[ ._-]?3", "^ac 3"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"AC3", u"DD(?=[ ._-]?[1257]\\.[01])", "^dd"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"AAC", u"AAC", "^aac"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"FLAC", u"FLAC", "^flac"},
    {Kind::audio, Bound::audio, Strong, 0, ValueForm::constant, u"MP3", u"MP3", "^mp3"},
    {Kind::audio, Bound::audio, Weak, 0, ValueForm::constant, u"Opus", u"Opus", "^opus"},
    {Kind::audio, Bound::audio, Weak, 0, ValueForm::constant, u"PCM", u"L?PCM", "^lpcm|^pcm"},
    // 56 atmos
    {Kind::atmos, Bound::word, Weak, 0, ValueForm::constant, u"Atmos", u"Atmos", "^atmos"},
    // 57 to 61 hdr
    {Kind::hdr, Bound::word, Strong, 0, ValueForm::constant, u"HDR10+", u"HDR10(?:\\+|Plus|P)", "^hdr10"},
    {Kind::hdr, Bound::word, Strong, 0, ValueForm::constant, u"HDR10", u"HDR10", "^hdr10"},
    {Kind::hdr, Bound::word, Strong, 0, ValueForm::constant, u"HDR", u"HDR", "^hdr"},
    {Kind::hdr, Bound::word, Weak, 0, ValueForm::constant, u"DV", u"Dolby[ ._-]?Vision|DoVi|DV", "^dolby vision|^dovi|^dv"},
    {Kind::hdr, Bound::word, Weak, 0, ValueForm::constant, u"HLG", u"HLG", "^hlg"},
    // 62 bit depth
    {Kind::bit, Bound::word, Weak, 0, ValueForm::bitDepth, nullptr, u"(8|10|12)[ ._-]?bit", "^8 bit|^10 bit|^12 bit"},
    // 63 to 71 edition
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"Extended",
     u"Extended(?:[ ._-]?(?:Cut|Edition|Version))?", "^extended"},
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"Directors Cut", u"Director'?s?[ ._-]?Cut",
     "^director cut"},
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"Final Cut", u"Final[ ._-]?Cut", "^final cut"},
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"Special Edition", u"Special[ ._-]?Edition",
     "^special edition"},
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"Theatrical", u"Theatrical(?:[ ._-]?Cut)?",
     "^theatrical"},
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"Unrated", u"Unrated", "^unrated"},
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"Uncut", u"Uncut", "^uncut"},
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"Remastered", u"Remastered|Rimasterizzato",
     "^remastered|^rimasterizzato"},
    {Kind::edition, Bound::word, Weak, 0, ValueForm::constant, u"IMAX", u"IMAX", "^imax"},
    // 72 channels
    {Kind::channels, Bound::none, Weak, 0, ValueForm::channels, nullptr,
     // "Season.2.1": the number after a season word is the season's (looked behind only at a match
     // after a separator and a letter that ends such a word)
     u"(?<![0-9])(?<![0-9]\\.)([1257])\\.([01])(?![0-9])(?(?<=(?-i:[aeilnsAEILNS])[ ._-][1257]\\.[01])"
     u"(?<![^A-Za-z0-9]Season[ ._-][1257]\\.[01]|[^A-Za-z0-9]Seasons[ ._-][1257]\\.[01]"
     u"|[^A-Za-z0-9]Saison[ ._-][1257]\\.[01]|[^A-Za-z0-9]Saisons[ ._-][1257]\\.[01]"
     u"|[^A-Za-z0-9]Stagione[ ._-][1257]\\.[01]|[^A-Za-z0-9]Stagioni[ ._-][1257]\\.[01]"
     u"|[^A-Za-z0-9]Staffel[ ._-][1257]\\.[01]|[^A-Za-z0-9]Staffeln[ ._-][1257]\\.[01]"
     u"|[^A-Za-z0-9]Temporada[ ._-][1257]\\.[01]|[^A-Za-z0-9]Temporadas[ ._-][1257]\\.[01]"
     u"|[^A-Za-z0-9]Seizoen[ ._-][1257]\\.[01]))",
     "1.0|1.1|2.0|2.1|5.0|5.1|7.0|7.1"},
    // 73, 74 language
    {Kind::language, Bound::word, Strong, 0, ValueForm::matchedText, nullptr, u"ita|eng", "^ita|^eng"},
    {Kind::language, Bound::word, Weak, 0, ValueForm::matchedText, nullptr, u"@",
     // Every longer name contains one of these, but for the three listed whole.
     "^ita|^eng|^fra|^fre|^deu|^ger|^spa|^esp|^jpn|^jap|^kor|^rus|^por|^zho|^chi|^giapponese|^inglese|^tedesco"},
    // 75 to 79 episode and season words: "Cap.102" is season 1, episode 2; the others ("Episode 7",
    // "Folge 5", "Capitulo 3") give an episode without a season, or a season without an episode
    {Kind::episode, Bound::digit, Strong, 0, ValueForm::matchedText, nullptr,
     u"Cap(?:itulo|\u00EDtulo)?[ ._]?(\\d{1,2})(\\d{2})(?:_\\d{3,4})?\\]?", "^cap"},
    {Kind::episode, Bound::digit, Strong, 0, ValueForm::matchedText, nullptr,
     u"(?:Episod(?:e|es|io|i)|\u00C9pisode|Epis\u00F3dio|Epi|Ep|Folge|Cap[i\u00ED]tulo)\\.?[ ._-]?()(\\d{1,4})"
     u"(?:v\\d{1,2})?(?:-(?:Ep?)?\\d{1,4})?",
     "*^ep|^pisode|^folge|^cap"},
    {Kind::episode, Bound::word, Strong, 0, ValueForm::matchedText, nullptr,
     u"E()(\\d{2,4})(?:v\\d{1,2})?(?:-E?\\d{2,4})?", "^e##"},
    {Kind::season, Bound::digit, Strong, 0, ValueForm::matchedText, nullptr,
     u"(?:(?:The[ ._-]+)?Complete[ ._-]+)?(?:Seasons?|Saisons?|Stagion[ei]|Staffeln?|Temporadas?|Seizoen|Temp?)"
     // "The Final Season - 16": a number after a dash between separators is an episode's
     u"(?![ ._]+-[ ._]+)[ ._-]*(\\d{1,2})"
     // "Seasons 1-3", but not "Season 2 - 01", whose number after the dash is an episode's
     u"(?:(?![ ._]+-[ ._]+0[0-9])(?:[ ._]*[-&+][ ._]*|[ ._]+(?:to|and|a|e|y|et|und|bis)[ ._]+)\\d{1,2}(?![0-9]))*",
     "*^season|^saison|^stagion|^staffel|^tem|^seizoen"},
    {Kind::season, Bound::word, Strong, 0, ValueForm::matchedText, nullptr,
     u"S(\\d{1,2})(?:-S?\\d{1,2}|[ ._]*-[ ._]*S\\d{1,2})?", "^s#"},
    // 80 Japanese episode numbers, "第03話"
    {Kind::episode, Bound::none, Strong, 0, ValueForm::matchedText, nullptr,
     u"\u7B2C()(\\d{1,4})[\u8A71\u8BDD\u96C6]", "*#", hasJapaneseEpisode},
    // 81 checksum
    {Kind::checksum, Bound::none, Strong, 0, ValueForm::matchedText, nullptr,
     u"[\\[(]\\K(?=[a-f]*[0-9])[0-9a-f]{8}(?=[\\])])", "*#", hasBracketedChecksum},
    // 82 to 91 more source words
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"DVD", u"DVD[59]", "^dvd5|^dvd9"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"BluRay", u"UHD[ ._-]?BD|BD(?:25|50|66|100)?",
     "^uhd bd|^bd"},
    {Kind::source, Bound::none, Strong, 0, ValueForm::constant, u"BluRay",
     u"(?<![A-Za-z0-9])BD(?=(?:2160|1080|720|576|480)[pi](?![A-Za-z0-9]))", "^bd"},
    {Kind::resolution, Bound::none, Strong, 0, ValueForm::resolutionWithScan, nullptr,
     u"(?<=BD)(?<![A-Za-z0-9]BD)(2160|1080|720|576|480)([pi])(?![A-Za-z0-9])",
     "2160|1080|720|576|480"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"CAM", u"CAM[ ._-]?Rip", "^cam rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"DSR", u"DSR(?:[ ._-]?Rip)?|DS[ ._-]?Rip", "^dsr|^ds rip"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"TC", u"TELECINE|HDTC", "^telecine|^hdtc"},
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"SCR", u"DVD[ ._-]?SCR|BD[ ._-]?SCR|SCREENER",
     "^dvd scr|^bd scr|^screener"},
    {Kind::source, Bound::word, Weak, 0, ValueForm::constant, u"CAM", u"CAM", "^cam"},
    {Kind::source, Bound::word, Weak, 0, ValueForm::constant, u"TS", u"TS", "^ts"},
    // 92 to 96 more episode and season markers: a season of four digits or with a leading zero
    // ("S2014E18", "S013E18", "1940x01"), a season's disc ("S07D1"), an episode counted among
    // others ("1 of 6"), a whole series
    {Kind::episode, Bound::digit, Strong, 0, ValueForm::matchedText, nullptr,
     u"S((?:19|20)\\d{2}|0\\d{2})[ ._-]?E(\\d{1,3})(?:-?E\\d{1,3})*", "^s### e#"},
    {Kind::episode, Bound::none, Strong, 0, ValueForm::matchedText, nullptr,
     u"(?<![A-Za-z0-9])(?:((?:19|20)\\d{2})x(\\d{2}))(?![A-Za-z0-9])", "^####x##"},
    {Kind::season, Bound::word, Strong, 0, ValueForm::matchedText, nullptr,
     u"S(\\d{1,2})D\\d{1,2}(?:[-&]\\d{1,2})*", "^s#d#|^s##d#"},
    {Kind::episode, Bound::word, Strong, 0, ValueForm::matchedText, nullptr,
     u"()(\\d{1,2})[ ._]?of[ ._]?\\d{1,2}", "*of"},
    {Kind::season, Bound::word, Strong, 0, ValueForm::matchedText, nullptr,
     u"()(?:The[ ._-]+)?Complete[ ._-]?Series", "*^complete series"},
    // 97 a remux of a Blu-ray rip
    {Kind::source, Bound::word, Strong, 0, ValueForm::constant, u"BDMux",
     u"BD[ ._-]?Rip[ ._-]?Mux|BR[ ._-]?(?:Rip[ ._-]?)?Mux", "^bd rip mux|^br mux"},
    // 98 a season word with a Roman numeral or a number word: "Saison VII", "Season Two"
    {Kind::season, Bound::word, Strong, 0, ValueForm::matchedText, nullptr,
     u"(?:Seasons?|Saisons?|Stagion[ei]|Staffeln?|Temporadas?|Seizoen)[ ._-]+([IVX]{1,5}|one|two|three|four|five|"
     u"six|seven|eight|nine|ten|un|une|deux|trois|quatre|cinq|sept|huit|neuf|dix|uno|due|tre|quattro|cinque|sei|"
     u"sette|otto|nove|dieci|dos|tres|cuatro|seis|siete|ocho|nueve|diez)",
     "^season|^saison|^stagion|^staffel|^temporada|^seizoen"},
    // 99 a whole season as "1xAll"
    {Kind::season, Bound::word, Strong, 0, ValueForm::matchedText, nullptr, u"(\\d{1,2})xAll", "*#xall"},
};
// clang-format on

static_assert(std::size(ruleTable) == 99);

// Shared by the QRegularExpression objects and the Pattern objects, so that both read an
// expression alike. With Unicode properties on, \d also matches decimal digits of other scripts,
// while [0-9] does not; a group caught by \d may therefore still be refused by readDigits().
const QRegularExpression::PatternOptions patternOptions
    = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// Not compiled here: the parser runs each pattern through its Pattern, and a QRegularExpression
// compiles itself only if something (a test) matches with it.
QRegularExpression compiled(const QString& pattern)
{
    return QRegularExpression(pattern, patternOptions);
}

// Puts the lookarounds for a bound round a rule's body. The (?:...) is needed for bodies with
// alternatives: without it "4K|UHD" would check the left side only for "4K" and the right side
// only for "UHD". Being non-capturing, it leaves the body's group numbers as they are.
QString bounded(Bound bound, const QString& body)
{
    switch (bound) {
    case Bound::word:
        // Spelt out instead of \b because \b counts the underscore as part of a word: here
        // "_x264_" still matches, as the underscore is a separator in file names.
        return u"(?<![A-Za-z0-9])(?:"_s + body + u")(?![A-Za-z0-9])"_s;
    case Bound::audio:
        // "DTS5.1" matches "DTS" because a digit follows, which leaves "5.1" to the channels rule;
        // "DTSX" does not match the plain "DTS" body.
        return u"(?<![A-Za-z0-9])(?:"_s + body + u")(?![A-Za-z])"_s;
    case Bound::digit:
        // Letters may follow, as in "S01E02v2". The lookahead also keeps a number from being cut
        // short: in "S01E1234" the episode group could take "123", "12" or "1", but a digit
        // follows in each case, so nothing matches.
        return u"(?<![A-Za-z0-9])(?:"_s + body + u")(?![0-9])"_s;
    // These bodies bring their own lookarounds where they need some. The "BD" row for "BD1080p" is
    // one: Bound::word would refuse it for the digit that follows, so it only looks ahead at
    // "1080p" and leaves that stretch to the resolution row after it.
    case Bound::none:
        break;
    }
    return body;
}

// Turns the table into rules, one for each row and in the same order, since a rule's index is also
// the number of its filter in literalScanner().
std::vector<Rule> buildRules()
{
    const QString languages = Languages::languageAlternation();
    std::vector<Rule> list;
    list.reserve(std::size(ruleTable));
    for (const RuleRow& row : ruleTable) {
        QString body = QString::fromUtf16(row.body);
        // Done before the body is bounded and before WordPattern reads it, so that both see the
        // language names. The names come in as bare alternatives: the subtitles body puts its own
        // group round "@", and the language bodies get theirs from bounded().
        body.replace(u'@', languages);
        // Positional as well: the four empty braces stand for pattern, patternAt, words and
        // literals, which are filled in below. A field added to Rule in between has to be added
        // here too.
        Rule rule{row.kind, compiled(bounded(row.bound, body)), row.strong, row.rank, row.form,
            row.constant ? QString::fromUtf16(row.constant) : QString(), {}, {}, {}, {}};
        rule.pattern = Pattern(rule.regex.pattern(), patternOptions);
        // Captures has four places, and the whole match takes the first, so three capture groups
        // are the limit. A fourth would have no place, and Captures::value() would give an empty
        // view for it.
        Q_ASSERT(rule.pattern.captureCount() < Captures::capacity);
        rule.literals = LiteralFilter(QLatin1StringView(row.literals));
        // An anchored pattern is of use only if a found literal marks the place where the match
        // begins. In "1 of 6" the literal "of" is found behind the start of the match, so trying
        // the pattern right there would miss it; such rules keep only the searching pattern.
        if (rule.literals.startsMatches()) {
            rule.patternAt = Pattern(rule.regex.pattern(), patternOptions, true);
            // WordPattern gets the body without lookarounds, and the right-hand bound separately
            // as an After value. The two must agree, or the word comparison and the pattern would
            // accept different texts. Rows with Bound::none are left out because no After value
            // describes their bounds.
            if (row.bound != Bound::none)
                rule.words = WordPattern::fromBody(body,
                    row.bound == Bound::audio       ? WordPattern::After::noLetter
                        : row.bound == Bound::digit ? WordPattern::After::noDigit
                                                    : WordPattern::After::noLetterOrDigit);
        }
        rule.mayMatchText = row.mayMatchText;
        list.push_back(std::move(rule));
    }
    return list;
}

// The texts of tokens repeat from name to name ("1080p", "x264", "WEB-DL"): each thread keeps
// the short ones it made and hands out shared copies instead of making each anew.
QString sharedText(QStringView text)
{
    // Counted in UTF-16 code units. Longer texts, and empty ones, are returned as plain copies and
    // do not enter the set.
    constexpr qsizetype longest = 24;
    constexpr qsizetype kept = 1024;
    if (text.isEmpty() || text.size() > longest)
        return text.toString();
    // One set for each thread, so no lock is needed.
    thread_local QSet<QString> made;
    // fromRawData() wraps the caller's characters without copying them, which makes a hit free of
    // allocation. This key is good for the lookup alone: it must not be stored, because the
    // characters belong to the text being parsed.
    if (const auto it = made.constFind(QString::fromRawData(text.data(), text.size())); it != made.cend())
        return *it;
    // A plain bound on memory: the first new text after 1024 kept ones empties the set and starts
    // it again. Copies handed out before stay valid, since QString shares its data by reference
    // count.
    if (made.size() >= kept)
        made.clear();
    // A deep copy that owns its characters; this one may be kept.
    const QString copy = text.toString();
    made.insert(copy);
    return copy;
}

} // namespace

// Wraps the strings as views and leaves the work to the other overload. The views point into
// groups, which outlives the call, and the result is a string of its own. Entries past the
// capacity are ignored, and missing ones count as empty groups.
QString Rule::value(const QStringList& groups) const
{
    Captures views;
    for (qsizetype k = 0; k < std::min(groups.size(), Captures::capacity); ++k)
        views.views[size_t(k)] = groups[k];
    return value(views);
}

QString Rule::value(const Captures& groups) const
{
    auto groupAt = [&](qsizetype group) { return groups.value(group); };
    switch (form) {
    case ValueForm::constant:
        return constant;
    case ValueForm::matchedText:
        // Group 0 is the match as \K leaves it: the checksum body drops its opening bracket that
        // way and only looks ahead at the closing one, so "[F02B9CB6]" gives "F02B9CB6".
        return sharedText(groupAt(0));
    case ValueForm::resolutionWithScan:
        // Group 1 is the line count and group 2 the scan letter, so "1080i" keeps its "i" and is
        // not taken for "1080p".
        return groupAt(1) + LowerText(groupAt(2)).text();
    case ValueForm::frameSize: {
        // A side that readDigits() refuses becomes 0, which resolutionFromSize() takes as unknown.
        // "1920x800" gives "1080p" by its width; if neither side is of use, as in "000x000", the
        // matched text itself is the value.
        const qint64 width = readDigits(groupAt(1)).value_or(0);
        const qint64 height = readDigits(groupAt(2)).value_or(0);
        return resolutionFromSize(width, height).value_or(groupAt(0).toString());
    }
    case ValueForm::bitDepth:
        // Drops whatever separator stood between: "10-bit", "10 bit" and "10bit" all become
        // "10bit".
        return groupAt(1) + u"bit"_s;
    case ValueForm::channels:
        return groupAt(1) + u'.' + groupAt(2);
    }
    return QString();
}

// Built on first use and constant from then on; the initialisation of a local static is
// thread-safe. The elements do not move afterwards, which literalScanner() relies on when it takes
// pointers to their filters.
const std::vector<Rule>& rules()
{
    static const std::vector<Rule> list = buildRules();
    return list;
}

const LiteralScanner& literalScanner()
{
    // The order of the pointers numbers the filters: those of the rules come first, with the
    // rules' own indexes, and the year's must be added last, or yearFilter() would name the wrong
    // one. The filters pointed to are in static storage, so the pointers stay valid.
    static const LiteralScanner scanner = [] {
        std::vector<const LiteralFilter*> filters;
        for (const Rule& rule : rules())
            filters.push_back(&rule.literals);
        filters.push_back(&yearLiterals());
        return LiteralScanner(filters);
    }();
    return scanner;
}

size_t yearFilter()
{
    // The index just past the last rule: with 99 rules, numbered 0 to 98, the year's filter is
    // number 99.
    return rules().size();
}

const QRegularExpression& yearPattern()
{
    // Years 1900 to 2099 that stand alone: "2019" in ".2019." matches, but not in "20190" or
    // "x2019".
    static const QRegularExpression regex = compiled(u"(?<![A-Za-z0-9])(?:19\\d{2}|20\\d{2})(?![A-Za-z0-9])"_s);
    return regex;
}

// "(*ANY)" makes "$" also stop before any final line terminator, as it does in ICU.
const LiteralFilter& yearLiterals()
{
    // Has to follow yearPattern(): a century added there but not here would be filtered out before
    // the pattern is tried.
    static const LiteralFilter filter(QLatin1StringView("^19##|^20##"));
    return filter;
}

const QRegularExpression& groupPattern()
{
    // Takes the letters and digits after the last hyphen, up to the end: "Name.x264-ABC" gives
    // "ABC" in group 1, and "x264-A-B" gives "B", since the class admits no hyphen. "(*ANY)" is
    // valid only at the very start of a pattern, so this one cannot go through bounded(), which
    // would put a lookbehind before it.
    static const QRegularExpression regex = compiled(u"(*ANY)-([A-Za-z0-9]+)$"_s);
    return regex;
}

const QRegularExpression& lastWordPattern()
{
    // Like groupPattern() but with no hyphen needed: "Some.Name" gives "Name". A text that ends in
    // something other than an ASCII letter or digit, such as a closing bracket, has no match.
    static const QRegularExpression regex = compiled(u"(*ANY)(?<![A-Za-z0-9])([A-Za-z0-9]+)$"_s);
    return regex;
}

const Pattern& yearSearch()
{
    // Made from the text of yearPattern() and not from a second literal, so the two forms cannot
    // drift apart; the other searches below do the same.
    static const Pattern pattern(yearPattern().pattern(), patternOptions);
    return pattern;
}

const Pattern& yearSearchAt()
{
    static const Pattern pattern(yearPattern().pattern(), patternOptions, true);
    return pattern;
}

const Pattern& groupSearch()
{
    static const Pattern pattern(groupPattern().pattern(), patternOptions);
    return pattern;
}

const Pattern& lastWordSearch()
{
    static const Pattern pattern(lastWordPattern().pattern(), patternOptions);
    return pattern;
}

const QRegularExpression& subtitleLanguagePattern()
{
    // The bound also supplies the group round the alternatives; without it only the first name
    // would be checked on its left and only the last on its right.
    static const QRegularExpression regex = compiled(bounded(Bound::word, Languages::languageAlternation()));
    return regex;
}

const Pattern& subtitleLanguageSearch()
{
    static const Pattern pattern(subtitleLanguagePattern().pattern(), patternOptions);
    return pattern;
}

const QSet<QString>& groupStopWords()
{
    // Second halves of words from the rule table that can follow a hyphen. At the end of a name,
    // groupPattern() would take "DL" from "WEB-DL" or "Ray" from "Blu-Ray" for a group. The
    // entries are in lower case and QSet compares exactly, so a word has to be lower-cased before
    // it is looked up.
    static const QSet<QString> words{
        u"dl"_s, u"hd"_s, u"ma"_s, u"x"_s, u"es"_s, u"ray"_s, u"rip"_s, u"mux"_s, u"cut"_s, u"edition"_s};
    return words;
}

const QSet<QString>& noiseWords()
{
    // In lower case, like the stop words. Some entries also begin phrases of the rules: the
    // subtitles rule needs a language after "subs", and the season rules need a season word or
    // "Series" after "Complete", so these words standing alone are matched by neither.
    static const QSet<QString> words{u"proper"_s, u"repack"_s, u"internal"_s, u"limited"_s, u"complete"_s, u"multi"_s,
        u"dual"_s, u"dubbed"_s, u"forced"_s, u"sub"_s, u"subs"_s, u"nfo"_s, u"readnfo"_s, u"sample"_s, u"md"_s,
        u"ld"_s};
    return words;
}

const QSet<QString>& videoExtensions()
{
    // "ts" and "divx" are rule words as well, for a source and a video codec, so membership here
    // does not by itself tell an extension from a token.
    static const QSet<QString> extensions{u"mkv"_s, u"mp4"_s, u"m4v"_s, u"avi"_s, u"mov"_s, u"wmv"_s, u"ts"_s,
        u"m2ts"_s, u"mts"_s, u"mpg"_s, u"mpeg"_s, u"webm"_s, u"flv"_s, u"vob"_s, u"ogv"_s, u"divx"_s, u"3gp"_s};
    return extensions;
}

// Goes from the largest size down, and one side reaching its limit is enough, because cropping
// shrinks the other: 1920x800 is "1080p" by width, 1440x1080 by height. The limits lie a little
// below the nominal sizes to allow for small crops, so the order of the tests matters: a larger
// size would pass the later ones too.
std::optional<QString> resolutionFromSize(qint64 width, qint64 height)
{
    if (width <= 0 && height <= 0)
        return std::nullopt;
    if (width >= 7600 || height >= 4000)
        return u"4320p"_s;
    if (width >= 3800 || height >= 2000)
        return u"2160p"_s;
    if (width >= 2500 || height >= 1400)
        return u"1440p"_s;
    if (width >= 1900 || height >= 1000)
        return u"1080p"_s;
    if (width >= 1260 || height >= 700)
        return u"720p"_s;
    // Height alone decides here, since 720x576 and 720x480 have the same width. It must come
    // before the next test, whose width limit of 700 would turn 720x576 into "480p".
    if (height >= 560)
        return u"576p"_s;
    if (width >= 700 || height >= 460)
        return u"480p"_s;
    // Smaller heights are named as they are: 640x360 gives "360p".
    if (height >= 1)
        return QString::number(height) + u'p';
    // Only a width below 700 is known, which is too little to name a resolution.
    return std::nullopt;
}

std::optional<qint64> readDigits(QStringView text)
{
    // Nothing, and not 0, so that an empty capture group, such as the "()" of an episode without a
    // season, stays distinct from a written zero.
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    for (QChar c : text) {
        // One foreign character refuses the whole text, a sign included: "12a" gives nothing, not
        // 12.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, because signed overflow is undefined. At 922337203685477580 a
        // further 7 is accepted and gives exactly the highest value; for an 8 the limit falls to
        // 922337203685477579, so the text is refused.
        if (value > (highest - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace FilenameParser
