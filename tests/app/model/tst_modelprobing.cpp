// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "environmentguard.h"
#include "fakeffprobe.h"
#include "modeltesting.h"
#include "platform/desktop.h"
#include "platform/filesystem.h"
#include "probe/ffprobe.h"
#include "settingsstore.h"
#include "videofixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <sys/types.h>

using namespace Qt::StringLiterals;

// Found by QCOMPARE through argument-dependent lookup.
char* toString(const ProbeState& state)
{
    // Qt Test frees the returned text with delete[], so each case hands over a fresh copy from
    // qstrdup, never a literal.
    switch (state.kind()) {
    case ProbeState::Case::unavailable:
        return qstrdup("unavailable");
    case ProbeState::Case::pending:
        return qstrdup("pending");
    case ProbeState::Case::done:
        return qstrdup("done");
    case ProbeState::Case::failed:
        // The failure text goes in too, so that two failed states with different reasons print
        // differently in a failed comparison. qstrdup copies the bytes before the temporary
        // QByteArray is gone at the end of the statement.
        return qstrdup(QByteArray("failed: " + state.text().toUtf8()).constData());
    }
    // Reached only by a value outside the four cases; with no default branch, a compiler that
    // checks switches can report a case added later.
    return nullptr;
}

namespace {

// Background results under AddressSanitizer on a busy machine can take many times longer.
constexpr int backgroundTimeout = 60000;

// A temporary folder holding one test's settings file, videos, fake ffprobe and its log.
struct Workspace
{
    // Declared before settings, whose initializer asks it for a path. Members go in reverse order,
    // so the settings store is gone before the folder is deleted. Tests declare their Workspace
    // before the model for the same reason: the model is destroyed first, while its files and
    // settings still exist.
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(u"settings.ini"_s)};

    QString path(const QString& name) const { return dir.filePath(name); }

    // Empty files with these names in a subfolder, which is returned.
    QString makeFolder(const QString& folder, const QStringList& names) const
    {
        // With an empty list of names only the folder is made, which is how the test with a real
        // video gets a place to copy it to.
        const QString location = path(folder);
        QDir().mkpath(location);
        for (const QString& name : names) {
            QFile file(QDir(location).filePath(name));
            // QVERIFY cannot be used here, as it leaves with a plain return and this method
            // returns a value; qFatal ends the whole test program instead.
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", qPrintable(file.fileName()));
        }
        return location;
    }

    QString writeFFprobe(const QByteArray& body) const { return writeFakeFFprobe(path(u"ffprobe"_s), body); }

    // Logs "start <folder> <file>" and "end <folder> <file>" around a pause, so that the log tells
    // how many copies ran at once; the end is written before the copy exits, so a replay of the log
    // never counts a run that was over. Files named "…slow…" pause longer.
    QString writeRecordingFFprobe() const
    {
        // The file is the last argument, whatever options come before it: with five arguments, $#
        // becomes 5 and eval runs file=${5}. From /tmp/x/videos/a.mkv the next lines cut the name
        // off, keep the last folder, and take the name, giving "start videos a.mkv". The final
        // echo is an answer without streams, which still counts as readable, so the item ends as
        // done.
        QByteArray script = "eval \"file=\\${$#}\"\n"
                            "folder=${file%/*}\n"
                            "folder=${folder##*/}\n"
                            "name=${file##*/}\n"
                            "echo \"start $folder $name\" >> '@LOG@'\n"
                            "case $name in *slow*) sleep 2 ;; *) sleep 0.5 ;; esac\n"
                            "echo \"end $folder $name\" >> '@LOG@'\n"
                            "echo '{\"streams\":[],\"format\":{}}'";
        // replace changes every @LOG@, so the start and the end lines go to the same file. The
        // script holds the full path because a run need not share the test's working directory.
        return writeFFprobe(script.replace("@LOG@", QFile::encodeName(logPath())));
    }

    // Never ends by itself: logs "start <file> <pid>", then becomes a long sleep under the same
    // process id, so that the id tells whether that very run is still there.
    QString writeHungFFprobe() const
    {
        // The 600 seconds are ten times backgroundTimeout, so a process that vanishes while a test
        // waits was killed and did not simply finish. No folder is logged, so file names must
        // differ within a workspace for processIds() to tell the runs apart.
        QByteArray script = "eval \"file=\\${$#}\"\n"
                            "echo \"start ${file##*/} $$\" >> '@LOG@'\n"
                            "exec sleep 600";
        return writeFFprobe(script.replace("@LOG@", QFile::encodeName(logPath())));
    }

    // The process id of each hung run, by file name.
    QHash<QString, qint64> processIds() const
    {
        // Keyed by file name, so a second run of the same file replaces the id of the first; the
        // size of the result counts files started, not runs.
        QHash<QString, qint64> ids;
        for (const QString& line : log()) {
            const QStringList words = line.split(u' ');
            // Fits the log of the hung script only. The recording script writes three words as
            // well, but its third is a file name, which toLongLong() would turn into 0.
            if (words.size() == 3 && words.at(0) == u"start")
                ids.insert(words.at(1), words.at(2).toLongLong());
        }
        return ids;
    }

    QString logPath() const { return path(u"runs.log"_s); }

    QStringList log() const
    {
        // The log does not exist until the first run starts, so a missing file means no runs yet.
        // Tests can therefore poll these methods from the start.
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The files of the runs, in the order they started.
    QStringList started() const { return eventFiles(u"start"); }
    QStringList ended() const { return eventFiles(u"end"); }

    QStringList eventFiles(QStringView event) const
    {
        QStringList files;
        for (const QString& line : log()) {
            // The fields are event, folder and file. The file is taken from the third field to the
            // end of the line, so a name with spaces stays whole; a folder with spaces would shift
            // the fields.
            if (line.section(u' ', 0, 0) == event)
                files.append(line.section(u' ', 2));
        }
        return files;
    }

    // The most runs going at once, replayed from the log; only those of folder when one is given.
    int mostAtOnce(const QString& folder = QString()) const
    {
        // Replayed line by line: start, start, end, start gives 1, 2, 1, 2, so the answer is 2.
        // This relies on the scripts appending, which keeps the lines in the order they were
        // written.
        int running = 0;
        int most = 0;
        for (const QString& line : log()) {
            if (!folder.isEmpty() && line.section(u' ', 1, 1) != folder)
                continue;
            // Anything but a start counts as an end, so the log must hold nothing but these two
            // events.
            running += line.section(u' ', 0, 0) == u"start" ? 1 : -1;
            most = std::max(most, running);
        }
        return most;
    }
};

// Whether a process of that id is still there, a zombie not yet waited for included.
bool processExists(qint64 id)
{
    // Signal 0 delivers nothing and only checks the id. A failure other than ESRCH, such as EPERM
    // for a process of another user, still means that the process exists. errno is read only when
    // kill() has failed.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

AppModel::Services services(Workspace& workspace, const std::optional<QString>& ffprobe)
{
    // The search function keeps its own copy of the path, since the model calls it after this
    // function has returned. The settings are passed by address, so the workspace must outlive the
    // model. Without a path the search finds nothing, and no probe can start.
    return {&workspace.settings, [ffprobe] { return ffprobe; }};
}

QStringList videoNames(int count)
{
    // Numbers are padded to two digits, so sorting the names as text gives their numeric order:
    // E02 comes before E10. Tests sort the started files and compare them with this list, which
    // holds up to 99 names.
    QStringList names;
    for (int number = 1; number <= count; ++number)
        names.append(u"Il.Faro.S01E%1.mkv"_s.arg(number, 2, 10, QChar(u'0')));
    return names;
}

int countIn(const AppModel& model, ProbeState::Case state)
{
    return static_cast<int>(std::count_if(model.items().cbegin(), model.items().cend(),
        [state](const MediaItem& item) { return item.probeState.kind() == state; }));
}

const MediaItem& itemNamed(const AppModel& model, const QString& fileName)
{
    // The result refers to an item inside the model's list, so callers use it at once, before the
    // list can change. No return follows the loop because qFatal does not come back.
    for (const MediaItem& item : model.items()) {
        if (item.fileName() == fileName)
            return item;
    }
    qFatal("no item named %s", qPrintable(fileName));
}

// Puts the rename's hook back however the test ends.
struct MoveHookGuard
{
    // The hook is global and captures locals of the test by reference. A failed QVERIFY returns
    // early, and a hook left in place would then be called with those locals gone.
    ~MoveHookGuard() { Platform::setBeforeMoveHook({}); }
};

} // namespace

// Qt Test runs the private slots in the order declared here. Each test builds its own Workspace
// and model, so none relies on what another left behind; process-wide state, such as environment
// variables and the move hook, is set through guards that restore it. Waiting goes through QTRY
// macros, which keep the event loop turning so that results can reach the model, while the
// scripts' log shows which processes really ran.
class TestModelProbing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which items are probed.
    void withoutFFprobeNewItemsAreUnavailableAndNothingRuns();
    void onlyListedItemsOfTheListRunInListOrder();

    // Four at a time, per batch.
    void tenFilesRunFourAtATimeUntilAllAreDone();
    void twoBatchesRunSideBySide();
    void resultsAreAppliedOnTheMainThreadAsRunsFinish();

    // What a result does to its item.
    void runOutcomeSetsTheProbeState_data();
    void runOutcomeSetsTheProbeState();
    void realProbeFillsTechnicalValuesAndKeepsOverrides();
    void aFailureWithoutTextHasAnEmptyText();
    void resultsCoalesceIntoOneDelayedRecompute();

    // Results that arrive at awkward times.
    void resultForRemovedItemIsDropped();
    void resultDuringRenameIsAppliedToTheRenamedItemAfterThePass();

    // Runs that are no longer wanted, or never end.
    void removingItemsKillsTheirRunsAndDropsTheirQueuedOnes();
    void clearingTheListKillsEveryRun();
    void quittingWithRunsInFlightEndsTheProcessWithinASecond();
    void aRunPastTheTimeLimitIsKilledAndFails();
    void progressCountsTheRunsOfEveryBatch();

    // Looking for ffprobe again.
    void retryProbeLocatesAgainAndProbesOnlyUnavailableItems();
    void aNamedFFprobeThatIsNoProgramIsReportedByName();
};

void TestModelProbing::withoutFFprobeNewItemsAreUnavailableAndNothingRuns()
{
    Workspace workspace;
    AppModel model(services(workspace, std::nullopt));

    addAndWait(model, {workspace.makeFolder(u"videos"_s, videoNames(2))});
    QList<QUuid> ids;
    for (const MediaItem& item : model.items())
        ids.append(item.id);
    // Adding the files has already left them unavailable; asking for the probes by hand must not
    // change that either.
    model.startProbing(ids);

    QVERIFY(!model.ffprobeURL());
    QCOMPARE(countIn(model, ProbeState::Case::unavailable), 2);
    // Something that should not happen cannot be waited for, so the test lets four recompute
    // delays pass, in which a wrongly scheduled one would have shown itself.
    QTest::qWait(4 * AppModel::recomputeDelayMilliseconds);
    QCOMPARE(countIn(model, ProbeState::Case::unavailable), 2);
    QVERIFY(!model.recomputeScheduled());
}

void TestModelProbing::onlyListedItemsOfTheListRunInListOrder()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeRecordingFFprobe();
    // Probed again, the files would be found in the cache: these are the runs themselves.
    AppModel::Services withoutCache = services(workspace, ffprobe);
    withoutCache.probeCachePath.clear();
    AppModel model(withoutCache);
    const QStringList names = videoNames(6);
    addAndWait(model, {workspace.makeFolder(u"videos"_s, names)});
    QTRY_COMPARE_WITH_TIMEOUT(countIn(model, ProbeState::Case::done), 6, backgroundTimeout);
    // Drops the lines of the first six runs, so that started() and ended() speak of the second
    // round only. The script's append creates the file again.
    QFile::remove(workspace.logPath());

    // All but the fourth, backwards, and an id the list does not have.
    QList<QUuid> ids = {QUuid::createUuid()};
    // The ids end up as an unknown one, then rows 5, 4, 2, 1 and 0, so the order given is the
    // opposite of the list's.
    for (qsizetype row = model.items().size() - 1; row >= 0; --row) {
        if (row != 3)
            ids.append(model.items().at(row).id);
    }
    // An empty request and one with only an unknown id must start nothing; a run from either would
    // add to the five counted below.
    model.startProbing({});
    model.startProbing({QUuid::createUuid()});
    model.startProbing(ids);

    QTRY_COMPARE_WITH_TIMEOUT(workspace.ended().size(), 5, backgroundTimeout);
    // Taken off before sorting, because only the last start has a known place. It is row 5, the
    // last in the list, though its id came before the others; had the order of the ids counted,
    // row 0 would have started last.
    QStringList started = workspace.started();
    // The first four start together, in no telling order; the fifth waits for one of them.
    QCOMPARE(started.takeLast(), names.at(5));
    started.sort();
    QCOMPARE(started, (QStringList{names.at(0), names.at(1), names.at(2), names.at(4)}));
}

void TestModelProbing::tenFilesRunFourAtATimeUntilAllAreDone()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeRecordingFFprobe();
    AppModel model(services(workspace, ffprobe));

    addAndWait(model, {workspace.makeFolder(u"videos"_s, videoNames(10))});
    // Every new item is pending at once, the six still waiting for a place as well as the four
    // that run.
    QCOMPARE(countIn(model, ProbeState::Case::pending), 10);

    QTRY_COMPARE_WITH_TIMEOUT(countIn(model, ProbeState::Case::done), 10, backgroundTimeout);
    const QStringList log = workspace.log();
    // Ten starts and ten ends: no file was run twice, and no run was cut off.
    QCOMPARE(log.size(), 20);
    // Each run pauses for at least half a second, so all four places are filled before the first
    // end is logged.
    for (int event = 0; event < 4; ++event)
        QVERIFY2(log.at(event).startsWith(u"start "), qPrintable(log.join(u'\n')));
    // Exactly four: more would break the limit, fewer would mean that free places were left
    // unused.
    QCOMPARE(workspace.mostAtOnce(), 4);
    QStringList started = workspace.started();
    started.sort();
    QCOMPARE(started, videoNames(10));
}

void TestModelProbing::twoBatchesRunSideBySide()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeRecordingFFprobe();
    AppModel model(services(workspace, ffprobe));

    // The second folder is added without waiting for the first, so the runs of both batches
    // overlap.
    model.addURLs({workspace.makeFolder(u"first"_s, videoNames(6))});
    model.addURLs({workspace.makeFolder(u"second"_s, videoNames(6))});
    waitForAdding(model);

    QTRY_COMPARE_WITH_TIMEOUT(countIn(model, ProbeState::Case::done), 12, backgroundTimeout);
    const QString log = workspace.log().join(u'\n');
    QVERIFY2(workspace.mostAtOnce(u"first"_s) <= 4, qPrintable(log));
    QVERIFY2(workspace.mostAtOnce(u"second"_s) <= 4, qPrintable(log));
    // Each batch stays within four, yet together they pass it, which one limit shared by the whole
    // model would not allow. The highest possible here is 4 + 4 = 8.
    QVERIFY2(workspace.mostAtOnce() > 4, qPrintable(log));
}

void TestModelProbing::resultsAreAppliedOnTheMainThreadAsRunsFinish()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeRecordingFFprobe();
    AppModel model(services(workspace, ffprobe));
    int offMainThread = 0;
    connect(&model, &AppModel::itemsUpdated, this, [&] { offMainThread += QThread::currentThread() != thread(); });

    addAndWait(model, {workspace.makeFolder(u"videos"_s, {u"1-slow.mkv"_s, u"2-quick.mkv"_s})});

    // The quick file pauses half a second and the slow one two, which leaves about a second and a
    // half in which one is done and the other still pending. Results held back until the whole
    // batch was over would fail the next check.
    QTRY_COMPARE_WITH_TIMEOUT(itemNamed(model, u"2-quick.mkv"_s).probeState, ProbeState::done(), backgroundTimeout);
    QCOMPARE(itemNamed(model, u"1-slow.mkv"_s).probeState, ProbeState::pending());
    QTRY_COMPARE_WITH_TIMEOUT(itemNamed(model, u"1-slow.mkv"_s).probeState, ProbeState::done(), backgroundTimeout);
    QCOMPARE(offMainThread, 0);
}

void TestModelProbing::runOutcomeSetsTheProbeState_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("resolution");

    // A height of 720 in the answer must come out as the resolution 720p, which the file name does
    // not contain.
    QTest::newRow("a readable answer makes it done and adds its values")
        << QByteArray("echo '{\"streams\":[{\"codec_type\":\"video\",\"codec_name\":\"h264\","
                      "\"width\":1280,\"height\":720}],\"format\":{}}'")
        << true << QString() << u"720p"_s;
    QTest::newRow("an exit status makes it failed with that code")
        << QByteArray("exit 3") << false << u"ffprobe non è riuscito a leggere il file (codice 3)."_s << QString();
    // Success with no output differs from an exit status: the run itself went well, but there is
    // no JSON to read.
    QTest::newRow("an empty answer makes it failed as unreadable")
        << QByteArray("exit 0") << false << u"La risposta di ffprobe non è leggibile."_s << QString();
}

void TestModelProbing::runOutcomeSetsTheProbeState()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, done);
    QFETCH(QString, failure);
    QFETCH(QString, resolution);
    Workspace workspace;
    AppModel model(services(workspace, workspace.writeFFprobe(script)));

    addAndWait(model, {workspace.makeFolder(u"videos"_s, {u"Il.Faro.2019.mkv"_s})});

    const ProbeState expected = done ? ProbeState::done() : ProbeState::failed(failure);
    // The whole state is compared, so a failed row has to arrive with its exact text and not just
    // as failed.
    QTRY_COMPARE_WITH_TIMEOUT(model.items().at(0).probeState, expected, backgroundTimeout);
    const MediaItem& item = model.items().at(0);
    QCOMPARE(item.probe.has_value(), done);
    QCOMPARE(item.info->value(MediaField::risoluzione), resolution);
    // The year comes from the file name and must survive every outcome, a failed probe included.
    QCOMPARE(item.info->year.value_or(0), 2019);
}

void TestModelProbing::realProbeFillsTechnicalValuesAndKeepsOverrides()
{
    const VideoFixture video = videoFixture(Video::h264);
    if (!video.isMade())
        QSKIP(qPrintable(video.error));
    if (!FFProbe::locate())
        QSKIP("ffprobe is not installed");
    Workspace workspace;
    const QString folder = workspace.makeFolder(u"videos"_s, {});
    const QString fileName = u"Il.Faro.2019.WEB-DL.mkv"_s;
    QVERIFY(QFile::copy(video.path, QDir(folder).filePath(fileName)));
    AppModel model({&workspace.settings, &FFProbe::locate});

    addAndWait(model, {folder});
    // Before the result can arrive: it is handled on this thread, which has not returned to its loop.
    model.setOverride(MediaField::video, u"HEVC"_s, model.items().at(0).id);

    // The three values checked below come from three sources: the resolution from the file, the
    // codec from the override, which wins over the H.264 the probe finds, and the year from the
    // name.
    QTRY_COMPARE_WITH_TIMEOUT(model.items().at(0).probeState, ProbeState::done(), backgroundTimeout);
    const MediaInfo& info = *model.items().at(0).info;
    QCOMPARE(info.resolution.value_or(QString()), u"360p"_s);
    QCOMPARE(info.origins.value(MediaField::risoluzione), ValueOrigin::file);
    QCOMPARE(info.videoCodec.value_or(QString()), u"HEVC"_s);
    QCOMPARE(info.origins.value(MediaField::video), ValueOrigin::manual);
    QCOMPARE(info.year.value_or(0), 2019);
    QCOMPARE(info.origins.value(MediaField::anno), ValueOrigin::name);
    // The new name is worked out in the delayed recompute, which comes after the state has
    // changed, so it needs a wait of its own.
    QTRY_VERIFY2_WITH_TIMEOUT(
        model.items().at(0).newName.contains(u"360p"), qPrintable(model.items().at(0).newName), backgroundTimeout);
}

void TestModelProbing::aFailureWithoutTextHasAnEmptyText()
{
    Workspace workspace;
    AppModel model(services(workspace, std::nullopt));
    addAndWait(model, {workspace.makeFolder(u"videos"_s, {u"Il.Faro.2019.mkv"_s})});

    // With no ffprobe nothing runs, so the result is handed in directly: neither values nor an
    // error text.
    model.applyProbeResult(model.items().at(0).id, std::nullopt, std::nullopt);

    QCOMPARE(model.items().at(0).probeState, ProbeState::failed(QString()));
    QVERIFY(model.recomputeScheduled());
}

void TestModelProbing::resultsCoalesceIntoOneDelayedRecompute()
{
    Workspace workspace;
    AppModel model(services(workspace, std::nullopt));
    addAndWait(model, {workspace.makeFolder(u"videos"_s, videoNames(3))});
    QSignalSpy recomputed(&model, &AppModel::recomputed);
    // Started just before the results are applied, so the first recompute is measured from there.
    // The lambda keeps only the first time, as a later signal must not overwrite it.
    QElapsedTimer clock;
    qint64 firstRecomputeAfter = -1;
    connect(&model, &AppModel::recomputed, this, [&] {
        if (firstRecomputeAfter < 0)
            firstRecomputeAfter = clock.elapsed();
    });

    clock.start();
    for (const MediaItem& item : model.items())
        model.applyProbeResult(item.id, fullHDResult(), std::nullopt);
    QVERIFY(model.recomputeScheduled());
    // Three results have been applied and none has recomputed on the spot: they share the one that
    // is scheduled.
    QCOMPARE(recomputed.size(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(recomputed.size(), 1, backgroundTimeout);
    // Five milliseconds of slack, because a timer may fire slightly early.
    QVERIFY2(firstRecomputeAfter >= AppModel::recomputeDelayMilliseconds - 5,
        qPrintable(QString::number(firstRecomputeAfter)));
    QVERIFY(!model.recomputeScheduled());
    for (const MediaItem& item : model.items())
        QVERIFY2(item.newName.contains(u"1080p"), qPrintable(item.newName));
    // Long enough for a second recompute to show up, had each result scheduled its own.
    QTest::qWait(4 * AppModel::recomputeDelayMilliseconds);
    QCOMPARE(recomputed.size(), 1);
}

void TestModelProbing::resultForRemovedItemIsDropped()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeRecordingFFprobe();
    AppModel model(services(workspace, ffprobe));
    addAndWait(model, {workspace.makeFolder(u"videos"_s, {u"1-removed.mkv"_s, u"2-slow.mkv"_s})});
    // The ids are copied now, since the removed item can no longer be looked up afterwards.
    const QUuid removed = itemNamed(model, u"1-removed.mkv"_s).id;
    const QUuid kept = itemNamed(model, u"2-slow.mkv"_s).id;

    model.removeItems({removed});

    // The removed file's run was stopped: only the slow one ends.
    QTRY_COMPARE_WITH_TIMEOUT(model.items().at(0).probeState, ProbeState::done(), backgroundTimeout);
    QCOMPARE(workspace.ended(), QStringList{u"2-slow.mkv"_s});
    QCOMPARE(model.items().size(), 1);
    QCOMPARE(model.items().at(0).id, kept);

    // The recompute due after the slow file's result has to be over first. Otherwise it could
    // change the items after the copy is taken, or make the last check fail for another reason.
    QTRY_VERIFY_WITH_TIMEOUT(!model.recomputeScheduled(), backgroundTimeout);
    const QList<MediaItem> before = model.items();
    // Plays a result that arrives after its item has gone: it must change no item and schedule
    // nothing.
    model.applyProbeResult(removed, fullHDResult(), std::nullopt);
    QVERIFY(model.items() == before);
    QVERIFY(!model.recomputeScheduled());
}

void TestModelProbing::resultDuringRenameIsAppliedToTheRenamedItemAfterThePass()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeRecordingFFprobe();
    AppModel model(services(workspace, ffprobe));
    addAndWait(model, {workspace.makeFolder(u"videos"_s, {u"Il.Faro.2019.mkv"_s})});
    // A copy, not a reference, because the rename changes the item and the old path is compared
    // later.
    const MediaItem original = model.items().at(0);
    QCOMPARE(original.status, RenameStatus::ready());
    // The run starts from the event loop, and is under way when the rename begins.
    QTRY_COMPARE_WITH_TIMEOUT(workspace.started().size(), 1, backgroundTimeout);

    MoveHookGuard guard;
    bool runEndedDuringPass = false;
    // Holds the rename just before the file is moved until the run has logged its end, so the
    // result is certain to come during the pass. The deadline keeps a run that never ends from
    // blocking the test for good.
    Platform::setBeforeMoveHook([&](const QString&, const QString&) {
        const QDeadlineTimer deadline(backgroundTimeout);
        while (workspace.ended().isEmpty() && !deadline.hasExpired())
            QThread::msleep(10);
        runEndedDuringPass = !workspace.ended().isEmpty();
        // Time for the worker to read the output and post the result.
        QThread::msleep(200);
    });
    model.renameItems({original.id});
    // The hook uses locals of this function, so the pass must be over before it is taken away.
    // This wait also leaves the result unapplied, as the checks below show.
    model.waitForBatch();
    Platform::setBeforeMoveHook({});

    // Proves that the test met its own condition; without it, a run that ended after the pass
    // would let the rest succeed for nothing.
    QVERIFY(runEndedDuringPass);
    const QString renamedPath = model.items().at(0).url;
    QVERIFY(renamedPath != original.url);
    QVERIFY(QFile::exists(renamedPath));
    // The run is over, but its result has not been applied yet. The next wait turns the event
    // loop, and the result must then find the item by its id, since its path has changed.
    QCOMPARE(model.items().at(0).probeState, ProbeState::pending());

    QTRY_COMPARE_WITH_TIMEOUT(model.items().at(0).probeState, ProbeState::done(), backgroundTimeout);
    QCOMPARE(model.items().at(0).id, original.id);
    QCOMPARE(model.items().at(0).url, renamedPath);
    QVERIFY(model.items().at(0).renamed);
}

void TestModelProbing::removingItemsKillsTheirRunsAndDropsTheirQueuedOnes()
{
    Workspace workspace;
    // Held in an optional so that the test can destroy the model midway and look at the processes
    // afterwards.
    std::optional<AppModel> model(std::in_place, services(workspace, workspace.writeHungFFprobe()));
    const QStringList names = videoNames(6);
    addAndWait(*model, {workspace.makeFolder(u"videos"_s, names)});
    QTRY_COMPARE_WITH_TIMEOUT(workspace.processIds().size(), 4, backgroundTimeout);
    const QHash<QString, qint64> first = workspace.processIds();
    // Four running and two waiting: the total counts queued files too.
    QCOMPARE(model->probesTotal(), 6);

    // One running, one waiting.
    const QString running = first.keys().constFirst();
    // Runs start in list order, so the first four files are running and the last two wait. The
    // running one may be any of the four, as a hash has no fixed order.
    model->removeItems({itemNamed(*model, running).id, itemNamed(*model, names.at(5)).id});

    QTRY_VERIFY_WITH_TIMEOUT(!processExists(first.value(running)), backgroundTimeout);
    // The freed place goes to the one file still waiting; the removed one never starts.
    QTRY_COMPARE_WITH_TIMEOUT(workspace.processIds().size(), 5, backgroundTimeout);
    QVERIFY(workspace.processIds().contains(names.at(4)));
    QVERIFY(!workspace.processIds().contains(names.at(5)));
    // Both removed files leave the total, the killed one and the one that never started: 6 - 2 =
    // 4.
    QCOMPARE(model->probesTotal(), 4);
    // Five ids, the killed run's among them: the log keeps every start, so the loop below has to
    // leave that one out.
    const QHash<QString, qint64> all = workspace.processIds();
    for (auto run = all.cbegin(); run != all.cend(); ++run) {
        if (run.key() != running)
            QVERIFY2(processExists(run.value()), qPrintable(run.key()));
    }
    QCOMPARE(countIn(*model, ProbeState::Case::pending), 4);

    // The model going kills the rest at once, with nothing left to wait for.
    model.reset();
    // Checked without retrying, on purpose: the destructor must not only kill the runs but also
    // have waited for them, since a zombie still counts as existing.
    for (auto run = all.cbegin(); run != all.cend(); ++run)
        QVERIFY2(!processExists(run.value()), qPrintable(run.key()));
    // Gives a run wrongly started during the shutdown time to log itself; the count must stay at
    // five.
    QTest::qWait(200);
    QCOMPARE(workspace.processIds().size(), 5);
}

void TestModelProbing::clearingTheListKillsEveryRun()
{
    Workspace workspace;
    AppModel model(services(workspace, workspace.writeHungFFprobe()));
    addAndWait(model, {workspace.makeFolder(u"videos"_s, videoNames(6))});
    QTRY_COMPARE_WITH_TIMEOUT(workspace.processIds().size(), 4, backgroundTimeout);
    QSignalSpy progress(&model, &AppModel::probeProgressChanged);

    model.setItems({});

    // The log still names the killed runs, so their ids can be read after the list is empty. Each
    // is waited for, as a process may take a moment to disappear.
    const QHash<QString, qint64> runs = workspace.processIds();
    for (auto run = runs.cbegin(); run != runs.cend(); ++run)
        QTRY_VERIFY2_WITH_TIMEOUT(!processExists(run.value()), qPrintable(run.key()), backgroundTimeout);
    // Two files were still waiting when the list was cleared. Had the freed places gone to them,
    // the log would now hold more than four.
    QTest::qWait(200);
    QCOMPARE(workspace.processIds().size(), 4);
    QCOMPARE(model.probesTotal(), 0);
    QCOMPARE(model.probesDone(), 0);
    QVERIFY(progress.size() >= 1);
    // Items kept by a new list keep their runs.
    addAndWait(model, {workspace.makeFolder(u"more"_s, {u"Altro.mkv"_s})});
    QTRY_COMPARE_WITH_TIMEOUT(workspace.processIds().size(), 5, backgroundTimeout);
    const qint64 kept = workspace.processIds().value(u"Altro.mkv"_s);
    // Sets the very same items again: a run must end only when its item is really gone from the
    // new list.
    model.setItems(model.items());
    QTest::qWait(200);
    QVERIFY(processExists(kept));
}

void TestModelProbing::quittingWithRunsInFlightEndsTheProcessWithinASecond()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeHungFFprobe();
    const QString folder = workspace.makeFolder(u"videos"_s, videoNames(6));
    QProcess program;
    // Quitting is tried in a program of its own, since this process has to go on and look at what
    // is left. The path comes from the build as a macro.
    program.setProgram(QStringLiteral(TRAMELLO_PROBING_PROGRAM));
    program.setArguments({ffprobe, folder, workspace.path(u"program.ini"_s), workspace.logPath()});
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    QVERIFY(program.waitForStarted());

    // It says when four runs are going, then quits its event loop at once.
    QByteArray said;
    const QDeadlineTimer deadline(backgroundTimeout);
    while (!said.contains('\n') && !deadline.hasExpired() && program.waitForReadyRead(1000))
        said += program.readAllStandardOutput();
    QCOMPARE(said, QByteArray("quitting\n"));
    // Started when the line announcing the quit has been read, so the time covers the shutdown and
    // not the start of the four runs.
    QElapsedTimer quitting;
    quitting.start();
    QVERIFY(program.waitForFinished(backgroundTimeout));
    const qint64 took = quitting.elapsed();

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(took < 1000, qPrintable(QString::number(took)));
    // The program has ended, but its log remains. Four ids mean that the two waiting files never
    // started, and none of the four may outlive the program.
    const QHash<QString, qint64> runs = workspace.processIds();
    QCOMPARE(runs.size(), 4);
    for (auto run = runs.cbegin(); run != runs.cend(); ++run)
        QVERIFY2(!processExists(run.value()), qPrintable(run.key()));
}

void TestModelProbing::aRunPastTheTimeLimitIsKilledAndFails()
{
    // Set before the model exists and restored when the test ends. The limit is in seconds, as the
    // expected message shows.
    const EnvironmentGuard limit("TRAMELLO_FFPROBE_TIMEOUT", "1");
    Workspace workspace;
    AppModel model(services(workspace, workspace.writeHungFFprobe()));
    const QStringList names = videoNames(5);
    addAndWait(model, {workspace.makeFolder(u"videos"_s, names)});

    const ProbeState expected = ProbeState::failed(u"ffprobe non ha risposto entro 1 secondi."_s);
    // Takes about two rounds: four runs reach the limit after one second, and the fifth starts
    // only then and needs a second of its own.
    QTRY_COMPARE_WITH_TIMEOUT(countIn(model, ProbeState::Case::failed), 5, backgroundTimeout);
    for (const MediaItem& item : model.items())
        QCOMPARE(item.probeState, expected);
    // The fifth started once a place was freed, and every one of them was killed.
    const QHash<QString, qint64> runs = workspace.processIds();
    QCOMPARE(runs.size(), 5);
    for (auto run = runs.cbegin(); run != runs.cend(); ++run)
        QTRY_VERIFY2_WITH_TIMEOUT(!processExists(run.value()), qPrintable(run.key()), backgroundTimeout);
    QCOMPARE(model.probesTotal(), 0);
}

void TestModelProbing::progressCountsTheRunsOfEveryBatch()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeRecordingFFprobe();
    AppModel model(services(workspace, ffprobe));
    QList<std::pair<qsizetype, qsizetype>> seen;
    // Records both numbers at every signal, so the checks below can follow the whole course and
    // not just its end.
    connect(&model, &AppModel::probeProgressChanged, this, [&] {
        seen.append({model.probesDone(), model.probesTotal()});
    });

    model.addURLs({workspace.makeFolder(u"first"_s, videoNames(2))});
    model.addURLs({workspace.makeFolder(u"second"_s, videoNames(3))});
    waitForAdding(model);
    QCOMPARE(model.probesTotal(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(countIn(model, ProbeState::Case::done), 5, backgroundTimeout);

    // Once nothing is left, both numbers return to 0 rather than staying at 5 of 5, so the next
    // batch counts from the start.
    QCOMPARE(model.probesDone(), 0);
    QCOMPARE(model.probesTotal(), 0);
    // The batches add up: the first brings the total to 2, the second to 2 + 3 = 5, before any run
    // has finished.
    QCOMPARE(seen.constFirst(), (std::pair<qsizetype, qsizetype>(0, 2)));
    QCOMPARE(seen.at(1), (std::pair<qsizetype, qsizetype>(0, 5)));
    QCOMPARE(seen.constLast(), (std::pair<qsizetype, qsizetype>(0, 0)));
    // Counted up one by one in between.
    for (qsizetype i = 2; i + 1 < seen.size(); ++i)
        QCOMPARE(seen.at(i), (std::pair<qsizetype, qsizetype>(i - 1, 5)));
}

void TestModelProbing::retryProbeLocatesAgainAndProbesOnlyUnavailableItems()
{
    Workspace workspace;
    const QString ffprobe = workspace.writeRecordingFFprobe();
    // The search function captures this by reference, so filling it in later is like installing
    // ffprobe while the model is alive.
    std::optional<QString> found;
    int searches = 0;
    AppModel model({&workspace.settings, [&] {
                        ++searches;
                        return found;
                    }});
    const QStringList names = videoNames(4);
    addAndWait(model, {workspace.makeFolder(u"videos"_s, names)});

    model.retryProbe();
    // One search came before the retry and one from it. An ffprobe that is still missing leaves
    // the items as they were and only sets the message.
    QCOMPARE(searches, 2);
    QVERIFY(!model.ffprobeURL());
    QCOMPARE(model.message().value_or(QString()),
        u"ffprobe non è ancora installato. Dal Terminale: "_s + Desktop::ffmpegInstallCommand());
    QCOMPARE(countIn(model, ProbeState::Case::unavailable), 4);

    // One item of each state; only the unavailable one is to be probed.
    QList<MediaItem> items = model.items();
    // Item 0 keeps its unavailable state. The others are set by hand, so no run stands behind the
    // pending one, and it must still be pending at the end.
    items[1].probeState = ProbeState::pending();
    items[2].probeState = ProbeState::done();
    items[3].probeState = ProbeState::failed(u"illeggibile"_s);
    model.setItems(items);
    found = ffprobe;
    model.retryProbe();
    QCOMPARE(searches, 3);
    QCOMPARE(model.ffprobeURL().value_or(QString()), ffprobe);
    // The item becomes pending within the call itself, before its run can have answered.
    QCOMPARE(model.items().at(0).probeState, ProbeState::pending());

    QTRY_COMPARE_WITH_TIMEOUT(model.items().at(0).probeState, ProbeState::done(), backgroundTimeout);
    QCOMPARE(workspace.started(), QStringList{names.at(0)});
    QCOMPARE(model.items().at(1).probeState, ProbeState::pending());
    QCOMPARE(model.items().at(2).probeState, ProbeState::done());
    QCOMPARE(model.items().at(3).probeState, ProbeState::failed(u"illeggibile"_s));
}

void TestModelProbing::aNamedFFprobeThatIsNoProgramIsReportedByName()
{
    Workspace workspace;
    const QString named = workspace.path(u"not a program"_s);
    QFile plain(named);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // In place before the model is made, since the model already knows of the problem right after
    // its construction.
    const EnvironmentGuard guard("TRAMELLO_FFPROBE", QFile::encodeName(named));
    // The model's own search, which reads the variable.
    AppModel::Services ownSearch;
    // No search function is given, unlike in services(), so the model falls back on its own.
    ownSearch.settings = &workspace.settings;
    AppModel model(ownSearch);

    const QString problem = u"TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile."_s.arg(named);
    QVERIFY(!model.ffprobeURL());
    QCOMPARE(model.ffprobeProblem().value_or(QString()), problem);
    addAndWait(model, {workspace.makeFolder(u"videos"_s, videoNames(1))});
    QCOMPARE(model.items().at(0).probeState, ProbeState::unavailable());
    model.retryProbe();
    // The message names the file that was set, not the install command shown when ffprobe is
    // simply missing.
    QCOMPARE(model.message().value_or(QString()), problem);

    // Made a program, it is the one used, whatever else is installed.
    QVERIFY(QFile::remove(named));
    const QString ffprobe = workspace.writeRecordingFFprobe();
    // The plain file had to be removed first, because QFile::rename does not overwrite. The script
    // keeps its permission to run under the new name, and the log path written in it still holds.
    QVERIFY(QFile::rename(ffprobe, named));
    model.retryProbe();
    QCOMPARE(model.ffprobeURL().value_or(QString()), named);
    QVERIFY(!model.ffprobeProblem());
    QTRY_COMPARE_WITH_TIMEOUT(model.items().at(0).probeState, ProbeState::done(), backgroundTimeout);
    QCOMPARE(workspace.started(), videoNames(1));
}

QTEST_GUILESS_MAIN(TestModelProbing)
#include "tst_modelprobing.moc"
