// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/filepaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "café" precomposed and decomposed: the same name for the planner, different bytes on disk.
const QString cafeNfc = u"caf\u00e9.mkv"_s;
// A plain e followed by the combining accent U+0301: 9 UTF-16 units against the 8 of cafeNfc. The
// escapes keep the two spellings apart even if an editor normalises the source text.
const QString cafeNfd = u"cafe\u0301.mkv"_s;
const QString cafeUpperNfc = u"CAF\u00c9.mkv"_s;

} // namespace

// Qt Test pairs each slot with the one of the same name plus "_data": that one fills a table, and
// the test then runs once per row. QFETCH finds a column by its name and type, so a column renamed
// in the table must be renamed in the test too. listKey() has no table and runs once.
class TestFilePaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void components_data();
    void components();
    void lastComponent_data();
    void lastComponent();
    void sibling_data();
    void sibling();
    void listKey();
    void plannerKey_data();
    void plannerKey();
    void sameIgnoringCase_data();
    void sameIgnoringCase();
};

void TestFilePaths::components_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");

    QTest::newRow("a file in a folder") << u"/m/f/a.mkv"_s << u"a.mkv"_s << u"/m/f/"_s;
    QTest::newRow("a file at the root") << u"/a.mkv"_s << u"a.mkv"_s << u"/"_s;
    // QString() is null, but QCOMPARE takes a null and an empty string as equal, so the row asks
    // only for a folder without characters.
    QTest::newRow("a bare name has no folder") << u"a.mkv"_s << u"a.mkv"_s << QString();
    QTest::newRow("a final slash leaves an empty name") << u"/m/f/"_s << QString() << u"/m/f/"_s;
}

void TestFilePaths::components()
{
    QFETCH(QString, location);
    QFETCH(QString, fileName);
    QFETCH(QString, folder);

    QCOMPARE(FilePaths::fileName(location), fileName);
    // The folder keeps its final slash, so folder and name put together give the location again:
    // "/m/f/" and "a.mkv" make "/m/f/a.mkv". This holds for every row of the table.
    QCOMPARE(FilePaths::folderOf(location).toString(), folder);
}

void TestFilePaths::lastComponent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a name") << u"Film.mkv"_s << u"Film.mkv"_s;
    QTest::newRow("a path") << u"/video/Film.mkv"_s << u"Film.mkv"_s;
    // Unlike fileName(), which gives an empty name for "/m/f/", this skips the slashes at the end
    // and takes the component before them.
    QTest::newRow("slashes at the end do not count") << u"/video/Serie//"_s << u"Serie"_s;
    // Dropping all the final slashes would leave nothing here, so the root comes back as a single
    // slash.
    QTest::newRow("the root") << u"///"_s << u"/"_s;
    QTest::newRow("nothing") << QString() << QString();
    // Units one of whose bytes is that of '/' are no slash.
    QTest::newRow("a name with units like a slash") << u"\u2F00\u012F.mkv"_s << u"\u2F00\u012F.mkv"_s;
    // Only two of these units are real slashes. A search by bytes would also cut inside U+2F2F,
    // U+012F or U+2F00 and return a broken name.
    QTest::newRow("a path with units like a slash") << u"a\u2F2F/\u012F/b\u2F00"_s << u"b\u2F00"_s;
}

void TestFilePaths::lastComponent()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);

    QCOMPARE(FilePaths::lastComponent(path), expected);
}

void TestFilePaths::sibling_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the last component is replaced") << u"/m/f/a.mkv"_s << u"b.mkv"_s << u"/m/f/b.mkv"_s;
    QTest::newRow("a file at the root stays there") << u"/a.mkv"_s << u"b.mkv"_s << u"/b.mkv"_s;
    // The ".." stays as written: the folder part is copied, not cleaned as in listKey().
    QTest::newRow("the folder keeps its spelling") << u"/m/x/../F/a.mkv"_s << u"b.mkv"_s << u"/m/x/../F/b.mkv"_s;
    // QCOMPARE compares the strings unit by unit, so a new name that came back in precomposed form
    // would fail this row.
    QTest::newRow("the new name keeps its spelling") << u"/m/f/a.mkv"_s << cafeNfd << u"/m/f/"_s + cafeNfd;
}

void TestFilePaths::sibling()
{
    QFETCH(QString, location);
    QFETCH(QString, newName);
    QFETCH(QString, expected);

    QCOMPARE(FilePaths::sibling(location, newName), expected);
}

void TestFilePaths::listKey()
{
    // "x/.." cancels out, "." goes and the doubled slash becomes one, which leaves /m/f/a.mkv.
    QCOMPARE(FilePaths::listKey(u"/m/x/.././f//a.mkv"_s), u"/m/f/a.mkv"_s);
    // Letter case counts: the list keeps two files that differ in case alone.
    QVERIFY(FilePaths::listKey(u"/m/A.mkv"_s) != FilePaths::listKey(u"/m/a.mkv"_s));
    // A relative path is taken from the current directory, so the key of a bare name depends on
    // where the process runs.
    QCOMPARE(FilePaths::listKey(u"a.mkv"_s), QDir::currentPath() + u"/a.mkv"_s);
    // Paths that look clean, or nearly: the key is always the cleaned absolute path.
    for (const QString& path : {u"/"_s, u"/a"_s, u"/a/"_s, u"/a//b"_s, u"/a/./b"_s, u"/a/../b"_s, u"/a/."_s, u"/a/.."_s,
             u"/..."_s, u"/a/...b/..c"_s, u"/a/b."_s, u"/.a/.b"_s, u"//a"_s})
        QCOMPARE(FilePaths::listKey(path), QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

void TestFilePaths::plannerKey_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    QTest::newRow("letter case does not count") << u"/M/F/Film.MKV"_s << u"/m/f/film.mkv"_s << true;
    QTest::newRow("a '..' component is resolved") << u"/m/x/../f/a.mkv"_s << u"/m/f/a.mkv"_s << true;
    QTest::newRow("a '.' component is resolved") << u"/m/./f/./a.mkv"_s << u"/m/f/a.mkv"_s << true;
    QTest::newRow("a trailing slash does not count") << u"/m/f/"_s << u"/m/f"_s << true;
    QTest::newRow("several trailing slashes do not count") << u"/m/f///"_s << u"/m/f"_s << true;
    QTest::newRow("doubled slashes do not count") << u"/m//f/a.mkv"_s << u"/m/f/a.mkv"_s << true;
    QTest::newRow("precomposed and decomposed accents are alike") << u"/m/"_s + cafeNfc << u"/m/"_s + cafeNfd << true;
    // Needs normalising and case folding together: either one alone still leaves the two names
    // different.
    QTest::newRow("an upper-case decomposed accent is alike too")
        << u"/m/"_s + cafeUpperNfc << u"/m/"_s + cafeNfd << true;
    QTest::newRow("other names differ") << u"/m/f/a.mkv"_s << u"/m/f/b.mkv"_s << false;
    QTest::newRow("other folders differ") << u"/m/x/a.mkv"_s << u"/m/y/a.mkv"_s << false;
    // The first path resolves to /m/a.mkv, so dropping the ".." without its parent folder would
    // wrongly make the two equal.
    QTest::newRow("a '..' that leads elsewhere differs") << u"/m/f/../a.mkv"_s << u"/m/f/a.mkv"_s << false;
    // Normalising may join or split an accent but not remove it: "café" and "cafe" are two files.
    QTest::newRow("an accent is not dropped") << u"/m/"_s + cafeNfc << u"/m/cafe.mkv"_s << false;
}

void TestFilePaths::plannerKey()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);

    // Only the equality of the keys is tested, not their text, so the form of a key may change as
    // long as the same paths still meet.
    QCOMPARE(FilePaths::plannerKey(first) == FilePaths::plannerKey(second), same);
    // In rows that expect equal keys this covers the second path as well.
    QVERIFY(!FilePaths::plannerKey(first).endsWith(u'/'));
}

void TestFilePaths::sameIgnoringCase_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    QTest::newRow("letter case alone") << u"film.mkv"_s << u"Film.MKV"_s << true;
    QTest::newRow("the same name") << u"Film.mkv"_s << u"Film.mkv"_s << true;
    QTest::newRow("accents in either normal form and case") << cafeUpperNfc << cafeNfd << true;
    QTest::newRow("another name") << u"Film.mkv"_s << u"Film 2.mkv"_s << false;
    QTest::newRow("an accent is not dropped") << cafeNfc << u"cafe.mkv"_s << false;
}

void TestFilePaths::sameIgnoringCase()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);

    QCOMPARE(FilePaths::sameIgnoringCase(first, second), same);
    // The comparison and the key must give the same answer for each pair, so that code that looks
    // names up by key agrees with code that compares them directly.
    QCOMPARE(FilePaths::nameKey(first) == FilePaths::nameKey(second), same);
}

QTEST_GUILESS_MAIN(TestFilePaths)
#include "tst_filepaths.moc"
