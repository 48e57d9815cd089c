// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/naturalorder.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Texts built mostly of what makes orders differ: digits and zeros, letter case, punctuation and
// white space, slashes; with accented letters when asked.
QStringList randomTexts(quint32 seed, int count, bool accented)
{
    // Zeros and ones are repeated so that numbers with leading zeros, and texts that tie, come up
    // often.
    static const QString alphabet = u"0000111299aAbBzZ  ._-/()[]{}+&!#$%',;=@^`~|\\\"*:<>?"_s;
    // Besides ready-made letters this holds a plain e followed by a combining acute accent. Units
    // are drawn singly, so the combining mark can also land after another letter or open a text.
    static const QString accents = u"\u00e9\u00c9e\u0301\u00df\u00f1\u00fc"_s;
    QRandomGenerator random(seed);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        // The upper bound is exclusive: a text has 1 to 11 characters and is not empty.
        const int length = random.bounded(1, 12);
        for (int k = 0; k < length; ++k) {
            // With accented false the second draw is not made, so one seed gives unrelated texts
            // for the two settings, not the same texts with accents added.
            if (accented && random.bounded(8) == 0)
                text += accents.at(random.bounded(accents.size()));
            else
                text += alphabet.at(random.bounded(alphabet.size()));
        }
        texts.append(text);
    }
    return texts;
}

} // namespace

// Checks two ways of sorting against each other and against orders written by hand:
// sortByCollator() is the reference, sort() must match it. Both sort in place, so the tests copy
// the input before the first call.
class TestNaturalOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownOrders_data();
    void knownOrders();
    void sameAsTheCollator_data();
    void sameAsTheCollator();
    void longListsKeepTies();
};

void TestNaturalOrder::knownOrders_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("numbers by value") << QStringList{u"/v/Ep 10.mkv"_s, u"/v/Ep 2.mkv"_s, u"/v/Ep 1.mkv"_s}
                                      << QStringList{u"/v/Ep 1.mkv"_s, u"/v/Ep 2.mkv"_s, u"/v/Ep 10.mkv"_s};
    QTest::newRow("letter case aside, ties in the order given") << QStringList{
        u"b.mkv"_s, u"B.mkv"_s, u"a.mkv"_s, u"A.mkv"_s} << QStringList{u"a.mkv"_s, u"A.mkv"_s, u"b.mkv"_s, u"B.mkv"_s};
    // "01", "1" and "001" all have the value 1 and stay as given; only "x 0" moves, since 0 is
    // less than 1.
    QTest::newRow("leading zeros aside, ties in the order given") << QStringList{u"x 01.mkv"_s, u"x 1.mkv"_s,
        u"x 001.mkv"_s, u"x 0.mkv"_s} << QStringList{u"x 0.mkv"_s, u"x 01.mkv"_s, u"x 1.mkv"_s, u"x 001.mkv"_s};
    // Accent and case do not count while a number still differs: 2, 3, 10 decide among the first
    // three. "Etz" comes last because z follows e at the third letter.
    QTest::newRow("accented names among plain ones")
        << QStringList{u"/f/\u00c9t\u00e9 2.mkv"_s, u"/f/Etz.mkv"_s, u"/f/Ete 10.mkv"_s, u"/f/ete 3.mkv"_s}
        << QStringList{u"/f/\u00c9t\u00e9 2.mkv"_s, u"/f/ete 3.mkv"_s, u"/f/Ete 10.mkv"_s, u"/f/Etz.mkv"_s};
}

void TestNaturalOrder::knownOrders()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    // The reference is checked first, so a wrong expectation in a row is told apart from a fault
    // in sort().
    QStringList byCollator = texts;
    NaturalOrder::sortByCollator(byCollator);
    QCOMPARE(byCollator, expected);
    NaturalOrder::sort(texts);
    QCOMPARE(texts, expected);
}

void TestNaturalOrder::sameAsTheCollator_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("accented");
    for (quint32 seed = 1; seed <= 4; ++seed) {
        QTest::addRow("plain texts, seed %u", seed) << seed << false;
        QTest::addRow("some accented texts, seed %u", seed) << seed << true;
    }
}

// The shorter road for plain texts must give the collator's order exactly, ties included.
void TestNaturalOrder::sameAsTheCollator()
{
    QFETCH(quint32, seed);
    QFETCH(bool, accented);
    QStringList texts = randomTexts(seed, 3000, accented);
    QStringList expected = texts;
    NaturalOrder::sortByCollator(expected);
    NaturalOrder::sort(texts);
    QCOMPARE(texts, expected);
}

// Long lists are sorted in slices on several threads: equal texts (in letter case alone) must still
// keep the order they came in, on either road.
void TestNaturalOrder::longListsKeepTies()
{
    QRandomGenerator random(7);
    QList<std::pair<int, QString>> numbered;
    // With 3000 numbers for 30000 texts, about ten share a number, so ties are plentiful and
    // spread over the whole list.
    for (int i = 0; i < 30000; ++i) {
        const int number = random.bounded(3000);
        const bool accented = random.bounded(4) == 0;
        numbered.append({number,
            u"/v/%1 %2.%3"_s.arg(accented ? u"\u00c9p"_s : u"Ep"_s)
                .arg(number)
                .arg(random.bounded(2) == 0 ? u"mkv"_s : u"MKV"_s)});
    }
    QStringList plain;
    QStringList mixed;
    for (const auto& [number, text] : std::as_const(numbered)) {
        mixed.append(text);
        if (!text.contains(u'\u00c9'))
            plain.append(text);
    }
    const auto expected = [](QStringList texts) {
        // By the number, then "Ep" before "Ép" (an accent counts only where all else is equal);
        // ties as they came.
        std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            // For "/v/Ep 12.mkv" the space is at 5 and the last dot at 8, so sliced(6, 2) gives
            // 12. False sorts before true, which puts "Ep" first; the extension is left out, so
            // "mkv" and "MKV" tie.
            const auto rank = [](const QString& text) {
                const qsizetype space = text.indexOf(u' ');
                const qsizetype dot = text.lastIndexOf(u'.');
                return std::pair(text.sliced(space + 1, dot - space - 1).toInt(), text.contains(u'\u00c9'));
            };
            return rank(a) < rank(b);
        });
        return texts;
    };
    QStringList sorted = plain;
    NaturalOrder::sort(sorted);
    QCOMPARE(sorted, expected(plain));
    sorted = mixed;
    NaturalOrder::sort(sorted);
    QCOMPARE(sorted, expected(mixed));
}

QTEST_GUILESS_MAIN(TestNaturalOrder)
#include "tst_naturalorder.moc"
