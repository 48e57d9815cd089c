// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe/ffprobe.h"

#include "media/languages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <cmath>
#include <limits>

namespace FFProbe {

namespace {

// Thrown inside the decoder when a value has the wrong type: the whole output is unreadable.
struct WrongType
{
};

// A null is treated as a missing key throughout the decoder.
bool absent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

// Nothing when the key is missing or null; any other value that is not a text throws, which makes
// decode reject the whole output.
std::optional<QString> text(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (absent(value))
        return std::nullopt;
    if (!value.isString())
        throw WrongType();
    return value.toString();
}

// A JSON number that is a whole number within 64 bits.
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The bounds lie just inside the 64-bit range (about 9.22e18), because converting a double
    // beyond it is undefined. So 1920.0 passes as 1920, while 23.976 and 1e19 give nothing.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -9.2e18 || number > 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(number);
}

// Stricter than wholeNumber: a value that is there but is no whole number, such as the text
// "1920", throws instead of giving nothing.
std::optional<qint64> integer(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (absent(value))
        return std::nullopt;
    const std::optional<qint64> number = wholeNumber(value);
    if (!number)
        throw WrongType();
    return number;
}

// A missing object reads as an empty one, so callers can look up keys in it without a check of
// their own.
QJsonObject object(const QJsonObject& parent, const QString& key)
{
    const QJsonValue value = parent.value(key);
    if (absent(value))
        return QJsonObject();
    if (!value.isObject())
        throw WrongType();
    return value.toObject();
}

// A missing list reads as an empty one, so output without streams decodes to a result without
// tracks.
QJsonArray array(const QJsonObject& parent, const QString& key)
{
    const QJsonValue value = parent.value(key);
    if (absent(value))
        return QJsonArray();
    if (!value.isArray())
        throw WrongType();
    return value.toArray();
}

// A map from text to text: every value must be a text (or null, which is no entry).
QList<std::pair<QString, QString>> tags(const QJsonObject& parent)
{
    QList<std::pair<QString, QString>> entries;
    const QJsonObject map = object(parent, QStringLiteral("tags"));
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (absent(it.value()))
            continue;
        if (!it.value().isString())
            throw WrongType();
        entries.append({it.key(), it.value().toString()});
    }
    return entries;
}

// A map from text to integer.
std::optional<qint64> dispositionEntry(const QJsonObject& stream, const QString& key)
{
    const QJsonObject map = object(stream, QStringLiteral("disposition"));
    std::optional<qint64> found;
    // The loop goes on after a match, so that a wrong type in a later entry is still found.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (absent(it.value()))
            continue;
        const std::optional<qint64> number = wholeNumber(it.value());
        if (!number)
            throw WrongType();
        if (it.key() == key)
            found = number;
    }
    return found;
}

// The profile is read from a text or an integer; any other value is no profile, not an error.
std::optional<QString> lenientText(const QJsonObject& object, const QString& key)
{
    // Here a list, a fraction or a missing key gives nothing, where text would throw for the first
    // two.
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    if (const std::optional<qint64> number = wholeNumber(value))
        return QString::number(*number);
    return std::nullopt;
}

// Tag names are compared without regard to case: "LANGUAGE" and "Language" both match "language".
// The key passed in must already be lower case, and the first match wins.
std::optional<QString> tagValue(const QList<std::pair<QString, QString>>& entries, const QString& lowerKey)
{
    for (const auto& [key, value] : entries) {
        if (key.toLower() == lowerKey)
            return value;
    }
    return std::nullopt;
}

bool hasDolbyVisionSideData(const QJsonObject& stream)
{
    bool found = false;
    // No early return on a match, for the same reason as in dispositionEntry: the entries after it
    // must have their types checked too.
    for (const QJsonValue& entry : array(stream, QStringLiteral("side_data_list"))) {
        if (!entry.isObject())
            throw WrongType();
        const std::optional<QString> type = text(entry.toObject(), QStringLiteral("side_data_type"));
        if (type && type->contains(QStringLiteral("DOVI"), Qt::CaseInsensitive))
            found = true;
    }
    return found;
}

// Every typed field of a stream is checked, whether or not its value is used.
void checkStreamTypes(const QJsonObject& stream)
{
    for (const char* key :
        {"codec_type", "codec_name", "codec_tag_string", "pix_fmt", "color_transfer", "channel_layout"})
        text(stream, QString::fromLatin1(key));
    for (const char* key : {"width", "height", "channels"})
        integer(stream, QString::fromLatin1(key));
    tags(stream);
    dispositionEntry(stream, QString());
    hasDolbyVisionSideData(stream);
}

// Builds the result in one pass over the streams, in the order ffprobe lists them. WrongType
// thrown by a helper passes through to decode, so a half-filled result is never returned.
ProbeResult decodeObject(const QJsonObject& root)
{
    ProbeResult result;
    const QJsonObject format = object(root, QStringLiteral("format"));
    if (const std::optional<QString> title = tagValue(tags(format), QStringLiteral("title"))) {
        const QString trimmed = title->trimmed();
        // A title made only of spaces counts as none.
        if (!trimmed.isEmpty())
            result.title = trimmed;
    }

    // The languages already listed, so that thousands of subtitle streams are not quadratic.
    QSet<QString> subtitleLanguages;
    for (const QJsonValue& value : array(root, QStringLiteral("streams"))) {
        if (!value.isObject())
            throw WrongType();
        const QJsonObject stream = value.toObject();
        // Checked before the stream's kind is known, so a wrong type makes the output unreadable
        // even in a stream that is skipped below, such as a cover picture.
        checkStreamTypes(stream);
        const std::optional<QString> type = text(stream, QStringLiteral("codec_type"));
        if (!type)
            continue;
        const std::optional<QString> language = tagValue(tags(stream), QStringLiteral("language"));
        if (*type == u"video") {
            // A picture attached to the file, such as a cover, is listed as a video stream and
            // must not pass for the film. A missing entry compares unequal to 1, so the stream is
            // then kept.
            if (dispositionEntry(stream, QStringLiteral("attached_pic")) == 1)
                continue;
            // The first video stream with a codec name wins.
            if (result.videoCodec)
                continue;
            // When this stream has no codec name, videoCodec stays empty and the next video stream
            // is read in its place. That one assigns every field here again, with empty values
            // too, so the details of two streams never mix.
            result.videoCodec = text(stream, QStringLiteral("codec_name"));
            result.videoCodecTag = text(stream, QStringLiteral("codec_tag_string"));
            result.width = integer(stream, QStringLiteral("width"));
            result.height = integer(stream, QStringLiteral("height"));
            result.pixelFormat = text(stream, QStringLiteral("pix_fmt"));
            result.colorTransfer = text(stream, QStringLiteral("color_transfer"));
            result.hasDolbyVision = hasDolbyVisionSideData(stream);
        } else if (*type == u"audio") {
            // Every audio stream is kept, in file order. One without a codec name gets an empty
            // text rather than being dropped.
            ProbeResult::Audio audio;
            audio.codec = text(stream, QStringLiteral("codec_name")).value_or(QString());
            audio.profile = lenientText(stream, QStringLiteral("profile"));
            audio.channels = integer(stream, QStringLiteral("channels"));
            audio.channelLayout = text(stream, QStringLiteral("channel_layout"));
            audio.language = language;
            audio.isDefault = dispositionEntry(stream, QStringLiteral("default")) == 1;
            result.audio.append(audio);
        } else if (*type == u"subtitle") {
            // Only the set of languages is kept, not the streams: codes that come out as A, B, A
            // give the list A, B. The set answers whether a code is known, while the list keeps
            // the order of first appearance. A stream without a usable code adds nothing.
            const std::optional<QString> code = Languages::normalize(language);
            if (code && !subtitleLanguages.contains(*code)) {
                subtitleLanguages.insert(*code);
                result.subtitleLanguages.append(*code);
            }
        }
    }
    return result;
}

} // namespace

Expected<ProbeResult, ProbeError> decode(const QByteArray& output)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    // Empty output fails here as a parse error, and a top-level list is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ProbeError::unreadable();
    // The exception is private to the decoder and ends here; callers see only the unreadable
    // error.
    try {
        return decodeObject(document.object());
    } catch (const WrongType&) {
        return ProbeError::unreadable();
    }
}

} // namespace FFProbe
