#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/kit/QtAbstractPropertyManager.h"

QtProperty::QtProperty(QtAbstractPropertyManager* manager)
    : mManager(manager)
{
}

QtProperty::~QtProperty()
{
    // Out of the parents first, so that browsers drop the item's places while it is still whole.
    const QList<QtProperty*> parents = mParents;
    for (QtProperty* parent : parents)
        parent->removeSubProperty(this);
    if (mManager) {
        emit mManager->propertyDestroyed(this);
        mManager->uninitializeProperty(this);
        mManager->mProperties.remove(this);
    }
    for (QtProperty* child : qAsConst(mSubProperties))
        child->mParents.removeAll(this);
}

bool QtProperty::hasValue() const
{
    return mManager && mManager->hasValue(this);
}

QIcon QtProperty::valueIcon() const
{
    return mManager ? mManager->valueIcon(this) : QIcon();
}

QString QtProperty::valueText() const
{
    return mManager ? mManager->valueText(this) : QString();
}

void QtProperty::setPropertyName(const QString& text)
{
    ChangeText(mName, text);
}

void QtProperty::setToolTip(const QString& text)
{
    ChangeText(mToolTip, text);
}

void QtProperty::setStatusTip(const QString& text)
{
    ChangeText(mStatusTip, text);
}

void QtProperty::setWhatsThis(const QString& text)
{
    ChangeText(mWhatsThis, text);
}

void QtProperty::setEnabled(bool enable)
{
    if (enable && mConstant)
        return;
    if (mEnabled == enable)
        return;
    mEnabled = enable;
    propertyChanged();
}

void QtProperty::setVisible(bool visible)
{
    if (mVisible == visible)
        return;
    mVisible = visible;
    propertyChanged();
}

void QtProperty::setConstant(bool constant)
{
    if (mConstant == constant)
        return;
    mConstant = constant;
    if (constant)
        mEnabled = false;
    propertyChanged();
}

void QtProperty::addSubProperty(QtProperty* property)
{
    insertSubProperty(property, mSubProperties.isEmpty() ? nullptr : mSubProperties.last());
}

void QtProperty::insertSubProperty(QtProperty* property, QtProperty* afterProperty)
{
    if (!property || mSubProperties.contains(property) || IsSelfOrAncestor(property))
        return;
    // An unknown after-item puts the sub-item first, as no after-item does.
    const int position = mSubProperties.indexOf(afterProperty) + 1;
    mSubProperties.insert(position, property);
    property->mParents.append(this);
    if (mManager)
        emit mManager->propertyInserted(property, this, position > 0 ? afterProperty : nullptr);
}

void QtProperty::removeSubProperty(QtProperty* property)
{
    if (!mSubProperties.removeOne(property))
        return;
    property->mParents.removeAll(this);
    if (mManager)
        emit mManager->propertyRemoved(property, this);
}

void QtProperty::ChangeText(QString& member, const QString& text)
{
    if (member == text)
        return;
    member = text;
    propertyChanged();
}

void QtProperty::propertyChanged()
{
    if (mManager)
        emit mManager->propertyChanged(this);
}

bool QtProperty::IsSelfOrAncestor(const QtProperty* property) const
{
    if (property == this)
        return true;
    for (const QtProperty* parent : mParents) {
        if (parent->IsSelfOrAncestor(property))
            return true;
    }
    return false;
}
