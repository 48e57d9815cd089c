// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QObject;
class QSettings;

// The application's preferences, one typed accessor per key. The model and the windows read and
// write them only through here; tests point it at a file of their own.
//
// A value set is kept at once, and read back as set; the file is written a moment later, once for
// all the changes of that moment (a keystroke in the template changes it every time), and always
// when the store goes, at quit. A crash loses at most that moment's changes.
class SettingsStore
{
public:
    // How long a change waits before it is written, with the changes that follow it meanwhile.
    static constexpr int writeDelayMilliseconds = 300;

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

    // The main window as the user left it. "windowGeometry": where it was and its size when not
    // maximized (the inside of the window, without the frame); "windowMaximized": whether it was.
    std::optional<QRect> windowGeometry() const;
    void setWindowGeometry(const QRect& geometry);
    std::optional<bool> windowMaximized() const;
    void setWindowMaximized(bool maximized);
    // "columnWidths": the widths of the file table's columns that the user sizes, in order
    // ("Stato", "Nome attuale"); the last column takes the rest.
    std::optional<QList<int>> columnWidths() const;
    void setColumnWidths(const QList<int>& widths);
    // "inspectorWidth": the width of the side panel.
    std::optional<int> inspectorWidth() const;
    void setInspectorWidth(int width);

    // "openPanelFolder": the folder the open panel showed when files were last added with it.
    std::optional<QString> openPanelFolder() const;
    void setOpenPanelFolder(const QString& folder);

    // Writes pending changes to the file now.
    void sync();

private:
    std::optional<QString> text(const QString& key) const;
    std::optional<int> integer(const QString& key) const;

    std::unique_ptr<QSettings> m_settings;
    // Holds back the write that QSettings makes after every change.
    std::unique_ptr<QObject> m_coalescer;
};
