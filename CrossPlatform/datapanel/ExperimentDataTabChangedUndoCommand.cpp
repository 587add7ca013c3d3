/*
 * Switches the tab widget between two page indexes through one helper, which does nothing once the
 * tab widget has been deleted.
 */
#include "CrossPlatform/datapanel/ExperimentDataTabChangedUndoCommand.h"

#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "framework/core/language/ZResourceManager.h"

ExperimentDataTabChangedUndoCommand::ExperimentDataTabChangedUndoCommand(
    ExperimentDataTabWidget* tabs, int oldIndex, int newIndex)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mTabs(tabs)
    , mOldIndex(oldIndex)
    , mNewIndex(newIndex)
{
}

void ExperimentDataTabChangedUndoCommand::Show(int index)
{
    if (!mTabs)
        return;
    mTabs->SetWidget(index);
    // setCurrentIndex would otherwise emit currentChanged and lead back into ChangePage; SetWidget
    // above has already placed the page.
    const bool blocked = mTabs->blockSignals(true);
    mTabs->setCurrentIndex(index);
    mTabs->blockSignals(blocked);
}

void ExperimentDataTabChangedUndoCommand::redo()
{
    Show(mNewIndex);
}

void ExperimentDataTabChangedUndoCommand::undo()
{
    Show(mOldIndex);
}
