/*
 * Records what a renderer aggregator tells its user as lines of text that a test can compare.
 * Adding an aggregator makes this object its user, and the aggregator's answers then arrive
 * through the two reporting methods, which format them into the shared log. The log is never
 * cleared here, so its lines stay in the order of the calls. Names have to be put into the hash
 * before an answer arrives, because they are looked up at that moment.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorUser.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The plot area's collector as a renderer aggregator sees it: it becomes the aggregator's user and
// writes every answer into a log ("nearest r2 row 4 distance 7", "ranges x 0..5 y -1..3 reason 2").
// Renderers are named through mNames; an unnamed one logs as "?".
class RecordingRenderSetCollector : public ITwoDimensionDataRenderAggregatorOwner,
                                    public ITwoDimensionDataRenderAggregatorUser
{
public:
    void AddManagedRenderSet(ZTwoDimensionDataRenderAggregator* aggregator) override
    {
        mManaged.append(aggregator);
        aggregator->SetUser(this);
    }
    void RemoveManagedRenderSet(ZTwoDimensionDataRenderAggregator* aggregator) override
    {
        // Takes out every entry of this pointer, so an aggregator added twice is gone after one
        // call. The line below is logged even if the list held none.
        mManaged.removeAll(aggregator);
        mLog << QStringLiteral("removed");
    }

    void NearestPointFound(ZTwoDimensionDataRender* renderer, const ZData::ZFindNearestPointEventArgs& point,
        int distance) override
    {
        // A null renderer is the answer that nothing was near; point and distance are then
        // ignored.
        if (!renderer) {
            mLog << QStringLiteral("nearest none");
            return;
        }
        mLog << QStringLiteral("nearest %1 row %2 distance %3")
                    .arg(mNames.value(renderer, QStringLiteral("?")))
                    .arg(point.mRow)
                    .arg(distance);
    }
    void RangesReported(const QList<ZPhysicalQuantity>& independent,
        const QList<ZPhysicalQuantity>& dependent, int reason) override
    {
        // The two-argument arg fills %1 and %2 in one pass, so neither text is searched for
        // markers of the other; the reason then takes the remaining %3.
        mLog << QStringLiteral("ranges x %1 y %2 reason %3")
                    .arg(Text(independent), Text(dependent))
                    .arg(reason);
    }

    static QString Text(const QList<ZPhysicalQuantity>& range)
    {
        // The size test comes first because it guards the two index accesses. An empty list, a
        // single bound or an unset bound all give "none"; set bounds 0 and 5 give "0..5".
        if (range.size() < 2 || !range[0].IsSet() || !range[1].IsSet())
            return QStringLiteral("none");
        return QStringLiteral("%1..%2").arg(range[0].GetValue()).arg(range[1].GetValue());
    }

    QList<ZTwoDimensionDataRenderAggregator*> mManaged;
    QHash<const ZTwoDimensionDataRender*, QString> mNames;
    QStringList mLog;
};
