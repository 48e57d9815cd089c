// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class AppModel;
class QLabel;

// Shown while ffprobe is missing: what is lost without it, the command that installs it, and a retry.
class ProbeBanner : public QWidget
{
    Q_OBJECT

public:
    ProbeBanner(AppModel* model, QString command, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateColors();
    // The install command, or why the ffprobe that TRAMELLO_FFPROBE names cannot be used.
    void updateTexts();

    AppModel* m_model;
    QString m_command;
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_detail;
};
