#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include <QGraphicsRectItem>
#include <QPen>
#include <QStringList>

// A plot area as its render sets see it: a fixed data area, a behaviour for new runs, and a log of
// the notices it is given ("batch on", "new data set group 4", ...).
class TestPlotArea : public IRenderSetOwner
{
public:
    TestPlotArea()
        : mDataArea(0, 0, 400, 300)
    {
        // Without a pen the area's bounding rectangle is the rectangle itself.
        mDataArea.setPen(Qt::NoPen);
    }

    bool ShouldFollowNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs&) override
    {
        return mFollow;
    }
    void InputAdded(ZRenderSet*, const ZDataToken&) override { mLog << QStringLiteral("input added"); }
    void FirstInputAdded(ZRenderSet*, const ZDataToken&) override { mLog << QStringLiteral("first input"); }
    void RendererChanged(ZRenderSet*, ZTwoDimensionDataRender*) override { }
    void SetRendererBatch(ZRenderSet* renderSet, bool on) override
    {
        mLog << QStringLiteral("batch %1 shown %2")
                    .arg(on ? QStringLiteral("on") : QStringLiteral("off"))
                    .arg(renderSet->GetShownRendererCount());
    }
    void HandleNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs& args) override
    {
        mLog << QStringLiteral("new data set group %1").arg(args.mDataGroup);
    }
    void RelayRenderSetQuery(const ZDataToken&) override { mLog << QStringLiteral("query"); }
    void RendererCreated(const ZDataToken&, bool) override { }
    void InputRemoved(ZRenderSet*, const ZDataToken&) override { mLog << QStringLiteral("input removed"); }
    void InputSourceDeleted(ZRenderSet*, ZData::IDataSource*, const ZDataToken&) override
    {
        mLog << QStringLiteral("source deleted");
    }
    void InputSourceUndeleted(ZRenderSet*, ZData::IDataSource*, const ZDataToken&) override
    {
        mLog << QStringLiteral("source undeleted");
    }
    void RendererRemoved(ZRenderSet*, ZTwoDimensionDataRender*, bool) override
    {
        mLog << QStringLiteral("renderer removed");
    }
    void DataSetRemoved(ZRenderSet*, const ZDataToken&, bool) override
    {
        mLog << QStringLiteral("data set removed");
    }

    int GetBehaviorWhenNewDataSetAdded() const override { return mBehavior; }
    int GetAutoScalingBehaviorWhenNewDataSetAdded() const override { return mAutoScaling; }
    ZDataToken GetIndependentToken() const override { return mIndependentToken; }
    ZLinearAxis* GetIndependentAxis() const override { return nullptr; }
    QGraphicsItem* GetDataArea() const override { return const_cast<QGraphicsRectItem*>(&mDataArea); }
    ZDataRenderBasicProperties* GetBasicProperties() const override
    {
        return const_cast<ZDataRenderBasicProperties*>(&mBasicProperties);
    }

    int mBehavior = 1;
    int mAutoScaling = 0;
    bool mFollow = true;
    ZDataToken mIndependentToken;
    QGraphicsRectItem mDataArea;
    ZDataRenderBasicProperties mBasicProperties;
    QStringList mLog;
};
