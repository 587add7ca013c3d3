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

QVector<QPointF> ZTwoDimensionDataRender::MapPoints() const
{
    QVector<QPointF> points;
    if (!mBundle || !mBundle->AreAllInputsValid())
        return points;
    const int rows = mBundle->GetNumberOfValidRows();
    QVector<QPointF> values;
    values.reserve(rows);
    double xLow = std::numeric_limits<double>::max(), xHigh = std::numeric_limits<double>::lowest();
    double yLow = xLow, yHigh = xHigh;
    for (int row = 0; row < rows; ++row) {
        ZDataValue x, y;
        if (mBundle->GetRawDataAtIndex2D(row, x, y) != 0 || !x.IsSet() || !y.IsSet())
            continue;
        values.append(QPointF(x.GetValue(), y.GetValue()));
        xLow = std::min(xLow, x.GetValue());
        xHigh = std::max(xHigh, x.GetValue());
        yLow = std::min(yLow, y.GetValue());
        yHigh = std::max(yHigh, y.GetValue());
    }
    // Without an axis the data's own extent fills that direction.
    if (mXAxis) {
        xLow = mXAxis->GetMinimum();
        xHigh = mXAxis->GetMaximum();
    }
    if (mYAxis) {
        yLow = mYAxis->GetMinimum();
        yHigh = mYAxis->GetMaximum();
    }
    const double xSpan = xHigh > xLow ? xHigh - xLow : 1.0;
    const double ySpan = yHigh > yLow ? yHigh - yLow : 1.0;
    points.reserve(values.size());
    for (const QPointF& value : values)
        points.append(QPointF(mArea.left() + (value.x() - xLow) / xSpan * mArea.width(),
            mArea.bottom() - (value.y() - yLow) / ySpan * mArea.height()));
    return points;
}

void ZTwoDimensionDataRender::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mBasicProperties.mShowRenderer)
        return;
    const QVector<QPointF> points = MapPoints();
    if (points.size() < 2)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, mBasicProperties.mAntialiasedDrawing);
    painter->setPen(QPen(mBasicProperties.GetRenderColor(), mBasicProperties.mLineThicknessSetting));
    painter->drawPolyline(points.constData(), points.size());
    painter->restore();
}
