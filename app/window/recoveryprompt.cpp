// SPDX-License-Identifier: GPL-3.0-or-later

#include "recoveryprompt.h"

#include "appmodel.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

// Asks about interrupted batches one at a time. offer() opens a question; the answer starts a
// recovery and sets m_waiting; batchFinished then leads back to offer() for the next batch, after
// any message has been dealt with. Batches that finish while m_waiting is false were not started
// here and are ignored. Once a question is put off, m_postponed keeps this object from asking
// again.
RecoveryPrompt::RecoveryPrompt(AppModel* model, QWidget* window)
    : QObject(window)
    , m_model(model)
    , m_window(window)
{
    connect(model, &AppModel::batchFinished, this, [this] {
        if (!m_waiting)
            return;
        m_waiting = false;
        // The message of the recovery first, then the next batch.
        if (m_model->message())
            connect(m_model, &AppModel::messageChanged, this, &RecoveryPrompt::offer, Qt::SingleShotConnection);
        else
            offer();
    });
}

void RecoveryPrompt::offer()
{
    // Each condition means that a question would be unwelcome now: put off, already on screen, a
    // batch at work, or a message still showing.
    if (m_postponed || m_question || m_model->batchRunning() || m_model->message())
        return;
    const QList<JournalBatch> interrupted = m_model->interruptedBatches();
    if (interrupted.isEmpty())
        return;
    const JournalBatch& batch = interrupted.first();
    // The handler below outlives this local list, so it captures the id and not the batch.
    const QUuid id = batch.id;
    // Failed moves are left out: 10 statuses with 2 failed count as 8 files.
    const int files = static_cast<int>(batch.statuses.size() - batch.count(MoveStatus::failed));

    m_question = new QMessageBox(m_window);
    m_question->setObjectName(QStringLiteral("recoveryQuestion"));
    m_question->setIcon(QMessageBox::Warning);
    m_question->setWindowTitle(tr("Tramello"));
    m_question->setText(tr("Una rinomina è stata interrotta"));
    m_question->setInformativeText(
        tr("La rinomina di %n file iniziata il %1 in «%2» non è arrivata alla fine: Tramello è stato chiuso o il "
           "computer si è spento. Puoi completarla, così ogni file prende il nuovo nome, o riportare ogni file al nome "
           "che aveva prima.",
            nullptr, files)
            .arg(QLocale().toString(batch.time.toLocalTime(), QLocale::ShortFormat), batch.folder));
    QPushButton* finish = m_question->addButton(tr("Completa"), QMessageBox::AcceptRole);
    finish->setObjectName(QStringLiteral("finishInterrupted"));
    QPushButton* rollback = m_question->addButton(tr("Riporta ai nomi di prima"), QMessageBox::DestructiveRole);
    rollback->setObjectName(QStringLiteral("rollBackInterrupted"));
    QPushButton* later = m_question->addButton(tr("Più tardi"), QMessageBox::RejectRole);
    later->setObjectName(QStringLiteral("recoverLater"));
    m_question->setDefaultButton(finish);
    // Escape and closing the box count as "later", so neither touches a file.
    m_question->setEscapeButton(later);
    connect(m_question, &QMessageBox::finished, this, [this, id, finish, rollback] {
        QAbstractButton* clicked = m_question->clickedButton();
        // The box is still emitting its signal here, so it cannot be deleted on the spot.
        m_question->deleteLater();
        if (clicked != finish && clicked != rollback) {
            m_postponed = true;
            return;
        }
        // Set before the call, so that a batchFinished emitted during it is not missed.
        m_waiting = true;
        m_model->recoverBatch(id, clicked == finish ? BatchRecovery::Action::finish : BatchRecovery::Action::rollback);
    });
    // open() returns at once; the answer arrives through finished.
    m_question->open();
}
