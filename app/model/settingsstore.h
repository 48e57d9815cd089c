#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QSettings;

// The application's preferences, one typed accessor per key. The model and the windows read and
// write them only through here; tests point it at a file of their own.
class SettingsStore
{
public:
    // The user's own preferences (organisation and application "Tramello").
    SettingsStore();
    // Preferences kept in an INI file at path.
    explicit SettingsStore(const QString& path);
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // "templates": the UTF-8 JSON array of the templates.
    std::optional<QByteArray> templates() const;
    void setTemplates(const QByteArray& json);
    void removeTemplates();

    // "selectedTemplate": the selected template's id as text.
    std::optional<QString> selectedTemplate() const;
    void setSelectedTemplate(const QString& id);

    // "templateEditor": how the template is edited, as the template bar names its modes.
    std::optional<QString> templateEditor() const;
    void setTemplateEditor(const QString& mode);

    // "language": the interface language's code; absent to follow the system.
    std::optional<QString> language() const;
    void setLanguage(const std::optional<QString>& code);

    // "renameCompanions": whether subtitles, .nfo and artwork are renamed with their video; on
    // when absent or unreadable.
    bool renamesCompanions() const;
    void setRenamesCompanions(bool on);

    // Writes pending changes to the file.
    void sync();

private:
    std::optional<QString> text(const QString& key) const;

    std::unique_ptr<QSettings> m_settings;
};
