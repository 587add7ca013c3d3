#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

// The product's graph pane: the framework plot area with the product's texts. Base of the FFT, scope
// and histogram panes. Main thread only.
class VNPlotArea : public ZPlotArea
{
    Q_OBJECT

public:
    VNPlotArea(QGraphicsItem* parent, IPlotAreaOwner* owner);
    ~VNPlotArea() override;

    void HandleNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs&) override { }

    // ZPlotAreaUITextProvider: every text comes from the text table, looked up on each call.
    QString CreateDependentAxisWithDataText() const override;
    QString ChangeIndependentAxisText() const override;
    QString ChangeIndependentAxisText2() const override;
    QString LinearAxisCreationText() const override;
    QString LinearAxisDeletionText() const override;
    QString LinearAxisMoveText() const override;
    QString ChangeIndependentAxisUnitText() const override;
    QString DataAreaMouseWheelZoomText() const override;
    QString DataAreaTranslateText() const override;
    QString HideActiveRenderersText() const override;
    QString HideUserEnteredDataSetText() const override;
    QString ShowUserEnteredDataSetText() const override;
    QString LockUserEnteredDataSetText() const override;
    QString UnlockUserEnteredDataSetText() const override;
    QString HideRunText() const override;
    QString ShowRunText() const override;
    QString LockRunText() const override;
    QString UnlockRunText() const override;
    QString HideDataStreamText() const override;
    QString ShowDataStreamText() const override;
    QString LockDataStreamText() const override;
    QString UnlockDataStreamText() const override;
    QString AddCurveFitText() const override;
    QString RemoveCurveFitText() const override;
    QString CurveFitName(int kind) const override;
    QString IncrementOffsetsText(int kind) const override;
    QString RemoveOffsetsText(int kind) const override;
    QString SetOffsetsText(int kind) const override;
    QString IncrementOffsetsShortText(int kind) const override;
    QString UpdateSelectedStatisticsText() const override;
    QString AllAxesScaleTogetherText() const override;
};
