// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "media/mediafield.h"
#include "template/compiledtemplate.h"
#include "template/templateerror.h"
#include "template/templatelanguage.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One block of a pattern edited as a row of blocks.
struct TemplateBlock
{
    // A placeholder with the literal text around it. Prefix and suffix are held unescaped; if
    // either is set, pattern writes the whole as a group.
    struct Value
    {
        MediaField field = MediaField::titolo;
        QList<TemplateModifier> modifiers;
        QString prefix;
        QString suffix;

        friend bool operator==(const Value&, const Value&) = default;
    };

    // The kind tells which member counts. Text is plain and gets escaped on writing, whereas
    // custom holds pattern syntax without its outer brackets.
    struct Content
    {
        enum class Kind {
            text,
            value,
            custom,
        };

        Kind kind = Kind::text;
        QString text; // text and custom
        Value value; // value

        static Content ofText(QString text);
        static Content ofValue(Value value);
        static Content ofCustom(QString text);

        friend bool operator==(const Content&, const Content&) = default;
    };

    // Each new block gets its own id, and copies keep it, so a block can be followed through
    // moves.
    QUuid id = QUuid::createUuid();
    Content content;

    bool isText() const { return content.kind == Content::Kind::text; }

    // Includes the id: two blocks read from the same pattern differ, so compare content to compare
    // meaning.
    friend bool operator==(const TemplateBlock&, const TemplateBlock&) = default;

    static Expected<QList<TemplateBlock>, TemplateError> blocks(QStringView pattern, TemplateLanguage language);
    static QString pattern(const QList<TemplateBlock>& blocks, TemplateLanguage language);
    static std::optional<TemplateError> customError(QStringView text);
    // The editing functions take the list by value and return the changed copy; the caller's list
    // stays as it was.
    static QList<TemplateBlock> appendBlock(
        const TemplateBlock& block, QList<TemplateBlock> list, const QString& fallbackSeparator);
    static QList<TemplateBlock> removeBlock(qsizetype position, QList<TemplateBlock> list);
    static QList<TemplateBlock> moveBlock(qsizetype from, qsizetype to, QList<TemplateBlock> list);
    static QList<TemplateBlock> shiftBlock(qsizetype position, int offset, QList<TemplateBlock> list);
    static QString usualSeparator(const QList<TemplateBlock>& list, const QString& fallback);
};
