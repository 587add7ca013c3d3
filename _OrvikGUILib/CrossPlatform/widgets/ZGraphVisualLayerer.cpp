/*
 * Turns list order into z values. Adding and restacking share one path: the element and its
 * dependents move to the front of their lists, the touched keys are collected in mKeysToRestack,
 * and each of those layers is renumbered from its list. Inserting and removing alone change only
 * the lists. An element is looked up by its current key, so that key must stay the same while it
 * is listed.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"

#include <QGraphicsItem>

namespace {

// Bases of the bands of keys 1 to 9; bands 5 and 6 overlap.
constexpr double LayerBases[ZGraphVisualLayerer::LayerCount] = { 4, 7, 10, 13, 16, 17, 19, 22, 25 };
// Puts the band of an unknown key at 1 to 3, wholly below key 1, whose band is 4 to 6.
constexpr double UnknownLayerBase = 1;

double LayerBase(int key)
{
    double low = 0;
    double middle = 0;
    double high = 0;
    ZGraphVisualLayerer::LayerZRange(key, low, middle, high);
    return low;
}

} // namespace

ZGraphVisualLayerer::~ZGraphVisualLayerer()
{
    for (int key = 1; key <= LayerCount; ++key) {
        // A copy, because RemoveItem may take the element out of this very list during the walk.
        // The elements must still be alive, as they are asked for their key.
        const QList<ZGraphVisualLayeringManagedElement*> elements = mLayers[ListIndex(key)];
        for (ZGraphVisualLayeringManagedElement* element : elements) {
            // An element may belong to another display's layerer; that one lets go of it as well.
            if (ZGraphVisualLayerer* layerer = element->mLayerer) {
                layerer->RemoveItem(element);
                element->mLayerer = nullptr;
            }
        }
    }
}

// Key 3 gives 10, 11, 12 and true; key 12 gives 1, 2, 3 and false.
bool ZGraphVisualLayerer::LayerZRange(int key, double& low, double& middle, double& high)
{
    const bool known = key >= 1 && key <= LayerCount;
    low = known ? LayerBases[key - 1] : UnknownLayerBase;
    middle = low + 1;
    high = low + 2;
    return known;
}

int ZGraphVisualLayerer::ListIndex(int key)
{
    return key >= 1 && key <= LayerCount ? key - 1 : 0;
}

QList<ZGraphVisualLayeringManagedElement*>& ZGraphVisualLayerer::ListFor(int key)
{
    return mLayers[ListIndex(key)];
}

const QList<ZGraphVisualLayeringManagedElement*>& ZGraphVisualLayerer::GetLayerElements(int key) const
{
    return mLayers[ListIndex(key)];
}

bool ZGraphVisualLayerer::Insert(ZGraphVisualLayeringManagedElement* element)
{
    if (!element)
        return false;
    const ZGraphVisualLayeredItem layered = element->GetLayeredItem();
    if (!layered.mItem)
        return false;
    // Listed twice, one removal would leave the element behind for a restack after it is gone.
    QList<ZGraphVisualLayeringManagedElement*>& list = ListFor(layered.mLayerKey);
    if (!list.contains(element))
        list.prepend(element);
    // Also true for an element already listed: it keeps its place here, and AddItem's restack then
    // brings it to the front.
    return true;
}

void ZGraphVisualLayerer::AddItem(ZGraphVisualLayeringManagedElement* element)
{
    if (Insert(element))
        RestackItems(element);
}

void ZGraphVisualLayerer::InsertItem(ZGraphVisualLayeringManagedElement* element)
{
    Insert(element);
}

void ZGraphVisualLayerer::RemoveItem(ZGraphVisualLayeringManagedElement* element)
{
    if (element)
        ListFor(element->GetLayeredItem().mLayerKey).removeOne(element);
}

void ZGraphVisualLayerer::ForgetElement(ZGraphVisualLayeringManagedElement* element)
{
    // Searches all lists by pointer alone, since an element being destroyed can no longer be asked
    // for its key.
    for (QList<ZGraphVisualLayeringManagedElement*>& list : mLayers)
        list.removeAll(element);
}

void ZGraphVisualLayerer::RestackItems(ZGraphVisualLayeringManagedElement* element)
{
    if (!element || !element->GetLayeredItem().mItem)
        return;
    mKeysToRestack.clear();
    std::vector<ZGraphVisualLayeringManagedElement*> dependents;
    element->CollectDependentElements(dependents);
    // Dependents move first so that the element ends up ahead of them. Restacking C with dependent
    // B in the list A, B, C gives B, A, C and then C, B, A.
    for (ZGraphVisualLayeringManagedElement* dependent : dependents)
        MoveToFront(dependent);
    MoveToFront(element);
    // Restacking may ask elements for their items, which must not change the keys being walked.
    const std::vector<int> keys = std::move(mKeysToRestack);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    mKeysToRestack.clear();
    for (int key : keys)
        RestackLayer(key);
}

void ZGraphVisualLayerer::MoveToFront(ZGraphVisualLayeringManagedElement* element)
{
    if (!element)
        return;
    const int key = element->GetLayeredItem().mLayerKey;
    QList<ZGraphVisualLayeringManagedElement*>& list = ListFor(key);
    const int at = list.indexOf(element);
    // An unlisted element is skipped and its key is not recorded, so it causes no restack.
    if (at < 0)
        return;
    list.move(at, 0);
    mKeysToRestack.push_back(key);
}

void ZGraphVisualLayerer::RestackLayer(int key)
{
    const double base = LayerBase(key);
    // A copy, so that the walk and its count hold even if OnLayeringUpdate changes the list.
    const QList<ZGraphVisualLayeringManagedElement*> list = ListFor(key);
    const int count = list.size();
    std::vector<ZGraphVisualLayeredItem> secondary;
    for (int i = 0; i < count; ++i) {
        ZGraphVisualLayeringManagedElement* element = list[i];
        // Three elements of key 3 get 12, 11.67 and 11.33. The values stay above base + 1, so
        // secondary items of the same key, placed at the base, lie behind all of them.
        if (QGraphicsItem* item = element->GetLayeredItem().mItem)
            item->setZValue(base + 2 - double(i) / count);
        // The vector is reused, so the previous element's parts must go first.
        secondary.clear();
        element->OnLayeringUpdate(secondary);
        for (const ZGraphVisualLayeredItem& part : secondary) {
            if (part.mItem)
                part.mItem->setZValue(LayerBase(part.mLayerKey));
        }
    }
}
