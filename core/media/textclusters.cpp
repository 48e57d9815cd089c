// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/textclusters.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unicode/ubrk.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// ICU's character break iterator, opened once per thread. Qt's boundary finder is not used: it
// tailors clusters by script, cutting surrogate pairs and CR LF near Thai and Indic letters and
// giving a slice other clusters than the text it comes from.
class BreakIterator
{
public:
    ~BreakIterator()
    {
        if (m_iterator)
            ubrk_close(m_iterator);
    }

    bool open()
    {
        UErrorCode status = U_ZERO_ERROR;
        if (!m_iterator)
            m_iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        return m_iterator && U_SUCCESS(status);
    }

    UBreakIterator* forText(QStringView text)
    {
        UErrorCode status = U_ZERO_ERROR;
        if (!open())
            return nullptr;
        ubrk_setText(m_iterator, text.utf16(), int32_t(text.size()), &status);
        return U_FAILURE(status) ? nullptr : m_iterator;
    }

private:
    UBreakIterator* m_iterator = nullptr;
};

// Without ICU every code point is a character, CR LF and surrogate pairs kept whole.
QList<qsizetype> codePointBounds(QStringView text)
{
    QList<qsizetype> bounds{0};
    for (qsizetype i = 1; i < text.size(); ++i) {
        const bool pair = text[i - 1].isHighSurrogate() && text[i].isLowSurrogate();
        const bool lineEnd = text[i - 1] == u'\r' && text[i] == u'\n';
        if (!pair && !lineEnd)
            bounds.append(i);
    }
    if (bounds.last() != text.size())
        bounds.append(text.size());
    return bounds;
}

bool isLineEnd(QStringView text, qsizetype i)
{
    return text[i] == u'\r' && text[i + 1] == u'\n';
}

QList<qsizetype> graphemeBounds(QStringView text)
{
    thread_local BreakIterator breaks;
    if (text.size() >= std::numeric_limits<int32_t>::max() || !breaks.open())
        return codePointBounds(text);
    // Two units that stand alone (but CR LF) always have a boundary between them, and what
    // follows a boundary does not depend on what precedes it: only the stretches from a boundary
    // to the next such pair are given to the break iterator.
    const qsizetype size = text.size();
    auto alone = [&](qsizetype i) { return TextHelpers::standsAlone(text[i].unicode()); };
    // Written in place: a text has at most one bound more than units.
    QList<qsizetype> bounds(size + 1);
    qsizetype* bound = bounds.data();
    qsizetype count = 0;
    bound[count++] = 0;
    qsizetype i = 0;
    while (i < size) {
        if (alone(i) && (i + 1 == size || (alone(i + 1) && !isLineEnd(text, i)))) {
            bound[count++] = ++i;
            continue;
        }
        if (alone(i) && isLineEnd(text, i)) {
            // Nothing joins what follows a line feed.
            i += 2;
            bound[count++] = i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < size && !(alone(j - 1) && alone(j) && !isLineEnd(text, j - 1)))
            ++j;
        UBreakIterator* iterator = breaks.forText(text.sliced(i, j - i));
        if (!iterator)
            return codePointBounds(text);
        for (int32_t next = ubrk_following(iterator, 0); next != UBRK_DONE; next = ubrk_next(iterator))
            bound[count++] = i + next;
        if (bound[count - 1] != j)
            bound[count++] = j;
        i = j;
    }
    bounds.resize(count);
    return bounds;
}

// Four code units read as one number, to test them at once against a mask per unit.
quint64 fourUnits(const QChar* units)
{
    quint64 four;
    std::memcpy(&four, units, sizeof four);
    return four;
}

constexpr quint64 everyUnit(quint16 mask)
{
    return quint64(mask) * 0x0001000100010001u;
}

#if defined(__SSE2__)
__m128i eightUnits(const QChar* units)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
}

// The first of eight units for which a 16-bit comparison's result is set, or 8.
qsizetype firstSet(__m128i comparison)
{
    const unsigned mask = unsigned(_mm_movemask_epi8(comparison));
    return mask ? qCountTrailingZeroBits(mask) / 2 : 8;
}
#endif

// The first unit at or after from that is at least limit, or size: most names have none, and
// eight units are passed at a time where the machine can.
qsizetype firstAtLeast(const QChar* units, qsizetype from, qsizetype size, char16_t limit)
{
#if defined(__SSE2__)
    // A unit below the limit is zero once limit - 1 is taken from it, saturated at zero.
    const __m128i below = _mm_set1_epi16(short(limit - 1));
    for (; from + 8 <= size; from += 8) {
        const __m128i over = _mm_subs_epu16(eightUnits(units + from), below);
        if (const qsizetype k = firstSet(_mm_xor_si128(_mm_cmpeq_epi16(over, _mm_setzero_si128()), _mm_set1_epi16(-1)));
            k < 8)
            return from + k;
    }
#endif
    while (from < size && units[from].unicode() < limit)
        ++from;
    return from;
}

// The first surrogate at or after from, or size.
qsizetype firstSurrogate(const QChar* units, qsizetype from, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    for (; from + 8 <= size; from += 8) {
        if (const qsizetype k = firstSet(_mm_cmpeq_epi16(_mm_and_si128(eightUnits(units + from), mask), surrogate));
            k < 8)
            return from + k;
    }
#endif
    while (from < size && !units[from].isSurrogate())
        ++from;
    return from;
}

} // namespace

namespace TextHelpers {

qsizetype indexOfUnit(QStringView text, char16_t c, qsizetype from)
{
    const QChar* units = text.data();
    const qsizetype size = text.size();
#if defined(__SSE2__)
    for (const __m128i eight = _mm_set1_epi16(short(c)); from + 8 <= size; from += 8) {
        if (const qsizetype k = firstSet(_mm_cmpeq_epi16(eightUnits(units + from), eight)); k < 8)
            return from + k;
    }
#endif
    // Four units at a time until a group holds one that is c (whose difference is then zero).
    const quint64 pattern = everyUnit(c);
    for (; from + 4 <= size; from += 4) {
        const quint64 difference = fourUnits(units + from) ^ pattern;
        if ((difference - everyUnit(1)) & ~difference & everyUnit(0x8000))
            break;
    }
    for (; from < size; ++from) {
        if (units[from] == c)
            return from;
    }
    return -1;
}

qsizetype indexOfAnyUnit(QStringView text, char16_t a, char16_t b, char16_t c, qsizetype from)
{
    const QChar* units = text.data();
    const qsizetype size = text.size();
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(a));
    const __m128i second = _mm_set1_epi16(short(b));
    const __m128i third = _mm_set1_epi16(short(c));
    for (; from + 8 <= size; from += 8) {
        const __m128i eight = eightUnits(units + from);
        const __m128i found = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(eight, first), _mm_cmpeq_epi16(eight, second)), _mm_cmpeq_epi16(eight, third));
        if (const qsizetype k = firstSet(found); k < 8)
            return from + k;
    }
#endif
    for (; from < size; ++from) {
        const char16_t unit = units[from].unicode();
        if (unit == a || unit == b || unit == c)
            return from;
    }
    return -1;
}

bool hasOnlySimpleClusters(QStringView text)
{
    const QChar* units = text.data();
    const qsizetype size = text.size();
    // Past the first unit beyond U+02FF, the text is mostly of that script: read unit by unit.
    for (qsizetype i = firstAtLeast(units, 0, size, 0x300); i < size; ++i) {
        const char16_t c = units[i].unicode();
        if (c >= 0x300 && !standsAloneAbove0300(c))
            return false;
    }
    return true;
}

QString withoutLoneSurrogates(const QString& text)
{
    // Most names have no surrogate at all: one plain pass tells.
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    const qsizetype first = firstSurrogate(units, 0, size);
    if (first == size)
        return text;
    QString result = text;
    for (qsizetype i = first; i < size; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            result[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return result;
}

// Beyond U+0300: not a mark, format character, Hangul jamo, prepended or spacing sign, nor half of
// a surrogate pair. When unsure, say no.
bool standsAloneAbove0300(char16_t c)
{
    if (QChar::isSurrogate(c) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F)
        || (c >= 0xD7B0 && c <= 0xD7FF) || c == 0x0D4E || c == 0x0E33 || c == 0x0EB3 || c == 0xFF9E || c == 0xFF9F)
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

} // namespace TextHelpers

TextClusters::TextClusters(QStringView text)
    : TextClusters(text, TextHelpers::hasOnlySimpleClusters(text))
{ }

TextClusters::TextClusters(QStringView text, bool knownSimple)
    : m_text(text)
{
    if (knownSimple) {
        m_oneUnitEach = true;
        for (qsizetype i = TextHelpers::indexOfUnit(text, u'\r'); i >= 0 && i + 1 < text.size() && m_oneUnitEach; ++i)
            m_oneUnitEach = !(text[i] == u'\r' && text[i + 1] == u'\n');
        if (m_oneUnitEach)
            return;
        m_bounds.reserve(text.size() + 1);
        m_bounds.append(0);
        for (qsizetype i = 1; i <= text.size(); ++i) {
            if (i < text.size() && text[i - 1] == u'\r' && text[i] == u'\n')
                continue;
            m_bounds.append(i);
        }
        return;
    }
    m_bounds = graphemeBounds(text);
}

qsizetype TextClusters::clusterAt(qsizetype offset) const
{
    if (m_oneUnitEach)
        return offset >= 0 && offset < m_text.size() ? offset : -1;
    const auto it = std::lower_bound(m_bounds.cbegin(), m_bounds.cend(), offset);
    if (it == m_bounds.cend() || *it != offset || offset == m_text.size())
        return -1;
    return it - m_bounds.cbegin();
}

TextClusters TextClusters::part(qsizetype from, qsizetype to) const
{
    const QStringView slice = m_text.sliced(from, to - from);
    if (m_oneUnitEach) {
        // No CR LF in the text, none in a part of it.
        TextClusters clusters;
        clusters.m_text = slice;
        clusters.m_oneUnitEach = true;
        return clusters;
    }
    // Half a surrogate pair is another character than the pair.
    auto splitsPair = [&](qsizetype p) {
        return p > 0 && p < m_text.size() && m_text[p - 1].isHighSurrogate() && m_text[p].isLowSurrogate();
    };
    if ((clusterAt(from) < 0 && from != m_text.size()) || splitsPair(from) || splitsPair(to))
        return TextClusters(slice);
    QList<qsizetype> bounds{0};
    for (qsizetype k = clusterAt(from); k >= 0 && k < count() && end(k) < to; ++k)
        bounds.append(end(k) - from);
    if (bounds.last() != slice.size())
        bounds.append(slice.size());
    return fromBounds(slice, std::move(bounds));
}

TextClusters TextClusters::fromBounds(QStringView text, QList<qsizetype> bounds)
{
    TextClusters clusters;
    clusters.m_text = text;
    clusters.m_bounds = std::move(bounds);
    return clusters;
}
