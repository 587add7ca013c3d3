#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"

#include <QMouseEvent>

ZMenu::ZMenu(QWidget* parent)
    : QMenu(parent)
{
}

void ZMenu::mousePressEvent(QMouseEvent* event)
{
    if (mKeepOpen && !actionAt(event->pos())) {
        event->accept();
        return;
    }
    QMenu::mousePressEvent(event);
}

void ZMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mKeepOpen) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    QAction* action = actionAt(event->pos());
    if (action && action->isEnabled() && !action->isSeparator() && !action->menu())
        action->trigger();
}

void ZMenu::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (mKeepOpen) {
        event->accept();
        return;
    }
    QMenu::mouseDoubleClickEvent(event);
}
