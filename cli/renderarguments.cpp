// SPDX-License-Identifier: GPL-3.0-or-later

#include "renderarguments.h"

#include "clilanguage.h"

#include <cstdio>

using namespace Qt::StringLiterals;

// Declares the options that shape new names and turns a parsed command line into a
// RenderArguments. The commands put the declarations in their own option lists, then call read,
// which looks the options up by the same names, so a name must be changed in both places. The
// result is either the options with their compiled pattern or an exit status that the caller
// returns as it is.
QList<CommandLine::Option> RenderArguments::declarations()
{
    return {
        {{u"template"_s}, QT_TRANSLATE_NOOP("CommandLine", "MODELLO"),
            QT_TRANSLATE_NOOP("CommandLine", "il modello dei nuovi nomi, come {titolo}< ({anno})>"), true},
        {{u"separator"_s}, QT_TRANSLATE_NOOP("CommandLine", "TESTO"),
            QT_TRANSLATE_NOOP("CommandLine", "il testo tra le parole di un valore (di solito uno spazio)")},
        {{u"clean-title"_s}, nullptr, QT_TRANSLATE_NOOP("CommandLine", "toglie la punteggiatura dai titoli")},
        {{u"keep-extension-case"_s}, nullptr,
            QT_TRANSLATE_NOOP("CommandLine", "lascia l'estensione come è scritta (di solito in minuscolo)")},
    };
}

CommandLine::Option RenderArguments::companionsDeclaration()
{
    return {{u"no-companions"_s}, nullptr,
        QT_TRANSLATE_NOOP("CommandLine", "lascia fuori i file associati a ogni video (sottotitoli, .nfo, immagini)")};
}

Expected<RenderArguments, int> RenderArguments::read(const CommandLine& line)
{
    RenderArguments read;
    read.options.pattern = line.value(u"template"_s);
    // Assigned only when given, so the default single space survives otherwise, while an
    // explicitly empty separator is still accepted.
    if (line.isSet(u"separator"_s))
        read.options.separator = line.value(u"separator"_s);
    read.options.cleanTitle = line.isSet(u"clean-title"_s);
    // The switch is worded the opposite way from the field: without it, extensions are lowered.
    read.options.lowercaseExtension = !line.isSet(u"keep-extension-case"_s);
    Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(read.options.pattern);
    if (!compiled) {
        // The message alone, as the user would read it in the application.
        const CliLanguage::ForPeople forPeople;
        // English is used when the installed language has no TemplateLanguage counterpart.
        const QString language = CliLanguage::installed();
        const QByteArray message = compiled.error()
                                       .message(TemplateLanguage::fromRawValue(language).value_or(TemplateLanguage::en))
                                       .toUtf8();
        std::fprintf(stderr, "%s\n", message.constData());
        // Becomes the error side of the Expected, the message having been printed already.
        return 2;
    }
    read.compiled = std::move(compiled.value());
    return read;
}
