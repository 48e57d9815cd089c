// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

// UTF-8 with every bad byte sequence replaced by U+FFFD.
QString decodeUtf8(QByteArrayView bytes);
// The same into text, in the memory it holds when that is its own and enough: one text for
// every line read.
void decodeUtf8Into(QString& text, QByteArrayView bytes);

// Calls back with every line of a stream, decoded as UTF-8 (bad bytes replaced), without its
// "\n", until handle returns false. A "\r" is a character of the line like any other: file names
// may hold one. False when the stream could not be read (errno says why).
bool forEachInputLine(std::FILE* stream, const std::function<bool(const QString&)>& handle);

// Calls back with whole lines of a file descriptor as they arrive, without waiting for more than
// one read gives: bytes [0, length) of the block are one or more lines, each ending with "\n" (a
// last line without its line end is given one). Stops when handle returns false. A line longer
// than a read is gathered whole first. False when the stream could not be read (errno says why).
bool forEachInputBlock(int descriptor, const std::function<bool(const QByteArray& block, qsizetype length)>& handle);

// Calls back with each operand, or when there is none with every line of standard input, until
// handle returns false. False, after a message on standard error, when standard input could not
// be read.
bool forEachInput(const QStringList& operands, const std::function<bool(const QString&)>& handle);
