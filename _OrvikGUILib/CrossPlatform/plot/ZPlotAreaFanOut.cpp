#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QtDebug>

#include <algorithm>

// What the display and its tools ask of all axes or all render sets at once; the render sets are
// visited in list order.

ZLinearAxis* ZPlotArea::GetAxisOfUsage(const ZAxisUsage& usage) const
{
    return GetAxis(usage.mAxisRole == ZAxisUsage::RightRole ? RightAxis : LeftAxis, usage.mIndex);
}

bool ZPlotArea::AnyAxisHasFocus() const
{
    if (mIndependentAxis && mIndependentAxis->hasFocus())
        return true;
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

void ZPlotArea::GetDependentTokens(QVector<ZDataToken>& tokens, ZDataToken& independent) const
{
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list) {
            const ZDataToken token = axis->GetInputToken();
            if (!token.GetEUID().isNull())
                tokens.append(token);
        }
    }
    independent = GetIndependentAxisToken();
}

void ZPlotArea::CollectRendererInputs(InputDefinitionLists& out, bool shownOnly) const
{
    for (ZRenderSet* renderSet : mRenderSets) {
        out.resize(out.size() + 1);
        renderSet->GetRendererInputDefinitions(out.last(), shownOnly);
    }
}

void ZPlotArea::CollectTokenInputs(const ZDataToken& token, InputDefinitionLists& out) const
{
    for (ZRenderSet* renderSet : mRenderSets) {
        out.resize(out.size() + 1);
        renderSet->GetRendererInputDefinitionsForToken(token, out.last());
    }
}

void ZPlotArea::CollectRenderInputsAll(InputDefinitionLists& out) const
{
    for (ZRenderSet* renderSet : mRenderSets) {
        QVector<ZTwoDimensionDataRendererInputDefinition> visible;
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            if (!renderer->GetBasicProperties().mShowRenderer)
                continue;
            ZTwoDimensionDataRendererInputDefinition definition(renderer);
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

QVector<ZPlotArea::AxisReadout> ZPlotArea::GetAxisReadouts(const QPointF& position) const
{
    QVector<AxisReadout> readouts;
    const auto read = [&](ZLinearAxis* axis, bool horizontal) {
        AxisReadout readout;
        readout.mAxis = axis;
        // The axis maps pixels along its own length.
        const QPointF local = axis->mapFromItem(this, position);
        readout.mValue = axis->PixelToValue(horizontal ? local.x() : local.y());
        readout.mKind = axis->GetMeasurementKind();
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
    const int32_t span = std::clamp(points, 0, int(ZDataRenderBasicProperties::MaximumSmoothingSpan));
    for (ZRenderSet* renderSet : qAsConst(mRenderSets)) {
        QList<ZTwoDimensionDataRender*> active;
        renderSet->GetActiveRenderers(active);
        for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
            ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
            properties.mDataSmoothingSpan = span;
            properties.DataSmoothingSpanChanged();
        }
    }
}

void ZPlotArea::RefreshRenderersAfterOpen()
{
    InputDefinitionLists lists;
    CollectRendererInputs(lists, true);
    for (const auto& definitions : qAsConst(lists)) {
        for (const ZTwoDimensionDataRendererInputDefinition& definition : definitions) {
            if (ZTwoDimensionDataRender* renderer = definition.GetOwner())
                renderer->Refresh();
        }
    }
}

double ZPlotArea::RelayRendererRequest(ZTwoDimensionDataRender* renderer, int request)
{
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
    return mOwner ? mOwner->GetTimeAxisOffset() : 0.0;
}

bool ZPlotArea::UsesSharedTimeBase() const
{
    return mOwner && mOwner->UsesSharedTimeBase();
}

void ZPlotArea::RequestUnitChange(ZLinearAxis* axis, int unit, const QString& unitName)
{
    // A dependent axis's unit is its render set's business.
    if (!axis || axis != mIndependentAxis) {
        qDebug() << "ZPlotArea: a unit request of another axis than the independent one of plot area"
                 << mInstanceNumber << "is not taken";
        return;
    }
    UserRequestUnitChange(unit, unitName);
}
