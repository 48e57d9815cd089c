// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipbatch.h"
#include "modeltesting.h"
#include "platform/filesystem.h"
#include "rename/filepaths.h"
#include "statefolder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

// Takes rename, undo and recovery batches of an AppModel through clips in a temporary folder, then
// compares the files on disk, the list and the journal's history. modelOf writes the clips and
// adds them; a batch then runs in the background and has to be waited for before its result is
// checked. To stop one half way, a test holds a move with a MoveGate and cancels, or lets runChild
// start another process that is killed at a given point and leaves its journal to a model here.
// The metatype lets data rows carry the recovery action.
Q_DECLARE_METATYPE(BatchRecovery::Action)

namespace {

using namespace ClipBatch;

// "X " before every name: every rename is an ordinary one, one move each.
const QString pattern = u"X {originale}"_s;

// Runs the program that drives a model and returns the signal that ended it (0 if none). A plain
// fork, not QProcess: a child that shares this process's memory until it starts its program looks
// to ThreadSanitizer as if this process's main thread wrote what the child wrote.
int runChild(const QString& stopPoint, const QStringList& arguments)
{
    QList<QByteArray> words{QByteArray(TRAMELLO_JOURNAL_CHILD)};
    for (const QString& argument : arguments)
        words.append(QFile::encodeName(argument));
    // execv wants writable pointers with a null at the end. They point into the byte arrays of
    // words, which therefore must stay unchanged until the child has started its program.
    std::vector<char*> argv;
    // By reference, so that data() points into the list's own bytes and not into a copy that ends
    // with each turn of the loop.
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray stop = QFile::encodeName(stopPoint);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    // execv returns only when it fails. _exit then ends the child without running the exit
    // handlers or flushing the buffers it took over from this process.
    if (child == 0) {
        ::setenv("TRAMELLO_TEST_STOP", stop.constData(), 1);
        ::execv(argv.front(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    // An ordinary exit gives 0 whatever its code, 127 included, so a caller that expects SIGKILL
    // also notices a program that could not be started.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

class TestModelJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cancellingARenameHalfWayKeepsWhatWasMoved();
    void undoAfterARestartInAFreshModel();
    void aKilledModelIsRecoveredByTheNextOne_data();
    void aKilledModelIsRecoveredByTheNextOne();
    void anUnwritableJournalRenamesNothing();

private:
    QString root() const { return m_files->path(); }
    std::unique_ptr<AppModel> modelOf(int count);

    // Holds the journal that the models write, so it is made first in init and goes last in
    // cleanup.
    std::unique_ptr<StateFolder> m_state;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    std::unique_ptr<SettingsStore> m_settings;
};

void TestModelJournal::init()
{
    m_state = std::make_unique<StateFolder>();
    m_files = std::make_unique<QTemporaryDir>();
    // Apart from the clips, so that filesBelow(root()) does not meet the settings file.
    m_settingsDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid() && m_settingsDir->isValid());
    m_settings = std::make_unique<SettingsStore>(m_settingsDir->filePath(u"tramello.ini"_s));
}

void TestModelJournal::cleanup()
{
    // The hook is global and refers to a gate local to one test; a check that failed early would
    // otherwise leave it for the next test.
    Platform::setBeforeMoveHook({});
    m_settings.reset();
    m_settingsDir.reset();
    m_files.reset();
    m_state.reset();
}

std::unique_ptr<AppModel> TestModelJournal::modelOf(int count)
{
    writeClips(root(), count);
    auto model = makeModel(*m_settings);
    // Set before the add, so that the files are listed with their "X " names already computed.
    usePattern(*model, pattern);
    addAndWait(*model, {root()});
    return model;
}

void TestModelJournal::cancellingARenameHalfWayKeepsWhatWasMoved()
{
    constexpr int count = 2000;
    auto model = modelOf(count);
    QCOMPARE(model->readyCount(), count);
    QSignalSpy started(model.get(), &AppModel::batchStarted);
    QSignalSpy progressed(model.get(), &AppModel::batchProgressed);
    QSignalSpy finished(model.get(), &AppModel::batchFinished);
    // Stops the batch before its 1,001st move, when 1,000 files have their new names.
    MoveGate gate(1001);
    Platform::setBeforeMoveHook([&gate](const QString&, const QString&) { gate.beforeMove(); });

    model->renameAll();
    QVERIFY(model->batchRunning());
    QCOMPARE(model->batchWork(), AppModel::BatchWork::rename);
    QCOMPARE(model->batchTotal(), count);
    QCOMPARE(started.count(), 1);
    gate.waitUntilReached();
    // The items wait for the batch's results; the window keeps the names it showed.
    QCOMPARE(model->items().at(0).url, QDir(root()).filePath(oldName(0)));
    QVERIFY(!model->items().at(0).renamed);
    QTRY_VERIFY(!progressed.isEmpty() && progressed.last().at(0).value<qsizetype>() == 1000);
    // A second command while it runs does nothing.
    model->undoLastBatch();
    // The cancel comes before the gate opens. The other way round, further moves could slip
    // through first and the number of moved files would vary.
    model->cancelBatch();
    gate.open();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!model->batchRunning());

    // The 1,001st move was under way when the cancel came; nothing after it was tried.
    constexpr int moved = 1001;
    QCOMPARE(filesBelow(root()), expectedFiles(count, moved));
    for (int i = 0; i < count; ++i) {
        const MediaItem& item = model->items().at(i);
        QCOMPARE(item.url, QDir(root()).filePath(i < moved ? newName(i) : oldName(i)));
        QCOMPARE(item.renamed, i < moved);
        QVERIFY(!item.failure);
        // The folder changed under the items while the batch ran: none of them is taken for lost.
        QVERIFY(!item.missing);
        // {originale} goes on standing for the name before the rename: a moved file wants the name
        // it has and not a second "X ", so it is unchanged.
        QCOMPARE(item.status.kind(), i < moved ? RenameStatus::Case::unchanged : RenameStatus::Case::ready);
    }
    QCOMPARE(model->lastBatch().size(), moved);
    QVERIFY(!model->message());
    const QList<BatchSummary> history = model->history();
    QCOMPARE(history.size(), 1);
    // The cancelled batch is closed with the 1,001 files it did move, which lets it be undone like
    // one that ran to its end.
    QCOMPARE(history.at(0).state, BatchState::complete);
    QCOMPARE(history.at(0).files, moved);

    Platform::setBeforeMoveHook({});
    model->undoLastBatch();
    QCOMPARE(model->batchWork(), AppModel::BatchWork::undo);
    model->waitForBatch();
    QCOMPARE(filesBelow(root()), expectedFiles(count, 0));
    QVERIFY(model->lastBatch().isEmpty());
    QVERIFY(std::none_of(
        model->items().cbegin(), model->items().cend(), [](const MediaItem& item) { return item.renamed; }));
    QCOMPARE(model->readyCount(), count);
    const QList<BatchSummary> after = model->history();
    // Newest first: the undo is entry 0, and the rename, now marked as undone, has moved to entry
    // 1.
    QCOMPARE(after.size(), 2);
    QCOMPARE(after.at(0).kind, BatchKind::undo);
    QCOMPARE(after.at(1).state, BatchState::undone);
}

void TestModelJournal::undoAfterARestartInAFreshModel()
{
    QUuid batch;
    {
        // Destroyed at the end of the scope, so the next model can learn of the rename from the
        // journal alone.
        auto first = modelOf(3);
        first->renameAll();
        first->waitForBatch();
        QCOMPARE(filesBelow(root()), expectedFiles(3, 3));
    }
    auto model = makeModel(*m_settings);
    usePattern(*model, pattern);
    addAndWait(*model, {root()});
    // The last batch is that of the model's own run and starts empty; the history is read from the
    // journal.
    QVERIFY(model->lastBatch().isEmpty());
    const QList<BatchSummary> history = model->history();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.at(0).state, BatchState::complete);
    QCOMPARE(history.at(0).folder, root());
    QSignalSpy historyChanged(model.get(), &AppModel::historyChanged);

    model->undoBatch(history.at(0).id);
    model->waitForBatch();
    QCOMPARE(filesBelow(root()), expectedFiles(3, 0));
    // The items of the list follow their files back.
    QCOMPARE(fileNames(*model), (QStringList{oldName(0), oldName(1), oldName(2)}));
    QCOMPARE(model->readyCount(), 3);
    QCOMPARE(historyChanged.count(), 1);
    QCOMPARE(model->history().at(1).state, BatchState::undone);

    // Undoing it again has nothing left to do, and says so.
    model->undoBatch(history.at(0).id);
    // Refused before a batch starts, so the message is there when the call returns and there is
    // nothing to wait for.
    QVERIFY(!model->batchRunning());
    QCOMPARE(model->message(),
        u"Della rinomina %1 non c'è più niente da annullare."_s.arg(RenameJournal::idText(history.at(0).id)));
}

void TestModelJournal::aKilledModelIsRecoveredByTheNextOne_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<BatchRecovery::Action>("action");
    QTest::addColumn<int>("renamedAfter");
    constexpr int all = 1000;
    // Killed after 500 of 1,000 moves. Finishing gives all 1,000 files their new names, rolling
    // back leaves 0.
    QTest::newRow("rename killed half way, finished")
        << u"moved:500"_s << false << BatchRecovery::Action::finish << all;
    QTest::newRow("rename killed half way, rolled back")
        << u"moved:500"_s << false << BatchRecovery::Action::rollback << 0;
    // The 1,000 moves of the rename come first, so 1300 lies 300 moves into the undo. Finishing an
    // undo means old names, 0 renamed; rolling it back means new names, all 1,000.
    QTest::newRow("undo killed half way, finished") << u"moved:1300"_s << true << BatchRecovery::Action::finish << 0;
    QTest::newRow("undo killed half way, rolled back")
        << u"moved:1300"_s << true << BatchRecovery::Action::rollback << all;
}

void TestModelJournal::aKilledModelIsRecoveredByTheNextOne()
{
    QFETCH(QString, point);
    QFETCH(bool, undo);
    QFETCH(BatchRecovery::Action, action);
    QFETCH(int, renamedAfter);
    constexpr int count = 1000;
    writeClips(root(), count);

    // Any other result means that the child was not stopped at the point, and there would be no
    // interrupted batch to recover.
    QCOMPARE(runChild(point, {root(), pattern, undo ? u"undo"_s : QString()}), SIGKILL);

    auto model = makeModel(*m_settings);
    usePattern(*model, pattern);
    // Lists the files as the kill left them, some under old names and some under new ones.
    addAndWait(*model, {root()});
    const QList<JournalBatch> interrupted = model->interruptedBatches();
    QCOMPARE(interrupted.size(), 1);
    QCOMPARE(interrupted.at(0).kind, undo ? BatchKind::undo : BatchKind::rename);
    model->recoverBatch(interrupted.at(0).id, action);
    QCOMPARE(model->batchWork(), AppModel::BatchWork::recovery);
    model->waitForBatch();
    QCOMPARE(filesBelow(root()), expectedFiles(count, renamedAfter));
    QVERIFY(model->interruptedBatches().isEmpty());
    QCOMPARE(*model->message(),
        action == BatchRecovery::Action::finish
            ? u"La rinomina interrotta è stata completata: ogni file ha il nuovo nome."_s
            : u"La rinomina interrotta è stata annullata: ogni file ha di nuovo il nome di prima."_s);
    // The list, added before the recovery, follows the files.
    QStringList expectedNames;
    for (int i = 0; i < count; ++i)
        expectedNames.append(i < renamedAfter ? newName(i) : oldName(i));
    QStringList listed = fileNames(*model);
    // Both sides are sorted, because the rows keep the order of the mixed names under which the
    // files were added.
    listed.sort();
    expectedNames.sort();
    QCOMPARE(listed, expectedNames);
    for (const MediaItem& item : model->items())
        QVERIFY(QFile::exists(item.url));
}

void TestModelJournal::anUnwritableJournalRenamesNothing()
{
    auto model = modelOf(3);
    // Gives the model an earlier batch, which the failed attempts below must leave in place.
    model->renameItems(idsOf(*model, {0}));
    model->waitForBatch();
    const QList<RenameRecord> earlier = model->lastBatch();
    QCOMPARE(earlier.size(), 1);
    // Permissions do not bind root, for example, so the test is skipped where the folder stays
    // writable.
    if (!m_state->makeReadOnly(m_state->journal()))
        QSKIP("a folder cannot be made read-only here");
    const FileMap before = filesBelow(root());

    model->renameAll();
    model->waitForBatch();
    QCOMPARE(filesBelow(root()), before);
    QVERIFY(model->message()->startsWith(u"Tramello non può scrivere il registro delle rinomine ("_s));
    QCOMPARE(model->lastBatch(), earlier);
    // Item 0 already has its new name; the other two still wait for theirs.
    QCOMPARE(model->readyCount(), 2);
    // The fault concerns the batch as a whole, so it is told in the message and not on an item.
    QVERIFY(!model->items().at(1).failure);

    // Undo cannot be written either: the batch stays to be undone later.
    model->setMessage(std::nullopt);
    // The message was cleared just before, so the text checked below comes from this undo and not
    // from the rename.
    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesBelow(root()), before);
    QVERIFY(model->message()->startsWith(u"Tramello non può scrivere il registro delle rinomine ("_s));
    QCOMPARE(model->lastBatch(), earlier);
    m_state->makeWritable();
    model->undoLastBatch();
    model->waitForBatch();
    QCOMPARE(filesBelow(root()), expectedFiles(3, 0));
}

QTEST_GUILESS_MAIN(TestModelJournal)
#include "tst_modeljournal.moc"
