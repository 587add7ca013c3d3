/*
 * Applies two lists of trial checks on redo and their opposites on undo, announcing the selection
 * once after both lists and not once for each trial. The renderers are listed at construction, and
 * only when there are trials to show.
 */
#include "CrossPlatform/graph/UndoSetTrialsSelection.h"

#include "CrossPlatform/graph/VNMultiRunDisplay.h"

UndoSetTrialsSelection::UndoSetTrialsSelection(
    VNMultiRunDisplay* display, const QList<QUuid>& show, const QList<QUuid>& hide, const QString& text)
    : MultiRunDisplayCommand(display, text)
    , mShow(show)
    , mHide(hide)
    , mRendererIds(display && !show.isEmpty() ? display->DataParameterRendererIds() : QVector<QUuid>())
{
}

void UndoSetTrialsSelection::undo()
{
    VNMultiRunDisplay* display = Display();
    if (!display)
        return;
    // Earlier checks are not stored, so each trial in mShow must have been unchecked before the
    // command and each in mHide checked, or undo leaves a different selection.
    for (const QUuid& trial : qAsConst(mShow))
        display->SetTrialShown(trial, false);
    for (const QUuid& trial : qAsConst(mHide))
        display->SetTrialShown(trial, true);
    display->TrialSelectionChanged();
    if (!mShow.isEmpty())
        display->SetRenderersShown(false, mRendererIds);
}

void UndoSetTrialsSelection::redo()
{
    VNMultiRunDisplay* display = Display();
    if (!display)
        return;
    if (!mShow.isEmpty()) {
        display->SetRenderersShown(true, mRendererIds);
        for (const QUuid& trial : qAsConst(mShow))
            display->SetTrialShown(trial, true);
    }
    for (const QUuid& trial : qAsConst(mHide))
        display->SetTrialShown(trial, false);
    display->TrialSelectionChanged();
}
