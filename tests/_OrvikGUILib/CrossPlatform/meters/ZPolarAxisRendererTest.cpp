/*
 * Checks the labels, boxes and pixels of a dial's scale through a coordinate system that ties the
 * renderer to its axis. The circle's rectangle gives the axis its radius, and font, range and
 * radius together decide the labels, so LayoutLabels comes after all of these have been set. Most
 * results are compared with the axis's own centre, radius and angles instead of fixed positions.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxisRenderer.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarCoordinateSystem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A linear half circle of the given square side over the range, its labels in DejaVu Sans.
void LayOutRendererHalfCircle(ZPolarCoordinateSystem& system, double side, double low, double high)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    system.GetRenderer()->SetLabelFont(font);
    system.GetRenderer()->SetRect(QRectF(0, 0, side, side));
    // This rectangle gives the radius, half of the side; before it is set the radius is 0 and
    // there is no arc.
    system.GetRenderer()->SetCircleRect(QRectF(0, 0, side, side));
    system.SetRange(low, high);
    system.GetRenderer()->LayoutLabels();
}

} // namespace

TEST(ZPolarAxisRendererTest, AFullCircleMakesOneLabelLessSoThatTheEndsDoNotOverprint)
{
    ZPolarCoordinateSystem system;
    system.SetAngularData(true);
    system.SetCounterClockwise(true);
    system.SetAngles(ZAngle(0, true), ZAngle(360, true));
    system.SetRange(0.0, 360.0);
    system.SetManualTicks(true);
    ZPolarAxisRenderer* renderer = system.GetRenderer();
    renderer->SetRect(QRectF(0, 0, 400, 400));
    renderer->SetCircleRect(QRectF(0, 0, 400, 400));
    // Has to follow SetCircleRect, since the tick spacing is chosen by the pixels between ticks,
    // here at radius 200.
    system.GetAxis()->FitAngularTicks();
    renderer->LayoutLabels();
    // Steps of 15 degrees divide 360 into 24 parts. The ticks at 0 and 360 fall on the same spot,
    // so one label serves both.
    const int majors = system.GetAxis()->GetMajorDivisionCount();
    ASSERT_EQ(majors, 24);
    EXPECT_EQ(renderer->GetLabelTexts().size(), majors) << "25 ticks, 24 labels";
    EXPECT_EQ(renderer->GetLabelTexts().size(), renderer->GetLabelRects().size());
}

TEST(ZPolarAxisRendererTest, LabelsFollowTheRadiusAndShrinkUntilTheyNoLongerOverlap)
{
    ZPolarCoordinateSystem roomy;
    LayOutRendererHalfCircle(roomy, 300, 0, 100);
    const ZPolarAxisRenderer* renderer = roomy.GetRenderer();
    ASSERT_GE(renderer->GetLabelRects().size(), 4);
    // At radius 150 this is 20.7 + 0.5, cut to 21 pixels.
    EXPECT_LE(renderer->LabelFontPixelSize(), int(150 * 0.138 + 0.5)) << "capped by the radius";
    EXPECT_FALSE(renderer->LabelsOverlap());
    for (int i = 1; i < renderer->GetLabelRects().size(); ++i)
        EXPECT_FALSE(renderer->GetLabelRects().at(i).intersects(renderer->GetLabelRects().at(i - 1))) << i;
    // The labels sit inside the tick ring, each centred on its tick's angle.
    const ZPolarAxis* axis = roomy.GetAxis();
    const QPointF centre = axis->GetCenter();
    for (const QRectF& rect : renderer->GetLabelRects())
        EXPECT_LT(QLineF(centre, rect.center()).length(), axis->GetRadius());

    // A small dial with long labels runs down to the minimum size and stops there.
    ZPolarCoordinateSystem cramped;
    // Set before the layout, because it is where the shrinking has to stop even if labels still
    // overlap.
    cramped.GetRenderer()->GetLabelElement()->SetMinimumFontPixelSize(6);
    LayOutRendererHalfCircle(cramped, 120, 1000000.25, 1000009.75);
    EXPECT_GE(cramped.GetRenderer()->LabelFontPixelSize(), 6);
    // At most one pass for each possible font size and two more, so the search for a size is sure
    // to end.
    EXPECT_LE(
        cramped.GetRenderer()->GetLastLayoutPasses(), ZPolarAxisRenderer::MaximumLabelFontPixelSize + 2);
}

TEST(ZPolarAxisRendererTest, TheArcBoxOfAHalfCircleIsItsUpperHalf)
{
    ZPolarCoordinateSystem system;
    ZPolarAxisRenderer* renderer = system.GetRenderer();
    EXPECT_TRUE(renderer->ArcBoundingRect().isEmpty()) << "no radius yet";
    renderer->SetCircleRect(QRectF(0, 0, 200, 200));
    double left = 0.0;
    double top = 0.0;
    // With radius 100 around (100, 100) the upper half is 200 by 100; the box is one unit larger
    // at the right and at the bottom, hence 201 and 101. The two outputs are angles in degrees,
    // not coordinates: the arc is leftmost at 180 and highest at 90.
    const QRectF box = renderer->ArcBoundingRect(&left, &top);
    EXPECT_NEAR(box.left(), 0.0, 0.5);
    EXPECT_NEAR(box.top(), 0.0, 0.5);
    EXPECT_NEAR(box.right(), 201.0, 0.5);
    EXPECT_NEAR(box.bottom(), 101.0, 0.5);
    EXPECT_EQ(left, 180.0);
    EXPECT_EQ(top, 90.0);
}

TEST(ZPolarAxisRendererTest, TicksAreDrawnOnTheRingAtTheirAngles)
{
    ZPolarCoordinateSystem system;
    ZPolarAxisRenderer* renderer = system.GetRenderer();
    renderer->SetMajorTickRatio(0.2);
    // Labels are left out so that none can cover or colour a pixel that is examined.
    renderer->SetShowScaleValues(false);
    renderer->SetTickColor(Qt::red);
    LayOutRendererHalfCircle(system, 200, 0, 100);
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        renderer->Paint(&painter);
    }
    const ZPolarAxis* axis = system.GetAxis();
    const ZPolarAxis::TickInfo info = axis->GetTickInfo();
    // A major tick just inside the ring, at the angle of its value.
    const ZAngle angle = axis->AngleOfValue(info.mFirstTick + info.mDivisionSize);
    // The sample is taken at nine tenths of the radius, so the major ticks must reach at least
    // that far inwards.
    const double r = axis->GetRadius() * 0.9;
    const QPoint onTick(int(axis->GetCenter().x() + angle.Cos() * r + 0.5),
        int(axis->GetCenter().y() - angle.Sin() * r + 0.5));
    // Rounding can put the tick one pixel aside, so the eight neighbours are searched as well.
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            found = found || image.pixelColor(onTick + QPoint(dx, dy)) == QColor(Qt::red);
    EXPECT_TRUE(found) << onTick.x() << "," << onTick.y();
    EXPECT_EQ(
        image.pixelColor(int(axis->GetCenter().x()), int(axis->GetCenter().y()) + 50), QColor(Qt::white))
        << "nothing below the arc";
}
