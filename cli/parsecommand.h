#pragma once

#include <QStringList>

// tramello-cli parse [NAME...]: one JSON line of media info per file name.
int runParseCommand(const QStringList& arguments);
