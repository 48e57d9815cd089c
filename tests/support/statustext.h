// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/renameplanner.h"

#include <QString>

// A status as text, so that a failed comparison shows which file got what.
inline QString statusText(const RenameStatus& status)
{
    switch (status.kind()) {
    case RenameStatus::Case::ready:
        return QStringLiteral("ready");
    case RenameStatus::Case::unchanged:
        return QStringLiteral("unchanged");
    case RenameStatus::Case::conflict:
        return QStringLiteral("conflict: ") + status.reason();
    }
    return {};
}
