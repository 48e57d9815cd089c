// SPDX-License-Identifier: GPL-3.0-or-later

// A pattern compiled, rendered on fixed media descriptions, turned into blocks and back, and
// edited with the block operations.
//
// Input: the pattern in UTF-8; after the last 0xFF byte (which UTF-8 never holds), one byte of
// options (language, separator, the two flags) and then two bytes per block operation.
#include "fuzzchecks.h"
#include "template/templateblock.h"
#include "template/templatelanguage.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct Input
{
    QString pattern;
    TemplateLanguage language = TemplateLanguage::it;
    RenameTemplate options;
    QByteArray operations;
};

// Each part left out of the input keeps its default, so a plain UTF-8 pattern with no 0xFF byte is
// a complete input: Italian, a space as separator, no operations.
Input readInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The last 0xFF counts, so an earlier one stays in the pattern and is decoded as a bad
    // sequence. An option or operation byte of 0xFF moves the split forward.
    const qsizetype split = bytes.lastIndexOf('\xFF');
    Input input;
    input.pattern = QString::fromUtf8(split < 0 ? bytes : bytes.first(split));
    input.options.separator = u" "_s;
    // Covers a 0xFF that ends the input too. Past this check split + 2 is at most the size, so the
    // slice below is valid, though it may be empty.
    if (split < 0 || split + 1 >= bytes.size())
        return input;
    const auto options = static_cast<uint8_t>(bytes.at(split + 1));
    // Some of these cannot stand in a file name or join the character before them, so rendering
    // has to clean and cut around the separator as well as the values.
    static const std::array<QString, 8> separators{
        u" "_s, u"_"_s, u"."_s, QString(), u"/"_s, u"\n"_s, u" - "_s, u"\u00E9\u0301"_s};
    // One byte feeds all four options. For example 71 (0x47) gives language 71 % 5 = 1, separator
    // 71 / 5 % 8 = 6, which is " - ", cleanTitle on and lowercaseExtension off.
    input.language = TemplateLanguage::allCases().at(options % 5);
    input.options.separator = separators.at((options / 5) % 8);
    input.options.cleanTitle = options & 0x40;
    input.options.lowercaseExtension = options & 0x80;
    input.operations = bytes.sliced(split + 2);
    return input;
}

void checkRenders(const CompiledTemplate& compiled, const RenameTemplate& options)
{
    FuzzChecks::checkRender(compiled, FuzzChecks::releaseInfo(), options);
    FuzzChecks::checkRender(compiled, FuzzChecks::hostileInfo(), options);
}

// Two patterns that must give the same names.
void checkSameNames(const CompiledTemplate& first, const CompiledTemplate& second, const RenameTemplate& options)
{
    for (const MediaInfo* info : {&FuzzChecks::releaseInfo(), &FuzzChecks::hostileInfo()})
        FUZZ_CHECK(first.render(*info, u"mkv"_s, options) == second.render(*info, u"mkv"_s, options));
}

// The contents without the block ids, so that two separate readings of a pattern can be compared.
QList<TemplateBlock::Content> contents(const QList<TemplateBlock>& blocks)
{
    QList<TemplateBlock::Content> result;
    for (const TemplateBlock& block : blocks)
        result.append(block.content);
    return result;
}

// The fixed texts in their order. runOperations compares this list before and after a move, which
// may only rearrange the other blocks.
QList<TemplateBlock> textBlocks(const QList<TemplateBlock>& blocks)
{
    QList<TemplateBlock> texts;
    for (const TemplateBlock& block : blocks) {
        if (block.isText())
            texts.append(block);
    }
    return texts;
}

// Blocks always write a pattern that compiles (unless they write nothing at all), whose blocks write
// themselves back the same way from then on, and that gives the same names as the blocks' own pattern.
std::optional<CompiledTemplate> checkBlocksPattern(
    const QList<TemplateBlock>& blocks, TemplateLanguage language, const RenameTemplate& options)
{
    // What is written first need not equal what is written after reading it back. Only from the
    // second writing on must the text stay the same, which is why the checks below compare the
    // second and third rounds.
    const QString written = TemplateBlock::pattern(blocks, language);
    if (written.isEmpty()) {
        // An empty pattern is the one text that has blocks, namely none, without being compiled
        // here.
        const auto none = TemplateBlock::blocks(written, language);
        FUZZ_CHECK(none && none->isEmpty());
        return std::nullopt;
    }
    const auto compiled = CompiledTemplate::compile(written);
    FUZZ_CHECK(compiled);
    const auto reread = TemplateBlock::blocks(written, language);
    FUZZ_CHECK(reread);
    const QString rewritten = TemplateBlock::pattern(*reread, language);
    const auto again = TemplateBlock::blocks(rewritten, language);
    FUZZ_CHECK(again);
    FUZZ_CHECK(TemplateBlock::pattern(*again, language) == rewritten);
    FUZZ_CHECK(contents(*again) == contents(*reread));
    const auto recompiled = CompiledTemplate::compile(rewritten);
    FUZZ_CHECK(recompiled);
    checkSameNames(*compiled, *recompiled, options);
    return *compiled;
}

// Builds a block from two bytes: kind % 3 picks text, value or custom, and the bits of detail pick
// its parts. With kind 1 and detail 0x60 the value gets the upper case modifier and a prefix, but
// no suffix.
TemplateBlock blockFrom(uint8_t kind, uint8_t detail, const QString& pattern)
{
    static const std::array<QString, 6> texts{u"_"_s, u"."_s, u" - "_s, u"\\<{"_s, QString(), u"/"_s};
    static const std::array<QString, 6> customs{
        u"S{stagione}E{episodio}"_s, u"{anno}"_s, u" ({year})"_s, u"a<b{gruppo}>c"_s, QString(), u"<<{titolo}>>"_s};
    TemplateBlock block;
    // Zero to seven units from the start of the fuzzed pattern, so that blocks also hold text that
    // the fixed lists lack.
    const QString piece = pattern.left(detail % 8);
    switch (kind % 3) {
    case 0:
        block.content = TemplateBlock::Content::ofText(detail & 0x80 ? piece : texts.at(detail % texts.size()));
        break;
    case 1: {
        TemplateBlock::Value value;
        value.field = MediaFields::allCases().at(detail % MediaFields::allCases().size());
        if (detail & 0x20)
            value.modifiers.append(TemplateModifier::maiuscolo);
        if (detail & 0x40)
            value.prefix = piece;
        if (detail & 0x80)
            value.suffix = texts.at(detail % texts.size());
        block.content = TemplateBlock::Content::ofValue(value);
        break;
    }
    default: {
        const QString text = detail & 0x80 ? piece : customs.at(detail % customs.size());
        // Text that customError rejects is replaced by the first sample, because
        // checkBlocksPattern demands that whatever the blocks write compiles.
        block.content = TemplateBlock::Content::ofCustom(TemplateBlock::customError(text) ? customs.front() : text);
        break;
    }
    }
    return block;
}

// Takes the blocks by value, as each operation replaces the list with its result. The pattern and
// its renders are checked after every step, not only at the end.
void runOperations(QList<TemplateBlock> blocks, const Input& input)
{
    // Two bytes per operation and at most twelve operations, which bounds the time one input
    // takes. An odd byte at the end is ignored.
    for (qsizetype at = 0; at + 1 < input.operations.size() && at < 24; at += 2) {
        const auto code = static_cast<uint8_t>(input.operations.at(at));
        const auto detail = static_cast<uint8_t>(input.operations.at(at + 1));
        const qsizetype count = blocks.size();
        const QList<TemplateBlock> texts = textBlocks(blocks);
        switch (code % 4) {
        case 0:
            // code % 4 has already chosen the operation, so the quotient is passed on as the kind:
            // code 4 appends a value, since 4 / 4 % 3 is 1.
            blocks = TemplateBlock::appendBlock(
                blockFrom(code / 4, detail, input.pattern), blocks, input.options.separator);
            // One block more, or two when a separator is put before it.
            FUZZ_CHECK(blocks.size() >= count + 1 && blocks.size() <= count + 2);
            break;
        case 1:
            // Runs from -2 to 253, so positions before the first block and past the last are tried
            // too.
            blocks = TemplateBlock::removeBlock(static_cast<qsizetype>(detail) - 2, blocks);
            FUZZ_CHECK(blocks.size() <= count && blocks.size() >= count - 2);
            break;
        case 2:
            // Both positions go up to 15 whatever the number of blocks, so out-of-range moves are
            // covered. Either way no block may be lost and the fixed texts keep their order.
            blocks = TemplateBlock::moveBlock(detail % 16, (code / 4) % 16, blocks);
            FUZZ_CHECK(blocks.size() == count && textBlocks(blocks) == texts);
            break;
        default:
            blocks = TemplateBlock::shiftBlock(detail % 16, code & 0x10 ? 1 : -1, blocks);
            FUZZ_CHECK(blocks.size() == count && textBlocks(blocks) == texts);
            break;
        }
        // Nothing comes back once the blocks write an empty pattern, and then there is nothing to
        // render.
        if (const auto compiled = checkBlocksPattern(blocks, input.language, input.options))
            checkRenders(*compiled, input.options);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Input input = readInput(data, size);
    const auto compiled = CompiledTemplate::compile(input.pattern);
    // Compiles a deep copy of the text, so that equal results do not rest on a shared buffer.
    const auto again = CompiledTemplate::compile(QString(input.pattern.constData(), input.pattern.size()));
    FUZZ_CHECK(bool(compiled) == bool(again));
    const auto blocks = TemplateBlock::blocks(input.pattern, input.language);
    // Blocks can be read exactly when the pattern compiles, with the empty pattern as the
    // exception: it reads as blocks in any case.
    FUZZ_CHECK(bool(blocks) == (bool(compiled) || input.pattern.isEmpty()));
    if (!compiled) {
        FUZZ_CHECK(compiled.error() == again.error());
        // A pattern that does not compile has no localized form either, rather than a partly
        // translated one.
        FUZZ_CHECK(!RenameTemplate::localizedPattern(input.pattern, input.language));
        return 0;
    }
    FUZZ_CHECK(*compiled == *again);

    // The normal form in every language compiles to the same nodes.
    for (const TemplateLanguage language : TemplateLanguage::allCases()) {
        const QString normal = patternText(compiled->nodes, language);
        const auto normalCompiled = CompiledTemplate::compile(normal);
        FUZZ_CHECK(normalCompiled);
        FUZZ_CHECK(normalCompiled->nodes == compiled->nodes);
        const auto localized = RenameTemplate::localizedPattern(input.pattern, language);
        FUZZ_CHECK(localized && *localized == normal);
    }

    checkRenders(*compiled, input.options);
    if (blocks) {
        // A pattern that compiled must write something back as blocks, so an empty result is a
        // failure here, unlike in runOperations.
        const auto fromBlocks = checkBlocksPattern(*blocks, input.language, input.options);
        FUZZ_CHECK(fromBlocks);
        checkSameNames(*compiled, *fromBlocks, input.options);
        runOperations(*blocks, input);
    }
    return 0;
}
