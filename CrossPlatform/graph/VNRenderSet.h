#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

class VNPlotArea;

// The render set of the product's graph panes: it picks the renderer for each run (a measurement
// renderer for point data, a continuous one otherwise) and prepares it from the pane, applies curve
// fits to lists of renderers, keeps one appearance record per measurement in its saved form, and
// answers translated texts. Main thread only.
class VNRenderSet : public ZRenderSet
{
public:
    // What every new renderer of computed data (and of a canvas) looks like unless a file says otherwise.
    static void ApplyContinuousLook(ZTwoDimensionDataRender* renderer);
    VNRenderSet(VNPlotArea* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator);
    ~VNRenderSet() override;

    VNPlotArea* GetProductPlotArea() const { return mProductPlotArea; }

    // A "ZRenderSet" child holding the framework content and one "ZRSRendererAppearance" per record.
    void Save(QDomElement& element) override;
    void Load(const QDomElement& element) override;

    void AddCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int fitKind, bool show) override;
    void RemoveCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int fitKind, bool show) override;
    void SetCurveFitVisibility(const QList<ZTwoDimensionDataRender*>& renderers, bool show) override;
    // One undo step over the renderers active now.
    virtual void ChangeCurveFit(int fitKind, bool add, bool show);

    void SetRendererAppearance(const QUuid& euid, const ZDataRenderBasicProperties* record) override;
    ZDataRenderBasicProperties* TakeRendererAppearance(const QUuid& euid) override;

    ZTwoDimensionDataRender* CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool loading, bool show) override;

    // ZRenderSetUITextProvider: all but the three graph-mode texts.
    QString GetUnknownDependentAxisText() const override;
    QString GetUnknownIndependentAxisText() const override;
    QString GetDependentAxisNotAvailableText() const override;
    QString GetIndependentAxisNotAvailableText() const override;
    QString GetPlotAreaNotAvailableText() const override;
    QString GetAdjustScalesToFitDataText() const override;
    QString GetUnknownDataSourceText() const override;
    QString GetRenderSetCreationText() const override;
    QString GetRenderSetDeletionText() const override;
    QString GetChangeDependentAxisText() const override;
    QString GetChangeDependentQuickCalcText() const override;
    QString GetAddQuickCalcText() const override;
    QString GetRemoveQuickCalcText() const override;
    QString GetChangeDependentAxisShowingText() const override;
    QString GetChangeIndependentAxisText() const override;
    QString GetChangeIndependentAxisShowingText() const override;
    QString GetAddingDataSetOnlyText() const override;
    QString GetAddingDataSetsText() const override;
    QString GetAddingText() const override;
    QString GetRemovingDataSetOnlyText() const override;
    QString GetRemovingDataSetsText() const override;
    QString GetRemovingText() const override;
    QString GetChangeUnitOfMeasureText() const override;
    QString GetUnknownDataSourceText2() const override;
    QString GetExtraText() const override;

protected:
    // Each input of a new run takes the unit and the quick calculation that its axis shows.
    static void TakeAxisSettings(ZData::IDataBundle2D* bundle, ZLinearAxis* xAxis, ZLinearAxis* yAxis);

private:
    VNPlotArea* mProductPlotArea = nullptr;
};
