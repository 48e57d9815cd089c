// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "template/templatelanguage.h"

#include <QString>

// Why a pattern does not compile, with the message the user sees.
class TemplateError
{
public:
    enum class Case {
        empty,
        unclosedToken,
        unexpectedTokenEnd,
        unclosedGroup,
        unexpectedGroupEnd,
        unknownToken,
        unknownModifier,
        // Optional groups nested deeper than maxGroupDepth: such a pattern is refused rather
        // than walked to the bottom of the stack.
        tooDeep,
    };

    static constexpr int maxGroupDepth = 256;

    explicit TemplateError(Case kind, QString name = QString())
        : m_case(kind)
        , m_name(std::move(name))
    { }

    Case kind() const { return m_case; }
    // The offending name of unknownToken and unknownModifier (trimmed, lower case); empty otherwise.
    const QString& name() const { return m_name; }
    // The case's name as written in the code, such as "unknownToken".
    QString caseName() const;
    // The interface text, translated for the running interface language; the modifiers that
    // unknownModifier lists are named in the running interface language too.
    QString message() const;
    QString message(TemplateLanguage modifierLanguage) const;

    friend bool operator==(const TemplateError&, const TemplateError&) = default;

private:
    Case m_case;
    QString m_name;
};
