// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the template and preview commands through runCli and checks what comes back: the output,
// the exit code and, for a refusal, the error text. Rows hold only the words after the command's
// name, which the test function puts in front. The template tests expect one JSON line per
// pattern, the preview tests a line of old name, tab and new name. The last test needs real files
// in a temporary folder, because companions are looked for on disk.
class TestCliTemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templateWritesOneExactLinePerPattern_data();
    void templateWritesOneExactLinePerPattern();
    void templateReadsStandardInputAndFailsWhenOnePatternFails();
    void previewRendersEveryName_data();
    void previewRendersEveryName();
    void previewRefusesABadTemplate();
    void previewShowsTheCompanionsOfFilesOnDisk();
};

void TestCliTemplate::templateWritesOneExactLinePerPattern_data()
{
    // Values are streamed into a row in the order of these columns, and QFETCH finds them by the
    // same names and types.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("exitCode");

    // Names are read in more than one language and in any case, then written in the language of
    // --lang: Titolo:MAIUSCOLO becomes titre:majuscules and year becomes année, while the text
    // between them stays.
    QTest::newRow("a pattern in normal form in the chosen language")
        << QStringList{u"--lang"_s, u"fr"_s, u"{Titolo:MAIUSCOLO}< - {year}>"_s}
        << QByteArray(
               R"({"pattern":"{Titolo:MAIUSCOLO}< - {year}>","ok":true,"normal":"{titre:majuscules}< - {année}>"})")
        << 0;
    // The reported name is trimmed and in lower case, so " Foo " gives "foo", and the modifier
    // after it is not mentioned.
    QTest::newRow("an unknown placeholder carries its name")
        << QStringList{u"--lang"_s, u"it"_s, u"{ Foo :bar}"_s}
        << QByteArray(R"({"pattern":"{ Foo :bar}","ok":false,"error":"unknownToken","name":"foo",)"
                      R"("message":"Segnaposto sconosciuto: {foo}."})")
        << 1;
    // A colon with nothing after it is a modifier with an empty name, hence "" here and not null.
    // The message stays Italian even with --lang de.
    QTest::newRow("an unknown modifier lists the Italian names")
        << QStringList{u"--lang"_s, u"de"_s, u"{titolo:}"_s}
        << QByteArray(
               R"({"pattern":"{titolo:}","ok":false,"error":"unknownModifier","name":"",)"
               R"("message":"Trasformazione sconosciuta: «». Quelle disponibili sono maiuscolo, minuscolo, iniziali."})")
        << 1;
    // The pattern is a single backslash, which JSON doubles. Nothing is left to render, so it
    // counts as empty.
    QTest::newRow("an error without a name has a null one")
        << QStringList{u"\\"_s}
        << QByteArray(R"({"pattern":"\\","ok":false,"error":"empty","name":null,"message":"Il template è vuoto."})")
        << 1;
}

void TestCliTemplate::templateWritesOneExactLinePerPattern()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, line);
    QFETCH(int, exitCode);
    const CliRun run = runCli(QStringList{u"template"_s} + arguments);
    // Comparing the whole output also catches a second line or a missing line end.
    QCOMPARE(run.output, line + '\n');
    QCOMPARE(run.exitCode, exitCode);
}

void TestCliTemplate::templateReadsStandardInputAndFailsWhenOnePatternFails()
{
    // Lines end at "\n" only: a "\r" before it belongs to the pattern.
    const CliRun good = runCli({u"template"_s, u"--lang"_s, u"en"_s}, "{anno}\r\n<{gruppo}>\n");
    // Inside the raw strings \r is the two characters of a JSON escape; the line ends stand
    // outside them as real line feeds.
    QCOMPARE(good.output,
        QByteArray(R"({"pattern":"{anno}\r","ok":true,"normal":"{year}\r"})"
                   "\n"
                   R"({"pattern":"<{gruppo}>","ok":true,"normal":"<{group}>"})"
                   "\n"));
    QCOMPARE(good.exitCode, 0);
    // One bad pattern sets the exit code to 1, but both patterns still get their line.
    const CliRun bad = runCli({u"template"_s}, "{anno}\n{anno\n");
    QCOMPARE(bad.output.count('\n'), 2);
    QCOMPARE(bad.exitCode, 1);
}

void TestCliTemplate::previewRendersEveryName_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    // A part in angle brackets goes when its placeholder has no value: a film loses the episode
    // part, an episode the year part.
    const QString library = u"{titolo}< ({anno})>< - S{stagione}E{episodio}>"_s;
    // The folder shows only on the left of the tab, and the extension goes from MKV to mkv.
    QTest::newRow("the library template by default")
        << QStringList{u"--template"_s, library, u"Il.Faro-Fantasma.2011.1080p.MKV"_s,
               u"/video/Il.Faro-Fantasma.S01E03.mkv"_s}
        << QByteArray()
        << QByteArray("Il.Faro-Fantasma.2011.1080p.MKV\tIl Faro-Fantasma (2011).mkv\n"
                      "/video/Il.Faro-Fantasma.S01E03.mkv\tIl Faro-Fantasma - S01E03.mkv\n");
    // Cleaning turns "Nobody's Home-Again" into "Nobodys Home Again" and the separator then fills
    // its spaces; the dot before the year belongs to the template and stays.
    QTest::newRow("separator, title cleaning and the extension's case")
        << QStringList{u"--template"_s, u"{titolo}.{anno}"_s, u"--separator"_s, u"_"_s, u"--clean-title"_s,
               u"--keep-extension-case"_s}
        << QByteArray("Nobody's.Home-Again.2011.MKV\n")
        << QByteArray("Nobody's.Home-Again.2011.MKV\tNobodys_Home_Again.2011.MKV\n");
    // The "--" makes the next word a name although it begins with dashes. With neither year nor
    // group in it, the same name is expected on both sides.
    QTest::newRow("an empty rendering keeps the original name") << QStringList{u"--template"_s, u"<{anno}>_{gruppo}"_s,
        u"--"_s, u"--Film.avi"_s} << QByteArray() << QByteArray("--Film.avi\t--Film.avi\n");
}

void TestCliTemplate::previewRendersEveryName()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    const CliRun run = runCli(QStringList{u"preview"_s} + arguments, input);
    QCOMPARE(run.output, output);
    QCOMPARE(run.exitCode, 0);
}

void TestCliTemplate::previewRefusesABadTemplate()
{
    const CliRun run = runCli({u"preview"_s, u"--template"_s, u"{titolo"_s, u"Film.mkv"_s});
    // The template is checked before any name is written: status 2, nothing on the output, and the
    // reason only among the errors.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.output.isEmpty());
    QCOMPARE(run.errors, u"Manca la graffa di chiusura } di un segnaposto.\n"_s.toUtf8());
}

void TestCliTemplate::previewShowsTheCompanionsOfFilesOnDisk()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The files stay empty, since only their names and their being there matter.
    for (const QString& name : {u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.2021-poster.JPG"_s,
             u"Film.Extended.2021.mkv"_s, u"Film.Extended.2021.srt"_s}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString film = folder.filePath(u"Film.2021.mkv"_s);
    const QString extended = folder.filePath(u"Film.Extended.2021.mkv"_s);
    const QByteArray root = folder.path().toUtf8() + '/';
    // Companions follow their video and keep what comes after its stem: "-poster" and ".ita"
    // survive. The poster stands before the subtitles.
    const QByteArray filmLines = root + "Film.2021.mkv\tFilm (2021).mkv\n" + root
        + "Film.2021-poster.JPG\tFilm (2021)-poster.jpg\n" + root + "Film.2021.ita.srt\tFilm (2021).ita.srt\n";
    // A name that is no file has none; companions follow the longest stem among the names given.
    const CliRun run = runCli(
        {u"preview"_s, u"--template"_s, u"{titolo}< ({anno})>"_s, film, u"Film.2021.avi"_s}, extended.toUtf8() + '\n');
    // The extended film was sent on standard input and is missing here: names given as arguments
    // are the only ones read.
    QCOMPARE(run.output, filmLines + "Film.2021.avi\tFilm (2021).avi\n");
    // The last line of input has no line end and must count all the same.
    const CliRun fromInput
        = runCli({u"preview"_s, u"--template"_s, u"{titolo}< ({anno})>"_s}, film.toUtf8() + '\n' + extended.toUtf8());
    QCOMPARE(fromInput.output,
        filmLines + root + "Film.Extended.2021.mkv\tFilm Extended (2021).mkv\n" + root
            + "Film.Extended.2021.srt\tFilm Extended (2021).srt\n");
    QCOMPARE(fromInput.exitCode, 0);

    const CliRun without
        = runCli({u"preview"_s, u"--no-companions"_s, u"--template"_s, u"{titolo}< ({anno})>"_s, film});
    QCOMPARE(without.output, root + "Film.2021.mkv\tFilm (2021).mkv\n");
}

// The test runs without an application object. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_APPLESS_MAIN(TestCliTemplate)
#include "tst_clitemplate.moc"
