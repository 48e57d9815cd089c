// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class AppModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The progress of a batch of renames, undos or a recovery, with its Cancel button. A long batch
// shows it at once; a short one only when it has run for a moment, so that renaming a few files
// does not flash a dialog. Window-modal while it shows: the list waits for the batch's results.
class BatchProgress : public QDialog
{
    Q_OBJECT

public:
    // Batches of more files than this show their progress at once.
    static constexpr qsizetype shownAtOnceAbove = 300;
    // Other batches show it once they have run this long.
    static constexpr int delayMilliseconds = 200;

    explicit BatchProgress(AppModel* model, QWidget* parent);

    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void reject() override;

private:
    void started();
    void update(qsizetype handled, qsizetype total);
    void finished();
    QString text(qsizetype handled, qsizetype total) const;

    AppModel* m_model;
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer* m_delay;
    bool m_cancelling = false;
};
