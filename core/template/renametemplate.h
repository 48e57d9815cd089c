// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "template/templateerror.h"
#include "template/templatelanguage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// A named pattern with the options rendering uses, as the user keeps it.
struct RenameTemplate
{
    QUuid id;
    QString name;
    QString pattern;
    QString separator;
    bool cleanTitle = false;
    bool lowercaseExtension = true;

    friend bool operator==(const RenameTemplate&, const RenameTemplate&) = default;

    // The three initial templates, named and written for a language, each with a new id.
    static QList<RenameTemplate> defaults(TemplateLanguage language);

    // The pattern compiled and written back with the names of a language (its normal form).
    static Expected<QString, TemplateError> localizedPattern(QStringView pattern, TemplateLanguage language);

    // A JSON array of objects with the six keys; ids written as upper-case UUID text.
    static QByteArray toJson(const QList<RenameTemplate>& templates);
    // Nothing unless every element has all six keys with their types and a UUID "id".
    static std::optional<QList<RenameTemplate>> fromJson(const QByteArray& json);
};

size_t qHash(const RenameTemplate& renameTemplate, size_t seed = 0) noexcept;
