// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/releasetags.h"

#include "media/languages.h"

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
        return tag.size() <= 13 && isSiteName(tag.toString().toLower());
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
    return word.size() <= 11 && isReleaseWordLower(word.toString().toLower());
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

std::optional<LeadingTag> leadingTag(QStringView stem, qsizetype from, const MarkerList& markers)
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
    const QString lower = oneWord && content.size() <= 13 ? content.toString().toLower() : QString();
    if (content.size() <= 11 && !lower.isEmpty() && isReleaseWordLower(lower))
        return std::nullopt;
    qsizetype start = close + 1;
    while (start < stem.size() && (isSeparator(stem[start]) || stem[start] == u'-'))
        ++start;
    if (start == stem.size())
        return std::nullopt;
    LeadingTag tag;
    tag.titleStart = start;
    const bool site = !lower.isEmpty() ? isSiteName(lower) : indexOfUnit(content, u'.') >= 0 && isSiteTag(content);
    if (!site)
        tag.group = Range{first, last - first};
    return tag;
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
    Range bestNumber;
    // The number follows the title: it stands before every technical token but a season.
    const auto token = std::find_if(all.cbegin(), all.cend(),
        [&](const Marker& m) { return m.strong && m.kind != Kind::season && m.range.location > titleStart; });
    const qsizetype limit = token == all.cend() ? stem.size() : token->range.location;
    const qsizetype size = stem.size();
    // Without a hyphen or a version letter only a name with a group or a checksum has such a number.
    if (!animeStyle) {
        bool possible = false;
        for (qsizetype k = titleStart; k < std::min(size, limit + 3) && !possible; ++k)
            possible = stem[k] == u'-' || stem[k] == u'v' || stem[k] == u'V';
        if (!possible)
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
            if (k - end - 1 <= 4 && (k == size || !isAsciiLetterOrDigit(stem[k])))
                end = k;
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
        if (dashBefore(stem, location) && (digits >= 2 || version) && (animeStyle || closesTitlePart(stem, end, true)))
            form = afterDash;
        else if (version)
            form = withVersion;
        else if (animeStyle && digits >= 2 && closesTitlePart(stem, end, false))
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
    if (k >= text.size() || text[k] != u'[')
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(text, k, QRegularExpression::NormalMatch, matchOptions);
    if (!match.hasMatch() || match.capturedStart(0) != k)
        return std::nullopt;
    const QStringView content = match.capturedView(1);
    if (!hasLetter(content) || isSiteTag(content) || isReleaseWord(content))
        return std::nullopt;
    return Range{match.capturedStart(1), match.capturedLength(1)};
}

} // namespace FilenameParser::ReleaseTags
