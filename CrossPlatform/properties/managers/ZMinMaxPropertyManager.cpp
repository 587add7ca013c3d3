#include "CrossPlatform/properties/managers/ZMinMaxPropertyManager.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"

#include <QScopedValueRollback>

ZMinMaxPropertyManager::ZMinMaxPropertyManager(QObject* parent)
    : ZPropertyManagerBase(parent)
    , mIntManager(new ZIntPropertyManager(this))
{
    connect(mIntManager, qOverload<QtProperty*, const QVariant&>(&ZPropertyManagerBase::ValueChanged), this,
        &ZMinMaxPropertyManager::slotIntChanged);
    connect(mIntManager, &QtAbstractPropertyManager::propertyDestroyed, this,
        &ZMinMaxPropertyManager::slotPropertyDestroyed);
}

ZMinMaxPropertyManager::~ZMinMaxPropertyManager()
{
    clear();
}

void ZMinMaxPropertyManager::initializeProperty(QtProperty* property)
{
    ZPropertyManagerBase::initializeProperty(property);
    StoreValue(property, QVariant::fromValue(ZIntMinMaxType(0, 100)));
    mLowerParents.insert(AddBound(property, tr("Lower", "PropertyBrowser"), mLowerProperties), property);
    mUpperParents.insert(AddBound(property, tr("Upper", "PropertyBrowser"), mUpperProperties), property);
}

QtProperty* ZMinMaxPropertyManager::AddBound(
    QtProperty* property, const QString& name, QHash<const QtProperty*, QtProperty*>& bounds)
{
    QtProperty* bound = mIntManager->addProperty(name);
    // Pushed before it is recorded, so that it does not travel up.
    mIntManager->SetValue(bound, 0);
    bounds.insert(property, bound);
    property->addSubProperty(bound);
    return bound;
}

void ZMinMaxPropertyManager::uninitializeProperty(QtProperty* property)
{
    for (auto* bounds : { &mLowerProperties, &mUpperProperties }) {
        QtProperty* bound = bounds->take(property);
        mLowerParents.remove(bound);
        mUpperParents.remove(bound);
        delete bound;
    }
    ZPropertyManagerBase::uninitializeProperty(property);
}

void ZMinMaxPropertyManager::SetValue(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<ZIntMinMaxType>())
        return;
    const auto range = value.value<ZIntMinMaxType>();
    QtProperty* lower = mLowerProperties.value(property);
    QtProperty* upper = mUpperProperties.value(property);
    {
        // Both bounds go down as parts of this one edit; each travelling up on its own would make two
        // edits, the first with a pair that was never asked for.
        const QScopedValueRollback<bool> pushing(mPushingDown, true);
        if (lower)
            mIntManager->SetValue(lower, range.mMinimum);
        if (upper)
            mIntManager->SetValue(upper, range.mMaximum);
    }
    // Renamed before the equality test, so that new names arrive with an unchanged pair too.
    RenameBound(upper, item->GetAttribute(QStringLiteral("rangeUpperString")));
    RenameBound(lower, item->GetAttribute(QStringLiteral("rangeLowerString")));
    ZPropertyManagerBase::SetValue(property, value);
}

void ZMinMaxPropertyManager::RenameBound(QtProperty* bound, const QVariant& name)
{
    if (bound && name.canConvert<QString>())
        bound->setPropertyName(name.toString());
}

void ZMinMaxPropertyManager::UpdateValue(QtProperty* property, const QVariant& value)
{
    if (!value.canConvert<ZIntMinMaxType>())
        return;
    const auto range = value.value<ZIntMinMaxType>();
    if (QtProperty* lower = mLowerProperties.value(property))
        mIntManager->UpdateValue(lower, range.mMinimum);
    if (QtProperty* upper = mUpperProperties.value(property))
        mIntManager->UpdateValue(upper, range.mMaximum);
    ZPropertyManagerBase::UpdateValue(property, value);
}

void ZMinMaxPropertyManager::slotIntChanged(QtProperty* property, const QVariant& value)
{
    if (mPushingDown || !value.canConvert<int>())
        return;
    const bool isLower = mLowerParents.contains(property);
    QtProperty* parent = isLower ? mLowerParents.value(property) : mUpperParents.value(property);
    if (!parent || !Value(parent).canConvert<ZIntMinMaxType>())
        return;
    auto range = Value(parent).value<ZIntMinMaxType>();
    if (isLower)
        range.mMinimum = value.toInt();
    else
        range.mMaximum = value.toInt();
    SetValue(parent, QVariant::fromValue(range));
}

void ZMinMaxPropertyManager::slotPropertyDestroyed(QtProperty* property)
{
    if (const QtProperty* parent = mLowerParents.take(property))
        mLowerProperties.remove(parent);
    if (const QtProperty* parent = mUpperParents.take(property))
        mUpperProperties.remove(parent);
}

QString ZMinMaxPropertyManager::valueText(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!Holds(property) || !value.canConvert<ZIntMinMaxType>())
        return QString();
    const auto range = value.value<ZIntMinMaxType>();
    return RangeText(property, QString::number(range.mMinimum), QString::number(range.mMaximum));
}
