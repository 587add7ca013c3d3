#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QUuid>

// A curve-fit item that notes the input changes it is told of ("begin {renderer id}").
class RecordingCurveFitItem : public ZCurveFitDisplayItem
{
public:
    using ZCurveFitDisplayItem::ZCurveFitDisplayItem;
    void InputChange(const QUuid& rendererId, bool begin) override
    {
        mInputChanges << QStringLiteral("%1 %2").arg(begin ? "begin" : "end", rendererId.toString());
    }
    QStringList mInputChanges;
};

// A renderer that makes curve-fit items, as the product renderers do, and notes the source-name
// notices it is given ("independent old->new").
class CurveFitTestRenderer : public ZTwoDimensionDataRender
{
public:
    CurveFitTestRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner = nullptr)
        : ZTwoDimensionDataRender(
            dataArea, bundle, owner, nullptr, nullptr, nullptr, nullptr, nullptr, false, true)
    {
    }
    ~CurveFitTestRenderer() override
    {
        qDeleteAll(mCurveFitItems);
        mCurveFitItems.clear();
    }

    ZCurveFitDisplayItem* CreateCurveFitItem(int32_t fitType, bool, int32_t) override
    {
        auto* item = new RecordingCurveFitItem(fitType);
        mCurveFitItems.append(item);
        return item;
    }
    void RemoveCurveFitItem(int32_t fitType, bool show) override
    {
        mRemovalShowFlags << show;
        ZTwoDimensionDataRender::RemoveCurveFitItem(fitType, show);
    }
    // An item of that type, shown or not, as a derived renderer makes it.
    ZCurveFitDisplayItem* AddCurveFit(int32_t fitType, bool shown)
    {
        ZCurveFitDisplayItem* item = CreateCurveFitItem(fitType, false, 0);
        item->SetShown(shown);
        return item;
    }

    void IndependentSourceNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs& args) override
    {
        mNameNotices << QStringLiteral("independent %1->%2").arg(args.mOldName, args.mNewName);
    }
    void DependentSourceNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs& args) override
    {
        mNameNotices << QStringLiteral("dependent %1->%2").arg(args.mOldName, args.mNewName);
    }

    void ReceivePoint(const QPointF& point) override { mReceivedPoints << point; }

    QStringList mNameNotices;
    QList<QPointF> mReceivedPoints;
    // The show flag of every removal, in order.
    QList<bool> mRemovalShowFlags;
};
