// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The language of the messages for people (usage, errors, notices). The machine-readable outputs
// (JSON lines, tab-separated status lines) keep the Italian texts they have always had, even where
// they carry a core text such as a conflict's reason: only the command line's own texts, and core
// texts fetched inside a ForPeople scope, are translated.
namespace CliLanguage {

// One of it, en, fr, es, de, read as gettext reads the environment: LANGUAGE (a list separated by
// ":"), unless the locale is C or POSIX, then LC_ALL, LC_MESSAGES, LANG. A language that is none
// of the five, and the C locale, give English.
QString fromEnvironment(const std::function<QByteArray(const char* name)>& variable);
QString fromEnvironment();

// Installs the translation of the language for the rest of the run.
void install(const QString& language);
// The language installed; "it" before install.
QString installed();

// While one lives on a thread, the core's texts fetched there are translated too.
class ForPeople
{
public:
    ForPeople();
    ~ForPeople();
    ForPeople(const ForPeople&) = delete;
    ForPeople& operator=(const ForPeople&) = delete;
};

} // namespace CliLanguage
