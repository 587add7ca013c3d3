#pragma once
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/ui/controllers/ObjectEntry.h"
#include "CrossPlatform/properties/ui/controllers/PropertyRef.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QVariant>
#include <QWidget>

class QMetaObject;
class QtAbstractPropertyBrowser;
class QtAbstractPropertyManager;
class QtProperty;
class ZGroupPropertyManager;
class ZProperty;

// The engine of the property views: given one object or several, it makes one property item per
// readable property whose metadata faces the controller's kind of view (1 panels and dialogs, 2 tool
// bars, 4 menus), in the manager of the property's value type, applies the metadata to the item,
// groups the items by category and hands them to a browser. Objects that agree on a property's name,
// value type and category share one item, marked while their values differ. An edit is written to
// every object of its item and recorded as one undo step on the main stack; what an object announces,
// and every undo or redo, flows back into the items without being recorded. Abstract: a subclass sets
// the kind, registers the managers, makes the browser and the editor factories and connects the
// observed objects' signals. The objects are not owned; the managers are. Main thread only.
class ZObjectController : public QWidget
{
    Q_OBJECT

public:
    explicit ZObjectController(QWidget* parent = nullptr);
    // Deletes the managers with their items; a subclass has unbound its editor factories before.
    ~ZObjectController() override;

    // Shows exactly these objects, in this order, after clearing what was shown.
    virtual void SetObjects(const QList<ObjectEntry>& objects);
    // One object; nothing for a null one.
    virtual void SetObject(QObject* object, bool recordUndo);
    // Deletes every item, drops pending refreshes and lets go of the objects; nothing without a browser.
    virtual void ClearObjects();
    virtual void RestoreState(const QByteArray& state);
    virtual QByteArray SaveState();
    // Applies each item's metadata again, as its newest object gives it.
    virtual void UpdatePropertyAttributes();
    // One metadata attribute on one item (the attribute table of the property views).
    virtual void ApplyAttribute(int userType, QtProperty* item, const QString& name, const QString& value);
    // Reads every item's value again from its newest object; marks shared items whose objects differ.
    virtual void UpdatePropertyValues(bool metaDataToo);
    // An uncategorised item goes to the browser at once when it is top level, else after all others; a
    // categorised one under its category's group, made where the category first appears.
    virtual void AddPropertyToCategory(const QString& category, QtProperty* item, bool topLevel);
    virtual void AddItemsToBrowser();

    // Fetches and keeps the property's metadata for the pass in progress; false when no pass holds the
    // object or the metadata is empty.
    bool GetMetaDataCached(QObject* object, const QMetaObject* metaObject, const QString& name);
    // An attribute of the kept metadata; empty when nothing is kept.
    QString GetCachedMetaDataAttribute(QObject* object, const QString& name, const QString& attribute) const;
    // Applies the kept metadata of the object's property to the item and its sub-items.
    // With skipApplied, an item that had this very text applied last is left as it is.
    void ApplyMetaDataXml(
        int userType, QObject* object, QtProperty* item, const QString& name, bool skipApplied = false);
    // The refresh that an update request leads to, at once.
    void UpdatePropertiesNow(bool metaData);

    const QList<ObjectEntry>& GetObjects() const { return mObjects; }
    QtAbstractPropertyBrowser* GetBrowser() const { return mBrowser; }

signals:
    void propertyChanged(QtProperty* property);
    void propertyInserted(QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty);
    void propertyRemoved(QtProperty* property);
    void propertyDestroyed(QtProperty* property);
    // After every build and every handled refresh.
    void SignalUpdateEditor();

protected slots:
    // Posts one refresh for any number of requests that arrive before it runs; only through a signal.
    virtual void SlotUpdateProperties(bool metaData);

protected:
    virtual void CreateEditorFactories() = 0;
    virtual void UnsetEditorFactories() = 0;
    // Connects those signals of the observed-object protocol that the meta-object declares.
    virtual void ConnectObjectSignals(const QMetaObject* metaObject, QObject* object) = 0;
    // Creates the item of the property, or shares the item of an earlier object; null when no manager
    // holds the property's value type.
    virtual QtProperty* CreatePropertyFor(const PropertyRef& ref);
    // A new item of the manager for the referenced property, with its metadata and the value, entered
    // in the maps; null when the manager makes none.
    QtProperty* NewItemFor(const PropertyRef& ref, QtAbstractPropertyManager* manager, const QVariant& value);

    void customEvent(QEvent* event) override;

    // Enters a manager (made with this controller as its parent) under its value type and follows its
    // edits and deletions.
    void AddManager(int userType, QtAbstractPropertyManager* manager);
    // What the update and re-initialisation slots do with an object's word about one property; a
    // subclass that relays the word calls them itself.
    void UpdateAnnouncedProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void ReinitializeAnnouncedProperty(QObject* object, const char* propertyName, bool updateMetaData);
    // Connects every protocol signal that the meta-object declares, once, with the connection type;
    // UpdateProperties with a type of its own.
    void ConnectProtocolSignals(const QMetaObject* metaObject, QObject* object, Qt::ConnectionType type,
        Qt::ConnectionType updatePropertiesType);

protected slots:
    void PropertyChanged(QtProperty* property);
    void PropertyRemoved(QtProperty* property);
    void PropertyInserted(QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty);
    void PropertyDestroyed(QtProperty* property);
    void SlotUndoRedoOccurred(
        QObject* object, int propertyIndex, QMetaProperty& metaProperty, QVariant& value);
    void SlotReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    void SlotUpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void SlotRebuildBrowser();
    void SlotValueChanged(QtProperty* property, QVariant newValue);
    void SlotValueNotify(QtProperty* property, QVariant value);
    // Forgets the object and builds the view again from the others.
    virtual void SlotObjectDeleted(QObject* object);
    void SlotUpdateProperties();

protected:
    bool mUpdatePending = false;
    bool mUpdateMetaDataPending = false;
    // Set once an item is shared by two objects; cleared by SetObject and SetObjects.
    bool mSharedItems = false;
    // Made and owned by the subclass.
    QtAbstractPropertyBrowser* mBrowser = nullptr;
    int mKind = 0;
    // Uncategorised items that are not top level, added after all objects are walked.
    QList<QtProperty*> mDeferredItems;
    QList<ObjectEntry> mObjects;
    QHash<QString, QtProperty*> mCategoryGroups;
    QHash<PropertyRef, QtProperty*> mItemByRef;
    // The reference entered last comes first.
    QMultiHash<QtProperty*, PropertyRef> mRefsByItem;
    ZGroupPropertyManager* mGroupManager;
    // By the Qt user type id of the value type.
    QHash<int, QtAbstractPropertyManager*> mManagers;
    // Per object, each property's metadata text with its attributes read once; valid during one build
    // or refresh pass only, so that every pass sees current metadata and no copies stay behind.
    struct CachedMetaData
    {
        QString mText;
        ZMetaDataAttributes mAttributes;
    };
    QHash<QObject*, QHash<QString, CachedMetaData>> mMetaDataCache;
    // The attributes read from each metadata text of a property, kept across passes: objects hand the
    // same text again at most refreshes. Keyed by the property's name and the text; dropped as a whole
    // when it grows past a bound.
    QHash<QString, ZMetaDataAttributes> mReadMetaData;
    // By the property's name, the text read last with its attributes.
    QHash<QString, CachedMetaData> mLastReadMetaData;

private:
    // The kept metadata, fetched now when the pass holds the object but not yet the property.
    const CachedMetaData* MetaDataOf(QObject* object, const QMetaObject* metaObject, const QString& name);
    ZMetaDataAttributes ReadMetaData(const QString& name, const QString& text);
    ZMetaDataAttributes ReadMetaDataByKey(const QString& name, const QString& text);
    void DisconnectProtocolSignals(QObject* object);
    // The newest reference of the item, when its object is there.
    bool NewestRef(QtProperty* item, PropertyRef& ref) const;
    // The item of a property an object announced; null when no item shows it.
    QtProperty* AnnouncedItem(QObject* object, const char* propertyName, QMetaProperty& property) const;
    // Applies the property's current metadata in a pass of its own; false when it has none.
    bool ReapplyMetaData(QObject* object, const QMetaProperty& property, QtProperty* item);
    void PushValue(QtProperty* item, const QVariant& value, int userType);
    // Sets the values-differ mark of a shared item from what its objects hold now.
    void RefreshValuesDiffer(QtProperty* item, const QVariant& shown);
    // A shared item is enabled only when the metadata of every one of its objects enables it.
    void ApplySharedEnabled(QtProperty* item, const QString& name);
    bool IsShared(QtProperty* item) const { return mRefsByItem.count(item) > 1; }
    static bool IsCommandType(int userType);
};
