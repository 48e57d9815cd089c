// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QStringList>

// The tab-separated lines of the commands. Whatever a file name holds, a line stays one line of
// its fields: a tab, line feed, carriage return or backslash inside a field is written as \t, \n,
// \r or \\, and nothing else changes.
namespace TabSeparated {

// The fields joined by tabs, as UTF-8, with the line feed that ends the line.
QByteArray line(const QStringList& fields);

} // namespace TabSeparated
