#include "CrossPlatform/properties/managers/ZCheckListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListPropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"

#include <QScopedValueRollback>

namespace {

ZCheckListType CheckListPart(const ZCheckListWithStateType& value)
{
    ZCheckListType list;
    list.mNames = value.mNames;
    list.mChecks = value.mChecks;
    return list;
}

} // namespace

ZCheckListTypeWithStatePropertyManager::ZCheckListTypeWithStatePropertyManager(QObject* parent)
    : ZPropertyManagerBase(parent)
    , mCheckListManager(new ZCheckListPropertyManager(this))
    , mStateManager(new ZBoolPropertyManager(this))
{
    const auto changed = qOverload<QtProperty*, const QVariant&>(&ZPropertyManagerBase::ValueChanged);
    connect(mCheckListManager, changed, this, &ZCheckListTypeWithStatePropertyManager::slotBoolListChanged);
    connect(mCheckListManager, &QtAbstractPropertyManager::propertyDestroyed, this,
        &ZCheckListTypeWithStatePropertyManager::slotPropertyDestroyed);
    connect(mStateManager, changed, this, &ZCheckListTypeWithStatePropertyManager::slotStateChanged);
    connect(mStateManager, &QtAbstractPropertyManager::propertyDestroyed, this,
        &ZCheckListTypeWithStatePropertyManager::slotPropertyDestroyed);
}

ZCheckListTypeWithStatePropertyManager::~ZCheckListTypeWithStatePropertyManager()
{
    clear();
}

void ZCheckListTypeWithStatePropertyManager::initializeProperty(QtProperty* property)
{
    ZPropertyManagerBase::initializeProperty(property);
    StoreValue(property, QVariant::fromValue(ZCheckListWithStateType()));
    const QScopedValueRollback<bool> pushing(mPushingDown, true);
    // The two names are internal, not shown: the display names come with the first value.
    QtProperty* state = mStateManager->addProperty(QStringLiteral("StateProperty"));
    mStateProperties.insert(property, state);
    mStateParents.insert(state, property);
    property->addSubProperty(state);
    mStateManager->SetValue(state, false);
    QtProperty* checkList = mCheckListManager->addProperty(QStringLiteral("BoolProperty"));
    mCheckListProperties.insert(property, checkList);
    mCheckListParents.insert(checkList, property);
    property->addSubProperty(checkList);
    mCheckListManager->SetValue(checkList, QVariant::fromValue(ZCheckListType()));
}

void ZCheckListTypeWithStatePropertyManager::uninitializeProperty(QtProperty* property)
{
    // Deleted with the item, as the other compound managers do, so that rebuilding a view leaves no
    // sub-properties behind.
    for (auto* table : { &mStateProperties, &mCheckListProperties }) {
        QtProperty* sub = table->take(property);
        mStateParents.remove(sub);
        mCheckListParents.remove(sub);
        delete sub;
    }
    ZPropertyManagerBase::uninitializeProperty(property);
}

void ZCheckListTypeWithStatePropertyManager::SetValue(QtProperty* property, const QVariant& value)
{
    if (!dynamic_cast<ZProperty*>(property))
        return;
    if (StoreAndPushDown(property, value, true))
        EmitEdited(property, value);
}

void ZCheckListTypeWithStatePropertyManager::UpdateValue(QtProperty* property, const QVariant& value)
{
    if (StoreAndPushDown(property, value, false))
        EmitUpdated(property);
}

bool ZCheckListTypeWithStatePropertyManager::StoreAndPushDown(
    QtProperty* property, const QVariant& value, bool edit)
{
    if (!Holds(property) || !value.canConvert<ZCheckListWithStateType>())
        return false;
    const auto updated = value.value<ZCheckListWithStateType>();
    const auto old = Value(property).value<ZCheckListWithStateType>();
    if (!StoreChanged(property, QVariant::fromValue(updated), edit))
        return false;
    const QScopedValueRollback<bool> pushing(mPushingDown, true);
    const auto* item = dynamic_cast<const ZProperty*>(property);
    if (QtProperty* checkList = mCheckListProperties.value(property)) {
        if (edit && item && !item->mListDisplayName.isEmpty())
            checkList->setPropertyName(item->mListDisplayName);
        // Ticks alone count too: a sub-property left with former ticks would send them up with the
        // next tick.
        if (updated.mNames != old.mNames || updated.mChecks != old.mChecks) {
            const QVariant part = QVariant::fromValue(CheckListPart(updated));
            if (edit)
                mCheckListManager->SetValue(checkList, part);
            else
                mCheckListManager->UpdateValue(checkList, part);
        }
    }
    if (QtProperty* state = mStateProperties.value(property)) {
        if (edit && item && !item->mStateDisplayName.isEmpty())
            state->setPropertyName(item->mStateDisplayName);
        if (updated.mState != old.mState) {
            if (edit)
                mStateManager->SetValue(state, updated.mState);
            else
                mStateManager->UpdateValue(state, updated.mState);
        }
    }
    return true;
}

void ZCheckListTypeWithStatePropertyManager::slotStateChanged(QtProperty* property, const QVariant& value)
{
    QtProperty* parent = mStateParents.value(property);
    if (mPushingDown || !parent || !Holds(parent) || !value.canConvert<bool>())
        return;
    auto updated = Value(parent).value<ZCheckListWithStateType>();
    updated.mState = value.toBool();
    SetValue(parent, QVariant::fromValue(updated));
}

void ZCheckListTypeWithStatePropertyManager::slotBoolListChanged(QtProperty* property, const QVariant& value)
{
    QtProperty* parent = mCheckListParents.value(property);
    if (mPushingDown || !parent || !Holds(parent) || !value.canConvert<ZCheckListType>())
        return;
    const ZCheckListType list = value.value<ZCheckListType>();
    auto updated = Value(parent).value<ZCheckListWithStateType>();
    updated.mNames = list.mNames;
    updated.mChecks = list.mChecks;
    SetValue(parent, QVariant::fromValue(updated));
}

void ZCheckListTypeWithStatePropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    if (const QtProperty* parent = mStateParents.take(property))
        mStateProperties.remove(parent);
    if (const QtProperty* parent = mCheckListParents.take(property))
        mCheckListProperties.remove(parent);
}

QString ZCheckListTypeWithStatePropertyManager::valueText(const QtProperty*) const
{
    return QString();
}
