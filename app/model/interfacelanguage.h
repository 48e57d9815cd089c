// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class SettingsStore;

// The five languages the interface speaks, and which of them a launch uses: the "language"
// preference when it names one, or else the first of the system's languages that the interface
// speaks, or else English.
namespace InterfaceLanguage {

struct Language
{
    const char16_t* code;
    // The language's name in the language itself.
    const char16_t* name;
};

// In the order the settings window offers them.
const std::array<Language, 5>& all();

// The stored preference as a choice: one of the five codes, or nothing (follow the system).
std::optional<QString> fromPreference(const std::optional<QString>& stored);
// The first of the system's languages ("fr-FR", "pt-BR") that the interface speaks; "en" when none.
QString fromSystem(const QStringList& systemLanguages);
// The language a launch uses.
QString atStart(const SettingsStore& settings, const QStringList& systemLanguages);

} // namespace InterfaceLanguage
