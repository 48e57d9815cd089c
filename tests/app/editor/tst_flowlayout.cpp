// SPDX-License-Identifier: GPL-3.0-or-later

#include "flowlayout.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

using Arrangement = FlowLayout::Arrangement;

// Checks the flow layout at two levels. The static functions get plain lists of sizes, so line
// breaks can be tested without a window; the widget tests then put a FlowLayout on a real QWidget
// and expect the same numbers for the same items. Each widget test builds its own window, fills it
// through addButtons, shows it through showAt where positions matter, and reads the result back
// through geometries.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

QList<QSize> times(qsizetype count, QSize size)
{
    return QList<QSize>(count, size);
}

// The window must already have its layout, because the buttons are added through window->layout().
// They are children of the window, so the returned pointers last no longer than it does. Button i
// has sizes[i].
QList<QPushButton*> addButtons(QWidget* window, const QList<QSize>& sizes)
{
    QList<QPushButton*> buttons;
    for (const QSize& size : sizes) {
        auto* button = new QPushButton(window);
        // A fixed size keeps the style and font out of the result; otherwise the expected pixels
        // would differ between platforms.
        button->setFixedSize(size);
        window->layout()->addWidget(button);
        buttons.append(button);
    }
    return buttons;
}

// Rectangles are relative to the window and follow the order of the buttons, so a comparison also
// catches two buttons that swapped places.
QList<QRect> geometries(const QList<QPushButton*>& buttons)
{
    QList<QRect> rects;
    for (const QPushButton* button : buttons) {
        rects.append(button->geometry());
    }
    return rects;
}

void showAt(QWidget& window, QSize size)
{
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// Two of these with a spacing of 6 take 40 + 6 + 40 = 86 and three take 132, so a width of 100
// holds exactly two.
const QSize item(40, 20);

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrange_data();
    void arrange();
    void fittingSize_data();
    void fittingSize();
    void byDefaultTheLayoutIsExactlyTheArrangement();
    void itemsFlowInsideTheWidget_data();
    void itemsFlowInsideTheWidget();
    void heightForWidthGrowsAsTheWidthShrinks();
    void marginsFrameTheArrangement();
    void theWidestItemIsNeverClipped();
    void hiddenOrRemovedWidgetsTakeNoRoom_data();
    void hiddenOrRemovedWidgetsTakeNoRoom();
};

// Spacing counts only between items and between lines, never after the last one. An empty maxWidth
// means no limit, which is not the same as 0.
void TestFlowLayout::arrange_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<std::optional<int>>("maxWidth");
    QTest::addColumn<Arrangement>("expected");

    QTest::newRow("no items take no room") << QList<QSize>{} << 6 << std::optional(100) << Arrangement{{}, 0, 0};
    QTest::newRow("no items without a width take no room")
        << QList<QSize>{} << 6 << std::optional<int>() << Arrangement{{}, 0, 0};
    // The third item would end at 92 + 40 = 132, past 100, so it moves to y = 20 + 6 = 26 and the
    // height becomes 46.
    QTest::newRow("a third item of 40 in 100 starts a new line")
        << times(3, item) << 6 << std::optional(100) << Arrangement{{{0, 0}, {46, 0}, {0, 26}}, 86, 46};
    // An item that starts a line stays there even if it is too wide, so no empty line comes before
    // it. The reported width is the real 120, not the limit of 100.
    QTest::newRow("an item wider than the line sits alone and overflows it")
        << QList<QSize>{{120, 20}, {30, 20}} << 6 << std::optional(100) << Arrangement{{{0, 0}, {0, 26}}, 120, 46};
    QTest::newRow("a too wide item after others moves to a line of its own, and so does the next") << QList<QSize>{
        {30, 20}, {120, 20}, {30, 20}} << 6 << std::optional(100) << Arrangement{{{0, 0}, {0, 26}, {0, 52}}, 120, 72};
    // The limit is inclusive: 40 + 6 + 54 = 100 still fits, while 55 in the next row makes 101 and
    // wraps.
    QTest::newRow("an item exactly as wide as the remaining room stays on the line")
        << QList<QSize>{{40, 20}, {54, 20}} << 6 << std::optional(100) << Arrangement{{{0, 0}, {46, 0}}, 100, 20};
    QTest::newRow("an item one pixel wider than the remaining room wraps")
        << QList<QSize>{{40, 20}, {55, 20}} << 6 << std::optional(100) << Arrangement{{{0, 0}, {0, 26}}, 55, 46};
    QTest::newRow("without a width every item stays on one line")
        << times(3, item) << 6 << std::optional<int>() << Arrangement{{{0, 0}, {46, 0}, {92, 0}}, 132, 20};
    QTest::newRow("a width of zero gives each item a line")
        << times(2, item) << 6 << std::optional(0) << Arrangement{{{0, 0}, {0, 26}}, 40, 46};
    // The first line is 30 high because of its second item, so the next line starts at 30 + 6 = 36
    // and ends at 46.
    QTest::newRow("the tallest item sets the height of its line") << QList<QSize>{
        {40, 20}, {40, 30}, {40, 10}} << 6 << std::optional(100) << Arrangement{{{0, 0}, {46, 0}, {0, 36}}, 86, 46};
    QTest::newRow("a spacing of 18 separates items and lines")
        << times(3, item) << 18 << std::optional(100) << Arrangement{{{0, 0}, {58, 0}, {0, 38}}, 98, 58};
    // Three items take 3 * 30 + 2 * 3 = 96, exactly the limit. The fourth starts at y = 20 + 3 =
    // 23.
    QTest::newRow("a spacing of 3 fits three items of 30 in 96 and wraps the fourth") << times(
        4, QSize(30, 20)) << 3 << std::optional(96) << Arrangement{{{0, 0}, {33, 0}, {66, 0}, {0, 23}}, 96, 43};
    QTest::newRow("the widest line sets the width") << QList<QSize>{{40, 20}, {50, 20},
        {90, 20}} << 6 << std::optional(100) << Arrangement{{{0, 0}, {46, 0}, {0, 26}}, 96, 46};
}

void TestFlowLayout::arrange()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(int, spacing);
    QFETCH(std::optional<int>, maxWidth);
    QFETCH(Arrangement, expected);

    const Arrangement arrangement = FlowLayout::arrange(sizes, spacing, maxWidth);
    QCOMPARE(arrangement.positions, expected.positions);
    QCOMPARE(arrangement.width, expected.width);
    QCOMPARE(arrangement.height, expected.height);
}

// A proposed width comes back unchanged and only decides the height; without one, the width is
// what the items need on a single line.
void TestFlowLayout::fittingSize_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<std::optional<int>>("proposedWidth");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("a proposed width is kept although the items need less")
        << times(3, item) << std::optional(200) << QSize(200, 20);
    // The items of the overflow row above: arrange reports a width of 120 for them, fittingSize
    // the proposed 100. The height is 20 + 6 + 20 = 46 in both.
    QTest::newRow("a proposed width is kept although an item overflows it")
        << QList<QSize>{{120, 20}, {30, 20}} << std::optional(100) << QSize(100, 46);
    QTest::newRow("without a proposed width the items and their spacing give the width")
        << times(3, item) << std::optional<int>() << QSize(132, 20);
    QTest::newRow("no items under a proposed width have no height")
        << QList<QSize>{} << std::optional(100) << QSize(100, 0);
    QTest::newRow("no items without a proposed width take no room")
        << QList<QSize>{} << std::optional<int>() << QSize(0, 0);
}

void TestFlowLayout::fittingSize()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(std::optional<int>, proposedWidth);
    QFETCH(QSize, expected);

    QCOMPARE(FlowLayout::fittingSize(sizes, 6, proposedWidth), expected);
}

// No spacing or margins are set here, so the numbers pin the defaults. Empty orientations mean
// that the layout does not ask for spare room.
void TestFlowLayout::byDefaultTheLayoutIsExactlyTheArrangement()
{
    QWidget window;
    auto* layout = new FlowLayout(&window);
    addButtons(&window, times(3, item));

    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->sizeHint(), QSize(132, 20));
    QCOMPARE(layout->heightForWidth(100), 46);
    QCOMPARE(layout->expandingDirections(), Qt::Orientations());
}

void TestFlowLayout::itemsFlowInsideTheWidget_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QList<QRect>>("expected");

    QTest::newRow("a wide window holds every button on one line")
        << 200 << 6 << QList<QRect>{{0, 0, 40, 20}, {46, 0, 40, 20}, {92, 0, 40, 20}};
    QTest::newRow("a window of 100 sends the third button to a second line")
        << 100 << 6 << QList<QRect>{{0, 0, 40, 20}, {46, 0, 40, 20}, {0, 26, 40, 20}};
    QTest::newRow("a window narrower than two buttons stacks them")
        << 60 << 6 << QList<QRect>{{0, 0, 40, 20}, {0, 26, 40, 20}, {0, 52, 40, 20}};
    QTest::newRow("a spacing of 18 is kept between buttons and between lines")
        << 100 << 18 << QList<QRect>{{0, 0, 40, 20}, {58, 0, 40, 20}, {0, 38, 40, 20}};
}

void TestFlowLayout::itemsFlowInsideTheWidget()
{
    QFETCH(int, width);
    QFETCH(int, spacing);
    QFETCH(QList<QRect>, expected);

    QWidget window;
    auto* layout = new FlowLayout(&window);
    layout->setSpacing(spacing);
    const QList<QPushButton*> buttons = addButtons(&window, times(3, item));
    // The window first appears wide enough for one line, so the narrower rows pass only if the
    // later resize arranges the buttons again.
    showAt(window, QSize(300, 200));

    window.resize(width, 200);
    // The new size may reach the layout only through the event loop, hence the retrying
    // comparison.
    QTRY_COMPARE(geometries(buttons), expected);
}

void TestFlowLayout::heightForWidthGrowsAsTheWidthShrinks()
{
    QWidget window;
    auto* layout = new FlowLayout(&window);
    addButtons(&window, times(5, item));

    int previous = 0;
    // Five items need 5 * 40 + 4 * 6 = 224 on one line, so 240 gives a height of 20, and 40 gives
    // five lines with 5 * 20 + 4 * 6 = 124. Neighbouring widths may share a height, so the loop
    // accepts equal values and the check after it asks for real growth.
    for (int width = 240; width >= 40; width -= 20) {
        const int height = layout->heightForWidth(width);
        QVERIFY2(height >= previous, qPrintable(QString::number(width)));
        previous = height;
    }
    QVERIFY(layout->heightForWidth(40) > layout->heightForWidth(240));
    // QWidget asks its layout for this height only if the layout says that it has height for
    // width, so this covers that flag too.
    QCOMPARE(window.heightForWidth(40), layout->heightForWidth(40));
}

void TestFlowLayout::marginsFrameTheArrangement()
{
    QWidget window;
    auto* layout = new FlowLayout(&window);
    layout->setContentsMargins(10, 5, 10, 5);
    const QList<QPushButton*> buttons = addButtons(&window, times(3, item));

    // The margins add 20 to the width and 10 to the height: 132 x 20 becomes 152 x 30, and the
    // minimum of one item, 40 x 20, becomes 60 x 30.
    QCOMPARE(layout->sizeHint(), QSize(152, 30));
    QCOMPARE(layout->heightForWidth(140), 56);
    QCOMPARE(layout->minimumSize(), QSize(60, 30));

    // 140 wide would hold the three buttons; the 120 left inside the margins does not.
    showAt(window, QSize(140, 200));
    QTRY_COMPARE(geometries(buttons), (QList<QRect>{{10, 5, 40, 20}, {56, 5, 40, 20}, {10, 31, 40, 20}}));
}

void TestFlowLayout::theWidestItemIsNeverClipped()
{
    QWidget window;
    auto* layout = new FlowLayout(&window);
    const QList<QPushButton*> buttons = addButtons(&window, {{40, 20}, {120, 30}, {30, 20}});

    QCOMPARE(layout->minimumSize(), QSize(120, 30));

    showAt(window, QSize(300, 200));
    // 50 is below the layout's minimum width, so the window stops at 120. There the wide button
    // fills a line of its own, and the third starts at 26 + 30 + 6 = 62.
    window.resize(50, 200);
    QTRY_COMPARE(geometries(buttons), (QList<QRect>{{0, 0, 40, 20}, {0, 26, 120, 30}, {0, 62, 30, 20}}));
    QVERIFY(window.rect().contains(buttons.at(1)->geometry()));
}

void TestFlowLayout::hiddenOrRemovedWidgetsTakeNoRoom_data()
{
    QTest::addColumn<bool>("remove");

    QTest::newRow("a hidden button") << false;
    QTest::newRow("a removed button") << true;
}

void TestFlowLayout::hiddenOrRemovedWidgetsTakeNoRoom()
{
    QFETCH(bool, remove);

    QWidget window;
    auto* layout = new FlowLayout(&window);
    const QList<QPushButton*> buttons = addButtons(&window, times(3, item));
    showAt(window, QSize(100, 200));
    // Waiting for the third button to reach the second line proves the starting state, so its
    // later move up can only come from the change below.
    QTRY_COMPARE(buttons.at(2)->pos(), QPoint(0, 26));

    if (remove) {
        // removeWidget only takes the button out of the layout; it stays a child of the window,
        // and the pointer stays valid.
        layout->removeWidget(buttons.at(0));
        QCOMPARE(layout->count(), 2);
    } else {
        buttons.at(0)->hide();
    }

    QCOMPARE(layout->sizeHint(), QSize(86, 20));
    // The first button is left out because the layout no longer places it, so its rectangle says
    // nothing.
    QTRY_COMPARE(geometries(buttons.sliced(1)), (QList<QRect>{{0, 0, 40, 20}, {46, 0, 40, 20}}));
}

QTEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
