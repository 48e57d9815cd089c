// SPDX-License-Identifier: GPL-3.0-or-later

#include "namecellview.h"

#include "appstyle.h"
#include "itemtablemodel.h"

#include <QApplication>
#include <QPainter>

namespace {

// Draws a name cell in two layers: the style paints the background without text, then the name and
// a rounded count are painted over it. A row without companions goes straight to the base
// delegate. paint() and sizeHint() both take the count's size from countRect(), so the width asked
// for is the width used.
constexpr int padding = 6;

QFont countFont(const QFont& font)
{
    QFont smaller = font;
    // pointSizeF() is -1 for a font sized in pixels, hence the fixed size; a 10 pt font gives 8.5.
    smaller.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 9.0);
    return smaller;
}

} // namespace

QString NameCellView::countText(int companions)
{
    return u'+' + QString::number(companions);
}

QRect NameCellView::countRect(const QStyleOptionViewItem& option, int companions)
{
    const QFontMetrics metrics(countFont(option.font));
    const int width = metrics.horizontalAdvance(countText(companions)) + 10;
    const int height = std::min(option.rect.height() - 4, metrics.height() + 2);
    // QRect::right() is left + width - 1, hence the + 1. In a cell 200 wide starting at 0, a count
    // 30 wide starts at 199 - 6 - 30 + 1 = 164 and leaves 6 pixels free on its right.
    return {option.rect.right() - padding - width + 1, option.rect.center().y() - height / 2, width, height};
}

void NameCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int companions = index.data(ItemTableModel::companionCountRole).toInt();
    if (companions <= 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    const QString name = background.text;
    // The name is kept aside and cleared here, or the style would draw it a second time under the
    // count.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    // The name gives way to the count, never the other way round.
    const QRect count = countRect(option, companions);
    // With the count at 164 in a cell starting at 0, the name gets 164 - 6 - 0 - 6 = 152 pixels. A
    // very narrow column gives 0, not a negative width.
    const QRect nameArea(option.rect.left() + padding, option.rect.top(),
        std::max(0, count.left() - padding - option.rect.left() - padding), option.rect.height());
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor color = selected ? option.palette.color(QPalette::Active, QPalette::HighlightedText)
                                  : AppStyle::secondary(option.palette);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(selected ? option.palette.color(QPalette::Active, QPalette::HighlightedText)
                             : option.palette.color(QPalette::Active, QPalette::Text));
    painter->drawText(nameArea, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(name, Qt::ElideMiddle, nameArea.width()));
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = color;
    fill.setAlphaF(0.16f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(QRectF(count), count.height() / 2.0, count.height() / 2.0);
    painter->setPen(color);
    // Must be the font countRect() measured with, or the text would not fit its rounded box.
    painter->setFont(countFont(option.font));
    painter->drawText(count, Qt::AlignCenter, countText(companions));
    painter->restore();
}

QSize NameCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int companions = index.data(ItemTableModel::companionCountRole).toInt();
    // The count's width depends on the font and the number alone, so option.rect plays no part in
    // it here.
    if (companions > 0)
        size.rwidth() += countRect(option, companions).width() + padding;
    return size;
}
