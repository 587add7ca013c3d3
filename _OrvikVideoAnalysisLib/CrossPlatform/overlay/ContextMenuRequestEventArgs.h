#pragma once
#include "framework/core/events/ZEventArgs.h"

class QGraphicsSceneContextMenuEvent;
class QMenu;

// A request for the context menu of an overlay object or primitive. The overlay's objects raise it
// without a menu: a handler then shows its entries by its own means.
class ContextMenuRequestEventArgs : public ZEventArgs
{
public:
    explicit ContextMenuRequestEventArgs(QGraphicsSceneContextMenuEvent* event, QMenu* menu = nullptr)
        : mEvent(event)
        , mMenu(menu)
    {
    }
    ~ContextMenuRequestEventArgs() override;

    QGraphicsSceneContextMenuEvent* mEvent;
    QMenu* mMenu;
};
