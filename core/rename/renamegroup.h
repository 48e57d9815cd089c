// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Renames that stand or fall together: a video and its companions, run as one group of a batch
// (RenameBatch). These are the texts that tell what became of such a group.
namespace RenameGroup {

// Why a group did not move when a companion failed with reason, for the video's row: the
// companion's name, its reason, and the files left under their new names.
QString companionFailure(const QString& companion, const QString& reason, const QStringList& stranded);

} // namespace RenameGroup
