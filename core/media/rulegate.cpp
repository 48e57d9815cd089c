// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/rulegate.h"

#include <algorithm>

namespace FilenameParser {

namespace {

// Entries grouped by key into one list, with where each key's entries start.
template<typename Entry>
void group(std::vector<std::vector<Entry>>& byKey, std::vector<Entry>& entries, std::vector<int>& starts)
{
    // Sizes 2, 0 and 1 give starts 0, 2, 2, 3: a key without entries has equal start and end, so a
    // lookup loops zero times.
    for (const auto& list : byKey) {
        starts.push_back(int(entries.size()));
        entries.insert(entries.end(), list.cbegin(), list.cend());
    }
    // This closing start gives the last key an end, as candidates() reads starts[key + 1] for
    // whichever key it takes.
    starts.push_back(int(entries.size()));
}

} // namespace

// Entries are first gathered in one list per key, then flattened. The filters are read only here,
// and their order fixes the bit numbers that candidates() reports.
RuleGate::RuleGate(const std::vector<const LiteralFilter*>& filters)
    : m_ungated(filters.size())
{
    std::vector<std::vector<Entry>> byPair(LiteralIndex::pairCount);
    std::vector<std::vector<Entry>> bySymbol(LiteralSymbols::count);
    for (size_t f = 0; f < filters.size(); ++f) {
        const std::vector<LiteralFilter::WordStartGate> gates = filters[f]->wordStartGates();
        // A filter without alternatives lets everything through.
        if (gates.empty())
            m_ungated[f] = ~quint64(0);
        for (size_t k = 0; k < gates.size(); ++k) {
            if (k >= 64) {
                // The shift leaves just bit 63, so alternatives from index 64 on share it with
                // index 63, which then also counts as ungated.
                m_ungated[f] |= ~quint64(0) << 63;
                continue;
            }
            const quint64 bit = quint64(1) << k;
            auto addTo = [&](std::vector<Entry>& list) {
                // Filters are visited in order, so an entry for this one can only be the last.
                // Alternatives 0 and 2 under one key merge into mask 5.
                if (!list.empty() && list.back().filter == int(f))
                    list.back().alternatives |= bit;
                else
                    list.push_back({int(f), bit});
            };
            if (gates[k].pair >= 0)
                addTo(byPair[size_t(gates[k].pair)]);
            else if (gates[k].symbol >= 0)
                addTo(bySymbol[size_t(gates[k].symbol)]);
            else
                m_ungated[f] |= bit;
        }
    }
    m_ungatedFilters.resize(qsizetype((filters.size() + 63) / 64));
    // QVarLengthArray leaves new integers uninitialised on resize, and the loop below only sets
    // bits.
    std::fill(m_ungatedFilters.begin(), m_ungatedFilters.end(), 0);
    for (size_t f = 0; f < filters.size(); ++f) {
        if (m_ungated[f])
            m_ungatedFilters[qsizetype(f / 64)] |= quint64(1) << (f % 64);
    }
    group(byPair, m_pairEntries, m_pairStarts);
    group(bySymbol, m_symbolEntries, m_symbolStarts);
}

RuleGate::Candidates RuleGate::candidates(const LiteralIndex& index) const
{
    Candidates found;
    found.alternatives.resize(qsizetype(m_ungated.size()));
    std::copy(m_ungated.cbegin(), m_ungated.cend(), found.alternatives.begin());
    found.filters = m_ungatedFilters;
    // Keys may lead to the same filter more than once; OR gathers their alternatives, and the
    // filter's own bit is set along with them.
    auto take = [&](const std::vector<Entry>& entries, const std::vector<int>& starts, qsizetype key) {
        for (int e = starts[size_t(key)]; e < starts[size_t(key) + 1]; ++e) {
            const Entry& entry = entries[size_t(e)];
            found.alternatives[entry.filter] |= entry.alternatives;
            found.filters[entry.filter / 64] |= quint64(1) << (entry.filter % 64);
        }
    };
    const auto& pairs = index.wordStartPairs();
    for (size_t p = 0; p < pairs.size(); ++p) {
        // Each step clears the lowest set bit. Bit 5 of word 2 is key 2 * 64 + 5 = 133.
        for (quint64 set = pairs[p]; set; set &= set - 1)
            take(m_pairEntries, m_pairStarts, qsizetype(p * 64 + qCountTrailingZeroBits(set)));
    }
    for (quint64 set = index.wordStartSymbols(); set; set &= set - 1)
        take(m_symbolEntries, m_symbolStarts, qsizetype(qCountTrailingZeroBits(set)));
    return found;
}

} // namespace FilenameParser
