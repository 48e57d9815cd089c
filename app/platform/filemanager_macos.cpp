// SPDX-License-Identifier: GPL-3.0-or-later

#include "filemanager.h"

#include <QProcess>

namespace FileManager {

// Reveals all the files with one detached "open -R" and doesn't wait; unavailable is called only
// when that launch fails.
void revealInFileManager(const QStringList& paths, Unavailable unavailable)
{
    if (paths.isEmpty())
        return;
    if (!QProcess::startDetached(QStringLiteral("open"), QStringList{QStringLiteral("-R")} + paths) && unavailable)
        unavailable(paths.constFirst());
}

} // namespace FileManager
