/*
 * Tells cheaply whether a regular expression could match a name, from literal pieces that the
 * match would need. A LiteralFilter holds these pieces, read from a short spec, and a LiteralIndex
 * holds the classes of the name's code units with bit sets of the symbols and neighbouring pairs
 * that occur. mayMatch goes from the cheapest test to the dearest: required symbols, then pairs,
 * then a scan from a position. A yes may be wrong and only costs a regular expression run, whereas
 * a wrong no would lose a match.
 */
#include "literalfilter.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>

namespace FilenameParser {

namespace LiteralSymbols {

// Letters give 0 to 25 whatever their case and digits 26 to 35, so "7" is 33; a character without
// a symbol gives -1.
int of(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return c - u'a';
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'0' && c <= u'9')
        return 26 + (c - u'0');
    if (c == u'.')
        return dot;
    // KELVIN SIGN and LATIN SMALL LETTER LONG S match "k" and "s" when case is ignored.
    if (c == 0x212A)
        return u'k' - u'a';
    if (c == 0x017F)
        return u's' - u'a';
    return -1;
}

} // namespace LiteralSymbols

// In a spec "|" separates alternatives and a space separates pieces that must all occur, in any
// order; "^" asks for a word start and "#" for any digit. For "^web dl|hdtv" the only symbol
// required in every case is "d".
LiteralFilter::LiteralFilter(QLatin1StringView spec)
{
    const QString text(spec);
    // Starts with all bits set so that the first alternative's symbols pass the intersection
    // unchanged.
    m_requiredSymbols = ~quint64(0);
    for (const auto alternative : QStringView(text).split(u'|')) {
        std::vector<RequiredLiteral> literals;
        quint64 needed = 0;
        for (auto piece : alternative.split(u' ', Qt::SkipEmptyParts)) {
            RequiredLiteral literal;
            if (piece.startsWith(u'^')) {
                literal.atWordStart = true;
                piece = piece.sliced(1);
            }
            for (const QChar c : piece) {
                const int symbol = c == u'#' ? LiteralSymbols::anyDigit : LiteralSymbols::of(c.unicode());
                Q_ASSERT(symbol >= 0);
                literal.symbols.push_back(symbol);
                needed |= quint64(1) << symbol;
            }
            literals.push_back(std::move(literal));
        }
        // A symbol is required when every alternative needs it.
        m_requiredSymbols &= needed;
        m_alternatives.push_back(std::move(literals));
    }
}

bool LiteralFilter::mayMatch(const LiteralIndex& index, qsizetype from) const
{
    // A filter without alternatives knows nothing about its pattern and must let it run.
    if (m_alternatives.empty())
        return true;
    if ((index.symbols() & m_requiredSymbols) != m_requiredSymbols)
        return false;
    return std::any_of(m_alternatives.cbegin(), m_alternatives.cend(), [&](const auto& literals) {
        return std::all_of(literals.cbegin(), literals.cend(), [&](const RequiredLiteral& literal) {
            // The bit sets describe the name without regard to from, so they can only rule a piece
            // out; the scan then confirms it from that position on.
            return index.mayOccur(literal) && index.occursFrom(literal, from);
        });
    });
}

LiteralIndex::LiteralIndex(QStringView text)
{
    const qsizetype size = text.size();
    m_units.resize(size);
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        Unit& unit = m_units[i];
        unit.symbol = static_cast<qint8>(LiteralSymbols::of(c));
        // An underscore has no symbol and is no word character, so the "w" in "film_web" is at a
        // word start.
        unit.wordChar = unit.symbol >= 0 && unit.symbol != LiteralSymbols::dot;
        if (c < 0x80) {
            unit.digit = c >= u'0' && c <= u'9';
        } else if (QChar::isHighSurrogate(c)) {
            // Both halves of a digit outside the basic plane count as digits: a filter may let
            // too much through, never too little.
            if (i + 1 < size && text[i + 1].isLowSurrogate()
                && QChar::isDigit(QChar::surrogateToUcs4(c, text[i + 1].unicode()))) {
                unit.digit = true;
                m_units[i + 1].digit = true;
                ++i;
            }
        } else if (!QChar::isSurrogate(c)) {
            unit.digit = QChar::isDigit(c);
        }
    }

    // An ASCII digit belongs to two classes, its own symbol and anyDigit, which is why the arrays
    // hold two.
    auto classesOf = [&](qsizetype i, int* out) {
        int count = 0;
        if (m_units[i].symbol >= 0)
            out[count++] = m_units[i].symbol;
        if (m_units[i].digit)
            out[count++] = LiteralSymbols::anyDigit;
        return count;
    };
    int previous[2] = {};
    int previousCount = 0;
    bool previousAtWordStart = false;
    for (qsizetype i = 0; i < size; ++i) {
        int current[2] = {};
        const int currentCount = classesOf(i, current);
        const bool atWordStart = i == 0 || !m_units[i - 1].wordChar;
        for (int k = 0; k < currentCount; ++k) {
            const quint64 bit = quint64(1) << current[k];
            m_symbols |= bit;
            if (atWordStart)
                m_wordStartSymbols |= bit;
            // Records each combination of classes: "s0" sets both s-0 and s-anyDigit, so a spec
            // with either form finds its pair.
            for (int j = 0; j < previousCount; ++j) {
                const int pair = pairOf(previous[j], current[k]);
                set(m_pairs, pair);
                if (previousAtWordStart)
                    set(m_wordStartPairs, pair);
            }
        }
        std::copy(current, current + 2, previous);
        previousCount = currentCount;
        previousAtWordStart = atWordStart;
    }
}

bool LiteralIndex::mayOccur(const RequiredLiteral& literal) const
{
    const auto& symbols = literal.symbols;
    if (symbols.size() == 1) {
        const quint64 bit = quint64(1) << symbols[0];
        return (literal.atWordStart ? m_wordStartSymbols : m_symbols) & bit;
    }
    // Necessary but not sufficient: "ab bc" holds both pairs of "abc" without containing it.
    for (size_t i = 0; i + 1 < symbols.size(); ++i) {
        const int pair = pairOf(symbols[i], symbols[i + 1]);
        if (!test(i == 0 && literal.atWordStart ? m_wordStartPairs : m_pairs, pair))
            return false;
    }
    return true;
}

// The caller must leave room for the whole piece after position; occursFrom does so through its
// upper bound.
bool LiteralIndex::matchesAt(const RequiredLiteral& literal, qsizetype position) const
{
    if (literal.atWordStart && position > 0 && m_units[position - 1].wordChar)
        return false;
    for (size_t k = 0; k < literal.symbols.size(); ++k) {
        const Unit& unit = m_units[position + qsizetype(k)];
        const int symbol = literal.symbols[k];
        if (symbol == LiteralSymbols::anyDigit ? !unit.digit : unit.symbol != symbol)
            return false;
    }
    return true;
}

bool LiteralIndex::occursFrom(const RequiredLiteral& literal, qsizetype from) const
{
    // Negative when the piece is longer than the text, so the loop does not run and the answer is
    // no.
    const qsizetype last = m_units.size() - qsizetype(literal.symbols.size());
    for (qsizetype position = from; position <= last; ++position) {
        if (matchesAt(literal, position))
            return true;
    }
    return false;
}

} // namespace FilenameParser
