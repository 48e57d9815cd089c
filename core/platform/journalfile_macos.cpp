// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/journalfile.h"

#include <QDir>

namespace Platform {

// Gives the per-user folder where macOS programs keep their lasting data.
QString userStateFolder()
{
    return QDir::homePath() + QStringLiteral("/Library/Application Support");
}

} // namespace Platform
