#pragma once

#include <QStringList>

// tramello-cli parse [NAME...]: one JSON line of media info per file name.
int runParseCommand(const QStringList& arguments);

// The last path component of a path as typed, trailing slashes ignored.
QString lastPathComponent(const QString& path);
