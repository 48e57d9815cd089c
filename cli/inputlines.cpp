// SPDX-License-Identifier: GPL-3.0-or-later

#include "inputlines.h"

#include "commandline.h"
#include "common/bytetext.h"

#include <QByteArray>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void decodeUtf8Into(QString& text, QByteArrayView bytes)
{
    // No more units than bytes: room for them all, in the memory text has when it is its own.
    const qsizetype size = bytes.size();
    if (text.isDetached() && text.capacity() >= size)
        text.resize(size);
    else
        text = QString(size, Qt::Uninitialized);
    auto* const first = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = first;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = 0;
    // Bytes from here to i were ASCII, each its unit: the last few bytes are widened sixteen at
    // once with some of those before them, written again as they were.
    qsizetype asciiFrom = 0;
    while (i < size) {
#if defined(__SSE2__)
        // Most of a name is ASCII: sixteen bytes at once become their units. Other characters
        // tend to follow each other, and are not tried that way.
        const __m128i zero = _mm_setzero_si128();
        while (i < size && data[i] < 0x80 && (size - i >= 16 || size - asciiFrom >= 16)) {
            const qsizetype again = std::max<qsizetype>(16 - (size - i), 0);
            const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i - again));
            char16_t* const to = out - again;
            // Units, one for each byte: the bytes from the first that is not ASCII on are written
            // again below.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(sixteen, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(sixteen, zero));
            const auto high = static_cast<unsigned>(_mm_movemask_epi8(sixteen));
            const qsizetype ascii = high == 0 ? 16 : std::countr_zero(high);
            out = to + ascii;
            i += ascii - again;
            if (ascii < 16)
                break;
        }
        if (i == size)
            break;
#endif
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        // Each maximal ill-formed subsequence becomes one U+FFFD, the practice Unicode recommends
        // (and so also what Python and Swift do); a byte order mark is kept like any other
        // character.
        const ByteText::Utf8Step step = ByteText::utf8Step(data, size, i);
        if (step.valid && step.codePoint > 0xFFFF) {
            *out++ = QChar::highSurrogate(step.codePoint);
            *out++ = QChar::lowSurrogate(step.codePoint);
        } else if (step.valid) {
            *out++ = char16_t(step.codePoint);
        } else {
            *out++ = char16_t(QChar::ReplacementCharacter);
        }
        i += step.length;
        asciiFrom = i;
    }
    // ASCII has as many units as bytes: the size is right already.
    if (out - first != size)
        text.resize(out - first);
}

QString decodeUtf8(QByteArrayView bytes)
{
    QString text;
    decodeUtf8Into(text, bytes);
    return text;
}

bool forEachInputLine(std::FILE* stream, const std::function<bool(const QString&)>& handle)
{
    QByteArray pending;
    char chunk[1 << 16];
    auto emitLine
        = [&](const char* data, qsizetype length) { return handle(decodeUtf8(QByteArrayView(data, length))); };
    while (true) {
        const size_t read = std::fread(chunk, 1, sizeof chunk, stream);
        if (read == 0)
            break;
        pending.append(chunk, static_cast<qsizetype>(read));
        qsizetype start = 0;
        while (true) {
            const qsizetype newline = pending.indexOf('\n', start);
            if (newline < 0)
                break;
            if (!emitLine(pending.constData() + start, newline - start))
                return true;
            start = newline + 1;
        }
        pending.remove(0, start);
    }
    if (std::ferror(stream))
        return false;
    // A last line without its line end is still a line.
    if (!pending.isEmpty())
        emitLine(pending.constData(), pending.size());
    return true;
}

bool forEachInputBlock(int descriptor, const std::function<bool(const QByteArray& block, qsizetype length)>& handle)
{
    constexpr qsizetype readSize = 1 << 18;
    QByteArray pending;
    while (true) {
        const qsizetype used = pending.size();
        pending.resize(used + readSize);
        ssize_t got = 0;
        do {
            got = ::read(descriptor, pending.data() + used, static_cast<size_t>(readSize));
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            return false;
        pending.resize(used + got);
        if (got == 0)
            break;
        // Only the bytes just read can hold the last line end: a long line is not searched again.
        const qsizetype newline = QByteArrayView(pending).sliced(used).lastIndexOf('\n');
        if (newline < 0)
            continue;
        const qsizetype length = used + newline + 1;
        // The block goes to the caller, who may keep it; what follows its last line starts anew.
        QByteArray block = std::move(pending);
        pending = QByteArray(block.constData() + length, block.size() - length);
        if (!handle(block, length))
            return true;
    }
    // A last line without its line end is still a line.
    if (!pending.isEmpty()) {
        pending.append('\n');
        handle(pending, pending.size());
    }
    return true;
}

bool forEachInput(const QStringList& operands, const std::function<bool(const QString&)>& handle)
{
    if (!operands.isEmpty()) {
        for (const QString& operand : operands) {
            if (!handle(operand))
                break;
        }
        return true;
    }
    if (forEachInputLine(stdin, handle))
        return true;
    CommandLine::printError(
        CommandLine::tr("non è stato possibile leggere lo standard input: %1").arg(qt_error_string(errno)));
    return false;
}
