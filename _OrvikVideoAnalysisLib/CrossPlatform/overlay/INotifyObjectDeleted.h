#pragma once
#include "framework/core/events/ZEvent.h"

class QGraphicsItem;

// Tells listeners that a graphics item is being destroyed; raised with the item.
class INotifyObjectDeleted
{
public:
    ZEvent<QGraphicsItem*> ItemDeleted;

    virtual ~INotifyObjectDeleted() = default;
};
