// SPDX-License-Identifier: GPL-3.0-or-later

#include "tabseparated.h"

namespace TabSeparated {

namespace {

// Turns fields into one line of UTF-8 bytes, escaping the characters that would break it. It can
// work byte by byte because UTF-8 never uses these ASCII values inside a longer character.
void appendEscaped(QByteArray& line, const QString& field)
{
    const QByteArray utf8 = field.toUtf8();
    // Most names need no escape: copy them whole.
    qsizetype run = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        const char* escape = c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\\' ? "\\\\" : nullptr;
        if (!escape)
            continue;
        // Copies the plain bytes since the last escape. For a, tab, b: at i = 1 this copies a, two
        // characters replace the tab, run becomes 2, and the final append copies b.
        line.append(utf8.constData() + run, i - run);
        line.append(escape, 2);
        run = i + 1;
    }
    line.append(utf8.constData() + run, utf8.size() - run);
}

} // namespace

QByteArray line(const QStringList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append('\t');
        appendEscaped(line, fields.at(i));
    }
    line.append('\n');
    return line;
}

} // namespace TabSeparated
