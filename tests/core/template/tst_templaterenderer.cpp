// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/mediainfo.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"
#include "template/templaterenderer.h"
#include "templatenodes.h"

#include <QRandomGenerator>
#include <QTest>
#include <array>
#include <functional>

using namespace Qt::StringLiterals;

using namespace TemplateNodes;

// Checks, layer by layer, how a rename pattern and the values of a media file become a file name:
// one value, a tree of nodes, the tidying of a finished text, a complete render through a compiled
// pattern, and the limit on bytes. Tables of named rows feed the checks, which fetch each column
// by its name, so the two must agree on names and types. A last check renders random values twice,
// with the renderer's shortcuts off and on, and expects equal names. That switch is shared state,
// and the check leaves it on. The metatype declarations let the project's types travel through the
// tables.
Q_DECLARE_METATYPE(MediaField)
Q_DECLARE_METATYPE(MediaInfo)
Q_DECLARE_METATYPE(RenameTemplate)
Q_DECLARE_METATYPE(TemplateModifier)
Q_DECLARE_METATYPE(Node)

namespace {

// Each pair of angle brackets is a group that disappears whole when a placeholder inside it has no
// value. The space and the dash stand inside the brackets so that they go too: with no year and no
// episode, only the title is left.
const QString libraryPattern = u"{titolo}< ({anno})>< - S{stagione}E{episodio}>"_s;

// Starts from a default MediaInfo and lets the callback set what a row needs, so the fields it
// does not touch stay missing. The callback runs before the function returns, which is why callers
// may capture their arguments by reference.
MediaInfo info(const std::function<void(MediaInfo&)>& fill)
{
    MediaInfo made;
    fill(made);
    return made;
}

MediaInfo titled(const QString& title)
{
    return info([&](MediaInfo& i) { i.title = title; });
}

MediaInfo film(const QString& title, qint64 year)
{
    return info([&](MediaInfo& i) {
        i.title = title;
        i.year = year;
    });
}

// Leaves the pattern of the template unset: the checks compile a pattern separately and pass this
// object for its rendering options alone.
RenameTemplate options(const QString& separator, bool cleanTitle, bool lowercaseExtension)
{
    RenameTemplate made;
    made.name = u"Prova"_s;
    made.separator = separator;
    made.cleanTitle = cleanTitle;
    made.lowercaseExtension = lowercaseExtension;
    return made;
}

// The count is of repeats, not of UTF-16 units or bytes, because the character may be a longer
// string. For example, 62 repeats of a four-byte emoji are 124 units and 248 bytes in UTF-8.
QString letters(qsizetype count, const QString& character = u"a"_s)
{
    return character.repeated(count);
}

} // namespace

// Qt Test finds the private slots through the meta-object, pairs each one with the slot of the
// same name ending in _data, and runs it once per row. A renamed slot needs its partner renamed as
// well.
class TestTemplateRenderer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renderValue_data();
    void renderValue();
    void renderNodes_data();
    void renderNodes();
    void sanitizeFileName_data();
    void sanitizeFileName();
    void render_data();
    void render();
    void fileNameLimit_data();
    void fileNameLimit();
    // Has no data partner, so it runs once and makes its own input.
    void shortcutsChangeNoName();
};

// The expected texts are those of a single value before the file name is tidied, so characters
// such as a leading separator or a slash are not the concern of these rows.
void TestTemplateRenderer::renderValue_data()
{
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<Modifiers>("modifiers");
    QTest::addColumn<MediaInfo>("info");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("cleanTitle");
    QTest::addColumn<QString>("expected");

    const Modifiers none;
    // Modifiers is an ordered sequence, applied from first to last; the rows with two modifiers
    // depend on that order.
    const Modifiers upper{TemplateModifier::maiuscolo};
    const Modifiers lower{TemplateModifier::minuscolo};
    const Modifiers capitalized{TemplateModifier::iniziali};
    const MediaInfo languages = info([](MediaInfo& i) { i.languages = QStringList{u"ita"_s, u"eng"_s}; });

    // The text forms of the fields.
    QTest::newRow("a season has two digits")
        << MediaField::stagione << none << info([](MediaInfo& i) { i.season = 1; }) << u" "_s << false << u"01"_s;
    // Zero is a value and not a missing one: season 0 must give 00, while an unset number gives
    // the empty text.
    QTest::newRow("season zero has two digits")
        << MediaField::stagione << none << info([](MediaInfo& i) { i.season = 0; }) << u" "_s << false << u"00"_s;
    // Two digits are a minimum width, not a limit: 1 becomes 01, but 105 is not cut.
    QTest::newRow("an episode of three digits keeps them")
        << MediaField::episodio << none << info([](MediaInfo& i) { i.episode = 105; }) << u" "_s << false << u"105"_s;
    QTest::newRow("a year is not padded")
        << MediaField::anno << none << info([](MediaInfo& i) { i.year = 999; }) << u" "_s << false << u"999"_s;
    QTest::newRow("a missing year is empty") << MediaField::anno << none << MediaInfo() << u" "_s << false << QString();
    QTest::newRow("a missing text field is empty")
        << MediaField::hdr << none << MediaInfo() << u" "_s << false << QString();
    // The separator is passed here too, but must not show, since a single language is taken from
    // the list.
    QTest::newRow("the first language is the first of the list")
        << MediaField::lingua << none << languages << u"_"_s << false << u"ita"_s;
    QTest::newRow("the languages are joined by the separator")
        << MediaField::lingue << none << languages << u"_"_s << false << u"ita_eng"_s;
    QTest::newRow("the subtitles are joined by the separator")
        << MediaField::sottotitoli << none << info([](MediaInfo& i) {
               i.subtitles = QStringList{u"ita"_s, u"eng"_s, u"fre"_s};
           })
        << u"+"_s << false << u"ita+eng+fre"_s;
    QTest::newRow("an edition is read as stored")
        << MediaField::edizione << none << info([](MediaInfo& i) { i.edition = u"Extended"_s; }) << u" "_s << false
        << u"Extended"_s;

    // Title cleaning.
    QTest::newRow("cleaning turns a hyphen into a separator")
        << MediaField::titolo << none << titled(u"Il Faro-Fantasma"_s) << u"_"_s << true << u"Il_Faro_Fantasma"_s;
    // The space still becomes the separator, because that step does not depend on cleaning; the
    // hyphen alone shows the difference from the row above.
    QTest::newRow("without cleaning a hyphen stays")
        << MediaField::titolo << none << titled(u"Il Faro-Fantasma"_s) << u"_"_s << false << u"Il_Faro-Fantasma"_s;
    // An apostrophe is dropped, where other punctuation leaves a separator. Treated like a hyphen
    // it would give Nobody_s_Home.
    QTest::newRow("cleaning removes an apostrophe without a gap")
        << MediaField::titolo << none << titled(u"Nobody's Home"_s) << u"_"_s << true << u"Nobodys_Home"_s;
    QTest::newRow("cleaning removes a right single quotation mark without a gap")
        << MediaField::titolo << none << titled(u"Nobody’s Home"_s) << u"_"_s << true << u"Nobodys_Home"_s;
    // The two quotation marks take different paths: the left one turns into a separator and merges
    // with the space before it, the right one is dropped as an apostrophe. That leaves a single
    // separator on each side of the n.
    QTest::newRow("a left single quotation mark is punctuation, not an apostrophe")
        << MediaField::titolo << none << titled(u"Rock ‘n’ Roll"_s) << u"_"_s << true << u"Rock_n_Roll"_s;
    // The colon and the space after it merge into one separator. The accent is a code point of its
    // own here and must stay attached to its e, without being composed into one letter.
    QTest::newRow("cleaning keeps digits and letters with combining accents")
        << MediaField::titolo << none << titled(u"2001: Ame\u0301lie"_s) << u"_"_s << true << u"2001_Ame\u0301lie"_s;
    // The comma and its space give one separator, and the final exclamation mark gives none,
    // because separators at the ends are removed.
    QTest::newRow("cleaning keeps other numbers and other scripts")
        << MediaField::titolo << none << titled(u"Alien³, Привет мир!"_s) << u"_"_s << true << u"Alien³_Привет_мир"_s;
    // The emoji takes two UTF-16 units, so the text has to be read by character; neither half may
    // survive or count on its own.
    QTest::newRow("cleaning replaces an emoji")
        << MediaField::titolo << none << titled(u"Faro🔦Fantasma"_s) << u"_"_s << true << u"Faro_Fantasma"_s;
    // The combining mark belongs to the hyphen before it. Replacing the hyphen by itself would
    // leave the mark behind, attached to the separator.
    QTest::newRow("cleaning replaces a hyphen with a combining mark as one character")
        << MediaField::titolo << none << titled(u"a-\u0301b"_s) << u"_"_s << true << u"a_b"_s;
    QTest::newRow("cleaning applies to the episode title")
        << MediaField::titoloepisodio << none << info([](MediaInfo& i) { i.episodeTitle = u"La notte: parte 2"_s; })
        << u"_"_s << true << u"La_notte_parte_2"_s;
    // Cleaning is for the title and the episode title. Other fields keep their punctuation even
    // with the option on, as this row and the next show.
    QTest::newRow("cleaning leaves the group alone")
        << MediaField::gruppo << none << info([](MediaInfo& i) { i.group = u"x-men's"_s; }) << u"_"_s << true
        << u"x-men's"_s;
    QTest::newRow("cleaning leaves the original name alone")
        << MediaField::originale << none << info([](MediaInfo& i) { i.originalName = u"Il.Faro-2011"_s; }) << u"_"_s
        << true << u"Il.Faro-2011"_s;
    // The empty result matters further up: a placeholder that renders to nothing is treated as
    // missing.
    QTest::newRow("a title of punctuation only is cleaned to nothing")
        << MediaField::titolo << none << titled(u"!?…"_s) << u"_"_s << true << QString();

    // Modifiers.
    QTest::newRow("upper case follows the full case mapping")
        << MediaField::titolo << upper << titled(u"straße"_s) << u" "_s << false << u"STRASSE"_s;
    QTest::newRow("lower case lowers accented capitals")
        << MediaField::titolo << lower << titled(u"ÀÉÎ Faro"_s) << u" "_s << false << u"àéî faro"_s;
    // A letter after an apostrophe stays small while one after a hyphen is raised, and the rest of
    // each word is lowered, so DARK becomes Dark.
    QTest::newRow("capitalising follows ICU's title casing")
        << MediaField::titolo << capitalized << titled(u"the DARK knight's-return"_s) << u" "_s << false
        << u"The Dark Knight's-Return"_s;
    QTest::newRow("capitalising lowers a word written in capitals")
        << MediaField::titolo << capitalized << titled(u"ÉLAN VITAL"_s) << u" "_s << false << u"Élan Vital"_s;
    // Under the Unicode word rules an underscore ties the letters around it into one word, so
    // capitalising the joined text ita_eng could leave the second language small. Each language
    // has to get its own capital.
    QTest::newRow("capitalising works on languages")
        << MediaField::lingue << capitalized << languages << u"_"_s << false << u"Ita_Eng"_s;
    // This row and the next hold the same two modifiers in opposite order; the one applied last
    // decides the case of the result.
    QTest::newRow("upper case after capitalising wins")
        << MediaField::titolo << Modifiers{TemplateModifier::iniziali, TemplateModifier::maiuscolo}
        << titled(u"the dark knight"_s) << u" "_s << false << u"THE DARK KNIGHT"_s;
    QTest::newRow("capitalising after upper case wins")
        << MediaField::titolo << Modifiers{TemplateModifier::maiuscolo, TemplateModifier::iniziali}
        << titled(u"the dark knight"_s) << u" "_s << false << u"The Dark Knight"_s;
    QTest::newRow("modifiers apply after cleaning")
        << MediaField::titolo << upper << titled(u"nobody's home"_s) << u"_"_s << true << u"NOBODYS_HOME"_s;

    // White space and separators.
    QTest::newRow("runs of spaces become one separator and the ends go")
        << MediaField::titolo << none << titled(u"  Il   Faro  "_s) << u"_"_s << false << u"Il_Faro"_s;
    // The carriage return and line feed together give one separator, since a run of white space of
    // any mix counts as one gap.
    QTest::newRow("tabs and line breaks become separators")
        << MediaField::titolo << none << titled(u"Il\tFaro\nFantasma\r\nX"_s) << u"_"_s << false
        << u"Il_Faro_Fantasma_X"_s;
    QTest::newRow("Unicode spaces and separators become separators")
        << MediaField::titolo << none << titled(u"Il\u00A0Faro\u3000Fantasma\u2028X\u0085Y"_s) << u"_"_s << false
        << u"Il_Faro_Fantasma_X_Y"_s;
    QTest::newRow("a value of only white space is empty")
        << MediaField::titolo << none << titled(u" \t\n "_s) << u"_"_s << false << QString();
    // An empty separator is valid and removes the gaps, rather than falling back to a space.
    QTest::newRow("an empty separator joins the words")
        << MediaField::titolo << none << titled(u"Il Faro Fantasma"_s) << QString() << false << u"IlFaroFantasma"_s;
    QTest::newRow("an empty separator joins the languages")
        << MediaField::lingue << none << languages << QString() << false << u"itaeng"_s;
    // The spaces inside the separator are not treated as white space of the value, so the
    // separator must be put in after the runs have been found.
    QTest::newRow("a separator of several characters is put whole")
        << MediaField::titolo << none << titled(u"Il Faro"_s) << u" - "_s << false << u"Il - Faro"_s;
    QTest::newRow("upper-case languages joined by dots")
        << MediaField::lingue << upper << languages << u"."_s << false << u"ITA.ENG"_s;
}

// Calls the lowest layer directly, so a failure here points at the handling of one value and not
// at groups or at the tidying of the name.
void TestTemplateRenderer::renderValue()
{
    QFETCH(MediaField, field);
    QFETCH(Modifiers, modifiers);
    QFETCH(MediaInfo, info);
    QFETCH(QString, separator);
    QFETCH(bool, cleanTitle);
    QFETCH(QString, expected);

    QCOMPARE(TemplateRenderer::renderValue(field, modifiers, info, separator, cleanTitle), expected);
}

// The trees are built by hand, so these rows do not depend on the pattern parser. The missing flag
// tells about placeholders at the level being rendered; a group uses up the flag of its own
// content and does not pass it outwards.
void TestTemplateRenderer::renderNodes_data()
{
    QTest::addColumn<Nodes>("nodes");
    QTest::addColumn<MediaInfo>("info");
    QTest::addColumn<bool>("cleanTitle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("missing");

    const MediaInfo withYear = film(u"X"_s, 2011);
    const MediaInfo withoutYear = titled(u"X"_s);

    // The double space and the apostrophe both survive although cleaning is on: value rules do not
    // touch the text of the pattern.
    QTest::newRow("a literal is copied without separator, cleaning or flag")
        << Nodes{literal(u"Nobody's  Home"_s)} << MediaInfo() << true << u"Nobody's  Home"_s << false;
    QTest::newRow("a present placeholder does not set the flag")
        << Nodes{token(MediaField::anno)} << withYear << false << u"2011"_s << false;
    QTest::newRow("a missing placeholder sets the flag")
        << Nodes{token(MediaField::anno)} << withoutYear << false << QString() << true;
    // Presence is judged by the rendered text, not by whether the field was set: three spaces
    // shrink to nothing, so the title counts as missing.
    QTest::newRow("a value of only spaces counts as missing")
        << Nodes{token(MediaField::titolo)} << titled(u"   "_s) << false << QString() << true;
    QTest::newRow("a title cleaned to nothing counts as missing")
        << Nodes{token(MediaField::titolo)} << titled(u"!!!"_s) << true << QString() << true;
    QTest::newRow("the same title uncleaned is present")
        << Nodes{token(MediaField::titolo)} << titled(u"!!!"_s) << false << u"!!!"_s << false;
    // At this level the text is kept and the loss is merely reported. It is the group around a
    // level, if there is one, that acts on the flag and drops the text.
    QTest::newRow("a missing placeholder keeps the text around it at its own level")
        << Nodes{literal(u"a"_s), token(MediaField::anno), literal(u"b"_s)} << withoutYear << false << u"ab"_s << true;
    // The flag is false because the group has already dealt with the missing year by disappearing;
    // the literal outside is not affected.
    QTest::newRow("a group with a missing placeholder vanishes with its text")
        << Nodes{literal(u"a"_s), group({literal(u" ("_s), token(MediaField::anno), literal(u")"_s)})} << withoutYear
        << false << u"a"_s << false;
    QTest::newRow("a group with its placeholder present stays")
        << Nodes{literal(u"a"_s), group({literal(u" ("_s), token(MediaField::anno), literal(u")"_s)})} << withYear
        << false << u"a (2011)"_s << false;
    // The title is present and would give X, but one missing placeholder is enough to remove the
    // whole group.
    QTest::newRow("one missing placeholder among present ones makes the group vanish")
        << Nodes{group({token(MediaField::titolo), token(MediaField::anno)})} << withoutYear << false << QString()
        << false;
    // With no placeholder inside, nothing can be missing, so the brackets have no effect on the
    // text.
    QTest::newRow("a group without placeholders never vanishes")
        << Nodes{group({literal(u"x"_s)})} << MediaInfo() << false << u"x"_s << false;
    QTest::newRow("an empty group gives nothing") << Nodes{group()} << MediaInfo() << false << QString() << false;
    // The inner group renders to nothing without marking the outer one as incomplete, so a and b
    // come together.
    QTest::newRow("a vanished inner group leaves its outer group")
        << Nodes{group({literal(u"a"_s), group({token(MediaField::anno)}), literal(u"b"_s)})} << withoutYear << false
        << u"ab"_s << false;
    // The inner group is complete and gives b, yet its text is part of the outer group and goes
    // with it.
    QTest::newRow("a missing placeholder in the outer group removes the inner group too")
        << Nodes{group({literal(u"a"_s), token(MediaField::anno), group({literal(u"b"_s)})})} << withoutYear << false
        << QString() << false;
    QTest::newRow("a missing top-level placeholder sets the flag beside a present group")
        << Nodes{token(MediaField::anno), group({token(MediaField::titolo)})} << withoutYear << false << u"X"_s << true;
}

// The separator is fixed, as these rows are about structure. Text and flag are compared apart,
// because an empty text alone does not say whether a placeholder was missing.
void TestTemplateRenderer::renderNodes()
{
    QFETCH(Nodes, nodes);
    QFETCH(MediaInfo, info);
    QFETCH(bool, cleanTitle);
    QFETCH(QString, text);
    QFETCH(bool, missing);

    const TemplateRenderer::RenderedText rendered = TemplateRenderer::renderNodes(nodes, info, u"_"_s, cleanTitle);

    QCOMPARE(rendered.text, text);
    QCOMPARE(rendered.missing, missing);
}

// The rows pin the combined effect of four rules: drop line breaks and controls, turn slashes and
// colons into hyphens, shrink runs of the same dot, space, underscore or hyphen, and strip those
// four characters from both ends.
void TestTemplateRenderer::sanitizeFileName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("runs of underscores shrink and the ends go") << u"__Faro__Fantasma__"_s << u"Faro_Fantasma"_s;
    // The colon becomes a hyphen and the following space stays, since a run is made of one
    // repeated character and not of a mixture.
    QTest::newRow("a slash and a colon become hyphens") << u"AC/DC: Live"_s << u"AC-DC- Live"_s;
    // Both slashes are replaced before runs are shrunk; in the other order two hyphens would be
    // left. The next two rows rely on the same order.
    QTest::newRow("two slashes become one hyphen") << u"a//b"_s << u"a-b"_s;
    QTest::newRow("a colon and a slash become one hyphen") << u"a:/b"_s << u"a-b"_s;
    QTest::newRow("a slash next to a hyphen becomes one hyphen") << u"a/-b"_s << u"a-b"_s;
    // A slash and the mark after it form one character to a reader of grapheme clusters, so
    // comparing whole clusters with a slash would miss it. The slash must be replaced inside the
    // cluster while the mark is kept.
    QTest::newRow("a slash with a combining mark becomes a hyphen with the mark") << u"a/\u0301b"_s << u"a-\u0301b"_s;
    QTest::newRow("a colon with a combining mark becomes a hyphen with the mark") << u"a:\u0308b"_s << u"a-\u0308b"_s;
    // Here the slash is not even the first code point of its cluster, because U+0600 joins itself
    // to what follows. Looking at the start of each cluster is therefore not enough.
    QTest::newRow("a slash joined to a prepended mark becomes a hyphen") << u"a\u0600/b"_s << u"a\u0600-b"_s;
    QTest::newRow("a lone surrogate is kept as a character of its own")
        << u"a"_s + QChar(0xD800) + u"b"_s << u"a"_s + QChar(0xD800) + u"b"_s;
    QTest::newRow("a spaced hyphen stays") << u"a - b"_s << u"a - b"_s;
    QTest::newRow("different run characters stay side by side") << u"a_.b"_s << u"a_.b"_s;
    QTest::newRow("runs of dots, spaces and hyphens shrink") << u"a..b  c--d"_s << u"a.b c-d"_s;
    // In a file name a line break leaves no gap, unlike in a value, where it becomes the separator
    // before the text gets here.
    QTest::newRow("line breaks are dropped without a space") << u"a\nb\rc\r\nd"_s << u"abcd"_s;
    // Three of these, U+0085, U+2028 and U+2029, lie above the control range below U+0020, so a
    // test on that range alone would let them through.
    QTest::newRow("other line breaks are dropped") << u"a\u000Bb\u000Cc\u0085d\u2028e\u2029f"_s << u"abcdef"_s;
    QTest::newRow("control characters are dropped") << u"a\tb\u0001c\u001Fd"_s << u"abcd"_s;
    QTest::newRow("the delete character is no control below U+0020") << u"a\u007Fb"_s << u"a\u007Fb"_s;
    // Dropped characters must be gone before a run is judged: the two hyphens then stand side by
    // side and shrink to one.
    QTest::newRow("a dropped character does not break a run") << u"a-\n-b"_s << u"a-b"_s;
    // Stripping goes on over a mixture of the four characters, so it cannot stop once one kind has
    // been removed.
    QTest::newRow("every run character goes at both ends") << u" .-_Faro_-. "_s << u"Faro"_s;
    QTest::newRow("a trailing space and hyphen go") << u"Faro -"_s << u"Faro"_s;
    // With the mark the dot is a different character, so it is not stripped from the end as a
    // plain dot would be.
    QTest::newRow("a dot with a combining mark is no dot") << u"a.\u0301"_s << u"a.\u0301"_s;
    QTest::newRow("no-break spaces are not run characters") << u"a\u00A0\u00A0b"_s << u"a\u00A0\u00A0b"_s;
    // An empty result is allowed here; the render step answers it by falling back to the original
    // name.
    QTest::newRow("a text of run characters is empty") << u"._- -"_s << QString();
    QTest::newRow("the empty text stays empty") << QString() << QString();
}

// The last two checks hold for every row whatever its expected text says, so a new row with a
// wrong expectation still cannot let a slash or colon pass.
void TestTemplateRenderer::sanitizeFileName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QString sanitized = TemplateRenderer::sanitizeFileName(text);

    QCOMPARE(sanitized, expected);
    QVERIFY(!sanitized.contains(u'/'));
    QVERIFY(!sanitized.contains(u':'));
}

void TestTemplateRenderer::render_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<MediaInfo>("info");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<RenameTemplate>("options");
    QTest::addColumn<QString>("expected");

    // The most common options of these rows: a space as separator, titles left as they are and the
    // extension put in lower case.
    const RenameTemplate library = options(u" "_s, false, true);
    const MediaInfo faro = film(u"Il Faro-Fantasma"_s, 2011);
    const MediaInfo faroWithoutYear = titled(u"Il Faro-Fantasma"_s);

    QTest::newRow("a film with its year")
        << libraryPattern << faro << u"MKV"_s << library << u"Il Faro-Fantasma (2011).mkv"_s;
    QTest::newRow("a film without its year loses the whole group")
        << libraryPattern << faroWithoutYear << u"MKV"_s << library << u"Il Faro-Fantasma.mkv"_s;
    QTest::newRow("an episode without a year") << libraryPattern << info([](MediaInfo& i) {
        i.title = u"Il Faro-Fantasma"_s;
        i.season = 1;
        i.episode = 3;
    }) << u"MKV"_s << library << u"Il Faro-Fantasma - S01E03.mkv"_s;
    // The season alone would give S01E. One missing placeholder removes the group with its dash,
    // so no half episode number stays.
    QTest::newRow("a season without an episode loses the episode group") << libraryPattern << info([](MediaInfo& i) {
        i.title = u"Il Faro-Fantasma"_s;
        i.season = 1;
    }) << u"MKV"_s << library << u"Il Faro-Fantasma.mkv"_s;

    QTest::newRow("the extension keeps its case when asked")
        << libraryPattern << faro << u"MKV"_s << options(u" "_s, false, false) << u"Il Faro-Fantasma (2011).MKV"_s;
    // The dot belongs to the extension and is added along with it.
    QTest::newRow("no extension gives no trailing dot")
        << libraryPattern << faro << QString() << library << u"Il Faro-Fantasma (2011)"_s;
    // The group disappears and gruppo is empty, which leaves the underscore of the pattern.
    // Tidying strips it, and the empty name brings in the original one.
    QTest::newRow("a name of only separators falls back to the original name")
        << u"<{anno}>_{gruppo}"_s << info([](MediaInfo& i) { i.originalName = u"Il.Faro.2011"_s; }) << u"mkv"_s
        << options(u"_"_s, true, true) << u"Il.Faro.2011.mkv"_s;
    // The fallback skips the tidying: the doubled underscores and spaces, and those at the ends,
    // all stay.
    QTest::newRow("the original name is used unchanged")
        << u"{anno}"_s << info([](MediaInfo& i) { i.originalName = u"__vecchio  nome__"_s; }) << u"avi"_s << library
        << u"__vecchio  nome__.avi"_s;
    QTest::newRow("nothing at all gives the empty name")
        << u"{anno}"_s << MediaInfo() << QString() << library << QString();
    // With no rendered name and no original name there is nothing to put before the dot, and the
    // result is still returned rather than refused.
    QTest::newRow("nothing but an extension gives the extension alone")
        << u"{anno}"_s << MediaInfo() << u"mkv"_s << library << u".mkv"_s;

    QTest::newRow("cleaning with underscores")
        << u"{titolo}"_s << faro << u"mkv"_s << options(u"_"_s, true, true) << u"Il_Faro_Fantasma.mkv"_s;
    QTest::newRow("cleaning an apostrophe with underscores") << u"{titolo}"_s << titled(u"Nobody's Home"_s) << u"mkv"_s
                                                             << options(u"_"_s, true, true) << u"Nobodys_Home.mkv"_s;
    QTest::newRow("underscores without cleaning")
        << u"{titolo}"_s << faro << u"mkv"_s << options(u"_"_s, false, true) << u"Il_Faro-Fantasma.mkv"_s;
    QTest::newRow("an empty separator") << u"{titolo}"_s << faro << u"mkv"_s << options(QString(), true, true)
                                        << u"IlFaroFantasma.mkv"_s;
    // The value is first joined as Il__Faro__Fantasma, exactly as the options ask; the tidying of
    // the whole name then shrinks each pair.
    QTest::newRow("a doubled separator shrinks to one")
        << u"{titolo}"_s << faro << u"mkv"_s << options(u"__"_s, true, true) << u"Il_Faro_Fantasma.mkv"_s;
    // Separators pass through the same tidying as values, so a slash chosen in the options cannot
    // reach the file name.
    QTest::newRow("a slash as separator becomes a hyphen")
        << u"{titolo}"_s << faro << u"mkv"_s << options(u"/"_s, true, true) << u"Il-Faro-Fantasma.mkv"_s;
    // The dots come from cleaning the title. The hyphen before the group is text of the pattern,
    // and the group's own hyphen and apostrophe are outside the reach of cleaning.
    QTest::newRow("cleaning leaves a group name of the pattern alone")
        << u"{titolo}-{gruppo}"_s << info([](MediaInfo& i) {
               i.title = u"Il Faro-Fantasma"_s;
               i.group = u"x-men's"_s;
           })
        << u"mkv"_s << options(u"."_s, true, true) << u"Il.Faro.Fantasma-x-men's.mkv"_s;
    QTest::newRow("upper-case languages with dots") << u"{lingue:maiuscolo}"_s << info([](MediaInfo& i) {
        i.languages = QStringList{u"ita"_s, u"eng"_s};
    }) << u"mkv"_s << options(u"."_s, false, true) << u"ITA.ENG.mkv"_s;
    QTest::newRow("the last of two modifiers decides")
        << u"{titolo:maiuscolo:minuscolo}"_s << faro << u"mkv"_s << library << u"il faro-fantasma.mkv"_s;
    // The two breaks meet different rules: the one in the title is white space of a value and
    // becomes a space, while the one in the pattern gets as far as the tidying and is removed, so
    // the bracket follows Faro directly.
    QTest::newRow("a line break in a value becomes the separator, one in the pattern is dropped")
        << u"{titolo}\n({anno})"_s << film(u"Il\nFaro"_s, 2011) << u"mkv"_s << library << u"Il Faro(2011).mkv"_s;
    QTest::newRow("a slash and a colon of a title become hyphens")
        << u"{titolo}"_s << titled(u"AC/DC: Live"_s) << u"mkv"_s << library << u"AC-DC- Live.mkv"_s;
    QTest::newRow("a colon of the pattern becomes a hyphen")
        << u"{titolo}: {anno}"_s << film(u"Faro"_s, 2011) << u"mkv"_s << library << u"Faro- 2011.mkv"_s;
    QTest::newRow("a slash with a combining mark becomes a hyphen")
        << u"{titolo}"_s << titled(u"AC/\u0301DC"_s) << u"mkv"_s << library << u"AC-\u0301DC.mkv"_s;

    // The absent episode group leaves the underscores on its two sides next to each other, and
    // tidying makes them one. The square brackets are plain text and stay.
    QTest::newRow("the descriptive template of the default set")
        << u"{titolo}_<[anno_{anno}]>_<S{stagione}E{episodio}>_{hdr}_{risoluzione}_{sorgente}_{lingue}"
           u"_<[video_{video}]>"_s
        << info([](MediaInfo& i) {
               i.title = u"Il Faro-Fantasma"_s;
               i.year = 2021;
               i.resolution = u"2160p"_s;
               i.source = u"BDRip"_s;
               i.hdr = u"HDR"_s;
               i.videoCodec = u"x265"_s;
               i.languages = QStringList{u"ita"_s, u"eng"_s};
           })
        << u"MKV"_s << options(u"_"_s, true, true)
        << u"Il_Faro_Fantasma_[anno_2021]_HDR_2160p_BDRip_ita_eng_[video_x265].mkv"_s;
    // The missing episode group and the missing hdr value each leave two dots in a row, which
    // shrink to one. The dot inside 5.1 is single and survives.
    QTest::newRow("the dotted template of the default set")
        << u"{titolo}.{anno}.<S{stagione}E{episodio}>.{risoluzione}.{sorgente}.{hdr}.{audio}.{canali}"
           u".{lingue:maiuscolo}.{video}<-{gruppo}>"_s
        << info([](MediaInfo& i) {
               i.title = u"Il Faro-Fantasma"_s;
               i.year = 2021;
               i.resolution = u"2160p"_s;
               i.source = u"BDRip"_s;
               i.audioCodec = u"DTS"_s;
               i.audioChannels = u"5.1"_s;
               i.videoCodec = u"x265"_s;
               i.languages = QStringList{u"ita"_s, u"eng"_s};
               i.group = u"backup"_s;
           })
        << u"mkv"_s << options(u"."_s, true, true)
        << u"Il.Faro.Fantasma.2021.2160p.BDRip.DTS.5.1.ITA.ENG.x265-backup.mkv"_s;
}

// Takes the whole path from the pattern's text to the name. QVERIFY leaves the function on
// failure, so the compiled result is not used unless it holds a value.
void TestTemplateRenderer::render()
{
    QFETCH(QString, pattern);
    QFETCH(MediaInfo, info);
    QFETCH(QString, extension);
    QFETCH(RenameTemplate, options);
    QFETCH(QString, expected);

    const auto compiled = CompiledTemplate::compile(pattern);
    QVERIFY(compiled.hasValue());

    QCOMPARE(compiled->render(info, extension, options), expected);
}

// The limit is 255 bytes of UTF-8 for name, dot and extension together. For mkv the dot and three
// letters take 4 bytes, leaving 251 for the name.
void TestTemplateRenderer::fileNameLimit_data()
{
    QTest::addColumn<MediaInfo>("info");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");

    QTest::newRow("300 letters are cut to 251 before the extension")
        << titled(letters(300)) << u"mkv"_s << letters(251) + u".mkv"_s;
    QTest::newRow("a name of exactly 255 bytes with its extension stays")
        << titled(letters(251)) << u"mkv"_s << letters(251) + u".mkv"_s;
    QTest::newRow("without an extension the name keeps 255 bytes") << titled(letters(256)) << QString() << letters(255);
    // The letter ñ takes two bytes and the dot one, so 252 bytes are left for the name, not the
    // 253 that counting characters would give.
    QTest::newRow("the extension's own bytes count") << titled(letters(300)) << u"ñ"_s << letters(252) + u".ñ"_s;
    // Of the 251 bytes, 125 letters use 250. The last byte stays free, because half a character
    // cannot be kept.
    QTest::newRow("two-byte characters are removed whole")
        << titled(letters(200, u"é"_s)) << u"mkv"_s << letters(125, u"é"_s) + u".mkv"_s;
    // 83 characters take 249 bytes and one more would make 252, above the 251 available.
    QTest::newRow("three-byte characters are removed whole")
        << titled(letters(100, u"€"_s)) << u"mkv"_s << letters(83, u"€"_s) + u".mkv"_s;
    // 62 emoji take 248 bytes and a 63rd would reach 252.
    QTest::newRow("four-byte characters are removed whole")
        << titled(letters(100, u"😀"_s)) << u"mkv"_s << letters(62, u"😀"_s) + u".mkv"_s;
    // The name has 249 + 1 + 2 = 252 bytes, one too many. Removing the mark alone would make it
    // fit but would change the letter, so both go.
    QTest::newRow("a letter with a combining mark is removed as one character")
        << titled(letters(249) + u"e\u0301"_s) << u"mkv"_s << letters(249) + u".mkv"_s;
    QTest::newRow("letters with combining marks are cut between characters")
        << titled(letters(100, u"e\u0301"_s)) << u"mkv"_s << letters(83, u"e\u0301"_s) + u".mkv"_s;
    // Three emoji of 4 bytes and two joiners of 3 make 18 bytes that count as one character.
    // Keeping part of the sequence would show a different picture.
    QTest::newRow("an emoji sequence with joiners is removed as one character")
        << titled(letters(250) + u"👨\u200D👩\u200D👧"_s) << u"mkv"_s << letters(250) + u".mkv"_s;
    // Tidying comes before the cut and is not repeated: 250 letters and the space fill the 251
    // bytes, so the space stays right before the dot.
    QTest::newRow("the cut does not clean the end of the name again")
        << titled(letters(250) + u" bcdef"_s) << u"mkv"_s << letters(250) + u" .mkv"_s;
    // The fallback is exempt from tidying but not from the byte limit.
    QTest::newRow("the original name is cut like a rendered one")
        << info([](MediaInfo& i) { i.originalName = letters(300, u"b"_s); }) << u"mkv"_s
        << letters(251, u"b"_s) + u".mkv"_s;
    // The result has 301 bytes, so the limit shortens the name alone and gives no guarantee when
    // the extension is too long by itself.
    QTest::newRow("the extension is never shortened, even when no name is left")
        << titled(u"Faro"_s) << letters(300, u"x"_s) << u"."_s + letters(300, u"x"_s);
}

void TestTemplateRenderer::fileNameLimit()
{
    QFETCH(MediaInfo, info);
    QFETCH(QString, extension);
    QFETCH(QString, expected);

    // Pins the constant from which the lengths in the table were worked out, so that a changed
    // limit fails here first with a clear cause.
    QCOMPARE(TemplateRenderer::maxFileNameBytes, 255);
    const auto compiled = CompiledTemplate::compile(u"{titolo}"_s);
    QVERIFY(compiled.hasValue());

    QCOMPARE(compiled->render(info, extension, options(u" "_s, false, true)), expected);
}

// Random values made of the characters that each step treats apart (white space of every kind,
// apostrophes, slashes and colons, the four characters that do not repeat, controls, combining
// marks, surrogate pairs, wide and long texts), rendered through many patterns with every option,
// with the shortcuts and the long way.
void TestTemplateRenderer::shortcutsChangeNoName()
{
    // Pieces are joined at random, so effects across their borders arise too, such as a lone
    // combining mark after a slash. The two long pieces push names over the limit: three runs of
    // 90 letters are already 270 bytes.
    const QStringList pieces{u"Faro"_s, u"x264"_s, u" "_s, u"  "_s, u"\t"_s, u"\r\n"_s, u"\u00A0"_s, u"\u2003"_s,
        u"\u2028"_s, u"\u2029"_s, u"'"_s, u"\u2019"_s, u"/"_s, u":"_s, u"."_s, u".."_s, u"_"_s, u"-"_s, u"--"_s,
        u"\u0001"_s, u"\u0085"_s, u"e\u0301"_s, u"\u0301"_s, u"\u00E9"_s, u"\u00C9T\u00C9"_s, u"\u00DF"_s, u"\u0130"_s,
        u"\u6F22\u5B57"_s, u"\U0001F600"_s, u"\u200D"_s, u"ABC"_s, u"def"_s, u"5.1"_s, u"DTS-HD MA"_s,
        letters(90, u"w"_s), letters(40, u"\u00E8"_s)};
    // A fixed seed repeats the same stream of random numbers, so a failing case can be met again.
    QRandomGenerator random(20261219);
    // The upper bound of bounded is excluded, hence the added one: with 5, between 0 and 5 pieces
    // are joined, and the empty text is among the outcomes.
    const auto text = [&](int maxPieces) {
        QString made;
        const int count = int(random.bounded(maxPieces + 1));
        for (int i = 0; i < count; ++i)
            made += pieces.at(qsizetype(random.bounded(quint32(pieces.size()))));
        return made;
    };
    // One time in four there is no value at all, which is distinct from a set but empty text; both
    // have to be covered.
    const auto optionalText = [&]() -> std::optional<QString> {
        if (random.bounded(4) == 0)
            return std::nullopt;
        return text(3);
    };
    const auto number = [&]() -> std::optional<qint64> {
        // Covers zero, both sides of the step from one digit to two, three digits, a negative
        // number and a year, as padding may treat each differently.
        static const std::array<qint64, 7> numbers{0, 3, 9, 10, 105, -4, 2021};
        if (random.bounded(4) == 0)
            return std::nullopt;
        return numbers.at(random.bounded(quint32(numbers.size())));
    };

    // The built-in patterns of every language are joined by hand-made ones with nested groups,
    // chained modifiers, separators at the ends, and line breaks and a control character in the
    // pattern itself.
    QStringList patterns;
    for (const TemplateLanguage language : TemplateLanguage::allCases()) {
        for (const RenameTemplate& initial : RenameTemplate::defaults(language))
            patterns.append(initial.pattern);
    }
    patterns << u"{titolo:maiuscolo} {titoloepisodio:minuscolo}<.{lingue:iniziali}>"_s
             << u"<<{gruppo}>-{edizione}> {sottotitoli} {lingua}/{bit}:{originale}"_s
             << u"{titolo:iniziali:maiuscolo}< {anno}>< - {stagione}x{episodio}>.{canali}"_s << u"-- {titolo} --"_s
             << u"{titolo}\u2029{anno}\u0085{gruppo}\u2028{hdr}\u0001"_s;
    // Some of these are changed again by the tidying, such as the doubled hyphen and the slash,
    // while the middle dot is left alone and takes two bytes.
    const QStringList separators{QString(), u" "_s, u"_"_s, u"."_s, u"--"_s, u"\u00B7"_s, u"/"_s};
    const QStringList extensions{u"mkv"_s, u"MKV"_s, QString(), u"\u00D1"_s, u"M\u0130"_s};

    int compared = 0;
    for (int round = 0; round < 4000; ++round) {
        MediaInfo values;
        values.title = text(5);
        values.year = number();
        values.season = number();
        values.episode = number();
        values.episodeTitle = optionalText();
        values.resolution = optionalText();
        values.source = optionalText();
        values.hdr = optionalText();
        values.videoCodec = optionalText();
        values.bitDepth = optionalText();
        values.audioCodec = optionalText();
        values.audioChannels = optionalText();
        // The random count is drawn once, in the loop's start, and then counted down. Drawn in the
        // condition, it would change on each pass.
        for (int i = int(random.bounded(3)); i > 0; --i)
            values.languages.append(text(2));
        for (int i = int(random.bounded(3)); i > 0; --i)
            values.subtitles.append(text(2));
        values.edition = optionalText();
        values.group = optionalText();
        values.originalName = text(4);
        // The const view keeps the loop from detaching the implicitly shared list.
        for (const QString& pattern : std::as_const(patterns)) {
            const auto compiled = CompiledTemplate::compile(pattern);
            QVERIFY(compiled.hasValue());
            const RenameTemplate chosen = options(separators.at(random.bounded(quint32(separators.size()))),
                random.bounded(2) == 0, random.bounded(2) == 0);
            const QString extension = extensions.at(random.bounded(quint32(extensions.size())));
            // Both renders must get the same values, extension and options, so these are chosen
            // beforehand and the switch is the one difference. Turning it on last leaves the
            // shortcuts enabled for whatever runs next.
            TemplateRenderer::Internal::setShortcuts(false);
            const QString longWay = compiled->render(values, extension, chosen);
            TemplateRenderer::Internal::setShortcuts(true);
            const QString shortcut = compiled->render(values, extension, chosen);
            // Reports the pattern along with both names, since two unequal names alone would not
            // show which pattern to look at.
            if (shortcut != longWay)
                QFAIL(qPrintable(
                    u"«%1» gives «%2» the long way and «%3» with the shortcuts"_s.arg(pattern, longWay, shortcut)));
            ++compared;
        }
    }
    // Guards against a check that passes by comparing too little. With 4000 rounds at least 13
    // patterns are needed, as 12 give 48000; the hand-made ones are 5, so an empty list of
    // built-in patterns would fail here.
    QVERIFY(compared > 50000);
}

// Runs the checks without creating an application object, so they must not come to depend on one
// or on an event loop.
QTEST_APPLESS_MAIN(TestTemplateRenderer)

#include "tst_templaterenderer.moc"
