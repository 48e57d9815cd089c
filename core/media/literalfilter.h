// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QtGlobal>
#include <array>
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
};

// Alternatives, each a list of literals that must all occur. "^ac 3|^dd": alternatives split at
// "|", literals at " ", "^" marks the start of a word and "#" a digit of any script. Every match
// starts where the first literal of an alternative does, unless the list starts with "*": "*#x##"
// (a match of "Ep1x02" starts before its literal). LiteralScanner finds them in a text.
class LiteralFilter
{
public:
    LiteralFilter() = default;
    explicit LiteralFilter(QLatin1StringView literals);

    // Whether every match starts where the first literal of one of the alternatives starts.
    bool startsMatches() const { return m_startsMatches; }

    // No alternative at all, or an empty one, lets every text through.
    const std::vector<std::vector<RequiredLiteral>>& alternatives() const { return m_alternatives; }

private:
    std::vector<std::vector<RequiredLiteral>> m_alternatives;
    bool m_startsMatches = true;
};

} // namespace FilenameParser
