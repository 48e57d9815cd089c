// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakeffprobe.h"

#include <QFile>

// Joins the shebang line, the body and a last newline, writes them in one call and sets mode 0755.
// The file closes on return, before the caller can run it.
QString writeFakeFFprobe(const QString& path, const QByteArray& body)
{
    const QByteArray contents = "#!/bin/sh\n" + body + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()
        || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
