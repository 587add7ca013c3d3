#include "CrossPlatform/properties/kit/QtEnumPropertyManager.h"
#include "CrossPlatform/properties/kit/QtProperty.h"

QtEnumPropertyManager::QtEnumPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent)
{
    RegisterQtIconMap();
}

QtEnumPropertyManager::~QtEnumPropertyManager()
{
    clear();
}

int QtEnumPropertyManager::value(const QtProperty* property) const
{
    return mValues.value(property).mValue;
}

QStringList QtEnumPropertyManager::enumNames(const QtProperty* property) const
{
    return mValues.value(property).mNames;
}

QtIconMap QtEnumPropertyManager::enumIcons(const QtProperty* property) const
{
    return mValues.value(property).mIcons;
}

void QtEnumPropertyManager::setValue(QtProperty* property, int value)
{
    const auto data = mValues.find(property);
    if (data == mValues.end() || data->mValue == value || value < 0 || value >= data->mNames.size())
        return;
    data->mValue = value;
    emit propertyChanged(property);
    emit valueChanged(property, value);
}

void QtEnumPropertyManager::setEnumNames(QtProperty* property, const QStringList& names)
{
    const auto data = mValues.find(property);
    if (data == mValues.end() || data->mNames == names)
        return;
    data->mNames = names;
    data->mValue = names.isEmpty() ? -1 : 0;
    emit enumNamesChanged(property, names);
    emit propertyChanged(property);
    emit valueChanged(property, data->mValue);
}

void QtEnumPropertyManager::setEnumIcons(QtProperty* property, const QtIconMap& icons)
{
    const auto data = mValues.find(property);
    if (data == mValues.end())
        return;
    data->mIcons = icons;
    emit enumIconsChanged(property, icons);
    emit propertyChanged(property);
}

QString QtEnumPropertyManager::valueText(const QtProperty* property) const
{
    const Data data = mValues.value(property);
    return data.mNames.value(data.mValue);
}

QIcon QtEnumPropertyManager::valueIcon(const QtProperty* property) const
{
    const Data data = mValues.value(property);
    return data.mIcons.value(data.mValue);
}

void QtEnumPropertyManager::initializeProperty(QtProperty* property)
{
    mValues.insert(property, Data());
}

void QtEnumPropertyManager::uninitializeProperty(QtProperty* property)
{
    mValues.remove(property);
}
