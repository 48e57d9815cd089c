#include "jsonlines.h"

#include "standardoutput.h"

namespace {

constexpr qsizetype flushThreshold = 1 << 16;

} // namespace

JsonLines::JsonLines()
{
    m_buffer.reserve(flushThreshold + 4096);
}

JsonLines::~JsonLines()
{
    flush();
}

void JsonLines::beginObject()
{
    separate();
    m_buffer.append('{');
    m_first = true;
}

void JsonLines::endNested()
{
    m_buffer.append('}');
    m_first = false;
}

void JsonLines::endObject()
{
    m_buffer.append("}\n", 2);
    m_first = true;
    if (m_buffer.size() >= flushThreshold)
        flush();
}

void JsonLines::separate()
{
    if (!m_first)
        m_buffer.append(',');
    m_first = false;
}

void JsonLines::key(const char* name)
{
    separate();
    m_buffer.append('"');
    m_buffer.append(name);
    m_buffer.append("\":", 2);
    // The value that follows belongs to this key.
    m_first = true;
}

void JsonLines::appendEscaped(const QString& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    const char* data = utf8.constData();
    const qsizetype size = utf8.size();
    m_buffer.append('"');
    // Copy runs that need no escape in one go; UTF-8 sequences never contain the escaped bytes.
    qsizetype run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        m_buffer.append(data + run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            m_buffer.append("\\\"", 2);
            break;
        case '\\':
            m_buffer.append("\\\\", 2);
            break;
        case '\n':
            m_buffer.append("\\n", 2);
            break;
        case '\r':
            m_buffer.append("\\r", 2);
            break;
        case '\t':
            m_buffer.append("\\t", 2);
            break;
        case '\b':
            m_buffer.append("\\b", 2);
            break;
        case '\f':
            m_buffer.append("\\f", 2);
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]};
            m_buffer.append(escape, sizeof escape);
        }
        }
    }
    m_buffer.append(data + run, size - run);
    m_buffer.append('"');
}

void JsonLines::string(const QString& text)
{
    separate();
    appendEscaped(text);
}

void JsonLines::string(const std::optional<QString>& text)
{
    if (text)
        string(*text);
    else
        null();
}

void JsonLines::number(const std::optional<qint64>& number)
{
    if (!number) {
        null();
        return;
    }
    separate();
    m_buffer.append(QByteArray::number(*number));
}

void JsonLines::stringList(const QStringList& list)
{
    separate();
    m_buffer.append('[');
    m_first = true;
    for (const QString& item : list)
        string(item);
    m_buffer.append(']');
    m_first = false;
}

void JsonLines::boolean(bool value)
{
    separate();
    if (value)
        m_buffer.append("true", 4);
    else
        m_buffer.append("false", 5);
}

void JsonLines::null()
{
    separate();
    m_buffer.append("null", 4);
}

bool JsonLines::flush()
{
    StandardOutput::write(m_buffer);
    m_buffer.resize(0);
    return StandardOutput::flush();
}
