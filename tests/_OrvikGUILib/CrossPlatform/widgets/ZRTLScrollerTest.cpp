/*
 * Checks a horizontal scroll bar that moves against the pointer, both when its handle is dragged
 * and when its arrows are clicked. RtlBarPart asks the style where a part lies, and the simulated
 * mouse events aim at its centre. The drag is measured against a plain QScrollBar of the same
 * setup.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The scroll bars of these tests: 300 pixels wide, range 0 to 100, resting in the middle.
template <typename ScrollBar> void PrepareRtlBar(ScrollBar& bar)
{
    bar.resize(300, 20);
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.show();
}

// The style option is rebuilt from public properties, as QScrollBar's own initStyleOption is
// protected. The handle's rectangle belongs to the current value, so it has to be asked for again
// once the bar has moved.
QRect RtlBarPart(QScrollBar& bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    option.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

int ValueAfterDrag(QScrollBar& bar, int dx)
{
    const QPoint handle = RtlBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, handle);
    const QPoint to = handle + QPoint(dx, 0);
    // A move during a drag has no causing button but reports the left one as held; QScrollBar
    // ignores a move with no button held.
    QMouseEvent move(
        QEvent::MouseMove, to, bar.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, handle + QPoint(dx, 0));
    return bar.value();
}

TEST(ZRTLScrollerTest, ADragMovesTheHandleTheOtherWay)
{
    ZRTLScroller mirrored;
    QScrollBar plain(Qt::Horizontal);
    PrepareRtlBar(mirrored);
    PrepareRtlBar(plain);
    EXPECT_EQ(mirrored.objectName(), QStringLiteral("ZRTLScroller"));
    EXPECT_FALSE(mirrored.hasMouseTracking());
    const int right = ValueAfterDrag(mirrored, 10);
    EXPECT_LT(right, 50);
    // How many steps ten pixels make depends on the style, so the result is compared with the
    // plain bar dragged the opposite way, not with a fixed number.
    EXPECT_EQ(right, ValueAfterDrag(plain, -10));
}

TEST(ZRTLScrollerTest, TheArrowsStepTheOtherWayAndOnlyTheLeftButtonActs)
{
    // From 50, the add arrow steps down to 49 and the subtract arrow up to 51. The right button
    // leaves 50.
    const struct
    {
        QStyle::SubControl mPart;
        Qt::MouseButton mButton;
        int mValue;
    } cases[] = {
        { QStyle::SC_ScrollBarAddLine, Qt::LeftButton, 49 },
        { QStyle::SC_ScrollBarSubLine, Qt::LeftButton, 51 },
        { QStyle::SC_ScrollBarAddLine, Qt::RightButton, 50 },
        { QStyle::SC_ScrollBarSubLine, Qt::RightButton, 50 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mPart << " " << c.mButton);
        ZRTLScroller bar;
        PrepareRtlBar(bar);
        const QRect arrow = RtlBarPart(bar, c.mPart);
        ASSERT_FALSE(arrow.isEmpty());
        QTest::mousePress(&bar, c.mButton, {}, arrow.center());
        EXPECT_EQ(bar.value(), c.mValue);
        QTest::mouseRelease(&bar, c.mButton, {}, arrow.center());
        EXPECT_EQ(bar.value(), c.mValue) << "one step per click, no repeat";
    }
    ZRTLScroller empty;
    PrepareRtlBar(empty);
    // Narrowing the range to 0 to 0 clamps the value from 50 to 0, and a step has nowhere to go.
    empty.setRange(0, 0);
    QTest::mousePress(&empty, Qt::LeftButton, {}, RtlBarPart(empty, QStyle::SC_ScrollBarAddLine).center());
    EXPECT_EQ(empty.value(), 0);
}

} // namespace
