// SPDX-License-Identifier: GPL-3.0-or-later

#include "historyview.h"

#include "appmodel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows the model's rename batches in a table, one row each, and has the model undo, finish or
// roll back the selected one. The table and m_batches share their row numbers: reload() fills
// both, selected() turns the chosen row back into a batch, and updateButtons() decides from it
// what may be clicked. The list is read again on showing and, while visible, whenever the history
// changes. These values index the table's columns, so columnCount has to stay last.
enum Column {
    timeColumn,
    kindColumn,
    filesColumn,
    folderColumn,
    stateColumn,
    columnCount,
};

} // namespace

HistoryView::HistoryView(AppModel* model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_table(new QTableWidget(0, columnCount, this))
    , m_undo(new QPushButton(tr("Annulla rinomina"), this))
    , m_finish(new QPushButton(tr("Completa"), this))
    , m_rollback(new QPushButton(tr("Riporta ai nomi di prima"), this))
{
    setObjectName(QStringLiteral("history"));
    setWindowTitle(tr("Cronologia"));
    resize(820, 420);

    auto* note = new QLabel(tr("Le ultime rinomine, con la più recente in cima. Una rinomina si può annullare finché "
                               "i suoi file restano dove li ha lasciati; quelli spostati nel frattempo restano dove "
                               "sono."),
        this);
    note->setWordWrap(true);
    m_table->setObjectName(QStringLiteral("historyTable"));
    m_table->setAccessibleName(tr("Cronologia"));
    m_table->setHorizontalHeaderLabels({tr("Data"), tr("Operazione"), tr("File"), tr("Cartella"), tr("Stato")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setWordWrap(false);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The folder takes the width the other columns leave, and long paths are cut in the middle.
    m_table->horizontalHeader()->setSectionResizeMode(folderColumn, QHeaderView::Stretch);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &HistoryView::updateButtons);

    m_undo->setObjectName(QStringLiteral("undoBatch"));
    m_undo->setToolTip(tr("Riporta al nome di prima i file della rinomina scelta che sono ancora dove li ha lasciati"));
    m_finish->setObjectName(QStringLiteral("finishBatch"));
    m_finish->setToolTip(tr("Dà a ogni file della rinomina interrotta il nome che doveva avere"));
    m_rollback->setObjectName(QStringLiteral("rollBackBatch"));
    m_rollback->setToolTip(tr("Riporta ogni file della rinomina interrotta al nome che aveva prima"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role keeps the dialog open on a click; only Close emits rejected().
    buttons->addButton(m_undo, QDialogButtonBox::ActionRole);
    buttons->addButton(m_finish, QDialogButtonBox::ActionRole);
    buttons->addButton(m_rollback, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The batch is looked up at the click, so with no selection the model isn't called. The
    // buttons are then worked out afresh, not from the earlier pointer, because the call can
    // change what is running or listed.
    connect(m_undo, &QPushButton::clicked, this, [this] {
        if (const BatchSummary* batch = selected())
            m_model->undoBatch(batch->id);
        updateButtons();
    });
    connect(m_finish, &QPushButton::clicked, this, [this] {
        if (const BatchSummary* batch = selected())
            m_model->recoverBatch(batch->id, BatchRecovery::Action::finish);
        updateButtons();
    });
    connect(m_rollback, &QPushButton::clicked, this, [this] {
        if (const BatchSummary* batch = selected())
            m_model->recoverBatch(batch->id, BatchRecovery::Action::rollback);
        updateButtons();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(note);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);

    // A hidden dialog skips the reload, since showEvent() reads the whole history anyway.
    connect(model, &AppModel::historyChanged, this, [this] {
        if (isVisible())
            reload();
    });
    // A start changes only what may be clicked here: the rows and the selection stay as they are.
    connect(model, &AppModel::batchStarted, this, &HistoryView::updateButtons);
    updateButtons();
}

QString HistoryView::stateText(BatchState state)
{
    switch (state) {
    case BatchState::complete:
        return tr("Completa");
    case BatchState::interrupted:
        return tr("Interrotta");
    case BatchState::undone:
        return tr("Annullata");
    case BatchState::partial:
        return tr("In parte");
    }
    return QString();
}

// Any kind other than undo reads as a rename.
QString HistoryView::kindText(BatchKind kind)
{
    return kind == BatchKind::undo ? tr("Annullamento") : tr("Rinomina");
}

void HistoryView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    reload();
}

void HistoryView::reload()
{
    // The selection is kept by id because rows shift: when a new batch arrives on top, the one
    // selected in row 0 moves to row 1.
    const QUuid previous = selected() ? selected()->id : QUuid();
    // Replacing the list invalidates the pointers that selected() gave out before.
    m_batches = m_model->history();
    // Without this, the old row number would stay selected and stand for another batch. If the
    // previous batch is gone, nothing is selected.
    m_table->clearSelection();
    m_table->setRowCount(static_cast<int>(m_batches.size()));
    const QLocale locale;
    for (int row = 0; row < m_batches.size(); ++row) {
        const BatchSummary& batch = m_batches.at(row);
        const auto cell = [&](int column, const QString& text) {
            // The table owns the item and deletes the one it replaces. The tooltip gives the full
            // text where the cell is elided.
            auto* item = new QTableWidgetItem(text);
            item->setToolTip(text);
            m_table->setItem(row, column, item);
        };
        cell(timeColumn, locale.toString(batch.time.toLocalTime(), QLocale::ShortFormat));
        cell(kindColumn, kindText(batch.kind));
        cell(filesColumn, locale.toString(batch.files));
        cell(folderColumn, batch.folder);
        // A running batch shows as such whatever its stored state.
        cell(stateColumn, batch.running ? tr("In corso") : stateText(batch.state));
        if (batch.id == previous)
            m_table->selectRow(row);
    }
    m_table->resizeColumnToContents(timeColumn);
    m_table->resizeColumnToContents(kindColumn);
    m_table->resizeColumnToContents(filesColumn);
    updateButtons();
}

// The pointer leads into m_batches and holds only until the next reload(). It is null with no
// selection or a row beyond the list.
const BatchSummary* HistoryView::selected() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (ranges.isEmpty())
        return nullptr;
    const int row = ranges.first().topRow();
    return row >= 0 && row < m_batches.size() ? &m_batches.at(row) : nullptr;
}

void HistoryView::updateButtons()
{
    const BatchSummary* batch = selected();
    // The null test on batch comes before its use, and the later conditions rely on idle for the
    // same protection.
    const bool idle = !m_model->batchRunning() && batch && !batch->running;
    const bool interrupted = idle && batch->state == BatchState::interrupted;
    // Undo and the recovery pair are never enabled together. With inEffect at 3, a complete batch
    // offers undo and an interrupted one only finish and rollback; a complete batch with 0 offers
    // nothing.
    m_undo->setEnabled(idle && !interrupted && batch->inEffect > 0);
    m_finish->setEnabled(interrupted);
    m_rollback->setEnabled(interrupted);
}
