// The measurement renderer's selections: the tool over its data and the fits made on it.
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitDisplayItemOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QDomElement>
#include <QLoggingCategory>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(measurementSelectionsLog, "velmarin.renderers.measurement.selections")

bool SelectionIsOpeningExperiment()
{
    // With no current workspace the answer is false, so a new selection is treated as one made by
    // hand.
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}
} // namespace

// Every path replaces the top and bottom, so only the horizontal part of the first rectangle
// survives. A plot 600 wide gives a box from 40 to 240.
QRectF VNMeasurementDataRenderer::NewSelectionRect()
{
    const QRectF area = boundingRect();
    const double width = area.width();
    const double height = area.height();
    QRectF rect = QRectF(0, 0, width / 3, height / 3).translated(width / 15, height / 15);
    // A third of the height would select a band of values nobody chose, hidden where the curve is
    // dense: the box spans the run's values, so that it takes a stretch of time until a person pulls
    // its top or bottom. It stays within the plot by a handle's reach, so that both can be pulled.
    constexpr double Margin = 4.0;
    constexpr double HandleReach = 8.0;
    ZLinearAxis* axis = GetDependentAxis();
    double low = 0.0;
    double high = 0.0;
    // Without an axis, enough height or a value range there is nothing to span, so the box takes
    // the full height less the handles' reach.
    if (!axis || height <= 4 * HandleReach || !GetRowValueRange(low, high)) {
        rect.setTop(HandleReach);
        rect.setBottom(height - HandleReach);
        return rect;
    }
    // Taking the smaller and larger pixel makes this work whichever way the axis runs. In a plot
    // 300 high, values at pixels 50 and 180 give a box from 46 to 184.
    const double first = axis->ValueToPixel(high);
    const double second = axis->ValueToPixel(low);
    rect.setTop(std::max(HandleReach, std::min(first, second) - Margin));
    rect.setBottom(std::min(height - HandleReach, std::max(first, second) + Margin));
    // Catches flat runs and values outside the plot. A constant value at pixel 150 gives 146 to
    // 154, only 8 high and less than the 16 two handles need, so a plot 300 high gets 8 to 292
    // instead.
    if (rect.height() < 2 * HandleReach) {
        rect.setTop(HandleReach);
        rect.setBottom(height - HandleReach);
    }
    return rect;
}

// Returns null without a plot area or when the tool cannot be made. The renderer keeps no pointer
// to the tool, so the caller has to hand it on or delete it, as LoadSavedSelections does.
ZGraphSelectionTool* VNMeasurementDataRenderer::CreateSelection(ZGraphVisualLayerer* layerer)
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!plotArea) {
        qCInfo(measurementSelectionsLog) << "no selection on a renderer without a plot area";
        return nullptr;
    }
    const QUuid graphId = plotArea->GetOwner() ? plotArea->GetOwner()->GetGraphIdentifier() : QUuid();
    ZGraphSelectionTool* tool
        = ZGraphSelectionTool::Create(plotArea->GetDataArea(), graphId, plotArea, layerer, 1);
    if (!tool)
        return nullptr;

    ZTwoDimensionDataRendererInputDefinition input;
    input.SetOwner(this);
    input.SetKind(GetOwner() ? GetOwner()->GetRenderSetNumber() : 0);
    // One group holding a single input: the tool selects on this renderer's data alone.
    tool->SetInputDefinitions({ { input } });

    tool->SetSelectionRect(NewSelectionRect());

    // While an experiment opens, this step is skipped, so restored selections are not given
    // visible buttons and handles here.
    if (!SelectionIsOpeningExperiment()) {
        if (ZFloatingButtonContainer* buttons = tool->GetFloatingButtons())
            buttons->ShowButtons();
        // With its handles at once: the new box is pulled by them without a click on it first.
        if (ZSmartToolBox* box = tool->GetAnnotation() ? tool->GetAnnotation()->GetBox() : nullptr)
            box->SetControlPointsVisible(true);
    }
    // Comes after the input and the rectangle are set, so the refresh does not run on a
    // half-prepared selection.
    if (ZData::IDataBundle2D* bundle = GetBundle())
        bundle->RefreshSelections();
    return tool;
}

// Does not look for an existing fit: each call appends another, so callers check first, as
// CreateCurveFitItem does. The fit reads the selection's own bundle instead of the renderer's,
// which limits it to the selected rows.
ZCurveFitDisplayItem* VNMeasurementDataRenderer::AddCurveFitToSelection(
    int32_t fitType, bool shown, ZGraphSelectionTool* tool)
{
    if (!tool)
        return nullptr;
    ZPlotArea* plotArea = GetPlotArea();
    ZCurveFitDisplayItem* fit = ZCurveFitDisplayItem::Create(this, tool->GetSelectionDefinition().GetBundle(),
        this, plotArea, nullptr, nullptr, plotArea, GetDependentAxis(), fitType, false);
    // RemoveCurveFitsOfSelection and SetCurveFitShown find the fit again by this pointer.
    fit->SetDataOwner(tool);
    fit->SetOwner(mCurveFitOwner);
    fit->SetPlotArea(plotArea);
    fit->SetReady(true);
    fit->SetFitEnabled(true);
    fit->SetActive(true);
    fit->SetCurveActive(true);
    fit->MarkShown(shown);
    fit->SetShown(shown);
    fit->SetTextFonts(mFont);
    mCurveFitItems.append(fit);
    if (mCurveFitOwner)
        mCurveFitOwner->CurveFitItemCreated(fit, false);
    // The fit must already be in the list, since the refresh looks there for a shown item. A fit
    // added hidden does not turn the switch on.
    RefreshCurveFitsShown(true);
    return fit;
}

// Deletes the fits made on the tool but not the tool itself. Neither the show switch nor the
// renderer's owner is updated here.
void VNMeasurementDataRenderer::RemoveCurveFitsOfSelection(ZGraphSelectionTool* tool)
{
    for (auto it = mCurveFitItems.begin(); it != mCurveFitItems.end();) {
        if ((*it)->GetDataOwner() != tool) {
            ++it;
            continue;
        }
        ZCurveFitDisplayItem* fit = *it;
        // The item leaves the list before it is deleted, so nothing that runs during its
        // destruction can reach it through the list. As in RemoveCurveFitItem, it lets go of the
        // renderer first.
        it = mCurveFitItems.erase(it);
        fit->SetDataRenderer(nullptr);
        delete fit;
    }
}

void VNMeasurementDataRenderer::LoadSavedSelections(const QDomElement& parent)
{
    for (QDomElement saved = parent.firstChildElement(SelectionElement); !saved.isNull();
         saved = saved.nextSiblingElement(SelectionElement)) {
        ZGraphSelectionTool* tool = CreateSelection(GetLayerer());
        // A tool that cannot be made costs only that one selection; the loop goes on to the next
        // element.
        if (!tool)
            continue;
        tool->UpdateColorsFromData();
        // Read after the default rectangle and the data's colours are set, so that what was saved
        // replaces them.
        tool->ReadSettings(saved);
        ZPlotArea* plotArea = GetPlotArea();
        // The plot area's owner takes over the tool. Without one nobody would keep it, so it is
        // deleted here.
        if (IPlotAreaOwner* owner = plotArea ? plotArea->GetOwner() : nullptr) {
            owner->AdoptGraphTool(tool);
        } else {
            qCInfo(measurementSelectionsLog) << "a saved selection without a display to keep it is dropped";
            delete tool;
        }
    }
}
