// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/filepaths.h"
#include "rename/renameplanner.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using RenamePlanner::Rename;

// Lets plan_data() use a list of renames as the type of a column, which Qt Test stores by its meta
// type.
Q_DECLARE_METATYPE(RenamePlanner::Rename)

namespace {

// These two texts have to match the planner's reasons word for word, since the expected statuses
// below are compared as text.
const QString sameNameInList = u"Un altro file dell'elenco prenderebbe lo stesso nome"_s;
const QString nameOnDisk = u"Nella cartella c'è già un file con questo nome"_s;

const QString ready = u"ready"_s;
const QString unchanged = u"unchanged"_s;
// Built in the same form that shown() gives a conflict, prefix first and then the reason.
const QString listConflict = u"conflict: "_s + sameNameInList;
const QString diskConflict = u"conflict: "_s + nameOnDisk;

// "café" precomposed and decomposed: the same name for the planner, different bytes on disk.
const QString cafeNfc = u"caf\u00e9.mkv"_s;
const QString cafeNfd = u"cafe\u0301.mkv"_s;
// Differs from the decomposed spelling in letter case and normal form at once, for the row that
// changes both.
const QString cafeUpperNfc = u"CAF\u00c9.mkv"_s;

// Statuses as text, so that a failure shows which file got what.
QString shown(const RenameStatus& status)
{
    switch (status.kind()) {
    case RenameStatus::Case::ready:
        // A reason is not expected here. If there is one it becomes part of the text, so the
        // comparison fails and shows it.
        return status.reason().isEmpty() ? ready : u"ready with a reason: "_s + status.reason();
    case RenameStatus::Case::unchanged:
        return status.reason().isEmpty() ? unchanged : u"unchanged with a reason: "_s + status.reason();
    case RenameStatus::Case::conflict:
        return u"conflict: "_s + status.reason();
    }
    // Reached only by a value outside the three cases, as each of them returns above.
    return u"an unknown case"_s;
}

QStringList shown(const QList<RenameStatus>& statuses)
{
    QStringList texts;
    for (const RenameStatus& status : statuses)
        texts.append(shown(status));
    return texts;
}

// The planner read straight from its rules, one whole-path key at a time, for comparison with the
// planner's shortcuts.
QList<RenameStatus> straightforwardPlan(const QList<Rename>& renames, const RenamePlanner::ExistenceTest& exists)
{
    // Composes accented letters, so that both spellings of "café" become one text. Letter case is
    // kept.
    const auto canonical = [](const QString& text) { return text.normalized(QString::NormalizationForm_C); };
    // Composed again after the lower case, which can open a new composition: "J" with a caron has
    // no single character, but "j" with a caron does. Without the second pass those two spellings
    // would get different keys.
    const auto key = [&](const QString& path) { return canonical(canonical(QDir::cleanPath(path)).toLower()); };
    QStringList destinations;
    // How many renames of the list want each destination, counted by key, so that letter case,
    // normal form and untidy folders do not hide a meeting.
    QHash<QString, int> wanted;
    for (const Rename& rename : renames) {
        destinations.append(FilePaths::sibling(rename.location, rename.newName));
        // Files that keep their name are counted as well. That is why another file wanting such a
        // name becomes a conflict.
        ++wanted[key(destinations.last())];
    }
    QList<RenameStatus> statuses;
    // A second pass, because the first file's status may depend on a wish that comes last in the
    // list.
    for (qsizetype i = 0; i < renames.size(); ++i) {
        // Without a slash lastIndexOf() gives -1, and the text from 0 on is the whole location.
        const QString current = renames[i].location.sliced(renames[i].location.lastIndexOf(u'/') + 1);
        // Tested first, so a file that keeps its name stays unchanged however many others want it.
        // Letter case counts here: "film.mkv" to "Film.mkv" is a rename.
        if (canonical(renames[i].newName) == canonical(current))
            statuses.append(RenameStatus::unchanged());
        else if (wanted.value(key(destinations[i])) > 1)
            statuses.append(RenameStatus::conflict(sameNameInList));
        else if (key(destinations[i]) != key(renames[i].location) && exists(destinations[i]))
            statuses.append(RenameStatus::conflict(nameOnDisk));
        else
            statuses.append(RenameStatus::ready());
    }
    return statuses;
}

} // namespace

// The planner gets its existence test as a function, so these tests need no files: they answer
// from a list, a flag or a hash of the path.
class TestRenamePlanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plan_data();
    void plan();
    void existenceTestIsNotStored();
    void agreesWithTheStraightforwardReading();
    void statusEquality();
};

void TestRenamePlanner::plan_data()
{
    QTest::addColumn<QList<Rename>>("renames");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("statuses");
    // The cleaned paths the planner is expected to ask about, in order. An empty list means that
    // it had to decide without the disk.
    QTest::addColumn<QStringList>("asked");

    QTest::newRow("an empty list gives an empty list")
        << QList<Rename>{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("a new name equal to the current one is unchanged")
        << QList<Rename>{{u"/m/f/a.mkv"_s, u"a.mkv"_s}} << QStringList{u"/m/f/a.mkv"_s} << QStringList{unchanged}
        << QStringList{};
    QTest::newRow("a name kept is unchanged while another file of the folder wants it")
        << QList<Rename>{{u"/m/f/a.mkv"_s, u"a.mkv"_s}, {u"/m/f/b.mkv"_s, u"a.mkv"_s}}
        << QStringList{u"/m/f/a.mkv"_s, u"/m/f/b.mkv"_s} << QStringList{unchanged, listConflict} << QStringList{};
    // The same as the row before, but with the file that keeps its name last, so the result cannot
    // depend on the order of the list.
    QTest::newRow("a name kept is unchanged while another file wants it in other letter case")
        << QList<Rename>{{u"/m/f/b.mkv"_s, u"A.MKV"_s}, {u"/m/f/a.mkv"_s, u"a.mkv"_s}}
        << QStringList{u"/m/f/a.mkv"_s, u"/m/f/b.mkv"_s} << QStringList{listConflict, unchanged} << QStringList{};
    QTest::newRow("Film.mkv and film.MKV wanted in one folder are both conflicts")
        << QList<Rename>{{u"/m/f/1.mkv"_s, u"Film.mkv"_s}, {u"/m/f/2.mkv"_s, u"film.MKV"_s}} << QStringList{}
        << QStringList{listConflict, listConflict} << QStringList{};
    QTest::newRow("Film.mkv and film.MKV wanted in different folders are both ready")
        << QList<Rename>{{u"/m/x/1.mkv"_s, u"Film.mkv"_s}, {u"/m/y/2.mkv"_s, u"film.MKV"_s}} << QStringList{}
        << QStringList{ready, ready} << QStringList{u"/m/x/Film.mkv"_s, u"/m/y/film.MKV"_s};
    // Both spellings are listed as existing, as a file system that ignores letter case would
    // report them. The planner must not ask and so take the file for an obstacle to itself.
    QTest::newRow("a change of letter case alone is ready although the file itself is found there")
        << QList<Rename>{{u"/m/f/film.mkv"_s, u"Film.mkv"_s}} << QStringList{u"/m/f/film.mkv"_s, u"/m/f/Film.mkv"_s}
        << QStringList{ready} << QStringList{};
    QTest::newRow("a change of letter case is a conflict when another file wants the same name")
        << QList<Rename>{{u"/m/f/film.mkv"_s, u"Film.mkv"_s}, {u"/m/f/other.mkv"_s, u"FILM.mkv"_s}}
        << QStringList{u"/m/f/film.mkv"_s, u"/m/f/other.mkv"_s} << QStringList{listConflict, listConflict}
        << QStringList{};
    QTest::newRow("a name taken on disk by a file outside the list is a conflict")
        << QList<Rename>{{u"/m/f/a.mkv"_s, u"b.mkv"_s}} << QStringList{u"/m/f/a.mkv"_s, u"/m/f/b.mkv"_s}
        << QStringList{diskConflict} << QStringList{u"/m/f/b.mkv"_s};
    // The disk is judged as it is now, not as it will be: "b.mkv" still exists when the first file
    // is planned, although it is about to get another name.
    QTest::newRow("a name taken by a file of the list that is being renamed away is a conflict")
        << QList<Rename>{{u"/m/f/a.mkv"_s, u"b.mkv"_s}, {u"/m/f/b.mkv"_s, u"z.mkv"_s}}
        << QStringList{u"/m/f/a.mkv"_s, u"/m/f/b.mkv"_s} << QStringList{diskConflict, ready}
        << QStringList{u"/m/f/b.mkv"_s, u"/m/f/z.mkv"_s};
    QTest::newRow("exchanging two names marks the first as a conflict, and the second as well")
        << QList<Rename>{{u"/m/f/a.mkv"_s, u"b.mkv"_s}, {u"/m/f/b.mkv"_s, u"a.mkv"_s}}
        << QStringList{u"/m/f/a.mkv"_s, u"/m/f/b.mkv"_s} << QStringList{diskConflict, diskConflict}
        << QStringList{u"/m/f/b.mkv"_s, u"/m/f/a.mkv"_s};
    // Only the last file has a free destination, "d.mkv". The other two are conflicts, since a
    // plan does not count on the order in which files would be renamed.
    QTest::newRow("a chain marks every file whose new name is still taken as a conflict")
        << QList<Rename>{{u"/m/f/a.mkv"_s, u"b.mkv"_s}, {u"/m/f/b.mkv"_s, u"c.mkv"_s}, {u"/m/f/c.mkv"_s, u"d.mkv"_s}}
        << QStringList{u"/m/f/a.mkv"_s, u"/m/f/b.mkv"_s, u"/m/f/c.mkv"_s}
        << QStringList{diskConflict, diskConflict, ready}
        << QStringList{u"/m/f/b.mkv"_s, u"/m/f/c.mkv"_s, u"/m/f/d.mkv"_s};
    // The third file shows that a conflict stays with those who share the name, and that the disk
    // is asked only about its destination.
    QTest::newRow("a name wanted twice is a conflict even where nothing exists")
        << QList<Rename>{{u"/m/f/a.mkv"_s, u"c.mkv"_s}, {u"/m/f/b.mkv"_s, u"c.mkv"_s}, {u"/m/f/d.mkv"_s, u"e.mkv"_s}}
        << QStringList{} << QStringList{listConflict, listConflict, ready} << QStringList{u"/m/f/e.mkv"_s};

    QTest::newRow("a decomposed new name for a precomposed current name is unchanged")
        << QList<Rename>{{u"/m/f/"_s + cafeNfc, cafeNfd}} << QStringList{u"/m/f/"_s + cafeNfc} << QStringList{unchanged}
        << QStringList{};
    QTest::newRow("a precomposed new name for a decomposed current name is unchanged")
        << QList<Rename>{{u"/m/f/"_s + cafeNfd, cafeNfc}} << QStringList{u"/m/f/"_s + cafeNfd} << QStringList{unchanged}
        << QStringList{};
    QTest::newRow("both spellings of one accented name wanted in one folder are both conflicts")
        << QList<Rename>{{u"/m/f/1.mkv"_s, cafeNfc}, {u"/m/f/2.mkv"_s, cafeNfd}} << QStringList{}
        << QStringList{listConflict, listConflict} << QStringList{};
    // The kept name counts as one wish and the second file's as another, so the count for their
    // common key is 2, and only the second file is held back.
    QTest::newRow("a kept decomposed name makes a precomposed wish of another file a conflict")
        << QList<Rename>{{u"/m/f/"_s + cafeNfd, cafeNfd}, {u"/m/f/2.mkv"_s, cafeNfc}}
        << QStringList{u"/m/f/"_s + cafeNfd} << QStringList{unchanged, listConflict} << QStringList{};
    // Both paths end up with the same key although neither their bytes nor their letter case
    // agree, so this passes as a change of case alone.
    QTest::newRow("a change of letter case across the two spellings is ready without asking")
        << QList<Rename>{{u"/m/f/"_s + cafeUpperNfc, cafeNfd}} << QStringList{u"/m/f/"_s + cafeUpperNfc}
        << QStringList{ready} << QStringList{};

    // "/m/x/../f" is cleaned to "/m/f", which puts both destinations at "/m/f/c.mkv".
    QTest::newRow("a '..' component does not hide that two files want one name")
        << QList<Rename>{{u"/m/x/../f/a.mkv"_s, u"c.mkv"_s}, {u"/m/f/b.mkv"_s, u"c.mkv"_s}} << QStringList{}
        << QStringList{listConflict, listConflict} << QStringList{};
    QTest::newRow("'.' components and doubled slashes do not hide that two files want one name")
        << QList<Rename>{{u"/m/./f/a.mkv"_s, u"c.mkv"_s}, {u"/m/f//b.mkv"_s, u"C.mkv"_s}} << QStringList{}
        << QStringList{listConflict, listConflict} << QStringList{};
    QTest::newRow("a name kept under a '..' path counts toward the name wanted twice")
        << QList<Rename>{{u"/m/f/film.mkv"_s, u"film.mkv"_s}, {u"/m/g/../f/other.mkv"_s, u"Film.mkv"_s}}
        << QStringList{u"/m/f/film.mkv"_s, u"/m/f/other.mkv"_s} << QStringList{unchanged, listConflict}
        << QStringList{};
    QTest::newRow("a change of letter case under a '..' path is ready without asking")
        << QList<Rename>{{u"/m/x/../f/film.mkv"_s, u"Film.mkv"_s}} << QStringList{u"/m/f/film.mkv"_s}
        << QStringList{ready} << QStringList{};
    // The question is recorded after cleaning, so the row holds whether the planner asks with the
    // ".." or without it.
    QTest::newRow("a '..' path asks about its destination in that folder")
        << QList<Rename>{{u"/m/x/../f/a.mkv"_s, u"b.mkv"_s}} << QStringList{u"/m/f/b.mkv"_s}
        << QStringList{diskConflict} << QStringList{u"/m/f/b.mkv"_s};
}

void TestRenamePlanner::plan()
{
    QFETCH(QList<Rename>, renames);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, asked);

    // Any spelling of a path ("/m/x/../f/b.mkv" or "/m/f/b.mkv") is the same question to the disk.
    const QSet<QString> onDisk(existing.cbegin(), existing.cend());
    // A list and not a set, so that a question asked twice or in another order fails as well.
    QStringList questions;
    const auto exists = [&onDisk, &questions](const QString& path) {
        const QString cleaned = QDir::cleanPath(path);
        questions.append(cleaned);
        return onDisk.contains(cleaned);
    };

    // This has to come before the next comparison, because planning is what fills the questions.
    QCOMPARE(shown(RenamePlanner::plan(renames, exists)), statuses);
    QCOMPARE(questions, asked);
}

void TestRenamePlanner::existenceTestIsNotStored()
{
    // Planning again after the disk changed must ask again, not reuse an earlier answer.
    bool taken = false;
    // The flag is captured by reference, so changing it below changes what the same function
    // answers, as a disk would.
    const auto exists = [&taken](const QString&) { return taken; };
    const QList<Rename> renames{{u"/m/f/a.mkv"_s, u"b.mkv"_s}};
    QCOMPARE(shown(RenamePlanner::plan(renames, exists)), QStringList{ready});
    taken = true;
    QCOMPARE(shown(RenamePlanner::plan(renames, exists)), QStringList{diskConflict});
}

void TestRenamePlanner::agreesWithTheStraightforwardReading()
{
    // Folders and names built from pieces that test the shortcuts: dots, doubled and trailing
    // slashes, relative paths, letter case beyond ASCII, and both normal forms.
    const QStringList folders{u"/"_s, u"/m/f/"_s, u"/M/F/"_s, u"/m/x/../f/"_s, u"/m/./f//"_s, u"//m/f/"_s,
        u"/../m/f/"_s, u"/m/f/.."_s, u"m/f/"_s, u"./"_s, u"a/../"_s, u"../"_s, u""_s, u"/\u00c9t\u00e9/"_s,
        u"/E\u0301te\u0301/"_s, u"/\u03a3\u039f\u03a6\u0399\u0391\u03a3/"_s, u"/\u0130/"_s};
    // Besides the spellings of "café" there are empty and dotted names, a name that starts with a
    // combining mark, a letter whose lower case is two characters long, and the Ångström sign,
    // which composes to the ordinary letter.
    const QStringList names{u"a.mkv"_s, u"A.MKV"_s, u"b.mkv"_s, u"."_s, u".."_s, u""_s, cafeNfc, cafeNfd, cafeUpperNfc,
        u"\u1E9E.mkv"_s, u"\u00df.mkv"_s, u"\u03a3\u03a3.mkv"_s, u"\u03c3\u03c2.mkv"_s, u"\u0130.mkv"_s,
        u"i\u0307.mkv"_s, u"\u0301x.mkv"_s, u"\uFB01.mkv"_s, u"\u212B.mkv"_s, u"\u00c5.mkv"_s};
    QRandomGenerator random(20261218);
    const auto pick = [&random](const QStringList& list) { return list.at(random.bounded(list.size())); };
    // About one path in three exists. Letter case is not removed before hashing, so two spellings
    // may get different answers, and the planner has to ask about the destination exactly as the
    // new name spells it.
    const auto exists = [](const QString& path) { return qHash(QDir::cleanPath(path)) % 3 == 0; };
    for (int round = 0; round < 3000; ++round) {
        QList<Rename> renames;
        const int size = random.bounded(1, 7);
        // The pieces are simply joined, so a folder without a final slash runs into the name:
        // "/m/f/.." and "a.mkv" give the file "..a.mkv" in "/m/f/".
        for (int i = 0; i < size; ++i)
            renames.append({pick(folders) + pick(names), pick(names)});
        const QStringList expected = shown(straightforwardPlan(renames, exists));
        const QStringList actual = shown(RenamePlanner::plan(renames, exists));
        // Compared by hand so that a failure lists the renames of the round, which the statuses
        // alone would not reveal.
        if (actual != expected) {
            QStringList described;
            for (const Rename& rename : std::as_const(renames))
                described.append(rename.location + u" -> "_s + rename.newName);
            QFAIL(qPrintable(described.join(u"; "_s) + u"\nexpected "_s + expected.join(u", "_s) + u"\nactual   "_s
                + actual.join(u", "_s)));
        }
    }
}

void TestRenamePlanner::statusEquality()
{
    QCOMPARE(RenameStatus::ready(), RenameStatus::ready());
    QCOMPARE(RenameStatus::conflict(nameOnDisk), RenameStatus::conflict(nameOnDisk));
    QVERIFY(RenameStatus::ready() != RenameStatus::unchanged());
    // Two conflicts are equal only if their reasons are.
    QVERIFY(RenameStatus::conflict(nameOnDisk) != RenameStatus::conflict(sameNameInList));
    // Neither status has a reason, so this holds only if the kind is compared as well.
    QVERIFY(RenameStatus::conflict(QString()) != RenameStatus::ready());
    QVERIFY(RenameStatus::ready().reason().isEmpty());
    QVERIFY(RenameStatus::unchanged().reason().isEmpty());
}

QTEST_GUILESS_MAIN(TestRenamePlanner)
#include "tst_renameplanner.moc"
