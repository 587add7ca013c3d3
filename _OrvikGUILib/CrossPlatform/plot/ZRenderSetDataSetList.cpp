/*
 * Collects undo commands for the renderers of one data set and hands the whole list over at the
 * end. Renderers are matched by the name the repository gives their data set, and showing or
 * locking creates a renderer for an input that has none yet. Showing and locking then run the
 * scale restoration and recompute the ranges, in that order, while hiding and unlocking return
 * before both. CarryOut passes each command on together with the undo stack, or with a null stack
 * when its flag is false.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRendererVisibilityChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetRedoUndoAddOrRemoveRenderer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

// Showing, hiding, locking and unlocking one data set, found by its name, in every measurement of the
// render set: what the graph's list of data sets asks for.

namespace {
// The repository's name of the renderer's data set; a data set it does not know keeps this name, so
// that an entry of that name finds such renderers.
QString DataSetNameOf(const ZTwoDimensionDataRender* renderer)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataSet* dataSet = repository ? repository->GetDataSetOfToken(renderer->GetDataToken()) : nullptr;
    return dataSet ? dataSet->GetName() : QStringLiteral("Unknown Specific Data Set");
}

// Keeps the order of the list, and callers rely on it: SetDataSetShown puts a renderer's unlock
// command before its hide command.
void CarryOut(const QList<QUndoCommand*>& commands, bool pushUndo)
{
    ZUndoStack* stack = pushUndo ? ZUndoStack::Instance() : nullptr;
    for (QUndoCommand* command : commands)
        ZUndoStack::PushOn(stack, command);
}

QUndoCommand* LockCommand(ZTwoDimensionDataRender* renderer, bool lock)
{
    return new ZRedoUndoBasicPropertyChange(
        &renderer->GetBasicProperties(), ZDataRenderBasicProperties::KindLockRenderer, lock);
}

QUndoCommand* ShowCommand(ZTwoDimensionDataRender* renderer, bool show)
{
    return new ZRedoUndoRendererVisibilityChange(&renderer->GetBasicProperties(), show);
}
} // namespace

// The loop goes on after a hit, so among several matches the last one in mRenderers wins; null
// means that none matched.
ZTwoDimensionDataRender* ZRenderSet::FindRendererForDataSet(
    const ZDataToken& input, const ZAvailableDataSetListItem& item) const
{
    ZTwoDimensionDataRender* found = nullptr;
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (TokensMatch(renderer->GetDataToken(), input, CompareSource)
            && DataSetNameOf(renderer) == item.mName)
            found = renderer;
    }
    return found;
}

// Sets created only when this call made the renderer, so that the caller can tell it from one that
// was there before. Null comes back when there is no repository, when the name leads to no single
// data set, or when CreateRendererForRun fails.
ZTwoDimensionDataRender* ZRenderSet::FindOrCreateRendererForDataSet(
    const ZDataToken& input, const ZAvailableDataSetListItem& item, bool& created)
{
    created = false;
    if (ZTwoDimensionDataRender* renderer = FindRendererForDataSet(input, item))
        return renderer;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return nullptr;
    const int unit = GetDependentUnitType();
    const ZDataToken token = repository->GetDataSetTokenByName(input.GetEUID(), item.mName, unit);
    // A measurement-wide token names no single run to draw, so it counts as not found.
    if (token.GetEUID().isNull() || token.IsMeasurementWide())
        return nullptr;
    ZTwoDimensionDataRender* renderer = CreateRendererForRun(token, false);
    created = renderer != nullptr;
    return renderer;
}

// The command gets a null token and a fixed name, since it stands for no data set. Callers run it
// after the commands that change the renderers.
void ZRenderSet::PushScaleRestoration(bool pushUndo)
{
    auto* command = new ZRenderSetRedoUndoAddOrRemoveRenderer(
        this, ZDataToken::Null(), QStringLiteral("Scale Value Restoration"));
    CarryOut({ command }, pushUndo);
}

void ZRenderSet::RecomputeRangesAfterListChange()
{
    if (mPlotArea && mPlotArea->GetAutoScalingBehaviorWhenNewDataSetAdded() != 0 && mRendererAggregator)
        mRendererAggregator->RecomputeRanges(2);
}

// Hiding touches only renderers that exist and are shown, while showing goes through the inputs
// and may create renderers. Commands are gathered first and run after the loops, so the conditions
// are judged on the state before any command ran; only a renderer just created is hidden at once.
void ZRenderSet::SetDataSetShown(ZAvailableDataSetListItem item, bool show, bool pushUndo)
{
    QList<QUndoCommand*> commands;
    if (!show) {
        for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
            const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
            if (!properties.mShowRenderer || DataSetNameOf(renderer) != item.mName)
                continue;
            // A locked renderer is unlocked before it is hidden, so it adds two commands where an
            // unlocked one adds a single command.
            if (properties.mLockRenderer)
                commands.append(LockCommand(renderer, false));
            commands.append(ShowCommand(renderer, false));
        }
        CarryOut(commands, pushUndo);
        return;
    }
    for (const ZDataToken& input : GetInputTokens()) {
        bool created = false;
        ZTwoDimensionDataRender* renderer = FindOrCreateRendererForDataSet(input, item, created);
        if (!renderer)
            continue;
        if (created) {
            // Made shown; the step shows it, so that its undo hides it again.
            renderer->SetShown(false);
            commands.append(ShowCommand(renderer, true));
        } else if (!renderer->GetBasicProperties().mShowRenderer) {
            // Hiding made it inactive: shown again it is drawn in its colour and the graph's tools take
            // it, as a run shown for the first time.
            commands.append(ShowCommand(renderer, true));
        } else {
            commands.append(new ZRedoUndoBasicPropertyChange(
                &renderer->GetBasicProperties(), ZDataRenderBasicProperties::KindShowRenderer, true));
        }
    }
    if (mPlotArea && mPlotArea->GetBehaviorWhenNewDataSetAdded() == 1) {
        // Only this data set stays in view, besides the locked ones.
        for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
            // With A shown, B shown and locked, and C asked for, A gets a hide command, B stays as
            // it is, and C is left out by its name.
            const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
            if (properties.mShowRenderer && !properties.mLockRenderer
                && DataSetNameOf(renderer) != item.mName)
                commands.append(ShowCommand(renderer, false));
        }
    }
    CarryOut(commands, pushUndo);
    PushScaleRestoration(pushUndo);
    RecomputeRangesAfterListChange();
}

// Unlocking looks only at renderers that are shown. Locking goes through the inputs and creates a
// missing renderer first; no show command is added for it, so it keeps the shown state it was
// created with.
void ZRenderSet::SetDataSetLocked(ZAvailableDataSetListItem item, bool lock, bool pushUndo)
{
    QList<QUndoCommand*> commands;
    if (!lock) {
        for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
            if (renderer->GetBasicProperties().mShowRenderer && DataSetNameOf(renderer) == item.mName)
                commands.append(LockCommand(renderer, false));
        }
        CarryOut(commands, true);
        return;
    }
    for (const ZDataToken& input : GetInputTokens()) {
        bool created = false;
        if (ZTwoDimensionDataRender* renderer = FindOrCreateRendererForDataSet(input, item, created))
            commands.append(LockCommand(renderer, true));
    }
    CarryOut(commands, pushUndo);
    PushScaleRestoration(true);
    RecomputeRangesAfterListChange();
}
