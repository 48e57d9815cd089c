#pragma once

#include "filesystem.h"

// What the system-specific files share.
namespace Platform::Internal {

FileSystemError errorFor(int code, const QString& path);
// Calls the test hook, when one is set, before a move.
void beforeMove(const QString& from, const QString& to);

} // namespace Platform::Internal
