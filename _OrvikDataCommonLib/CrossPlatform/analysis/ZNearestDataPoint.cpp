/*
 * Takes nearest-row requests on the home thread and leaves the scan to a worker thread.
 * FindNearest creates the worker on first use, gives it the current bundle and then the request,
 * and keeps the number the worker returns. An answer is brought home if needed, checked against
 * that number and raised as mNearestPointFound. The numbers have no lock, so they are touched on
 * the home thread only.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPoint.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPointThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZCallbackWithOutput1.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <cmath>

// Build the finder on the thread that will ask: that thread becomes home, and mContext lives on
// it, so calls queued to mContext run there.
ZNearestDataPoint::ZNearestDataPoint()
    : mHome(QThread::currentThread())
    , mContext(std::make_unique<QObject>())
{
}

ZNearestDataPoint::~ZNearestDataPoint()
{
    if (mBundle && mSubscribed)
        mBundle->BundleDataChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZNearestDataPoint::OnBundleDataChanged));
    // The callback points at this object and goes first. DeleteCallback takes the lock that Post
    // holds while invoking, so no answer comes from the worker after it; the reset then joins the
    // thread.
    if (mWorker) {
        mWorker->DeleteCallback();
        mWorker.reset();
    }
}

void ZNearestDataPoint::SetBundle(ZData::IDataBundle* bundle)
{
    if (bundle == mBundle)
        return;
    if (mBundle && mSubscribed)
        mBundle->BundleDataChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZNearestDataPoint::OnBundleDataChanged));
    // Cleared so that the next Attach adds the handler to the new bundle; the worker also gets its
    // bundle only there.
    mSubscribed = false;
    mBundle = bundle;
}

void ZNearestDataPoint::CreateWorker()
{
    mWorker = std::make_unique<ZNearestDataPointThread>();
    mWorker->start(QThread::InheritPriority);
    // The worker owns the callback. It can follow the start because the loop sleeps until a
    // request wakes it.
    mWorker->InstallCallback(MakeCallback(this, &ZNearestDataPoint::OnNearestPointFound));
}

void ZNearestDataPoint::Attach(ZNearestDataPointThread& worker)
{
    worker.SetBundle(mBundle);
    if (mBundle && !mSubscribed) {
        mBundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &ZNearestDataPoint::OnBundleDataChanged));
        mSubscribed = true;
    }
}

void ZNearestDataPoint::AttachBundle()
{
    if (mWorker)
        Attach(*mWorker);
}

void ZNearestDataPoint::Request(
    ZNearestDataPointThread& worker, double x, double y, double scaleX, double scaleY, bool flag)
{
    if (worker.IsQuitRequested() || worker.isFinished()) {
        // Stopped: the loop ends within a row, then runs again for this request.
        worker.wait();
        // Quit is cleared only after the wait, or the old loop could miss it and the wait would
        // not end. It must be clear before the start, as RunRequests returns at once when it is
        // set.
        worker.SetQuit(false);
        worker.start(QThread::InheritPriority);
    }
    // Answers are handled later on this same thread, so the number is stored before TakeAnswer
    // compares it, however fast the worker is.
    mRequestNumber = worker.StartSearch(x, y, scaleX, scaleY, flag);
}

void ZNearestDataPoint::FindNearest(double x, double y, double scaleX, double scaleY, bool requestFlag)
{
    if (!mWorker)
        CreateWorker();
    AttachBundle();
    Request(*mWorker, x, y, scaleX, scaleY, requestFlag);
}

void ZNearestDataPoint::Stop()
{
    if (mWorker)
        mWorker->Stop();
}

void ZNearestDataPoint::SetCancel(bool cancel)
{
    if (mWorker)
        mWorker->SetCancel(cancel);
}

void ZNearestDataPoint::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
{
    // SetCancel is virtual, so a derived finder cancels its own worker here.
    if (args.mChangeType == ZData::ChangeDeleted || args.mChangeType == ZData::ChangeFrameComplete)
        SetCancel(true);
}

bool ZNearestDataPoint::HasHomeQueue()
{
    return WinThreadWithMessageQueue::GetCurrentThreadQueue() != nullptr;
}

bool ZNearestDataPoint::SendHome(std::function<void()> call)
{
    // False means the caller is home and carries on; true means the call was queued and the caller
    // must return.
    if (QThread::currentThread() == mHome)
        return false;
    // Queued to an object the finder owns: a call still on its way when the finder goes is dropped.
    QMetaObject::invokeMethod(mContext.get(), std::move(call), Qt::QueuedConnection);
    return true;
}

bool ZNearestDataPoint::TakeAnswer(uint64_t requestNumber)
{
    // With requests 4 and 5 made, answer 4 is dropped, the first answer 5 is taken and a second 5
    // is dropped.
    if (requestNumber != mRequestNumber || requestNumber == mAnsweredNumber)
        return false;
    mAnsweredNumber = requestNumber;
    return true;
}

void ZNearestDataPoint::Fill(const NearestDataPointFoundArgs& args, ZData::ZFindNearestPointEventArgs& out)
{
    out.mFound = args.found;
    out.mRow = args.found ? args.index : -1;
    // The reverse of the worker's NumberOf, which reads an imaginary value as NaN.
    const auto value = [](double number) {
        return std::isnan(number) ? ZDataValue(ZDataValue::StateImaginary, number)
                                  : ZDataValue::MakeSet(number);
    };
    out.mX = args.found ? value(args.x) : ZDataValue();
    out.mY = args.found ? value(args.y) : ZDataValue();
    out.mRequestFlag = args.requestFlag;
    // Copied even when nothing was found; they may then hold a row stored by an earlier or
    // broken-off scan, so test mFound first.
    out.mPointX = args.x;
    out.mPointY = args.y;
    out.mSpareValue1 = args.spareValue1;
    out.mSpareValue2 = args.spareValue2;
    out.mHasLowerX = args.hasLowerX;
    out.mHasHigherX = args.hasHigherX;
}

void ZNearestDataPoint::OnNearestPointFound(NearestDataPointFoundArgs args)
{
    if (SendHome([this, args] { OnNearestPointFound(args); }))
        return;
    if (!TakeAnswer(args.requestNumber) || !mBundle)
        return;
    ZData::ZFindNearestPointEventArgs event;
    Fill(args, event);
    mNearestPointFound.Raise(*mBundle, event);
}
