// SPDX-License-Identifier: GPL-3.0-or-later

#include "addjob.h"
#include "folderstate.h"
#include "media/filenameparser.h"
#include "media/mediaanalyzer.h"
#include "modeltesting.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Runs an AppModel against real files in a temporary folder and checks which files an add takes,
// how it copes with changes made meanwhile, and how names, statuses and overrides follow. A
// typical test creates files with touch, builds a model with makeModel and calls addAndWait before
// it reads items(), because adding goes on in the background. WalkGate holds such an add at a
// chosen count, so that a test can act in the middle of it. The two recording classes take the
// place of the file dialog and of the file manager, and keep what the model asked of them.
class RecordingChooser : public FileChooser
{
public:
    // Starts as nullopt, which stands for a dialog closed without a choice; a test sets it to let
    // the next call succeed.
    std::optional<QStringList> answer;
    // Message and confirm label of the latest call, in that order; a further call overwrites them.
    QStringList asked;

    std::optional<QStringList> chooseFiles(const QString& message, const QString& confirmLabel) override
    {
        asked = {message, confirmLabel};
        return answer;
    }
};

class RecordingRevealer : public FileRevealer
{
public:
    // One entry per call, so that one request for two files can be told from two requests for one
    // file each.
    QList<QStringList> requests;

    void reveal(const QStringList& paths) override { requests.append(paths); }
};

// Holds the adding thread at the entry of its walk where it has found that many files, until
// released; gone with the test, once no add of the model is left.
class WalkGate
{
public:
    // Installs the hook at once, so the gate has to exist before the add it is meant to hold. The
    // hook belongs to AddJob as a whole and not to this model, so two gates at a time would
    // replace each other's hook.
    WalkGate(AppModel& model, qsizetype holdAt)
        : m_model(model)
    {
        AddJob::setWalkHook([this, holdAt](qsizetype found) {
            // With holdAt 40, a call with 39 found returns here and the first one with 40 or more
            // goes on to wait. The exchange makes that happen once: later calls read true and
            // return. The count is tested first, so that a call below holdAt does not use up the
            // single hold.
            if (found < holdAt || m_reached.exchange(true))
                return;
            // Runs on the adding thread, so the event loop of the test goes on while this one
            // sleeps in steps of a millisecond.
            while (!m_released.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // The body runs while the members are still alive, so a thread held in the hook can go on
    // reading m_released until its job has ended.
    ~WalkGate()
    {
        // A test that ended early or cancelled its add may not have released the gate. The held
        // thread would then keep its AddJob alive, and the wait below would end in qFatal after 60
        // seconds.
        release();
        // The hook must outlive every thread that may still call it.
        if (!QTest::qWaitFor([this] { return m_model.findChildren<AddJob*>().isEmpty(); }, 60000))
            qFatal("an add did not end");
        // The installed lambda captured this, so it has to go before the gate does; a later add
        // would otherwise call into a destroyed object.
        AddJob::setWalkHook({});
    }
    // The hook points at the object that installed it: a copy would have flags that no thread
    // looks at.
    WalkGate(const WalkGate&) = delete;
    WalkGate& operator=(const WalkGate&) = delete;

    // Keeps the event loop running until the adding thread has set m_reached; false means that the
    // walk did not get to holdAt files within 60 seconds.
    bool waitUntilHeld()
    {
        return QTest::qWaitFor([this] { return m_reached.load(); }, 60000);
    }
    // Calling it again changes nothing, so a test may release the gate itself and leave the second
    // call to the destructor.
    void release() { m_released.store(true); }

private:
    // Asked for its AddJob children in the destructor, so the model has to be declared before the
    // gate and outlive it.
    AppModel& m_model;
    // Set by the adding thread and read by the test, while m_released goes the other way; both are
    // atomic because no lock joins the two threads.
    std::atomic<bool> m_reached{false};
    std::atomic<bool> m_released{false};
};

// Names and statuses as a recompute of the list as it stands would give them.
bool namesAreCurrent(AppModel& model)
{
    // Copied first, because the recompute works on the model's own list. If the two are equal, the
    // add had already left the names and statuses that a full recompute gives.
    const QList<MediaItem> before = model.items();
    model.recompute();
    return model.items() == before;
}

} // namespace

// Qt Test calls init before each test function and again before each data row, so no files or
// items carry over. A slot ending in _data supplies the rows for the function of the same name
// without that ending.
class TestModelFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void addsWhatTheLocationsHold_data();
    void addsWhatTheLocationsHold();
    void newItemsStartFromTheirNames();
    void dropsOfFilesAlreadyListedChangeNothing();
    void standardizedPathsAreTheKeys();
    void theSameFileIsListedOnce();
    void onlyFilesAreTaken();
    void namesThatAreNotUtf8AreCountedNotAdded();
    void newItemsArePendingOnlyWhenFFprobeIsKnown();
    void removesOnlyKnownIdsAndRecomputes();
    void clearingAssignsAnEmptyListWithoutRecomputing();
    void chooseFilesAddsWhatTheUserPicked();
    void revealShowsTheFilesInListOrder();

    // Adding in the background.
    void cancellingAnAddHalfWayLeavesTheList();
    void changesWhileAddingAreTakenIntoAccount_data();
    void changesWhileAddingAreTakenIntoAccount();
    void addsTakeTurnsAndEachIsSetAgainstTheOnesBefore();

    void overridesAreManualValues();
    void overridesForSeveralItems();
    void recomputeUpdatesOnlyTheRowsThatChanged();
    void everyRowOfALongListIsComputed();
    void valuesOfALargeDropAreThoseOfTheNames();
    void brokenTemplateKeepsEveryName();
    void namesWantedTwiceAreConflicts();

private:
    // Declared before m_settings, so that at destruction the store goes before the folder in which
    // its file lies.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    // Built anew from m_dir at each call, so it follows the folder of the current test and needs
    // init to have run.
    QDir root() const { return QDir(m_dir->path()); }
};

void TestModelFiles::init()
{
    // Assigning the new folder destroys the previous one, and its files go with it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The file lies inside the test folder. Tests that drop root().path() walk over it without
    // listing it, because a folder gives its videos and leaves other files out.
    m_settings = std::make_unique<SettingsStore>(m_dir->filePath(u"settings/tramello.ini"_s));
}

// Paths are relative to the test folder: "files" are created, "dropped" are handed to the model in
// that order, and "added" is the list expected afterwards, order included.
void TestModelFiles::addsWhatTheLocationsHold_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("added");

    QTest::newRow("videos of a folder in natural order, other files left out") << QStringList{u"in/b.mkv"_s,
        u"in/a.MKV"_s, u"in/notes.txt"_s} << QStringList{u"in"_s} << QStringList{u"in/a.MKV"_s, u"in/b.mkv"_s};
    QTest::newRow("a file dropped directly whatever its extension")
        << QStringList{u"notes.txt"_s} << QStringList{u"notes.txt"_s} << QStringList{u"notes.txt"_s};
    QTest::newRow("hidden entries of a folder are neither taken nor entered") << QStringList{u"in/.sample.mkv"_s,
        u"in/.hidden/a.mkv"_s, u"in/b.mkv"_s} << QStringList{u"in"_s} << QStringList{u"in/b.mkv"_s};
    QTest::newRow("a hidden file dropped directly")
        << QStringList{u"in/.sample.mkv"_s} << QStringList{u"in/.sample.mkv"_s} << QStringList{u"in/.sample.mkv"_s};
    QTest::newRow("a folder and one of its files give that file once") << QStringList{u"in/a.mkv"_s,
        u"in/b.mkv"_s} << QStringList{u"in"_s, u"in/a.mkv"_s} << QStringList{u"in/a.mkv"_s, u"in/b.mkv"_s};
    // Compared as text, "Ep 10" would come before "Ep 2"; by value 2 is less than 10. Film comes
    // first although it was dropped last, so the sort covers the whole drop and not one location
    // after the other.
    QTest::newRow("several locations sorted together, digits by value")
        << QStringList{u"Serie/Ep 10.mkv"_s, u"Serie/Ep 2.mkv"_s, u"Film/z.avi"_s}
        << QStringList{u"Serie/Ep 10.mkv"_s, u"Serie"_s, u"Film"_s}
        << QStringList{u"Film/z.avi"_s, u"Serie/Ep 2.mkv"_s, u"Serie/Ep 10.mkv"_s};
    // b.ts is expected before E1, as when letter case is ignored; by character code E (69) would
    // come before b (98).
    QTest::newRow("subfolders at any depth")
        << QStringList{u"in/S1/E1/a.mp4"_s, u"in/S1/b.ts"_s} << QStringList{u"in"_s}
        << QStringList{u"in/S1/b.ts"_s, u"in/S1/E1/a.mp4"_s};
    // The inner folder is dropped as well, so its file is met twice and still has to be listed
    // once.
    QTest::newRow("a folder named like a video is walked, not taken")
        << QStringList{u"in/Season.1.mkv/Show.S01E01.mkv"_s} << QStringList{u"in"_s, u"in/Season.1.mkv"_s}
        << QStringList{u"in/Season.1.mkv/Show.S01E01.mkv"_s};
    QTest::newRow("a location that does not exist is skipped")
        << QStringList{u"a.mkv"_s} << QStringList{u"missing"_s, u"a.mkv"_s} << QStringList{u"a.mkv"_s};
}

void TestModelFiles::addsWhatTheLocationsHold()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, added);

    for (const QString& file : files)
        touch(root(), file);
    auto model = makeModel(*m_settings);
    QStringList locations;
    for (const QString& location : dropped)
        locations.append(root().filePath(location));
    addAndWait(*model, locations);

    // Made relative again, because the temporary folder has another name at each run. Comparing
    // whole lists also catches a wrong order or a file listed twice.
    QStringList paths;
    for (const MediaItem& item : model->items())
        paths.append(root().relativeFilePath(item.url));
    QCOMPARE(paths, added);
}

void TestModelFiles::newItemsStartFromTheirNames()
{
    const QString path = touch(root(), u"The.Show.S01E02.1080p.WEB-DL.x264-GRP.mkv"_s);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {path});

    QCOMPARE(model->items().size(), 1);
    const MediaItem& item = model->items().constFirst();
    QVERIFY(!item.id.isNull());
    QCOMPARE(item.url, path);
    // parsed is the analysis of what the parser read, made without a probe, and not the bare
    // result of the parser.
    QCOMPARE(*item.parsed,
        MediaAnalyzer::analyze(FilenameParser::parse(u"The.Show.S01E02.1080p.WEB-DL.x264-GRP.mkv"_s), std::nullopt));
    // With neither a probe nor an override, info is what another analysis of parsed gives;
    // resetting overrides has to lead back to the same value.
    QCOMPARE(*item.info, MediaAnalyzer::analyze(*item.parsed, std::nullopt));
    QVERIFY(!item.probe);
    // makeModel was given no path to an ffprobe here, so the item has no probe to wait for.
    QCOMPARE(item.probeState, ProbeState::unavailable());
    QVERIFY(item.overrides.isEmpty());
    QVERIFY(!item.failure);
    QVERIFY(!item.renamed);
    // The recompute after adding gave it a name and a status.
    QVERIFY(!item.newName.isEmpty());
    QCOMPARE(item.status.kind(), RenameStatus::Case::ready);
}

void TestModelFiles::dropsOfFilesAlreadyListedChangeNothing()
{
    touch(root(), u"in/a.mkv"_s);
    touch(root(), u"in/b.mkv"_s);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().filePath(u"in"_s)});
    const QList<MediaItem> before = model->items();

    // The spies start after the first add, so their counts cover the repeated drops alone.
    QSignalSpy changed(model.get(), &AppModel::itemsChanged);
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    addAndWait(*model, {root().filePath(u"in"_s)});
    addAndWait(*model, {root().filePath(u"in/b.mkv"_s)});
    QCOMPARE(model->items(), before);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(recomputed.count(), 0);

    // A new file in the folder is the only one added by the next drop, after the others.
    touch(root(), u"in/0.mkv"_s);
    QSignalSpy inserted(model.get(), &AppModel::itemsInserted);
    addAndWait(*model, {root().filePath(u"in"_s)});
    // 0.mkv would sort before a.mkv, but the order is made among the new files of one drop; rows
    // already listed keep their places.
    QCOMPARE(fileNames(*model), (QStringList{u"a.mkv"_s, u"b.mkv"_s, u"0.mkv"_s}));
    QCOMPARE(inserted.count(), 1);
    // First and last row of the inserted run, both included: two items were listed, so the single
    // new one is row 2 to 2.
    QCOMPARE(inserted.at(0), (QVariantList{2, 2}));
}

void TestModelFiles::standardizedPathsAreTheKeys()
{
    touch(root(), u"Videos/a.mkv"_s);
    // For the last check this has to be a second file beside a.mkv, so the temporary folder must
    // lie on a file system that tells letter case apart.
    touch(root(), u"Videos/A.mkv"_s);
    auto model = makeModel(*m_settings);
    // Both spellings come down to Videos/a.mkv, one by leaving out the dot, the other by following
    // the step up and down again, so two locations give one item.
    addAndWait(*model, {root().filePath(u"Videos/./a.mkv"_s), root().filePath(u"Videos/../Videos/a.mkv"_s)});
    QCOMPARE(model->items().size(), 1);
    addAndWait(*model, {root().filePath(u"Videos/a.mkv"_s)});
    QCOMPARE(model->items().size(), 1);
    // Keys are compared exactly: another letter case is another file.
    addAndWait(*model, {root().filePath(u"Videos/A.mkv"_s)});
    QCOMPARE(model->items().size(), 2);
}

// Through a linked folder, or under a second hard link, a file is still the one already listed.
void TestModelFiles::theSameFileIsListedOnce()
{
    touch(root(), u"real/a.mkv"_s);
    touch(root(), u"real/b.mkv"_s);
    QVERIFY(QFile::link(root().filePath(u"real"_s), root().filePath(u"link"_s)));
    // real/c.mkv becomes a second name of the file behind real/a.mkv. Cleaning up paths cannot
    // show that; the identity of the file itself has to be compared. The call returns 0 on
    // success.
    QCOMPARE(::link(QFile::encodeName(root().filePath(u"real/a.mkv"_s)).constData(),
                 QFile::encodeName(root().filePath(u"real/c.mkv"_s)).constData()),
        0);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().filePath(u"link"_s), root().filePath(u"real"_s)});
    QCOMPARE(fileNames(*model), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
    // The path kept is the one through link, which comes first both in the drop and in the sort
    // order.
    QCOMPARE(model->items().at(0).url, root().filePath(u"link/a.mkv"_s));

    QSignalSpy changed(model.get(), &AppModel::itemsChanged);
    // b.mkv is listed as link/b.mkv, and c.mkv is the file listed as link/a.mkv, here also spelled
    // with a double slash. Neither may bring a new item.
    addAndWait(*model, {root().filePath(u"real/b.mkv"_s), root().filePath(u"real//c.mkv"_s)});
    QCOMPARE(changed.count(), 0);

    // Renamed by another program, the file is no longer where the list says: under its new name it
    // is a file to add.
    QVERIFY(QFile::rename(root().filePath(u"real/b.mkv"_s), root().filePath(u"real/d.mkv"_s)));
    // d.mkv is the very file that was listed as b.mkv, so identity alone would turn it away; the
    // listed path must still exist for it to count as listed. The old row stays, which makes three
    // names.
    addAndWait(*model, {root().filePath(u"real/d.mkv"_s)});
    QCOMPARE(fileNames(*model), (QStringList{u"a.mkv"_s, u"b.mkv"_s, u"d.mkv"_s}));
}

// Pipes, sockets and devices are not renamed, whatever their names; nor is a link to nowhere.
void TestModelFiles::onlyFilesAreTaken()
{
    touch(root(), u"in/a.mkv"_s);
    // The name ends in .mkv, so that the kind of file and not the extension has to keep it out.
    QCOMPARE(::mkfifo(QFile::encodeName(root().filePath(u"in/pipe.mkv"_s)).constData(), 0600), 0);
    QVERIFY(QFile::link(root().filePath(u"in/gone.mkv"_s), root().filePath(u"in/dangling.mkv"_s)));
    // A link to a file is listed beside its target, unlike the files seen through a linked folder:
    // it is an entry of its own, with a name of its own to change.
    QVERIFY(QFile::link(root().filePath(u"in/a.mkv"_s), root().filePath(u"in/link.mkv"_s)));
    auto model = makeModel(*m_settings);
    // The pipe is also dropped directly, where a regular file would be taken whatever its
    // extension.
    addAndWait(*model, {root().filePath(u"in"_s), root().filePath(u"in/pipe.mkv"_s)});
    QCOMPARE(fileNames(*model), (QStringList{u"a.mkv"_s, u"link.mkv"_s}));
}

void TestModelFiles::namesThatAreNotUtf8AreCountedNotAdded()
{
    // A video and a folder that cannot be named are counted; a text file and a hidden name would
    // not have been taken anyway.
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    // The bytes 0xff and 0xfe do not occur in UTF-8. In a C++ literal a hex escape takes in all
    // hex digits that follow, so the "." or "/" after it is needed; a letter from a to f would
    // become part of the byte.
    FolderState::write(folder.path(),
        {"Film\xff.mkv", "Serie\xfe/Ep.S01E01.mkv", "notes\xff.txt", ".hidden\xff.mkv", "Good.mkv", "In/Ok.mkv"});
    auto model = makeModel(*m_settings);
    QSignalSpy changed(model.get(), &AppModel::skippedNamesChanged);
    addAndWait(*model, {folder.path()});
    QCOMPARE(fileNames(*model), (QStringList{u"Good.mkv"_s, u"Ok.mkv"_s}));
    // Film\xff.mkv and the folder Serie\xfe, whose episode is not listed either.
    QCOMPARE(model->skippedNames(), 2);
    QCOMPARE(changed.count(), 1);

    // Each addition tells its own; an empty list tells none.
    addAndWait(*model, {folder.path() + u"/In"_s});
    QCOMPARE(model->skippedNames(), 0);
    addAndWait(*model, {folder.path()});
    QCOMPARE(model->skippedNames(), 2);
    model->setItems({});
    QCOMPARE(model->skippedNames(), 0);
    // The count went from 0 to 2, to 0, to 2 and to 0 again: four changes, one signal for each.
    QCOMPARE(changed.count(), 4);
}

void TestModelFiles::newItemsArePendingOnlyWhenFFprobeIsKnown()
{
    const QString path = touch(root(), u"a.mkv"_s);
    {
        // The inner scope ends this model before the second one is made on the same settings.
        auto model = makeModel(*m_settings);
        addAndWait(*model, {path});
        QCOMPARE(model->items().constFirst().probeState, ProbeState::unavailable());
    }
    // A location where nothing can be started: the probe fails, but the item waits for it first.
    auto model = makeModel(*m_settings, root().filePath(u"no-such-ffprobe"_s));
    addAndWait(*model, {path});
    // Compared right after the add, before the failed start has reached the item; the change to
    // failed is then waited for, up to 20 seconds.
    QCOMPARE(model->items().constFirst().probeState, ProbeState::pending());
    QTRY_COMPARE_WITH_TIMEOUT(model->items().constFirst().probeState.kind(), ProbeState::Case::failed, 20000);
}

void TestModelFiles::removesOnlyKnownIdsAndRecomputes()
{
    for (const QString& name : {u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s, u"d.mkv"_s, u"e.mkv"_s})
        touch(root(), name);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().path()});
    QCOMPARE(model->items().size(), 5);

    QSignalSpy aboutToRemove(model.get(), &AppModel::itemsAboutToBeRemoved);
    QSignalSpy removed(model.get(), &AppModel::itemsRemoved);
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    // Rows 0, 2 and 3 are a, c and d. The random id belongs to no item and must not disturb the
    // removal of the others.
    QSet<QUuid> ids = idsOf(*model, {0, 2, 3});
    ids.insert(QUuid::createUuid());
    model->removeItems(ids);

    QCOMPARE(fileNames(*model), (QStringList{u"b.mkv"_s, u"e.mkv"_s}));
    // Runs of rows, from the end, each announced before it goes.
    QCOMPARE(removed.count(), 2);
    // Rows 2 and 3 go together, then row 0. Taking row 0 first would turn the other two into 1 and
    // 2, and the row numbers worked out before would no longer fit.
    QCOMPARE(removed.at(0), (QVariantList{2, 3}));
    QCOMPARE(removed.at(1), (QVariantList{0, 0}));
    QCOMPARE(aboutToRemove.count(), 2);
    QCOMPARE(recomputed.count(), 1);
    // e.mkv moved up from row 4, so the lookup by id has to follow the removal.
    QCOMPARE(model->rowOf(model->items().at(1).id), 1);

    model->removeItems({QUuid::createUuid()});
    QCOMPARE(model->items().size(), 2);
}

void TestModelFiles::clearingAssignsAnEmptyListWithoutRecomputing()
{
    touch(root(), u"a.mkv"_s);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().path()});
    QSignalSpy reset(model.get(), &AppModel::itemsReset);
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    model->setItems({});
    QVERIFY(model->items().isEmpty());
    // Emptying the list is announced as one reset and not as removed rows, and leaves no names to
    // compute.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(recomputed.count(), 0);
    // Cleared files can be added again.
    addAndWait(*model, {root().path()});
    QCOMPARE(model->items().size(), 1);
}

void TestModelFiles::chooseFilesAddsWhatTheUserPicked()
{
    touch(root(), u"in/b.mkv"_s);
    const QString a = touch(root(), u"a.mkv"_s);
    RecordingChooser chooser;
    // Filled in by hand instead of through makeModel, to pass the chooser in. The locator that
    // finds nothing keeps ffprobe out of the test.
    AppModel::Services services;
    services.settings = m_settings.get();
    services.locateFFprobe = [] { return std::optional<QString>(); };
    // The model gets a bare pointer, so the chooser is declared before it and destroyed after it.
    services.fileChooser = &chooser;
    AppModel model(services);

    model.chooseFiles();
    QCOMPARE(chooser.asked,
        (QStringList{u"Scegli i video da rinominare, o le cartelle che li contengono"_s, u"Aggiungi"_s}));
    // The chooser has no answer yet, so the question was asked but nothing may be added.
    QVERIFY(model.items().isEmpty());

    chooser.answer = QStringList{root().filePath(u"in"_s), a};
    model.chooseFiles();
    // chooseFiles starts a background add, as addURLs does, so the list is complete only after
    // this wait.
    waitForAdding(model);
    QCOMPARE(fileNames(model), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
}

void TestModelFiles::revealShowsTheFilesInListOrder()
{
    for (const QString& name : {u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s})
        touch(root(), name);
    RecordingRevealer revealer;
    AppModel::Services services;
    services.settings = m_settings.get();
    services.locateFFprobe = [] { return std::optional<QString>(); };
    services.fileRevealer = &revealer;
    AppModel model(services);
    addAndWait(model, {root().path()});

    // The ids come as a set, which has no order, so the model has to put the paths into list order
    // itself; the random id gives no path.
    model.revealInFinder(idsOf(model, {2, 0}) + QSet<QUuid>{QUuid::createUuid()});
    QCOMPARE(revealer.requests.size(), 1);
    QCOMPARE(revealer.requests.constFirst(), (QStringList{root().filePath(u"a.mkv"_s), root().filePath(u"c.mkv"_s)}));
}

void TestModelFiles::cancellingAnAddHalfWayLeavesTheList()
{
    touch(root(), u"listed/Alpha.2001.mkv"_s);
    for (int i = 0; i < 100; ++i)
        touch(root(), u"big/Film.%1.mkv"_s.arg(i));
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().filePath(u"listed"_s)});
    const QList<MediaItem> before = model->items();
    QSignalSpy inserted(model.get(), &AppModel::itemsInserted);
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);

    {
        // The scope makes the gate's destructor wait for the cancelled job to end, so that the
        // comparisons below look at a settled model.
        WalkGate gate(*model, 40);
        model->addURLs({root().filePath(u"big"_s)});
        QVERIFY(model->isAdding());
        QVERIFY(gate.waitUntilHeld());
        // Polled, because the count comes over from the adding thread; it stops at the 40 files at
        // which the gate holds.
        QTRY_COMPARE(model->addingProgress(), (AppModel::AddingProgress{true, 40, false}));
        // The list stays usable meanwhile.
        model->setOverride(MediaField::titolo, u"Beta"_s, before.at(0).id);
        QCOMPARE(model->items().at(0).info->title, u"Beta"_s);
        // Puts the item back as it was when "before" was copied; the comparison after the scope
        // depends on it.
        model->resetOverrides({before.at(0).id});

        // The adding thread is still held at this point, so isAdding has to turn false by the
        // cancel itself and not by the end of the thread.
        model->cancelAdding();
        QVERIFY(!model->isAdding());
        QCOMPARE(model->addingProgress(), AppModel::AddingProgress());
    }
    // Lets events already on their way arrive, so that files inserted after the cancel would show
    // in the checks that follow.
    QTest::qWait(50);
    QCOMPARE(model->items(), before);
    QCOMPARE(inserted.count(), 0);
    // Those of the override and its reset: the cancelled add computed nothing here.
    QCOMPARE(recomputed.count(), 2);

    // The same folder again, to its end.
    addAndWait(*model, {root().filePath(u"big"_s)});
    // One file listed before and the hundred of the folder: Film.0.mkv takes row 1 and Film.99.mkv
    // row 100.
    QCOMPARE(model->items().size(), 101);
    QCOMPARE(model->items().at(0), before.at(0));
    QCOMPARE(model->items().at(1).fileName(), u"Film.0.mkv"_s);
    QCOMPARE(model->items().at(100).fileName(), u"Film.99.mkv"_s);
}

void TestModelFiles::changesWhileAddingAreTakenIntoAccount_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");

    // The list holds in/a.mkv and in/b.mkv; the drop is the folder "in" with c.mkv and d.mkv more.
    const QStringList all{u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s, u"d.mkv"_s};
    QTest::newRow("nothing changes") << u"nothing"_s << all;
    QTest::newRow("the template changes") << u"template"_s << all;
    QTest::newRow("a probe result arrives") << u"probe"_s << all;
    // b.mkv keeps its place. a.mkv is off the list but still in the folder, so the running add has
    // to take it as new and sort it with c.mkv and d.mkv behind b.mkv.
    QTest::newRow("a listed file is taken off the list")
        << u"remove"_s << QStringList{u"b.mkv"_s, u"a.mkv"_s, u"c.mkv"_s, u"d.mkv"_s};
    // With nothing listed any more, the four files are all new and sorted together.
    QTest::newRow("the list is emptied") << u"clear"_s << all;
}

void TestModelFiles::changesWhileAddingAreTakenIntoAccount()
{
    QFETCH(QString, change);
    QFETCH(QStringList, expected);

    touch(root(), u"in/a.mkv"_s);
    touch(root(), u"in/b.mkv"_s);
    // An ffprobe whose runs never end: every file added is to be probed, and stays pending.
    const QString ffprobe = root().filePath(u"ffprobe"_s);
    QFile script(ffprobe);
    // exec puts sleep in the place of the shell, so ending the started process ends the sleep too
    // and leaves none behind.
    QVERIFY(script.open(QIODevice::WriteOnly) && script.write("#!/bin/sh\nexec sleep 600\n") > 0);
    // Linux refuses to run a file that is still open for writing; closing also writes out what is
    // buffered.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    auto model = makeModel(*m_settings, ffprobe);
    addAndWait(*model, {root().filePath(u"in"_s)});
    touch(root(), u"in/c.mkv"_s);
    touch(root(), u"in/d.mkv"_s);

    // Holds the walk when it has found one file, so the change below falls inside the add.
    // Declared after the model, so that the gate is destroyed first, as its destructor needs the
    // model.
    WalkGate gate(*model, 1);
    model->addURLs({root().filePath(u"in"_s)});
    QVERIFY(gate.waitUntilHeld());
    // The word comes from the data row. One without a branch here changes nothing, as "nothing"
    // does, so a new row needs a new branch.
    if (change == u"template")
        usePattern(*model, u"{titolo} - nuovo"_s);
    else if (change == u"probe")
        model->applyProbeResult(model->items().at(0).id, std::nullopt, u"illeggibile"_s);
    else if (change == u"remove")
        model->removeItems(idsOf(*model, {0}));
    else if (change == u"clear")
        model->setItems({});
    // Needed before the wait, since the add cannot end while its thread is held.
    gate.release();
    waitForAdding(*model);

    QCOMPARE(fileNames(*model), expected);
    QVERIFY(namesAreCurrent(*model));
    for (const MediaItem& item : model->items()) {
        // The probe result was given to row 0 alone, which is then no longer pending; the others
        // must have kept or received that state.
        if (change != u"probe" || item.id != model->items().at(0).id)
            QCOMPARE(item.probeState, ProbeState::pending());
    }
    // Row 3 is d.mkv, added by the walk that was held while the template changed; {titolo} gives
    // "d", so it must already carry the new pattern.
    if (change == u"template")
        QCOMPARE(model->items().at(3).newName, u"d - nuovo.mkv"_s);
}

void TestModelFiles::addsTakeTurnsAndEachIsSetAgainstTheOnesBefore()
{
    touch(root(), u"in/b.mkv"_s);
    touch(root(), u"in/a.mkv"_s);
    touch(root(), u"other/c.mkv"_s);
    auto model = makeModel(*m_settings);
    QSignalSpy inserted(model.get(), &AppModel::itemsInserted);

    // The three adds are asked for without a wait in between, so the later ones have to queue
    // behind this one.
    model->addURLs({root().filePath(u"in"_s)});
    model->addURLs({root().filePath(u"other"_s), root().filePath(u"in/b.mkv"_s)});
    model->addURLs({root().filePath(u"in/a.mkv"_s)});
    QVERIFY(model->isAdding());
    waitForAdding(*model);

    QCOMPARE(fileNames(*model), (QStringList{u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s}));
    // The first add gives a and b, rows 0 to 1. The second gives c alone, row 2, as b is listed by
    // then. The third finds nothing new and announces nothing.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(0), (QVariantList{0, 1}));
    QCOMPARE(inserted.at(1), (QVariantList{2, 2}));
    QVERIFY(namesAreCurrent(*model));
}

void TestModelFiles::overridesAreManualValues()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().path()});
    const QUuid id = model->items().constFirst().id;
    QCOMPARE(model->items().constFirst().info->year, 2001);

    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    // An empty text is a value too: it is stored as an override and clears the 2001 read from the
    // file name.
    model->setOverride(MediaField::anno, QString(), id);
    // Refers into the model's list, so it is used up to the next change; after that the item is
    // fetched again.
    const MediaItem& item = model->items().constFirst();
    // The default tells a stored empty text from a missing entry, which would otherwise both
    // compare equal to QString().
    QCOMPARE(item.overrides.value(MediaField::anno, u"missing"_s), QString());
    QVERIFY(!item.info->year);
    QCOMPARE(item.info->origins.value(MediaField::anno), ValueOrigin::manual);
    QCOMPARE(recomputed.count(), 1);

    model->setOverride(MediaField::titolo, u"Beta"_s, id);
    QCOMPARE(model->items().constFirst().info->title, u"Beta"_s);
    QVERIFY(model->items().constFirst().newName.startsWith(u"Beta"_s));

    // An id that is not in the list must leave the listed item as it is.
    model->setOverride(MediaField::titolo, u"Gamma"_s, QUuid::createUuid());
    QCOMPARE(model->items().constFirst().info->title, u"Beta"_s);

    // Takes off both overrides at once, so title and year come from the file name again.
    model->resetOverrides({id});
    QVERIFY(model->items().constFirst().overrides.isEmpty());
    QCOMPARE(
        *model->items().constFirst().info, MediaAnalyzer::analyze(*model->items().constFirst().parsed, std::nullopt));
}

void TestModelFiles::overridesForSeveralItems()
{
    for (const QString& name : {u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s})
        touch(root(), name);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().path()});

    model->setOverrideForItems(MediaField::stagione, u"3"_s, idsOf(*model, {0, 2}));
    QCOMPARE(model->items().at(0).info->season, 3);
    QVERIFY(!model->items().at(1).info->season);
    QCOMPARE(model->items().at(2).info->season, 3);

    const QList<MediaItem> before = model->items();
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    model->setOverrideForItems(MediaField::stagione, u"4"_s, {QUuid::createUuid()});
    // One recompute is run although no item matched; it has to leave the list equal to the copy.
    QCOMPARE(recomputed.count(), 1);
    QCOMPARE(model->items(), before);
}

void TestModelFiles::recomputeUpdatesOnlyTheRowsThatChanged()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    touch(root(), u"Beta.mkv"_s);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().path()});

    // A copy: editing it does not reach the model until updateTemplate hands it over.
    RenameTemplate edited = model->selectedTemplate();
    edited.pattern = u"{titolo}"_s;
    model->updateTemplate(edited);
    // updateTemplate may return before the names are done. Without this wait the spy created next
    // could count the update of the first pattern.
    model->waitForRecompute();
    QSignalSpy updated(model.get(), &AppModel::itemsUpdated);
    edited.pattern = u"{titolo}< {anno}>"_s;
    model->updateTemplate(edited);
    model->waitForRecompute();
    QCOMPARE(model->items().at(0).newName, u"Alpha 2001.mkv"_s);
    QCOMPARE(updated.count(), 1);
    // The part in angle brackets gives " 2001" for Alpha and nothing for Beta, which has no year.
    // Beta.mkv stays as it was, so row 0 is the one reported.
    QCOMPARE(updated.at(0).at(0).value<QList<int>>(), QList<int>{0});

    updated.clear();
    // Nothing changed since the last computation, so no row may be reported.
    model->recompute();
    QCOMPARE(updated.count(), 0);
}

void TestModelFiles::everyRowOfALongListIsComputed()
{
    // Longer than several slices of the parallel work, and no multiple of any slice size, so that a
    // slice left out (the last one above all) leaves rows behind.
    constexpr int count = 3 * 256 + 65;
    // 833 files. The years run from 1900 to 2099 and start over, so files 0 and 200 share 1900;
    // the number stays part of the title, which keeps the wanted names apart.
    for (int i = 0; i < count; ++i)
        touch(root(), u"in/Film.%1.%2.1080p.mkv"_s.arg(i, 4, 10, QLatin1Char('0')).arg(1900 + i % 200));
    auto model = makeModel(*m_settings);
    // Set before the add, so that the first check covers names computed by the add and the second
    // those computed by a change of template.
    usePattern(*model, u"{titolo} ({anno})"_s);
    addAndWait(*model, {root().filePath(u"in"_s)});
    QCOMPARE(model->items().size(), count);

    // Row i is expected to be file i, which holds because numbers padded to four digits sort by
    // value.
    const auto expectAll = [&](const QString& format) {
        for (int i = 0; i < count; ++i) {
            const MediaItem& item = model->items().at(i);
            const QString title = u"Film %1"_s.arg(i, 4, 10, QLatin1Char('0'));
            QCOMPARE(item.info->title, title);
            // %1 is the title and %2 the year wherever they stand: "%2 - %1.mkv" gives "1900 -
            // Film 0000.mkv" for row 0.
            QCOMPARE(item.newName, format.arg(title).arg(1900 + i % 200));
            QCOMPARE(item.status, RenameStatus::ready());
        }
    };
    expectAll(u"%1 (%2).mkv"_s);
    usePattern(*model, u"{anno} - {titolo}"_s);
    expectAll(u"%2 - %1.mkv"_s);
}

void TestModelFiles::valuesOfALargeDropAreThoseOfTheNames()
{
    // More files than the adding thread reads and copies at a time, with values that many share
    // (codecs, languages, which fields are known), some that few share, and non-Latin titles.
    const QStringList shapes{
        u"The.Show.S01E%1.1080p.WEB-DL.x264-GRP.mkv"_s,
        u"Film.%1.2011.Ita.Eng.BluRay.x265.DTS-IDN_CREW.mkv"_s,
        u"[AnimeHaven] Tsuki no Michi - %1 (720p) [3A77E7D8].mkv"_s,
        u"Зимняя Дорога %1 (2000) [1080p].mp4"_s,
        u"Agent.X-9.%1.Director's.Cut.720p.WEBRip.Ita.Eng.E-AC3.h264-HDmaniac.MPG"_s,
        u"Plain name %1.avi"_s,
    };
    // 8492 files over six shapes: the first two shapes give 1416 names, the other four 1415.
    constexpr int count = 8192 + 300;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // The shape goes by the remainder of i and the padded number replaces %1, so no two names
        // are alike.
        names.append(shapes.at(i % shapes.size()).arg(i, 4, 10, QLatin1Char('0')));
        touch(root(), u"in/"_s + names.last());
    }
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().filePath(u"in"_s)});
    QCOMPARE(model->items().size(), count);
    QSet<QString> seen;
    for (const MediaItem& item : model->items()) {
        const QString name = item.fileName();
        QVERIFY(names.contains(name));
        // As many items as names, each name known and none seen before: together this means that
        // every file is listed once. The order is not checked here.
        QVERIFY(!seen.contains(name));
        seen.insert(name);
        // The same item built alone from its path. Values mixed up between files while the large
        // drop was read would show as a difference from it.
        const MediaItem alone = AddJob::newItem(item.url);
        QCOMPARE(*item.parsed, *alone.parsed);
        QCOMPARE(item.parsed->origins, alone.parsed->origins);
        QCOMPARE(*item.info, *item.parsed);
        QCOMPARE(item.extension, alone.extension);
        QVERIFY(!item.newName.isEmpty());
    }
}

void TestModelFiles::brokenTemplateKeepsEveryName()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().path()});
    QVERIFY(!model->templateError());

    QSignalSpy errorChanged(model.get(), &AppModel::templateErrorChanged);
    RenameTemplate broken = model->selectedTemplate();
    // The closing brace is missing, which is the error expected below.
    broken.pattern = u"{titolo"_s;
    model->updateTemplate(broken);
    model->waitForRecompute();
    QCOMPARE(model->templateError(), TemplateError(TemplateError::Case::unclosedToken).message());
    // Without a usable pattern the wanted name falls back to the present one, so the status is
    // unchanged and the file is not ready for a rename.
    QCOMPARE(model->items().constFirst().newName, u"Alpha.2001.mkv"_s);
    QCOMPARE(model->items().constFirst().status, RenameStatus::unchanged());
    QCOMPARE(errorChanged.count(), 1);

    model->recompute();
    // The same error found again is not announced again.
    QCOMPARE(errorChanged.count(), 1);
}

void TestModelFiles::namesWantedTwiceAreConflicts()
{
    touch(root(), u"Alpha.2001.720p.mkv"_s);
    touch(root(), u"Alpha.2001.1080p.mkv"_s);
    touch(root(), u"Beta.mkv"_s);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {root().path()});
    RenameTemplate edited = model->selectedTemplate();
    edited.pattern = u"{titolo}"_s;
    model->updateTemplate(edited);
    model->waitForRecompute();
    // With {titolo} alone both Alpha files want Alpha.mkv, and both count as conflicts, not just
    // the second. Beta.mkv wants the name it has, so nothing is left as ready.
    QCOMPARE(model->conflictCount(), 2);
    QCOMPARE(model->readyCount(), 0);
    QCOMPARE(model->items().at(2).status, RenameStatus::unchanged());
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestModelFiles)
#include "tst_modelfiles.moc"
