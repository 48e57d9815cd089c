// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/mediafield.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <iterator>
#include <optional>

// Everything known of one video. Plain value: copied on assignment, compared field by field
// (origins included).
struct MediaInfo
{
    QString title;
    std::optional<qint64> year;
    std::optional<qint64> season;
    std::optional<qint64> episode;
    std::optional<QString> episodeTitle;
    std::optional<QString> resolution;
    std::optional<QString> source;
    std::optional<QString> hdr;
    std::optional<QString> videoCodec;
    std::optional<QString> bitDepth;
    std::optional<QString> audioCodec;
    std::optional<QString> audioChannels;
    QStringList languages;
    QStringList subtitles;
    std::optional<QString> edition;
    std::optional<QString> group;
    QString originalName;
    QMap<MediaField, ValueOrigin> origins;

    // The text form of a field; a field without a value reads as the empty text.
    QString value(MediaField field) const;
    // Hands the text of value(field) to append(QStringView) in one or more pieces, without making a
    // text of it: rendering a keystroke's names asks for every placeholder of every file.
    template<typename Append> void forEachValuePiece(MediaField field, Append&& append) const;
    // Parses text into a field; origins are left to the caller. lingua and originale are read-only.
    void setValue(MediaField field, const QString& text);
    // Why setValue cannot keep the text in the field (a year that is not a number), for the user;
    // nothing when it can, an empty text included (it empties the field on purpose).
    static std::optional<QString> valueError(MediaField field, const QString& text);

    friend bool operator==(const MediaInfo&, const MediaInfo&) = default;

private:
    template<typename Append> static void appendNumber(qint64 number, bool twoDigits, Append& append);
};

template<typename Append> void MediaInfo::appendNumber(qint64 number, bool twoDigits, Append& append)
{
    // As QString::number writes it, and at least two digits ("%02d", a sign counting as one).
    char16_t digits[24];
    char16_t* end = digits + std::size(digits);
    char16_t* first = end;
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        *--first = u'-';
    else if (twoDigits && number < 10)
        *--first = u'0';
    append(QStringView(first, end));
}

template<typename Append> void MediaInfo::forEachValuePiece(MediaField field, Append&& append) const
{
    const auto optional = [&](const std::optional<QString>& text) {
        if (text)
            append(QStringView(*text));
    };
    const auto joined = [&](const QStringList& list) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i > 0)
                append(QStringView(u" "));
            append(QStringView(list.at(i)));
        }
    };
    switch (field) {
    case MediaField::titolo:
        append(QStringView(title));
        return;
    case MediaField::anno:
        if (year)
            appendNumber(*year, false, append);
        return;
    case MediaField::stagione:
        if (season)
            appendNumber(*season, true, append);
        return;
    case MediaField::episodio:
        if (episode)
            appendNumber(*episode, true, append);
        return;
    case MediaField::titoloepisodio:
        return optional(episodeTitle);
    case MediaField::risoluzione:
        return optional(resolution);
    case MediaField::sorgente:
        return optional(source);
    case MediaField::hdr:
        return optional(hdr);
    case MediaField::video:
        return optional(videoCodec);
    case MediaField::bit:
        return optional(bitDepth);
    case MediaField::audio:
        return optional(audioCodec);
    case MediaField::canali:
        return optional(audioChannels);
    case MediaField::lingua:
        if (!languages.isEmpty())
            append(QStringView(languages.first()));
        return;
    case MediaField::lingue:
        return joined(languages);
    case MediaField::sottotitoli:
        return joined(subtitles);
    case MediaField::edizione:
        return optional(edition);
    case MediaField::gruppo:
        return optional(group);
    case MediaField::originale:
        append(QStringView(originalName));
        return;
    }
}
