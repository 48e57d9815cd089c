// SPDX-License-Identifier: GPL-3.0-or-later

#include "clirun.h"
#include "statefolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using NameMap = QMap<QString, QString>;

namespace {

// Writes every file with contents of its own, so that a file lost, doubled or overwritten shows.
void writeFiles(const QString& folder, const QStringList& names)
{
    // The contents follow from the name as listed, subfolder included, so each file can be
    // recognised after it has moved. Missing folders are made on the way, and a failed write
    // aborts, since the checks would otherwise compare against files that never existed.
    for (const QString& name : names) {
        const QString path = folder + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(u"contents of "_s.toUtf8() + name.toUtf8()) < 0)
            qFatal("cannot write a test file");
    }
}

// Has to build the same bytes as writeFiles(), from the original name of the file and not the one
// it has now.
QByteArray contentsOf(const QString& name)
{
    return u"contents of "_s.toUtf8() + name.toUtf8();
}

} // namespace

// Each test fills a temporary folder, runs "rename" on it and checks two things: the lines printed
// and the files left on disk. A line has tab-separated fields: a state, the old path, the new name
// and, for a conflict or a failure, a reason. The plan comes first (ready, conflict, unchanged),
// then the outcome of the moves (renamed, failed).
class TestCliRename : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renamesAFolderWithoutLosingAFile_data();
    void renamesAFolderWithoutLosingAFile();
    void dryRunAndBadTemplatesRenameNothing();
    void aRefusedMoveIsReportedAndFails();
    void aCompanionThatCannotMoveKeepsItsVideo();
    void companionsCanBeLeftOut();
    void theSameFileIsRenamedOnce();
};

void TestCliRename::renamesAFolderWithoutLosingAFile_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");
    // The folder afterwards: new name → the original name whose contents it holds.
    QTest::addColumn<NameMap>("after");
    // An @ stands for the path of the temporary folder, known only when the test runs, so a row
    // must not use @ for anything else.
    QTest::addColumn<QByteArray>("output");

    // The first file would become B.mkv, but B.mkv already has its right name and does not move
    // away, so the name never becomes free.
    QTest::newRow("a chain stops at a name that stays")
        << u"{gruppo}"_s << QStringList{u"A.2019.1080p-B.mkv"_s, u"B.mkv"_s}
        << NameMap{{u"A.2019.1080p-B.mkv"_s, u"A.2019.1080p-B.mkv"_s}, {u"B.mkv"_s, u"B.mkv"_s}}
        << QByteArray("conflict\t@/A.2019.1080p-B.mkv\tB.mkv\tUn altro file dell'elenco prenderebbe lo stesso nome\n"
                      "unchanged\t@/B.mkv\tB.mkv\n");
    // Both Film files lead to Film.mkv. Neither is preferred, both keep their names, and the
    // unrelated third file is still renamed.
    QTest::newRow("a name wanted twice is given to neither")
        << u"{titolo}"_s << QStringList{u"Film.2019.720p.mkv"_s, u"Film.2019.1080p.mkv"_s, u"Other.2019.mkv"_s}
        << NameMap{{u"Film.2019.720p.mkv"_s, u"Film.2019.720p.mkv"_s},
               {u"Film.2019.1080p.mkv"_s, u"Film.2019.1080p.mkv"_s}, {u"Other.mkv"_s, u"Other.2019.mkv"_s}}
        << QByteArray(
               "conflict\t@/Film.2019.720p.mkv\tFilm.mkv\tUn altro file dell'elenco prenderebbe lo stesso nome\n"
               "conflict\t@/Film.2019.1080p.mkv\tFilm.mkv\tUn altro file dell'elenco prenderebbe lo stesso nome\n"
               "ready\t@/Other.2019.mkv\tOther.mkv\n"
               "renamed\t@/Other.2019.mkv\tOther.mkv\n");
    // Film.mkv.txt merely begins like the wanted name and does not block it. In sub the name is
    // held by Film.mkv, which is itself listed as unchanged. The wanted name is the same in both
    // folders, yet the conflict in sub does not touch the file above it.
    QTest::newRow("a name taken on disk by a file outside the list")
        << u"{titolo}"_s
        << QStringList{u"Film.2019.mkv"_s, u"Film.mkv.txt"_s, u"sub/Film.mkv"_s, u"sub/Film.2019.mkv"_s}
        << NameMap{{u"Film.mkv"_s, u"Film.2019.mkv"_s}, {u"Film.mkv.txt"_s, u"Film.mkv.txt"_s},
               {u"sub/Film.mkv"_s, u"sub/Film.mkv"_s}, {u"sub/Film.2019.mkv"_s, u"sub/Film.2019.mkv"_s}}
        << QByteArray("ready\t@/Film.2019.mkv\tFilm.mkv\n"
                      "conflict\t@/sub/Film.2019.mkv\tFilm.mkv\tUn altro file dell'elenco prenderebbe lo stesso nome\n"
                      "unchanged\t@/sub/Film.mkv\tFilm.mkv\n"
                      "renamed\t@/Film.2019.mkv\tFilm.mkv\n");
    // Only the first letter changes from film.mkv to Film.mkv. The hidden file and the file in the
    // hidden folder keep their names and get no line at all.
    QTest::newRow("a change of letter case and hidden entries left alone")
        << u"{titolo:iniziali}"_s << QStringList{u"film.mkv"_s, u".hidden/film.mkv"_s, u".film.mkv"_s}
        << NameMap{{u"Film.mkv"_s, u"film.mkv"_s}, {u".hidden/film.mkv"_s, u".hidden/film.mkv"_s},
               {u".film.mkv"_s, u".film.mkv"_s}}
        << QByteArray("ready\t@/film.mkv\tFilm.mkv\nrenamed\t@/film.mkv\tFilm.mkv\n");
    // A companion keeps what follows the video's base name: "Film.2021.1080p.en.forced.srt"
    // without "Film.2021.1080p" leaves ".en.forced.srt", which is put after "Film (2021)". The
    // rest may begin with a hyphen, as for the poster. The companions come out sorted by name, not
    // in the order they were written.
    QTest::newRow("companions follow their video, each on a line after it")
        << u"{titolo}< ({anno})>"_s
        << QStringList{u"Film.2021.1080p.mkv"_s, u"Film.2021.1080p.en.forced.srt"_s, u"Film.2021.1080p-poster.jpg"_s,
               u"Film.2021.1080p.sub"_s, u"Film.2021.1080p.idx"_s, u"Other.2019.mkv"_s}
        << NameMap{{u"Film (2021).mkv"_s, u"Film.2021.1080p.mkv"_s},
               {u"Film (2021).en.forced.srt"_s, u"Film.2021.1080p.en.forced.srt"_s},
               {u"Film (2021)-poster.jpg"_s, u"Film.2021.1080p-poster.jpg"_s},
               {u"Film (2021).sub"_s, u"Film.2021.1080p.sub"_s}, {u"Film (2021).idx"_s, u"Film.2021.1080p.idx"_s},
               {u"Other (2019).mkv"_s, u"Other.2019.mkv"_s}}
        << QByteArray("ready\t@/Film.2021.1080p.mkv\tFilm (2021).mkv\n"
                      "ready\t@/Film.2021.1080p-poster.jpg\tFilm (2021)-poster.jpg\n"
                      "ready\t@/Film.2021.1080p.en.forced.srt\tFilm (2021).en.forced.srt\n"
                      "ready\t@/Film.2021.1080p.idx\tFilm (2021).idx\n"
                      "ready\t@/Film.2021.1080p.sub\tFilm (2021).sub\n"
                      "ready\t@/Other.2019.mkv\tOther (2019).mkv\n"
                      "renamed\t@/Film.2021.1080p.mkv\tFilm (2021).mkv\n"
                      "renamed\t@/Film.2021.1080p-poster.jpg\tFilm (2021)-poster.jpg\n"
                      "renamed\t@/Film.2021.1080p.en.forced.srt\tFilm (2021).en.forced.srt\n"
                      "renamed\t@/Film.2021.1080p.idx\tFilm (2021).idx\n"
                      "renamed\t@/Film.2021.1080p.sub\tFilm (2021).sub\n"
                      "renamed\t@/Other.2019.mkv\tOther (2019).mkv\n");
    // Film.mkv itself is free, but Film.2021.ita.srt would have to become Film.ita.srt, which
    // exists. The video stays with its companion, and each of the two lines gives its own reason.
    // The file that holds the name gets no line.
    QTest::newRow("a companion's name taken on disk holds its video back")
        << u"{titolo}"_s << QStringList{u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.ita.srt"_s}
        << NameMap{{u"Film.2021.mkv"_s, u"Film.2021.mkv"_s}, {u"Film.2021.ita.srt"_s, u"Film.2021.ita.srt"_s},
               {u"Film.ita.srt"_s, u"Film.ita.srt"_s}}
        << QByteArray("conflict\t@/Film.2021.mkv\tFilm.mkv\tNella cartella c'è già un file con il nuovo nome del file "
                      "associato «Film.2021.ita.srt»\n"
                      "conflict\t@/Film.2021.ita.srt\tFilm.ita.srt\tNella cartella c'è già un file con questo nome\n");
    // The folder's name ends like that of a video, so the program has to tell the two apart by
    // what they are. Only the episode inside gets a line.
    QTest::newRow("a folder named like a video is walked, never renamed")
        << u"{titolo}"_s << QStringList{u"Season.1.mkv/Show.S01E01.mkv"_s}
        << NameMap{{u"Season.1.mkv/Show.mkv"_s, u"Season.1.mkv/Show.S01E01.mkv"_s}}
        << QByteArray("ready\t@/Season.1.mkv/Show.S01E01.mkv\tShow.mkv\n"
                      "renamed\t@/Season.1.mkv/Show.S01E01.mkv\tShow.mkv\n");
    // Episode 10 is written first but listed second, so the order does not follow the creation of
    // the files. Season and episode keep two digits: S01E02 gives 01x02.
    QTest::newRow("episodes in natural order")
        << u"{titolo} {stagione}x{episodio}"_s << QStringList{u"Show.S01E10.mkv"_s, u"Show.S01E02.mkv"_s}
        << NameMap{{u"Show 01x02.mkv"_s, u"Show.S01E02.mkv"_s}, {u"Show 01x10.mkv"_s, u"Show.S01E10.mkv"_s}}
        << QByteArray("ready\t@/Show.S01E02.mkv\tShow 01x02.mkv\nready\t@/Show.S01E10.mkv\tShow 01x10.mkv\n"
                      "renamed\t@/Show.S01E02.mkv\tShow 01x02.mkv\nrenamed\t@/Show.S01E10.mkv\tShow 01x10.mkv\n");
}

void TestCliRename::renamesAFolderWithoutLosingAFile()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, names);
    QFETCH(NameMap, after);
    QFETCH(QByteArray, output);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFiles(folder.path(), names);
    const CliRun run = runCli({u"rename"_s, u"--template"_s, pattern, folder.path()});
    // Compared as text instead of bytes, so that a failure prints accented letters readably.
    QCOMPARE(QString::fromUtf8(run.output), QString::fromUtf8(output).replace(u'@', folder.path()));
    // Holds for the rows with conflicts too: a file held back by the plan is not a failure, unlike
    // a move that was tried and refused.
    QCOMPARE(run.exitCode, 0);

    // Turns "new name, original name" into "new name, contents". Comparing the whole map catches a
    // file that is lost, left over, or holding the contents of another.
    QMap<QString, QByteArray> expected;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        expected.insert(it.key(), contentsOf(it.value()));
    QCOMPARE(filesBelow(folder.path()), expected);
}

void TestCliRename::dryRunAndBadTemplatesRenameNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFiles(folder.path(), {u"Film.2019.mkv"_s});
    const QMap<QString, QByteArray> before = filesBelow(folder.path());

    const CliRun dry = runCli({u"rename"_s, u"--dry-run"_s, u"--template"_s, u"{titolo}"_s, folder.path()});
    // Only the plan is printed; without --dry-run a "renamed" line would follow.
    QCOMPARE(dry.output, (u"ready\t"_s + folder.path() + u"/Film.2019.mkv\tFilm.mkv\n"_s).toUtf8());
    QCOMPARE(dry.exitCode, 0);
    QCOMPARE(filesBelow(folder.path()), before);

    // The placeholder is never closed. The template is refused before anything is planned: exit
    // code 2, a message on the error output and no line on the normal one.
    const CliRun bad = runCli({u"rename"_s, u"--template"_s, u"{titolo"_s, folder.path()});
    QCOMPARE(bad.exitCode, 2);
    QVERIFY(bad.output.isEmpty());
    QCOMPARE(bad.errors, u"Manca la graffa di chiusura } di un segnaposto.\n"_s.toUtf8());
    QCOMPARE(filesBelow(folder.path()), before);
}

void TestCliRename::aRefusedMoveIsReportedAndFails()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFiles(folder.path(), {u"Film.2019.mkv"_s, u"Other.2019.mkv"_s});
    // Of the two files only this one is locked; the other shows that the run goes on after a
    // refusal.
    const QString locked = folder.path() + u"/Film.2019.mkv"_s;
    // The immutable attribute refuses the move even to root; without it there is nothing to show.
    if (QProcess::execute(u"chattr"_s, {u"+i"_s, locked}) != 0)
        QSKIP("chattr +i is not possible here (needs root and a file system with the attribute)");
    const CliRun run = runCli({u"rename"_s, u"--template"_s, u"{titolo}"_s, folder.path()});
    // Has to come before the checks: a failed check leaves the function at once, and a file still
    // immutable could not be deleted with the temporary folder.
    QProcess::execute(u"chattr"_s, {u"-i"_s, locked});

    const QList<QByteArray> lines = run.lines();
    QCOMPARE(run.exitCode, 1);
    // Two "ready" lines of the plan, then one outcome for each file. The plan does not foresee the
    // refusal, which shows only when the move is tried.
    QCOMPARE(lines.size(), 4);
    // Only the start is compared, because the reason after the colon is not fixed by this test.
    QVERIFY(lines[2].startsWith((u"failed\t"_s + locked + u"\tFilm.mkv\t«"_s + locked + u"»: "_s).toUtf8()));
    QCOMPARE(lines[3], (u"renamed\t"_s + folder.path() + u"/Other.2019.mkv\tOther.mkv"_s).toUtf8());
    QCOMPARE(filesBelow(folder.path()),
        (QMap<QString, QByteArray>{
            {u"Film.2019.mkv"_s, contentsOf(u"Film.2019.mkv"_s)}, {u"Other.mkv"_s, contentsOf(u"Other.2019.mkv"_s)}}));
}

void TestCliRename::aCompanionThatCannotMoveKeepsItsVideo()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The first three belong together, a video and two companions, and the checks below count on
    // that order. The fourth is on its own and has to be renamed all the same.
    const QStringList names{u"Film.2019.mkv"_s, u"Film.2019.nfo"_s, u"Film.2019.srt"_s, u"Other.2019.mkv"_s};
    writeFiles(folder.path(), names);
    const QString locked = folder.path() + u"/Film.2019.srt"_s;
    if (QProcess::execute(u"chattr"_s, {u"+i"_s, locked}) != 0)
        QSKIP("chattr +i is not possible here (needs root and a file system with the attribute)");
    const CliRun run = runCli({u"rename"_s, u"--template"_s, u"{titolo}"_s, folder.path()});
    // Unlocked before the checks, so that the folder can be deleted even when one of them fails.
    QProcess::execute(u"chattr"_s, {u"-i"_s, locked});

    const QByteArray root = folder.path().toUtf8() + '/';
    const QList<QByteArray> lines = run.lines();
    QCOMPARE(run.exitCode, 1);
    // Four lines of the plan and four outcomes, so the outcomes start at index 4.
    QCOMPARE(lines.size(), 8);
    // The reason given for the members of the group that were not refused themselves: it names the
    // companion at fault and then the cause of that refusal.
    const QByteArray groupReason = "Il file associato «Film.2019.srt» non si è potuto rinominare, perciò il video e i "
                                   "suoi file associati hanno tenuto il nome di prima. «"
        + locked.toUtf8() + "»: ";
    const auto startsWith = [](const QByteArray& line, const QByteArray& start) { return line.startsWith(start); };
    QVERIFY2(startsWith(lines[4], "failed\t" + root + "Film.2019.mkv\tFilm.mkv\t" + groupReason), lines[4].constData());
    QVERIFY2(startsWith(lines[5], "failed\t" + root + "Film.2019.nfo\tFilm.nfo\t" + groupReason), lines[5].constData());
    // The locked file gives its own cause directly, without the sentence about the group.
    QVERIFY2(startsWith(lines[6], "failed\t" + root + "Film.2019.srt\tFilm.srt\t«" + locked.toUtf8() + "»: "),
        lines[6].constData());
    QCOMPARE(lines[7], "renamed\t" + root + "Other.2019.mkv\tOther.mkv");
    QMap<QString, QByteArray> expected;
    // The video and both companions are back under, or still have, their old names with their own
    // contents; a group renamed in part would show here.
    for (const QString& name : names.first(3))
        expected.insert(name, contentsOf(name));
    expected.insert(u"Other.mkv"_s, contentsOf(u"Other.2019.mkv"_s));
    QCOMPARE(filesBelow(folder.path()), expected);
}

void TestCliRename::companionsCanBeLeftOut()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Film.srt is there on purpose: if the subtitle had to follow its video, its new name would be
    // taken and the video would be held back.
    writeFiles(folder.path(), {u"Film.2019.mkv"_s, u"Film.2019.srt"_s, u"Film.srt"_s});
    const CliRun run = runCli({u"rename"_s, u"--no-companions"_s, u"--template"_s, u"{titolo}"_s, folder.path()});
    // The subtitles appear in no line, neither as moved nor as a conflict.
    QCOMPARE(run.output,
        (u"ready\t"_s + folder.path() + u"/Film.2019.mkv\tFilm.mkv\nrenamed\t"_s + folder.path()
            + u"/Film.2019.mkv\tFilm.mkv\n"_s)
            .toUtf8());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(filesBelow(folder.path()),
        (QMap<QString, QByteArray>{{u"Film.mkv"_s, contentsOf(u"Film.2019.mkv"_s)},
            {u"Film.2019.srt"_s, contentsOf(u"Film.2019.srt"_s)}, {u"Film.srt"_s, contentsOf(u"Film.srt"_s)}}));
}

// Named through a linked folder and through its own, or under two hard links, a file is one entry:
// renamed once, without a second attempt that could only fail.
void TestCliRename::theSameFileIsRenamedOnce()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFiles(folder.path(), {u"real/Film.2019.mkv"_s, u"real/Other.2019.mkv"_s});
    // A symbolic link to the folder, so that each file in it can be reached by two paths.
    QVERIFY(QFile::link(folder.path() + u"/real"_s, folder.path() + u"/link"_s));
    // Without -s, ln makes a hard link: a second name for the same file, in another folder.
    QCOMPARE(
        QProcess::execute(u"ln"_s, {folder.path() + u"/real/Other.2019.mkv"_s, folder.path() + u"/Another.2020.mkv"_s}),
        0);

    // The arguments reach Film.2019.mkv twice, through link and through real, and the other file
    // three times, since Another.2020.mkv is one more name for it.
    const CliRun run = runCli({u"rename"_s, u"--template"_s, u"{titolo}"_s, folder.path() + u"/link"_s,
        folder.path() + u"/real"_s, folder.path() + u"/Another.2020.mkv"_s});
    // Two entries are left of five paths. Film is shown under link, and the hard-linked file under
    // Another.2020.mkv, although that argument came last.
    QCOMPARE(QString::fromUtf8(run.output),
        QString::fromUtf8("ready\t@/Another.2020.mkv\tAnother.mkv\n"
                          "ready\t@/link/Film.2019.mkv\tFilm.mkv\n"
                          "renamed\t@/Another.2020.mkv\tAnother.mkv\n"
                          "renamed\t@/link/Film.2019.mkv\tFilm.mkv\n")
            .replace(u'@', folder.path()));
    QCOMPARE(run.exitCode, 0);
    // The other hard link keeps its name: only the name that was listed is renamed, not every name
    // of the file.
    QCOMPARE(filesBelow(folder.path() + u"/real"_s),
        (QMap<QString, QByteArray>{{u"Film.mkv"_s, contentsOf(u"real/Film.2019.mkv"_s)},
            {u"Other.2019.mkv"_s, contentsOf(u"real/Other.2019.mkv"_s)}}));
    // The renamed link still leads to the same contents, 31 bytes, where those of the Film file
    // have 30. QFile gives size 0 for a missing file, so this also shows that Another.mkv exists.
    QCOMPARE(QFile(folder.path() + u"/Another.mkv"_s).size(), contentsOf(u"real/Other.2019.mkv"_s).size());
}

QTEST_GUILESS_MAIN(TestCliRename)
#include "tst_clirename.moc"
