// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/keyhash.h"

#include <QString>
#include <algorithm>

namespace KeyHash {

namespace {

// Odd, so that every power of it is odd too.
constexpr quint64 base = 0x9E3779B97F4A7C15ULL;
// Stands for every character outside ASCII in a coarse key.
constexpr char16_t other = 0xFFFF;

char16_t asciiLower(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
}

void add(Hash& hash, char16_t unit)
{
    hash.value = hash.value * base + unit;
    hash.power *= base;
}

void add(Hash& hash, const char* ascii)
{
    for (; *ascii; ++ascii)
        add(hash, char16_t(*ascii));
}

// The characters outside ASCII that letter case, in some file system's way, turns into ASCII
// letters (after canonical decomposition, which gives the others their ASCII letters already).
bool addAsciiLetters(Hash& hash, char16_t unit)
{
    switch (unit) {
    case 0x00DF: // ß
    case 0x1E9E: // ẞ
        add(hash, "ss");
        return true;
    case 0x0130: // İ folds to i and a combining dot
        add(hash, 'i');
        add(hash, other);
        return true;
    case 0x0131: // ı, whose upper case is I
        add(hash, 'i');
        return true;
    case 0x0149: // ŉ folds to ʼn
        add(hash, other);
        add(hash, 'n');
        return true;
    case 0x1E9A: // ẚ folds to aʾ
        add(hash, 'a');
        add(hash, other);
        return true;
    case 0x017F: // ſ
        add(hash, 's');
        return true;
    case 0x212A: // Kelvin sign
        add(hash, 'k');
        return true;
    case 0xFB00:
        add(hash, "ff");
        return true;
    case 0xFB01:
        add(hash, "fi");
        return true;
    case 0xFB02:
        add(hash, "fl");
        return true;
    case 0xFB03:
        add(hash, "ffi");
        return true;
    case 0xFB04:
        add(hash, "ffl");
        return true;
    case 0xFB05:
    case 0xFB06:
        add(hash, "st");
        return true;
    default:
        return false;
    }
}

} // namespace

Hash of(QStringView text)
{
    Hash hash;
    for (const QChar c : text)
        add(hash, c.unicode());
    return hash;
}

Hash ofAsciiKey(QStringView text)
{
    Hash hash;
    for (const QChar c : text)
        add(hash, asciiLower(c.unicode()));
    return hash;
}

namespace {

// Adds a unit as its canonical decomposition reads, as far as it goes; false at a surrogate, which
// is left to the normalization. Decomposition also puts combining marks in order, but every mark is
// the same character of a coarse key, so that order changes nothing.
bool addDecomposed(Hash& hash, char16_t unit, int depth = 0)
{
    if (unit < 0x80) {
        add(hash, asciiLower(unit));
        return true;
    }
    if (QChar::isSurrogate(unit))
        return false;
    if (QChar::decompositionTag(unit) == QChar::Canonical) {
        const QString parts = QChar::decomposition(unit);
        return depth < 4 && std::all_of(parts.begin(), parts.end(), [&](QChar part) {
            return addDecomposed(hash, part.unicode(), depth + 1);
        });
    }
    if (!addAsciiLetters(hash, unit))
        add(hash, other);
    return true;
}

} // namespace

Hash ofCoarseKey(QStringView text)
{
    if (QtPrivate::isAscii(text))
        return ofAsciiKey(text);
    // Unit by unit, without making the decomposed text, unless there are surrogates.
    Hash read;
    if (std::all_of(text.begin(), text.end(), [&](QChar c) { return addDecomposed(read, c.unicode()); }))
        return read;
    // Decomposed, so that é and e with a combining accent both give e and one other character.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    Hash hash;
    for (const QChar c : decomposed) {
        const char16_t unit = c.unicode();
        if (unit < 0x80)
            add(hash, asciiLower(unit));
        else if (!addAsciiLetters(hash, unit))
            add(hash, other);
    }
    return hash;
}

quint64 mixed(quint64 hash)
{
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 33);
}

} // namespace KeyHash
