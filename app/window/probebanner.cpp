// SPDX-License-Identifier: GPL-3.0-or-later

#include "probebanner.h"

#include "appmodel.h"
#include "appstyle.h"
#include "icons.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Lays out a warning icon, a title over a detail text, and two buttons, then keeps them in step
// with the model and the palette. updateTexts() runs once here and again at each
// ffprobeProblemChanged; updateColors() runs here and at each palette change, while the background
// tint is worked out at every paint. An empty m_command hides the copy button and also selects the
// detail text that names no command. Nothing in this class shows or hides the banner itself.
ProbeBanner::ProbeBanner(AppModel* model, QString command, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_command(std::move(command))
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_detail(new QLabel(this))
{
    setObjectName(QStringLiteral("probeBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);

    row->addWidget(m_icon, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    QFont titleFont = AppStyle::callout();
    titleFont.setWeight(QFont::DemiBold);
    m_title->setObjectName(QStringLiteral("probeBannerTitle"));
    m_title->setFont(titleFont);
    m_detail->setObjectName(QStringLiteral("probeBannerDetail"));
    m_detail->setFont(AppStyle::callout());
    m_detail->setWordWrap(true);
    // Lets the command inside the text be selected by hand, besides the copy button.
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_title);
    column->addWidget(m_detail);
    row->addLayout(column, 1);

    auto* copy = new QPushButton(tr("Copia il comando"), this);
    copy->setObjectName(QStringLiteral("copyCommand"));
    copy->setAccessibleName(copy->text());
    connect(copy, &QPushButton::clicked, this, [this] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(m_command);
    });
    auto* retry = new QPushButton(tr("Riprova"), this);
    retry->setObjectName(QStringLiteral("retryProbe"));
    retry->setAccessibleName(retry->text());
    connect(retry, &QPushButton::clicked, model, &AppModel::retryProbe);
    // Where no command is known there is nothing to copy.
    copy->setVisible(!m_command.isEmpty());
    row->addWidget(copy, 0, Qt::AlignVCenter);
    row->addWidget(retry, 0, Qt::AlignVCenter);

    updateColors();
    updateTexts();
    connect(model, &AppModel::ffprobeProblemChanged, this, &ProbeBanner::updateTexts);
}

void ProbeBanner::updateTexts()
{
    // A problem means that an ffprobe was found wanting, and its text is shown as it stands; no
    // problem means that none is installed. The const reference keeps the value alive to the end
    // of the if, even when it is returned by value.
    if (const std::optional<QString>& problem = m_model->ffprobeProblem()) {
        m_title->setText(tr("ffprobe non è utilizzabile"));
        m_detail->setText(*problem);
    } else {
        m_title->setText(tr("ffprobe non è installato"));
        m_detail->setText(m_command.isEmpty()
                ? tr("Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video "
                     "installa FFmpeg con il gestore di pacchetti del sistema.")
                : tr("Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file. Per leggerli dal video "
                     "installa FFmpeg dal Terminale: %1")
                      .arg(m_command));
    }
    // Follows the title, so that assistive tools announce the current state.
    setAccessibleName(m_title->text());
}

void ProbeBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor tint = AppStyle::yellow(palette());
    // A translucent layer over what lies behind; the labels and buttons are child widgets, painted
    // afterwards on top of it.
    tint.setAlphaF(0.12f);
    painter.fillRect(rect(), tint);
}

void ProbeBanner::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // updateColors() sets the palette of the detail label, not of the banner, so it does not bring
    // this event back here.
    if (event->type() == QEvent::PaletteChange)
        updateColors();
}

void ProbeBanner::updateColors()
{
    // The tint is fixed in the pixmap, so a new palette needs a new pixmap.
    m_icon->setPixmap(Icons::tinted(u"exclamationmark.triangle.fill", AppStyle::yellow(palette())).pixmap(20, 20));
    QPalette detailPalette = m_detail->palette();
    // Taken from the banner's palette, not from the label's own, which already holds the dimmed
    // colour of the previous call.
    detailPalette.setColor(QPalette::WindowText, AppStyle::secondary(palette()));
    m_detail->setPalette(detailPalette);
}
