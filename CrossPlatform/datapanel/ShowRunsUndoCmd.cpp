#include "CrossPlatform/datapanel/ShowRunsUndoCmd.h"

#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "framework/core/language/ZResourceManager.h"

ShowRunsUndoCmd::ShowRunsUndoCmd(ExperimentDataTreeWidget* page, bool show)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mPage(page)
    , mShow(show)
{
}

void ShowRunsUndoCmd::Apply(bool show)
{
    if (!mPage)
        return;
    mPage->SetShowRuns(show);
}

void ShowRunsUndoCmd::redo()
{
    Apply(mShow);
}

void ShowRunsUndoCmd::undo()
{
    Apply(!mShow);
}
