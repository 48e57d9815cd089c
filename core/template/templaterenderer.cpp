// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/templaterenderer.h"

#include "media/mediainfo.h"
#include "media/textclusters.h"
#include "media/unicodecase.h"
#include "template/renametemplate.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <vector>

namespace TemplateRenderer {

namespace {

std::atomic<bool> shortcutsOn{true};

// QChar::isSpace with ASCII decided by a mask: it is asked of every character of every value.
bool isWhite(char16_t c)
{
    constexpr quint64 asciiWhite = (quint64(1) << 0x20) | (quint64(1) << 0x09) | (quint64(1) << 0x0A)
        | (quint64(1) << 0x0B) | (quint64(1) << 0x0C) | (quint64(1) << 0x0D);
    if (c < 0x40)
        return (asciiWhite >> c) & 1;
    return c >= 0x80 && QChar::isSpace(c);
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isRunUnit(char16_t c)
{
    return c == u' ' || c == u'_' || c == u'.' || c == u'-';
}

bool isRunCharacter(QStringView character)
{
    return character.size() == 1 && isRunUnit(character[0].unicode());
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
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

// Letter case of ASCII text, which ICU's root locale maps letter by letter.
void asciiCase(char16_t* c, char16_t* end, bool upper)
{
    for (; c != end; ++c) {
        if (upper && *c >= u'a' && *c <= u'z')
            *c = char16_t(*c - 0x20);
        else if (!upper && *c >= u'A' && *c <= u'Z')
            *c = char16_t(*c + 0x20);
    }
}

// What sanitising does with an ASCII code unit: control characters go, a slash or a colon becomes a
// dash, and the four characters that do not repeat are kept once.
enum class AsciiAction : quint8 {
    keep,
    drop,
    dash,
    run,
};

const std::array<AsciiAction, 128>& asciiActions()
{
    static constexpr std::array<AsciiAction, 128> table = [] {
        std::array<AsciiAction, 128> actions{};
        for (char16_t c = 0; c < 0x20; ++c)
            actions[c] = AsciiAction::drop;
        actions[u'/'] = AsciiAction::dash;
        actions[u':'] = AsciiAction::dash;
        for (char16_t c : {u' ', u'_', u'.', u'-'})
            actions[c] = AsciiAction::run;
        return actions;
    }();
    return table;
}

// Grows by doubling and is appended to without a call into the string library: most pieces are a
// few characters long.
class UnitBuffer
{
public:
    qsizetype size() const { return m_size; }
    char16_t* data() { return m_data.data(); }
    QStringView view(qsizetype from = 0) const { return QStringView(m_data.data() + from, m_size - from); }
    void reserve(qsizetype size)
    {
        if (size > qsizetype(m_data.size()))
            m_data.resize(size_t(std::max(2 * size, qsizetype(256))));
    }
    void append(QStringView text)
    {
        const qsizetype length = text.size();
        reserve(m_size + length);
        const char16_t* from = text.utf16();
        char16_t* to = m_data.data() + m_size;
        for (qsizetype i = 0; i < length; ++i)
            to[i] = from[i];
        m_size += length;
    }
    void truncate(qsizetype size) { m_size = size; }

private:
    std::vector<char16_t> m_data = std::vector<char16_t>(256);
    qsizetype m_size = 0;
};

// Apostrophes go without a trace; every other character that is no letter or number becomes a space.
void cleanTitleInPlace(QString& text)
{
    text.removeIf(isApostrophe);
    if (TextHelpers::hasOnlySimpleClusters(text)) {
        for (QChar& c : text) {
            if (!c.isLetterOrNumber())
                c = u' ';
        }
        return;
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
    text = std::move(cleaned);
}

void applyModifiers(QString& text, const QList<CompiledTemplate::Modifier>& modifiers)
{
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
}

// Appends a value's text to out, white space inside it as one separator and at its ends as
// nothing; false when nothing was appended.
bool appendPieces(QString& out, const QString& text, const QString& separator)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); })) {
        out += text;
        return !text.isEmpty();
    }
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

// The steps of a value (cleaning, letter case, white space) taken in place on the value's text, for
// a value whose characters are its code units and whose modifiers map it unit by unit; false when
// they do not apply, and then nothing was changed.
bool finishInPlace(UnitBuffer& out, qsizetype start, bool cleanTitle,
    const QList<CompiledTemplate::Modifier>& modifiers, const QString& separator)
{
    if (separator.size() > 1)
        return false;
    // One look at the value: whether its characters are its code units, whether it is ASCII, and
    // whether it has any white space to turn into separators.
    bool ascii = true;
    bool white = false;
    for (const QChar c : out.view(start)) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            if (!TextHelpers::standsAlone(c.unicode()))
                return false;
        }
        white = white || isWhite(c.unicode());
    }
    for (TemplateModifier modifier : modifiers) {
        if (modifier == TemplateModifier::iniziali || !ascii)
            return false;
    }
    if (!white && !cleanTitle && modifiers.isEmpty())
        return true;
    char16_t* const data = out.data() + start;
    qsizetype end = out.size() - start;
    if (cleanTitle) {
        end = std::remove_if(data, data + end, [](char16_t c) { return isApostrophe(QChar(c)); }) - data;
        for (char16_t* c = data; c != data + end; ++c) {
            if (!QChar::isLetterOrNumber(*c))
                *c = u' ';
        }
    }
    for (TemplateModifier modifier : modifiers)
        asciiCase(data, data + end, modifier == TemplateModifier::maiuscolo);
    // White space between pieces becomes the separator, at the ends nothing: never longer.
    qsizetype written = 0;
    bool firstPiece = true;
    for (qsizetype i = 0; i < end;) {
        while (i < end && isWhite(data[i]))
            ++i;
        if (i == end)
            break;
        const qsizetype pieceStart = i;
        while (i < end && !isWhite(data[i]))
            ++i;
        if (!firstPiece && !separator.isEmpty())
            data[written++] = separator[0].unicode();
        firstPiece = false;
        std::copy(data + pieceStart, data + i, data + written);
        written += i - pieceStart;
    }
    out.truncate(start + written);
    return true;
}

// The value's text with every step taken the long way.
QString valueText(QString text, MediaField field, const QList<CompiledTemplate::Modifier>& modifiers,
    const QString& separator, bool cleanTitle, bool& nonEmpty)
{
    if (cleanTitle && (field == MediaField::titolo || field == MediaField::titoloepisodio))
        cleanTitleInPlace(text);
    applyModifiers(text, modifiers);
    QString pieces;
    nonEmpty = appendPieces(pieces, text, separator);
    return pieces;
}

// Appends the placeholder's text to out; false when that text is empty.
bool appendValue(QString& out, MediaField field, const QList<CompiledTemplate::Modifier>& modifiers,
    const MediaInfo& info, const QString& separator, bool cleanTitle)
{
    QString text = info.value(field);
    if (cleanTitle && (field == MediaField::titolo || field == MediaField::titoloepisodio))
        cleanTitleInPlace(text);
    applyModifiers(text, modifiers);
    return appendPieces(out, text, separator);
}

// The value is appended as it is and its steps are taken where it lies, when they can be.
bool appendValue(UnitBuffer& out, MediaField field, const QList<CompiledTemplate::Modifier>& modifiers,
    const MediaInfo& info, const QString& separator, bool cleanTitle)
{
    const qsizetype start = out.size();
    info.forEachValuePiece(field, [&out](QStringView piece) { out.append(piece); });
    const bool cleaned = cleanTitle && (field == MediaField::titolo || field == MediaField::titoloepisodio);
    if (finishInPlace(out, start, cleaned, modifiers, separator))
        return out.size() > start;
    const QString text = out.view(start).toString();
    out.truncate(start);
    bool nonEmpty = false;
    out.append(valueText(text, field, modifiers, separator, cleanTitle, nonEmpty));
    return nonEmpty;
}

auto markOf(const QString& out)
{
    return out.size();
}
void restore(QString& out, qsizetype mark)
{
    out.truncate(mark);
}
auto markOf(const UnitBuffer& out)
{
    return out.size();
}
void restore(UnitBuffer& out, qsizetype mark)
{
    out.truncate(mark);
}

template<typename Out>
void renderInto(Out& out, bool& missing, const QList<CompiledTemplate::Node>& nodes, const MediaInfo& info,
    const QString& separator, bool cleanTitle)
{
    for (const CompiledTemplate::Node& node : nodes) {
        switch (node.kind) {
        case CompiledTemplate::Node::Kind::literal:
            out.append(node.text);
            break;
        case CompiledTemplate::Node::Kind::token:
            if (!appendValue(out, node.field, node.modifiers, info, separator, cleanTitle))
                missing = true;
            break;
        case CompiledTemplate::Node::Kind::group: {
            // A group vanishes when a placeholder directly in it is empty; its container does not.
            const auto mark = markOf(out);
            bool groupMissing = false;
            renderInto(out, groupMissing, node.nodes, info, separator, cleanTitle);
            if (groupMissing)
                restore(out, mark);
            break;
        }
        }
    }
}

// sanitizeFileName's steps for a text whose characters are its code units, into a name made with
// room for extra code units after it; false for any other text.
bool sanitizeSimple(QStringView text, QString& name, qsizetype extra)
{
    name = QString(text.size() + extra, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(name.data());
    qsizetype size = 0;
    // The last kept character, when it is one of the four that do not repeat.
    char16_t lastRun = 0;
    for (QChar unit : text) {
        char16_t c = unit.unicode();
        if (c < 0x80) {
            const AsciiAction action = asciiActions()[c];
            if (action == AsciiAction::drop)
                continue;
            if (action == AsciiAction::keep) {
                lastRun = 0;
                out[size++] = c;
                continue;
            }
            if (action == AsciiAction::dash)
                c = u'-';
            if (c == lastRun)
                continue;
            lastRun = c;
            out[size++] = c;
            continue;
        }
        if (!TextHelpers::standsAlone(c))
            return false;
        if (c == 0x85 || c == 0x2028 || c == 0x2029)
            continue;
        lastRun = 0;
        out[size++] = c;
    }
    qsizetype first = 0;
    while (first < size && isRunUnit(out[first]))
        ++first;
    while (size > first && isRunUnit(out[size - 1]))
        --size;
    if (first > 0)
        std::copy(out + first, out + size, out);
    name.truncate(size - first);
    return true;
}

// The name loses whole characters from its end until it fits with a suffix of so many bytes.
void fitFileName(QString& name, qsizetype suffixBytes)
{
    // No UTF-16 code unit takes more than three bytes in UTF-8: most names fit without counting.
    if (name.size() * 3 + suffixBytes <= maxFileNameBytes)
        return;
    qsizetype bytes = utf8Length(name) + suffixBytes;
    if (bytes <= maxFileNameBytes)
        return;
    const TextClusters clusters(name);
    qsizetype keep = clusters.count();
    while (bytes > maxFileNameBytes && keep > 0) {
        --keep;
        bytes -= utf8Length(QStringView(name).sliced(clusters.start(keep), clusters.end(keep) - clusters.start(keep)));
    }
    name.truncate(keep > 0 ? clusters.end(keep - 1) : 0);
}

// The file name from its sanitised name (empty for the original name), with the extension.
QString withExtension(
    QString name, const MediaInfo& info, const QString& extension, const RenameTemplate& options, bool shortcuts)
{
    if (name.isEmpty())
        name = info.originalName;
    if (extension.isEmpty()) {
        fitFileName(name, 0);
        return name;
    }
    if (shortcuts && isAscii(extension)) {
        fitFileName(name, 1 + extension.size());
        const qsizetype start = name.size();
        name.resize(start + 1 + extension.size());
        char16_t* const suffix = reinterpret_cast<char16_t*>(name.data()) + start;
        suffix[0] = u'.';
        // Through a view: QString::utf16() copies a literal's text into an allocation of its own,
        // writing to the shared item it was only asked to read.
        const char16_t* const from = QStringView(extension).utf16();
        std::copy(from, from + extension.size(), suffix + 1);
        if (options.lowercaseExtension)
            asciiCase(suffix + 1, suffix + 1 + extension.size(), false);
        return name;
    }
    const QString suffix = u'.' + (options.lowercaseExtension ? extension.toLower() : extension);
    fitFileName(name, utf8Length(suffix));
    return name + suffix;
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
        const bool run = isRunUnit(single);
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

namespace Internal {

void setShortcuts(bool on)
{
    shortcutsOn = on;
}

} // namespace Internal

QString render(const QList<CompiledTemplate::Node>& nodes, const MediaInfo& info, const QString& extension,
    const RenameTemplate& options)
{
    if (!shortcutsOn) {
        const QString rendered = renderNodes(nodes, info, options.separator, options.cleanTitle).text;
        return withExtension(sanitizeFileName(rendered), info, extension, options, false);
    }
    // Rendered into a buffer the thread keeps, then sanitised into the name, the one new text, made
    // with room for the extension.
    thread_local UnitBuffer buffer;
    buffer.truncate(0);
    bool missing = false;
    renderInto(buffer, missing, nodes, info, options.separator, options.cleanTitle);
    QString name;
    if (!sanitizeSimple(buffer.view(), name, 1 + extension.size()))
        name = sanitizeFileName(buffer.view());
    return withExtension(std::move(name), info, extension, options, true);
}

} // namespace TemplateRenderer

QString CompiledTemplate::render(const MediaInfo& info, const QString& extension, const RenameTemplate& options) const
{
    return TemplateRenderer::render(nodes, info, extension, options);
}
