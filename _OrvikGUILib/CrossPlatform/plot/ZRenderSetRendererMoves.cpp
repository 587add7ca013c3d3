/*
 * Takes renderers and inputs out of the render set and puts them back, with shown renderers,
 * parked renderers and inputs in three separate lists. A detach hands the caller the pointers and
 * names a temporary owner for them. A restore replaces the contents of one list, so bringing back
 * a full state takes one call for each. Renderers travel as pointers, inputs as copied tokens.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"

#include <utility>

// The moves of renderers and inputs between a render set and the undo steps that hold them meanwhile,
// one list at a time.

QList<ZTwoDimensionDataRender*> ZRenderSet::DetachActiveRenderers(
    ITwoDimensionDataRendererOwner* temporaryOwner)
{
    // The member list is emptied before the first Detach, so code reached from there does not find
    // renderers that are on their way out, and the loop runs over a list of its own.
    QList<ZTwoDimensionDataRender*> renderers = std::exchange(mRenderers, {});
    for (ZTwoDimensionDataRender* renderer : qAsConst(renderers))
        Detach(renderer, temporaryOwner);
    return renderers;
}

QList<ZTwoDimensionDataRender*> ZRenderSet::DetachParkedRenderers(
    ITwoDimensionDataRendererOwner* temporaryOwner)
{
    QList<ZTwoDimensionDataRender*> renderers = std::exchange(mParkedRenderers, {});
    for (ZTwoDimensionDataRender* renderer : qAsConst(renderers))
        Detach(renderer, temporaryOwner, false);
    return renderers;
}

QList<ZTwoDimensionDataRender*> ZRenderSet::DetachRenderersOfToken(
    const ZDataToken& token, ITwoDimensionDataRendererOwner* temporaryOwner)
{
    QList<ZTwoDimensionDataRender*> renderers;
    QList<ZTwoDimensionDataRender*> parked;
    DetachRenderersOfToken(token, temporaryOwner, renderers, parked);
    // Parked renderers of the token are taken too: they stay with the step, behind the shown ones.
    return renderers + parked;
}

void ZRenderSet::ReattachRenderers(QList<ZTwoDimensionDataRender*> renderers)
{
    // Adds to what is shown, where RestoreRenderers clears the list first, and asks for new ranges
    // itself.
    QList<ZTwoDimensionDataRender*> noParked;
    AttachRenderers(renderers, noParked);
    RecomputeRangesAfterListChange();
}

void ZRenderSet::RestoreRenderers(QList<ZTwoDimensionDataRender*> renderers)
{
    // The renderers shown now leave the list without being deleted: their owner keeps them.
    mRenderers.clear();
    QList<ZTwoDimensionDataRender*> noParked;
    AttachRenderers(renderers, noParked);
}

void ZRenderSet::RestoreParkedRenderers(QList<ZTwoDimensionDataRender*> renderers)
{
    mParkedRenderers.clear();
    QList<ZTwoDimensionDataRender*> noShown;
    AttachRenderers(noShown, renderers);
}

void ZRenderSet::RemoveAllInputs()
{
    // The list is read afresh on each pass, and an input leaves it before its renderers go and the
    // plot area is told.
    while (!mInputs.isEmpty()) {
        ZDataToken* input = mInputs.takeFirst();
        // Copied before the delete: the calls below still need the token.
        const ZDataToken token = *input;
        delete input;
        RemoveRenderersOfToken(token);
        UnsubscribeDataSource(FindSource(token.GetEUID()));
        if (mPlotArea)
            mPlotArea->InputRemoved(this, token);
    }
    if (mDependentAxis)
        mDependentAxis->SetMeasurement(ZDataToken::Null());
}

void ZRenderSet::RestoreInputs(const QList<ZDataToken>& inputs)
{
    // The old inputs are owned and deleted here. Subscribing comes last, when the new list is
    // complete.
    qDeleteAll(std::exchange(mInputs, {}));
    for (const ZDataToken& token : inputs)
        mInputs.append(new ZDataToken(token));
    if (mDependentAxis)
        mDependentAxis->SetMeasurement(inputs.isEmpty() ? ZDataToken::Null() : inputs.first());
    ResubscribeAllInputs();
}

QVector<ZTwoDimensionDataRendererInputDefinition> ZRenderSet::GetVisibleInputDefinitions() const
{
    QVector<ZTwoDimensionDataRendererInputDefinition> definitions;
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (!renderer->GetBasicProperties().mShowRenderer)
            continue;
        ZTwoDimensionDataRendererInputDefinition definition(renderer);
        definition.SetKind(mInstanceId);
        definitions.append(definition);
    }
    return definitions;
}

void ZRenderSet::RelinkDataParameterInputs(const ZDataToken& token)
{
    if (token.GetDataSetID().isNull() || !IsDataParameterType(SourceTypeOf(token)) || !mPlotArea)
        return;
    ZDataToken independent;
    if (!GetSelectedDataToken(mPlotArea->GetIndependentAxis(), independent)
        || !IsDataParameterType(SourceTypeOf(independent)))
        return;
    // Every shown renderer is linked anew, not just the token's own, once the token and the
    // selected independent input are both of a data parameter type.
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        LinkDataParameterInputs(renderer);
}
