// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/literalfilter.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <atomic>

namespace FilenameParser {

namespace {
std::atomic<int> nextLiteralId{0};
} // namespace

LiteralFilter::LiteralFilter(QLatin1StringView literals)
{
    m_startsMatches = !literals.startsWith(u'*');
    const QString text(m_startsMatches ? literals : literals.sliced(1));
    m_requiredSymbols = ~quint64(0);
    bool gated = true;
    for (const auto alternative : QStringView(text).split(u'|')) {
        Alternative parsed;
        quint64& needed = parsed.symbols;
        for (auto piece : alternative.split(u' ', Qt::SkipEmptyParts)) {
            RequiredLiteral literal;
            literal.id = nextLiteralId++;
            if (piece.startsWith(u'^')) {
                literal.atWordStart = true;
                piece = piece.sliced(1);
            }
            Q_ASSERT(piece.size() > 0 && piece.size() <= RequiredLiteral::maxLength);
            for (const QChar c : piece) {
                const int symbol = c == u'#' ? LiteralSymbols::anyDigit : LiteralSymbols::of(c.unicode());
                Q_ASSERT(symbol >= 0);
                literal.symbols[size_t(literal.length++)] = qint8(symbol);
                needed |= quint64(1) << symbol;
            }
            parsed.literals.push_back(std::move(literal));
        }
        const auto atStart = std::find_if(parsed.literals.cbegin(), parsed.literals.cend(),
            [](const RequiredLiteral& literal) { return literal.atWordStart; });
        if (atStart == parsed.literals.cend()) {
            gated = false;
        } else {
            parsed.wordStartSymbol = quint64(1) << atStart->symbols[0];
            if (atStart->length >= 2)
                parsed.wordStartPair = atStart->symbols[0] * LiteralSymbols::count + atStart->symbols[1];
            m_wordStartGate |= parsed.wordStartSymbol;
        }
        // A symbol is required when every alternative needs it.
        m_requiredSymbols &= needed;
        m_alternatives.push_back(std::move(parsed));
    }
    if (!gated || m_alternatives.empty())
        m_wordStartGate = 0;
}

std::vector<LiteralFilter::WordStartGate> LiteralFilter::wordStartGates() const
{
    std::vector<WordStartGate> gates;
    for (const Alternative& alternative : m_alternatives) {
        WordStartGate gate;
        if (alternative.wordStartPair >= 0)
            gate.pair = alternative.wordStartPair;
        else if (alternative.wordStartSymbol)
            gate.symbol = int(qCountTrailingZeroBits(alternative.wordStartSymbol));
        gates.push_back(gate);
    }
    return gates;
}

bool LiteralFilter::literalsOccur(const LiteralIndex& index, qsizetype from, quint64 alternatives) const
{
    if (m_alternatives.empty())
        return true;
    const quint64 present = index.symbols();
    const quint64 startingWords = index.wordStartSymbols();
    // The alternatives to try: the set bits, then every one from the 65th on.
    const size_t count = m_alternatives.size();
    quint64 pending = count < 64 ? alternatives & ((quint64(1) << count) - 1) : alternatives;
    for (size_t k = pending ? qCountTrailingZeroBits(pending) : std::min<size_t>(count, 64); k < count;
         k = pending ? qCountTrailingZeroBits(pending) : std::max<size_t>(k + 1, 64)) {
        if (k < 64)
            pending &= pending - 1;
        const Alternative& alternative = m_alternatives[k];
        if ((present & alternative.symbols) != alternative.symbols
            || (alternative.wordStartSymbol && !(startingWords & alternative.wordStartSymbol))
            || (alternative.wordStartPair >= 0 && !index.startsAWord(alternative.wordStartPair)))
            continue;
        bool all = true;
        for (const RequiredLiteral& literal : alternative.literals) {
            if (!index.occursFrom(literal, from)) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

qsizetype LiteralFilter::firstStart(const LiteralIndex& index, qsizetype from, quint64 alternatives) const
{
    const quint64 present = index.symbols();
    qsizetype first = -1;
    for (size_t k = 0; k < m_alternatives.size(); ++k) {
        const Alternative& alternative = m_alternatives[k];
        if ((k < 64 && !((alternatives >> k) & 1)) || (present & alternative.symbols) != alternative.symbols)
            continue;
        if (alternative.literals.empty())
            return from;
        const qsizetype found = index.startFrom(alternative.literals.front(), from);
        if (found >= 0 && (first < 0 || found < first))
            first = found;
    }
    return first;
}

std::array<quint64, 2> LiteralFilter::starts(const LiteralIndex& index, quint64 alternatives) const
{
    const quint64 present = index.symbols();
    std::array<quint64, 2> found{};
    for (size_t k = 0; k < m_alternatives.size(); ++k) {
        const Alternative& alternative = m_alternatives[k];
        if ((k < 64 && !((alternatives >> k) & 1)) || (present & alternative.symbols) != alternative.symbols)
            continue;
        if (alternative.literals.empty())
            return {~quint64(0), ~quint64(0)};
        const std::array<quint64, 2> at = index.startsOf(alternative.literals.front());
        found[0] |= at[0];
        found[1] |= at[1];
    }
    return found;
}

namespace {

// What building an index does with each ASCII unit.
struct AsciiUnit
{
    qint8 mask; // its symbol's mask, or the unused one
    bool wordChar; // a letter or digit
    quint64 present; // the symbols it makes present
    quint64 digit; // all ones for a digit
};

template<int unused>
constexpr std::array<AsciiUnit, 128> asciiUnits = [] {
    std::array<AsciiUnit, 128> table{};
    for (size_t c = 0; c < 128; ++c) {
        const int symbol = LiteralSymbols::asciiSymbols[c];
        const bool digit = symbol >= 26 && symbol < 36;
        table[c].mask = qint8(symbol >= 0 ? symbol : unused);
        table[c].wordChar = symbol >= 0 && symbol != LiteralSymbols::dot;
        table[c].present
            = (symbol >= 0 ? quint64(1) << symbol : 0) | (digit ? quint64(1) << LiteralSymbols::anyDigit : 0);
        table[c].digit = digit ? ~quint64(0) : 0;
    }
    return table;
}();

} // namespace

LiteralIndex::LiteralIndex(QStringView text)
{
    const qsizetype size = text.size();
    const qsizetype words = (size + 63) / 64;
    m_words = words;
    m_bits.resize(maskCount * words);
    std::fill(m_bits.begin(), m_bits.end(), 0);
    // Locals rather than members, so that the stores into the masks do not reload them.
    quint64* const maskBits = m_bits.data();
    quint64* const starts = maskBits + qsizetype(wordStart) * words;
    quint64* const digitBits = maskBits + qsizetype(LiteralSymbols::anyDigit) * words;
    const QChar* const units = text.data();
    quint64 present = 0;
    bool previousIsWordChar = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i].unicode();
        const qsizetype w = i / 64;
        const quint64 bit = quint64(1) << (i % 64);
        if (!previousIsWordChar)
            starts[w] |= bit;
        if (c < 0x80) {
            const AsciiUnit& unit = asciiUnits<unused>[c];
            previousIsWordChar = unit.wordChar;
            maskBits[qsizetype(unit.mask) * words + w] |= bit;
            present |= unit.present;
            digitBits[w] |= bit & unit.digit;
            continue;
        }
        const int symbol = LiteralSymbols::of(c);
        if (symbol >= 0) {
            maskBits[qsizetype(symbol) * words + w] |= bit;
            present |= quint64(1) << symbol;
        }
        previousIsWordChar = symbol >= 0 && symbol != LiteralSymbols::dot;

        bool digit = false;
        if (QChar::isHighSurrogate(c)) {
            // Both halves of a digit outside the basic plane count as digits: the filter may
            // let too much through, never too little.
            if (i + 1 < size && units[i + 1].isLowSurrogate()
                && QChar::isDigit(QChar::surrogateToUcs4(c, units[i + 1].unicode()))) {
                const qsizetype next = i + 1;
                digitBits[next / 64] |= quint64(1) << (next % 64);
                digit = true;
            }
        } else if (!QChar::isSurrogate(c)) {
            digit = QChar::isDigit(c);
        }
        if (digit) {
            digitBits[w] |= bit;
            present |= quint64(1) << LiteralSymbols::anyDigit;
        }
    }
    m_symbols = present;
    // The symbols, and pairs of symbols, that start words: read at the few positions that start one.
    const quint64* digits = mask(LiteralSymbols::anyDigit);
    auto symbolsAt = [&](qsizetype p, int* out) {
        out[0] = p < size ? LiteralSymbols::of(text[p].unicode()) : -1;
        out[1] = p < size && ((digits[p / 64] >> (p % 64)) & 1) ? int(LiteralSymbols::anyDigit) : -1;
    };
    for (qsizetype w = 0; w < m_words; ++w) {
        for (quint64 bits = starts[w]; bits; bits &= bits - 1) {
            const qsizetype p = w * 64 + qCountTrailingZeroBits(bits);
            int first[2];
            int second[2];
            symbolsAt(p, first);
            symbolsAt(p + 1, second);
            for (const int a : first) {
                if (a < 0)
                    continue;
                m_wordStartSymbols |= quint64(1) << a;
                for (const int b : second) {
                    if (b >= 0) {
                        const int pair = a * LiteralSymbols::count + b;
                        m_startPairs[size_t(pair / 64)] |= quint64(1) << (pair % 64);
                    }
                }
            }
        }
    }
}

void LiteralIndex::cover(qsizetype from, qsizetype to)
{
    quint64* bits = mask(covered);
    for (qsizetype i = from; i < to; ++i)
        bits[i / 64] |= quint64(1) << (i % 64);
}

} // namespace FilenameParser
