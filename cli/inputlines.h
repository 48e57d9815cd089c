#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdio>
#include <functional>

// UTF-8 with every bad byte sequence replaced by U+FFFD.
QString decodeUtf8(QByteArrayView bytes);

// Calls back with every line of a stream, decoded as UTF-8 (bad bytes replaced), without its
// "\n". A "\r" is a character of the line like any other: file names may hold one.
void forEachInputLine(std::FILE* stream, const std::function<void(const QString&)>& handle);
