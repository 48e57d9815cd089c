// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/literalfilter.h"
#include "media/literalscanner.h"
#include "media/pattern.h"
#include "media/wordpattern.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The vocabulary with which file names are read: token rules, the year, group and language
// patterns, the word lists and the video extensions.
namespace FilenameParser {

enum class Kind {
    subtitles,
    episode,
    resolution,
    source,
    video,
    audio,
    atmos,
    channels,
    hdr,
    bit,
    edition,
    language,
    // A season without an episode: "S02", "Season 2", "Stagione 2".
    season,
    // A CRC checksum tag such as "[F02B9CB6]": neither title nor group.
    checksum, // the last kind: tables of all kinds end with it
};

// How a rule turns its capture groups into the token's value.
enum class ValueForm {
    constant,
    matchedText,
    resolutionWithScan,
    frameSize,
    bitDepth,
    channels,
};

// The whole match first, then every capture group (empty when it took no part), as views of the
// text that was matched.
struct Captures
{
    static constexpr qsizetype capacity = 4;
    std::array<QStringView, capacity> views{};

    QStringView value(qsizetype group) const
    {
        return group >= 0 && group < capacity ? views[size_t(group)] : QStringView();
    }
};

struct Rule
{
    Kind kind;
    QRegularExpression regex;
    bool strong = false;
    int rank = 0;
    ValueForm form = ValueForm::matchedText;
    QString constant;
    // The same pattern, as the parser runs it, and anchored where a search starts (only when
    // literals.startsMatches()).
    Pattern pattern;
    Pattern patternAt;
    // The same, for a rule that is only a choice of words, compared without the pattern.
    std::optional<WordPattern> words;

    // groups: the whole match first, then every capture group (empty when it took no part).
    QString value(const QStringList& groups) const;
    QString value(const Captures& groups) const;

    // What a match must contain; a rule is not run where it cannot match.
    LiteralFilter literals;
    // A cheap test of the whole text that is false only where no match can be (none: no test), for
    // what the letters, digits and dots of the literals do not say, such as brackets.
    bool (*mayMatchText)(QStringView text) = nullptr;
};

// The rules, in the order in which they claim stretches of a name. Those after the first 74 read
// release families (season words, episode words, checksums, more source words) and claim only
// what the first 74 left.
const std::vector<Rule>& rules();
// The rules' literal filters in the same order, then the year's (number yearFilter()).
const LiteralScanner& literalScanner();
size_t yearFilter();

const QRegularExpression& yearPattern();
const LiteralFilter& yearLiterals();
const QRegularExpression& groupPattern();
const QRegularExpression& lastWordPattern();
// The same three patterns, as the parser runs them.
const Pattern& yearSearch();
// The year pattern anchored where the search starts: every year starts with a literal of yearLiterals.
const Pattern& yearSearchAt();
const Pattern& groupSearch();
const Pattern& lastWordSearch();
const QRegularExpression& subtitleLanguagePattern();
const Pattern& subtitleLanguageSearch();
const QSet<QString>& groupStopWords();
const QSet<QString>& noiseWords();

// Lower case, without the dot.
const QSet<QString>& videoExtensions();

// A frame size to its resolution token; either side may be 0 when unknown.
std::optional<QString> resolutionFromSize(qint64 width, qint64 height);

// The integer written in ASCII digits (with no sign), or nothing; digits of other scripts do
// not count.
std::optional<qint64> readDigits(QStringView text);

} // namespace FilenameParser
