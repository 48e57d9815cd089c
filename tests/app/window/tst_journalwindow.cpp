// SPDX-License-Identifier: GPL-3.0-or-later

#include "batchprogress.h"
#include "clipbatch.h"
#include "contentview.h"
#include "historyview.h"
#include "modeltesting.h"
#include "platform/filesystem.h"
#include "recoveryprompt.h"
#include "statefolder.h"
#include "tramelloapp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using namespace ClipBatch;

} // namespace

// Drives the journal window through real batches of renames in temporary folders and checks the
// widgets, the model and the files on disk against each other. Each test gets fresh folders and
// settings from init, then usually a model and a shown window from makeWindow. A gate behind the
// hook that runs before each move can hold a batch at a chosen file, so progress and cancelling
// are checked at a known point. Interrupted batches are built by hand in the journal, without the
// model. The tests share the members below, and cleanup has to release the gate and wait for the
// batch before anything is destroyed.
class TestJournalWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void aLongBatchShowsItsProgressAndCancels();
    void aShortBatchShowsProgressOnlyWhenItLasts();
    void theHistoryWindowUndoesAndRecovers();
    void anInterruptedBatchIsOfferedAtStart_data();
    void anInterruptedBatchIsOfferedAtStart();
    void theFileMenuOpensTheHistory();

private:
    QString root() const { return m_files->path(); }
    // Expects init to have run: it uses the temporary folder and the settings made there.
    void makeWindow(int files);
    // A batch cut short after its first move, as a killed program leaves it.
    QUuid interruptedBatch(int files);
    template<typename Widget> Widget* shown(const QString& name);

    std::unique_ptr<StateFolder> m_state;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<ContentView> m_window;
    // Opened in cleanup, so that a failed check never leaves the batch's thread waiting.
    std::unique_ptr<MoveGate> m_gate;
};

// Runs before each test function and each data row, so no journal entry, file or setting carries
// over. Model and window are left to the tests, because one of them needs a journal on disk first.
void TestJournalWindow::init()
{
    m_state = std::make_unique<StateFolder>();
    m_files = std::make_unique<QTemporaryDir>();
    m_settingsDir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<SettingsStore>(m_settingsDir->filePath(u"tramello.ini"_s));
}

// Runs after failed tests too, so every member may still be null here. The order matters: open the
// gate, let the batch end, and only then take things apart.
void TestJournalWindow::cleanup()
{
    if (m_gate)
        m_gate->open();
    if (m_model)
        m_model->waitForBatch();
    // The hook holds a raw pointer to the gate and is not a member of this object, so it is
    // cleared before the gate goes away.
    Platform::setBeforeMoveHook({});
    m_gate.reset();
    // The window was given raw pointers to the model and the settings, so it is destroyed before
    // both.
    m_window.reset();
    m_model.reset();
    m_settings.reset();
    m_files.reset();
    m_state.reset();
}

void TestJournalWindow::makeWindow(int files)
{
    writeClips(root(), files);
    m_model = makeModel(*m_settings);
    usePattern(*m_model, u"X {originale}"_s);
    m_window = std::make_unique<ContentView>(m_model.get(), m_settings.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    addAndWait(*m_model, {root()});
}

// Journals a plan for all the files but performs only the first move, and never tells the writer
// that the batch ended. With 5 files, one has its new name and four keep the old one. Needs at
// least one file, and the files must exist under their old names.
QUuid TestJournalWindow::interruptedBatch(int files)
{
    QList<QList<Renamer::Move>> groups;
    // One group for each file, with a single move in it.
    for (int i = 0; i < files; ++i)
        groups.append({*Renamer::plan(QDir(root()).filePath(oldName(i)), newName(i))});
    JournalWriter::Plan plan;
    plan.id = QUuid::createUuid();
    plan.groups = &groups;
    Expected<JournalWriter, JournalError> writer = JournalWriter::begin(m_state->journal(), plan);
    // The function returns a value, so QVERIFY, which returns nothing on failure, can't be used
    // here.
    if (!writer)
        qFatal("cannot write a test journal");
    if (!Renamer::perform(groups.first().first()))
        qFatal("cannot rename a test file");
    return plan.id;
}

// Looks the widget up again on each pass, since a dialog may not exist yet when the wait begins.
// Returns null if nothing of that name and type becomes visible in time, so callers check the
// result.
template<typename Widget> Widget* TestJournalWindow::shown(const QString& name)
{
    Widget* widget = nullptr;
    const bool visible = QTest::qWaitFor([&] {
        widget = m_window->findChild<Widget*>(name);
        return widget && widget->isVisible();
    });
    return visible ? widget : nullptr;
}

void TestJournalWindow::aLongBatchShowsItsProgressAndCancels()
{
    constexpr int count = 1000;
    makeWindow(count);
    // Holds the 401st move: 400 files are done and counted while the batch stands still.
    m_gate = std::make_unique<MoveGate>(401);
    Platform::setBeforeMoveHook([gate = m_gate.get()](const QString&, const QString&) { gate->beforeMove(); });
    m_window->renameAllAction()->trigger();
    auto* confirmation = shown<QMessageBox>(u"renameAllConfirmation"_s);
    QVERIFY(confirmation);
    confirmation->findChild<QPushButton*>(u"confirmRenameAll"_s)->click();

    // More than a few hundred files: the progress shows at once, and the window keeps drawing.
    BatchProgress* progress = m_window->batchProgress();
    QTRY_VERIFY(progress->isVisible());
    QVERIFY(progress->isModal());
    QVERIFY(!m_window->renameAllAction()->isEnabled());
    QVERIFY(!m_window->undoAction()->isEnabled());
    auto* text = progress->findChild<QLabel*>(u"batchProgressText"_s);
    // The total goes through the locale, which may group its digits; 400 is too short for that.
    QTRY_COMPARE(text->text(), u"Rinomina dei file: 400 di %1"_s.arg(QLocale().toString(count)));
    // The list keeps the old names while the batch runs, though this file has already moved on
    // disk.
    QCOMPARE(m_window->table()->model()->index(0, 1).data().toString(), oldName(0));

    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    // The move is still held, so this text must come from the click itself and not from the batch
    // ending.
    QCOMPARE(text->text(), u"Interruzione dopo il file in corso…"_s);
    QVERIFY(!progress->cancelButton()->isEnabled());
    m_gate->open();
    QTRY_VERIFY(!progress->isVisible());
    QVERIFY(!m_model->batchRunning());
    // Cancelling lets the file in progress finish: 401 files are renamed, not 400. Counting from
    // zero, row 400 is the last one changed and row 401 the first one left alone.
    QCOMPARE(filesBelow(root()), expectedFiles(count, 401));
    QCOMPARE(m_window->table()->model()->index(0, 1).data().toString(), newName(0));
    QCOMPARE(m_window->table()->model()->index(401, 1).data().toString(), oldName(401));
    QTRY_VERIFY(m_window->undoAction()->isEnabled());
    QVERIFY(m_window->renameAllAction()->isEnabled());

    m_window->undoAction()->trigger();
    QTRY_VERIFY(!m_model->batchRunning());
    QCOMPARE(filesBelow(root()), expectedFiles(count, 0));
}

void TestJournalWindow::aShortBatchShowsProgressOnlyWhenItLasts()
{
    makeWindow(3);
    // Quick: done before the dialog would show.
    m_model->renameItems({m_model->items().at(0).id});
    m_model->waitForBatch();
    // Waits past the delay, so a dialog that was due to appear late would be caught.
    QTest::qWait(BatchProgress::delayMilliseconds + 100);
    QVERIFY(!m_window->batchProgress()->isVisible());
    QVERIFY(!m_window->batchProgress()->isVisibleTo(m_window.get()));

    // Slow: one move that takes its time on a slow disk.
    m_gate = std::make_unique<MoveGate>(1);
    Platform::setBeforeMoveHook([gate = m_gate.get()](const QString&, const QString&) { gate->beforeMove(); });
    // Started before the batch, so the measured time is never shorter than the dialog's own wait.
    QElapsedTimer started;
    started.start();
    m_model->renameItems({m_model->items().at(1).id});
    QTest::qWait(BatchProgress::delayMilliseconds / 2);
    // Not before its moment (a machine too busy to have looked in time proves nothing here).
    if (started.elapsed() < BatchProgress::delayMilliseconds)
        QVERIFY(!m_window->batchProgress()->isVisible());
    QTRY_VERIFY(m_window->batchProgress()->isVisible());
    QVERIFY(started.elapsed() >= BatchProgress::delayMilliseconds);
    m_gate->open();
    QTRY_VERIFY(!m_window->batchProgress()->isVisible());
    // Each content found under an old name in the untouched set must now be under the matching new
    // name; the third file was in neither batch.
    QCOMPARE(filesBelow(root()),
        (FileMap{{newName(0), expectedFiles(3, 0).value(oldName(0))},
            {newName(1), expectedFiles(3, 0).value(oldName(1))}, {oldName(2), expectedFiles(3, 0).value(oldName(2))}}));
}

void TestJournalWindow::theHistoryWindowUndoesAndRecovers()
{
    makeWindow(4);
    m_model->renameItems({m_model->items().at(0).id, m_model->items().at(1).id});
    m_model->waitForBatch();
    m_window->historyAction()->trigger();
    HistoryView* history = m_window->historyView();
    QVERIFY(history && history->isVisible());
    QCOMPARE(history->windowTitle(), u"Cronologia"_s);
    QTableWidget* table = history->table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 1)->text(), u"Rinomina"_s);
    QCOMPARE(table->item(0, 2)->text(), u"2"_s);
    QCOMPARE(table->item(0, 3)->text(), root());
    QCOMPARE(table->item(0, 4)->text(), u"Completa"_s);
    // Nothing is selected yet, so there is no batch to undo.
    QVERIFY(!history->undoButton()->isEnabled());
    table->selectRow(0);
    QVERIFY(history->undoButton()->isEnabled());
    QVERIFY(!history->finishButton()->isEnabled());

    history->undoButton()->click();
    // The undo is a batch of its own and takes the top row, which pushes the undone one down to
    // row 1.
    QTRY_COMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 1)->text(), u"Annullamento"_s);
    QCOMPARE(table->item(1, 4)->text(), u"Annullata"_s);
    QCOMPARE(filesBelow(root()), expectedFiles(4, 0));
    // The window's own undo has nothing left either.
    QTRY_VERIFY(!m_window->undoAction()->isEnabled());
    QCOMPARE(m_window->table()->model()->index(0, 1).data().toString(), oldName(0));

    // A batch cut short shows as interrupted, and is finished from here.
    const QUuid cut = interruptedBatch(3);
    // The batch was written straight to the journal, past the model, so the view has to read it
    // again.
    history->reload();
    QCOMPARE(table->item(0, 4)->text(), u"Interrotta"_s);
    table->selectRow(0);
    QVERIFY(!history->undoButton()->isEnabled());
    QVERIFY(history->finishButton()->isEnabled());
    QVERIFY(history->rollbackButton()->isEnabled());
    history->finishButton()->click();
    QTRY_COMPARE(table->item(0, 4)->text(), u"Completa"_s);
    // Finishing completes the same batch under its own id instead of adding a new one.
    QCOMPARE(m_model->history().at(0).id, cut);
    // Of four files, one was moved before the cut and two by finishing; the fourth was never in
    // the plan.
    QCOMPARE(filesBelow(root()), expectedFiles(4, 3));
    QCOMPARE(*m_model->message(), u"La rinomina interrotta è stata completata: ogni file ha il nuovo nome."_s);
    // The list follows the files it moved.
    QCOMPARE(m_window->table()->model()->index(1, 1).data().toString(), newName(1));
}

// Each row names the button to press, how many of the five files then have new names, and whether
// the journal is left without interrupted batches.
void TestJournalWindow::anInterruptedBatchIsOfferedAtStart_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("renamed");
    QTest::addColumn<bool>("settled");
    QTest::newRow("finished") << u"finishInterrupted"_s << 5 << true;
    QTest::newRow("rolled back") << u"rollBackInterrupted"_s << 0 << true;
    // Deciding later changes nothing: the one move made before the cut stays, and the batch stays
    // open.
    QTest::newRow("decided later") << u"recoverLater"_s << 1 << false;
}

void TestJournalWindow::anInterruptedBatchIsOfferedAtStart()
{
    QFETCH(QString, button);
    QFETCH(int, renamed);
    QFETCH(bool, settled);
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names.append(oldName(i));
    writeDistinctFiles(root(), names);
    // The cut batch must be in the journal before the model is made, as it would be when the
    // program starts again. That is why makeWindow isn't used here.
    interruptedBatch(5);
    m_model = makeModel(*m_settings);
    m_window = std::make_unique<ContentView>(m_model.get(), m_settings.get());
    m_window->show();
    m_window->offerRecovery();

    auto* question = shown<QMessageBox>(u"recoveryQuestion"_s);
    QVERIFY(question);
    QCOMPARE(question->text(), u"Una rinomina è stata interrotta"_s);
    QVERIFY2(question->informativeText().startsWith(u"La rinomina di 5 file iniziata il "_s),
        qPrintable(question->informativeText()));
    QVERIFY(question->informativeText().contains(u"in «"_s + root() + u"»"_s));
    question->findChild<QPushButton*>(button)->click();
    QTRY_VERIFY(!m_window->recoveryPrompt()->question());
    QTRY_VERIFY(!m_model->batchRunning());
    QCOMPARE(filesBelow(root()), expectedFiles(5, renamed));
    QCOMPARE(m_model->interruptedBatches().isEmpty(), settled);
    // A settled batch reports its result in an alert, and closing that clears the model's message.
    if (settled) {
        auto* alert = shown<QMessageBox>(u"messageAlert"_s);
        QVERIFY(alert);
        alert->buttons().constFirst()->click();
        QTRY_VERIFY(!m_model->message());
    }
    // Nothing more is asked in this session.
    m_window->offerRecovery();
    // Gives a second question time to open. This matters most for the "decided later" row, where
    // an interrupted batch is still there to ask about.
    QTest::qWait(50);
    QVERIFY(!m_window->recoveryPrompt()->question());
}

void TestJournalWindow::theFileMenuOpensTheHistory()
{
    makeWindow(1);
    TramelloApp::buildMenus(m_window.get(), m_model.get(), m_settings.get(), u"it"_s);
    const QList<QAction*> menus = m_window->menuBar()->actions();
    QVERIFY(!menus.isEmpty());
    // The menu must hold the window's own action object, not another one with the same text.
    QVERIFY(menus.first()->menu()->actions().contains(m_window->historyAction()));
    QCOMPARE(m_window->historyAction()->text(), u"Cronologia…"_s);
}

// The class is declared in a source file, so its moc output is included below.
QTEST_MAIN(TestJournalWindow)
#include "tst_journalwindow.moc"
