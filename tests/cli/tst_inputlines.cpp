// SPDX-License-Identifier: GPL-3.0-or-later

#include "inputlines.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the decoding of UTF-8 input lines, both into a new text and into one that is used again.
// One test moves an unusual sequence through lines of many lengths; the other checks that reuse
// neither changes a shared copy nor leaves old text behind.
class TestInputLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEveryPlaceOfAnUnusualSequence_data();
    void decodesEveryPlaceOfAnUnusualSequence();
    void reusesOnlyATextOfItsOwn();
};

void TestInputLines::decodesEveryPlaceOfAnUnusualSequence_data()
{
    QTest::addColumn<QByteArray>("sequence");
    QTest::addColumn<QString>("text");

    QTest::newRow("two bytes") << QByteArray("\xc3\xa9") << u"\u00e9"_s;
    QTest::newRow("three bytes") << QByteArray("\xe2\x80\x94") << u"\u2014"_s;
    // One character outside the BMP becomes two units, a surrogate pair.
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << u"\U0001F600"_s;
    QTest::newRow("a byte that starts nothing") << QByteArray("\xff") << u"\uFFFD"_s;
    // The two bytes of an unfinished sequence give one replacement character, not two.
    QTest::newRow("a sequence cut short") << QByteArray("\xe2\x82") << u"\uFFFD"_s;
    // 0xed may not be followed by 0xa0, so each of the three bytes is replaced by itself.
    QTest::newRow("a surrogate's bytes") << QByteArray("\xed\xa0\x80") << u"\uFFFD\uFFFD\uFFFD"_s;
    QTest::newRow("a control character") << QByteArray("\x01") << u"\u0001"_s;
    QTest::newRow("DEL") << QByteArray("\x7f") << u"\u007f"_s;
}

void TestInputLines::decodesEveryPlaceOfAnUnusualSequence()
{
    // ASCII is taken sixteen bytes at a time and the last ones with some before them: the
    // sequence at every place of lines of every length up to a few blocks, into one text.
    QFETCH(QByteArray, sequence);
    QFETCH(QString, text);
    // Kept across all sizes, so each call must replace what the one before it wrote.
    QString line;
    // Up to two blocks of sixteen and a rest of eight: 861 pairs of size and place for each row.
    for (int size = 0; size <= 40; ++size) {
        for (int at = 0; at <= size; ++at) {
            QByteArray bytes(size, 'x');
            // Changing letters show a block that was copied twice or to the wrong place, which
            // equal ones would hide.
            for (int i = 0; i < size; ++i)
                bytes[i] = char('a' + i % 26);
            bytes.insert(at, sequence);
            const QString expected
                = QString::fromLatin1(bytes.left(at)) + text + QString::fromLatin1(bytes.mid(at + sequence.size()));
            decodeUtf8Into(line, bytes);
            QCOMPARE(line, expected);
            QCOMPARE(decodeUtf8(bytes), expected);
        }
    }
}

void TestInputLines::reusesOnlyATextOfItsOwn()
{
    QString line;
    decodeUtf8Into(line, "a long first line, longer than the ones after it");
    // Another holder of the same text keeps it as it was.
    const QString kept = line;
    // QString shares its data between copies, so writing in place here would change kept as well.
    decodeUtf8Into(line, "second");
    QCOMPARE(kept, u"a long first line, longer than the ones after it"_s);
    QCOMPARE(line, u"second"_s);
    decodeUtf8Into(line, "");
    QVERIFY(line.isEmpty());
    // Longer than the first line, so the text has to grow.
    decodeUtf8Into(line, "Citt\xc3\xa0 and more text than there was room for before");
    QCOMPARE(line, u"Citt\u00e0 and more text than there was room for before"_s);
    // Units are written straight into the text, and its closing null must still be there.
    QCOMPARE(line.utf16()[line.size()], u'\0');
}

QTEST_APPLESS_MAIN(TestInputLines)
#include "tst_inputlines.moc"
