#pragma once

#include "platform/filesystem.h"

// What the system-specific files share.
namespace Platform::Internal {

FileSystemError errorFor(int code, const QString& path);
// Calls the test hook, when one is set, before a move.
void beforeMove(const QString& from, const QString& to);

// How a move that never replaces is made. Systems pick the best they have and fall back when a
// file system refuses it; tests choose a fallback to exercise it where the best one works.
enum class MoveStrategy {
    best,
    linkAndUnlink,
    checkAndRename,
};
void setMoveStrategy(MoveStrategy strategy);
MoveStrategy moveStrategy();

} // namespace Platform::Internal
