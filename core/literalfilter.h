#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <vector>

// Patterns run for every added file, and most rules cannot match most names. A rule's literals
// (the letters and digits its pattern must consume) tell cheaply whether running it is of any use.
namespace FilenameParser {

class LiteralIndex;

// Letters a to z (either case), digits 0 to 9 and the dot are symbols; anyDigit stands for a
// decimal digit of any script.
namespace LiteralSymbols {
inline constexpr int count = 38;
inline constexpr int dot = 36;
inline constexpr int anyDigit = 37;
int of(char16_t c);
} // namespace LiteralSymbols

// A run of symbols that a match must contain, optionally at the start of a word (after no
// ASCII letter or digit).
struct RequiredLiteral
{
    std::vector<int> symbols;
    bool atWordStart = false;
};

// Alternatives, each a list of literals that must all occur. "^ac 3|^dd": alternatives split at
// "|", literals at " ", "^" marks the start of a word and "#" a digit of any script.
class LiteralFilter
{
public:
    LiteralFilter() = default;
    explicit LiteralFilter(QLatin1StringView spec);

    // False only when no match can start at or after position from.
    bool mayMatch(const LiteralIndex& index, qsizetype from = 0) const;

private:
    std::vector<std::vector<RequiredLiteral>> m_alternatives;
    quint64 m_requiredSymbols = 0;
};

// The symbols of one text, alone and in adjacent pairs, anywhere and at the start of a word.
class LiteralIndex
{
public:
    explicit LiteralIndex(QStringView text);

    quint64 symbols() const { return m_symbols; }
    bool mayOccur(const RequiredLiteral& literal) const;
    bool occursFrom(const RequiredLiteral& literal, qsizetype from) const;

private:
    struct Unit
    {
        qint8 symbol = -1;
        bool digit = false;
        bool wordChar = false;
    };
    static constexpr int pairCount = LiteralSymbols::count * LiteralSymbols::count;
    using PairSet = std::array<quint64, (pairCount + 63) / 64>;

    static int pairOf(int first, int second) { return first * LiteralSymbols::count + second; }
    static bool test(const PairSet& set, int pair) { return set[size_t(pair) / 64] >> (pair % 64) & 1; }
    static void set(PairSet& set, int pair) { set[size_t(pair) / 64] |= quint64(1) << (pair % 64); }
    bool matchesAt(const RequiredLiteral& literal, qsizetype position) const;

    QVarLengthArray<Unit, 256> m_units;
    quint64 m_symbols = 0;
    quint64 m_wordStartSymbols = 0;
    PairSet m_pairs{};
    PairSet m_wordStartPairs{};
};

} // namespace FilenameParser
