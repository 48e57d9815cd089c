// SPDX-License-Identifier: GPL-3.0-or-later

#include "modeltesting.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Templates compared without their ids, which are fresh every time the initial set is made.
QList<RenameTemplate> withoutIds(QList<RenameTemplate> templates)
{
    // The list was taken by value, so the caller's templates keep their ids. With the ids all
    // null, comparing two lists compares the remaining fields and the order.
    for (RenameTemplate& renameTemplate : templates)
        renameTemplate.id = QUuid();
    return templates;
}

// Equal ids fall together in the set, so its size matches that of the list only when each template
// has an id of its own.
QSet<QUuid> idsOf(const QList<RenameTemplate>& templates)
{
    QSet<QUuid> ids;
    for (const RenameTemplate& renameTemplate : templates)
        ids.insert(renameTemplate.id);
    return ids;
}

// Each call makes a new id, so two templates with the same name and pattern are still different
// ones to the model.
RenameTemplate named(const QString& name, const QString& pattern)
{
    return {QUuid::createUuid(), name, pattern, u" "_s, false, true};
}

// Two stored templates with fixed ids, written as an English interface shows them.
const QList<RenameTemplate>& storedPair()
{
    // Built once, so the data functions and the tests see the same ids. The two entries differ in
    // separator and in both flags, which shows a field that is lost or swapped on the way through
    // JSON.
    static const QList<RenameTemplate> pair{
        {QUuid(u"6f1c2b9e-0a4d-4c3b-9e8f-1a2b3c4d5e6f"_s), u"Uno"_s, u"{title}"_s, u" "_s, false, true},
        {QUuid(u"0b7e5d42-93aa-4f0e-8c21-fedcba987654"_s), u"Due"_s, u"{year}"_s, u"."_s, true, false},
    };
    return pair;
}

} // namespace

// Checks how the model loads, edits, selects and saves its templates, with a real ini file in a
// temporary directory behind it. A test either starts from no file at all or puts entries there
// with store, then makes the model, changes it and syncs the settings before reading back what was
// written. The default locale is state shared by the whole process: it decides the language of the
// token names when a model loads its templates and when it makes a new one.
class TestModelTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartTakesTheInitialSetAndWritesNothing();
    void unusableStoredTemplatesGiveTheInitialSet_data();
    void unusableStoredTemplatesGiveTheInitialSet();
    void storedSelection_data();
    void storedSelection();
    void storedPatternsFollowTheInterfaceLanguage();
    void savingWritesBothEntries();
    void selectingTheSelectedTemplateStillSaves();
    void updatingReplacesInPlace();
    void newAndDuplicateAppendAndSelect();
    void deleting();
    void restoringAppendsTheInitialSetAgain();
    void samplePreview();

private:
    // The settings store and the raw QSettings have to open the same file, so both take its path
    // from here.
    QString settingsPath() const { return m_dir->filePath(u"tramello.ini"_s); }
    // Writes raw entries as another launch would have left them.
    void store(const QVariantMap& entries);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
};

void TestModelTemplates::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<SettingsStore>(settingsPath());
    // Patterns are re-expressed in the interface language at load: fix it.
    QLocale::setDefault(QLocale(QLocale::English));
}

// The default locale outlives the test object's members, and some tests switch it to Italian.
void TestModelTemplates::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

// The old settings store is closed before the file is written, and a new one is opened afterwards,
// so no value read earlier can hide the entries. As the old store is destroyed here, call this
// only when no model made on it is in use. Keys that are not in entries stay as the file has them.
void TestModelTemplates::store(const QVariantMap& entries)
{
    m_settings.reset();
    {
        // The inner block ends the life of this object, which writes its entries out before the
        // new store opens the file.
        QSettings raw(settingsPath(), QSettings::IniFormat);
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
            raw.setValue(entry.key(), entry.value());
    }
    m_settings = std::make_unique<SettingsStore>(settingsPath());
}

// The model is gone before the sync, so a write made while it is destroyed would be noticed as
// well. Three different ids show that the templates of the initial set can be told apart.
void TestModelTemplates::firstStartTakesTheInitialSetAndWritesNothing()
{
    {
        auto model = makeModel(*m_settings);
        QCOMPARE(withoutIds(model->templates()), withoutIds(RenameTemplate::defaults(TemplateLanguage::current())));
        QCOMPARE(idsOf(model->templates()).size(), 3);
        QCOMPARE(model->selectedTemplateID(), model->templates().constFirst().id);
        QVERIFY(!model->templateError());
    }
    m_settings->sync();
    QVERIFY(!QFileInfo::exists(settingsPath()));
}

void TestModelTemplates::unusableStoredTemplatesGiveTheInitialSet_data()
{
    // The column is a QVariant because the last row stores text where the others store bytes.
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("not JSON") << QVariant(QByteArray("[{\"id\":"));
    QTest::newRow("an empty array") << QVariant(QByteArray("[]"));
    QTest::newRow("an object instead of an array") << QVariant(QByteArray("{}"));
    // Everything but the lowercaseExtension setting is given. One incomplete element makes the
    // whole array unusable; the gap is not filled with a default.
    QTest::newRow("an element missing a key")
        << QVariant(QByteArray(R"([{"id":"8D5AE4B2-4F7C-4F53-9A3C-1B2C3D4E5F60","name":"Serie",)"
                               R"("pattern":"{titolo}","separator":" ","cleanTitle":false}])"));
    QTest::newRow("text instead of binary data") << QVariant(u"[]"_s);
}

void TestModelTemplates::unusableStoredTemplatesGiveTheInitialSet()
{
    QFETCH(QVariant, stored);
    // The stored selection is a well-formed id, but the initial set is made with fresh ids, so
    // none of its templates matches and the first one is selected.
    store({{u"templates"_s, stored}, {u"selectedTemplate"_s, u"8D5AE4B2-4F7C-4F53-9A3C-1B2C3D4E5F60"_s}});
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are kept before any model exists and compared once it is gone: falling back to the
    // initial set must leave the stored entry as it was, not write over it.
    const QByteArray before = file.readAll();
    file.close();

    {
        auto model = makeModel(*m_settings);
        QCOMPARE(withoutIds(model->templates()), withoutIds(RenameTemplate::defaults(TemplateLanguage::current())));
        QCOMPARE(model->selectedTemplateID(), model->templates().constFirst().id);
        QVERIFY(!model->message());
    }
    m_settings->sync();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestModelTemplates::storedSelection_data()
{
    // The expected value is the index in storedPair. The second template is the one asked for, so
    // 1 means the entry was understood and 0 means the model fell back to the first.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("expected");

    const QString second = storedPair().at(1).id.toString(QUuid::WithoutBraces);
    QTest::newRow("upper case") << second.toUpper() << 1;
    QTest::newRow("lower case") << second.toLower() << 1;
    QTest::newRow("not a UUID") << u"Due"_s << 0;
    // QUuid itself would read this form, so the check for the bare form has to be made separately.
    QTest::newRow("a UUID in braces is not the stored form") << u"{"_s + second + u"}"_s << 0;
    QTest::newRow("no template has it") << QUuid::createUuid().toString(QUuid::WithoutBraces) << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("trailing space") << second + u" "_s << 0;
}

void TestModelTemplates::storedSelection()
{
    QFETCH(QString, selected);
    QFETCH(int, expected);
    store({{u"templates"_s, RenameTemplate::toJson(storedPair())}, {u"selectedTemplate"_s, selected}});
    auto model = makeModel(*m_settings);
    // The patterns come back unaltered because they already use English names and init has set an
    // English interface.
    QCOMPARE(model->templates(), storedPair());
    QCOMPARE(model->selectedTemplateID(), storedPair().at(expected).id);
}

void TestModelTemplates::storedPatternsFollowTheInterfaceLanguage()
{
    // The three patterns cover one to translate, one that cannot be parsed and one already in
    // Italian.
    QList<RenameTemplate> stored{named(u"English"_s, u"{Title}< ({year})>< - {EpisodeTitle:UpperCase}>"_s),
        named(u"Broken"_s, u"{title"_s), named(u"Italian"_s, u"{titolo:maiuscolo}"_s)};
    store({{u"templates"_s, RenameTemplate::toJson(stored)}});

    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    {
        auto model = makeModel(*m_settings);
        // Token names and the format after the colon are both translated, whatever their case:
        // {EpisodeTitle:UpperCase} becomes {titoloepisodio:maiuscolo}. The literal text and the
        // angle brackets stay.
        QCOMPARE(model->templates().at(0).pattern, u"{titolo}< ({anno})>< - {titoloepisodio:maiuscolo}>"_s);
        // A pattern with an unclosed token is kept to the letter, so the user can still mend it.
        QCOMPARE(model->templates().at(1).pattern, u"{title"_s);
        QCOMPARE(model->templates().at(2).pattern, u"{titolo:maiuscolo}"_s);
        // Selecting also saves, so the Italian patterns are now the stored ones and the second
        // model below starts from them.
        model->selectTemplate(model->templates().at(1).id);
        QCOMPARE(model->templateError(), TemplateError(TemplateError::Case::unclosedToken).message());
    }
    // What was saved reads back in English in an English interface.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    auto model = makeModel(*m_settings);
    // The names return in lower case, not with the capitals first stored: translating writes the
    // standard spelling.
    QCOMPARE(model->templates().at(0).pattern, u"{title}< ({year})>< - {episodetitle:uppercase}>"_s);
    QCOMPARE(model->templates().at(2).pattern, u"{title:uppercase}"_s);
    QCOMPARE(model->selectedTemplateID(), model->templates().at(1).id);
}

void TestModelTemplates::savingWritesBothEntries()
{
    auto model = makeModel(*m_settings);
    model->selectTemplate(model->templates().at(2).id);
    m_settings->sync();

    QSettings raw(settingsPath(), QSettings::IniFormat);
    const QVariant templates = raw.value(u"templates"_s);
    // The type matters as much as the content, since text in place of binary data is not accepted
    // when loading.
    QCOMPARE(templates.typeId(), QMetaType::QByteArray);
    QCOMPARE(RenameTemplate::fromJson(templates.toByteArray()), std::optional(model->templates()));
    // The id is written in upper case without braces, although lower case is read as well.
    QCOMPARE(raw.value(u"selectedTemplate"_s).toString(),
        model->templates().at(2).id.toString(QUuid::WithoutBraces).toUpper());
    QVERIFY(raw.value(u"selectedTemplate"_s).toString().contains(QRegularExpression(u"^[0-9A-F-]{36}$"_s)));
}

// Choosing the current template again is no change of selection, so that signal stays silent, yet
// the statuses are worked out and the templates saved. The file is proof of the save, because a
// model that only starts writes none.
void TestModelTemplates::selectingTheSelectedTemplateStillSaves()
{
    auto model = makeModel(*m_settings);
    QSignalSpy selectionChanged(model.get(), &AppModel::selectedTemplateIDChanged);
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    model->selectTemplate(model->selectedTemplateID());
    QCOMPARE(selectionChanged.count(), 0);
    QCOMPARE(recomputed.count(), 1);
    m_settings->sync();
    QVERIFY(QFileInfo::exists(settingsPath()));

    // An id that no template has is ignored: the count stays at 1 and the first template remains
    // selected.
    model->selectTemplate(QUuid::createUuid());
    QCOMPARE(recomputed.count(), 1);
    QCOMPARE(model->selectedTemplateID(), model->templates().constFirst().id);
}

void TestModelTemplates::updatingReplacesInPlace()
{
    auto model = makeModel(*m_settings);
    QSignalSpy templatesChanged(model.get(), &AppModel::templatesChanged);
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);

    // An equal copy is no change: nothing saved, nothing recomputed.
    model->updateTemplate(model->templates().at(1));
    QCOMPARE(templatesChanged.count(), 0);
    QCOMPARE(recomputed.count(), 0);
    m_settings->sync();
    QVERIFY(!QFileInfo::exists(settingsPath()));

    // Editing a template that is not selected keeps the selection and the position.
    RenameTemplate edited = model->templates().at(1);
    edited.name = u"Rinominato"_s;
    edited.separator = u"_"_s;
    const QUuid selected = model->selectedTemplateID();
    model->updateTemplate(edited);
    // An update has its statuses worked out in the background, so the number of recomputed signals
    // can be checked only after this wait.
    model->waitForRecompute();
    QCOMPARE(model->templates().at(1), edited);
    QCOMPARE(model->templates().size(), 3);
    QCOMPARE(model->selectedTemplateID(), selected);
    QCOMPARE(templatesChanged.count(), 1);
    QCOMPARE(recomputed.count(), 1);
    m_settings->sync();
    QCOMPARE(RenameTemplate::fromJson(*m_settings->templates()), std::optional(model->templates()));

    // An id no template has changes nothing.
    model->updateTemplate(named(u"Altro"_s, u"{titolo}"_s));
    QCOMPARE(model->templates().size(), 3);

    // Writing the selected template is an update.
    RenameTemplate selectedCopy = model->selectedTemplate();
    selectedCopy.pattern = u"{anno}"_s;
    // The copy has kept its id, which is how the template to replace is found.
    model->setSelectedTemplate(selectedCopy);
    QCOMPARE(model->templates().constFirst().pattern, u"{anno}"_s);
}

void TestModelTemplates::newAndDuplicateAppendAndSelect()
{
    QLocale::setDefault(QLocale(QLocale::Italian));
    auto model = makeModel(*m_settings);
    // Called twice to show that equal names are allowed: the ids keep the templates apart, and the
    // later one ends up selected.
    model->newTemplate();
    model->newTemplate();
    QCOMPARE(model->templates().size(), 5);
    const RenameTemplate& first = model->templates().at(3);
    const RenameTemplate& second = model->templates().at(4);
    QCOMPARE(first.name, u"Nuovo template"_s);
    QCOMPARE(second.name, u"Nuovo template"_s);
    QVERIFY(first.id != second.id);
    QCOMPARE(model->selectedTemplateID(), second.id);
    QCOMPARE(second.pattern, u"{titolo}< ({anno})>"_s);
    QCOMPARE(second.separator, u" "_s);
    QVERIFY(!second.cleanTitle);
    QVERIFY(second.lowercaseExtension);

    RenameTemplate serie = named(u"Serie"_s, u"{titolo}.S{stagione}"_s);
    // Separator and cleanTitle are moved away from the values a new template has, so a duplicate
    // that started from those would fail the comparison below.
    serie.separator = u"."_s;
    serie.cleanTitle = true;
    model->addTemplate(serie);
    QCOMPARE(model->selectedTemplateID(), serie.id);
    model->duplicateTemplate();
    QCOMPARE(model->templates().size(), 7);
    const RenameTemplate copy = model->templates().constLast();
    QCOMPARE(copy.name, u"Copia di Serie"_s);
    QVERIFY(copy.id != serie.id);
    QCOMPARE(model->selectedTemplateID(), copy.id);
    // The copy may differ from its source in id and name only.
    RenameTemplate expected = serie;
    expected.id = copy.id;
    expected.name = copy.name;
    QCOMPARE(copy, expected);

    // In English the new template's pattern uses the English names.
    QLocale::setDefault(QLocale(QLocale::English));
    // The model was made under Italian, so the language is taken when the template is created and
    // not remembered from the start.
    model->newTemplate();
    QCOMPARE(model->templates().constLast().pattern, u"{title}< ({year})>"_s);
}

void TestModelTemplates::deleting()
{
    // With a single template left, deleting does nothing and sends no signal, so there is always
    // one to select.
    store({{u"templates"_s, RenameTemplate::toJson({storedPair().at(0)})}});
    {
        auto model = makeModel(*m_settings);
        QSignalSpy templatesChanged(model.get(), &AppModel::templatesChanged);
        model->deleteTemplate();
        QCOMPARE(model->templates(), QList<RenameTemplate>{storedPair().at(0)});
        QCOMPARE(templatesChanged.count(), 0);
    }

    // The selected template is the middle one of three. After it is deleted the selection goes to
    // Uno, not to Tre, which has moved up into the free place.
    store({{u"templates"_s, RenameTemplate::toJson(storedPair() + QList{named(u"Tre"_s, u"{titolo}"_s)})},
        {u"selectedTemplate"_s, storedPair().at(1).id.toString(QUuid::WithoutBraces)}});
    auto model = makeModel(*m_settings);
    QCOMPARE(model->selectedTemplateID(), storedPair().at(1).id);
    model->deleteTemplate();
    QCOMPARE(model->templates().size(), 2);
    QCOMPARE(model->templates().at(0), storedPair().at(0));
    QCOMPARE(model->templates().at(1).name, u"Tre"_s);
    QCOMPARE(model->selectedTemplateID(), storedPair().at(0).id);
    m_settings->sync();
    QCOMPARE(RenameTemplate::fromJson(*m_settings->templates()), std::optional(model->templates()));
}

void TestModelTemplates::restoringAppendsTheInitialSetAgain()
{
    auto model = makeModel(*m_settings);
    model->selectTemplate(model->templates().at(1).id);
    const QUuid selected = model->selectedTemplateID();
    // Created after selectTemplate, which sends a recomputed signal of its own.
    QSignalSpy recomputed(model.get(), &AppModel::recomputed);
    model->restoreDefaultTemplates();
    model->restoreDefaultTemplates();
    // Three at the start and three from each call make nine. Nothing is merged or replaced, and
    // each call gives its templates new ids.
    QCOMPARE(model->templates().size(), 9);
    QCOMPARE(idsOf(model->templates()).size(), 9);
    QCOMPARE(withoutIds(model->templates().mid(6)), withoutIds(RenameTemplate::defaults(TemplateLanguage::current())));
    QCOMPARE(model->selectedTemplateID(), selected);
    // The selected template is untouched, so the names still hold and nothing has to be worked out
    // again.
    QCOMPARE(recomputed.count(), 0);
    m_settings->sync();
    QCOMPARE(RenameTemplate::fromJson(*m_settings->templates())->size(), 9);
}

// The preview needs no files in the list, as it renders a fixed sample. The Italian token names
// work here even though the interface is English.
void TestModelTemplates::samplePreview()
{
    auto model = makeModel(*m_settings);
    model->addTemplate(
        {QUuid::createUuid(), u"Prova"_s, u"{titolo}< ({anno})> [{risoluzione}]"_s, u" "_s, false, false});
    QCOMPARE(model->samplePreview(), u"Il Faro-Fantasma (2021) [2160p].mkv"_s);

    RenameTemplate broken = model->selectedTemplate();
    broken.pattern = u"{titolo"_s;
    model->updateTemplate(broken);
    // A pattern that does not compile shows a dash in place of a name. No wait is needed after the
    // update, since the preview does not depend on the statuses.
    QCOMPARE(model->samplePreview(), u"\u2014"_s);
}

// Gives the tests a QCoreApplication, whose event loop the model's background work needs, without
// requiring a display.
QTEST_GUILESS_MAIN(TestModelTemplates)
#include "tst_modeltemplates.moc"
