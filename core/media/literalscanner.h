// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/literalfilter.h"

#include <QStringView>
#include <QVarLengthArray>
#include <QtGlobal>
#include <limits>
#include <span>
#include <vector>

namespace FilenameParser {

// Where the literals of many filters occur in a text, found in one pass by an automaton built
// from all of them: the filters that can let the text through, and where their matches may
// start, come out at once instead of by asking every filter.
class LiteralScanner
{
public:
    explicit LiteralScanner(const std::vector<const LiteralFilter*>& filters);

    // What one pass found, per filter in the order given. An alternative counts when every one of
    // its literals occurs somewhere.
    class Hits
    {
    public:
        // False only when no match can start at or after position from: no alternative has each of
        // its literals starting there or later.
        bool mayMatch(size_t filter, qsizetype from = 0) const { return m_latest[qsizetype(filter)] >= from; }
        // For a filter whose matches start where its literals do: the first position at or after
        // from where the first literal of an alternative that counts starts, or -1.
        qsizetype firstStart(size_t filter, qsizetype from) const;
        // For such a filter: every such position, in order (none for a filter that needs no literal).
        std::span<const qsizetype> starts(size_t filter) const
        {
            const qsizetype latest = m_latest[qsizetype(filter)];
            if (latest < 0 || latest == anywhere)
                return {};
            const auto [begin, end] = m_startRange[qsizetype(filter)];
            return {m_starts.cbegin() + begin, m_starts.cbegin() + end};
        }
        // Whether the filter needs no literal, and so may match anywhere.
        bool unconstrained(size_t filter) const { return m_latest[qsizetype(filter)] == anywhere; }
        // The first filter at or after filter that may match, or a number past the last filter.
        size_t nextCandidate(size_t filter) const
        {
            for (auto w = qsizetype(filter / 64); w < m_candidates.size(); ++w) {
                quint64 bits = m_candidates[w];
                if (w == qsizetype(filter / 64))
                    bits &= ~quint64(0) << (filter % 64);
                if (bits)
                    return size_t(w) * 64 + qCountTrailingZeroBits(bits);
            }
            return size_t(m_candidates.size()) * 64;
        }
        // Units read, literals found, places of starts and starts asked: a measure of the work
        // (also of stepping through the places), which must grow with the text and not faster.
        qsizetype work() const { return m_work; }

    private:
        friend class LiteralScanner;
        static constexpr qsizetype anywhere = std::numeric_limits<qsizetype>::max();
        // Per filter: the last position at or after which some alternative that counts has all its
        // literals (-1: none, anywhere: a filter that needs no literal).
        QVarLengthArray<qsizetype, 128> m_latest;
        // Per filter that may match and starts its matches at its literals: where its starts lie in
        // m_starts, in order (read only for such a filter).
        QVarLengthArray<std::pair<int, int>, 128> m_startRange;
        QVarLengthArray<qsizetype, 64> m_starts;
        QVarLengthArray<quint64, 2> m_candidates;
        qsizetype m_size = 0;
        mutable qsizetype m_work = 0;
    };

    Hits scan(QStringView text) const;

    // The automaton's size, for tests and start-up budgets.
    qsizetype stateCount() const { return m_stateCount; }

private:
    // What the automaton reads: a letter a to z, an ASCII digit, the dot, another digit, anything else.
    static constexpr int otherDigit = 37;
    static constexpr int otherUnit = 38;
    static constexpr int classCount = 39;
    static constexpr quint32 endsHere = quint32(1) << 31;

    // An alternative (numbered across all filters) of a filter, as the literal that comes first in it sees it.
    struct User
    {
        int filter;
        int alternative;
        // An alternative of this literal alone counts wherever the literal occurs.
        bool alone;
        bool startsMatches;
    };
    struct Literal
    {
        int length;
        // In m_users: the alternatives it comes first in; whether one of them starts matches.
        std::pair<int, int> users;
        bool startsMatches;
    };
    std::vector<Literal> m_literals;
    std::vector<User> m_users;
    // Per alternative, its literals, from m_alternativeStarts[a] to m_alternativeStarts[a + 1].
    std::vector<int> m_alternativeLiterals;
    std::vector<int> m_alternativeStarts;
    // The filters that need no literal, one bit each.
    std::vector<quint64> m_unconstrained;
    size_t m_filterCount = 0;

    // The automaton: per state and unit class the next state; per state the literals that end there.
    std::vector<quint32> m_next;
    std::vector<int> m_outputStarts;
    std::vector<int> m_outputs;
    qsizetype m_stateCount = 0;
};

} // namespace FilenameParser
