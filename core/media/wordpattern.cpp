// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/wordpattern.h"

namespace FilenameParser {

namespace {

constexpr char16_t kelvinSign = 0x212A;
constexpr char16_t longS = 0x017F;

// The unit as an ASCII lower-case letter or digit it matches without regard to case (KELVIN SIGN
// and LATIN SMALL LETTER LONG S match "k" and "s"), 0 for another ASCII unit, -1 for any other.
int folded(char16_t c)
{
    if (c < 0x80) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            return c;
        if (c >= u'A' && c <= u'Z')
            return c - u'A' + u'a';
        return 0;
    }
    if (c == kelvinSign)
        return 'k';
    if (c == longS)
        return 's';
    return -1;
}

// Where words starting with the ASCII lower-case letter or digit c are listed.
size_t firstIndex(int c)
{
    return c <= '9' ? size_t(c - '0') : size_t(10 + c - 'a');
}

} // namespace

std::optional<WordPattern> WordPattern::fromBody(QStringView body, After after)
{
    WordPattern pattern;
    pattern.m_after = after;
    for (QStringView word : body.split(u'|')) {
        std::string folding;
        while (!word.isEmpty()) {
            // A separator that may stand between two letters or digits: either one or none, for
            // the next unit is then a letter or digit, never a separator.
            if (word.startsWith(u"[ ._-]?") || word.startsWith(u"[ ._]?")) {
                const bool dash = word.startsWith(u"[ ._-]?");
                if (folding.empty() || folding.back() == separatorOrDash || folding.back() == separator)
                    return std::nullopt;
                folding += dash ? separatorOrDash : separator;
                word = word.sliced(dash ? 7 : 6);
                continue;
            }
            const char16_t c = word.front().unicode();
            const int f = c == kelvinSign || c == longS ? 0 : folded(c);
            if (f <= 0)
                return std::nullopt;
            folding += char(f);
            word = word.sliced(1);
        }
        if (folding.empty() || folding.back() == separatorOrDash || folding.back() == separator)
            return std::nullopt;
        pattern.m_words.push_back(std::move(folding));
    }
    for (size_t k = 0; k < pattern.m_words.size(); ++k)
        pattern.m_byFirst[firstIndex(pattern.m_words[k][0])].push_back(k);
    return pattern;
}

WordPattern::Result WordPattern::matchAt(QStringView text, qsizetype at, PatternMatch& found) const
{
    const qsizetype size = text.size();
    if (at < 0 || at > size)
        return Result::noMatch;
    if (at > 0) {
        const int before = folded(text[at - 1].unicode());
        if (before < 0)
            return Result::unknown;
        if (before > 0)
            return Result::noMatch;
    }
    if (at == size)
        return Result::noMatch;
    // Only the words that start with the unit there may stand there, and they are tried in order.
    const int first = folded(text[at].unicode());
    if (first < 0)
        return Result::unknown;
    if (first == 0)
        return Result::noMatch;
    for (const size_t listed : m_byFirst[firstIndex(first)]) {
        const std::string& word = m_words[listed];
        qsizetype end = at;
        bool same = true;
        for (size_t k = 0; k < word.size() && same; ++k) {
            if (word[k] == separatorOrDash || word[k] == separator) {
                const char16_t c = end < size ? text[end].unicode() : 0;
                if (c == u' ' || c == u'.' || c == u'_' || (c == u'-' && word[k] == separatorOrDash))
                    ++end;
                continue;
            }
            if (end == size) {
                same = false;
                break;
            }
            const int c = folded(text[end].unicode());
            if (c < 0)
                return Result::unknown;
            same = c == word[k];
            ++end;
        }
        if (!same)
            continue;
        const qsizetype length = end - at;
        if (at + length < size) {
            const int next = folded(text[at + length].unicode());
            const bool digit = next >= '0' && next <= '9';
            if (m_after == After::noDigit) {
                // Only the ten ASCII digits are digits here, whatever their case.
                const char16_t c = text[at + length].unicode();
                if (c >= u'0' && c <= u'9')
                    continue;
            } else {
                if (next < 0)
                    return Result::unknown;
                if (next > 0 && (m_after == After::noLetterOrDigit || !digit))
                    continue;
            }
        }
        found.m_count = 1;
        found.m_offsets[0] = at;
        found.m_offsets[1] = at + length;
        return Result::match;
    }
    return Result::noMatch;
}

} // namespace FilenameParser
