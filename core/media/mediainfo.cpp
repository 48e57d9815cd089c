// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/mediainfo.h"

#include <QCoreApplication>
#include <limits>

namespace {

// Reads and writes the values of a MediaInfo as text, chosen by field. value() turns numbers,
// optional texts and language lists into text, with an empty string for what is absent; setValue()
// trims the text and converts it back, so an empty text clears a field. valueError() puts its text
// through the same trimming and number parsing as setValue(), so it complains just when setValue()
// would drop what was typed. Origins are not touched here: whoever sets a value has to record
// where it came from.
QString optionalText(const std::optional<QString>& text)
{
    return text ? *text : QString();
}

// The whole text as a decimal integer with an optional sign; nothing for anything else,
// including digits of other scripts and values outside 64 bits.
std::optional<qint64> parseInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    // Turns away an empty text and a sign with no digits after it, which would otherwise read as
    // 0.
    if (i == text.size())
        return std::nullopt;
    // Accumulate negatively so that the most negative value fits.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Tested before the step, since signed overflow is undefined. Division rounds toward zero,
        // which makes the limit exact: with -922337203685477580 so far, a digit 8 still fits and
        // gives the lowest value, while a 9 is refused.
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        // For "42" the value goes from 0 to -4 to -42, and its sign is turned at the end.
        value = value * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so 9223372036854775808 is refused, though
        // it is accepted with a minus sign.
        if (value == lowest)
            return std::nullopt;
        value = -value;
    }
    return value;
}

QString twoDigits(const std::optional<qint64>& number)
{
    if (!number)
        return QString();
    // As "%02d" writes it: at least two digits, a sign counting as one.
    return *number >= 0 && *number < 10 ? u'0' + QString::number(*number) : QString::number(*number);
}

// Splits at white space and commas and puts the codes in lower case. Their order is kept, and so
// are duplicates.
QStringList languageList(const QString& text)
{
    QStringList list;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i <= size; ++i) {
        // The end counts as a separator, so that the last word is stored too; it is tested first
        // because there is no character to read there. In "ita, eng" the space after the comma
        // finds an empty run, which is skipped, and the result is ita and eng.
        if (i == size || text[i].isSpace() || text[i] == u',') {
            if (i > start)
                list.append(text.mid(start, i - start).toLower());
            start = i + 1;
        }
    }
    return list;
}

std::optional<QString> nonEmpty(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QString MediaInfo::value(MediaField field) const
{
    switch (field) {
    case MediaField::titolo:
        return title;
    case MediaField::anno:
        return year ? QString::number(*year) : QString();
    case MediaField::stagione:
        return twoDigits(season);
    case MediaField::episodio:
        return twoDigits(episode);
    case MediaField::titoloepisodio:
        return optionalText(episodeTitle);
    case MediaField::risoluzione:
        return optionalText(resolution);
    case MediaField::sorgente:
        return optionalText(source);
    case MediaField::hdr:
        return optionalText(hdr);
    case MediaField::video:
        return optionalText(videoCodec);
    case MediaField::bit:
        return optionalText(bitDepth);
    case MediaField::audio:
        return optionalText(audioCodec);
    case MediaField::canali:
        return optionalText(audioChannels);
    case MediaField::lingua:
        // Not stored apart: it follows the list of languages, and is empty when the list is.
        return languages.isEmpty() ? QString() : languages.first();
    case MediaField::lingue:
        return languages.join(u' ');
    case MediaField::sottotitoli:
        return subtitles.join(u' ');
    case MediaField::edizione:
        return optionalText(edition);
    case MediaField::gruppo:
        return optionalText(group);
    case MediaField::originale:
        return originalName;
    }
    // Reached only by a number that is none of the enum's cases.
    return QString();
}

void MediaInfo::setValue(MediaField field, const QString& text)
{
    const QString trimmed = text.trimmed();
    switch (field) {
    case MediaField::titolo:
        title = trimmed;
        break;
    case MediaField::anno:
        // A text that is no number leaves the year absent; the earlier year is not kept.
        // valueError() can tell the user so beforehand.
        year = parseInteger(trimmed);
        break;
    case MediaField::stagione:
        season = parseInteger(trimmed);
        break;
    case MediaField::episodio:
        episode = parseInteger(trimmed);
        break;
    case MediaField::titoloepisodio:
        episodeTitle = nonEmpty(trimmed);
        break;
    case MediaField::risoluzione:
        resolution = nonEmpty(trimmed);
        break;
    case MediaField::sorgente:
        source = nonEmpty(trimmed);
        break;
    case MediaField::hdr:
        hdr = nonEmpty(trimmed);
        break;
    case MediaField::video:
        videoCodec = nonEmpty(trimmed);
        break;
    case MediaField::bit:
        bitDepth = nonEmpty(trimmed);
        break;
    case MediaField::audio:
        audioCodec = nonEmpty(trimmed);
        break;
    case MediaField::canali:
        audioChannels = nonEmpty(trimmed);
        break;
    case MediaField::lingue:
        // Replaces the whole list, and with it the first language.
        languages = languageList(trimmed);
        break;
    case MediaField::sottotitoli:
        subtitles = languageList(trimmed);
        break;
    case MediaField::edizione:
        edition = nonEmpty(trimmed);
        break;
    case MediaField::gruppo:
        group = nonEmpty(trimmed);
        break;
    // Left unchanged on purpose: the first language is changed through the list, and the original
    // name is not set from typed text.
    case MediaField::lingua:
    case MediaField::originale:
        break;
    }
}

std::optional<QString> MediaInfo::valueError(MediaField field, const QString& text)
{
    // The numbers are the only fields that drop a text they cannot read.
    const char* reason = nullptr;
    switch (field) {
    case MediaField::anno:
        reason = QT_TRANSLATE_NOOP("MediaInfo",
            "Non è un anno: scrivi solo cifre, per esempio 2011. Così il nuovo "
            "nome resta senza anno.");
        break;
    case MediaField::stagione:
        reason = QT_TRANSLATE_NOOP("MediaInfo",
            "Non è un numero di stagione: scrivi solo cifre, per esempio 1. Così "
            "il nuovo nome resta senza stagione.");
        break;
    case MediaField::episodio:
        reason = QT_TRANSLATE_NOOP("MediaInfo",
            "Non è un numero di episodio: scrivi solo cifre, per esempio 3. Così "
            "il nuovo nome resta senza episodio.");
        break;
    default:
        // The other fields take the text as it is, so there is nothing to report.
        return std::nullopt;
    }
    const QString trimmed = text.trimmed();
    // An empty text is no error, as it is the way to clear the number.
    if (trimmed.isEmpty() || parseInteger(trimmed))
        return std::nullopt;
    // Translated only here, when there is something to report; the context must match the one the
    // texts were marked with above.
    return QCoreApplication::translate("MediaInfo", reason);
}
