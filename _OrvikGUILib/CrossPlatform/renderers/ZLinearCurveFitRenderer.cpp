/*
 * Yields the curve as just two points, its start and its end, by moving the base class's position
 * members between calls.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZLinearCurveFitRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

ZLinearCurveFitRenderer::ZLinearCurveFitRenderer(QGraphicsItem* parent, ZCurveFitDisplayItem* displayItem,
    ZData::IDataBundleCurveFit* curveFitBundle, QObject* owner, ZPlotArea* plotArea,
    ZLinearAxis* dependentAxis)
    : ZCurveFitRenderer(parent, displayItem, curveFitBundle, owner, plotArea, dependentAxis)
{
    SetCurveFitType(LinearFit);
}

// From 0 to 10 with a step of 0.1 the calls give x = 0, then 10, and the next finds 10.1 > 10 and
// finishes.
int ZLinearCurveFitRenderer::NextCurvePoint(ZDataValue& x, ZDataValue& y)
{
    if (!GetBundle() || !GetIndependentAxis() || !GetDependentAxis() || mCurrentX > mEndX)
        return FinishedResult;
    x = ZDataValue::MakeSet(mCurrentX);
    Evaluate(mCurrentX, y);
    if (!mHasPreviousPixel) {
        mHasPreviousPixel = true;
        mCurrentX = mEndX;
    } else {
        mCurrentX = mEndX + mStep;
    }
    mPreviousX = mCurrentX;
    return PointResult;
}
