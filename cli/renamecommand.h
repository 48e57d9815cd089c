#pragma once

#include <QStringList>

// tramello-cli rename --template PATTERN [--separator S] [--clean-title] [--keep-extension-case]
// [--dry-run] PATH...: plans the new names of the video files found, then renames the ready ones.
int runRenameCommand(const QStringList& arguments);
