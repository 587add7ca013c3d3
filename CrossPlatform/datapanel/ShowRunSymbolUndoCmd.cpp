#include "CrossPlatform/datapanel/ShowRunSymbolUndoCmd.h"

#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "framework/core/language/ZResourceManager.h"

ShowRunSymbolUndoCmd::ShowRunSymbolUndoCmd(ExperimentDataTreeWidget* page, bool show)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mPage(page)
    , mShow(show)
{
}

void ShowRunSymbolUndoCmd::Apply(bool show)
{
    if (!mPage)
        return;
    mPage->SetShowRunSymbols(show);
}

void ShowRunSymbolUndoCmd::redo()
{
    Apply(mShow);
}

void ShowRunSymbolUndoCmd::undo()
{
    Apply(!mShow);
}
