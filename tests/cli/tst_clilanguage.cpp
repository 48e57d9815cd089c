// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "folderstate.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Only the variables of a row speak.
const QStringList unset{u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANG"_s};

// The bare variable names go in front of the row's NAME=value entries, so a row's own setting is
// the later entry for a variable that is in both lists.
CliRun runWith(const QStringList& environment, const QList<QByteArray>& arguments)
{
    CliCall call;
    call.arguments = arguments;
    call.environment = unset + environment;
    return runCli(call);
}

} // namespace

// Runs the command line tool with chosen language variables. Messages for people must change with
// them, while lines meant for programs must be the same bytes under each locale tried. The rows
// give variables and expected text; the tests pass them to runWith and compare what the process
// wrote.
class TestCliLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messagesFollowTheEnvironment_data();
    void messagesFollowTheEnvironment();
    void machineReadableOutputsNeverChange();
    void helpIsPlainTextInEveryLanguage_data();
    void helpIsPlainTextInEveryLanguage();
};

void TestCliLanguage::messagesFollowTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("message");

    const QString italian
        = u"tramello-cli: comando sconosciuto «renam»; uso: tramello-cli COMANDO [OPZIONE...] [OPERANDO...]"_s;
    const QString english
        = u"tramello-cli: unknown command “renam”; usage: tramello-cli COMMAND [OPTION...] [OPERAND...]"_s;
    // French puts no-break spaces inside the quotation marks and before the semicolon and the
    // colon. They are written as escapes because they look like ordinary spaces in an editor.
    const QString french
        = u"tramello-cli: commande inconnue «\u00A0renam\u00A0»\u00A0; utilisation\u00A0: tramello-cli COMMANDE [OPTION...] [OPÉRANDE...]"_s;
    const QString spanish
        = u"tramello-cli: orden desconocida «renam»; uso: tramello-cli ORDEN [OPCIÓN...] [OPERANDO...]"_s;
    const QString german
        = u"tramello-cli: unbekannter Befehl „renam“; Aufruf: tramello-cli BEFEHL [OPTION...] [OPERAND...]"_s;

    QTest::newRow("LANG") << QStringList{u"LANG=fr_FR.UTF-8"_s} << french;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{u"LANG=fr_FR.UTF-8"_s, u"LC_MESSAGES=es_ES.UTF-8"_s} << spanish;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{u"LC_MESSAGES=es_ES.UTF-8"_s, u"LC_ALL=de_DE.UTF-8"_s} << german;
    QTest::newRow("LANGUAGE over the locale") << QStringList{u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=it"_s} << italian;
    // pt_BR and pt are passed over as neither has messages; es comes before fr in the list, so
    // Spanish wins although French is known too.
    QTest::newRow("the first language of LANGUAGE that is known")
        << QStringList{u"LANG=pt_BR.UTF-8"_s, u"LANGUAGE=pt_BR:pt:es:fr"_s} << spanish;
    // C.UTF-8 still lets LANGUAGE choose. The next row shows that plain C does not.
    QTest::newRow("LANGUAGE with C.UTF-8") << QStringList{u"LC_ALL=C.UTF-8"_s, u"LANGUAGE=de"_s} << german;
    QTest::newRow("the C locale ignores LANGUAGE") << QStringList{u"LC_ALL=C"_s, u"LANGUAGE=fr"_s} << english;
    QTest::newRow("POSIX") << QStringList{u"LANG=POSIX"_s} << english;
    QTest::newRow("a language none of the five") << QStringList{u"LANG=pt_BR.UTF-8"_s} << english;
    // frr shares its first two letters with fr, so a comparison by prefix would wrongly answer in
    // French.
    QTest::newRow("a language code that only begins like one") << QStringList{u"LANG=frr_DE.UTF-8"_s} << english;
    QTest::newRow("a language without its territory") << QStringList{u"LANG=it"_s} << italian;
    QTest::newRow("nothing set") << QStringList() << english;
}

void TestCliLanguage::messagesFollowTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, message);
    const CliRun run = runWith(environment, {"renam"});
    // The whole error stream is compared, so a second line or a missing line end fails too.
    QCOMPARE(QString::fromUtf8(run.errors), message + u'\n');
    QCOMPARE(run.exitCode, 2);
}

void TestCliLanguage::machineReadableOutputsNeverChange()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    // The two 2019 files differ only in their resolution. The template {titolo} gives both the
    // same new name, which brings the conflict reason into the output.
    FolderState::write(folder.path(), {"Film.2019.720p.mkv", "Film.2019.1080p.mkv", "Altro.2020.mkv"});
    const QByteArray path = QFile::encodeName(folder.path());
    // The rename is a dry run because one folder serves all the runs: each command runs once in
    // Italian and four times in other languages.
    const QList<QList<QByteArray>> commands{
        {"rename", "--dry-run", "--template", "{titolo}", path},
        {"template", "{titolo", "{titolo:bar}", "<{anno}"},
        {"parse", "La.Serie.S01E03.1080p.mkv"},
        {"preview", "--template", "{titolo}", "Film.2019.mkv"},
    };
    for (const QList<QByteArray>& arguments : commands) {
        const CliRun italian = runWith({u"LANGUAGE=it"_s, u"LANG=it_IT.UTF-8"_s}, arguments);
        for (const QString& language : {u"en_GB.UTF-8"_s, u"fr_FR.UTF-8"_s, u"es_ES.UTF-8"_s, u"de_DE.UTF-8"_s}) {
            const CliRun run = runWith({u"LANG="_s + language}, arguments);
            // Standard error is left out of the comparison, as its messages may follow the
            // language.
            QCOMPARE(run.output, italian.output);
            QCOMPARE(run.exitCode, italian.exitCode);
        }
    }
    // The reasons inside the lines stay the application's Italian ones.
    const CliRun plan = runWith({u"LANG=de_DE.UTF-8"_s}, commands.first());
    // The tab before and the line feed after show that the reason is the last field of its line.
    QVERIFY(plan.output.contains("\tUn altro file dell'elenco prenderebbe lo stesso nome\n"));
    const CliRun patterns = runWith({u"LANG=de_DE.UTF-8"_s}, commands.at(1));
    QVERIFY(patterns.output.contains(u"\"message\":\"Manca la graffa di chiusura } di un segnaposto.\""_s.toUtf8()));

    // A pattern that does not compile is a message for people, on standard error.
    const CliRun refused = runWith({u"LANG=de_DE.UTF-8"_s}, {"preview", "--template", "{titolo:bar}", "Film.mkv"});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(!refused.errors.contains("Trasformazione sconosciuta"), refused.errors.constData());
    // An Italian reason that is absent could also mean an empty message; the German word proves
    // that a translated one was written.
    QVERIFY2(refused.errors.contains(u"groß"_s.toUtf8()), refused.errors.constData());
}

void TestCliLanguage::helpIsPlainTextInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("usage");

    QTest::newRow("it") << u"it"_s << QByteArray("Uso: ");
    QTest::newRow("en") << u"en"_s << QByteArray("Usage: ");
    // The no-break space before the colon is two bytes in UTF-8, hence the conversion from a
    // UTF-16 literal.
    QTest::newRow("fr") << u"fr"_s << u"Utilisation\u00A0: "_s.toUtf8();
    QTest::newRow("es") << u"es"_s << QByteArray("Uso: ");
    QTest::newRow("de") << u"de"_s << QByteArray("Aufruf: ");
}

void TestCliLanguage::helpIsPlainTextInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, usage);
    for (const QByteArray& command : {QByteArray("parse"), QByteArray("template"), QByteArray("preview"),
             QByteArray("rename"), QByteArray("--help")}) {
        // "--help" stands alone as the general help; a command name needs it as a second word.
        const QList<QByteArray> words = command == "--help" ? QList<QByteArray>{command} : QList{command, "--help"_ba};
        // The locale must be C.UTF-8 here: under plain C the LANGUAGE of the row would be ignored
        // and each help would come in English.
        const QByteArray help = runWith({u"LANG=C.UTF-8"_s, u"LANGUAGE="_s + language}, words).output;
        QVERIFY2(help.startsWith(usage), help.constData());
        // The escapes the help names are written out, never the characters themselves.
        for (const char control : {'\t', '\r', '\x1b'})
            QVERIFY2(!help.contains(control), help.constData());
        if (command == "preview" || command == "rename")
            QVERIFY2(help.contains("\\t, \\n"), help.constData());
    }
}

QTEST_APPLESS_MAIN(TestCliLanguage)
#include "tst_clilanguage.moc"
