#pragma once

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

// Which ASCII letters, digits and dots a name holds, alone and in pairs, anywhere and at the start
// of a word, so that a rule whose literals are absent is skipped without running its pattern.
class LiteralIndex
{
public:
    explicit LiteralIndex(QStringView text);

    // Letters a to z, digits 0 to 9 and the dot have a symbol; everything else has none (-1).
    static int symbolOf(char16_t c);
    static constexpr int symbolCount = 37;
    // Any decimal digit, of any script.
    static constexpr int anyDigit = symbolCount;

    bool has(int symbol) const { return m_symbols & bit(symbol); }
    bool hasAtWordStart(int symbol) const { return m_wordStartSymbols & bit(symbol); }
    bool hasPair(int pair) const { return test(m_pairs, pair); }
    bool hasPairAtWordStart(int pair) const { return test(m_wordStartPairs, pair); }

    static int pairOf(int first, int second) { return first * symbolCount + second; }

private:
    static constexpr int pairWords = (symbolCount * symbolCount + 63) / 64;
    using PairSet = std::array<quint64, pairWords>;

    static quint64 bit(int symbol) { return quint64(1) << symbol; }
    static bool test(const PairSet& set, int pair) { return set[size_t(pair) / 64] & (quint64(1) << (pair % 64)); }
    static void set(PairSet& set, int pair) { set[size_t(pair) / 64] |= quint64(1) << (pair % 64); }

    quint64 m_symbols = 0;
    quint64 m_wordStartSymbols = 0;
    PairSet m_pairs{};
    PairSet m_wordStartPairs{};
};

// A literal that must occur for a pattern to match: its symbols, optionally at the start of a
// word (after no ASCII letter or digit).
struct RequiredLiteral
{
    std::vector<int> symbols;
    bool atWordStart = false;

    bool mayOccurIn(const LiteralIndex& index) const;
};

struct Rule
{
    Kind kind;
    QRegularExpression regex;
    bool strong = false;
    int rank = 0;
    ValueForm form = ValueForm::matchedText;
    QString constant;

    // groups: the whole match first, then every capture group (empty when it took no part).
    QString value(const QStringList& groups) const;

    // Alternatives, one of which must fully occur for the pattern to be able to match.
    std::vector<std::vector<RequiredLiteral>> requiredLiterals;
    // False only when the pattern certainly finds nothing in the indexed text.
    bool mayMatch(const LiteralIndex& index) const;
};

// The 74 rules, in the order in which they claim stretches of a name.
const std::vector<Rule>& rules();

const QRegularExpression& yearPattern();
const QRegularExpression& groupPattern();
const QRegularExpression& lastWordPattern();
const QRegularExpression& subtitleLanguagePattern();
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
