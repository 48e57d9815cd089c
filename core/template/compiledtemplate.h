// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "media/mediafield.h"
#include "template/templateerror.h"
#include "template/templatelanguage.h"

#include <QList>
#include <QString>

struct MediaInfo;
struct RenameTemplate;

// A pattern such as "{titolo}< ({anno})>" in compiled form.
struct CompiledTemplate
{
    using Modifier = TemplateModifier;

    struct Node
    {
        enum class Kind {
            literal,
            token,
            group,
        };

        Kind kind = Kind::literal;
        QString text; // literal
        MediaField field = MediaField::titolo; // token
        QList<Modifier> modifiers; // token
        QList<Node> nodes; // group

        static Node literal(QString text);
        static Node token(MediaField field, QList<Modifier> modifiers = {});
        static Node group(QList<Node> nodes);

        // The node written back as pattern text with the names of a language.
        QString patternText(TemplateLanguage language) const;

        friend bool operator==(const Node&, const Node&);
    };

    QList<Node> nodes;

    static Expected<CompiledTemplate, TemplateError> compile(QStringView pattern);

    // The new file name: the rendered, sanitised name (or the original name when that is empty)
    // with the extension, within maxFileNameBytes.
    QString render(const MediaInfo& info, const QString& extension, const RenameTemplate& options) const;

    friend bool operator==(const CompiledTemplate&, const CompiledTemplate&) = default;
};

// The text with a backslash before every "\", "{", "}", "<" and ">".
QString escapeLiteral(QStringView text);

// Pattern text of nodes in a language, concatenated.
QString patternText(const QList<CompiledTemplate::Node>& nodes, TemplateLanguage language);
