// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renamegroup.h"

#include "rename/filepaths.h"

#include <QCoreApplication>

namespace RenameGroup {

// Words the message for a video whose group failed because of a companion. With no stranded files
// it says that the old names were kept; otherwise it lists the files that could not be put back.
// One arg call fills the places together, so a "%2" inside a file name stays as it is.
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

} // namespace RenameGroup
