// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "folderstate.h"
#include "statefolder.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Words = QList<QByteArray>;
using Lines = QSet<QByteArray>;

namespace {

// Gives the lines without regard to order. "a\nb\n" splits into "a", "b" and an empty piece, which
// is dropped; empty output gives an empty set. Repeated lines melt into one, so a caller that
// cares must count line ends as well.
Lines linesOf(const QByteArray& output)
{
    QList<QByteArray> lines = output.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return Lines(lines.cbegin(), lines.cend());
}

} // namespace

// Checks what reaches standard output and what happens when it cannot be written. Names are
// escaped so that tabs and line feeds keep their meaning as separators; a full device, a reader
// that leaves and a killed run must neither damage files nor give a false account of the moves.
// Tests that rename compare the folder on disk with the lines printed.
class TestCliOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test with a rename journal of its own: a run killed in one is no batch cut short in the next.
    void init() { m_state = std::make_unique<StateFolder>(); }
    // Qt Test calls this after each test function and each data row, so a row does not see the
    // journal left by the row before.
    void cleanup() { m_state.reset(); }
    void tabSeparatedFieldsAreEscaped_data();
    void tabSeparatedFieldsAreEscaped();
    void renameEscapesTheNamesOnDisk();
    void aFailedWriteIsAnErrorAndRenamesNothing_data();
    void aFailedWriteIsAnErrorAndRenamesNothing();
    void aReaderThatGoesAwayEndsQuietly_data();
    void aReaderThatGoesAwayEndsQuietly();
    void theLinesOfARunCutShortTellTheTruth();
    void namesThatAreNotUtf8AreSkippedAndCounted();

private:
    // Set only between init() and cleanup(); a pointer, so that each test can have a new one.
    std::unique_ptr<StateFolder> m_state;
};

void TestCliOutput::tabSeparatedFieldsAreEscaped_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    // The template is the plain text "x", so a new name is x with the extension of the old one.
    const QByteArray x = "\tx.mkv\n";
    QTest::newRow("names without them print as they are") << QStringList{u"Il Faro.2011.mkv"_s,
        u"/video/Città.mkv"_s} << QByteArray() << QByteArray("Il Faro.2011.mkv" + x + "/video/Città.mkv" + x);
    QTest::newRow("a tab") << QStringList{u"a\tb.mkv"_s} << QByteArray() << QByteArray("a\\tb.mkv" + x);
    QTest::newRow("a line feed") << QStringList{u"a\nb.mkv"_s} << QByteArray() << QByteArray("a\\nb.mkv" + x);
    // Input lines end at the line feed alone, so the name is "a\rb.mkv\r". Its ending "mkv\r" is
    // no extension, which is why the new name is a bare "x".
    QTest::newRow("a carriage return from standard input")
        << QStringList() << QByteArray("a\rb.mkv\r\n") << QByteArray("a\\rb.mkv\\r\tx\n");
    // The name holds a backslash and the letter t, not a tab. Doubling the backslash keeps it
    // apart from the tab row, which prints a single one.
    QTest::newRow("a backslash") << QStringList{u"a\\tb.mkv"_s} << QByteArray() << QByteArray("a\\\\tb.mkv" + x);
    QTest::newRow("all of them") << QStringList{u"\\\t\n\r.mkv"_s} << QByteArray()
                                 << QByteArray("\\\\\\t\\n\\r.mkv" + x);
}

void TestCliOutput::tabSeparatedFieldsAreEscaped()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    // The "--" ends the options. In the row without names nothing follows it, and the command
    // reads standard input instead.
    const CliRun run = runCli(QStringList{u"preview"_s, u"--template=x"_s, u"--"_s} + names, input);
    QCOMPARE(run.output, output);
    QCOMPARE(run.exitCode, 0);
}

void TestCliOutput::renameEscapesTheNamesOnDisk()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    FolderState::write(folder.path(),
        {"Tab\there.2001.mkv", "New\nline.2002.mkv", "Back\\slash.2003.mkv", "Carriage\r.2004.mkv", "Plain.2005.mkv"});
    // The new name keeps the backslash of the name it is made of.
    CliCall call;
    call.arguments = inFolder({"rename", "--template", "{anno} {originale}", "@"}, folder.path());
    const CliRun run = runCli(call);
    QCOMPARE(run.exitCode, 0);
    const QByteArray at = QFile::encodeName(folder.path()) + '/';
    Lines expected;
    // Each file is told twice, first as planned and then as moved, with the same two fields after
    // the status.
    for (const QByteArray& status : {QByteArray("ready"), QByteArray("renamed")}) {
        // The old name shows its tab as an escape, while the new name has a space in its place:
        // "Tab\there" becomes "2001 Tab here".
        expected += Lines{status + '\t' + at + "Tab\\there.2001.mkv\t2001 Tab here.2001.mkv",
            status + '\t' + at + "New\\nline.2002.mkv\t2002 New line.2002.mkv",
            status + '\t' + at + "Back\\\\slash.2003.mkv\t2003 Back\\\\slash.2003.mkv",
            status + '\t' + at + "Carriage\\r.2004.mkv\t2004 Carriage .2004.mkv",
            status + '\t' + at + "Plain.2005.mkv\t2005 Plain.2005.mkv"};
    }
    QCOMPARE(linesOf(run.output), expected);
    // Five files with two lines each. The set above hides repeated lines, so the count must be
    // checked apart.
    QCOMPARE(run.output.count('\n'), 10);
}

void TestCliOutput::aFailedWriteIsAnErrorAndRenamesNothing_data()
{
    QTest::addColumn<Words>("arguments");

    QTest::newRow("parse") << Words{"parse", "Film.2019.mkv"};
    // The one row that names no file and so takes its name from the input that the test supplies
    // to all rows.
    QTest::newRow("parse from standard input") << Words{"parse"};
    QTest::newRow("parse --probe") << Words{"parse", "--probe", "@/Film.2019.mkv"};
    QTest::newRow("template") << Words{"template", "{titolo}"};
    QTest::newRow("preview") << Words{"preview", "--template", "{titolo}", "Film.2019.mkv"};
    QTest::newRow("rename --dry-run") << Words{"rename", "--dry-run", "--template", "{titolo}", "@"};
    QTest::newRow("rename") << Words{"rename", "--template", "{titolo}", "@"};
    QTest::newRow("--help") << Words{"--help"};
    QTest::newRow("rename --help") << Words{"rename", "--help"};
    QTest::newRow("--version") << Words{"--version"};
}

void TestCliOutput::aFailedWriteIsAnErrorAndRenamesNothing()
{
    QFETCH(Words, arguments);
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    FolderState::write(folder.path(), {"Film.2019.mkv", "Altro.2020.mkv"});
    const QMap<QByteArray, QByteArray> before = FolderState::capture(folder.path());

    CliCall call;
    call.arguments = inFolder(arguments, folder.path());
    call.input = "Film.2019.mkv\n";
    // On Linux each write to this device fails as if the disk were full.
    call.outputFile = u"/dev/full"_s;
    const CliRun run = runCli(call);
    // One line of message and status 1, whichever command was writing.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.startsWith("tramello-cli: non è stato possibile scrivere sullo standard output: "),
        run.errors.constData());
    QCOMPARE(run.errors.count('\n'), 1);
    // A rename must learn that its output is lost before the first move; otherwise files would
    // change with nobody told.
    QCOMPARE(FolderState::capture(folder.path()), before);
}

void TestCliOutput::aReaderThatGoesAwayEndsQuietly_data()
{
    QTest::addColumn<QByteArray>("signalSetting");
    QTest::addColumn<QByteArray>("status");

    // A shell reports a process ended by a signal as 128 plus the signal's number; SIGPIPE is 13,
    // so 141.
    QTest::newRow("killed by SIGPIPE, as filters are") << QByteArray() << QByteArray("141");
    // An ignored signal stays ignored in the programs the shell starts. The write then returns an
    // error instead of killing the process, which has to end by itself.
    QTest::newRow("with SIGPIPE ignored, status 1") << QByteArray("trap '' PIPE; ") << QByteArray("1");
}

void TestCliOutput::aReaderThatGoesAwayEndsQuietly()
{
    QFETCH(QByteArray, signalSetting);
    QFETCH(QByteArray, status);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile names(folder.filePath(u"names"_s));
    QVERIFY(names.open(QIODevice::WriteOnly));
    // More than 600 KB of names, far beyond what a pipe usually holds, so the command is still
    // writing after its reader has gone.
    for (int i = 0; i < 20000; ++i)
        names.write("La.Serie.S01E" + QByteArray::number(i) + ".1080p.WEB-DL.mkv\n");
    names.close();

    // The reader takes one line and goes; the status of the command line is what bash prints.
    CliCall call;
    // The words after the script become $0, $1 and $2, so the paths need no quoting inside the
    // script text. PIPESTATUS[0] is the status of the tool; $? would be that of head.
    call.arguments = {"-c",
        signalSetting
            + "\"$0\" preview --template '{titolo}' < \"$1\" 2> \"$2\" | head -n 1 > /dev/null; "
              "echo \"${PIPESTATUS[0]}\"",
        QFile::encodeName(cliPath()), QFile::encodeName(names.fileName()),
        QFile::encodeName(folder.filePath(u"errors"_s))};
    const CliRun run = runProgram(u"bash"_s, call);
    QCOMPARE(run.output, status + '\n');
    QFile errors(folder.filePath(u"errors"_s));
    QVERIFY(errors.open(QIODevice::ReadOnly));
    QCOMPARE(errors.readAll(), QByteArray());
}

void TestCliOutput::theLinesOfARunCutShortTellTheTruth()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    Words names;
    // Enough moves to cut the run in their midst. Should it finish before the kill, the checks
    // below still hold, with 600 told and 600 moved.
    for (int i = 0; i < 600; ++i)
        names.append("Film." + QByteArray::number(1000 + i) + ".2019.mkv");
    FolderState::write(folder.path(), names);

    QProcess process;
    process.start(cliPath(), {u"rename"_s, u"--template={originale} nuovo"_s, folder.path()});
    QVERIFY(process.waitForStarted());
    QByteArray output;
    // Cut the run as soon as the first move is told.
    while (!output.contains("\nrenamed\t") && process.state() == QProcess::Running) {
        process.waitForReadyRead(10000);
        output += process.readAllStandardOutput();
    }
    // On Unix this is SIGKILL: the process gets no chance to finish a move or to write lines it
    // still holds.
    process.kill();
    process.waitForFinished();
    // Lines written before the kill may still be in the pipe. Left unread, they would make moves
    // look untold.
    output += process.readAllStandardOutput();

    const QMap<QByteArray, QByteArray> after = FolderState::capture(folder.path());
    qsizetype told = 0;
    const QByteArray at = QFile::encodeName(folder.path()) + '/';
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith("renamed\t"))
            continue;
        ++told;
        // Splitting at tabs is sound because tabs inside names are escaped: status, old path, new
        // name.
        const QList<QByteArray> fields = line.split('\t');
        QCOMPARE(fields.size(), 3);
        // Every move told happened.
        QVERIFY2(after.contains(fields[2]) && !after.contains(fields[1].mid(at.size())), line.constData());
    }
    qsizetype moved = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        moved += it.key().endsWith(" nuovo.mkv") ? 1 : 0;
    // At most the move in progress when the run was cut is untold.
    QVERIFY2(moved == told || moved == told + 1, qPrintable(u"%1 moved, %2 told"_s.arg(moved).arg(told)));
    // No file was lost or written over by another.
    QCOMPARE(after.size(), names.size());
}

void TestCliOutput::namesThatAreNotUtf8AreSkippedAndCounted()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    // The second name holds U+FFFD itself: the reading of the first.
    FolderState::write(folder.path(),
        {"Film\xff.2019.mkv", "Film\xef\xbf\xbd.2019.mkv", "Serie\xfe/Ep.S01E01.mkv", "note\xff.txt", "Good.2019.mkv"});
    const QMap<QByteArray, QByteArray> before = FolderState::capture(folder.path());

    CliCall call;
    call.arguments = inFolder({"rename", "--template", "{anno} {originale}", "@"}, folder.path());
    const CliRun run = runCli(call);
    QCOMPARE(run.exitCode, 0);
    // Three of the paths written hold bad bytes but the count is 2; one of the three is a .txt
    // file among .mkv names.
    QCOMPARE(run.errors, u"tramello-cli: nomi saltati perché non sono UTF-8 valido: 2\n"_s.toUtf8());
    const QMap<QByteArray, QByteArray> after = FolderState::capture(folder.path());
    for (const QByteArray& untouched :
        {QByteArray("Film\xff.2019.mkv"), QByteArray("Serie\xfe/Ep.S01E01.mkv"), QByteArray("note\xff.txt")})
        QCOMPARE(after.value(untouched), before.value(untouched));
    // U+FFFD written as proper UTF-8 is a valid name and is renamed. Comparing the snapshot values
    // shows that this file moved, not the one whose bad byte merely reads the same.
    QCOMPARE(after.value("2019 Film\xef\xbf\xbd.2019.mkv"), before.value("Film\xef\xbf\xbd.2019.mkv"));
    QCOMPARE(after.value("2019 Good.2019.mkv"), before.value("Good.2019.mkv"));
    QCOMPARE(run.output.count("renamed\t"), 2);
}

QTEST_APPLESS_MAIN(TestCliOutput)
#include "tst_clioutput.moc"
