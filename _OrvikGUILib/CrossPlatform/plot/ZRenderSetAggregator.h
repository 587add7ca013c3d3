#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorUser.h"

#include <QList>
#include <QPointF>

class IRenderSetAggregatorOwner;
class QGraphicsSceneHoverEvent;

// Asks the renderer aggregators of all render sets of a plot area the same question at once (the
// nearest point, or the data ranges), waits for every answer and hands one combined result to the
// requester. One request of each kind at a time: a new one restarts the count, and the renderer
// aggregators drop the answers of their older requests, so none counts against the newer one. A
// render set's own range request (reason 2) goes back to that render set alone.
// Main thread only; the answers arrive later, when the bundles' searches have finished.
class ZRenderSetAggregator : public ITwoDimensionDataRenderAggregatorOwner
{
public:
    // One render set's renderer aggregator, as seen from here.
    class ZManagedRenderSet : public ITwoDimensionDataRenderAggregatorUser
    {
    public:
        ZManagedRenderSet(ZRenderSetAggregator* aggregator, ZTwoDimensionDataRenderAggregator* managed);
        ~ZManagedRenderSet() override;

        void NearestPointFound(ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point,
            int distance) override;
        void RangesReported(const QList<ZPhysicalQuantity>& independent,
            const QList<ZPhysicalQuantity>& dependent, int reason) override;

        ZTwoDimensionDataRenderAggregator* GetManaged() const { return mManaged; }
        bool IsNearestPending() const { return mNearestPending; }
        bool IsRangePending() const { return mRangePending; }
        int GetLastDistance() const { return mLastDistance; }

    private:
        friend class ZRenderSetAggregator;

        ZRenderSetAggregator* mAggregator;
        ZTwoDimensionDataRenderAggregator* mManaged;
        bool mNearestPending = false;
        bool mRangePending = false;
        QList<ZPhysicalQuantity> mLastIndependent;
        QList<ZPhysicalQuantity> mLastDependent;
        ZTwoDimensionDataRender* mLastItem = nullptr;
        ZData::ZFindNearestPointEventArgs mLastPoint;
        int mLastDistance = 0;
    };

    explicit ZRenderSetAggregator(IRenderSetAggregatorOwner* owner);
    ~ZRenderSetAggregator() override;
    ZRenderSetAggregator(const ZRenderSetAggregator&) = delete;
    ZRenderSetAggregator& operator=(const ZRenderSetAggregator&) = delete;

    // The entry goes to the front of the list and becomes the object's user.
    void AddManagedRenderSet(ZTwoDimensionDataRenderAggregator* managed) override;
    void RemoveManagedRenderSet(ZTwoDimensionDataRenderAggregator* managed) override;

    // Scaling to fit passes reason 1.
    void BeginCollectDataRanges(int reason, IRenderSetAggregatorOwner* receiver);
    void BeginFindNearestToHover(QGraphicsSceneHoverEvent* event, IRenderSetAggregatorOwner* receiver);
    // A null renderer searches all; a renderer restricts each render set's search to it.
    void BeginFindNearestAt(
        const QPointF& scenePosition, IRenderSetAggregatorOwner* receiver, ZTwoDimensionDataRender* renderer);
    void SetOwner(IRenderSetAggregatorOwner* owner) { mOwner = owner; }
    // A receiver that goes away before its answer arrives is not called.
    void ForgetReceiver(IRenderSetAggregatorOwner* receiver)
    {
        if (mReceiver == receiver)
            mReceiver = nullptr;
    }

    IRenderSetAggregatorOwner* GetOwner() const { return mOwner; }
    IRenderSetAggregatorOwner* GetReceiver() const { return mReceiver; }
    const QList<ZManagedRenderSet*>& GetManaged() const { return mManaged; }
    const QList<ZPhysicalQuantity>& GetIndependentRange() const { return mIndependentRange; }
    const QList<ZPhysicalQuantity>& GetDependentRange() const { return mDependentRange; }
    int GetPendingRanges() const { return mPendingRanges; }
    int GetPendingNearest() const { return mPendingNearest; }
    int GetRangeReason() const { return mRangeReason; }
    ZTwoDimensionDataRender* GetBestItem() const { return mBestItem; }
    int GetBestDistance() const { return mBestDistance; }
    const ZData::ZFindNearestPointEventArgs& GetBestPoint() const { return mBestPoint; }

private:
    // Entries are asked from a copy: an answer given inside the loop may change the list.
    template <typename Ask> void BeginNearest(IRenderSetAggregatorOwner* receiver, Ask ask);
    void NearestAnswered(ZManagedRenderSet* entry, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance);
    void RangesAnswered(ZManagedRenderSet* entry, const QList<ZPhysicalQuantity>& independent,
        const QList<ZPhysicalQuantity>& dependent);
    bool AnyNearestPending() const;
    bool AnyRangePending() const;
    void DeliverNearest();
    // A renderer that answered early may have gone while the others were searching.
    bool IsStillManaged(const ZTwoDimensionDataRender* item) const;

    IRenderSetAggregatorOwner* mOwner;
    int mRangeReason = 0;
    QList<ZManagedRenderSet*> mManaged;
    int mPendingRanges = 0;
    int mPendingNearest = 0;
    QList<ZPhysicalQuantity> mIndependentRange;
    QList<ZPhysicalQuantity> mDependentRange;
    int mBestDistance = 0;
    ZTwoDimensionDataRender* mBestItem = nullptr;
    ZData::ZFindNearestPointEventArgs mBestPoint;
    IRenderSetAggregatorOwner* mReceiver = nullptr;
};
