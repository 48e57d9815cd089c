#include "templatecommand.h"

#include "inputlines.h"
#include "jsonlines.h"
#include "media/filenameparser.h"
#include "parsecommand.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "rename/renamepipeline.h"
#include "renderarguments.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void forEachInput(const QStringList& given, const std::function<void(const QString&)>& handle)
{
    if (given.isEmpty())
        forEachInputLine(stdin, handle);
    else
        for (const QString& item : given)
            handle(item);
}

int usageError(const char* text)
{
    std::fprintf(stderr, "tramello-cli: %s\n", text);
    return 2;
}

} // namespace

int runTemplateCommand(const QStringList& arguments)
{
    TemplateLanguage language = TemplateLanguage::current();
    QStringList patterns;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == u"--") {
            options = false;
        } else if (options && argument == u"--lang") {
            const std::optional<TemplateLanguage> chosen = TemplateLanguage::fromRawValue(arguments.value(i + 1));
            if (i + 1 >= arguments.size() || !chosen)
                return usageError("--lang takes one of it, en, fr, es, de");
            language = *chosen;
            ++i;
        } else {
            patterns.append(argument);
        }
    }

    bool allCompiled = true;
    JsonLines out(stdout);
    forEachInput(patterns, [&](const QString& pattern) {
        const Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(pattern);
        out.beginObject();
        out.key("pattern");
        out.string(pattern);
        out.key("ok");
        out.boolean(compiled.hasValue());
        if (compiled) {
            out.key("normal");
            out.string(patternText(compiled->nodes, language));
        } else {
            allCompiled = false;
            const TemplateError& error = compiled.error();
            const bool carriesName = error.kind() == TemplateError::Case::unknownToken
                || error.kind() == TemplateError::Case::unknownModifier;
            out.key("error");
            out.string(error.caseName());
            out.key("name");
            out.string(carriesName ? std::optional<QString>(error.name()) : std::nullopt);
            out.key("message");
            out.string(error.message(TemplateLanguage::it));
        }
        out.endObject();
    });
    return allCompiled ? 0 : 1;
}

int runPreviewCommand(const QStringList& arguments)
{
    const RenderArguments read = readRenderArguments(arguments, {u"--no-companions"_s}, "preview");
    if (read.exitStatus != 0)
        return read.exitStatus;
    const CompiledTemplate& compiled = *read.compiled;
    const bool withCompanions = !read.flags.contains(u"--no-companions");

    // Companions follow the longest stem among all the names given: those are read first.
    QStringList inputs;
    forEachInput(read.operands, [&](const QString& input) { inputs.append(input); });
    QList<QStringList> companions(inputs.size());
    if (withCompanions) {
        // Only a name that is a file on disk has companions there.
        QList<qsizetype> onDisk;
        QStringList locations;
        QStringList extensions;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            if (!QFileInfo(inputs.at(i)).isFile())
                continue;
            const QString fileName = FilePaths::fileName(inputs.at(i));
            onDisk.append(i);
            locations.append(inputs.at(i));
            extensions.append(FilenameParser::splitExtension(fileName).extension.value_or(QString()));
        }
        const QList<QStringList> found = Companions::find(locations, extensions);
        for (qsizetype i = 0; i < onDisk.size(); ++i)
            companions[onDisk.at(i)] = found.at(i);
    }

    QByteArray output;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const QString& input = inputs.at(i);
        const QString fileName = FilePaths::lastComponent(input);
        const MediaInfo info = FilenameParser::parse(fileName);
        const QString extension = FilenameParser::splitExtension(fileName).extension.value_or(QString());
        const QString newName = RenamePipeline::newName(info, extension, fileName, &compiled, read.options);
        output += input.toUtf8() + '\t' + newName.toUtf8() + '\n';
        for (const QString& companion : companions.at(i)) {
            const QString companionName = RenamePipeline::companionNewName(
                companion, fileName, extension, newName, read.options.lowercaseExtension);
            output += FilePaths::sibling(input, companion).toUtf8() + '\t' + companionName.toUtf8() + '\n';
        }
        if (output.size() > (1 << 16)) {
            std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
            output.resize(0);
        }
    }
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    std::fflush(stdout);
    return 0;
}
