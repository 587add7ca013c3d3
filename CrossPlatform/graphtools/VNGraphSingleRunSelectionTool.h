#pragma once
#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

// The selection tool of one run of one pair of measurements: its hooks act on the selection
// definition of the framework tool, that is on the single renderer whose inputs it selects. Main
// thread only.
class VNGraphSingleRunSelectionTool : public VNGraphSelectionTool
{
    Q_OBJECT

public:
    VNGraphSingleRunSelectionTool(QGraphicsWidget* parent = nullptr, const QUuid& selectionScopeId = QUuid(),
        ZPlotArea* plotArea = nullptr, ZGraphVisualLayerer* layering = nullptr, int slotIndex = 0);
    ~VNGraphSingleRunSelectionTool() override;

    // Makes the measurement renderers' selections of this kind from now on.
    static void InstallCreator();

    void PaintRunSymbol(QPainter* painter) override;
    int PerformExcludeSelected() override;
    int PerformIncludeSelected() override;
    int PerformIncludeAll() override;
    int PerformDeleteSelected() override;
    int PerformDeleteAllExcluded() override;
    int PerformExcludeNonSelected() override;
    int PerformDeleteNonSelected() override;
    int RevertExclusion() override;
    int RevertInclusion() override;
    int RevertDeletion() override;
    bool CanDeleteData() const override;
    bool CanExcludeData() const override;
    bool SelectionHasIncludedPoints() const override;
    bool HasExcludedSelection() const override;
    bool HasExcludedData() const override;
    QUuid GetNewestExclusionStepId() const override;
};
