#pragma once

#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QStringList>
#include <optional>

// The arguments that say how new names are rendered, shared by preview and rename:
// --template PATTERN [--separator S] [--clean-title] [--keep-extension-case].
struct RenderArguments
{
    // The options of the "Library" initial template unless told otherwise.
    RenameTemplate options{{}, {}, {}, QStringLiteral(" "), false, true};
    std::optional<CompiledTemplate> compiled;
    QStringList flags; // the extra flags that were given
    QStringList operands; // everything else, in order ("--" ends the options)
    // Non-zero when the command must stop with this exit status (its reason already printed).
    int exitStatus = 0;
};

// Reads the render options, accepting the named extra flags, and compiles the pattern; a
// missing or bad pattern prints its reason on standard error and sets exitStatus to 2.
RenderArguments readRenderArguments(const QStringList& arguments, const QStringList& extraFlags, const char* command);
