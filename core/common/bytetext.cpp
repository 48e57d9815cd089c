// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/bytetext.h"

#include <QByteArray>

namespace ByteText {

namespace {

// The length of the well-formed UTF-8 sequence at data[i], or 0 when none starts there.
qsizetype sequenceLength(const unsigned char* data, qsizetype size, qsizetype i)
{
    const unsigned char lead = data[i];
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || i + length > size)
        return 0;
    for (qsizetype k = 1; k < length; ++k) {
        const unsigned char lowest = k == 1 ? low : 0x80;
        const unsigned char highest = k == 1 ? high : 0xBF;
        if (data[i + k] < lowest || data[i + k] > highest)
            return 0;
    }
    return length;
}

} // namespace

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
        const bool control = length == 1 && (data[i] < 0x20 || data[i] == 0x7F);
        if (length == 0 || control) {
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
