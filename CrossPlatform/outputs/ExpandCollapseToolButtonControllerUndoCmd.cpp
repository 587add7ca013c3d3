/*
 * Expands or collapses the widget under a tool button, for redo and undo alike. The constructor
 * keeps the tool's id, not a pointer, and Apply looks the controller up anew through the active
 * page each time. If any link in that chain is missing, the command does nothing.
 */
#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerUndoCmd.h"

#include "CrossPlatform/outputs/IBaseToolPaletteWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"

#include <QSignalBlocker>

ExpandCollapseToolButtonControllerUndoCmd::ExpandCollapseToolButtonControllerUndoCmd(
    QObject* controllerOwner, const QString& text, bool expanded)
    : QUndoCommand(text)
    , mExpanded(expanded)
{
    // An owner of another type leaves the id unset, and Apply then returns early.
    if (auto* base = dynamic_cast<IBaseToolPaletteWidget*>(controllerOwner))
        mToolId = base->GetOwnerId(mToolKind);
}

ZToolButtonController* ExpandCollapseToolButtonControllerUndoCmd::FindController() const
{
    PageToolManager* manager = PageToolManager::Instance();
    WorkbookPage* page = manager ? manager->GetActivePage() : nullptr;
    PageToolPalette* palette = page ? page->GetToolPalette() : nullptr;
    return palette ? palette->FindToolButtonController(mToolKind, mToolId) : nullptr;
}

void ExpandCollapseToolButtonControllerUndoCmd::Apply(bool expanded)
{
    ZToolButtonController* controller = mToolId.isNull() ? nullptr : FindController();
    QWidget* controlled = controller ? controller->GetControlledWidget() : nullptr;
    if (!controlled)
        return;
    controlled->setVisible(expanded);
    // The controller's signals are blocked while its state is set, so its listeners do not take
    // this for a new toggle; the widget's visibility is therefore set directly above.
    const QSignalBlocker blocker(controller);
    controller->SetExpanded(expanded);
}

void ExpandCollapseToolButtonControllerUndoCmd::redo()
{
    Apply(mExpanded);
}

void ExpandCollapseToolButtonControllerUndoCmd::undo()
{
    Apply(!mExpanded);
}
