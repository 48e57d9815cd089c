#pragma once

#include <QString>

// What differs between desktops for the model: how FFmpeg is installed and how a locked file is unlocked.
namespace Desktop {

// The command that installs FFmpeg with the system's package manager, decided once.
QString ffmpegInstallCommand();

// The reason shown when a rename failed because the file is locked (interface text).
QString lockedFileReason();

// Hands memory freed by a large operation back to the system, where the allocator keeps it otherwise.
void releaseFreedMemory();

} // namespace Desktop
