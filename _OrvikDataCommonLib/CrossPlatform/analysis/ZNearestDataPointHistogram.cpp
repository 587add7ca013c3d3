/*
 * Runs the base's request and answer steps with a histogram worker in place of the base's own,
 * which is never created here. Each operation that reaches a worker is therefore overridden to use
 * mHistogramWorker. Answers pass the same SendHome, TakeAnswer and Fill, and a first-series hit
 * then has its y replaced by the bar's count.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPointHistogram.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPointHistogramThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZCallbackWithOutput1.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <limits>

ZNearestDataPointHistogram::ZNearestDataPointHistogram() = default;

ZNearestDataPointHistogram::~ZNearestDataPointHistogram()
{
    // Done here because the callback calls a handler of this class; the base destructor knows only
    // its own worker.
    if (mHistogramWorker) {
        mHistogramWorker->DeleteHistogramCallback();
        mHistogramWorker.reset();
    }
}

void ZNearestDataPointHistogram::CreateWorker()
{
    mHistogramWorker = std::make_unique<ZNearestDataPointHistogramThread>();
    mHistogramWorker->start(QThread::InheritPriority);
    mHistogramWorker->InstallHistogramCallback(
        MakeCallback(this, &ZNearestDataPointHistogram::OnNearestPointFound));
}

void ZNearestDataPointHistogram::AttachBundle()
{
    if (mHistogramWorker)
        Attach(*mHistogramWorker);
}

void ZNearestDataPointHistogram::FindNearest(
    double x, double y, double scaleX, double scaleY, bool requestFlag)
{
    if (!mHistogramWorker)
        CreateWorker();
    AttachBundle();
    Request(*mHistogramWorker, x, y, scaleX, scaleY, requestFlag);
}

void ZNearestDataPointHistogram::Stop()
{
    if (mHistogramWorker)
        mHistogramWorker->Stop();
}

void ZNearestDataPointHistogram::SetCancel(bool cancel)
{
    if (mHistogramWorker)
        mHistogramWorker->SetCancel(cancel);
}

void ZNearestDataPointHistogram::OnNearestPointFound(HistogramNearestDataPointFoundArgs args)
{
    if (SendHome([this, args] { OnNearestPointFound(args); }))
        return;
    if (!TakeAnswer(args.requestNumber) || !mBundle)
        return;
    ZData::ZFindNearestPointEventArgs event;
    Fill(args, event);
    // The bar scan does not look for lower or higher neighbours.
    event.mHasLowerX = false;
    event.mHasHigherX = false;
    auto* histogram = dynamic_cast<ZData::IDataBundleHistogram*>(mBundle);
    // The hit flag can be true with nothing found, when the index is a leftover, so found is
    // tested too. The cast is checked because the bundle may have been changed since the request.
    if (args.found && args.primarySeriesHit && histogram) {
        ZDataValue position;
        ZDataValue count;
        histogram->GetBinCountAtIndex(args.index, position, count);
        // Only mY changes: for a bar scanned at y 12 with count 5, mY becomes 5 while mPointY
        // stays 12. An imaginary count goes out as NaN, without the number it carried.
        event.mY = count.GetState() == ZDataValue::StateImaginary
            ? ZDataValue(ZDataValue::StateImaginary, std::numeric_limits<double>::quiet_NaN())
            : count;
    }
    mNearestPointFound.Raise(*mBundle, event);
}
