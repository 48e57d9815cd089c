// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/templateblock.h"

#include "media/textclusters.h"

#include <QHash>
#include <algorithm>

namespace {

using Node = CompiledTemplate::Node;

// A piece of a pattern being written: a literal text, or syntax (a placeholder, a group's bracket).
struct Piece
{
    // For a literal this is the plain, unescaped text; pattern escapes it when writing. Syntax is
    // written as it stands.
    QString text;
    bool literal = false;
};

// A literal written right after a character of the syntax loses the marks at its start (accents
// with nothing of their own to sit on), and one written right before it the characters at its end
// that join what follows: either would fuse with that character into one, and the pattern would
// no longer say what the blocks do. No escape can hold them there.
QStringView joinable(QStringView literal, bool syntaxBefore, bool syntaxAfter)
{
    if (literal.isEmpty())
        return literal;
    // The probe shows what the bracket would swallow. With an accent followed by "a", the first
    // cluster is ">" plus the accent and ends at 2, so 2 - 1 = 1 unit is cut and "a" remains.
    if (syntaxBefore) {
        const QString probe = u'>' + literal;
        const TextClusters clusters(probe);
        // Cut from the view passed in and not from the probe, which is gone when the function
        // returns.
        literal = literal.sliced(std::min(clusters.end(0) - 1, literal.size()));
    }
    if (syntaxAfter && !literal.isEmpty()) {
        const QString probe = literal + u'{';
        const TextClusters clusters(probe);
        // If "{" stands alone, the last cluster starts at the literal's own length and nothing is
        // cut. If it starts earlier, the characters from there on would join the brace and are
        // dropped.
        literal = literal.first(std::min(clusters.start(clusters.count() - 1), literal.size()));
    }
    return literal;
}

// Leaves out prefix and suffix; pattern writes those as separate literal pieces.
QString placeholderText(const TemplateBlock::Value& value, TemplateLanguage language)
{
    QString text = u'{' + language.fieldName(value.field);
    for (const TemplateModifier modifier : value.modifiers)
        text += u':' + language.modifierName(modifier);
    text += u'}';
    return text;
}

// The value a group stands for, when it holds exactly one token and otherwise only literals.
std::optional<TemplateBlock::Value> groupValue(const QList<Node>& nodes)
{
    TemplateBlock::Value value;
    bool seenToken = false;
    for (const Node& node : nodes) {
        switch (node.kind) {
        case Node::Kind::literal:
            (seenToken ? value.suffix : value.prefix) += node.text;
            break;
        case Node::Kind::token:
            if (seenToken)
                return std::nullopt;
            seenToken = true;
            value.field = node.field;
            value.modifiers = node.modifiers;
            break;
        case Node::Kind::group:
            return std::nullopt;
        }
    }
    if (!seenToken)
        return std::nullopt;
    return value;
}

// Makes one block from one top-level node. A group too complex for a value keeps its inner pattern
// text, without the outer brackets, in the given language.
TemplateBlock blockOf(const Node& node, TemplateLanguage language)
{
    TemplateBlock block;
    switch (node.kind) {
    case Node::Kind::literal:
        block.content = TemplateBlock::Content::ofText(node.text);
        break;
    case Node::Kind::token:
        block.content = TemplateBlock::Content::ofValue({node.field, node.modifiers, {}, {}});
        break;
    case Node::Kind::group:
        if (const std::optional<TemplateBlock::Value> value = groupValue(node.nodes))
            block.content = TemplateBlock::Content::ofValue(*value);
        else
            block.content = TemplateBlock::Content::ofCustom(patternText(node.nodes, language));
        break;
    }
    return block;
}

// Positions in ascending order, which lets moveBlock and shiftBlock count blocks while skipping
// the texts between them.
QList<qsizetype> nonTextPositions(const QList<TemplateBlock>& list)
{
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list.at(i).isText())
            positions.append(i);
    }
    return positions;
}

} // namespace

TemplateBlock::Content TemplateBlock::Content::ofText(QString text)
{
    Content content;
    content.kind = Kind::text;
    content.text = std::move(text);
    return content;
}

TemplateBlock::Content TemplateBlock::Content::ofValue(Value value)
{
    Content content;
    content.kind = Kind::value;
    content.value = std::move(value);
    return content;
}

TemplateBlock::Content TemplateBlock::Content::ofCustom(QString text)
{
    Content content;
    content.kind = Kind::custom;
    content.text = std::move(text);
    return content;
}

// Each top-level node becomes one block, with ids made anew on every call.
Expected<QList<TemplateBlock>, TemplateError> TemplateBlock::blocks(QStringView pattern, TemplateLanguage language)
{
    // An empty row of blocks is allowed, whereas compile reports an empty pattern as an error.
    if (pattern.isEmpty())
        return QList<TemplateBlock>();
    const Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(pattern);
    if (!compiled.hasValue())
        return compiled.error();
    QList<TemplateBlock> list;
    list.reserve(compiled.value().nodes.size());
    for (const Node& node : compiled.value().nodes)
        list.append(blockOf(node, language));
    return list;
}

// Works in two steps: the blocks are first laid out as pieces, then written with each literal
// fitted to its neighbours. The first step is needed because what may stay in a literal depends on
// the syntax on either side.
QString TemplateBlock::pattern(const QList<TemplateBlock>& blocks, TemplateLanguage language)
{
    QList<Piece> pieces;
    for (const TemplateBlock& block : blocks) {
        const Content& content = block.content;
        switch (content.kind) {
        case Content::Kind::text:
            pieces.append({content.text, true});
            break;
        case Content::Kind::value:
            // Without prefix and suffix no brackets are written, so "<{titolo}>" read by blocks
            // comes back as "{titolo}".
            if (content.value.prefix.isEmpty() && content.value.suffix.isEmpty()) {
                pieces.append({placeholderText(content.value, language)});
            } else {
                pieces.append({QStringLiteral("<")});
                pieces.append({content.value.prefix, true});
                pieces.append({placeholderText(content.value, language)});
                pieces.append({content.value.suffix, true});
                pieces.append({QStringLiteral(">")});
            }
            break;
        case Content::Kind::custom:
            // Custom text is already pattern syntax and must not be escaped; customError tells
            // whether it fits between the brackets.
            pieces.append({u'<' + content.text + u'>'});
            break;
        }
    }
    QString text;
    bool syntaxBefore = false;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces.at(i);
        if (!piece.literal) {
            text += piece.text;
            syntaxBefore = true;
            continue;
        }
        // An empty literal writes nothing, so syntaxBefore has to stay as it was for the next
        // piece.
        if (piece.text.isEmpty())
            continue;
        // Empty literals are skipped to find what will really follow. With a prefix but an empty
        // suffix, for instance, the closing bracket comes directly after the placeholder.
        qsizetype next = i + 1;
        while (next < pieces.size() && pieces.at(next).literal && pieces.at(next).text.isEmpty())
            ++next;
        const bool syntaxAfter = next < pieces.size() && !pieces.at(next).literal;
        const QStringView written = joinable(piece.text, syntaxBefore, syntaxAfter);
        text += escapeLiteral(written);
        // A literal cut down to nothing leaves the syntax character last in the text, so the next
        // literal must still be checked against it.
        if (!written.isEmpty())
            syntaxBefore = false;
    }
    return text;
}

// Compiles the text inside the brackets that pattern will put around it, so the added group counts
// towards the depth limit. Empty text is accepted, as "<>" is a group.
std::optional<TemplateError> TemplateBlock::customError(QStringView text)
{
    const QString wrapped = u'<' + text + u'>';
    const Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(wrapped);
    if (!compiled.hasValue())
        return compiled.error();
    const QList<Node>& nodes = compiled.value().nodes;
    // Compiling alone is not enough: "a>b<c" becomes "<a>b<c>", which is valid but makes a group,
    // a text and another group. Only a single group means that the added brackets pair with each
    // other.
    if (nodes.size() == 1 && nodes.first().kind == Node::Kind::group)
        return std::nullopt;
    return TemplateError(TemplateError::Case::unexpectedGroupEnd);
}

// A separator goes in only between two blocks that are not text. Appending {anno} to a row holding
// just {titolo}, with "_" as fallback, gives {titolo}, "_", {anno}.
QList<TemplateBlock> TemplateBlock::appendBlock(
    const TemplateBlock& block, QList<TemplateBlock> list, const QString& fallbackSeparator)
{
    if (!block.isText() && !list.isEmpty() && !list.last().isText()) {
        const QString separator = usualSeparator(list, fallbackSeparator);
        if (!separator.isEmpty()) {
            TemplateBlock separatorBlock;
            separatorBlock.content = Content::ofText(separator);
            list.append(separatorBlock);
        }
    }
    list.append(block);
    return list;
}

// Takes one neighbouring text away with a value or custom block, so no separator is left doubled
// or dangling. From A "_" B "-" C, removing B leaves A "_" C; removing C leaves A "_" B. A
// position outside the list changes nothing.
QList<TemplateBlock> TemplateBlock::removeBlock(qsizetype position, QList<TemplateBlock> list)
{
    if (position < 0 || position >= list.size())
        return list;
    if (list.at(position).isText()) {
        list.removeAt(position);
        return list;
    }
    const bool isFirst = position == 0;
    const bool isLast = position == list.size() - 1;
    const bool textBefore = !isFirst && list.at(position - 1).isText();
    const bool textAfter = !isLast && list.at(position + 1).isText();
    if (textAfter) {
        // With no text before it, a block inside the row leaves the following text in place, as it
        // now separates the new neighbours: A B "_" C becomes A "_" C.
        if (isFirst || textBefore)
            list.removeAt(position + 1);
    } else if (textBefore && isLast) {
        list.removeAt(position - 1);
        // The block moved down by one when the text before it went.
        --position;
    }
    list.removeAt(position);
    return list;
}

// Texts keep their places and only the other blocks change order. Moving 0 to 4 in A "_" B "-" C
// turns the sequence A B C into B C A, giving B "_" C "-" A. Both positions must be those of
// non-text blocks, or the list comes back unchanged.
QList<TemplateBlock> TemplateBlock::moveBlock(qsizetype from, qsizetype to, QList<TemplateBlock> list)
{
    if (from == to || from < 0 || to < 0 || from >= list.size() || to >= list.size())
        return list;
    if (list.at(from).isText() || list.at(to).isText())
        return list;
    const QList<qsizetype> positions = nonTextPositions(list);
    QList<TemplateBlock> sequence;
    sequence.reserve(positions.size());
    for (const qsizetype position : positions)
        sequence.append(list.at(position));
    const qsizetype fromIndex = positions.indexOf(from);
    const qsizetype toIndex = positions.indexOf(to);
    sequence.move(fromIndex, toIndex);
    for (qsizetype i = 0; i < positions.size(); ++i)
        list[positions.at(i)] = sequence.at(i);
    return list;
}

// The offset counts non-text blocks, not list positions: in A "_" B "-" C, shifting position 2 by
// 1 goes from index 1 to 2, which is position 4. A text block or a step past either end changes
// nothing.
QList<TemplateBlock> TemplateBlock::shiftBlock(qsizetype position, int offset, QList<TemplateBlock> list)
{
    const QList<qsizetype> positions = nonTextPositions(list);
    const qsizetype index = positions.indexOf(position);
    if (index < 0)
        return list;
    const qsizetype target = index + offset;
    if (target < 0 || target >= positions.size())
        return list;
    return moveBlock(position, positions.at(target), std::move(list));
}

// Picks the most frequent text: "_", "-", "_" gives "_", while "_", "-" gives "-".
QString TemplateBlock::usualSeparator(const QList<TemplateBlock>& list, const QString& fallback)
{
    QStringList texts;
    for (const TemplateBlock& block : list) {
        if (block.isText())
            texts.append(block.content.text);
    }
    // Two or more blocks standing side by side without any text get no separator, so appendBlock
    // continues the row in the same way. The fallback is for a row of at most one block.
    if (texts.isEmpty())
        return list.size() <= 1 ? fallback : QString();
    QHash<QString, qsizetype> counts;
    for (const QString& text : texts)
        ++counts[text];
    // Going through the texts in order with "at least" lets the latest of equally frequent texts win.
    const QString* choice = &texts.first();
    for (const QString& text : texts) {
        if (counts.value(text) >= counts.value(*choice))
            choice = &text;
    }
    return *choice;
}
