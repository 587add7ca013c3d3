#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <limits>

ZTwoDimensionDataRender::ZTwoDimensionDataRender(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
    ITwoDimensionDataRendererOwner* owner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
    ZTwoDimensionDataRenderAggregator* aggregator, int kind, bool notify)
    : QGraphicsItem(dataArea)
    , mBundle(bundle)
    , mOwner(owner)
    , mXAxis(xAxis)
    , mYAxis(yAxis)
    , mPlotArea(plotArea)
    , mAggregator(aggregator)
{
    Q_UNUSED(kind);
    Q_UNUSED(notify);
    FitToPlotArea();
    // The owner adopts the renderer only from this notice.
    if (mOwner)
        mOwner->RendererChanged(this);
}

ZTwoDimensionDataRender::~ZTwoDimensionDataRender()
{
    mOwner = nullptr;
    mAggregator = nullptr;
    if (mBundle) {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

ZDataToken ZTwoDimensionDataRender::GetDataToken() const
{
    return mBundle ? mBundle->GetInputToken(1) : ZDataToken::Null();
}

void ZTwoDimensionDataRender::SetShown(bool show)
{
    if (mBasicProperties.mShowRenderer == show)
        return;
    mBasicProperties.SetShowRenderer(show);
    setVisible(show);
}

void ZTwoDimensionDataRender::RememberShownState()
{
    mRememberedShown = mBasicProperties.mShowRenderer;
    mRememberedActive = mBasicProperties.mActive;
}

bool ZTwoDimensionDataRender::UsesDataToken(const ZDataToken& token, int flags) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !mBundle)
        return false;
    return repository->TokensMatch(GetDataToken(), token, flags);
}

bool ZTwoDimensionDataRender::GetMarkerMargins(double& left, double& right, double& bottom, double& top) const
{
    double size = 0.0;
    if (mBasicProperties.mShowDataPoints)
        size = mBasicProperties.mDataPointSize;
    if (mBasicProperties.mShowDataSymbol)
        size = std::max(size, double(mBasicProperties.mDataSymbolSize));
    if (size <= 0.0)
        return false;
    left = right = bottom = top = size;
    return true;
}

void ZTwoDimensionDataRender::FitToPlotArea()
{
    const QRectF area = parentItem() ? parentItem()->boundingRect() : QRectF();
    if (area == mArea)
        return;
    prepareGeometryChange();
    mArea = area;
}
