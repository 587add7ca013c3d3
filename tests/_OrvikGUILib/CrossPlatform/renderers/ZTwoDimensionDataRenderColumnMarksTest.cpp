#include "tests/_OrvikGUILib/CrossPlatform/renderers/RendererDrawingFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A long series drawn per column with the area under it, whose selected stretch moves as a box's handle
// moves it: the picture after each step is the one a renderer drawing the rows afresh makes.
class ColumnMarksTest : public RendererDrawingTest
{
protected:
    static constexpr int Rows = 400000;

    static double YOf(int row)
    {
        return 150.0 + 60.0 * std::sin(row * 1e-4) + double((row * 2654435761u) % 100) / 10.0;
    }
    void SetUp() override
    {
        RendererDrawingTest::SetUp();
        mBundle.mX.reserve(Rows);
        mBundle.mY.reserve(Rows);
        for (int row = 0; row < Rows; ++row)
            mBundle.Append(row * 1e-3, YOf(row));
        mRenderer->GetBasicProperties().mShowAreaUnderCurve = true;
        mBundle.mOnBatchRead = [this](int rows) { mRowsRead += rows; };
    }
    // The rows first .. last selected, the others not, and the selection's update naming the stretch
    // named (first .. last unless told otherwise).
    void Select(int first, int last, int namedFirst = -1, int namedLast = -1)
    {
        for (int row = 0; row < Rows; ++row) {
            const uint32_t flags = row >= first && row <= last ? ZData::AttributeSelection : 0;
            mBundle.mX[row] = ZDataValue(flags | ZDataValue::StateSet, mBundle.mX[row].GetValue());
            mBundle.mY[row] = ZDataValue(flags | ZDataValue::StateSet, mBundle.mY[row].GetValue());
        }
        mBundle.mHasSelection = first <= last;
        namedFirst = namedFirst < 0 ? first : namedFirst;
        namedLast = namedLast < 0 ? last : namedLast;
        ZSelectionSummary found;
        found.mCount = namedLast - namedFirst + 1;
        found.mFirstIndex = uint32_t(namedFirst);
        found.mLastIndex = uint32_t(namedLast);
        ZSelection box;
        box.mSelectionID = mBoxId;
        ZData::ZSelectionUpdatedEventArgs args(box, box, found);
        mRenderer->OnSelectionUpdated(mBundle, args);
    }
    // What a renderer that never drew these rows paints, with the same look.
    QImage Afresh()
    {
        auto* fresh = new TimedRenderer(
            mDataArea, &mBundle, nullptr, nullptr, mXAxis, mYAxis, nullptr, nullptr, false, true);
        ZDataRenderBasicProperties& p = fresh->GetBasicProperties();
        const ZDataRenderBasicProperties& ours = mRenderer->GetBasicProperties();
        p.mColorChoiceStrategy = ours.mColorChoiceStrategy;
        p.mBaseColor = ours.mBaseColor;
        p.mAntialiasedDrawing = ours.mAntialiasedDrawing;
        p.mShowDataPoints = ours.mShowDataPoints;
        p.mLineThicknessSetting = ours.mLineThicknessSetting;
        p.mShowAreaUnderCurve = ours.mShowAreaUnderCurve;
        fresh->RequestRedraw();
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        fresh->paint(&painter, nullptr, nullptr);
        painter.end();
        delete fresh;
        return image;
    }

    QUuid mBoxId = QUuid::createUuid();
    qint64 mRowsRead = 0;
};

TEST_F(ColumnMarksTest, MovingTheSelectionReadsItsMovedEndsAndDrawsWhatAFreshRendererDraws)
{
    mRenderer->RequestRedraw();
    PaintImage();
    ASSERT_TRUE(mRenderer->IsDrawingColumns());
    Select(100000, 200000);
    mRenderer->RequestRedraw();
    EXPECT_EQ(PaintImage(), Afresh());

    // The right end pulled on by a column, then back past where it started.
    for (const int last : { 201000, 199000 }) {
        SCOPED_TRACE(last);
        Select(100000, last);
        mRenderer->RequestRedraw();
        mRowsRead = 0;
        const QImage drawn = PaintImage();
        // The moved end and the stretch's reduced rows, against the 400000 rows of a whole read.
        EXPECT_LT(mRowsRead, Rows / 8);
        EXPECT_EQ(drawn, Afresh());
    }

    // A selection whose update names a stretch where the rows are not selected: all marks are read.
    Select(250000, 300000, 100000, 199000);
    mRenderer->RequestRedraw();
    EXPECT_EQ(PaintImage(), Afresh());
    Select(0, -1, 0, 0);
    mRenderer->RequestRedraw();
    EXPECT_EQ(PaintImage(), Afresh());
}

// The area is filled from the baseline (y 0, the bottom row of pixels here) to the line in each column:
// under the whole line while nothing is selected, under the selected stretch alone while one is.
TEST_F(ColumnMarksTest, TheAreaFillsEachColumnFromTheBaselineToTheLine)
{
    // Blue at an alpha of 32 over white.
    QImage tinted(1, 1, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::white);
    QPainter(&tinted).fillRect(0, 0, 1, 1, QColor(0, 0, 255, 32));
    const QRgb tint = tinted.pixel(0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb yellow = QColor(Qt::yellow).rgb();
    struct Case
    {
        const char* mName;
        int mFirst, mLast;
        bool mArea;
    };
    for (const Case& c : { Case { "nothing selected", 0, -1, true },
             Case { "a stretch", 100000, 200000, true }, Case { "no area", 100000, 200000, false } }) {
        SCOPED_TRACE(c.mName);
        mRenderer->GetBasicProperties().mShowAreaUnderCurve = c.mArea;
        Select(c.mFirst, c.mLast);
        mRenderer->RequestRedraw();
        const QImage drawn = PaintImage();
        ASSERT_TRUE(mRenderer->IsDrawingColumns());
        for (int column = 5; column < 400; column += 10) {
            SCOPED_TRACE(column);
            // The line's lowest pixel in the column, from the values of its rows.
            double lowest = 0.0;
            for (int row = column * 1000; row < column * 1000 + 1000; ++row)
                lowest = std::max(lowest, Pixel(row * 1e-3, YOf(row)).y());
            const bool inside = column >= 100 && column < 200;
            const bool filled = c.mArea && (c.mFirst > c.mLast || inside);
            EXPECT_EQ(drawn.pixel(column, int(lowest) + 8), filled ? tint : white);
            EXPECT_EQ(drawn.pixel(column, 10), white);
            // The selected stretch's yellow beside the line.
            bool yellowed = false;
            for (int y = 0; y < 300; ++y)
                yellowed = yellowed || drawn.pixel(column, y) == yellow;
            EXPECT_EQ(yellowed, c.mFirst <= c.mLast && inside);
        }
    }
}

} // namespace
