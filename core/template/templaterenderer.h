#pragma once

#include "template/compiledtemplate.h"

#include <QString>

struct MediaInfo;

// The steps of rendering a compiled template into a file name.
namespace TemplateRenderer {

inline constexpr int maxFileNameBytes = 255;

struct RenderedText
{
    QString text;
    // A placeholder directly in these nodes rendered empty.
    bool missing = false;
};

RenderedText renderNodes(
    const QList<CompiledTemplate::Node>& nodes, const MediaInfo& info, const QString& separator, bool cleanTitle);

QString renderValue(MediaField field, const QList<CompiledTemplate::Modifier>& modifiers, const MediaInfo& info,
    const QString& separator, bool cleanTitle);

QString sanitizeFileName(QStringView text);

} // namespace TemplateRenderer
