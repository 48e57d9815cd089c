// SPDX-License-Identifier: GPL-3.0-or-later

#include "blockchip.h"

#include "appstyle.h"
#include "icons.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

using Kind = TemplateBlock::Content::Kind;

// The font at another size, in the same unit it was given in.
QFont resized(QFont font, const QFont& like, qreal factor = 1.0)
{
    // A font sized in pixels reports a point size of -1, so the sign tells the unit. The pixel
    // branch stops at 8: 9 px at a factor of 0.85 gives 7.65, rounded to 8, and smaller results
    // are raised to 8.
    if (like.pointSizeF() > 0)
        font.setPointSizeF(like.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(8, qRound(like.pixelSize() * factor)));
    return font;
}

QFont chipFont()
{
    return resized(AppStyle::monospace(), AppStyle::callout());
}

QString badgeText(TemplateModifier modifier)
{
    switch (modifier) {
    case TemplateModifier::maiuscolo:
        return QStringLiteral("AB");
    case TemplateModifier::minuscolo:
        return QStringLiteral("ab");
    case TemplateModifier::iniziali:
        return QStringLiteral("Ab");
    }
    // Reached only by a value outside the cases above. With no default label, the compiler can
    // warn when an enumerator is added without a badge.
    return QString();
}

// The shipped cross is drawn for 16 px; at 8 px its strokes would be a hairline, so they are
// thickened by drawing it a little to each side.
QIcon boldCross(const QColor& color)
{
    const QPixmap cross = Icons::tinted(u"xmark", color).pixmap(16, 16);
    // A new QImage holds undefined pixels, so it is cleared before the four shifted copies are
    // painted over each other. The painter must end before the image is turned into a pixmap.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        painter.drawPixmap(offset, cross);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

// Changes a copy of the widget's palette and sets it back, so the other colour roles keep their
// present values.
void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QLabel* makeLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Labels guess the format by default; template text that looks like HTML would be rendered as
    // markup instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// Any callback in actions may be left empty: each one is tested before it is called. The first
// fill has to be done here, because setBlock() returns early for a block equal to the stored one.
BlockChip::BlockChip(const TemplateBlock& block, Actions actions, QWidget* parent)
    : QAbstractButton(parent)
    , m_block(block)
    , m_actions(std::move(actions))
    , m_row(new QHBoxLayout(this))
    , m_prefix(makeLabel(QStringLiteral("chipPrefix"), this))
    , m_title(makeLabel(QStringLiteral("chipTitle"), this))
    , m_badge(makeLabel(QStringLiteral("chipBadge"), this))
    , m_suffix(makeLabel(QStringLiteral("chipSuffix"), this))
    , m_remove(new QToolButton(this))
{
    setObjectName(QStringLiteral("blockChip"));
    // Clicks do not take the focus away from where the user was typing; Tab still reaches the chip.
    setFocusPolicy(Qt::TabFocus);
    // Without this the drag and drop handlers below would not be called.
    setAcceptDrops(true);
    setFont(chipFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Small application fonts would make the chips too small a target.
    setMinimumHeight(minimumHeight);

    m_row->setSpacing(0);
    m_row->addWidget(m_prefix);
    m_row->addWidget(m_title);
    m_row->addWidget(m_badge);
    m_row->addWidget(m_suffix);
    m_row->addSpacing(4);
    m_row->addWidget(m_remove);

    m_badge->setFont(resized(chipFont(), chipFont(), 0.85));
    m_badge->setContentsMargins(3, 0, 0, 0);

    m_remove->setObjectName(QStringLiteral("chipRemove"));
    m_remove->setAutoRaise(true);
    // The cross is for the mouse only. From the keyboard, keyPressEvent() reaches the same action
    // with Delete or Backspace, so Tab stops once per chip.
    m_remove->setFocusPolicy(Qt::NoFocus);
    m_remove->setIconSize(QSize(8, 8));
    m_remove->setFixedSize(12, 12);
    m_remove->setToolTip(tr("Togli questa sezione"));
    connect(m_remove, &QToolButton::clicked, this, [this] {
        if (m_actions.remove)
            m_actions.remove();
    });
    // Keyboard activation arrives here too, since keyPressEvent() calls click().
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_actions.open)
            m_actions.open();
    });

    updateContents();
    updateColors();
}

// The editor calls this for each chip it keeps whenever its blocks are synced, so an equal block
// costs no relayout. Colours depend on the kind alone, hence the comparison before m_block is
// overwritten.
void BlockChip::setBlock(const TemplateBlock& block)
{
    if (m_block == block)
        return;
    const bool kindChanged = m_block.content.kind != block.content.kind;
    m_block = block;
    updateContents();
    if (kindChanged)
        updateColors();
}

void BlockChip::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    update();
}

QString BlockChip::name(const TemplateBlock& block)
{
    const TemplateBlock::Content& content = block.content;
    switch (content.kind) {
    case Kind::text:
        return content.text;
    case Kind::value:
        return TemplateLanguage::current().fieldName(content.value.field);
    case Kind::custom:
        return content.text.isEmpty() ? tr("blocco libero") : content.text;
    }
    return QString();
}

// Only the ordinary space is replaced: " - " is shown as "␣-␣", while tabs and other blanks stay
// as they are. The result is for display and must not be stored back into a block.
QString BlockChip::visibleSpaces(const QString& text)
{
    QString shown = text;
    shown.replace(u' ', QChar(0x2423));
    return shown;
}

std::optional<QUuid> BlockChip::draggedBlock(const QMimeData* data)
{
    if (!data || !data->hasText())
        return std::nullopt;
    // Text that is not a UUID parses to a null id, so an ordinary text drag is told apart here.
    // Whether the id belongs to a block of the editor is left to the accepts and drop callbacks.
    const QUuid id = QUuid::fromString(data->text());
    if (id.isNull())
        return std::nullopt;
    return id;
}

// Sets every part for the current kind, including the parts that kind does not use, because a chip
// can change kind through setBlock(). Prefix, suffix and badge are hidden unless the block is a
// value that has them.
void BlockChip::updateContents()
{
    const TemplateBlock::Content& content = m_block.content;
    const bool isText = content.kind == Kind::text;
    const bool isValue = content.kind == Kind::value;

    if (isText)
        m_row->setContentsMargins(3, 3, 3, 3);
    else
        m_row->setContentsMargins(7, 3, 5, 3);
    // A fixed text may be a single thin character, so it gets at least 12 px to click on. The 0
    // lifts that limit again when the kind changes.
    setMinimumWidth(isText ? 12 : 0);

    m_prefix->setVisible(isValue && !content.value.prefix.isEmpty());
    m_prefix->setText(visibleSpaces(content.value.prefix));
    m_suffix->setVisible(isValue && !content.value.suffix.isEmpty());
    m_suffix->setText(visibleSpaces(content.value.suffix));
    m_badge->setVisible(isValue && !content.value.modifiers.isEmpty());
    // Only the last modifier gets a badge. The emptiness test comes first because last() must not
    // be called on an empty list.
    m_badge->setText(content.value.modifiers.isEmpty() ? QString() : badgeText(content.value.modifiers.last()));

    QFont titleFont = chipFont();
    switch (content.kind) {
    case Kind::text:
        // An empty text shows a middle dot, so the chip still has something to see and click while
        // its text is being written.
        m_title->setText(content.text.isEmpty() ? QString(QChar(0x00B7)) : visibleSpaces(content.text));
        break;
    case Kind::value:
        m_title->setText(name(m_block));
        titleFont.setWeight(QFont::DemiBold);
        break;
    case Kind::custom:
        m_title->setText(content.text.isEmpty() ? tr("blocco libero") : visibleSpaces(content.text));
        break;
    }
    m_title->setFont(titleFont);

    m_remove->setVisible(!isText);
    m_remove->setAccessibleName(tr("Togli %1").arg(name(m_block)));
    if (isText) {
        setAccessibleName(tr("Testo «%1»").arg(content.text));
        setToolTip(tr("Testo fisso: fai clic per cambiarlo"));
    } else {
        setAccessibleName(tr("Sezione %1").arg(name(m_block)));
        setToolTip(tr("Fai clic per le opzioni, trascina per spostare"));
    }
}

// The labels and the cross hold colours computed from the palette at this moment, so this has to
// run again whenever the palette or the kind of block changes.
void BlockChip::updateColors()
{
    const QColor secondary = AppStyle::secondary(palette());
    setTextColor(m_prefix, secondary);
    setTextColor(m_suffix, secondary);
    setTextColor(m_badge, secondary);
    setTextColor(m_title, m_block.isText() ? secondary : palette().color(QPalette::WindowText));
    m_remove->setIcon(boldCross(secondary));
}

void BlockChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in from each edge, so that a 1 px outline falls on whole pixels and is not cut
    // off: a 40 by 22 chip is outlined as 39 by 21.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool highlighted = m_hovering || m_dropTarget;

    if (m_block.isText()) {
        // A fixed text has no background at rest and reads as plain text between the values.
        if (highlighted || m_editing) {
            QColor fill = palette().color(QPalette::WindowText);
            fill.setAlphaF(0.12f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(area, 4, 4);
        }
    } else {
        QColor fill = AppStyle::accent(palette());
        // Editing wins over hovering: a chip that is both is filled at 0.3, a merely highlighted
        // one at 0.2, one at rest at 0.13.
        fill.setAlphaF(m_editing ? 0.3f : highlighted ? 0.2f : 0.13f);
        QColor border = AppStyle::accent(palette());
        border.setAlphaF(0.55f);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(area, 6, 6);
    }

    // Only Tab gives a chip the focus, so the ring shows exactly where the keyboard is.
    if (hasFocus()) {
        // The inset below is half of this pen's width, which keeps the whole ring inside the chip.
        painter.setPen(QPen(AppStyle::accent(palette()), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
    }
}

void BlockChip::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // updateColors() changes the palettes of the labels, not of the chip, so it does not bring
    // this event back.
    if (event->type() == QEvent::PaletteChange)
        updateColors();
}

void BlockChip::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovering = true;
    update();
}

void BlockChip::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovering = false;
    update();
}

void BlockChip::mousePressEvent(QMouseEvent* event)
{
    // Kept for two uses: the distance that turns a press into a drag, and the point of the picture
    // held under the pointer.
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void BlockChip::mouseMoveEvent(QMouseEvent* event)
{
    // isDown() is false once a drag has begun, so later moves of the same press do not start a
    // second one.
    const bool dragging = (event->buttons() & Qt::LeftButton) && isDown()
        && (event->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance();
    if (!dragging) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    // A press that turned into a drag is not a click.
    setDown(false);
    startDrag();
}

void BlockChip::startDrag()
{
    // The drag takes ownership of the mime data, and Qt disposes of the drag object itself after
    // exec().
    auto* carried = new QMimeData;
    // The id travels as plain text, which draggedBlock() parses back on the receiving chip.
    carried->setText(m_block.id.toString(QUuid::WithoutBraces));
    auto* drag = new QDrag(this);
    drag->setMimeData(carried);
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressPosition);
    // Runs its own event loop until the drag ends, and the dropEvent() of a target chip is handled
    // inside it. Nothing of this chip is read afterwards.
    drag->exec(Qt::MoveAction);
}

void BlockChip::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Enter key of the numeric pad carries KeypadModifier, so it is let through as well.
        // Combinations such as Ctrl+Return go on to the base class.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            click();
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!m_block.isText() && m_actions.remove) {
            m_actions.remove();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void BlockChip::dragEnterEvent(QDragEnterEvent* event)
{
    const std::optional<QUuid> dragged = draggedBlock(event->mimeData());
    // Dragged files can carry a text form too, so URLs are refused before the id counts. Ignoring
    // the event lets a parent widget take the drag.
    if (event->mimeData()->hasUrls() || !dragged || !m_actions.accepts || !m_actions.accepts(*dragged)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_dropTarget = true;
    update();
}

void BlockChip::dragLeaveEvent(QDragLeaveEvent* event)
{
    QAbstractButton::dragLeaveEvent(event);
    m_dropTarget = false;
    update();
}

void BlockChip::dropEvent(QDropEvent* event)
{
    // A drop is not followed by a leave event, so the highlight has to be cleared here, whether or
    // not the drop is then taken.
    m_dropTarget = false;
    update();
    const std::optional<QUuid> dragged = draggedBlock(event->mimeData());
    // A drop on the chip's own block changes nothing and is refused. The callback does the move
    // itself and its result decides whether the drop is accepted.
    if (!dragged || *dragged == m_block.id || !m_actions.drop || !m_actions.drop(*dragged)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
