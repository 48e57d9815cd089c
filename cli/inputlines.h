#pragma once

#include <QString>

#include <cstdio>
#include <functional>

// Calls back with every line of a stream, decoded as UTF-8 (bad bytes replaced), without its
// line end ("\n" or "\r\n").
void forEachInputLine(std::FILE* stream, const std::function<void(const QString&)>& handle);
