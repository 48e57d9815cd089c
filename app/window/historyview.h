// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rename/renamehistory.h"

#include <QDialog>
#include <QList>

class AppModel;
class QPushButton;
class QTableWidget;

// "Cronologia": the batches of the rename journal, newest first, with the undo of any that can still
// be undone and the recovery of those cut short.
class HistoryView : public QDialog
{
    Q_OBJECT

public:
    explicit HistoryView(AppModel* model, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QPushButton* undoButton() const { return m_undo; }
    QPushButton* finishButton() const { return m_finish; }
    QPushButton* rollbackButton() const { return m_rollback; }
    // Reads the journal again.
    void reload();

    // The words shown for a state and a kind of batch.
    static QString stateText(BatchState state);
    static QString kindText(BatchKind kind);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const BatchSummary* selected() const;
    void updateButtons();

    AppModel* m_model;
    QTableWidget* m_table;
    QPushButton* m_undo;
    QPushButton* m_finish;
    QPushButton* m_rollback;
    QList<BatchSummary> m_batches;
};
