// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "template/compiledtemplate.h"

#include <QString>

struct MediaInfo;
struct RenameTemplate;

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

// The whole file name: the rendered, sanitised name (or the original name when that is empty) with
// the extension, within maxFileNameBytes.
QString render(const QList<CompiledTemplate::Node>& nodes, const MediaInfo& info, const QString& extension,
    const RenameTemplate& options);

namespace Internal {
// The shortcuts taken for plain values and texts (on by default); off, every step is taken the long
// way, which gives the same names. For tests and benchmarks.
void setShortcuts(bool on);
} // namespace Internal

} // namespace TemplateRenderer
