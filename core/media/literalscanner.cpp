// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/literalscanner.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <iterator>

namespace FilenameParser {

namespace {

// The ASCII units' classes: the symbol of a letter, digit or dot, else the class of anything else.
constexpr std::array<quint8, 128> asciiClasses = [] {
    std::array<quint8, 128> table{};
    for (size_t c = 0; c < 128; ++c) {
        const int symbol = LiteralSymbols::asciiSymbols[c];
        table[c] = quint8(symbol >= 0 ? symbol : 38);
    }
    return table;
}();

} // namespace

LiteralScanner::LiteralScanner(const std::vector<const LiteralFilter*>& filters)
    : m_filterCount(filters.size())
{
    static_assert(otherDigit == LiteralSymbols::anyDigit && classCount == LiteralSymbols::count + 1);
    // The distinct literals of all filters, each with the alternatives that need it: the
    // automaton reports a literal once however many filters share it.
    std::vector<RequiredLiteral> literals;
    auto numberOf = [&](const RequiredLiteral& literal) {
        for (size_t l = 0; l < literals.size(); ++l) {
            if (literals[l].length == literal.length && literals[l].atWordStart == literal.atWordStart
                && literals[l].symbols == literal.symbols)
                return int(l);
        }
        literals.push_back(literal);
        return int(literals.size()) - 1;
    };
    std::vector<std::vector<User>> users;
    m_alternativeStarts.push_back(0);
    m_unconstrained.resize((filters.size() + 63) / 64);
    for (size_t f = 0; f < filters.size(); ++f) {
        const auto& alternatives = filters[f]->alternatives();
        const bool none = alternatives.empty()
            || std::any_of(alternatives.cbegin(), alternatives.cend(), [](const auto& a) { return a.empty(); });
        if (none)
            m_unconstrained[f / 64] |= quint64(1) << (f % 64);
        for (const auto& alternative : alternatives) {
            const int number = int(m_alternativeStarts.size()) - 1;
            for (size_t k = 0; k < alternative.size(); ++k) {
                const int literal = numberOf(alternative[k]);
                users.resize(literals.size());
                m_alternativeLiterals.push_back(literal);
                // An alternative is asked about when its first literal is found.
                if (k == 0)
                    users[size_t(literal)].push_back(
                        {int(f), number, alternative.size() == 1, filters[f]->startsMatches()});
            }
            m_alternativeStarts.push_back(int(m_alternativeLiterals.size()));
        }
    }
    for (size_t l = 0; l < literals.size(); ++l) {
        Literal about;
        about.length = literals[l].length;
        Q_ASSERT(users[l].size() <= 64);
        about.users = {int(m_users.size()), int(m_users.size() + users[l].size())};
        about.startsMatches
            = std::any_of(users[l].cbegin(), users[l].cend(), [](const User& u) { return u.startsMatches; });
        m_users.insert(m_users.end(), users[l].cbegin(), users[l].cend());
        m_literals.push_back(about);
    }

    // A state is the set of literals partly (or just wholly) read, each as literal * 16 + units
    // read, after whether the last unit was a letter or digit (no literal at a word start can
    // begin after one). Made by reading every class from every state reached.
    auto classesRead = [](int symbol) {
        if (symbol != LiteralSymbols::anyDigit)
            return quint64(1) << symbol;
        quint64 digits = quint64(1) << otherDigit;
        for (int c = 26; c < 36; ++c)
            digits |= quint64(1) << c;
        return digits;
    };
    // The literals that can begin with a unit of each class, anywhere or at a word start only.
    std::array<std::vector<int>, classCount> beginAnywhere;
    std::array<std::vector<int>, classCount> beginAtWordStart;
    for (size_t l = 0; l < literals.size(); ++l) {
        const quint64 classes = classesRead(literals[l].symbols[0]);
        for (int c = 0; c < classCount; ++c) {
            if ((classes >> c) & 1)
                (literals[l].atWordStart ? beginAtWordStart : beginAnywhere)[size_t(c)].push_back(int(l) * 16 + 1);
        }
    }
    using Key = std::vector<int>;
    auto hashOf = [](const Key& key) {
        size_t hash = key.size();
        for (const int item : key)
            hash = hash * 1000003 ^ size_t(item);
        return hash;
    };
    // The states known, by their keys: an open table of state numbers, kept at most half full.
    constexpr quint32 noState = std::numeric_limits<quint32>::max();
    std::vector<quint32> table(4096, noState);
    std::vector<size_t> hashes;
    std::vector<Key> pending;
    auto place = [&](quint32 state) {
        const size_t mask = table.size() - 1;
        size_t at = hashes[state] & mask;
        while (table[at] != noState)
            at = (at + 1) & mask;
        table[at] = state;
    };
    auto stateOf = [&](const Key& key) {
        const size_t hash = hashOf(key);
        const size_t mask = table.size() - 1;
        for (size_t at = hash & mask; table[at] != noState; at = (at + 1) & mask) {
            const quint32 state = table[at];
            if (hashes[state] == hash && pending[state] == key)
                return state;
        }
        const auto number = quint32(pending.size());
        pending.push_back(key);
        hashes.push_back(hash);
        if (pending.size() * 2 > table.size()) {
            table.assign(table.size() * 2, noState);
            for (quint32 state = 0; state < quint32(pending.size()); ++state)
                place(state);
        } else {
            place(number);
        }
        return number;
    };
    // The first state: at the start of the text, as after a unit that is no letter or digit.
    stateOf(Key{0});
    std::array<std::vector<int>, classCount> beginAtAll;
    for (size_t c = 0; c < size_t(classCount); ++c) {
        std::merge(beginAnywhere[c].cbegin(), beginAnywhere[c].cend(), beginAtWordStart[c].cbegin(),
            beginAtWordStart[c].cend(), std::back_inserter(beginAtAll[c]));
    }
    std::vector<quint32> targets;
    targets.reserve(4096 * classCount);
    std::vector<std::pair<int, quint64>> reading;
    std::vector<int> going;
    Key next;
    // A class that continues none of a state's literals leads where it leads from any such state
    // (after a letter or digit or not): found once, in the same order, so the states stay the same.
    std::array<std::array<quint32, classCount>, 2> onlyBeginning;
    for (auto& targetsOf : onlyBeginning)
        targetsOf.fill(noState);
    for (size_t s = 0; s < pending.size(); ++s) {
        const bool afterWordUnit = pending[s][0] == 1;
        reading.clear();
        quint64 continued = 0;
        for (size_t k = 1; k < pending[s].size(); ++k) {
            const int item = pending[s][k];
            const RequiredLiteral& literal = literals[size_t(item / 16)];
            if (item % 16 < literal.length) {
                reading.push_back({item + 1, classesRead(literal.symbols[size_t(item % 16)])});
                continued |= reading.back().second;
            }
        }
        for (int unitClass = 0; unitClass < classCount; ++unitClass) {
            quint32* known = nullptr;
            if (!((continued >> unitClass) & 1)) {
                known = &onlyBeginning[afterWordUnit ? 1 : 0][size_t(unitClass)];
                if (*known != noState) {
                    targets.push_back(*known);
                    continue;
                }
            }
            // Both runs are in order already (reading keeps the state's order), so merged, not sorted.
            going.clear();
            for (const auto& [item, classes] : reading) {
                if ((classes >> unitClass) & 1)
                    going.push_back(item);
            }
            const std::vector<int>& beginning = (afterWordUnit ? beginAnywhere : beginAtAll)[size_t(unitClass)];
            next.resize(1 + going.size() + beginning.size());
            next[0] = unitClass < LiteralSymbols::dot ? 1 : 0;
            std::merge(going.cbegin(), going.cend(), beginning.cbegin(), beginning.cend(), next.begin() + 1);
            targets.push_back(stateOf(next));
            if (known)
                *known = targets.back();
        }
    }
    m_stateCount = qsizetype(pending.size());
    // Each entry is where the next state's row starts, with the top bit set when literals end there.
    m_outputStarts.push_back(0);
    std::vector<bool> ends;
    for (const Key& key : pending) {
        for (size_t k = 1; k < key.size(); ++k) {
            const int literal = key[k] / 16;
            const Literal& about = m_literals[size_t(literal)];
            if (key[k] % 16 == about.length)
                m_outputs.push_back(quint32(literal) << 5 | quint32(about.length) << 1 | quint32(about.startsMatches));
        }
        ends.push_back(int(m_outputs.size()) > m_outputStarts.back());
        m_mostOutputs = std::max(m_mostOutputs, int(m_outputs.size()) - m_outputStarts.back());
        m_outputStarts.push_back(int(m_outputs.size()));
    }
    Q_ASSERT(quint64(m_stateCount) * classCount < endsHere);
    m_next.reserve(targets.size());
    for (const quint32 target : targets)
        m_next.push_back(target * classCount | (ends[target] ? endsHere : 0));
}

LiteralScanner::Hits LiteralScanner::scan(QStringView text) const
{
    Hits hits;
    const qsizetype size = text.size();
    hits.m_size = size;
    // Per thread, sized once for the longest name so far, so that recording a hit is a store: where
    // each literal starts last (only the entries of the literals found are set and put back, so
    // that a name costs what it holds), the literals found, once each, and every place where one
    // that may start a match starts (as start << placeShift | literal): at most as many as the
    // literals that can end at one unit, at every unit. A very long text has a buffer of its own,
    // so that a thread does not keep its size.
    constexpr int placeShift = 20;
    Q_ASSERT(m_literals.size() < (size_t(1) << placeShift));
    thread_local std::vector<qsizetype> lastStartBuffer;
    thread_local std::vector<int> foundBuffer;
    thread_local std::vector<quint64> placeBuffer;
    if (lastStartBuffer.size() < m_literals.size()) {
        lastStartBuffer.resize(m_literals.size(), -1);
        foundBuffer.resize(m_literals.size());
    }
    constexpr size_t keptPlaces = 1 << 16;
    const size_t mostPlaces = size_t(size) * size_t(m_mostOutputs);
    std::vector<quint64> ownPlaces;
    quint64* places;
    if (mostPlaces <= keptPlaces) {
        if (placeBuffer.size() < mostPlaces)
            placeBuffer.resize(mostPlaces);
        places = placeBuffer.data();
    } else {
        ownPlaces.resize(mostPlaces);
        places = ownPlaces.data();
    }
    qsizetype* const lastStart = lastStartBuffer.data();
    int* const found = foundBuffer.data();
    qsizetype foundCount = 0;
    qsizetype placeCount = 0;

    const char16_t* const units = text.utf16();
    const quint32* const next = m_next.data();
    const int* const outputStarts = m_outputStarts.data();
    const quint32* const outputs = m_outputs.data();
    quint32 row = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        int unitClass;
        if (c < 0x80) [[likely]] {
            unitClass = asciiClasses[c];
        } else {
            const int symbol = LiteralSymbols::of(c);
            if (symbol >= 0)
                unitClass = symbol;
            else if (QChar::isHighSurrogate(c))
                // Both halves of a digit outside the basic plane count as digits.
                unitClass = i + 1 < size && QChar::isLowSurrogate(units[i + 1])
                        && QChar::isDigit(QChar::surrogateToUcs4(c, units[i + 1]))
                    ? otherDigit
                    : otherUnit;
            else if (QChar::isLowSurrogate(c))
                unitClass = i > 0 && QChar::isHighSurrogate(units[i - 1])
                        && QChar::isDigit(QChar::surrogateToUcs4(units[i - 1], c))
                    ? otherDigit
                    : otherUnit;
            else
                unitClass = QChar::isDigit(c) ? otherDigit : otherUnit;
        }
        row = next[row + quint32(unitClass)];
        if (row & endsHere) {
            row &= ~endsHere;
            const size_t state = row / classCount;
            for (int o = outputStarts[state]; o < outputStarts[state + 1]; ++o) {
                const quint32 output = outputs[o];
                const quint32 literal = output >> 5;
                const qsizetype start = i + 1 - qsizetype((output >> 1) & 15);
                qsizetype& last = lastStart[literal];
                if (last < 0)
                    found[foundCount++] = int(literal);
                last = start;
                if (output & 1)
                    places[placeCount++] = quint64(start) << placeShift | literal;
            }
        }
    }
    hits.m_work = size + foundCount + placeCount;

    // Where an alternative has each of its literals starting last (-1: one is missing).
    auto latestOf = [&](int alternative) {
        qsizetype latest = Hits::anywhere;
        for (int k = m_alternativeStarts[size_t(alternative)]; k < m_alternativeStarts[size_t(alternative) + 1]; ++k)
            latest = std::min(latest, lastStart[m_alternativeLiterals[size_t(k)]]);
        return latest;
    };
    hits.m_latest.resize(qsizetype(m_filterCount));
    std::fill(hits.m_latest.begin(), hits.m_latest.end(), -1);
    hits.m_candidates.resize(qsizetype(m_unconstrained.size()));
    std::copy(m_unconstrained.cbegin(), m_unconstrained.cend(), hits.m_candidates.begin());
    for (size_t w = 0; w < m_unconstrained.size(); ++w) {
        for (quint64 bits = m_unconstrained[w]; bits; bits &= bits - 1)
            hits.m_latest[qsizetype(w * 64 + qCountTrailingZeroBits(bits))] = Hits::anywhere;
    }
    // Per literal found, which of the alternatives it starts have all their literals.
    thread_local std::vector<quint64> completeBuffer;
    if (completeBuffer.size() < m_literals.size())
        completeBuffer.resize(m_literals.size(), 0);
    quint64* const complete = completeBuffer.data();
    const User* const users = m_users.data();
    for (qsizetype f = 0; f < foundCount; ++f) {
        const int literal = found[f];
        const auto [begin, end] = m_literals[size_t(literal)].users;
        quint64 bits = 0;
        for (int u = begin; u < end; ++u) {
            const User& user = users[u];
            const qsizetype latest = user.alone ? lastStart[literal] : latestOf(user.alternative);
            if (latest < 0)
                continue;
            bits |= quint64(1) << (u - begin);
            qsizetype& filterLatest = hits.m_latest[user.filter];
            if (latest > filterLatest) {
                filterLatest = latest;
                hits.m_candidates[user.filter / 64] |= quint64(1) << (user.filter % 64);
            }
        }
        complete[literal] = bits;
    }
    // The places of the first literals of alternatives that have all theirs, by filter, each as
    // filter << startShift | start: in order of filter, then of start, when sorted as numbers.
    constexpr int startShift = 44;
    Q_ASSERT(size < (qsizetype(1) << startShift));
    constexpr quint64 startMask = (quint64(1) << startShift) - 1;
    QVarLengthArray<quint64, 64> starts;
    for (qsizetype p = 0; p < placeCount; ++p) {
        const auto literal = qsizetype(places[p] & ((quint64(1) << placeShift) - 1));
        const quint64 start = places[p] >> placeShift;
        const int begin = m_literals[size_t(literal)].users.first;
        for (quint64 bits = complete[literal]; bits; bits &= bits - 1) {
            const User& user = users[begin + int(qCountTrailingZeroBits(bits))];
            if (user.startsMatches)
                starts.append(quint64(user.filter) << startShift | start);
        }
    }
    for (qsizetype f = 0; f < foundCount; ++f)
        lastStart[found[f]] = -1;
    hits.m_work += starts.size();
    if (starts.size() <= 64) {
        std::sort(starts.begin(), starts.end());
    } else {
        // A long name: grouped by filter in one pass, each group already nearly in order (its
        // places come in the order in which its literals end), so that the work stays linear.
        QVarLengthArray<int, 128> slot(qsizetype(m_filterCount) + 1, 0);
        for (const quint64 entry : starts)
            ++slot[qsizetype(entry >> startShift) + 1];
        for (qsizetype f = 1; f < slot.size(); ++f)
            slot[f] += slot[f - 1];
        QVarLengthArray<quint64, 64> grouped(starts.size());
        for (const quint64 entry : starts)
            grouped[slot[qsizetype(entry >> startShift)]++] = entry;
        for (qsizetype k = 0; k < grouped.size();) {
            qsizetype end = k + 1;
            while (end < grouped.size() && grouped[end] >> startShift == grouped[k] >> startShift)
                ++end;
            if (!std::is_sorted(grouped.begin() + k, grouped.begin() + end))
                std::sort(grouped.begin() + k, grouped.begin() + end);
            k = end;
        }
        // Copied back rather than move-assigned: Qt 6.4's QVarLengthArray leaks its old buffer there.
        std::copy(grouped.cbegin(), grouped.cend(), starts.begin());
    }
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    hits.m_startRange.resize(qsizetype(m_filterCount));
    hits.m_starts.resize(starts.size());
    for (qsizetype k = 0; k < starts.size(); ++k) {
        const auto filter = qsizetype(starts[k] >> startShift);
        if (k == 0 || starts[k - 1] >> startShift != starts[k] >> startShift)
            hits.m_startRange[filter].first = int(k);
        hits.m_startRange[filter].second = int(k + 1);
        hits.m_starts[k] = qsizetype(starts[k] & startMask);
    }
    return hits;
}

qsizetype LiteralScanner::Hits::firstStart(size_t filter, qsizetype from) const
{
    ++m_work;
    const qsizetype latest = m_latest[qsizetype(filter)];
    if (latest < from)
        return -1;
    // A filter that needs no literal may match anywhere.
    if (latest == anywhere)
        return from <= m_size ? from : -1;
    const auto [begin, end] = m_startRange[qsizetype(filter)];
    const auto at = std::lower_bound(m_starts.cbegin() + begin, m_starts.cbegin() + end, from);
    return at == m_starts.cbegin() + end ? -1 : *at;
}

} // namespace FilenameParser
