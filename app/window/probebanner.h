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

    QString m_command;
    QLabel* m_icon;
    QLabel* m_detail;
};
