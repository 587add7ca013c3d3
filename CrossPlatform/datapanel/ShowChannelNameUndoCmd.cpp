#include "CrossPlatform/datapanel/ShowChannelNameUndoCmd.h"

#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "framework/core/language/ZResourceManager.h"

ShowChannelNameUndoCmd::ShowChannelNameUndoCmd(ExperimentDataTreeWidget* page, bool show)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mPage(page)
    , mShow(show)
{
}

void ShowChannelNameUndoCmd::Apply(bool show)
{
    if (!mPage)
        return;
    const bool blocked = mPage->blockSignals(true);
    mPage->SetShowChannelName(show);
    mPage->blockSignals(blocked);
}

void ShowChannelNameUndoCmd::redo()
{
    Apply(mShow);
}

void ShowChannelNameUndoCmd::undo()
{
    Apply(!mShow);
}
