/*
 * Turns a video file name into titles, a year, episode numbers and technical tags. parse splits
 * off the extension and hands the stem to parseStem, where the rules first claim markers that do
 * not overlap. A year is then chosen from the text they left free, and the title is cut at the
 * first strong marker past the start or at the year, whichever comes first. Weak markers can be
 * sorted out only after that, because the cut and the bounds of the episode title decide which of
 * them are plain words. The tags, the group and the episode title are read last.
 */
#include "filenameparser.h"

#include "filenameparser_p.h"
#include "languages.h"
#include "textclusters.h"

#include <QVarLengthArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace FilenameParser {

namespace {

// A half-open span counted in UTF-16 code units: location 5 with length 4 covers units 5 to 8, and
// end() is 9.
struct Range
{
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    // Ranges that only touch do not overlap.
    bool overlaps(const Range& other) const { return location < other.end() && other.location < end(); }
};

// One piece of the stem claimed by a rule. A strong marker can end the title; a weak one counts
// only if it lies outside the title and the episode title.
struct Marker
{
    Kind kind;
    Range range;
    QString value;
    // The whole match, then every capture group; left empty where the value is a constant.
    QStringList groups;
    bool strong;
    int rank;
};

// Markers never overlap each other, so kept in order of location they are in order of end too.
class MarkerList
{
public:
    bool overlapsAny(const Range& range) const
    {
        // Since the markers are sorted and disjoint, only the last one that starts before the
        // range ends can reach into it. With markers at 0-4 and 10-14 (ends excluded), the range
        // 4-8 is checked against the first alone and is free, because 4 is not greater than 4.
        const auto after = firstStartingAtOrAfter(range.end());
        return after != m_markers.cbegin() && std::prev(after)->range.end() > range.location;
    }

    // Keeps the order by location but does not look for overlaps: the caller must ask overlapsAny
    // first, or the binary searches lose their footing.
    void insert(Marker marker) { m_markers.insert(firstStartingAtOrAfter(marker.range.location), std::move(marker)); }

    // Removal shifts the markers that stay, so a pointer obtained earlier from best() or all()
    // must not be used afterwards.
    template<typename Predicate> void removeIf(Predicate predicate) { std::erase_if(m_markers, predicate); }

    const std::vector<Marker>& all() const { return m_markers; }
    void reserve(size_t count) { m_markers.reserve(count); }

    // The lowest rank wins, then the earliest location.
    const Marker* best(Kind kind) const
    {
        const Marker* found = nullptr;
        for (const Marker& marker : m_markers) {
            // The strict comparison is what lets the earlier marker win when ranks are equal.
            if (marker.kind == kind && (!found || marker.rank < found->rank))
                found = &marker;
        }
        return found;
    }

private:
    std::vector<Marker>::const_iterator firstStartingAtOrAfter(qsizetype position) const
    {
        return std::lower_bound(m_markers.cbegin(), m_markers.cend(), position,
            [](const Marker& marker, qsizetype p) { return marker.range.location < p; });
    }

    std::vector<Marker> m_markers;
};

// Skips the check that the subject is valid UTF-16, which makes well-formed text a precondition of
// each match. This is why parse passes the name through withoutLoneSurrogates first.
constexpr auto matchOptions = QRegularExpression::DontCheckSubjectStringMatchOption;

// The order of rules() matters: a rule that comes earlier claims its text, and a later match that
// overlaps it is dropped.
MarkerList collectMarkers(const QString& stem, LiteralIndex& index, bool filtered)
{
    MarkerList markers;
    markers.reserve(16);
    for (const Rule& rule : rules()) {
        if (filtered && !rule.literals.mayMatch(index))
            continue;
        // Matches are found left to right, each search going on where the last match ended.
        qsizetype from = 0;
        // The offset is passed to match instead of cutting the string, so lookbehinds and word
        // boundaries still see the text before it. A rule must match at least one code unit, since
        // an empty match would leave from where it was.
        while (from <= stem.size()) {
            const QRegularExpressionMatch match
                = rule.regex.match(stem, from, QRegularExpression::NormalMatch, matchOptions);
            if (!match.hasMatch())
                break;
            const Range range{match.capturedStart(0), match.capturedLength(0)};
            from = range.end();
            // An overlapping match is dropped, but the search still goes on behind it, so the same
            // rule can find a free match further right.
            if (!markers.overlapsAny(range)) {
                // A constant value needs no text of the match; every other value reads its groups.
                QStringList groups;
                if (rule.form != ValueForm::constant) {
                    groups = match.capturedTexts();
                    // capturedTexts() leaves out trailing groups that took no part in the match.
                    // With three groups of which only the first matched it returns 2 texts, padded
                    // here to 4, so that each group can be read by its number.
                    const qsizetype groupCount = rule.regex.captureCount() + 1;
                    while (groups.size() < groupCount)
                        groups.append(QString());
                }
                // Must be computed before groups is moved into the marker.
                QString value = rule.value(groups);
                markers.insert({rule.kind, range, std::move(value), std::move(groups), rule.strong, rule.rank});
                index.cover(range.location, range.end());
            }
            // Asks again for the text that remains, which saves a last regular expression run that
            // could only fail.
            if (filtered && !rule.literals.mayMatch(index, from))
                break;
        }
    }
    return markers;
}

// Drops empty codes and repeats, and keeps the order in which the codes first appear.
void appendUnique(QStringList& list, const std::optional<QString>& code)
{
    if (code && !list.contains(*code))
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
    // A bracket that carries a combining mark is a cluster of two units, so it gives 0 and is not
    // treated as a bracket.
    return clusters.end(cluster) - clusters.start(cluster) == 1 ? text[clusters.start(cluster)].unicode() : 0;
}

// Closing brackets are left out on purpose of the walk that uses this: a ")" between a weak token
// and the end of the episode title stops it.
bool isTrailingSeparator(QChar c)
{
    return c == u' ' || c == u'.' || c == u'_' || c == u'-' || c == u'(' || c == u'[' || c == u'{';
}

bool isLineTerminator(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Whether an ASCII letter or digit (as matched without regard to case) ends the text, or stands
// just before one final line terminator, where "$" also matches.
bool endsWithWordCharacter(QStringView text)
{
    qsizetype end = text.size();
    if (text.endsWith(u"\r\n"))
        end -= 2;
    else if (end > 0 && isLineTerminator(text[end - 1].unicode()))
        end -= 1;
    if (end == 0)
        return false;
    const int symbol = LiteralSymbols::of(text[end - 1].unicode());
    // LiteralSymbols::of also maps the Kelvin sign and the long s to letters, so they count here
    // just as they do when case is ignored.
    return symbol >= 0 && symbol != LiteralSymbols::dot;
}

} // namespace

// Accepts as extension 1 to 5 ASCII letters or digits after the last dot, with at least one letter
// among them; otherwise the whole name is the stem. "Film.mkv" gives "Film" and "mkv", while
// ".mkv" stays whole because its dot is at 0.
SplitName splitExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype extensionLength = fileName.size() - dot - 1;
    if (dot <= 0 || extensionLength < 1 || extensionLength > 5)
        return {fileName, std::nullopt};
    bool hasNonDigit = false;
    for (qsizetype i = dot + 1; i < fileName.size(); ++i) {
        const char16_t c = fileName[i].unicode();
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!digit && !letter)
            return {fileName, std::nullopt};
        hasNonDigit = hasNonDigit || letter;
    }
    // An all-digit ending is no extension, so "Film.2019" keeps its year in the stem.
    if (!hasNonDigit)
        return {fileName, std::nullopt};
    // A dot that is part of a larger character (after a prepended mark) is no separator.
    if (!TextHelpers::standsAlone(fileName[dot - 1].unicode()) && TextClusters(fileName).clusterAt(dot) < 0)
        return {fileName, std::nullopt};
    return {fileName.left(dot), fileName.mid(dot + 1)};
}

QString tidyTitle(QStringView input)
{
    return tidyTitle(TextClusters(input));
}

// Works in three passes: cut at an unclosed bracket, join the words with single spaces, then trim
// spaces and dashes. "The.Matrix.(" is cut before the bracket, its dots separate the words, and
// "The Matrix" is left.
QString tidyTitle(const TextClusters& clusters)
{
    const QStringView input = clusters.text();
    qsizetype lastOpening = -1;
    bool closedAfter = false;
    for (qsizetype k = 0; k < clusters.count(); ++k) {
        const char16_t c = loneUnit(clusters, input, k);
        if (isOpeningBracket(c)) {
            lastOpening = k;
            closedAfter = false;
        } else if (isClosingBracket(c)) {
            // Any kind of closing bracket counts, and only the last opening bracket matters: "A
            // (b) [c" is cut at "[".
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
    // The ends are trimmed first so that only inner white space counts. "Mr. Robot" has a space
    // inside and keeps its dot, while in " The.Matrix " the dots still separate.
    bool hasWhiteSpace = false;
    for (qsizetype k = first; k < last && !hasWhiteSpace; ++k)
        hasWhiteSpace = clusters.isWhiteSpace(k);

    // Dots (in a text without spaces) and underscores separate words as white space does.
    auto separates = [&](qsizetype k) {
        return clusters.isWhiteSpace(k) || clusters.is(k, u'_') || (!hasWhiteSpace && clusters.is(k, u'.'));
    };
    QString joined;
    QList<qsizetype> joinedBounds;
    // When each cluster is one unit, cluster k sits at position k, so no list of bounds has to be
    // built.
    const bool oneUnitEach = clusters.isOneUnitEach();
    if (!oneUnitEach)
        joinedBounds.append(0);
    // Joining keeps every character as it was, unless a character beside a joining space may
    // combine with it.
    bool boundsKept = true;
    qsizetype pieceStart = -1;
    // Runs one step past the last cluster so that a piece still open at the end is also appended.
    // A run of separators opens no piece and therefore gives one space.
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
        // Shifts bounds from the input to the joined text. In "a..b" the second piece starts at 3
        // but lands at 2, so the offset is -1 and its end moves from 4 to 3.
        const qsizetype offset = joined.size() - clusters.start(pieceStart);
        joined.append(input.sliced(clusters.start(pieceStart), clusters.start(k) - clusters.start(pieceStart)));
        if (!oneUnitEach) {
            for (qsizetype j = pieceStart; j < k; ++j)
                joinedBounds.append(clusters.end(j) + offset);
        }
        pieceStart = -1;
    }

    // The known bounds are reused where joining cannot have merged characters; only otherwise is
    // the joined text split into clusters again.
    const TextClusters pieces = oneUnitEach ? TextClusters(joined, true)
        : boundsKept                        ? TextClusters::fromBounds(joined, std::move(joinedBounds))
                                            : TextClusters(joined);
    first = 0;
    last = pieces.count();
    auto isSpaceOrDash = [&](qsizetype k) { return pieces.is(k, u' ') || pieces.is(k, u'-'); };
    while (first < last && isSpaceOrDash(first))
        ++first;
    while (last > first && isSpaceOrDash(last - 1))
        --last;
    // Nothing but spaces and dashes was left. Returning here also keeps last - 1 below from
    // becoming an invalid index.
    if (first == last)
        return QString();
    if (first == 0 && last == pieces.count())
        return joined;
    return joined.sliced(pieces.start(first), pieces.end(last - 1) - pieces.start(first));
}

MediaInfo parse(const QString& fileName)
{
    const SplitName split = splitExtension(TextHelpers::withoutLoneSurrogates(fileName));
    return Internal::parseStem(split.stem, Internal::RuleSelection::skipImpossible);
}

namespace Internal {

// The selection decides only whether patterns that cannot match are skipped or tried anyway; the
// steps that read the matches are the same for both.
MediaInfo parseStem(const QString& stem, RuleSelection selection)
{
    const qsizetype size = stem.size();
    LiteralIndex index(stem);
    const bool filtered = selection == RuleSelection::skipImpossible;
    MarkerList markers = collectMarkers(stem, index, filtered);

    // A strong token at the very start does not end the title.
    std::optional<qsizetype> titleEnd;
    for (const Marker& marker : markers.all()) {
        if (marker.strong && marker.range.location > 0) {
            titleEnd = marker.range.location;
            break;
        }
    }

    QVarLengthArray<Range, 8> yearCandidates;
    qsizetype yearFrom = 0;
    while (!filtered || yearLiterals().mayMatch(index, yearFrom)) {
        const QRegularExpressionMatch match
            = yearPattern().match(stem, yearFrom, QRegularExpression::NormalMatch, matchOptions);
        if (!match.hasMatch())
            break;
        const Range range{match.capturedStart(0), match.capturedLength(0)};
        yearFrom = range.end();
        // A year at the very start is taken as part of the title: of matches at 0 and 5, only the
        // one at 5 is a candidate.
        if (range.location != 0 && !markers.overlapsAny(range))
            yearCandidates.append(range);
    }
    std::optional<Range> yearRange;
    if (!yearCandidates.isEmpty()) {
        if (!titleEnd) {
            // With no strong marker the last year wins. Otherwise it is the last one before that
            // marker, or failing that the first one behind it. In "Blade.Runner.2049.2017.1080p",
            // with candidates at 13 and 18 and the strong marker at 23, 18 is chosen and 2049
            // stays in the title.
            yearRange = yearCandidates.last();
        } else {
            for (const Range& candidate : yearCandidates) {
                if (candidate.location < *titleEnd)
                    yearRange = candidate;
            }
            if (!yearRange)
                yearRange = yearCandidates.first();
        }
    }

    // Left empty when there is neither a strong marker nor a year; the whole stem is then the
    // title.
    std::optional<qsizetype> cut = titleEnd;
    if (yearRange && (!cut || yearRange->location < *cut))
        cut = yearRange->location;

    const Marker* episodeMarker = nullptr;
    for (const Marker& marker : markers.all()) {
        if (marker.kind == Kind::episode) {
            episodeMarker = &marker;
            break;
        }
    }
    const bool hasEpisode = episodeMarker != nullptr;
    qsizetype episodeEnd = 0;
    qsizetype episodeTitleEnd = size;
    if (hasEpisode) {
        // Copied out of the marker because the removal further down may move the list's contents,
        // after which episodeMarker must not be read.
        episodeEnd = episodeMarker->range.end();
        for (const Marker& marker : markers.all()) {
            if (marker.strong && marker.range.location >= episodeEnd) {
                // The episode title runs to the next strong marker or the year, whichever comes
                // first, or to the end of the stem if neither follows the episode.
                episodeTitleEnd = std::min(episodeTitleEnd, marker.range.location);
                break;
            }
        }
        if (yearRange && yearRange->location >= episodeEnd)
            episodeTitleEnd = std::min(episodeTitleEnd, yearRange->location);

        // Weak tokens at the tail of the episode title belong to the technical part.
        if (episodeTitleEnd < size) {
            const auto& all = markers.all();
            // Walks back from the end. If the episode title ends at 30 and a weak marker covers
            // 24-29 with only a dot after it, the end moves to 24; a weak marker further left with
            // a word behind it then stops the walk.
            for (auto it = all.crbegin(); it != all.crend(); ++it) {
                const Marker& marker = *it;
                // A language marker is passed over without moving the end, so it stays a word of
                // the episode title, and its own text then stops the walk at any weak marker
                // before it.
                if (marker.strong || marker.kind == Kind::language || marker.range.location < episodeEnd
                    || marker.range.location >= episodeTitleEnd)
                    continue;
                // Guards the slice below, whose length would otherwise be negative.
                if (marker.range.end() > episodeTitleEnd)
                    break;
                const QStringView between
                    = QStringView(stem).sliced(marker.range.end(), episodeTitleEnd - marker.range.end());
                if (!std::all_of(between.begin(), between.end(), isTrailingSeparator))
                    break;
                episodeTitleEnd = marker.range.location;
            }
        }
    }

    // Weak tokens inside the title or the episode title are words of the title.
    markers.removeIf([&](const Marker& marker) {
        if (marker.strong)
            return false;
        // With no cut everything is title, so no weak marker survives.
        if (!cut)
            return true;
        const qsizetype location = marker.range.location;
        return location < *cut || (hasEpisode && location >= episodeEnd && location < episodeTitleEnd);
    });

    MediaInfo info;
    // Found once for the stem, the clusters serve the title, the group and the episode title.
    const TextClusters clusters(stem);
    info.title = tidyTitle(clusters.part(0, cut.value_or(size)));
    if (yearRange)
        info.year = readDigits(QStringView(stem).sliced(yearRange->location, yearRange->length));

    // Episode rules must capture the season in group 1 and the episode in group 2; value() returns
    // an empty string for a group that is not there.
    if (const Marker* marker = markers.best(Kind::episode)) {
        info.season = readDigits(marker->groups.value(1));
        info.episode = readDigits(marker->groups.value(2));
    }
    auto bestValue = [&](Kind kind) -> std::optional<QString> {
        const Marker* marker = markers.best(kind);
        return marker ? std::optional<QString>(marker->value) : std::nullopt;
    };
    info.resolution = bestValue(Kind::resolution);
    info.source = bestValue(Kind::source);
    info.videoCodec = bestValue(Kind::video);
    info.bitDepth = bestValue(Kind::bit);
    info.edition = bestValue(Kind::edition);
    info.audioChannels = bestValue(Kind::channels);

    // Unlike the single-valued tags, these are all kept, without repeats and in the order of the
    // stem, and joined with a space.
    QStringList hdrValues;
    bool hasAtmos = false;
    for (const Marker& marker : markers.all()) {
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
            // One subtitle marker can name several languages, so its value is searched again and
            // each name found is normalized separately.
            QRegularExpressionMatchIterator names
                = subtitleLanguagePattern().globalMatch(marker.value, 0, QRegularExpression::NormalMatch, matchOptions);
            while (names.hasNext())
                appendUnique(info.subtitles, Languages::normalize(names.next().capturedView(0)));
            break;
        }
        default:
            break;
        }
    }
    if (!hdrValues.isEmpty())
        info.hdr = hdrValues.join(u' ');
    info.audioCodec = bestValue(Kind::audio);
    // Atmos is added to the codec found, as in "TrueHD Atmos", and stands alone when there is
    // none.
    if (hasAtmos)
        info.audioCodec = info.audioCodec ? *info.audioCodec + u" Atmos"_s : u"Atmos"_s;

    std::optional<Range> groupRange;
    // Without a cut no group is looked for, as any last word would belong to the title.
    if (cut) {
        QStringView searched(stem);
        if (clusters.count() > 0) {
            const qsizetype lastCluster = clusters.count() - 1;
            const char16_t closing = loneUnit(clusters, stem, lastCluster);
            const char16_t opening = closing == u')' ? u'(' : closing == u']' ? u'[' : closing == u'}' ? u'{' : 0;
            if (opening) {
                qsizetype openAt = -1;
                for (qsizetype k = lastCluster - 1; k >= 0 && openAt < 0; --k) {
                    if (clusters.is(k, opening))
                        openAt = clusters.start(k);
                }
                // If the closing bracket at the end belongs to one with a strong marker inside, it
                // is left out of the search. For "Film.[1080p-ABC]" the text searched is
                // "Film.[1080p-ABC", so the group can stand at the end.
                const bool strongAfter = openAt >= 0
                    && std::any_of(markers.all().cbegin(), markers.all().cend(),
                        [&](const Marker& marker) { return marker.strong && marker.range.location > openAt; });
                if (strongAfter)
                    searched = searched.first(clusters.start(lastCluster));
            }
        }
        // The year is tested separately because it was never inserted among the markers.
        auto acceptable = [&](const Range& range) {
            return !markers.overlapsAny(range) && !(yearRange && yearRange->overlaps(range));
        };
        // Both patterns are skipped where they cannot match: no hyphen, or no letter or digit
        // at the end.
        const QRegularExpressionMatch hyphenated = !filtered || searched.contains(u'-')
            ? groupPattern().match(searched, 0, QRegularExpression::NormalMatch, matchOptions)
            : QRegularExpressionMatch();
        // A hyphenated match that fails the tests below leaves the group empty: the last word is
        // tried only when there was no hyphenated match at all.
        if (hyphenated.hasMatch()) {
            const Range range{hyphenated.capturedStart(1), hyphenated.capturedLength(1)};
            if (range.location >= *cut && acceptable(range)
                && !groupStopWords().contains(hyphenated.capturedView(1).toString().toLower()))
                groupRange = range;
        } else if (titleEnd && (!filtered || endsWithWordCharacter(searched))) {
            const QRegularExpressionMatch lastWord
                = lastWordPattern().match(searched, 0, QRegularExpression::NormalMatch, matchOptions);
            if (lastWord.hasMatch()) {
                const Range range{lastWord.capturedStart(1), lastWord.capturedLength(1)};
                const QString lower = lastWord.capturedView(1).toString().toLower();
                const QStringView word = lastWord.capturedView(1);
                const bool insideEpisodeTitle
                    = hasEpisode && range.location >= episodeEnd && range.location < episodeTitleEnd;
                // The bare last word is weaker evidence, so it must lie past the first strong
                // marker and outside the episode title, contain a letter, and be in neither word
                // list.
                if (range.location > *titleEnd && acceptable(range) && !insideEpisodeTitle
                    && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); })
                    && !groupStopWords().contains(lower) && !noiseWords().contains(lower))
                    groupRange = range;
            }
        }
    }
    // The range also holds in the stem, since searched is either the stem or a prefix of it.
    if (groupRange)
        info.group = stem.sliced(groupRange->location, groupRange->length);

    if (hasEpisode) {
        // A group found inside the episode title ends it: with a title span of 20-45 and a group
        // at 40, only 20-40 is tidied.
        qsizetype end = episodeTitleEnd;
        if (groupRange && groupRange->location >= episodeEnd && groupRange->location < episodeTitleEnd)
            end = groupRange->location;
        const QString episodeTitle = tidyTitle(clusters.part(episodeEnd, end));
        // Left unset when only separators stand between the episode marker and the end.
        if (!episodeTitle.isEmpty())
            info.episodeTitle = episodeTitle;
    }

    info.originalName = stem;
    return info;
}

} // namespace Internal

} // namespace FilenameParser
