/*
 * Binds the general selection tool to one selection definition. The perform and revert hooks pass
 * straight through to that definition and return its result, while the queries ask its bundle or
 * its renderer. Both can be null, so the queries test for them and answer false or a null id.
 * InstallCreator makes the framework build its selection tools as this class.
 */
#include "CrossPlatform/graphtools/VNGraphSingleRunSelectionTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QPainter>

VNGraphSingleRunSelectionTool::VNGraphSingleRunSelectionTool(QGraphicsWidget* parent,
    const QUuid& selectionScopeId, ZPlotArea* plotArea, ZGraphVisualLayerer* layering, int slotIndex)
    : VNGraphSelectionTool(parent, selectionScopeId, plotArea, layering, slotIndex)
{
    // Both directions are switched on at the start, so a new box limits the independent and the
    // dependent values unless a lock prevents it.
    GetSelectionDefinition().mIndependentSelection.SetActiveUnlessLocked(true);
    GetSelectionDefinition().mDependentSelection.SetActiveUnlessLocked(true);
}

// A tool destroyed while its selection is active takes that selection away first. This has to
// happen here, while the definition and the base parts still exist.
VNGraphSingleRunSelectionTool::~VNGraphSingleRunSelectionTool()
{
    if (IsSelectionActive())
        RemoveSelections();
}

// The lambda captures nothing, so it depends on no object's lifetime. It must be installed before
// the framework makes a selection, since tools made earlier keep their class.
void VNGraphSingleRunSelectionTool::InstallCreator()
{
    ZGraphSelectionTool::SetCreator(
        [](QGraphicsWidget* parent, const QUuid& scopeId, ZPlotArea* plotArea, ZGraphVisualLayerer* layering,
            int slotIndex) -> ZGraphSelectionTool* {
            return new VNGraphSingleRunSelectionTool(parent, scopeId, plotArea, layering, slotIndex);
        });
}

// Draws at a fixed point, (16, 16), in the painter's coordinates, so the caller's surface has to
// have room around it. Without a renderer nothing is drawn.
void VNGraphSingleRunSelectionTool::PaintRunSymbol(QPainter* painter)
{
    ZTwoDimensionDataRender* renderer = GetSelectionDefinition().GetRenderer();
    if (!painter || !renderer)
        return;
    renderer->DrawSymbolAt(painter, QPointF(16, 16), 6, 6);
}

int VNGraphSingleRunSelectionTool::PerformExcludeSelected()
{
    return GetSelectionDefinition().ExcludeSelectedData();
}

int VNGraphSingleRunSelectionTool::PerformIncludeSelected()
{
    return GetSelectionDefinition().IncludeSelectedData();
}

int VNGraphSingleRunSelectionTool::PerformIncludeAll()
{
    return GetSelectionDefinition().IncludeAllExcludedData();
}

int VNGraphSingleRunSelectionTool::PerformDeleteSelected()
{
    return GetSelectionDefinition().DeleteSelectedData();
}

int VNGraphSingleRunSelectionTool::PerformDeleteAllExcluded()
{
    return GetSelectionDefinition().DeleteAllExcludedData();
}

// Works on the complement of the selection, as PerformDeleteNonSelected does for deletion.
int VNGraphSingleRunSelectionTool::PerformExcludeNonSelected()
{
    return GetSelectionDefinition().ExcludeInverseSelection();
}

int VNGraphSingleRunSelectionTool::PerformDeleteNonSelected()
{
    return GetSelectionDefinition().DeleteInverseSelection();
}

int VNGraphSingleRunSelectionTool::RevertExclusion()
{
    return GetSelectionDefinition().UndoExclusion();
}

int VNGraphSingleRunSelectionTool::RevertInclusion()
{
    return GetSelectionDefinition().UndoInclusion();
}

int VNGraphSingleRunSelectionTool::RevertDeletion()
{
    return GetSelectionDefinition().UndoDeletion();
}

// Stricter than CanExcludeData: a bundle with recorded data only that does have a data parameter
// input allows exclusion but not deletion.
bool VNGraphSingleRunSelectionTool::CanDeleteData() const
{
    ZData::IDataBundle2D* bundle = GetSelectionDefinition().GetBundle();
    return bundle && bundle->HasRecordedDataOnly() && bundle->HasNoDataParameterInput();
}

bool VNGraphSingleRunSelectionTool::CanExcludeData() const
{
    ZData::IDataBundle2D* bundle = GetSelectionDefinition().GetBundle();
    return bundle && bundle->HasRecordedDataOnly();
}

// The bundle gives the answer, but a definition without a renderer counts as having no selected
// points. HasExcludedSelection follows the same rule.
bool VNGraphSingleRunSelectionTool::SelectionHasIncludedPoints() const
{
    ZData::IDataBundle2D* bundle = GetSelectionDefinition().GetBundle();
    return GetSelectionDefinition().GetRenderer() && bundle && bundle->HasIncludedSelectedData();
}

bool VNGraphSingleRunSelectionTool::HasExcludedSelection() const
{
    ZData::IDataBundle2D* bundle = GetSelectionDefinition().GetBundle();
    return GetSelectionDefinition().GetRenderer() && bundle && bundle->HasExcludedSelection();
}

bool VNGraphSingleRunSelectionTool::HasExcludedData() const
{
    // The renderer holds the same rows: a long run's drawing tells without reading every row.
    ZTwoDimensionDataRender* renderer = GetSelectionDefinition().GetRenderer();
    // The bundle only has to exist here; it is not asked about its rows.
    return GetSelectionDefinition().GetBundle() && renderer && renderer->HasExcludedData();
}

QUuid VNGraphSingleRunSelectionTool::GetNewestExclusionStepId() const
{
    ZData::IDataBundle2D* bundle = GetSelectionDefinition().GetBundle();
    // A null id stands for a definition that has no bundle.
    return bundle ? bundle->GetNewestExclusionStepId() : QUuid();
}
