#pragma once
#include <QList>

#include <array>
#include <vector>

class ZGraphVisualLayeringManagedElement;

// Keeps the z order of a display's overlapping items: one list per layer key 1 to 9 (any other key
// files under key 1), the most recently raised element first. Each key owns the z band base to
// base + 2; restacking a layer gives its element at position i of n the z base + 2 - i / n and the
// element's secondary items the base of their own key. Neither the elements nor their items are owned;
// destroying the layerer detaches every listed element. Main thread only.
class ZGraphVisualLayerer
{
public:
    static constexpr int LayerCount = 9;

    ZGraphVisualLayerer() = default;
    virtual ~ZGraphVisualLayerer();
    ZGraphVisualLayerer(const ZGraphVisualLayerer&) = delete;
    ZGraphVisualLayerer& operator=(const ZGraphVisualLayerer&) = delete;

    // Lists an element that has a primary item at the front of its layer, then restacks it. An element
    // already listed is not listed twice.
    void AddItem(ZGraphVisualLayeringManagedElement* element);
    // The listing of AddItem without the restack.
    void InsertItem(ZGraphVisualLayeringManagedElement* element);
    // Takes the element off its layer; the z values stay until the layer is restacked.
    void RemoveItem(ZGraphVisualLayeringManagedElement* element);
    // Brings the element and its dependent elements to the front of their layers and restacks each
    // layer so touched.
    void RestackItems(ZGraphVisualLayeringManagedElement* element);

    // The band of a key: base, base + 1 and base + 2; false (base 1) for a key outside 1 to 9.
    static bool LayerZRange(int key, double& low, double& middle, double& high);
    // The list a key files under, front to back.
    const QList<ZGraphVisualLayeringManagedElement*>& GetLayerElements(int key) const;

private:
    friend class ZGraphVisualLayeringManagedElement;

    static int ListIndex(int key);
    QList<ZGraphVisualLayeringManagedElement*>& ListFor(int key);
    bool Insert(ZGraphVisualLayeringManagedElement* element);
    void MoveToFront(ZGraphVisualLayeringManagedElement* element);
    void RestackLayer(int key);
    // For an element being destroyed while listed: every occurrence goes.
    void ForgetElement(ZGraphVisualLayeringManagedElement* element);

    std::array<QList<ZGraphVisualLayeringManagedElement*>, LayerCount> mLayers;
    std::vector<int> mKeysToRestack;
};
