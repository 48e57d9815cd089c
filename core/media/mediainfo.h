#pragma once

#include "media/mediafield.h"

#include <QMap>
#include <QString>
#include <QStringList>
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
    // Parses text into a field; origins are left to the caller. lingua and originale are read-only.
    void setValue(MediaField field, const QString& text);
    // Why setValue cannot keep the text in the field (a year that is not a number), for the user;
    // nothing when it can, an empty text included (it empties the field on purpose).
    static std::optional<QString> valueError(MediaField field, const QString& text);

    friend bool operator==(const MediaInfo&, const MediaInfo&) = default;
};
