#pragma once
#include <QList>

class ZGraphVisualLayeringManagedElement;

// Keeps the layered elements of one display in stacking order: the first registered lies lowest.
// Restacking gives their items increasing z values in that order. Elements are not owned. Main thread
// only.
class ZGraphVisualLayerer
{
public:
    ZGraphVisualLayerer() = default;
    virtual ~ZGraphVisualLayerer() = default;
    ZGraphVisualLayerer(const ZGraphVisualLayerer&) = delete;
    ZGraphVisualLayerer& operator=(const ZGraphVisualLayerer&) = delete;

    // An element already registered stays where it is.
    void AddItem(ZGraphVisualLayeringManagedElement* element);
    void RemoveItem(ZGraphVisualLayeringManagedElement* element);
    // Moves the element to the top and gives every item its place; an unknown element is added first.
    void RestackItems(ZGraphVisualLayeringManagedElement* element);

    const QList<ZGraphVisualLayeringManagedElement*>& GetElements() const { return mElements; }

private:
    QList<ZGraphVisualLayeringManagedElement*> mElements;
};
