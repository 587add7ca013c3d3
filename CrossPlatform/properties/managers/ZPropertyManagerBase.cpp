/*
 * Keeps one value per item and turns changes into signals for the objects and the editors.
 * SetValue and UpdateValue pass through StoreChanged, which stores before anything is emitted, so
 * a slot that reads the value back gets the new one. The storing calls write only to items already
 * in the tables, which initializeProperty fills and uninitializeProperty empties.
 */
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "framework/constants/PanelToolConstants.h"

#include <QPointer>

ZPropertyManagerBase::ZPropertyManagerBase(QObject* parent)
    : QtAbstractPropertyManager(parent)
{
}

ZPropertyManagerBase::~ZPropertyManagerBase()
{
    // Here, so that the items leave this manager's tables through its own uninitializeProperty.
    clear();
}

void ZPropertyManagerBase::SetValue(QtProperty* property, const QVariant& value)
{
    if (StoreChanged(property, value, true))
        EmitEdited(property, value);
}

void ZPropertyManagerBase::UpdateValue(QtProperty* property, const QVariant& value)
{
    if (StoreChanged(property, value, false))
        EmitUpdated(property);
}

void ZPropertyManagerBase::EmitEdited(QtProperty* property, const QVariant& value)
{
    // The object edited may act at once and take its items with it (a command that rebuilds its
    // display): nothing more is said of an item, or by a manager, that is gone.
    const QPointer<ZPropertyManagerBase> self(this);
    emit propertyChanged(property);
    if (!self || !properties().contains(property))
        return;
    emit ValueChanged(property, value);
    if (!self || !properties().contains(property))
        return;
    emit ValueChanged(property);
}

void ZPropertyManagerBase::EmitUpdated(QtProperty* property)
{
    emit propertyChanged(property);
    emit UpdateUI(property);
}

void ZPropertyManagerBase::ReinitializeUI(QtProperty* property, const QVariant& value, bool)
{
    // No comparison here: a caller may pass the held value itself just to have the editors built
    // again.
    const auto held = mValues.find(property);
    if (held == mValues.end())
        return;
    held.value() = value;
    emit propertyChanged(property);
    emit ReinitializePropertyUI(property);
}

bool ZPropertyManagerBase::StoreChanged(QtProperty* property, const QVariant& value, bool edit)
{
    const auto held = mValues.find(property);
    if (held == mValues.end())
        return false;
    // With 5 held, UpdateValue(5) stops here whether the item is marked or not, while SetValue(5)
    // goes on if it is marked.
    if (held.value() == value && !(edit && ValuesDiffer(property)))
        return false;
    held.value() = value;
    return true;
}

void ZPropertyManagerBase::StoreValue(const QtProperty* property, const QVariant& value)
{
    const auto held = mValues.find(property);
    if (held != mValues.end())
        held.value() = value;
}

QString ZPropertyManagerBase::valueText(const QtProperty* property) const
{
    return ValuesDiffer(property) ? PropertyTexts[PropertyValueText] : QString();
}

void ZPropertyManagerBase::initializeProperty(QtProperty* property)
{
    if (!property)
        return;
    // The invalid value makes the entry that later stores look for; without it they would drop
    // every value for this item.
    mValues.insert(property, QVariant());
    // Removal looks the pair up by the internal name, so the name must stay the same while the
    // item is held.
    mPropertiesByName.insert(property->internalName(), property);
}

void ZPropertyManagerBase::uninitializeProperty(QtProperty* property)
{
    mValues.remove(property);
    // Only this item's entry: another item made under the same name stays findable.
    mPropertiesByName.remove(property->internalName(), property);
}

QtProperty* ZPropertyManagerBase::createProperty()
{
    // The values-differ mark lives in ZProperty; an item of another kind would count as unmarked.
    return new ZProperty(this);
}

bool ZPropertyManagerBase::ValuesDiffer(const QtProperty* property)
{
    const auto* item = dynamic_cast<const ZProperty*>(property);
    return item && item->mValuesDiffer;
}

QString ZPropertyManagerBase::MarkedText(const QtProperty* property, const QString& text)
{
    return ValuesDiffer(property) ? PropertyTexts[PropertyManagerValueText].arg(text) : text;
}

QString ZPropertyManagerBase::RangeText(
    const QtProperty* property, const QString& lower, const QString& upper)
{
    const QString mark = ValuesDiffer(property) ? PropertyTexts[PropertyValueText] : QString();
    // One arg call fills all three places, so a percent sign with a digit inside a bound text is
    // not taken for a place marker.
    return PropertyTexts[PropertyRangeValueText].arg(lower, upper, mark);
}
