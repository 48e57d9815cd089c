// SPDX-License-Identifier: GPL-3.0-or-later

#include "journalcommands.h"

// Returning nothing lets the command go on, with or without an id; a value is the exit status to
// end with.
std::optional<int> readBatchOperand(const CommandLine& line, std::optional<QUuid>& id)
{
    if (line.operands().isEmpty())
        return std::nullopt;
    id = QUuid::fromString(line.operands().first());
    // Text that does not parse gives a null id, which stays in id after the refusal.
    if (id->isNull()) {
        return line.refuseOperand(
            CommandLine::tr("«%1» non è l'identificativo di una rinomina").arg(line.operands().first()));
    }
    return std::nullopt;
}
