#pragma once

#include "CrossPlatform/graph/VNRenderSet.h"

// The render set of the FFT pane: every run is an FFT bundle, configured by the pane, drawn by a
// measurement renderer that starts active and shown; a change of the dependent measurement relabels
// the axis in the same undo step. Main thread only.
class VNRenderSetFFT : public VNRenderSet
{
public:
    VNRenderSetFFT(VNPlotArea* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator);

    ZTwoDimensionDataRender* CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool loading, bool show) override;
    ZData::IDataBundle2D* CreateBundle() override;

    // One macro: the framework's measurement change, then the relabelling.
    void RequestMeasurementChange(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken) override;
    void ReplaceMeasurement(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken) override;

    // The framework content only; appearance records are not read.
    void Load(const QDomElement& element) override;

    // Every bundle takes the frequency unit, and the pane's frequency axis names it.
    void SetIndependentUnitType(int unitType) override;

protected:
    // The frequency axis follows the rate of the sensor shown, not the padded extent of the spectra nor
    // the range of a time measurement: after the shown data changed it is fitted to half that rate, or
    // stays. Fitted otherwise, the capture would ask the sensor for another rate.
    void RestoreIndependentAfterChange(
        ZLinearAxis* axis, ZPlotArea* plotArea, const QList<ZPhysicalQuantity>& independent) override;

public:
    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("VNRenderSetFFT"); }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }
};
