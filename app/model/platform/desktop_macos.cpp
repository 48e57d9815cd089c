// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop.h"

#include <QCoreApplication>

namespace Desktop {

// Answers for macOS with fixed texts: the Homebrew command is given without a look at the PATH, so
// there is no result worth keeping between calls.
QString findFFmpegInstallCommand()
{
    return QStringLiteral("brew install ffmpeg");
}

QString ffmpegInstallCommand()
{
    return findFFmpegInstallCommand();
}

void releaseFreedMemory() { }

QString lockedFileReason()
{
    return QCoreApplication::translate(
        "AppModel", "Il file è bloccato. Togli la spunta da «Bloccato» in Ottieni informazioni del Finder e riprova.");
}

} // namespace Desktop
