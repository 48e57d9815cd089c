// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/templateblock.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

using Content = TemplateBlock::Content;
using Blocks = QList<TemplateBlock>;
using Positions = QList<qsizetype>;

// Tests the block form of a pattern: parsing text into blocks, writing blocks back as text,
// checking the text of a free group, and the list edits append, remove, move and shift. A block
// pairs content with an id, and the tests use the two separately. Parsing makes new ids, so its
// results are compared by content, while the edits must keep the ids of existing blocks, so their
// expected lists are picked by position from the input. The shown() helpers turn blocks and errors
// into text and are compared first, so that a failure can be read.
Q_DECLARE_METATYPE(TemplateBlock)
Q_DECLARE_METATYPE(TemplateLanguage::Value)
Q_DECLARE_METATYPE(std::optional<TemplateError>)

namespace {

// Only the content is set; the id is left as default construction makes it. Expected blocks built
// this way are therefore compared through shown() or contentsOf() when the tested code makes its
// own blocks.
TemplateBlock block(Content content)
{
    TemplateBlock made;
    made.content = std::move(content);
    return made;
}

// Takes the plain characters, without escapes. The escaping belongs to the pattern text and is
// added when the blocks are written.
TemplateBlock text(const QString& text)
{
    return block(Content::ofText(text));
}

// The prefix and suffix are also plain, unescaped text. With both left empty the value stands for
// a bare placeholder; with either one set it stands for a group, so year with " (" and ")" is
// written as < ({year})>.
TemplateBlock value(MediaField field, const QList<TemplateModifier>& modifiers = {}, const QString& prefix = {},
    const QString& suffix = {})
{
    return block(Content::ofValue({field, modifiers, prefix, suffix}));
}

// Unlike the other helpers, this one takes pattern text: the inside of a group, without its outer
// angle brackets but with its placeholders and needed escapes.
TemplateBlock custom(const QString& text)
{
    return block(Content::ofCustom(text));
}

// The quotes make empty texts and spaces at either end visible, which matters because separators
// are often a single space.
QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// One readable line per block, so that a failing comparison shows what differs.
QString shown(const Blocks& blocks)
{
    QStringList lines;
    for (const TemplateBlock& each : blocks) {
        const Content& content = each.content;
        // There is no default label, so a compiler that checks switches over enumerations can
        // point out a kind that is not handled. Such a kind would add no entry to the output.
        switch (content.kind) {
        case Content::Kind::text:
            lines.append(u"text "_s + quoted(content.text));
            break;
        case Content::Kind::custom:
            lines.append(u"custom "_s + quoted(content.text));
            break;
        case Content::Kind::value: {
            // A value is shown as its raw field name, then each modifier after a colon in stored
            // order, then the prefix and the suffix if they are not empty. Raw names do not depend
            // on the language of the pattern.
            QString line = u"value "_s + MediaFields::rawValue(content.value.field);
            for (const TemplateModifier modifier : content.value.modifiers)
                line += u':' + TemplateModifiers::rawValue(modifier);
            if (!content.value.prefix.isEmpty())
                line += u" prefix "_s + quoted(content.value.prefix);
            if (!content.value.suffix.isEmpty())
                line += u" suffix "_s + quoted(content.value.suffix);
            lines.append(line);
            break;
        }
        }
    }
    return u"["_s + lines.join(u", "_s) + u']';
}

// Gives one of three forms: a fixed text when there is no error, the case name alone, or the case
// name followed by the quoted name, as for an unknown placeholder foo.
QString shown(const std::optional<TemplateError>& error)
{
    if (!error)
        return u"no error"_s;
    if (error->name().isEmpty())
        return error->caseName();
    return error->caseName() + u' ' + quoted(error->name());
}

// Drops the ids, so two lists made separately can be compared for what they say.
QList<Content> contentsOf(const Blocks& blocks)
{
    QList<Content> contents;
    for (const TemplateBlock& each : blocks)
        contents.append(each.content);
    return contents;
}

// Keeps the order of the list, so comparing two results checks both which blocks are there and
// where they stand.
QList<QUuid> idsOf(const Blocks& blocks)
{
    QList<QUuid> ids;
    for (const TemplateBlock& each : blocks)
        ids.append(each.id);
    return ids;
}

// Copies the blocks with their ids, in the order of the given positions, which refer to the
// original list. Positions{2, 1, 0} reverses the first three blocks; a position left out means a
// removed block. Positions must lie inside the list.
Blocks picked(const Blocks& blocks, const Positions& positions)
{
    Blocks result;
    for (const qsizetype position : positions)
        result.append(blocks.at(position));
    return result;
}

// Value A, text "_", value B, text "_", value C.
Blocks underscoreList()
{
    // Both separators have the same text, so the content alone cannot tell which of them was
    // removed; removeBlock() settles that by comparing ids.
    return {
        value(MediaField::titolo), text(u"_"_s), value(MediaField::anno), text(u"_"_s), value(MediaField::stagione)};
}

// Value A, text "_", value B, text ".", value C.
Blocks mixedList()
{
    // The separators differ, so a move that carried one of them along with a value would change
    // the shown text.
    return {
        value(MediaField::titolo), text(u"_"_s), value(MediaField::anno), text(u"."_s), value(MediaField::stagione)};
}

} // namespace

// Slots ending in _data supply the rows for the slot with the rest of the name. The edit tests
// pass a list and positions and compare the returned list with one picked from the input.
class TestTemplateBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blocks_data();
    void blocks();
    void blocksFailure_data();
    void blocksFailure();
    void blocksHaveTheirOwnIds();
    void pattern_data();
    void pattern();
    void roundTrip_data();
    void roundTrip();
    void customError_data();
    void customError();
    void usualSeparator_data();
    void usualSeparator();
    void appendBlock_data();
    void appendBlock();
    void removeBlock_data();
    void removeBlock();
    void moveBlock_data();
    void moveBlock();
    void shiftBlock_data();
    void shiftBlock();
};

// The language affects only free groups in these rows, because they store pattern text with names
// in it. Values store a field and come out the same for any language.
void TestTemplateBlock::blocks_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<TemplateLanguage::Value>("language");
    QTest::addColumn<Blocks>("expected");

    // The number of placeholders decides the form of a group. < ({anno})> has one, so it becomes a
    // value with prefix " (" and suffix ")"; the last group has two, so its inside is kept whole
    // as a free group.
    QTest::newRow("the usual series pattern gives a value, a value with its texts and a free group")
        << u"{titolo}< ({anno})>< - S{stagione}E{episodio}>"_s << TemplateLanguage::it
        << Blocks{value(MediaField::titolo), value(MediaField::anno, {}, u" ("_s, u")"_s),
               custom(u" - S{stagione}E{episodio}"_s)};
    QTest::newRow("values with a fixed text between them")
        << u"{titolo}_{anno}"_s << TemplateLanguage::it
        << Blocks{value(MediaField::titolo), text(u"_"_s), value(MediaField::anno)};
    // An empty text gives an empty list and is not an error here, although
    // RenameTemplate::localizedPattern() refuses an empty pattern.
    QTest::newRow("an empty pattern gives no blocks") << QString() << TemplateLanguage::it << Blocks{};
    QTest::newRow("a pattern of spaces is one text block")
        << u"   "_s << TemplateLanguage::it << Blocks{text(u"   "_s)};
    QTest::newRow("escaped characters are plain text in a text block")
        << u"\\{titolo\\}\\\\"_s << TemplateLanguage::it << Blocks{text(u"{titolo}\\"_s)};
    QTest::newRow("modifiers are kept in the order written, repeats included")
        << u"{titolo:iniziali:maiuscolo:iniziali}"_s << TemplateLanguage::it
        << Blocks{value(MediaField::titolo,
               {TemplateModifier::iniziali, TemplateModifier::maiuscolo, TemplateModifier::iniziali})};
    // The three names come from different languages, and upper and lower case are treated alike,
    // also for letters outside ASCII. No text block appears between placeholders that touch.
    QTest::newRow("names of any language give the same value")
        << u"{Year}{AÑO}{jahr:GROß}"_s << TemplateLanguage::it
        << Blocks{value(MediaField::anno), value(MediaField::anno),
               value(MediaField::anno, {TemplateModifier::maiuscolo})};
    QTest::newRow("a group with text only before its placeholder has a prefix only")
        << u"< - {anno}>"_s << TemplateLanguage::it << Blocks{value(MediaField::anno, {}, u" - "_s)};
    QTest::newRow("a group with text only after its placeholder has a suffix only")
        << u"<{risoluzione}p>"_s << TemplateLanguage::it << Blocks{value(MediaField::risoluzione, {}, {}, u"p"_s)};
    // Without text around its placeholder a group adds nothing to keep, so its angle brackets are
    // dropped and do not come back when the blocks are written.
    QTest::newRow("a group with a single placeholder is a bare value")
        << u"<{anno:minuscolo}>"_s << TemplateLanguage::it
        << Blocks{value(MediaField::anno, {TemplateModifier::minuscolo})};
    // The pattern is <\<{anno}\>>. The outer brackets form the group and the escaped ones become
    // the prefix "<" and the suffix ">", stored without their backslashes.
    QTest::newRow("escaped angle brackets in a group become plain prefix and suffix")
        << u"<\\<{anno}\\>>"_s << TemplateLanguage::it << Blocks{value(MediaField::anno, {}, u"<"_s, u">"_s)};
    QTest::newRow("a group with two placeholders is free, written in the given language")
        << u"<{titolo} {anno}>"_s << TemplateLanguage::en << Blocks{custom(u"{title} {year}"_s)};
    // Normal form translates the names, removes the spaces inside placeholders and drops the
    // needless backslash before x. The backslash before the angle bracket stays, because the
    // stored text is pattern syntax and a bare bracket would open a nested group.
    QTest::newRow("a free group is written in normal form")
        << u"<{ Année : MAJUSCULES }\\x\\<{ TITLE }>"_s << TemplateLanguage::de
        << Blocks{custom(u"{jahr:groß}x\\<{titel}"_s)};
    QTest::newRow("a group holding a nested group is free")
        << u"<a<{anno}>b>"_s << TemplateLanguage::it << Blocks{custom(u"a<{anno}>b"_s)};
    // One placeholder stands directly in this group, but the nested group could not be stored in a
    // prefix or a suffix, so the whole inside is kept as text.
    QTest::newRow("a group with a placeholder beside a nested group is free")
        << u"<{titolo}<{anno}>>"_s << TemplateLanguage::it << Blocks{custom(u"{titolo}<{anno}>"_s)};
    QTest::newRow("a group without placeholders is free")
        << u"x<abc>"_s << TemplateLanguage::it << Blocks{text(u"x"_s), custom(u"abc"_s)};
    QTest::newRow("an empty group is an empty free group") << u"<>"_s << TemplateLanguage::it << Blocks{custom({})};
}

void TestTemplateBlock::blocks()
{
    QFETCH(QString, pattern);
    QFETCH(TemplateLanguage::Value, language);
    QFETCH(Blocks, expected);

    const auto result = TemplateBlock::blocks(pattern, language);
    QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : shown(result.error())));
    // The readable form is compared first so that a failure shows the differing blocks. The check
    // after it compares the contents themselves and would catch a difference that the text does
    // not show. Ids are left out of both.
    QCOMPARE(shown(result.value()), shown(expected));
    QVERIFY(contentsOf(result.value()) == contentsOf(expected));
}

void TestTemplateBlock::blocksFailure_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<std::optional<TemplateError>>("expected");

    // The backslash is dropped because it has nothing to escape, which leaves nothing. This is
    // reported as an error, unlike the text that is empty from the start in blocks_data().
    QTest::newRow("a lone backslash is an empty pattern")
        << u"\\"_s << std::optional(TemplateError(TemplateError::Case::empty));
    // The placeholder before the group is valid, so the row also shows that an error gives no
    // partial list of blocks.
    QTest::newRow("a group that is never closed")
        << u"{titolo}<{anno}"_s << std::optional(TemplateError(TemplateError::Case::unclosedGroup));
    QTest::newRow("a group end without its start")
        << u"{anno}>"_s << std::optional(TemplateError(TemplateError::Case::unexpectedGroupEnd));
    QTest::newRow("an unknown placeholder inside a group")
        << u"<a{foo}>"_s << std::optional(TemplateError(TemplateError::Case::unknownToken, u"foo"_s));
}

void TestTemplateBlock::blocksFailure()
{
    QFETCH(QString, pattern);
    QFETCH(std::optional<TemplateError>, expected);

    // One language is enough here, since the rows fail while the pattern is being read.
    const auto result = TemplateBlock::blocks(pattern, TemplateLanguage::it);
    QVERIFY2(!result.hasValue(), qPrintable(result.hasValue() ? shown(result.value()) : QString()));
    QCOMPARE(shown(result.error()), shown(expected));
}

// Each parse must give blocks with new ids, even for the same pattern, because the edits and their
// callers identify a block by its id and not by its content.
void TestTemplateBlock::blocksHaveTheirOwnIds()
{
    const auto first = TemplateBlock::blocks(u"{titolo}_{anno}< - {stagione}>"_s, TemplateLanguage::it);
    const auto second = TemplateBlock::blocks(u"{titolo}_{anno}< - {stagione}>"_s, TemplateLanguage::it);
    QVERIFY(first.hasValue() && second.hasValue());

    const QList<QUuid> ids = idsOf(first.value()) + idsOf(second.value());
    QVERIFY(!ids.contains(QUuid()));
    // The pattern gives four blocks, so two parses give eight ids. If one were repeated, within a
    // list or across the two, the set would be smaller than the list. The line before rules out
    // null ids.
    QCOMPARE(QSet<QUuid>(ids.cbegin(), ids.cend()).size(), ids.size());
}

void TestTemplateBlock::pattern_data()
{
    QTest::addColumn<Blocks>("blocks");
    QTest::addColumn<TemplateLanguage::Value>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no blocks give an empty pattern") << Blocks{} << TemplateLanguage::it << QString();
    // The text is a<b>{c}\d and each of the five special characters gets a backslash, giving
    // a\<b\>\{c\}\\d. Without them it would be read back as a group and a placeholder.
    QTest::newRow("special characters of a text are escaped")
        << Blocks{text(u"a<b>{c}\\d"_s)} << TemplateLanguage::it << u"a\\<b\\>\\{c\\}\\\\d"_s;
    QTest::newRow("a value without texts is its placeholder alone")
        << Blocks{value(MediaField::titoloepisodio)} << TemplateLanguage::fr << u"{titreépisode}"_s;
    QTest::newRow("modifiers follow the field, each after a colon")
        << Blocks{value(MediaField::lingue, {TemplateModifier::maiuscolo, TemplateModifier::iniziali})}
        << TemplateLanguage::de << u"{sprachen:groß:initialen}"_s;
    QTest::newRow("a value with a prefix and a suffix is a group")
        << Blocks{value(MediaField::anno, {}, u" ("_s, u")"_s)} << TemplateLanguage::en << u"< ({year})>"_s;
    QTest::newRow("a value with a suffix only is a group")
        << Blocks{value(MediaField::risoluzione, {}, {}, u"p"_s)} << TemplateLanguage::es << u"<{resolución}p>"_s;
    // Only the bracket that belongs to the prefix is escaped: <\<{anno}> reads back as one group,
    // whereas <<{anno}> would open two.
    QTest::newRow("an angle bracket in a prefix is escaped")
        << Blocks{value(MediaField::anno, {}, u"<"_s)} << TemplateLanguage::it << u"<\\<{anno}>"_s;
    QTest::newRow("braces and backslashes in a suffix are escaped")
        << Blocks{value(MediaField::gruppo, {}, u"-"_s, u"}\\"_s)} << TemplateLanguage::it << u"<-{gruppo}\\}\\\\>"_s;
    // The names stay as stored, {anno} and {title}, although another language is asked for. Only
    // the names of value blocks are translated on writing; a free group gets its language when the
    // pattern is parsed.
    QTest::newRow("a free group is written as stored, without new escapes")
        << Blocks{custom(u"a\\<{anno}{title}"_s)} << TemplateLanguage::fr << u"<a\\<{anno}{title}>"_s;
    // The brackets are written even with nothing between them, so an empty free group does not
    // vanish from the pattern.
    QTest::newRow("an empty free group is an empty group") << Blocks{custom({})} << TemplateLanguage::it << u"<>"_s;
    QTest::newRow("blocks are written one after another") << Blocks{value(MediaField::titolo), text(u" - "_s),
        value(MediaField::stagione, {}, u"S"_s),
        custom(u"E{episodio}"_s)} << TemplateLanguage::it << u"{titolo} - <S{stagione}><E{episodio}>"_s;
    // Such characters would fuse with the syntax beside them into characters of their own, and the
    // group or placeholder would no longer be written.
    QTest::newRow("marks at the start of a text after a value are left out") << Blocks{value(MediaField::anno),
        text(u"\u0301\u0335 a\u0301"_s)} << TemplateLanguage::it << u"{anno} a\u0301"_s;
    // The prefix follows the opening angle bracket, so a mark at its start would attach to that
    // bracket. The mark is dropped and the rest of the prefix stays.
    QTest::newRow("marks at the start of a prefix are left out")
        << Blocks{value(MediaField::anno, {}, u"\u0301("_s, u")"_s)} << TemplateLanguage::it << u"<({anno})>"_s;
    // U+0600 joins the character after it, which here would be the opening brace of the
    // placeholder. It is therefore the end of a text that matters in this case, not its start.
    QTest::newRow("a sign that joins what follows is left out before a value")
        << Blocks{text(u"a\u0600"_s), value(MediaField::anno)} << TemplateLanguage::it << u"a{anno}"_s;
    // The first mark has nothing before it, the second follows the letter of another text, and the
    // last sign has nothing after it. None of them touches a bracket or a brace, so all three are
    // written.
    QTest::newRow("marks are kept where a text comes first or after another text") << Blocks{text(u"\u0301a"_s),
        text(u"\u0301"_s), text(u"b\u0600"_s)} << TemplateLanguage::it << u"\u0301a\u0301b\u0600"_s;
}

// Writing returns a plain string and has no error result, so any list of blocks, the empty one
// included, must give some text.
void TestTemplateBlock::pattern()
{
    QFETCH(Blocks, blocks);
    QFETCH(TemplateLanguage::Value, language);
    QFETCH(QString, expected);

    QCOMPARE(TemplateBlock::pattern(blocks, language), expected);
}

// The expected text is the normal form, so a row whose pattern is already normal and in the
// language asked for must come back unchanged.
void TestTemplateBlock::roundTrip_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<TemplateLanguage::Value>("language");
    QTest::addColumn<QString>("expected");

    const QString series = u"{titolo}< ({anno})>< - S{stagione}E{episodio}>"_s;
    QTest::newRow("a pattern in normal form comes back unchanged") << series << TemplateLanguage::it << series;
    QTest::newRow("every name comes back in the given language")
        << series << TemplateLanguage::en << u"{title}< ({year})>< - S{season}E{episode}>"_s;
    QTest::newRow("names and spaces inside placeholders are put in normal form")
        << u"{Titolo:MAIUSCOLO}< - {year}>"_s << TemplateLanguage::fr << u"{titre:majuscules}< - {année}>"_s;
    // Parsing already discards this group, so writing has no way to restore it. The text changes,
    // but the block list it stands for does not.
    QTest::newRow("a group holding a single placeholder comes back as the bare placeholder")
        << u"<{ ANNO : Minuscolo }>"_s << TemplateLanguage::it << u"{anno:minuscolo}"_s;
    QTest::newRow("needless escapes and a trailing backslash disappear")
        << u"a\\b{titolo}\\"_s << TemplateLanguage::it << u"ab{titolo}"_s;
    QTest::newRow("needed escapes stay") << u"\\{titolo\\}"_s << TemplateLanguage::it << u"\\{titolo\\}"_s;
    QTest::newRow("escaped angle brackets of a prefix and a suffix stay")
        << u"<\\<{anno}\\>>"_s << TemplateLanguage::it << u"<\\<{anno}\\>>"_s;
    // The pattern <\a\<{titolo}{anno}> loses the backslash before a and keeps the one before the
    // bracket. The change is made while parsing, because a free group is written exactly as
    // stored.
    QTest::newRow("escapes inside a free group are put in normal form")
        << u"<\\a\\<{titolo}{anno}>"_s << TemplateLanguage::it << u"<a\\<{titolo}{anno}>"_s;
    QTest::newRow("nested groups come back unchanged")
        << u"<a<{anno}>b>"_s << TemplateLanguage::it << u"<a<{anno}>b>"_s;
    QTest::newRow("an empty group comes back") << u"<>"_s << TemplateLanguage::it << u"<>"_s;
    // The spaces outside the group become text blocks of their own and stay, while those inside
    // the braces are dropped.
    QTest::newRow("spaces around a group stay text") << u" <{ titre }> "_s << TemplateLanguage::it << u" {titolo} "_s;
}

void TestTemplateBlock::roundTrip()
{
    QFETCH(QString, pattern);
    QFETCH(TemplateLanguage::Value, language);
    QFETCH(QString, expected);

    // The same language is used for parsing and for writing. It has to be, because free groups
    // take their names from the first call and values from the second.
    const auto result = TemplateBlock::blocks(pattern, language);
    QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : shown(result.error())));
    QCOMPARE(TemplateBlock::pattern(result.value(), language), expected);
}

// The text is the inside of a group, so it must be judged together with the brackets that will
// surround it. Some texts are valid alone and break the group, and others do the reverse.
void TestTemplateBlock::customError_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<TemplateError>>("expected");

    // Wraps the error in an optional to match the column type, with an empty name for the cases
    // that carry none.
    const auto error = [](TemplateError::Case kind, const QString& name = QString()) {
        return std::optional(TemplateError(kind, name));
    };
    const std::optional<TemplateError> none;

    QTest::newRow("placeholders with texts around them are acceptable") << u"S{stagione}E{episodio}"_s << none;
    QTest::newRow("the empty text is acceptable") << QString() << none;
    QTest::newRow("a nested group is acceptable") << u"a<{anno}>b"_s << none;
    QTest::newRow("an escaped group end is acceptable") << u"a\\>b"_s << none;
    QTest::newRow("a group end in the middle closes the group early")
        << u"a>b"_s << error(TemplateError::Case::unexpectedGroupEnd);
    // Put inside brackets, this text would read <a><b>, two valid groups. It is still refused,
    // because a free group must stay one group, so parsing the wrapped text alone would not be a
    // sufficient check.
    QTest::newRow("a group end and a new group start close the group early")
        << u"a><b"_s << error(TemplateError::Case::unexpectedGroupEnd);
    QTest::newRow("an unknown placeholder") << u"{x}"_s << error(TemplateError::Case::unknownToken, u"x"_s);
    QTest::newRow("an unknown modifier") << u"{anno:x}"_s << error(TemplateError::Case::unknownModifier, u"x"_s);
    QTest::newRow("a placeholder without its closing brace")
        << u"{titolo"_s << error(TemplateError::Case::unclosedToken);
    QTest::newRow("a closing brace without its placeholder")
        << u"titolo}"_s << error(TemplateError::Case::unexpectedTokenEnd);
    QTest::newRow("a nested group that is never closed") << u"a<b"_s << error(TemplateError::Case::unclosedGroup);
    QTest::newRow("a trailing backslash escapes the end of the group")
        << u"a\\"_s << error(TemplateError::Case::unclosedGroup);
}

void TestTemplateBlock::customError()
{
    QFETCH(QString, text);
    QFETCH(std::optional<TemplateError>, expected);

    QCOMPARE(shown(TemplateBlock::customError(text)), shown(expected));
}

// The separator is guessed from the text blocks already in the list; values and free groups are
// not counted as texts. The fallback is for lists too short to show a habit.
void TestTemplateBlock::usualSeparator_data()
{
    QTest::addColumn<Blocks>("list");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("expected");

    const TemplateBlock a = value(MediaField::titolo);
    const TemplateBlock b = value(MediaField::anno);
    const TemplateBlock c = custom(u"x{gruppo}"_s);

    QTest::newRow("an empty list gives the fallback") << Blocks{} << u" "_s << u" "_s;
    QTest::newRow("a single value gives the fallback") << Blocks{a} << u" "_s << u" "_s;
    // Two blocks side by side show that the list uses no separator, so the answer is empty and the
    // fallback is ignored. With fewer than two blocks and no text, the list says nothing and the
    // fallback applies.
    QTest::newRow("two values without texts give no separator") << Blocks{a, c} << u" "_s << QString();
    QTest::newRow("a single text wins over the fallback") << Blocks{a, text(u"-"_s), b} << u" "_s << u"-"_s;
    QTest::newRow("a list of one text gives that text") << Blocks{text(u"."_s)} << u" "_s << u"."_s;
    QTest::newRow("the most frequent text wins")
        << Blocks{a, text(u"_"_s), b, text(u"_"_s), c, text(u"."_s)} << u" "_s << u"_"_s;
    // Both texts occur twice, in the order "_", ".", "_", ".", so the count does not decide and
    // the last one seen, ".", is taken.
    QTest::newRow("of equally frequent texts the one seen last wins")
        << Blocks{a, text(u"_"_s), b, text(u"."_s), c, text(u"_"_s), a, text(u"."_s)} << u" "_s << u"."_s;
    // Here "_" makes its first appearance after ".", yet "." wins because it closes the list. A
    // rule that looked at first appearances would pass the row above and fail this one.
    QTest::newRow("a tie is decided by the last occurrence, not the first")
        << Blocks{text(u"."_s), a, text(u"_"_s), b, text(u"_"_s), c, text(u"."_s)} << u" "_s << u"."_s;
    // The count comes first: "_" occurs twice and "." once, so being last does not help. Position
    // matters only between equal counts.
    QTest::newRow("a less frequent text seen last does not win")
        << Blocks{text(u"_"_s), text(u"_"_s), text(u"."_s), a} << u" "_s << u"_"_s;
    // The empty text occurs twice and "-" once, so the result is an empty separator, not the
    // fallback. Empty must not be taken as a sign that nothing was found.
    QTest::newRow("an empty text counts like any other")
        << Blocks{a, text({}), b, text({}), c, text(u"-"_s)} << u" "_s << QString();
}

void TestTemplateBlock::usualSeparator()
{
    QFETCH(Blocks, list);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);

    QCOMPARE(TemplateBlock::usualSeparator(list, fallback), expected);
}

// A separator is added only between two blocks that are not text, and its text follows the rules
// of usualSeparator(). The fallback goes unused once the list shows a habit.
void TestTemplateBlock::appendBlock_data()
{
    QTest::addColumn<Blocks>("list");
    QTest::addColumn<TemplateBlock>("added");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<Blocks>("expected");

    const TemplateBlock a = value(MediaField::titolo);
    const TemplateBlock b = value(MediaField::anno);
    const TemplateBlock c = value(MediaField::stagione);
    const TemplateBlock group = value(MediaField::gruppo);
    const TemplateBlock free = custom(u" - {edizione}"_s);

    // The expected list is built from this one, so both share the same leading blocks and ids.
    const Blocks twoValues = Blocks{a, text(u"_"_s), b};
    QTest::newRow("a value after a value gets the separator already used")
        << twoValues << group << u" "_s << (twoValues + Blocks{text(u"_"_s), group});
    QTest::newRow("a value after a single value gets the fallback")
        << Blocks{a} << group << u"."_s << Blocks{a, text(u"."_s), group};
    // An empty separator adds no block at all, so the result grows by one and not by two.
    QTest::newRow("an empty fallback adds no separator") << Blocks{a} << group << QString() << Blocks{a, group};
    // Two adjacent values make the usual separator empty, so the new value is added directly
    // although the fallback is a space.
    QTest::newRow("a value after two adjacent values gets no separator")
        << Blocks{a, b} << group << u" "_s << Blocks{a, b, group};
    QTest::newRow("a free group after a value gets a separator too")
        << Blocks{a} << free << u" "_s << Blocks{a, text(u" "_s), free};
    QTest::newRow("a value after a free group gets a separator too")
        << Blocks{free} << group << u" "_s << Blocks{free, text(u" "_s), group};
    // "." occurs twice and "_" once, so "." is inserted before the new value. The fallback, a
    // space, plays no part.
    QTest::newRow("the most frequent separator is used")
        << Blocks{a, text(u"."_s), b, text(u"_"_s), c, text(u"."_s), free} << group << u" "_s
        << Blocks{a, text(u"."_s), b, text(u"_"_s), c, text(u"."_s), free, text(u"."_s), group};
    QTest::newRow("an empty usual separator adds nothing")
        << Blocks{a, text({}), b} << group << u" "_s << Blocks{a, text({}), b, group};
    // The text at the end already does the work of a separator, so the fallback "_" is not added
    // after it.
    QTest::newRow("a value after a text needs no separator")
        << Blocks{a, text(u" - "_s)} << group << u"_"_s << Blocks{a, text(u" - "_s), group};
    QTest::newRow("a value in an empty list needs no separator") << Blocks{} << group << u"_"_s << Blocks{group};
    QTest::newRow("a text after a value needs no separator")
        << Blocks{a} << text(u"!"_s) << u"_"_s << Blocks{a, text(u"!"_s)};
}

void TestTemplateBlock::appendBlock()
{
    QFETCH(Blocks, list);
    QFETCH(TemplateBlock, added);
    QFETCH(QString, fallback);
    QFETCH(Blocks, expected);

    const Blocks result = TemplateBlock::appendBlock(added, list, fallback);
    QCOMPARE(shown(result), shown(expected));
    QVERIFY(contentsOf(result) == contentsOf(expected));

    // The blocks already there and the added one keep their ids; a separator is a new block.
    QCOMPARE(idsOf(result.first(list.size())), idsOf(list));
    // The added block must be last in every case, also when a separator was put in before it.
    QCOMPARE(result.last().id, added.id);
    // Two more blocks than before means that a separator was inserted, directly after the old
    // list. It must have an id of its own, or it could be confused with a block already there or
    // with the one just added.
    if (result.size() == list.size() + 2) {
        const QUuid separatorId = result.at(list.size()).id;
        QVERIFY(!separatorId.isNull());
        QVERIFY(!idsOf(list).contains(separatorId));
        QVERIFY(separatorId != added.id);
    }
}

// Removing a value or a free group also takes the text directly after it. If the block is the last
// one, it takes the text directly before it. In other cases nothing more goes. Each row lists the
// positions that remain.
void TestTemplateBlock::removeBlock_data()
{
    QTest::addColumn<Blocks>("list");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<Positions>("kept");

    const Blocks five = underscoreList();
    // Removing position 2 also takes the separator at 3 and keeps the one at 1. Keeping 3 in place
    // of 1 would give the same text, so only the id comparison can tell them apart.
    QTest::newRow("removing a middle value takes the separator after it") << five << qsizetype(2) << Positions{0, 1, 4};
    QTest::newRow("removing the last value takes the separator before it")
        << five << qsizetype(4) << Positions{0, 1, 2};
    QTest::newRow("removing the first value takes the separator after it")
        << five << qsizetype(0) << Positions{2, 3, 4};
    QTest::newRow("removing a separator removes only that block") << five << qsizetype(3) << Positions{0, 1, 2, 4};
    // Positions from 0 to 4 are valid for this list, so -1 and 5 lie just outside at either end.
    // The list must come back whole, ids included.
    QTest::newRow("a position before the list changes nothing") << five << qsizetype(-1) << Positions{0, 1, 2, 3, 4};
    QTest::newRow("a position after the list changes nothing") << five << qsizetype(5) << Positions{0, 1, 2, 3, 4};
    QTest::newRow("removing from an empty list changes nothing") << Blocks{} << qsizetype(0) << Positions{};

    const TemplateBlock a = value(MediaField::titolo);
    const TemplateBlock b = value(MediaField::anno);
    const TemplateBlock free = custom(u"E{episodio}"_s);
    QTest::newRow("removing the only block leaves nothing") << Blocks{a} << qsizetype(0) << Positions{};
    // The block after the removed one is not a text, so the separator before it stays and now
    // stands between the first value and the free group.
    QTest::newRow("removing a value between a separator and a value keeps the separator")
        << Blocks{a, text(u"_"_s), b, free} << qsizetype(2) << Positions{0, 1, 3};
    // The removed block is the last, but a value and not a text stands before it, so no separator
    // goes. The text at position 1 still divides the two blocks that remain.
    QTest::newRow("removing the last value after a value keeps the separator before both")
        << Blocks{a, text(u"_"_s), b, free} << qsizetype(3) << Positions{0, 1, 2};
    QTest::newRow("removing the first of two adjacent values removes nothing more")
        << Blocks{a, b} << qsizetype(0) << Positions{1};
    QTest::newRow("removing a value between two texts takes the text after it")
        << Blocks{text(u"["_s), a, text(u"]"_s), b} << qsizetype(1) << Positions{0, 3};
    // The leading text is not taken, because the removed value is not the last block and no text
    // follows it.
    QTest::newRow("removing a value after a leading text and before a value keeps the text")
        << Blocks{text(u"["_s), a, b} << qsizetype(1) << Positions{0, 2};
    // Here the removed value is the last block, so the text before it goes too and the list ends
    // up empty.
    QTest::newRow("removing the last value takes a leading text before it")
        << Blocks{text(u"["_s), a} << qsizetype(1) << Positions{};
    // Only one neighbouring text is taken. The second one stays and now opens the list.
    QTest::newRow("removing the first value followed by two texts takes only the first text")
        << Blocks{a, text(u"_"_s), text(u"."_s), b} << qsizetype(0) << Positions{2, 3};
    QTest::newRow("removing a free group follows the rules of values")
        << Blocks{a, text(u" "_s), free} << qsizetype(2) << Positions{0};
}

void TestTemplateBlock::removeBlock()
{
    QFETCH(Blocks, list);
    QFETCH(qsizetype, position);
    QFETCH(Positions, kept);

    const Blocks result = TemplateBlock::removeBlock(position, list);
    // Picking from the input keeps the ids, so the comparisons below also prove that the remaining
    // blocks are the original ones and not copies with new ids.
    const Blocks expected = picked(list, kept);
    QCOMPARE(shown(result), shown(expected));
    QCOMPARE(idsOf(result), idsOf(expected));
    QVERIFY(result == expected);
}

// A move takes a block out of the sequence of non-text blocks and puts it back at the place of the
// target; those in between slide along. Text blocks keep their positions. The column order lists,
// for each place in the result, the position the block came from.
void TestTemplateBlock::moveBlock_data()
{
    QTest::addColumn<Blocks>("list");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("to");
    QTest::addColumn<Positions>("order");

    const Blocks five = mixedList();
    // This is not a swap. The values at 0, 2 and 4 become those from 4, 0 and 2, so the old first
    // value moves to the middle and the old middle one to the end.
    QTest::newRow("moving the last value onto the first puts it first, separators stay")
        << five << qsizetype(4) << qsizetype(0) << Positions{4, 1, 0, 3, 2};
    QTest::newRow("moving the first value onto the last puts it last")
        << five << qsizetype(0) << qsizetype(4) << Positions{2, 1, 4, 3, 0};
    QTest::newRow("moving a value onto its neighbour swaps them")
        << five << qsizetype(2) << qsizetype(4) << Positions{0, 1, 4, 3, 2};
    QTest::newRow("moving a value onto itself changes nothing")
        << five << qsizetype(2) << qsizetype(2) << Positions{0, 1, 2, 3, 4};
    // Both ends of a move must be values or free groups. If either is a text, as in this row and
    // the next, the list is returned unchanged.
    QTest::newRow("moving a separator changes nothing")
        << five << qsizetype(1) << qsizetype(4) << Positions{0, 1, 2, 3, 4};
    QTest::newRow("moving onto a separator changes nothing")
        << five << qsizetype(0) << qsizetype(3) << Positions{0, 1, 2, 3, 4};
    QTest::newRow("moving from outside the list changes nothing")
        << five << qsizetype(5) << qsizetype(0) << Positions{0, 1, 2, 3, 4};
    QTest::newRow("moving to outside the list changes nothing")
        << five << qsizetype(0) << qsizetype(-1) << Positions{0, 1, 2, 3, 4};

    // Non-text blocks stand at 1, 2 and 4, two of them side by side and all framed by texts.
    // Moving 4 onto 1 fills those places with the blocks from 4, 1 and 2, while the texts stay at
    // 0, 3 and 5.
    const Blocks framed{text(u"["_s), value(MediaField::titolo), custom(u" - {anno}"_s), text(u"]"_s),
        value(MediaField::gruppo), text(u"!"_s)};
    QTest::newRow("free groups move like values, texts around them stay")
        << framed << qsizetype(4) << qsizetype(1) << Positions{0, 4, 1, 3, 2, 5};
}

void TestTemplateBlock::moveBlock()
{
    QFETCH(Blocks, list);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);
    QFETCH(Positions, order);

    const Blocks result = TemplateBlock::moveBlock(from, to, list);
    const Blocks expected = picked(list, order);
    QCOMPARE(shown(result), shown(expected));
    // Equal ids in equal order show that the blocks were rearranged and not rebuilt.
    QCOMPARE(idsOf(result), idsOf(expected));
    QVERIFY(result == expected);
}

// The offset counts values and free groups, not list positions, so texts in between are stepped
// over. A shift by one therefore swaps two blocks that may stand two or more places apart.
void TestTemplateBlock::shiftBlock_data()
{
    QTest::addColumn<Blocks>("list");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<int>("offset");
    QTest::addColumn<Positions>("order");

    const Blocks five = mixedList();
    QTest::newRow("shifting the middle value back swaps it with the first")
        << five << qsizetype(2) << -1 << Positions{2, 1, 0, 3, 4};
    QTest::newRow("shifting the middle value forward swaps it with the last")
        << five << qsizetype(2) << 1 << Positions{0, 1, 4, 3, 2};
    // The next position holds a separator, so the value at 0 trades places with the one at 2 and
    // the separator stays at 1.
    QTest::newRow("shifting the first value forward skips the separator")
        << five << qsizetype(0) << 1 << Positions{2, 1, 0, 3, 4};
    // There is no value after the last one, so nothing moves; the shift does not wrap round to the
    // other end. The next row checks the same at the start.
    QTest::newRow("shifting the last value forward changes nothing")
        << five << qsizetype(4) << 1 << Positions{0, 1, 2, 3, 4};
    QTest::newRow("shifting the first value back changes nothing")
        << five << qsizetype(0) << -1 << Positions{0, 1, 2, 3, 4};
    QTest::newRow("shifting a separator changes nothing") << five << qsizetype(1) << 1 << Positions{0, 1, 2, 3, 4};
    QTest::newRow("shifting outside the list changes nothing")
        << five << qsizetype(7) << -1 << Positions{0, 1, 2, 3, 4};

    // Mixes direct neighbours with a pair divided by a text, so one list covers a swap of touching
    // blocks and a swap across a separator.
    const Blocks adjacent{value(MediaField::titolo), value(MediaField::anno), text(u" "_s), custom(u"x"_s)};
    QTest::newRow("adjacent values swap") << adjacent << qsizetype(0) << 1 << Positions{1, 0, 2, 3};
    // Position 2 is a text, so the free group at 3 changes places with the value at 1. The first
    // value is not affected.
    QTest::newRow("a free group shifts back over a separator")
        << adjacent << qsizetype(3) << -1 << Positions{0, 3, 2, 1};
}

void TestTemplateBlock::shiftBlock()
{
    QFETCH(Blocks, list);
    QFETCH(qsizetype, position);
    QFETCH(int, offset);
    QFETCH(Positions, order);

    const Blocks result = TemplateBlock::shiftBlock(position, offset, list);
    const Blocks expected = picked(list, order);
    QCOMPARE(shown(result), shown(expected));
    QCOMPARE(idsOf(result), idsOf(expected));
    QVERIFY(result == expected);
}

// No application object is created, so these tests may use only what works without one. The moc
// file must be included after the class, which is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestTemplateBlock)
#include "tst_templateblock.moc"
