// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Small real videos made with ffmpeg, each once per test run and only when first asked for.
enum class Video {
    // HEVC 10-bit with PQ transfer, 1920x800.
    hevcPq,
    // H.264 8-bit yuv420p with BT.709 transfer, 640x360.
    h264,
    // MPEG-4 part 2 tagged XVID in AVI, 320x240.
    xvid,
    // H.264 320x240 in MP4 with a 640x480 PNG cover picture.
    coverPicture,
    // EAC3 5.1 "eng" (not default), then AAC stereo "ita" (default).
    twoAudioTracks,
    // Subtitle streams tagged "ITA", "ita" and "UND".
    subtitles,
    // The container title "  La Serie - La notte del faro" and a line break.
    titled,
};

struct VideoFixture
{
    // Absolute; empty when the video could not be made.
    QString path;
    // Why the video could not be made, fit for QSKIP.
    QString error;

    bool isMade() const { return error.isEmpty(); }
};

VideoFixture videoFixture(Video video);
