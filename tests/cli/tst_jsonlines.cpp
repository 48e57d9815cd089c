// SPDX-License-Identifier: GPL-3.0-or-later

#include "jsonlines.h"

#include <QRandomGenerator>
#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The plain reading of a JSON text: the text as QString::toUtf8 gives it, then every byte that
// JSON does not take as it is escaped.
QByteArray plainlyQuoted(const QString& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    QByteArray quoted = "\"";
    for (const char byte : text.toUtf8()) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would pass
        // the test for c < 0x20 and be escaped.
        const auto c = static_cast<unsigned char>(byte);
        if (c == '"')
            quoted += "\\\"";
        else if (c == '\\')
            quoted += "\\\\";
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\r')
            quoted += "\\r";
        else if (c == '\t')
            quoted += "\\t";
        else if (c == '\b')
            quoted += "\\b";
        else if (c == '\f')
            quoted += "\\f";
        else if (c < 0x20)
            quoted += QByteArray("\\u00") + hex[c >> 4] + hex[c & 0xf];
        else
            quoted += byte;
    }
    return quoted + '"';
}

// Gives the writer's form of a single text. The memory destination lets take hand the bytes back.
QByteArray written(const QString& text)
{
    JsonLines out(JsonLines::Destination::memory);
    out.string(text);
    return out.take();
}

} // namespace

// Compares JsonLines with plainlyQuoted, a slow reading that goes byte by byte, and with lines
// spelled out by hand. Fixed, random and shifted texts aim at the places where a writer that works
// in blocks can go wrong. The last two tests cover the structure: commas, nesting, absent values
// and line ends, written by keys or by ready-made fields.
class TestJsonLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textIsWrittenAsItsPlainReading_data();
    void textIsWrittenAsItsPlainReading();
    void randomTextsOfEveryKindOfUnit();
    void oneUnitOfEveryKindAnywhereInPlainText();
    void valuesAndLines();
    void fieldsWriteWhatKeysAndValuesWrite();
};

void TestJsonLines::textIsWrittenAsItsPlainReading_data()
{
    QTest::addColumn<QString>("text");

    const QChar high(char16_t(0xD83D));
    const QChar low(char16_t(0xDE00));
    QTest::newRow("empty") << QString();
    // The literal keeps its length, so the null character at its start is part of the text.
    QTest::newRow("control characters, quotes and backslashes") << u"\u0000\u0001\b\f\n\r\t\u001f\"\\\u007f"_s;
    // U+0800 is the first character that takes three bytes.
    QTest::newRow("two and three bytes") << u"Città \u0800\uFFFD\uFEFF\u2028"_s;
    QTest::newRow("a pair of surrogates") << u"a"_s + high + low + u"b"_s;
    // Only the last high before a low makes a pair; the other surrogates here stand alone.
    QTest::newRow("lone surrogates, as QString::toUtf8 writes them")
        << QString(low) + u"a"_s + high + u"b"_s + high + high + low + high;
    // Text goes in blocks of 4,096 units: a pair, an escape or a long form across the edge.
    QTest::newRow("a pair across a block's edge") << QString(4095, u'a') + high + low + u"z"_s;
    // The high surrogate is the last unit of its block, and only the next block shows that no low
    // one follows.
    QTest::newRow("a lone surrogate at a block's edge") << QString(4095, u'a') + high + u"z"_s;
    // Two of the control characters fall in the first block and eighteen in the next, each six
    // bytes long.
    QTest::newRow("escapes across a block's edge") << QString(4094, u'a') + QString(20, u'\u0001');
    // 29,000 units need eight blocks and grow on the way: six bytes for each control character,
    // three for each ideograph.
    QTest::newRow("long forms over many blocks") << QString(20000, u'\u0001') + QString(9000, u'\u4e00');
}

void TestJsonLines::textIsWrittenAsItsPlainReading()
{
    QFETCH(QString, text);
    QCOMPARE(written(text), plainlyQuoted(text));
}

void TestJsonLines::randomTextsOfEveryKindOfUnit()
{
    // Includes both sides of the limits where UTF-8 needs one more byte, 0x7f and 0x80, 0x7ff and
    // 0x800, and the first and last surrogate of each half.
    const QList<char16_t> units{u'a', u'Z', u' ', u'"', u'\\', u'\n', 0x01, 0x1f, 0x7f, 0x80, 0xe9, 0x7ff, 0x800,
        0x4e00, 0xfffd, 0xffff, 0xd800, 0xdbff, 0xdc00, 0xdfff};
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    QRandomGenerator random(22);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        // The first 1,900 texts have at most 39 units; the last hundred reach 8,999 and cross the
        // edges of blocks.
        const int size = round < 1900 ? random.bounded(40) : random.bounded(9000);
        for (int i = 0; i < size; ++i)
            text.append(QChar(units.at(random.bounded(int(units.size())))));
        QCOMPARE(written(text), plainlyQuoted(text));
    }
}

void TestJsonLines::oneUnitOfEveryKindAnywhereInPlainText()
{
    // Plain ASCII is taken several units at a time: a unit that is not plain, or only just plain,
    // at every place of such a run and of the shorter rest after it.
    const QList<char16_t> units{u' ', u'~', 0x7f, u'"', u'\\', 0x00, 0x1f, 0x80, 0xff, 0x100, 0x2022, 0x7fff, 0x8000,
        0xa020, 0xd800, 0xdc00, 0xff22, 0xffff};
    // Some units would look plain if only their low byte were read: 0x2022 and 0xff22 end in 0x22,
    // the quote, and 0xa020 in 0x20, the space.
    for (const char16_t unit : units) {
        for (int size = 1; size <= 27; ++size) {
            for (int at = 0; at < size; ++at) {
                QString text(size, u'x');
                text[at] = QChar(unit);
                QCOMPARE(written(text), plainlyQuoted(text));
            }
        }
    }
}

void TestJsonLines::valuesAndLines()
{
    JsonLines out(JsonLines::Destination::memory);
    // The second round proves that endObject also clears the state of the commas: the next line
    // must not begin with one.
    for (int i = 0; i < 2; ++i) {
        out.beginObject();
        out.key("text");
        out.string(u"x"_s);
        out.key("none");
        // An absent text is written as null, not as an empty string.
        out.string(std::optional<QString>());
        out.key("numbers");
        out.beginObject();
        out.key("small");
        out.number(0);
        out.key(QLatin1StringView("large"));
        out.number(std::numeric_limits<qint64>::max());
        out.key("negative");
        // The least qint64 has no positive counterpart, so a writer that simply negates it would
        // overflow.
        out.number(std::numeric_limits<qint64>::min());
        out.key("absent");
        out.number(std::nullopt);
        // Closes the inner object only. The line end comes with endObject.
        out.endNested();
        out.key("list");
        out.stringList({u"a"_s, u"b"_s});
        out.key("empty");
        out.stringList({});
        out.key("yes");
        out.boolean(true);
        out.key("no");
        out.boolean(false);
        out.endObject();
    }
    const QByteArray line = R"({"text":"x","none":null,"numbers":{"small":0,"large":9223372036854775807,)"
                            R"("negative":-9223372036854775808,"absent":null},"list":["a","b"],"empty":[],)"
                            R"("yes":true,"no":false})"
                            "\n";
    // Two equal lines, each with its own line end and nothing between them.
    QCOMPARE(out.take(), line + line);
    // Taken, the buffer starts again empty.
    QCOMPARE(out.take(), QByteArray());
}

void TestJsonLines::fieldsWriteWhatKeysAndValuesWrite()
{
    // A line of fields, as parse writes them, against the same line written key by key: short,
    // plain, escaped and long texts (over a block), absent values, numbers and lists.
    const QString longText = QString(5000, u'a') + u"\"\u00e9"_s + QString(3000, u'b');
    // An absent text and an empty one stand side by side because they must differ, null against
    // "". The long one has 8,002 units.
    const QList<std::optional<QString>> texts{u"x"_s, std::nullopt, QString(), u"La \"Città\"\n"_s, longText};
    const QList<std::optional<qint64>> numbers{std::nullopt, 0, -12, std::numeric_limits<qint64>::min()};
    const QList<QStringList> lists{{}, {u"ita"_s}, {u"a\\b"_s, QString(), longText}};
    JsonLines byFields(JsonLines::Destination::memory);
    JsonLines byKeys(JsonLines::Destination::memory);
    for (const std::optional<QString>& text : texts) {
        for (const std::optional<qint64>& number : numbers) {
            for (const QStringList& list : lists) {
                // The first argument is written as it stands, so the caller brings the brace, the
                // comma and the colon that key would add by itself.
                byFields.field("{\"name\":", text.value_or(u"n"_s));
                byFields.field(",\"text\":", text);
                byFields.field(",\"number\":", number);
                byFields.field(",\"list\":", list);
                // The fields know nothing of the open object, so its end is written by hand before
                // endLine finishes the line.
                byFields.literal("}\n");
                byFields.endLine();

                byKeys.beginObject();
                byKeys.key("name");
                byKeys.string(text.value_or(u"n"_s));
                byKeys.key("text");
                byKeys.string(text);
                byKeys.key("number");
                byKeys.number(number);
                byKeys.key("list");
                byKeys.stringList(list);
                byKeys.endObject();
            }
        }
    }
    // Taken once and kept, because take leaves the buffer empty.
    const QByteArray lines = byKeys.take();
    QCOMPARE(byFields.take(), lines);
    // Two equal results could both be wrong or empty; the first line is therefore also compared
    // with its written form.
    QVERIFY(lines.startsWith(R"({"name":"x","text":"x","number":null,"list":[]})"
                             "\n"));
    // Fields and keys mix: a key after fields takes its comma.
    JsonLines mixed(JsonLines::Destination::memory);
    // The brace is part of the field's text, yet endObject below must still close the object.
    mixed.field("{\"a\":", std::optional<qint64>(1));
    mixed.key("b");
    mixed.boolean(true);
    mixed.endObject();
    QCOMPARE(mixed.take(),
        QByteArray(R"({"a":1,"b":true})"
                   "\n"));
}

QTEST_APPLESS_MAIN(TestJsonLines)
#include "tst_jsonlines.moc"
