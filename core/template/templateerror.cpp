// SPDX-License-Identifier: GPL-3.0-or-later

#include "template/templateerror.h"

#include <QCoreApplication>
#include <QStringList>

// Turns the reason a pattern was refused into text, in two forms: a fixed identifier that no
// translation touches, and an interface sentence that Qt's translation system looks up by its
// Italian source text. Both forms switch on the stored case, and the stored name enters only the
// sentences for unknownToken and unknownModifier. The message() without arguments passes the
// running interface language to its overload, where it decides nothing but the language of the
// listed modifier names.
QString TemplateError::caseName() const
{
    switch (m_case) {
    case Case::empty:
        return QStringLiteral("empty");
    case Case::unclosedToken:
        return QStringLiteral("unclosedToken");
    case Case::unexpectedTokenEnd:
        return QStringLiteral("unexpectedTokenEnd");
    case Case::unclosedGroup:
        return QStringLiteral("unclosedGroup");
    case Case::unexpectedGroupEnd:
        return QStringLiteral("unexpectedGroupEnd");
    case Case::unknownToken:
        return QStringLiteral("unknownToken");
    case Case::unknownModifier:
        return QStringLiteral("unknownModifier");
    case Case::tooDeep:
        return QStringLiteral("tooDeep");
    }
    // Reached only by a value outside the enumeration. With no default label, a compiler can warn
    // when a new case is left out.
    return QString();
}

QString TemplateError::message() const
{
    return message(TemplateLanguage::current());
}

QString TemplateError::message(TemplateLanguage modifierLanguage) const
{
    switch (m_case) {
    case Case::empty:
        return QCoreApplication::translate("TemplateError", "Il template è vuoto.");
    case Case::unclosedToken:
        return QCoreApplication::translate("TemplateError", "Manca la graffa di chiusura } di un segnaposto.");
    case Case::unexpectedTokenEnd:
        return QCoreApplication::translate("TemplateError", "C'è una graffa } senza la sua {.");
    case Case::unclosedGroup:
        return QCoreApplication::translate("TemplateError", "Manca la chiusura > di un blocco facoltativo.");
    case Case::unexpectedGroupEnd:
        return QCoreApplication::translate("TemplateError", "C'è un > senza il suo <.");
    case Case::unknownToken:
        return QCoreApplication::translate("TemplateError", "Segnaposto sconosciuto: {%1}.").arg(m_name);
    case Case::unknownModifier: {
        QStringList names;
        for (TemplateModifier modifier : TemplateModifiers::allCases())
            names.append(modifierLanguage.modifierName(modifier));
        // Both values go in through one arg() call, so a typed name that itself contains "%2" is
        // shown as it is and not filled with the list.
        return QCoreApplication::translate(
            "TemplateError", "Trasformazione sconosciuta: «%1». Quelle disponibili sono %2.")
            .arg(m_name, names.join(QStringLiteral(", ")));
    }
    case Case::tooDeep:
        return QCoreApplication::translate(
            "TemplateError", "Il template ha troppi blocchi facoltativi uno dentro l'altro (al massimo %1).")
            .arg(maxGroupDepth);
    }
    return QString();
}
