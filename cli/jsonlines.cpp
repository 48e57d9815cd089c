// SPDX-License-Identifier: GPL-3.0-or-later

#include "jsonlines.h"

#include "standardoutput.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The room of a unit in its longest form ("\u001f").
constexpr qsizetype longestUnit = 6;

// Whether four units are ASCII that JSON takes as it is (no control character, quote or backslash),
// tested together, a 16-bit lane each: most of a name is.
Q_ALWAYS_INLINE bool fourPlainAscii(const char16_t* units)
{
    constexpr quint64 lanes = 0x0001000100010001;
    constexpr quint64 highBits = 0x0080 * lanes;
    quint64 four = 0;
    std::memcpy(&four, units, sizeof four);
    // Below 0x80: then no lane carries into the next in the sums that follow.
    if ((four & (0xFF80 * lanes)) != 0)
        return false;
    // At least 0x20: adding 0x60 reaches bit 7.
    if (((four + 0x60 * lanes) & highBits) != highBits)
        return false;
    // Neither '"' nor '\\': a lane that differs from it reaches bit 7 after adding 0x7f.
    const quint64 quote = four ^ (quint64('"') * lanes);
    const quint64 backslash = four ^ (quint64('\\') * lanes);
    return ((quote + 0x7F * lanes) & highBits) == highBits && ((backslash + 0x7F * lanes) & highBits) == highBits;
}

// Four plain units as their bytes.
Q_ALWAYS_INLINE void writeFour(char* out, const char16_t* units)
{
    out[0] = char(units[0]);
    out[1] = char(units[1]);
    out[2] = char(units[2]);
    out[3] = char(units[3]);
}

#if defined(__SSE2__)
// Eight units at once where the processor has the instructions for it: the number of them at the
// start that JSON takes as they are, after writing all eight as bytes to out (the caller keeps
// only that many).
Q_ALWAYS_INLINE int plainAsciiOfEight(const char16_t* units, char* out)
{
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(eight, _mm_set1_epi16(-0x80)), _mm_setzero_si128());
    // A signed comparison: units from 0x8000 on count as below 0x20 too, and are no ASCII anyway.
    const __m128i control = _mm_cmplt_epi16(eight, _mm_set1_epi16(0x20));
    const __m128i quote = _mm_cmpeq_epi16(eight, _mm_set1_epi16('"'));
    const __m128i backslash = _mm_cmpeq_epi16(eight, _mm_set1_epi16('\\'));
    const __m128i plain = _mm_andnot_si128(_mm_or_si128(control, _mm_or_si128(quote, backslash)), ascii);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(eight, eight));
    // Two bits a unit.
    return std::countr_one(static_cast<unsigned>(_mm_movemask_epi8(plain))) / 2;
}

// Sixteen units likewise, written as sixteen bytes. Packing saturates: a unit from 0x100 on
// becomes 0xFF and one from 0x8000 on 0, neither of which is plain, so the bytes alone tell.
Q_ALWAYS_INLINE int plainAsciiOfSixteen(const char16_t* units, char* out)
{
    const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    // Signed bytes: from 0x80 on they count as below 0x20.
    const __m128i special = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    return mask == 0 ? 16 : std::countr_zero(mask);
}
#endif

// Writes the plain units at the start of the text as their bytes, several at once, and returns
// how many there are; all of them when the text is plain, as most are. Small, for the calls it
// takes: a text that is not plain goes on with escapeUnits where this stopped.
qsizetype writePlainStart(char* out, const char16_t* text, qsizetype size)
{
    qsizetype done = 0;
#if defined(__SSE2__)
    for (; size - done >= 16; done += 16) {
        const int plain = plainAsciiOfSixteen(text + done, out + done);
        if (plain < 16)
            return done + plain;
    }
    if (size - done >= 8) {
        const int plain = plainAsciiOfEight(text + done, out + done);
        if (plain < 8)
            return done + plain;
        done += 8;
    }
    if (done == size)
        return size;
    if (size >= 8) {
        // The last eight, some of them written already.
        const qsizetype at = size - 8;
        return at + plainAsciiOfEight(text + at, out + at);
    }
#endif
    for (; size - done >= 4; done += 4) {
        if (!fourPlainAscii(text + done))
            break;
        writeFour(out + done, text + done);
    }
    if (done < size && size >= 4 && size - done < 4 && fourPlainAscii(text + size - 4)) {
        // The last four, some of them written already.
        writeFour(out + size - 4, text + size - 4);
        return size;
    }
    for (; done < size; ++done) {
        const char16_t c = text[done];
        if (c < 0x20 || c >= 0x80 || c == u'"' || c == u'\\')
            break;
        out[done] = char(c);
    }
    return done;
}

// Where escaping ended: in the output, and in the text.
struct Escaped
{
    char* out;
    const char16_t* unit;
};

// Writes units [unit, end) escaped at out, with room for longestUnit bytes a unit; a pair of
// surrogates may take its second unit from past end (up to textEnd). Out of line: the plain
// texts that most are do not pay for what it keeps ready.
Q_NEVER_INLINE Escaped escapeUnits(
    char* out, const char16_t* unit, const char16_t* const end, const char16_t* const textEnd)
{
    static constexpr char hex[] = "0123456789abcdef";
    // Units from here to unit were plain and are their bytes one for one: a last few units are
    // taken several at once with some of those before them, written again as they were.
    const char16_t* plainFrom = unit;
    while (unit < end) {
        const qsizetype left = end - unit;
        // Units beyond ASCII tend to follow each other: several at once are only tried from ASCII.
        const bool ascii = *unit < 0x80;
#if defined(__SSE2__)
        if (ascii && left >= 16) {
            const int plain = plainAsciiOfSixteen(unit, out);
            out += plain;
            unit += plain;
            if (plain == 16)
                continue;
        } else if (ascii && end - plainFrom >= 8) {
            const qsizetype again = std::max<qsizetype>(8 - left, 0);
            const int plain = plainAsciiOfEight(unit - again, out - again);
            out += plain - again;
            unit += plain - again;
            if (plain == 8)
                continue;
        } else
#endif
            if (ascii && end - plainFrom >= 4) {
            const qsizetype again = std::max<qsizetype>(4 - left, 0);
            const char16_t* const four = unit - again;
            if (fourPlainAscii(four)) {
                char* const to = out - again;
                writeFour(to, four);
                out = to + 4;
                unit = four + 4;
                continue;
            }
        }
        const char16_t c = *unit++;
        if (c < 0x80) {
            if (c >= 0x20 && c != u'"' && c != u'\\') {
                *out++ = char(c);
                continue;
            }
            *out++ = '\\';
            switch (c) {
            case u'"':
                *out++ = '"';
                break;
            case u'\\':
                *out++ = '\\';
                break;
            case u'\n':
                *out++ = 'n';
                break;
            case u'\r':
                *out++ = 'r';
                break;
            case u'\t':
                *out++ = 't';
                break;
            case u'\b':
                *out++ = 'b';
                break;
            case u'\f':
                *out++ = 'f';
                break;
            default:
                *out++ = 'u';
                *out++ = '0';
                *out++ = '0';
                *out++ = hex[c >> 4];
                *out++ = hex[c & 0xf];
            }
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && unit < textEnd && QChar::isLowSurrogate(*unit)) {
            // Two units, four bytes: within the room of the first, even past the block's end.
            const char32_t codePoint = QChar::surrogateToUcs4(c, *unit++);
            *out++ = char(0xF0 | (codePoint >> 18));
            *out++ = char(0x80 | ((codePoint >> 12) & 0x3F));
            *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
            *out++ = char(0x80 | (codePoint & 0x3F));
        } else {
            // A lone surrogate has no UTF-8 form; QString::toUtf8 writes "?" for it, and so
            // did every earlier version of these lines.
            *out++ = '?';
        }
        plainFrom = unit;
    }
    return {out, unit};
}

} // namespace

JsonLines::JsonLines(Destination destination)
    : JsonLines(destination, QByteArray())
{ }

JsonLines::JsonLines(Destination destination, QByteArray room)
    : m_buffer(std::move(room))
    , m_destination(destination)
{
    m_buffer.resize(std::max(m_buffer.capacity(), flushThreshold + 4096));
    m_end = m_buffer.data();
    m_limit = m_end + m_buffer.size();
}

JsonLines::~JsonLines()
{
    if (m_destination == Destination::standardOutput)
        flush();
}

void JsonLines::grow(qsizetype extra)
{
    const qsizetype used = size();
    m_buffer.resize(std::max(used + extra, 2 * m_buffer.size()));
    m_end = m_buffer.data() + used;
    m_limit = m_buffer.data() + m_buffer.size();
}

char* JsonLines::writeQuoted(char* out, const char16_t* text, qsizetype size)
{
    *out++ = '"';
    const qsizetype plain = writePlainStart(out, text, size);
    out += plain;
    if (plain < size)
        out = escapeUnits(out, text + plain, text + size, text + size).out;
    *out++ = '"';
    return out;
}

char* JsonLines::writeNumber(char* out, qint64 number)
{
    // Digits from the end of the first half of the buffer: the whole room is copied at once,
    // and only the number's length of it counts.
    char digits[2 * longestNumber] = {};
    char* const digitsEnd = digits + longestNumber;
    char* first = digitsEnd;
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
        *--first = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        *--first = '-';
    std::memcpy(out, first, longestNumber);
    return out + (digitsEnd - first);
}

void JsonLines::beginObject()
{
    separate();
    put('{');
    m_first = true;
}

void JsonLines::endNested()
{
    put('}');
    m_first = false;
}

void JsonLines::endObject()
{
    literal("}\n");
    endLine();
}

void JsonLines::key(QLatin1StringView name)
{
    char* out = tail(name.size() + 4);
    if (!m_first)
        *out++ = ',';
    *out++ = '"';
    std::memcpy(out, name.data(), static_cast<size_t>(name.size()));
    out += name.size();
    *out++ = '"';
    *out++ = ':';
    commit(out);
    // The value that follows belongs to this key.
    m_first = true;
}

void JsonLines::appendEscaped(QStringView text)
{
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    put('"');
    while (unit < end) {
        const char16_t* const blockEnd = unit + std::min<qsizetype>(end - unit, unitsPerBlock);
        const Escaped escaped = escapeUnits(tail((blockEnd - unit) * longestUnit), unit, blockEnd, end);
        commit(escaped.out);
        unit = escaped.unit;
    }
    put('"');
}

void JsonLines::string(const std::optional<QString>& text)
{
    if (text)
        string(QStringView(*text));
    else
        null();
}

void JsonLines::number(const std::optional<qint64>& number)
{
    if (!number) {
        null();
        return;
    }
    separate();
    commit(writeNumber(tail(longestNumber), *number));
}

void JsonLines::appendList(const QStringList& list)
{
    put('[');
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            put(',');
        quoted(list.at(i));
    }
    put(']');
}

void JsonLines::stringList(const QStringList& list)
{
    separate();
    appendList(list);
}

void JsonLines::boolean(bool value)
{
    separate();
    if (value)
        literal("true");
    else
        literal("false");
}

void JsonLines::null()
{
    separate();
    literal("null");
}

bool JsonLines::flush()
{
    StandardOutput::write(QByteArrayView(m_buffer.constData(), size()));
    m_end = m_buffer.data();
    return StandardOutput::flush();
}

QByteArray JsonLines::take()
{
    m_buffer.resize(size());
    QByteArray taken = std::move(m_buffer);
    m_buffer = QByteArray();
    m_end = m_limit = nullptr;
    m_first = true;
    return taken;
}
