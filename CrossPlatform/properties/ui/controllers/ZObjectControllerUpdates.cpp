/*
 * Carries values both ways between items and objects. An edit enters at SlotValueChanged, is
 * written to each living object of the item and gathered into one command, which is pushed last;
 * undo and redo come back through SlotUndoRedoOccurred. Update requests set flags and post one
 * event, which customEvent turns into a refresh of the metadata, if asked for, and then of the
 * values. Word about a single property goes straight to its item. Since calls into objects may
 * rebuild the view, references are copied beforehand and items looked up again afterwards.
 */
#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"
#include "CrossPlatform/properties/ui/controllers/ZObjectController.h"
#include "CrossPlatform/properties/ui/controllers/ZUpdatePropertiesEvent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/PanelToolConstants.h"

#include <QCoreApplication>
#include <QPointer>

// With objects holding 1, 2 and 5, an edit to 5 records two changes in one command; the third
// object has no change to record.
void ZObjectController::SlotValueChanged(QtProperty* property, QVariant newValue)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !mRefsByItem.contains(property))
        return;
    // Taken first: writing reaches the objects, and one of them may rebuild the view meanwhile.
    const QList<PropertyRef> refs = mRefsByItem.values(property);
    // Copied too, because the item may be deleted once the writing starts and must not be read
    // after that.
    const bool userControlled = item->mUserControlledUndoCommand;
    const QString label = item->propertyName();
    // The test above ensures at least one reference, which constFirst needs. The first is the one
    // entered last.
    const int userType = refs.constFirst().metaProperty.userType();
    const bool isCommand = IsCommandType(userType);
    const QPointer<QObject> newestObject = refs.constFirst().object;
    MetaObjectCommand* command = nullptr;
    for (const PropertyRef& ref : refs) {
        QPointer<QObject> object = ref.object;
        if (!object)
            continue;
        const QVariant old = PropertyUtils::WriteProperty(object, newValue, ref.propertyIndex);
        // The notify signal may have ended the object (a command that deletes what it is shown for).
        if (!object)
            continue;
        // Read back rather than assumed to be the new value, since only the object knows what it
        // took.
        const QVariant current = PropertyUtils::ReadProperty(object, ref.propertyIndex);
        // Nothing written, or nothing taken, is no change.
        if (!old.isValid() || old == current || !ref.recordUndo || userControlled || isCommand)
            continue;
        if (!command) {
            // Made at the first real change, so an edit that changes nothing leaves no empty step
            // on the undo stack.
            command = new MetaObjectCommand;
            connect(command, &MetaObjectCommand::UndoRedoOccurred, this,
                &ZObjectController::SlotUndoRedoOccurred);
            command->setText(PropertyTexts[PropertyChangeText].arg(label, 0, QLatin1Char(' ')));
        }
        command->AddChange(object, ref.propertyIndex, newValue, old);
    }
    // An object may refuse the value or take another: the item shows what the objects hold.
    if (!isCommand && newestObject && mRefsByItem.contains(property)) {
        const PropertyRef& newest = refs.constFirst();
        const QVariant held = PropertyUtils::ReadProperty(newest.object, newest.propertyIndex);
        if (held != newValue)
            PushValue(property, held, userType);
        if (mSharedItems)
            RefreshValuesDiffer(property, held);
    }
    // The objects hold the new values already: the push's redo writes nothing.
    if (command)
        ZUndoStack::Instance()->Push(command);
}

void ZObjectController::PushValue(QtProperty* item, const QVariant& value, int userType)
{
    // A command carries no value and never compares equal: pushing one set its button anew at every
    // refresh.
    if (IsCommandType(userType))
        return;
    // Does nothing when no manager is entered for the type or the manager is no
    // ZPropertyManagerBase: the cast gives null in both cases.
    if (auto* manager = qobject_cast<ZPropertyManagerBase*>(mManagers.value(userType)))
        manager->UpdateValue(item, value);
}

// Comparing every object with the one shown value is enough: if all equal it, they equal one
// another. Shown 3, objects holding 3 and 3 clear the mark, and 3 and 4 set it.
void ZObjectController::RefreshValuesDiffer(QtProperty* item, const QVariant& shown)
{
    auto* zItem = dynamic_cast<ZProperty*>(item);
    if (!zItem)
        return;
    bool differ = false;
    const QList<PropertyRef> refs = mRefsByItem.values(item);
    for (const PropertyRef& ref : refs) {
        // A command carries no value: no two are equal, and none differ either.
        if (ref.object && !IsCommandType(ref.metaProperty.userType())
            && PropertyUtils::ReadProperty(ref.object, ref.propertyIndex) != shown)
            differ = true;
    }
    zItem->SetValuesDiffer(differ);
}

void ZObjectController::SlotUndoRedoOccurred(
    QObject* object, int propertyIndex, QMetaProperty& metaProperty, QVariant& value)
{
    // The command may outlive the view of its object; when no item shows the property any more,
    // there is nothing to refresh.
    QtProperty* item = mItemByRef.value({ metaProperty, propertyIndex, object, true });
    if (!item)
        return;
    if (mSharedItems)
        RefreshValuesDiffer(item, value);
    PushValue(item, value, metaProperty.userType());
}

// Three requests before the event runs, one of them with metadata, lead to a single event that
// refreshes metadata and values.
void ZObjectController::SlotUpdateProperties(bool metaData)
{
    // Only an object's request counts; a direct call would refresh against no news.
    if (!sender())
        return;
    if (!mUpdatePending) {
        QCoreApplication::postEvent(this, new ZUpdatePropertiesEvent, Qt::HighEventPriority);
        mUpdatePending = true;
    }
    // Outside the test above, so that a later request can still add the metadata to a refresh
    // already posted.
    if (metaData)
        mUpdateMetaDataPending = true;
}

// For signals without an argument. It runs as the slot itself, so sender() in the overload still
// gives the object that signalled.
void ZObjectController::SlotUpdateProperties()
{
    SlotUpdateProperties(false);
}

void ZObjectController::customEvent(QEvent* event)
{
    if (event->type() != ZUpdatePropertiesEvent::RegisteredEventType) {
        QWidget::customEvent(event);
        return;
    }
    const bool metaData = mUpdateMetaDataPending;
    // Cleared before the refresh, so that a request arriving during it posts a new event instead
    // of relying on the one being handled.
    mUpdatePending = false;
    // Metadata goes first, so that the values reach items whose attributes, such as bounds, are
    // already current.
    if (metaData)
        UpdatePropertyAttributes();
    UpdatePropertyValues(metaData);
    mUpdateMetaDataPending = false;
    emit SignalUpdateEditor();
}

// Leaves the pending flags alone and emits no SignalUpdateEditor; an event already posted still
// runs afterwards.
void ZObjectController::UpdatePropertiesNow(bool metaData)
{
    if (metaData)
        UpdatePropertyAttributes();
    UpdatePropertyValues(metaData);
}

void ZObjectController::UpdatePropertyValues(bool)
{
    const QList<QtProperty*> items = mRefsByItem.uniqueKeys();
    for (QtProperty* item : items) {
        PropertyRef ref;
        if (!NewestRef(item, ref))
            continue;
        const QVariant value = PropertyUtils::ReadProperty(ref.object, ref.propertyIndex);
        PushValue(item, value, ref.UserType());
        // Looked up again in case the push led to a rebuild that removed the item.
        if (mSharedItems && mRefsByItem.contains(item))
            RefreshValuesDiffer(item, value);
    }
}

// The item serves only as a key and is never dereferenced, so an outdated pointer may be passed.
// On false, ref stays as it was.
bool ZObjectController::NewestRef(QtProperty* item, PropertyRef& ref) const
{
    const auto newest = mRefsByItem.constFind(item);
    if (newest == mRefsByItem.cend() || !newest->object)
        return false;
    ref = newest.value();
    return true;
}

QtProperty* ZObjectController::AnnouncedItem(
    QObject* object, const char* propertyName, QMetaProperty& property) const
{
    // About a property the object has and a view shows.
    if (!object || !propertyName)
        return nullptr;
    const int index = object->metaObject()->indexOfProperty(propertyName);
    if (index < 0)
        return nullptr;
    // Filled in as soon as the name is known, even when no item shows the property and null is
    // returned.
    property = object->metaObject()->property(index);
    return mItemByRef.value({ property, index, object, true });
}

// A pass for one property. The text is applied even if it equals the last one, as skipApplied
// stays false, and the clear at the end empties the cache for all objects, not just this one.
bool ZObjectController::ReapplyMetaData(QObject* object, const QMetaProperty& property, QtProperty* item)
{
    const QString name = QString::fromLatin1(property.name());
    mMetaDataCache[object];
    const bool found = GetMetaDataCached(object, property.enclosingMetaObject(), name);
    if (found)
        ApplyMetaDataXml(property.userType(), object, item, name);
    mMetaDataCache.clear();
    return found;
}

void ZObjectController::SlotUpdateProperty(QObject* object, const char* propertyName, bool updateMetaData)
{
    // Only an object's own word counts.
    if (sender())
        UpdateAnnouncedProperty(object, propertyName, updateMetaData);
}

void ZObjectController::UpdateAnnouncedProperty(
    QObject* object, const char* propertyName, bool updateMetaData)
{
    QMetaProperty property;
    QtProperty* item = AnnouncedItem(object, propertyName, property);
    if (!item)
        return;
    const QVariant value = PropertyUtils::ReadProperty(object, property.propertyIndex());
    // When metadata was asked for and the property has none, the value is not pushed either.
    if (updateMetaData && !ReapplyMetaData(object, property, item))
        return;
    PushValue(item, value, property.userType());
    if (mSharedItems && mRefsByItem.contains(item))
        RefreshValuesDiffer(item, value);
}

void ZObjectController::SlotReinitializePropertyUI(
    QObject* object, const char* propertyName, bool updateMetaData)
{
    if (sender())
        ReinitializeAnnouncedProperty(object, propertyName, updateMetaData);
}

// Differs from UpdateAnnouncedProperty in handing the value to ReinitializeUI instead of
// UpdateValue, and in reading it only after the metadata has been applied.
void ZObjectController::ReinitializeAnnouncedProperty(
    QObject* object, const char* propertyName, bool updateMetaData)
{
    QMetaProperty property;
    QtProperty* item = AnnouncedItem(object, propertyName, property);
    if (!item || (updateMetaData && !ReapplyMetaData(object, property, item)))
        return;
    const QVariant value = PropertyUtils::ReadProperty(object, property.propertyIndex());
    if (auto* manager = qobject_cast<ZPropertyManagerBase*>(mManagers.value(property.userType())))
        manager->ReinitializeUI(item, value, updateMetaData);
    if (mSharedItems && mRefsByItem.contains(item))
        RefreshValuesDiffer(item, value);
}

void ZObjectController::SlotRebuildBrowser()
{
    // ClearObjects lets go of the objects, so the list is kept here to build from.
    const QList<ObjectEntry> objects = mObjects;
    ClearObjects();
    SetObjects(objects);
}

void ZObjectController::SlotObjectDeleted(QObject* object)
{
    if (!object)
        return;
    // The same object may be shown twice: every entry of it goes.
    for (int i = mObjects.size() - 1; i >= 0; --i) {
        // Walking backwards keeps the remaining indices valid: in A, B, A, removing entry 2 leaves
        // entries 0 and 1 where they were.
        if (mObjects.at(i).object == object)
            mObjects.removeAt(i);
    }
    SlotRebuildBrowser();
}

void ZObjectController::SlotValueNotify(QtProperty* property, QVariant value)
{
    // Each object of a shared item is notified with the same value; an item without references
    // gives an empty list and nothing happens.
    const QList<PropertyRef> refs = mRefsByItem.values(property);
    for (const PropertyRef& ref : refs)
        PropertyUtils::NotifyPropertyChanged(ref.object, value, ref.propertyIndex);
}
