// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "appmodel.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;
class SettingsStore;

// Owns the model for the life of the process and answers the desktop: the open panel, the file
// manager, files opened with the application.
class AppDelegate : public QObject, public FileChooser, public FileRevealer
{
    Q_OBJECT

public:
    explicit AppDelegate(SettingsStore* settings, QObject* parent = nullptr);
    // For tests: a model with its own services.
    AppDelegate(AppModel::Services services, QObject* parent = nullptr);
    ~AppDelegate() override;

    AppModel* model() const { return m_model.get(); }
    // The window that hosts the open panel.
    void setWindow(QWidget* window) { m_window = window; }

    void openFiles(const QStringList& paths);

    std::optional<QStringList> chooseFiles(const QString& message, const QString& confirmLabel) override;
    void reveal(const QStringList& paths) override;

private:
    SettingsStore* m_settings = nullptr;
    std::unique_ptr<AppModel> m_model;
    QWidget* m_window = nullptr;
};
