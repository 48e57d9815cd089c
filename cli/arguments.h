// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One word of the command line: the bytes the system handed over and their reading as UTF-8. A
// word that is not valid UTF-8 is never used: its reading would name another file.
struct Argument
{
    QByteArray bytes;
    QString text;
    bool validUtf8 = true;

    explicit Argument(QByteArray raw);
    // The words after the program's name.
    static QList<Argument> fromMain(int argc, char** argv);
};
