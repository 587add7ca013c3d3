/*
 * Drives a point prediction tool through a real plot scene with simulated clicks and checks the
 * points, events and undo commands that come out. The fixture puts a time measurement on the
 * horizontal axis, gives the tool a fixed sampling period and binds it to a bundle that records
 * what is appended. A first click travels as an event to the owner, which puts the point into the
 * bundle; later clicks push undo commands that append the points between the previous click and
 * the new one. The undo stack, the scene and the bundle are shared by the fixture and the tool, so
 * the tool has to be destroyed before the plot area is torn down.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CreateDataPointUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPointPredictionDrawingTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include "tests/support/LogCapture.h"
#include "tests/support/bundles/PredictionTestBundle.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/SceneMouse.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// A time measurement in a unit of the test's choice.
class SpacedTimeMeasurement : public TestIndependentMeasurement
{
public:
    // The tests pass the same 1002 as the token's data source type when they put this measurement
    // on the axis, so the two numbers have to stay equal.
    SpacedTimeMeasurement()
        : TestIndependentMeasurement(1002, ZData::IIndependentMeasurement::TimeKind)
    {
    }
};

// The experiment control's part is the test's: the period of every measurement is mRate.
class RatedPrediction : public ZPointPredictionDrawingTool
{
public:
    using ZPointPredictionDrawingTool::ZPointPredictionDrawingTool;
    using ZPredictionDrawingTool::ComputeIndependentKind;

    // With this default a click at 0.5 after one at 0.0 spans five periods. It is public so that a
    // test can replace it between building the tool and binding a bundle, which is when a changed
    // rate takes effect.
    SamplingRate mRate = SamplingRate(0.1, int(SamplingRate::Seconds));

protected:
    // The id is ignored, so the time and the dependent measurement get the same period and no test
    // has to register one.
    SamplingRate QuerySamplingRate(const QUuid&) const override { return mRate; }
};

// What the owner hears of a point prediction, and its share: the first point starts the data set.
class PredictionOwner : public ZEventHandlerHost
{
public:
    // Counts how often the tool asks for a prediction data set; one first click is expected to ask
    // once.
    void OnRequested(ZGraphTool*) { ++mRequests; }
    // The ASSERT returns from this handler alone, not from the test, so with any other number of
    // points mFirst and the bundle stay as they were.
    void OnFirstPoint(AddFirstPointPredictionEventArgs& arguments)
    {
        ASSERT_EQ(arguments.mX.size(), 1);
        mFirst = QPointF(arguments.mX.first().GetValue(), arguments.mY.first().GetValue());
        if (mBundle)
            mBundle->AddFirstPoint(mFirst.x(), mFirst.y());
    }
    void OnDrawing(ZGraphTool*, bool drawing) { mDrawing.append(drawing); }
    void OnBundle(ZGraphTool*, ZData::IDataBundle2D* bundle) { mFinished = bundle; }

    // Not owned. While it is null the first point is recorded in mFirst but put nowhere, which
    // lets another handler do the appending.
    PredictionTestBundle* mBundle = nullptr;
    int mRequests = 0;
    QPointF mFirst;
    // Keeps each state in order, so a test sees a doubled or missing notification and not just the
    // last state.
    QList<bool> mDrawing;
    ZData::IDataBundle2D* mFinished = nullptr;
};

// The measurements and the bundle are handed to the repository and kept here as plain pointers, so
// the fixture does not delete them. The tool is the one object it owns itself.
class PredictionToolTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        // The stack has to exist before a tool does, because clicks push their commands on it.
        ZUndoStack::Initialize(true);
        mTime = new SpacedTimeMeasurement;
        // Seconds match the unit of the default mRate, so the tests that do not change the axis
        // work without a conversion between period and axis.
        mTime->SetGenericTypeAndUnit(1, SamplingRate::Seconds, true, 0);
        mRepository->AddDataSource(mTime);
        ShowOnIndependentAxis(mTime, 1002);
        mDependent = Register();
        mBundle = new PredictionTestBundle(mDependent);
        mRepository->AddBundle(mBundle);
        mOwner.mBundle = mBundle;
    }
    void TearDown() override
    {
        // Destroying the tool gives the renderers their scrolling setting back, so it has to
        // happen while the plot area and its renderers still exist.
        mTool.reset();
        // Objects released with deleteLater wait for an event loop, and none runs here. Sending
        // the events by hand deletes them before the base fixture takes the plot apart.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PlotAreaWithRunTest::TearDown();
    }
    // The token names the source by its id and its type. With the range of -1 to 10 set here, a
    // click at x = 0 lands one eleventh of the width in from the left edge.
    void ShowOnIndependentAxis(ZData::IDataSource* source, int type)
    {
        ZDataToken token;
        token.SetEUID(source->GetEUID());
        token.SetDataSourceType(type);
        mPlotArea->GetIndependentAxis()->SetMeasurement(token);
        // Clicks stay off the data area's edges.
        mPlotArea->GetIndependentAxis()->SetRange(-1, 10);
    }
    // A further call builds the new tool first and then destroys the former one, so a reference
    // from an earlier call must not be used afterwards. With bind false the tool has no bundle,
    // and a test can change the rate or choose another bundle first.
    RatedPrediction& MakeTool(bool bind = true)
    {
        mTool = std::make_unique<RatedPrediction>(
            mPlotArea->GetDataArea(), mPlotArea, QStringLiteral("Add points"));
        // The handlers are attached before a bundle is bound, so the owner also hears anything
        // that binding raises.
        mTool->PredictionDataRequested.AddHandler(ZOneArgDelegate(&mOwner, &PredictionOwner::OnRequested));
        mTool->FirstPointAdded.AddHandler(ZOneArgDelegate(&mOwner, &PredictionOwner::OnFirstPoint));
        mTool->DrawingStateChanged.AddHandler(ZTwoArgDelegate(&mOwner, &PredictionOwner::OnDrawing));
        mTool->ToolBundleEvent.AddHandler(ZTwoArgDelegate(&mOwner, &PredictionOwner::OnBundle));
        if (bind) {
            mTool->SetPredictionBundle(mBundle);
            mTool->SetPointPredictionBundle(mBundle);
        }
        return *mTool;
    }
    // The axes give pixels in the data area's own coordinates, while the mouse works in scene
    // coordinates, hence the mapping. The x comes from the independent axis and the y from the
    // run's axis.
    QPointF DataSceneOf(double x, double y) const
    {
        return mPlotArea->GetDataArea()->mapToScene(
            QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(x), mAxis->ValueToPixel(y)));
    }
    // Press and release share one scene point, so the tool sees a click without any drag.
    void ClickAt(double x, double y)
    {
        const QPointF at = DataSceneOf(x, y);
        mMouse.Press(at);
        mMouse.Release(at);
    }
    // The number of commands in force: it rises with a push or redo and falls with an undo. A
    // first point that the owner puts in directly leaves it at 0.
    int UndoIndex() const { return ZUndoStack::Instance()->ActiveIndex(); }

    SpacedTimeMeasurement* mTime = nullptr;
    ZData::IDataSource* mDependent = nullptr;
    PredictionTestBundle* mBundle = nullptr;
    PredictionOwner mOwner;
    // mScene belongs to the base fixture, which is fully constructed before this initialiser runs.
    SceneMouse mMouse { mScene };
    std::unique_ptr<RatedPrediction> mTool;
};

// Prediction drawing

TEST_F(PredictionToolTest, SnapsToTheSampleGridHalfUpAlsoBelowZero)
{
    RatedPrediction& tool = MakeTool();
    // The cases below give x in seconds, so they hold only while the axis shows seconds too.
    ASSERT_EQ(mPlotArea->GetIndependentAxis()->GetMeasurementKind(), int(SamplingRate::Seconds));
    const SamplingRate half(0.5, int(SamplingRate::Seconds));
    // The expected values follow floor(x / 0.5 + 0.5) * 0.5. For 1.25 that is floor(3.0), giving
    // 1.5; for -1.25 it is floor(-2.0), giving -1.0. Rounding halves away from zero would give
    // -1.5 there, which is why the negative tie is listed.
    const struct
    {
        double mX;
        double mSnapped;
    } cases[] = { { 1.2, 1.0 }, { 1.3, 1.5 }, { 1.25, 1.5 }, { -1.3, -1.5 }, { -1.2, -1.0 }, { -1.25, -1.0 },
        { 0.0, 0.0 }, { 7.74, 7.5 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(tool.SnapToSamplePeriod(half, c.mX), c.mSnapped) << c.mX;

    // A period no grid can come from leaves x as it is.
    constexpr double largest = std::numeric_limits<double>::max();
    // Besides zero, negative and NaN, the list has the largest double in both senses. As a rate in
    // hertz it stands for a period of about 5.6e-309 seconds, which is below the smallest normal
    // double.
    for (const SamplingRate& unusable :
        { SamplingRate(0.0, int(SamplingRate::NoUnit)), SamplingRate(largest, int(SamplingRate::Seconds)),
            SamplingRate(largest, int(SamplingRate::Hertz)), SamplingRate(-0.5, int(SamplingRate::Seconds)),
            SamplingRate(std::numeric_limits<double>::quiet_NaN(), int(SamplingRate::Seconds)) }) {
        EXPECT_FALSE(ZPredictionDrawingTool::IsUsablePeriod(unusable)) << unusable.GetValue();
        // At a half-second period 1.3 would become 1.5, so getting 1.3 back shows that no snapping
        // took place.
        EXPECT_DOUBLE_EQ(tool.SnapToSamplePeriod(unusable, 1.3), 1.3);
    }
    // A rate is a period too.
    EXPECT_DOUBLE_EQ(tool.SnapToSamplePeriod(SamplingRate(2.0, int(SamplingRate::Hertz)), 1.3), 1.5);
}

TEST_F(PredictionToolTest, ThePeriodIsTakenInTheUnitOfTheHorizontalAxis)
{
    const SamplingRate half(0.5, int(SamplingRate::Seconds));
    struct Case
    {
        int mUnit;
        double mPeriod;
        double mX;
        double mSnapped;
    };
    // Half a second is 500 milliseconds, and 1200 / 500 = 2.4 rounds to 2 steps, or 1000. In
    // minutes the period is 0.5 / 60, and 0.02 is again 2.4 steps, so it snaps to two of them. In
    // seconds 1.3 is 2.6 steps and snaps to 1.5.
    for (const Case& c : { Case { SamplingRate::Milliseconds, 500, 1200, 1000 },
             Case { SamplingRate::Minutes, 0.5 / 60, 0.02, 0.5 / 60 * 2 },
             Case { SamplingRate::Seconds, 0.5, 1.3, 1.5 } }) {
        SCOPED_TRACE(c.mUnit);
        auto* time = new SpacedTimeMeasurement;
        time->SetGenericTypeAndUnit(1, c.mUnit, true, 0);
        mRepository->AddDataSource(time);
        ShowOnIndependentAxis(time, 1002);
        // The unit is set on the axis as well as on the measurement, and the ASSERT stops the case
        // if the axis did not take it.
        mPlotArea->GetIndependentAxis()->ChangeUnit(c.mUnit);
        ASSERT_EQ(mPlotArea->GetIndependentAxis()->GetMeasurementKind(), c.mUnit);
        RatedPrediction& tool = MakeTool();
        // 0.5 / 60 has no exact binary value, so these comparisons need a small tolerance.
        EXPECT_NEAR(tool.PeriodInAxisUnit(half).GetValue(), c.mPeriod, 1e-12);
        EXPECT_NEAR(tool.SnapToSamplePeriod(half, c.mX), c.mSnapped, 1e-12);
    }

    // An axis in a unit time does not convert to: no grid.
    auto* other = new TestDataMeasurement(1007);
    other->SetGenericTypeAndUnit(2, 1280, true, 0);
    mRepository->AddDataSource(other);
    ShowOnIndependentAxis(other, 1007);
    // Capturing starts before the tool is built, so a message logged while it is built or bound
    // counts as well.
    LogCapture log;
    RatedPrediction& tool = MakeTool();
    EXPECT_DOUBLE_EQ(tool.SnapToSamplePeriod(half, 1.3), 1.3);
    EXPECT_TRUE(log.Contains(QStringLiteral("does not convert")));
}

TEST_F(PredictionToolTest, TheIndependentAxisDecidesHowPointsAreSpaced)
{
    // The time the axis shows is sampled at equal steps.
    EXPECT_EQ(MakeTool(false).GetIndependentKind(), ZPredictionDrawingTool::TimeKind);

    // A time axis whose measurement has no usable period falls back when the bundle is bound.
    RatedPrediction& unrated = MakeTool(false);
    // 1 / the largest double is no usable period. The rate is changed after construction and
    // before binding, so the fallback seen here comes from binding the bundle.
    unrated.mRate = SamplingRate(std::numeric_limits<double>::max(), int(SamplingRate::Hertz));
    unrated.SetPredictionBundle(mBundle);
    EXPECT_EQ(unrated.GetIndependentKind(), ZPredictionDrawingTool::OtherKind);

    ShowOnIndependentAxis(mRepository->GetMasterIndex(), 1006);
    // Each axis gets a new tool without a bundle, so the kind is decided by what the axis shows
    // and not by a sampling rate.
    EXPECT_EQ(MakeTool(false).GetIndependentKind(), ZPredictionDrawingTool::IndexKind);
    ShowOnIndependentAxis(mDependent, 1007);
    EXPECT_EQ(MakeTool(false).GetIndependentKind(), ZPredictionDrawingTool::OtherKind);
}

TEST_F(PredictionToolTest, EscapeStopsDrawingAndOtherKeysDoNothing)
{
    RatedPrediction& tool = MakeTool();
    ZSmartToolBox* box = tool.GetAnnotation()->GetBox();
    EXPECT_EQ(box->mFocusedAlpha, 0);
    EXPECT_FALSE(box->mDrawBorder);
    EXPECT_FALSE(tool.GetAnnotation()->GetAnchor()->isVisible());
    EXPECT_EQ(
        tool.GetCreateCommandText(), QStringLiteral("ZPUITextProvider Create Prediction Tool and Data"));

    // Reattaching shows the tool and reports the drawing state exactly once.
    tool.ReattachToGraph();
    EXPECT_TRUE(tool.isVisible());
    EXPECT_EQ(mOwner.mDrawing, QList<bool>({ true }));

    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // The key is sent straight to the box, so the test does not depend on which item has the
    // keyboard focus.
    mScene.sendEvent(box, &other);
    EXPECT_TRUE(tool.isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    mScene.sendEvent(box, &escape);
    EXPECT_FALSE(tool.isVisible());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->cursor().shape(), Qt::OpenHandCursor);
    // The list has two entries: the other key added none, and Escape added one false.
    EXPECT_EQ(mOwner.mDrawing, QList<bool>({ true, false }));
}

TEST_F(PredictionToolTest, RenderersStopFollowingWhileBoundAndGetTheirOwnSettingBack)
{
    ZTwoDimensionDataRender* following = ShowRun({ 1, 2 }, { 3, 4 });
    ZTwoDimensionDataRender* still = ShowRun({ 1, 2 }, { 5, 6 });
    // One renderer has scrolling on and one has it off before binding, so the test can tell
    // restoring each setting from switching scrolling on everywhere.
    still->SetAutoScroll(false);

    // Without a dependent source nothing changes.
    PredictionTestBundle empty(nullptr);
    // The local bundle outlives the tool bound to it, because the next MakeTool replaces that tool
    // within this scope.
    MakeTool(false).SetPredictionBundle(&empty);
    EXPECT_TRUE(following->IsAutoScroll());

    MakeTool();
    EXPECT_FALSE(following->IsAutoScroll());
    EXPECT_FALSE(still->IsAutoScroll());
    // This renderer appears after binding, so the tool has noted no setting for it. It ends with
    // scrolling on although it was switched off here, unlike the one that was already off when the
    // bundle was bound.
    ZTwoDimensionDataRender* later = ShowRun({ 1, 2 }, { 7, 8 });
    later->SetAutoScroll(false);

    mTool.reset();
    EXPECT_TRUE(following->IsAutoScroll());
    EXPECT_FALSE(still->IsAutoScroll());
    EXPECT_TRUE(later->IsAutoScroll());
}

// Point prediction

TEST_F(PredictionToolTest, AClickFillsTheGapAtEveryPeriodWithLinearValues)
{
    RatedPrediction& tool = MakeTool();
    // The first click pushes no command: the owner puts the point in, so the undo index stays 0
    // while the committed count is already 1.
    ClickAt(0.0, 2.0);
    EXPECT_EQ(mOwner.mRequests, 1);
    EXPECT_EQ(mOwner.mFirst, QPointF(0.0, 2.0));
    EXPECT_EQ(UndoIndex(), 0);
    EXPECT_EQ(tool.GetCommittedCount(), 1);
    EXPECT_FALSE(tool.IsFirstPointPending());

    // From 0.0 to 0.5 there are five periods of 0.1, and y rises by (7 - 2) / 5 = 1 at each of
    // them.
    ClickAt(0.5, 7.0);
    ASSERT_EQ(UndoIndex(), 1);
    const QVector<double> xs = { 0.0, 0.1, 0.2, 0.3, 0.4, 0.5 };
    const QVector<double> ys = { 2.0, 3.0, 4.0, 5.0, 6.0, 7.0 };
    ASSERT_EQ(mBundle->mX.size(), xs.size());
    for (int i = 0; i < xs.size(); ++i) {
        // The x values are snapped to the grid and are held to a tighter tolerance than the y
        // values, which come back from a pixel position.
        EXPECT_NEAR(mBundle->mX[i], xs[i], 1e-9) << i;
        EXPECT_NEAR(mBundle->mY[i], ys[i], 1e-6) << i;
    }
    // Five and not six, because the first point came through AddFirstPoint, which is not counted
    // as an append.
    EXPECT_EQ(mBundle->mAppends, QVector<int>({ 5 }));
    EXPECT_EQ(tool.GetClickCount(), 2);
    EXPECT_EQ(tool.GetCommittedCount(), 2);
    EXPECT_TRUE(tool.AreAllPointsCommitted());

    // Leftwards it fills downwards; on the last x it adds that point alone.
    ClickAt(0.2, 1.0);
    // From 0.5 down to 0.2 the new points are 0.4, 0.3 and 0.2. The starting point is already in
    // the bundle and is not repeated.
    EXPECT_EQ(mBundle->mAppends.last(), 3);
    EXPECT_NEAR(mBundle->mX[mBundle->mX.size() - 3], 0.4, 1e-9);
    EXPECT_NEAR(mBundle->mX.last(), 0.2, 1e-9);
    ClickAt(0.2, 3.0);
    EXPECT_EQ(mBundle->mAppends.last(), 1);

    // Undo takes the last command's points off, the tool stays active.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    // The bundle held 6 + 3 + 1 = 10 points. The two undos take off 1 and then 3, and the
    // committed count falls from 4 to 2 with them.
    EXPECT_EQ(mBundle->mX.size(), 6);
    EXPECT_EQ(tool.GetCommittedCount(), 2);
    EXPECT_TRUE(tool.isVisible());
}

// The owner's share with a repository bundle: the first point goes straight in.
class FirstPointAppender : public ZEventHandlerHost
{
public:
    // Appends without an undo command, so undoing the later clicks leaves this point in place.
    void OnFirstPoint(AddFirstPointPredictionEventArgs& arguments)
    {
        mBundle->AppendDataPoints(arguments.mX, arguments.mY);
    }
    ZData::IDataBundle2D* mBundle = nullptr;
};

TEST_F(PredictionToolTest, ClicksInQuickSuccessionFillFromThePointOfTheClickBefore)
{
    // A repository bundle over two prediction runs counts appended rows only when it aligns them, on
    // its timer; the clicks come before that runs.
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    bundle->SetAlignmentMode(1);
    // Input 0 takes the x values and input 1 the y values, each from a measurement of its own.
    // Both have to be set before the bundle is opened.
    for (int input : { 0, 1 }) {
        auto* run = new TestDataMeasurement(1007);
        mRepository->AddDataSource(run);
        bundle->SetInput(input, run->Add(1, 12)->GetToken());
    }
    bundle->Open();
    FirstPointAppender appender;
    appender.mBundle = bundle;
    RatedPrediction& tool = MakeTool(false);
    tool.FirstPointAdded.AddHandler(ZOneArgDelegate(&appender, &FirstPointAppender::OnFirstPoint));
    // The fixture's owner still hears the event. Without a bundle it just records the point, which
    // would otherwise also go into the recording bundle.
    mOwner.mBundle = nullptr;
    tool.SetPredictionBundle(bundle);
    tool.SetPointPredictionBundle(bundle);

    // No events are processed between the clicks, so the alignment timer cannot fire. The second
    // click adds 0.1 to 0.5 with y rising by 1; the third adds 0.6 to 0.8 with y falling by (6 -
    // 3) / 3 = 1.
    ClickAt(0.0, 1.0);
    ClickAt(0.5, 6.0);
    ClickAt(0.8, 3.0);
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    // The raw values of the two inputs are read, because the aligned rows may not be there yet.
    ASSERT_EQ(bundle->GetInputRawValues(0, 0, bundle->GetInputNumberOfValues(0), xs), ZData::NoError);
    ASSERT_EQ(bundle->GetInputRawValues(1, 0, bundle->GetInputNumberOfValues(1), ys), ZData::NoError);
    const QVector<double> expectedX = { 0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8 };
    const QVector<double> expectedY = { 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 5.0, 4.0, 3.0 };
    ASSERT_EQ(xs.size(), expectedX.size());
    ASSERT_EQ(ys.size(), expectedY.size());
    for (int i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i].GetValue(), expectedX[i], 1e-9) << i;
        EXPECT_NEAR(ys[i].GetValue(), expectedY[i], 1e-6) << i;
    }
    // The tool lives on until TearDown, so it lets go of the repository's bundle here, while that
    // bundle still exists.
    tool.SetPredictionBundle(nullptr);
    tool.SetPointPredictionBundle(nullptr);
}

TEST_F(PredictionToolTest, OnOtherAxesEveryClickAddsOnePoint)
{
    ShowOnIndependentAxis(mRepository->GetMasterIndex(), 1006);
    RatedPrediction& tool = MakeTool();
    ASSERT_EQ(tool.GetIndependentKind(), ZPredictionDrawingTool::IndexKind);
    ClickAt(1.0, 1.0);
    ClickAt(4.0, 2.0);
    ClickAt(2.0, 3.0);
    // The steps from 1 to 4 and back to 2 add one point each, with nothing in between. The first
    // click is in the size of 3 but not among the appends.
    EXPECT_EQ(mBundle->mAppends, QVector<int>({ 1, 1 }));
    EXPECT_EQ(mBundle->mX.size(), 3);
}

TEST_F(PredictionToolTest, AGapOfTooManyPeriodsAndPressesWithoutNumbersAddNoFill)
{
    // The range has to reach past 1999.9, as a click beyond it would miss the data area.
    mPlotArea->GetIndependentAxis()->SetRange(-10, 2010);
    RatedPrediction& tool = MakeTool();
    ClickAt(0.0, 1.0);
    LogCapture log;
    // 1000 / 0.1 is 10000 periods, which is already too many, so just the clicked point is added
    // and a message is logged.
    ClickAt(1000.0, 2.0);
    EXPECT_EQ(mBundle->mAppends, QVector<int>({ 1 }));
    EXPECT_NEAR(mBundle->mX.last(), 1000.0, 1e-9);
    EXPECT_TRUE(log.Contains(QStringLiteral("is not filled")));

    // Just below the cap the gap is filled.
    ClickAt(1999.9, 2.0);
    // From 1000.0 to 1999.9 there are 999.9 / 0.1 = 9999 periods, one fewer than the gap refused
    // above.
    EXPECT_EQ(mBundle->mAppends.last(), 9999);

    // A press outside the data area, or one the axes turn into no number, adds nothing.
    const int appends = mBundle->mAppends.size();
    tool.ActivateAt(QPointF(-50, -50));
    tool.ActivateAt(QPointF(std::numeric_limits<double>::quiet_NaN(), 10));
    EXPECT_EQ(mBundle->mAppends.size(), appends);
}

TEST_F(PredictionToolTest, UndoingTheOnlyCommittedCommandRemovesThePredictionAndRedoBringsItBack)
{
    RatedPrediction& tool = MakeTool();
    ASSERT_TRUE(tool.HasNoCommittedPoints());
    // The command is pushed directly, without a first click. That makes it the sole source of
    // points, so undoing it brings the count to 0; pushing also runs it, as the count of 1 shows.
    ZUndoStack::Instance()->Push(new CreateDataPointUndoCommand(
        &tool, mBundle, { ZDataValue::MakeSet(1.0) }, { ZDataValue::MakeSet(2.0) }, tool.GetUndoText()));
    EXPECT_EQ(tool.GetCommittedCount(), 1);
    EXPECT_EQ(mBundle->mX.size(), 1);

    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(tool.HasNoCommittedPoints());
    // Falling to no committed points goes further than removing the values: the bundle's
    // prediction is removed and the tool hides and reports that drawing ended.
    EXPECT_TRUE(mBundle->mRemoved);
    EXPECT_FALSE(tool.isVisible());
    EXPECT_EQ(mOwner.mDrawing.last(), false);

    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(tool.GetCommittedCount(), 1);
    EXPECT_FALSE(mBundle->mRemoved);
    EXPECT_EQ(mBundle->mRestores, 1);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_EQ(mOwner.mDrawing.last(), true);

    // A command whose bundle went does nothing.
    auto* stray = new PredictionTestBundle(mDependent);
    // This command is kept off the stack and run by hand. Its bundle is deleted first, so it has
    // to notice the loss by itself; the count staying at 1 and not 2 shows that it did.
    CreateDataPointUndoCommand orphan(
        &tool, stray, { ZDataValue::MakeSet(3.0) }, { ZDataValue::MakeSet(4.0) }, "x");
    delete stray;
    orphan.redo();
    EXPECT_EQ(tool.GetCommittedCount(), 1);
}

TEST_F(PredictionToolTest, ThePromptFinishesOrCancelsThePrediction)
{
    // Created before the prompt, so that the slide-in runs on the test's clock and moves when the
    // test advances it.
    TestClock clock;
    RatedPrediction& tool = MakeTool();
    tool.CreatePrompt(QStringLiteral("Done"), QStringLiteral("Cancel"));
    ZFloatingPromptGraphicsItem* prompt = tool.GetPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->mAnimated);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->GetMessageLabel()->text(), tool.GetPromptText());
    // After exactly the slide's duration the prompt has to stand at its final height, with no
    // pixel left to go.
    clock.AdvanceMs(ZFloatingPromptGraphicsItem::SlideInMs);
    EXPECT_EQ(prompt->pos().y(), ZFloatingPromptGraphicsItem::SlideInTop);

    tool.PromptHoverEntered();
    EXPECT_EQ(tool.GetAnnotation()->GetBox()->cursor().shape(), Qt::PointingHandCursor);
    // The prompt is hidden and shown together with the tool, although it is an item of its own.
    tool.DetachFromGraph();
    EXPECT_FALSE(prompt->isVisible());
    tool.ReattachToGraph();
    EXPECT_TRUE(prompt->isVisible());

    // Cancel with a bundle: it is asked to drop its prediction data set.
    emit prompt->SignalCancelClicked();
    EXPECT_EQ(mBundle->mRemovals, 1);
    EXPECT_TRUE(mBundle->mX.isEmpty());

    emit prompt->SignalAcceptClicked();
    // Accepting hands the bound bundle to the owner and hides the tool. It still works after
    // Cancel, because Cancel empties the bundle without unbinding it.
    EXPECT_EQ(mOwner.mFinished, mBundle);
    EXPECT_FALSE(tool.isVisible());

    // Before any point there is no point bundle: Cancel only restores the undo stack.
    RatedPrediction& unbound = MakeTool(false);
    // Building this tool destroyed the earlier one, so the references to that tool and its prompt
    // are no longer used from here on.
    unbound.SlotCancelButtonClicked();
    EXPECT_FALSE(ZUndoStack::Instance()->IsEditStackActive());
}

} // namespace
