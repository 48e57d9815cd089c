// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "common/version.h"
#include "folderstate.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

using Words = QList<QByteArray>;

namespace {

// A folder of video files that any rename with {titolo} would change.
const Words folderFiles{
    "Film.2019.1080p.mkv",
    "La.Serie.S01E02.mkv",
    "sub/Altro.2018.mkv",
    "-Film.2020.mkv",
    "Film.2021\xff.mkv",
};

// Answers each long option once, in the order of its first mention. The match stops at the first
// character that is not a lowercase letter or a dash, so --template=MODELLO gives --template. A
// word character or a dash just before the two dashes rules a match out, and a bare -- has no
// letter to match.
QStringList optionsIn(const QByteArray& help)
{
    QStringList options;
    static const QRegularExpression option(u"(?<![\\w-])--[a-z][a-z-]*"_s);
    for (const QRegularExpressionMatch& match : option.globalMatch(QString::fromUtf8(help)))
        options.append(match.captured());
    options.removeDuplicates();
    return options;
}

// The path is relative to the source tree, whose place is compiled in, so the test reads the same
// files whatever folder it is started from. A file that cannot be read ends the whole program.
QByteArray sourceFile(const char* path)
{
    QFile file(QStringLiteral(TRAMELLO_SOURCE_DIR) + u'/' + QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return file.readAll();
}

// everyOptionIsDocumented() goes through this list, so a new command is checked against the manual
// and the readme only once it is added here.
const QStringList commands{u"parse"_s, u"template"_s, u"preview"_s, u"rename"_s, u"history"_s, u"undo"_s, u"recover"_s};

} // namespace

// Runs the command line program and looks at its exit code, its two output streams and the folder
// it was pointed at. In the rows that use a scratch folder, @ stands for that folder's path. The
// folder is captured before and after the run, so a rename that should not have happened shows up
// as a difference.
class TestCliCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aCommandLineThatIsNotRightTouchesNothing_data();
    void aCommandLineThatIsNotRightTouchesNothing();
    void valuesAttachedOrApartAndOptionsAnywhere_data();
    void valuesAttachedOrApartAndOptionsAnywhere();
    void helpAndVersionGoToStandardOutput_data();
    void helpAndVersionGoToStandardOutput();
    void everyOptionIsDocumented();
};

// Each row is a command line with something wrong in it. The arguments are bytes and not QString,
// because some rows are not valid UTF-8 and must reach the program unchanged. An empty usage means
// that the usage is not checked.
void TestCliCommandLine::aCommandLineThatIsNotRightTouchesNothing_data()
{
    QTest::addColumn<Words>("arguments");
    // What the one line on standard error names.
    QTest::addColumn<QString>("named");
    // Whether the line ends with the command's usage.
    QTest::addColumn<QString>("usage");

    const QString rename = u"uso: tramello-cli rename --template MODELLO [OPZIONE...] PERCORSO..."_s;
    const QString general = u"uso: tramello-cli COMANDO [OPZIONE...] [OPERANDO...]"_s;
    // The correct start of a rename. A row adds its mistake and usually a real path, so if the
    // mistake were let through, the program would have files to rename.
    const Words run{"rename", "--template", "{titolo}"};

    QTest::newRow("a typo of --dry-run") << run + Words{"--dryrun", "@"} << u"opzione sconosciuta «--dryrun»"_s
                                         << rename;
    QTest::newRow("--dry-run in capitals") << run + Words{"--DRY-RUN", "@"} << u"«--DRY-RUN»"_s << rename;
    // The start of an option's name does not stand for the option, even when nothing else begins
    // that way.
    QTest::newRow("--dry-run cut short") << run + Words{"--dry", "@"} << u"«--dry»"_s << rename;
    // The word is named whole and not read as a cluster of short options beginning with -d.
    QTest::newRow("--dry-run with one dash") << run + Words{"-dry-run", "@"} << u"«-dry-run»"_s << rename;
    QTest::newRow("a typo of --template")
        << Words{"rename", "--templat", "{titolo}", "@"} << u"«--templat»"_s << rename;
    QTest::newRow("a typo of --template with its value attached")
        << Words{"rename", "--tempalte={titolo}", "@"} << u"«--tempalte={titolo}»"_s << rename;
    QTest::newRow("a typo of --separator") << run + Words{"--seperator", "_", "@"} << u"«--seperator»"_s << rename;
    QTest::newRow("a typo of --clean-title") << run + Words{"--clean-titles", "@"} << u"«--clean-titles»"_s << rename;
    QTest::newRow("a typo of --keep-extension-case")
        << run + Words{"--keep-extention-case", "@"} << u"«--keep-extention-case»"_s << rename;
    QTest::newRow("an unknown short option") << run + Words{"-n", "@"} << u"«-n»"_s << rename;
    // -h alone would print the help and exit with 0. The unknown n beside it turns the whole word
    // into an error.
    QTest::newRow("an unknown letter among short options") << run + Words{"-hn", "@"} << u"«-hn»"_s << rename;
    QTest::newRow("a flag with a value") << run + Words{"--dry-run=yes", "@"} << u"--dry-run non vuole un valore"_s
                                         << rename;
    QTest::newRow("--template without its value at the end")
        << Words{"rename", "@", "--template"} << u"--template vuole un valore"_s << rename;
    // The word after --template starts with a dash, so it is not taken as the value. Otherwise
    // --dry-run would become the pattern and the run would be a real one.
    QTest::newRow("--template followed by another option")
        << Words{"rename", "--template", "--dry-run", "@"}
        << u"--template vuole un valore; un valore che comincia con «-» si scrive --template=MODELLO"_s << rename;
    // The first one is in run, written apart, and this one is attached: both spellings count as
    // the same option.
    QTest::newRow("--template given twice")
        << run + Words{"--template={anno}", "@"} << u"--template compare più di una volta"_s << rename;
    QTest::newRow("no --template") << Words{"rename", "--dry-run", "@"} << u"manca --template MODELLO"_s << rename;
    QTest::newRow("no path") << run << u"manca PERCORSO"_s << rename;
    QTest::newRow("no path after --") << run + Words{"--"} << u"manca PERCORSO"_s << rename;
    // After -- the word --dry-run is a path, and no such file exists. The options were understood,
    // so no usage is expected.
    QTest::newRow("an option after -- is a path")
        << run + Words{"--", "--dry-run", "@"} << u"«--dry-run» non esiste"_s << QString();
    QTest::newRow("a path that does not exist") << run + Words{"@/Missing"} << u"«@/Missing» non esiste"_s << QString();
    // The folder and the first file are real, yet the one missing path stops the run before
    // anything is renamed.
    QTest::newRow("a missing path among real ones")
        << run + Words{"@", "@/Film.2019.1080p.mkv", "@/Missing.mkv"} << u"«@/Missing.mkv» non esiste"_s << QString();
    // A file with this very name is in the folder, so the refusal is about the encoding and not
    // about a missing file. The byte is shown as the text \xFF.
    QTest::newRow("a path that is not UTF-8")
        << run + Words{"@/Film.2021\xff.mkv"} << u"«@/Film.2021\\xFF.mkv» non è UTF-8 valido"_s << rename;
    // Bytes that form no character are escaped one by one: E0 80 AF is overlong, F4 90 80 80 lies
    // past U+10FFFF, C0 can never occur, and the last F0 9F 98 lacks its fourth byte. F0 9F 98 80
    // between them is whole and stays as U+1F600.
    QTest::newRow("a path with overlong, out-of-range and cut sequences")
        << run + Words{"@/Film\xe0\x80\xaf\xf0\x9f\x98\x80\xf4\x90\x80\x80\xc0.mkv\xf0\x9f\x98"}
        << u"«@/Film\\xE0\\x80\\xAF\U0001F600\\xF4\\x90\\x80\\x80\\xC0.mkv\\xF0\\x9F\\x98» non è UTF-8 valido"_s
        << rename;
    // C3 opens a sequence of two bytes and the second is not there.
    QTest::newRow("a pattern that is not UTF-8")
        << Words{"rename", "--template", "{titolo}\xc3", "@"} << u"«{titolo}\\xC3» non è UTF-8 valido"_s << rename;
    // The command line is well formed and the fault lies in the pattern, so its own message is
    // expected, without the usage.
    QTest::newRow("a pattern that does not compile")
        << Words{"rename", "--template", "{titolo", "@"} << u"Manca la graffa di chiusura } di un segnaposto."_s
        << QString();
    QTest::newRow("an unknown command") << Words{"renam", "--template", "{titolo}", "@"}
                                        << u"comando sconosciuto «renam»"_s << general;
    QTest::newRow("a command in capitals")
        << Words{"RENAME", "--template", "{titolo}", "@"} << u"comando sconosciuto «RENAME»"_s << general;
    QTest::newRow("a command that is not UTF-8")
        << Words{"rename\xff", "--template", "{titolo}", "@"} << u"«rename\\xFF» non è UTF-8 valido"_s << general;
    // The first word has to be the command. The option is one that rename knows, but here no
    // command has been chosen yet, so the general usage follows.
    QTest::newRow("an option before the command") << Words{"--dry-run", "rename", "--template", "{titolo}", "@"}
                                                  << u"opzione sconosciuta «--dry-run»"_s << general;
    QTest::newRow("help of an unknown command")
        << Words{"help", "renam"} << u"comando sconosciuto «renam»"_s << general;
    QTest::newRow("help of a command and more")
        << Words{"help", "rename", "@"} << u"operando di troppo «@»"_s << general;
    QTest::newRow("--version with an operand") << Words{"--version", "@"} << u"operando di troppo"_s << general;
    // The tab becomes the text \x09. A raw control character, such as a line break, could
    // otherwise split the message, which must be one line.
    QTest::newRow("a control character is shown escaped")
        << run + Words{"--dry\trun", "@"} << u"«--dry\\x09run»"_s << rename;

    const QString preview = u"uso: tramello-cli preview --template MODELLO [OPZIONE...] [NOME...]"_s;
    QTest::newRow("preview with a typo") << Words{"preview", "--templates", "{titolo}", "@"} << u"«--templates»"_s
                                         << preview;
    QTest::newRow("preview without --template") << Words{"preview", "@"} << u"manca --template MODELLO"_s << preview;
    QTest::newRow("parse with a typo of --probe") << Words{"parse", "--prob", "@/Film.2019.1080p.mkv"} << u"«--prob»"_s
                                                  << u"uso: tramello-cli parse [OPZIONE...] [NOME...]"_s;
    const QString parse = u"uso: tramello-cli parse [OPZIONE...] [NOME...]"_s;
    // The end shared by the messages about --jobs. Each row puts the refused value in front of it,
    // in quotation marks.
    const QString notAPositiveNumber = u"non valido per --jobs: serve un numero intero positivo"_s;
    const Words name{"@/Film.2019.1080p.mkv"};
    QTest::newRow("no threads") << Words{"parse", "--jobs", "0"} + name << u"«0» "_s + notAPositiveNumber << parse;
    // Refused because its value is zero, not because of the leading zeros: 002 is accepted in the
    // test of equal command lines.
    QTest::newRow("no threads, in many zeros")
        << Words{"parse", "--jobs=000"} + name << u"«000» "_s + notAPositiveNumber << parse;
    // Attached, because a separate -2 starts with a dash and would not be taken as the value.
    QTest::newRow("fewer than no threads")
        << Words{"parse", "--jobs=-2"} + name << u"«-2» "_s + notAPositiveNumber << parse;
    // Digits alone are accepted, so neither the plus here nor the space before the 2 further down
    // is skipped, as many number parsers would do.
    QTest::newRow("threads with a sign") << Words{"parse", "--jobs=+2"} + name << u"«+2» "_s + notAPositiveNumber
                                         << parse;
    QTest::newRow("threads in words") << Words{"parse", "--jobs", "two"} + name << u"«two» "_s + notAPositiveNumber
                                      << parse;
    QTest::newRow("a fraction of a thread")
        << Words{"parse", "--jobs=1.5"} + name << u"«1.5» "_s + notAPositiveNumber << parse;
    QTest::newRow("threads with a space")
        << Words{"parse", "--jobs", " 2"} + name << u"« 2» "_s + notAPositiveNumber << parse;
    // D9 A3 is the UTF-8 form of U+0663, the Arabic-Indic digit three. Unicode counts it as a
    // digit, but only 0 to 9 will do here.
    QTest::newRow("threads in another script's digits")
        << Words{"parse", "--jobs=\xd9\xa3"} + name << u"«\u0663» "_s + notAPositiveNumber << parse;
    // The equals sign gives a value, though an empty one, so the message is about a bad number.
    // Without the sign, in the next row, the value is missing.
    QTest::newRow("an empty number of threads")
        << Words{"parse", "--jobs="} + name << u"«» "_s + notAPositiveNumber << parse;
    QTest::newRow("--jobs without its value")
        << Words{"parse"} + name + Words{"--jobs"} << u"--jobs vuole un valore"_s << parse;
    QTest::newRow("--jobs given twice") << Words{"parse", "--jobs=2", "--jobs=3"} + name
                                        << u"--jobs compare più di una volta"_s << parse;
    QTest::newRow("--no-cache with a value")
        << Words{"parse", "--probe", "--no-cache=yes"} + name << u"--no-cache non vuole un valore"_s << parse;
    const QString templateUsage = u"uso: tramello-cli template [OPZIONE...] [MODELLO...]"_s;
    QTest::newRow("template with an unknown language")
        << Words{"template", "--lang=pt", "{titolo}"}
        << u"valore «pt» non valido per --lang; i valori possibili sono it, en, fr, es, de"_s << templateUsage;
    QTest::newRow("template with --lang and no value")
        << Words{"template", "--lang"} << u"--lang vuole un valore"_s << templateUsage;
    // The words are in the right places and only the identifier is wrong, so the usage would not
    // help and is not expected.
    QTest::newRow("undo of something that is not a batch")
        << Words{"undo", "Film.2019"} << u"«Film.2019» non è l'identificativo di una rinomina"_s << QString();
    QTest::newRow("recover of something that is not a batch")
        << Words{"recover", "--rollback", "1234"} << u"«1234» non è l'identificativo di una rinomina"_s << QString();
}

void TestCliCommandLine::aCommandLineThatIsNotRightTouchesNothing()
{
    QFETCH(Words, arguments);
    QFETCH(QString, named);
    QFETCH(QString, usage);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    FolderState::write(folder.path(), folderFiles);
    const QMap<QByteArray, QByteArray> before = FolderState::capture(folder.path());
    // The five files and the folder sub make 6 entries. The count shows that the awkward names,
    // with a leading dash or the byte FF, were really created.
    QCOMPARE(before.size(), folderFiles.size() + 1);

    CliCall call;
    call.arguments = inFolder(arguments, folder.path());
    const CliRun run = runCli(call);
    // Exit code 2 stands for a command line that was refused, and standard output stays empty, so
    // a script reading it gets nothing.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.output, QByteArray());
    const QString errors = QString::fromUtf8(run.errors);
    // Exactly one line: the text ends with a line break and contains no other.
    QVERIFY2(errors.endsWith(u'\n') && errors.count(u'\n') == 1, qPrintable(errors));
    // The expected text is copied first, because replace() changes the string it is called on and
    // named is const.
    QVERIFY2(errors.contains(QString(named).replace(u'@', folder.path())), qPrintable(errors));
    if (!usage.isEmpty())
        QVERIFY2(errors.endsWith(usage + u'\n'), qPrintable(errors));
    // Compared whole, so a file renamed, added or removed by the refused command would show.
    QCOMPARE(FolderState::capture(folder.path()), before);
}

// Each row holds two spellings of one command, and the test expects the same output from both.
void TestCliCommandLine::valuesAttachedOrApartAndOptionsAnywhere_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("same");

    // Dots, a dash and a capital extension, so that the options on separators and on the case of
    // the extension have something to act on.
    const QString name = u"Il.Faro-Fantasma.2011.1080p.MKV"_s;
    QTest::newRow("--template apart and attached") << QStringList{u"preview"_s, u"--template"_s, u"{titolo}.{anno}"_s,
        name} << QStringList{u"preview"_s, u"--template={titolo}.{anno}"_s, name};
    // Only the first = parts the name from the value: --template={titolo}=x gives the pattern
    // {titolo}=x.
    QTest::newRow("a value with an = in it") << QStringList{u"preview"_s, u"--template"_s, u"{titolo}=x"_s, name}
                                             << QStringList{u"preview"_s, u"--template={titolo}=x"_s, name};
    // A lone dash is an ordinary word, so it can follow --separator as its value, unlike a longer
    // word that starts with a dash.
    QTest::newRow("--separator apart, attached, and a lone dash")
        << QStringList{u"preview"_s, u"--template"_s, u"{titolo}"_s, u"--separator"_s, u"-"_s, name}
        << QStringList{u"preview"_s, u"--separator=-"_s, u"--template={titolo}"_s, name};
    // In the second spelling -- ends the options, and the name after it is still an operand.
    QTest::newRow("options after the operands")
        << QStringList{u"preview"_s, name, u"--template"_s, u"{titolo}"_s, u"--keep-extension-case"_s}
        << QStringList{u"preview"_s, u"--keep-extension-case"_s, u"--template={titolo}"_s, u"--"_s, name};
    QTest::newRow("--lang apart and attached") << QStringList{u"template"_s, u"--lang"_s, u"fr"_s, u"{anno}"_s}
                                               << QStringList{u"template"_s, u"{anno}"_s, u"--lang=fr"_s};
    // The file does not exist and the run must still end with 0: parse works on the name even when
    // there is nothing to probe.
    QTest::newRow("a flag anywhere") << QStringList{u"parse"_s, u"--probe"_s, u"/nowhere/Film.2019.mkv"_s}
                                     << QStringList{u"parse"_s, u"/nowhere/Film.2019.mkv"_s, u"--probe"_s};
    QTest::newRow("--jobs apart and attached, leading zeros and all")
        << QStringList{u"parse"_s, u"--jobs"_s, u"2"_s, name} << QStringList{u"parse"_s, name, u"--jobs=002"_s};
    // The number has twenty digits and is larger than 18446744073709551615, the most that 64 bits
    // hold. It must neither overflow nor be refused, and the output is the same as without --jobs.
    QTest::newRow("more threads than there is work")
        << QStringList{u"parse"_s, name} << QStringList{u"parse"_s, u"--jobs=99999999999999999999"_s, name};
    QTest::newRow("--no-cache anywhere") << QStringList{u"parse"_s, u"--probe"_s, u"--no-cache"_s,
        u"/nowhere/Film.2019.mkv"_s}
                                         << QStringList{
                                                u"parse"_s, u"/nowhere/Film.2019.mkv"_s, u"--no-cache"_s, u"--probe"_s};
}

void TestCliCommandLine::valuesAttachedOrApartAndOptionsAnywhere()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, same);
    const CliRun first = runCli(arguments);
    const CliRun second = runCli(same);
    QCOMPARE(first.exitCode, 0);
    // Two empty outputs would be equal as well, so the first must have some text for the
    // comparison to mean anything.
    QVERIFY(!first.output.isEmpty());
    QCOMPARE(second.output, first.output);
    QCOMPARE(second.exitCode, first.exitCode);
}

void TestCliCommandLine::helpAndVersionGoToStandardOutput_data()
{
    QTest::addColumn<Words>("arguments");
    QTest::addColumn<QString>("start");

    // Help that was asked for begins with a capital «Uso», while the usage at the end of an error
    // begins with «uso», so the two texts are kept apart.
    const QString general = u"Uso: tramello-cli COMANDO [OPZIONE...] [OPERANDO...]\n"_s;
    QTest::newRow("--help") << Words{"--help"} << general;
    QTest::newRow("-h") << Words{"-h"} << general;
    QTest::newRow("help") << Words{"help"} << general;
    // The number comes from the same header as the program's own version, so a new release needs
    // no change here.
    QTest::newRow("--version") << Words{"--version"}
                               << u"tramello-cli "_s + QString::fromLatin1(tramelloVersion) + u'\n';
    const QString rename = u"Uso: tramello-cli rename --template MODELLO [OPZIONE...] PERCORSO...\n"_s;
    QTest::newRow("rename --help") << Words{"rename", "--help"} << rename;
    QTest::newRow("rename -h") << Words{"rename", "-h"} << rename;
    QTest::newRow("help rename") << Words{"help", "rename"} << rename;
    // A complete rename that would change the files. --help at the very end must still win, and
    // the folder is compared afterwards to show that nothing ran.
    QTest::newRow("--help among a whole rename") << Words{"rename", "--template", "{titolo}", "@", "--help"} << rename;
    // The help comes before the checks for what is missing: without -h this line would be refused
    // for lack of a template and a path.
    QTest::newRow("--help before a missing pattern and path") << Words{"rename", "--dry-run", "-h"} << rename;
    QTest::newRow("parse --help is not a name") << Words{"parse", "--probe", "@/Film.2019.1080p.mkv", "--help"}
                                                << u"Uso: tramello-cli parse [OPZIONE...] [NOME...]\n"_s;
    QTest::newRow("template --help") << Words{"template", "--help"}
                                     << u"Uso: tramello-cli template [OPZIONE...] [MODELLO...]\n"_s;
    QTest::newRow("preview --help") << Words{"preview", "--help"}
                                    << u"Uso: tramello-cli preview --template MODELLO [OPZIONE...] [NOME...]\n"_s;
}

void TestCliCommandLine::helpAndVersionGoToStandardOutput()
{
    QFETCH(Words, arguments);
    QFETCH(QString, start);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    FolderState::write(folder.path(), folderFiles);
    const QMap<QByteArray, QByteArray> before = FolderState::capture(folder.path());
    CliCall call;
    call.arguments = inFolder(arguments, folder.path());
    const CliRun run = runCli(call);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QByteArray());
    // The first line is fixed and the rest of the help may change freely.
    QVERIFY2(QString::fromUtf8(run.output).startsWith(start), run.output.constData());
    QCOMPARE(FolderState::capture(folder.path()), before);
}

// Takes the options from the help of each command and looks for them in the manual and in the
// readme, so an option added to the help but not to both documents fails here with its name.
void TestCliCommandLine::everyOptionIsDocumented()
{
    const QByteArray manual = sourceFile("docs/man/tramello-cli.1.scd");
    const QByteArray readme = sourceFile("README.md");
    const CliRun general = runCli({u"--help"_s});
    for (const QString& command : commands) {
        // The line break and the spaces around it tie the match to the list of commands: the name
        // must open an indented line, and a mention inside a sentence does not count.
        QVERIFY2(general.output.contains(QByteArray("\n  " + command.toUtf8() + "  ")), qPrintable(command));
        // The manual is in scdoc format, where stars mark bold text.
        QVERIFY2(manual.contains(QByteArray("*" + command.toUtf8() + "*")), qPrintable(command));
        const CliRun help = runCli({command, u"--help"_s});
        const QStringList options = optionsIn(help.output);
        // If the pattern in optionsIn() found nothing, the loop below would pass without checking
        // anything. Each command has --help, so its absence gives that away.
        QVERIFY(options.contains(u"--help"));
        for (const QString& option : options) {
            const QString where = command + u' ' + option;
            // There is no closing star in the search, so the bold text may go on after the name of
            // the option, for instance with its value.
            QVERIFY2(manual.contains(QByteArray("*" + option.toUtf8())), qPrintable(where));
            QVERIFY2(readme.contains(option.toUtf8()), qPrintable(where));
        }
    }
}

// This main makes no application object, so the tests here cannot count on a running event loop.
QTEST_APPLESS_MAIN(TestCliCommandLine)
#include "tst_clicommandline.moc"
