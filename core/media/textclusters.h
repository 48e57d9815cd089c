// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// User-perceived characters (extended grapheme clusters) of a text, as UTF-16 boundaries.
class TextClusters
{
public:
    explicit TextClusters(QStringView text);
    // For a part of a text already known to pass TextHelpers::hasOnlySimpleClusters.
    TextClusters(QStringView text, bool knownSimple);

    qsizetype count() const { return m_oneUnitEach ? m_text.size() : m_bounds.size() - 1; }
    qsizetype start(qsizetype cluster) const { return m_oneUnitEach ? cluster : m_bounds[cluster]; }
    qsizetype end(qsizetype cluster) const { return m_oneUnitEach ? cluster + 1 : m_bounds[cluster + 1]; }

    // The cluster is exactly the one code unit c.
    bool is(qsizetype cluster, char16_t c) const
    {
        return end(cluster) - start(cluster) == 1 && m_text[start(cluster)] == c;
    }
    QStringView character(qsizetype cluster) const
    {
        return m_text.sliced(start(cluster), end(cluster) - start(cluster));
    }

    // The text without the characters at either end for which isTrimmed(cluster) holds.
    template<typename Predicate> QStringView trimmed(Predicate isTrimmed) const
    {
        qsizetype first = 0;
        qsizetype last = count();
        while (first < last && isTrimmed(first))
            ++first;
        while (last > first && isTrimmed(last - 1))
            --last;
        return first == last ? QStringView() : m_text.sliced(start(first), end(last - 1) - start(first));
    }

    // White space (line breaks included) is decided by the cluster's first code point.
    bool isWhiteSpace(qsizetype cluster) const { return m_text[start(cluster)].isSpace(); }

    // Index of the cluster that starts at a code-unit offset, or -1 when none starts there.
    qsizetype clusterAt(qsizetype offset) const;

    // The clusters of text().sliced(from, to - from). Taken from these when a cluster starts at
    // from (what follows a boundary does not depend on what precedes it), found anew otherwise.
    TextClusters part(qsizetype from, qsizetype to) const;
    // Clusters already known, as their bounds from 0 to text.size().
    static TextClusters fromBounds(QStringView text, QList<qsizetype> bounds);

    QStringView text() const { return m_text; }
    bool isOneUnitEach() const { return m_oneUnitEach; }

private:
    TextClusters() = default;

    QStringView m_text;
    // Most names have one cluster per code unit; only the others need their bounds listed.
    bool m_oneUnitEach = false;
    QList<qsizetype> m_bounds;
};

namespace TextHelpers {

inline char32_t firstCodePoint(QStringView text)
{
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text.isEmpty() ? 0 : text[0].unicode();
}

// The tab and the Unicode space separators: white space that is no line break.
inline bool isSpaceButNoLineBreak(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// The index of the first code unit c at or after from, or -1.
qsizetype indexOfUnit(QStringView text, char16_t c, qsizetype from = 0);
// The index of the first code unit that is a, b or c at or after from, or -1.
qsizetype indexOfAnyUnit(QStringView text, char16_t a, char16_t b, char16_t c, qsizetype from = 0);

// Lone surrogates become U+FFFD, so that every later step sees valid UTF-16 at the same offsets.
QString withoutLoneSurrogates(const QString& text);

bool standsAloneAbove0300(char16_t c);

// A code unit that no grapheme rule joins to its neighbours (when unsure: false).
inline bool standsAlone(char16_t c)
{
    return c < 0x300 || standsAloneAbove0300(c);
}

// Whether a text's clusters are exactly its code units apart from CR LF, decided cheaply from
// the characters alone (so it may say no for a text that qualifies).
bool hasOnlySimpleClusters(QStringView text);

} // namespace TextHelpers
