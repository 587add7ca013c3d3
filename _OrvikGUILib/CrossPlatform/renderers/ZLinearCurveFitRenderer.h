#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"

// The fitted curve of a straight-line fit: one segment from the left edge to the right edge of the
// independent axis, from two evaluations. Main thread only.
class ZLinearCurveFitRenderer : public ZCurveFitRenderer
{
public:
    ZLinearCurveFitRenderer(QGraphicsItem* parent, ZCurveFitDisplayItem* displayItem,
        ZData::IDataBundleCurveFit* curveFitBundle, QObject* owner, ZPlotArea* plotArea,
        ZLinearAxis* dependentAxis);

    int NextCurvePoint(ZDataValue& x, ZDataValue& y) override;
};
