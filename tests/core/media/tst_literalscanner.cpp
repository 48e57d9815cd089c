// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/literalscanner.h"
#include "media/tokenrules.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using FilenameParser::LiteralFilter;
using FilenameParser::LiteralScanner;
using FilenameParser::RequiredLiteral;

namespace {

// Whether the unit at p is a digit of any script; both halves of a pair that makes one count.
bool isDigitAt(QStringView text, qsizetype p)
{
    const QChar c = text[p];
    // The bound comes first, so a high surrogate that ends the text is no digit. U+1D7D8 is the
    // pair D835 DFD8, and the random texts can also form it from two lone halves that happen to
    // meet.
    if (c.isHighSurrogate())
        return p + 1 < text.size() && text[p + 1].isLowSurrogate()
            && QChar::isDigit(QChar::surrogateToUcs4(c, text[p + 1]));
    if (c.isLowSurrogate())
        return p > 0 && text[p - 1].isHighSurrogate() && QChar::isDigit(QChar::surrogateToUcs4(text[p - 1], c));
    return c.isDigit();
}

// The literals' symbols, compared one unit at a time rather than through any table.
bool symbolAt(QStringView text, qsizetype p, int symbol)
{
    const char16_t c = text[p].unicode();
    // The two named symbols are tested before the ranges below, so that their own numbers are not
    // read as a digit or a letter.
    if (symbol == FilenameParser::LiteralSymbols::anyDigit)
        return isDigitAt(text, p);
    if (symbol == FilenameParser::LiteralSymbols::dot)
        return c == u'.';
    // Symbols from 26 on are ASCII digits in order, so 27 stands for '1'.
    if (symbol >= 26)
        return c == u'0' + (symbol - 26);
    const char16_t letter = char16_t(u'a' + symbol);
    // The Kelvin sign and the long s fold to k and s when letter case is ignored, so they count as
    // those letters here too.
    return c == letter || c == letter - 32 || (letter == u'k' && c == 0x212A) || (letter == u's' && c == 0x017F);
}

// A letter or digit as the start of a word sees it: ASCII, or one of the two that match them.
bool isWordUnit(QStringView text, qsizetype p)
{
    const char16_t c = text[p].unicode();
    return (c < 0x80 && QChar::isLetterOrNumber(c)) || c == 0x212A || c == 0x017F;
}

bool occursAt(const RequiredLiteral& literal, QStringView text, qsizetype p)
{
    // The length test keeps the loop below inside the text. A literal bound to a word start fits
    // at position 0 or after a unit that is no word unit: "web" is refused in "Xweb" but found in
    // ".web".
    if (p + literal.length > text.size() || (literal.atWordStart && p > 0 && isWordUnit(text, p - 1)))
        return false;
    for (int k = 0; k < literal.length; ++k) {
        if (!symbolAt(text, p + k, literal.symbols[size_t(k)]))
            return false;
    }
    return true;
}

// What the scanner must answer, found by trying every literal at every position.
struct Expected
{
    bool mayMatch;
    // Holds -1 when no alternative gives a start at or after the asked position.
    qsizetype firstStart;
};

Expected expected(const LiteralFilter& filter, QStringView text, qsizetype from)
{
    const auto& alternatives = filter.alternatives();
    // A filter without alternatives sets no condition, so a match may begin right at the asked
    // position.
    if (alternatives.empty())
        return {true, from};
    Expected found{false, -1};
    for (const auto& alternative : alternatives) {
        bool all = true;
        // Two questions are kept apart: mayMatch needs all literals at or after from, while
        // firstStart accepts literals that stand before it.
        bool anywhere = true;
        for (const RequiredLiteral& literal : alternative) {
            bool later = false;
            for (qsizetype p = from; p < text.size() && !later; ++p)
                later = occursAt(literal, text, p);
            bool somewhere = false;
            for (qsizetype p = 0; p < text.size() && !somewhere; ++p)
                somewhere = occursAt(literal, text, p);
            all = all && later;
            anywhere = anywhere && somewhere;
        }
        found.mayMatch = found.mayMatch || all;
        // An alternative without literals gives the lowest start there can be, which later
        // alternatives cannot go below. Leaving here also keeps front() from being called on an
        // empty list.
        if (alternative.empty()) {
            found.firstStart = from;
            found.mayMatch = true;
            continue;
        }
        // An alternative whose literals all occur somewhere starts matches at its first literal.
        if (!anywhere)
            continue;
        for (qsizetype p = from; p < text.size(); ++p) {
            if (occursAt(alternative.front(), text, p)) {
                // The smallest start wins, so the order of the alternatives does not matter.
                if (found.firstStart < 0 || p < found.firstStart)
                    found.firstStart = p;
                break;
            }
        }
    }
    return found;
}

QString randomText(QRandomGenerator& random)
{
    // Besides name tokens there are lone surrogates, a combining mark, digits of other scripts,
    // line breaks and the two odd letters, joined without separators so that literals also run
    // into each other.
    static const QStringList pieces{u"S01E02"_s, u"1x02"_s, u"1920x1080"_s, u"2160p"_s, u"WEB"_s, u"dl"_s, u"Rip"_s,
        u"DDP5.1"_s, u"DD"_s, u"AC3"_s, u"x265"_s, u"HDR10"_s, u"ITA"_s, u"eng"_s, u"Sub"_s, u"2019"_s, u"8bit"_s,
        u"Season"_s, u"Ep"_s, u"Cap"_s, u"of"_s, u"xall"_s, u"S2014E18"_s, u"s07d1"_s, u"\u212A"_s, u"\u017F"_s,
        u"\u0661\u0662"_s, u"\uFF11"_s, u"\u0301"_s, u"\U0001D7D8"_s, u"\U0001F3AC"_s, u"\xD835"_s, u"\xDFD8"_s,
        u"\u2028"_s, u"\n"_s, u"."_s, u" "_s, u"_"_s, u"-"_s, u"["_s, u"]"_s, u"a"_s, u"Z"_s, u"0"_s, u"9"_s,
        u"\u00E9"_s};
    QString text;
    const int count = 1 + random.bounded(14);
    for (int k = 0; k < count; ++k)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

} // namespace

class TestLiteralScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAsEveryLiteralTriedEverywhere();
    void readsFiltersOfItsOwn();
};

void TestLiteralScanner::answersAsEveryLiteralTriedEverywhere()
{
    // The automaton is built from the rules' rows alone: whatever a row's literals say, its answers
    // must be those of trying each literal at every position.
    std::vector<const LiteralFilter*> filters;
    for (const FilenameParser::Rule& rule : FilenameParser::rules())
        filters.push_back(&rule.literals);
    // Hits are asked by index, so this list must follow the scanner's own numbering: the rules in
    // order, then the year literals.
    filters.push_back(&FilenameParser::yearLiterals());
    const LiteralScanner& scanner = FilenameParser::literalScanner();
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(1412);
    qsizetype letThrough = 0;
    for (int n = 0; n < 1500; ++n) {
        const QString text = n == 0 ? QString() : randomText(random);
        const LiteralScanner::Hits hits = scanner.scan(text);
        for (size_t f = 0; f < filters.size(); ++f) {
            // The second position may equal the text's size, where nothing is left to search.
            for (const qsizetype from : {qsizetype(0), qsizetype(random.bounded(text.size() + 1))}) {
                const Expected want = expected(*filters[f], text, from);
                const QByteArray where = QByteArray::number(qulonglong(f)) + " in \"" + text.toUtf8() + "\" from "
                    + QByteArray::number(from);
                QVERIFY2(hits.mayMatch(f, from) == want.mayMatch, where.constData());
                // The start is compared only for filters that begin matches and only where a match
                // is possible.
                if (filters[f]->startsMatches() && want.mayMatch)
                    QVERIFY2(hits.firstStart(f, from) == want.firstStart, where.constData());
                letThrough += want.mayMatch;
            }
            const size_t next = hits.nextCandidate(f);
            QVERIFY(next >= f);
            QCOMPARE(next == f, hits.mayMatch(f));
        }
    }
    // If nearly all answers were "no", the comparisons would prove little, so enough positive ones
    // are demanded.
    QVERIFY2(letThrough > 5000, qPrintable(QString::number(letThrough)));
    qInfo("%lld states", qlonglong(scanner.stateCount()));
}

void TestLiteralScanner::readsFiltersOfItsOwn()
{
    // Shared literals, a literal inside another, alternatives of several literals, digits of any
    // script and a filter that needs nothing.
    const LiteralFilter webDl(QLatin1StringView("^web dl|^webdl"));
    const LiteralFilter web(QLatin1StringView("^web"));
    const LiteralFilter digits(QLatin1StringView("*#x##"));
    const LiteralFilter nothing(QLatin1StringView(""));
    const LiteralScanner scanner({&webDl, &web, &digits, &nothing});

    const QString text = u"Xweb.WEB.Dl 1x\u0661\U0001D7D8 webdl"_s;
    const LiteralScanner::Hits hits = scanner.scan(text);
    QVERIFY(hits.mayMatch(0));
    // The "web" at 1 follows the letter X, so the first start is "WEB" at 5, after a dot. Asked
    // from 6, the answer is "webdl" at 18.
    QCOMPARE(hits.firstStart(0, 0), 5);
    QCOMPARE(hits.firstStart(0, 6), 18);
    QVERIFY(hits.mayMatch(0, 18));
    // From 19 on "dl" still occurs at 21, but no "web" does, so both alternatives fail.
    QVERIFY(!hits.mayMatch(0, 19));
    QCOMPARE(hits.firstStart(1, 0), 5);
    QCOMPARE(hits.firstStart(1, 19), -1);
    // "1x" stands at 12 and is followed by an Arabic digit and the first half of a digit pair,
    // which together satisfy ##.
    QVERIFY(hits.mayMatch(2, 12));
    QVERIFY(!hits.mayMatch(2, 13));
    QCOMPARE(hits.firstStart(3, 7), 7);
    QCOMPARE(hits.nextCandidate(0), size_t(0));

    const LiteralScanner::Hits none = scanner.scan(u"Xweb"_s);
    // The one "web" follows a letter, which rules out filters 0 and 1, and there is no digit for
    // filter 2.
    QCOMPARE(none.nextCandidate(0), size_t(3));
    QVERIFY(!none.mayMatch(0));
    QCOMPARE(none.firstStart(1, 0), -1);
}

QTEST_GUILESS_MAIN(TestLiteralScanner)
#include "tst_literalscanner.moc"
