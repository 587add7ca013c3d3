#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/VNContinuousPredictionTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "tests/support/LogCapture.h"
#include "tests/support/bundles/PredictionTestBundle.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The experiment control's part is the test's: every measurement is sampled at mRate.
class RatedContinuousTool : public VNContinuousPredictionTool
{
public:
    using VNContinuousPredictionTool::VNContinuousPredictionTool;
    SamplingRate mRate = SamplingRate(0.5, int(SamplingRate::Seconds));

protected:
    SamplingRate QuerySamplingRate(const QUuid&) const override { return mRate; }
};

class SketchListener : public ZEventHandlerHost
{
public:
    void OnFinished(ZGraphTool* tool, ZData::IDataBundle2D* bundle)
    {
        mTool = tool;
        mBundle = bundle;
        ++mFinished;
    }
    ZGraphTool* mTool = nullptr;
    ZData::IDataBundle2D* mBundle = nullptr;
    int mFinished = 0;
};

class ContinuousPredictionTest : public GraphToolsTest
{
protected:
    void SetUp() override
    {
        GraphToolsTest::SetUp();
        mDependent = Register();
        mBundle = new PredictionTestBundle(mDependent);
        mRepository->AddBundle(mBundle);
    }
    void TearDown() override
    {
        mTool.reset();
        GraphToolsTest::TearDown();
    }
    // The independent axis shows a measurement of the kind: 1002 equally spaced time, 1006 the index,
    // 1007 any other.
    void ShowOnIndependentAxis(int type, double minimum = 0, double maximum = 10)
    {
        ZData::IDataSource* source = nullptr;
        if (type == 1002) {
            auto* time = new TestIndependentMeasurement(1002, ZData::IIndependentMeasurement::TimeKind);
            time->SetGenericTypeAndUnit(1, SamplingRate::Seconds, true, 0);
            mRepository->AddDataSource(time);
            source = time;
        } else if (type == 1006) {
            source = mRepository->GetMasterIndex();
        } else {
            // Another measurement, in seconds, so that the period still makes a grid.
            auto* other = new TestDataMeasurement(1007);
            other->SetGenericTypeAndUnit(1, SamplingRate::Seconds, true, 0);
            mRepository->AddDataSource(other);
            source = other;
        }
        ZDataToken token;
        token.SetEUID(source->GetEUID());
        token.SetDataSourceType(type);
        mPlotArea->GetIndependentAxis()->SetMeasurement(token);
        mPlotArea->GetIndependentAxis()->SetRange(minimum, maximum);
    }
    RatedContinuousTool& MakeTool(const SamplingRate& rate = SamplingRate(0.5, int(SamplingRate::Seconds)))
    {
        mTool = std::make_unique<RatedContinuousTool>(
            mPlotArea->GetDataArea(), mPlotArea, QStringLiteral("Sketch"));
        mTool->mRate = rate;
        mTool->SetPredictionBundle(mBundle);
        mTool->ToolBundleEvent.AddHandler(ZTwoArgDelegate(&mListener, &SketchListener::OnFinished));
        return *mTool;
    }
    // Scene positions of value pairs; the independent axis may show other ranges than the fixture's.
    QPointF At(double x, double y) const { return DataSceneOf(x, y); }

    ZData::IDataSource* mDependent = nullptr;
    PredictionTestBundle* mBundle = nullptr;
    SketchListener mListener;
    std::unique_ptr<RatedContinuousTool> mTool;
};

TEST_F(ContinuousPredictionTest, ASampledStrokeFillsEveryPeriodOnTheLineToThePenInOneCommand)
{
    ShowOnIndependentAxis(1002);
    RatedContinuousTool& tool = MakeTool();
    ASSERT_EQ(tool.GetDrawingMode(), ZPredictionDrawingTool::TimeKind);
    mMouse.Press(At(1.0, 2.0));
    ASSERT_TRUE(tool.IsDrawing());
    ASSERT_EQ(mBundle->mX.size(), 1);
    EXPECT_NEAR(mBundle->mX[0], 1.0, 1e-9);
    EXPECT_TRUE(mBundle->mAppends.isEmpty());

    mMouse.Move(At(2.3, 5.0));
    ASSERT_EQ(mBundle->mAppends, QVector<int>({ 3 }));
    const double xs[] = { 1.0, 1.5, 2.0, 2.5 };
    // y on the straight line from the start to the pen at 2.3, then the pen's y at 2.5.
    const double ys[] = { 2.0, 2.0 + 3.0 * 0.5 / 1.5, 2.0 + 3.0 * 1.0 / 1.5, 5.0 };
    ASSERT_EQ(mBundle->mX.size(), 4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_NEAR(mBundle->mX[index], xs[index], 1e-9) << index;
        EXPECT_NEAR(mBundle->mY[index], ys[index], 0.05) << index;
    }
    EXPECT_NEAR(tool.GetNextSampleX(), 2.5, 1e-9);

    // Within one period of the next sample: nothing.
    mMouse.Move(At(2.9, 6.0));
    EXPECT_EQ(mBundle->mAppends.size(), 1);
    // Back to the left: the samples go down from the next sample x, then the pen at 1.5.
    mMouse.Move(At(1.4, 3.0));
    EXPECT_EQ(mBundle->mAppends, QVector<int>({ 3, 2 }));
    ASSERT_EQ(mBundle->mX.size(), 6);
    EXPECT_NEAR(mBundle->mX[4], 2.0, 1e-9);
    EXPECT_NEAR(mBundle->mX[5], 1.5, 1e-9);

    const int steps = UndoIndex();
    mMouse.Release(At(1.4, 3.0));
    EXPECT_FALSE(tool.IsDrawing());
    EXPECT_EQ(mListener.mFinished, 1);
    EXPECT_EQ(mListener.mBundle, mBundle);
    // The moves went to the edit stack, which the end of the stroke cleared; the points stay.
    EXPECT_FALSE(ZUndoStack::Instance()->IsEditStackActive());
    EXPECT_EQ(UndoIndex(), steps);
    EXPECT_EQ(mBundle->mX.size(), 6);
}

TEST_F(ContinuousPredictionTest, ANewSamplingRateSamplesTheNextStrokeAtItsPeriod)
{
    ShowOnIndependentAxis(1002);
    RatedContinuousTool& tool = MakeTool();
    mMouse.Press(At(1.0, 2.0));
    mMouse.Move(At(2.3, 5.0));
    mMouse.Release(At(2.3, 5.0));
    ASSERT_EQ(mBundle->mAppends, QVector<int>({ 3 }));

    // 4 Hz: a period of 0.25 s, in another unit.
    tool.mRate = SamplingRate(4.0, int(SamplingRate::Hertz));
    tool.SetPredictionBundle(mBundle);
    EXPECT_NEAR(tool.SnapX(2.3), 2.25, 1e-9);
    mMouse.Press(At(1.0, 2.0));
    mMouse.Move(At(2.3, 5.0));
    ASSERT_EQ(mBundle->mAppends, QVector<int>({ 3, 5 }));
    const double xs[] = { 1.25, 1.5, 1.75, 2.0, 2.25 };
    ASSERT_GE(mBundle->mX.size(), 5);
    for (int index = 0; index < 5; ++index)
        EXPECT_NEAR(mBundle->mX[mBundle->mX.size() - 5 + index], xs[index], 1e-9) << index;
    mMouse.Release(At(2.3, 5.0));
}

TEST_F(ContinuousPredictionTest, SnappedAndFreeStrokesAddOnePointPerMoveEvenGoingBack)
{
    struct Case
    {
        const char* name;
        int axis;
        int mode;
    };
    for (const Case& c : { Case { "index", 1006, ZPredictionDrawingTool::IndexKind },
             Case { "other measurement", 1007, ZPredictionDrawingTool::OtherKind } }) {
        SCOPED_TRACE(c.name);
        mBundle->mX.clear();
        mBundle->mAppends.clear();
        ShowOnIndependentAxis(c.axis);
        RatedContinuousTool& tool = MakeTool();
        ASSERT_EQ(tool.GetDrawingMode(), c.mode);
        mMouse.Press(At(1.1, 2.0));
        mMouse.Move(At(2.3, 3.0));
        mMouse.Move(At(2.3, 4.0));
        mMouse.Move(At(0.9, 4.0));
        mMouse.Release(At(0.9, 4.0));
        EXPECT_EQ(mBundle->mAppends, QVector<int>({ 1, 1, 1 }));
        ASSERT_EQ(mBundle->mX.size(), 4);
        // The first point is snapped in every mode; later ones only in the snapped mode.
        EXPECT_NEAR(mBundle->mX[0], tool.SnapX(1.1), 1e-9);
        const double second = c.mode == ZPredictionDrawingTool::IndexKind ? tool.SnapX(2.3) : 2.3;
        EXPECT_NEAR(mBundle->mX[1], second, 0.02);
        EXPECT_NEAR(mBundle->mX[2], second, 0.02);
        EXPECT_NEAR(
            mBundle->mX[3], c.mode == ZPredictionDrawingTool::IndexKind ? tool.SnapX(0.9) : 0.9, 0.02);
    }
    // In seconds the first point of the free stroke landed on the grid.
    EXPECT_NEAR(mBundle->mX[0], 1.0, 1e-9);
}

TEST_F(ContinuousPredictionTest, APeriodBelowTheSpacingOfDateAndTimeValuesStaysBounded)
{
    // Seconds since 1970 around late 2023: doubles there are about 2.4e-7 apart.
    const double start = 1.7e9;
    struct Case
    {
        const char* name;
        double period;
        int points; // in the move's one command
        bool capped;
    };
    const Case cases[] = {
        // The period adds nothing at that x: one sample, then the pen point.
        { "below the spacing", 1e-9, 2, false },
        // 0.1 s of 1 µs samples: the cap, then the pen point.
        { "many samples", 1e-6, VNContinuousPredictionTool::MaxSamplesPerMove + 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mBundle->mX.clear();
        mBundle->mAppends.clear();
        ShowOnIndependentAxis(1002, start, start + 1);
        RatedContinuousTool& tool = MakeTool(SamplingRate(c.period, int(SamplingRate::Seconds)));
        ASSERT_EQ(tool.GetDrawingMode(), ZPredictionDrawingTool::TimeKind);
        LogCapture log;
        mMouse.Press(At(start + 0.2, 2.0));
        mMouse.Move(At(start + 0.3, 3.0));
        mMouse.Release(At(start + 0.3, 3.0));
        ASSERT_EQ(mBundle->mAppends.size(), 1);
        EXPECT_EQ(mBundle->mAppends.first(), c.points);
        EXPECT_EQ(log.Contains(QStringLiteral("keeps only the pen point")), c.capped);
        // The pen point ends the block.
        EXPECT_NEAR(mBundle->mX.last(), tool.SnapX(mBundle->mX.last()), 1e-6);
    }
}

TEST_F(ContinuousPredictionTest, StepsRoundedDownAtLargeXGiveMoreSamplesThanTheMoveSpans)
{
    // At 1.7e9 s a 1 µs step rounds to four doubles (about 0.95 µs): a 0.5 ms move takes some 5 %
    // more samples than its length in periods, every one of them kept before the pen point.
    const double start = 1.7e9;
    const double period = 1e-6;
    ShowOnIndependentAxis(1002, start, start + 0.001);
    RatedContinuousTool& tool = MakeTool(SamplingRate(period, int(SamplingRate::Seconds)));
    LogCapture log;
    mMouse.Press(At(start + 0.0002, 2.0));
    mMouse.Move(At(start + 0.0007, 3.0));
    mMouse.Release(At(start + 0.0007, 3.0));
    ASSERT_EQ(mBundle->mAppends.size(), 1);
    const int points = mBundle->mAppends.first();
    const double spanned = (mBundle->mX.last() - mBundle->mX.first()) / period;
    EXPECT_GT(points, int(spanned) + 2);
    EXPECT_FALSE(log.Contains(QStringLiteral("keeps only the pen point")));
    ASSERT_EQ(mBundle->mX.size(), points + 1);
    const double step = mBundle->mX[1] - mBundle->mX[0];
    for (int index = 1; index < points; ++index)
        ASSERT_DOUBLE_EQ(mBundle->mX[index] - mBundle->mX[index - 1], step) << index;
    // The pen point ends the block, no further than a step past the last sample.
    EXPECT_GT(mBundle->mX.last(), mBundle->mX[points - 1]);
    EXPECT_LE(mBundle->mX.last() - mBundle->mX[points - 1], step);
    EXPECT_NEAR(mBundle->mX.last(), tool.SnapX(mBundle->mX.last()), 1e-6);
}

// The samples of one move by the sampling rule itself, from the next sample x and the last point to
// the pen point (xs, y): every period on the straight line while short of xs by the tolerance.
QVector<QPointF> RuleSamples(double next, double lastX, double lastY, double xs, double y, double p)
{
    QVector<QPointF> points;
    const double direction = xs > lastX ? 1.0 : -1.0;
    next += direction * p;
    while (CompareWithTolerance(next, xs, 1e-9) != 0 && direction * (next - xs) < 0) {
        points.append(QPointF(next, lastY + (y - lastY) * (next - lastX) / (xs - lastX)));
        next += direction * p;
    }
    points.append(QPointF(xs, y));
    return points;
}

TEST_F(ContinuousPredictionTest, EveryMoveAddsExactlyTheSamplesOfTheRule)
{
    // Periods whose sums drift off the grid (0.1, 0.3), moves both ways, pens on and near grid points
    // (the sum then lies within the tolerance of the snapped pen and must not give a sample of its own).
    struct Case
    {
        const char* name;
        double period;
        QVector<QPointF> pens;
    };
    const Case cases[] = {
        { "tenths forward", 0.1, { { 0.0, 1.0 }, { 2.37, 4.0 }, { 5.0, 2.5 }, { 9.91, 7.0 } } },
        { "tenths back and forth", 0.1, { { 6.0, 1.0 }, { 3.3, 4.0 }, { 4.6, 3.0 }, { 0.12, 6.0 } } },
        { "thirds on grid points", 0.3, { { 0.3, 2.0 }, { 3.0, 5.0 }, { 0.6, 1.0 }, { 9.0, 8.0 } } },
        { "quarters", 0.25, { { 1.0, 2.0 }, { 8.76, 9.0 }, { 8.1, 1.0 }, { 2.49, 4.0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mBundle->mX.clear();
        mBundle->mY.clear();
        mBundle->mAppends.clear();
        ShowOnIndependentAxis(1002);
        RatedContinuousTool& tool = MakeTool(SamplingRate(c.period, int(SamplingRate::Seconds)));
        mMouse.Press(At(c.pens.first().x(), c.pens.first().y()));
        for (int move = 1; move < c.pens.size(); ++move) {
            SCOPED_TRACE(move);
            const double next = tool.GetNextSampleX();
            const double lastX = mBundle->mX.last();
            const double lastY = mBundle->mY.last();
            const int before = mBundle->mX.size();
            mMouse.Move(At(c.pens[move].x(), c.pens[move].y()));
            ASSERT_EQ(mBundle->mAppends.size(), move);
            const QVector<QPointF> expected
                = RuleSamples(next, lastX, lastY, mBundle->mX.last(), mBundle->mY.last(), c.period);
            ASSERT_EQ(mBundle->mX.size() - before, expected.size());
            for (int index = 0; index < expected.size(); ++index) {
                // Bit for bit: the rule's own arithmetic.
                EXPECT_EQ(mBundle->mX[before + index], expected[index].x()) << index;
                EXPECT_EQ(mBundle->mY[before + index], expected[index].y()) << index;
            }
        }
        mMouse.Release(At(c.pens.last().x(), c.pens.last().y()));
    }
}

TEST_F(ContinuousPredictionTest, GridSnapRoundsToTheNearestSampleOnBothSidesOfZero)
{
    ShowOnIndependentAxis(1002);
    RatedContinuousTool& tool = MakeTool();
    const struct
    {
        double x;
        double snapped;
    } cases[] = { { 1.2, 1.0 }, { 1.3, 1.5 }, { -1.3, -1.5 }, { -1.2, -1.0 }, { -0.1, 0.0 }, { 7.74, 7.5 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(tool.SnapX(c.x), c.snapped) << c.x;
}

TEST_F(ContinuousPredictionTest, WithoutABundleOrBeforeAPressMovesAddNothing)
{
    ShowOnIndependentAxis(1002);
    RatedContinuousTool& tool = MakeTool();
    mMouse.Move(At(3.0, 3.0));
    EXPECT_TRUE(mBundle->mX.isEmpty());
    tool.SetPredictionBundle(nullptr);
    mMouse.Press(At(1.0, 2.0));
    EXPECT_FALSE(tool.IsDrawing());
    mMouse.Move(At(3.0, 3.0));
    // A release ends the stroke even without one.
    mMouse.Release(At(3.0, 3.0));
    EXPECT_TRUE(mBundle->mX.isEmpty());
    EXPECT_EQ(mListener.mFinished, 1);
}

} // namespace
