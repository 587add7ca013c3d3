#include "CrossPlatform/properties/managers/ZListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"

#include <QScopedValueRollback>

ZListTypeWithStatePropertyManager::ZListTypeWithStatePropertyManager(QObject* parent)
    : ZPropertyManagerBase(parent)
    , mStateManager(new ZBoolPropertyManager(this))
    , mListManager(new ZListTypePropertyManager(this))
{
    const auto changed = qOverload<QtProperty*, const QVariant&>(&ZPropertyManagerBase::ValueChanged);
    connect(mStateManager, changed, this, &ZListTypeWithStatePropertyManager::slotBoolChanged);
    connect(mStateManager, &QtAbstractPropertyManager::propertyDestroyed, this,
        &ZListTypeWithStatePropertyManager::slotPropertyDestroyed);
    connect(mListManager, changed, this, &ZListTypeWithStatePropertyManager::slotEnumChanged);
    connect(mListManager, &QtAbstractPropertyManager::propertyDestroyed, this,
        &ZListTypeWithStatePropertyManager::slotPropertyDestroyed);
}

ZListTypeWithStatePropertyManager::~ZListTypeWithStatePropertyManager()
{
    clear();
}

void ZListTypeWithStatePropertyManager::initializeProperty(QtProperty* property)
{
    ZPropertyManagerBase::initializeProperty(property);
    StoreValue(property, QVariant::fromValue(ZListWithStateType()));
    // Each part is pushed before its sub-property is recorded, so that it does not travel up.
    QtProperty* state = mStateManager->addProperty(tr("StateProperty", ":)"));
    mStateManager->SetValue(state, 0);
    mStateProperties.insert(property, state);
    mStateParents.insert(state, property);
    property->addSubProperty(state);
    QtProperty* list = mListManager->addProperty(tr("EnumProperty", ":)"));
    mListManager->SetValue(list, QVariant::fromValue(ZListType()));
    mListProperties.insert(property, list);
    mListParents.insert(list, property);
    property->addSubProperty(list);
}

void ZListTypeWithStatePropertyManager::uninitializeProperty(QtProperty* property)
{
    for (auto* table : { &mStateProperties, &mListProperties }) {
        QtProperty* sub = table->take(property);
        mStateParents.remove(sub);
        mListParents.remove(sub);
        delete sub;
    }
    ZPropertyManagerBase::uninitializeProperty(property);
}

void ZListTypeWithStatePropertyManager::SetValue(QtProperty* property, const QVariant& value)
{
    if (StoreAndPushDown(property, value, true))
        EmitEdited(property, value);
}

void ZListTypeWithStatePropertyManager::UpdateValue(QtProperty* property, const QVariant& value)
{
    if (StoreAndPushDown(property, value, false))
        EmitUpdated(property);
}

bool ZListTypeWithStatePropertyManager::StoreAndPushDown(
    QtProperty* property, const QVariant& value, bool edit)
{
    if (!Holds(property) || !value.canConvert<ZListWithStateType>())
        return false;
    const auto updated = value.value<ZListWithStateType>();
    if (!StoreChanged(property, QVariant::fromValue(updated), edit))
        return false;
    const auto* item = dynamic_cast<const ZProperty*>(property);
    if (!item)
        return true;
    // Both parts go down whether they changed or not; the sub-managers drop what they hold already.
    const QScopedValueRollback<bool> pushing(mPushingDown, true);
    if (QtProperty* state = mStateProperties.value(property)) {
        if (!item->mStateDisplayName.isEmpty())
            state->setPropertyName(item->mStateDisplayName);
        if (edit)
            mStateManager->SetValue(state, updated.mState);
        else
            mStateManager->UpdateValue(state, updated.mState);
    }
    if (QtProperty* list = mListProperties.value(property)) {
        if (!item->mListDisplayName.isEmpty())
            list->setPropertyName(item->mListDisplayName);
        const QVariant part
            = QVariant::fromValue(ZListType(updated.GetIndex(), updated.GetNames(), updated.GetFlags()));
        if (edit)
            mListManager->SetValue(list, part);
        else
            mListManager->UpdateValue(list, part);
    }
    return true;
}

void ZListTypeWithStatePropertyManager::ReinitializeUI(
    QtProperty* property, const QVariant& value, bool byPassValueCheck)
{
    ZPropertyManagerBase::ReinitializeUI(property, value, byPassValueCheck);
    if (!dynamic_cast<ZProperty*>(property) || !value.canConvert<ZListWithStateType>())
        return;
    if (QtProperty* state = mStateProperties.value(property))
        mStateManager->ReinitializeUI(state, value, byPassValueCheck);
    if (QtProperty* list = mListProperties.value(property))
        mListManager->ReinitializeUI(list, value, byPassValueCheck);
}

void ZListTypeWithStatePropertyManager::slotBoolChanged(QtProperty* stateProperty, const QVariant& value)
{
    QtProperty* parent = mStateParents.value(stateProperty);
    if (mPushingDown || !parent || !Holds(parent) || !value.canConvert<bool>())
        return;
    auto updated = Value(parent).value<ZListWithStateType>();
    updated.mState = value.toBool();
    SetValue(parent, QVariant::fromValue(updated));
}

void ZListTypeWithStatePropertyManager::slotEnumChanged(QtProperty* enumProperty, const QVariant& value)
{
    QtProperty* parent = mListParents.value(enumProperty);
    if (mPushingDown || !parent || !Holds(parent) || !value.canConvert<ZListType>())
        return;
    auto updated = Value(parent).value<ZListWithStateType>();
    updated.SetIndex(value.value<ZListType>().GetIndex());
    SetValue(parent, QVariant::fromValue(updated));
}

void ZListTypeWithStatePropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    if (const QtProperty* parent = mStateParents.take(property))
        mStateProperties.remove(parent);
    if (const QtProperty* parent = mListParents.take(property))
        mListProperties.remove(parent);
}

QString ZListTypeWithStatePropertyManager::valueText(const QtProperty*) const
{
    return QString();
}
