#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <memory>

class QObject;

// The base of every renderer that the product's displays make: it starts with the basic properties
// that its owner keeps for its dependent data source, and owns the property-panel face of them.
// Main thread only.
class VNTwoDimensionDataRender : public ZTwoDimensionDataRender
{
public:
    // The kind and display-name text of the renderer's own property adapter.
    static constexpr int RendererAdapterKind = 1;
    static constexpr int RendererAdapterNameText = 13462;

    VNTwoDimensionDataRender(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
        ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
        bool scrollOnStart, bool show);
    ~VNTwoDimensionDataRender() override;

    // The panel face of the basic properties; null while no adapter factory is installed.
    QObject* GetPropertyAdapter() const { return mPropertyAdapter.get(); }

protected:
    // The owner's stored set for the dependent data source, copied without change hooks; false when
    // the owner keeps none.
    bool TakeOverOwnerBasicProperties();

    // The statistics are shown in the product's value boxes.
    ZSingleValueRenderer* CreateStatisticsOverlay(bool independent, int statistic, const QString& label,
        double startValue, int placementKind, const QColor& colour) override;
    // The dependent extremes' boxes face into the range between their two lines.
    int StatisticsPlacementKind(bool independent, int statistic) const override;

private:
    std::unique_ptr<QObject> mPropertyAdapter;
};
