/*
 * Checks that a click in a slider's groove sets the value at that point, while a press on the
 * handle starts a normal drag. SubControl asks the style where groove and handle lie, and the
 * clicks aim at those places.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QRect SubControl(ZSlider& slider, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    // For a horizontal slider, inversion and right-to-left layout cancel each other out. A
    // vertical one is upside down unless inverted, which puts the maximum at the top.
    option.upsideDown = slider.orientation() == Qt::Horizontal
        ? slider.invertedAppearance() != (slider.layoutDirection() == Qt::RightToLeft)
        : !slider.invertedAppearance();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, part, &slider);
}

// A groove click jumps in one step, with no page steps and no drag; a vertical slider has its maximum
// at the top.
TEST(ZSliderTest, AClickInTheGrooveSetsTheValueUnderThePointer)
{
    for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        SCOPED_TRACE(orientation == Qt::Horizontal ? "horizontal" : "vertical");
        ZSlider slider(orientation);
        slider.resize(orientation == Qt::Horizontal ? QSize(400, 24) : QSize(24, 400));
        slider.setRange(0, 1000);
        slider.show();
        QSignalSpy changed(&slider, &QSlider::valueChanged);
        QSignalSpy pressed(&slider, &QSlider::sliderPressed);
        QSignalSpy actions(&slider, &QSlider::actionTriggered);

        const QRect groove = SubControl(slider, QStyle::SC_SliderGroove);
        // Both points lie at the maximum's end of the groove: one pixel inside the right edge, or
        // the top edge.
        const QPoint farEnd = orientation == Qt::Horizontal ? QPoint(groove.right() - 1, groove.center().y())
                                                            : QPoint(groove.center().x(), groove.top());
        QTest::mouseClick(&slider, Qt::LeftButton, {}, farEnd);
        EXPECT_EQ(slider.value(), 1000);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(pressed.count(), 0);
        EXPECT_EQ(actions.count(), 0);

        QTest::mouseClick(&slider, Qt::LeftButton, {}, groove.center());
        // The handle now rests at the far end, so the centre is bare groove. The tolerance of 40
        // in 1000 allows for the handle size of the style.
        EXPECT_NEAR(slider.value(), 500, 40);
    }
}

TEST(ZSliderTest, APressOnTheHandleStartsAnOrdinaryDrag)
{
    ZSlider slider(Qt::Horizontal);
    slider.resize(400, 24);
    slider.setRange(0, 1000);
    slider.setValue(200);
    slider.show();
    QSignalSpy pressed(&slider, &QSlider::sliderPressed);
    const QPoint handle = SubControl(slider, QStyle::SC_SliderHandle).center();
    QTest::mousePress(&slider, Qt::LeftButton, {}, handle);
    EXPECT_TRUE(slider.isSliderDown());
    EXPECT_EQ(pressed.count(), 1);
    // With 1000 values on fewer than 400 pixels, a pixel covers more than two values. Taking the
    // value from the pointer could miss 200, so the exact match shows that the press did not set
    // it.
    EXPECT_EQ(slider.value(), 200);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, handle);
    EXPECT_FALSE(slider.isSliderDown());
}

} // namespace
