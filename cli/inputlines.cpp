#include "inputlines.h"

#include <QByteArray>

void forEachInputLine(std::FILE* stream, const std::function<void(const QString&)>& handle)
{
    QByteArray pending;
    char chunk[1 << 16];
    auto emitLine = [&](const char* data, qsizetype length) {
        if (length > 0 && data[length - 1] == '\r')
            --length;
        handle(QString::fromUtf8(data, length));
    };
    while (true) {
        const size_t read = std::fread(chunk, 1, sizeof chunk, stream);
        if (read == 0)
            break;
        pending.append(chunk, static_cast<qsizetype>(read));
        qsizetype start = 0;
        while (true) {
            const qsizetype newline = pending.indexOf('\n', start);
            if (newline < 0)
                break;
            emitLine(pending.constData() + start, newline - start);
            start = newline + 1;
        }
        pending.remove(0, start);
    }
    // A last line without its line end is still a line.
    if (!pending.isEmpty())
        emitLine(pending.constData(), pending.size());
}
