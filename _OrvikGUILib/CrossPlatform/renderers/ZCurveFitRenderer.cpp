/*
 * Draws the curve of a fit through its base class and limits what may appear: nothing while the
 * fit runs, and no segment across a pole. A paint that goes ahead first reads the pole from the
 * fit's parameters into mAsymptote, which ShouldConnectPoints then tests. The anchor methods
 * sample the same evaluated function to find where a leader line ends. The bundle pointer is held
 * here beside the one given to the base class, so deletion and destruction have to clear both.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <limits>

ZCurveFitRenderer::ZCurveFitRenderer(QGraphicsItem* parent, ZCurveFitDisplayItem* displayItem,
    ZData::IDataBundleCurveFit* curveFitBundle, QObject* owner, ZPlotArea* plotArea,
    ZLinearAxis* dependentAxis)
    : ZContinuousDataRenderer(parent, curveFitBundle, owner, plotArea, dependentAxis)
    , mCurveFitBundle(curveFitBundle)
    , mDisplayItem(displayItem)
{
    if (!mCurveFitBundle) {
        mStatusText = QStringLiteral("CurveFit Bundle Failure");
        return;
    }
    if (mCurveFitBundle->GetInputDataSource(1)) {
        if (ZData::IDataInfo* dataSet = mCurveFitBundle->GetInputDataInfo(1)) {
            mBaseColor = QColor::fromRgb(dataSet->GetColor());
            mBaseColor.setAlpha(255);
            BaseColorChanged();
            ApplySymbolToRenderer(dataSet->GetSymbol());
        }
    }
    SetBundle(mCurveFitBundle);
}

ZCurveFitRenderer::~ZCurveFitRenderer()
{
    // The base class lets go of the bundle before the repository deletes it. After an earlier
    // deletion OnBundleDeleted has nulled mCurveFitBundle, so the block below does not delete it
    // twice.
    SetBundle(nullptr);
    if (mCurveFitBundle) {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mCurveFitBundle);
        mCurveFitBundle = nullptr;
    }
    if (mDisplayItem)
        mDisplayItem->ClearCurveFitRenderer(this);
}

bool ZCurveFitRenderer::IsFitComputing() const
{
    return mCurveFitBundle && mCurveFitBundle->IsFitRunning();
}

double ZCurveFitRenderer::GetEvaluationOffset() const
{
    return mDisplayItem ? mDisplayItem->GetIndependentOffset() : 0.0;
}

void ZCurveFitRenderer::OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args)
{
    mCurveFitBundle = nullptr;
    ZContinuousDataRenderer::OnBundleDeleted(bundle, args);
}

// Expects previousX <= x. Both comparisons are inclusive, so with a pole at 2 the step from 1.9 to
// 2.1 is broken, and so is each of two steps that meet at exactly 2.
bool ZCurveFitRenderer::ShouldConnectPoints(double previousX, double x) const
{
    switch (mCurveFitType) {
    case InverseFit:
    case InverseSquareFit:
    case InverseNthFit:
    case InverseWithoutOffsetFit:
    case InverseSquareWithoutOffsetFit:
        return !(previousX <= mAsymptote && mAsymptote <= x);
    case NaturalLogFit:
    case Base10LogFit:
        return !(previousX <= 0.0 && 0.0 <= x);
    default:
        return true;
    }
}

void ZCurveFitRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (IsFitComputing())
        return;
    // Has to run before the base class paints, or segments would be broken at the pole of an
    // earlier fit.
    RefreshAsymptote();
    ZContinuousDataRenderer::paint(painter, option, widget);
}

void ZCurveFitRenderer::RefreshAsymptote()
{
    // Read once per paint: the parameter list is copied under the fit's lock.
    mAsymptote = 0.0;
    // The count spares the copy when there is no third parameter; the copy is checked again
    // because at(2) needs three entries.
    if (mCurveFitBundle && mCurveFitBundle->GetNumberOfParameters() >= 3) {
        const QVector<ZCurveFitParameter> parameters = mCurveFitBundle->GetParameters();
        if (parameters.size() >= 3)
            mAsymptote = parameters.at(2).mValue;
    }
}

// Tries up to 200 evenly spaced points of the independent axis and keeps the one whose pixel lies
// nearest the centre of rect(). From 0 to 10 they are 0, 0.05 and so on to 9.95. Without a usable
// point the search falls back on the middle of both axes.
QPointF ZCurveFitRenderer::GetCurveAnchorValue()
{
    ZLinearAxis* xAxis = GetIndependentAxis();
    ZLinearAxis* yAxis = GetDependentAxis();
    if (!xAxis || !yAxis)
        return QPointF();
    const double xMinimum = xAxis->GetMinimum();
    const double xMaximum = xAxis->GetMaximum();
    const double xSpan = xMaximum - xMinimum;
    const double yMinimum = yAxis->GetMinimum();
    const double yMaximum = yAxis->GetMaximum();
    const double ySpan = yMaximum - yMinimum;
    QPointF anchor(xMinimum + xSpan / 2.0, yMinimum + ySpan / 2.0);

    if (mCurveFitBundle && GetBundle() && !IsFitComputing()) {
        const QPointF centre = rect().center();
        double closest = std::numeric_limits<double>::infinity();
        bool found = false;
        // An index, not a running sum: on an axis of large values (seconds since the epoch) a step
        // of span / 200 may fall below the spacing of doubles and never move x on.
        for (int i = 0; i < AnchorSteps; ++i) {
            const double x = xMinimum + xSpan * i / AnchorSteps;
            // Written as a negation so that a NaN x also ends the search, as a zero span does at
            // once.
            if (!(x < xMaximum))
                break;
            ZDataValue y;
            Evaluate(x, y);
            if (y.GetState() != ZDataValue::StateSet)
                continue;
            // Compared in pixels, since x and y may have different units, and left squared because
            // only the order matters.
            const QPointF offset = ToPixel(x, y.GetValue()) - centre;
            const double distance = offset.x() * offset.x() + offset.y() * offset.y();
            if (distance < closest) {
                closest = distance;
                anchor = QPointF(x, y.GetValue());
                found = true;
            }
        }
        if (found)
            return anchor;
    }
    if (xMinimum > anchor.x())
        anchor.setX(xMinimum + xSpan / 10.0);
    else if (xMaximum < anchor.x())
        anchor.setX(xMaximum - xSpan / 10.0);
    if (yMinimum > anchor.y())
        anchor.setY(yMinimum + ySpan / 10.0);
    else if (yMaximum < anchor.y())
        anchor.setY(yMaximum - ySpan / 10.0);
    return anchor;
}

QPointF ZCurveFitRenderer::GetCurveAnchorPoint()
{
    if (IsFitComputing() || !GetIndependentAxis() || !GetDependentAxis())
        return rect().center();
    const QPointF value = GetCurveAnchorValue();
    return ToPixel(value.x(), value.y());
}
