#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "framework/constants/PanelToolConstants.h"

ZStringPropertyManager::~ZStringPropertyManager()
{
    clear();
}

void ZStringPropertyManager::SetRegExp(QtProperty* property, const QRegularExpression& pattern)
{
    if (!Holds(property))
        return;
    mRegExps.insert(property, pattern);
    // The held value, not the pattern: the item keeps its text while its editors pick the pattern up.
    ReinitializeUI(property, Value(property), true);
}

QString ZStringPropertyManager::valueText(const QtProperty* property) const
{
    if (ValuesDiffer(property))
        return PropertyTexts[PropertyValueText];
    const QVariant value = Value(property);
    return value.canConvert<QString>() ? value.toString() : QString();
}

void ZStringPropertyManager::uninitializeProperty(QtProperty* property)
{
    mRegExps.remove(property);
    ZPropertyManagerBase::uninitializeProperty(property);
}
