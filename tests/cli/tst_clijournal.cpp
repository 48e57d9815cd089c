// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "statefolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using FileMap = QMap<QString, QByteArray>;

// Half of the files get another name, half only another letter case (which goes through a hidden
// temporary name), in two folders.
constexpr int fileCount = 2000;
const QStringList renameArguments{u"rename"_s, u"--template"_s, u"{originale:maiuscolo}"_s, u"--separator"_s, u"_"_s};

QString oldName(int i)
{
    return u"%1/f%2%3.mkv"_s.arg(i < fileCount / 2 ? u"one"_s : u"two"_s)
        .arg(i, 4, 10, QChar(u'0'))
        .arg(i % 2 == 0 ? u" a"_s : QString());
}

QString newName(int i)
{
    return u"%1/F%2%3.mkv"_s.arg(i < fileCount / 2 ? u"one"_s : u"two"_s)
        .arg(i, 4, 10, QChar(u'0'))
        .arg(i % 2 == 0 ? u"_A"_s : QString());
}

// The folder with every file under its old names (or its new names), each with its own bytes.
FileMap expectedFiles(bool renamed)
{
    FileMap files;
    for (int i = 0; i < fileCount; ++i)
        files.insert(renamed ? newName(i) : oldName(i), QByteArray("contents of ") + oldName(i).toUtf8() + '\n');
    return files;
}

// The state column of every line of the history, newest first.
QStringList historyStates()
{
    const CliRun history = runCli({u"history"_s});
    QStringList states;
    for (const QByteArray& line : history.lines())
        states.append(QString::fromUtf8(line.split('\t').value(2)));
    return states;
}

// A run with more variables in its environment.
CliRun runCliWith(const QStringList& arguments, const QMap<QString, QString>& environment)
{
    CliCall call;
    for (const QString& argument : arguments)
        call.arguments.append(argument.toUtf8());
    for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable)
        call.environment.append(variable.key() + u'=' + variable.value());
    return runCli(call);
}

// How many of the files have their old and their new names, to tell a kill that happened mid-way.
std::pair<int, int> countNames(const FileMap& files)
{
    int old = 0;
    int renamed = 0;
    for (int i = 0; i < fileCount; ++i) {
        old += files.contains(oldName(i));
        renamed += files.contains(newName(i));
    }
    return {old, renamed};
}

} // namespace

class TestCliJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void aKilledRenameIsRecoveredBothWays_data();
    void aKilledRenameIsRecoveredBothWays();
    void aKilledUndoIsRecoveredBothWays_data();
    void aKilledUndoIsRecoveredBothWays();
    void aKilledRecoveryIsRecoveredAgain();
    void historyUndoAndRecoverPrintTheirLines();
    void companionsAreUndoneWithTheirVideo();
    void aReaderThatGoesAwayEndsTheBatchCleanly();
    void anUnwritableJournalRenamesNothing();
    void argumentsOfTheJournalCommands();

private:
    QString root() const { return m_files->path(); }
    // Runs rename on both folders, killed at the point ("" for none), and returns its run.
    CliRun renameKilledAt(const QString& point);

    std::unique_ptr<StateFolder> m_state;
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestCliJournal::init()
{
    m_state = std::make_unique<StateFolder>();
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    QStringList names;
    for (int i = 0; i < fileCount; ++i)
        names.append(oldName(i));
    QCOMPARE(writeDistinctFiles(root(), names), expectedFiles(false));
}

void TestCliJournal::cleanup()
{
    m_state.reset();
    m_files.reset();
}

CliRun TestCliJournal::renameKilledAt(const QString& point)
{
    QMap<QString, QString> environment;
    if (!point.isEmpty())
        environment.insert(u"TRAMELLO_TEST_STOP"_s, point);
    return runCliWith(renameArguments + QStringList{root() + u"/one"_s, root() + u"/two"_s}, environment);
}

void TestCliJournal::aKilledRenameIsRecoveredBothWays_data()
{
    QTest::addColumn<QString>("point");
    // Whether a batch is left to recover: not while its plan was not durable yet.
    QTest::addColumn<bool>("interrupted");
    QTest::addColumn<bool>("finish");

    const int random = 1 + QRandomGenerator::global()->bounded(fileCount);
    const QList<std::tuple<const char*, QString, bool>> points{
        {"in the middle of writing the plan", u"plan-half:1"_s, false},
        {"after the plan was written, before it was flushed", u"plan-written:1"_s, false},
        {"after the plan was flushed, before the first move", u"planned:1"_s, true},
        {"after the first move, before its record", u"moved:1"_s, true},
        {"after half the moves", u"moved:1000"_s, true},
        {"after the last move, before its record", u"moved:2000"_s, true},
        {"after a record was written", u"recorded:700"_s, true},
        {"between the two steps of the first change of letter case", u"between-steps:1"_s, true},
        {"between the two steps of a later change of letter case", u"between-steps:600"_s, true},
        {"after a move drawn at random", u"moved:%1"_s.arg(random), true},
    };
    for (const auto& [name, point, interrupted] : points) {
        QTest::addRow("%s, finished", name) << point << interrupted << true;
        QTest::addRow("%s, rolled back", name) << point << interrupted << false;
    }
}

void TestCliJournal::aKilledRenameIsRecoveredBothWays()
{
    QFETCH(QString, point);
    QFETCH(bool, interrupted);
    QFETCH(bool, finish);

    const CliRun killed = renameKilledAt(point);
    QCOMPARE(killed.exitCode, -1);
    const FileMap left = filesBelow(root());
    QCOMPARE(left.size(), fileCount);
    QCOMPARE(historyStates(), interrupted ? QStringList{u"interrupted"_s} : QStringList());

    // The next run tells of the batch cut short.
    const CliRun dry = runCli(renameArguments + QStringList{u"--dry-run"_s, root()});
    QCOMPARE(dry.exitCode, 0);
    const CliRun undo = runCli({u"undo"_s});
    QCOMPARE(undo.errors.contains("è stata interrotta: «tramello-cli recover --finish» la completa"), interrupted);
    // The notice is for people: it speaks their language.
    const CliRun english = runCliWith({u"undo"_s}, {{u"LANGUAGE"_s, u"en"_s}});
    QCOMPARE(english.errors.contains("was interrupted: “tramello-cli recover --finish” finishes it"), interrupted);

    const CliRun recovered = runCli({u"recover"_s, finish ? u"--finish"_s : u"--rollback"_s});
    QCOMPARE(recovered.exitCode, 0);
    QVERIFY2(recovered.errors.isEmpty(), recovered.errors.constData());
    const FileMap after = filesBelow(root());
    QCOMPARE(after, expectedFiles(interrupted && finish));
    // Every line is a move recovery made, from where the file was to its name.
    const auto [oldBefore, newBefore] = countNames(left);
    const qsizetype moved = recovered.lines().size();
    const qsizetype hidden = std::count_if(
        left.keyBegin(), left.keyEnd(), [](const QString& name) { return name.contains(u"/.rinomina-"_s); });
    if (interrupted)
        QCOMPARE(moved, finish ? oldBefore + hidden : newBefore + hidden);
    for (const QByteArray& line : recovered.lines())
        QVERIFY2(line.startsWith("renamed\t"), line.constData());
    QCOMPARE(historyStates(), interrupted ? QStringList{finish ? u"complete"_s : u"undone"_s} : QStringList());
    QVERIFY(runCli({u"recover"_s, u"--finish"_s}).lines().isEmpty());
}

void TestCliJournal::aKilledUndoIsRecoveredBothWays_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("finish");
    const QList<std::pair<const char*, QString>> points{
        {"before the undo's first move", u"planned:1"_s},
        {"after the undo's first move", u"moved:1"_s},
        {"half way through the undo", u"moved:1000"_s},
        {"between the two steps of a change of letter case in the undo", u"between-steps:500"_s},
        {"after the undo's last move", u"moved:2000"_s},
    };
    for (const auto& [name, point] : points) {
        QTest::addRow("%s, finished", name) << point << true;
        QTest::addRow("%s, rolled back", name) << point << false;
    }
}

void TestCliJournal::aKilledUndoIsRecoveredBothWays()
{
    QFETCH(QString, point);
    QFETCH(bool, finish);
    QCOMPARE(renameKilledAt(QString()).exitCode, 0);
    QCOMPARE(filesBelow(root()), expectedFiles(true));

    const CliRun killed = runCliWith({u"undo"_s}, {{u"TRAMELLO_TEST_STOP"_s, point}});
    QCOMPARE(killed.exitCode, -1);
    // While the undo is cut short, the rename shows as partly undone once a move of it was recorded.
    QCOMPARE(historyStates().size(), 2);
    QCOMPARE(historyStates().first(), u"interrupted"_s);
    QCOMPARE(runCli({u"recover"_s, finish ? u"--finish"_s : u"--rollback"_s}).exitCode, 0);
    // A finished undo has every file back under its old name; one rolled back leaves the rename.
    QCOMPARE(filesBelow(root()), expectedFiles(!finish));
    const QStringList states
        = finish ? QStringList{u"complete"_s, u"undone"_s} : QStringList{u"undone"_s, u"complete"_s};
    QCOMPARE(historyStates(), states);
}

void TestCliJournal::aKilledRecoveryIsRecoveredAgain()
{
    QCOMPARE(renameKilledAt(u"moved:1000"_s).exitCode, -1);
    // Killed again half way through finishing, then rolled back.
    QCOMPARE(runCliWith({u"recover"_s, u"--finish"_s}, {{u"TRAMELLO_TEST_STOP"_s, u"moved:700"_s}}).exitCode, -1);
    QCOMPARE(countNames(filesBelow(root())).second, 1700);
    QCOMPARE(historyStates(), QStringList{u"interrupted"_s});
    QCOMPARE(
        runCliWith({u"recover"_s, u"--rollback"_s}, {{u"TRAMELLO_TEST_STOP"_s, u"between-steps:100"_s}}).exitCode, -1);
    QCOMPARE(runCli({u"recover"_s, u"--rollback"_s}).exitCode, 0);
    QCOMPARE(filesBelow(root()), expectedFiles(false));
    QCOMPARE(historyStates(), QStringList{u"undone"_s});
}

void TestCliJournal::historyUndoAndRecoverPrintTheirLines()
{
    m_files.reset();
    m_files = std::make_unique<QTemporaryDir>();
    writeDistinctFiles(root(), {u"a.mkv"_s, u"b.mkv"_s});
    const CliRun renamed = runCli({u"rename"_s, u"--template"_s, u"{originale} x"_s, root()});
    QCOMPARE(renamed.exitCode, 0);

    const CliRun history = runCli({u"history"_s});
    QCOMPARE(history.exitCode, 0);
    QCOMPARE(history.lines().size(), 1);
    const QList<QByteArray> fields = history.lines().at(0).split('\t');
    QCOMPARE(fields.size(), 5);
    QVERIFY(QRegularExpression(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s)
                .match(QString::fromUtf8(fields.at(0)))
                .hasMatch());
    const QDateTime time = QDateTime::fromString(QString::fromUtf8(fields.at(1)), Qt::ISODate);
    QVERIFY(fields.at(1).endsWith('Z'));
    QVERIFY(qAbs(time.secsTo(QDateTime::currentDateTimeUtc())) < 120);
    QCOMPARE(fields.at(2), "complete");
    QCOMPARE(fields.at(3), "2");
    QCOMPARE(fields.at(4), root().toUtf8());

    // Undo by its id prints the lines rename prints, newest move first.
    const CliRun undo = runCli({u"undo"_s, QString::fromUtf8(fields.at(0)).toLower()});
    QCOMPARE(undo.exitCode, 0);
    const QByteArray folder = root().toUtf8();
    QCOMPARE(undo.output,
        "ready\t" + folder + "/b x.mkv\tb.mkv\nready\t" + folder + "/a x.mkv\ta.mkv\nrenamed\t" + folder
            + "/b x.mkv\tb.mkv\nrenamed\t" + folder + "/a x.mkv\ta.mkv\n");
    const QList<QByteArray> newest = runCli({u"history"_s}).lines();
    QCOMPARE(newest.size(), 2);
    QCOMPARE(newest.at(0).split('\t').at(2), "complete");
    QCOMPARE(newest.at(1).split('\t').at(2), "undone");
    // Nothing complete is left but the undo itself, which a plain undo does not take back.
    const CliRun nothing = runCli({u"undo"_s});
    QCOMPARE(nothing.exitCode, 1);
    QCOMPARE(nothing.errors, "tramello-cli: nella cronologia non c'è nessuna rinomina da annullare\n");

    // Recovery names the file left without a certain place.
    QCOMPARE(runCli({u"rename"_s, u"--template"_s, u"{originale} y"_s, root()}).exitCode, 0);
    const QString batch = QString::fromUtf8(runCli({u"history"_s}).lines().at(0).split('\t').at(0));
    const QString journal = m_state->journal() + u'/' + batch + u".jsonl"_s;
    QFile file(journal);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    // As if the program had been killed after its first move, and the second file had gone since.
    content.truncate(content.indexOf("{\"record\":\"done\",\"index\":1}"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    QVERIFY(QFile::remove(root() + u"/b y.mkv"_s));
    const CliRun recovered = runCli({u"recover"_s, u"--rollback"_s});
    QCOMPARE(recovered.exitCode, 1);
    const QByteArray reason = u"Non c'è né «b.mkv» né «b y.mkv»: il file è stato spostato o cancellato nel frattempo, "
                              u"quindi è stato lasciato com'è."_s.toUtf8();
    QCOMPARE(recovered.output,
        "conflict\t" + folder + "/b.mkv\tb y.mkv\t" + reason + "\nrenamed\t" + folder + "/a y.mkv\ta.mkv\n");
    QCOMPARE(runCli({u"history"_s}).lines().at(0).split('\t').at(2), "partial");
}

void TestCliJournal::companionsAreUndoneWithTheirVideo()
{
    m_files.reset();
    m_files = std::make_unique<QTemporaryDir>();
    const FileMap before = writeDistinctFiles(root(),
        {u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.2021-poster.jpg"_s, u"Film.2021.nfo"_s, u"Other.mkv"_s});
    const CliRun renamed = runCli({u"rename"_s, u"--template"_s, u"{titolo}< ({anno})>"_s, root()});
    QCOMPARE(renamed.exitCode, 0);
    QStringList after{u"Film (2021).mkv"_s, u"Film (2021).ita.srt"_s, u"Film (2021)-poster.jpg"_s, u"Film (2021).nfo"_s,
        u"Other.mkv"_s};
    after.sort();
    QCOMPARE(filesBelow(root()).keys(), after);
    const QList<QByteArray> history = runCli({u"history"_s}).lines();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.at(0).split('\t').at(3), "4");

    // One undo puts every companion back with its video, the video first.
    const CliRun undo = runCli({u"undo"_s});
    QCOMPARE(undo.exitCode, 0);
    const QByteArray folder = root().toUtf8();
    QVERIFY(undo.output.startsWith(QByteArray("ready\t" + folder + "/Film (2021).mkv\tFilm.2021.mkv\n")));
    QCOMPARE(undo.output.count("renamed\t"), 4);
    QCOMPARE(filesBelow(root()), before);
    QCOMPARE(runCli({u"history"_s}).lines().at(1).split('\t').at(2), "undone");
}

void TestCliJournal::aReaderThatGoesAwayEndsTheBatchCleanly()
{
    // The reader takes the first line of the moves and goes: the program stops before its next
    // move, closes the batch, then ends by SIGPIPE as filters do.
    CliCall call;
    for (const QString& word :
        QStringList{
            u"-c"_s, u"\"$0\" \"$@\" | grep -m 1 '^renamed' > /dev/null; echo \"${PIPESTATUS[0]}\""_s, cliPath()}
            + renameArguments + QStringList{root()})
        call.arguments.append(word.toUtf8());
    const CliRun run = runProgram(u"bash"_s, call);
    QCOMPARE(historyStates(), QStringList{u"complete"_s});
    const auto [old, renamed] = countNames(filesBelow(root()));
    QCOMPARE(old + renamed, fileCount);
    QVERIFY(renamed > 0);
    // Unless every move was made before the reader went (a very slow reader), SIGPIPE ended it.
    QVERIFY2(run.output == "141\n" || (renamed == fileCount && run.output == "0\n"), run.output.constData());
    // What it renamed is one batch, and its undo puts back exactly that.
    const CliRun undo = runCli({u"undo"_s});
    QCOMPARE(undo.exitCode, 0);
    QCOMPARE(undo.lines().size(), 2 * renamed);
    QCOMPARE(filesBelow(root()), expectedFiles(false));
}

void TestCliJournal::anUnwritableJournalRenamesNothing()
{
    const FileMap before = filesBelow(root());
    // As on a full disk: no file may grow past 512 bytes, and the signal that would end the
    // program is ignored, so that the write itself fails.
    CliCall call;
    for (const QString& word : QStringList{u"-c"_s, u"trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""_s, cliPath()}
            + renameArguments + QStringList{root()})
        call.arguments.append(word.toUtf8());
    const CliRun limited = runProgram(u"/bin/sh"_s, call);
    QCOMPARE(limited.exitCode, 1);
    QVERIFY2(limited.errors.startsWith("tramello-cli: Tramello non può scrivere il registro delle rinomine ("),
        limited.errors.constData());
    QVERIFY(limited.errors.endsWith("), quindi non ha rinominato nessun file.\n"));
    QVERIFY(!limited.output.contains("renamed\t"));
    QCOMPARE(filesBelow(root()), before);
    QVERIFY(runCli({u"history"_s}).lines().isEmpty());

    if (!m_state->makeReadOnly(m_state->journal()))
        QSKIP("a folder cannot be made read-only here");
    const CliRun readOnly = runCli(renameArguments + QStringList{root()});
    QCOMPARE(readOnly.exitCode, 1);
    QVERIFY(readOnly.errors.contains("Tramello non può scrivere il registro delle rinomine ("));
    QCOMPARE(filesBelow(root()), before);
}

void TestCliJournal::argumentsOfTheJournalCommands()
{
    QCOMPARE(runCli({u"history"_s, u"extra"_s}).exitCode, 2);
    QCOMPARE(runCli({u"undo"_s, u"not-an-id"_s}).exitCode, 2);
    QCOMPARE(runCli({u"undo"_s, QUuid::createUuid().toString(), u"more"_s}).exitCode, 2);
    QCOMPARE(runCli({u"recover"_s}).exitCode, 2);
    const CliRun both = runCli({u"recover"_s, u"--finish"_s, u"--rollback"_s});
    QCOMPARE(both.exitCode, 2);
    QVERIFY2(both.errors.contains("--finish e --rollback si escludono"), both.errors.constData());
    QCOMPARE(runCli({u"recover"_s, u"--sideways"_s}).exitCode, 2);
    const CliRun unknown = runCli({u"undo"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)});
    QCOMPARE(unknown.exitCode, 1);
    QVERIFY(unknown.errors.contains("Nella cronologia non c'è una rinomina con l'identificativo"));
    // Nothing to recover is not a failure.
    const CliRun nothing = runCli({u"recover"_s, u"--rollback"_s});
    QCOMPARE(nothing.exitCode, 0);
    QVERIFY(nothing.output.isEmpty());
    QVERIFY(runCli({u"history"_s}).output.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliJournal)
#include "tst_clijournal.moc"
