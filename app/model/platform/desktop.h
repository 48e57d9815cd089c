// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What differs between desktops for the model: how FFmpeg is installed and how a locked file is unlocked.
namespace Desktop {

// The command that installs FFmpeg with the system's package manager, decided once; empty on a system
// whose package manager is not known, where the texts say so in words instead.
QString ffmpegInstallCommand();

// The same, looked up again on the PATH of the moment.
QString findFFmpegInstallCommand();

// The reason shown when a rename failed because the file is locked (interface text).
QString lockedFileReason();

// Hands memory freed by a large operation back to the system, where the allocator keeps it otherwise.
void releaseFreedMemory();

} // namespace Desktop
