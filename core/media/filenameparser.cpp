// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/filenameparser.h"

#include "media/filenameparser_p.h"
#include "media/languages.h"
#include "media/lowertext.h"
#include "media/markerlist.h"
#include "media/releasetags.h"
#include "media/textclusters.h"
#include "media/tokenrules.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace FilenameParser {

namespace {

MarkerList collectMarkers(const QString& stem, const LiteralScanner::Hits& hits, bool filtered)
{
    MarkerList markers;
    markers.reserve(16);
    const std::vector<Rule>& list = rules();
    // The positions the tokens found so far hold: a match that starts inside one is dropped.
    QVarLengthArray<quint64, 4> covered(filtered ? (stem.size() + 63) / 64 : 0, 0);
    auto isCovered = [&](qsizetype p) { return (covered[p / 64] >> (p % 64)) & 1; };
    // Only the rules whose literals all occur in the name are tried.
    for (size_t r = filtered ? hits.nextCandidate(0) : 0; r < list.size();
         r = filtered ? hits.nextCandidate(r + 1) : r + 1) {
        const Rule& rule = list[r];
        if (filtered && rule.mayMatchText && !rule.mayMatchText(stem))
            continue;
        // Matches are found left to right, each search going on where the last match ended.
        qsizetype from = 0;
        PatternMatch match;
        // A rule whose matches start where its literals do is tried only there, in order: the
        // first place that matches holds the match a search from here finds.
        const bool atLiterals = filtered && rule.literals.startsMatches() && !hits.unconstrained(r);
        const std::span<const qsizetype> places = atLiterals ? hits.starts(r) : std::span<const qsizetype>();
        // Past the last of those places that no earlier token holds, every match would be dropped.
        size_t open = places.size();
        while (open > 0 && isCovered(places[open - 1]))
            --open;
        size_t next = 0;
        while (from <= stem.size()) {
            if (atLiterals) {
                while (next < open && places[next] < from)
                    ++next;
                if (next == open)
                    break;
                const qsizetype at = places[next];
                const WordPattern::Result word
                    = rule.words ? rule.words->matchAt(stem, at, match) : WordPattern::Result::unknown;
                if (word == WordPattern::Result::noMatch
                    || (word == WordPattern::Result::unknown && !rule.patternAt.match(stem, at, match))) {
                    from = at + 1;
                    continue;
                }
            } else if (!rule.pattern.match(stem, from, match)) {
                break;
            }
            const Range range{match.start(0), match.length(0)};
            from = range.end();
            if (!markers.overlapsAny(range)) {
                // Views of the stem: a value is the only text made, and a constant is shared.
                Captures groups;
                for (int k = 0; k <= rule.pattern.captureCount() && k < Captures::capacity; ++k)
                    groups.views[size_t(k)] = match.captured(stem, k);
                QString value = rule.value(groups);
                markers.add({rule.kind, range, std::move(value), groups, rule.strong, rule.rank});
                if (filtered) {
                    for (qsizetype p = range.location; p < range.end(); ++p)
                        covered[p / 64] |= quint64(1) << (p % 64);
                }
            }
            if (filtered && !hits.mayMatch(r, from))
                break;
        }
        // A rule's own matches never overlap each other, so they need to see only earlier rules'.
        markers.mergePending();
    }
    return markers;
}

// A list of the one code, shared by every name that has only it: most names have one language,
// and a list of their own would cost each an allocation.
QStringList listOf(const QString& code)
{
    static const QHash<QString, QStringList> lists = [] {
        QHash<QString, QStringList> all;
        for (const QString& known : Languages::codeByName())
            all.insert(known, QStringList{known});
        return all;
    }();
    const auto it = lists.constFind(code);
    return it != lists.cend() ? *it : QStringList{code};
}

void appendUnique(QStringList& list, const std::optional<QString>& code)
{
    if (code && list.isEmpty())
        list = listOf(*code);
    else if (code && !list.contains(*code))
        list.append(*code);
}

bool isOpeningBracket(char16_t c)
{
    return c == u'(' || c == u'[' || c == u'{';
}

bool isClosingBracket(char16_t c)
{
    return c == u')' || c == u']' || c == u'}';
}

// The single code unit of a cluster that is exactly one code unit, or 0.
char16_t loneUnit(const TextClusters& clusters, QStringView text, qsizetype cluster)
{
    return clusters.end(cluster) - clusters.start(cluster) == 1 ? text[clusters.start(cluster)].unicode() : 0;
}

bool isTrailingSeparator(QChar c)
{
    return c == u' ' || c == u'.' || c == u'_' || c == u'-' || c == u'(' || c == u'[' || c == u'{';
}

bool isLineTerminator(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// A unit that "[A-Za-z0-9]" matches without regard to case (KELVIN SIGN and LONG S included).
bool isWordUnit(char16_t c)
{
    const int symbol = LiteralSymbols::of(c);
    return symbol >= 0 && symbol != LiteralSymbols::dot;
}

// The last word of a text as "([A-Za-z0-9]+)$" with any line terminator finds it: the run of
// word units that ends the text or stands before one final line terminator (CR LF included).
std::optional<Range> endingWord(QStringView text)
{
    qsizetype end = text.size();
    if (end > 0 && !isWordUnit(text[end - 1].unicode())) {
        if (text.endsWith(u"\r\n"))
            end -= 2;
        else if (isLineTerminator(text[end - 1].unicode()))
            end -= 1;
        else
            return std::nullopt;
    }
    qsizetype start = end;
    while (start > 0 && isWordUnit(text[start - 1].unicode()))
        --start;
    if (start == end)
        return std::nullopt;
    return Range{start, end - start};
}

// Where the title, the year and the episode lie in a stem.
struct Bounds
{
    struct Episode
    {
        qsizetype end; // where the first episode token ends
        qsizetype titleEnd; // where the episode title ends
    };

    std::optional<qsizetype> titleEnd;
    std::optional<Range> year;
    std::optional<qsizetype> cut;
    std::optional<Episode> episode;

    bool insideEpisodeTitle(qsizetype location) const
    {
        return episode && location >= episode->end && location < episode->titleEnd;
    }
};

// Whether a year starts at a place, as "(?<![A-Za-z0-9])(?:19\d{2}|20\d{2})(?![A-Za-z0-9])"
// matched there finds it; read by hand where that place and its neighbours are ASCII (any
// digit, KELVIN SIGN and LONG S then play no part), else by the pattern.
bool yearAt(QStringView stem, qsizetype at, PatternMatch& match, Range& range)
{
    const qsizetype size = stem.size();
    if (at + 4 > size)
        return false;
    bool ascii = true;
    for (qsizetype k = std::max<qsizetype>(at - 1, 0); k < std::min(at + 5, size) && ascii; ++k)
        ascii = stem[k].unicode() < 0x80;
    if (!ascii) {
        if (!yearSearchAt().match(stem, at, match))
            return false;
        range = {match.start(0), match.length(0)};
        return true;
    }
    auto isDigit = [&](qsizetype k) { return stem[k] >= u'0' && stem[k] <= u'9'; };
    const bool century = (stem[at] == u'1' && stem[at + 1] == u'9') || (stem[at] == u'2' && stem[at + 1] == u'0');
    if (!century || !isDigit(at + 2) || !isDigit(at + 3) || (at > 0 && isWordUnit(stem[at - 1].unicode()))
        || (at + 4 < size && isWordUnit(stem[at + 4].unicode())))
        return false;
    range = {at, 4};
    return true;
}

// The last year candidate before the title end, else the first; with no title end, the last.
std::optional<Range> chooseYear(const QString& stem, const LiteralScanner::Hits& hits, bool filtered,
    const MarkerList& markers, std::optional<qsizetype> titleEnd, qsizetype titleStart)
{
    QVarLengthArray<Range, 8> candidates;
    qsizetype from = 0;
    while (!filtered || hits.mayMatch(yearFilter(), from)) {
        PatternMatch match;
        Range range;
        if (filtered) {
            // Every year starts where one of its literals does: tried there alone, in order, the
            // first that matches is the match a search from here finds.
            const qsizetype at = hits.firstStart(yearFilter(), from);
            if (at < 0)
                break;
            if (!yearAt(stem, at, match, range)) {
                from = at + 1;
                continue;
            }
        } else if (yearSearch().match(stem, from, match)) {
            range = {match.start(0), match.length(0)};
        } else {
            break;
        }
        from = range.end();
        if (range.location > titleStart && !markers.overlapsAny(range))
            candidates.append(range);
    }
    if (candidates.isEmpty())
        return std::nullopt;
    if (!titleEnd)
        return candidates.last();
    std::optional<Range> chosen;
    for (const Range& candidate : candidates) {
        if (candidate.location < *titleEnd)
            chosen = candidate;
    }
    return chosen ? chosen : candidates.first();
}

std::optional<Bounds::Episode> findEpisode(
    QStringView stem, const MarkerList& markers, const std::optional<Range>& year)
{
    const auto& all = markers.all();
    const auto first = std::find_if(all.cbegin(), all.cend(), [](const Marker& m) { return m.kind == Kind::episode; });
    if (first == all.cend())
        return std::nullopt;
    Bounds::Episode episode{first->range.end(), stem.size()};
    const auto strong = std::find_if(
        all.cbegin(), all.cend(), [&](const Marker& m) { return m.strong && m.range.location >= episode.end; });
    if (strong != all.cend())
        episode.titleEnd = strong->range.location;
    if (year && year->location >= episode.end)
        episode.titleEnd = std::min(episode.titleEnd, year->location);
    if (episode.titleEnd == stem.size())
        return episode;

    // Weak tokens at the tail of the episode title belong to the technical part.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        const Marker& marker = *it;
        if (marker.strong || marker.kind == Kind::language || marker.range.location < episode.end
            || marker.range.location >= episode.titleEnd)
            continue;
        if (marker.range.end() > episode.titleEnd)
            break;
        const QStringView between = stem.sliced(marker.range.end(), episode.titleEnd - marker.range.end());
        if (!std::all_of(between.begin(), between.end(), isTrailingSeparator))
            break;
        episode.titleEnd = marker.range.location;
    }
    return episode;
}

void fillTokens(MediaInfo& info, const MarkerList& markers)
{
    // The best marker of each kind as MarkerList::best finds it (the lowest rank, then the
    // earliest), for all kinds in the one pass.
    std::array<const Marker*, size_t(Kind::checksum) + 1> best{};
    QStringList hdrValues;
    bool hasAtmos = false;
    for (const Marker& marker : markers.all()) {
        const Marker*& bestOfKind = best[size_t(marker.kind)];
        if (!bestOfKind || marker.rank < bestOfKind->rank)
            bestOfKind = &marker;
        switch (marker.kind) {
        case Kind::hdr:
            if (!hdrValues.contains(marker.value))
                hdrValues.append(marker.value);
            break;
        case Kind::atmos:
            hasAtmos = true;
            break;
        case Kind::language:
            appendUnique(info.languages, Languages::normalize(marker.value));
            break;
        case Kind::subtitles: {
            // No language name is empty, so each search goes on where the last match ended, as a
            // global match does.
            PatternMatch name;
            for (qsizetype from = 0; subtitleLanguageSearch().match(marker.value, from, name);
                 from = std::max(name.end(0), from + 1))
                appendUnique(info.subtitles, Languages::normalize(name.captured(marker.value, 0)));
            break;
        }
        default:
            break;
        }
    }
    auto setBest = [&](std::optional<QString>& field, Kind kind) {
        if (const Marker* marker = best[size_t(kind)])
            field = marker->value;
    };
    setBest(info.resolution, Kind::resolution);
    setBest(info.source, Kind::source);
    setBest(info.videoCodec, Kind::video);
    setBest(info.bitDepth, Kind::bit);
    setBest(info.edition, Kind::edition);
    setBest(info.audioChannels, Kind::channels);
    setBest(info.audioCodec, Kind::audio);
    if (!hdrValues.isEmpty())
        info.hdr = hdrValues.join(u' ');
    if (hasAtmos)
        info.audioCodec = info.audioCodec ? *info.audioCodec + u" Atmos"_s : u"Atmos"_s;
}

// When the stem ends with a bracket that closes technical tokens, the group is looked for inside.
QStringView groupSearchText(QStringView stem, const TextClusters& clusters, const MarkerList& markers)
{
    if (clusters.count() == 0)
        return stem;
    const qsizetype lastCluster = clusters.count() - 1;
    const char16_t closing = loneUnit(clusters, stem, lastCluster);
    const char16_t opening = closing == u')' ? u'(' : closing == u']' ? u'[' : closing == u'}' ? u'{' : 0;
    if (!opening)
        return stem;
    qsizetype openAt = -1;
    for (qsizetype k = lastCluster - 1; k >= 0 && openAt < 0; --k) {
        if (clusters.is(k, opening))
            openAt = clusters.start(k);
    }
    const auto& all = markers.all();
    const bool strongAfter = openAt >= 0 && std::any_of(all.cbegin(), all.cend(), [&](const Marker& m) {
        return m.strong && m.range.location > openAt;
    });
    return strongAfter ? stem.first(clusters.start(lastCluster)) : stem;
}

// The group as the rules read it, and whether a hyphen put it there rather than a guess.
struct GroupFound
{
    std::optional<Range> range;
    bool hyphenated = false;
};

GroupFound findRulesGroup(
    QStringView stem, const TextClusters& clusters, const MarkerList& markers, const Bounds& bounds, bool filtered)
{
    if (!bounds.cut)
        return {};
    const QStringView searched = groupSearchText(stem, clusters, markers);
    auto acceptable = [&](const Range& range) {
        return !markers.overlapsAny(range) && !(bounds.year && bounds.year->overlaps(range));
    };
    // Without every rule the patterns themselves are run; with the parser's own choice, the last
    // word is found by hand, as the patterns find it ("-([A-Za-z0-9]+)$", then
    // "(?<![A-Za-z0-9])([A-Za-z0-9]+)$", both with any line terminator): a match of either is
    // that word, after a hyphen for the first.
    const std::optional<Range> ending = filtered ? endingWord(searched) : std::nullopt;
    if (!filtered || TextHelpers::indexOfUnit(searched, u'-') >= 0) {
        std::optional<Range> hyphenated;
        if (!filtered) {
            PatternMatch match;
            if (groupSearch().match(searched, 0, match))
                hyphenated = Range{match.start(1), match.length(1)};
        } else if (ending && ending->location > 0 && searched[ending->location - 1] == u'-') {
            hyphenated = ending;
        }
        if (hyphenated) {
            // A hyphenated word that is no group leaves no room for a guess.
            const Range range = *hyphenated;
            const bool stopWord
                = groupStopWords().contains(LowerText(searched.sliced(range.location, range.length)).text());
            if (range.location >= *bounds.cut && acceptable(range) && !stopWord)
                return {range, true};
            return {};
        }
    }
    if (!bounds.titleEnd)
        return {};
    std::optional<Range> last = ending;
    if (!filtered) {
        PatternMatch match;
        if (lastWordSearch().match(searched, 0, match))
            last = Range{match.start(1), match.length(1)};
    }
    if (!last)
        return {};
    const Range range = *last;
    const QStringView word = searched.sliced(range.location, range.length);
    const LowerText lower(word);
    const bool hasLetter = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
    if (range.location > *bounds.titleEnd && acceptable(range) && !bounds.insideEpisodeTitle(range.location)
        && hasLetter && !groupStopWords().contains(lower.text()) && !noiseWords().contains(lower.text()))
        return {range, false};
    return {};
}

std::optional<Range> findGroup(QStringView stem, const TextClusters& clusters, const MarkerList& markers,
    const Bounds& bounds, bool filtered, const std::optional<Range>& leadingGroup)
{
    const GroupFound rules = findRulesGroup(stem, clusters, markers, bounds, filtered);
    if (!bounds.cut)
        return rules.range;
    auto acceptable = [&](const Range& range) {
        const LowerText lower(stem.sliced(range.location, range.length));
        return range.location >= *bounds.cut && !markers.overlapsAny(range)
            && !(bounds.year && bounds.year->overlaps(range)) && !groupStopWords().contains(lower.text())
            && !noiseWords().contains(lower.text());
    };
    // A tag that indexers add after the group, or a site's tag in brackets, hides the group.
    if (const auto group = ReleaseTags::groupBeforePostTag(stem); group && acceptable(*group))
        return group;
    if (!rules.range) {
        if (const auto group = ReleaseTags::groupBeforeBracketTag(stem); group && acceptable(*group))
            return group;
    }
    // A leading group outweighs a guessed last word, not a hyphenated group.
    if (leadingGroup && !rules.hyphenated)
        return leadingGroup;
    if (!rules.range && bounds.titleEnd) {
        // A group in brackets that ends the name right after the technical tokens.
        const auto& all = markers.all();
        const auto last = std::find_if(all.crbegin(), all.crend(), [](const Marker& m) { return m.strong; });
        if (last != all.crend() && last->kind != Kind::checksum) {
            if (const auto group = ReleaseTags::bracketGroupAtEnd(stem, last->range.end()); group && acceptable(*group))
                return group;
        }
    }
    return rules.range;
}

constexpr qsizetype longestExtension = 5;

// The dot before the extension, or -1 when the name has none.
qsizetype extensionDot(const QString& fileName)
{
    // A dot further from the end than the longest extension is none: only the end is searched.
    const qsizetype size = fileName.size();
    const QChar* units = fileName.constData();
    qsizetype dot = size - 1;
    while (dot >= 0 && dot >= size - longestExtension - 1 && units[dot] != u'.')
        --dot;
    const qsizetype extensionLength = size - dot - 1;
    if (dot <= 0 || units[dot] != u'.' || extensionLength < 1 || extensionLength > longestExtension)
        return -1;
    bool hasNonDigit = false;
    for (qsizetype i = dot + 1; i < size; ++i) {
        const char16_t c = units[i].unicode();
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!digit && !letter)
            return -1;
        hasNonDigit = hasNonDigit || letter;
    }
    if (!hasNonDigit)
        return -1;
    // A dot that is part of a larger character (after a prepended mark) is no separator.
    if (!TextHelpers::standsAlone(units[dot - 1].unicode()) && TextClusters(fileName).clusterAt(dot) < 0)
        return -1;
    return dot;
}

} // namespace

SplitName splitExtension(const QString& fileName)
{
    const qsizetype dot = extensionDot(fileName);
    if (dot < 0)
        return {fileName, std::nullopt};
    return {fileName.left(dot), fileName.mid(dot + 1)};
}

QString tidyTitle(QStringView input)
{
    return tidyTitle(TextClusters(input));
}

namespace {

// What tidying a title needs to know of a code unit.
enum UnitClass : quint8 {
    spaceOrTab = 1,
    otherSpace = 2, // white space other than a space or a tab
    underscore = 4,
    dot = 8,
    opening = 16,
    closing = 32,
};

constexpr std::array<quint8, 128> asciiClasses = [] {
    std::array<quint8, 128> classes{};
    classes[u' '] = classes[u'\t'] = spaceOrTab;
    for (char16_t c = 0x0A; c <= 0x0D; ++c)
        classes[c] = otherSpace;
    classes[u'_'] = underscore;
    classes[u'.'] = dot;
    classes[u'('] = classes[u'['] = classes[u'{'] = opening;
    classes[u')'] = classes[u']'] = classes[u'}'] = closing;
    return classes;
}();

quint8 classAbove007F(char16_t c)
{
    return QChar::isSpace(c) ? otherSpace : 0;
}

Q_ALWAYS_INLINE quint8 unitClass(char16_t c)
{
    return c < 0x80 ? asciiClasses[c] : classAbove007F(c);
}

// The pieces between separators joined by single spaces, into joined; returns their length.
qsizetype joinPieces(const char16_t* units, qsizetype end, quint8 separators, char16_t* joined)
{
    qsizetype joinedSize = 0;
    bool inPiece = false;
    for (qsizetype k = 0; k < end; ++k) {
        const char16_t c = units[k];
        if (unitClass(c) & separators) {
            inPiece = false;
            continue;
        }
        if (!inPiece && joinedSize > 0)
            joined[joinedSize++] = u' ';
        inPiece = true;
        joined[joinedSize++] = c;
    }
    return joinedSize;
}

// tidyTitle of a text whose characters are its code units (no CR LF, no marks): the same steps
// on the code units themselves, joined in a buffer of the stack. Such a text has no line break
// inside a piece, so the joined title's characters are its code units too.
QString tidyTitleOfUnits(QStringView input)
{
    const qsizetype size = input.size();
    const char16_t* units = input.utf16();
    // The pieces joined by single spaces are never longer than the text.
    QVarLengthArray<char16_t, 256> buffer(size);
    char16_t* joined = buffer.data();
    // One pass joins the pieces with dots for separators, as in a text without white space, and
    // finds on the way the bracket that nothing closes (what was joined before it is kept).
    const quint8 spaces = spaceOrTab | otherSpace | underscore;
    qsizetype joinedSize = 0;
    bool inPiece = false;
    qsizetype lastOpening = -1;
    qsizetype joinedBeforeOpening = 0;
    bool closedAfter = false;
    qsizetype firstDot = size;
    bool anySpace = false;
    for (qsizetype k = 0; k < size; ++k) {
        const char16_t c = units[k];
        if (const quint8 kind = unitClass(c)) {
            if (kind & opening) {
                lastOpening = k;
                joinedBeforeOpening = joinedSize;
                closedAfter = false;
            } else if (kind & closing) {
                closedAfter = true;
            } else {
                if ((kind & dot) && firstDot == size)
                    firstDot = k;
                anySpace = anySpace || (kind & (spaceOrTab | otherSpace));
                inPiece = false;
                continue;
            }
        }
        if (!inPiece && joinedSize > 0)
            joined[joinedSize++] = u' ';
        inPiece = true;
        joined[joinedSize++] = c;
    }
    const qsizetype end = lastOpening >= 0 && !closedAfter ? lastOpening : size;
    if (end < size)
        joinedSize = joinedBeforeOpening;
    // With white space inside the text trimmed of spaces and tabs, dots belong to the words.
    if (firstDot < end && anySpace) {
        qsizetype first = 0;
        qsizetype last = end;
        while (first < last && (unitClass(units[first]) & spaceOrTab))
            ++first;
        while (last > first && (unitClass(units[last - 1]) & spaceOrTab))
            --last;
        bool hasWhiteSpace = false;
        for (qsizetype k = first; k < last && !hasWhiteSpace; ++k)
            hasWhiteSpace = unitClass(units[k]) & (spaceOrTab | otherSpace);
        if (hasWhiteSpace)
            joinedSize = joinPieces(units, end, spaces, joined);
    }
    qsizetype from = 0;
    qsizetype to = joinedSize;
    while (from < to && (joined[from] == u' ' || joined[from] == u'-'))
        ++from;
    while (to > from && (joined[to - 1] == u' ' || joined[to - 1] == u'-'))
        --to;
    if (joinedSize == 0) {
        // As the general steps leave it: an empty text made for the input's length.
        QString empty;
        empty.reserve(size);
        return empty;
    }
    if (from == to)
        return QString();
    return QString(reinterpret_cast<const QChar*>(joined + from), to - from);
}

} // namespace

QString tidyTitle(const TextClusters& clusters)
{
    if (clusters.isOneUnitEach())
        return tidyTitleOfUnits(clusters.text());
    const QStringView input = clusters.text();
    qsizetype lastOpening = -1;
    bool closedAfter = false;
    for (qsizetype k = 0; k < clusters.count(); ++k) {
        const char16_t c = loneUnit(clusters, input, k);
        if (isOpeningBracket(c)) {
            lastOpening = k;
            closedAfter = false;
        } else if (isClosingBracket(c)) {
            closedAfter = true;
        }
    }
    // A bracket that nothing closes is cut off with everything after it.
    const qsizetype clusterEnd = lastOpening >= 0 && !closedAfter ? lastOpening : clusters.count();

    qsizetype first = 0;
    qsizetype last = clusterEnd;
    auto isSpaceOrTab = [&](qsizetype k) { return clusters.is(k, u' ') || clusters.is(k, u'\t'); };
    while (first < last && isSpaceOrTab(first))
        ++first;
    while (last > first && isSpaceOrTab(last - 1))
        --last;
    bool hasWhiteSpace = false;
    for (qsizetype k = first; k < last && !hasWhiteSpace; ++k)
        hasWhiteSpace = clusters.isWhiteSpace(k);

    // Dots (in a text without spaces) and underscores separate words as white space does.
    auto separates = [&](qsizetype k) {
        return clusters.isWhiteSpace(k) || clusters.is(k, u'_') || (!hasWhiteSpace && clusters.is(k, u'.'));
    };
    QString joined;
    joined.reserve(input.size());
    QList<qsizetype> joinedBounds;
    const bool oneUnitEach = clusters.isOneUnitEach();
    if (!oneUnitEach)
        joinedBounds.append(0);
    // Joining keeps every character as it was, unless a character beside a joining space may
    // combine with it.
    bool boundsKept = true;
    qsizetype pieceStart = -1;
    for (qsizetype k = 0; k <= clusterEnd; ++k) {
        if (k < clusterEnd && !separates(k)) {
            if (pieceStart < 0)
                pieceStart = k;
            continue;
        }
        if (pieceStart < 0)
            continue;
        if (!joined.isEmpty()) {
            // After a tab or a line break a piece may start with a mark, which the space then
            // takes; before one, a piece may end with a prepended sign, which takes the space.
            boundsKept = boundsKept && TextHelpers::standsAlone(joined.back().unicode())
                && TextHelpers::standsAlone(input[clusters.start(pieceStart)].unicode());
            joined.append(u' ');
            if (!oneUnitEach)
                joinedBounds.append(joined.size());
        }
        const qsizetype offset = joined.size() - clusters.start(pieceStart);
        joined.append(input.sliced(clusters.start(pieceStart), clusters.start(k) - clusters.start(pieceStart)));
        if (!oneUnitEach) {
            for (qsizetype j = pieceStart; j < k; ++j)
                joinedBounds.append(clusters.end(j) + offset);
        }
        pieceStart = -1;
    }

    const TextClusters pieces = oneUnitEach ? TextClusters(joined, true)
        : boundsKept                        ? TextClusters::fromBounds(joined, std::move(joinedBounds))
                                            : TextClusters(joined);
    const QStringView title = pieces.trimmed([&](qsizetype k) { return pieces.is(k, u' ') || pieces.is(k, u'-'); });
    return title.size() == joined.size() ? joined : title.toString();
}

MediaInfo parse(const QString& fileName)
{
    // Only the stem is read: the extension is not made.
    const QString name = TextHelpers::withoutLoneSurrogates(fileName);
    const qsizetype dot = extensionDot(name);
    return Internal::parseStem(dot < 0 ? name : name.left(dot), Internal::RuleSelection::skipImpossible);
}

namespace Internal {

MediaInfo parseStem(const QString& stem, RuleSelection selection, ParseWork* work)
{
    const bool filtered = selection == RuleSelection::skipImpossible;
    const LiteralScanner::Hits hits = literalScanner().scan(stem);
    MarkerList markers = collectMarkers(stem, hits, filtered);

    // A website or a group's tag in front of the title.
    qsizetype titleStart = ReleaseTags::websitePrefixEnd(stem);
    if (titleStart > 0)
        markers.removeIf([&](const Marker& marker) { return marker.range.location < titleStart; });
    std::optional<Range> leadingGroup;
    bool technicalFirst = false;
    if (const auto tag = ReleaseTags::leadingTag(stem, titleStart, markers)) {
        titleStart = tag->titleStart;
        technicalFirst = tag->technicalFirst;
        leadingGroup = tag->group;
    }
    const auto& all = markers.all();
    const bool animeStyle = leadingGroup
        || std::any_of(all.cbegin(), all.cend(), [](const Marker& m) { return m.kind == Kind::checksum; });
    ReleaseTags::addAbsoluteEpisode(stem, titleStart, animeStyle, markers);
    // Only a name with no episode after the title has one in front of it: "[Grp] 86 - Title - 01".
    if (leadingGroup)
        titleStart = ReleaseTags::addLeadingEpisode(stem, titleStart, markers);

    Bounds bounds;
    // A strong token at the very start of the title does not end it.
    for (const Marker& marker : markers.all()) {
        if ((marker.strong || technicalFirst) && marker.range.location > titleStart) {
            bounds.titleEnd = marker.range.location;
            break;
        }
    }
    bounds.year = chooseYear(stem, hits, filtered, markers, bounds.titleEnd, titleStart);
    bounds.cut = bounds.titleEnd;
    if (bounds.year && (!bounds.cut || bounds.year->location < *bounds.cut))
        bounds.cut = bounds.year->location;
    bounds.episode = findEpisode(stem, markers, bounds.year);
    // An episode number in front of the title has no episode title after it.
    if (bounds.episode && bounds.episode->end <= titleStart)
        bounds.episode.reset();

    // Weak tokens inside the title or the episode title are words of the title.
    markers.removeIf([&](const Marker& marker) {
        if (marker.strong)
            return false;
        if (!bounds.cut)
            return true;
        return marker.range.location < *bounds.cut || bounds.insideEpisodeTitle(marker.range.location);
    });

    MediaInfo info;
    // Found once for the stem, the clusters serve the title, the group and the episode title.
    const TextClusters clusters(stem);
    qsizetype titleCut = std::max(titleStart, bounds.cut.value_or(stem.size()));
    // "Title COMPLETE 720p": a pack's word before the technical tokens is not the title's.
    if (bounds.cut && bounds.cut == bounds.titleEnd) {
        titleCut = ReleaseTags::beforePackWord(stem, titleStart, titleCut);
        // "Title 313-315 S16E03": the absolute numbers of the episode marker that follows.
        const bool episodeEnds = std::any_of(all.cbegin(), all.cend(),
            [&](const Marker& m) { return m.kind == Kind::episode && m.range.location == *bounds.titleEnd; });
        if (episodeEnds)
            titleCut = ReleaseTags::beforeEpisodeRun(stem, titleStart, titleCut);
    }
    // "[Group] Title ONA v2 [540p]": the kind of an anime release is not the title's.
    if (animeStyle)
        titleCut = ReleaseTags::beforeAnimeKind(stem, titleStart, titleCut);
    info.title = tidyTitle(clusters.part(titleStart, titleCut));
    if (bounds.year)
        info.year = readDigits(QStringView(stem).sliced(bounds.year->location, bounds.year->length));
    if (const Marker* marker = markers.best(Kind::episode)) {
        info.season = readDigits(marker->groups.value(1));
        info.episode = readDigits(marker->groups.value(2));
    }
    // An episode marker without a season takes it from a season word: "Season 2 Episode 5".
    if (!info.season) {
        if (const Marker* marker = markers.best(Kind::season)) {
            const QStringView number = marker->groups.value(1);
            info.season = readDigits(number);
            if (!info.season && !number.isEmpty())
                info.season = ReleaseTags::numberWord(number);
        }
    }
    fillTokens(info, markers);

    const std::optional<Range> group = findGroup(stem, clusters, markers, bounds, filtered, leadingGroup);
    if (group)
        info.group = stem.sliced(group->location, group->length);
    if (bounds.episode) {
        qsizetype end = bounds.episode->titleEnd;
        if (group && bounds.insideEpisodeTitle(group->location))
            end = group->location;
        const QString episodeTitle = tidyTitle(clusters.part(bounds.episode->end, end));
        if (!episodeTitle.isEmpty())
            info.episodeTitle = episodeTitle;
    }
    info.originalName = stem;
    if (work) {
        work->markersMoved = markers.moved();
        work->literalWork = hits.work();
    }
    return info;
}

} // namespace Internal

} // namespace FilenameParser
