// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstring>
#include <optional>

// Writes JSON objects, one per line, with non-ASCII text as plain UTF-8 written straight into the
// buffer. Lines go to standard output, buffered, or stay in memory until taken (for lines made on
// another thread and written out in order).
class JsonLines
{
public:
    enum class Destination {
        standardOutput,
        memory,
    };

    explicit JsonLines(Destination destination = Destination::standardOutput);
    // Writes into the memory of room (a buffer taken before, its contents dropped).
    JsonLines(Destination destination, QByteArray room);
    ~JsonLines();
    JsonLines(const JsonLines&) = delete;
    JsonLines& operator=(const JsonLines&) = delete;

    void beginObject();
    void endObject();
    // Closes an object that is the value of a key, inside the line.
    void endNested();

    // A name known when compiling is copied in one go, with its separator and quotes.
    template<size_t N> void key(const char (&name)[N])
    {
        char* out = tail(qsizetype(N) + 3);
        if (!m_first)
            *out++ = ',';
        *out++ = '"';
        std::memcpy(out, name, N - 1);
        out += N - 1;
        *out++ = '"';
        *out++ = ':';
        commit(out);
        // The value that follows belongs to this key.
        m_first = true;
    }
    void key(QLatin1StringView name);
    void string(QStringView text);
    void string(const QString& text) { string(QStringView(text)); }
    void string(const std::optional<QString>& text);
    void number(const std::optional<qint64>& number);
    void stringList(const QStringList& list);
    void boolean(bool value);
    void null();

    // Writes out the lines so far to standard output; false once anything could not be written.
    bool flush();
    // The lines so far, when they stay in memory; the buffer starts empty again.
    QByteArray take();

private:
    // Room for at least extra more bytes at the end: written through the pointer, then kept up to
    // where writing ended with commit().
    char* tail(qsizetype extra)
    {
        if (m_limit - m_end < extra)
            grow(extra);
        return m_end;
    }
    void commit(char* end) { m_end = end; }
    qsizetype size() const { return m_end ? m_end - m_buffer.constData() : 0; }
    void put(char c)
    {
        *tail(1) = c;
        ++m_end;
    }
    void grow(qsizetype extra);
    void appendRaw(const char* bytes, qsizetype size);
    void appendEscaped(QStringView text);
    void separate()
    {
        if (!m_first)
            put(',');
        m_first = false;
    }

    // The bytes written are those before m_end; the buffer's size is its room, up to m_limit.
    QByteArray m_buffer;
    char* m_end = nullptr;
    char* m_limit = nullptr;
    Destination m_destination;
    bool m_first = true;
};
