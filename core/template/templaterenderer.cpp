#include "template/templaterenderer.h"

#include "media/mediainfo.h"
#include "media/textclusters.h"
#include "media/unicodecase.h"
#include "template/renametemplate.h"

#include <algorithm>
#include <limits>

namespace TemplateRenderer {

namespace {

QString cleanedTitle(const QString& value)
{
    // Apostrophes go without a trace; every other character that is no letter or number becomes
    // a space.
    QString text = value;
    text.removeIf([](QChar c) { return c == u'\'' || c == QChar(0x2019); });
    if (TextHelpers::hasOnlySimpleClusters(text)) {
        for (QChar& c : text) {
            if (!c.isLetterOrNumber())
                c = u' ';
        }
        return text;
    }
    const TextClusters clusters(text);
    QString cleaned;
    cleaned.reserve(text.size());
    for (qsizetype k = 0; k < clusters.count(); ++k) {
        const QStringView character = clusters.character(k);
        if (QChar::isLetterOrNumber(TextHelpers::firstCodePoint(character)))
            cleaned.append(character);
        else
            cleaned.append(u' ');
    }
    return cleaned;
}

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isRunCharacter(QStringView character)
{
    return character.size() == 1
        && (character[0] == u' ' || character[0] == u'_' || character[0] == u'.' || character[0] == u'-');
}

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

} // namespace

namespace {

// Appends the placeholder's text to out; false when that text is empty.
bool appendValue(QString& out, MediaField field, const QList<CompiledTemplate::Modifier>& modifiers,
    const MediaInfo& info, const QString& separator, bool cleanTitle)
{
    QString text = info.value(field);
    if (cleanTitle && (field == MediaField::titolo || field == MediaField::titoloepisodio))
        text = cleanedTitle(text);
    for (TemplateModifier modifier : modifiers) {
        switch (modifier) {
        case TemplateModifier::maiuscolo:
            text = UnicodeCase::upper(text);
            break;
        case TemplateModifier::minuscolo:
            text = UnicodeCase::lower(text);
            break;
        case TemplateModifier::iniziali:
            text = UnicodeCase::title(text);
            break;
        }
    }
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); })) {
        out += text;
        return !text.isEmpty();
    }
    // White space inside the value becomes one separator, white space at its ends nothing.
    const TextClusters clusters(text);
    const qsizetype before = out.size();
    bool first = true;
    qsizetype pieceStart = -1;
    for (qsizetype k = 0; k <= clusters.count(); ++k) {
        const bool white = k == clusters.count() || text[clusters.start(k)].isSpace();
        if (!white) {
            if (pieceStart < 0)
                pieceStart = clusters.start(k);
            continue;
        }
        if (pieceStart < 0)
            continue;
        if (!first)
            out += separator;
        first = false;
        out += QStringView(text).sliced(pieceStart, clusters.start(k) - pieceStart);
        pieceStart = -1;
    }
    return out.size() > before;
}

void renderInto(QString& out, bool& missing, const QList<CompiledTemplate::Node>& nodes, const MediaInfo& info,
    const QString& separator, bool cleanTitle)
{
    for (const CompiledTemplate::Node& node : nodes) {
        switch (node.kind) {
        case CompiledTemplate::Node::Kind::literal:
            out += node.text;
            break;
        case CompiledTemplate::Node::Kind::token:
            if (!appendValue(out, node.field, node.modifiers, info, separator, cleanTitle))
                missing = true;
            break;
        case CompiledTemplate::Node::Kind::group: {
            // A group vanishes when a placeholder directly in it is empty; its container does not.
            const qsizetype mark = out.size();
            bool groupMissing = false;
            renderInto(out, groupMissing, node.nodes, info, separator, cleanTitle);
            if (groupMissing)
                out.truncate(mark);
            break;
        }
        }
    }
}

} // namespace

QString renderValue(MediaField field, const QList<CompiledTemplate::Modifier>& modifiers, const MediaInfo& info,
    const QString& separator, bool cleanTitle)
{
    QString text;
    appendValue(text, field, modifiers, info, separator, cleanTitle);
    return text;
}

RenderedText renderNodes(
    const QList<CompiledTemplate::Node>& nodes, const MediaInfo& info, const QString& separator, bool cleanTitle)
{
    RenderedText rendered;
    rendered.text.reserve(128);
    renderInto(rendered.text, rendered.missing, nodes, info, separator, cleanTitle);
    return rendered;
}

QString sanitizeFileName(QStringView text)
{
    QString kept(text.size(), Qt::Uninitialized);
    QChar* out = kept.data();
    qsizetype size = 0;
    // The last kept character, when it is one of the four that do not repeat.
    char16_t lastRun = 0;
    auto isRunUnit = [](char16_t c) { return c == u' ' || c == u'_' || c == u'.' || c == u'-'; };

    // While every code unit is a character of its own (a CR LF is dropped whole either way), the
    // steps run on code units.
    bool oneUnitEach = true;
    for (QChar unit : text) {
        char16_t c = unit.unicode();
        if (!TextHelpers::standsAlone(c)) {
            oneUnitEach = false;
            break;
        }
        if (c < 0x20 || c == 0x85 || c == 0x2028 || c == 0x2029)
            continue;
        if (c == u'/' || c == u':')
            c = u'-';
        const bool run = isRunUnit(c);
        if (run && c == lastRun)
            continue;
        lastRun = run ? c : 0;
        out[size++] = QChar(c);
    }
    if (oneUnitEach) {
        qsizetype first = 0;
        while (first < size && isRunUnit(out[first].unicode()))
            ++first;
        while (size > first && isRunUnit(out[size - 1].unicode()))
            --size;
        kept.truncate(size);
        return first == 0 ? kept : kept.sliced(first);
    }

    size = 0;
    lastRun = 0;
    const TextClusters clusters(text, false);
    for (qsizetype k = 0; k < clusters.count(); ++k) {
        const QStringView character = clusters.character(k);
        if (isLineBreak(TextHelpers::firstCodePoint(character)))
            continue;
        if (std::any_of(character.begin(), character.end(), [](QChar c) { return c.unicode() < 0x20; }))
            continue;
        // A slash or a colon never stays in a name, not even inside a larger character.
        auto replaced = [](QChar c) { return c == u'/' || c == u':' ? QChar(u'-') : c; };
        const char16_t single = character.size() == 1 ? replaced(character[0]).unicode() : 0;
        const bool run = single == u' ' || single == u'_' || single == u'.' || single == u'-';
        if (run && single == lastRun)
            continue;
        lastRun = run ? single : 0;
        for (QChar c : character)
            out[size++] = replaced(c);
    }
    kept.truncate(size);

    // Dropped characters may let their neighbours join, so the result has clusters of its own.
    const TextClusters result(kept);
    const QStringView name = result.trimmed([&](qsizetype k) { return isRunCharacter(result.character(k)); });
    return name.size() == kept.size() ? kept : name.toString();
}

} // namespace TemplateRenderer

QString CompiledTemplate::render(const MediaInfo& info, const QString& extension, const RenameTemplate& options) const
{
    using namespace TemplateRenderer;
    QString name = sanitizeFileName(renderNodes(nodes, info, options.separator, options.cleanTitle).text);
    if (name.isEmpty())
        name = info.originalName;
    QString suffix;
    if (!extension.isEmpty())
        suffix = u'.' + (options.lowercaseExtension ? extension.toLower() : extension);

    // The name loses whole characters from its end until the whole fits; the suffix stays.
    qsizetype bytes = utf8Length(name) + utf8Length(suffix);
    if (bytes > maxFileNameBytes) {
        const TextClusters clusters(name);
        qsizetype keep = clusters.count();
        while (bytes > maxFileNameBytes && keep > 0) {
            --keep;
            bytes -= utf8Length(
                QStringView(name).sliced(clusters.start(keep), clusters.end(keep) - clusters.start(keep)));
        }
        name.truncate(keep > 0 ? clusters.end(keep - 1) : 0);
    }
    return name + suffix;
}
