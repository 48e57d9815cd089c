// SPDX-License-Identifier: GPL-3.0-or-later

#include "arguments.h"

#include "common/bytetext.h"

// Pairs each word's bytes with their UTF-8 reading; members initialise in declaration order, so
// bytes must stay declared first, as the others read it.
Argument::Argument(QByteArray raw)
    : bytes(std::move(raw))
    , text(QString::fromUtf8(bytes))
    , validUtf8(ByteText::isValidUtf8(bytes))
{ }

QList<Argument> Argument::fromMain(int argc, char** argv)
{
    QList<Argument> words;
    words.reserve(argc > 1 ? argc - 1 : 0);
    for (int i = 1; i < argc; ++i)
        words.append(Argument(QByteArray(argv[i])));
    return words;
}
