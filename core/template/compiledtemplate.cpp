// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/compiledtemplate.h"

#include "media/textclusters.h"
#include "media/unicodecase.h"

#include <QStringList>
#include <vector>

using Node = CompiledTemplate::Node;

namespace {

// compile and escapeLiteral both reach this list through specialAt, so they agree on what needs a
// backslash. A character added here gets escaped at once, but compile takes it as plain text until
// its switch has a case for it.
bool isSpecial(char16_t c)
{
    return c == u'\\' || c == u'{' || c == u'}' || c == u'<' || c == u'>';
}

// The special character a cluster is, or 0: one with a combining mark is no longer special.
char16_t specialAt(const TextClusters& clusters, qsizetype k)
{
    // Measured in UTF-16 units, so a character outside the basic plane, which takes two, is never
    // special either.
    if (clusters.end(k) - clusters.start(k) != 1)
        return 0;
    const char16_t c = clusters.text()[clusters.start(k)].unicode();
    return isSpecial(c) ? c : 0;
}

// A piece of a placeholder without its outer spaces and tabs, in lower case.
QString placeholderPiece(QStringView piece)
{
    // Lower-casing here is what lets "{ TITOLO }" and "{titolo}" look up the same name. The errors
    // of compilePlaceholder carry this trimmed, lower-case form too, not the text as typed.
    const TextClusters clusters(piece);
    const QStringView trimmed
        = clusters.trimmed([&](qsizetype k) { return TextHelpers::isSpaceButNoLineBreak(piece[clusters.start(k)]); });
    return UnicodeCase::lower(trimmed.toString());
}

// Compiles what stands between the braces, clusters from up to but not including to. For
// "{lingue:maiuscolo}" from is 1 and to is 17; the colon at 7 splits it into "lingue" and
// "maiuscolo", the first being the field and the rest modifiers in written order.
Expected<Node, TemplateError> compilePlaceholder(const TextClusters& clusters, qsizetype from, qsizetype to)
{
    // Pieces between the colons, empty ones kept: "{titolo:}" names an empty modifier.
    QStringList pieces;
    // Two kinds of index meet here: from, to and k count clusters, while pieceStart and end count
    // UTF-16 units of the text.
    qsizetype pieceStart = clusters.start(from);
    for (qsizetype k = from; k < to; ++k) {
        if (clusters.end(k) - clusters.start(k) == 1 && clusters.text()[clusters.start(k)] == u':') {
            pieces.append(placeholderPiece(clusters.text().sliced(pieceStart, clusters.start(k) - pieceStart)));
            pieceStart = clusters.end(k);
        }
    }
    const qsizetype end = to < clusters.count() ? clusters.start(to) : clusters.text().size();
    // The last piece has no colon after it and is added outside the loop. This also means that
    // pieces is never empty, so first() below is valid even for "{}".
    pieces.append(placeholderPiece(clusters.text().sliced(pieceStart, end - pieceStart)));

    const std::optional<MediaField> field = TemplateLanguage::fieldNamed(pieces.first());
    if (!field)
        return TemplateError(TemplateError::Case::unknownToken, pieces.first());
    QList<TemplateModifier> modifiers;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const std::optional<TemplateModifier> modifier = TemplateLanguage::modifierNamed(pieces[i]);
        if (!modifier)
            return TemplateError(TemplateError::Case::unknownModifier, pieces[i]);
        modifiers.append(*modifier);
    }
    return Node::token(*field, std::move(modifiers));
}

// The nodes of one level being built, top level or group, with its pending literal text.
struct Level
{
    QList<Node> nodes;
    QString literal;

    // Must run before a token or group is appended to the level, or the text in front of it would
    // end up behind it. Empty text makes no node, and escaped characters join their neighbours:
    // "a\{b" becomes the one literal "a{b".
    void flushLiteral()
    {
        if (!literal.isEmpty()) {
            nodes.append(Node::literal(std::move(literal)));
            literal.clear();
        }
    }
};

} // namespace

// The factories set only the members their kind uses and leave the others at their defaults.
Node Node::literal(QString text)
{
    Node node;
    node.kind = Kind::literal;
    node.text = std::move(text);
    return node;
}

Node Node::token(MediaField field, QList<Modifier> modifiers)
{
    Node node;
    node.kind = Kind::token;
    node.field = field;
    node.modifiers = std::move(modifiers);
    return node;
}

Node Node::group(QList<Node> nodes)
{
    Node node;
    node.kind = Kind::group;
    node.nodes = std::move(nodes);
    return node;
}

// Compares only the members that belong to the kind; groups recurse through the list comparison.
bool operator==(const Node& a, const Node& b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Node::Kind::literal:
        return a.text == b.text;
    case Node::Kind::token:
        return a.field == b.field && a.modifiers == b.modifiers;
    case Node::Kind::group:
        return a.nodes == b.nodes;
    }
    return false;
}

// Inverse of compile for one node: names come out in the given language and modifiers in their
// stored order, while case and spacing inside the braces are not kept.
QString Node::patternText(TemplateLanguage language) const
{
    switch (kind) {
    case Kind::literal:
        return escapeLiteral(text);
    case Kind::token: {
        QString written = u'{' + language.fieldName(field);
        for (Modifier modifier : modifiers)
            written += u':' + language.modifierName(modifier);
        return written + u'}';
    }
    case Kind::group:
        // The global qualifier is needed because the member function of the same name hides the
        // free one here.
        return u'<' + ::patternText(nodes, language) + u'>';
    }
    return QString();
}

QString patternText(const QList<Node>& nodes, TemplateLanguage language)
{
    QString text;
    for (const Node& node : nodes)
        text += node.patternText(language);
    return text;
}

// Walks clusters as compile does, so "a{b" becomes "a\{b", while a brace carrying a combining mark
// is left alone because compile reads it as text.
QString escapeLiteral(QStringView text)
{
    const TextClusters clusters(text);
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype k = 0; k < clusters.count(); ++k) {
        if (specialAt(clusters, k))
            escaped.append(u'\\');
        escaped.append(text.sliced(clusters.start(k), clusters.end(k) - clusters.start(k)));
    }
    return escaped;
}

// One pass over the clusters, stopping at the first error. "{titolo}< ({anno})>" gives a token,
// then "<" opens a level that collects " (", the token and ")", and ">" folds that level into a
// group: two nodes at the top.
Expected<CompiledTemplate, TemplateError> CompiledTemplate::compile(QStringView pattern)
{
    const TextClusters clusters(pattern);
    const qsizetype count = clusters.count();
    auto clusterText
        = [&](qsizetype k) { return pattern.sliced(clusters.start(k), clusters.end(k) - clusters.start(k)); };

    // Groups are parsed with a stack of levels rather than by recursion.
    std::vector<Level> levels(1);
    for (qsizetype k = 0; k < count; ++k) {
        Level& level = levels.back();
        switch (specialAt(clusters, k)) {
        case u'\\':
            // The next character is taken as it is; a backslash at the very end is dropped.
            if (k + 1 < count)
                level.literal += clusterText(++k);
            break;
        case u'{': {
            // Looks only for the closing brace, so a backslash does not escape anything inside a
            // placeholder and a second "{" becomes part of the name.
            qsizetype close = k + 1;
            while (close < count && specialAt(clusters, close) != u'}')
                ++close;
            if (close >= count)
                return TemplateError(TemplateError::Case::unclosedToken);
            level.flushLiteral();
            Expected<Node, TemplateError> token = compilePlaceholder(clusters, k + 1, close);
            if (!token)
                return token.error();
            level.nodes.append(std::move(token.value()));
            k = close;
            break;
        }
        case u'}':
            return TemplateError(TemplateError::Case::unexpectedTokenEnd);
        case u'<':
            level.flushLiteral();
            // The top level counts in size(), so with maxGroupDepth groups already open the next
            // "<" is refused. The limit also bounds the recursion of patternText and of the
            // comparison for compiled patterns.
            if (levels.size() > size_t(TemplateError::maxGroupDepth))
                return TemplateError(TemplateError::Case::tooDeep);
            // May move the levels in memory, after which the reference level is no longer valid;
            // the literal is therefore flushed first.
            levels.emplace_back();
            break;
        case u'>': {
            if (levels.size() == 1)
                return TemplateError(TemplateError::Case::unexpectedGroupEnd);
            level.flushLiteral();
            // The nodes are moved out before pop_back destroys the level that holds them.
            Node group = Node::group(std::move(level.nodes));
            levels.pop_back();
            levels.back().nodes.append(std::move(group));
            break;
        }
        default:
            level.literal += clusterText(k);
        }
    }
    if (levels.size() > 1)
        return TemplateError(TemplateError::Case::unclosedGroup);
    levels.front().flushLiteral();
    // Reached by an empty pattern or a lone backslash. "<>" passes, since an empty group is still
    // a node.
    if (levels.front().nodes.isEmpty())
        return TemplateError(TemplateError::Case::empty);
    CompiledTemplate compiled;
    compiled.nodes = std::move(levels.front().nodes);
    return compiled;
}
