// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/journalfile.h"

#include <QDir>

namespace Platform {

QString userStateFolder()
{
    // The base directory specification ignores a relative value.
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.local/state");
}

} // namespace Platform
