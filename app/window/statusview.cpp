// SPDX-License-Identifier: GPL-3.0-or-later

#include "statusview.h"

#include "appstyle.h"
#include "icons.h"
#include "itemtablemodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

// Paints a status cell from the model's roles: the style's background first, then a tinted icon,
// the text, and a spinner while the file is being read. spinnerRect() places the spinner for
// paint() and gives helpEvent() its hover area. The 6 pixel side margins and the icon size appear
// in paint(), spinnerRect() and sizeHint() alike, so they have to change together.
void StatusView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Text and icon are cleared so that the style draws the background alone; both are drawn by
    // hand below.
    background.text.clear();
    background.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    StatusLook look;
    look.text = index.data(Qt::DisplayRole).toString();
    look.symbol = index.data(ItemTableModel::symbolRole).toString();
    // The role carries the tone as an int. A missing value reads as 0, which is Tone::red.
    look.tone = static_cast<StatusLook::Tone>(index.data(ItemTableModel::toneRole).toInt());
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor color
        = selected ? option.palette.color(QPalette::Active, QPalette::HighlightedText) : look.color(option.palette);

    const QRect area = option.rect.adjusted(6, 0, -6, 0);
    // At most 16, with 2 pixels free above and below: a row 18 high gives 14.
    const int iconSize = std::min(16, area.height() - 4);
    painter->save();
    int x = area.left();
    const QIcon icon = Icons::tinted(look.symbol, color);
    icon.paint(painter, QRect(x, area.center().y() - iconSize / 2, iconSize, iconSize));
    x += iconSize + AppStyle::statusGap;

    const bool pending = index.data(ItemTableModel::pendingRole).toBool();
    const int spinnerSize = pending ? 12 : 0;
    // Room for the spinner is set aside before the text is cut, so a long status cannot push it
    // out of the cell.
    const int textWidth = area.right() - x - (pending ? spinnerSize + AppStyle::statusGap : 0);
    painter->setPen(color);
    painter->setFont(option.font);
    const QString text = option.fontMetrics.elidedText(look.text, Qt::ElideRight, std::max(0, textWidth));
    painter->drawText(
        QRect(x, area.top(), std::max(0, textWidth), area.height()), Qt::AlignVCenter | Qt::AlignLeft, text);

    if (pending) {
        // Twelve spokes, the leading one darkest, turned one step per advance().
        const QPointF centre = QRectF(spinnerRect(option, text)).center();
        QColor spoke = selected ? color : AppStyle::secondary(option.palette);
        painter->setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 12; ++i) {
            // With m_phase 3, spoke 3 gets 0.15 and spoke 2, where (2 + 12 - 3) % 12 = 11, gets
            // the full 1.0.
            spoke.setAlphaF(0.15f + 0.85f * static_cast<float>((i + 12 - m_phase) % 12) / 11.0f);
            painter->setPen(QPen(spoke, 1.6, Qt::SolidLine, Qt::RoundCap));
            painter->save();
            painter->translate(centre);
            painter->rotate(30.0 * i);
            // From radius 3 to radius 6, pointing up; the rotation of 30 degrees a step spreads
            // the twelve spokes over the circle.
            painter->drawLine(QPointF(0, -spinnerSize / 4.0), QPointF(0, -spinnerSize / 2.0));
            painter->restore();
        }
    }
    painter->restore();
}

QRect StatusView::spinnerRect(const QStyleOptionViewItem& option, const QString& text)
{
    const QRect area = option.rect.adjusted(6, 0, -6, 0);
    const int iconSize = std::min(16, area.height() - 4);
    const int left = area.left() + iconSize + AppStyle::statusGap + option.fontMetrics.horizontalAdvance(text)
        + AppStyle::statusGap;
    return {left, area.center().y() - 6, 12, 12};
}

bool StatusView::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Three extra pixels on each side make the small spinner an 18 by 18 target. Elsewhere in the
    // cell the base class handles the tooltip.
    if (event->type() == QEvent::ToolTip && index.data(ItemTableModel::pendingRole).toBool()
        && spinnerRect(option, index.data().toString()).adjusted(-3, -3, 3, 3).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), tr("Lettura del file in corso"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QSize StatusView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Both margins, the icon, a gap and the uncut text, plus spinner and gap while pending. With
    // 80 pixels of text that is 120 and two gaps.
    const int width = 12 + 16 + AppStyle::statusGap + option.fontMetrics.horizontalAdvance(index.data().toString())
        + (index.data(ItemTableModel::pendingRole).toBool() ? 12 + AppStyle::statusGap : 0);
    return {width, std::max(22, option.fontMetrics.height() + 8)};
}
