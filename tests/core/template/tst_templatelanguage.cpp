// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/compiledtemplate.h"
#include "template/templateerror.h"
#include "template/templatelanguage.h"
#include "templatenodes.h"

#include <QLocale>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

using namespace TemplateNodes;

// Tests the template language in three parts: the name tables of its five languages, the compiler
// that turns a pattern into nodes or an error, and the writer that turns nodes back into pattern
// text. A slot ending in _data fills a table, and Qt Test runs the slot of the same name without
// that ending once per row, fetching the columns by name. The metatype declarations here let the
// template types serve as columns. The helpers turn optional values, nodes and errors into text,
// so that a failed comparison can be read. The default locale is the one global setting that tests
// change, and a guard object puts it back.
Q_DECLARE_METATYPE(TemplateLanguage)
Q_DECLARE_METATYPE(std::optional<TemplateLanguage>)
Q_DECLARE_METATYPE(TemplateError)
Q_DECLARE_METATYPE(MediaField)
Q_DECLARE_METATYPE(TemplateModifier)
Q_DECLARE_METATYPE(std::optional<MediaField>)
Q_DECLARE_METATYPE(std::optional<TemplateModifier>)
Q_DECLARE_METATYPE(Node)

namespace {

// Short names for the languages, so that the table rows below can be streamed without the long
// qualified names.
constexpr TemplateLanguage it = TemplateLanguage::it;
constexpr TemplateLanguage en = TemplateLanguage::en;
constexpr TemplateLanguage fr = TemplateLanguage::fr;
constexpr TemplateLanguage es = TemplateLanguage::es;
constexpr TemplateLanguage de = TemplateLanguage::de;

// Text of a node for failure messages. A literal shows its raw, unescaped text in quotes, while
// placeholders and groups are written as Italian patterns: token(MediaField::anno) becomes "token
// {anno}".
QString shown(const Node& node)
{
    // There is no default label, so a compiler can warn when a new kind is added without a case
    // here.
    switch (node.kind) {
    case Node::Kind::literal:
        return u"literal \""_s + node.text + u'"';
    case Node::Kind::token:
        return u"token "_s + node.patternText(it);
    case Node::Kind::group:
        return u"group "_s + node.patternText(it);
    }
    // Reached only by a value outside the three kinds above.
    return QString();
}

// Turns a lookup result into a string, so that QCOMPARE can compare and print it. "(nothing)" is
// not the name of a field, so a failed lookup never compares equal to a found one.
QString fieldText(std::optional<MediaField> field)
{
    return field ? MediaFields::rawValue(*field) : u"(nothing)"_s;
}

// Does for modifiers what fieldText() does for fields.
QString modifierText(std::optional<TemplateModifier> modifier)
{
    return modifier ? TemplateModifiers::rawValue(*modifier) : u"(nothing)"_s;
}

// Joins the case and the name it carries, as in unknownToken "foo". Cases without a name show
// empty quotes.
QString errorText(const TemplateError& error)
{
    return error.caseName() + u" \""_s + error.name() + u'"';
}

// Why a compile failed, for the message of a failing check; empty when it succeeded.
QString failure(const Expected<CompiledTemplate, TemplateError>& compiled)
{
    return compiled ? QString() : errorText(compiled.error());
}

// The nodes of a pattern, or none when it does not compile.
Nodes nodesOf(const QString& pattern)
{
    const auto compiled = CompiledTemplate::compile(pattern);
    // Two patterns that both fail give equal empty lists, so a comparison of two results means
    // something only when one pattern is known to compile. The test normalForm() makes sure of
    // that first by comparing the written text.
    return compiled ? compiled->nodes : Nodes();
}

// The pattern compiled and written back in a language: its normal form.
QString normalForm(const QString& pattern, TemplateLanguage language)
{
    const auto compiled = CompiledTemplate::compile(pattern);
    // A failure becomes visible text instead of an empty string. For example, "{foo}" gives the
    // word error followed by unknownToken "foo", which then appears in the message of the failed
    // comparison.
    return compiled ? patternText(compiled->nodes, language) : u"error "_s + errorText(compiled.error());
}

// Puts depth brackets on each side: nested(2, "x") is "<<x>>". A depth of 0 returns the inside
// unchanged.
QString nested(int depth, const QString& inside)
{
    return QString(depth, u'<') + inside + QString(depth, u'>');
}

// How deep a chain of groups, each holding only the next, goes before the innermost nodes; walked
// without recursion so that a very deep result cannot exhaust the stack of the test itself.
qsizetype chainDepth(const Nodes& nodes, Nodes* innermost)
{
    // Points into the caller's list, so walking down copies nothing; the one copy is made for
    // innermost at the end.
    const Nodes* level = &nodes;
    qsizetype depth = 0;
    // Stops at the first level that is not exactly one group. "<<x>>" passes twice and ends at the
    // literal x with depth 2. An empty group counts too: "<>" gives depth 1 and an empty innermost
    // list.
    while (level->size() == 1 && level->first().kind == Node::Kind::group) {
        level = &level->first().nodes;
        ++depth;
    }
    *innermost = *level;
    return depth;
}

// Restores the default locale that a test changed.
class DefaultLocale
{
public:
    // Members are initialised before the body runs, so m_previous already holds the old default
    // when the new one is set.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // A failing QCOMPARE returns from the test function early, and the destructor still runs then,
    // so the next row starts with the original locale.
    ~DefaultLocale() { QLocale::setDefault(m_previous); }
    // A copy would set the saved locale a second time when it is destroyed, possibly after another
    // guard has changed the default.
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    // Left without an initialiser on purpose: a default-constructed QLocale takes the default
    // locale of that moment, which is the value to restore. Giving it another value here would
    // break the restoring.
    QLocale m_previous;
};

} // namespace

// Lets QCOMPARE print nodes. It stands outside the unnamed namespace because Qt Test finds such
// overloads by argument-dependent lookup, which ignores the using-directive that makes unnamed
// namespaces visible. The returned string is newly allocated and belongs to the caller.
char* toString(const Node& node)
{
    return QTest::toString(shown(node));
}

// Prints an error in failed comparisons; it must stay at namespace scope outside the unnamed
// namespace for the same reason as the overload for nodes.
char* toString(const TemplateError& error)
{
    return QTest::toString(errorText(error));
}

// Each private slot is a test function or its table. The names matter: Qt Test pairs a table with
// its test by the _data ending, so renaming one without the other leaves the test without rows.
class TestTemplateLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Names, languages and the choice of the current language.
    void languages_data();
    void languages();
    void languageOrder();
    void fieldNames_data();
    void fieldNames();
    void modifierNames_data();
    void modifierNames();
    void fieldNamed_data();
    void fieldNamed();
    void modifierNamed_data();
    void modifierNamed();
    void normalizeName_data();
    void normalizeName();
    void current_data();
    void current();

    // Errors: their texts, their equality and the language of the modifier list.
    void errorMessages_data();
    void errorMessages();
    void errorEquality();
    void modifierListFollowsLanguage_data();
    void modifierListFollowsLanguage();

    // From pattern to nodes, including the errors, the nesting limit and very long patterns.
    void compile_data();
    void compile();
    void compileFailure_data();
    void compileFailure();
    void compileAcceptsEveryWrittenName_data();
    void compileAcceptsEveryWrittenName();
    void nestingDepth_data();
    void nestingDepth();
    void hundredThousandNestedGroups();
    void megabytePattern_data();
    void megabytePattern();

    // From nodes back to a pattern. patternText, escapeLiteral and normalForm share their names
    // with free functions and hide them inside the class, so the bodies call the free functions
    // with a leading "::".
    void patternText_data();
    void patternText();
    void escapeLiteral_data();
    void escapeLiteral();
    void normalForm_data();
    void normalForm();
    void normalFormKeepsNodes_data();
    void normalFormKeepsNodes();
};

void TestTemplateLanguage::languages_data()
{
    QTest::addColumn<QString>("text");
    // The type given here must be exactly the type streamed into the rows and the type named in
    // QFETCH.
    QTest::addColumn<std::optional<TemplateLanguage>>("expected");

    // The optional is spelled out because the stream operator takes the type of its argument as it
    // is: a bare language would not match the column type.
    QTest::newRow("it is Italian") << u"it"_s << std::optional<TemplateLanguage>(it);
    QTest::newRow("en is English") << u"en"_s << std::optional<TemplateLanguage>(en);
    QTest::newRow("fr is French") << u"fr"_s << std::optional<TemplateLanguage>(fr);
    QTest::newRow("es is Spanish") << u"es"_s << std::optional<TemplateLanguage>(es);
    QTest::newRow("de is German") << u"de"_s << std::optional<TemplateLanguage>(de);
    // Raw values are matched exactly, unlike field and modifier names, which are found in whatever
    // letter case they are typed.
    QTest::newRow("raw values are case-sensitive") << u"IT"_s << std::optional<TemplateLanguage>();
    QTest::newRow("a three-letter code is no raw value") << u"ita"_s << std::optional<TemplateLanguage>();
    // Dropping the region is the work of current(), whose rows turn German of Switzerland into de;
    // a raw value has no region.
    QTest::newRow("a region is not accepted") << u"de-CH"_s << std::optional<TemplateLanguage>();
    QTest::newRow("a language outside the five is unknown") << u"pt"_s << std::optional<TemplateLanguage>();
    QTest::newRow("the empty text is unknown") << QString() << std::optional<TemplateLanguage>();
}

void TestTemplateLanguage::languages()
{
    QFETCH(QString, text);
    QFETCH(std::optional<TemplateLanguage>, expected);

    const std::optional<TemplateLanguage> language = TemplateLanguage::fromRawValue(text);

    // Compares presence first. QCOMPARE leaves the function on a mismatch, so below this line
    // expected holds a value whenever language does.
    QCOMPARE(language.has_value(), expected.has_value());
    if (language)
        QCOMPARE(language->rawValue(), expected->rawValue());
}

void TestTemplateLanguage::languageOrder()
{
    // The name lists in the tables below are written in this order and indexed with
    // language.value(), so a new or moved language means changing each of those lists too.
    QStringList order;
    for (TemplateLanguage each : TemplateLanguage::allCases())
        order.append(each.rawValue());
    QCOMPARE(order, (QStringList{u"it"_s, u"en"_s, u"fr"_s, u"es"_s, u"de"_s}));
}

void TestTemplateLanguage::fieldNames_data()
{
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<QStringList>("names");

    // Builds the row title from the data itself, for example "anno is named anno, year, année,
    // año, jahr". The names must come in the order Italian, English, French, Spanish, German.
    const auto row = [](MediaField field, const QStringList& names) {
        QTest::addRow("%s is named %s", qPrintable(MediaFields::rawValue(field)), qPrintable(names.join(u", "_s)))
            << field << names;
    };
    row(MediaField::titolo, {u"titolo"_s, u"title"_s, u"titre"_s, u"título"_s, u"titel"_s});
    row(MediaField::anno, {u"anno"_s, u"year"_s, u"année"_s, u"año"_s, u"jahr"_s});
    row(MediaField::stagione, {u"stagione"_s, u"season"_s, u"saison"_s, u"temporada"_s, u"staffel"_s});
    // Names may repeat inside one row: episodio is both Italian and Spanish, and épisode without
    // its accent equals the English episode. They all lead to the same field, so a lookup without
    // a language stays unambiguous. The same name in two rows would not.
    row(MediaField::episodio, {u"episodio"_s, u"episode"_s, u"épisode"_s, u"episodio"_s, u"folge"_s});
    row(MediaField::titoloepisodio,
        {u"titoloepisodio"_s, u"episodetitle"_s, u"titreépisode"_s, u"títuloepisodio"_s, u"folgentitel"_s});
    row(MediaField::risoluzione, {u"risoluzione"_s, u"resolution"_s, u"résolution"_s, u"resolución"_s, u"auflösung"_s});
    row(MediaField::sorgente, {u"sorgente"_s, u"source"_s, u"source"_s, u"fuente"_s, u"quelle"_s});
    row(MediaField::hdr, {u"hdr"_s, u"hdr"_s, u"hdr"_s, u"hdr"_s, u"hdr"_s});
    row(MediaField::video, {u"video"_s, u"video"_s, u"video"_s, u"video"_s, u"video"_s});
    row(MediaField::bit, {u"bit"_s, u"bit"_s, u"bit"_s, u"bit"_s, u"bit"_s});
    row(MediaField::audio, {u"audio"_s, u"audio"_s, u"audio"_s, u"audio"_s, u"audio"_s});
    row(MediaField::canali, {u"canali"_s, u"channels"_s, u"canaux"_s, u"canales"_s, u"kanäle"_s});
    // This field and the next differ by a single letter in several languages, such as langue and
    // langues or idioma and idiomas, so a lookup has to match whole names and not beginnings.
    row(MediaField::lingua, {u"lingua"_s, u"language"_s, u"langue"_s, u"idioma"_s, u"sprache"_s});
    row(MediaField::lingue, {u"lingue"_s, u"languages"_s, u"langues"_s, u"idiomas"_s, u"sprachen"_s});
    row(MediaField::sottotitoli, {u"sottotitoli"_s, u"subtitles"_s, u"soustitres"_s, u"subtítulos"_s, u"untertitel"_s});
    row(MediaField::edizione, {u"edizione"_s, u"edition"_s, u"édition"_s, u"edición"_s, u"edition"_s});
    row(MediaField::gruppo, {u"gruppo"_s, u"group"_s, u"groupe"_s, u"grupo"_s, u"gruppe"_s});
    row(MediaField::originale, {u"originale"_s, u"original"_s, u"original"_s, u"original"_s, u"original"_s});
}

void TestTemplateLanguage::fieldNames()
{
    QFETCH(MediaField, field);
    QFETCH(QStringList, names);

    // The raw value of a field is its Italian name, the first in the list.
    QCOMPARE(MediaFields::rawValue(field), names.at(0));
    for (TemplateLanguage language : TemplateLanguage::allCases()) {
        // Picks the column of the language: for anno and English, "year", so the placeholder
        // expected below is "{year}".
        const QString& name = names.at(language.value());
        QCOMPARE(language.fieldName(field), name);
        QCOMPARE(language.placeholder(field), u'{' + name + u'}');
        // The lookup is given no language. A name from one of the five tables must lead back to
        // its field whatever language is in use.
        QCOMPARE(fieldText(TemplateLanguage::fieldNamed(name)), MediaFields::rawValue(field));
        QCOMPARE(fieldText(TemplateLanguage::fieldNamed(name.toUpper())), MediaFields::rawValue(field));
        // Form D splits an accented letter into its base letter and a combining mark, so é arrives
        // as two code units. Text typed or pasted in that form must find the same field.
        QCOMPARE(fieldText(TemplateLanguage::fieldNamed(name.normalized(QString::NormalizationForm_D))),
            MediaFields::rawValue(field));
    }
}

void TestTemplateLanguage::modifierNames_data()
{
    QTest::addColumn<TemplateModifier>("modifier");
    QTest::addColumn<QStringList>("names");

    // The lists follow the same language order as the field names.
    QTest::newRow("maiuscolo is named maiuscolo, uppercase, majuscules, mayúsculas, groß")
        << TemplateModifier::maiuscolo
        << QStringList{u"maiuscolo"_s, u"uppercase"_s, u"majuscules"_s, u"mayúsculas"_s, u"groß"_s};
    QTest::newRow("minuscolo is named minuscolo, lowercase, minuscules, minúsculas, klein")
        << TemplateModifier::minuscolo
        << QStringList{u"minuscolo"_s, u"lowercase"_s, u"minuscules"_s, u"minúsculas"_s, u"klein"_s};
    QTest::newRow("iniziali is named iniziali, capitalized, initiales, iniciales, initialen")
        << TemplateModifier::iniziali
        << QStringList{u"iniziali"_s, u"capitalized"_s, u"initiales"_s, u"iniciales"_s, u"initialen"_s};
}

void TestTemplateLanguage::modifierNames()
{
    QFETCH(TemplateModifier, modifier);
    QFETCH(QStringList, names);

    QCOMPARE(TemplateModifiers::rawValue(modifier), names.at(0));
    // Ties the order of allCases() to the numeric values of the enumerators: each modifier stands
    // at the index equal to its own value.
    QCOMPARE(TemplateModifiers::allCases().at(static_cast<size_t>(modifier)), modifier);
    for (TemplateLanguage language : TemplateLanguage::allCases()) {
        const QString& name = names.at(language.value());
        QCOMPARE(language.modifierName(modifier), name);
        QCOMPARE(modifierText(TemplateLanguage::modifierNamed(name)), names.at(0));
        // Upper case does more here than change letters: "groß" becomes "GROSS", so this line also
        // needs ß and ss to be treated as equal.
        QCOMPARE(modifierText(TemplateLanguage::modifierNamed(name.toUpper())), names.at(0));
        QCOMPARE(
            modifierText(TemplateLanguage::modifierNamed(name.normalized(QString::NormalizationForm_D))), names.at(0));
    }
}

void TestTemplateLanguage::fieldNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<MediaField>>("expected");

    // Taking an optional parameter lets the rows pass either a plain field or std::nullopt, and
    // streams the exact column type in both cases.
    const auto row = [](const char* description, const QString& name, std::optional<MediaField> field) {
        QTest::newRow(description) << name << field;
    };
    row("a capital and an accent do not matter", u"Année"_s, MediaField::anno);
    row("the name without its accent is found", u"annee"_s, MediaField::anno);
    row("the name in capitals without its accent is found", u"ANNEE"_s, MediaField::anno);
    row("a capital tilde letter folds to its base letter", u"AÑO"_s, MediaField::anno);
    // The e is followed by U+0301, the combining acute accent, instead of being the single
    // character é.
    row("a decomposed accent is found like a composed one", u"anne\u0301e"_s, MediaField::anno);
    row("German names are found in mixed case", u"Jahr"_s, MediaField::anno);
    // Removing the umlaut from auflösung gives auflosung, not aufloesung, so the spelling with oe
    // cannot come from folding and needs an entry of its own.
    row("aufloesung is an extra spelling of the resolution", u"aufloesung"_s, MediaField::risoluzione);
    row("the extra spelling ignores letter case", u"AUFLOESUNG"_s, MediaField::risoluzione);
    row("auflösung without its umlaut is found", u"auflosung"_s, MediaField::risoluzione);
    // The same holds here: kanäle folds to kanale, and the spelling with ae is a separate entry.
    row("kanaele is an extra spelling of the channels", u"kanaele"_s, MediaField::canali);
    row("kanäle in capitals is found", u"KANÄLE"_s, MediaField::canali);
    // English and German write edition, and the French édition folds to it; the answer is still a
    // single field.
    row("a name shared by two languages gives its one field", u"edition"_s, MediaField::edizione);
    row("the French episode title is one word", u"TITREÉPISODE"_s, MediaField::titoloepisodio);
    row("spaces and tabs around a name do not matter", u"\t titolo "_s, MediaField::titolo);
    // U+00A0 is the no-break space and U+3000 the ideographic space; both are space separators in
    // Unicode.
    row("Unicode space separators around a name do not matter", u"\u00A0titolo\u3000"_s, MediaField::titolo);
    // Line breaks are not trimmed although spaces and tabs are. QString::trimmed() would remove
    // them as well, so using it for the names would make this row fail.
    row("a line break before a name is not removed", u"\ntitolo"_s, std::nullopt);
    row("a line break after a name is not removed", u"titolo\n"_s, std::nullopt);
    row("a space inside a name is kept", u"titolo episodio"_s, std::nullopt);
    row("the French subtitles are written without a hyphen", u"sous-titres"_s, std::nullopt);
    row("a part of a name is no name", u"titol"_s, std::nullopt);
    // Fields and modifiers are looked up separately; the matching row for modifiers is the one
    // that refuses titolo.
    row("a modifier name is no field name", u"maiuscolo"_s, std::nullopt);
    row("the empty text is no name", QString(), std::nullopt);
    row("a text of spaces is no name", u"   "_s, std::nullopt);
}

void TestTemplateLanguage::fieldNamed()
{
    QFETCH(QString, name);
    QFETCH(std::optional<MediaField>, expected);

    // Both sides go through fieldText(), so a mismatch prints the two names, or "(nothing)" for an
    // empty optional.
    QCOMPARE(fieldText(TemplateLanguage::fieldNamed(name)), fieldText(expected));
}

void TestTemplateLanguage::modifierNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<TemplateModifier>>("expected");

    const auto row = [](const char* description, const QString& name, std::optional<TemplateModifier> modifier) {
        QTest::newRow(description) << name << modifier;
    };
    // Mixes capitals with the small ß; the next rows give the same name with ss, SS and the
    // capital ẞ, and all four must reach one modifier.
    row("the sharp s is found in capitals", u"GROß"_s, TemplateModifier::maiuscolo);
    row("the sharp s may be written as ss", u"gross"_s, TemplateModifier::maiuscolo);
    row("the sharp s may be written as SS", u"GROSS"_s, TemplateModifier::maiuscolo);
    row("the capital sharp s differs from ß only in letter case", u"GROẞ"_s, TemplateModifier::maiuscolo);
    row("Spanish names are found without accents", u"MAYUSCULAS"_s, TemplateModifier::maiuscolo);
    row("Spanish names are found with their accents", u"Minúsculas"_s, TemplateModifier::minuscolo);
    row("spaces and tabs around a modifier do not matter", u" klein\t"_s, TemplateModifier::minuscolo);
    row("English names are found in mixed case", u"Capitalized"_s, TemplateModifier::iniziali);
    // Nothing close is accepted: a single different letter makes the name unknown.
    row("the British spelling is not a name", u"capitalised"_s, std::nullopt);
    row("a space inside a modifier is kept", u"upper case"_s, std::nullopt);
    row("a field name is no modifier name", u"titolo"_s, std::nullopt);
    row("the empty text is no modifier", QString(), std::nullopt);
}

void TestTemplateLanguage::modifierNamed()
{
    QFETCH(QString, name);
    QFETCH(std::optional<TemplateModifier>, expected);

    QCOMPARE(modifierText(TemplateLanguage::modifierNamed(name)), modifierText(expected));
}

void TestTemplateLanguage::normalizeName_data()
{
    QTest::addColumn<QString>("name");
    // The key is the folded form of a name. Names typed differently match when their keys are
    // equal, as "Année", "ANNEE" and "annee" do in the first three rows.
    QTest::addColumn<QString>("key");

    QTest::newRow("a capital and an accent fold away") << u"Année"_s << u"annee"_s;
    QTest::newRow("capitals fold to lower case") << u"ANNEE"_s << u"annee"_s;
    QTest::newRow("a folded name stays as it is") << u"annee"_s << u"annee"_s;
    // One letter turns into two, so a key can be longer than the name it came from.
    QTest::newRow("ß becomes ss") << u"GROß"_s << u"gross"_s;
    QTest::newRow("the capital sharp s folds like ß") << u"GROẞ"_s << u"gross"_s;
    QTest::newRow("a decomposed accent folds away") << u"TI\u0301TULO"_s << u"titulo"_s;
    QTest::newRow("spaces and tabs at both ends go") << u" \tJahr\t "_s << u"jahr"_s;
    QTest::newRow("Unicode space separators at both ends go") << u"\u00A0Año\u2003"_s << u"ano"_s;
    // The key keeps both line breaks, which is why a name with a line break next to it is not
    // found.
    QTest::newRow("line breaks at both ends stay") << u"\nanno\r"_s << u"\nanno\r"_s;
    // The two spaces are neither removed nor merged into one.
    QTest::newRow("spaces inside stay") << u"Titolo  Episodio"_s << u"titolo  episodio"_s;
    // QString compares a null string and an empty one as equal, so this row accepts either as the
    // result.
    QTest::newRow("the empty text stays empty") << QString() << QString();
}

void TestTemplateLanguage::normalizeName()
{
    QFETCH(QString, name);
    QFETCH(QString, key);

    QCOMPARE(TemplateLanguage::normalizeName(name), key);
}

void TestTemplateLanguage::current_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<TemplateLanguage>("expected");

    QTest::newRow("Italian gives it") << QLocale(QLocale::Italian) << it;
    // The territory has no effect: what decides is the language of the locale.
    QTest::newRow("Italian of Switzerland gives it") << QLocale(QLocale::Italian, QLocale::Switzerland) << it;
    QTest::newRow("American English gives en") << QLocale(QLocale::English, QLocale::UnitedStates) << en;
    QTest::newRow("French of Canada gives fr") << QLocale(QLocale::French, QLocale::Canada) << fr;
    QTest::newRow("Spanish of Mexico gives es") << QLocale(QLocale::Spanish, QLocale::Mexico) << es;
    QTest::newRow("German gives de") << QLocale(QLocale::German) << de;
    QTest::newRow("German of Switzerland gives de") << QLocale(QLocale::German, QLocale::Switzerland) << de;
    // English is the answer for a language outside the five, as this row, the Portuguese one and
    // the C locale show.
    QTest::newRow("Japanese, outside the five, gives en") << QLocale(QLocale::Japanese) << en;
    QTest::newRow("Brazilian Portuguese, outside the five, gives en")
        << QLocale(QLocale::Portuguese, QLocale::Brazil) << en;
    QTest::newRow("the C locale gives en") << QLocale::c() << en;
}

void TestTemplateLanguage::current()
{
    QFETCH(QLocale, locale);
    QFETCH(TemplateLanguage, expected);

    // The guard needs a name. An unnamed temporary would be destroyed at the end of this
    // statement, and the old locale would be back before current() is called.
    const DefaultLocale defaultLocale(locale);

    QCOMPARE(TemplateLanguage::current().rawValue(), expected.rawValue());
}

void TestTemplateLanguage::errorMessages_data()
{
    QTest::addColumn<TemplateError>("error");
    QTest::addColumn<QString>("caseName");
    // The expected sentences are Italian, since the test asks for the message in that language.
    QTest::addColumn<QString>("message");

    using Case = TemplateError::Case;
    QTest::newRow("an empty template") << TemplateError(Case::empty) << u"empty"_s << u"Il template è vuoto."_s;
    QTest::newRow("a placeholder without its closing brace") << TemplateError(Case::unclosedToken) << u"unclosedToken"_s
                                                             << u"Manca la graffa di chiusura } di un segnaposto."_s;
    QTest::newRow("a closing brace without its opening one")
        << TemplateError(Case::unexpectedTokenEnd) << u"unexpectedTokenEnd"_s << u"C'è una graffa } senza la sua {."_s;
    QTest::newRow("a group without its closing bracket") << TemplateError(Case::unclosedGroup) << u"unclosedGroup"_s
                                                         << u"Manca la chiusura > di un blocco facoltativo."_s;
    QTest::newRow("a closing bracket without its opening one")
        << TemplateError(Case::unexpectedGroupEnd) << u"unexpectedGroupEnd"_s << u"C'è un > senza il suo <."_s;
    // The name carried by the error is placed between the braces unchanged, including its space.
    QTest::newRow("an unknown placeholder shows its name in braces") << TemplateError(
        Case::unknownToken, u"foo bar"_s) << u"unknownToken"_s << u"Segnaposto sconosciuto: {foo bar}."_s;
    // An empty name is still an unknown one and leaves the braces empty.
    QTest::newRow("an unknown empty placeholder shows empty braces")
        << TemplateError(Case::unknownToken, QString()) << u"unknownToken"_s << u"Segnaposto sconosciuto: {}."_s;
    QTest::newRow("an unknown modifier lists the known ones")
        << TemplateError(Case::unknownModifier, u"upper case"_s) << u"unknownModifier"_s
        << u"Trasformazione sconosciuta: «upper case». Quelle disponibili sono maiuscolo, minuscolo, iniziali."_s;
    // "%2" is also how QString::arg() marks a place to fill in. Filling in the name first and the
    // list afterwards would replace this text with the list, so the row requires both to be
    // inserted without rescanning the name.
    QTest::newRow("a modifier name that looks like a message argument is shown as typed")
        << TemplateError(Case::unknownModifier, u"%2"_s) << u"unknownModifier"_s
        << u"Trasformazione sconosciuta: «%2». Quelle disponibili sono maiuscolo, minuscolo, iniziali."_s;
}

void TestTemplateLanguage::errorMessages()
{
    QFETCH(TemplateError, error);
    QFETCH(QString, caseName);
    QFETCH(QString, message);

    QCOMPARE(error.caseName(), caseName);
    // Here the language is passed in, so the result must not depend on the locale of the machine
    // running the test.
    QCOMPARE(error.message(it), message);
    const DefaultLocale italian{QLocale(QLocale::Italian)};
    // Without an argument, the language comes from the default locale, which the guard has just
    // set to Italian.
    QCOMPARE(error.message(), message);
}

void TestTemplateLanguage::errorEquality()
{
    using Case = TemplateError::Case;
    // The pairs vary one thing at a time: first nothing, then the name, then the case with the
    // same name, and last the case with no name at all. Equality therefore has to look at both
    // parts.
    QVERIFY(TemplateError(Case::unknownToken, u"foo"_s) == TemplateError(Case::unknownToken, u"foo"_s));
    QVERIFY(TemplateError(Case::unknownToken, u"foo"_s) != TemplateError(Case::unknownToken, u"bar"_s));
    QVERIFY(TemplateError(Case::unknownToken, u"foo"_s) != TemplateError(Case::unknownModifier, u"foo"_s));
    QVERIFY(TemplateError(Case::unclosedToken) != TemplateError(Case::unclosedGroup));
}

void TestTemplateLanguage::modifierListFollowsLanguage_data()
{
    QTest::addColumn<TemplateLanguage>("language");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("list");

    // The order of the three modifiers is the same in each language; what changes is the name of
    // each.
    QTest::newRow("in Italian") << it << QLocale(QLocale::Italian) << u"maiuscolo, minuscolo, iniziali"_s;
    QTest::newRow("in English") << en << QLocale(QLocale::English) << u"uppercase, lowercase, capitalized"_s;
    QTest::newRow("in French") << fr << QLocale(QLocale::French) << u"majuscules, minuscules, initiales"_s;
    QTest::newRow("in Spanish") << es << QLocale(QLocale::Spanish) << u"mayúsculas, minúsculas, iniciales"_s;
    QTest::newRow("in German") << de << QLocale(QLocale::German) << u"groß, klein, initialen"_s;
}

void TestTemplateLanguage::modifierListFollowsLanguage()
{
    QFETCH(TemplateLanguage, language);
    QFETCH(QLocale, locale);
    QFETCH(QString, list);

    const TemplateError error(TemplateError::Case::unknownModifier, u"x"_s);
    // The sentence around the list stays Italian in each row. The language chosen affects the
    // modifier names alone.
    const QString expected = u"Trasformazione sconosciuta: «x». Quelle disponibili sono "_s + list + u'.';

    // Checked before the locale is changed, so the language passed in has to be enough by itself.
    QCOMPARE(error.message(language), expected);
    const DefaultLocale defaultLocale(locale);
    QCOMPARE(error.message(), expected);
}

void TestTemplateLanguage::compile_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Nodes>("nodes");

    // The modifier list shared by the rows that expect a single maiuscolo.
    const Modifiers upper{TemplateModifier::maiuscolo};

    // Plain text, groups and placeholders.
    QTest::newRow("three spaces are one literal") << u"   "_s << Nodes{literal(u"   "_s)};
    // A group without content is a node of its own, so this pattern counts as not empty, unlike an
    // empty text or a lone backslash.
    QTest::newRow("an empty group compiles") << u"<>"_s << Nodes{group()};
    QTest::newRow("a group may hold only an empty group") << u"<<>>"_s << Nodes{group({group()})};
    // The spaces, parentheses, dash and letters between brackets and placeholders are kept
    // exactly, so the first group becomes the literal " (", the year and the literal ")".
    QTest::newRow("the library pattern has a placeholder and two groups")
        << u"{titolo}< ({anno})>< - S{stagione}E{episodio}>"_s
        << Nodes{token(MediaField::titolo), group({literal(u" ("_s), token(MediaField::anno), literal(u")"_s)}),
               group({literal(u" - S"_s), token(MediaField::stagione), literal(u"E"_s), token(MediaField::episodio)})};
    QTest::newRow("groups nest with text on both sides of the inner one")
        << u"<a<{anno}>b>"_s << Nodes{group({literal(u"a"_s), group({token(MediaField::anno)}), literal(u"b"_s)})};
    // The group between a and b is kept as a node, so the two letters do not merge into one
    // literal.
    QTest::newRow("an empty group between texts splits them")
        << u"a<>b"_s << Nodes{literal(u"a"_s), group(), literal(u"b"_s)};
    QTest::newRow("adjacent placeholders need no text between them")
        << u"{titolo}{anno}"_s << Nodes{token(MediaField::titolo), token(MediaField::anno)};
    // A colon separates modifiers between braces and has no meaning elsewhere.
    QTest::newRow("a colon outside a placeholder is text") << u"a:b"_s << Nodes{literal(u"a:b"_s)};

    // Names and modifiers.
    QTest::newRow("spaces and capitals inside a placeholder do not matter")
        << u"{ TITLE : UPPERCASE }"_s << Nodes{token(MediaField::titolo, upper)};
    QTest::newRow("a tab and a no-break space inside a placeholder do not matter")
        << u"{\ttitolo\u00A0}"_s << Nodes{token(MediaField::titolo)};
    // Both parts are folded before the lookup: Jahr to jahr, and GROß to gross.
    QTest::newRow("German names with the sharp s in capitals")
        << u"{Jahr:GROß}"_s << Nodes{token(MediaField::anno, upper)};
    QTest::newRow("a French name with its accent") << u"{année}"_s << Nodes{token(MediaField::anno)};
    QTest::newRow("a French name without its accent") << u"{annee}"_s << Nodes{token(MediaField::anno)};
    QTest::newRow("a Spanish name in capitals") << u"{AÑO}"_s << Nodes{token(MediaField::anno)};
    QTest::newRow("the spelling Aufloesung is the resolution")
        << u"{Aufloesung}"_s << Nodes{token(MediaField::risoluzione)};
    QTest::newRow("the spelling kanaele is the channels") << u"{kanaele}"_s << Nodes{token(MediaField::canali)};
    // Modifiers are neither sorted nor reduced: a pair that contradicts itself, or the same
    // modifier twice, comes back as written.
    QTest::newRow("contrary modifiers are both kept in order")
        << u"{titolo:maiuscolo:minuscolo}"_s
        << Nodes{token(MediaField::titolo, {TemplateModifier::maiuscolo, TemplateModifier::minuscolo})};
    QTest::newRow("a modifier may repeat")
        << u"{anno:iniziali:iniziali}"_s
        << Nodes{token(MediaField::anno, {TemplateModifier::iniziali, TemplateModifier::iniziali})};
    QTest::newRow("names of different languages mix in one placeholder")
        << u"{ANNO:Mayúsculas:klein:INITIALES}"_s
        << Nodes{token(MediaField::anno,
               {TemplateModifier::maiuscolo, TemplateModifier::minuscolo, TemplateModifier::iniziali})};

    // Escapes.
    QTest::newRow("escaped braces are text") << u"\\{titolo\\}"_s << Nodes{literal(u"{titolo}"_s)};
    QTest::newRow("escaped angle brackets are text") << u"\\<a\\>"_s << Nodes{literal(u"<a>"_s)};
    QTest::newRow("an escaped backslash is one backslash") << u"a\\\\b"_s << Nodes{literal(u"a\\b"_s)};
    QTest::newRow("escaped and plain characters make one literal") << u"a\\{b"_s << Nodes{literal(u"a{b"_s)};
    // The backslash before b is dropped and the letter kept, giving "ab". The last backslash has
    // no character after it and vanishes without leaving a literal.
    QTest::newRow("an escaped plain letter is the letter and a trailing backslash is dropped")
        << u"a\\b{titolo}\\"_s << Nodes{literal(u"ab"_s), token(MediaField::titolo)};
    QTest::newRow("an escaped closing bracket stays inside its group")
        << u"<a\\>b>"_s << Nodes{group({literal(u"a>b"_s)})};
    // The escape covers one character as a reader sees it, here e together with its combining
    // accent, and not one code unit.
    QTest::newRow("a backslash takes a whole character with its accent")
        << u"\\e\u0301x"_s << Nodes{literal(u"e\u0301x"_s)};
    QTest::newRow("a backslash takes a whole surrogate pair") << u"\\😀"_s << Nodes{literal(u"😀"_s)};
    // Unicode treats CR LF as one character, so a single backslash takes both code units.
    QTest::newRow("a backslash takes a whole CR LF") << u"\\\r\n"_s << Nodes{literal(u"\r\n"_s)};

    // Special characters joined by a combining mark are plain text.
    QTest::newRow("a brace with a combining acute is text") << u"{\u0301anno"_s << Nodes{literal(u"{\u0301anno"_s)};
    QTest::newRow("angle brackets with combining marks are text")
        << u"<\u0301a>\u0308"_s << Nodes{literal(u"<\u0301a>\u0308"_s)};
    // Together with the mark, the backslash is a different character and no longer an escape, so
    // the brace after it still opens a placeholder.
    QTest::newRow("a backslash with a combining mark escapes nothing")
        << u"\\\u0301{anno}"_s << Nodes{literal(u"\\\u0301"_s), token(MediaField::anno)};
    QTest::newRow("a closing brace with a combining mark is text") << u"}\u0301"_s << Nodes{literal(u"}\u0301"_s)};

    // Lone surrogates are characters of their own.
    const QString high(QChar(0xD800));
    const QString low(QChar(0xDC00));
    QTest::newRow("a lone high surrogate is text") << high << Nodes{literal(high)};
    // The high surrogate must not be joined with the brace after it, or the placeholder would be
    // read as text.
    QTest::newRow("a lone high surrogate before a placeholder is text")
        << u"a"_s + high + u"{anno}"_s << Nodes{literal(u"a"_s + high), token(MediaField::anno)};
    QTest::newRow("a lone low surrogate before a group is text")
        << low + u"<"_s + high + u">"_s << Nodes{literal(low), group({literal(high)})};
    QTest::newRow("an escaped lone surrogate is text") << u"\\"_s + high << Nodes{literal(high)};
    QTest::newRow("a combining mark after a lone surrogate is text")
        << high + u"\u0301"_s << Nodes{literal(high + u"\u0301"_s)};
}

void TestTemplateLanguage::compile()
{
    QFETCH(QString, pattern);
    QFETCH(Nodes, nodes);

    const auto compiled = CompiledTemplate::compile(pattern);

    // A failing check returns here with the error as its message, so the next line reads the nodes
    // only when there are some.
    QVERIFY2(compiled.hasValue(), qPrintable(failure(compiled)));
    QCOMPARE(compiled->nodes, nodes);
}

void TestTemplateLanguage::compileFailure_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<TemplateError>("error");

    using Case = TemplateError::Case;
    // The name is left out for the kinds that carry none, and the error then has an empty one.
    const auto row = [](const char* description, const QString& pattern, Case kind, const QString& name = QString()) {
        QTest::newRow(description) << pattern << TemplateError(kind, name);
    };
    row("the empty pattern is empty", QString(), Case::empty);
    // Emptiness is judged after the escapes are read: the backslash is dropped, nothing is left,
    // and the pattern counts as empty.
    row("a lone backslash is dropped and leaves an empty pattern", u"\\"_s, Case::empty);

    row("a placeholder without its closing brace", u"{titolo"_s, Case::unclosedToken);
    row("an opening brace at the end", u"abc{"_s, Case::unclosedToken);
    row("a placeholder with a modifier but no closing brace", u"{titolo:bar"_s, Case::unclosedToken);
    // The closing brace is needed before the name is looked up, so the missing brace is reported
    // and not the unknown name.
    row("an unknown name without its closing brace is still unclosed", u"{foo"_s, Case::unclosedToken);
    // The brace and the mark form one character that is not a closing brace, so the placeholder
    // runs to the end of the pattern.
    row("a closing brace with a combining mark closes nothing", u"{anno}\u0301"_s, Case::unclosedToken);
    // 1 << 20 is 1,048,576 letters, which must be read to the end before the missing brace is
    // certain.
    row("a megabyte of letters after an opening brace is unclosed", u"{"_s + QString(1 << 20, u'a'),
        Case::unclosedToken);

    row("a closing brace without its opening one", u"titolo}"_s, Case::unexpectedTokenEnd);
    // The escape turns the opening brace into text, so the closing one has no partner.
    row("an escaped opening brace leaves its closing brace alone", u"\\{titolo}"_s, Case::unexpectedTokenEnd);
    row("a lone surrogate does not swallow the brace after it", QString(QChar(0xD800)) + u"}"_s,
        Case::unexpectedTokenEnd);

    row("a group without its closing bracket", u"<{anno}"_s, Case::unclosedGroup);
    row("an escaped closing bracket leaves the group open", u"<a\\>"_s, Case::unclosedGroup);
    // The single closing bracket belongs to the inner group, the one opened last.
    row("an inner group closed, the outer not", u"<<>"_s, Case::unclosedGroup);
    row("a closing bracket with a combining mark closes nothing", u"<a>\u0301"_s, Case::unclosedGroup);

    row("a closing bracket without its opening one", u"{anno}>"_s, Case::unexpectedGroupEnd);
    row("one closing bracket too many", u"<>>"_s, Case::unexpectedGroupEnd);

    row("an unknown field", u"{foo}"_s, Case::unknownToken, u"foo"_s);
    row("an empty placeholder names the empty field", u"{}"_s, Case::unknownToken, QString());
    // The error carries the folded name and not the typed one: spaces and the tab at the ends go,
    // capitals become small, and the space inside stays.
    row("the unknown name is trimmed and lower case", u"{ FOO Bar\t}"_s, Case::unknownToken, u"foo bar"_s);
    row("a line break in a placeholder is kept in the name", u"{\nTitolo}"_s, Case::unknownToken, u"\ntitolo"_s);
    // Escapes work in plain text only. Between braces the backslash is an ordinary character, so
    // the brace after it still closes the placeholder.
    row("a backslash inside a placeholder escapes nothing", u"{titolo\\}"_s, Case::unknownToken, u"titolo\\"_s);
    row("angle brackets inside a placeholder are part of the name", u"{<anno>}"_s, Case::unknownToken, u"<anno>"_s);
    // Placeholders do not nest: the second opening brace joins the name, and the first closing
    // brace ends it.
    row("an opening brace inside a placeholder is part of the name", u"{{anno}"_s, Case::unknownToken, u"{anno"_s);
    // The first closing brace carries a mark and becomes part of the name; the second one closes
    // the placeholder. The mark is still there in the reported name.
    row("a closing brace with a combining mark is part of the name", u"{anno}\u0301}"_s, Case::unknownToken,
        u"anno}\u0301"_s);
    // The colon and its mark form one character, so there is no modifier and the whole text is
    // looked up as a field.
    row("a colon with a combining mark does not cut the placeholder", u"{titolo:\u0301}"_s, Case::unknownToken,
        u"titolo:\u0301"_s);
    row("a lone surrogate inside a placeholder is part of the name", u"{"_s + QChar(0xD800) + u"}"_s,
        Case::unknownToken, QString(QChar(0xD800)));

    row("a modifier with a space inside is unknown", u"{ TITLE : Upper Case }"_s, Case::unknownModifier,
        u"upper case"_s);
    // A colon promises a modifier. Having nothing after it, or nothing between two colons, is an
    // unknown modifier with an empty name.
    row("an empty modifier after a colon", u"{titolo:}"_s, Case::unknownModifier, QString());
    row("an empty modifier between two colons", u"{titolo::maiuscolo}"_s, Case::unknownModifier, QString());
    row("an empty modifier after a known one", u"{titolo:maiuscolo:}"_s, Case::unknownModifier, QString());
    // Modifiers are checked from left to right and the check stops at the first unknown one, so
    // baz is never reported.
    row("the first unknown modifier is reported", u"{titolo:Bar:baz}"_s, Case::unknownModifier, u"bar"_s);

    // From here on a pattern holds two mistakes, and the one met first when reading from the left
    // is reported.
    row("the field is checked before the modifiers", u"{foo:bar}"_s, Case::unknownToken, u"foo"_s);
    row("a stray closing brace before a placeholder comes first", u"}{"_s, Case::unexpectedTokenEnd);
    row("an unknown placeholder before a stray bracket comes first", u"{foo}>"_s, Case::unknownToken, u"foo"_s);
    row("a stray bracket before an unknown placeholder comes first", u"{anno}>{foo}"_s, Case::unexpectedGroupEnd);
    // That the group is unclosed becomes known at the end of the pattern, by which time the
    // unknown name inside it has been met.
    row("an unknown placeholder in an unclosed group comes first", u"<{foo}"_s, Case::unknownToken, u"foo"_s);
    row("a stray closing brace in an unclosed group comes first", u"<}"_s, Case::unexpectedTokenEnd);

    // Nesting is refused at the first bracket beyond the limit, before anything after it is read.
    const int deeper = TemplateError::maxGroupDepth + 1;
    // Exactly maxGroupDepth open groups are allowed, so the error is the missing brackets. One
    // more, as two rows further down, changes it to tooDeep.
    row("many unclosed groups are unclosed", QString(TemplateError::maxGroupDepth, u'<'), Case::unclosedGroup);
    row("one bracket too many after deeply nested groups", nested(TemplateError::maxGroupDepth, QString()) + u'>',
        Case::unexpectedGroupEnd);
    row("unclosed groups beyond the limit are too deep", QString(deeper, u'<'), Case::tooDeep);
    // The extra closing bracket would be an error of its own, but reading has already stopped at
    // the opening bracket beyond the limit.
    row("groups beyond the limit are too deep whatever follows", nested(deeper, QString()) + u'>', Case::tooDeep);
}

void TestTemplateLanguage::compileFailure()
{
    QFETCH(QString, pattern);
    QFETCH(TemplateError, error);

    const auto compiled = CompiledTemplate::compile(pattern);

    // Must come first: error() is read on the next line and exists only when there is no value.
    QVERIFY(!compiled.hasValue());
    QCOMPARE(compiled.error(), error);
}

void TestTemplateLanguage::compileAcceptsEveryWrittenName_data()
{
    QTest::addColumn<TemplateLanguage>("language");

    // One row per language, so a failure names the language in its title.
    for (TemplateLanguage language : TemplateLanguage::allCases())
        QTest::addRow("every name written in %s is read back", qPrintable(language.rawValue())) << language;
}

void TestTemplateLanguage::compileAcceptsEveryWrittenName()
{
    QFETCH(TemplateLanguage, language);

    // Tries each field with each modifier, so that whatever the tables can write, the compiler can
    // read. In German, the title with the first modifier gives "{titel:groß}".
    for (MediaField field : MediaFields::allCases()) {
        for (TemplateModifier modifier : TemplateModifiers::allCases()) {
            const QString pattern = u'{' + language.fieldName(field) + u':' + language.modifierName(modifier) + u'}';
            const auto compiled = CompiledTemplate::compile(pattern);
            QVERIFY2(compiled.hasValue(), qPrintable(pattern));
            QCOMPARE(compiled->nodes, Nodes{token(field, {modifier})});
        }
    }
}

void TestTemplateLanguage::nestingDepth_data()
{
    QTest::addColumn<int>("depth");

    // The title names the limit instead of its number, so it stays right when maxGroupDepth
    // changes.
    QTest::newRow("groups nested maxGroupDepth deep compile") << TemplateError::maxGroupDepth;
}

void TestTemplateLanguage::nestingDepth()
{
    QFETCH(int, depth);

    // Goes exactly to the limit, the deepest nesting that must still compile.
    const auto compiled = CompiledTemplate::compile(nested(depth, u"{anno}"_s));

    QVERIFY2(compiled.hasValue(), qPrintable(failure(compiled)));
    // One level more is refused, so that no later walk over the nodes can exhaust the stack.
    const auto deeper = CompiledTemplate::compile(nested(depth + 1, u"{anno}"_s));
    QVERIFY(!deeper.hasValue());
    QCOMPARE(deeper.error(), TemplateError(TemplateError::Case::tooDeep));
    Nodes innermost;
    // Counting the levels shows that none was lost or merged, and the comparison after it shows
    // that the placeholder arrived at the bottom.
    QCOMPARE(chainDepth(compiled->nodes, &innermost), depth);
    QCOMPARE(innermost, Nodes{token(MediaField::anno)});
}

void TestTemplateLanguage::hundredThousandNestedGroups()
{
    // Enough levels to exhaust a normal stack if they were handled by one recursive call each.
    const int depth = 100'000;

    const auto compiled = CompiledTemplate::compile(nested(depth, u"x"_s));

    // Either outcome passes: a complete result with each level present, or an error that has a
    // message. What fails is a crash or a result with levels missing.
    if (compiled.hasValue()) {
        Nodes innermost;
        QCOMPARE(chainDepth(compiled->nodes, &innermost), depth);
        QCOMPARE(innermost, Nodes{literal(u"x"_s)});
    } else {
        QVERIFY(!compiled.error().message(it).isEmpty());
    }
}

void TestTemplateLanguage::megabytePattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Nodes>("nodes");

    // Counted in UTF-16 code units, 1,048,576 of them.
    const qsizetype megabyte = 1 << 20;
    // "{titolo}" takes 8 units, so the letters fill up the rest and the pattern is exactly one
    // megabyte long.
    QTest::newRow("a placeholder and a megabyte of letters") << u"{titolo}"_s
            + QString(megabyte - 8, u'a') << Nodes{token(MediaField::titolo), literal(QString(megabyte - 8, u'a'))};
    // Each pair of backslash and bracket yields one character, so the literal is half as long as
    // the pattern: 524,288 brackets.
    QTest::newRow("a megabyte of escaped brackets is one literal")
        << u"\\<"_s.repeated(megabyte / 2) << Nodes{literal(QString(megabyte / 2, u'<'))};
    QTest::newRow("a megabyte of letters with combining accents is one literal")
        << u"e\u0301"_s.repeated(megabyte / 2) << Nodes{literal(u"e\u0301"_s.repeated(megabyte / 2))};
    // The parentheses matter: they build a list of that many equal nodes, whereas braces would ask
    // for a list of the two values.
    QTest::newRow("a megabyte of empty groups side by side")
        << u"<>"_s.repeated(megabyte / 2) << Nodes(megabyte / 2, group());
    // "{anno}" has 6 units, so the division gives 174,762 placeholders and the pattern ends 4
    // units short of the megabyte.
    QTest::newRow("a megabyte of placeholders")
        << u"{anno}"_s.repeated(megabyte / 6) << Nodes(megabyte / 6, token(MediaField::anno));
}

void TestTemplateLanguage::megabytePattern()
{
    QFETCH(QString, pattern);
    QFETCH(Nodes, nodes);

    // No time is measured here. A compiler whose work grows with the square of the length would
    // show up as a test that hardly finishes.
    const auto compiled = CompiledTemplate::compile(pattern);

    QVERIFY2(compiled.hasValue(), qPrintable(failure(compiled)));
    QCOMPARE(compiled->nodes, nodes);
}

void TestTemplateLanguage::patternText_data()
{
    QTest::addColumn<Nodes>("nodes");
    QTest::addColumn<TemplateLanguage>("language");
    QTest::addColumn<QString>("text");

    // Five characters are special in plain text: the backslash, the two braces and the two angle
    // brackets. Each gets a backslash in front.
    QTest::newRow("a literal has every special character escaped")
        << Nodes{literal(u"a\\b{c}<d>"_s)} << it << u"a\\\\b\\{c\\}\\<d\\>"_s;
    QTest::newRow("a literal colon needs no escape") << Nodes{literal(u"S:E"_s)} << it << u"S:E"_s;
    QTest::newRow("a placeholder without modifiers in English") << Nodes{token(MediaField::anno)} << en << u"{year}"_s;
    QTest::newRow("a placeholder with a modifier in German")
        << Nodes{token(MediaField::lingue, {TemplateModifier::maiuscolo})} << de << u"{sprachen:groß}"_s;
    // The modifiers are written in the order of the node's list, which here differs from the order
    // of allCases().
    QTest::newRow("every modifier in French, in the order written") << Nodes{token(
        MediaField::titolo, {TemplateModifier::iniziali, TemplateModifier::maiuscolo, TemplateModifier::minuscolo})}
                                                                    << fr
                                                                    << u"{titre:initiales:majuscules:minuscules}"_s;
    QTest::newRow("a German name with an umlaut") << Nodes{token(MediaField::canali)} << de << u"{kanäle}"_s;
    QTest::newRow("an empty group") << Nodes{group()} << en << u"<>"_s;
    // The bracket after b is text and gets a backslash, while the last one closes the outer group
    // and gets none.
    QTest::newRow("nested groups in Spanish")
        << Nodes{group({literal(u"a"_s), group({token(MediaField::anno)}), literal(u"b>"_s)})} << es
        << u"<a<{año}>b\\>>"_s;
    QTest::newRow("nodes are written one after the other") << Nodes{token(MediaField::stagione), literal(u"x"_s),
        token(MediaField::episodio)} << it << u"{stagione}x{episodio}"_s;
    QTest::newRow("no nodes write nothing") << Nodes{} << it << QString();
}

void TestTemplateLanguage::patternText()
{
    QFETCH(Nodes, nodes);
    QFETCH(TemplateLanguage, language);
    QFETCH(QString, text);

    QCOMPARE(::patternText(nodes, language), text);
    // Writing the nodes one at a time must give the same text as writing the whole list, so
    // nothing is added between neighbours and no node depends on the one before it.
    QString oneByOne;
    for (const Node& node : nodes)
        oneByOne += node.patternText(language);
    QCOMPARE(oneByOne, text);
}

void TestTemplateLanguage::escapeLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain text stays as it is") << u"Il Faro (2011) - S01"_s << u"Il Faro (2011) - S01"_s;
    QTest::newRow("a backslash is doubled") << u"a\\b"_s << u"a\\\\b"_s;
    QTest::newRow("braces and angle brackets are escaped") << u"{}<>"_s << u"\\{\\}\\<\\>"_s;
    // Escaping a colon would do no harm to the meaning, but the normal form has no needless
    // escapes.
    QTest::newRow("a colon is not escaped") << u":"_s << u":"_s;
    QTest::newRow("the empty text stays empty") << QString() << QString();
}

void TestTemplateLanguage::escapeLiteral()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);

    QCOMPARE(::escapeLiteral(text), escaped);
}

void TestTemplateLanguage::normalForm_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<TemplateLanguage>("language");
    QTest::addColumn<QString>("expected");

    // Mixes Italian and English names with capitals, so both rows must translate the names, lower
    // their case and leave the text in the group alone.
    const QString mixed = u"{Titolo:MAIUSCOLO}< - {year}>"_s;
    QTest::newRow("mixed names written in Italian") << mixed << it << u"{titolo:maiuscolo}< - {anno}>"_s;
    QTest::newRow("mixed names written in French") << mixed << fr << u"{titre:majuscules}< - {année}>"_s;
    const QString needless = u"a\\b{titolo}\\"_s;
    QTest::newRow("a needless escape and a trailing backslash go, in Italian") << needless << it << u"ab{titolo}"_s;
    QTest::newRow("a needless escape and a trailing backslash go, in English") << needless << en << u"ab{title}"_s;
    QTest::newRow("a needless escape and a trailing backslash go, in French") << needless << fr << u"ab{titre}"_s;
    QTest::newRow("a needless escape and a trailing backslash go, in Spanish") << needless << es << u"ab{título}"_s;
    QTest::newRow("a needless escape and a trailing backslash go, in German") << needless << de << u"ab{titel}"_s;
    QTest::newRow("spaces inside a placeholder go") << u"{ TITLE : UPPERCASE }"_s << de << u"{titel:groß}"_s;
    // Extra spellings are read but never written: the writer takes the name from the language's
    // table.
    QTest::newRow("the extra spelling is written as the table's name") << u"{Aufloesung}"_s << de << u"{auflösung}"_s;
    QTest::newRow("the other extra spelling is written in the target language")
        << u"{kanaele:Capitalized}"_s << es << u"{canales:iniciales}"_s;
    QTest::newRow("a name typed without its accent gets it back") << u"{annee}"_s << fr << u"{année}"_s;
    // Without their backslashes the braces would become a placeholder, and the last backslash
    // would be dropped.
    QTest::newRow("needed escapes stay") << u"\\{titolo\\}\\\\"_s << en << u"\\{titolo\\}\\\\"_s;
    // The colon and the letter lose their backslashes, while the bracket inside the group keeps
    // its own; without it the group would end one character early.
    QTest::newRow("needless escapes of a colon and a letter go") << u"\\:\\a<\\>>"_s << it << u":a<\\>>"_s;
    QTest::newRow("nested groups keep their shape") << u"<a<{anno}>b>"_s << es << u"<a<{año}>b>"_s;
    QTest::newRow("spaces outside placeholders stay") << u"   "_s << it << u"   "_s;
    QTest::newRow("an empty group stays") << u"<>"_s << en << u"<>"_s;
}

void TestTemplateLanguage::normalForm()
{
    QFETCH(QString, pattern);
    QFETCH(TemplateLanguage, language);
    QFETCH(QString, expected);

    // A pattern that fails to compile gives a text starting with "error" here, so this check also
    // proves that the pattern compiles.
    QCOMPARE(::normalForm(pattern, language), expected);
    // A normal form is its own normal form: writing it again in the same language changes nothing.
    QCOMPARE(::normalForm(expected, language), expected);
    // The rewriting may change spelling, spaces and escapes but not the nodes, whatever language
    // the names are in.
    QCOMPARE(nodesOf(expected), nodesOf(pattern));
}

void TestTemplateLanguage::normalFormKeepsNodes_data()
{
    QTest::addColumn<QString>("pattern");

    const QString high(QChar(0xD800));
    // Each special character carries a combining mark and is therefore text, up to the plain brace
    // that opens the placeholder.
    QTest::newRow("special characters with combining marks") << u"{\u0301<\u0301>\u0301}\u0301\\\u0301{anno}"_s;
    QTest::newRow("escaped characters with combining marks") << u"\\{\u0301\\<\u0301x"_s;
    QTest::newRow("an escaped CR LF and line breaks") << u"a\\\r\n\n<b\r>"_s;
    // Reads as the literal <, the year, the literal >, a group holding a literal {, and a literal
    // }. Losing one backslash on the way back would change this structure.
    QTest::newRow("escaped special characters next to placeholders and groups") << u"\\<{anno}\\><\\{>\\}"_s;
    // The text ends in a backslash right before a group. Written back without doubling, it would
    // escape the bracket and the group would be lost.
    QTest::newRow("a literal with a backslash before a group") << u"a\\\\<{anno}>"_s;
    QTest::newRow("lone surrogates around placeholders") << high + u"{anno}"_s + high + u"<"_s + high + u">"_s;
    // Goes to the nesting limit with an escaped bracket at the bottom, so the writer has to go all
    // the way down and still escape it.
    QTest::newRow("deeply nested groups") << nested(TemplateError::maxGroupDepth, u"\\>"_s);
}

void TestTemplateLanguage::normalFormKeepsNodes()
{
    QFETCH(QString, pattern);

    // Compiled once, as the reference for the results in each language.
    const auto compiled = CompiledTemplate::compile(pattern);
    QVERIFY2(compiled.hasValue(), qPrintable(failure(compiled)));

    for (TemplateLanguage language : TemplateLanguage::allCases()) {
        const QString written = ::normalForm(pattern, language);
        const auto again = CompiledTemplate::compile(written);
        QVERIFY2(again.hasValue(), qPrintable(failure(again)));
        // Comparing nodes and not texts allows the written pattern to differ from the original, as
        // long as it means the same.
        QCOMPARE(again->nodes, compiled->nodes);
        QCOMPARE(::normalForm(written, language), written);
    }
}

// Runs the tests without creating an application object, which nothing here needs. The include
// after it brings in the meta-object code of the class, which Q_OBJECT requires in the same source
// file because the class is defined there and not in a header.
QTEST_APPLESS_MAIN(TestTemplateLanguage)

#include "tst_templatelanguage.moc"
