// The measurement renderer's curve fits and the hooks through which they follow the renderer.
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitDisplayItemOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"

#include <QLoggingCategory>

#include <cmath>
#include <limits>

namespace {
// Log category for the fits; the messages under it are informational, so a fit that could not be
// made shows up here and not as an error.
Q_LOGGING_CATEGORY(measurementFitsLog, "velmarin.renderers.measurement.fits")

// Extents take only finite values that are not the empty range's markers.
bool IsExtentValue(double value)
{
    // The largest double is itself finite, so isfinite alone would let the markers through. Taking
    // fabs catches both signs, +max and -max, with one test.
    return std::isfinite(value) && std::fabs(value) != std::numeric_limits<double>::max();
}

// Each axis is tested on its own, so a point with an unusable x can still widen y. Starting from
// minimum +max and maximum -max, the point (2, NaN) gives an x range of 2 to 2 and leaves y
// untouched.
void Widen(QPointF& minimum, QPointF& maximum, const QPointF& point)
{
    if (IsExtentValue(point.x())) {
        minimum.setX(std::min(minimum.x(), point.x()));
        maximum.setX(std::max(maximum.x(), point.x()));
    }
    if (IsExtentValue(point.y())) {
        minimum.setY(std::min(minimum.y(), point.y()));
        maximum.setY(std::max(maximum.y(), point.y()));
    }
}

// The fit is enabled even when it is to be hidden. GetCurveFitExtents goes by the enabled flag, so
// a hidden fit set through here still counts towards the extents.
void ShowFit(ZCurveFitDisplayItem* item, bool shown)
{
    item->SetFitEnabled(true);
    item->MarkShown(shown);
    item->SetShown(shown);
}
} // namespace

void VNMeasurementDataRenderer::TellOwnerCurveFitsChanged(bool first, bool second)
{
    if (ITwoDimensionDataRendererOwner* owner = GetOwner())
        owner->OnRendererStatisticsItemsChanged(this, first, second);
}

void VNMeasurementDataRenderer::CurveFitItemsOff()
{
    // The product curve fit does nothing with the switch.
}

void VNMeasurementDataRenderer::CurveFitItemsOn()
{
}

// Reuses the fits of this type that exist and makes new ones only when none is found. A null
// result is therefore not a failure: it is returned when a fit was reused, and also when no
// selection matched. If several selections each get a fit, only the last one is returned, though
// all of them are in mCurveFitItems.
ZCurveFitDisplayItem* VNMeasurementDataRenderer::CreateCurveFitItem(
    int32_t fitType, bool restoring, int32_t shown)
{
    const bool show = shown != 0;
    // Without a plot area the list is empty, which leads to the branch that fits the renderer's
    // whole data.
    const QVector<ZGraphSelectionTool*> selections
        = GetPlotArea() ? GetPlotArea()->GetSelectionToolsFor(this) : QVector<ZGraphSelectionTool*>();
    bool found = false;
    ZCurveFitDisplayItem* created = nullptr;
    if (!selections.isEmpty()) {
        for (ZGraphSelectionTool* selection : selections) {
            if (!selection->IsActive())
                continue;
            for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
                // The data owner tells the fits apart: a selection tool for a fit over its rows,
                // the renderer itself for a fit over all data. The type alone is not enough, since
                // several selections can have a fit of the same type.
                if (item->GetDataOwner() == selection && item->GetFitType() == fitType) {
                    ShowFit(item, show);
                    found = true;
                }
            }
        }
        // Every selection of the renderer's own series gets a fit of the type over its rows.
        if (!found) {
            const ZDataToken own = GetBundle() ? GetBundle()->GetInputToken(1) : ZDataToken::Null();
            for (ZGraphSelectionTool* selection : selections) {
                const ZDataToken& token = selection->GetDataToken();
                // The null test keeps a renderer without a usable identifier from matching a
                // selection that has none either, as two null identifiers compare equal.
                if (!own.GetEUID().isNull() && token.GetEUID() == own.GetEUID()
                    && token.GetDataSetID() == own.GetDataSetID())
                    created = AddCurveFitToSelection(fitType, show, selection);
            }
            if (!created)
                qCInfo(measurementFitsLog)
                    << "no selection of the renderer's series for a fit of type" << fitType;
        }
    } else {
        for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
            if (item->GetDataOwner() == this && item->GetFitType() == fitType) {
                ShowFit(item, show);
                found = true;
            }
        }
        if (!found) {
            // The displays install the product's fit; without them the framework item stands in.
            ZPlotArea* plotArea = GetPlotArea();
            created = ZCurveFitDisplayItem::Create(this, GetBundle(), this, plotArea, nullptr, nullptr,
                plotArea, GetDependentAxis(), fitType, restoring);
            // The item is set up completely before it joins the list and before the owner hears of
            // it, so CurveFitItemCreated receives a fit that is ready to use.
            created->SetDataOwner(this);
            created->SetOwner(mCurveFitOwner);
            created->SetPlotArea(plotArea);
            created->SetReady(true);
            created->SetActive(true);
            created->SetCurveActive(true);
            created->SetFitEnabled(true);
            created->MarkShown(show);
            created->SetShown(show);
            created->SetTextFonts(mFont);
            mCurveFitItems.append(created);
            if (mCurveFitOwner)
                mCurveFitOwner->CurveFitItemCreated(created, restoring);
        }
    }
    // AddCurveFitToSelection has already refreshed once for each fit it made, so the renderer's
    // owner is told again here. Two matching selections lead to three notifications.
    RefreshCurveFitsShown(!found);
    return found ? nullptr : created;
}

// Only ever turns the switch on, when at least one item is shown; turning it off is left to
// SetShowCurveFits. The base setter is named explicitly because this class's own version would
// also show every hidden item.
void VNMeasurementDataRenderer::RefreshCurveFitsShown(bool created)
{
    for (const ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        if (item->IsShown()) {
            ZDataRenderBasicProperties::SetShowCurveFits(true);
            break;
        }
    }
    TellOwnerCurveFitsChanged(false, !created);
}

void VNMeasurementDataRenderer::RemoveCurveFitItem(int32_t fitType, bool restoring)
{
    // Goes by type alone, so fits on selections are stopped and hidden together with the fit over
    // the whole data.
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        if (item->GetFitType() != fitType)
            continue;
        item->StopFit();
        item->SetFitEnabled(false);
        item->MarkShown(false);
        item->SetShown(false);
    }
    bool anyShown = false;
    for (const ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        anyShown = anyShown || item->IsShown();
    // Fits of other types may still be on view, so the switch goes off only when nothing is shown
    // any more.
    if (!anyShown)
        SetShowCurveFits(false);
    // The base deletes the items of the type; they let go of the renderer first.
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        if (item->GetFitType() == fitType)
            item->SetDataRenderer(nullptr);
    }
    VNTwoDimensionDataRender::RemoveCurveFitItem(fitType, restoring);
}

// Applies one state to every fit, whatever its type or data owner, and leaves the enabled flags
// alone. The base call stores the switch; without its qualifier the method would call itself
// without end.
void VNMeasurementDataRenderer::SetShowCurveFits(bool shown)
{
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        item->MarkShown(shown);
        item->SetShown(shown);
    }
    ZDataRenderBasicProperties::SetShowCurveFits(shown);
    TellOwnerCurveFitsChanged(false, true);
}

// Takes the selection tool or the renderer that a fit was made for. Unlike SetShowCurveFits it
// changes the enabled flag too, so fits hidden this way drop out of GetCurveFitExtents while they
// stay in the list.
void VNMeasurementDataRenderer::SetCurveFitShown(const void* dataOwner, bool shown)
{
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        if (item->GetDataOwner() != dataOwner)
            continue;
        item->SetFitEnabled(shown);
        item->MarkShown(shown);
        item->SetShown(shown);
    }
    if (mCurveFitItems.isEmpty())
        SetShowCurveFits(false);
}

// True means that an annotation or an enabled fit was considered, not that both axes have a range:
// an axis without a usable value stays inverted, from +max to -max. On the early false return the
// arguments keep their old values.
bool VNMeasurementDataRenderer::GetCurveFitExtents(QPointF& minimum, QPointF& maximum) const
{
    if (mCurveFitItems.isEmpty() && !mAreaUnderCurveAnnotation)
        return false;
    const double most = std::numeric_limits<double>::max();
    // The range starts inverted so that the first usable value becomes both bounds. An area anchor
    // at (2, 5) and a fit anchor at (4, 1) end as minimum (2, 1) and maximum (4, 5).
    QPointF low(most, most);
    QPointF high(-most, -most);
    bool any = false;
    if (mAreaUnderCurveAnnotation) {
        if (ZAttachableAnnotation* area = mAreaUnderCurveAnnotation->GetAnnotation()) {
            const QPointF anchor = area->GetAnchorValue();
            if (IsExtentValue(anchor.x()))
                low.setX(anchor.x()), high.setX(anchor.x());
            if (IsExtentValue(anchor.y()))
                low.setY(anchor.y()), high.setY(anchor.y());
        }
        any = true;
    }
    for (const ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        // Tests enabled rather than shown, so a fit created hidden still takes part.
        if (!item->IsFitEnabled())
            continue;
        any = true;
        Widen(low, high, item->GetAnchorValue());
    }
    minimum = low;
    maximum = high;
    return any;
}

void VNMeasurementDataRenderer::ShowRendererChanged()
{
    VNTwoDimensionDataRender::ShowRendererChanged();
    // A single value renderer hides the fits and annotations just as switching this renderer off
    // does.
    const bool hidden = GetSingleValueRenderer() != nullptr || !mShowRenderer;
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        item->SetShown(!hidden && GetShowCurveFits());
    if (mAreaUnderCurveAnnotation) {
        if (ZAttachableAnnotation* area = mAreaUnderCurveAnnotation->GetAnnotation()) {
            // The area has a switch of its own besides the renderer's visibility, while the table
            // below follows the visibility alone.
            if (hidden || !mShowAreaUnderCurve)
                area->Deactivate();
            else
                area->Activate();
        }
    }
    if (mTabularStatisticsAnnotation) {
        if (ZAttachableAnnotation* table = mTabularStatisticsAnnotation->GetAnnotation()) {
            if (hidden)
                table->Deactivate();
            else
                table->Activate();
        }
    }
}

void VNMeasurementDataRenderer::ActiveChanged()
{
    VNTwoDimensionDataRender::ActiveChanged();
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        item->SetActive(mActive);
    // Restacking is needed only on becoming active; when the renderer turns inactive the order of
    // the items is left as it is.
    if (mActive) {
        if (ZGraphVisualLayerer* layerer = GetLayerer())
            layerer->RestackItems(this);
    }
}

void VNMeasurementDataRenderer::FontChanged()
{
    VNTwoDimensionDataRender::FontChanged();
    // Fits take the font once when they are made, so existing ones have to be given each later
    // change.
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        item->SetTextFonts(mFont);
}

void VNMeasurementDataRenderer::SetPlotArea(ZPlotArea* plotArea)
{
    // The base takes the new area first, so the dependent axis used for the annotation below is
    // asked for only afterwards.
    VNTwoDimensionDataRender::SetPlotArea(plotArea);
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems))
        item->SetPlotArea(plotArea);
    if (mAreaUnderCurveAnnotation) {
        if (ZAttachableAnnotation* area = mAreaUnderCurveAnnotation->GetAnnotation())
            area->AttachToPlotArea(plotArea, GetDependentAxis());
    }
}

// Refreshes all fits, hidden ones and those on selections included, so that none is left with a
// result from the earlier source.
void VNMeasurementDataRenderer::IndependentSourceChanged()
{
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        item->RefreshFit();
        item->UpdateFitParts();
    }
}

void VNMeasurementDataRenderer::IndependentSourceNameChanged(
    ZData::IDataSource&, ZData::ZNameChangedEventArgs& args)
{
    // Other kinds of name change leave the fits alone. The source argument is unused, because the
    // whole list is refreshed whichever source reports the change.
    if (args.mNameKind == 3)
        IndependentSourceChanged();
}
