#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QPointF>

class ZTwoDimensionDataRender;
class ZTwoDimensionDataRenderAggregator;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class ZDataBundleDeletedEventArgs;
class ZDataStatsEventArgs;
class ZFindNearestPointEventArgs;
}

// The renderer aggregator's record of one renderer: asks the renderer's bundle for statistics and
// nearest points and hands the answers to the aggregator. Each question carries the aggregator's
// request number; an answer arriving for another number is dropped, so a late answer never counts
// for a newer request. Owned by the aggregator; main thread only.
class ZManagedDataRenderer : public ZEventHandlerHost
{
public:
    ZManagedDataRenderer(ZTwoDimensionDataRenderAggregator* aggregator, ZTwoDimensionDataRender* renderer);
    ~ZManagedDataRenderer() override;
    ZManagedDataRenderer(const ZManagedDataRenderer&) = delete;
    ZManagedDataRenderer& operator=(const ZManagedDataRenderer&) = delete;

    ZTwoDimensionDataRender* GetRenderer() const { return mRenderer; }
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }
    bool IsRendererVisible() const;

    // Range question of request number `request`; answers at once when the bundle has both statistics.
    void StartRangeQuery(int request);
    // Reads what the statistics still awaited would give from the bundle's rows now (a page printing
    // cannot wait for them): a range awaited for the current request is answered, a record waiting for
    // its run's values has the request made again. Only for a run no longer recording, whatever its
    // length (the print reads every row to draw it anyway); false when it answered nothing.
    bool AnswerFromRows();
    // Both statistics are complete.
    bool HasRanges() const;
    // Both statistics are complete and span values: a run that is still empty has none to give.
    bool HoldsValues() const;
    int GetRangeRequest() const { return mRangeRequest; }
    bool IsRangePending() const { return mRangePending; }
    bool IsAwaitingValues() const { return mAwaitingValues; }
    // The input's statistics count values from a lowest to a higher highest.
    bool SpansValues(int input) const;
    // Answered with a single value of an input (a range the axis then makes up): the record listens
    // until that input's values span a range.
    bool IsAwaitingSpread() const { return mAwaitingSpread[0] || mAwaitingSpread[1]; }
    // Answered with statistics counted before rows its bundle then held (a pass that began before the
    // last typed row): the record listens until its statistics count them, and has the ranges asked
    // again should they find values outside the answer.
    bool IsAwaitingRows() const { return mAwaitingRows; }
    // Minimum and maximum of each input after completion; empty before.
    const QList<ZPhysicalQuantity>& GetIndependentValues() const { return mIndependentValues; }
    const QList<ZPhysicalQuantity>& GetDependentValues() const { return mDependentValues; }

    // Nearest-point question of request number `request` for a scene position.
    void StartNearestSearch(const QPointF& scenePosition, int request);
    int GetNearestRequest() const { return mNearestRequest; }
    bool IsNearestPending() const { return mNearestPending; }
    QPointF GetLocalPosition() const { return mLocalPosition; }
    double GetRequestIndependentValue() const { return mRequestIndependent; }
    double GetRequestDependentValue() const { return mRequestDependent; }
    double GetScaleRatio() const { return mScaleRatio; }

    // Stops waiting for either answer; nothing further reaches the aggregator.
    void Abandon();

private:
    void OnDataStatsChanged(ZData::IDataBundle& bundle, ZData::ZDataStatsEventArgs& args);
    void OnNearestPointFound(ZData::IDataBundle& bundle, ZData::ZFindNearestPointEventArgs& args);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    void Subscribe(bool stats, bool on);
    // Statistics of a run still recording are never complete; the values they have counted so far
    // are told to the aggregator.
    void TellRecordingValues(const ZStatisticsRecord& record);
    void CompleteRanges();
    // The input's statistics have counted the rows the bundle holds; true where they do not tell.
    bool CountsEveryRow(int input) const;
    // A complete record of an input that counts more rows than the answer did: whether it finds a value
    // outside the answer's range. The answer then stands for the rows counted.
    bool FindsValuesOutsideTheAnswer(const ZStatisticsRecord& record);
    // Stops listening once neither a spread nor rows are awaited.
    void ListenWhileAwaited();
    bool ReadExtremesOfRows(ZStatisticsRecord& independent, ZStatisticsRecord& dependent);
    double Distance(const ZData::ZFindNearestPointEventArgs& args, bool& found) const;

    ZTwoDimensionDataRenderAggregator* mAggregator = nullptr;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    ZData::IDataBundle2D* mBundle = nullptr;
    QPointF mLocalPosition;
    ZStatisticsRecord mIndependentStatistics;
    ZStatisticsRecord mDependentStatistics;
    QList<ZPhysicalQuantity> mIndependentValues;
    QList<ZPhysicalQuantity> mDependentValues;
    bool mNearestPending = false;
    bool mRangePending = false;
    // Answered while its run was empty: the record keeps listening and tells the aggregator once its
    // run's values are in.
    bool mAwaitingValues = false;
    bool mAwaitingSpread[2] = { false, false };
    bool mAwaitingRows = false;
    // Of each input at the answer, for the rows awaited: the rows counted and the extremes.
    double mAnsweredRows[2] = { 0.0, 0.0 };
    double mAnsweredMinimum[2] = { 0.0, 0.0 };
    double mAnsweredMaximum[2] = { 0.0, 0.0 };
    int mNearestRequest = 0;
    int mRangeRequest = 0;
    double mRequestIndependent = 0.0;
    double mRequestDependent = 0.0;
    double mScaleRatio = 1.0;
};
