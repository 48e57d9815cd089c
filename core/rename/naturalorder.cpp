// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/naturalorder.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <unicode/ucol.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace NaturalOrder {

namespace {

QCollator makeCollator(const QLocale& locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The C locale compares code points only and knows no numeric order: English stands in for it.
QLocale collationLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

// Whether the language collates as the common order, with no rule of its own (such as "ch" as
// one letter): only then does a character by itself tell where it sorts.
bool hasNoTailoring(const QByteArray& name)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name.constData(), &status);
    if (U_FAILURE(status) || !collator)
        return false;
    int32_t length = 0;
    ucol_getRules(collator, &length);
    ucol_close(collator);
    return length == 0;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Longer runs of digits are split by the collator, which this order does not follow.
constexpr qsizetype longestNumber = 200;

// The collator's order for texts of printable ASCII, from a table of where each character sorts:
// most paths are such texts, and comparing them this way costs a small part of a sort key. The
// table is read from the collator itself and checked against it; when the check fails, nothing
// takes this road.
class AsciiOrder
{
public:
    explicit AsciiOrder(const QCollator& collator, bool untailored)
    {
        m_usable = untailored && build(collator) && verify(collator);
    }

    bool usable() const { return m_usable; }

    static bool applies(QStringView text)
    {
        qsizetype digits = 0;
        for (const QChar c : text) {
            if (c.unicode() < 0x20 || c.unicode() > 0x7E)
                return false;
            digits = isDigit(c.unicode()) ? digits + 1 : 0;
            if (digits > longestNumber)
                return false;
        }
        return true;
    }

    int compare(QStringView a, QStringView b) const
    {
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < a.size() && j < b.size()) {
            const char16_t x = a[i].unicode();
            const char16_t y = b[j].unicode();
            const bool xDigit = isDigit(x);
            const bool yDigit = isDigit(y);
            if (xDigit && yDigit) {
                if (const int numbers = compareNumbers(a, i, b, j))
                    return numbers;
                continue;
            }
            const int xRank = xDigit ? m_digitRank : m_rank[x];
            const int yRank = yDigit ? m_digitRank : m_rank[y];
            if (xRank != yRank)
                return xRank < yRank ? -1 : 1;
            ++i;
            ++j;
        }
        if (i < a.size())
            return 1;
        return j < b.size() ? -1 : 0;
    }

private:
    // Compares the runs of digits at a[i] and b[j] by value, and moves both past them.
    static int compareNumbers(QStringView a, qsizetype& i, QStringView b, qsizetype& j)
    {
        const auto run = [](QStringView text, qsizetype& at) {
            while (at < text.size() && text[at] == u'0')
                ++at;
            const qsizetype first = at;
            while (at < text.size() && isDigit(text[at].unicode()))
                ++at;
            return text.sliced(first, at - first);
        };
        const QStringView x = run(a, i);
        const QStringView y = run(b, j);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        for (qsizetype k = 0; k < x.size(); ++k) {
            if (x[k] != y[k])
                return x[k] < y[k] ? -1 : 1;
        }
        return 0;
    }

    static QString text(char16_t c) { return QString(QChar(c)); }

    // Ranks the printable characters, digits standing for every number, by sorting them with the
    // collator; characters it takes for the same (letter case) share a rank.
    bool build(const QCollator& collator)
    {
        std::vector<char16_t> characters;
        for (char16_t c = 0x20; c <= 0x7E; ++c) {
            if (!isDigit(c) || c == u'0')
                characters.push_back(c);
        }
        std::stable_sort(characters.begin(), characters.end(),
            [&](char16_t a, char16_t b) { return collator.compare(text(a), text(b)) < 0; });
        int rank = 0;
        for (size_t k = 0; k < characters.size(); ++k) {
            if (k > 0 && collator.compare(text(characters[k - 1]), text(characters[k])) != 0)
                ++rank;
            m_rank[characters[k]] = rank;
        }
        m_digitRank = m_rank[u'0'];
        for (char16_t c = 0x20; c <= 0x7E; ++c) {
            if (!isDigit(c) && m_rank[c] == m_digitRank)
                return false;
        }
        return true;
    }

    // What the table claims, asked of the collator: every pair of characters in front of a later
    // difference, so that a difference the table cannot see (of accents, say) shows; and numbers.
    bool verify(const QCollator& collator) const
    {
        for (char16_t x = 0x20; x <= 0x7E; ++x) {
            for (char16_t y = 0x20; y <= 0x7E; ++y) {
                const QString first = text(x) + u'b';
                const QString second = text(y) + u'a';
                if (sign(collator.compare(first, second)) != compare(first, second))
                    return false;
            }
        }
        static const std::array<std::pair<QString, QString>, 9> numbers{{
            {u"a2"_s, u"a10"_s},
            {u"a01b"_s, u"a1a"_s},
            {u"a01"_s, u"a1"_s},
            {u"a007"_s, u"a7"_s},
            {u"a0"_s, u"a00"_s},
            {u"a0"_s, u"a"_s},
            {u"1.5"_s, u"1.10"_s},
            {u"x9y"_s, u"x10"_s},
            {u"99999999999999999999999"_s, u"100000000000000000000000"_s},
        }};
        for (const auto& [first, second] : numbers) {
            if (sign(collator.compare(first, second)) != compare(first, second)
                || sign(collator.compare(second, first)) != compare(second, first))
                return false;
        }
        return true;
    }

    static int sign(int value) { return (value > 0) - (value < 0); }

    std::array<int, 128> m_rank{};
    int m_digitRank = 0;
    bool m_usable = false;
};

// Built once per language: reading and checking the table costs a few milliseconds.
std::shared_ptr<const AsciiOrder> asciiOrder(const QLocale& locale, const QCollator& collator)
{
    static std::mutex mutex;
    static QString builtFor;
    static std::shared_ptr<const AsciiOrder> built;
    const std::lock_guard lock(mutex);
    if (!built || builtFor != locale.name()) {
        const bool untailored
            = hasNoTailoring(locale.name().toLatin1()) && hasNoTailoring(locale.bcp47Name().toLatin1());
        built = std::make_shared<const AsciiOrder>(collator, untailored);
        builtFor = locale.name();
    }
    return built;
}

// Runs work(0) … work(count - 1) on threads of their own, the last on the calling thread.
template<typename Work> void onThreads(size_t count, const Work& work)
{
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (size_t k = 0; k + 1 < count; ++k)
        threads.emplace_back([&work, k] { work(k); });
    if (count > 0)
        work(count - 1);
    for (std::thread& thread : threads)
        thread.join();
}

// How many threads a sort of that many texts takes: all cores but one, for long lists.
size_t sortThreads(size_t count)
{
    if (count < 8192)
        return 1;
    return std::max<size_t>(1, std::thread::hardware_concurrency() - 1);
}

// std::stable_sort of order by less, on several threads: slices sorted each by itself, then
// merged in pairs. A merge puts the earlier slice's element first on a tie, as one stable sort
// would.
template<typename Less> void stableSort(std::vector<qsizetype>& order, const Less& less)
{
    size_t slices = 1;
    while (slices * 2 <= sortThreads(order.size()))
        slices *= 2;
    if (slices == 1) {
        std::stable_sort(order.begin(), order.end(), less);
        return;
    }
    const auto at = [&](size_t slice) {
        return order.begin() + static_cast<std::ptrdiff_t>(order.size() * std::min(slice, slices) / slices);
    };
    onThreads(slices, [&](size_t slice) { std::stable_sort(at(slice), at(slice + 1), less); });
    for (size_t width = 1; width < slices; width *= 2) {
        onThreads(slices / (2 * width), [&](size_t pair) {
            const size_t first = pair * 2 * width;
            std::inplace_merge(at(first), at(first + width), at(first + 2 * width), less);
        });
    }
}

void sortInOrder(QStringList& texts, std::vector<qsizetype>& order)
{
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const qsizetype index : order)
        sorted.append(texts.at(index));
    texts = std::move(sorted);
}

} // namespace

void sort(QStringList& texts)
{
    const QLocale locale = collationLocale();
    const QCollator collator = makeCollator(locale);
    const std::shared_ptr<const AsciiOrder> ascii = asciiOrder(locale, collator);
    const bool allPlain = ascii->usable()
        && std::all_of(texts.cbegin(), texts.cend(), [](const QString& text) { return AsciiOrder::applies(text); });
    if (!allPlain) {
        sortByCollator(texts);
        return;
    }
    std::vector<qsizetype> order(static_cast<size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    stableSort(order, [&](qsizetype a, qsizetype b) { return ascii->compare(texts.at(a), texts.at(b)) < 0; });
    sortInOrder(texts, order);
}

void sortByCollator(QStringList& texts)
{
    const QLocale locale = collationLocale();
    // One sort key per text: comparing keys orders exactly as comparing the texts, and a folder
    // of ten thousand files would otherwise collate every path some twenty times. Making a key
    // is the slow part, and each is made by itself: all cores but one make them, each with a
    // collator of its own.
    const auto count = static_cast<size_t>(texts.size());
    std::vector<std::optional<QCollatorSortKey>> keys(count);
    std::atomic<size_t> next{0};
    const auto makeKeys = [&] {
        const QCollator collator = makeCollator(locale);
        constexpr size_t slice = 512;
        for (size_t begin = next.fetch_add(slice); begin < count; begin = next.fetch_add(slice)) {
            for (size_t i = begin; i < std::min(count, begin + slice); ++i)
                keys[i] = collator.sortKey(texts.at(static_cast<qsizetype>(i)));
        }
    };
    onThreads(sortThreads(count), [&](size_t) { makeKeys(); });
    std::vector<qsizetype> order(count);
    std::iota(order.begin(), order.end(), 0);
    stableSort(order, [&](qsizetype a, qsizetype b) {
        return keys[static_cast<size_t>(a)]->compare(*keys[static_cast<size_t>(b)]) < 0;
    });
    sortInOrder(texts, order);
}

} // namespace NaturalOrder
