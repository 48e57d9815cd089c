// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the completion of the repository offers for a command line typed up to its last word,
// with bash cutting words as it does by default (at "=" too).
QStringList completions(const QString& line, const QString& folder = QString())
{
    CliCall call;
    const QString script = QStringLiteral(TRAMELLO_SOURCE_DIR) + u"/cli/tramello-cli.bash"_s;
    // The arguments after the script become $0 to $4: "bash", the completion file, the typed line,
    // the folder and the program. The sed and read steps stand in for the cutting of words:
    // "tramello-cli template --lang=f" gives five words, the last three "--lang", "=" and "f", so
    // COMP_CWORD is 4. A line that ends in a space gets an empty last word, as the cursor is then
    // on a word not begun yet.
    call.arguments = {"-c",
        "source \"$1\"; cd \"$3\" || exit 1; COMP_LINE=\"$2\"; COMP_POINT=${#COMP_LINE}; "
        "COMP_WORDBREAKS=${COMP_WORDBREAKS:-$' \\t\\n\"\\'><=;|&(:'}; "
        // The words as bash cuts them: the first one is the program of this build.
        "read -r -a COMP_WORDS <<< \"$(sed -e 's/=/ = /g' <<< \"$2\")\"; "
        "[[ $2 == *' ' ]] && COMP_WORDS+=(''); COMP_WORDS[0]=$4; COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
        "_tramello_cli; printf '%s\\n' \"${COMPREPLY[@]}\"",
        "bash", QFile::encodeName(script), line.toUtf8(),
        QFile::encodeName(folder.isEmpty() ? QDir::tempPath() : folder), QFile::encodeName(cliPath())};
    const CliRun run = runProgram(u"bash"_s, call);
    // QVERIFY can't be used in a function that returns a value, so a failed run ends the whole
    // test program here.
    if (run.exitCode != 0)
        qFatal("the completion failed: %s", run.errors.constData());
    // With nothing to offer, printf still prints one newline; skipping empty parts turns that into
    // an empty list. Cutting only at newlines keeps a name with spaces whole.
    QStringList offered = QString::fromUtf8(run.output).split(u'\n', Qt::SkipEmptyParts);
    offered.sort();
    return offered;
}

// Sorts the expected words as completions() sorts the offered ones, so the order in which the
// script offers them doesn't matter.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestCliCompletion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completesCommandsOptionsAndValues_data();
    void completesCommandsOptionsAndValues();
    void completesFileNames();
};

void TestCliCompletion::completesCommandsOptionsAndValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("the commands") << u"tramello-cli "_s
                                  << sorted({u"parse"_s, u"template"_s, u"preview"_s, u"rename"_s, u"history"_s,
                                         u"undo"_s, u"recover"_s, u"help"_s, u"--help"_s, u"--version"_s});
    QTest::newRow("a command begun") << u"tramello-cli ren"_s << QStringList{u"rename"_s};
    QTest::newRow("a command begun that two share") << u"tramello-cli re"_s << sorted({u"recover"_s, u"rename"_s});
    QTest::newRow("the command after help") << u"tramello-cli help p"_s << sorted({u"parse"_s, u"preview"_s});
    QTest::newRow("every option of rename") << u"tramello-cli rename --"_s
                                            << sorted({u"--template"_s, u"--separator"_s, u"--clean-title"_s,
                                                   u"--keep-extension-case"_s, u"--dry-run"_s, u"--help"_s});
    QTest::newRow("an option begun") << u"tramello-cli rename --d"_s << QStringList{u"--dry-run"_s};
    QTest::newRow("the options of parse")
        << u"tramello-cli parse -"_s << sorted({u"--probe"_s, u"--jobs"_s, u"--no-cache"_s, u"--help"_s});
    // The space at the end matters: the word to complete is the empty one after --jobs, not --jobs
    // itself.
    QTest::newRow("nothing for a number of threads") << u"tramello-cli parse --jobs "_s << QStringList();
    QTest::newRow("the languages of --lang")
        << u"tramello-cli template --lang "_s << sorted({u"it"_s, u"en"_s, u"fr"_s, u"es"_s, u"de"_s});
    // The word to complete is only "f", since the line is cut at "=", so the offer is "fr" and not
    // "--lang=fr".
    QTest::newRow("a language after --lang=") << u"tramello-cli template --lang=f"_s << QStringList{u"fr"_s};
    QTest::newRow("nothing for a pattern") << u"tramello-cli rename --template "_s << QStringList();
    QTest::newRow("no option after --") << u"tramello-cli template -- --"_s << QStringList();
    QTest::newRow("an unknown command") << u"tramello-cli renam --"_s << QStringList();
}

void TestCliCompletion::completesCommandsOptionsAndValues()
{
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    // Without a folder bash runs in the system's temporary one, whose contents vary, so no row may
    // expect file names.
    QCOMPARE(completions(line), offered);
}

void TestCliCompletion::completesFileNames()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Each unnamed QFile creates an empty file and closes it at once when destroyed.
    for (const QString& name : {u"Film 2019.mkv"_s, u"Film.2020.mkv"_s, u"-dash.mkv"_s})
        QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
    QVERIFY(QDir(folder.path()).mkdir(u"Folder"_s));

    // The name with a space comes back unquoted, and the folder without a slash at its end.
    QCOMPARE(completions(u"tramello-cli rename --template {titolo} F"_s, folder.path()),
        sorted({u"Film 2019.mkv"_s, u"Film.2020.mkv"_s, u"Folder"_s}));
    // After "--" a dash begins a file name, not an option.
    QCOMPARE(completions(u"tramello-cli preview --template=x -- -"_s, folder.path()), QStringList{u"-dash.mkv"_s});
    // Patterns are no file names.
    QCOMPARE(completions(u"tramello-cli template F"_s, folder.path()), QStringList());
}

QTEST_APPLESS_MAIN(TestCliCompletion)
#include "tst_clicompletion.moc"
