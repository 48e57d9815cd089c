// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class AppModel;
class QCheckBox;
class QComboBox;
class QWidget;
class SettingsStore;

// The settings window: the language of the interface, which takes effect at the next launch, and
// whether companions are renamed with their video, which applies at once.
class SettingsView : public QDialog
{
    Q_OBJECT

public:
    // languageInUse is the language of the running interface; restart launches a new instance and
    // quits. The companions setting goes through the model when there is one, so that the list
    // follows it.
    SettingsView(SettingsStore* settings, QString languageInUse, QStringList systemLanguages,
        std::function<void()> restart, AppModel* model = nullptr, QWidget* parent = nullptr);

    std::optional<QString> selection() const { return m_selection; }
    void setSelection(const std::optional<QString>& code);

    QString languageForNextLaunch() const;
    // Whether the note and "Riavvia ora" are shown.
    bool showsRestartNote() const;

private:
    void update();

    SettingsStore* m_settings;
    QString m_languageInUse;
    QStringList m_systemLanguages;
    std::function<void()> m_restart;
    std::optional<QString> m_selection;
    QComboBox* m_picker;
    QWidget* m_note;
    AppModel* m_model;
    QCheckBox* m_companions;
};
