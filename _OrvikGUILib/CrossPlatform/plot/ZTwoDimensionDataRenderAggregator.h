#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QList>
#include <QPointF>

class ITwoDimensionDataRenderAggregatorOwner;
class ITwoDimensionDataRenderAggregatorUser;
class QGraphicsSceneHoverEvent;
class ZManagedDataRenderer;
class ZRenderSet;
class ZTwoDimensionDataRender;

// Gathers the data extents and the nearest point over the shown renderers of one render set. The
// bundles answer later, through their events; the aggregator counts the answers of the current request
// and reports one combined answer to its user when the last one is in. Requests are numbered: an answer
// of an older request neither counts for nor disturbs a newer one. Made and owned by the render set;
// main thread only.
class ZTwoDimensionDataRenderAggregator
{
public:
    // Registers with the owner, which hands back the user through SetUser. No owner: nothing reported.
    ZTwoDimensionDataRenderAggregator(ZRenderSet* renderSet, ITwoDimensionDataRenderAggregatorOwner* owner);
    virtual ~ZTwoDimensionDataRenderAggregator();
    ZTwoDimensionDataRenderAggregator(const ZTwoDimensionDataRenderAggregator&) = delete;
    ZTwoDimensionDataRenderAggregator& operator=(const ZTwoDimensionDataRenderAggregator&) = delete;

    // A renderer being shown: one record per renderer; a hidden record comes back to the end.
    void AddRenderer(ZTwoDimensionDataRender* renderer);
    // A renderer going away: its record is deleted.
    void RemoveRenderer(ZTwoDimensionDataRender* renderer);
    // A renderer being hidden: its record waits among the hidden ones and is neither asked nor awaited.
    void HideRenderer(ZTwoDimensionDataRender* renderer);

    // Range request; reason 0 to 2 goes back with the answer.
    void RecomputeRanges(int reason);
    void FindNearestPoint(QGraphicsSceneHoverEvent* event);
    // Over all renderers, or only the given one; the point is rounded to whole pixels first.
    void FindNearestPointAt(const QPointF& scenePoint, ZTwoDimensionDataRender* renderer);

    ZRenderSet* GetRenderSet() const { return mRenderSet; }
    ITwoDimensionDataRenderAggregatorOwner* GetOwner() const { return mOwner; }
    // Leaves the old owner, which lets go of its user, and registers with the new one.
    void SetOwner(ITwoDimensionDataRenderAggregatorOwner* owner);
    ITwoDimensionDataRenderAggregatorUser* GetUser() const { return mUser; }
    void SetUser(ITwoDimensionDataRenderAggregatorUser* user) { mUser = user; }

    const QList<ZManagedDataRenderer*>& GetManagedRecords() const { return mManaged; }
    const QList<ZManagedDataRenderer*>& GetHiddenRecords() const { return mHidden; }
    // Entry 0 the minimum, entry 1 the maximum; empty until a record reported values.
    const QList<ZPhysicalQuantity>& GetIndependentRange() const { return mIndependentRange; }
    const QList<ZPhysicalQuantity>& GetDependentRange() const { return mDependentRange; }
    // The dependent range holds values spanning it, not only one made up around a single value.
    bool DependentRangeSpans() const { return mDependentSpans; }
    const QList<ZPhysicalQuantity>& GetIndependentMinima() const { return mIndependentMinima; }
    const QList<ZPhysicalQuantity>& GetIndependentMaxima() const { return mIndependentMaxima; }
    const QList<ZPhysicalQuantity>& GetDependentMinima() const { return mDependentMinima; }
    const QList<ZPhysicalQuantity>& GetDependentMaxima() const { return mDependentMaxima; }
    int GetPendingRanges() const { return mPendingRanges; }
    int GetPendingNearest() const { return mPendingNearest; }
    int GetRangeRequest() const { return mRangeRequest; }
    int GetNearestRequest() const { return mNearestRequest; }
    QPointF GetRequestPosition() const { return mRequestPosition; }

    // From the records: an answer of the current request.
    void RangesAnswered(ZManagedDataRenderer* record);
    // The current request follows a change of the shown data (reason 2), as a run added does.
    bool FollowsShownData() const { return mRangeReason == FollowReason; }
    // A record answered while its run was empty now holds values: the ranges are asked for again.
    void ValuesArrived(ZManagedDataRenderer* record);
    // A record answered with a single value of an input now counts values spanning a range: the ranges
    // are asked again as for arrived values, but the answer fits the axes, which only held a range made
    // up around that value.
    void SpreadArrived(ZManagedDataRenderer* record);
    // A record answered with statistics counted before rows its bundle then held now counts values
    // outside that answer, which the axes were fitted to after those rows had grown them: the ranges are
    // asked again as after a change of the shown data, whatever the request was; an answer that only
    // widens the axes widens them again.
    void MissedRowsCounted(ZManagedDataRenderer* record);
    // The current request is that one, made after the values of an empty run arrived.
    bool AsksForArrivedValues() const { return mArrivedValuesRequest == mRangeRequest; }
    // A shown record's run still records and its passes have counted values from low to high so far.
    void RecordingValuesCounted(ZManagedDataRenderer* record, double minimum, double maximum);
    // The records whose statistics are still awaited answer from their rows at once (while a page
    // prints), so that the ranges are reported now rather than when the statistics come.
    void AnswerRangesFromRows();
    static constexpr int FollowReason = 2;
    void NearestAnswered(
        ZManagedDataRenderer* record, const ZData::ZFindNearestPointEventArgs* point, double distance);

private:
    ZManagedDataRenderer* FindRecord(
        const QList<ZManagedDataRenderer*>& records, ZTwoDimensionDataRender* renderer) const;
    void StartNearest(const QPointF& scenePoint, ZTwoDimensionDataRender* renderer);
    // A record leaving the managed list stops being awaited by the current requests.
    void Release(ZManagedDataRenderer* record);
    void Merge(const ZManagedDataRenderer* record);
    void ReportRanges();
    void ReportNearest();

    ZRenderSet* mRenderSet = nullptr;
    ITwoDimensionDataRenderAggregatorOwner* mOwner = nullptr;
    ITwoDimensionDataRenderAggregatorUser* mUser = nullptr;
    QList<ZManagedDataRenderer*> mManaged;
    QList<ZManagedDataRenderer*> mHidden;
    int mRangeReason = 0;
    bool mDependentSpans = true;
    QList<ZPhysicalQuantity> mIndependentRange;
    QList<ZPhysicalQuantity> mDependentRange;
    QList<ZPhysicalQuantity> mIndependentMinima;
    QList<ZPhysicalQuantity> mIndependentMaxima;
    QList<ZPhysicalQuantity> mDependentMinima;
    QList<ZPhysicalQuantity> mDependentMaxima;
    int mPendingRanges = 0;
    int mPendingNearest = 0;
    int mRangeRequest = 0;
    int mArrivedValuesRequest = -1;
    int mNearestRequest = 0;
    QPointF mRequestPosition;
    int mBestDistance = 0;
    ZTwoDimensionDataRender* mBestRenderer = nullptr;
    ZData::ZFindNearestPointEventArgs mBestPoint;
};
