// SPDX-License-Identifier: GPL-3.0-or-later

#include "addjob.h"
#include "appdelegate.h"
#include "appstyle.h"
#include "contentview.h"
#include "folderstate.h"
#include "immutable.h"
#include "itemtablemodel.h"
#include "modeltesting.h"
#include "namecellview.h"
#include "platform/desktop.h"
#include "singleinstance.h"
#include "statusview.h"
#include "tramelloapp.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Delivers a drop of some local paths on a widget and tells whether it was accepted.
bool drop(QWidget* target, const QStringList& paths)
{
    // The events keep only a pointer to this object; sendEvent() returns after delivery, so a
    // local is enough.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint position = target->rect().center();
    // The enter event chooses the receiver: QApplication offers it to the target and then to its
    // parents, and the drop goes to the widget that accepted it. Without the enter, the drop would
    // find no receiver.
    QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// The dialog opened by an action, once the event loop has shown it.
template<typename Dialog> Dialog* openDialog(QWidget* window, const QString& name)
{
    Dialog* dialog = nullptr;
    // Searched again on each poll, because the dialog may not exist yet when the action returns. A
    // dialog that exists but stays hidden until the timeout gives null, so callers check the
    // result before using it.
    const bool shown = QTest::qWaitFor([&] {
        dialog = window->findChild<Dialog*>(name);
        return dialog && dialog->isVisible();
    });
    return shown ? dialog : nullptr;
}

} // namespace

// Drives a ContentView on a real AppModel with real files in a temporary folder. A typical test
// creates files, calls makeWindow(), adds them by a drop or addAndWait(), triggers an action,
// waits with waitForBatch() and then compares the table, the labels and the disk. Plain
// comparisons are for what must hold at once; the QTRY ones are for what arrives through the event
// loop. The expected texts are the Italian ones, and rows are numbered in the order of the sorted
// paths.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyWindow();
    void droppedFolderFillsTheTable();
    void statusLineCountsNamesThatAreNotUtf8();
    void dropWithoutLocationsIsRefused();
    void renameSelectedThenUndo();
    void renameAllAsksFirstForTwoOrMore();
    void renameAllOfOneFileAtOnce();
    void conflictAndFailureLabels();
    void currentNameCellCountsTheCompanions();
    void lockedFileShowsItsRedLabel();
    void aVanishedFileShowsItIsNotFound();
    void removingRowsUpdatesTheSelection();
    void contextMenuOfAnUnselectedRow();
    void clearingKeepsUndo();
    void keystrokeKeepsSelectionScrollAndFocus();
    void rowsChangedApartAreEachNotified();
    void bannerUntilFFprobeIsFound();
    void retryWithoutFFprobeShowsTheMessage();
    void bannerNamesAnUnusableNamedFFprobe();
    void statusLineShowsAnAddAndCancelsIt();
    void statusLineCountsTheProbes();
    void everyControlHasAnAccessibleName();
    void openPanelTakesFilesAndFolders();
    void secondLaunchHandsItsPathsOver();

private:
    void makeWindow(std::optional<QString> ffprobe = std::nullopt);
    QDir root() const { return QDir(m_dir->path()); }
    // Reads the text from the table's model, so it covers the label shown and not just the item's
    // status.
    QString statusText(int row) const
    {
        return m_window->table()->model()->index(row, ItemTableModel::statusColumn).data().toString();
    }
    QToolButton* button(QAction* action) const;
    void selectRows(const QList<int>& rows);

    // Members are destroyed in reverse order: the window goes before the model, and the model
    // before the settings store, which matches the raw pointers each one is given.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    std::unique_ptr<SettingsStore> m_settings;
    // The answer of the locator installed by makeWindow(). It is read at each call, so a test can
    // "install" ffprobe later by assigning it.
    std::optional<QString> m_ffprobe;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<ContentView> m_window;
    // Files made immutable by a test. Such a file cannot be deleted, so cleanup() has to release
    // it before the temporary folder is removed.
    QStringList m_locked;
};

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Separate from m_dir, so the settings file is never among the files a test adds from root().
    m_settingsDir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<SettingsStore>(m_settingsDir->filePath(u"tramello.ini"_s));
}

void TestMainWindow::cleanup()
{
    // The window holds a pointer to the model, so it goes first.
    m_window.reset();
    m_model.reset();
    // Runs after a failed or skipped test as well. The folder itself is deleted when init()
    // replaces m_dir or the fixture ends, so the attribute is cleared in time.
    for (const QString& locked : std::as_const(m_locked))
        chattr(u"-i"_s, locked);
    m_locked.clear();
}

void TestMainWindow::makeWindow(std::optional<QString> ffprobe)
{
    m_ffprobe = std::move(ffprobe);
    AppModel::Services services;
    services.settings = m_settings.get();
    services.locateFFprobe = [this] { return m_ffprobe; };
    m_model = std::make_unique<AppModel>(services);
    m_window = std::make_unique<ContentView>(m_model.get(), m_settings.get());
    // Checks the model's consistency on every change it signals and reports a violation as a
    // failure of the running test. The window owns it.
    new QAbstractItemModelTester(
        m_window->table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

QToolButton* TestMainWindow::button(QAction* action) const
{
    // Tool buttons are told apart by their default action. The result is null when no button shows
    // that action.
    const QList<QToolButton*> buttons = m_window->findChildren<QToolButton*>();
    for (QToolButton* candidate : buttons) {
        if (candidate->defaultAction() == action)
            return candidate;
    }
    return nullptr;
}

void TestMainWindow::selectRows(const QList<int>& rows)
{
    // The rows are collected into one selection and applied in a single call, so the window sees
    // one change and not one for each row. Column 0 is enough, because the Rows flag extends it to
    // the whole row.
    QItemSelection selection;
    for (const int row : rows) {
        const QModelIndex index = m_window->table()->model()->index(row, 0);
        selection.select(index, index);
    }
    m_window->table()->selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TestMainWindow::emptyWindow()
{
    makeWindow();
    QCOMPARE(m_window->size(), QSize(1320, 840));
    QVERIFY(m_window->findChild<QWidget*>(u"fileListEmptyState"_s)->isVisible());
    QCOMPARE(m_window->findChild<QLabel*>(u"summary"_s)->text(), u"0 file \u00B7 0 da rinominare"_s);
    // Focus arrives only once the window has been activated, hence the wait.
    QTRY_VERIFY(m_window->table()->hasFocus());
    for (QAction* action : {m_window->removeAction(), m_window->clearAction(), m_window->undoAction(),
             m_window->renameSelectedAction(), m_window->renameAllAction()})
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(m_window->addAction_()->isEnabled());
    QVERIFY(m_window->inspectorAction()->isEnabled());

    // Two triggers: the first hides the panel, the second brings it back.
    m_window->inspectorAction()->trigger();
    QVERIFY(!m_window->showInspector());
    QVERIFY(!m_window->findChild<QWidget*>(u"inspectorPanel"_s)->isVisible());
    m_window->inspectorAction()->trigger();
    QVERIFY(m_window->findChild<QWidget*>(u"inspectorPanel"_s)->isVisible());
}

void TestMainWindow::droppedFolderFillsTheTable()
{
    // Created in reverse order and with a text file among them, so that two rows with E02 first
    // prove both the sorting and the filtering.
    touch(root(), u"Serie/Show.S01E10.mkv"_s);
    touch(root(), u"Serie/Show.S01E02.mkv"_s);
    touch(root(), u"Serie/notes.txt"_s);
    makeWindow();
    // The viewport is the widget under the mouse when something is dropped on the table.
    QVERIFY(drop(m_window->table()->viewport(), {root().filePath(u"Serie"_s)}));
    waitForAdding(*m_model);

    QAbstractItemModel* table = m_window->table()->model();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->headerData(0, Qt::Horizontal).toString(), u"Stato"_s);
    QCOMPARE(table->headerData(1, Qt::Horizontal).toString(), u"Nome attuale"_s);
    QCOMPARE(table->headerData(2, Qt::Horizontal).toString(), u"Nuovo nome"_s);
    QCOMPARE(table->index(0, 1).data().toString(), u"Show.S01E02.mkv"_s);
    QCOMPARE(table->index(0, 1).data(Qt::ToolTipRole).toString(), root().filePath(u"Serie/Show.S01E02.mkv"_s));
    QCOMPARE(table->index(0, 2).data().toString(), m_model->items().at(0).newName);
    QCOMPARE(statusText(0), u"Da rinominare"_s);
    QTRY_COMPARE(m_window->findChild<QLabel*>(u"summary"_s)->text(), u"2 file \u00B7 2 da rinominare"_s);
    QTRY_VERIFY(!m_window->findChild<QWidget*>(u"fileListEmptyState"_s)->isVisible());
    QVERIFY(m_window->renameAllAction()->isEnabled());
    // Two files are ready, but nothing is selected.
    QVERIFY(!m_window->renameSelectedAction()->isEnabled());
}

void TestMainWindow::statusLineCountsNamesThatAreNotUtf8()
{
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    // Written as bytes, because 0xff and 0xfe occur in no valid UTF-8 and a QString could not
    // carry them. A hex escape takes in every hex digit after it, so the character that follows
    // must not be one, as with "." and "/" here. Of the four names only Good.mkv is listed; the
    // expected count of 2 covers the video and the folder, not the text file.
    FolderState::write(folder.path(), {"Film\xff.mkv", "Serie\xfe/Ep.S01E01.mkv", "notes\xff.txt", "Good.mkv"});
    makeWindow();
    QVERIFY(drop(m_window->table()->viewport(), {folder.path()}));
    auto* summary = m_window->findChild<QLabel*>(u"summary"_s);
    QTRY_COMPARE(
        summary->text(), u"1 file \u00B7 0 da rinominare \u00B7 nomi saltati perché non sono UTF-8 valido: 2"_s);
    // Clearing the list also forgets the skipped names.
    m_window->clearAction()->trigger();
    QTRY_COMPARE(summary->text(), u"0 file \u00B7 0 da rinominare"_s);
}

void TestMainWindow::dropWithoutLocationsIsRefused()
{
    makeWindow();
    // The mime data is there but its list of locations is empty.
    QVERIFY(!drop(m_window.get(), {}));
    QVERIFY(m_model->items().isEmpty());
}

void TestMainWindow::renameSelectedThenUndo()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    touch(root(), u"Beta.2002.mkv"_s);
    makeWindow();
    // With this pattern Beta.2002.mkv becomes "Beta (2002).mkv"; the angle brackets do not show in
    // the name.
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    addAndWait(*m_model, {root().path()});
    selectRows({1});
    QTRY_VERIFY(m_window->renameSelectedAction()->isEnabled());

    // A real click, so the button's link to its action is tested along with the action.
    QTest::mouseClick(button(m_window->renameSelectedAction()), Qt::LeftButton);
    m_model->waitForBatch();
    QVERIFY(QFileInfo::exists(root().filePath(u"Beta (2002).mkv"_s)));
    QCOMPARE(statusText(1), u"Rinominato"_s);
    QCOMPARE(statusText(0), u"Da rinominare"_s);
    // Once renamed, the new name is toned down to the secondary colour.
    QCOMPARE(m_window->table()->model()->index(1, 2).data(Qt::ForegroundRole).value<QColor>(),
        AppStyle::secondary(QApplication::palette()));
    QTRY_VERIFY(m_window->undoAction()->isEnabled());
    // The selection is kept by item id, so it survives the change of file name.
    QCOMPARE(m_window->selection(), QSet<QUuid>{m_model->items().at(1).id});

    QTest::mouseClick(button(m_window->undoAction()), Qt::LeftButton);
    m_model->waitForBatch();
    QVERIFY(QFileInfo::exists(root().filePath(u"Beta.2002.mkv"_s)));
    // Undo restores the file on disk and also makes the row ready to be renamed again.
    QCOMPARE(statusText(1), u"Da rinominare"_s);
    QTRY_VERIFY(!m_window->undoAction()->isEnabled());
}

void TestMainWindow::renameAllAsksFirstForTwoOrMore()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    touch(root(), u"Beta.2002.mkv"_s);
    makeWindow();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    addAndWait(*m_model, {root().path()});
    QTRY_VERIFY(m_window->renameAllAction()->isEnabled());

    m_window->renameAllAction()->trigger();
    m_model->waitForBatch();
    // The confirmation must not block inside trigger(): it is looked for afterwards on this same
    // thread, so a box run with exec() would stop the test here.
    auto* confirmation = openDialog<QMessageBox>(m_window.get(), u"renameAllConfirmation"_s);
    QVERIFY(confirmation);
    QCOMPARE(confirmation->text(), u"Rinominare 2 file?"_s);
    QCOMPARE(
        confirmation->informativeText(), u"Finché l'app resta aperta puoi tornare indietro con «Annulla rinomina»."_s);
    auto* confirm = confirmation->findChild<QPushButton*>(u"confirmRenameAll"_s);
    QCOMPARE(confirm->text(), u"Rinomina 2 file"_s);

    // Cancelling renames nothing.
    confirmation->findChild<QPushButton*>(u"cancelRenameAll"_s)->click();
    // Waits until the box has left the object tree. Otherwise the second openDialog() could find
    // this old one under the same name.
    QTRY_VERIFY(!m_window->findChild<QMessageBox*>(u"renameAllConfirmation"_s));
    QCOMPARE(m_model->readyCount(), 2);

    m_window->renameAllAction()->trigger();
    m_model->waitForBatch();
    confirmation = openDialog<QMessageBox>(m_window.get(), u"renameAllConfirmation"_s);
    QVERIFY(confirmation);
    confirmation->findChild<QPushButton*>(u"confirmRenameAll"_s)->click();
    QTRY_COMPARE(m_model->readyCount(), 0);
    QCOMPARE(statusText(0), u"Rinominato"_s);
    QCOMPARE(statusText(1), u"Rinominato"_s);
}

void TestMainWindow::renameAllOfOneFileAtOnce()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    makeWindow();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    addAndWait(*m_model, {root().path()});
    m_window->renameAllAction()->trigger();
    m_model->waitForBatch();
    QCOMPARE(statusText(0), u"Rinominato"_s);
    // Looked for only after the batch has ended, when a question would already have appeared.
    QVERIFY(!m_window->findChild<QMessageBox*>(u"renameAllConfirmation"_s));
}

void TestMainWindow::conflictAndFailureLabels()
{
    // Both Alpha files would become "Alpha (2001).mkv", which is the conflict. Sorted, 1080p is
    // row 0, 720p is row 1 and Beta, the only ready file, is row 2.
    touch(root(), u"Alpha.2001.720p.mkv"_s);
    touch(root(), u"Alpha.2001.1080p.mkv"_s);
    touch(root(), u"Beta.2002.mkv"_s);
    makeWindow();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    addAndWait(*m_model, {root().path()});
    QAbstractItemModel* table = m_window->table()->model();
    QCOMPARE(statusText(0), u"In conflitto"_s);
    QCOMPARE(
        table->index(0, 0).data(Qt::ToolTipRole).toString(), u"Un altro file dell'elenco prenderebbe lo stesso nome"_s);

    // No ready file among the selected: both rename buttons are off.
    selectRows({0, 1});
    QTRY_VERIFY(!m_window->renameSelectedAction()->isEnabled());
    // One ready file among the selected is enough to enable the button.
    selectRows({0, 1, 2});
    QTRY_VERIFY(m_window->renameSelectedAction()->isEnabled());

    // A destination that appears after the plan: the failure shows, not "Da rinominare".
    touch(root(), u"Beta (2002).mkv"_s);
    selectRows({2});
    m_window->renameSelectedAction()->trigger();
    m_model->waitForBatch();
    QCOMPARE(statusText(2), u"Non rinominato"_s);
    QCOMPARE(table->index(2, 0).data(Qt::ToolTipRole).toString(),
        RenameError::destinationExists(u"Beta (2002).mkv"_s).message());
    auto* alert = openDialog<QMessageBox>(m_window.get(), u"messageAlert"_s);
    QVERIFY(alert);
    QCOMPARE(alert->windowTitle(), u"Tramello"_s);
    QCOMPARE(alert->text(), *m_model->message());
    // Accepts either a standard OK button or a custom one, whichever the alert has.
    alert->button(QMessageBox::Ok) ? alert->button(QMessageBox::Ok)->click() : alert->buttons().constFirst()->click();
    // Closing the alert is what clears the model's message.
    QTRY_VERIFY(!m_model->message());
    // With the obstacle gone, recompute() finds the item ready again, while the label keeps the
    // failure until another attempt.
    QFile::remove(root().filePath(u"Beta (2002).mkv"_s));
    m_model->recompute();
    // Ready again, but the failure of the last attempt still shows.
    QCOMPARE(m_model->items().at(2).status, RenameStatus::ready());
    QCOMPARE(statusText(2), u"Non rinominato"_s);
}

void TestMainWindow::currentNameCellCountsTheCompanions()
{
    // Four files but two rows: the subtitle and the poster belong to Film.2021.mkv and get no row
    // of their own. In the tooltip the poster comes first, as "-" sorts before ".".
    for (const QString& name : {u"Film.2021.mkv"_s, u"Film.2021.srt"_s, u"Film.2021-poster.jpg"_s, u"Other.2020.mkv"_s})
        touch(root(), name);
    makeWindow();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    addAndWait(*m_model, {root().path()});
    QAbstractItemModel* table = m_window->table()->model();
    const QModelIndex film = table->index(0, ItemTableModel::currentNameColumn);
    const QModelIndex other = table->index(1, ItemTableModel::currentNameColumn);
    QCOMPARE(film.data().toString(), u"Film.2021.mkv"_s);
    QCOMPARE(film.data(ItemTableModel::companionCountRole).toInt(), 2);
    QCOMPARE(film.data(Qt::ToolTipRole).toString(),
        root().filePath(u"Film.2021.mkv"_s)
            + u"\n\nFile associati:\nFilm.2021-poster.jpg → Film (2021)-poster.jpg\nFilm.2021.srt → Film (2021).srt"_s);
    QCOMPARE(film.data(Qt::AccessibleTextRole).toString(), u"Film.2021.mkv, con 2 file associati"_s);
    QCOMPARE(other.data(ItemTableModel::companionCountRole).toInt(), 0);
    QCOMPARE(other.data(Qt::ToolTipRole).toString(), root().filePath(u"Other.2020.mkv"_s));

    // The count is drawn at the end of the cell, in the secondary colour, the name before it.
    QTableView* view = m_window->table();
    // The rectangle is empty until the view has laid out its columns.
    QTRY_VERIFY(view->visualRect(film).width() > 0);
    QStyleOptionViewItem option;
    // Rebuilds the option the view would pass to its delegate, so that countRect() gives the place
    // where the count is really painted.
    option.initFrom(view->viewport());
    option.rect = view->visualRect(film);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    const QRect count = NameCellView::countRect(option, 2);
    QVERIFY(option.rect.contains(count));
    QVERIFY(count.right() >= option.rect.right() - 10);
    const QImage picture = view->viewport()->grab().toImage();
    const QColor secondary = AppStyle::secondary(view->palette());
    bool drawn = false;
    for (int x = count.left(); x <= count.right() && !drawn; ++x) {
        for (int y = count.top(); y <= count.bottom() && !drawn; ++y) {
            // The rectangle is in logical pixels and the picture in device pixels: at a ratio of
            // 2, x = 100 is read at 200. Smoothed text rarely has the exact colour, so a lightness
            // within 24 of the secondary colour counts, provided the pixel is not plain
            // background. One such pixel ends both loops.
            const QColor pixel = picture.pixelColor(QPoint(x, y) * picture.devicePixelRatio());
            drawn = std::abs(pixel.lightness() - secondary.lightness()) < 24 && pixel != view->palette().base().color();
        }
    }
    QVERIFY(drawn);

    m_model->renameAll();
    m_model->waitForBatch();
    QCOMPARE(QFileInfo::exists(root().filePath(u"Film (2021)-poster.jpg"_s)), true);
    // After the rename the companions already have their new names, so the tooltip lists them
    // without the arrow.
    QCOMPARE(table->index(0, ItemTableModel::currentNameColumn).data(Qt::ToolTipRole).toString(),
        root().filePath(u"Film (2021).mkv"_s) + u"\n\nFile associati:\nFilm (2021)-poster.jpg\nFilm (2021).srt"_s);
}

void TestMainWindow::lockedFileShowsItsRedLabel()
{
    const QString locked = touch(root(), u"Alpha.2001.mkv"_s);
    makeWindow();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    addAndWait(*m_model, {root().path()});
    if (::geteuid() != 0)
        QSKIP("setting the immutable attribute needs root");
    // Noted before the attribute is set, so cleanup() releases the file wherever the test stops
    // after this.
    m_locked.append(locked);
    if (!chattr(u"+i"_s, locked))
        QSKIP("the file system does not allow the immutable attribute here");
    m_window->renameAllAction()->trigger();
    m_model->waitForBatch();
    const QModelIndex status = m_window->table()->model()->index(0, ItemTableModel::statusColumn);
    QCOMPARE(status.data().toString(), u"File bloccato"_s);
    QCOMPARE(status.data(Qt::ToolTipRole).toString(), Desktop::lockedFileReason());
    // The tone travels through the model as an int, so the enum is converted for the comparison.
    QCOMPARE(status.data(ItemTableModel::toneRole).toInt(), static_cast<int>(StatusLook::Tone::red));
    QCOMPARE(StatusLook::of(m_model->items().at(0)).symbol, u"xmark.octagon.fill"_s);
}

void TestMainWindow::aVanishedFileShowsItIsNotFound()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    makeWindow();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    addAndWait(*m_model, {root().path()});
    QTRY_VERIFY(m_window->renameAllAction()->isEnabled());

    // Moved away by another program: no rename is offered for a file that is not there.
    QVERIFY(QFile::rename(root().filePath(u"Alpha.2001.mkv"_s), root().filePath(u"Alpha.mkv.part"_s)));
    // Nothing asks the model to look again: it has to notice the missing file by itself, and the
    // row stays in the list.
    QTRY_COMPARE_WITH_TIMEOUT(statusText(0), u"Non trovato"_s, 5000);
    const QModelIndex status = m_window->table()->model()->index(0, ItemTableModel::statusColumn);
    QCOMPARE(status.data(Qt::ToolTipRole).toString(), missingFileReason());
    QCOMPARE(status.data(ItemTableModel::toneRole).toInt(), static_cast<int>(StatusLook::Tone::orange));
    QTRY_VERIFY(!m_window->renameAllAction()->isEnabled());
    QCOMPARE(m_window->findChild<QLabel*>(u"summary"_s)->text(), u"1 file \u00B7 0 da rinominare"_s);
}

void TestMainWindow::removingRowsUpdatesTheSelection()
{
    for (const QString& name : {u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s, u"d.mkv"_s})
        touch(root(), name);
    makeWindow();
    addAndWait(*m_model, {root().path()});
    // Rows 1 and 2 are b and c, so a and d must remain.
    selectRows({1, 2});
    QTRY_VERIFY(m_window->removeAction()->isEnabled());
    m_window->removeAction()->trigger();
    QCOMPARE(fileNames(*m_model), (QStringList{u"a.mkv"_s, u"d.mkv"_s}));
    // The ids of removed items must leave the selection too, or the actions would stay enabled for
    // files no longer listed.
    QVERIFY(m_window->selection().isEmpty());
    QTRY_VERIFY(!m_window->removeAction()->isEnabled());

    // The Delete key while the table has focus.
    selectRows({0});
    m_window->table()->setFocus();
    QTRY_VERIFY(m_window->table()->hasFocus());
    QTest::keyClick(m_window->table(), Qt::Key_Delete);
    QCOMPARE(fileNames(*m_model), QStringList{u"d.mkv"_s});
    QVERIFY(m_window->selection().isEmpty());
}

void TestMainWindow::contextMenuOfAnUnselectedRow()
{
    for (const QString& name : {u"a.mkv"_s, u"b.mkv"_s, u"c.mkv"_s})
        touch(root(), name);
    makeWindow();
    addAndWait(*m_model, {root().path()});
    selectRows({0, 1});
    // Row 2 is c.mkv, outside the selection of a and b.
    const QRect third = m_window->table()->visualRect(m_window->table()->model()->index(2, 1));

    QStringList entries;
    // The menu runs its own event loop while the signal is being emitted, so the inspection is
    // scheduled beforehand and fires inside that loop. It must also close the menu, or the
    // emission below would not return.
    QTimer::singleShot(50, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            entries.append(action->isSeparator() ? u"-"_s : action->text());
        QCOMPARE(menu->actions().at(0)->isEnabled(), false);
        // Entry 3 is the removal, counting the separator at 2.
        menu->actions().at(3)->trigger();
        menu->close();
    });
    // Emitted directly, with a position in viewport coordinates as visualRect() gives them.
    Q_EMIT m_window->table()->customContextMenuRequested(third.center());
    QCOMPARE(entries, (QStringList{u"Rinomina"_s, u"Mostra nella cartella"_s, u"-"_s, u"Togli dall'elenco"_s}));
    // The menu acts on the row under the pointer: c.mkv goes, while the two selected files stay
    // both listed and selected.
    QCOMPARE(fileNames(*m_model), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
    QCOMPARE(m_window->selection().size(), 2);
}

void TestMainWindow::clearingKeepsUndo()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    makeWindow();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    addAndWait(*m_model, {root().path()});
    m_window->renameAllAction()->trigger();
    m_model->waitForBatch();
    QTRY_VERIFY(m_window->clearAction()->isEnabled());
    m_window->clearAction()->trigger();
    QVERIFY(m_model->items().isEmpty());
    QTRY_VERIFY(m_window->findChild<QWidget*>(u"fileListEmptyState"_s)->isVisible());
    // Undo belongs to the last batch and not to the listed rows, so it still works on an empty
    // list.
    QVERIFY(m_window->undoAction()->isEnabled());
    m_window->undoAction()->trigger();
    m_model->waitForBatch();
    QVERIFY(QFileInfo::exists(root().filePath(u"Alpha.2001.mkv"_s)));
}

void TestMainWindow::keystrokeKeepsSelectionScrollAndFocus()
{
    // 20 seasons of 100 episodes make 2000 rows, enough to scroll. The zero padding keeps the path
    // order numeric: row 1500 = 15 × 100 + 0 is season 16, episode 1, hence "Show 16x01.mkv"
    // below.
    for (int season = 1; season <= 20; ++season) {
        for (int episode = 1; episode <= 100; ++episode)
            touch(root(), u"Show.S%1E%2.2001.mkv"_s.arg(season, 2, 10, QChar(u'0')).arg(episode, 3, 10, QChar(u'0')));
    }
    makeWindow();
    addAndWait(*m_model, {root().path()});
    QTableView* table = m_window->table();
    selectRows({3, 1500});
    table->setFocus();
    QTRY_VERIFY(table->hasFocus());
    // The comma expression scrolls again on every attempt, because a scroll asked for before the
    // view has laid out its rows may not move anything.
    QTRY_VERIFY_WITH_TIMEOUT(
        (table->scrollTo(table->model()->index(1500, 0)), table->verticalScrollBar()->value() > 0), 5000);
    const int scroll = table->verticalScrollBar()->value();

    // The spies start after the scrolling, so they record only what the template edit causes.
    QSignalSpy reset(table->model(), &QAbstractItemModel::modelReset);
    QSignalSpy layout(table->model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(table->model(), &QAbstractItemModel::dataChanged);
    RenameTemplate edited = m_model->selectedTemplate();
    edited.pattern = u"{titolo} {stagione}x{episodio}"_s;
    m_model->updateTemplate(edited);
    // The new name is there as soon as updateTemplate() returns; only the status has to wait.
    QCOMPARE(table->model()->index(1500, 2).data().toString(), u"Show 16x01.mkv"_s);
    // A reset would drop the selection and the scroll position, so an edit may only announce
    // changed data.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(layout.count(), 0);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(m_window->selection(), (QSet<QUuid>{m_model->items().at(3).id, m_model->items().at(1500).id}));
    QCOMPARE(table->verticalScrollBar()->value(), scroll);
    QVERIFY(table->hasFocus());

    // The statuses follow from the background: pending until then, never those of the last template.
    QVERIFY(m_model->namesPending());
    QCOMPARE(table->model()->index(1500, 0).data().toString(), u"In calcolo…"_s);
    QTRY_VERIFY(!m_model->namesPending());
    QCOMPARE(table->model()->index(1500, 0).data().toString(), u"Da rinominare"_s);
    QCOMPARE(table->model()->index(1500, 2).data().toString(), u"Show 16x01.mkv"_s);
}

void TestMainWindow::rowsChangedApartAreEachNotified()
{
    for (int i = 0; i < 10; ++i)
        touch(root(), u"Film.%1.2001.mkv"_s.arg(i));
    makeWindow();
    usePattern(*m_model, u"{titolo} ({anno})"_s);
    addAndWait(*m_model, {root().path()});
    QAbstractItemModel* table = m_window->table()->model();

    QSignalSpy changed(table, &QAbstractItemModel::dataChanged);
    // Two isolated rows around a pair of neighbours: signals for 1, 3–4 and 8 pass, but a single
    // range from 1 to 8 would include row 2 and fail.
    const QList<int> rows{1, 3, 4, 8};
    m_model->setOverrideForItems(MediaField::titolo, u"Altro"_s, idsOf(*m_model, rows));
    // Collects the rows covered by all the signals, so the test does not depend on how neighbours
    // are grouped.
    QSet<int> notified;
    for (const QList<QVariant>& arguments : std::as_const(changed)) {
        // The first two arguments of dataChanged are the top left and bottom right corners, both
        // included.
        const auto first = arguments.at(0).toModelIndex();
        const auto last = arguments.at(1).toModelIndex();
        for (int row = first.row(); row <= last.row(); ++row)
            notified.insert(row);
    }
    for (const int row : rows) {
        QVERIFY2(notified.contains(row), qPrintable(u"row %1 was not notified"_s.arg(row)));
        // The four files now share one wanted name; the column shows it all the same.
        QCOMPARE(table->index(row, ItemTableModel::newNameColumn).data().toString(), u"Altro (2001).mkv"_s);
    }
    // Only what changed: the rows in between were left alone.
    QVERIFY(!notified.contains(2));
    QVERIFY(!notified.contains(9));
}

void TestMainWindow::bannerUntilFFprobeIsFound()
{
    makeWindow(std::nullopt);
    auto* banner = m_window->findChild<QWidget*>(u"probeBanner"_s);
    QVERIFY(banner->isVisible());
    QVERIFY(!m_window->findChild<QLabel*>(u"probePath"_s)->isVisible());
    const QList<QLabel*> labels = banner->findChildren<QLabel*>();
    // The label with the command has no name of its own here, so every label in the banner is
    // tried.
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
        [](QLabel* label) { return label->text().endsWith(u"dal Terminale: "_s + Desktop::ffmpegInstallCommand()); }));

    banner->findChild<QPushButton*>(u"copyCommand"_s)->click();
    QCOMPARE(QApplication::clipboard()->text(), Desktop::ffmpegInstallCommand());

    // This assignment alone makes ffprobe "found": the retry calls the locator again and gets the
    // new value.
    m_ffprobe = u"/opt/tools/ffprobe"_s;
    banner->findChild<QPushButton*>(u"retryProbe"_s)->click();
    QTRY_VERIFY(!banner->isVisible());
    QCOMPARE(m_window->findChild<QLabel*>(u"probePath"_s)->text(), u"Dati tecnici letti con /opt/tools/ffprobe"_s);
    QVERIFY(m_window->findChild<QLabel*>(u"probePath"_s)->isVisible());
}

void TestMainWindow::retryWithoutFFprobeShowsTheMessage()
{
    makeWindow(std::nullopt);
    m_window->findChild<QPushButton*>(u"retryProbe"_s)->click();
    auto* alert = openDialog<QMessageBox>(m_window.get(), u"messageAlert"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"ffprobe non è ancora installato. Dal Terminale: "_s + Desktop::ffmpegInstallCommand());
    alert->buttons().constFirst()->click();
    QTRY_VERIFY(!m_model->message());
    // Dismissing the message does not hide the banner, since ffprobe is still missing.
    QVERIFY(m_window->findChild<QWidget*>(u"probeBanner"_s)->isVisible());
}

void TestMainWindow::bannerNamesAnUnusableNamedFFprobe()
{
    // A path inside the test folder where no file is ever created.
    const QString named = root().filePath(u"ffprobe"_s);
    const bool wasSet = qEnvironmentVariableIsSet("TRAMELLO_FFPROBE");
    const QByteArray old = qgetenv("TRAMELLO_FFPROBE");
    qputenv("TRAMELLO_FFPROBE", QFile::encodeName(named));
    // The model's own search, which reads the variable.
    AppModel::Services services;
    services.settings = m_settings.get();
    // Built without makeWindow(), which would install its own locator and bypass the variable.
    m_model = std::make_unique<AppModel>(services);
    // The variable belongs to the whole process, so it is restored as soon as the model is
    // constructed, before any check can end the test. Set but empty and not set are different
    // states, hence the separate flag. A model that read the variable only later would miss the
    // value.
    if (wasSet)
        qputenv("TRAMELLO_FFPROBE", old);
    else
        qunsetenv("TRAMELLO_FFPROBE");
    m_window = std::make_unique<ContentView>(m_model.get(), m_settings.get());
    m_window->show();

    const QString problem = u"TRAMELLO_FFPROBE indica «%1», che non è un file eseguibile."_s.arg(named);
    auto* banner = m_window->findChild<QWidget*>(u"probeBanner"_s);
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(banner->findChild<QLabel*>(u"probeBannerTitle"_s)->text(), u"ffprobe non è utilizzabile"_s);
    QCOMPARE(banner->findChild<QLabel*>(u"probeBannerDetail"_s)->text(), problem);
    QCOMPARE(banner->accessibleName(), u"ffprobe non è utilizzabile"_s);
}

void TestMainWindow::statusLineShowsAnAddAndCancelsIt()
{
    // Two folders, so that what was listed before can be told from what the cancelled add had
    // found.
    touch(root(), u"listed/Alpha.2001.mkv"_s);
    for (int i = 0; i < 30; ++i)
        touch(root(), u"big/Film.%1.mkv"_s.arg(i));
    makeWindow();
    addAndWait(*m_model, {root().filePath(u"listed"_s)});
    auto* progress = m_window->findChild<QLabel*>(u"addingProgress"_s);
    auto* cancel = m_window->findChild<QPushButton*>(u"cancelAdding"_s);
    QVERIFY(!progress->isVisible());
    QVERIFY(!cancel->isVisible());

    // The adding thread waits at its tenth file until the cancel was clicked.
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    // Calls with fewer than 10 files found return at once. The tenth sets held and waits for
    // released; exchange() makes later calls see true and pass, so the walk stops only once. The
    // hook refers to locals of this test, so it must be removed before they go out of scope.
    AddJob::setWalkHook([&](qsizetype found) {
        if (found < 10 || held.exchange(true))
            return;
        while (!released.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    QVERIFY(drop(m_window->table()->viewport(), {root().filePath(u"big"_s)}));
    QTRY_VERIFY(held.load());
    QTRY_COMPARE(progress->text(), u"Ricerca dei video: 10 trovati"_s);
    QVERIFY(progress->isVisible());
    QVERIFY(cancel->isVisible());
    QCOMPARE(cancel->text(), u"Annulla"_s);
    // The window answers meanwhile.
    selectRows({0});
    QTRY_VERIFY(m_window->removeAction()->isEnabled());

    // The click comes before the release: the walk is still held at ten files when the cancel
    // arrives, so it cannot finish first.
    QTest::mouseClick(cancel, Qt::LeftButton);
    released.store(true);
    // The model counts as idle at once, although the thread may still be winding down.
    QVERIFY(!m_model->isAdding());
    QVERIFY(!progress->isVisible());
    QVERIFY(!cancel->isVisible());
    // Waits for the job to be gone before the hook and the flags it uses are taken away.
    QTRY_VERIFY(m_model->findChildren<AddJob*>().isEmpty());
    AddJob::setWalkHook({});
    // None of the ten files already found may reach the list.
    QCOMPARE(fileNames(*m_model), QStringList{u"Alpha.2001.mkv"_s});
    QCOMPARE(m_window->table()->model()->rowCount(), 1);
}

void TestMainWindow::statusLineCountsTheProbes()
{
    // Files named "…quick…" get an answer at once; the others never do.
    const QString ffprobe = root().filePath(u"ffprobe"_s);
    QFile script(ffprobe);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The eval line stores the last argument in "file": with three arguments it runs file=${3}.
    // The case then looks at the part after the last slash. A quick file gets an empty JSON
    // object; for the others exec replaces the shell with sleep, so stopping the process leaves no
    // child behind.
    script.write("#!/bin/sh\n"
                 "eval \"file=\\${$#}\"\n"
                 "case ${file##*/} in *quick*) echo '{}' ;; *) exec sleep 600 ;; esac\n");
    // Closed before use, as Linux refuses to execute a file that is still open for writing.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The leading digits fix the row order: row 1 is a file whose probe never ends.
    touch(root(), u"videos/1-quick.mkv"_s);
    touch(root(), u"videos/2-hung.mkv"_s);
    touch(root(), u"videos/3-hung.mkv"_s);
    makeWindow(ffprobe);
    auto* progress = m_window->findChild<QLabel*>(u"probeProgress"_s);
    QVERIFY(!progress->isVisible());

    addAndWait(*m_model, {root().filePath(u"videos"_s)});
    QTRY_COMPARE(progress->text(), u"1 di 3 file letti"_s);
    QVERIFY(progress->isVisible());
    QVERIFY(m_window->findChild<QLabel*>(u"probePath"_s)->isVisible());

    // Removing a file still waiting for its answer lowers the total from 3 to 2 and leaves the one
    // already read.
    m_model->removeItems(idsOf(*m_model, {1}));
    QCOMPARE(progress->text(), u"1 di 2 file letti"_s);
    m_window->clearAction()->trigger();
    QVERIFY(!progress->isVisible());
}

void TestMainWindow::everyControlHasAnAccessibleName()
{
    touch(root(), u"a.mkv"_s);
    makeWindow();
    addAndWait(*m_model, {root().path()});
    selectRows({0});
    // Lets pending events run, so the controls have settled on the selected file before they are
    // listed.
    QTest::qWait(0);
    const QList<QWidget*> widgets = m_window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // The casts accept subclasses too, so any button counts, whatever its class. Plain
        // containers and labels are not checked.
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QComboBox*>(widget) || qobject_cast<QTableView*>(widget)
            || qobject_cast<QPlainTextEdit*>(widget);
        // isVisibleTo() asks whether the widget would show along with the window, so it leaves out
        // only what was hidden on purpose. QToolBarExtension is Qt's own overflow button; its
        // class is not public, so it is recognised by name.
        if (!control || !widget->isVisibleTo(m_window.get()) || widget->inherits("QToolBarExtension"))
            continue;
        QVERIFY2(!widget->accessibleName().isEmpty(),
            qPrintable(QString::fromLatin1(widget->metaObject()->className()) + u" "_s + widget->objectName()));
    }
}

void TestMainWindow::openPanelTakesFilesAndFolders()
{
    touch(root(), u"Serie/b.mkv"_s);
    touch(root(), u"a.mkv"_s);
    touch(root(), u"notes.txt"_s);
    // The delegate makes its own model from these services, so the fixture's model and window are
    // not used here.
    AppModel::Services services;
    services.settings = m_settings.get();
    services.locateFFprobe = [] { return std::optional<QString>(); };
    AppDelegate delegate(services);

    // The user picks a file and a folder together in the panel, then confirms.
    QString title;
    QString confirm;
    // chooseFiles() returns only once the panel is closed, so the code that fills it in is queued
    // first and runs in the panel's event loop.
    QTimer::singleShot(0, this, [&] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(panel);
        title = panel->windowTitle();
        confirm = panel->labelText(QFileDialog::Accept);
        panel->setDirectory(root().path());
        // The name of the input field in Qt's own file dialog; a native dialog would not have this
        // child.
        auto* name = panel->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(name);
        // Quotes around each name let the field hold several entries at once.
        name->setText(u"\"a.mkv\" \"Serie\""_s);
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the file
        // dialog's own version still runs.
        static_cast<QDialog*>(panel)->accept();
    });
    delegate.model()->chooseFiles();
    waitForAdding(*delegate.model());
    QCOMPARE(title, u"Scegli i video da rinominare, o le cartelle che li contengono"_s);
    QCOMPARE(confirm, u"Aggiungi"_s);
    // b.mkv comes from inside the picked folder; notes.txt lies beside the two entries and was not
    // picked.
    QCOMPARE(fileNames(*delegate.model()), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));

    // Cancelling adds nothing.
    QTimer::singleShot(0, this, [] {
        if (QWidget* panel = QApplication::activeModalWidget())
            qobject_cast<QDialog*>(panel)->reject();
    });
    delegate.model()->chooseFiles();
    QCOMPARE(delegate.model()->items().size(), 2);
}

void TestMainWindow::secondLaunchHandsItsPathsOver()
{
    touch(root(), u"Film/a.mkv"_s);
    touch(root(), u"b.mkv"_s);
    AppModel::Services services;
    services.settings = m_settings.get();
    services.locateFFprobe = [] { return std::optional<QString>(); };
    AppDelegate delegate(services);
    ContentView window(delegate.model());
    window.show();

    // A private server path, so the test does not meet an instance in real use.
    const QString server = m_settingsDir->filePath(u"instance"_s);
    SingleInstance running(server);
    QVERIFY(running.listen());
    // Connected before the second launch starts, so no hand-over can arrive without a receiver.
    TramelloApp::acceptHandOvers(&running, &delegate, &window);

    // The second launch runs in its own process in real life; here its half of the exchange
    // runs on a thread, while this one answers.
    QStringList handed{root().filePath(u"Film"_s), root().filePath(u"b.mkv"_s)};
    bool delivered = false;
    // The object is created inside the thread, so it belongs to the thread that uses it.
    // "delivered" needs no lock, as it is read only after the thread has finished.
    std::unique_ptr<QThread> second(QThread::create([&] {
        SingleInstance launch(server);
        delivered = launch.handOver(handed);
    }));
    second->start();
    // Waiting this way keeps the event loop running, which "running" needs in order to answer;
    // QThread::wait() would block both sides.
    QTRY_VERIFY_WITH_TIMEOUT(second->isFinished(), 10000);
    QVERIFY(delivered);
    // Sorted by path: …/b.mkv before …/Film/a.mkv.
    QTRY_COMPARE(fileNames(*delegate.model()), (QStringList{u"b.mkv"_s, u"a.mkv"_s}));
}

// Widgets need a full QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
