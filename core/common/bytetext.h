// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

// Bytes from the system (command-line words, file names) that should be UTF-8.
namespace ByteText {

bool isValidUtf8(QByteArrayView bytes);

// The bytes as a message shows them: valid UTF-8 as it is, every other byte and every control
// character as \xHH, so that a message stays one readable line.
QString displayed(QByteArrayView bytes);

} // namespace ByteText
