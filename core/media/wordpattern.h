// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/pattern.h"

#include <QStringView>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace FilenameParser {

// A rule that is only a choice of words between bounds ("HEVC|AVC", "WEB[ ._-]?DL", no ASCII letter
// or digit on either side) compared unit by unit where it may start, instead of asking its pattern there.
class WordPattern
{
public:
    // What may not follow a word: an ASCII letter or digit, a letter, or a digit.
    enum class After { noLetterOrDigit, noLetter, noDigit };
    enum class Result { match, noMatch, unknown };

    // The words of a body made of ASCII letters and digits split at "|", with "[ ._-]?" or
    // "[ ._]?" between two of them, and nothing else.
    static std::optional<WordPattern> fromBody(QStringView body, After after);

    // What the pattern "(?<![A-Za-z0-9])(?:body)" with the bound after it, anchored at `at` and
    // ignoring case, finds there: the first word in order that stands there with its bound.
    // Unknown where a unit outside ASCII, but for the two that match "k" and "s", is in the way.
    Result matchAt(QStringView text, qsizetype at, PatternMatch& found) const;

private:
    // In a word, where one of those separators may stand.
    static constexpr char separatorOrDash = 1;
    static constexpr char separator = 2;

    std::vector<std::string> m_words;
    // The words by their first letter or digit ("0" to "9", then "a" to "z"), in their order.
    std::array<std::vector<size_t>, 36> m_byFirst;
    After m_after = After::noLetterOrDigit;
};

} // namespace FilenameParser
