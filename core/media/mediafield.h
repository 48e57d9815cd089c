// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The fields a template can name, in the order the user sees them. The case names are the
// Italian placeholder names, so they are also the raw values.
enum class MediaField {
    titolo,
    anno,
    stagione,
    episodio,
    titoloepisodio,
    risoluzione,
    sorgente,
    hdr,
    video,
    bit,
    audio,
    canali,
    lingua,
    lingue,
    sottotitoli,
    edizione,
    gruppo,
    originale,
};

namespace MediaFields {

inline constexpr int count = 18;

// Every case, in declaration order.
const std::array<MediaField, count>& allCases();

QString rawValue(MediaField field);
inline QString id(MediaField field)
{
    return rawValue(field);
}
// Accepts exactly the 18 raw values, case-sensitive.
std::optional<MediaField> fromRawValue(QStringView text);

// Interface texts, translated for the running interface language.
QString label(MediaField field);
QString help(MediaField field);
// The Italian source texts behind label() and help().
const char* labelSource(MediaField field);
const char* helpSource(MediaField field);

// Everything but the first audio language and the original name can be typed in.
bool isEditable(MediaField field);

} // namespace MediaFields

size_t qHash(MediaField field, size_t seed = 0) noexcept;

// Where a value came from.
enum class ValueOrigin {
    name,
    file,
    manual,
};

inline size_t qHash(ValueOrigin origin, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(origin), seed);
}
