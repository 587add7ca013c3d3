/*
 * Creates and prepares renderers for a graph pane, and stores, loads and hands out the appearance
 * record of each measurement. CreateRenderer picks the renderer type from the bundle, then copies
 * fits, area, statistics and font from the pane, and units and quick calculations from the axes.
 * Appearance records belong to the render set while the pane's adapters refer to them, so changes
 * to a record also go through the pane. Curve fits requested by ChangeCurveFit travel through an
 * undo command, which comes back to AddCurveFit or RemoveCurveFit. The remaining methods look up
 * translated texts by number.
 */
#include "CrossPlatform/graph/VNRenderSet.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNRedoUndoRenderSetAddRemoveCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNContinuousDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLoggingCategory>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(productRenderSetLog, "velmarin.graph.renderset")

const QString RenderSetElement = QStringLiteral("ZRenderSet");
const QString AppearanceElement = QStringLiteral("ZRSRendererAppearance");
const QString AppearanceKey = QStringLiteral("EUID");
constexpr int LockedStartGroup = 12;

QString RenderSetText(int id)
{
    return ZResourceManager::GetString(id);
}

// Stores the flag and shows or hides the renderer's fits with it.
void ApplyShowCurveFits(ZTwoDimensionDataRender* renderer, bool show)
{
    // The qualified call runs the base version directly, and the next line runs the renderer's
    // own, so both levels get the same flag.
    renderer->ZDataRenderBasicProperties::SetShowCurveFits(show);
    renderer->SetShowCurveFits(show);
}

// The axis's own bundle names its measurement on the same input; an axis that names none (or its
// input's unit is unknown) leaves the run in its own unit rather than in a unit of nothing.
ZData::IDataBundle* AxisBundleShowing(ZLinearAxis* axis, int input)
{
    ZData::IDataBundle* own = axis ? axis->GetBundle() : nullptr;
    return own && own->HasInputDataSource(input) ? own : nullptr;
}

void TakeAxisUnit(ZData::IDataBundle2D* bundle, int input, ZLinearAxis* axis)
{
    ZData::IDataBundle* own = AxisBundleShowing(axis, input);
    // -1 stands for no known unit, both when the axis names no measurement and when its bundle
    // reports none; the run's unit is then left alone.
    const int unit = own ? own->GetInputUnit(input) : -1;
    if (bundle && unit != -1)
        bundle->SetInputUnit(input, unit);
}

// A quick calculation shown on the axis is shown on every new run of it as well.
void TakeAxisQuickCalc(ZData::IDataBundle2D* bundle, int input, ZLinearAxis* axis)
{
    ZData::IDataBundle* own = axis ? axis->GetBundle() : nullptr;
    ZAdapterSetting setting;
    if (!bundle || !own || !own->GetInputAdapter(input, ZDataAdapter::TypeQuickCalc, setting))
        return;
    // The copied setting carries whatever action the axis's bundle gave it, so the action is set
    // explicitly before the run's bundle receives it.
    setting.mAction = ZAdapterSetting::ActionAddOrChange;
    // A refusal is only logged; the run is still drawn, without the quick calculation.
    if (!bundle->SetInputAdapter(input, setting))
        qCInfo(productRenderSetLog) << "a new run's input" << input
                                    << "did not take the axis's quick calculation";
}

} // namespace

// The pane is kept a second time under its product type, which spares casts later. It may be null,
// and the methods that use it test for that.
VNRenderSet::VNRenderSet(VNPlotArea* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator)
    : ZRenderSet(plotArea, aggregator)
    , mProductPlotArea(plotArea)
{
}

VNRenderSet::~VNRenderSet() = default;

void VNRenderSet::Save(QDomElement& element)
{
    // The framework content goes inside this element, not beside it, and Load descends into the
    // same element before calling the base class.
    QDomElement own = element.ownerDocument().createElement(RenderSetElement);
    ZRenderSet::Save(own);
    QDomDocument document = element.ownerDocument();
    // QMap keeps its keys in ascending order.
    const QMap<QUuid, ZDataRenderBasicProperties*>& records = GetRendererAppearances();
    // Ascending keys give the same records the same order in each save. Entries without a record
    // are skipped.
    for (auto record = records.cbegin(); record != records.cend(); ++record) {
        if (!record.value())
            continue;
        QDomElement child = document.createElement(AppearanceElement);
        record.value()->SaveBasicProperties(child);
        child.setAttribute(AppearanceKey, record.key().toString());
        own.appendChild(child);
    }
    element.appendChild(own);
}

void VNRenderSet::Load(const QDomElement& element)
{
    // If the element is absent this is a null element, which has no appearance children, so the
    // branch for older files below is taken.
    const QDomElement own = element.firstChildElement(RenderSetElement);
    ZRenderSet::Load(own);
    if (own.firstChildElement(AppearanceElement).isNull()) {
        // An older file: the newest run's renderer gives its measurement's record.
        for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
            // The qualified call stores the record without going through this class's override, so
            // the pane's adapter is not given it here. The renderers must already exist, which is
            // why the base class loads first.
            if (renderer->IsShowingLatestRun())
                ZRenderSet::SetRendererAppearance(renderer->GetDataToken().GetEUID(), renderer);
        }
        return;
    }
    for (QDomElement child = own.firstChildElement(AppearanceElement); !child.isNull();
         child = child.nextSiblingElement(AppearanceElement)) {
        const QUuid euid(child.attribute(AppearanceKey));
        // A missing or malformed attribute also gives a null QUuid, so such a record cannot be
        // stored under an empty key.
        if (euid.isNull()) {
            qCInfo(productRenderSetLog) << "an appearance record without a measurement identifier; skipped";
            continue;
        }
        // The unique_ptr owns the record while it is being filled; release passes it to the render
        // set only once it is complete.
        auto record = std::make_unique<ZDataRenderBasicProperties>();
        record->LoadBasicProperties(child);
        // A later record of the same measurement replaces the earlier one, and no adapter keeps it.
        if (mProductPlotArea)
            mProductPlotArea->RendererAppearanceRemoved(euid);
        AdoptRendererAppearance(euid, record.release());
    }
}

void VNRenderSet::AddCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int fitKind, bool show)
{
    // Acts at once and leaves no undo step; ChangeCurveFit is the way in that records one.
    for (ZTwoDimensionDataRender* renderer : renderers)
        renderer->CreateCurveFitItem(fitKind, false, show);
}

void VNRenderSet::RemoveCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int fitKind, bool show)
{
    for (ZTwoDimensionDataRender* renderer : renderers)
        renderer->RemoveCurveFitItem(fitKind, show);
}

void VNRenderSet::SetCurveFitVisibility(const QList<ZTwoDimensionDataRender*>& renderers, bool show)
{
    for (ZTwoDimensionDataRender* renderer : renderers)
        ApplyShowCurveFits(renderer, show);
}

void VNRenderSet::ChangeCurveFit(int fitKind, bool add, bool show)
{
    // The fit is not changed here but when the command's redo runs. The command takes its list of
    // active renderers in its constructor, so it must be created at the moment of the request.
    auto* command = new VNRedoUndoRenderSetAddRemoveCurveFit(
        this, fitKind, add, show, QStringLiteral("Internal:VN-Change Curve Fit"));
    ZUndoStack::PushOrRun(command);
}

void VNRenderSet::SetRendererAppearance(const QUuid& euid, const ZDataRenderBasicProperties* record)
{
    // The render set keeps its own copy, and the pane's adapter edits that copy: the record given may
    // belong to a renderer that goes before the render set.
    ZRenderSet::SetRendererAppearance(euid, record);
    // Must follow the base call: GetRendererAppearance then returns the render set's own copy, and
    // it is this copy, not the caller's record, that the adapter gets.
    if (mProductPlotArea)
        mProductPlotArea->SetRendererAdapterProperties(euid, GetRendererAppearance(euid));
}

ZDataRenderBasicProperties* VNRenderSet::TakeRendererAppearance(const QUuid& euid)
{
    // The adapter lets go of the record first, because after the return the record is the caller's
    // and may be deleted.
    if (mProductPlotArea)
        mProductPlotArea->RendererAppearanceRemoved(euid);
    return ZRenderSet::TakeRendererAppearance(euid);
}

// Works in two stages. The first applies to every renderer: choice of type, lock, fit flag and
// area. The second is skipped when loading and adds statistics, font, the continuous look, axis
// settings and the fits themselves. Pane, owner and bundle may each be null; the parts that depend
// on them are then left out.
ZTwoDimensionDataRender* VNRenderSet::CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
    ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool loading, bool show)
{
    ZDataRenderBasicProperties* own
        = mProductPlotArea ? static_cast<ZDataRenderBasicProperties*>(mProductPlotArea) : nullptr;
    bool showFits = false;
    QVector<int> fitKinds;
    IPlotAreaOwner* display = mProductPlotArea ? mProductPlotArea->GetOwner() : nullptr;
    // The fit kinds are gathered only if the pane shows fits and has an owner to ask. Otherwise
    // the list stays empty and the flag false, so the loop at the end creates nothing.
    if (own && own->GetShowCurveFits() && display) {
        display->GetSelectedCurveFitTypes(mProductPlotArea->GetCurveFitSelections(), fitKinds);
        showFits = own->GetShowCurveFits();
    }
    const bool area = own && own->mShowAreaUnderCurve;

    // A null bundle counts as not being point data and leads to the continuous renderer.
    const bool pointData = bundle && bundle->AreAllInputsValid();
    ZTwoDimensionDataRender* renderer = nullptr;
    if (pointData) {
        renderer = new VNMeasurementDataRenderer(dataArea, bundle,
            mProductPlotArea ? mProductPlotArea->GetDisplayContext() : nullptr, this, this, xAxis, yAxis,
            plotArea, GetRendererAggregator(), 0, show);
        // The bundle cannot be null here, as pointData includes that test. The data set of input
        // 1, the y axis's input, decides whether the renderer is locked.
        ZData::IDataInfo* dataSet = bundle->GetInputDataInfo(1);
        if (dataSet && dataSet->GetDataGroup() == LockedStartGroup)
            renderer->SetLockRenderer(true);
    } else {
        renderer = new VNContinuousDataRenderer(
            dataArea, bundle, this, xAxis, yAxis, plotArea, GetRendererAggregator(), 0, show);
    }
    ApplyShowCurveFits(renderer, showFits);
    renderer->mShowAreaUnderCurve = area;
    // Writing the member alone tells nobody, so the handler has to be called after it. The same
    // pairing is used throughout ApplyContinuousLook.
    renderer->ShowAreaUnderCurveChanged();
    // A renderer made during loading leaves with only its fit flag, area and lock set. It gets no
    // continuous look, axis unit or fit items here.
    if (loading)
        return renderer;
    // A run drawn later (the next one recorded) shows the statistics the plot shows, as it takes its fits.
    if (own) {
        renderer->CopyStatisticsSelection(*own);
        renderer->ShowSelectedStatisticsChanged();
    }

    if (mProductPlotArea)
        renderer->ZDataRenderBasicProperties::SetFont(mProductPlotArea->ZPlotAreaAppearanceControl::mFont);
    if (!pointData)
        ApplyContinuousLook(renderer);
    // Comes before the fits are created, so that the run's inputs already have the axis's unit and
    // quick calculation by then. The helpers accept a null bundle or axis.
    TakeAxisSettings(bundle, xAxis, yAxis);
    // With two selected kinds the loop creates two fit items, and the flag is applied again after
    // each one so that the new item follows it too.
    for (int kind : qAsConst(fitKinds)) {
        renderer->CreateCurveFitItem(kind, false, showFits);
        ApplyShowCurveFits(renderer, showFits);
    }
    return renderer;
}

void VNRenderSet::ApplyContinuousLook(ZTwoDimensionDataRender* renderer)
{
    // Static, so it can also be applied to a renderer that no render set created. It overwrites
    // the four settings without looking at their present values.
    renderer->mShowDataPoints = false;
    renderer->ShowDataPointsChanged();
    renderer->mShowDataSymbol = false;
    renderer->ShowDataSymbolChanged();
    renderer->mLineStyle = 1;
    renderer->LineStyleChanged();
    renderer->mLineThicknessSetting = 2;
    renderer->LineThicknessSettingChanged();
}

void VNRenderSet::TakeAxisSettings(ZData::IDataBundle2D* bundle, ZLinearAxis* xAxis, ZLinearAxis* yAxis)
{
    // Input 0 belongs to the x axis and input 1 to the y axis; swapping them would give a run the
    // other axis's unit.
    TakeAxisUnit(bundle, 0, xAxis);
    TakeAxisUnit(bundle, 1, yAxis);
    TakeAxisQuickCalc(bundle, 0, xAxis);
    TakeAxisQuickCalc(bundle, 1, yAxis);
}

QString VNRenderSet::GetUnknownDependentAxisText() const
{
    // This getter and those below pass a fixed number to the resource manager on each call and
    // keep no copy of the text. Apart from GetExtraText, the numbers run from 11458 to 11477.
    return RenderSetText(11458);
}

QString VNRenderSet::GetUnknownIndependentAxisText() const
{
    return RenderSetText(11459);
}

QString VNRenderSet::GetDependentAxisNotAvailableText() const
{
    return RenderSetText(11460);
}

QString VNRenderSet::GetIndependentAxisNotAvailableText() const
{
    return RenderSetText(11461);
}

QString VNRenderSet::GetPlotAreaNotAvailableText() const
{
    // The histogram measurement step puts this text in place of the old measurement's name when
    // the render set has no pane.
    return RenderSetText(11462);
}

QString VNRenderSet::GetAdjustScalesToFitDataText() const
{
    return RenderSetText(11463);
}

QString VNRenderSet::GetUnknownDataSourceText() const
{
    return RenderSetText(11464);
}

QString VNRenderSet::GetRenderSetCreationText() const
{
    return RenderSetText(11465);
}

QString VNRenderSet::GetRenderSetDeletionText() const
{
    return RenderSetText(11466);
}

QString VNRenderSet::GetChangeDependentAxisText() const
{
    return RenderSetText(11467);
}

QString VNRenderSet::GetChangeDependentQuickCalcText() const
{
    // Changing the dependent axis and changing, adding or removing a quick calculation share
    // number 11467, so an edit to that text shows in all four.
    return RenderSetText(11467);
}

QString VNRenderSet::GetAddQuickCalcText() const
{
    return RenderSetText(11467);
}

QString VNRenderSet::GetRemoveQuickCalcText() const
{
    return RenderSetText(11467);
}

QString VNRenderSet::GetChangeDependentAxisShowingText() const
{
    return RenderSetText(11468);
}

QString VNRenderSet::GetChangeIndependentAxisText() const
{
    // The histogram measurement step fills this with two values, the old and the new name; a
    // translation needs markers for both.
    return RenderSetText(11469);
}

QString VNRenderSet::GetChangeIndependentAxisShowingText() const
{
    // Takes three values from the same step, in the order old name, renderer count, new name, so
    // the markers must be numbered that way.
    return RenderSetText(11470);
}

QString VNRenderSet::GetAddingDataSetOnlyText() const
{
    return RenderSetText(11471);
}

QString VNRenderSet::GetAddingDataSetsText() const
{
    return RenderSetText(11472);
}

QString VNRenderSet::GetAddingText() const
{
    return RenderSetText(11473);
}

QString VNRenderSet::GetRemovingDataSetOnlyText() const
{
    return RenderSetText(11474);
}

QString VNRenderSet::GetRemovingDataSetsText() const
{
    return RenderSetText(11475);
}

QString VNRenderSet::GetRemovingText() const
{
    return RenderSetText(11476);
}

QString VNRenderSet::GetChangeUnitOfMeasureText() const
{
    return RenderSetText(11477);
}

QString VNRenderSet::GetUnknownDataSourceText2() const
{
    // Same number as GetUnknownDataSourceText, so the two getters give the same text.
    return RenderSetText(11464);
}

QString VNRenderSet::GetExtraText() const
{
    return RenderSetText(10587);
}
