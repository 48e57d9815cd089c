#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Writes one JSON object per line to standard output, buffered, with non-ASCII text as plain UTF-8.
class JsonLines
{
public:
    JsonLines();
    ~JsonLines();
    JsonLines(const JsonLines&) = delete;
    JsonLines& operator=(const JsonLines&) = delete;

    void beginObject();
    void endObject();
    // Closes an object that is the value of a key, inside the line.
    void endNested();

    void key(const char* name);
    void string(const QString& text);
    void string(const std::optional<QString>& text);
    void number(const std::optional<qint64>& number);
    void stringList(const QStringList& list);
    void boolean(bool value);
    void null();

    // Writes out the lines so far; false once anything could not be written.
    bool flush();

private:
    void appendEscaped(const QString& text);
    void separate();

    QByteArray m_buffer;
    bool m_first = true;
};
