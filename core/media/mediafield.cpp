// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/mediafield.h"

#include <QCoreApplication>
#include <QHashFunctions>

namespace {

// Ties each field to its raw name and its Italian interface texts in one constant table, from
// which all the functions below but isEditable() get their answers. Lookups by field use the
// enum's number as the row index, so the rows must stand in declaration order; fromRawValue() goes
// the other way and searches the rows. Labels and help texts are stored untranslated and
// translated on each call, so they follow a change of the interface language.
struct FieldRow
{
    MediaField field;
    // UTF-16 and ended by a zero unit, which is how its readers find the length.
    const char16_t* rawValue;
    // The Italian source text, which is also the key for the translation.
    const char* label;
    const char* help;
};

// One row per field, in declaration order.
// clang-format off
constexpr std::array<FieldRow, MediaFields::count> fieldTable{{
    {MediaField::titolo, u"titolo", QT_TRANSLATE_NOOP("MediaField", "Titolo"),
     QT_TRANSLATE_NOOP("MediaField", "Titolo del film o della serie, dal nome del file. Es. Il Faro-Fantasma")},
    {MediaField::anno, u"anno", QT_TRANSLATE_NOOP("MediaField", "Anno"),
     QT_TRANSLATE_NOOP("MediaField", "Anno di uscita, dal nome del file. Es. 2011")},
    {MediaField::stagione, u"stagione", QT_TRANSLATE_NOOP("MediaField", "Stagione"),
     QT_TRANSLATE_NOOP("MediaField", "Numero di stagione su due cifre. Es. 01")},
    {MediaField::episodio, u"episodio", QT_TRANSLATE_NOOP("MediaField", "Episodio"),
     QT_TRANSLATE_NOOP("MediaField", "Numero di episodio su due cifre. Es. 03")},
    {MediaField::titoloepisodio, u"titoloepisodio", QT_TRANSLATE_NOOP("MediaField", "Titolo dell'episodio"),
     QT_TRANSLATE_NOOP("MediaField",
                       "Titolo dell'episodio, dal nome del file o dai suoi metadati. Es. La notte del faro")},
    {MediaField::risoluzione, u"risoluzione", QT_TRANSLATE_NOOP("MediaField", "Risoluzione"),
     QT_TRANSLATE_NOOP("MediaField", "Risoluzione verticale. Es. 2160p, 1080p")},
    {MediaField::sorgente, u"sorgente", QT_TRANSLATE_NOOP("MediaField", "Sorgente"),
     QT_TRANSLATE_NOOP("MediaField", "Da dove viene il video. Es. BDRip, WEB-DL, BluRay")},
    {MediaField::hdr, u"hdr", QT_TRANSLATE_NOOP("MediaField", "HDR"),
     QT_TRANSLATE_NOOP("MediaField", "Formato HDR, se c'è. Es. HDR, HDR10+, DV")},
    {MediaField::video, u"video", QT_TRANSLATE_NOOP("MediaField", "Codec video"),
     QT_TRANSLATE_NOOP("MediaField", "Codec video. Es. x265, H264, AV1")},
    {MediaField::bit, u"bit", QT_TRANSLATE_NOOP("MediaField", "Profondità colore"),
     QT_TRANSLATE_NOOP("MediaField", "Profondità colore, se indicata. Es. 10bit")},
    {MediaField::audio, u"audio", QT_TRANSLATE_NOOP("MediaField", "Codec audio"),
     QT_TRANSLATE_NOOP("MediaField", "Codec della traccia audio principale. Es. AC3, DTS-HD MA")},
    {MediaField::canali, u"canali", QT_TRANSLATE_NOOP("MediaField", "Canali audio"),
     QT_TRANSLATE_NOOP("MediaField", "Canali della traccia audio principale. Es. 5.1")},
    {MediaField::lingua, u"lingua", QT_TRANSLATE_NOOP("MediaField", "Prima lingua"),
     QT_TRANSLATE_NOOP("MediaField", "Lingua della prima traccia audio. Es. ita")},
    {MediaField::lingue, u"lingue", QT_TRANSLATE_NOOP("MediaField", "Lingue audio"),
     QT_TRANSLATE_NOOP("MediaField", "Lingue di tutte le tracce audio. Es. ita eng")},
    {MediaField::sottotitoli, u"sottotitoli", QT_TRANSLATE_NOOP("MediaField", "Sottotitoli"),
     QT_TRANSLATE_NOOP("MediaField", "Lingue dei sottotitoli. Es. ita eng")},
    {MediaField::edizione, u"edizione", QT_TRANSLATE_NOOP("MediaField", "Edizione"),
     QT_TRANSLATE_NOOP("MediaField", "Edizione particolare. Es. Extended, Remastered")},
    {MediaField::gruppo, u"gruppo", QT_TRANSLATE_NOOP("MediaField", "Gruppo"),
     QT_TRANSLATE_NOOP("MediaField", "Gruppo che ha pubblicato il file. Es. backup")},
    {MediaField::originale, u"originale", QT_TRANSLATE_NOOP("MediaField", "Nome originale"),
     QT_TRANSLATE_NOOP("MediaField", "Nome attuale del file, senza estensione")},
}};
// clang-format on

const FieldRow& row(MediaField field)
{
    // The index is not checked against the row's own field: a row out of place would give one
    // field the texts of another. A new field therefore needs its row at the same position, and a
    // higher count.
    return fieldTable[static_cast<size_t>(field)];
}

} // namespace

namespace MediaFields {

const std::array<MediaField, count>& allCases()
{
    // Built at compile time from the rows, so its order is theirs. Being static, it stays valid
    // for callers that keep the reference.
    static constexpr std::array<MediaField, count> cases = [] {
        std::array<MediaField, count> all{};
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = fieldTable[i].field;
        return all;
    }();
    return cases;
}

QString rawValue(MediaField field)
{
    return QString::fromUtf16(row(field).rawValue);
}

std::optional<MediaField> fromRawValue(QStringView text)
{
    // The whole text must match, letter case included: "anno" is found, "Anno" is not.
    for (const FieldRow& r : fieldTable) {
        if (text == QStringView(r.rawValue))
            return r.field;
    }
    return std::nullopt;
}

QString label(MediaField field)
{
    // The context has to be the one given to QT_TRANSLATE_NOOP in the table. Under another one no
    // translation is found, and the Italian text comes back as it is.
    return QCoreApplication::translate("MediaField", row(field).label);
}

QString help(MediaField field)
{
    return QCoreApplication::translate("MediaField", row(field).help);
}

const char* labelSource(MediaField field)
{
    return row(field).label;
}

const char* helpSource(MediaField field)
{
    return row(field).help;
}

// The two exceptions are the fields that MediaInfo::setValue() ignores. Both places must change
// together, or the user could type a value that is then lost.
bool isEditable(MediaField field)
{
    return field != MediaField::lingua && field != MediaField::originale;
}

} // namespace MediaFields

size_t qHash(MediaField field, size_t seed) noexcept
{
    // Hashes the raw name, so the result does not depend on the field's number in the enum. Going
    // through a view allocates nothing, in keeping with noexcept.
    return qHash(QStringView(row(field).rawValue), seed);
}
