// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "template/compiledtemplate.h"

#include <QList>
#include <QString>

// The nodes of a compiled template, written short in the tests' tables.
namespace TemplateNodes {

using Node = CompiledTemplate::Node;
using Nodes = QList<Node>;
using Modifiers = QList<TemplateModifier>;

inline Node literal(const QString& text)
{
    return Node::literal(text);
}

inline Node token(MediaField field, const Modifiers& modifiers = {})
{
    return Node::token(field, modifiers);
}

inline Node group(const Nodes& nodes = {})
{
    return Node::group(nodes);
}

} // namespace TemplateNodes
