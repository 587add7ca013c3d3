#include "_OrvikGUILib/CrossPlatform/widgets/ZPersistentContextMenu.h"

#include <QMouseEvent>

ZPersistentContextMenu::ZPersistentContextMenu(QWidget* parent)
    : ZMenu(parent)
{
}

void ZPersistentContextMenu::mouseReleaseEvent(QMouseEvent* event)
{
    QAction* action = activeAction();
    if (!action || !action->isEnabled() || !action->isCheckable()) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    // QMenu neither triggers a disabled entry nor closes over it; the entry is triggered here instead.
    action->setEnabled(false);
    QMenu::mouseReleaseEvent(event);
    action->setEnabled(true);
    action->activate(QAction::Trigger);
}
