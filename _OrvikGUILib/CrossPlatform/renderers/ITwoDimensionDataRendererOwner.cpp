/*
 * Supplies fixed answers and empty notices, so that a simple owner implements only the pure
 * virtual operations. The defaults keep no state and look at no argument.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"

int ITwoDimensionDataRendererOwner::GetRenderSetNumber() const
{
    return 0;
}

int ITwoDimensionDataRendererOwner::GetShownRendererCount() const
{
    return 0;
}

bool ITwoDimensionDataRendererOwner::IsShowingCurveFits() const
{
    // Curve fits count as shown unless an owner overrides this.
    return true;
}

QVector<ZGraphTool*> ITwoDimensionDataRendererOwner::GetAttachedItems(ZTwoDimensionDataRender*) const
{
    return {};
}

bool ITwoDimensionDataRendererOwner::HoldsRenderer(ZTwoDimensionDataRender*) const
{
    // Answers true for whatever renderer is passed, so an owner that can let one go while still
    // set as its owner has to override it.
    return true;
}

ZDataRenderBasicProperties* ITwoDimensionDataRendererOwner::GetSharedAppearance(const QUuid&) const
{
    return nullptr;
}

// This and the notices below do nothing, which fits the null record above: there is no shared
// appearance to update.
void ITwoDimensionDataRendererOwner::OnShowDataSymbolChanged(const QUuid&, bool)
{
}

void ITwoDimensionDataRendererOwner::OnDataSymbolSizeChanged(const QUuid&, int)
{
}

void ITwoDimensionDataRendererOwner::OnShowDataPointsChanged(const QUuid&, bool)
{
}

void ITwoDimensionDataRendererOwner::OnDataPointSizeChanged(const QUuid&, int)
{
}

void ITwoDimensionDataRendererOwner::OnDataSymbolChanged(const QUuid&, const ZDataSymbol&)
{
}

void ITwoDimensionDataRendererOwner::OnDataPointAppearanceChanged(const QUuid&, int)
{
}

void ITwoDimensionDataRendererOwner::OnShowConnectingLinesChanged(const QUuid&, bool)
{
}

void ITwoDimensionDataRendererOwner::OnLineThicknessSettingChanged(const QUuid&, int)
{
}

void ITwoDimensionDataRendererOwner::OnConnectingLineStyleChanged(const QUuid&, int)
{
}

void ITwoDimensionDataRendererOwner::OnMasterOpacityChanged(const QUuid&, double)
{
}

void ITwoDimensionDataRendererOwner::OnApplyMasterOpacityChanged(const QUuid&, bool)
{
}

void ITwoDimensionDataRendererOwner::OnShowDependentUncertaintyChanged(const QUuid&, bool)
{
}

// Separate from the dependent notice, so an owner that records both must override both.
void ITwoDimensionDataRendererOwner::OnShowIndependentUncertaintyChanged(const QUuid&, bool)
{
}
