#include "settingsstore.h"

#include <QSettings>

namespace {

const QString templatesKey = QStringLiteral("templates");
const QString selectedTemplateKey = QStringLiteral("selectedTemplate");
const QString templateEditorKey = QStringLiteral("templateEditor");
const QString languageKey = QStringLiteral("language");
const QString renameCompanionsKey = QStringLiteral("renameCompanions");

} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QStringLiteral("Tramello"), QStringLiteral("Tramello")))
{ }

SettingsStore::SettingsStore(const QString& path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
{ }

SettingsStore::~SettingsStore() = default;

std::optional<QByteArray> SettingsStore::templates() const
{
    const QVariant value = m_settings->value(templatesKey);
    // Only binary data counts; anything else under the key reads as no value.
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void SettingsStore::setTemplates(const QByteArray& json)
{
    m_settings->setValue(templatesKey, json);
}

void SettingsStore::removeTemplates()
{
    m_settings->remove(templatesKey);
}

std::optional<QString> SettingsStore::selectedTemplate() const
{
    return text(selectedTemplateKey);
}

void SettingsStore::setSelectedTemplate(const QString& id)
{
    m_settings->setValue(selectedTemplateKey, id);
}

std::optional<QString> SettingsStore::templateEditor() const
{
    return text(templateEditorKey);
}

void SettingsStore::setTemplateEditor(const QString& mode)
{
    m_settings->setValue(templateEditorKey, mode);
}

std::optional<QString> SettingsStore::language() const
{
    return text(languageKey);
}

void SettingsStore::setLanguage(const std::optional<QString>& code)
{
    if (code)
        m_settings->setValue(languageKey, *code);
    else
        m_settings->remove(languageKey);
}

bool SettingsStore::renamesCompanions() const
{
    const QVariant value = m_settings->value(renameCompanionsKey);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // A settings file keeps the flag as text.
    return value.typeId() != QMetaType::QString || value.toString() != u"false";
}

void SettingsStore::setRenamesCompanions(bool on)
{
    m_settings->setValue(renameCompanionsKey, on);
}

void SettingsStore::sync()
{
    m_settings->sync();
}

std::optional<QString> SettingsStore::text(const QString& key) const
{
    const QVariant value = m_settings->value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}
