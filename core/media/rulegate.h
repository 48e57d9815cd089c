// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/literalfilter.h"

#include <QVarLengthArray>
#include <QtGlobal>
#include <vector>

namespace FilenameParser {

// Which of many filters may let a name through, and which of their alternatives, found from the
// few pairs of symbols that start the name's words rather than by asking every filter: a filter
// left out is one whose mayMatch is false, an alternative left out one that fails its word-start
// test.
class RuleGate
{
public:
    struct Candidates
    {
        // One bit per filter, in the order given.
        QVarLengthArray<quint64, 4> filters;
        // Per filter, its alternatives worth trying (as LiteralFilter::mayMatch takes them).
        QVarLengthArray<quint64, 128> alternatives;

        bool has(size_t filter) const { return (filters[qsizetype(filter / 64)] >> (filter % 64)) & 1; }
        // The first candidate at or after filter, or a number past the last filter.
        size_t next(size_t filter) const
        {
            for (auto w = qsizetype(filter / 64); w < filters.size(); ++w) {
                quint64 bits = filters[w];
                if (w == qsizetype(filter / 64))
                    bits &= ~quint64(0) << (filter % 64);
                if (bits)
                    return size_t(w) * 64 + qCountTrailingZeroBits(bits);
            }
            return size_t(filters.size()) * 64;
        }
    };

    explicit RuleGate(const std::vector<const LiteralFilter*>& filters);

    Candidates candidates(const LiteralIndex& index) const;

private:
    struct Entry
    {
        int filter;
        quint64 alternatives;
    };
    // The filters' alternatives that a pair (or symbol) at a word start lets through, as lists
    // from m_pairStarts[pair] to m_pairStarts[pair + 1] (and likewise for symbols).
    std::vector<Entry> m_pairEntries;
    std::vector<int> m_pairStarts;
    std::vector<Entry> m_symbolEntries;
    std::vector<int> m_symbolStarts;
    // Per filter, its alternatives that need no word start (and all from the 65th on), and the
    // filters that have such alternatives.
    std::vector<quint64> m_ungated;
    QVarLengthArray<quint64, 4> m_ungatedFilters;
};

} // namespace FilenameParser
