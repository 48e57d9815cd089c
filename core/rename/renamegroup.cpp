// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renamegroup.h"

#include "rename/filepaths.h"

#include <QCoreApplication>

namespace RenameGroup {

Outcome run(const QList<RenamePlanner::Rename>& moves)
{
    Outcome outcome;
    outcome.locations.reserve(moves.size());
    for (const RenamePlanner::Rename& move : moves)
        outcome.locations.append(move.location);
    for (qsizetype i = 0; i < moves.size(); ++i) {
        Expected<QString, Renamer::Failure> moved = Renamer::rename(moves[i].location, moves[i].newName);
        if (moved) {
            outcome.locations[i] = *moved;
            continue;
        }
        outcome.failedAt = i;
        outcome.failure = moved.error();
        for (qsizetype back = i - 1; back >= 0; --back) {
            const auto restored = Renamer::rename(outcome.locations[back], FilePaths::fileName(moves[back].location));
            if (restored)
                outcome.locations[back] = *restored;
            else
                outcome.stranded.prepend(back);
        }
        break;
    }
    return outcome;
}

QString companionFailure(const QString& companion, const QString& reason, const QStringList& stranded)
{
    if (stranded.isEmpty()) {
        return QCoreApplication::translate("RenameGroup",
            "Il file associato «%1» non si è potuto rinominare, perciò il video e i suoi file associati hanno "
            "tenuto il nome di prima. %2")
            .arg(companion, reason);
    }
    QStringList quoted;
    for (const QString& name : stranded)
        quoted.append(u"«" + name + u"»");
    return QCoreApplication::translate("RenameGroup",
        "Il file associato «%1» non si è potuto rinominare. %2 Non è stato possibile riportare al nome di prima: %3.")
        .arg(companion, reason, quoted.join(QStringLiteral(", ")));
}

QString videoFailure(const QString& video)
{
    return QCoreApplication::translate("RenameGroup",
        "Il video «%1» non si è potuto rinominare, perciò i suoi file associati hanno tenuto il nome di prima.")
        .arg(video);
}

} // namespace RenameGroup
