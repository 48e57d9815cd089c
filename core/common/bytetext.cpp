// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/bytetext.h"

#include <QByteArray>

namespace ByteText {

namespace {

// The length of the well-formed UTF-8 sequence at data[i], or 0 when none starts there.
qsizetype sequenceLength(const unsigned char* data, qsizetype size, qsizetype i)
{
    const Utf8Step step = utf8Step(data, size, i);
    return step.valid ? step.length : 0;
}

} // namespace

// Empty input is valid, as the loop never runs. Each step jumps over one whole sequence, so a
// continuation byte is only looked at as a lead when it is out of place.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = sequenceLength(data, bytes.size(), i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

QString displayed(QByteArrayView bytes)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    QByteArray shown;
    shown.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const qsizetype length = sequenceLength(data, size, i);
        // Only a one-byte sequence can be an ASCII control character, so the byte is not compared
        // unless the length is 1.
        const bool control = length == 1 && (data[i] < 0x20 || data[i] == 0x7F);
        if (length == 0 || control) {
            // Four characters without a terminator, hence the explicit size. A cut-off sequence is
            // escaped byte by byte: E2 82 before "a" becomes \xE2\x82a.
            const char escape[] = {'\\', 'x', hex[data[i] >> 4], hex[data[i] & 0xF]};
            shown.append(escape, sizeof escape);
            ++i;
        } else {
            shown.append(bytes.data() + i, length);
            i += length;
        }
    }
    return QString::fromUtf8(shown);
}

} // namespace ByteText
