#include "CrossPlatform/datapanel/ShowMeasurementUnitUndoCmd.h"

#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "framework/core/language/ZResourceManager.h"

ShowMeasurementUnitUndoCmd::ShowMeasurementUnitUndoCmd(ExperimentDataTreeWidget* page, bool show)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mPage(page)
    , mShow(show)
{
}

void ShowMeasurementUnitUndoCmd::Apply(bool show)
{
    if (!mPage)
        return;
    const bool blocked = mPage->blockSignals(true);
    mPage->SetShowMeasurementUnits(show);
    mPage->blockSignals(blocked);
}

void ShowMeasurementUnitUndoCmd::redo()
{
    Apply(mShow);
}

void ShowMeasurementUnitUndoCmd::undo()
{
    Apply(!mShow);
}
