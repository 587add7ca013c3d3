#pragma once
#include <QList>

class QGraphicsItem;

// An element of a display whose graphics items a layering manager stacks: a renderer, a tool, an
// annotation. The manager does not own it.
class ZGraphVisualLayeringManagedElement
{
public:
    virtual ~ZGraphVisualLayeringManagedElement() = default;

    // Elements drawn as parts of this one, stacked right above it.
    virtual void CollectSubElements(QList<ZGraphVisualLayeringManagedElement*>& elements) { (void)elements; }
    virtual QGraphicsItem* GetLayeredItem() = 0;
    virtual void CollectLayeredItems(QList<QGraphicsItem*>& items)
    {
        if (QGraphicsItem* item = GetLayeredItem())
            items.append(item);
    }
};
