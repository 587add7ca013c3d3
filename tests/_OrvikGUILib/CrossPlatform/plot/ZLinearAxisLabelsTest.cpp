/*
 * Paints real axes in a graphics scene and checks which number labels come out, at which size and
 * for which range. MakeAxis builds an axis in the fixture's scene, and PaintedAxisLabels::Of then
 * gives the painted texts and their boxes. Short axes are checked for labels that keep clear of
 * each other, longer ones for exact texts, and one with a fixed division count for thinned labels.
 * The number format is set before an axis is made, because the expected texts are written with a
 * decimal point.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/PaintedAxisLabels.h"

#include <QGraphicsScene>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Range
{
    double mMinimum;
    double mMaximum;
};

// Ranges of a time axis, a frequency axis up to the default and a sound input's highest frequency, a
// magnitude and the default dependent range.
const Range Ranges[] = { { -1, 10 }, { 0, 2 }, { 0, 100000 }, { 0, 11025 }, { -0.2, 1.2 }, { -10.5, 10.5 } };

class LinearAxisLabelsTest : public ::testing::Test
{
protected:
    // Destroying the undo stack before initializing it gives each test a fresh one, whatever an
    // earlier test left behind.
    void SetUp() override
    {
        UseEnglishNumberTexts();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The scene deletes the axes still in it. This must happen here: mOwner is declared after
        // mScene and so is destroyed first, which would leave the axes pointing at an owner that
        // is gone.
        mScene.reset();
        ZUndoStack::DestroyInstance();
    }

    // A horizontal axis 30 pixels high or a vertical one 60 wide, of that length, showing the range.
    ZLinearAxis* MakeAxis(bool horizontal, double length, const Range& range)
    {
        auto* axis = new ZLinearAxis(nullptr, nullptr, &mOwner, horizontal, true);
        mScene->addItem(axis);
        axis->setGeometry(horizontal ? QRectF(0, 0, length, 30) : QRectF(0, 0, 60, length));
        axis->SetNotificationsSuspended(false);
        // SetRange is skipped where a new axis already shows the range, as { -1, 10 } on a
        // horizontal one, so the expected true stands for a real change.
        if (axis->GetMinimum() != range.mMinimum || axis->GetMaximum() != range.mMaximum)
            EXPECT_TRUE(axis->SetRange(range.mMinimum, range.mMaximum));
        return axis;
    }

    std::unique_ptr<QGraphicsScene> mScene = std::make_unique<QGraphicsScene>();
    FakeLinearAxisOwner mOwner;
};

} // namespace

TEST_F(LinearAxisLabelsTest, ShortAxesDrawFewerDivisionsWhoseLabelsKeepClear)
{
    for (bool horizontal : { true, false }) {
        for (double length : { 30.0, 60.0, 90.0, 125.0, 180.0 }) {
            for (const Range& range : Ranges) {
                SCOPED_TRACE(testing::Message() << (horizontal ? "horizontal " : "vertical ") << length
                                                << " px, " << range.mMinimum << " .. " << range.mMaximum);
                ZLinearAxis* axis = MakeAxis(horizontal, length, range);
                const PaintedAxisLabels labels = PaintedAxisLabels::Of(*axis);
                EXPECT_FALSE(labels.mTexts.isEmpty());
                // An empty string means that no collision was found; any other text shows up in
                // the failure message.
                EXPECT_EQ(labels.FirstCollision(horizontal), std::string());
                // The divisions widen with the labels instead of crowding the axis with ticks.
                const double spacing = axis->ValueSpanToPixels(axis->GetScaleValues().GetMajorDivisionSize());
                // With a single label there is no neighbour to run into, so the spacing is
                // compared from two labels on. Width counts along a horizontal axis, height along
                // a vertical one.
                if (labels.mTexts.size() > 1)
                    EXPECT_GE(
                        spacing, horizontal ? labels.mBoxes.first().width() : labels.mBoxes.first().height());
                // Deleting the axis takes it out of the scene, so the 60 combinations do not pile
                // up there.
                delete axis;
            }
        }
    }
}

// The texts are compared as one joined string, so order, count and decimals all matter. For 0 ..
// 11025 at 400 pixels the step is 2000 and the last label 10000, since 12000 would lie beyond the
// end.
TEST_F(LinearAxisLabelsTest, AxesWithRoomDrawTheLabelsTheyAlwaysDrew)
{
    struct Case
    {
        bool mHorizontal;
        double mLength;
        Range mRange;
        QStringList mTexts;
    };
    const Case cases[] = {
        { true, 700, { -1, 10 }, { "0", "2", "4", "6", "8", "10" } },
        { true, 700, { 0, 2 },
            { "0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0" } },
        { true, 700, { 0, 100000 }, { "0", "20000", "40000", "60000", "80000", "100000" } },
        { true, 400, { 0, 11025 }, { "0", "2000", "4000", "6000", "8000", "10000" } },
        { true, 300, { -1, 10 }, { "0", "2", "4", "6", "8", "10" } },
        { false, 400, { -10.5, 10.5 }, { "-10", "-8", "-6", "-4", "-2", "0", "2", "4", "6", "8", "10" } },
        { false, 400, { -0.2, 1.2 }, { "-0.2", "0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mHorizontal ? "horizontal " : "vertical ") << c.mLength
                                        << " px, " << c.mRange.mMinimum << " .. " << c.mRange.mMaximum);
        ZLinearAxis* axis = MakeAxis(c.mHorizontal, c.mLength, c.mRange);
        EXPECT_EQ(PaintedAxisLabels::Of(*axis).Joined(), c.mTexts.join(' ').toStdString());
        delete axis;
    }
}

TEST_F(LinearAxisLabelsTest, DivisionsTheOwnerFixedStayAndOnlyLabelsThatFitAreDrawn)
{
    // A scope's ten divisions on a short vertical axis.
    ZLinearAxis* axis = MakeAxis(false, 400, { -10.5, 10.5 });
    axis->SetAutoDivisionCount(false);
    axis->SetFixedDivisionCount(10);
    // The count is read back from the axis at 400 pixels and serves as the reference after the
    // axis shrinks to 90.
    const double atLength = axis->GetScaleValues().GetNumberOfMajorDivisions();
    axis->resize(60, 90);
    EXPECT_EQ(axis->GetScaleValues().GetNumberOfMajorDivisions(), atLength);
    const PaintedAxisLabels labels = PaintedAxisLabels::Of(*axis);
    EXPECT_EQ(labels.FirstCollision(false), std::string());
    EXPECT_GE(labels.mTexts.size(), 2);
    // Fewer labels than divisions proves that labels were left out while the divisions stayed.
    EXPECT_LT(labels.mTexts.size(), int(atLength));
    // Every other label or fewer, counted from 0, so that 0 keeps its label.
    EXPECT_TRUE(labels.mTexts.contains(QStringLiteral("0"))) << labels.Joined();
}
