// The render set's answers about its axes and renderers, and the changes the plot area makes to all
// active renderers at once.
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "hardware/catalog/ZHWResourceInfo.h"

namespace {
// Modes for UsesDataToken. ActivateRenderersForToken takes the first for a measurement-wide token
// and the second for a token of a single data set.
constexpr int32_t MatchSourceMode = 16;
constexpr int32_t MatchRunMode = 48;

// Input 0 is the independent side and input 1 the dependent. The result is 0 when there is no axis
// or the axis has no bundle.
int UnitOfAxis(const ZLinearAxis* axis, int input)
{
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    return bundle ? bundle->GetInputUnit(input) : 0;
}

// A missing plot area gives null just as one of another type does, so callers need to test only
// the result.
ILinearAxisOwner* AxisOwnerOf(IRenderSetOwner* plotArea)
{
    return dynamic_cast<ILinearAxisOwner*>(plotArea);
}
} // namespace

bool ZRenderSet::GetPlotAreaFlag31() const
{
    const ILinearAxisOwner* plotArea = AxisOwnerOf(mPlotArea.get());
    return plotArea && plotArea->GetPlotAreaFlag31();
}

int ZRenderSet::GetInteractionState() const
{
    const ILinearAxisOwner* plotArea = AxisOwnerOf(mPlotArea.get());
    return plotArea ? plotArea->GetInteractionState() : 0;
}

// The axis is only tested for null; the plot area answers for itself as a whole, not for this
// axis.
bool ZRenderSet::CanRemoveAxis(ZLinearAxis* axis) const
{
    const auto* plotArea = dynamic_cast<const ZPlotArea*>(mPlotArea.get());
    return plotArea && axis && plotArea->CanDeleteAxis();
}

bool ZRenderSet::CanMoveAxisLeft(ZLinearAxis* axis) const
{
    const auto* plotArea = dynamic_cast<const ZPlotArea*>(mPlotArea.get());
    return plotArea && plotArea->CanMoveAxisLeft(axis);
}

bool ZRenderSet::CanMoveAxisRight(ZLinearAxis* axis) const
{
    const auto* plotArea = dynamic_cast<const ZPlotArea*>(mPlotArea.get());
    return plotArea && plotArea->CanMoveAxisRight(axis);
}

void ZRenderSet::MoveAxisLeft(ZLinearAxis* axis)
{
    if (auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get()))
        plotArea->MoveAxisLeft(axis);
}

void ZRenderSet::MoveAxisRight(ZLinearAxis* axis)
{
    if (auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get()))
        plotArea->MoveAxisRight(axis);
}

int ZRenderSet::GetDependentUnitType() const
{
    return UnitOfAxis(mDependentAxis.data(), 1);
}

QString ZRenderSet::GetDependentUnitName() const
{
    return ZHWResourceInfo::Instance().GetUnitName(GetDependentUnitType());
}

int ZRenderSet::GetIndependentUnitType() const
{
    return UnitOfAxis(GetIndependentAxis(), 0);
}

// Without a plot area the answer is a ready text, whereas a missing axis or bundle leads to a
// lookup of unit 0.
QString ZRenderSet::GetIndependentUnitName() const
{
    if (!mPlotArea)
        return GetPlotAreaNotAvailableText();
    return ZHWResourceInfo::Instance().GetUnitName(GetIndependentUnitType());
}

QString ZRenderSet::GetAdapterDescription(const ZAdapterToken& adapter) const
{
    return ZQuickCalcAdapter::QuickCalcText(
        adapter.GetParameter1().toInt(), GetDataSourceName(GetDependentToken()), false);
}

QString ZRenderSet::GetDependentAxisSelectorText() const
{
    ZDataSelectorGraphicsItem* selector = mDependentAxis ? mDependentAxis->GetDataSelector() : nullptr;
    return selector ? selector->GetText() : GetDependentAxisNotAvailableText();
}

// Returns the first match in list order, or null if there is none. Parked renderers are not
// searched.
ZTwoDimensionDataRender* ZRenderSet::FindRendererForToken(const ZDataToken& token) const
{
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (renderer->UsesDataToken(token, MatchRunMode))
            return renderer;
    }
    return nullptr;
}

// Appends without clearing, and returns the number of renderers rather than the length of the
// list: with 2 tokens already in it and 3 renderers, the list ends at 5 and the result is 3.
int ZRenderSet::GetRendererTokens(QList<ZDataToken>& tokens) const
{
    for (const ZTwoDimensionDataRender* renderer : mRenderers)
        tokens.append(renderer->GetDataToken());
    return mRenderers.size();
}

// Adds to the active renderers: those that do not match keep their state, so a caller that wants
// an exclusive choice has to deactivate the rest itself.
void ZRenderSet::ActivateRenderersForToken(const ZDataToken& token)
{
    const int32_t mode = token.IsMeasurementWide() ? MatchSourceMode : MatchRunMode;
    // A notice may reach the plot area, which may change the list: walk a copy.
    const QList<ZTwoDimensionDataRender*> renderers = mRenderers;
    for (ZTwoDimensionDataRender* renderer : renderers) {
        if (!renderer->UsesDataToken(token, mode))
            continue;
        // Set before the notice, so that whoever it reaches already finds the renderer active.
        renderer->mActive = true;
        renderer->ActiveChanged();
    }
}

namespace {
// Writes one property into the given renderers and sends a notice after each write, even when the
// value was the same before. The member and its notice are passed separately, so callers must pair
// them correctly.
template <typename Value>
void WriteIntoActive(const QList<ZTwoDimensionDataRender*>& renderers,
    Value ZDataRenderBasicProperties::*member, Value value, void (ZDataRenderBasicProperties::*notice)())
{
    for (ZTwoDimensionDataRender* renderer : renderers) {
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        properties.*member = value;
        (properties.*notice)();
    }
}
} // namespace

void ZRenderSet::SetIndependentOffsetOfActive(double offset)
{
    // GetActiveRenderers fills a local list, so a notice that changes the set's own list does not
    // disturb the walk.
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    WriteIntoActive(active, &ZDataRenderBasicProperties::mIndependentOffset, offset,
        &ZDataRenderBasicProperties::IndependentOffsetChanged);
}

void ZRenderSet::SetDependentOffsetOfActive(double offset)
{
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    WriteIntoActive(active, &ZDataRenderBasicProperties::mDependentOffset, offset,
        &ZDataRenderBasicProperties::DependentOffsetChanged);
}

void ZRenderSet::SetSmoothingPointCountOfActive(int count)
{
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    // Value is deduced from both the member and the argument, so the two types must agree exactly;
    // the cast keeps them the same where int32_t is not int.
    WriteIntoActive(active, &ZDataRenderBasicProperties::mDataSmoothingSpan, int32_t(count),
        &ZDataRenderBasicProperties::DataSmoothingSpanChanged);
}
