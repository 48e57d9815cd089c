// SPDX-License-Identifier: GPL-3.0-or-later

#include "batchprogress.h"

#include "appmodel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Follows a batch through three signals of the model: batchStarted resets the dialog and opens it
// or starts the delay, batchProgressed moves the bar, and batchFinished stops the delay and closes
// the dialog. Cancelling is a request to the model, so the dialog closes through finished in that
// case too.
BatchProgress::BatchProgress(AppModel* model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_label(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_cancel(new QPushButton(tr("Annulla"), this))
    , m_delay(new QTimer(this))
{
    setObjectName(QStringLiteral("batchProgress"));
    setWindowTitle(tr("Tramello"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);
    m_label->setObjectName(QStringLiteral("batchProgressText"));
    m_bar->setObjectName(QStringLiteral("batchProgressBar"));
    m_bar->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("cancelBatch"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    connect(m_cancel, &QPushButton::clicked, this, &BatchProgress::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);

    m_delay->setSingleShot(true);
    m_delay->setInterval(delayMilliseconds);
    // finished stops this timer; the check covers a batch that is over by the time the timeout is
    // handled.
    connect(m_delay, &QTimer::timeout, this, [this] {
        if (m_model->batchRunning())
            open();
    });
    connect(model, &AppModel::batchStarted, this, &BatchProgress::started);
    connect(model, &AppModel::batchProgressed, this, &BatchProgress::update);
    connect(model, &AppModel::batchFinished, this, &BatchProgress::finished);
}

void BatchProgress::started()
{
    // One dialog serves successive batches. The flag is cleared before update, which would
    // otherwise leave the label of a cancelled batch in place.
    m_cancelling = false;
    m_cancel->setEnabled(true);
    update(0, m_model->batchTotal());
    // 301 files open the dialog now; 300 wait for the timer.
    if (m_model->batchTotal() > shownAtOnceAbove)
        open();
    else
        m_delay->start();
}

void BatchProgress::update(qsizetype handled, qsizetype total)
{
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty batch gets a maximum
    // of 1.
    m_bar->setRange(0, static_cast<int>(std::max<qsizetype>(total, 1)));
    m_bar->setValue(static_cast<int>(std::min(handled, total)));
    // Progress that arrives after Cancel moves the bar but leaves the message about stopping.
    if (!m_cancelling)
        m_label->setText(text(handled, total));
}

void BatchProgress::finished()
{
    m_delay->stop();
    // done closes the dialog without passing through the reject override, so it cannot be taken
    // for a cancel.
    if (isVisible())
        done(QDialog::Accepted);
}

void BatchProgress::reject()
{
    // Escape and the window's close button cancel too; the dialog stays until the batch has stopped.
    if (!m_model->batchRunning()) {
        QDialog::reject();
        return;
    }
    // The flag, button and label are set before the request, so that a signal sent from within
    // cancelBatch finds them ready.
    m_cancelling = true;
    m_cancel->setEnabled(false);
    m_label->setText(tr("Interruzione dopo il file in corso…"));
    m_model->cancelBatch();
}

QString BatchProgress::text(qsizetype handled, qsizetype total) const
{
    const QString done = QLocale().toString(handled);
    const QString all = QLocale().toString(total);
    // Without a current kind of work the wording is that of a rename.
    switch (m_model->batchWork().value_or(AppModel::BatchWork::rename)) {
    case AppModel::BatchWork::rename:
        return tr("Rinomina dei file: %1 di %2").arg(done, all);
    case AppModel::BatchWork::undo:
        return tr("Ritorno ai nomi di prima: %1 di %2").arg(done, all);
    case AppModel::BatchWork::recovery:
        return tr("Recupero della rinomina interrotta: %1 di %2").arg(done, all);
    }
    return QString();
}
