#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"

// The owner of a plot area that is out of its graph, held by an undo command: it answers the plot
// area's calls with nothing and hears only that the plot area is being destroyed.
class HeldPlotAreaOwner : public IPlotAreaOwner
{
public:
    void PlotAreaDestroyed(ZPlotArea* plotArea) override { ForgetPlotArea(plotArea); }
    void DependentAxisThicknessChanged(ZPlotArea*) override { }
    void IndependentAxisThicknessChanged(ZPlotArea*) override { }
    void PlotAreaLayoutChanged(ZPlotArea*) override { }
    void GetDataAreaInsets(double& left, double& right) override { left = right = 0.0; }
    void PlotAreaFocusChanged(ZPlotArea*, bool) override { }
    void RenderSetInputLoaded(ZPlotArea*, const ZDataToken&) override { }
    void DataRangesCollected(bool) override { }
    int CurveFitMenuIndexToType(int) override { return 0; }
    int CurveFitTypeToMenuIndex(int) override { return -1; }
    int ConvertOldCurveFitMenuIndex(int menuIndex) override { return menuIndex; }
    void InitCurveFitMenu(ZCheckListWithStateType&) override { }
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType&, QVector<int>&) override { }
    int GetMouseMode() const override { return 0; }
    bool IsHoverHighlightEnabled() const override { return false; }
    double RenderSetTokenRequest(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { return 0.0; }
    void RenderSetOwnerRequest(ZPlotArea*, ZRenderSet*, int) override { }
    double RendererRequest(ZPlotArea*, ZTwoDimensionDataRender*, int) override { return 0.0; }
    double RenderSetQuery(const ZDataToken&) override { return 0.0; }
    void IndependentMeasurementChanged(ZPlotArea*, const ZDataToken&) override { }
    void IndependentUnitChanged(ZPlotArea*, int) override { }
    void ApplyIndependentAdapter(const ZAdapterToken&) override { }
    void SetStatistics(const ZCheckListWithStateType&) override { }
    bool AutoScaleIncludesZero(bool, bool) override { return false; }
    bool UsesFixedIndependentRange() const override { return false; }
    void AddPlotArea() override { }
    void RemovePlotArea(ZPlotArea*) override { }
    double GetTimeAxisOffset() const override { return 0.0; }
    bool UsesSharedTimeBase() const override { return false; }
    void GetSelectionSetId(QUuid& id) override { id = QUuid(); }
    void RenderSetRemoved(ZPlotArea*) override { }
    void RenderSetAdded(ZPlotArea*) override { }
    void NearestPointFound(ZPlotArea*, const ZData::ZFindNearestPointEventArgs&, int) override { }

protected:
    virtual void ForgetPlotArea(ZPlotArea* plotArea) = 0;
};
