#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPoint.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

ZNearestDataPoint& ZDataBundle2D::NearestPointFinder()
{
    if (!mNearestPointFinder) {
        mNearestPointFinder = std::make_unique<ZNearestDataPoint>();
        mNearestPointFinder->mNearestPointFound.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundle2D::OnNearestPointAnswer));
    }
    return *mNearestPointFinder;
}

void ZDataBundle2D::DropNearestPointFinder()
{
    if (!mNearestPointFinder)
        return;
    mNearestPointFinder->mNearestPointFound.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataBundle2D::OnNearestPointAnswer));
    mNearestPointFinder->Stop();
    mNearestPointFinder.reset();
}

void ZDataBundle2D::FindNearestPoint(double x, double y, double third, double scaleRatio, bool flag)
{
    ZNearestDataPoint& finder = NearestPointFinder();
    finder.SetBundle(GetDataBundle());
    finder.FindNearest(x, y, third, scaleRatio, flag);
}

void ZDataBundle2D::CancelFindNearestPoint()
{
    // A cancel breaks the running search off; the worker stays for the next request.
    NearestPointFinder().SetCancel(true);
}

void ZDataBundle2D::OnNearestPointAnswer(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args)
{
    if (args.mFound)
        args.mDataSetId = GetInputToken(1).GetDataSetID();
    ZData::IDataBundle& self = *this;
    NearestPointFound.Raise(self, args);
}
