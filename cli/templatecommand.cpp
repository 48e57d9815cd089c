#include "templatecommand.h"

#include "inputlines.h"
#include "jsonlines.h"
#include "media/filenameparser.h"
#include "rename/filepaths.h"
#include "rename/renamepipeline.h"
#include "renderarguments.h"
#include "standardoutput.h"
#include "tabseparated.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

using namespace Qt::StringLiterals;

namespace {

int runTemplate(const CommandLine& line)
{
    TemplateLanguage language = TemplateLanguage::current();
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
        return !StandardOutput::failed();
    });
    out.flush();
    return StandardOutput::finish(!read ? 1 : allCompiled ? 0 : 1);
}

int runPreview(const CommandLine& line)
{
    const Expected<RenderArguments, int> render = RenderArguments::read(line);
    if (!render)
        return render.error();
    const CompiledTemplate& compiled = render->compiled;
    QByteArray output;
    const bool read = forEachInput(line.operands(), [&](const QString& input) {
        const QString fileName = FilePaths::lastComponent(input);
        const MediaInfo info = FilenameParser::parse(fileName);
        const QString extension = FilenameParser::splitExtension(fileName).extension.value_or(QString());
        const QString newName = RenamePipeline::newName(info, extension, fileName, &compiled, render->options);
        output += TabSeparated::line({input, newName});
        if (output.size() > (1 << 16)) {
            StandardOutput::write(output);
            output.resize(0);
        }
        return !StandardOutput::failed();
    });
    StandardOutput::write(output);
    return StandardOutput::finish(read ? 0 : 1);
}

} // namespace

const CommandLine::Command& templateCommand()
{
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
    static const CommandLine::Command command{
        u"preview"_s,
        QT_TRANSLATE_NOOP("CommandLine", "ogni nome di file, una tabulazione e il suo nuovo nome"),
        RenderArguments::declarations(),
        {QT_TRANSLATE_NOOP("CommandLine", "NOME"),
            QT_TRANSLATE_NOOP("CommandLine", "un nome o percorso di file; senza, ogni riga dello standard input")},
        QT_TRANSLATE_NOOP("CommandLine",
            "Nei campi, tabulazione, a capo, ritorno a capo e barra rovesciata si scrivono \\t, \\n, \\r, \\\\."),
        runPreview,
    };
    return command;
}
