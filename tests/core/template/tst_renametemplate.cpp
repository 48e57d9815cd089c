// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/renametemplate.h"
#include "template/templateerror.h"
#include "template/templatelanguage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

// Tests rename templates: the built-in defaults, the rewriting of a pattern in another language,
// equality together with hashing, and the JSON form of a template list. sampleTemplate() and
// sampleObject() describe one template as a value and as JSON, and the changed() helpers derive
// variants from them. Data functions stream such values into typed columns, which is why the types
// are declared to the Qt metatype system, and the test function of the same name fetches them row
// by row. The fixtures are built afresh on each call, so rows share no changeable state.
Q_DECLARE_METATYPE(RenameTemplate)
Q_DECLARE_METATYPE(TemplateLanguage)
Q_DECLARE_METATYPE(TemplateError)

namespace {

// Upper-case digits without braces are the exact form jsonWritten() looks for. Several literals
// below, the malformed ids among them, are hand-made copies of this text, so a change here has to
// be repeated there.
const auto sampleIdText = u"0F8FAD5B-D9CB-469F-A165-70867728950E"_s;

// The id is fixed, not generated, so two calls give equal templates; the equality and JSON tests
// rely on that. The two flags have different values, so a mix-up between them would show in a
// comparison.
RenameTemplate sampleTemplate()
{
    return RenameTemplate{QUuid::fromString(sampleIdText), u"Libreria (Plex, Jellyfin)"_s,
        u"{titolo}< ({anno})>< - S{stagione}E{episodio}>"_s, u" "_s, false, true};
}

// The template is taken by value, so the change is made on a copy and the caller's object stays as
// it was. That also lets a const element of a list be passed in.
RenameTemplate changed(RenameTemplate renameTemplate, const std::function<void(RenameTemplate&)>& change)
{
    change(renameTemplate);
    return renameTemplate;
}

// The object written for sampleTemplate(), as stored in the preferences.
QJsonObject sampleObject()
{
    // Has to be kept in step with sampleTemplate(), field by field. jsonWritten() compares whole
    // objects, so a key added to or dropped from the written form fails there until it is changed
    // here too.
    return QJsonObject{
        {u"id"_s, sampleIdText},
        {u"name"_s, u"Libreria (Plex, Jellyfin)"_s},
        {u"pattern"_s, u"{titolo}< ({anno})>< - S{stagione}E{episodio}>"_s},
        {u"separator"_s, u" "_s},
        {u"cleanTitle"_s, false},
        {u"lowercaseExtension"_s, true},
    };
}

// The JSON counterpart of the helper above, chosen by the type of the first argument. Inserting a
// key that already exists replaces its value, which is how the rows below spoil a single field.
QJsonObject changed(QJsonObject object, const std::function<void(QJsonObject&)>& change)
{
    change(object);
    return object;
}

// Compact output has no line breaks or spaces around it, so a row that needs white space or
// trailing text adds its own.
QByteArray arrayText(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace

// Qt Test runs the private slots as tests and calls the slot with the suffix _data first to fill
// the rows. The pairing is by name alone, so both slots of a pair must be renamed together. Slots
// without a partner run once.
class TestRenameTemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults_data();
    void defaults();
    void defaultsHaveNewIds();
    void localizedPattern_data();
    void localizedPattern();
    void localizedPatternFailure_data();
    void localizedPatternFailure();
    void equalityAndHash_data();
    void equalityAndHash();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void jsonWritten();
    void jsonRead_data();
    void jsonRead();
    void jsonRejected_data();
    void jsonRejected();
};

// The names and patterns of a row are matched by position, so both lists must follow the order in
// which defaults() returns its templates.
void TestRenameTemplate::defaults_data()
{
    // The column holds the class, not its enumerators, so the rows wrap them as in
    // TemplateLanguage(TemplateLanguage::it). Qt Test checks the streamed type against the column
    // type when the tests run.
    QTest::addColumn<TemplateLanguage>("language");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("patterns");

    // Two adjacent literals join with nothing between them before the string suffix applies, so
    // the first pattern reads {lingue}_<[video_{video}]> at the seam. The underscore that opens
    // the second literal belongs to the pattern.
    QTest::newRow("Italian defaults keep the patterns of the table")
        << TemplateLanguage(TemplateLanguage::it)
        << QStringList{u"Descrittivo"_s, u"Libreria (Plex, Jellyfin)"_s, u"Puntato"_s}
        << QStringList{
               u"{titolo}_<[anno_{anno}]>_<S{stagione}E{episodio}>_{hdr}_{risoluzione}_{sorgente}_{lingue}"
               u"_<[video_{video}]>"_s,
               u"{titolo}< ({anno})>< - S{stagione}E{episodio}>"_s,
               u"{titolo}.{anno}.<S{stagione}E{episodio}>.{risoluzione}.{sorgente}.{hdr}.{audio}.{canali}"
               u".{lingue:maiuscolo}.{video}<-{gruppo}>"_s,
           };
    QTest::newRow("English defaults use English names and the year word in the fixed text")
        << TemplateLanguage(TemplateLanguage::en)
        << QStringList{u"Descriptive"_s, u"Library (Plex, Jellyfin)"_s, u"Dotted"_s}
        << QStringList{
               u"{title}_<[year_{year}]>_<S{season}E{episode}>_{hdr}_{resolution}_{source}_{languages}"
               u"_<[video_{video}]>"_s,
               u"{title}< ({year})>< - S{season}E{episode}>"_s,
               u"{title}.{year}.<S{season}E{episode}>.{resolution}.{source}.{hdr}.{audio}.{channels}"
               u".{languages:uppercase}.{video}<-{group}>"_s,
           };
    QTest::newRow("French defaults write the fixed year word without its accent, the placeholder with it")
        << TemplateLanguage(TemplateLanguage::fr)
        << QStringList{u"Descriptif"_s, u"Bibliothèque (Plex, Jellyfin)"_s, u"Avec des points"_s}
        << QStringList{
               u"{titre}_<[annee_{année}]>_<S{saison}E{épisode}>_{hdr}_{résolution}_{source}_{langues}"
               u"_<[video_{video}]>"_s,
               u"{titre}< ({année})>< - S{saison}E{épisode}>"_s,
               u"{titre}.{année}.<S{saison}E{épisode}>.{résolution}.{source}.{hdr}.{audio}.{canaux}"
               u".{langues:majuscules}.{video}<-{groupe}>"_s,
           };
    QTest::newRow("Spanish defaults use Spanish names, with accents in fixed text and placeholders alike")
        << TemplateLanguage(TemplateLanguage::es)
        << QStringList{u"Descriptivo"_s, u"Biblioteca (Plex, Jellyfin)"_s, u"Con puntos"_s}
        << QStringList{
               u"{título}_<[año_{año}]>_<S{temporada}E{episodio}>_{hdr}_{resolución}_{fuente}_{idiomas}"
               u"_<[video_{video}]>"_s,
               u"{título}< ({año})>< - S{temporada}E{episodio}>"_s,
               u"{título}.{año}.<S{temporada}E{episodio}>.{resolución}.{fuente}.{hdr}.{audio}.{canales}"
               u".{idiomas:mayúsculas}.{video}<-{grupo}>"_s,
           };
    QTest::newRow("German defaults use German names, umlauts and the sharp s included")
        << TemplateLanguage(TemplateLanguage::de)
        << QStringList{u"Beschreibend"_s, u"Mediathek (Plex, Jellyfin)"_s, u"Mit Punkten"_s}
        << QStringList{
               u"{titel}_<[jahr_{jahr}]>_<S{staffel}E{folge}>_{hdr}_{auflösung}_{quelle}_{sprachen}"
               u"_<[video_{video}]>"_s,
               u"{titel}< ({jahr})>< - S{staffel}E{folge}>"_s,
               u"{titel}.{jahr}.<S{staffel}E{folge}>.{auflösung}.{quelle}.{hdr}.{audio}.{kanäle}"
               u".{sprachen:groß}.{video}<-{gruppe}>"_s,
           };
}

// Checks the language-dependent parts from the row and the remaining fields against fixed values.
void TestRenameTemplate::defaults()
{
    QFETCH(TemplateLanguage, language);
    QFETCH(QStringList, names);
    QFETCH(QStringList, patterns);

    const auto templates = RenameTemplate::defaults(language);

    // A failed QCOMPARE leaves the function, so the loop and the at() calls after it run only with
    // exactly three templates.
    QCOMPARE(templates.size(), 3);
    for (qsizetype i = 0; i < templates.size(); ++i) {
        QCOMPARE(templates.at(i).name, names.at(i));
        QCOMPARE(templates.at(i).pattern, patterns.at(i));
        QVERIFY(!templates.at(i).id.isNull());
    }
    // Separator, title cleaning and extension case are not columns because they must be the same
    // in every language: "_", " " and "." in that order, with title cleaning off only for the
    // middle template.
    QCOMPARE(templates.at(0).separator, u"_"_s);
    QCOMPARE(templates.at(0).cleanTitle, true);
    QCOMPARE(templates.at(0).lowercaseExtension, true);
    QCOMPARE(templates.at(1).separator, u" "_s);
    QCOMPARE(templates.at(1).cleanTitle, false);
    QCOMPARE(templates.at(1).lowercaseExtension, true);
    QCOMPARE(templates.at(2).separator, u"."_s);
    QCOMPARE(templates.at(2).cleanTitle, true);
    QCOMPARE(templates.at(2).lowercaseExtension, true);
}

// Two calls with the same language must give the same templates under new ids, so that lists made
// at different times can be told apart.
void TestRenameTemplate::defaultsHaveNewIds()
{
    const auto first = RenameTemplate::defaults(TemplateLanguage::en);
    const auto second = RenameTemplate::defaults(TemplateLanguage::en);

    QSet<QUuid> ids;
    for (const auto& renameTemplate : first + second)
        ids.insert(renameTemplate.id);
    // Two calls with three templates each give six ids. A set drops duplicates, so an id repeated
    // within one call or between the calls would leave fewer.
    QCOMPARE(ids.size(), 6);
    for (qsizetype i = 0; i < first.size(); ++i) {
        QCOMPARE(second.at(i).name, first.at(i).name);
        QCOMPARE(second.at(i).pattern, first.at(i).pattern);
        QVERIFY(second.at(i) != first.at(i));
        // Copying the id across makes the templates equal, which proves that the id was the only
        // difference and that the flags and the separator match as well.
        QCOMPARE(changed(second.at(i), [&](auto& t) { t.id = first.at(i).id; }), first.at(i));
    }
}

void TestRenameTemplate::localizedPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<TemplateLanguage>("language");
    QTest::addColumn<QString>("expected");

    // The input mixes an Italian name and modifier with an English name. The next row repeats it
    // for another language, which shows that the output depends on the language asked for and not
    // on the one written.
    QTest::newRow("Names of mixed languages and letter cases are written in Italian")
        << u"{Titolo:MAIUSCOLO}< - {year}>"_s << TemplateLanguage(TemplateLanguage::it)
        << u"{titolo:maiuscolo}< - {anno}>"_s;
    QTest::newRow("The same pattern is written in French")
        << u"{Titolo:MAIUSCOLO}< - {year}>"_s << TemplateLanguage(TemplateLanguage::fr)
        << u"{titre:majuscules}< - {année}>"_s;
    QTest::newRow("Spaces inside a placeholder and the spelling without umlaut go away")
        << u"{ aufloesung : GROSS }"_s << TemplateLanguage(TemplateLanguage::de) << u"{auflösung:groß}"_s;
    QTest::newRow("Needless escapes and a trailing lone backslash are dropped")
        << u"a\\b{titolo}\\"_s << TemplateLanguage(TemplateLanguage::en) << u"ab{title}"_s;
    // The pattern is \{x\}\<\>\\{anno}. The escaped x is plain text, so it is not looked up as a
    // placeholder, and only the real placeholder at the end is translated.
    QTest::newRow("Escaped special characters stay escaped")
        << u"\\{x\\}\\<\\>\\\\{anno}"_s << TemplateLanguage(TemplateLanguage::es) << u"\\{x\\}\\<\\>\\\\{año}"_s;
}

void TestRenameTemplate::localizedPattern()
{
    QFETCH(QString, pattern);
    QFETCH(TemplateLanguage, language);
    QFETCH(QString, expected);

    const auto localized = RenameTemplate::localizedPattern(pattern, language);

    // The message reads error() only when there is no value, so building it never touches the side
    // of the result that is absent.
    QVERIFY2(localized.hasValue(), qPrintable(localized ? QString() : localized.error().caseName()));
    QCOMPARE(localized.value(), expected);
}

void TestRenameTemplate::localizedPatternFailure_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<TemplateError>("expected");

    QTest::newRow("An empty pattern is an error, not an empty text")
        << QString() << TemplateError(TemplateError::Case::empty);
    // The expected error carries foo, the name before the colon, and not the modifier bar after
    // it.
    QTest::newRow("An unknown placeholder name is passed on")
        << u"{foo:bar}"_s << TemplateError(TemplateError::Case::unknownToken, u"foo"_s);
    QTest::newRow("An unclosed group is passed on")
        << u"<{anno}"_s << TemplateError(TemplateError::Case::unclosedGroup);
}

void TestRenameTemplate::localizedPatternFailure()
{
    QFETCH(QString, pattern);
    QFETCH(TemplateError, expected);

    const auto localized = RenameTemplate::localizedPattern(pattern, TemplateLanguage::en);

    QVERIFY2(!localized.hasValue(), qPrintable(localized ? localized.value() : QString()));
    // The case names are compared first because they read well in a failure message. The full
    // comparison after them also covers the name carried by the error, such as foo.
    QCOMPARE(localized.error().caseName(), expected.caseName());
    QCOMPARE(localized.error(), expected);
}

// After the equal copy, each row changes exactly one of the six fields. A field forgotten in the
// comparison or in the hash therefore fails a row of its own; a new field needs a new row.
void TestRenameTemplate::equalityAndHash_data()
{
    QTest::addColumn<RenameTemplate>("other");
    QTest::addColumn<bool>("equal");

    QTest::newRow("A copy is equal") << sampleTemplate() << true;
    QTest::newRow("Another id makes it different")
        << changed(sampleTemplate(), [](auto& t) { t.id = QUuid::fromString(u"11111111-2222-3333-4444-555555555555"); })
        << false;
    QTest::newRow("Another name makes it different")
        << changed(sampleTemplate(), [](auto& t) { t.name = u"Libreria"_s; }) << false;
    QTest::newRow("Another pattern makes it different")
        << changed(sampleTemplate(), [](auto& t) { t.pattern = u"{titolo}"_s; }) << false;
    QTest::newRow("Another separator makes it different")
        << changed(sampleTemplate(), [](auto& t) { t.separator = QString(); }) << false;
    QTest::newRow("Another title cleaning makes it different")
        << changed(sampleTemplate(), [](auto& t) { t.cleanTitle = true; }) << false;
    QTest::newRow("Another extension case makes it different")
        << changed(sampleTemplate(), [](auto& t) { t.lowercaseExtension = false; }) << false;
}

void TestRenameTemplate::equalityAndHash()
{
    QFETCH(RenameTemplate, other);
    QFETCH(bool, equal);

    const auto renameTemplate = sampleTemplate();

    QCOMPARE(other == renameTemplate, equal);
    if (equal) {
        // Equal templates must have equal hashes or hashed containers would miss them. The second
        // check passes a seed, so the rule is tested for the default seed and for a given one.
        QCOMPARE(qHash(other), qHash(renameTemplate));
        QCOMPARE(qHash(other, 42), qHash(renameTemplate, 42));
    } else {
        // The hash of a fixed value with a fixed seed is the same at every run, so a collision here would be
        // permanent, not flaky: a difference shows that the changed field is part of the hash.
        QVERIFY(qHash(other) != qHash(renameTemplate));
    }
}

void TestRenameTemplate::jsonRoundTrip_data()
{
    QTest::addColumn<QList<RenameTemplate>>("templates");

    QTest::newRow("An empty list reads back as an empty list") << QList<RenameTemplate>();
    QTest::newRow("One template reads back equal") << QList<RenameTemplate>{sampleTemplate()};
    QTest::newRow("The default templates read back equal and in order")
        << RenameTemplate::defaults(TemplateLanguage::de);
    // The first pattern holds quotes, a backslash, a line break and a tab, and must come back
    // character for character, not rewritten or normalised. The second template goes beyond ASCII,
    // with a character outside the 16-bit range that takes two QChar.
    QTest::newRow("Empty texts, flipped flags and characters JSON must escape read back equal")
        << QList<RenameTemplate>{
               RenameTemplate{QUuid::createUuid(), QString(), u"\"{titolo}\"\\<\n\t>"_s, QString(), true, false},
               RenameTemplate{QUuid::createUuid(), u"Ünïcødé 名前 🎬"_s, u"{année}"_s, u"·"_s, false, false},
           };
}

void TestRenameTemplate::jsonRoundTrip()
{
    QFETCH(QList<RenameTemplate>, templates);

    const auto read = RenameTemplate::fromJson(RenameTemplate::toJson(templates));

    // Must come before the dereference below, because an empty optional has no list to compare.
    QVERIFY(read.has_value());
    QCOMPARE(*read, templates);
}

void TestRenameTemplate::jsonWritten()
{
    const auto json = RenameTemplate::toJson({sampleTemplate()});

    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isArray());
    // Comparing parsed values ignores key order and layout. The text check after it is stricter:
    // it finds the id only if no space follows the colon.
    QCOMPARE(document.array(), QJsonArray{sampleObject()});
    // Written with upper-case hexadecimal digits and without braces, whatever QUuid::toString does.
    QVERIFY(json.contains(R"("id":"0F8FAD5B-D9CB-469F-A165-70867728950E")"));
}

void TestRenameTemplate::jsonRead_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QList<RenameTemplate>>("expected");

    QTest::newRow("An empty array is an empty list") << QByteArray("[]") << QList<RenameTemplate>();
    QTest::newRow("Keys that are not listed are ignored") << arrayText({changed(sampleObject(), [](auto& o) {
        o.insert(u"colour"_s, u"red"_s);
        o.insert(u"version"_s, 2);
    })}) << QList<RenameTemplate>{sampleTemplate()};
    // Ids are compared as QUuid values, so the letter case of the text is lost on reading and the
    // result equals the sample.
    QTest::newRow("An id in lower case is the same id")
        << arrayText({changed(sampleObject(), [](auto& o) { o.insert(u"id"_s, sampleIdText.toLower()); })})
        << QList<RenameTemplate>{sampleTemplate()};
    QTest::newRow("White space around the JSON is allowed")
        << QByteArray("\n  " + arrayText({sampleObject()}) + "\n") << QList<RenameTemplate>{sampleTemplate()};
}

void TestRenameTemplate::jsonRead()
{
    QFETCH(QByteArray, json);
    QFETCH(QList<RenameTemplate>, expected);

    const auto read = RenameTemplate::fromJson(json);

    QVERIFY(read.has_value());
    QCOMPARE(*read, expected);
}

void TestRenameTemplate::jsonRejected_data()
{
    QTest::addColumn<QByteArray>("json");

    // A valid object comes before the bad one, so a reader that skipped bad elements, or returned
    // what it had read so far, would give a list of one and fail the test.
    const auto withGoodFirst = [](const QJsonObject& bad) { return arrayText({sampleObject(), bad}); };
    const auto without
        = [&](const QString& key) { return withGoodFirst(changed(sampleObject(), [&](auto& o) { o.remove(key); })); };
    const auto with = [&](const QString& key, const QJsonValue& value) {
        return withGoodFirst(changed(sampleObject(), [&](auto& o) { o.insert(key, value); }));
    };

    QTest::newRow("An empty text is not a list") << QByteArray();
    QTest::newRow("Text that is not JSON is not a list") << QByteArray("templates");
    QTest::newRow("An object is not a list") << QJsonDocument(sampleObject()).toJson();
    QTest::newRow("An array followed by more text is not a list") << QByteArray(arrayText({sampleObject()}) + "x");
    QTest::newRow("An element that is not an object fails the list") << arrayText({sampleObject(), u"template"_s});
    // A default QJsonValue is null, so the array really has a second element and is not merely
    // shorter.
    QTest::newRow("An element that is null fails the list") << arrayText({sampleObject(), QJsonValue()});

    QTest::newRow("A missing id fails the list") << without(u"id"_s);
    QTest::newRow("A missing name fails the list") << without(u"name"_s);
    QTest::newRow("A missing pattern fails the list") << without(u"pattern"_s);
    QTest::newRow("A missing separator fails the list") << without(u"separator"_s);
    QTest::newRow("A missing cleanTitle fails the list") << without(u"cleanTitle"_s);
    QTest::newRow("A missing lowercaseExtension fails the list") << without(u"lowercaseExtension"_s);

    QTest::newRow("An id given as a number fails the list") << with(u"id"_s, 42);
    // The key stays in the object with a null value, which is a different case from the missing
    // key tested above.
    QTest::newRow("A name given as null fails the list") << with(u"name"_s, QJsonValue());
    QTest::newRow("A pattern given as an array fails the list") << with(u"pattern"_s, QJsonArray{u"{titolo}"_s});
    QTest::newRow("A separator given as a boolean fails the list") << with(u"separator"_s, false);
    // The text "true" here and the number 1 in the next row look convertible, but a flag must be a
    // JSON boolean; nothing is converted.
    QTest::newRow("A cleanTitle given as the text true fails the list") << with(u"cleanTitle"_s, u"true"_s);
    QTest::newRow("A lowercaseExtension given as the number 1 fails the list") << with(u"lowercaseExtension"_s, 1);

    QTest::newRow("An id that is not a UUID fails the list") << with(u"id"_s, u"not a uuid"_s);
    QTest::newRow("An empty id fails the list") << with(u"id"_s, QString());
    // The last group has 11 digits where 12 are needed.
    QTest::newRow("An id with a digit missing fails the list")
        << with(u"id"_s, u"0F8FAD5B-D9CB-469F-A165-70867728950"_s);
    QTest::newRow("An id with a letter that is not hexadecimal fails the list")
        << with(u"id"_s, u"0F8FAD5B-D9CB-469F-A165-70867728950G"_s);
    // The digits are grouped 9-3-4-4-12 in place of 8-4-4-4-12. There are still 32 digits and 36
    // characters in all, so checking the length or counting the hyphens would not catch it.
    QTest::newRow("An id with its hyphens moved fails the list")
        << with(u"id"_s, u"0F8FAD5BD-9CB-469F-A165-70867728950E"_s);
    // The explicit QString makes the joined text a plain string before it becomes a QJsonValue.
    // With QStringBuilder enabled, the sum has a type of its own, which would need two
    // conversions.
    QTest::newRow("An id followed by more text fails the list") << with(u"id"_s, QString(sampleIdText + u"00"_s));
    // Braces are what QUuid::toString() writes by default, yet the stored form excludes them, so
    // the reader has to be stricter than a plain QUuid parse.
    QTest::newRow("An id in braces fails the list") << with(u"id"_s, QString(u'{' + sampleIdText + u'}'));
}

void TestRenameTemplate::jsonRejected()
{
    QFETCH(QByteArray, json);

    QVERIFY(!RenameTemplate::fromJson(json).has_value());
}

// Runs the tests without creating an application object, so nothing here may depend on one. The
// moc file is included after it because the class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestRenameTemplate)
#include "tst_renametemplate.moc"
