#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/ZContinuousDataRenderer.h"

class ZCurveFitDisplayItem;

namespace ZData {
class IDataBundleCurveFit;
}

// The fitted curve of a curve-fit box: the curve-fit bundle's function drawn in the colour and symbol
// of the fitted measurement, with no segment across the vertical asymptote of the inverse fits nor
// across x = 0 of the logarithmic ones, and nothing while the fit is being computed. It owns the
// curve-fit bundle (handed back to the repository when it goes); the box that made it is not owned
// and hears when the renderer goes. Main thread only.
class ZCurveFitRenderer : public ZContinuousDataRenderer
{
public:
    // The fit types whose curve the renderer breaks.
    static constexpr int32_t LinearFit = 1;
    static constexpr int32_t InverseFit = 5;
    static constexpr int32_t InverseSquareFit = 6;
    static constexpr int32_t InverseNthFit = 7;
    static constexpr int32_t NaturalLogFit = 9;
    static constexpr int32_t Base10LogFit = 11;
    static constexpr int32_t InverseWithoutOffsetFit = 23;
    static constexpr int32_t InverseSquareWithoutOffsetFit = 24;
    // Steps of the search for the leader line's anchor along the independent axis.
    static constexpr int AnchorSteps = 200;

    ZCurveFitRenderer(QGraphicsItem* parent, ZCurveFitDisplayItem* displayItem,
        ZData::IDataBundleCurveFit* curveFitBundle, QObject* owner, ZPlotArea* plotArea,
        ZLinearAxis* dependentAxis);
    ~ZCurveFitRenderer() override;

    ZData::IDataBundleCurveFit* GetCurveFitBundle() const { return mCurveFitBundle; }
    int32_t GetCurveFitType() const { return mCurveFitType; }
    void SetCurveFitType(int32_t fitType) { mCurveFitType = fitType; }
    ZCurveFitDisplayItem* GetDisplayItem() const { return mDisplayItem; }
    // The box that made the renderer lets go of it first.
    void ForgetDisplayItem() { mDisplayItem = nullptr; }

    // Where the box attaches its leader line: the point of the curve nearest the rectangle's centre.
    QPointF GetCurveAnchorValue();
    QPointF GetCurveAnchorPoint();

    double GetEvaluationOffset() const override;
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args) override;
    bool ShouldConnectPoints(double previousX, double x) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The x offset of the inverse fits (their third parameter, 0 without one), as of the last paint.
    void RefreshAsymptote();

private:
    bool IsFitComputing() const;

    ZData::IDataBundleCurveFit* mCurveFitBundle = nullptr;
    int32_t mCurveFitType = 0;
    ZCurveFitDisplayItem* mDisplayItem = nullptr;
    double mAsymptote = 0.0;
};
