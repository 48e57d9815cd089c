// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/tokenrules.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <iterator>
#include <vector>

namespace FilenameParser {

struct Range
{
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    // Ranges that only touch do not overlap.
    bool overlaps(const Range& other) const { return location < other.end() && other.location < end(); }
};

struct Marker
{
    Kind kind = Kind::subtitles;
    Range range;
    QString value;
    // The whole match, then every capture group, as views of the stem being parsed.
    Captures groups;
    bool strong = false;
    int rank = 0;
};

// Markers never overlap each other, so kept in order of location they are in order of end too.
// A rule's markers are gathered apart and merged in once the rule is done, so that a name with many
// tokens costs time in proportion to its length, not to its square.
class MarkerList
{
public:
    // Whether the range overlaps a marker already merged in.
    bool overlapsAny(const Range& range) const
    {
        const auto after = firstStartingAtOrAfter(range.end());
        return after != m_markers.cbegin() && std::prev(after)->range.end() > range.location;
    }

    // Markers of one rule, in order of location, overlapping neither each other nor earlier rules'
    // markers; a rule's own markers may be in place before its merge, since none overlaps another.
    void add(Marker marker)
    {
        // Most markers come after every other: they go straight into place.
        if (m_markers.empty() || m_markers.back().range.location < marker.range.location) {
            ++m_moved;
            m_markers.push_back(std::move(marker));
        } else {
            m_pending.append(std::move(marker));
        }
    }
    void mergePending()
    {
        if (!m_pending.isEmpty())
            mergeNonEmpty();
    }

private:
    void mergeNonEmpty()
    {
        const size_t existing = m_markers.size();
        const auto pending = size_t(m_pending.size());
        if (existing == 0 || m_markers.back().range.location < m_pending.front().range.location) {
            m_moved += qsizetype(pending);
            for (Marker& marker : m_pending)
                m_markers.push_back(std::move(marker));
        } else {
            // Merged from the back into the grown list, so that nothing else is allocated.
            m_moved += qsizetype(existing + pending);
            m_markers.resize(existing + pending);
            size_t from = existing;
            size_t next = pending;
            size_t to = existing + pending;
            while (next > 0) {
                if (from > 0 && m_markers[from - 1].range.location > m_pending[qsizetype(next - 1)].range.location)
                    m_markers[--to] = std::move(m_markers[--from]);
                else
                    m_markers[--to] = std::move(m_pending[qsizetype(--next)]);
            }
        }
        m_pending.clear();
    }

public:
    template<typename Predicate> void removeIf(Predicate predicate) { std::erase_if(m_markers, predicate); }

    const std::vector<Marker>& all() const { return m_markers; }
    // How many markers were moved into place, a measure of the work of collecting them.
    qsizetype moved() const { return m_moved; }
    void reserve(size_t count) { m_markers.reserve(count); }

    // The lowest rank wins, then the earliest location.
    const Marker* best(Kind kind) const
    {
        const Marker* found = nullptr;
        for (const Marker& marker : m_markers) {
            if (marker.kind == kind && (!found || marker.rank < found->rank))
                found = &marker;
        }
        return found;
    }

private:
    std::vector<Marker>::const_iterator firstStartingAtOrAfter(qsizetype position) const
    {
        return std::lower_bound(m_markers.cbegin(), m_markers.cend(), position,
            [](const Marker& marker, qsizetype p) { return marker.range.location < p; });
    }

    std::vector<Marker> m_markers;
    QVarLengthArray<Marker, 8> m_pending;
    qsizetype m_moved = 0;
};

} // namespace FilenameParser
