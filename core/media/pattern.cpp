// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/pattern.h"

// Must come before pcre2.h: it makes the unsuffixed pcre2 names mean the 16-bit library, whose
// code units are those of QString, so match offsets index a QStringView directly.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#include <utility>

namespace FilenameParser {

namespace {

// The match data, and the JIT stack QRegularExpression would grow to, kept by each thread.
struct ThreadMatchData
{
    // The match data has room for maxGroups pairs of offsets: the whole match and seven groups.
    ThreadMatchData()
        : data(pcre2_match_data_create(PatternMatch::maxGroups, nullptr))
        , context(pcre2_match_context_create(nullptr))
        , stack(pcre2_jit_stack_create(32 * 1024, 512 * 1024, nullptr))
    {
        // With no callback, the last argument is the stack itself. The context only points to it,
        // so both must live as long as searches use them.
        pcre2_jit_stack_assign(context, nullptr, stack);
    }
    ~ThreadMatchData()
    {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
    }
    // The pointers are owned; a copy would free them a second time.
    ThreadMatchData(const ThreadMatchData&) = delete;
    ThreadMatchData& operator=(const ThreadMatchData&) = delete;

    pcre2_match_data* data;
    pcre2_match_context* context;
    pcre2_jit_stack* stack;
};

ThreadMatchData& threadMatchData()
{
    // Made at a thread's first search and freed when the thread ends. Every Pattern searched on
    // the thread shares it, so a result must be copied out before the next search.
    thread_local ThreadMatchData matchData;
    return matchData;
}

// The options QRegularExpression gives PCRE2 for these of its own.
uint32_t compileOptions(QRegularExpression::PatternOptions options)
{
    uint32_t result = PCRE2_UTF;
    if (options.testFlag(QRegularExpression::CaseInsensitiveOption))
        result |= PCRE2_CASELESS;
    if (options.testFlag(QRegularExpression::DotMatchesEverythingOption))
        result |= PCRE2_DOTALL;
    if (options.testFlag(QRegularExpression::MultilineOption))
        result |= PCRE2_MULTILINE;
    if (options.testFlag(QRegularExpression::ExtendedPatternSyntaxOption))
        result |= PCRE2_EXTENDED;
    if (options.testFlag(QRegularExpression::InvertedGreedinessOption))
        result |= PCRE2_UNGREEDY;
    if (options.testFlag(QRegularExpression::DontCaptureOption))
        result |= PCRE2_NO_AUTO_CAPTURE;
    if (options.testFlag(QRegularExpression::UseUnicodePropertiesOption))
        result |= PCRE2_UCP;
    return result;
}

} // namespace

Pattern::Pattern(const QRegularExpression& regex)
    : Pattern(regex.pattern(), regex.patternOptions())
{ }

Pattern::Pattern(const QString& source, QRegularExpression::PatternOptions options, bool anchored)
{
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.utf16()), PCRE2_SIZE(source.size()),
        compileOptions(options) | (anchored ? PCRE2_ANCHORED : 0), &error, &errorOffset, nullptr);
    // A pattern that does not compile is a defect of the program, not of the input.
    Q_ASSERT_X(m_code, "Pattern", qPrintable(source));
    // m_code stays null, and match() then finds nothing.
    if (!m_code)
        return;
    m_anchored = anchored;
    uint32_t captures = 0;
    // The count leaves out the whole match, so seven groups are the most that fit in maxGroups.
    pcre2_pattern_info(m_code, PCRE2_INFO_CAPTURECOUNT, &captures);
    m_captureCount = int(captures);
    Q_ASSERT_X(m_captureCount < PatternMatch::maxGroups, "Pattern", qPrintable(source));
    // Without the JIT (a platform without it) the interpreter finds the same matches.
    m_jit = pcre2_jit_compile(m_code, PCRE2_JIT_COMPLETE) == 0;
}

// The source is left with no code: its destructor frees nothing and its match() finds nothing.
Pattern::Pattern(Pattern&& other) noexcept
    : m_code(std::exchange(other.m_code, nullptr))
    , m_captureCount(other.m_captureCount)
    , m_jit(other.m_jit)
    , m_anchored(other.m_anchored)
{ }

// Swapping hands the old code to other, whose destructor frees it; moving onto itself changes
// nothing.
Pattern& Pattern::operator=(Pattern&& other) noexcept
{
    std::swap(m_code, other.m_code);
    std::swap(m_captureCount, other.m_captureCount);
    std::swap(m_jit, other.m_jit);
    std::swap(m_anchored, other.m_anchored);
    return *this;
}

Pattern::~Pattern()
{
    pcre2_code_free(m_code);
}

bool Pattern::match(QStringView subject, qsizetype from, PatternMatch& found) const
{
    // from may equal the size, since an empty match can lie at the very end.
    if (!m_code || from < 0 || from > subject.size())
        return false;
    // No search finds a match that starts inside a pair of surrogates.
    if (m_anchored && from > 0 && from < subject.size() && subject[from].isLowSurrogate()
        && subject[from - 1].isHighSurrogate())
        return false;
    ThreadMatchData& matchData = threadMatchData();
    const auto text = reinterpret_cast<PCRE2_SPTR>(subject.utf16());
    const auto length = PCRE2_SIZE(subject.size());
    // pcre2_jit_match does no UTF check of its own, and the interpreter is told to skip it, so
    // both rely on valid UTF-16.
    const int result = m_jit
        ? pcre2_jit_match(m_code, text, length, PCRE2_SIZE(from), 0, matchData.data, matchData.context)
        : pcre2_match(m_code, text, length, PCRE2_SIZE(from), PCRE2_NO_UTF_CHECK, matchData.data, matchData.context);
    // No match, and any error of the search, is no match, as for QRegularExpression.
    if (result <= 0)
        return false;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(matchData.data);
    found.m_count = m_captureCount + 1;
    // Offsets lie in pairs: with two groups, m_count is 3 and six offsets are copied, group 2 at
    // indexes 4 and 5. Groups after the last one that matched are unset in PCRE2's array too, so
    // all can be read.
    for (int k = 0; k < 2 * found.m_count; ++k) {
        const PCRE2_SIZE offset = offsets[k];
        found.m_offsets[size_t(k)] = offset == PCRE2_UNSET ? -1 : qsizetype(offset);
    }
    return true;
}

} // namespace FilenameParser
