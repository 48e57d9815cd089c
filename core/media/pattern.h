// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRegularExpression>
#include <QStringView>
#include <array>

struct pcre2_real_code_16;

namespace FilenameParser {

// Where a match and its capture groups lie in the subject, as offsets; nothing is copied.
class PatternMatch
{
public:
    // The whole match and up to seven groups.
    static constexpr int maxGroups = 8;

    // -1 for a group that took no part.
    qsizetype start(int group) const { return m_offsets[size_t(2 * group)]; }
    qsizetype end(int group) const { return m_offsets[size_t(2 * group + 1)]; }
    qsizetype length(int group) const { return end(group) - start(group); }
    // Empty for a group that took no part or that the pattern does not have.
    QStringView captured(QStringView subject, int group) const
    {
        return group < m_count && start(group) >= 0 ? subject.sliced(start(group), length(group)) : QStringView();
    }

private:
    friend class Pattern;
    friend class WordPattern;
    std::array<qsizetype, 2 * maxGroups> m_offsets{};
    int m_count = 0;
};

// A regular expression run by PCRE2 directly, with match data the thread keeps: the wrapper's
// match objects and captured texts cost more than most searches of a short name. It is compiled
// from a QRegularExpression with the same options and matched as that one matches, so both find
// the same matches.
class Pattern
{
public:
    Pattern() = default;
    explicit Pattern(const QRegularExpression& regex);
    // anchored: every match starts where the search starts, as if the pattern began with "\\G".
    Pattern(const QString& pattern, QRegularExpression::PatternOptions options, bool anchored = false);
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    Pattern(Pattern&& other) noexcept;
    Pattern& operator=(Pattern&& other) noexcept;
    ~Pattern();

    // The first match that starts at or after from (lookbehinds see what precedes it), as
    // QRegularExpression::match with DontCheckSubjectStringMatchOption finds it: the subject must
    // be valid UTF-16.
    bool match(QStringView subject, qsizetype from, PatternMatch& found) const;

    int captureCount() const { return m_captureCount; }

private:
    pcre2_real_code_16* m_code = nullptr;
    int m_captureCount = 0;
    bool m_jit = false;
    bool m_anchored = false;
};

} // namespace FilenameParser
