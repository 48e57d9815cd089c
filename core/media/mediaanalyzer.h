// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/mediainfo.h"
#include "probe/proberesult.h"

#include <QString>
#include <optional>

// Merges what a file's name says with what ffprobe read inside the file, and records where
// every value came from.
namespace MediaAnalyzer {

MediaInfo analyze(const MediaInfo& parsed, const std::optional<ProbeResult>& probe);

QString videoCodecFamily(const QString& codec);
QString videoCodecToken(const QString& codec, const std::optional<QString>& codecTag);
const ProbeResult::Audio& mainAudioTrack(const QList<ProbeResult::Audio>& tracks);
QString audioCodecToken(const ProbeResult::Audio& track);
std::optional<QString> channelsToken(const ProbeResult::Audio& track);
std::optional<QString> episodeTitleFromProbe(const std::optional<QString>& probeTitle, const QString& parsedTitle);

} // namespace MediaAnalyzer
