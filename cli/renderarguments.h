// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"
#include "common/expected.h"
#include "template/compiledtemplate.h"
#include "template/renametemplate.h"

#include <QList>

// The options that say how new names are rendered, shared by preview and rename:
// --template PATTERN [--separator S] [--clean-title] [--keep-extension-case].
struct RenderArguments
{
    // The options of the "Library" initial template unless told otherwise.
    RenameTemplate options{{}, {}, {}, QStringLiteral(" "), false, true};
    CompiledTemplate compiled;

    // The declarations of the options, for a command's own list.
    static QList<CommandLine::Option> declarations();
    // --no-companions: the files that go with each video (subtitles, .nfo, artwork) are left out.
    static CommandLine::Option companionsDeclaration();
    // The options as given, with the pattern compiled; a pattern that does not compile prints its
    // message on standard error and gives the exit status 2.
    static Expected<RenderArguments, int> read(const CommandLine& line);
};
