#pragma once

#include "platform/filesystem.h"

struct stat;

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

// A folder's stamp from its status; the systems name the times' fields differently.
FolderStamp stampOf(const struct stat& status);

} // namespace Platform::Internal
