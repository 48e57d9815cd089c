// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/literalscanner.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <unordered_map>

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
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            size_t hash = key.size();
            for (const int item : key)
                hash = hash * 1000003 ^ size_t(item);
            return hash;
        }
    };
    std::unordered_map<Key, quint32, KeyHash> known;
    std::vector<Key> pending;
    auto stateOf = [&](const Key& key) {
        if (const auto it = known.find(key); it != known.end())
            return it->second;
        const auto number = quint32(pending.size());
        known.emplace(key, number);
        pending.push_back(key);
        return number;
    };
    // The first state: at the start of the text, as after a unit that is no letter or digit.
    stateOf(Key{0});
    std::vector<quint32> targets;
    std::vector<std::pair<int, quint64>> reading;
    Key next;
    for (size_t s = 0; s < pending.size(); ++s) {
        const bool afterWordUnit = pending[s][0] == 1;
        reading.clear();
        for (size_t k = 1; k < pending[s].size(); ++k) {
            const int item = pending[s][k];
            const RequiredLiteral& literal = literals[size_t(item / 16)];
            if (item % 16 < literal.length)
                reading.push_back({item + 1, classesRead(literal.symbols[size_t(item % 16)])});
        }
        for (int unitClass = 0; unitClass < classCount; ++unitClass) {
            next.assign(1, unitClass < LiteralSymbols::dot ? 1 : 0);
            for (const auto& [item, classes] : reading) {
                if ((classes >> unitClass) & 1)
                    next.push_back(item);
            }
            next.insert(next.end(), beginAnywhere[size_t(unitClass)].cbegin(), beginAnywhere[size_t(unitClass)].cend());
            if (!afterWordUnit)
                next.insert(next.end(), beginAtWordStart[size_t(unitClass)].cbegin(),
                    beginAtWordStart[size_t(unitClass)].cend());
            std::sort(next.begin() + 1, next.end());
            targets.push_back(stateOf(next));
        }
    }
    m_stateCount = qsizetype(pending.size());
    // Each entry is where the next state's row starts, with the top bit set when literals end there.
    m_outputStarts.push_back(0);
    std::vector<bool> ends;
    for (const Key& key : pending) {
        for (size_t k = 1; k < key.size(); ++k) {
            const int literal = key[k] / 16;
            if (key[k] % 16 == literals[size_t(literal)].length)
                m_outputs.push_back(literal);
        }
        ends.push_back(int(m_outputs.size()) > m_outputStarts.back());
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
    // Where each literal starts last, kept by the thread for every literal: only the entries of
    // the literals found are set and put back, so that a name costs what it holds.
    thread_local std::vector<qsizetype> lastStart;
    if (lastStart.size() < m_literals.size())
        lastStart.resize(m_literals.size(), -1);
    // The literals found, once each, and every place where one that may start a match starts.
    QVarLengthArray<int, 32> found;
    QVarLengthArray<std::pair<int, qsizetype>, 32> places;
    const QChar* const units = text.data();
    const quint32* const next = m_next.data();
    const int* const outputStarts = m_outputStarts.data();
    quint32 row = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i].unicode();
        int unitClass;
        if (c < 0x80) {
            unitClass = asciiClasses[c];
        } else {
            const int symbol = LiteralSymbols::of(c);
            if (symbol >= 0)
                unitClass = symbol;
            else if (QChar::isHighSurrogate(c))
                // Both halves of a digit outside the basic plane count as digits.
                unitClass = i + 1 < size && units[i + 1].isLowSurrogate()
                        && QChar::isDigit(QChar::surrogateToUcs4(c, units[i + 1].unicode()))
                    ? otherDigit
                    : otherUnit;
            else if (QChar::isLowSurrogate(c))
                unitClass = i > 0 && units[i - 1].isHighSurrogate()
                        && QChar::isDigit(QChar::surrogateToUcs4(units[i - 1].unicode(), c))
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
                const int literal = m_outputs[size_t(o)];
                const Literal& about = m_literals[size_t(literal)];
                const qsizetype start = i + 1 - about.length;
                qsizetype& last = lastStart[size_t(literal)];
                if (last < 0)
                    found.append(literal);
                last = start;
                if (about.startsMatches)
                    places.append({literal, start});
            }
        }
    }
    hits.m_work = size + found.size() + places.size();

    // Where an alternative has each of its literals starting last (-1: one is missing).
    auto latestOf = [&](int alternative) {
        qsizetype latest = Hits::anywhere;
        for (int k = m_alternativeStarts[size_t(alternative)]; k < m_alternativeStarts[size_t(alternative) + 1]; ++k)
            latest = std::min(latest, lastStart[size_t(m_alternativeLiterals[size_t(k)])]);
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
    thread_local std::vector<quint64> complete;
    if (complete.size() < m_literals.size())
        complete.resize(m_literals.size(), 0);
    for (const int literal : found) {
        const auto [begin, end] = m_literals[size_t(literal)].users;
        quint64 bits = 0;
        for (int u = begin; u < end; ++u) {
            const User& user = m_users[size_t(u)];
            const qsizetype latest = user.alone ? lastStart[size_t(literal)] : latestOf(user.alternative);
            if (latest < 0)
                continue;
            bits |= quint64(1) << (u - begin);
            qsizetype& filterLatest = hits.m_latest[user.filter];
            if (latest > filterLatest) {
                filterLatest = latest;
                hits.m_candidates[user.filter / 64] |= quint64(1) << (user.filter % 64);
            }
        }
        complete[size_t(literal)] = bits;
    }
    // The places of the first literals of alternatives that have all theirs, by filter.
    QVarLengthArray<std::pair<int, qsizetype>, 32> starts;
    for (const auto& [literal, start] : places) {
        const auto begin = m_literals[size_t(literal)].users.first;
        for (quint64 bits = complete[size_t(literal)]; bits; bits &= bits - 1) {
            const User& user = m_users[size_t(begin) + qCountTrailingZeroBits(bits)];
            if (user.startsMatches)
                starts.append({user.filter, start});
        }
    }
    for (const int literal : found)
        lastStart[size_t(literal)] = -1;
    hits.m_work += starts.size();
    if (starts.size() <= 64) {
        std::sort(starts.begin(), starts.end());
    } else {
        // A long name: grouped by filter in one pass, each group already nearly in order (its
        // places come in the order in which its literals end), so that the work stays linear.
        QVarLengthArray<int, 128> slot(qsizetype(m_filterCount) + 1, 0);
        for (const auto& [filter, start] : starts)
            ++slot[filter + 1];
        for (qsizetype f = 1; f < slot.size(); ++f)
            slot[f] += slot[f - 1];
        QVarLengthArray<std::pair<int, qsizetype>, 32> grouped(starts.size());
        for (const auto& entry : starts)
            grouped[slot[entry.first]++] = entry;
        for (qsizetype k = 0; k < grouped.size();) {
            qsizetype end = k + 1;
            while (end < grouped.size() && grouped[end].first == grouped[k].first)
                ++end;
            if (!std::is_sorted(grouped.begin() + k, grouped.begin() + end))
                std::sort(grouped.begin() + k, grouped.begin() + end);
            k = end;
        }
        std::copy(grouped.cbegin(), grouped.cend(), starts.begin());
    }
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    hits.m_startRange.resize(qsizetype(m_filterCount));
    hits.m_starts.reserve(starts.size());
    for (qsizetype k = 0; k < starts.size(); ++k) {
        const int filter = starts[k].first;
        if (k == 0 || starts[k - 1].first != filter)
            hits.m_startRange[filter].first = int(k);
        hits.m_startRange[filter].second = int(k + 1);
        hits.m_starts.append(starts[k].second);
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
