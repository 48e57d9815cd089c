// SPDX-License-Identifier: GPL-3.0-or-later

#include "immutable.h"

#include <QProcess>

// Runs chattr with its streams on the null device and waits without a time limit; only a normal
// exit with code 0 counts as success.
bool chattr(const QString& flag, const QString& path)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("chattr"), {flag, path});
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
