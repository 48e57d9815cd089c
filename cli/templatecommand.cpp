// SPDX-License-Identifier: GPL-3.0-or-later

#include "templatecommand.h"

#include "inputlines.h"
#include "jsonlines.h"
#include "media/filenameparser.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "rename/renamepipeline.h"
#include "renderarguments.h"
#include "standardoutput.h"
#include "tabseparated.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Implements two commands that only write text and rename nothing: one checks patterns and writes
// a JSON line for each, the other shows the new name each input would get. Both take their inputs
// through forEachInput, from the operands or standard input, and end through
// StandardOutput::finish. The preview uses the naming functions of RenamePipeline that work on one
// name at a time. Its companions depend on the whole set of inputs, so it reads them all before
// writing, unless companions are switched off.
int runTemplate(const CommandLine& line)
{
    TemplateLanguage language = TemplateLanguage::current();
    // The dereference relies on --lang being limited to the codes listed in templateCommand: a
    // code added there must also be known to TemplateLanguage.
    if (line.isSet(u"lang"_s))
        language = *TemplateLanguage::fromRawValue(line.value(u"lang"_s));

    bool allCompiled = true;
    JsonLines out;
    const bool read = forEachInput(line.operands(), [&](const QString& pattern) {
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
            // Only these two errors are about a particular name. The others write the key with no
            // name, so that every invalid pattern gives the same set of keys.
            const bool carriesName = error.kind() == TemplateError::Case::unknownToken
                || error.kind() == TemplateError::Case::unknownModifier;
            out.key("error");
            out.string(error.caseName());
            out.key("name");
            out.string(carriesName ? std::optional<QString>(error.name()) : std::nullopt);
            out.key("message");
            // The message is in Italian whatever --lang says; that option only affects the
            // placeholders of the normal form.
            out.string(error.message(TemplateLanguage::it));
        }
        out.endObject();
        // Once the output has failed there is no use in compiling further patterns.
        return !StandardOutput::failed();
    });
    // Lines still held by the JSON writer must be handed over before finish does the last flush
    // and settles the status.
    out.flush();
    // An input that could not be read and an invalid pattern both give 1.
    return StandardOutput::finish(!read ? 1 : allCompiled ? 0 : 1);
}

// Each input's companions, when it is a file on disk; they follow the longest stem among all the
// names given, so every input is known first.
QList<QStringList> companionsOf(const QStringList& inputs)
{
    // Positions in inputs of the files that exist, needed because the search gets a shorter list
    // than the inputs.
    QList<qsizetype> onDisk;
    QStringList locations;
    QStringList extensions;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (!QFileInfo(inputs.at(i)).isFile())
            continue;
        onDisk.append(i);
        locations.append(inputs.at(i));
        extensions.append(
            FilenameParser::splitExtension(FilePaths::fileName(inputs.at(i))).extension.value_or(QString()));
    }
    const QList<QStringList> found = Companions::find(locations, extensions);
    // Sized for all inputs, so names that are not on disk keep an empty list. With a missing file
    // at 0 and an existing one at 1, onDisk is {1} and found.at(0) goes to companions[1].
    QList<QStringList> companions(inputs.size());
    for (qsizetype i = 0; i < onDisk.size(); ++i)
        companions[onDisk.at(i)] = found.at(i);
    return companions;
}

// Companion lines follow the line of their input. An invalid pattern ends the command before any
// input is read.
int runPreview(const CommandLine& line)
{
    const Expected<RenderArguments, int> render = RenderArguments::read(line);
    if (!render)
        return render.error();
    const CompiledTemplate& compiled = render->compiled;
    // Collects lines between writes; the lambda below appends to it and the end of the function
    // writes what is left.
    QByteArray output;
    const auto preview = [&](const QString& input, const QStringList& companions) {
        const QString fileName = FilePaths::lastComponent(input);
        const MediaInfo info = FilenameParser::parse(fileName);
        const QString extension = FilenameParser::splitExtension(fileName).extension.value_or(QString());
        const QString newName = RenamePipeline::newName(info, extension, fileName, &compiled, render->options);
        output += TabSeparated::line({input, newName});
        for (const QString& companion : companions) {
            output += TabSeparated::line({FilePaths::sibling(input, companion),
                RenamePipeline::companionNewName(
                    companion, fileName, extension, newName, render->options.lowercaseExtension)});
        }
        // Passes the buffer on once it exceeds 65536 bytes, which bounds it however many inputs
        // there are. The check comes after the companions, so an input and its companions go out
        // together.
        if (output.size() > (1 << 16)) {
            StandardOutput::write(output);
            output.resize(0);
        }
        return !StandardOutput::failed();
    };
    bool read = true;
    // Without companions each input stands alone, so its line is made as soon as it is read and
    // the inputs are not kept.
    if (line.isSet(u"no-companions"_s)) {
        read = forEachInput(line.operands(), [&](const QString& input) { return preview(input, {}); });
    } else {
        QStringList inputs;
        read = forEachInput(line.operands(), [&](const QString& input) {
            inputs.append(input);
            return true;
        });
        const QList<QStringList> companions = companionsOf(inputs);
        // The work is done by preview in the loop condition, hence the empty body; a false result,
        // meaning failed output, ends the loop.
        for (qsizetype i = 0; i < inputs.size() && preview(inputs.at(i), companions.at(i)); ++i) { }
    }
    // Writes the rest below the threshold. With nothing left, or after a failure, this call does
    // nothing.
    StandardOutput::write(output);
    return StandardOutput::finish(read ? 0 : 1);
}

} // namespace

const CommandLine::Command& templateCommand()
{
    // The languages listed here are the ones runTemplate converts without a check.
    static const CommandLine::Command command{
        u"template"_s,
        QT_TRANSLATE_NOOP("CommandLine", "controlla ogni modello e lo riscrive in forma normale, come righe JSON"),
        {
            {{u"lang"_s}, QT_TRANSLATE_NOOP("CommandLine", "LINGUA"),
                QT_TRANSLATE_NOOP("CommandLine", "la lingua dei segnaposto scritti (di solito quella del sistema)"),
                false, {u"it"_s, u"en"_s, u"fr"_s, u"es"_s, u"de"_s}},
        },
        {QT_TRANSLATE_NOOP("CommandLine", "MODELLO"),
            QT_TRANSLATE_NOOP("CommandLine", "un modello di nomi; senza, ogni riga dello standard input")},
        QT_TRANSLATE_NOOP("CommandLine",
            "Scrive una riga JSON per modello, con le chiavi pattern, ok e normal, o pattern, ok, error,\n"
            "name e message; esce con 1 quando un modello non è valido."),
        runTemplate,
    };
    return command;
}

const CommandLine::Command& previewCommand()
{
    // Takes its options from RenderArguments, as rename does, so an option added to the shared
    // declarations is accepted by both commands.
    static const CommandLine::Command command{
        u"preview"_s,
        QT_TRANSLATE_NOOP("CommandLine", "ogni nome di file, una tabulazione e il suo nuovo nome"),
        RenderArguments::declarations() + QList<CommandLine::Option>{RenderArguments::companionsDeclaration()},
        {QT_TRANSLATE_NOOP("CommandLine", "NOME"),
            QT_TRANSLATE_NOOP("CommandLine", "un nome o percorso di file; senza, ogni riga dello standard input")},
        QT_TRANSLATE_NOOP("CommandLine",
            "Dopo un file che è sul disco, i suoi file associati (sottotitoli, .nfo, immagini) allo stesso\n"
            "modo, uno per riga. Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si\n"
            "scrivono \\t, \\n, \\r, \\\\."),
        runPreview,
    };
    return command;
}
