// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

// Bytes from the system (command-line words, file names) that should be UTF-8.
namespace ByteText {

// What the UTF-8 bytes at data[i] (i < size) hold: a whole sequence and the code point it encodes,
// or, when none starts there, the bytes that make up its maximal ill-formed subsequence (the lead
// byte and the continuation bytes that still fitted), which a reader replaces by one U+FFFD.
struct Utf8Step
{
    qsizetype length = 0;
    char32_t codePoint = 0;
    bool valid = false;
};

// Inline: the command line decodes every name it reads with it.
inline Utf8Step utf8Step(const unsigned char* data, qsizetype size, qsizetype i)
{
    const unsigned char lead = data[i];
    if (lead < 0x80)
        return {1, lead, true};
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
    if (length == 0)
        return {1, 0, false};
    auto codePoint = char32_t(lead & (0xFF >> (length + 1)));
    for (qsizetype k = 1; k < length; ++k) {
        const unsigned char lowest = k == 1 ? low : 0x80;
        const unsigned char highest = k == 1 ? high : 0xBF;
        if (i + k >= size || data[i + k] < lowest || data[i + k] > highest)
            return {k, 0, false};
        codePoint = (codePoint << 6) | char32_t(data[i + k] & 0x3F);
    }
    return {length, codePoint, true};
}

bool isValidUtf8(QByteArrayView bytes);

// The bytes as a message shows them: valid UTF-8 as it is, every other byte and every control
// character as \xHH, so that a message stays one readable line.
QString displayed(QByteArrayView bytes);

} // namespace ByteText
