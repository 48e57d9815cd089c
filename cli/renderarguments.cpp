#include "renderarguments.h"

#include <cstdio>

RenderArguments readRenderArguments(const QStringList& arguments, const QStringList& extraFlags, const char* command)
{
    RenderArguments read;
    auto fail = [&read](const QByteArray& reason) {
        std::fprintf(stderr, "tramello-cli: %s\n", reason.constData());
        read.exitStatus = 2;
        return read;
    };
    std::optional<QString> pattern;
    bool optionsOpen = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsOpen && argument == u"--") {
            optionsOpen = false;
        } else if (optionsOpen && argument == u"--template") {
            if (i + 1 >= arguments.size())
                return fail("--template takes a pattern");
            pattern = arguments[++i];
        } else if (optionsOpen && argument == u"--separator") {
            if (i + 1 >= arguments.size())
                return fail("--separator takes a text");
            read.options.separator = arguments[++i];
        } else if (optionsOpen && argument == u"--clean-title") {
            read.options.cleanTitle = true;
        } else if (optionsOpen && argument == u"--keep-extension-case") {
            read.options.lowercaseExtension = false;
        } else if (optionsOpen && extraFlags.contains(argument)) {
            read.flags.append(argument);
        } else {
            read.operands.append(argument);
        }
    }
    if (!pattern)
        return fail(QByteArray(command) + " needs --template PATTERN");
    read.options.pattern = *pattern;
    Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(*pattern);
    if (!compiled) {
        // The message alone, as the user would read it in the application.
        std::fprintf(stderr, "%s\n", compiled.error().message(TemplateLanguage::it).toUtf8().constData());
        read.exitStatus = 2;
        return read;
    }
    read.compiled = std::move(compiled.value());
    return read;
}
