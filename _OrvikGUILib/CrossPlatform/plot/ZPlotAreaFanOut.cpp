/*
 * Spreads calls from the display over the axes and render sets, and relays requests from axes,
 * renderers and render sets up to mOwner. The owner is optional: without one, the relays do
 * nothing or answer zero, false or an empty list. Methods that collect into a caller's container
 * append to it without clearing it first. Automatic scaling goes through mRenderSetAggregator when
 * that manages render sets, and straight to the owner otherwise.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoDataPropertiesStatisticsChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QtDebug>

#include <algorithm>

// What the display and its tools ask of all axes or all render sets at once; the render sets are
// visited in list order.

ZLinearAxis* ZPlotArea::GetAxisOfUsage(const ZAxisUsage& usage) const
{
    // Only the right role selects the right-hand list; any other role, the independent one
    // included, is looked up among the left axes.
    return GetAxis(usage.mAxisRole == ZAxisUsage::RightRole ? RightAxis : LeftAxis, usage.mIndex);
}

bool ZPlotArea::AnyAxisHasFocus() const
{
    return (mIndependentAxis && mIndependentAxis->hasFocus()) || AnyDependentAxisHasFocus();
}

bool ZPlotArea::AnyDependentAxisHasFocus() const
{
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list) {
            if (axis->hasFocus())
                return true;
        }
    }
    return false;
}

void ZPlotArea::SetAxesSelectorInteractive(bool interactive)
{
    QVector<ZLinearAxis*> axes;
    GetDependentAxes(axes);
    if (mIndependentAxis)
        axes.append(mIndependentAxis);
    for (ZLinearAxis* axis : qAsConst(axes))
        axis->SetSelectorInteractive(interactive);
}

ZDataToken ZPlotArea::GetIndependentAxisToken() const
{
    return mIndependentAxis ? mIndependentAxis->GetInputToken() : ZDataToken::Null();
}

// Appends to tokens but overwrites independent, which is null when there is no independent axis.
void ZPlotArea::GetDependentTokens(QVector<ZDataToken>& tokens, ZDataToken& independent) const
{
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list) {
            const ZDataToken token = axis->GetInputToken();
            // Axes without a measurement are skipped, so a position in tokens is not an axis
            // index.
            if (!token.GetEUID().isNull())
                tokens.append(token);
        }
    }
    independent = GetIndependentAxisToken();
}

void ZPlotArea::CollectRendererInputs(InputDefinitionLists& out, bool shownOnly) const
{
    for (ZRenderSet* renderSet : mRenderSets) {
        // Each render set gets its own entry, even if it stays empty. If out was empty at the
        // start, entry i therefore belongs to render set i.
        out.resize(out.size() + 1);
        renderSet->GetRendererInputDefinitions(out.last(), shownOnly);
    }
}

void ZPlotArea::CollectTokenInputs(const ZDataToken& token, InputDefinitionLists& out) const
{
    for (ZRenderSet* renderSet : mRenderSets) {
        // As in CollectRendererInputs, a render set with nothing for the token still takes up its
        // place.
        out.resize(out.size() + 1);
        renderSet->GetRendererInputDefinitionsForToken(token, out.last());
    }
}

void ZPlotArea::CollectRenderInputsAll(InputDefinitionLists& out) const
{
    for (ZRenderSet* renderSet : mRenderSets) {
        QVector<ZTwoDimensionDataRendererInputDefinition> visible;
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            // Hidden renderers are left out, yet a render set with none visible still contributes
            // an empty list below.
            if (!renderer->GetBasicProperties().mShowRenderer)
                continue;
            ZTwoDimensionDataRendererInputDefinition definition(renderer);
            // The definition is tagged with the identifier of its render set, so it can be traced
            // back after the lists are passed on.
            definition.SetKind(renderSet->GetInstanceIdentifier());
            visible.append(definition);
        }
        out.append(visible);
    }
}

void ZPlotArea::GetDisplayedDataSourceTokens(QVector<QVector<ZDataToken>>& out) const
{
    for (ZRenderSet* renderSet : mRenderSets) {
        out.resize(out.size() + 1);
        renderSet->GetDisplayedDataSourceTokens(out.last());
    }
}

// The order of the result is fixed: left axes, right axes, then the independent axis last if there
// is one.
QVector<ZPlotArea::AxisReadout> ZPlotArea::GetAxisReadouts(const QPointF& position) const
{
    QVector<AxisReadout> readouts;
    const auto read = [&](ZLinearAxis* axis, bool horizontal) {
        AxisReadout readout;
        readout.mAxis = axis;
        // The axis maps pixels along its own length.
        const QPointF local = axis->mapFromItem(this, position);
        // A dependent axis is read at the vertical pixel and the independent one at the horizontal
        // pixel, both already in the axis's own coordinates.
        readout.mValue = axis->PixelToValue(horizontal ? local.x() : local.y());
        readout.mKind = axis->GetMeasurementKind();
        // An axis without a bundle still gives a readout, with mFormatter left at its default.
        if (ZData::IDataBundle* bundle = axis->GetBundle())
            readout.mFormatter = bundle->GetInputSourceNumberFormatter(axis->GetBundleInput());
        readouts.append(readout);
    };
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            read(axis, false);
    }
    if (mIndependentAxis)
        read(mIndependentAxis, true);
    return readouts;
}

// One half of an adapter change; ApplyAdapterToIndependentAxis is the other.
// ApplyIndependentAdapter calls both, this one first, when the plot area has no owner.
void ZPlotArea::ApplyAdapterToRenderSets(const ZAdapterSetting& setting)
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetIndependentAdapter(setting);
}

void ZPlotArea::ApplyAdapterToIndependentAxis(const ZAdapterSetting& setting)
{
    if (mIndependentAxis)
        mIndependentAxis->ForwardToBundle(setting);
}

void ZPlotArea::SetSmoothingAmountOfActiveRenderers(int points)
{
    // Values outside the range are pulled to its ends, so -3 becomes 0. The cast gives std::clamp
    // three arguments of one type, which it requires.
    const int32_t span = std::clamp(points, 0, int(ZDataRenderBasicProperties::MaximumSmoothingSpan));
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetSmoothingPointCountOfActive(span);
}

void ZPlotArea::RefreshRenderersAfterOpen()
{
    InputDefinitionLists lists;
    // Gathers the shown renderers of all render sets before the first Refresh, so the loops walk a
    // separate list and not the render sets' own.
    CollectRendererInputs(lists, true);
    for (const auto& definitions : qAsConst(lists)) {
        for (const ZTwoDimensionDataRendererInputDefinition& definition : definitions) {
            // A definition may come without a renderer behind it and is then passed over.
            if (ZTwoDimensionDataRender* renderer = definition.GetOwner())
                renderer->Refresh();
        }
    }
}

double ZPlotArea::RelayRendererRequest(ZTwoDimensionDataRender* renderer, int request)
{
    // Zero is also the answer when there is no owner, so a caller cannot tell the two apart.
    return mOwner ? mOwner->RendererRequest(this, renderer, request) : 0.0;
}

double ZPlotArea::RenderSetTokenRequest(ZRenderSet* renderSet, const ZDataToken& token)
{
    return mOwner ? mOwner->RenderSetTokenRequest(this, renderSet, token) : 0.0;
}

void ZPlotArea::RenderSetOwnerRequest(ZRenderSet* renderSet, int request)
{
    if (mOwner)
        mOwner->RenderSetOwnerRequest(this, renderSet, request);
}

void ZPlotArea::CurveFitItemCreated(ZRenderSet*, ZCurveFitDisplayItem* item, bool restoring)
{
    if (!mOwner || !item)
        return;
    mOwner->AnalysisSettingChanged(0, restoring);
    mOwner->NotifyObserverRemoved(item, true);
}

void ZPlotArea::AddPlotArea(ZLinearAxis*)
{
    if (mOwner)
        mOwner->AddPlotArea();
}

void ZPlotArea::RemovePlotArea(ZLinearAxis*)
{
    if (mOwner)
        mOwner->RemovePlotArea(this);
}

double ZPlotArea::GetTimeAxisOffset() const
{
    // Without an owner there is no shift: the offset is zero.
    return mOwner ? mOwner->GetTimeAxisOffset() : 0.0;
}

bool ZPlotArea::UsesSharedTimeBase() const
{
    return mOwner && mOwner->UsesSharedTimeBase();
}

void ZPlotArea::RequestUnitChange(ZLinearAxis* axis, int unit)
{
    // A dependent axis's unit is its render set's business.
    if (!axis || axis != mIndependentAxis) {
        qDebug() << "ZPlotArea: a unit request of another axis than the independent one of plot area"
                 << mInstanceNumber << "is not taken";
        return;
    }
    // The unit's display name is looked up here and travels with the number.
    UserRequestUnitChange(unit, ZHWResourceInfo::Instance().GetUnitName(unit));
}

// Kind 0 is the horizontal axis and kind 1 the first vertical one. False means that nothing was
// changed.
bool ZPlotArea::SetAxisMeasurement(int axisKind, const ZDataToken& token)
{
    if (axisKind == 0) {
        if (!mIndependentAxis) {
            qDebug() << "ZPlotArea: no horizontal axis to take a measurement on plot area" << mInstanceNumber;
            return false;
        }
        // The render sets rebind their runs while the plot area still names the old token they let go of.
        for (ZRenderSet* renderSet : qAsConst(mRenderSets))
            renderSet->SetIndependentToken(token, false);
        mIndependentAxis->SetMeasurement(token);
        // Has to stay the last of the three steps, because the render sets above still need the
        // old token to be named here.
        SetIndependentMeasurement(token);
        return true;
    }
    if (axisKind != 1) {
        qDebug() << "ZPlotArea: no axis of kind" << axisKind << "to take a measurement on plot area"
                 << mInstanceNumber;
        return false;
    }
    ZRenderSet* renderSet = FindRenderSetOfAxis(mPrimaryDependentAxis);
    if (!renderSet) {
        qDebug() << "ZPlotArea: no render set on the first vertical axis of plot area" << mInstanceNumber;
        return false;
    }
    // While the plot area names no independent measurement its runs are drawn over their natural one:
    // the horizontal axis names that measurement.
    if (mIndependentToken.GetEUID().isNull() && mIndependentAxis
        && mIndependentAxis->GetInputToken().GetEUID().isNull()) {
        // Runs only if neither the plot area nor the axis names a measurement, so a choice already
        // made is not overwritten. Only the axis gets the name; mIndependentToken stays null. If
        // no natural token is found, the axis remains unnamed and the input is added all the same.
        const ZDataToken natural = renderSet->FindNaturalIndependentToken(token);
        if (!natural.GetEUID().isNull())
            mIndependentAxis->SetMeasurement(natural);
    }
    renderSet->AddInput(token, true, false);
    return true;
}

// Only ever widens the range passed in, so the caller must set both ends first. Starting from 2 to
// 8, render sets reporting 0 to 5 and 3 to 12 give 0 to 12. On false both values are unchanged.
bool ZPlotArea::WidenIndependentDataRange(double& minimum, double& maximum)
{
    bool found = false;
    for (ZRenderSet* renderSet : mRenderSets) {
        double mins[2] = { 0.0, 0.0 };
        double maxs[2] = { 0.0, 0.0 };
        bool hasY = false;
        if (!renderSet->GetDataRange(mins, maxs, hasY))
            continue;
        // Element 0 holds the independent direction. The second element and hasY are filled
        // because GetDataRange asks for them, and are not read here.
        minimum = std::min(minimum, mins[0]);
        maximum = std::max(maximum, maxs[0]);
        found = true;
    }
    return found;
}

void ZPlotArea::FitAxesToData(bool dependent, bool independent)
{
    for (ZRenderSet* renderSet : mRenderSets)
        renderSet->ScaleToFitData(dependent, independent);
    // One repaint request after the loop covers all the render sets.
    update();
}

void ZPlotArea::RequestAutoScale()
{
    // The answer comes through RangesCollected once every render set has answered.
    if (mRenderSetAggregator && !mRenderSetAggregator->GetManaged().isEmpty()) {
        mRenderSetAggregator->BeginCollectDataRanges(1, this);
        return;
    }
    // With no render set to wait for, no answer would ever come back, so the owner is told at
    // once.
    if (mOwner)
        mOwner->DataRangesCollected(true);
}

void ZPlotArea::FitAwaitedRangesNow()
{
    // Works on a copy, because answering may change mRenderSets while the loop runs. Qt containers
    // share their data until written to, so the copy costs little.
    const QList<ZRenderSet*> renderSets = mRenderSets;
    for (ZRenderSet* renderSet : renderSets) {
        // A render set that dropped out of the list during an earlier answer must not be called
        // any more.
        if (mRenderSets.contains(renderSet))
            renderSet->AnswerRangesFromRows();
    }
}

void ZPlotArea::SetRenderersPrinting(bool printing)
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets)) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            if (renderer)
                renderer->SetPrinting(printing);
        }
    }
}

ZRenderSet* ZPlotArea::FindRenderSetOfAxis(ZLinearAxis* axis) const
{
    const int index = IndexOfRenderSetOfAxis(axis);
    return index < 0 ? nullptr : mRenderSets[index];
}

// Compares pointers and returns the first match, so if two render sets share an axis the earlier
// one is found. Without a match the result is -1, which FindRenderSetOfAxis turns into null.
int ZPlotArea::IndexOfRenderSetOfAxis(ZLinearAxis* axis) const
{
    for (int index = 0; index < mRenderSets.size(); ++index) {
        if (mRenderSets[index]->GetDependentAxis() == axis)
            return index;
    }
    return -1;
}

QList<ZGraphSelectionTool*> ZPlotArea::GetSelectionToolsFor(ZLinearAxis* axis) const
{
    return mOwner && axis ? mOwner->SelectionToolsFor(axis) : QList<ZGraphSelectionTool*>();
}

QVector<ZGraphSelectionTool*> ZPlotArea::GetSelectionToolsFor(ZTwoDimensionDataRender* renderer) const
{
    if (!renderer)
        return {};
    // Tools are found through the renderer's dependent axis, so renderers on the same axis get the
    // same ones. The list is then copied into a vector, the type that ReapplySelections is given.
    const QList<ZGraphSelectionTool*> tools = GetSelectionToolsFor(renderer->GetDependentAxis());
    return QVector<ZGraphSelectionTool*>(tools.begin(), tools.end());
}

void ZPlotArea::SetStatisticsOptions(bool selected, bool tabular, const QVector<int>& options, bool undoable)
{
    // A null stack covers both cases, a change not meant to be undone and an absent undo stack,
    // and everything below tests only this pointer.
    ZUndoStack* stack = undoable ? ZUndoStack::Instance() : nullptr;
    if (stack)
        stack->BeginMacro(UpdateSelectedStatisticsText());
    // The list holds the numbers of the options that are on: 0 and 3 become true, false, false,
    // true, false. Numbers above 4 have no flag in this command but still reach the render sets in
    // the list.
    auto* own = new ZRedoUndoDataPropertiesStatisticsChange(this, selected, tabular, options.contains(0),
        options.contains(1), options.contains(2), options.contains(3), options.contains(4));
    ZUndoStack::PushOn(stack, own);
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetStatisticsUndoable(selected, tabular, options, stack != nullptr);
    if (stack)
        stack->EndMacro();
}

void ZPlotArea::SetStatistics(const ZCheckListWithStateType& statistics)
{
    if (mOwner)
        mOwner->SetStatistics(statistics);
}

void ZPlotArea::SetAreaUnderCurveOfActiveRenderers(int value)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // The change is made only through pushed commands, so without a stack the method leaves
    // everything as it is.
    if (!stack)
        return;
    for (ZRenderSet* renderSet : qAsConst(mRenderSets)) {
        QList<ZTwoDimensionDataRender*> active;
        renderSet->GetActiveRenderers(active);
        for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
            // Any value other than zero switches the area on.
            stack->Push(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(),
                ZDataRenderBasicProperties::KindShowAreaUnderCurve, value != 0));
        }
    }
}

void ZPlotArea::SetRenderSetsSuspended(bool suspended)
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetSuspended(suspended);
}

void ZPlotArea::SetRenderSetsGraphIdentifier(const QUuid& id)
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetGraphIdentifier(id);
}

QUuid ZPlotArea::FirstRenderSetGraphIdentifier() const
{
    // SetRenderSetsGraphIdentifier gives all render sets the same identifier, so the first can
    // speak for them. With no render sets the answer is a null QUuid.
    return mRenderSets.isEmpty() ? QUuid() : mRenderSets.first()->GetGraphIdentifier();
}

void ZPlotArea::SetEdgeFlags(bool top, bool bottom, bool third, bool fourth)
{
    const bool flags[4] = { top, bottom, third, fourth };
    // Setting the same four flags again ends here and causes no repaint. The array order must
    // match the order in which mEdgeFlags is read: top, bottom, third, fourth.
    if (std::equal(flags, flags + 4, mEdgeFlags))
        return;
    std::copy(flags, flags + 4, mEdgeFlags);
    update();
}
