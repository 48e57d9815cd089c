// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLayout>
#include <QList>
#include <QPoint>
#include <QSize>
#include <optional>

// Sets items side by side from left to right and starts a new line when the next item would pass the
// available width. The spacing separates neighbouring items on a line and the lines themselves.
class FlowLayout : public QLayout
{
    Q_OBJECT

public:
    struct Arrangement
    {
        QList<QPoint> positions; // top-left corner of each item, in the order given
        int width = 0; // right edge of the widest line
        int height = 0;

        friend bool operator==(const Arrangement&, const Arrangement&) = default;
    };

    static constexpr int defaultSpacing = 6;

    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    // Without a maximum width every item goes on one line. The first item of a line never wraps,
    // so an item wider than the maximum sits alone on its line and overflows it.
    static Arrangement arrange(const QList<QSize>& idealSizes, int spacing, std::optional<int> maxWidth);
    // The proposed width, or the arranged one when none is proposed, and the arranged height.
    static QSize fittingSize(const QList<QSize>& idealSizes, int spacing, std::optional<int> proposedWidth);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> visibleItems() const;
    int gap() const;

    QList<QLayoutItem*> m_items;
};
