#include "CrossPlatform/properties/managers/ZCheckListPropertyManager.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"

#include <QScopedValueRollback>
#include <QStringList>

ZCheckListPropertyManager::ZCheckListPropertyManager(QObject* parent)
    : ZPropertyManagerBase(parent)
    , mBoolManager(new ZBoolPropertyManager(this))
{
    connect(mBoolManager, qOverload<QtProperty*, const QVariant&>(&ZPropertyManagerBase::ValueChanged), this,
        &ZCheckListPropertyManager::slotBoolListChanged);
    connect(mBoolManager, &QtAbstractPropertyManager::propertyDestroyed, this,
        &ZCheckListPropertyManager::slotPropertyDestroyed);
}

ZCheckListPropertyManager::~ZCheckListPropertyManager()
{
    // The switches go with their items while this manager's tables still exist.
    clear();
}

void ZCheckListPropertyManager::initializeProperty(QtProperty* property)
{
    ZPropertyManagerBase::initializeProperty(property);
    StoreValue(property, QVariant::fromValue(ZCheckListType()));
    mSwitches.insert(property, {});
}

void ZCheckListPropertyManager::uninitializeProperty(QtProperty* property)
{
    DeleteSwitches(property);
    mSwitches.remove(property);
    ZPropertyManagerBase::uninitializeProperty(property);
}

void ZCheckListPropertyManager::DeleteSwitches(const QtProperty* property)
{
    // Each deletion empties its place through slotPropertyDestroyed.
    const QList<QtProperty*> switches = mSwitches.value(property);
    for (QtProperty* item : switches) {
        mSwitchParents.remove(item);
        delete item;
    }
    mSwitches[property].clear();
}

void ZCheckListPropertyManager::SetValue(QtProperty* property, const QVariant& value)
{
    if (!dynamic_cast<ZProperty*>(property))
        return;
    if (StoreAndPushDown(property, value, true))
        EmitEdited(property, value);
}

void ZCheckListPropertyManager::UpdateValue(QtProperty* property, const QVariant& value)
{
    if (StoreAndPushDown(property, value, false))
        EmitUpdated(property);
}

bool ZCheckListPropertyManager::StoreAndPushDown(QtProperty* property, const QVariant& value, bool edit)
{
    if (!Holds(property) || !value.canConvert<ZCheckListType>())
        return false;
    const ZCheckListType list = value.value<ZCheckListType>();
    const ZCheckListType old = Value(property).value<ZCheckListType>();
    if (!StoreChanged(property, QVariant::fromValue(list), edit))
        return false;
    const QScopedValueRollback<bool> pushing(mPushingDown, true);
    if (list.mNames != old.mNames) {
        DeleteSwitches(property);
        QList<QtProperty*>& switches = mSwitches[property];
        for (const QString& name : list.mNames) {
            QtProperty* item = mBoolManager->addProperty(QString());
            item->setPropertyName(name);
            property->addSubProperty(item);
            switches.append(item);
            mSwitchParents.insert(item, property);
        }
    }
    // Places past the names (left by a rebuild that stored without making switches) get nothing.
    const QList<QtProperty*> switches = mSwitches.value(property);
    for (int i = 0; i < switches.size() && i < list.mNames.size(); ++i) {
        QtProperty* item = switches.at(i);
        if (!item || item->propertyName() != list.mNames.at(i))
            continue;
        const bool check = list.mChecks.value(i, false);
        if (edit)
            mBoolManager->SetValue(item, check);
        else
            mBoolManager->UpdateValue(item, check);
    }
    return true;
}

void ZCheckListPropertyManager::slotBoolListChanged(QtProperty* property, const QVariant& value)
{
    QtProperty* parent = mSwitchParents.value(property);
    if (mPushingDown || !parent || !value.canConvert<bool>())
        return;
    const int index = mSwitches.value(parent).indexOf(property);
    if (index < 0)
        return;
    ZCheckListType list = Value(parent).value<ZCheckListType>();
    list.mChecks.insert(index, value.toBool());
    SetValue(parent, QVariant::fromValue(list));
}

void ZCheckListPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    const QtProperty* parent = mSwitchParents.take(property);
    if (!parent)
        return;
    QList<QtProperty*>& switches = mSwitches[parent];
    const int index = switches.indexOf(property);
    if (index >= 0)
        switches[index] = nullptr;
}

QString ZCheckListPropertyManager::valueText(const QtProperty* property) const
{
    if (!Holds(property) || !dynamic_cast<const ZProperty*>(property))
        return QString();
    const ZCheckListType list = Value(property).value<ZCheckListType>();
    QStringList ticked;
    for (int i = 0; i < list.mNames.size(); ++i) {
        if (list.mChecks.value(i, false))
            ticked << list.mNames.at(i);
    }
    return MarkedText(property, ticked.join(QLatin1Char(',')));
}
