#include "textclusters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace TextHelpers {

QString withoutLoneSurrogates(const QString& text)
{
    QString result = text;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            result[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return result;
}

bool hasOnlySimpleClusters(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; });
}

} // namespace TextHelpers

TextClusters::TextClusters(QStringView text)
    : m_text(text)
{
    m_bounds.reserve(text.size() + 1);
    m_bounds.append(0);
    if (TextHelpers::hasOnlySimpleClusters(text)) {
        for (qsizetype i = 1; i <= text.size(); ++i) {
            if (i < text.size() && text[i - 1] == u'\r' && text[i] == u'\n')
                continue;
            m_bounds.append(i);
        }
        return;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    while (true) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        if (next > m_bounds.last())
            m_bounds.append(next);
    }
    if (m_bounds.last() != text.size())
        m_bounds.append(text.size());
}

qsizetype TextClusters::clusterAt(qsizetype offset) const
{
    const auto it = std::lower_bound(m_bounds.cbegin(), m_bounds.cend(), offset);
    if (it == m_bounds.cend() || *it != offset || offset == m_text.size())
        return -1;
    return it - m_bounds.cbegin();
}
