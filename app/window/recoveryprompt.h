// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>

class AppModel;
class QWidget;

// At start, asks what to do with each batch that was cut short: finish it, roll it back, or decide
// later (the next start asks again, and the history window offers the same).
class RecoveryPrompt : public QObject
{
    Q_OBJECT

public:
    RecoveryPrompt(AppModel* model, QWidget* window);

    // Asks about the oldest batch cut short, if any, and about the next once that one is settled.
    void offer();
    // The question on screen now, if any.
    QMessageBox* question() const { return m_question; }

private:
    AppModel* m_model;
    QWidget* m_window;
    QPointer<QMessageBox> m_question;
    bool m_postponed = false;
    bool m_waiting = false;
};
