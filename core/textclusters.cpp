/*
 * Cuts a text into user-perceived characters and answers at which one an offset begins. The
 * constructor sets up one of two forms: a flag when every UTF-16 unit is a cluster by itself, or a
 * sorted list of boundaries that starts at 0 and ends at the text's size. The lookup then reads
 * whichever form was set.
 */
#include "textclusters.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace TextHelpers {

// The length never changes, since a lone half is replaced by one unit, so offsets into the input
// fit the result too.
QString withoutLoneSurrogates(const QString& text)
{
    QString result = text;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            // Steps over the low half, which would otherwise be taken for a lone one on the next
            // turn.
            ++i;
        } else if (c.isSurrogate()) {
            result[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return result;
}

// A code unit that no grapheme rule joins to a neighbour: not a mark, format character, Hangul
// jamo, prepended or spacing sign, nor half of a surrogate pair. When unsure, say no.
bool standsAlone(char16_t c)
{
    if (c < 0x300)
        return true;
    if (QChar::isSurrogate(c) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F)
        || (c >= 0xD7B0 && c <= 0xD7FF) || c == 0x0D4E || c == 0x0E33 || c == 0x0EB3 || c == 0xFF9E || c == 0xFF9F)
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

bool hasOnlySimpleClusters(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return standsAlone(c.unicode()); });
}

} // namespace TextHelpers

TextClusters::TextClusters(QStringView text)
    : m_text(text)
{
    if (TextHelpers::hasOnlySimpleClusters(text)) {
        m_oneUnitEach = !text.contains(u"\r\n");
        if (m_oneUnitEach)
            return;
        m_bounds.reserve(text.size() + 1);
        m_bounds.append(0);
        for (qsizetype i = 1; i <= text.size(); ++i) {
            // No boundary inside a CR LF pair: "a\r\nb" gives 0, 1, 3, 4.
            if (i < text.size() && text[i - 1] == u'\r' && text[i] == u'\n')
                continue;
            m_bounds.append(i);
        }
        return;
    }
    m_bounds.reserve(text.size() + 1);
    m_bounds.append(0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    while (true) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        // Keeps the list strictly increasing, as the binary search in clusterAt needs.
        if (next > m_bounds.last())
            m_bounds.append(next);
    }
    if (m_bounds.last() != text.size())
        m_bounds.append(text.size());
}

// Gives the index of the cluster that starts exactly at the offset, or -1 inside a cluster, at the
// end or outside the text. With bounds 0, 1, 3, 4, offset 3 gives 2, while 2 and 4 give -1.
qsizetype TextClusters::clusterAt(qsizetype offset) const
{
    if (m_oneUnitEach)
        return offset >= 0 && offset < m_text.size() ? offset : -1;
    const auto it = std::lower_bound(m_bounds.cbegin(), m_bounds.cend(), offset);
    if (it == m_bounds.cend() || *it != offset || offset == m_text.size())
        return -1;
    return it - m_bounds.cbegin();
}
