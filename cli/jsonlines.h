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
    void string(QStringView text)
    {
        separate();
        quoted(text);
    }
    void string(const QString& text) { string(QStringView(text)); }
    void string(const std::optional<QString>& text);
    void number(const std::optional<qint64>& number);
    void stringList(const QStringList& list);
    void boolean(bool value);
    void null();

    // A key and its value in one go, for lines whose keys are known when compiling: prefix holds
    // everything before the value ('{' or ',', the quoted key and ':'), and after it the next key
    // takes a comma. Absent values are null.
    template<size_t N> void field(const char (&prefix)[N], QStringView text)
    {
        if (text.size() > unitsPerBlock) {
            literal(prefix);
            appendEscaped(text);
        } else {
            char* out = tail(qsizetype(N - 1) + quotedRoom(text.size()));
            std::memcpy(out, prefix, N - 1);
            commit(writeQuoted(out + N - 1, text.utf16(), text.size()));
        }
        m_first = false;
    }
    template<size_t N> void field(const char (&prefix)[N], const QString& text) { field(prefix, QStringView(text)); }
    template<size_t N> void field(const char (&prefix)[N], const std::optional<QString>& text)
    {
        if (text) {
            field(prefix, QStringView(*text));
            return;
        }
        char* out = tail(qsizetype(N - 1) + 4);
        std::memcpy(out, prefix, N - 1);
        std::memcpy(out + N - 1, "null", 4);
        commit(out + N - 1 + 4);
        m_first = false;
    }
    template<size_t N> void field(const char (&prefix)[N], const std::optional<qint64>& number)
    {
        char* out = tail(qsizetype(N - 1) + longestNumber);
        std::memcpy(out, prefix, N - 1);
        out += N - 1;
        if (number) {
            out = writeNumber(out, *number);
        } else {
            std::memcpy(out, "null", 4);
            out += 4;
        }
        commit(out);
        m_first = false;
    }
    template<size_t N> void field(const char (&prefix)[N], const QStringList& list)
    {
        if (list.isEmpty()) {
            char* const out = tail(qsizetype(N - 1) + 2);
            std::memcpy(out, prefix, N - 1);
            std::memcpy(out + N - 1, "[]", 2);
            commit(out + N - 1 + 2);
        } else {
            literal(prefix);
            appendList(list);
        }
        m_first = false;
    }

    // Bytes known when compiling, as they are: what closes a line of fields ("}\n", then endLine()).
    template<size_t N> void literal(const char (&bytes)[N])
    {
        char* const out = tail(qsizetype(N - 1));
        std::memcpy(out, bytes, N - 1);
        commit(out + N - 1);
    }
    // After the line end written with literal(): the next value starts a line.
    void endLine()
    {
        m_first = true;
        if (m_destination == Destination::standardOutput && size() >= flushThreshold)
            flush();
    }

    // Writes out the lines so far to standard output; false once anything could not be written.
    bool flush();
    // The lines so far, when they stay in memory; the buffer starts empty again.
    QByteArray take();

private:
    // Output is flushed to standard output once this much is written.
    static constexpr qsizetype flushThreshold = 1 << 16;
    // Longer texts are converted a block at a time, so that the room taken stays small.
    static constexpr qsizetype unitsPerBlock = 4096;
    // "-9223372036854775808".
    static constexpr qsizetype longestNumber = 20;
    // The most a text of size units takes quoted: six bytes a unit ("\u001f") and the quotes.
    static constexpr qsizetype quotedRoom(qsizetype size) { return 6 * size + 2; }
    // Writes the text at out, quoted and escaped, with quotedRoom(size) bytes of room there; the
    // end of what it wrote.
    static char* writeQuoted(char* out, const char16_t* text, qsizetype size);
    static char* writeNumber(char* out, qint64 number);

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
    void appendEscaped(QStringView text);
    void quoted(QStringView text)
    {
        if (text.size() > unitsPerBlock) {
            appendEscaped(text);
            return;
        }
        commit(writeQuoted(tail(quotedRoom(text.size())), text.utf16(), text.size()));
    }
    void appendList(const QStringList& list);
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
