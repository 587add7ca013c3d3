/*
 * Keeps a tree of browser items that mirrors properties and their sub-properties, and creates
 * editors through the factory set for each manager. A property can stand in several places, so
 * mItemsByProperty lists its items. CreateItem and RemoveItem keep that list, the sibling lists
 * and the manager watches in step. While a manager has items here, its signals are connected and
 * the slots carry its changes to the places concerned.
 */
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtAbstractPropertyManager.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"

QtAbstractPropertyBrowser::QtAbstractPropertyBrowser(QWidget* parent)
    : QWidget(parent)
{
}

QtAbstractPropertyBrowser::~QtAbstractPropertyBrowser()
{
    // Any subclass part is already destroyed here, so the items go without itemRemoved or a change
    // of the current item being reported.
    for (QtBrowserItem* item : qAsConst(mTopLevelItems))
        DeleteItemQuietly(item);
}

QList<QtProperty*> QtAbstractPropertyBrowser::properties() const
{
    QList<QtProperty*> result;
    for (const QtBrowserItem* item : mTopLevelItems)
        result.append(item->property());
    return result;
}

QtBrowserItem* QtAbstractPropertyBrowser::topLevelItem(QtProperty* property) const
{
    // Searches the top level alone; a property that stands only below another one gives null.
    for (QtBrowserItem* item : mTopLevelItems) {
        if (item->property() == property)
            return item;
    }
    return nullptr;
}

void QtAbstractPropertyBrowser::clear()
{
    // RemoveItem takes the item out of the list, which is what ends this loop.
    while (!mTopLevelItems.isEmpty())
        RemoveItem(mTopLevelItems.last());
}

QtBrowserItem* QtAbstractPropertyBrowser::addProperty(QtProperty* property)
{
    return insertProperty(property, mTopLevelItems.isEmpty() ? nullptr : mTopLevelItems.last()->property());
}

QtBrowserItem* QtAbstractPropertyBrowser::insertProperty(QtProperty* property, QtProperty* afterProperty)
{
    // A property has at most one top-level place, while nested places do not count. With A and B
    // present, inserting C after A gives A, C, B; with no after-property, or one that is not at
    // top level, C comes first.
    if (!property || topLevelItem(property))
        return nullptr;
    return CreateItem(property, nullptr, afterProperty ? topLevelItem(afterProperty) : nullptr);
}

void QtAbstractPropertyBrowser::removeProperty(QtProperty* property)
{
    if (QtBrowserItem* item = topLevelItem(property))
        RemoveItem(item);
}

bool QtAbstractPropertyBrowser::addFactory(
    QtAbstractPropertyManager* manager, QtAbstractEditorFactoryBase* factory)
{
    if (!manager || !factory)
        return false;
    const auto set = mFactories.constFind(manager);
    if (set != mFactories.cend() && set->mFactory == factory)
        return false;
    // The previous factory must release the manager before its entry is overwritten, or it would
    // stay connected to it.
    unsetFactoryForManager(manager);
    mFactories.insert(manager, { factory, factory, manager });
    // One factory can be set for several managers; the unique connection keeps its destruction
    // from being reported more than once.
    connect(factory, &QObject::destroyed, this, &QtAbstractPropertyBrowser::SlotFactoryDestroyed,
        Qt::UniqueConnection);
    connect(manager, &QObject::destroyed, this, &QtAbstractPropertyBrowser::SlotManagerDestroyed,
        Qt::UniqueConnection);
    return true;
}

void QtAbstractPropertyBrowser::unsetFactoryForManager(QtAbstractPropertyManager* manager)
{
    const auto set = mFactories.find(manager);
    if (set == mFactories.end())
        return;
    // The pointer is copied first because erasing invalidates the iterator. The entry is already
    // gone when the factory is told.
    QtAbstractEditorFactoryBase* factory = set->mFactory;
    mFactories.erase(set);
    factory->breakConnection(manager);
}

void QtAbstractPropertyBrowser::setCurrentItem(QtBrowserItem* item)
{
    // Null is accepted and clears the current item; an item of another browser is ignored.
    if (item == mCurrentItem || (item && item->browser() != this))
        return;
    mCurrentItem = item;
    emit currentItemChanged(item);
}

QWidget* QtAbstractPropertyBrowser::createEditor(QtProperty* property, QWidget* parent)
{
    if (!property)
        return nullptr;
    // The factory is looked up by the property's manager, so all items of one manager share it.
    // Without a factory, or when it declines, the result is null and nothing is recorded.
    const auto set = mFactories.constFind(property->propertyManager());
    QtAbstractEditorFactoryBase* factory = set == mFactories.cend() ? nullptr : set->mFactory;
    QWidget* editor = factory ? factory->createEditor(property, parent) : nullptr;
    if (editor) {
        mEditorProperties.insert(editor, property);
        connect(editor, &QObject::destroyed, this, &QtAbstractPropertyBrowser::SlotEditorDestroyed,
            Qt::UniqueConnection);
    }
    return editor;
}

QtBrowserItem* QtAbstractPropertyBrowser::CreateItem(
    QtProperty* property, QtBrowserItem* parent, QtBrowserItem* after)
{
    auto* item = new QtBrowserItem(this, property, parent);
    QList<QtBrowserItem*>& siblings = parent ? parent->mChildren : mTopLevelItems;
    // An after-place that is no sibling puts the place first.
    const int position = siblings.indexOf(after) + 1;
    // For siblings A and B, after A gives position 0 + 1 and so A, new, B. A null or foreign place
    // is found at -1 and gives position 0.
    siblings.insert(position, item);
    mItemsByProperty[property].append(item);
    WatchManager(property->propertyManager());
    // The parent item is announced before its children are created, so they always find it in
    // place.
    itemInserted(item, position > 0 ? after : nullptr);
    QtBrowserItem* previous = nullptr;
    for (QtProperty* sub : property->subProperties())
        previous = CreateItem(sub, item, previous);
    return item;
}

void QtAbstractPropertyBrowser::RemoveItem(QtBrowserItem* item)
{
    // Children go first, last to first, so no item outlives its parent.
    while (!item->mChildren.isEmpty())
        RemoveItem(item->mChildren.last());
    if (mCurrentItem == item)
        setCurrentItem(nullptr);
    // Called while the item still stands among its siblings; it is unlinked and deleted
    // afterwards.
    itemRemoved(item);
    QList<QtBrowserItem*>& siblings = item->mParent ? item->mParent->mChildren : mTopLevelItems;
    siblings.removeOne(item);
    QtProperty* property = item->property();
    const auto places = mItemsByProperty.find(property);
    if (places != mItemsByProperty.end()) {
        places->removeOne(item);
        if (places->isEmpty())
            mItemsByProperty.erase(places);
    }
    // Reads the manager from the property, so the property must still be usable while its places
    // are removed.
    UnwatchManager(property->propertyManager());
    delete item;
}

void QtAbstractPropertyBrowser::DeleteItemQuietly(QtBrowserItem* item)
{
    for (QtBrowserItem* child : qAsConst(item->mChildren))
        DeleteItemQuietly(child);
    delete item;
}

void QtAbstractPropertyBrowser::WatchManager(QtAbstractPropertyManager* manager)
{
    if (!manager)
        return;
    ManagerWatch& watch = mManagerWatches[manager];
    // Counts places, not properties: three places of one manager connect once, at the first, and
    // disconnect when the third goes. Connecting for each would run the slots several times per
    // signal.
    if (watch.mPlaces++ > 0)
        return;
    watch.mConnections = {
        connect(manager, &QtAbstractPropertyManager::propertyInserted, this,
            &QtAbstractPropertyBrowser::SlotPropertyInserted),
        connect(manager, &QtAbstractPropertyManager::propertyRemoved, this,
            &QtAbstractPropertyBrowser::SlotPropertyRemoved),
        connect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &QtAbstractPropertyBrowser::SlotPropertyDestroyed),
        connect(manager, &QtAbstractPropertyManager::propertyChanged, this,
            &QtAbstractPropertyBrowser::SlotPropertyChanged),
    };
}

void QtAbstractPropertyBrowser::UnwatchManager(QtAbstractPropertyManager* manager)
{
    const auto watch = mManagerWatches.find(manager);
    // Going from 2 to 1 keeps the connections; going from 1 to 0 drops them with the entry, so a
    // later place starts anew.
    if (watch == mManagerWatches.end() || --watch->mPlaces > 0)
        return;
    for (const QMetaObject::Connection& connection : qAsConst(watch->mConnections))
        disconnect(connection);
    mManagerWatches.erase(watch);
}

void QtAbstractPropertyBrowser::SlotPropertyInserted(
    QtProperty* property, QtProperty* parent, QtProperty* after)
{
    const QList<QtBrowserItem*> parentPlaces = items(parent);
    for (QtBrowserItem* parentPlace : parentPlaces) {
        // Each place of the parent has its own child items, so the after-item is looked up in
        // each. Null puts the new item first.
        QtBrowserItem* afterPlace = nullptr;
        for (QtBrowserItem* child : qAsConst(parentPlace->mChildren)) {
            if (after && child->property() == after)
                afterPlace = child;
        }
        CreateItem(property, parentPlace, afterPlace);
    }
}

void QtAbstractPropertyBrowser::SlotPropertyRemoved(QtProperty* property, QtProperty* parent)
{
    const QList<QtBrowserItem*> parentPlaces = items(parent);
    for (QtBrowserItem* parentPlace : parentPlaces) {
        // Walks a copy, since RemoveItem changes the parent's own list during the loop.
        const QList<QtBrowserItem*> children = parentPlace->mChildren;
        for (QtBrowserItem* child : children) {
            if (child->property() == property)
                RemoveItem(child);
        }
    }
}

void QtAbstractPropertyBrowser::SlotPropertyDestroyed(QtProperty* property)
{
    // The item left its parents before this news; only its top-level place can be left.
    removeProperty(property);
    // Editors are not closed here; the browser just forgets which property they belonged to.
    for (auto editor = mEditorProperties.begin(); editor != mEditorProperties.end();) {
        if (editor.value() == property)
            editor = mEditorProperties.erase(editor);
        else
            ++editor;
    }
}

void QtAbstractPropertyBrowser::SlotPropertyChanged(QtProperty* property)
{
    const QList<QtBrowserItem*> places = items(property);
    for (QtBrowserItem* place : places)
        itemChanged(place);
}

void QtAbstractPropertyBrowser::SlotEditorDestroyed(QObject* editor)
{
    mEditorProperties.remove(editor);
}

void QtAbstractPropertyBrowser::SlotFactoryDestroyed(QObject* factory)
{
    // The whole map is searched, as one factory may serve several managers. breakConnection is not
    // called, because the factory's own part is already destroyed.
    for (auto entry = mFactories.begin(); entry != mFactories.end();) {
        if (entry->mFactoryObject == factory)
            entry = mFactories.erase(entry);
        else
            ++entry;
    }
}

void QtAbstractPropertyBrowser::SlotManagerDestroyed(QObject* manager)
{
    for (auto entry = mFactories.begin(); entry != mFactories.end();) {
        // Compares the address stored while the manager lived, as the signal brings a bare QObject
        // whose derived part is gone.
        if (entry->mManagerObject == manager)
            entry = mFactories.erase(entry);
        else
            ++entry;
    }
}
