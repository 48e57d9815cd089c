// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/journalfile.h"

#include <QDir>

namespace Platform {

QString userStateFolder()
{
    // A relative XDG_STATE_HOME is to be ignored, as every XDG base directory variable.
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.local/state");
}

} // namespace Platform
