#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"

#include <QGraphicsItem>

void ZGraphVisualLayerer::AddItem(ZGraphVisualLayeringManagedElement* element)
{
    if (element && !mElements.contains(element))
        mElements.append(element);
}

void ZGraphVisualLayerer::RemoveItem(ZGraphVisualLayeringManagedElement* element)
{
    mElements.removeAll(element);
}

void ZGraphVisualLayerer::RestackItems(ZGraphVisualLayeringManagedElement* element)
{
    if (element) {
        mElements.removeAll(element);
        mElements.append(element);
    }
    qreal z = 1;
    for (ZGraphVisualLayeringManagedElement* layered : mElements) {
        QList<ZGraphVisualLayeringManagedElement*> parts { layered };
        layered->CollectSubElements(parts);
        for (ZGraphVisualLayeringManagedElement* part : parts) {
            QList<QGraphicsItem*> items;
            part->CollectLayeredItems(items);
            for (QGraphicsItem* item : items)
                item->setZValue(z++);
        }
    }
}
