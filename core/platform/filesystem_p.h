// SPDX-License-Identifier: GPL-3.0-or-later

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
    reserveAndRename,
    // The same with the reservation made by opening it, as where mknod is refused.
    reserveByOpeningAndRename,
};
void setMoveStrategy(MoveStrategy strategy);
MoveStrategy moveStrategy();

// A folder's stamp from its status; the systems name the times' fields differently.
FolderStamp stampOf(const struct stat& status);
// The last resort where a file system refuses both a move that never replaces and hard links:
// the target is reserved with an exclusive create, and the file moves over the reservation only
// while it is still the very file created. Every exclusive creator (another Tramello among them)
// then fails instead of being replaced; a program that itself replaces files with a plain move can
// still slip in between the check and the move, which such file systems give no way to prevent.
std::optional<FileSystemError> moveOverReservation(const QString& from, const QString& to);
// For tests: called once the target is reserved, just before the check and the move over it.
void setReservedHook(std::function<void(const QString& to)> hook);

} // namespace Platform::Internal
