// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Writes an executable shell script with the body at the path, standing in for ffprobe where the
// real one cannot be made to show something (an exit status, empty output, a hang, runs at once),
// and returns the path. A script that cannot be written stops the test.
QString writeFakeFFprobe(const QString& path, const QByteArray& body);
