// SPDX-License-Identifier: GPL-3.0-or-later

#include "clilanguage.h"

#include "translations.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>
#include <array>
#include <cstring>
#include <mutex>

using namespace Qt::StringLiterals;

namespace CliLanguage {

namespace {

thread_local int peopleScopes = 0;
QString current = u"it"_s;

// Translates the command line's own texts always, and the core's only for people. The translation
// is read when the first text is asked for: most runs print none.
class MessageTranslator : public QTranslator
{
public:
    MessageTranslator(const QString& language, QObject* parent)
        : QTranslator(parent)
        , m_language(language)
    { }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        if (peopleScopes == 0 && std::strcmp(context, "CommandLine") != 0)
            return QString();
        std::call_once(m_reading, [this] { m_read = Translations::load(m_texts, m_language); });
        return m_read ? m_texts.translate(context, sourceText, disambiguation, n) : QString();
    }

    // Not known before reading; an empty one translates nothing, as if it were not there.
    bool isEmpty() const override { return false; }

private:
    const QString m_language;
    mutable std::once_flag m_reading;
    mutable QTranslator m_texts;
    mutable bool m_read = false;
};

// "fr_CA.UTF-8" or "fr" → "fr" when it is one of the five.
QString knownLanguage(const QByteArray& locale)
{
    static constexpr std::array<const char*, 5> codes{"it", "en", "fr", "es", "de"};
    // "fr" alone or followed by a territory, a codeset or a modifier; not "frr".
    const bool whole = locale.size() == 2 || (locale.size() > 2 && QByteArray("_.@").contains(locale.at(2)));
    for (const char* known : codes) {
        if (whole && locale.startsWith(known))
            return QString::fromLatin1(known);
    }
    return QString();
}

bool isCLocale(const QByteArray& locale)
{
    return locale == "C" || locale == "POSIX";
}

} // namespace

QString fromEnvironment(const std::function<QByteArray(const char* name)>& variable)
{
    QByteArray locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty())
            break;
    }
    // As gettext does, LANGUAGE counts only when the messages have a locale other than C.
    const QByteArray priorities = variable("LANGUAGE");
    if (!priorities.isEmpty() && !locale.isEmpty() && !isCLocale(locale)) {
        for (const QByteArray& entry : priorities.split(':')) {
            if (const QString known = knownLanguage(entry); !known.isEmpty())
                return known;
        }
        return u"en"_s;
    }
    const QString known = knownLanguage(locale);
    return known.isEmpty() ? u"en"_s : known;
}

QString fromEnvironment()
{
    return fromEnvironment([](const char* name) { return qgetenv(name); });
}

void install(const QString& language)
{
    current = language;
    QCoreApplication::installTranslator(new MessageTranslator(language, QCoreApplication::instance()));
}

QString installed()
{
    return current;
}

ForPeople::ForPeople()
{
    ++peopleScopes;
}

ForPeople::~ForPeople()
{
    --peopleScopes;
}

} // namespace CliLanguage
