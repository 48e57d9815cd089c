// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// A text in lower case as QString::toLower gives it, for looking words up. A short ASCII text
// (almost every word of a name) is lowered into the object itself and read through a string
// that does not own it, so no memory is allocated; others take toLower's way. The string is
// valid while the object lives: copy it with owned() to keep it.
class LowerText
{
public:
    explicit LowerText(QStringView text)
    {
        if (text.size() <= capacity) {
            char16_t any = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t c = text[i].unicode();
                any |= c;
                m_units[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
            }
            if (any < 0x80) {
                m_text = QString::fromRawData(reinterpret_cast<const QChar*>(m_units), text.size());
                return;
            }
        }
        m_text = text.toString().toLower();
    }
    LowerText(const LowerText&) = delete;
    LowerText& operator=(const LowerText&) = delete;

    const QString& text() const { return m_text; }
    // A string of its own, that outlives this object.
    QString owned() const { return QString(m_text.constData(), m_text.size()); }

private:
    static constexpr qsizetype capacity = 24;
    char16_t m_units[capacity];
    QString m_text;
};
