// SPDX-License-Identifier: GPL-3.0-or-later

#include "modeltesting.h"
#include "settingsstore.h"
#include "settingsview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Checks the settings view against a real settings store kept in a temporary file. The tests drive
// the view's own widgets, found by object name, then read the result back from the store, the
// restart note or the model. Most of them depend on three inputs of the view: the stored
// preference, the language in use and the system's list of languages. The note is expected when
// the language that the choice leads to differs from the one in use. The last test also passes a
// model, to check that view, store and model stay in step.
class TestSettingsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row, so no preference carries over from one to the
    // next.
    void init();

    void storedPreferenceSetsThePicker_data();
    void storedPreferenceSetsThePicker();
    void choosingWritesThePreferenceAndShowsTheNote();
    void systemLanguageDecidesWithoutAChoice_data();
    void systemLanguageDecidesWithoutAChoice();
    void restartNow();
    void companionsSettingAppliesAtOnce();

private:
    // Lookups go by object name, so renaming the widget in the view breaks these tests.
    QComboBox* picker(SettingsView& view) { return view.findChild<QComboBox*>(u"languagePicker"_s); }
    // Asks whether the note would show if the view were shown, so the answer does not depend on
    // the window being on screen.
    bool noteShown(SettingsView& view) { return view.findChild<QWidget*>(u"restartNote"_s)->isVisibleTo(&view); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
};

void TestSettingsView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<SettingsStore>(m_dir->filePath(u"tramello.ini"_s));
}

void TestSettingsView::storedPreferenceSetsThePicker_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("nothing stored") << QString() << u"Lingua del sistema"_s;
    QTest::newRow("a code") << u"de"_s << u"Deutsch"_s;
    // A region is dropped when only the plain language is offered: en-GB selects English. With
    // pt-BR no entry matches, so the picker falls back to the system entry.
    QTest::newRow("a regional English") << u"en-GB"_s << u"English"_s;
    QTest::newRow("a language not offered") << u"pt-BR"_s << u"Lingua del sistema"_s;
}

void TestSettingsView::storedPreferenceSetsThePicker()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // An empty column means that nothing is written, so language() must still be nullopt at the
    // end and not an empty string.
    if (!stored.isEmpty())
        m_settings->setLanguage(stored);
    SettingsView view(m_settings.get(), u"it"_s, {u"it-IT"_s}, {});
    QCOMPARE(picker(view)->currentText(), shown);
    // Showing the window writes nothing.
    QCOMPARE(m_settings->language(), stored.isEmpty() ? std::nullopt : std::optional(stored));
}

void TestSettingsView::choosingWritesThePreferenceAndShowsTheNote()
{
    // Italian is the language in use and also what the system asks for, so both the Italian entry
    // and the system entry need no restart.
    SettingsView view(m_settings.get(), u"it"_s, {u"it-IT"_s, u"it"_s}, {});
    view.show();
    QVERIFY(!noteShown(view));
    // The count includes the system entry at index 0, so offering another language changes this
    // number.
    QCOMPARE(picker(view)->count(), 7);

    picker(view)->setCurrentIndex(picker(view)->findText(u"English"_s));
    QCOMPARE(m_settings->language(), u"en"_s);
    QVERIFY(noteShown(view));
    QVERIFY(view.findChild<QPushButton*>(u"restartNow"_s)->isVisibleTo(&view));

    // Going back to the language in use hides the note, although the preference is now stored
    // explicitly.
    picker(view)->setCurrentIndex(picker(view)->findText(u"Italiano"_s));
    QCOMPARE(m_settings->language(), u"it"_s);
    QVERIFY(!noteShown(view));

    // The system entry removes the stored preference instead of storing a code, hence nullopt.
    picker(view)->setCurrentIndex(0);
    QCOMPARE(m_settings->language(), std::nullopt);
    QVERIFY(!noteShown(view));
}

void TestSettingsView::systemLanguageDecidesWithoutAChoice_data()
{
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("inUse");
    QTest::addColumn<bool>("note");

    QTest::newRow("the system's language is the one in use") << QStringList{u"fr-FR"_s, u"fr"_s} << u"fr"_s << false;
    // The list is searched in order: pt-BR is skipped, es-ES gives es, and that equals the
    // language in use, so no note.
    QTest::newRow("the first language the interface speaks") << QStringList{u"pt-BR"_s, u"es-ES"_s} << u"es"_s << false;
    QTest::newRow("no language the interface speaks gives English") << QStringList{u"ja-JP"_s} << u"en"_s << false;
    // The system now leads to de while the interface runs in it, so the note appears without any
    // choice made.
    QTest::newRow("the system changed since the start") << QStringList{u"de-DE"_s} << u"it"_s << true;
}

void TestSettingsView::systemLanguageDecidesWithoutAChoice()
{
    QFETCH(QStringList, system);
    QFETCH(QString, inUse);
    QFETCH(bool, note);
    SettingsView view(m_settings.get(), inUse, system, {});
    view.show();
    QCOMPARE(noteShown(view), note);
}

void TestSettingsView::restartNow()
{
    int restarts = 0;
    SettingsView view(m_settings.get(), u"it"_s, {u"it-IT"_s}, [&] { ++restarts; });
    view.show();
    // A language other than the one in use has to be chosen first, since that is what brings up
    // the note holding the button.
    picker(view)->setCurrentIndex(picker(view)->findText(u"Español"_s));
    QTest::mouseClick(view.findChild<QPushButton*>(u"restartNow"_s), Qt::LeftButton);
    QCOMPARE(restarts, 1);
}

void TestSettingsView::companionsSettingAppliesAtOnce()
{
    const QString text = u"Rinomina anche i file associati (sottotitoli, .nfo, immagini)"_s;
    {
        // Without a model the preference alone is written.
        SettingsView view(m_settings.get(), u"it"_s, {u"it-IT"_s}, {});
        auto* box = view.findChild<QCheckBox*>(u"renameCompanions"_s);
        QCOMPARE(box->accessibleName(), text);
        QCOMPARE(view.findChild<QLabel*>(u"renameCompanionsLabel"_s)->text(), text);
        QVERIFY(box->isChecked());
        box->setChecked(false);
        QVERIFY(!m_settings->renamesCompanions());
        // Besides testing the other direction, this leaves the preference on, which the second
        // half relies on for its checked box and its one companion.
        box->setChecked(true);
        QVERIFY(m_settings->renamesCompanions());
    }

    QTemporaryDir videos;
    QVERIFY(videos.isValid());
    // The two names differ only in their extension, so the subtitle is counted as the video's
    // companion.
    touch(QDir(videos.path()), u"Film.2021.mkv"_s);
    touch(QDir(videos.path()), u"Film.2021.srt"_s);
    auto model = makeModel(*m_settings);
    addAndWait(*model, {videos.path()});
    QCOMPARE(model->items().at(0).companions.size(), 1);
    SettingsView view(m_settings.get(), u"it"_s, {u"it-IT"_s}, {}, model.get());
    view.show();
    auto* box = view.findChild<QCheckBox*>(u"renameCompanions"_s);
    QVERIFY(box->isVisibleTo(&view));
    QVERIFY(box->isChecked());
    // The text wraps inside the window, and a click on it toggles the box.
    auto* label = view.findChild<QLabel*>(u"renameCompanionsLabel"_s);
    QVERIFY(label->wordWrap());
    // Maps the label's right edge into the view's coordinates: a label starting at x = 40 and 300
    // wide ends at 340, which must not exceed the view's width.
    QVERIFY(label->mapTo(&view, QPoint(label->width(), 0)).x() <= view.width());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!model->renamesCompanions());
    QVERIFY(!m_settings->renamesCompanions());
    // The companions go from the item already listed, without adding the files again.
    QVERIFY(model->items().at(0).companions.isEmpty());
    // The opposite direction: a change made on the model must reach the box and bring the
    // companion back.
    model->setRenamesCompanions(true);
    QVERIFY(box->isChecked());
    QCOMPARE(model->items().at(0).companions.size(), 1);
}

QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"
