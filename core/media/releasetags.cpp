// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/releasetags.h"

#include "media/languages.h"
#include "media/lowertext.h"
#include "media/textclusters.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <array>

using namespace Qt::StringLiterals;

namespace FilenameParser::ReleaseTags {

namespace {

constexpr auto matchOptions = QRegularExpression::DontCheckSubjectStringMatchOption;

QRegularExpression compiled(const QString& pattern)
{
    QRegularExpression regex(pattern, QRegularExpression::CaseInsensitiveOption);
    Q_ASSERT_X(regex.isValid(), "ReleaseTags", qPrintable(regex.errorString()));
    regex.optimize();
    return regex;
}

// A plain loop: the library's search is built for long texts and costs more on a short name.
qsizetype indexOfUnit(QStringView text, char16_t c, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == c)
            return i;
    }
    return -1;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An ASCII letter or digit as the patterns match them without regard to case: KELVIN SIGN and
// LATIN SMALL LETTER LONG S are a "k" and an "s" there.
bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'\u212A' || c == u'\u017F';
}

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'.' || c == u'_';
}

bool isOpening(QChar c)
{
    return c == u'[' || c == u'(' || c == u'\u3010';
}

// Top-level domains that release sites use; a name such as "Mr.Robot" or "Dr.No" ends in none.
const QString& siteDomains()
{
    static const QString domains = u"com|net|org|info|biz|to|cd|ru|tv|me|io|cc|ws|eu|co|uk|in|la|xyz|club|se|nu|lol|"
                                   u"tk|pw|site|online|fr|it|de|es|pl|mx|ch|li|ro|bz|ag|gs|nl|am|fm|su|ph|vip|top|"
                                   u"win|link|ms|is|cx|gg|sx|st|ac|re|ai|app|dev|mn|cz|ws"_s;
    return domains;
}

// Tags of sites and indexers that publish releases of others: never a release group.
// Sites and indexers named by a word of their own.
bool isSiteName(const QString& lower)
{
    static const QSet<QString> sites{u"eztv"_s, u"eztvx"_s, u"ettv"_s, u"rartv"_s, u"rarbg"_s, u"tgx"_s, u"ethd"_s,
        u"publichd"_s, u"torrentgalaxy"_s, u"1337x"_s, u"yts"_s, u"ytsmx"_s, u"tvu"_s};
    return sites.contains(lower);
}

bool isSiteTag(QStringView tag)
{
    static const QRegularExpression domain
        = compiled(u"^(?:www\\.)?[a-z0-9-]+(?:\\.[a-z0-9-]+)*\\.(?:"_s + siteDomains() + u")$"_s);
    if (indexOfUnit(tag, u'.') < 0)
        return tag.size() <= 13 && isSiteName(LowerText(tag).text());
    return domain.match(tag, 0, QRegularExpression::NormalMatch, matchOptions).hasMatch();
}

// Words that a bracket may hold without being a group: release words and language names.
bool isReleaseWordLower(const QString& lower)
{
    return noiseWords().contains(lower) || groupStopWords().contains(lower) || Languages::codeByName().contains(lower)
        || lower == u"vostfr" || lower == u"vost" || lower == u"fixed" || lower == u"final" || lower == u"raw"
        || lower == u"raws" || lower == u"hd" || lower == u"sd" || lower == u"hq" || lower == u"lq";
}

bool isReleaseWord(QStringView word)
{
    // None of these words is longer.
    return word.size() <= 11 && isReleaseWordLower(LowerText(word).text());
}

// Tags of the dubbing that French releases put in brackets of their own: "[TRUEFRENCH]".
bool isDubbingTag(QStringView word)
{
    static constexpr std::array<QStringView, 6> tags{u"truefrench", u"vff", u"vfq", u"vfi", u"vf2", u"vof"};
    return std::any_of(
        tags.cbegin(), tags.cend(), [&](QStringView tag) { return word.compare(tag, Qt::CaseInsensitive) == 0; });
}

bool hasLetter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A separator, a hyphen and a separator (any of them doubled) stand right before position.
bool dashBefore(QStringView stem, qsizetype position)
{
    qsizetype k = position;
    while (k > 0 && isSeparator(stem[k - 1]))
        --k;
    if (k == 0 || stem[k - 1] != u'-')
        return false;
    --k;
    return k > 0 && isSeparator(stem[k - 1]);
}

// After position: only separators to the end, or then a bracket, a tilde or a separating hyphen.
bool closesTitlePart(QStringView stem, qsizetype position, bool hyphenCloses)
{
    qsizetype k = position;
    while (k < stem.size() && isSeparator(stem[k]))
        ++k;
    if (k == stem.size())
        return true;
    if (isOpening(stem[k]) || stem[k] == u'~')
        return true;
    return hyphenCloses && stem[k] == u'-' && (k + 1 == stem.size() || isSeparator(stem[k + 1]));
}

// Kinds of anime release that follow an episode number: "Title - 14 OAD".
constexpr std::array<QStringView, 4> animeKinds{u"oad", u"oav", u"ova", u"ona"};

bool isAnimeKind(const QString& lower)
{
    return lower == u"oad" || lower == u"oav" || lower == u"ova" || lower == u"ona";
}

// One separator, then a release word such as "VOSTFR" standing alone.
bool releaseWordAfter(QStringView stem, qsizetype position)
{
    if (position >= stem.size() || !isSeparator(stem[position]))
        return false;
    qsizetype end = position + 1;
    while (end < stem.size() && isAsciiLetterOrDigit(stem[end]))
        ++end;
    if (end == position + 1 || (end < stem.size() && !isSeparator(stem[end]) && !isOpening(stem[end])))
        return false;
    const QStringView word = stem.sliced(position + 1, end - position - 1);
    if (word.size() < 2 || word.size() > 11 || !hasLetter(word))
        return false;
    // Words that also stand inside technical tokens ("x", "rip") tell nothing.
    const LowerText lower(word);
    return (isReleaseWordLower(lower.text()) && !groupStopWords().contains(lower.text())) || isAnimeKind(lower.text());
}

// "Title 804 VOSTFR", "Title 1000 VOSTFR": a fansub's word right after the number marks it as an
// episode.
bool fansubWordAfter(QStringView stem, qsizetype position)
{
    if (position >= stem.size() || !isSeparator(stem[position]))
        return false;
    const QStringView rest = stem.sliced(position + 1);
    return rest.startsWith(u"vostfr", Qt::CaseInsensitive)
        && (rest.size() == 6 || isSeparator(rest[6]) || isOpening(rest[6]));
}

// After a run of episodes that ends at position, the end of the numbers and runs joined to it by
// "&" or "+": "493-498 & 500-507".
qsizetype afterJoinedRuns(QStringView stem, qsizetype position)
{
    const qsizetype size = stem.size();
    for (;;) {
        qsizetype k = position;
        while (k < size && isSeparator(stem[k]))
            ++k;
        if (k == size || (stem[k] != u'&' && stem[k] != u'+'))
            return position;
        ++k;
        while (k < size && isSeparator(stem[k]))
            ++k;
        auto digitsFrom = [&](qsizetype from) {
            qsizetype end = from;
            while (end < size && isAsciiDigit(stem[end]))
                ++end;
            return end;
        };
        qsizetype end = digitsFrom(k);
        if (end - k < 2 || end - k > 4)
            return position;
        if (end + 1 < size && stem[end] == u'-' && isAsciiDigit(stem[end + 1])) {
            const qsizetype runEnd = digitsFrom(end + 1);
            if (runEnd - end - 1 > 4)
                return position;
            end = runEnd;
        }
        if (end < size && isAsciiLetterOrDigit(stem[end]))
            return position;
        position = end;
    }
}

} // namespace

qsizetype websitePrefixEnd(QStringView stem)
{
    static const QRegularExpression bracketed = compiled(
        u"^[\\[(\\x{3010}]\\s*\\.?\\s*((?:www\\.)?[a-z0-9-]+(?:\\.[a-z0-9-]+)+?)\\s*\\.?\\s*[\\])\\x{3011}][ ._-]*"_s);
    static const QRegularExpression plain
        = compiled(u"^www\\.(?:[a-z0-9-]+\\.)+?(?:"_s + siteDomains() + u")(?=[ ._-])[ ._-]*"_s);
    static const QRegularExpression beforeDash = compiled(u"^[a-z0-9-]+\\.(?:"_s + siteDomains() + u")[ ]+-[ ._-]*"_s);
    if (stem.size() < 4)
        return 0;
    const bool www = (stem[0] == u'w' || stem[0] == u'W') && (stem[1] == u'w' || stem[1] == u'W')
        && (stem[2] == u'w' || stem[2] == u'W') && stem[3] == u'.';
    if (www) {
        const QRegularExpressionMatch match = plain.match(stem, 0, QRegularExpression::NormalMatch, matchOptions);
        if (match.hasMatch() && match.capturedEnd(0) < stem.size())
            return match.capturedEnd(0);
        return 0;
    }
    if (isOpening(stem[0])) {
        // A domain has a dot inside the bracket.
        const qsizetype close = indexOfUnit(stem, stem[0] == u'[' ? u']' : stem[0] == u'(' ? u')' : u'\u3011');
        const qsizetype dot = indexOfUnit(stem, u'.');
        if (close < 0 || dot < 0 || dot > close)
            return 0;
        const QRegularExpressionMatch match = bracketed.match(stem, 0, QRegularExpression::NormalMatch, matchOptions);
        if (match.hasMatch() && isSiteTag(match.capturedView(1)) && match.capturedEnd(0) < stem.size())
            return match.capturedEnd(0);
        return 0;
    }
    // "example.com - ": one word, a dot, a word and a space.
    qsizetype dot = 0;
    while (dot < stem.size() && (isAsciiLetterOrDigit(stem[dot]) || stem[dot] == u'-'))
        ++dot;
    if (dot == 0 || dot == stem.size() || stem[dot] != u'.')
        return 0;
    qsizetype space = dot + 1;
    while (space < stem.size() && isAsciiLetterOrDigit(stem[space]))
        ++space;
    if (space == dot + 1 || space == stem.size() || stem[space] != u' ')
        return 0;
    const QRegularExpressionMatch match = beforeDash.match(stem, 0, QRegularExpression::NormalMatch, matchOptions);
    return match.hasMatch() && match.capturedEnd(0) < stem.size() ? match.capturedEnd(0) : 0;
}

namespace {

// Where a bracket at position that holds technical tokens only ("[1080p]", "[h265 - HEVC]") ends
// with the separators after it, when a title may follow; else -1.
qsizetype technicalBracketEnd(QStringView stem, qsizetype position, const MarkerList& markers)
{
    if (position >= stem.size() || stem[position] != u'[')
        return -1;
    const qsizetype close = indexOfUnit(stem, u']', position + 1);
    if (close < 0 || close - position - 1 > 40)
        return -1;
    const auto& all = markers.all();
    bool anyToken = false;
    for (qsizetype k = position + 1; k < close; ++k) {
        if (isOpening(stem[k]))
            return -1;
        if (!isAsciiLetterOrDigit(stem[k]) && !isSeparator(stem[k]) && stem[k] != u'-')
            return -1;
        if (!isAsciiLetterOrDigit(stem[k]))
            continue;
        const auto covering = std::find_if(all.cbegin(), all.cend(),
            [&](const Marker& m) { return m.range.location <= k && k < m.range.end() && m.range.end() <= close; });
        if (covering == all.cend())
            return -1;
        anyToken = true;
    }
    qsizetype start = close + 1;
    while (start < stem.size() && (isSeparator(stem[start]) || stem[start] == u'-'))
        ++start;
    if (!anyToken || start == stem.size())
        return -1;
    return start;
}

// Skips every technical bracket from position on.
qsizetype afterTechnicalBrackets(QStringView stem, qsizetype position, const MarkerList& markers)
{
    for (qsizetype next = technicalBracketEnd(stem, position, markers); next > 0;
         next = technicalBracketEnd(stem, position, markers))
        position = next;
    return position;
}

std::optional<LeadingTag> groupTag(QStringView stem, qsizetype from, const MarkerList& markers);

} // namespace

std::optional<LeadingTag> leadingTag(QStringView stem, qsizetype from, const MarkerList& markers)
{
    if (from >= stem.size() || (stem[from] != u'[' && stem[from] != u'\u3010'))
        return std::nullopt;
    // Brackets of technical tokens before or after the group hold no title.
    const auto& all = markers.all();
    // A title starts after them, not a token.
    auto titleMayStart = [&](qsizetype position) {
        return std::none_of(all.cbegin(), all.cend(), [&](const Marker& m) { return m.range.location == position; });
    };
    qsizetype start = afterTechnicalBrackets(stem, from, markers);
    if (!titleMayStart(start))
        start = from;
    std::optional<LeadingTag> tag = groupTag(stem, start, markers);
    if (tag) {
        const qsizetype titleStart = afterTechnicalBrackets(stem, tag->titleStart, markers);
        if (titleMayStart(titleStart))
            tag->titleStart = titleStart;
    } else if (start > from) {
        tag = LeadingTag{std::nullopt, start, true};
    } else if (stem[from] == u'[') {
        // A whole name in brackets: "[ Title S02E10 1080p WEB-DL x264-GRP ]".
        qsizetype end = stem.size();
        while (end > from && isSeparator(stem[end - 1]))
            --end;
        qsizetype first = from + 1;
        while (first < end && stem[first] == u' ')
            ++first;
        const bool tokenInside = std::any_of(
            all.cbegin(), all.cend(), [&](const Marker& m) { return m.strong && m.range.location > first; });
        const bool oneBracket = end - from > 2 && stem[end - 1] == u']' && indexOfUnit(stem, u']', from + 1) == end - 1
            && indexOfUnit(stem.first(end), u'[', from + 1) < 0;
        if (oneBracket && tokenInside && stem[first].isLetter())
            tag = LeadingTag{std::nullopt, first};
    }
    return tag;
}

namespace {

std::optional<LeadingTag> groupTag(QStringView stem, qsizetype from, const MarkerList& markers)
{
    if (from >= stem.size() || (stem[from] != u'[' && stem[from] != u'\u3010'))
        return std::nullopt;
    const char16_t closing = stem[from] == u'[' ? u']' : u'\u3011';
    const qsizetype close = indexOfUnit(stem, closing, from + 1);
    if (close < 0 || close - from - 1 > 40)
        return std::nullopt;
    qsizetype first = from + 1;
    qsizetype last = close;
    while (first < last && stem[first] == u' ')
        ++first;
    while (last > first && stem[last - 1] == u' ')
        --last;
    const QStringView content = stem.sliced(first, last - first);
    if (content.isEmpty() || indexOfUnit(content, u'[') >= 0 || !hasLetter(content))
        return std::nullopt;
    // A bracket of technical tokens ("[1080p]") is no group.
    if (markers.overlapsAny({from, close + 1 - from}))
        return std::nullopt;
    // Release words and sites' names are single words of letters and digits.
    const bool oneWord = std::all_of(content.begin(), content.end(), isAsciiLetterOrDigit);
    const LowerText lower(oneWord && content.size() <= 13 ? content : QStringView());
    if (content.size() <= 11 && !lower.text().isEmpty() && isReleaseWordLower(lower.text()))
        return std::nullopt;
    qsizetype start = close + 1;
    while (start < stem.size() && (isSeparator(stem[start]) || stem[start] == u'-'))
        ++start;
    if (start == stem.size())
        return std::nullopt;
    LeadingTag tag;
    tag.titleStart = start;
    const bool site
        = !lower.text().isEmpty() ? isSiteName(lower.text()) : indexOfUnit(content, u'.') >= 0 && isSiteTag(content);
    if (!site)
        tag.group = Range{first, last - first};
    return tag;
}

} // namespace

qsizetype beforePackWord(QStringView stem, qsizetype titleStart, qsizetype cut)
{
    constexpr QStringView word = u"complete";
    qsizetype end = cut;
    while (end > titleStart && (isSeparator(stem[end - 1]) || stem[end - 1] == u'-'))
        --end;
    const qsizetype start = end - word.size();
    if (start <= titleStart + 1 || !isSeparator(stem[start - 1])
        || stem.sliced(start, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return cut;
    return start;
}

qsizetype beforeEpisodeRun(QStringView stem, qsizetype titleStart, qsizetype cut)
{
    qsizetype end = cut;
    while (end > titleStart && (isSeparator(stem[end - 1]) || stem[end - 1] == u'-'))
        --end;
    // Two numbers of two to four digits joined by a hyphen, the second the larger.
    auto digitsBefore = [&](qsizetype position) {
        qsizetype start = position;
        while (start > titleStart && isAsciiDigit(stem[start - 1]))
            --start;
        return start;
    };
    const qsizetype secondStart = digitsBefore(end);
    const qsizetype secondDigits = end - secondStart;
    if (secondDigits < 2 || secondDigits > 4 || secondStart == titleStart || stem[secondStart - 1] != u'-')
        return cut;
    const qsizetype firstEnd = secondStart - 1;
    const qsizetype firstStart = digitsBefore(firstEnd);
    const qsizetype firstDigits = firstEnd - firstStart;
    if (firstDigits < 2 || firstDigits > 4 || firstStart <= titleStart + 1 || !isSeparator(stem[firstStart - 1]))
        return cut;
    const QStringView first = stem.sliced(firstStart, firstDigits);
    const QStringView second = stem.sliced(secondStart, secondDigits);
    auto yearLike = [](QStringView number) {
        return number.size() == 4 && (number.startsWith(u"19") || number.startsWith(u"20"));
    };
    if (yearLike(first) || yearLike(second) || first.toInt() >= second.toInt())
        return cut;
    return firstStart;
}

qsizetype beforeAnimeKind(QStringView stem, qsizetype titleStart, qsizetype cut)
{
    qsizetype end = cut;
    while (end > titleStart && (isSeparator(stem[end - 1]) || stem[end - 1] == u'-' || isOpening(stem[end - 1])))
        --end;
    // A version after the kind: "ONA v2", "OVAv2".
    qsizetype k = end;
    while (k > titleStart && isAsciiDigit(stem[k - 1]))
        --k;
    if (k < end && end - k <= 2 && k - 1 > titleStart && (stem[k - 1] == u'v' || stem[k - 1] == u'V')) {
        end = k - 1;
        while (end > titleStart && isSeparator(stem[end - 1]))
            --end;
    }
    constexpr qsizetype kindLength = 3;
    const qsizetype start = end - kindLength;
    if (start <= titleStart + 1 || !isSeparator(stem[start - 1]))
        return cut;
    const QStringView kind = stem.sliced(start, kindLength);
    const bool animeKind = std::any_of(animeKinds.cbegin(), animeKinds.cend(),
        [&](QStringView word) { return kind.compare(word, Qt::CaseInsensitive) == 0; });
    return animeKind ? start : cut;
}

std::optional<qint64> numberWord(QStringView word)
{
    static const QHash<QString, qint64> words{{u"one"_s, 1}, {u"two"_s, 2}, {u"three"_s, 3}, {u"four"_s, 4},
        {u"five"_s, 5}, {u"six"_s, 6}, {u"seven"_s, 7}, {u"eight"_s, 8}, {u"nine"_s, 9}, {u"ten"_s, 10}, {u"un"_s, 1},
        {u"une"_s, 1}, {u"deux"_s, 2}, {u"trois"_s, 3}, {u"quatre"_s, 4}, {u"cinq"_s, 5}, {u"sept"_s, 7},
        {u"huit"_s, 8}, {u"neuf"_s, 9}, {u"dix"_s, 10}, {u"uno"_s, 1}, {u"due"_s, 2}, {u"tre"_s, 3}, {u"quattro"_s, 4},
        {u"cinque"_s, 5}, {u"sei"_s, 6}, {u"sette"_s, 7}, {u"otto"_s, 8}, {u"nove"_s, 9}, {u"dieci"_s, 10},
        {u"dos"_s, 2}, {u"tres"_s, 3}, {u"cuatro"_s, 4}, {u"seis"_s, 6}, {u"siete"_s, 7}, {u"ocho"_s, 8},
        {u"nueve"_s, 9}, {u"diez"_s, 10}};
    const LowerText lower(word);
    if (const auto it = words.constFind(lower.text()); it != words.cend())
        return *it;
    // A Roman numeral, written as usual ("IV", not "IIII"), up to 39.
    static const QRegularExpression roman = compiled(u"^(X{0,3})(IX|IV|V?I{0,3})$"_s);
    const QRegularExpressionMatch match = roman.match(word, 0, QRegularExpression::NormalMatch, matchOptions);
    if (word.isEmpty() || !match.hasMatch())
        return std::nullopt;
    static const QHash<QString, qint64> units{{u""_s, 0}, {u"i"_s, 1}, {u"ii"_s, 2}, {u"iii"_s, 3}, {u"iv"_s, 4},
        {u"v"_s, 5}, {u"vi"_s, 6}, {u"vii"_s, 7}, {u"viii"_s, 8}, {u"ix"_s, 9}};
    return 10 * match.capturedLength(1) + units.value(match.captured(2).toLower());
}

qsizetype addLeadingEpisode(QStringView stem, qsizetype titleStart, MarkerList& markers)
{
    const auto& all = markers.all();
    if (std::any_of(all.cbegin(), all.cend(), [](const Marker& m) { return m.kind == Kind::episode; }))
        return titleStart;
    const qsizetype size = stem.size();
    qsizetype end = titleStart;
    while (end < size && isAsciiDigit(stem[end]))
        ++end;
    const qsizetype digits = end - titleStart;
    if (digits < 2 || digits > 3 || end == size || isAsciiLetterOrDigit(stem[end]))
        return titleStart;
    const Range range{titleStart, digits};
    if (markers.overlapsAny(range))
        return titleStart;
    // "01 - Title", or a number with a leading zero and one separator: "06 Title".
    qsizetype start = end;
    while (start < size && isSeparator(stem[start]))
        ++start;
    // A dash between separators: "07-Ghost" is a title.
    bool dash = false;
    if (start > end && start + 1 < size && stem[start] == u'-' && isSeparator(stem[start + 1])) {
        dash = true;
        ++start;
        while (start < size && isSeparator(stem[start]))
            ++start;
    }
    const bool oneSeparator = start == end + 1 && isSeparator(stem[end]);
    if (start == size || !stem[start].isLetter() || !(dash || (stem[titleStart] == u'0' && oneSeparator)))
        return titleStart;
    Captures groups;
    groups.views[0] = stem.sliced(titleStart, digits);
    groups.views[2] = groups.views[0];
    markers.add({Kind::episode, range, groups.views[0].toString(), groups, true, 0});
    markers.mergePending();
    return start;
}

void addAbsoluteEpisode(QStringView stem, qsizetype titleStart, bool animeStyle, MarkerList& markers)
{
    const auto& all = markers.all();
    if (std::any_of(all.cbegin(), all.cend(), [](const Marker& m) { return m.kind == Kind::episode; }))
        return;
    enum Form {
        afterDash, // "Title - 01"
        withVersion, // "Title 04v2"
        beforeBracket, // "[Group] Title 06 (720p)"
        none,
    };
    Form bestForm = none;
    Range best;
    // With a checksum too, "[Group] Title 34 - Episode Name [1A2B3C4D]" numbers its episode before the dash.
    const bool checksum
        = std::any_of(all.cbegin(), all.cend(), [](const Marker& m) { return m.kind == Kind::checksum; });
    Range bestNumber;
    // The number follows the title: it stands before every technical token but a season.
    const auto token = std::find_if(all.cbegin(), all.cend(),
        [&](const Marker& m) { return m.strong && m.kind != Kind::season && m.range.location > titleStart; });
    const qsizetype limit = token == all.cend() ? stem.size() : token->range.location;
    const qsizetype size = stem.size();
    // Without a hyphen or a version letter only a name with a group or a checksum has such a number.
    if (!animeStyle) {
        const qsizetype searchEnd = std::min(size, limit + 3);
        if (titleStart >= searchEnd
            || TextHelpers::indexOfAnyUnit(stem.sliced(titleStart, searchEnd - titleStart), u'-', u'v', u'V') < 0)
            return;
    }
    qsizetype i = titleStart;
    while (i < limit && bestForm != afterDash) {
        if (!isAsciiDigit(stem[i]) || (i > 0 && isAsciiLetterOrDigit(stem[i - 1]))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < size && isAsciiDigit(stem[end]))
            ++end;
        const qsizetype digits = end - i;
        bool version = false;
        if (end + 1 < size && (stem[end] == u'v' || stem[end] == u'V') && isAsciiDigit(stem[end + 1])) {
            qsizetype k = end + 1;
            while (k < size && isAsciiDigit(stem[k]))
                ++k;
            if (k - end - 1 <= 2) {
                end = k;
                version = true;
            }
        } else if (end + 1 < size && stem[end] == u'-' && isAsciiDigit(stem[end + 1])) {
            // A run of episodes, "16-20", reads its first.
            qsizetype k = end + 1;
            while (k < size && isAsciiDigit(stem[k]))
                ++k;
            if (k - end - 1 <= 4 && (k == size || !isAsciiLetterOrDigit(stem[k]))) {
                end = k;
                // More runs joined to it: "493-498 & 500-507".
                end = afterJoinedRuns(stem, end);
            }
        }
        const qsizetype location = i;
        i = end;
        if (end < size && isAsciiLetterOrDigit(stem[end]))
            continue;
        const Range range{location, end - location};
        const QStringView number = stem.sliced(location, digits);
        const bool yearLike = digits == 4 && (number.startsWith(u"19") || number.startsWith(u"20"));
        if (digits > 4 || yearLike || location == titleStart || markers.overlapsAny(range))
            continue;
        Form form = none;
        // A release word after the number marks it only in the usual two or three digits.
        auto wordAfter = [&] { return digits <= 3 && releaseWordAfter(stem, end); };
        if (dashBefore(stem, location) && (digits >= 2 || version)
            && (animeStyle || closesTitlePart(stem, end, true) || wordAfter()))
            form = afterDash;
        else if (version)
            form = withVersion;
        else if (digits >= 2
            && ((animeStyle && (closesTitlePart(stem, end, checksum) || wordAfter())) || fansubWordAfter(stem, end)))
            form = beforeBracket;
        if (form < bestForm) {
            bestForm = form;
            best = range;
            bestNumber = {location, digits};
        }
    }
    if (bestForm == none)
        return;
    Captures groups;
    groups.views[0] = stem.sliced(best.location, best.length);
    groups.views[2] = stem.sliced(bestNumber.location, bestNumber.length);
    markers.add({Kind::episode, best, groups.views[0].toString(), groups, true, 0});
    markers.mergePending();
}

std::optional<Range> groupBeforePostTag(QStringView text)
{
    static const QRegularExpression pattern = compiled(u"(*ANY)-([a-z0-9]+)[-.]("
                                                       u"pre|obfuscated|postbot|xpost|rakuv|scrambled|asrequested|"
                                                       u"buymore|whiterev|nzbgeek|repost|rp|4p|4planet|chamele0n|"
                                                       u"[a-z]{2,4}subs?)$"_s);
    // Only a word that may be such a tag, after a hyphen or a dot, is worth the pattern.
    qsizetype tagStart = text.size();
    while (tagStart > 0 && isAsciiLetterOrDigit(text[tagStart - 1]))
        --tagStart;
    if (tagStart < 2 || tagStart == text.size() || (text[tagStart - 1] != u'-' && text[tagStart - 1] != u'.'))
        return std::nullopt;
    static const std::array tags{u"pre"_s, u"obfuscated"_s, u"postbot"_s, u"xpost"_s, u"rakuv"_s, u"scrambled"_s,
        u"asrequested"_s, u"buymore"_s, u"whiterev"_s, u"nzbgeek"_s, u"repost"_s, u"rp"_s, u"4p"_s, u"4planet"_s,
        u"chamele0n"_s};
    const QStringView tag = text.sliced(tagStart);
    if (tag.size() > 11)
        return std::nullopt;
    // Every such tag starts with one of these, or ends in "sub" or "subs".
    const char16_t first = tag[0].toLower().unicode();
    const char16_t last = tag.back().toLower().unicode();
    const bool mayBeTag = first == u'p' || first == u'o' || first == u'x' || first == u'r' || first == u's'
        || first == u'a' || first == u'b' || first == u'w' || first == u'n' || first == u'4' || first == u'c';
    if (!mayBeTag && last != u'b' && last != u's')
        return std::nullopt;
    const bool subtitles = tag.size() >= 5 && tag.size() <= 8
        && (tag.endsWith(u"sub", Qt::CaseInsensitive) || tag.endsWith(u"subs", Qt::CaseInsensitive));
    if (!subtitles && std::none_of(tags.cbegin(), tags.cend(), [&](const QString& t) {
            return t.size() == tag.size() && tag.compare(t, Qt::CaseInsensitive) == 0;
        }))
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(text, 0, QRegularExpression::NormalMatch, matchOptions);
    if (!match.hasMatch())
        return std::nullopt;
    return Range{match.capturedStart(1), match.capturedLength(1)};
}

std::optional<Range> groupBeforeBracketTag(QStringView text)
{
    // "-GRP", then separators, then a bracket of up to 25 letters, digits, dots, underscores and
    // hyphens that ends the text but for separators.
    qsizetype end = text.size();
    while (end > 0 && (isSeparator(text[end - 1]) || text[end - 1] == u'-'))
        --end;
    if (end == 0 || (text[end - 1] != u']' && text[end - 1] != u')'))
        return std::nullopt;
    qsizetype open = end - 1;
    while (open > 0
        && (isAsciiLetterOrDigit(text[open - 1]) || text[open - 1] == u'.' || text[open - 1] == u'_'
            || text[open - 1] == u'-'))
        --open;
    const qsizetype contentSize = end - 1 - open;
    if (open == 0 || (text[open - 1] != u'[' && text[open - 1] != u'(') || contentSize < 1 || contentSize > 25
        || !isAsciiLetterOrDigit(text[open]))
        return std::nullopt;
    qsizetype groupEnd = open - 1;
    while (groupEnd > 0 && (isSeparator(text[groupEnd - 1]) || text[groupEnd - 1] == u'-'))
        --groupEnd;
    qsizetype start = groupEnd;
    while (start > 0 && isAsciiLetterOrDigit(text[start - 1]))
        --start;
    if (start < groupEnd && start > 0 && text[start - 1] == u'-')
        return Range{start, groupEnd - start};
    return std::nullopt;
}

std::optional<Range> bracketGroupAtEnd(QStringView text, qsizetype tokenEnd)
{
    static const QRegularExpression pattern = compiled(u"(*ANY)\\[([a-z0-9][a-z0-9_-]{1,14})\\][ ._-]*$"_s);
    if (tokenEnd < 0 || tokenEnd >= text.size())
        return std::nullopt;
    qsizetype k = tokenEnd;
    while (k < text.size() && isSeparator(text[k]))
        ++k;
    // "x264-[GRP]": a hyphen right before the bracket, as before a group without one.
    if (k == tokenEnd && k + 1 < text.size() && text[k] == u'-' && text[k + 1] == u'[')
        ++k;
    // "[ENG+RU+PT] [GRP]": the words after the token in its own bracket come first.
    if (k < text.size() && text[k] != u'[') {
        qsizetype close = k;
        while (close < text.size()
            && (isAsciiLetterOrDigit(text[close]) || isSeparator(text[close]) || text[close] == u'+'
                || text[close] == u'-'))
            ++close;
        if (close == text.size() || text[close] != u']')
            return std::nullopt;
        qsizetype open = tokenEnd;
        while (open > 0 && text[open - 1] != u'[' && text[open - 1] != u']')
            --open;
        if (open > 0 && text[open - 1] == u'[') {
            k = close + 1;
            while (k < text.size() && isSeparator(text[k]))
                ++k;
            if (k == close + 1)
                return std::nullopt;
        }
    }
    if (k >= text.size() || text[k] != u'[')
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(text, k, QRegularExpression::NormalMatch, matchOptions);
    if (!match.hasMatch() || match.capturedStart(0) != k)
        return std::nullopt;
    const QStringView content = match.capturedView(1);
    if (!hasLetter(content) || isSiteTag(content) || isReleaseWord(content) || isDubbingTag(content))
        return std::nullopt;
    return Range{match.capturedStart(1), match.capturedLength(1)};
}

} // namespace FilenameParser::ReleaseTags
