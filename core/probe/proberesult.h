// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What ffprobe read inside one video file.
struct ProbeResult
{
    struct Audio
    {
        QString codec;
        std::optional<QString> profile;
        std::optional<qint64> channels;
        std::optional<QString> channelLayout;
        // The stream's language tag exactly as ffprobe gives it.
        std::optional<QString> language;
        bool isDefault = false;

        friend bool operator==(const Audio&, const Audio&) = default;
    };

    std::optional<QString> videoCodec;
    std::optional<QString> videoCodecTag;
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<QString> pixelFormat;
    std::optional<QString> colorTransfer;
    bool hasDolbyVision = false;
    QList<Audio> audio;
    QStringList subtitleLanguages;
    std::optional<QString> title;

    friend bool operator==(const ProbeResult&, const ProbeResult&) = default;
};

// Why a probe gave no result.
class ProbeError
{
public:
    enum class Case {
        failed,
        unreadable,
        // The process could not be started; the system's text says why.
        notStarted,
        // The process ran past the time limit and was stopped.
        timedOut,
    };

    static ProbeError failed(qint32 exitStatus) { return ProbeError(Case::failed, exitStatus, QString()); }
    static ProbeError unreadable() { return ProbeError(Case::unreadable, 0, QString()); }
    static ProbeError notStarted(QString systemText) { return ProbeError(Case::notStarted, 0, std::move(systemText)); }
    static ProbeError timedOut(int seconds) { return ProbeError(Case::timedOut, 0, QString(), seconds); }

    Case kind() const { return m_case; }
    qint32 exitStatus() const { return m_exitStatus; }
    // The limit a run that timed out was given.
    int seconds() const { return m_seconds; }
    // The interface text shown to the user.
    QString message() const;

    friend bool operator==(const ProbeError&, const ProbeError&) = default;

private:
    ProbeError(Case kind, qint32 exitStatus, QString systemText, int seconds = 0)
        : m_case(kind)
        , m_exitStatus(exitStatus)
        , m_systemText(std::move(systemText))
        , m_seconds(seconds)
    { }

    Case m_case;
    qint32 m_exitStatus;
    QString m_systemText;
    int m_seconds;
};
