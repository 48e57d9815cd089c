// SPDX-License-Identifier: GPL-3.0-or-later

#include "blockchip.h"
#include "blockeditor.h"
#include "contentview.h"
#include "modeltesting.h"
#include "templatebar.h"
#include "tramelloapp.h"
#include "windowundertest.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Which part of the window a widget belongs to, as a keyboard user moves through them.
QString partOf(const ContentView& window, const QWidget* widget)
{
    // QApplication::focusWidget() answers null when no widget has the focus, and tab() passes that
    // on.
    if (!widget)
        return u"nothing"_s;
    // isAncestorOf() is false for the widget itself, so the table is compared apart from what lies
    // inside it.
    if (widget == window.table() || window.table()->isAncestorOf(widget))
        return u"table"_s;
    if (window.templateBar()->isAncestorOf(widget))
        return u"template bar"_s;
    if (window.findChild<QWidget*>(u"inspectorPanel"_s)->isAncestorOf(widget))
        return u"inspector"_s;
    if (window.findChild<QWidget*>(u"probeBanner"_s)->isAncestorOf(widget))
        return u"banner"_s;
    // The object name ends up in the message of a failed comparison and tells which widget took
    // the focus.
    return u"elsewhere: "_s + widget->objectName();
}

// Compares the whole text, with the & of the mnemonic, so callers write it as the menu does.
// Answers null when no menu has that title.
QMenu* menuNamed(const ContentView& window, const QString& title)
{
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

} // namespace

// Drives the window as a keyboard user does: keys go to the widget that has the focus, and the
// tests look at where the focus, the selection and the files on disk end up. makeWindow() comes
// first in each test, since the helpers work on the window and model it leaves in m_ui.
class TestWindowKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void editMenuRemovesOnlyFromTheTable();
    void tabGoesRoundThePartsOfTheWindow();
    void tabKeepsTheChipsInTheTemplateBar();
    void arrowKeysMoveWithinTheTable();
    void undoKeyUndoesTheBatchButNotTyping();
    void renameShortcutsAreInTheMenus();
    void renameButtonsHaveNoTooltip();

private:
    void makeWindow(const QStringList& files, const QString& pattern = u"{titolo}< ({anno})>"_s);
    // Selects one row of the table, whatever keys the tests pressed before.
    void selectOnly(int row);
    // Presses Tab (or Shift+Tab) where the focus is and tells where it went.
    QWidget* tab(bool forward = true);
    QDir root() const { return m_ui.root(); }

    // Holds the settings, the model, the window and the folder of files that the tests share.
    // init() starts it and cleanup() stops it, so each test begins with a fresh one.
    WindowUnderTest m_ui;
};

void TestWindowKeyboard::init()
{
    m_ui.start();
}

void TestWindowKeyboard::cleanup()
{
    m_ui.stop();
}

// Builds the window over files that exist on disk, because some tests really rename them. The
// pattern is set and the files are added before the window is made, so its table starts with its
// rows, and the call ends with the focus in the table, where the tests begin.
void TestWindowKeyboard::makeWindow(const QStringList& files, const QString& pattern)
{
    QStringList paths;
    for (const QString& file : files)
        paths.append(touch(root(), file));
    // Without ffprobe the banner shows between the template bar and the table, with its buttons.
    m_ui.model = makeModel(*m_ui.settings);
    usePattern(*m_ui.model, pattern);
    addAndWait(*m_ui.model, paths);
    m_ui.window = std::make_unique<ContentView>(m_ui.model.get(), m_ui.settings.get());
    // The tests find menus by their Italian titles, so the language is fixed here.
    TramelloApp::buildMenus(m_ui.window.get(), m_ui.model.get(), m_ui.settings.get(), u"it"_s);
    m_ui.window->show();
    // Being visible is not enough: a widget gets the keyboard focus only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_ui.window.get()));
    // Nothing here gives the table the focus. The window has to do it by itself.
    QTRY_VERIFY(m_ui.window->table()->hasFocus());
}

// Drops any earlier selection and also moves the current index, which is where the arrow keys
// start from.
void TestWindowKeyboard::selectOnly(int row)
{
    const QModelIndex index = m_ui.window->table()->model()->index(row, 0);
    m_ui.window->table()->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Qt delivers Shift+Tab as a key of its own, Key_Backtab with Shift held, so the way back sends
// that and not Key_Tab. The answer is whatever has the focus afterwards, and may be null.
QWidget* TestWindowKeyboard::tab(bool forward)
{
    QWidget* focus = QApplication::focusWidget();
    // The function returns a widget, so it cannot use QVERIFY, which leaves with a plain return.
    if (!focus)
        qFatal("nothing has the focus");
    QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    return QApplication::focusWidget();
}

void TestWindowKeyboard::editMenuRemovesOnlyFromTheTable()
{
    makeWindow({u"a.mkv"_s, u"b.mkv"_s});
    QMenu* edit = menuNamed(*m_ui.window, u"&Modifica"_s);
    QVERIFY(edit);
    QAction* remove = m_ui.window->deleteAction();
    QVERIFY(edit->actions().contains(remove));
    // It takes files off the list, it deletes nothing: it says so.
    QCOMPARE(remove->text(), u"Togli dall'elenco"_s);
    QCOMPARE(remove->shortcut(), QKeySequence(QKeySequence::Delete));

    selectOnly(0);
    QLineEdit* title = m_ui.window->findChild<QLineEdit*>(u"field-titolo"_s);
    title->setFocus();
    QTRY_VERIFY(title->hasFocus());
    // With the focus in a text field the action is disabled, so triggering it does nothing and the
    // Delete key belongs to the field. Both are tried, and both files must still be listed.
    QVERIFY(!remove->isEnabled());
    remove->trigger();
    QTest::keyClick(title, Qt::Key_Delete);
    QCOMPARE(m_ui.model->items().size(), 2);

    m_ui.window->table()->setFocus();
    QTRY_VERIFY(m_ui.window->table()->hasFocus());
    QVERIFY(remove->isEnabled());
    // Walking the menus with the keyboard hands the focus to the menu bar for a while.
    m_ui.window->menuBar()->setFocus(Qt::MenuBarFocusReason);
    // The menu bar now has the focus, not the table, and the action must stay enabled or it could
    // never be chosen from the menu with the keyboard.
    QTRY_VERIFY(m_ui.window->menuBar()->hasFocus());
    QVERIFY(remove->isEnabled());
    remove->trigger();
    // Row 0 was still selected after the trip through the title field and the menu bar, so a.mkv
    // is the one that goes.
    QCOMPARE(fileNames(*m_ui.model), QStringList{u"b.mkv"_s});
}

void TestWindowKeyboard::tabGoesRoundThePartsOfTheWindow()
{
    makeWindow({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    QTableView* table = m_ui.window->table();
    // The middle row has a neighbour on either side, so a Tab that moved between cells or rows
    // would change the current index.
    selectOnly(1);
    const QModelIndex current = table->currentIndex();

    // Tab leaves the table at once, and the selection stays where it was.
    QWidget* next = tab();
    QCOMPARE(partOf(*m_ui.window, next), u"inspector"_s);
    QCOMPARE(next->objectName(), u"field-titolo"_s);
    QCOMPARE(table->currentIndex(), current);
    QCOMPARE(m_ui.window->selection(), QSet<QUuid>{m_ui.model->items().at(1).id});

    // All the way round, each part once: inspector, template bar, the banner's buttons, the table.
    QStringList parts{u"table"_s, u"inspector"_s};
    // The limit ends the loop if the focus never comes back to the table. The comparison after it
    // then fails instead of the test hanging.
    for (int presses = 0; presses < 200 && next != table; ++presses) {
        next = tab();
        // Neighbouring widgets of one part add a single entry. A part left and entered again would
        // add a second one and break the comparison.
        if (partOf(*m_ui.window, next) != parts.constLast())
            parts.append(partOf(*m_ui.window, next));
    }
    QCOMPARE(parts, (QStringList{u"table"_s, u"inspector"_s, u"template bar"_s, u"banner"_s, u"table"_s}));
    QCOMPARE(table->currentIndex(), current);

    // Shift+Tab goes back the other way.
    QCOMPARE(partOf(*m_ui.window, tab(false)), u"banner"_s);
    QCOMPARE(tab(true), table);
    // Going back, the banner has two stops, retryProbe first and then another, before the template
    // bar is reached.
    QCOMPARE(tab(false)->objectName(), u"retryProbe"_s);
    QCOMPARE(partOf(*m_ui.window, tab(false)), u"banner"_s);
    QCOMPARE(partOf(*m_ui.window, tab(false)), u"template bar"_s);
}

void TestWindowKeyboard::tabKeepsTheChipsInTheTemplateBar()
{
    makeWindow({u"Alpha.2001.mkv"_s});
    TemplateBar* bar = m_ui.window->templateBar();
    // Back from the text editor, every chip is new.
    bar->setEditor(TemplateBar::Editor::text);
    // Qt puts a new widget at the end of the window's focus chain, so chips made again would come
    // after everything else unless the editor sets their order.
    bar->setEditor(TemplateBar::Editor::blocks);
    const QList<TemplateBlock> blocks = bar->blockEditor()->blocks();
    // With fewer than two chips, the check of their order would prove nothing.
    QVERIFY(blocks.size() >= 2);

    // From the table round to it again: the chips in their order, then the buttons that add blocks,
    // all within the template bar.
    QList<QWidget*> visited;
    QWidget* next = nullptr;
    // The focus starts in the table and next starts as null, so at least one Tab is pressed and
    // the list ends with the table when the round is complete.
    for (int presses = 0; presses < 200 && next != m_ui.window->table(); ++presses) {
        next = tab();
        visited.append(next);
    }
    QList<qsizetype> chips;
    for (const TemplateBlock& block : blocks) {
        // indexOf() answers the first visit, or -1 for a chip that Tab never reached, which the
        // next line refuses.
        chips.append(visited.indexOf(bar->blockEditor()->chip(block.id)));
        QVERIFY(chips.constLast() >= 0);
        QCOMPARE(partOf(*m_ui.window, visited.at(chips.constLast())), u"template bar"_s);
    }
    // Positions that grow in the order of the blocks mean that Tab meets the chips in that order.
    QVERIFY(std::is_sorted(chips.cbegin(), chips.cend()));
    const qsizetype addButton = visited.indexOf(bar->blockEditor()->findChild<QToolButton*>(u"add-titolo"_s));
    // A button never visited has position -1 and fails here too.
    QVERIFY(addButton > chips.constLast());
}

void TestWindowKeyboard::arrowKeysMoveWithinTheTable()
{
    makeWindow({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    QTableView* table = m_ui.window->table();
    selectOnly(0);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(m_ui.window->selection(), QSet<QUuid>{m_ui.model->items().at(1).id});
    // Shift extends the selection from row 1 to row 2, which makes two rows. A plain Down would
    // leave one.
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(m_ui.window->selection().size(), 2);
    QVERIFY(table->hasFocus());
}

void TestWindowKeyboard::undoKeyUndoesTheBatchButNotTyping()
{
    makeWindow({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s});
    QAction* undo = m_ui.window->undoAction();
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QVERIFY(menuNamed(*m_ui.window, u"&Modifica"_s)->actions().contains(undo));
    // Nothing to undo yet: the key does nothing.
    QTest::keyClick(m_ui.window->table(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(root().filePath(u"Alpha.2001.mkv"_s)));

    selectOnly(0);
    m_ui.window->renameSelectedAction()->trigger();
    m_ui.model->waitForBatch();
    // The default pattern turns the title Alpha and the year 2001 into «Alpha (2001)», and the
    // extension stays.
    QVERIFY(QFileInfo::exists(root().filePath(u"Alpha (2001).mkv"_s)));
    // The batch is over, but the action may be enabled a little later, through the event loop.
    QTRY_VERIFY(undo->isEnabled());

    // In a text field the keys undo the typing, not the batch.
    selectOnly(1);
    QLineEdit* title = m_ui.window->findChild<QLineEdit*>(u"field-titolo"_s);
    title->setFocus();
    QTRY_VERIFY(title->hasFocus());
    // Puts the cursor after the text without selecting it, so the X is added to Beta and does not
    // replace it.
    title->end(false);
    QTest::keyClicks(title, u"X"_s);
    QCOMPARE(title->text(), u"BetaX"_s);
    QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(title->text(), u"Beta"_s);
    // The same key went to the field, so the rename is still on disk and the batch can still be
    // undone.
    QVERIFY(QFileInfo::exists(root().filePath(u"Alpha (2001).mkv"_s)));
    QVERIFY(!m_ui.model->lastBatch().isEmpty());

    m_ui.window->table()->setFocus();
    QTRY_VERIFY(m_ui.window->table()->hasFocus());
    QTest::keyClick(m_ui.window->table(), Qt::Key_Z, Qt::ControlModifier);
    m_ui.model->waitForBatch();
    QVERIFY(QFileInfo::exists(root().filePath(u"Alpha.2001.mkv"_s)));
    // One undo uses up the batch, so nothing is left for a second one.
    QVERIFY(m_ui.model->lastBatch().isEmpty());
}

void TestWindowKeyboard::renameShortcutsAreInTheMenus()
{
    makeWindow({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    QMenu* file = menuNamed(*m_ui.window, u"&File"_s);
    QVERIFY(file);
    QAction* selected = m_ui.window->renameSelectedAction();
    QAction* all = m_ui.window->renameAllAction();
    QVERIFY(file->actions().contains(selected));
    QVERIFY(file->actions().contains(all));
    QCOMPARE(selected->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(all->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));

    selectOnly(0);
    QTest::keyClick(m_ui.window->table(), Qt::Key_F2);
    m_ui.model->waitForBatch();
    // Only the selected row was renamed, which leaves Beta and Gamma for the next key.
    QVERIFY(QFileInfo::exists(root().filePath(u"Alpha (2001).mkv"_s)));

    // Two files are left: the key asks first, as the button does.
    QTest::keyClick(m_ui.window->table(), Qt::Key_F2, Qt::ShiftModifier);
    QTRY_VERIFY(m_ui.window->findChild<QWidget*>(u"renameAllConfirmation"_s));
    // The question is on screen and both files are still ready, so nothing has been renamed before
    // the answer.
    QCOMPARE(m_ui.model->readyCount(), 2);
}

void TestWindowKeyboard::renameButtonsHaveNoTooltip()
{
    makeWindow({u"Alpha.2001.mkv"_s});
    selectOnly(0);
    // Every change of the actions (enabled, disabled) hands them to their buttons again.
    m_ui.window->renameSelectedAction()->setEnabled(false);
    m_ui.window->renameSelectedAction()->setEnabled(true);

    // Finds the button by the action it shows. The null at the end is cast because the returns of
    // a lambda must all have one type.
    const auto buttonOf = [this](QAction* action) {
        for (QToolButton* button : m_ui.window->findChildren<QToolButton*>()) {
            if (button->defaultAction() == action)
                return button;
        }
        return static_cast<QToolButton*>(nullptr);
    };
    // Sends the button the event that a resting mouse would cause and answers the text shown, or
    // an empty string if no tooltip appears.
    const auto hover = [](QToolButton* button) {
        QToolTip::hideText();
        // A tooltip may take a moment to go. One left from the button before would be read as this
        // button's own.
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            qWarning("a tooltip stays on screen");
        const QPoint at = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
        // sendEvent() handles the event before it returns, so the answer can be read on the next
        // line.
        QApplication::sendEvent(button, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    for (QAction* action : {m_ui.window->renameSelectedAction(), m_ui.window->renameAllAction()}) {
        QToolButton* button = buttonOf(action);
        QVERIFY(button);
        // The property and what appears on screen are checked apart: the first could be empty
        // while the button still showed something.
        QCOMPARE(button->toolTip(), QString());
        QCOMPARE(hover(button), QString());
    }
    // The other buttons keep theirs.
    QCOMPARE(hover(buttonOf(m_ui.window->addAction_())), u"Aggiungi file o cartelle"_s);
}

QTEST_MAIN(TestWindowKeyboard)
#include "tst_windowkeyboard.moc"
