// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/renameplanner.h"
#include "rename/renamer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Renames that stand or fall together: a video and its companions. The moves are made in order,
// the video first; when one fails, those already made are undone, last first, before anything
// else is renamed, so that a video is never parted from its companions.
namespace RenameGroup {

struct Outcome
{
    // Where each file of the group is now, in the order of the moves.
    QStringList locations;
    // The move that failed, and why; nothing when every move was made.
    std::optional<qsizetype> failedAt;
    std::optional<Renamer::Failure> failure;
    // The moves made before the failure that could not be undone: those files keep their new
    // names. Empty when the group is back as it was.
    QList<qsizetype> stranded;

    bool succeeded() const { return !failedAt; }
    // Whether the file of that move has its new name now.
    bool moved(qsizetype move) const { return !failedAt || stranded.contains(move); }
};

Outcome run(const QList<RenamePlanner::Rename>& moves);

// Why a group did not move when a companion (moves other than the first) failed with reason,
// for the video's row: the companion's name, its reason, and the files left under their new names.
QString companionFailure(const QString& companion, const QString& reason, const QStringList& stranded);

// Why a companion did not move when its video's own move failed (the video's name).
QString videoFailure(const QString& video);

} // namespace RenameGroup
