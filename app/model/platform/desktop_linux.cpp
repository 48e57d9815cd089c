// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <array>
#include <malloc.h>

namespace Desktop {

QString findFFmpegInstallCommand()
{
    // Fedora's own package is ffmpeg-free: plain ffmpeg needs a third-party repository there.
    // clang-format off
    static const std::array<std::pair<const char16_t*, const char16_t*>, 4> managers = {{
        {u"apt",    u"sudo apt install ffmpeg"},
        {u"dnf",    u"sudo dnf install ffmpeg-free"},
        {u"pacman", u"sudo pacman -S ffmpeg"},
        {u"zypper", u"sudo zypper install ffmpeg"},
    }};
    // clang-format on
    for (const auto& [tool, install] : managers) {
        if (!QStandardPaths::findExecutable(QString::fromUtf16(tool)).isEmpty())
            return QString::fromUtf16(install);
    }
    // Any other system: no command that would be wrong there.
    return {};
}

QString ffmpegInstallCommand()
{
    static const QString command = findFFmpegInstallCommand();
    return command;
}

void releaseFreedMemory()
{
    ::malloc_trim(0);
}

QString lockedFileReason()
{
    return QCoreApplication::translate(
        "AppModel", "Il file è bloccato: ha l'attributo immutabile. Toglilo con «sudo chattr -i» e riprova.");
}

} // namespace Desktop
