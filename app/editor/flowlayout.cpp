// SPDX-License-Identifier: GPL-3.0-or-later

#include "flowlayout.h"

#include <algorithm>
#include <iterator>

namespace {

QList<QSize> sizeHints(const QList<QLayoutItem*>& items)
{
    QList<QSize> sizes;
    sizes.reserve(items.size());
    for (const QLayoutItem* item : items) {
        sizes.append(item->sizeHint());
    }
    return sizes;
}

} // namespace

FlowLayout::FlowLayout(QWidget* parent)
    : QLayout(parent)
{
    // Without margins the layout is exactly its arrangement; callers that want a frame set one.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(defaultSpacing);
}

FlowLayout::~FlowLayout()
{
    qDeleteAll(m_items);
}

FlowLayout::Arrangement FlowLayout::arrange(const QList<QSize>& idealSizes, int spacing, std::optional<int> maxWidth)
{
    Arrangement result;
    result.positions.reserve(idealSizes.size());
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (const QSize& size : idealSizes) {
        if (x > 0 && maxWidth && x + size.width() > *maxWidth) {
            y += lineHeight + spacing;
            lineHeight = 0;
            x = 0;
        }
        result.positions.append(QPoint(x, y));
        lineHeight = std::max(lineHeight, size.height());
        x += size.width() + spacing;
        result.width = std::max(result.width, x - spacing);
    }
    result.height = y + lineHeight;
    return result;
}

QSize FlowLayout::fittingSize(const QList<QSize>& idealSizes, int spacing, std::optional<int> proposedWidth)
{
    const Arrangement arrangement = arrange(idealSizes, spacing, proposedWidth);
    return QSize(proposedWidth.value_or(arrangement.width), arrangement.height);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int available = width - margins.left() - margins.right();
    return fittingSize(sizeHints(visibleItems()), gap(), available).height() + margins.top() + margins.bottom();
}

QSize FlowLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return fittingSize(sizeHints(visibleItems()), gap(), std::nullopt).grownBy(margins);
}

QSize FlowLayout::minimumSize() const
{
    // Narrow enough to stack every item in a column, never so narrow that the widest one is cut.
    QSize smallest(0, 0);
    for (const QLayoutItem* item : visibleItems()) {
        smallest = smallest.expandedTo(item->sizeHint());
    }
    return smallest.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const QList<QLayoutItem*> items = visibleItems();
    const QList<QSize> sizes = sizeHints(items);
    const Arrangement arrangement = arrange(sizes, gap(), area.width());
    for (qsizetype i = 0; i < items.size(); ++i) {
        items.at(i)->setGeometry(QRect(area.topLeft() + arrangement.positions.at(i), sizes.at(i)));
    }
}

// Hidden widgets take no room, as in Qt's own layouts.
QList<QLayoutItem*> FlowLayout::visibleItems() const
{
    QList<QLayoutItem*> visible;
    visible.reserve(m_items.size());
    std::copy_if(m_items.cbegin(), m_items.cend(), std::back_inserter(visible),
        [](const QLayoutItem* item) { return !item->isEmpty(); });
    return visible;
}

// A negative spacing asks the style for one; a style without an opinion gets the default.
int FlowLayout::gap() const
{
    const int value = spacing();
    return value >= 0 ? value : defaultSpacing;
}
