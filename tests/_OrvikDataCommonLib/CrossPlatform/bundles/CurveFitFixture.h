#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/Waiting.h"
#include "tests/support/bundles/TableTestBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// The two-column source of a fit: rows held in memory, with a row count or a read that can be made to
// fail and x and y columns that can read clock time with a shift. Rows appended while a fit reads are
// guarded as a recording's bundle guards them.
class CurveFitSource : public TableTestBundle2D
{
public:
    CurveFitSource() { }
    void Append(double x, double y, uint32_t flags = 0)
    {
        std::lock_guard<std::recursive_mutex> lock(mRowsLock);
        TableTestBundle2D::Append(x, y, flags);
    }
    void Clear()
    {
        std::lock_guard<std::recursive_mutex> lock(mRowsLock);
        TableTestBundle2D::Clear();
    }
    QUuid GetEUID() override { return mId; }
    int GetNumberOfRows() override
    {
        std::lock_guard<std::recursive_mutex> lock(mRowsLock);
        return mRowCount ? *mRowCount : TableTestBundle2D::GetNumberOfRows();
    }
    int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override
    {
        std::lock_guard<std::recursive_mutex> lock(mRowsLock);
        ++mReads;
        if (first == 0) {
            ++mGatherings;
            mGatheringRows = GetNumberOfRows();
        }
        if (mFailReadFrom >= 0 && first >= mFailReadFrom)
            return ZData::NoDataConnection;
        const int code = TableTestBundle2D::GetRawDataRange2D(first, count, x, y);
        mRowsRead += code == 0 ? count : 0;
        return code;
    }
    bool IsInputClockTime(int input) override { return (input == 0 || input == 1) && mClockTime[input]; }
    bool HasChangesUnderWay() override { return mChangesUnderWay; }
    double GetInputErrorAtIndex(int input, int index, int side) override
    {
        ++(QThread::currentThread() == mMadeOn ? mErrorReadsHere : mErrorReadsElsewhere);
        return TableTestBundle2D::GetInputErrorAtIndex(input, index, side);
    }
    ZDataValue GetInputTimeShift(int input) override
    {
        return input == 0 || input == 1 ? mTimeShift[input] : ZDataValue();
    }
    // Tells the fit that the rows changed, as an alignment pass would.
    void RaiseDataChanged()
    {
        ZData::ZBundleDataChangedEventArgs args(0, GetNumberOfRows() - 1, GetNumberOfRows() - 1, 3, 1);
        BundleDataChanged.Raise(*this, args);
    }

    QUuid mId = QUuid::createUuid();
    const int* mRowCount = nullptr;
    int mFailReadFrom = -1;
    // Rows or marks said to be on their way, as while an alignment pass or a selection task waits.
    bool mChangesUnderWay = false;
    bool mClockTime[2] = { false, false };
    ZDataValue mTimeShift[2];
    std::atomic<int> mReads { 0 };
    // Rows handed out, on whichever thread read them: once every row is read, a fit is past gathering.
    std::atomic<int> mRowsRead { 0 };
    // Gatherings begun (each reads row 0 first).
    std::atomic<int> mGatherings { 0 };
    // The rows the source held when the last gathering began.
    std::atomic<int> mGatheringRows { 0 };
    // The error reads on the thread that made the source and on any other.
    QThread* const mMadeOn = QThread::currentThread();
    std::atomic<int> mErrorReadsHere { 0 };
    std::atomic<int> mErrorReadsElsewhere { 0 };

private:
    std::recursive_mutex mRowsLock;
};

// Points x = 0, 1, ... on the line, y alternately below and above it by the noise.
inline void FillLine(CurveFitSource& source, int count, double intercept, double slope, double noise = 0.0)
{
    for (int i = 0; i < count; ++i)
        source.Append(i, intercept + slope * i + (i % 2 ? noise : -noise));
}

// y = p0 + p1·x as a model of its own kind, so that the minimiser fits it; its evaluations can be held
// on the worker until the test lets them go.
class HeldLineFunction : public ZData::IDataCurveFitFunction
{
public:
    int GetType() const override { return User; }
    int GetParameterCount() const override { return 2; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override
    {
        ++mEvaluations;
        std::unique_lock<std::mutex> lock(mMutex);
        if (mHold) {
            mHeld = true;
            mChanged.notify_all();
            mChanged.wait(lock, [this] { return !mHold; });
        }
        return p.size() < 2 ? std::numeric_limits<double>::quiet_NaN() : p[0].mValue + p[1].mValue * x;
    }
    void Hold()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mHold = true;
        mHeld = false;
    }
    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, std::chrono::seconds(10), [this] { return mHeld; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mHold = false;
        mChanged.notify_all();
    }

    mutable std::atomic<int> mEvaluations { 0 };

private:
    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    mutable bool mHold = false;
    mutable bool mHeld = false;
};

// What a curve-fit bundle told, in order: "progress <status> <evaluations>" and "changed <reason>".
class CurveFitEventLog : public ZEventHandlerHost
{
public:
    explicit CurveFitEventLog(ZData::IDataBundleCurveFit& fit)
    {
        fit.CurveFitBundleProgress.AddHandler(ZTwoArgDelegate(this, &CurveFitEventLog::OnProgress));
        fit.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &CurveFitEventLog::OnChanged));
    }
    void OnProgress(ZData::IDataBundleCurveFit&, ZData::ZCurveFitBundleProgressEventArgs& args)
    {
        mLines << QStringLiteral("progress %1 %2").arg(args.mStatus).arg(args.mProgress);
        mEvaluations = args.mProgress;
    }
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        mLines << QStringLiteral("changed %1").arg(args.mReason);
        ++mCompletions;
        if (mOnCompleted)
            mOnCompleted();
    }
    // Hands out posted work until a fit has ended.
    bool WaitForCompletions(int completions, int timeoutMs = 10000)
    {
        return WaitHandingOutEvents([&] { return mCompletions >= completions; }, timeoutMs);
    }

    QStringList mLines;
    int mCompletions = 0;
    int mEvaluations = -1;
    std::function<void()> mOnCompleted;
};

// A repository, the main thread's message queue (the fit's notifications come back through it) and
// a curve-fit bundle made by the repository with a source of its own.
class CurveFitTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
        mFit = dynamic_cast<ZData::IDataBundleCurveFit*>(mRepository->CreateBundleCurveFit(nullptr));
        ASSERT_NE(mFit, nullptr);
        mLog = std::make_unique<CurveFitEventLog>(*mFit);
    }
    void TearDown() override
    {
        mLog.reset();
        if (mFit)
            mRepository->DeleteBundle(mFit);
        HandOutPostedEvents();
        RepositoryTest::TearDown();
    }
    // Starts a fit of the source with the function and parameters and waits for its end: a sine over a
    // 30 s run at the sound's rate takes seconds in a sanitized build on a busy two-processor machine.
    bool Fit(ZData::IDataCurveFitFunction& function, const QVector<ZCurveFitParameter>& parameters)
    {
        mFit->SetSourceBundle(&mSource);
        mFit->SetFitFunction(&function);
        mFit->SetParameters(parameters);
        const int before = mLog->mCompletions;
        mFit->StartFit();
        return mLog->WaitForCompletions(before + 1, 60000);
    }

    WinThreadWithMessageQueue mMainQueue;
    CurveFitSource mSource;
    ZData::IDataBundleCurveFit* mFit = nullptr;
    std::unique_ptr<CurveFitEventLog> mLog;
};
