/*
 * Turns the readable properties of a set of QObjects into items, each held by the manager
 * registered for its value type, and listens to the objects through signals matched by text.
 * SetObjects drives it: it clears the old set, connects each object, walks its properties and has
 * CreatePropertyFor make an item or share one that exists. Two maps tie items to property
 * references, one reference to one item but one item to many references, and they must change
 * together. Items without a category wait in a list until the walk is over.
 */
#include "CrossPlatform/properties/ui/controllers/ZObjectController.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/controllers/ZUpdatePropertiesEvent.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// The observed-object protocol: each signal an object may declare, with the slot it reaches.
struct ObjectControllerProtocolSignal
{
    // Kept without the leading code, since indexOfSignal takes the bare signature while connecting
    // by text needs the code in front.
    const char* mSignal;
    const char* mSlot;
};

// The place of UpdateProperties in the table below.
constexpr int UpdatePropertiesSignal = 1;

// The order matters: a row put before UpdateProperties(bool) shifts it away from index 1, and
// another signal would get its connection type.
const ObjectControllerProtocolSignal ObjectControllerProtocol[] = {
    { "destroyed(QObject*)", "SlotObjectDeleted(QObject*)" },
    { "UpdateProperties(bool)", "SlotUpdateProperties(bool)" },
    { "UpdateProperty(QObject*,const char*,bool)", "SlotUpdateProperty(QObject*,const char*,bool)" },
    { "RebuildBrowser()", "SlotRebuildBrowser()" },
    { "ReinitializePropertyUI(QObject*,const char*,bool)",
        "SlotReinitializePropertyUI(QObject*,const char*,bool)" },
};

// The codes Qt's connections by text put before a signal and a slot.
QByteArray ProtocolSignalText(const ObjectControllerProtocolSignal& entry)
{
    // For RebuildBrowser() this gives the same text as Qt's SIGNAL macro. The array is returned by
    // value, so its constData() holds only within the caller's full expression.
    return QByteArray("2") + entry.mSignal;
}

QByteArray ProtocolSlotText(const ObjectControllerProtocolSignal& entry)
{
    return QByteArray("1") + entry.mSlot;
}

} // namespace

ZObjectController::ZObjectController(QWidget* parent)
    : QWidget(parent)
    , mGroupManager(new ZGroupPropertyManager(this))
{
    setObjectName(QStringLiteral("ZObjectController"));
}

ZObjectController::~ZObjectController()
{
    // The items go with their managers; their last news no longer concerns this controller.
    for (QtAbstractPropertyManager* manager : qAsConst(mManagers)) {
        disconnect(manager, nullptr, this, nullptr);
        // Deleted here rather than left to the QWidget destructor, which runs when the maps of
        // this class are already gone.
        delete manager;
    }
    mManagers.clear();
    delete mGroupManager;
}

void ZObjectController::AddManager(int userType, QtAbstractPropertyManager* manager)
{
    if (!manager)
        return;
    mManagers.insert(userType, manager);
    // Connected by text, so the signal is looked up in the manager's run-time class. Qt's
    // normalising drops the const reference, which makes the two signatures match.
    connect(manager, SIGNAL(ValueChanged(QtProperty*, const QVariant&)), this,
        SLOT(SlotValueChanged(QtProperty*, QVariant)));
    connect(
        manager, &QtAbstractPropertyManager::propertyDestroyed, this, &ZObjectController::PropertyDestroyed);
}

void ZObjectController::SetObjects(const QList<ObjectEntry>& objects)
{
    // The list may be mObjects itself, which clearing empties.
    const QList<ObjectEntry> entries = objects;
    mSharedItems = false;
    // Virtual, so a derived controller can reset its own state here too.
    ClearObjects();
    mObjects = entries;
    for (const ObjectEntry& entry : entries) {
        QObject* object = entry.object;
        // A null entry is skipped but stays in mObjects; ClearObjects checks for it as well.
        if (!object)
            continue;
        ConnectObjectSignals(object->metaObject(), object);
        mMetaDataCache[object];
        // Most derived class first, each in declaration order; Qt's own classes are never shown.
        for (const QMetaObject* meta = object->metaObject(); PropertyUtils::IsOwnClass(meta);
             meta = meta->superClass()) {
            // Starts at the offset, so each class adds only what it declares itself: with offset 5
            // and count 8 the indexes are 5, 6 and 7. They count from the root class, which is the
            // form the reference keeps.
            for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
                const QMetaProperty property = meta->property(index);
                if (!property.isReadable())
                    continue;
                const QString name = QString::fromLatin1(property.name());
                const CachedMetaData* data
                    = GetMetaDataCached(object, meta, name) ? MetaDataOf(object, meta, name) : nullptr;
                // Without metadata, or with metadata that does not face this kind of view, the
                // property gets no item.
                if (data && data->mAttributes.IsFacing(mKind))
                    CreatePropertyFor({ property, index, object, entry.recordUndo });
            }
        }
    }
    AddItemsToBrowser();
    // Metadata read in this walk is not carried over to the next one.
    mMetaDataCache.clear();
    emit SignalUpdateEditor();
}

void ZObjectController::SetObject(QObject* object, bool recordUndo)
{
    // Null leaves the present set on show; emptying it is the job of ClearObjects.
    if (!object)
        return;
    mSharedItems = false;
    SetObjects({ ObjectEntry { object, recordUndo } });
}

void ZObjectController::ClearObjects()
{
    // Without a browser nothing is reset, neither the object list nor the maps.
    if (!mBrowser)
        return;
    mUpdatePending = false;
    mUpdateMetaDataPending = false;
    // No refresh and no queued slot call may run against a set that has been replaced.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // Goes with the two pending flags above: a flag left set would stand for a refresh whose event
    // has been removed.
    QCoreApplication::removePostedEvents(this, ZUpdatePropertiesEvent::RegisteredEventType);
    for (QtAbstractPropertyManager* manager : qAsConst(mManagers))
        manager->clear();
    // Emptied before the group manager destroys the groups these entries point to.
    mCategoryGroups.clear();
    mGroupManager->clear();
    for (const ObjectEntry& entry : qAsConst(mObjects)) {
        // Must come before mObjects is emptied, as that list tells which objects were connected.
        if (entry.object)
            DisconnectProtocolSignals(entry.object);
    }
    mObjects.clear();
    mDeferredItems.clear();
    mItemByRef.clear();
    mRefsByItem.clear();
}

void ZObjectController::RestoreState(const QByteArray&)
{
}

QByteArray ZObjectController::SaveState()
{
    // The base class keeps no view state, and RestoreState accordingly ignores its argument.
    return QByteArray();
}

QtProperty* ZObjectController::CreatePropertyFor(const PropertyRef& ref)
{
    QObject* object = ref.object;
    const QVariant value = PropertyUtils::ReadProperty(object, ref.propertyIndex);
    const int userType = ref.UserType();
    const QString name = QString::fromLatin1(ref.metaProperty.name());
    const QString category = GetCachedMetaDataAttribute(object, name, QStringLiteral("Category"));
    const bool topLevel
        = GetCachedMetaDataAttribute(object, name, QStringLiteral("IsTopLevelItem")) == QLatin1String("true");
    QtAbstractPropertyManager* manager = mManagers.value(userType);
    // A type with no registered manager is left out of the view.
    if (!manager)
        return nullptr;
    auto* valueManager = qobject_cast<ZPropertyManagerBase*>(manager);

    if (valueManager) {
        // An item of the same name and category is shared. If two objects have Width under Size
        // with the values 3 and 5, the second finds the first one's item, marks its values as
        // differing and adds its reference; no second item appears.
        for (QtProperty* item : valueManager->GetPropertiesByName(name)) {
            // Every reference of an item was shared on the same category: the newest one speaks for all.
            const auto shown = mRefsByItem.constFind(item);
            if (shown == mRefsByItem.cend()
                || GetCachedMetaDataAttribute(shown->object, name, QStringLiteral("Category")) != category)
                continue;
            mSharedItems = true;
            // Commands are shared without comparing values, so they are never marked as differing
            // here.
            if (!IsCommandType(userType) && value != valueManager->Value(item)) {
                if (auto* zItem = dynamic_cast<ZProperty*>(item))
                    zItem->SetValuesDiffer(true);
                valueManager->ReinitializeUI(item, value, true);
            }
            mRefsByItem.insert(item, ref);
            mItemByRef.insert(ref, item);
            ApplySharedEnabled(item, name);
            return item;
        }
    }

    QtProperty* item = NewItemFor(ref, manager, value);
    if (!item)
        return nullptr;
    AddPropertyToCategory(category, item, topLevel);
    if (auto* zItem = dynamic_cast<ZProperty*>(item)) {
        zItem->mPropertyValue = value;
        zItem->mPropertyUserType = userType;
    }
    return item;
}

// Makes the item and enters it in both maps, but leaves placing it in the browser to the caller.
// On null nothing has been entered.
QtProperty* ZObjectController::NewItemFor(
    const PropertyRef& ref, QtAbstractPropertyManager* manager, const QVariant& value)
{
    const QString name = QString::fromLatin1(ref.metaProperty.name());
    QtProperty* item = manager->addProperty(name);
    if (!item)
        return nullptr;
    item->setConstant(ref.metaProperty.isConstant());
    // Comes before SetValue, so the value meets an item that already has its attributes.
    ApplyMetaDataXml(ref.UserType(), ref.object, item, name);
    // Not yet in the maps: the edit this makes reaches no object and records nothing.
    if (auto* valueManager = qobject_cast<ZPropertyManagerBase*>(manager))
        valueManager->SetValue(item, value);
    mRefsByItem.insert(item, ref);
    mItemByRef.insert(ref, item);
    return item;
}

void ZObjectController::AddPropertyToCategory(const QString& category, QtProperty* item, bool topLevel)
{
    if (category.isEmpty()) {
        // Waits until the walk is over. Take A without category, B in Size and C without category
        // but top level: the browser gets the Size group, then C, and A last.
        if (!topLevel)
            mDeferredItems.append(item);
        else if (mBrowser)
            mBrowser->addProperty(item);
        return;
    }
    const auto found = mCategoryGroups.constFind(category);
    if (found != mCategoryGroups.cend()) {
        if (found.value())
            found.value()->addSubProperty(item);
        return;
    }
    QtProperty* group = mGroupManager->addProperty(category);
    group->setPropertyName(category);
    // The group has its first item before the browser sees it; later items join a group already on
    // show.
    group->addSubProperty(item);
    mCategoryGroups.insert(category, group);
    if (mBrowser)
        mBrowser->addProperty(group);
}

void ZObjectController::AddItemsToBrowser()
{
    if (!mBrowser)
        return;
    for (QtProperty* item : qAsConst(mDeferredItems)) {
        if (item)
            mBrowser->addProperty(item);
    }
    // A second call must not add the same items again.
    mDeferredItems.clear();
}

bool ZObjectController::IsCommandType(int userType)
{
    return userType == qMetaTypeId<ZCommand>();
}

void ZObjectController::ConnectProtocolSignals(const QMetaObject* metaObject, QObject* object,
    Qt::ConnectionType type, Qt::ConnectionType updatePropertiesType)
{
    if (!metaObject || !object)
        return;
    for (const ObjectControllerProtocolSignal& entry : ObjectControllerProtocol) {
        // An object need not declare the whole protocol; signals it lacks are passed over.
        if (metaObject->indexOfSignal(entry.mSignal) < 0)
            continue;
        // Compares addresses, so the loop must take its entries by reference; a copy would never
        // match.
        const Qt::ConnectionType entryType
            = &entry == &ObjectControllerProtocol[UpdatePropertiesSignal] ? updatePropertiesType : type;
        // UniqueConnection keeps an object that is listed twice from reaching each slot twice.
        connect(object, ProtocolSignalText(entry).constData(), this, ProtocolSlotText(entry).constData(),
            static_cast<Qt::ConnectionType>(entryType | Qt::UniqueConnection));
    }
}

void ZObjectController::DisconnectProtocolSignals(QObject* object)
{
    for (const ObjectControllerProtocolSignal& entry : ObjectControllerProtocol) {
        // The same test and the same texts as when connecting, since Qt finds the connection by
        // them.
        if (object->metaObject()->indexOfSignal(entry.mSignal) >= 0)
            disconnect(
                object, ProtocolSignalText(entry).constData(), this, ProtocolSlotText(entry).constData());
    }
}

void ZObjectController::PropertyChanged(QtProperty*)
{
}

void ZObjectController::PropertyDestroyed(QtProperty* property)
{
    // Read before the item's entries go, since they are the only way to its references. An item
    // shared by three objects has three entries to remove from mItemByRef.
    const QList<PropertyRef> refs = mRefsByItem.values(property);
    for (const PropertyRef& ref : refs)
        mItemByRef.remove(ref);
    mRefsByItem.remove(property);
    // An item that dies while still waiting must not be handed to the browser later.
    mDeferredItems.removeAll(property);
}

void ZObjectController::PropertyRemoved(QtProperty* property)
{
    // Before the signal, so that receivers find the item already gone from the maps.
    PropertyDestroyed(property);
    emit propertyRemoved(property);
}

void ZObjectController::PropertyInserted(
    QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty)
{
    emit propertyInserted(property, parentProperty, afterProperty);
}
