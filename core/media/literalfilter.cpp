// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/literalfilter.h"

#include <QList>
#include <QString>

namespace FilenameParser {

// Parses a rule's literal text into alternatives of symbol runs: "*#x##" clears m_startsMatches
// and leaves one alternative with one literal, the symbols 37, 23, 37, 37.
LiteralFilter::LiteralFilter(QLatin1StringView literals)
{
    m_startsMatches = !literals.startsWith(u'*');
    const QString text(m_startsMatches ? literals : literals.sliced(1));
    // Empty parts are kept here, so "ab|" adds an alternative without literals, which lets every
    // text through.
    for (const auto alternative : QStringView(text).split(u'|')) {
        std::vector<RequiredLiteral> parsed;
        for (auto piece : alternative.split(u' ', Qt::SkipEmptyParts)) {
            RequiredLiteral literal;
            if (piece.startsWith(u'^')) {
                literal.atWordStart = true;
                piece = piece.sliced(1);
            }
            // LiteralScanner packs a literal's number times 16 plus the units read, so a length
            // must stay below 16.
            Q_ASSERT(piece.size() > 0 && piece.size() <= RequiredLiteral::maxLength);
            for (const QChar c : piece) {
                const int symbol = c == u'#' ? LiteralSymbols::anyDigit : LiteralSymbols::of(c.unicode());
                Q_ASSERT(symbol >= 0);
                literal.symbols[size_t(literal.length++)] = qint8(symbol);
            }
            parsed.push_back(literal);
        }
        m_alternatives.push_back(std::move(parsed));
    }
}

} // namespace FilenameParser
