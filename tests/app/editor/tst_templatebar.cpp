// SPDX-License-Identifier: GPL-3.0-or-later

#include "blockeditor.h"
#include "modeltesting.h"
#include "templatebar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Drives a TemplateBar through its child widgets and checks that each action arrives in the model,
// and for some of them in the settings as well. A test first stores the preferences or templates
// it needs, then calls makeBar, and usually gives the model a known pattern with usePattern.
// Children are found by object name and many expected texts are Italian, so those names and init's
// locale are part of what the tests rely on. init gives every test new settings in a new temporary
// directory.
class TestTemplateBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fieldButtonInsertsAtTheCaret();
    void wrapButtonPutsTheSelectionInAGroup();
    void withoutSelectionButtonsAppend_data();
    void withoutSelectionButtonsAppend();
    void typingStoresThePatternAtOnce();
    void whatEachEditorShows();
    void storedEditorPreference_data();
    void storedEditorPreference();
    void unreadableBlocksOfferTheText();
    void deleteNeedsTwoTemplates();
    void renamingTrimsTheName_data();
    void renamingTrimsTheName();
    void renameDialog();
    void pickerAndOptions();
    void previewAndError();

private:
    void makeBar();
    // The result is nullptr if no tool button in the bar has this object name.
    QToolButton* button(const QString& name) const { return m_bar->findChild<QToolButton*>(name); }
    void placeCursor(int start, int end);
    // Reads the model and not the text field, so a comparison proves that an edit got past the
    // widget.
    QString pattern() const { return m_model->selectedTemplate().pattern; }

    // Members are destroyed in reverse order, so the order here matters: the bar goes before the
    // model and settings it points to, and the settings go before the directory that holds their
    // file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<TemplateBar> m_bar;
};

void TestTemplateBar::init()
{
    // The locale is set before makeBar creates any widget, because the tests compare Italian
    // labels such as "spazio".
    QLocale::setDefault(QLocale(QLocale::Italian));
    m_dir = std::make_unique<QTemporaryDir>();
    // With a file of its own, a test never sees the editor choice or the templates that another
    // test stored.
    m_settings = std::make_unique<SettingsStore>(m_dir->filePath(u"tramello.ini"_s));
}

void TestTemplateBar::cleanup()
{
    // The bar was built with a plain pointer to the model, so it has to go first. The default
    // locale is process-wide and is put back last.
    m_bar.reset();
    m_model.reset();
    QLocale::setDefault(QLocale::system());
}

// Each test calls this itself instead of init, since some must write to the settings before the
// model and the bar are built from them.
void TestTemplateBar::makeBar()
{
    m_model = makeModel(*m_settings);
    m_bar = std::make_unique<TemplateBar>(m_model.get(), m_settings.get());
    m_bar->resize(1000, 300);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

// The first setPosition moves caret and anchor to start, the second moves only the caret, so equal
// arguments give a caret without a selection. textCursor() returns a copy, which is why the cursor
// has to be set on the field again.
void TestTemplateBar::placeCursor(int start, int end)
{
    QTextCursor cursor = m_bar->patternField()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_bar->patternField()->setTextCursor(cursor);
}

void TestTemplateBar::fieldButtonInsertsAtTheCaret()
{
    m_settings->setTemplateEditor(u"text"_s);
    makeBar();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    // "{titolo}" has 8 characters, so 8 is right behind it. The inserted "{anno}" adds 6, which
    // puts the caret at 14, still before the group.
    placeCursor(8, 8);
    QTest::mouseClick(button(u"insert-anno"_s), Qt::LeftButton);
    QCOMPARE(pattern(), u"{titolo}{anno}< ({anno})>"_s);
    QCOMPARE(m_bar->patternField()->toPlainText(), pattern());
    QCOMPARE(m_bar->patternField()->textCursor().position(), 14);

    // The next press goes where the caret went.
    QTest::mouseClick(button(u"insert-stagione"_s), Qt::LeftButton);
    QCOMPARE(pattern(), u"{titolo}{anno}{stagione}< ({anno})>"_s);
}

void TestTemplateBar::wrapButtonPutsTheSelectionInAGroup()
{
    m_settings->setTemplateEditor(u"text"_s);
    makeBar();
    usePattern(*m_model, u"{titolo} ({anno})"_s);
    // Positions 8 to 17 cover " ({anno})", 9 characters with the leading space. The two angle
    // brackets make it 11, so the caret ends behind ">" at 8 + 11 = 19.
    placeCursor(8, 17);
    QTest::mouseClick(button(u"wrapInGroup"_s), Qt::LeftButton);
    QCOMPARE(pattern(), u"{titolo}< ({anno})>"_s);
    QCOMPARE(m_bar->patternField()->textCursor().position(), 19);

    // A caret without selected characters gets "<>" where it is.
    placeCursor(0, 0);
    QTest::mouseClick(button(u"wrapInGroup"_s), Qt::LeftButton);
    QCOMPARE(pattern(), u"<>{titolo}< ({anno})>"_s);
}

void TestTemplateBar::withoutSelectionButtonsAppend_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("no selection was ever made") << u"never"_s;
    QTest::newRow("another template was chosen since") << u"switched"_s;
    QTest::newRow("the selection is left over from a longer pattern") << u"longer"_s;
}

void TestTemplateBar::withoutSelectionButtonsAppend()
{
    QFETCH(QString, how);
    m_settings->setTemplateEditor(u"text"_s);
    makeBar();
    usePattern(*m_model, u"{titolo}"_s);
    if (how == u"switched") {
        // A caret at 0 is the telling choice: if it survived the change to another template and
        // back, "{anno}" would land before "{titolo}".
        placeCursor(0, 0);
        const QUuid first = m_model->selectedTemplateID();
        usePattern(*m_model, u"{titolo}"_s);
        m_model->selectTemplate(first);
    } else if (how == u"longer") {
        // The pattern has only 8 characters, so a selection from 2 to 40 does not fit it. It has
        // to be dropped as a whole; cutting it to 2..8 would replace or split the placeholder.
        m_bar->setSelection(TemplateBar::Selection(2, 40));
    }
    QTest::mouseClick(button(u"insert-anno"_s), Qt::LeftButton);
    QCOMPARE(pattern(), u"{titolo}{anno}"_s);
    // This press follows the insertion, so it also shows that the place for the next one moved to
    // the new end of the pattern.
    QTest::mouseClick(button(u"wrapInGroup"_s), Qt::LeftButton);
    QCOMPARE(pattern(), u"{titolo}{anno}<>"_s);
}

void TestTemplateBar::typingStoresThePatternAtOnce()
{
    m_settings->setTemplateEditor(u"text"_s);
    makeBar();
    usePattern(*m_model, u"{titolo}"_s);
    m_bar->patternField()->setFocus();
    m_bar->patternField()->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_bar->patternField(), u" {anno}"_s);
    QCOMPARE(pattern(), u"{titolo} {anno}"_s);
    // No save step comes between the typing and this check. The pattern is read back from the
    // stored JSON, where the template from usePattern is the last one.
    m_settings->sync();
    QVERIFY(RenameTemplate::fromJson(*m_settings->templates())->constLast().pattern == u"{titolo} {anno}"_s);
    // Return adds no line to a name.
    QTest::keyClick(m_bar->patternField(), Qt::Key_Return);
    QCOMPARE(pattern(), u"{titolo} {anno}"_s);
    // Return must not move the focus away either, so typing can go on.
    QVERIFY(m_bar->patternField()->hasFocus());
}

void TestTemplateBar::whatEachEditorShows()
{
    makeBar();
    // isVisibleTo tells whether a widget would show if the bar did, so the result depends on the
    // bar's own hiding and not on the state of the window.
    const auto shown
        = [this](const QString& name) { return m_bar->findChild<QWidget*>(name)->isVisibleTo(m_bar.get()); };
    QCOMPARE(m_bar->editor(), TemplateBar::Editor::blocks);
    QVERIFY(m_bar->blockEditor()->isVisibleTo(m_bar.get()));
    QVERIFY(!shown(u"fieldButtons"_s));
    QVERIFY(shown(u"templateOptions"_s));
    QVERIFY(shown(u"templatePreview"_s));

    QTest::mouseClick(button(u"textMode"_s), Qt::LeftButton);
    QCOMPARE(m_bar->editor(), TemplateBar::Editor::text);
    QVERIFY(m_bar->patternField()->isVisibleTo(m_bar.get()));
    QVERIFY(shown(u"fieldButtons"_s));
    QVERIFY(shown(u"templateOptions"_s));
    // The choice is stored as soon as the mode button is pressed, not when the bar closes.
    QCOMPARE(m_settings->templateEditor(), u"text"_s);

    // Eighteen placeholders in the interface language, then the group.
    QList<QToolButton*> buttons = m_bar->findChild<QWidget*>(u"fieldButtons"_s)->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 19);
    QCOMPARE(buttons.at(0)->text(), u"{titolo}"_s);
    QCOMPARE(buttons.at(17)->text(), u"{originale}"_s);
    QCOMPARE(buttons.at(0)->toolTip(), MediaFields::help(MediaField::titolo));
    QCOMPARE(buttons.at(18)->text(), u"<facoltativo>"_s);

    // A broken pattern: the error line shows in both editors.
    usePattern(*m_model, u"{titolo"_s);
    QVERIFY(shown(u"templateError"_s));
    QTest::mouseClick(button(u"blocksMode"_s), Qt::LeftButton);
    QVERIFY(shown(u"templateError"_s));
    QCOMPARE(m_settings->templateEditor(), u"blocks"_s);
}

void TestTemplateBar::storedEditorPreference_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("text");

    QTest::newRow("text opens the text editor") << u"text"_s << true;
    QTest::newRow("blocks opens the block editor") << u"blocks"_s << false;
    QTest::newRow("anything else opens the block editor") << u"Text"_s << false;
    // A null string stands for a setting that was never written; the test then skips
    // setTemplateEditor.
    QTest::newRow("nothing stored opens the block editor") << QString() << false;
}

void TestTemplateBar::storedEditorPreference()
{
    QFETCH(QString, stored);
    QFETCH(bool, text);
    if (!stored.isNull())
        m_settings->setTemplateEditor(stored);
    makeBar();
    QCOMPARE(m_bar->editor() == TemplateBar::Editor::text, text);
    QCOMPARE(m_bar->patternField()->isVisibleTo(m_bar.get()), text);
    // Reading it writes nothing back.
    QCOMPARE(m_settings->templateEditor(), stored.isNull() ? std::nullopt : std::optional(stored));
}

void TestTemplateBar::unreadableBlocksOfferTheText()
{
    makeBar();
    usePattern(*m_model, u"{titolo"_s);
    QVERIFY(m_bar->blockEditor()->isUnreadable());
    const QList<QPushButton*> buttons = m_bar->blockEditor()->findChildren<QPushButton*>();
    // This button is found by its visible text, so the search depends on the Italian locale set in
    // init.
    const auto showText = std::find_if(
        buttons.cbegin(), buttons.cend(), [](QPushButton* button) { return button->text() == u"Mostra il testo"_s; });
    QVERIFY(showText != buttons.cend());
    QTest::mouseClick(*showText, Qt::LeftButton);
    QCOMPARE(m_bar->editor(), TemplateBar::Editor::text);
    QCOMPARE(m_settings->templateEditor(), u"text"_s);
    QCOMPARE(m_bar->patternField()->toPlainText(), u"{titolo"_s);

    // Fixed in the text field, the blocks come back.
    m_bar->patternField()->setFocus();
    m_bar->patternField()->moveCursor(QTextCursor::End);
    // The added brace turns "{titolo" into "{titolo}". The block editor is hidden at this point,
    // yet it must follow the model, and one placeholder makes one block.
    QTest::keyClick(m_bar->patternField(), Qt::Key_BraceRight);
    QCOMPARE(pattern(), u"{titolo}"_s);
    QVERIFY(!m_bar->blockEditor()->isUnreadable());
    QCOMPARE(m_bar->blockEditor()->blocks().size(), 1);
}

void TestTemplateBar::deleteNeedsTwoTemplates()
{
    // The single template is stored before makeBar, so the model starts with exactly one and
    // deleting must be off from the beginning.
    m_settings->setTemplates(
        RenameTemplate::toJson({{QUuid::createUuid(), u"Solo"_s, u"{titolo}"_s, u" "_s, false, true}}));
    makeBar();
    // The list is taken once and its pointers are used after templates come and go, so the menu
    // has to update these actions in place; rebuilding them would leave the pointers dangling.
    const QList<QAction*> actions = m_bar->manageMenu()->actions();
    QStringList titles;
    for (QAction* action : actions)
        titles.append(action->isSeparator() ? u"-"_s : action->text());
    QCOMPARE(titles,
        (QStringList{u"Nuovo template"_s, u"Duplica"_s, u"Rinomina…"_s, u"-"_s,
            u"Aggiungi di nuovo i modelli iniziali"_s, u"-"_s, u"Elimina"_s}));
    QAction* remove = actions.constLast();
    QVERIFY(!remove->isEnabled());
    // Adding a template brings the count to 2 and turns deleting on; deleting brings it back to 1
    // and turns it off again.
    actions.at(0)->trigger();
    QCOMPARE(m_model->templates().size(), 2);
    QVERIFY(remove->isEnabled());
    remove->trigger();
    QCOMPARE(m_model->templates().size(), 1);
    QVERIFY(!remove->isEnabled());
}

void TestTemplateBar::renamingTrimsTheName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("spaces only keep the old name") << u"   "_s << u"Prova"_s;
    QTest::newRow("nothing keeps the old name") << QString() << u"Prova"_s;
    // Only the ends are trimmed: the two spaces between the words must survive, so collapsing
    // white space would fail here.
    QTest::newRow("spaces and tabs at the ends go, inner spaces stay") << u" \tSerie  TV\t "_s << u"Serie  TV"_s;
}

void TestTemplateBar::renamingTrimsTheName()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    makeBar();
    usePattern(*m_model, u"{titolo}"_s);
    // Goes straight to confirmRename without opening the dialog. The template from usePattern is
    // called "Prova", which is the name an empty or blank input has to keep.
    m_bar->confirmRename(typed);
    QCOMPARE(m_model->selectedTemplate().name, stored);
}

void TestTemplateBar::renameDialog()
{
    makeBar();
    usePattern(*m_model, u"{titolo}"_s);
    m_bar->renameSelectedTemplate();
    auto* dialog = m_bar->findChild<QDialog*>(u"renameTemplateDialog"_s);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"Rinomina il template"_s);
    auto* name = dialog->findChild<QLineEdit*>(u"templateName"_s);
    QCOMPARE(name->text(), u"Prova"_s);
    name->setText(u"  Film  "_s);
    // Confirming trims "  Film  " to "Film", and both the model and the picker must show the new
    // name.
    dialog->findChild<QPushButton*>(u"confirmRename"_s)->click();
    QCOMPARE(m_model->selectedTemplate().name, u"Film"_s);
    QCOMPARE(m_bar->findChild<QComboBox*>(u"templatePicker"_s)->currentText(), u"Film"_s);

    m_bar->renameSelectedTemplate();
    dialog = m_bar->findChild<QDialog*>(u"renameTemplateDialog"_s);
    QTRY_VERIFY(dialog);
    dialog->findChild<QLineEdit*>(u"templateName"_s)->setText(u"Altro"_s);
    // Cancelling drops the typed "Altro", so the name from the first round stays.
    dialog->findChild<QPushButton*>(u"cancelRename"_s)->click();
    QCOMPARE(m_model->selectedTemplate().name, u"Film"_s);
}

void TestTemplateBar::pickerAndOptions()
{
    makeBar();
    auto* picker = m_bar->findChild<QComboBox*>(u"templatePicker"_s);
    QCOMPARE(picker->count(), 3);
    QCOMPARE(picker->itemText(1), m_model->templates().at(1).name);
    picker->setCurrentIndex(1);
    // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so the
    // test sends the signal itself.
    Q_EMIT picker->activated(1);
    QCOMPARE(m_model->selectedTemplateID(), m_model->templates().at(1).id);

    QTest::mouseClick(button(u"separator-1"_s), Qt::LeftButton);
    QCOMPARE(m_model->selectedTemplate().separator, u"."_s);
    QVERIFY(button(u"separator-1"_s)->isChecked());
    QVERIFY(!button(u"separator-3"_s)->isChecked());
    QCOMPARE(button(u"separator-3"_s)->text(), u"spazio"_s);
    // The button reads "spazio", but the separator stored in the template is a real space.
    QTest::mouseClick(button(u"separator-3"_s), Qt::LeftButton);
    QCOMPARE(m_model->selectedTemplate().separator, u" "_s);

    auto* clean = m_bar->findChild<QCheckBox*>(u"cleanTitle"_s);
    // The check box is compared with its earlier state, so the test holds whatever the template
    // starts with.
    const bool wasClean = m_model->selectedTemplate().cleanTitle;
    clean->click();
    QCOMPARE(m_model->selectedTemplate().cleanTitle, !wasClean);
    auto* lower = m_bar->findChild<QCheckBox*>(u"lowercaseExtension"_s);
    const bool wasLower = m_model->selectedTemplate().lowercaseExtension;
    lower->click();
    QCOMPARE(m_model->selectedTemplate().lowercaseExtension, !wasLower);

    // A separator the segments do not offer selects none of them.
    RenameTemplate other = m_model->selectedTemplate();
    // This change goes through the model and not through a button, so the segments must follow the
    // model and uncheck the space chosen above. Unlike a click, it can leave all four unchecked.
    other.separator = u"+"_s;
    m_model->updateTemplate(other);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!button(u"separator-%1"_s.arg(i))->isChecked());
}

void TestTemplateBar::previewAndError()
{
    makeBar();
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);
    auto* preview = m_bar->findChild<QLabel*>(u"samplePreview"_s);
    // The sample name has a year, so the optional group is kept with its space and parentheses,
    // and the file extension follows the pattern's result.
    QCOMPARE(preview->toolTip(), u"Il Faro-Fantasma (2021).mkv"_s);
    QCOMPARE(m_bar->findChild<QLabel*>(u"sampleName"_s)->toolTip(), AppModel::sampleFileName());
    QVERIFY(!m_bar->findChild<QWidget*>(u"templateError"_s)->isVisibleTo(m_bar.get()));

    RenameTemplate broken = m_model->selectedTemplate();
    // A ">" without an opening "<" breaks the pattern. The preview then shows a dash instead of an
    // old name, and the error line repeats the model's own message.
    broken.pattern = u"{titolo}>"_s;
    m_model->updateTemplate(broken);
    QCOMPARE(preview->toolTip(), u"\u2014"_s);
    QVERIFY(m_bar->findChild<QWidget*>(u"templateError"_s)->isVisibleTo(m_bar.get()));
    QCOMPARE(m_bar->findChild<QLabel*>(u"templateErrorText"_s)->text(), *m_model->templateError());
}

QTEST_MAIN(TestTemplateBar)
#include "tst_templatebar.moc"
