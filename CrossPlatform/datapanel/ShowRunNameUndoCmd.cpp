#include "CrossPlatform/datapanel/ShowRunNameUndoCmd.h"

#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "framework/core/language/ZResourceManager.h"

ShowRunNameUndoCmd::ShowRunNameUndoCmd(ExperimentDataTreeWidget* page, bool show)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mPage(page)
    , mShow(show)
{
}

void ShowRunNameUndoCmd::Apply(bool show)
{
    if (!mPage)
        return;
    mPage->SetShowRunNames(show);
}

void ShowRunNameUndoCmd::redo()
{
    Apply(mShow);
}

void ShowRunNameUndoCmd::undo()
{
    Apply(!mShow);
}
