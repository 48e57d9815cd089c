// SPDX-License-Identifier: GPL-3.0-or-later

#include "folderwatcher.h"
#include "modeltesting.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Changes are gathered for a moment, and folders beyond the limit are looked at once a second:
// what follows a change is waited for a few seconds at most.
constexpr int followTimeout = 5000;

// Builds a model whose ffprobe lookup finds nothing, so what these tests see comes from file names
// and folders alone. The settings are handed over by address: the tests keep them in the fixture
// and the model in a local variable, so the model goes first. The limit is passed on as it is, and
// a test sets it when it wants some folders polled.
std::unique_ptr<AppModel> makeWatchingModel(SettingsStore& settings, int watchedFolderLimit = -1)
{
    AppModel::Services services;
    services.settings = &settings;
    services.locateFFprobe = [] { return std::optional<QString>(); };
    services.watchedFolderLimit = watchedFolderLimit;
    return std::make_unique<AppModel>(services);
}

// The row must exist: QList::at takes no index beyond the end.
RenameStatus::Case statusOf(const AppModel& model, int row)
{
    return model.items().at(row).status.kind();
}

} // namespace

// The tests list real files from a temporary folder, change that folder directly on disk, and wait
// for the model to catch up. None of them asks for a recompute, so a status that changes shows
// that the change was noticed and passed on.
class TestModelWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void aFileAppearingAtTheDestinationIsAConflict();
    void aVanishedFileIsNotOfferedForRenaming();
    void aVanishedFileNoLongerBlocksAnother();
    void aBurstOfChangesIsOneRecompute();
    void foldersBeyondTheLimitAreStillFollowed();
    void aFolderDeletedAndMadeAgainIsFollowed();
    void onlyTheFoldersOfListedFilesAreWatched();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    QDir root() const { return QDir(m_dir->path()); }
};

// Qt Test runs this before every test function, so each starts with an empty folder. By then the
// model of the preceding test, a local variable there, is gone.
void TestModelWatch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<SettingsStore>(m_dir->filePath(u"settings/tramello.ini"_s));
}

void TestModelWatch::aFileAppearingAtTheDestinationIsAConflict()
{
    // The name gives the title Alpha and the year 2001, which the pattern turns into "Alpha
    // (2001).mkv". That is the very name put in the way below.
    touch(root(), u"Alpha.2001.mkv"_s);
    auto model = makeWatchingModel(*m_settings);
    usePattern(*model, u"{titolo}< ({anno})>"_s);
    addAndWait(*model, {root().path()});
    QCOMPARE(statusOf(*model, 0), RenameStatus::Case::ready);

    // Another program puts a file where the new name would go, then takes it away again.
    touch(root(), u"Alpha (2001).mkv"_s);
    // The new file is not added to the list; row 0 is still Alpha, and the conflict comes from
    // what lies on the disk.
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(*model, 0), RenameStatus::Case::conflict, followTimeout);
    QCOMPARE(model->items().at(0).status.reason(), u"Nella cartella c'è già un file con questo nome"_s);
    QVERIFY(QFile::remove(root().filePath(u"Alpha (2001).mkv"_s)));
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(*model, 0), RenameStatus::Case::ready, followTimeout);
}

// A missing entry keeps its row and its new name but counts as unchanged instead of ready, so the
// ready count falls from 2 to 1 while Beta is not touched.
void TestModelWatch::aVanishedFileIsNotOfferedForRenaming()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    touch(root(), u"Beta.2002.mkv"_s);
    auto model = makeWatchingModel(*m_settings);
    usePattern(*model, u"{titolo}< ({anno})>"_s);
    addAndWait(*model, {root().path()});
    QCOMPARE(model->readyCount(), 2);

    // Renamed behind the list's back: the entry stands for a file that is not there.
    QVERIFY(QFile::rename(root().filePath(u"Alpha.2001.mkv"_s), root().filePath(u"altrove.mkv"_s)));
    // This is the one wait needed here: once the entry is seen as missing, its status and the
    // ready count are expected to agree with it already.
    QTRY_VERIFY_WITH_TIMEOUT(model->items().at(0).missing, followTimeout);
    QCOMPARE(statusOf(*model, 0), RenameStatus::Case::unchanged);
    QCOMPARE(model->items().at(0).newName, u"Alpha (2001).mkv"_s);
    QCOMPARE(model->readyCount(), 1);
    QVERIFY(!model->items().at(1).missing);

    // Renaming everything leaves it alone and reports no failure for it.
    model->renameAll();
    // The pass has to be over before its results are read. Its size of 1 stands for Beta alone:
    // Alpha was left out, not tried and failed.
    model->waitForBatch();
    QVERIFY(!model->message());
    QVERIFY(!model->items().at(0).failure);
    QCOMPARE(model->lastBatch().size(), 1);
    QVERIFY(QFileInfo::exists(root().filePath(u"Beta (2002).mkv"_s)));

    // Back under its name, it is offered again.
    QVERIFY(QFile::rename(root().filePath(u"altrove.mkv"_s), root().filePath(u"Alpha.2001.mkv"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(!model->items().at(0).missing, followTimeout);
    QCOMPARE(statusOf(*model, 0), RenameStatus::Case::ready);
}

// The pattern leaves out the resolution, so both files would become "Film (2001).mkv" and block
// each other. A missing entry claims no name, which frees the other file.
void TestModelWatch::aVanishedFileNoLongerBlocksAnother()
{
    touch(root(), u"Film.2001.720p.mkv"_s);
    touch(root(), u"Film.2001.1080p.mkv"_s);
    auto model = makeWatchingModel(*m_settings);
    usePattern(*model, u"{titolo}< ({anno})>"_s);
    addAndWait(*model, {root().path()});
    QCOMPARE(statusOf(*model, 0), RenameStatus::Case::conflict);
    QCOMPARE(statusOf(*model, 1), RenameStatus::Case::conflict);

    // Pins the row order before the file is deleted, because the checks after it take row 1 for
    // the survivor.
    QCOMPARE(model->items().at(0).fileName(), u"Film.2001.720p.mkv"_s);
    QVERIFY(QFile::remove(root().filePath(u"Film.2001.720p.mkv"_s)));
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(*model, 1), RenameStatus::Case::ready, followTimeout);
    QVERIFY(model->items().at(0).missing);
}

// Twenty new files and one deletion make 21 changes on disk, which must end in a single recomputed
// signal.
void TestModelWatch::aBurstOfChangesIsOneRecompute()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    auto model = makeWatchingModel(*m_settings);
    addAndWait(*model, {root().path()});
    // Attached after the files are added, so that the recompute of the adding itself is not
    // counted.
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);

    for (int i = 0; i < 20; ++i)
        touch(root(), u"copia %1.txt"_s.arg(i));
    QVERIFY(QFile::remove(root().filePath(u"copia 3.txt"_s)));
    QTRY_COMPARE_WITH_TIMEOUT(recomputed.count(), 1, followTimeout);
    // Nothing else comes of the burst.
    QTest::qWait(3 * FolderWatcher::gatherMilliseconds);
    // The count reached 1 before the wait; three gathering periods leave time for a second
    // recompute to show itself.
    QCOMPARE(recomputed.count(), 1);
}

// With a limit of 1 and two folders, A takes the system's watch and B is left to polling. The
// changes are then made in B, so noticing them depends on the polling.
void TestModelWatch::foldersBeyondTheLimitAreStillFollowed()
{
    touch(root(), u"A/Alpha.2001.mkv"_s);
    touch(root(), u"B/Beta.2002.mkv"_s);
    auto model = makeWatchingModel(*m_settings, 1);
    usePattern(*model, u"{titolo}< ({anno})>"_s);
    addAndWait(*model, {root().path()});
    QCOMPARE(model->folderWatcher().folders().size(), 2);
    QCOMPARE(model->folderWatcher().polledFolders(), QStringList{root().filePath(u"B"_s)});

    touch(root(), u"B/Beta (2002).mkv"_s);
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(*model, 1), RenameStatus::Case::conflict, followTimeout);
    QVERIFY(QFile::remove(root().filePath(u"B/Beta.2002.mkv"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(model->items().at(1).missing, followTimeout);
    // A had no change, so its file must come through the updates of B as it was.
    QCOMPARE(statusOf(*model, 0), RenameStatus::Case::ready);
}

void TestModelWatch::aFolderDeletedAndMadeAgainIsFollowed()
{
    touch(root(), u"Serie/Show.S01E01.mkv"_s);
    auto model = makeWatchingModel(*m_settings);
    addAndWait(*model, {root().path()});

    QVERIFY(QDir(root().filePath(u"Serie"_s)).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(model->items().at(0).missing, followTimeout);
    // The system's watch went with the folder; the folder is looked at instead, and followed
    // again once it is back.
    touch(root(), u"Serie/Show.S01E01.mkv"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!model->items().at(0).missing, followTimeout);
    touch(root(), u"Serie/Show.S01E01.mkv"_s);
    // Removing the file a second time shows that the folder is really followed again, and not
    // merely that its return was noticed once.
    QVERIFY(QFile::remove(root().filePath(u"Serie/Show.S01E01.mkv"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(model->items().at(0).missing, followTimeout);
}

// A holds two listed files and B one. Removing row 0 twice takes the files of A one after the
// other, so A must stay watched after the first removal and be dropped after the second.
void TestModelWatch::onlyTheFoldersOfListedFilesAreWatched()
{
    touch(root(), u"A/a1.mkv"_s);
    touch(root(), u"A/a2.mkv"_s);
    touch(root(), u"B/b.mkv"_s);
    auto model = makeWatchingModel(*m_settings);
    addAndWait(*model, {root().path()});
    QStringList folders = model->folderWatcher().folders();
    // Sorted because the order in which the watcher names its folders is not part of what is
    // tested.
    folders.sort();
    QCOMPARE(folders, (QStringList{root().filePath(u"A"_s), root().filePath(u"B"_s)}));

    // A folder stays watched while one of its files is listed.
    model->removeItems(idsOf(*model, {0}));
    folders = model->folderWatcher().folders();
    folders.sort();
    QCOMPARE(folders, (QStringList{root().filePath(u"A"_s), root().filePath(u"B"_s)}));
    model->removeItems(idsOf(*model, {0}));
    QCOMPARE(model->folderWatcher().folders(), QStringList{root().filePath(u"B"_s)});

    model->setItems({});
    QVERIFY(model->folderWatcher().folders().isEmpty());
    // Nothing listed, nothing followed: a change there recomputes nothing.
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    touch(root(), u"B/altro.mkv"_s);
    // Something that must not happen has no signal to wait for, so a fixed time of three gathering
    // periods has to pass.
    QTest::qWait(3 * FolderWatcher::gatherMilliseconds);
    QCOMPARE(recomputed.count(), 0);
}

// No widgets are needed, but an event loop is: the waits above run it so that notices and timers
// get through.
QTEST_GUILESS_MAIN(TestModelWatch)
#include "tst_modelwatch.moc"
