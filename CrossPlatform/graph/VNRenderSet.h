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
    void SetShowCurveFits(const QList<ZTwoDimensionDataRender*>& renderers, bool show) override;
    // One undo step over the renderers active now.
    virtual void ChangeCurveFit(int fitKind, bool add, bool show);

    void SetRendererAppearance(const QUuid& euid, const ZDataRenderBasicProperties* record) override;
    ZDataRenderBasicProperties* TakeRendererAppearance(const QUuid& euid) override;

    ZTwoDimensionDataRender* CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool loading, bool show) override;

    // ZRenderSetUITextProvider: all but the three graph-mode texts.
    QString UnknownDependentAxisText() const override;
    QString UnknownIndependentAxisText() const override;
    QString DependentAxisNotAvailableText() const override;
    QString IndependentAxisNotAvailableText() const override;
    QString PlotAreaNotAvailableText() const override;
    QString AdjustScalesToFitDataText() const override;
    QString UnknownDataSourceText() const override;
    QString RenderSetCreationText() const override;
    QString RenderSetDeletionText() const override;
    QString ChangeDependentAxisText() const override;
    QString ChangeDependentQuickCalcText() const override;
    QString AddQuickCalcText() const override;
    QString RemoveQuickCalcText() const override;
    QString ChangeDependentAxisShowingText() const override;
    QString ChangeIndependentAxisText() const override;
    QString ChangeIndependentAxisShowingText() const override;
    QString AddingDataSetOnlyText() const override;
    QString AddingDataForDataSetsText() const override;
    QString AddingText() const override;
    QString RemovingDataSetOnlyText() const override;
    QString RemovingDataForDataSetsText() const override;
    QString RemovingText() const override;
    QString ChangeDependentAxisUnitText() const override;
    QString UnknownDataSourceText2() const override;
    QString CustomUnitText() const override;

protected:
    // Each input of a new run takes the unit and the quick calculation that its axis shows.
    static void TakeAxisSettings(ZData::IDataBundle2D* bundle, ZLinearAxis* xAxis, ZLinearAxis* yAxis);

private:
    VNPlotArea* mProductPlotArea = nullptr;
};
