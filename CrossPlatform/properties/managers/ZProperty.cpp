#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/kit/QtEnumPropertyManager.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QObject>

namespace {

// Icons carry no equality of their own: two maps are the same when each key holds the same icon data.
bool SameIcons(const QtIconMap& first, const QtIconMap& second)
{
    if (first.keys() != second.keys())
        return false;
    for (auto icon = first.cbegin(); icon != first.cend(); ++icon) {
        if (icon.value().cacheKey() != second.value(icon.key()).cacheKey())
            return false;
    }
    return true;
}

} // namespace

ZProperty::ZProperty(ZPropertyManagerBase* manager)
    : QtProperty(manager)
{
    static const int iconMapType = RegisterQtIconMap();
    Q_UNUSED(iconMapType)
}

void ZProperty::SetAttribute(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("enumNames"))
        SetEnumNames(value.toStringList());
    else if (name == QLatin1String("flagNames"))
        SetFlagNames(value.toStringList());
    else if (name == QLatin1String("enumIcons"))
        SetEnumIcons(value.value<QtIconMap>());
    else
        mAttributeValues.insert(name, value);
}

void ZProperty::SetCategory(const QString& category)
{
    mCategory = category;
    mAttributeValues.insert(QStringLiteral("Category"), category);
}

void ZProperty::SetCheckable(bool checkable)
{
    mCheckable = checkable;
    mAttributeValues.insert(QStringLiteral("checkable"), checkable);
}

void ZProperty::SetUserControlledUndoCommand(bool userControlled)
{
    mUserControlledUndoCommand = userControlled;
    mAttributeValues.insert(QStringLiteral("UserControlledUndoCommand"), userControlled);
}

void ZProperty::SetFacing(int facing)
{
    mFacing = facing;
    mAttributeValues.insert(QStringLiteral("facing"), facing);
}

void ZProperty::SetLevel(int level)
{
    mLevel = level;
    mAttributeValues.insert(QStringLiteral("level"), level);
}

void ZProperty::SetIcon(const QIcon& icon)
{
    mIcon = icon;
    mAttributeValues.insert(QStringLiteral("icon"), icon);
}

void ZProperty::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    mAttributeValues.insert(QStringLiteral("enabled"), enabled);
}

void ZProperty::SetToolTip(const QString& text)
{
    setToolTip(text);
    mAttributeValues.insert(QStringLiteral("toolTip"), text);
}

void ZProperty::SetStatusTip(const QString& text)
{
    setStatusTip(text);
    mAttributeValues.insert(QStringLiteral("status"), text);
}

void ZProperty::SetWhatsThis(const QString& text)
{
    setWhatsThis(text);
    mAttributeValues.insert(QStringLiteral("whatsThis"), text);
}

void ZProperty::SetFileDialogFilters(const QString& filters)
{
    mAttributeValues.insert(QStringLiteral("fileDialogFilters"), filters);
}

QString ZProperty::GetFileDialogFilters() const
{
    return mAttributeValues.value(QStringLiteral("fileDialogFilters")).toString();
}

bool ZProperty::GetSwitch(const QString& name) const
{
    const QVariant value = mAttributeValues.value(name);
    return value.canConvert<bool>() && value.toBool();
}

void ZProperty::SetSize(const QString& name, int pixels)
{
    mAttributeValues.insert(name, QString::number(pixels));
}

int ZProperty::GetSize(const QString& name) const
{
    const QVariant value = mAttributeValues.value(name);
    return value.canConvert<int>() ? value.toInt() : -1;
}

void ZProperty::SetShowUEDMeasurement(bool on)
{
    mAttributeValues.insert(QStringLiteral("showUEDMeasurement"), on);
}

bool ZProperty::GetShowUEDMeasurement() const
{
    return GetSwitch(QStringLiteral("showUEDMeasurement"));
}

void ZProperty::SetShowHWTriggerMeasurement(bool on)
{
    mAttributeValues.insert(QStringLiteral("showHWTriggerMeasurement"), on);
}

bool ZProperty::GetShowHWTriggerMeasurement() const
{
    return GetSwitch(QStringLiteral("showHWTriggerMeasurement"));
}

void ZProperty::SetStateButtonTriggersMenu(bool on)
{
    mAttributeValues.insert(QStringLiteral("stateButtonTriggersMenu"), on);
}

bool ZProperty::GetStateButtonTriggersMenu() const
{
    return GetSwitch(QStringLiteral("stateButtonTriggersMenu"));
}

void ZProperty::SetListClosesOnTick(bool on)
{
    mAttributeValues.insert(QStringLiteral("listClosesOnTick"), on);
}

bool ZProperty::GetListClosesOnTick() const
{
    return GetSwitch(QStringLiteral("listClosesOnTick"));
}

void ZProperty::SetShowDisplayName(bool on)
{
    mAttributeValues.insert(QStringLiteral("showDisplayName"), on);
}

bool ZProperty::GetShowDisplayName() const
{
    return GetSwitch(QStringLiteral("showDisplayName"));
}

void ZProperty::SetMenuSeperatorAfter(bool on)
{
    mAttributeValues.insert(QStringLiteral("menuSeperatorAfter"), on);
}

bool ZProperty::GetMenuSeperatorAfter() const
{
    return GetSwitch(QStringLiteral("menuSeperatorAfter"));
}

void ZProperty::SetMenuSeparatorBefore(bool on)
{
    mAttributeValues.insert(QStringLiteral("menuSeparatorBefore"), on);
}

bool ZProperty::GetMenuSeparatorBefore() const
{
    return GetSwitch(QStringLiteral("menuSeparatorBefore"));
}

void ZProperty::SetShowSliderValue(bool on)
{
    mAttributeValues.insert(QStringLiteral("showSliderValue"), on);
}

bool ZProperty::GetShowSliderValue() const
{
    return GetSwitch(QStringLiteral("showSliderValue"));
}

void ZProperty::SetSliderValuesAreTime(bool on)
{
    mAttributeValues.insert(QStringLiteral("sliderValuesAreTime"), on);
}

bool ZProperty::GetSliderValuesAreTime() const
{
    return GetSwitch(QStringLiteral("sliderValuesAreTime"));
}

void ZProperty::SetToolBarSeparatorAfter(bool on)
{
    mAttributeValues.insert(QStringLiteral("toolBarSeparatorAfter"), on);
}

bool ZProperty::GetToolBarSeparatorAfter() const
{
    return GetSwitch(QStringLiteral("toolBarSeparatorAfter"));
}

void ZProperty::SetToolBarSeparatorBefore(bool on)
{
    mAttributeValues.insert(QStringLiteral("toolBarSeparatorBefore"), on);
}

bool ZProperty::GetToolBarSeparatorBefore() const
{
    return GetSwitch(QStringLiteral("toolBarSeparatorBefore"));
}

void ZProperty::SetMaxWidgetHeight(int pixels)
{
    SetSize(QStringLiteral("maxWidgetHeight"), pixels);
}

int ZProperty::GetMaxWidgetHeight() const
{
    return GetSize(QStringLiteral("maxWidgetHeight"));
}

void ZProperty::SetMaxWidgetWidth(int pixels)
{
    SetSize(QStringLiteral("maxWidgetWidth"), pixels);
}

int ZProperty::GetMaxWidgetWidth() const
{
    return GetSize(QStringLiteral("maxWidgetWidth"));
}

void ZProperty::SetMinWidgetHeight(int pixels)
{
    SetSize(QStringLiteral("minWidgetHeight"), pixels);
}

int ZProperty::GetMinWidgetHeight() const
{
    return GetSize(QStringLiteral("minWidgetHeight"));
}

void ZProperty::SetMinWidgetWidth(int pixels)
{
    SetSize(QStringLiteral("minWidgetWidth"), pixels);
}

int ZProperty::GetMinWidgetWidth() const
{
    return GetSize(QStringLiteral("minWidgetWidth"));
}

bool ZProperty::ReplaceNames(QStringList& stored, const QStringList& names)
{
    if (stored == names)
        return false;
    stored = names;
    mPropertyValue = names.isEmpty() ? -1 : 0;
    return true;
}

void ZProperty::SetEnumNames(const QStringList& names)
{
    ReplaceNames(mEnumNames, names);
}

void ZProperty::SetFlagNames(const QStringList& names)
{
    ReplaceNames(mFlagNames, names);
}

void ZProperty::SetEnumIconNames(const QStringList& names)
{
    if (names == mEnumIconNames)
        return;
    mEnumIconNames = names;
    QtIconMap icons;
    for (int position = 0; position < names.size(); ++position)
        icons.insert(
            position, PropertyUtils::IconFromImageFile(ZResourceManager::GetImagePath(names.at(position))));
    SetEnumIcons(icons);
}

void ZProperty::SetEnumIcons(const QtIconMap& icons)
{
    if (SameIcons(icons, mEnumIcons))
        return;
    mEnumIcons = icons;
    if (auto* manager = qobject_cast<QtEnumPropertyManager*>(propertyManager()))
        manager->setEnumIcons(this, icons);
}

void ZProperty::SetRegExp(const QRegularExpression& pattern)
{
    auto* manager = qobject_cast<ZStringPropertyManager*>(propertyManager());
    if (!manager || manager->GetRegExp(this) == pattern)
        return;
    manager->SetRegExp(this, pattern);
}

QRegularExpression ZProperty::GetRegExp() const
{
    auto* manager = qobject_cast<ZStringPropertyManager*>(propertyManager());
    return manager ? manager->GetRegExp(this) : QRegularExpression();
}

void ZProperty::SetValuesDiffer(bool differ)
{
    // The mark changes the value text, which the browsers show.
    if (mValuesDiffer != differ) {
        mValuesDiffer = differ;
        propertyChanged();
    }
    for (QtProperty* sub : subProperties()) {
        if (auto* item = dynamic_cast<ZProperty*>(sub))
            item->SetValuesDiffer(differ);
    }
}

void ZProperty::AddSignalSlotPair(const QString& signal, const QString& slot)
{
    mEditorSignalSlotPairs.append({ signal, slot });
}

void ZProperty::ConnectEditorToObject(QObject* object, QObject* editor) const
{
    if (!object || !editor)
        return;
    for (const auto& pair : mEditorSignalSlotPairs) {
        const QByteArray signal = pair.first.toLatin1();
        const QByteArray slot = pair.second.toLatin1();
        QObject::connect(editor, signal.constData(), object, slot.constData());
    }
}
