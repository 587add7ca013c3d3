/*
 * Sets one trial's check on redo and its opposite on undo. The hidden renderers are listed once,
 * at construction, so undo hides again only those this command showed.
 */
#include "CrossPlatform/graph/UndoSetTrialSelection.h"

#include "CrossPlatform/graph/VNMultiRunDisplay.h"

UndoSetTrialSelection::UndoSetTrialSelection(
    VNMultiRunDisplay* display, const QUuid& trial, bool shown, const QString& text)
    : MultiRunDisplayCommand(display, text)
    , mShown(shown)
    , mTrial(trial)
    , mRendererIds(display && shown ? display->DataParameterRendererIds() : QVector<QUuid>())
{
}

void UndoSetTrialSelection::undo()
{
    VNMultiRunDisplay* display = Display();
    if (!display)
        return;
    // The earlier check is not stored but taken as the opposite of mShown, so the command fits
    // only a trial whose check it really changes.
    display->SetTrialShown(mTrial, !mShown);
    display->TrialSelectionChanged();
    if (mShown)
        display->SetRenderersShown(false, mRendererIds);
}

void UndoSetTrialSelection::redo()
{
    VNMultiRunDisplay* display = Display();
    if (!display)
        return;
    if (mShown)
        display->SetRenderersShown(true, mRendererIds);
    display->SetTrialShown(mTrial, mShown);
    display->TrialSelectionChanged();
}
