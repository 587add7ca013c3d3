#pragma once

#include "CrossPlatform/graph/VNPlotArea.h"

namespace ExperimentControls {
class IExperimentControl;
}

// The pane of the oscilloscope display: scope render sets, thin continuous traces without points or
// symbols, the data-area colours of the settings, a time axis from 0 to 0.01 s, the run-look
// properties hidden, "X" swallowed, and only the framework content saved. Made and owned by the scope
// display. Main thread only.
class VNPlotAreaScope : public VNPlotArea
{
    Q_OBJECT

public:
    VNPlotAreaScope(QGraphicsItem* parent, IPlotAreaOwner* owner,
        ZData::IDataBundle* independentSourceProvider, bool createDependentAxis);
    ~VNPlotAreaScope() override;

    ZRenderSet* CreateRenderSet() override;
    // The three run-look properties exist but stay hidden; every other name is the graph pane's.
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // The framework pane's element only: no legend.
    void Save(QDomNode& parent) override;
    void Load(const QDomNode& parent) override;

    // An axis of the first side has company only when that side holds more than one axis.
    bool IsAxisUsageShared(const ZAxisUsage& usage) const override;

    // One button for a coordinate tool over the data point under the mouse.
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SubscribeController(bool subscribe);
    // The pane stays registered with the controller for its lifetime; the events change nothing here.
    template <typename Args> void IgnoreControllerEvent(ExperimentControls::IExperimentControl&, Args&) { }
};
