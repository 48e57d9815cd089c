// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Words = QList<QByteArray>;
using Values = QMap<QString, QString>;

namespace {

// What the last run was given.
struct Given
{
    // Tells a command that ran with nothing given from one that was refused, since both leave the
    // other two fields empty.
    bool ran = false;
    QStringList operands;
    // Holds only options that were set, under the last of their names.
    Values values;
};
// Shared by record and the test function, so it must be cleared before each row or a refused
// command would show what the row before it left.
Given given;

// The action of both sample commands. It copies what the parsed line holds into given, and its 0
// is the status the accepted rows expect.
int record(const CommandLine& line)
{
    given.ran = true;
    given.operands = line.operands();
    for (const CommandLine::Option& option : line.command().options) {
        // For the option with the names j and jobs this is "jobs", so -j4 and --jobs 4 are
        // recorded alike.
        const QString& name = option.names.last();
        // Without this check an option that was left out would look like one given with an empty
        // value, as in --value=.
        if (line.isSet(name))
            given.values.insert(name, line.value(name));
    }
    return 0;
}

// A command of the kinds other commands declare: a flag, free values, a short option with a value,
// a choice, and one optional operand.
const CommandLine::Command& sample()
{
    // Static, so the reference handed out stays valid. A null placeholder makes an option a flag,
    // and 0 and 1 are the least and the most operands.
    static const CommandLine::Command command{
        u"sample"_s,
        "a sample",
        {
            {{u"flag"_s}, nullptr, "a flag"},
            {{u"value"_s}, "VALUE", "a value"},
            {{u"j"_s, u"jobs"_s}, "N", "a short option with a value"},
            {{u"lang"_s}, "LANG", "a choice", false, {u"it"_s, u"en"_s}},
        },
        {"ID", "one at most", 0, 1},
        nullptr,
        record,
    };
    return command;
}

// A command that takes no operand.
const CommandLine::Command& bare()
{
    // The empty braces where sample describes its operand leave this command with none.
    static const CommandLine::Command command{
        u"bare"_s, "no operands", {{{u"flag"_s}, nullptr, "a flag"}}, {}, nullptr, record};
    return command;
}

// Words are wrapped as bytes, not as QString, so that a row can hold bytes that are no valid
// UTF-8.
QList<Argument> arguments(const Words& words)
{
    QList<Argument> list;
    for (const QByteArray& word : words)
        list.append(Argument(word));
    return list;
}

} // namespace

// Feeds rows of raw words to CommandLine::execute with one of two small commands and compares the
// status with what record saw. A row expects either status 0 and the recorded operands and
// options, or status 2 and no run. The commands have static lifetime and the recorder is a global,
// so the rows must run one after another.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatTheDeclarationAllows_data();
    void readsWhatTheDeclarationAllows();
};

void TestCommandLine::readsWhatTheDeclarationAllows_data()
{
    // Chooses bare over sample for the row.
    QTest::addColumn<bool>("withoutOperands");
    QTest::addColumn<Words>("words");
    // 0 when the command ran with what follows, 2 when it was refused and never ran.
    QTest::addColumn<int>("status");
    // Empty for refused rows, because record never ran and given is still as it was cleared.
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<Values>("values");

    QTest::newRow("nothing") << false << Words{} << 0 << QStringList() << Values();
    QTest::newRow("a long value apart") << false << Words{"--jobs", "4"} << 0 << QStringList()
                                        << Values{{u"jobs"_s, u"4"_s}};
    // Attached with "=", a value may begin with a dash; as a separate word the same -1 is refused
    // below.
    QTest::newRow("a long value attached")
        << false << Words{"--jobs=-1"} << 0 << QStringList() << Values{{u"jobs"_s, u"-1"_s}};
    QTest::newRow("a short value attached")
        << false << Words{"-j4"} << 0 << QStringList() << Values{{u"jobs"_s, u"4"_s}};
    QTest::newRow("a short value apart") << false << Words{"-j", "4", "x"} << 0 << QStringList{u"x"_s}
                                         << Values{{u"jobs"_s, u"4"_s}};
    // A separate word that begins with a dash is not taken as the value, so a forgotten value
    // cannot swallow the next option.
    QTest::newRow("a value that begins with a dash, apart")
        << false << Words{"--jobs", "-1"} << 2 << QStringList() << Values();
    QTest::newRow("a short value that begins with a dash, apart")
        << false << Words{"-j", "-1"} << 2 << QStringList() << Values();
    // The dash alone is the exception to the rule of the two rows above.
    QTest::newRow("a lone dash is a value")
        << false << Words{"--value", "-"} << 0 << QStringList() << Values{{u"value"_s, u"-"_s}};
    // The option counts as set with an empty text. A null and an empty QString compare equal, so
    // either would pass.
    QTest::newRow("an empty value") << false << Words{"--value="} << 0 << QStringList()
                                    << Values{{u"value"_s, QString()}};
    // Only the first "=" separates the name from the value.
    QTest::newRow("a value with = in it")
        << false << Words{"--value=a=b"} << 0 << QStringList() << Values{{u"value"_s, u"a=b"_s}};
    QTest::newRow("a flag twice is a flag")
        << false << Words{"--flag", "--flag"} << 0 << QStringList() << Values{{u"flag"_s, QString()}};
    // Unlike a flag, an option with a value may be given once only, even if the two forms differ.
    QTest::newRow("a value twice") << false << Words{"--value", "a", "--value=b"} << 2 << QStringList() << Values();
    // Repeats are counted for the option, not for the spelling.
    QTest::newRow("the same value by its two names")
        << false << Words{"-j", "1", "--jobs", "2"} << 2 << QStringList() << Values();
    QTest::newRow("a choice") << false << Words{"--lang", "en"} << 0 << QStringList() << Values{{u"lang"_s, u"en"_s}};
    // Choices are compared with their case.
    QTest::newRow("not one of the choices") << false << Words{"--lang", "EN"} << 2 << QStringList() << Values();
    QTest::newRow("one operand") << false << Words{"a"} << 0 << QStringList{u"a"_s} << Values();
    QTest::newRow("one operand too many") << false << Words{"a", "b"} << 2 << QStringList() << Values();
    QTest::newRow("options after --") << false << Words{"--", "--flag"} << 0 << QStringList{u"--flag"_s} << Values();
    // What follows j is not read as more short options, and the text need not be a number at this
    // stage.
    QTest::newRow("the rest of a short option is its value")
        << false << Words{"-jx4"} << 0 << QStringList() << Values{{u"jobs"_s, u"x4"_s}};
    QTest::newRow("an unknown short option") << false << Words{"-x"} << 2 << QStringList() << Values();
    // The byte 0xff occurs nowhere in UTF-8. The word is refused rather than read with a
    // replacement character.
    QTest::newRow("a word that is not UTF-8") << false << Words{"a\xff"} << 2 << QStringList() << Values();
    // 0xc3 opens a sequence of two bytes and "(" cannot continue it.
    QTest::newRow("a value that is not UTF-8") << false << Words{"--value", "\xc3("} << 2 << QStringList() << Values();
    QTest::newRow("no operand where none is declared")
        << true << Words{"--flag"} << 0 << QStringList() << Values{{u"flag"_s, QString()}};
    QTest::newRow("an operand where none is declared") << true << Words{"x"} << 2 << QStringList() << Values();
    // The "--" changes how a word is read, not how many operands are allowed.
    QTest::newRow("an operand after -- where none is declared")
        << true << Words{"--", "x"} << 2 << QStringList() << Values();
}

void TestCommandLine::readsWhatTheDeclarationAllows()
{
    QFETCH(bool, withoutOperands);
    QFETCH(Words, words);
    QFETCH(int, status);
    QFETCH(QStringList, operands);
    QFETCH(Values, values);

    given = Given();
    QCOMPARE(CommandLine::execute(withoutOperands ? bare() : sample(), arguments(words)), status);
    // Catches a command that ran and was then reported as refused, and the reverse.
    QCOMPARE(given.ran, status == 0);
    QCOMPARE(given.operands, operands);
    QCOMPARE(given.values, values);
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
