// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

// Patterns run for every added file, and most rules cannot match most names. A rule's literals
// (the letters and digits its pattern must consume) tell cheaply whether running it is of any use.
namespace FilenameParser {

// Letters a to z (either case), digits 0 to 9 and the dot are symbols; anyDigit stands for a
// decimal digit of any script.
namespace LiteralSymbols {
inline constexpr int count = 38;
inline constexpr int dot = 36;
inline constexpr int anyDigit = 37;
// The symbols of the ASCII characters, looked up rather than tested: a name's characters are
// too varied for the tests' branches to be foreseen.
inline constexpr std::array<qint8, 128> asciiSymbols = [] {
    std::array<qint8, 128> table{};
    for (int c = 0; c < 128; ++c) {
        if (c >= 'a' && c <= 'z')
            table[size_t(c)] = qint8(c - 'a');
        else if (c >= 'A' && c <= 'Z')
            table[size_t(c)] = qint8(c - 'A');
        else if (c >= '0' && c <= '9')
            table[size_t(c)] = qint8(26 + (c - '0'));
        else if (c == '.')
            table[size_t(c)] = qint8(dot);
        else
            table[size_t(c)] = -1;
    }
    return table;
}();

inline int of(char16_t c)
{
    if (c < 128)
        return asciiSymbols[c];
    // KELVIN SIGN and LATIN SMALL LETTER LONG S match "k" and "s" when case is ignored.
    if (c == 0x212A)
        return u'k' - u'a';
    if (c == 0x017F)
        return u's' - u'a';
    return -1;
}
} // namespace LiteralSymbols

// A run of symbols that a match must contain, optionally at the start of a word (after no
// ASCII letter or digit).
struct RequiredLiteral
{
    static constexpr int maxLength = 15;
    std::array<qint8, maxLength> symbols{};
    qint8 length = 0;
    bool atWordStart = false;
    // Distinct for every literal of every filter, so that an index can remember where it looked.
    int id = 0;
};

// Where each symbol occurs in one text, as one bit per UTF-16 position.
class LiteralIndex
{
public:
    explicit LiteralIndex(QStringView text);

    quint64 symbols() const { return m_symbols; }
    // The symbols that start a word somewhere (covered or not).
    quint64 wordStartSymbols() const { return m_wordStartSymbols; }
    // The pairs of symbols that start a word somewhere, as bits numbered first * count + second.
    static constexpr int pairCount = LiteralSymbols::count * LiteralSymbols::count;
    const std::array<quint64, (pairCount + 63) / 64>& wordStartPairs() const { return m_startPairs; }
    // Whether a word somewhere (covered or not) starts with the two symbols of pair (first * count
    // + second).
    bool startsAWord(int pair) const { return (m_startPairs[size_t(pair / 64)] >> (pair % 64)) & 1; }

    // Whether the literal starts at a position at or after from: every symbol's positions,
    // shifted onto the literal's start, are ANDed together, one 64-position word at a time.
    Q_ALWAYS_INLINE bool occursFrom(const RequiredLiteral& literal, qsizetype from) const
    {
        // A search from the start is the common case and needs no memory; later searches of the
        // same literal go on from where the last one stopped (covered positions only grow, so no
        // occurrence appears where an earlier search found none), so that a name is read once per
        // literal however often it is asked.
        if (from == 0)
            return firstFrom(literal, 0) >= 0;
        qsizetype& resume = resumeOf(literal.id);
        if (resume == noOccurrence)
            return false;
        // Only these searches repeat; each one from the start reads a name at most once per rule.
        const qsizetype start = std::max(from, resume);
        const qsizetype found = firstFrom(literal, start);
        m_wordsRead += (found >= 0 ? found / 64 : m_words) - start / 64 + 1;
        resume = found >= 0 ? found : noOccurrence;
        return found >= 0;
    }

    // The first position at or after from where the literal starts, covered or not, or -1.
    // Searches go on from where the last one of the same literal found it (those places never
    // change), so that a name is read once per literal however often it is asked.
    qsizetype startFrom(const RequiredLiteral& literal, qsizetype from) const
    {
        auto& [asked, found] = startResumeOf(literal.id);
        const bool known = asked >= 0 && asked <= from;
        if (known && (found == noOccurrence || found >= from))
            return found == noOccurrence ? -1 : found;
        const qsizetype start = known ? std::max(from, found) : from;
        const qsizetype next = firstFrom(literal, start, false);
        m_wordsRead += (next >= 0 ? next / 64 : m_words) - start / 64 + 1;
        asked = from;
        found = next >= 0 ? next : noOccurrence;
        return next;
    }

    // Marks positions that a token already holds: a match starting its literal there would
    // overlap the token, so such occurrences no longer count.
    void cover(qsizetype from, qsizetype to);

    // How many 64-position words the repeated searches have read, a measure of their work.
    qsizetype wordsRead() const { return m_wordsRead; }

    // Texts of up to 128 code units, the most common, are held in at most two 64-position words.
    bool isShort() const { return m_words <= 2; }
    // For a short text: the positions where the literal starts, covered or not, as two words.
    Q_ALWAYS_INLINE std::array<quint64, 2> startsOf(const RequiredLiteral& literal) const
    {
        const quint64* starts = mask(wordStart);
        quint64 low = literal.atWordStart ? (m_words > 0 ? starts[0] : 0) : ~quint64(0);
        quint64 high = m_words < 2 ? 0 : literal.atWordStart ? starts[1] : ~quint64(0);
        for (int k = 0; k < literal.length && (low | high); ++k) {
            const quint64* bits = mask(literal.symbols[size_t(k)]);
            const quint64 next = m_words < 2 ? 0 : bits[1];
            low &= m_words == 0 ? 0 : k == 0 ? bits[0] : (bits[0] >> k) | (next << (64 - k));
            high &= next >> k;
        }
        return {low, high};
    }

private:
    // The positions that start a word, and those covered, have masks of their own after the
    // symbols'.
    static constexpr int wordStart = LiteralSymbols::count;
    static constexpr int covered = LiteralSymbols::count + 1;
    // A last mask takes the bits of the units that are no symbol, so that building needs no branch.
    static constexpr int unused = LiteralSymbols::count + 2;
    static constexpr int maskCount = LiteralSymbols::count + 3;

    quint64* mask(int symbol) { return m_bits.data() + qsizetype(symbol) * m_words; }
    const quint64* mask(int symbol) const { return m_bits.data() + qsizetype(symbol) * m_words; }
    static constexpr qsizetype noOccurrence = std::numeric_limits<qsizetype>::max();

    // Where the searches of a literal go on; few literals are searched more than once in a name.
    qsizetype& resumeOf(int id) const
    {
        for (auto& [known, position] : m_resume) {
            if (known == id)
                return position;
        }
        m_resume.append({id, 0});
        return m_resume.back().second;
    }

    // Where the covered-or-not searches of a literal asked from, and what they found.
    std::pair<qsizetype, qsizetype>& startResumeOf(int id) const
    {
        for (auto& [literal, resume] : m_startResume) {
            if (literal == id)
                return resume;
        }
        m_startResume.append({id, {-1, 0}});
        return m_startResume.back().second;
    }

    // The first position at or after from where the literal starts (uncovered only, if uncovered), or -1.
    Q_ALWAYS_INLINE qsizetype firstFrom(const RequiredLiteral& literal, qsizetype from, bool uncovered = true) const
    {
        const auto open = [&](qsizetype w) { return uncovered ? ~mask(covered)[w] : ~quint64(0); };
        if (m_words == 1) {
            // Most names fit one word: no word after it to shift in.
            if (from >= 64)
                return -1;
            quint64 found = (literal.atWordStart ? mask(wordStart)[0] : ~quint64(0)) & open(0);
            for (int k = 0; k < literal.length && found; ++k)
                found &= mask(literal.symbols[size_t(k)])[0] >> k;
            found &= ~quint64(0) << from;
            return found ? qsizetype(qCountTrailingZeroBits(found)) : -1;
        }
        if (m_words == 2) {
            // Names of up to 128 code units, the next most common: both words at once.
            if (from >= 128)
                return -1;
            quint64 low = (literal.atWordStart ? mask(wordStart)[0] : ~quint64(0)) & open(0);
            quint64 high = (literal.atWordStart ? mask(wordStart)[1] : ~quint64(0)) & open(1);
            for (int k = 0; k < literal.length && (low | high); ++k) {
                const quint64* bits = mask(literal.symbols[size_t(k)]);
                low &= k == 0 ? bits[0] : (bits[0] >> k) | (bits[1] << (64 - k));
                high &= bits[1] >> k;
            }
            if (from >= 64) {
                low = 0;
                high &= ~quint64(0) << (from - 64);
            } else {
                low &= ~quint64(0) << from;
            }
            return low ? qsizetype(qCountTrailingZeroBits(low))
                : high ? 64 + qsizetype(qCountTrailingZeroBits(high))
                       : -1;
        }
        for (qsizetype w = from / 64; w < m_words; ++w) {
            quint64 found = (literal.atWordStart ? mask(wordStart)[w] : ~quint64(0)) & open(w);
            for (int k = 0; k < literal.length && found; ++k)
                found &= shifted(mask(literal.symbols[size_t(k)]), w, k);
            if (w == from / 64)
                found &= ~quint64(0) << (from % 64);
            if (found)
                return w * 64 + qCountTrailingZeroBits(found);
        }
        return -1;
    }

    // Word w of a mask moved down by shift positions, so that bit p tells about position p + shift.
    quint64 shifted(const quint64* bits, qsizetype w, int shift) const
    {
        if (shift == 0)
            return bits[w];
        const quint64 high = w + 1 < m_words ? bits[w + 1] << (64 - shift) : 0;
        return (bits[w] >> shift) | high;
    }

    qsizetype m_words = 0;
    QVarLengthArray<quint64, maskCount * 4> m_bits;
    // Per literal searched again: no uncovered occurrence starts before this position.
    mutable QVarLengthArray<std::pair<int, qsizetype>, 16> m_resume;
    mutable QVarLengthArray<std::pair<int, std::pair<qsizetype, qsizetype>>, 16> m_startResume;
    mutable qsizetype m_wordsRead = 0;
    quint64 m_symbols = 0;
    quint64 m_wordStartSymbols = 0;
    std::array<quint64, (pairCount + 63) / 64> m_startPairs{};
};

// Alternatives, each a list of literals that must all occur. "^ac 3|^dd": alternatives split at
// "|", literals at " ", "^" marks the start of a word and "#" a digit of any script. Every match
// starts where the first literal of an alternative does, unless the list starts with "*": "*#x##"
// (a match of "Ep1x02" starts before its literal).
class LiteralFilter
{
public:
    LiteralFilter() = default;
    explicit LiteralFilter(QLatin1StringView literals);

    // False only when no match can start at or after position from. Only the alternatives whose
    // bits are set in alternatives are tried (from the 65th on, every one): the others are known
    // to fail their word-start test.
    bool mayMatch(const LiteralIndex& index, qsizetype from = 0, quint64 alternatives = ~quint64(0)) const
    {
        return (index.symbols() & m_requiredSymbols) == m_requiredSymbols
            && (m_wordStartGate == 0 || (index.wordStartSymbols() & m_wordStartGate) != 0)
            && literalsOccur(index, from, alternatives);
    }

    // Whether every match starts where the first literal of one of the alternatives starts.
    bool startsMatches() const { return m_startsMatches; }
    // For such a filter: the first position at or after from where the first literal of one of the
    // alternatives (whose bits are set, as for mayMatch) starts, covered or not, or -1.
    qsizetype firstStart(const LiteralIndex& index, qsizetype from, quint64 alternatives = ~quint64(0)) const;
    // For such a filter and a short text: all those positions at once, as two words.
    std::array<quint64, 2> starts(const LiteralIndex& index, quint64 alternatives = ~quint64(0)) const;

    // What the alternatives need at the start of some word of a name: a pair of symbols, else a
    // symbol (-1: nothing), in their order.
    struct WordStartGate
    {
        int pair = -1;
        int symbol = -1;
    };
    std::vector<WordStartGate> wordStartGates() const;

private:
    bool literalsOccur(const LiteralIndex& index, qsizetype from, quint64 alternatives) const;

    struct Alternative
    {
        std::vector<RequiredLiteral> literals;
        quint64 symbols = 0;
        // The first symbol of its first literal at the start of a word, which must start a word
        // of the name (0: none), and its first two symbols as a pair (-1: none).
        quint64 wordStartSymbol = 0;
        int wordStartPair = -1;
    };
    std::vector<Alternative> m_alternatives;
    quint64 m_requiredSymbols = 0;
    // When every alternative has a literal at the start of a word: the first symbols of those
    // literals, one of which must start a word of the name (0: no such gate).
    quint64 m_wordStartGate = 0;
    bool m_startsMatches = true;
};

} // namespace FilenameParser
