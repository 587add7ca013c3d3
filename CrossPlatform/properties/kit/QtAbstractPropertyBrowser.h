#pragma once
#include "CrossPlatform/properties/kit/QtAbstractEditorFactory.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QWidget>

class QtAbstractPropertyManager;
class QtBrowserItem;
class QtProperty;

// The base of the property browsers: it keeps the places (browser items) of the top-level items it was
// given and of all their sub-items, follows the managers' news about sub-items, deletions and changes,
// and tells the subclass through the three item hooks, which show the places. Editors come from the
// factory set for each item's manager. Main thread.
class QtAbstractPropertyBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit QtAbstractPropertyBrowser(QWidget* parent = nullptr);
    // Deletes the places without calling the hooks: the subclass has gone by then.
    ~QtAbstractPropertyBrowser() override;

    // The top-level items in order.
    QList<QtProperty*> properties() const;
    // Every place of the item in this browser.
    QList<QtBrowserItem*> items(QtProperty* property) const { return mItemsByProperty.value(property); }
    QtBrowserItem* topLevelItem(QtProperty* property) const;
    QList<QtBrowserItem*> topLevelItems() const { return mTopLevelItems; }
    // Removes every top-level item.
    void clear();

    // Editors of the manager's items come from the factory; the factory then serves the manager.
    template <class PropertyManager>
    void setFactoryForManager(PropertyManager* manager, QtAbstractEditorFactory<PropertyManager>* factory)
    {
        if (addFactory(manager, factory))
            factory->addPropertyManager(manager);
    }
    void unsetFactoryForManager(QtAbstractPropertyManager* manager);

    QtBrowserItem* currentItem() const { return mCurrentItem; }
    // A place of another browser is refused.
    void setCurrentItem(QtBrowserItem* item);

signals:
    void currentItemChanged(QtBrowserItem* current);

public slots:
    // Adds the item at top level after the last top-level item; null when it is there already.
    QtBrowserItem* addProperty(QtProperty* property);
    // Adds the item at top level after the given top-level item (first when that is null or not there).
    QtBrowserItem* insertProperty(QtProperty* property, QtProperty* afterProperty);
    void removeProperty(QtProperty* property);

protected:
    // A new place, after the given sibling place (null: first among its siblings).
    virtual void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) = 0;
    // A place about to go; its sub-places have gone already.
    virtual void itemRemoved(QtBrowserItem* item) = 0;
    // The item of the place changed its label, tips, flags or value.
    virtual void itemChanged(QtBrowserItem* item) = 0;

    // An editor from the factory set for the item's manager, or null.
    virtual QWidget* createEditor(QtProperty* property, QWidget* parent);
    // The item an editor made by createEditor shows, null for any other widget or a destroyed editor.
    QtProperty* editedProperty(const QObject* editor) const { return mEditorProperties.value(editor); }

private slots:
    void SlotPropertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void SlotPropertyRemoved(QtProperty* property, QtProperty* parent);
    void SlotPropertyDestroyed(QtProperty* property);
    void SlotPropertyChanged(QtProperty* property);
    void SlotEditorDestroyed(QObject* editor);
    void SlotFactoryDestroyed(QObject* factory);
    void SlotManagerDestroyed(QObject* manager);

private:
    // False when the pair is refused: a null one, or the factory set already for the manager.
    bool addFactory(QtAbstractPropertyManager* manager, QtAbstractEditorFactoryBase* factory);
    QtBrowserItem* CreateItem(QtProperty* property, QtBrowserItem* parent, QtBrowserItem* after);
    void RemoveItem(QtBrowserItem* item);
    void DeleteItemQuietly(QtBrowserItem* item);
    void WatchManager(QtAbstractPropertyManager* manager);
    void UnwatchManager(QtAbstractPropertyManager* manager);

    QList<QtBrowserItem*> mTopLevelItems;
    QHash<QtProperty*, QList<QtBrowserItem*>> mItemsByProperty;
    // A manager is followed while any place shows one of its items.
    struct ManagerWatch
    {
        int mPlaces = 0;
        QList<QMetaObject::Connection> mConnections;
    };
    QHash<QtAbstractPropertyManager*, ManagerWatch> mManagerWatches;
    // The factory set for each manager, with both as objects, taken while they lived: a destroyed one
    // is recognised by that address alone.
    struct FactoryEntry
    {
        QtAbstractEditorFactoryBase* mFactory;
        const QObject* mFactoryObject;
        const QObject* mManagerObject;
    };
    QMap<QtAbstractPropertyManager*, FactoryEntry> mFactories;
    QHash<const QObject*, QtProperty*> mEditorProperties;
    QtBrowserItem* mCurrentItem = nullptr;
};
