/*
 * Shows or hides one expansion-port panel's content as an undo step and makes its header button
 * match. Both redo and undo go through Apply, which looks the panel up anew each time and keeps no
 * pointer to it.
 */
#include "CrossPlatform/outputs/ExpandCollapseToolButtonUndoCmd.h"

#include "CrossPlatform/outputs/DigitalOutputWidgetContainer.h"
#include "CrossPlatform/outputs/ExpandableWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QSignalBlocker>

namespace {
constexpr int PortExpandText = 16505;
}

ExpandCollapseToolButtonUndoCmd::ExpandCollapseToolButtonUndoCmd(
    DigitalOutputWidgetContainer* container, const QUuid& euid, bool expanded)
    : QUndoCommand(ZResourceManager::GetString(PortExpandText))
    , mContainer(container)
    , mEuid(euid)
    , mExpanded(expanded)
{
}

void ExpandCollapseToolButtonUndoCmd::Apply(bool expanded)
{
    ExpandableWidget* panel = mContainer ? mContainer->FindExactExpansionPort(mEuid) : nullptr;
    QWidget* content = panel ? panel->GetContent() : nullptr;
    if (!content) {
        qInfo() << "ExpandCollapseToolButtonUndoCmd : the panel is gone; nothing to expand";
        return;
    }
    content->setVisible(expanded);
    ZToolButtonControllerWithIcon* button = panel->GetButton();
    // Blocked while the button follows the content, so that no slot on its signals takes this
    // change for a click by the user.
    const QSignalBlocker blocker(button);
    button->SetExpanded(expanded);
}

void ExpandCollapseToolButtonUndoCmd::redo()
{
    Apply(mExpanded);
}

void ExpandCollapseToolButtonUndoCmd::undo()
{
    Apply(!mExpanded);
}
