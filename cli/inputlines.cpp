// SPDX-License-Identifier: GPL-3.0-or-later

#include "inputlines.h"

#include "commandline.h"
#include "common/bytetext.h"

#include <QByteArray>
#include <cerrno>
#include <unistd.h>

QString decodeUtf8(QByteArrayView bytes)
{
    // Each maximal ill-formed subsequence becomes one U+FFFD, the practice Unicode recommends
    // (and so also what Python and Swift do); a byte order mark is kept like any other character.
    QString text;
    text.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            qsizetype end = i + 1;
            while (end < size && data[end] < 0x80)
                ++end;
            text.append(QLatin1StringView(bytes.data() + i, end - i));
            i = end;
            continue;
        }
        const ByteText::Utf8Step step = ByteText::utf8Step(data, size, i);
        if (step.valid && step.codePoint > 0xFFFF) {
            text.append(QChar(QChar::highSurrogate(step.codePoint)));
            text.append(QChar(QChar::lowSurrogate(step.codePoint)));
        } else if (step.valid) {
            text.append(QChar(char16_t(step.codePoint)));
        } else {
            text.append(QChar(QChar::ReplacementCharacter));
        }
        i += step.length;
    }
    return text;
}

bool forEachInputLine(std::FILE* stream, const std::function<bool(const QString&)>& handle)
{
    QByteArray pending;
    char chunk[1 << 16];
    auto emitLine
        = [&](const char* data, qsizetype length) { return handle(decodeUtf8(QByteArrayView(data, length))); };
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
            if (!emitLine(pending.constData() + start, newline - start))
                return true;
            start = newline + 1;
        }
        pending.remove(0, start);
    }
    if (std::ferror(stream))
        return false;
    // A last line without its line end is still a line.
    if (!pending.isEmpty())
        emitLine(pending.constData(), pending.size());
    return true;
}

bool forEachInputBlock(int descriptor, const std::function<bool(const QByteArray& block, qsizetype length)>& handle)
{
    constexpr qsizetype readSize = 1 << 18;
    QByteArray pending;
    while (true) {
        const qsizetype used = pending.size();
        pending.resize(used + readSize);
        ssize_t got = 0;
        do {
            got = ::read(descriptor, pending.data() + used, static_cast<size_t>(readSize));
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            return false;
        pending.resize(used + got);
        if (got == 0)
            break;
        // Only the bytes just read can hold the last line end: a long line is not searched again.
        const qsizetype newline = QByteArrayView(pending).sliced(used).lastIndexOf('\n');
        if (newline < 0)
            continue;
        const qsizetype length = used + newline + 1;
        // The block goes to the caller, who may keep it; what follows its last line starts anew.
        QByteArray block = std::move(pending);
        pending = QByteArray(block.constData() + length, block.size() - length);
        if (!handle(block, length))
            return true;
    }
    // A last line without its line end is still a line.
    if (!pending.isEmpty()) {
        pending.append('\n');
        handle(pending, pending.size());
    }
    return true;
}

bool forEachInput(const QStringList& operands, const std::function<bool(const QString&)>& handle)
{
    if (!operands.isEmpty()) {
        for (const QString& operand : operands) {
            if (!handle(operand))
                break;
        }
        return true;
    }
    if (forEachInputLine(stdin, handle))
        return true;
    CommandLine::printError(
        CommandLine::tr("non è stato possibile leggere lo standard input: %1").arg(qt_error_string(errno)));
    return false;
}
