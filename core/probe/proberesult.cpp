// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe/proberesult.h"

#include <QCoreApplication>

// Picks the user's text from the kind of error and fills in the exit status or the time limit; for
// a process that was not started it hands on the system's own text.
QString ProbeError::message() const
{
    switch (m_case) {
    case Case::failed:
        return QCoreApplication::translate("ProbeError", "ffprobe non è riuscito a leggere il file (codice %1).")
            .arg(m_exitStatus);
    case Case::unreadable:
        return QCoreApplication::translate("ProbeError", "La risposta di ffprobe non è leggibile.");
    case Case::notStarted:
        return m_systemText;
    case Case::timedOut:
        return QCoreApplication::translate(
            "ProbeError", "ffprobe non ha risposto entro %n secondi.", nullptr, m_seconds);
    }
    return QString();
}
