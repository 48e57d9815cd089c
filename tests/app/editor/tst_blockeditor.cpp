// SPDX-License-Identifier: GPL-3.0-or-later

#include "appstyle.h"
#include "blockchip.h"
#include "blockeditor.h"
#include "blockoptions.h"
#include "modeltesting.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Stops the whole run when the widget is missing, so callers can use the result without a null
// check. QVERIFY would not do, as it can only return from a function without a result. A null
// parent ends the same way.
template<class T> T* child(const QObject* parent, const QString& name)
{
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

// What a chip shows, its parts put together.
QString shownText(const BlockChip* chip)
{
    QString shown;
    // The order of the names is the order on the chip: prefix, title, letter case badge, suffix.
    for (const QString& part : {u"chipPrefix"_s, u"chipTitle"_s, u"chipBadge"_s, u"chipSuffix"_s}) {
        const QLabel* label = child<QLabel>(chip, part);
        // Asks about visibility within the chip only, so the answer does not depend on whether the
        // window is on screen.
        if (label->isVisibleTo(chip))
            shown += label->text();
    }
    return shown;
}

// Clicks the chip's own padding, away from its remove button.
void clickChip(BlockChip* chip)
{
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(2, chip->height() / 2));
}

// Picks an entry the way the user does, in the list the picker opens.
void choose(QComboBox* picker, const QString& text)
{
    const int row = picker->findText(text);
    QVERIFY(row >= 0);
    picker->showPopup();
    QAbstractItemView* list = picker->view();
    // The popup may take a moment to appear, and the row's rectangle is of use only once the list
    // is laid out.
    QTRY_VERIFY(list->isVisible());
    const QRect item = list->visualRect(list->model()->index(row, 0));
    // Item views take mouse events on their viewport, and visualRect is in the viewport's
    // coordinates too.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

} // namespace

// Drives a real BlockEditor in a shown window with simulated clicks, keys and drops, and compares
// the pattern stored in the model with what the user should get. A slot ending in _data supplies
// the rows of the test of the same name, and each row runs with a fresh window, model and
// settings.
class TestBlockEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void unreadablePatternOffersOnlyTheText();
    void ownEditsKeepTheBlocksAndTypedPatternsReadThemAgain();
    void addedTextOrGroupOpensAndGoesIfLeftEmpty_data();
    void addedTextOrGroupOpensAndGoesIfLeftEmpty();
    void addedValueComesAfterTheUsualSeparator_data();
    void addedValueComesAfterTheUsualSeparator();
    void freeGroupIsWrittenOnlyWhenValid();
    void letterCaseChoiceLeavesOneModifier_data();
    void letterCaseChoiceLeavesOneModifier();
    void arrowsStopAtTheOuterValues_data();
    void arrowsStopAtTheOuterValues();
    void dropMovesAValueOrIsRefused_data();
    void dropMovesAValueOrIsRefused();
    void chipsShowAndNameTheirBlocks_data();
    void chipsShowAndNameTheirBlocks();
    void chipsWorkFromTheKeyboard_data();
    void chipsWorkFromTheKeyboard();

private:
    // Writes the pattern into the selected template, as the template's text field does.
    void typePattern(const QString& pattern, const QString& separator = u" "_s);
    QString storedPattern() const { return m_model->selectedTemplate().pattern; }
    // The ids of the editor's blocks in order. Comparing them tells an edit that kept the blocks
    // from one that read them anew.
    QList<QUuid> ids() const;
    BlockChip* chipAt(qsizetype position) const;
    // Searches the open options panel only. With no panel open the parent is null and the run
    // stops.
    template<class T> T* panelChild(const QString& name) const { return child<T>(m_editor->options(), name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child widget, so it is valid only between init and cleanup.
    BlockEditor* m_editor = nullptr;
    int m_showTextCalls = 0;
};

void TestBlockEditor::init()
{
    // The expected labels and messages are in Italian, so the locale is set before the model and
    // the editor are built.
    QLocale::setDefault(QLocale(QLocale::Italian));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The settings file lies in a directory made for this one run, so no state passes from one
    // test to the next.
    m_settings = std::make_unique<SettingsStore>(m_dir->filePath(u"settings.ini"_s));
    m_model = makeModel(*m_settings);
    usePattern(*m_model, u"{titolo}"_s);

    m_showTextCalls = 0;
    m_window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(m_window.get());
    // The callback only counts, so a test can tell that the editor asked for the text view without
    // there being one.
    m_editor = new BlockEditor(
        m_model.get(), [this] { ++m_showTextCalls; }, m_window.get());
    layout->addWidget(m_editor);
    m_window->resize(900, 220);
    m_window->show();
    // The tests check isVisible and click at positions, which needs a window that is shown and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestBlockEditor::cleanup()
{
    // Users go before what they use: the editor in the window holds the model, the model was made
    // on the settings, and the settings file lies in the directory.
    m_window.reset();
    m_model.reset();
    m_settings.reset();
    m_dir.reset();
    QLocale::setDefault(QLocale::system());
}

void TestBlockEditor::typePattern(const QString& pattern, const QString& separator)
{
    // Starts from a copy of the selected template, so its other fields stay as they are. The
    // change goes through the model and not the editor, so to the editor it is an edit from
    // outside.
    RenameTemplate edited = m_model->selectedTemplate();
    edited.pattern = pattern;
    edited.separator = separator;
    m_model->updateTemplate(edited);
}

QList<QUuid> TestBlockEditor::ids() const
{
    QList<QUuid> list;
    for (const TemplateBlock& block : m_editor->blocks())
        list.append(block.id);
    return list;
}

// Finds the chip through the id of the block at that position, so the result follows the order of
// the blocks and not that of the widgets.
BlockChip* TestBlockEditor::chipAt(qsizetype position) const
{
    BlockChip* chip = m_editor->chip(m_editor->blocks().at(position).id);
    if (!chip)
        qFatal("no chip at %lld", static_cast<long long>(position));
    return chip;
}

void TestBlockEditor::unreadablePatternOffersOnlyTheText()
{
    // The closing brace is missing, so the pattern cannot be read as blocks.
    typePattern(u"{titolo} {anno"_s);
    QVERIFY(m_editor->isUnreadable());
    QVERIFY(m_editor->blocks().isEmpty());
    QVERIFY(child<QWidget>(m_editor, u"unreadableRow"_s)->isVisible());
    QVERIFY(!child<QWidget>(m_editor, u"editorColumn"_s)->isVisible());
    QCOMPARE(child<QLabel>(m_editor, u"unreadableMessage"_s)->text(),
        u"I blocchi tornano disponibili quando l'errore del template è corretto."_s);

    QTest::mouseClick(child<QPushButton>(m_editor, u"showText"_s), Qt::LeftButton);
    QCOMPARE(m_showTextCalls, 1);

    typePattern(u"{titolo} {anno}"_s);
    QVERIFY(!m_editor->isUnreadable());
    QVERIFY(!child<QWidget>(m_editor, u"unreadableRow"_s)->isVisible());
    QVERIFY(child<QWidget>(m_editor, u"editorColumn"_s)->isVisible());
    // Two values and the space between them, which is a block of its own.
    QCOMPARE(m_editor->blocks().size(), 3);
    QVERIFY(chipAt(2)->isVisible());
    QCOMPARE(shownText(chipAt(2)), u"anno"_s);
}

void TestBlockEditor::ownEditsKeepTheBlocksAndTypedPatternsReadThemAgain()
{
    typePattern(u"{titolo} {anno}"_s);
    const QList<QUuid> before = ids();

    clickChip(chipAt(0));
    QCOMPARE(m_editor->editing(), before.at(0));
    // A QPointer turns null when its widget is deleted, which shows whether the panel was rebuilt
    // while typing.
    const QPointer<QLineEdit> prefix = panelChild<QLineEdit>(u"optionPrefix"_s);
    QTest::keyClicks(prefix, u"x "_s);
    // A value with a prefix is written as a group around both, while the plain value next to it
    // stays bare.
    QCOMPARE(storedPattern(), u"<x {titolo}> {anno}"_s);
    QCOMPARE(ids(), before);
    // Every keystroke was written back, and the field the user types in is still the same one.
    QVERIFY(prefix);
    QCOMPARE(prefix->text(), u"x "_s);
    // Had the text been set again after the write, the cursor could have moved and the next key
    // would land in the wrong place.
    QCOMPARE(prefix->cursorPosition(), 2);
    QCOMPARE(shownText(chipAt(0)), u"x␣titolo"_s);

    QTest::keyClick(prefix, Qt::Key_Escape);
    QVERIFY(!m_editor->editing());
    QVERIFY(!m_editor->options());

    typePattern(u"{anno} {titolo}"_s);
    QCOMPARE(m_editor->blocks().size(), 3);
    // A pattern from outside is read from scratch, so even values that were there before come back
    // as new blocks.
    for (const QUuid& id : ids())
        QVERIFY(!before.contains(id));
    QCOMPARE(shownText(chipAt(0)), u"anno"_s);
}

void TestBlockEditor::addedTextOrGroupOpensAndGoesIfLeftEmpty_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whileOpen");
    QTest::addColumn<QString>("afterClosing");

    // An empty text block writes nothing, so the pattern is the same while the panel is open and
    // after it closes.
    QTest::newRow("a fixed text left empty goes away")
        << u"addText"_s << u"optionText"_s << QString() << u"{titolo}"_s << u"{titolo}"_s;
    QTest::newRow("a fixed text written in stays")
        << u"addText"_s << u"optionText"_s << u" - "_s << u"{titolo} - "_s << u"{titolo} - "_s;
    // An empty group is written as <> while it is open, after the separator that was added with
    // it. Closing has to take both away, or a space would be left at the end.
    QTest::newRow("a free group left empty goes away with its separator")
        << u"addCustom"_s << u"optionContent"_s << QString() << u"{titolo} <>"_s << u"{titolo}"_s;
    QTest::newRow("a free group written in stays")
        << u"addCustom"_s << u"optionContent"_s << u"S{stagione}E{episodio}"_s << u"{titolo} <S{stagione}E{episodio}>"_s
        << u"{titolo} <S{stagione}E{episodio}>"_s;
}

void TestBlockEditor::addedTextOrGroupOpensAndGoesIfLeftEmpty()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, whileOpen);
    QFETCH(QString, afterClosing);

    QTest::mouseClick(child<QToolButton>(m_editor, button), Qt::LeftButton);
    // A new block is added at the end, so the last one is the one just made.
    const QUuid added = m_editor->blocks().last().id;
    QCOMPARE(m_editor->editing(), added);
    QVERIFY(m_editor->options());
    QVERIFY(m_editor->options()->isVisible());
    QVERIFY(chipAt(m_editor->blocks().size() - 1)->isEditing());

    QLineEdit* edit = panelChild<QLineEdit>(field);
    QTest::keyClicks(edit, typed);
    QCOMPARE(storedPattern(), whileOpen);

    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!m_editor->editing());
    QVERIFY(!m_editor->options());
    QCOMPARE(storedPattern(), afterClosing);
    // The editor's own blocks have to agree with the stored pattern, not just the text in the
    // model.
    QCOMPARE(TemplateBlock::pattern(m_editor->blocks(), TemplateLanguage::current()), afterClosing);
    // The same block survives when something was typed, and is gone when nothing was.
    QCOMPARE(ids().contains(added), !typed.isEmpty());
}

void TestBlockEditor::addedValueComesAfterTheUsualSeparator_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("added");

    // The underscore between the two values wins over the space set in the template. The two added
    // blocks are that separator and the value.
    QTest::newRow("after values the separator the pattern uses comes first")
        << u"{titolo}_{hdr}"_s << u" "_s << u"{titolo}_{hdr}_{anno}"_s << 2;
    QTest::newRow("after a lone value the template's separator comes first")
        << u"{titolo}"_s << u" "_s << u"{titolo} {anno}"_s << 2;
    // Without a separator the value is the only new block, hence 1.
    QTest::newRow("an empty template separator puts none") << u"{titolo}"_s << QString() << u"{titolo}{anno}"_s << 1;
}

void TestBlockEditor::addedValueComesAfterTheUsualSeparator()
{
    QFETCH(QString, pattern);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QFETCH(int, added);

    typePattern(pattern, separator);
    const QList<QUuid> before = ids();
    QTest::mouseClick(child<QToolButton>(m_editor, u"add-anno"_s), Qt::LeftButton);

    QCOMPARE(storedPattern(), expected);
    QCOMPARE(m_editor->blocks().size(), before.size() + added);
    // The blocks that were there keep both their ids and their places; the addition only extends
    // the list.
    QCOMPARE(ids().mid(0, before.size()), before);
    const TemplateBlock::Value anno = m_editor->blocks().last().content.value;
    // The new value is bare, with no modifiers, prefix or suffix.
    QCOMPARE(anno, (TemplateBlock::Value{MediaField::anno, {}, {}, {}}));
    // A value is complete as it is added: no panel opens for it.
    QVERIFY(!m_editor->editing());
    QVERIFY(!m_editor->options());
}

void TestBlockEditor::freeGroupIsWrittenOnlyWhenValid()
{
    QTest::mouseClick(child<QToolButton>(m_editor, u"addCustom"_s), Qt::LeftButton);
    // The empty group is valid and is stored at once, after the space that separates it from the
    // title.
    QCOMPARE(storedPattern(), u"{titolo} <>"_s);
    QLineEdit* content = panelChild<QLineEdit>(u"optionContent"_s);
    QLabel* note = panelChild<QLabel>(u"optionNote"_s);

    // Pasted in one go.
    content->insert(u"a><b"_s);
    QCOMPARE(m_editor->options()->draftError(), TemplateError(TemplateError::Case::unexpectedGroupEnd).message());
    QCOMPARE(note->text(), u"C'è un > senza il suo <."_s);
    QCOMPARE(note->palette().color(QPalette::WindowText), AppStyle::red(m_editor->options()->palette()));
    // The invalid draft stays in the field, while the template keeps the last valid content.
    QCOMPARE(storedPattern(), u"{titolo} <>"_s);

    content->selectAll();
    // Replaces the selection, so the invalid draft is gone and the new text is judged by itself.
    content->insert(u"S{stagione}E{episodio}"_s);
    QVERIFY(!m_editor->options()->draftError());
    QVERIFY(note->text().startsWith(u"Si scrive come un template"_s));
    QCOMPARE(note->palette().color(QPalette::WindowText), AppStyle::secondary(m_editor->options()->palette()));
    QCOMPARE(storedPattern(), u"{titolo} <S{stagione}E{episodio}>"_s);
    // Position 2 is the group: the title is 0 and the space 1.
    QCOMPARE(shownText(chipAt(2)), u"S{stagione}E{episodio}"_s);
}

void TestBlockEditor::letterCaseChoiceLeavesOneModifier_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("shown");

    // The two letters after the title in the shown text are the chip's badge, which displays the
    // chosen letter case. The last row has no badge, as no modifier is left.
    QTest::newRow("upper case replaces both modifiers") << u"MAIUSCOLO"_s << u"{titolo:maiuscolo}"_s << u"titoloAB"_s;
    QTest::newRow("lower case keeps only itself") << u"minuscolo"_s << u"{titolo:minuscolo}"_s << u"titoloab"_s;
    QTest::newRow("as it is drops every modifier") << u"Com'è"_s << u"{titolo}"_s << u"titolo"_s;
}

void TestBlockEditor::letterCaseChoiceLeavesOneModifier()
{
    QFETCH(QString, choice);
    QFETCH(QString, expected);
    QFETCH(QString, shown);

    // Two letter case modifiers in a row, which the picker cannot produce itself. Badge and picker
    // both show the last one.
    typePattern(u"{titolo:minuscolo:iniziali}"_s);
    QCOMPARE(shownText(chipAt(0)), u"titoloAb"_s);
    clickChip(chipAt(0));
    QComboBox* letterCase = panelChild<QComboBox>(u"optionCase"_s);
    QCOMPARE(letterCase->currentText(), u"Iniziali Maiuscole"_s);

    choose(letterCase, choice);
    QCOMPARE(storedPattern(), expected);
    QCOMPARE(shownText(chipAt(0)), shown);
    // The picker found before the choice is still in use here: writing the choice to the template
    // must not rebuild the panel.
    QCOMPARE(letterCase->currentText(), choice);
}

// The columns back and forward say which arrows are enabled at the start. The offset is the
// direction then clicked, with 0 for none.
void TestBlockEditor::arrowsStopAtTheOuterValues_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("shifted");

    // The blocks are _, titolo, - and anno. Shifting titolo forward swaps it with anno, from
    // position 1 to 3, and both texts stay where they are.
    QTest::newRow("the first value after a leading text cannot go back")
        << u"_{titolo}-{anno}"_s << 1 << false << true << +1 << u"_{anno}-{titolo}"_s;
    QTest::newRow("the last value before a trailing text cannot go forward")
        << u"{titolo}-{anno}_"_s << 2 << true << false << -1 << u"{anno}-{titolo}_"_s;
    // Brackets are fixed texts, not places to move to, so a value between them has no neighbour on
    // either side.
    QTest::newRow("a lone value between texts goes nowhere")
        << u"[{titolo}]"_s << 1 << false << false << 0 << QString();
    // Positions count the spaces too, so the group is at 2 and changes places with hdr at 4.
    QTest::newRow("a free group in the middle goes both ways")
        << u"{titolo} <S{stagione}E{episodio}> {hdr}"_s << 2 << true << true << +1
        << u"{titolo} {hdr} <S{stagione}E{episodio}>"_s;
}

void TestBlockEditor::arrowsStopAtTheOuterValues()
{
    QFETCH(QString, pattern);
    QFETCH(int, position);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    QFETCH(int, offset);
    QFETCH(QString, shifted);

    typePattern(pattern);
    const QUuid id = m_editor->blocks().at(position).id;
    clickChip(chipAt(position));
    QCOMPARE(panelChild<QToolButton>(u"shiftBack"_s)->isEnabled(), back);
    QCOMPARE(panelChild<QToolButton>(u"shiftForward"_s)->isEnabled(), forward);
    // Both arrows are disabled in this row, so there is nothing to click.
    if (offset == 0)
        return;

    QTest::mouseClick(panelChild<QToolButton>(offset < 0 ? u"shiftBack"_s : u"shiftForward"_s), Qt::LeftButton);
    QCOMPARE(storedPattern(), shifted);
    // The panel stays open on the moved block, its arrows now seen from the new place.
    QCOMPARE(m_editor->editing(), id);
    // The value it has just passed now lies on the other side, so the opposite arrow must work.
    QCOMPARE(panelChild<QToolButton>(offset < 0 ? u"shiftForward"_s : u"shiftBack"_s)->isEnabled(), true);
}

void TestBlockEditor::dropMovesAValueOrIsRefused_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("dragged"); // position of the dragged block, or -1 to drop the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("expected");

    const QString unchanged = u"{titolo} {anno} {hdr}"_s;
    // Positions 0, 2 and 4 are the values, 1 and 3 the spaces. Dragging 4 onto 0 moves hdr to the
    // front and the others one place on, while the spaces stay.
    QTest::newRow("a value dropped on the first takes its place")
        << 0 << 4 << QString() << true << u"{hdr} {titolo} {anno}"_s;
    QTest::newRow("a value dropped on the last takes its place")
        << 4 << 0 << QString() << true << u"{anno} {hdr} {titolo}"_s;
    QTest::newRow("a text that is no id is refused") << 0 << -1 << u"anno"_s << false << unchanged;
    // Well formed as an id, so it is refused for matching no block and not for its shape.
    QTest::newRow("an id of no block is refused")
        << 0 << -1 << QUuid::createUuid().toString(QUuid::WithoutBraces) << false << unchanged;
    QTest::newRow("a chip's own id is refused") << 2 << 2 << QString() << false << unchanged;
    // The drag is accepted, as it comes from another chip, but dropping on a text moves nothing.
    QTest::newRow("a fixed text keeps its place") << 1 << 0 << QString() << true << unchanged;
}

void TestBlockEditor::dropMovesAValueOrIsRefused()
{
    QFETCH(int, target);
    QFETCH(int, dragged);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, expected);

    typePattern(u"{titolo} {anno} {hdr}"_s);
    const QList<QUuid> before = ids();
    QMimeData data;
    // Chips are dragged as plain text that holds the block's id without braces.
    data.setText(dragged >= 0 ? before.at(dragged).toString(QUuid::WithoutBraces) : text);
    BlockChip* chip = chipAt(target);
    const QPoint at = chip->rect().center();

    // The events are built by hand and sent straight to the chip, so no real drag with its own
    // event loop is needed.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chip, &enter);
    // Only another chip's drag is taken in the first place.
    QCOMPARE(enter.isAccepted(), accepted);
    // Sent even when the enter event was refused, so the drop handler has to turn down bad data by
    // itself.
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chip, &drop);

    QCOMPARE(drop.isAccepted(), accepted);
    QCOMPARE(storedPattern(), expected);
    const QList<QUuid> after = ids();
    // Compared as sets, since a move changes the order: no id may disappear and no new one appear.
    QCOMPARE(QSet<QUuid>(after.cbegin(), after.cend()), QSet<QUuid>(before.cbegin(), before.cend()));
}

void TestBlockEditor::chipsShowAndNameTheirBlocks_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("removeName"); // empty: no remove button

    // Spaces are drawn as ␣ on the chip, where they would be hard to see, but the name for
    // assistive tools keeps them plain.
    QTest::newRow("a fixed text shows its spaces and is named by its text")
        << u"{titolo} - {anno}"_s << 1 << u"␣-␣"_s << u"Testo « - »"_s << QString();
    QTest::newRow("a value is named by its field")
        << u"{titolo}"_s << 0 << u"titolo"_s << u"Sezione titolo"_s << u"Togli titolo"_s;
    // The group around the value becomes its prefix and suffix, so the whole pattern is a single
    // block at position 0.
    QTest::newRow("a value shows the text around it and its letter case")
        << u"<( {anno:maiuscolo} )>"_s << 0 << u"(␣annoAB␣)"_s << u"Sezione anno"_s << u"Togli anno"_s;
    QTest::newRow("a free group is named by its text with plain spaces")
        << u"<{stagione} {episodio}>"_s << 0 << u"{stagione}␣{episodio}"_s << u"Sezione {stagione} {episodio}"_s
        << u"Togli {stagione} {episodio}"_s;
    // An empty group has no text to show or be named by, so a fixed description takes its place in
    // all three.
    QTest::newRow("an empty free group is called by what it is")
        << u"{titolo}<>"_s << 1 << u"blocco libero"_s << u"Sezione blocco libero"_s << u"Togli blocco libero"_s;
}

void TestBlockEditor::chipsShowAndNameTheirBlocks()
{
    QFETCH(QString, pattern);
    QFETCH(int, position);
    QFETCH(QString, shown);
    QFETCH(QString, name);
    QFETCH(QString, removeName);

    typePattern(pattern);
    BlockChip* chip = chipAt(position);
    QCOMPARE(shownText(chip), shown);
    QCOMPARE(chip->accessibleName(), name);
    // Asks through the accessibility interface, as a screen reader does, and not just through the
    // widget's properties.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chip);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QAccessibleInterface* remove = QAccessible::queryAccessibleInterface(child<QToolButton>(chip, u"chipRemove"_s));
    // The button exists on every chip tested here and is merely hidden on a fixed text, so it is
    // its state that is checked.
    QCOMPARE(remove->state().invisible, removeName.isEmpty());
    if (!removeName.isEmpty())
        QCOMPARE(remove->text(QAccessible::Name), removeName);
}

void TestBlockEditor::chipsWorkFromTheKeyboard_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Enter opens the options") << 2 << int(Qt::Key_Return) << true << u"{titolo} {anno}"_s;
    QTest::newRow("Space opens the options") << 2 << int(Qt::Key_Space) << true << u"{titolo} {anno}"_s;
    // The space beside the removed value goes with it, or the pattern would end in a blank. The
    // next row shows the same at the start.
    QTest::newRow("Delete removes a value") << 2 << int(Qt::Key_Delete) << false << u"{titolo}"_s;
    QTest::newRow("Backspace removes a value") << 0 << int(Qt::Key_Backspace) << false << u"{anno}"_s;
    // Key and position are valid, but a text is not removed this way, so the pattern stays whole.
    QTest::newRow("Delete leaves a fixed text to its panel")
        << 1 << int(Qt::Key_Delete) << false << u"{titolo} {anno}"_s;
}

void TestBlockEditor::chipsWorkFromTheKeyboard()
{
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(bool, opens);
    QFETCH(QString, expected);

    typePattern(u"{titolo} {anno}"_s);
    m_window->activateWindow();
    // Keyboard focus is given only in an active window, and becoming active may take a moment.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Tab goes from chip to chip in the order of the blocks.
    chipAt(0)->setFocus(Qt::TabFocusReason);
    // Each key goes to the widget that has the focus at that moment, as the focus moves with every
    // step. Two steps from the title pass the space and reach anno.
    for (int step = 0; step < position; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    BlockChip* chip = chipAt(position);
    QCOMPARE(QApplication::focusWidget(), chip);
    // Copied before the key is pressed, as the chip may be gone afterwards.
    const QUuid id = chip->block().id;

    QTest::keyClick(chip, Qt::Key(key));
    QCOMPARE(storedPattern(), expected);
    QCOMPARE(m_editor->editing().has_value(), opens);
    if (!opens)
        return;
    QCOMPARE(m_editor->editing(), id);
    QVERIFY(m_editor->options()->isVisible());
    // Escape has to close the panel from a picker too, not only from the text fields used in the
    // other tests.
    QTest::keyClick(panelChild<QComboBox>(u"optionField"_s), Qt::Key_Escape);
    QVERIFY(!m_editor->editing());
    QVERIFY(!m_editor->options());
}

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBlockEditor)
#include "tst_blockeditor.moc"
