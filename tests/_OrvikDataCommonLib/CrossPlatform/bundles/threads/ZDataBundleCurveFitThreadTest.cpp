#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitParameterValues.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/bundles/CurveFitFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/calculator/CountingFitExpressions.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ExponentialFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/UserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundleDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "calculator/expressions/IUserCurveFitExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"

#include <QDomDocument>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {
void RefillLine(CurveFitSource& source, int count, double intercept, double slope)
{
    source.Clear();
    FillLine(source, count, intercept, slope, 0.01);
}

// The slope of a plain least-squares pass over every row of the source.
double LeastSquaresSlope(const CurveFitSource& source)
{
    long double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < source.mX.size(); ++i) {
        const long double x = source.mX[i].GetValue();
        const long double y = source.mY[i].GetValue();
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return double((n * sxy - sx * sy) / (n * sxx - sx * sx));
}

class ZCurveFitThreadTest : public CurveFitTest
{
protected:
    // A fit of a line through 50 points whose first evaluation is held on the worker.
    ::testing::AssertionResult StartHeldFit(HeldLineFunction& line, ZData::IDataBundleCurveFit& fit)
    {
        RefillLine(mSource, 50, 2.0, 3.0);
        fit.SetSourceBundle(&mSource);
        fit.SetFitFunction(&line);
        fit.SetParameters(FitValues({ 0.0, 0.0 }));
        line.Hold();
        fit.StartFit();
        if (!line.WaitUntilHeld())
            return ::testing::AssertionFailure() << "no evaluation was held";
        return ::testing::AssertionSuccess();
    }
    // The fit set up for a straight line through 20 points, not started.
    std::unique_ptr<ZData::IDataCurveFitFunction> FollowLine()
    {
        auto line = CreateCurveFitFunction(ZData::IDataCurveFitFunction::Polynomial);
        line->SetTermCount(2);
        RefillLine(mSource, 20, 2.0, 3.0);
        mFit->SetSourceBundle(&mSource);
        mFit->SetFitFunction(line.get());
        mFit->SetParameters(FitValues({ 0.0, 0.0 }));
        return line;
    }
};

// How long a call keeps the main thread, in milliseconds.
qint64 Timed(const std::function<void()>& call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.elapsed();
}

} // namespace

TEST_F(ZCurveFitThreadTest, ANewFitSupersedesTheOneUnderWayWithoutWaitingForIt)
{
    HeldLineFunction line;
    ASSERT_TRUE(StartHeldFit(line, *mFit));

    // The first fit's evaluation is held on the worker: a new start neither waits for it nor blocks.
    RefillLine(mSource, 50, 5.0, -1.0);
    EXPECT_LT(Timed([&] { mFit->StartFit(); }), 50);
    EXPECT_LT(Timed([&] {
        EXPECT_TRUE(mFit->IsFitRunning());
        EXPECT_EQ(mFit->GetFitStatus(), 12);
        HandOutPostedEvents();
    }),
        50);
    line.Release();
    ASSERT_TRUE(mLog->WaitForCompletions(1));
    ASSERT_TRUE(WaitHandingOutEvents([&] { return !mFit->IsFitRunning(); }));
    HandOutPostedEvents();
    // Only the second fit reports, with its own result.
    ASSERT_EQ(mLog->mLines.size(), 2);
    EXPECT_TRUE(mLog->mLines[0].startsWith(QStringLiteral("progress ")));
    EXPECT_EQ(mLog->mLines[1], QStringLiteral("changed 10"));
    const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
    EXPECT_NEAR(fitted[0].mValue, 5.0, 0.01);
    EXPECT_NEAR(fitted[1].mValue, -1.0, 0.01);
}

TEST_F(ZCurveFitThreadTest, ACancelledFitEndsWithOutcomeElevenAndStillReports)
{
    HeldLineFunction line;
    ASSERT_TRUE(StartHeldFit(line, *mFit));
    EXPECT_LT(Timed([&] { mFit->CancelFit(); }), 50);
    EXPECT_FALSE(mFit->IsFitRunning());
    line.Release();
    ASSERT_TRUE(mLog->WaitForCompletions(1));
    EXPECT_EQ(mFit->GetFitStatus(), 11);
    EXPECT_TRUE(std::isnan(mFit->GetMeanSquaredError()));
    ASSERT_EQ(mLog->mLines.size(), 2);
    EXPECT_TRUE(mLog->mLines[0].startsWith(QStringLiteral("progress 11 ")));
}

TEST_F(ZCurveFitThreadTest, NewParametersDuringAFitDropItsResults)
{
    HeldLineFunction line;
    ASSERT_TRUE(StartHeldFit(line, *mFit));
    // The list is set once the held evaluation has seen the cancellation; a helper lets it go.
    std::thread releaser([&] { line.Release(); });
    mFit->SetParameters(FitValues({ 7.0, 8.0 }));
    releaser.join();
    const QVector<ZCurveFitParameter> set = mFit->GetParameters();
    EXPECT_EQ(set[0].mValue, 7.0);
    EXPECT_EQ(set[1].mValue, 8.0);
    // The superseded fit posts nothing: the next fit, which starts once it has ended, is the only one
    // that reports.
    mFit->StartFit();
    ASSERT_TRUE(mLog->WaitForCompletions(1));
    for (int round = 0; round < 5; ++round)
        HandOutPostedEvents();
    EXPECT_EQ(mLog->mCompletions, 1);
    EXPECT_NEAR(mFit->GetParameters()[1].mValue, 3.0, 0.01);
}

TEST_F(ZCurveFitThreadTest, TheSettersNeverWaitForAnEvaluationUnderWay)
{
    // Each setter called while the worker's evaluation is held. A helper lets it go as soon as the
    // setter has returned, or after ReleaseAfterMs at the latest, so that a setter that waits for the
    // evaluation shows as a call that lasted that long.
    constexpr int ReleaseAfterMs = 1000;
    struct Case
    {
        const char* mName;
        std::function<void(ZData::IDataBundleCurveFit&)> mSet;
    };
    const Case cases[] = {
        { "new parameters",
            [](ZData::IDataBundleCurveFit& fit) {
                fit.SetParameters(FitValues({ 7.0, 8.0 }));
            } },
        { "parameters read from a file",
            [](ZData::IDataBundleCurveFit& fit) {
                fit.SetParametersAndStatus(FitValues({ 7.0, 8.0 }), 0);
            } },
        { "the patience", [](ZData::IDataBundleCurveFit& fit) { fit.SetFitPatience(500); } },
        { "skipping marked points", [](ZData::IDataBundleCurveFit& fit) { fit.SetSkipMarkedPoints(true); } },
        { "a restart", [](ZData::IDataBundleCurveFit& fit) { fit.StartFit(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        HeldLineFunction line;
        // A fit of its own, which joins its worker when it goes.
        std::unique_ptr<ZDataBundleCurveFit> fit = std::make_unique<ZDataBundleCurveFit>(nullptr);
        ASSERT_TRUE(StartHeldFit(line, *fit));
        std::mutex lock;
        std::condition_variable returned;
        bool done = false;
        std::thread releaser([&] {
            std::unique_lock<std::mutex> guard(lock);
            returned.wait_for(guard, std::chrono::milliseconds(ReleaseAfterMs), [&] { return done; });
            line.Release();
        });
        const qint64 stalled = Timed([&] { c.mSet(*fit); });
        {
            std::lock_guard<std::mutex> guard(lock);
            done = true;
        }
        returned.notify_all();
        releaser.join();
        RecordProperty(QStringLiteral("stall_ms_%1").arg(&c - cases).toStdString(), int(stalled));
        EXPECT_LT(stalled, 50) << "the setter waited for the worker's evaluation";
        fit->CancelFit();
        fit.reset();
        HandOutPostedEvents();
    }
}

TEST_F(ZCurveFitThreadTest, ALongLinearSolveKeepsNoSetterOfTheModelWaiting)
{
    // A straight line through two million points: its direct solve and sums run on the worker while
    // the main thread sets the model, the patience and the parameters' skipping again and again.
    auto line = CreateCurveFitFunction(ZData::IDataCurveFitFunction::Polynomial);
    line->SetTermCount(2);
    constexpr int Rows = 2000000;
    mSource.Clear();
    FillLine(mSource, Rows, 2.0, 3.0, 0.01);
    mFit->SetSourceBundle(&mSource);
    mFit->SetFitFunction(line.get());
    mFit->SetParameters(FitValues({ 0.0, 0.0 }));
    const int before = mLog->mCompletions;
    QElapsedTimer fitting;
    fitting.start();
    mFit->StartFit();
    qint64 longest = 0;
    int calls = 0;
    while (mLog->mCompletions == before && fitting.elapsed() < 60000) {
        longest = std::max(longest, Timed([&] {
            mFit->SetFitFunction(line.get());
            mFit->SetFitPatience(10000);
            mFit->SetSkipMarkedPoints(false);
        }));
        ++calls;
        HandOutPostedEvents();
    }
    RecordProperty("fit_ms", int(fitting.elapsed()));
    RecordProperty("longest_setter_ms", int(longest));
    ASSERT_EQ(mLog->mCompletions, before + 1) << "the fit did not end within a minute";
    EXPECT_GT(calls, 10);
    // A setter that waits for the solve waits seconds; a loaded machine may take a call off its
    // processor for a few tens of milliseconds.
    EXPECT_LT(longest, 200) << "a setter waited " << longest << " ms of a " << fitting.elapsed() << " ms fit";
    const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
    EXPECT_NEAR(fitted[0].mValue, 2.0, 1e-3);
    EXPECT_NEAR(fitted[1].mValue, 3.0, 1e-9);
}

TEST_F(ZCurveFitThreadTest, AWeightedLineReadsItsErrorsOnTheWorker)
{
    auto line = FollowLine();
    line->SetWeighted(true);
    mSource.mErrors[1][0] = 0.5;
    mSource.mErrors[1][1] = 0.5;
    const int before = mLog->mCompletions;
    mFit->StartFit();
    ASSERT_TRUE(mLog->WaitForCompletions(before + 1));
    EXPECT_EQ(mSource.mErrorReadsHere.load(), 0);
    EXPECT_EQ(mSource.mErrorReadsElsewhere.load(), 2 * 20);
    // Every point's error alike: the line the unweighted fit gives.
    EXPECT_NEAR(mFit->GetParameters()[1].mValue, 3.0, 0.01);
}

TEST_F(ZCurveFitThreadTest, AFitOfASettlingSourceWaitsForItsRowsInsteadOfFailing)
{
    auto line = FollowLine();
    // No rows yet, and the source says they are on their way.
    mSource.Clear();
    mSource.mChangesUnderWay = true;
    mFit->StartFit();
    EXPECT_FALSE(WaitHandingOutEvents([&] { return mLog->mCompletions > 0; }, 300))
        << "the fit ended with " << mFit->GetFitStatus() << " before its rows came";
    EXPECT_TRUE(mFit->IsFitRunning());
    EXPECT_EQ(mFit->GetFitStatus(), 12);
    // The rows come with the source's change: the fit of them is the only one that reports.
    RefillLine(mSource, 20, 2.0, 3.0);
    mSource.mChangesUnderWay = false;
    mSource.RaiseDataChanged();
    ASSERT_TRUE(mLog->WaitForCompletions(1));
    ASSERT_TRUE(WaitHandingOutEvents([&] { return !mFit->IsFitRunning(); }));
    EXPECT_EQ(mLog->mCompletions, 1);
    EXPECT_EQ(mFit->GetFitStatus(), 0);
    EXPECT_NEAR(mFit->GetParameters()[1].mValue, 3.0, 0.01);

    // A source that settles without an event and still has too few points: the failure comes.
    mSource.Clear();
    mSource.mChangesUnderWay = true;
    mFit->StartFit();
    EXPECT_FALSE(WaitHandingOutEvents([&] { return mLog->mCompletions > 1; }, 300));
    mSource.mChangesUnderWay = false;
    ASSERT_TRUE(mLog->WaitForCompletions(2));
    EXPECT_EQ(mFit->GetFitStatus(), 10);
    EXPECT_FALSE(mFit->IsFitRunning());
}

TEST_F(ZCurveFitThreadTest, TheSourcesEventsRestartTheFitAtMostOncePerTurn)
{
    auto line = FollowLine();
    ZData::IDataBundle& source = mSource;
    struct Case
    {
        const char* mName;
        std::function<void()> mRaise;
        bool mWeighted;
        bool mRestarts;
    };
    ZSelection selection;
    ZData::ZSelectionEventArgs selectionArgs(selection);
    ZData::ZSelectionUpdatedEventArgs updatedArgs(selection, selection);
    ZData::ZErrorOptionsChangedEventArgs errorArgs(1, true, true, 0, 0.1, 1);
    const Case cases[] = {
        { "five data changes",
            [&] {
                for (int i = 0; i < 5; ++i)
                    mSource.RaiseDataChanged();
            },
            false, true },
        { "selection updated", [&] { mSource.SelectionUpdated.Raise(source, updatedArgs); }, false, true },
        { "selection added", [&] { mSource.SelectionApplied1.Raise(source, selectionArgs); }, false, false },
        { "selection activated without selections",
            [&] { mSource.SelectionApplied3.Raise(source, selectionArgs); }, false, false },
        { "selection activated with selections",
            [&] {
                mSource.mHasSelection = true;
                mSource.SelectionApplied3.Raise(source, selectionArgs);
            },
            false, true },
        { "selection deactivated", [&] { mSource.SelectionApplied4.Raise(source, selectionArgs); }, false,
            true },
        { "selection removed", [&] { mSource.SelectionApplied5.Raise(source, selectionArgs); }, false, true },
        { "error options of an unweighted line",
            [&] { mSource.ErrorOptionsChanged.Raise(source, errorArgs); }, false, false },
        { "error options of a weighted line", [&] { mSource.ErrorOptionsChanged.Raise(source, errorArgs); },
            true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mSource.mHasSelection = false;
        line->SetWeighted(c.mWeighted);
        mSource.mReads = 0;
        const int before = mLog->mCompletions;
        c.mRaise();
        // No fit starts inside the event.
        EXPECT_EQ(mSource.mReads, 0);
        if (c.mRestarts)
            ASSERT_TRUE(mLog->WaitForCompletions(before + 1));
        for (int round = 0; round < 3; ++round)
            HandOutPostedEvents();
        EXPECT_EQ(mLog->mCompletions, before + (c.mRestarts ? 1 : 0));
        EXPECT_EQ(mSource.mReads, c.mRestarts ? 1 : 0);
    }
}

// A run being recorded: a row comes every 10 ms, each with a data change, for 3 s. The fit follows it
// with pauses of some nine times its own length, so that it is busy a bounded share of the time however
// often the run changes, and the fit after the last row is of every row.
TEST_F(ZCurveFitThreadTest, AFitFollowsARunBeingRecordedAtABoundedCost)
{
    auto line = CreateCurveFitFunction(ZData::IDataCurveFitFunction::Polynomial);
    line->SetTermCount(2);
    // Long enough that a fit takes some milliseconds.
    constexpr int Rows = 60000;
    mSource.Clear();
    FillLine(mSource, Rows, 2.0, 3.0, 0.01);
    mFit->SetSourceBundle(&mSource);
    mFit->SetFitFunction(line.get());
    mFit->SetParameters(FitValues({ 0.0, 0.0 }));
    mFit->StartFit();
    ASSERT_TRUE(mLog->WaitForCompletions(1));
    mSource.mGatherings = 0;
    QElapsedTimer recording;
    recording.start();
    int added = 0;
    int looks = 0;
    int busy = 0;
    while (recording.elapsed() < 3000) {
        // The new rows leave the line: the fit of every row has a slope of its own.
        mSource.Append(Rows + added, 2.0 + 3.0 * (Rows + added) + 50.0);
        ++added;
        mSource.RaiseDataChanged();
        const qint64 next = recording.elapsed() + 10;
        WaitHandingOutEvents([&] { return recording.elapsed() >= next; }, 1000);
        ++looks;
        busy += mFit->IsFitRunning() ? 1 : 0;
    }
    // The last change is fitted: every row, as a plain least-squares pass over them gives it. A fit that
    // gathered before the last rows came may end after them; the one that follows it waits out its pause.
    const int all = mSource.GetNumberOfRows();
    int rowsOfTheLastFit = 0;
    mLog->mOnCompleted = [&] { rowsOfTheLastFit = mSource.mGatheringRows; };
    ASSERT_TRUE(WaitHandingOutEvents([&] { return !mFit->IsFitRunning() && rowsOfTheLastFit == all; }, 30000))
        << "the last fit of " << rowsOfTheLastFit << " rows of " << all;
    const double slope = LeastSquaresSlope(mSource);
    EXPECT_NEAR(mFit->GetParameters()[1].mValue, slope, 1e-9 * std::fabs(slope));
    RecordProperty("gatherings", mSource.mGatherings.load());
    RecordProperty("busy_looks", busy);
    RecordProperty("looks", looks);
    EXPECT_GE(mSource.mGatherings.load(), 1) << "the fit did not follow the run while it was recorded";
    // A fit that follows every change is busy nearly all the time; a tenth, and the looks' chance, here.
    EXPECT_LE(busy, looks / 3) << "the fit followed the run at no bounded cost";
}

// A fit of a run being recorded that took half a second pauses some four seconds before it takes the
// rows that came meanwhile; the recording stopped during that pause, the fit of every row starts at
// once, without another change of the rows.
TEST_F(ZCurveFitThreadTest, TheEndOfARecordingEndsThePauseOfTheFitThatFollowsIt)
{
    HeldLineFunction line;
    mSource.mCollecting = true;
    ASSERT_TRUE(StartHeldFit(line, *mFit));
    QElapsedTimer held;
    held.start();
    WaitHandingOutEvents([&] { return held.elapsed() >= 500; }, 2000);
    line.Release();
    ASSERT_TRUE(WaitHandingOutEvents([&] { return mLog->mCompletions == 1 && !mFit->IsFitRunning(); }));
    // A row off the line comes; still recording, the pause holds its fit back.
    mSource.Append(50, 2.0 + 3.0 * 50 + 40.0);
    mSource.RaiseDataChanged();
    QElapsedTimer paused;
    paused.start();
    EXPECT_FALSE(WaitHandingOutEvents([&] { return mLog->mCompletions > 1; }, 500))
        << "the fit followed the recording without its pause";

    mSource.mCollecting = false;
    QElapsedTimer stopped;
    stopped.start();
    // Well inside what is left of the pause, which is at least 9 × 500 ms less the 500 ms above.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return mLog->mCompletions > 1 && !mFit->IsFitRunning(); }, 2500))
        << "the fit of the whole run waited " << stopped.elapsed() << " ms after the recording's end";
    RecordProperty("stop_to_fit_ms", int(stopped.elapsed()));
    ASSERT_EQ(mSource.mX.size(), 51);
    const double slope = LeastSquaresSlope(mSource);
    EXPECT_NEAR(mFit->GetParameters()[1].mValue, slope, 1e-4 * std::fabs(slope));
}

TEST_F(ZCurveFitThreadTest, AfterTheSourceIsDeletedNothingStarts)
{
    auto line = FollowLine();
    EXPECT_EQ(mFit->GetSourceBundleId(), mSource.mId);
    ZData::ZDataBundleDeletedEventArgs args(&mSource);
    mSource.BundleDeleted.Raise(mSource, args);
    EXPECT_TRUE(mFit->GetSourceBundleId().isNull());
    EXPECT_EQ(mSource.BundleDataChanged.HandlerCount(), 0);
    mFit->StartFit();
    EXPECT_FALSE(mFit->IsFitRunning());
    EXPECT_EQ(mSource.mReads, 0);
    HandOutPostedEvents();
    EXPECT_TRUE(mLog->mLines.isEmpty());
}

namespace {
// A curve-fit bundle that tells when its destruction has begun, before its fit engine goes.
class ObservedCurveFitBundle : public ZDataBundleCurveFit
{
public:
    explicit ObservedCurveFitBundle(std::atomic<bool>& going)
        : ZDataBundleCurveFit(nullptr)
        , mGoing(going)
    {
    }
    ~ObservedCurveFitBundle() override { mGoing.store(true); }

private:
    std::atomic<bool>& mGoing;
};
} // namespace

TEST_F(ZCurveFitThreadTest, DestroyingTheBundleDuringAFitIsClean)
{
    // While an evaluation is held on the worker: it is let go once the destruction has begun.
    HeldLineFunction line;
    std::atomic<bool> going { false };
    auto held = std::make_unique<ObservedCurveFitBundle>(going);
    ASSERT_TRUE(StartHeldFit(line, *held));
    std::thread releaser([&] {
        WaitWithoutEvents([&] { return going.load(); });
        line.Release();
    });
    held.reset();
    releaser.join();
    EXPECT_EQ(mSource.BundleDataChanged.HandlerCount(), 0);

    // While the minimiser works through many points.
    ExponentialFunc exponential;
    mSource.Clear();
    for (int i = 0; i < 20000; ++i)
        mSource.Append(i * 1e-3, 1.0 + 3.0 * std::exp(-0.8 * i * 1e-3));
    QVector<ZCurveFitParameter> start = FitValues({ 0.0, 1.0, -0.1, 0.0, M_E });
    start[3].mLocked = start[4].mLocked = true;
    auto busy = std::make_unique<ZDataBundleCurveFit>(nullptr);
    CurveFitEventLog log(*busy);
    busy->SetSourceBundle(&mSource);
    busy->SetFitFunction(&exponential);
    busy->SetParameters(start);
    busy->StartFit();
    EXPECT_TRUE(busy->IsFitRunning());
    busy.reset();
    EXPECT_EQ(mSource.BundleDataChanged.HandlerCount(), 0);
    // Nothing posted by the fit reaches the bundle that has gone.
    HandOutPostedEvents();
    EXPECT_TRUE(log.mLines.isEmpty());
}

namespace {
// Two measurements of a repository and a two-column bundle over them, rows paired by index, as a
// graph's series would have them; the fit follows the bundle while values arrive.
class ZCurveFitLiveTest : public CurveFitTest
{
protected:
    void SetUp() override
    {
        CurveFitTest::SetUp();
        mXSource = Register(1007, "time");
        mYSource = Register(1007, "position");
        mSeries = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        ASSERT_NE(mSeries, nullptr);
        mSeries->SetAlignmentMode(1);
        mXRun = Run(*mXSource);
        mYRun = Run(*mYSource);
    }
    void TearDown() override
    {
        mLog.reset();
        mRepository->DeleteBundle(mFit);
        mFit = nullptr;
        mRepository->DeleteBundle(mSeries);
        CurveFitTest::TearDown();
    }
    ZDataSet* Run(WatchedMeasurement& source)
    {
        QUuid made;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        source.CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, 0.0, false);
        source.CreateDataSet(made, 1, 1, QUuid::createUuid(), QStringLiteral("run"), ZDataSet::IndVarTime,
            false, independent, dependent, 0.0);
        ZDataToken token = source.GetDataToken();
        token.SetDataSetID(made);
        mTokens.append(token);
        return source.GetDataSet(made);
    }
    void Record(int first, int count)
    {
        for (int i = first; i < first + count; ++i) {
            const double t = i * 0.01;
            mXRun->AppendValue(ZDataValue::MakeSet(t), ZDataValue::MakeSet(t), ZDataSet::EditPolicy::Forced);
            mYRun->AppendValue(
                ZDataValue::MakeSet(t), ZDataValue::MakeSet(0.5 + 4.0 * t), ZDataSet::EditPolicy::Forced);
        }
    }

    WatchedMeasurement* mXSource = nullptr;
    WatchedMeasurement* mYSource = nullptr;
    ZDataSet* mXRun = nullptr;
    ZDataSet* mYRun = nullptr;
    QList<ZDataToken> mTokens;
    ZData::IDataBundle2D* mSeries = nullptr;
};
} // namespace

TEST_F(ZCurveFitLiveTest, AFitFollowsALiveTwoColumnBundle)
{
    Record(0, 20);
    mSeries->SetInput(0, mTokens[0]);
    mSeries->SetInput(1, mTokens[1]);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return mSeries->GetNumberOfRows() == 20; }));
    auto line = CreateCurveFitFunction(ZData::IDataCurveFitFunction::Polynomial);
    line->SetTermCount(2);
    mFit->SetSourceBundle(mSeries);
    mFit->SetFitFunction(line.get());
    mFit->SetParameters(FitValues({ 0.0, 0.0 }));
    mFit->StartFit();
    ASSERT_TRUE(mLog->WaitForCompletions(1));
    EXPECT_EQ(mLog->mLines, QStringList({ "progress 0 0", "changed 10" }));
    EXPECT_EQ(mFit->GetSourceBundleId(), mSeries->GetEUID());
    ZDataValue y;
    ASSERT_EQ(mFit->GetDependentValueAt(ZDataValue::MakeSet(0.1), y), 0);
    EXPECT_NEAR(y.GetValue(), 0.9, 1e-9);

    // Values arrive: the bundle aligns them and the fit starts again by itself.
    Record(20, 30);
    ASSERT_TRUE(
        WaitHandingOutEvents([&] { return mSeries->GetNumberOfRows() == 50 && !mFit->IsFitRunning(); }));
    ASSERT_TRUE(WaitHandingOutEvents([&] { return mLog->mCompletions >= 2; }));
    EXPECT_EQ(mFit->GetFitStatus(), 0);
    ASSERT_EQ(mFit->GetDependentValueAt(ZDataValue::MakeSet(2.0), y), 0);
    EXPECT_NEAR(y.GetValue(), 8.5, 1e-9);
}

namespace {
// Fits of a formula typed into the calculator, linear in its parameters (solved directly): a·sin(x) + b
// over points of 0.5·sin(x) + 2.
class TypedFormulaFitTest : public CurveFitTest
{
protected:
    void SetUp() override
    {
        CurveFitTest::SetUp();
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        mCounting
            = std::make_unique<CountingFitExpressions>(ZCalcManager::Instance()->GetCalculationServices());
        mRepository->SetCalculationServices(mCounting.get());
    }
    void TearDown() override
    {
        mFormula.reset();
        mRepository->SetCalculationServices(nullptr);
        mCounting.reset();
        ZCalcManager::DestroyInstance();
        CurveFitTest::TearDown();
    }
    static ZCalcParserLib::IUserCurveFitExpressionAccess* Access(UserCurveFitFunction& function)
    {
        return ZCalcManager::Instance()->ToUserCurveFitExpressionAccess(
            CountingFitExpressions::RealOf(function.GetExpression()));
    }
    // The formula as the fit editor sets it, x its independent variable, a fit of its own started over
    // that many points, and the fit in its solve: past its gathering (every row read), the formula
    // evaluated.
    std::unique_ptr<ZDataBundleCurveFit> StartInItsSolve(int rows)
    {
        mFormula = CreateUserCurveFitFunction();
        ZCalcParserLib::IUserCurveFitExpressionAccess* access = Access(*mFormula);
        EXPECT_NE(access, nullptr);
        if (!access)
            return nullptr;
        access->SetExpression(QStringLiteral("a*sin(x)+b"));
        access->SetIndependentVariable(QStringLiteral("x"));
        QStringList names;
        access->GetParameterNames(true, names);
        QVector<ZCurveFitParameter> start;
        for (const QString& name : names) {
            ZCurveFitParameter record;
            record.mValue = 1.0;
            record.mLocked = name == QLatin1String("x");
            start.append(record);
        }
        mSource.Clear();
        for (int i = 0; i < rows; ++i)
            mSource.Append(i * 1e-3, 2.0 + 0.5 * std::sin(i * 1e-3) + (i % 2 ? 1e-3 : -1e-3));
        mSource.mRowsRead = 0;
        mCounting->mEvaluations = 0;
        auto fit = std::make_unique<ZDataBundleCurveFit>(nullptr);
        fit->SetSourceBundle(&mSource);
        fit->SetFitFunction(mFormula.get());
        fit->SetParameters(start);
        fit->StartFit();
        EXPECT_TRUE(WaitWithoutEvents(
            [&] { return mSource.mRowsRead.load() >= rows && mCounting->mEvaluations.load() > 0; }, 60000))
            << "the fit did not begin its solve";
        return fit;
    }
    double ValueOf(ZDataBundleCurveFit& fit, const QString& name)
    {
        QStringList names;
        Access(*mFormula)->GetParameterNames(true, names);
        const QVector<ZCurveFitParameter> fitted = fit.GetParameters();
        const int index = names.indexOf(name);
        return index >= 0 && index < fitted.size() ? fitted[index].mValue : std::nan("");
    }

    std::unique_ptr<CountingFitExpressions> mCounting;
    std::unique_ptr<UserCurveFitFunction> mFormula;
};
} // namespace

// The fit's box removed while the worker solves, as the display item lets go of its fit: the fit
// cancelled, its model taken away and deleted, the bundle destroyed. None of it waits for the rest of
// the solve, which gives up at its next block of points; over more points than a fit holds its design
// for as well.
TEST_F(TypedFormulaFitTest, RemovingTheFitDuringItsSolveWaitsForNoSolve)
{
    for (const int rows : { 1000000, 1200000 }) {
        SCOPED_TRACE(rows);
        std::unique_ptr<ZDataBundleCurveFit> fit = StartInItsSolve(rows);
        ASSERT_NE(fit, nullptr);
        const qint64 removed = Timed([&] {
            fit->CancelFit();
            fit->SetFitFunction(nullptr);
            mFormula.reset();
            fit.reset();
        });
        RecordProperty(QStringLiteral("remove_ms_%1").arg(rows).toStdString(), int(removed));
        RecordProperty(
            QStringLiteral("evaluations_%1").arg(rows).toStdString(), int(mCounting->mEvaluations.load()));
        // A wait for the solve lasts seconds here; a loaded machine may take the call off its processor
        // for a few tens of milliseconds.
        EXPECT_LT(removed, 250) << "the removal waited for the solve";
        HandOutPostedEvents();
    }
}

// The typed formula edited while its fit runs, as the editor rebuilds it: the worker evaluates a formula
// of its own, and the fit ends with the values of the formula it started with.
TEST_F(TypedFormulaFitTest, EditingTheFormulaDuringItsFitLeavesTheFitTheFormulaItStartedWith)
{
    std::unique_ptr<ZDataBundleCurveFit> fit = StartInItsSolve(200000);
    ASSERT_NE(fit, nullptr);
    CurveFitEventLog log(*fit);
    for (int edit = 0; edit < 20 && fit->IsFitRunning(); ++edit) {
        Access(*mFormula)->SetExpression(edit % 2 ? QStringLiteral("c*x^2+d") : QStringLiteral("a*sin(x)+b"));
        Access(*mFormula)->SetIndependentVariable(QStringLiteral("x"));
    }
    Access(*mFormula)->SetExpression(QStringLiteral("a*sin(x)+b"));
    Access(*mFormula)->SetIndependentVariable(QStringLiteral("x"));
    ASSERT_TRUE(log.WaitForCompletions(1));
    EXPECT_EQ(fit->GetFitStatus(), 0);
    EXPECT_NEAR(ValueOf(*fit, QStringLiteral("a")), 0.5, 1e-4);
    EXPECT_NEAR(ValueOf(*fit, QStringLiteral("b")), 2.0, 1e-4);
    fit.reset();
    HandOutPostedEvents();
}
