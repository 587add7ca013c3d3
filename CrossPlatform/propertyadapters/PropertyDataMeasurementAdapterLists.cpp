/*
 * Holds the rules for the generic type and unit of a data source, shared by the adapters that show
 * them. The builders turn the hardware catalogue and the source's own data into lists, with a
 * custom entry at the end where the source permits one. The Apply functions go the other way: they
 * turn a chosen or typed text into a single undo command, or return false and leave the source
 * alone. No state is kept here, so each call reads the source afresh.
 */
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataGenericTypeUnitChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/InputPatterns.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QtDebug>

namespace {

// This one answer governs the type row, the name row and the custom entry of the list, which keeps
// the three consistent.
bool CanEditGenericType(const ZData::IDataSource& source)
{
    return source.CanChangeGenericType(PropertyDataMeasurementAdapter::CustomGenericType);
}

// A tool tip id of 0 means the row has none, as for ObjectName.
void SetTexts(ZPropertyMetaData& data, int displayName, int toolTip, int whatsThis)
{
    data.SetDisplayName(ZResourceManager::GetString(displayName));
    if (toolTip != 0)
        data.SetToolTip(ZResourceManager::GetString(toolTip));
    data.SetWhatsThis(ZResourceManager::GetString(whatsThis));
}

} // namespace

// Data is left untouched for an unknown name, so the caller can go on and fill its own rows after
// a false result.
bool PropertyDataMeasurementAdapter::SetNameMetaData(
    ZData::IDataSource* source, const QString& propertyName, ZPropertyMetaData& data)
{
    if (propertyName == QLatin1String("MeasurementName")) {
        SetTexts(data, 10536, 10537, 10538);
        data.SetEnabled(false);
    } else if (propertyName == QLatin1String("GenericType")) {
        SetTexts(data, 10539, 10540, 10541);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(source && CanEditGenericType(*source));
    } else if (propertyName == QLatin1String("GenericName")) {
        if (source && CanEditGenericType(*source)) {
            SetTexts(data, 10542, 10543, 10544);
            // The name can be typed only while the type is custom; the name of a known type comes
            // from the catalogue.
            data.SetEnabled(source->GetGenericType() == CustomGenericType);
            // The write pushes its own undo step.
            data.SetUserControlledUndoCommand(true);
        } else {
            data.SetFacing(0);
        }
    } else if (propertyName == QLatin1String("ObjectName")) {
        if (dynamic_cast<ZData::IVideoAnalysisMeasurement*>(source))
            SetTexts(data, 12506, 0, 12507);
        else
            data.SetVisible(false);
    } else if (propertyName == QLatin1String("LongName") || propertyName == QLatin1String("ShortName")
        || propertyName == QLatin1String("SymbolName")) {
        if (propertyName == QLatin1String("LongName"))
            SetTexts(data, 10545, 10546, 10547);
        else if (propertyName == QLatin1String("ShortName"))
            SetTexts(data, 10548, 10549, 10550);
        else
            SetTexts(data, 10551, 10552, 10553);
        data.SetEnabled(source != nullptr);
        data.SetRx(InputPatterns::NameNoBracketsPattern);
    } else if (propertyName == QLatin1String("CustomUnit")) {
        if (source && source->CanChangeUnit()) {
            SetTexts(data, 10560, 10561, 10562);
            // The text is open for typing only after the custom entry was chosen in the unit list.
            data.SetEnabled(source->GetDefaultUnit() == CustomUnitCode);
        } else {
            data.SetFacing(0);
        }
    } else {
        return false;
    }
    return true;
}

int PropertyDataMeasurementAdapter::GenericTypeIndex(ZData::IDataSource* source, const QStringList& texts)
{
    if (!source)
        return 0;
    // The list holds a label for the custom type, not the name the user gave it, so the label is
    // what must be searched. With the texts A, B and the custom label, a custom type called C
    // gives 2. A name found nowhere gives 0.
    const QString current = CanEditGenericType(*source) && source->GetGenericType() == CustomGenericType
        ? ZResourceManager::GetString(CustomGenericTypeText)
        : source->GetGenericTypeName();
    return std::max(0, static_cast<int>(texts.indexOf(current)));
}

bool PropertyDataMeasurementAdapter::BuildGenericTypeList(ZData::IDataSource* source, ZListType& genericType)
{
    genericType.SetNames({});
    if (!source)
        return false;
    QStringList texts;
    const QMap<QString, QString>& types = ZHWResourceInfo::Instance().GetGenericTypeTextMap();
    // The map runs in key order, which keeps the positions stable. A type without a text stays
    // visible as its key between exclamation marks.
    for (auto it = types.constBegin(); it != types.constEnd(); ++it)
        texts << (it.value().isEmpty() ? QStringLiteral("!!!") + it.key() + QStringLiteral("!!!")
                                       : it.value());
    if (CanEditGenericType(*source))
        texts << ZResourceManager::GetString(CustomGenericTypeText);
    genericType.SetNames(texts);
    genericType.SetIndex(GenericTypeIndex(source, texts));
    return true;
}

bool PropertyDataMeasurementAdapter::BuildUnitList(
    ZData::IDataSource* source, const QString& unitText, ZListType& units, QMap<int, int>& unitCodes)
{
    // Both are emptied before any return, so no old code can survive beside a new or empty list.
    units.SetNames({});
    unitCodes.clear();
    if (!source)
        return false;
    QList<ZUnitChoice> entries;
    int typeUnit = 0;
    // With a changeable unit and a known type the whole unit group is offered; otherwise the
    // source supplies its own entries.
    if (source->CanChangeUnit()
        && ZHWResourceInfo::Instance().GetDefaultUnitOfGenericType(source->GetGenericType(), typeUnit))
        ZUnitGroups::GetUnitsOfGroup(typeUnit, entries);
    else
        source->SetUnitList(entries);
    if (entries.isEmpty())
        return true;
    // A lone custom entry that only repeats the current unit name offers no choice and is dropped,
    // except for a single-value source.
    if (entries.size() == 1 && entries.first().mUnit == CustomUnitCode
        && entries.first().mName == source->GetUnitName() && source->GetSourceType() != SingleValueSourceType)
        entries.clear();
    QStringList texts;
    for (int i = 0; i < entries.size(); ++i) {
        texts << entries.at(i).mName;
        unitCodes.insert(i, entries.at(i).mUnit);
    }
    if (source->CanChangeUnit()) {
        // The code goes in before the text is appended, while the size still equals the position
        // the text will take: after three units that is 3.
        unitCodes.insert(texts.size(), CustomUnitCode);
        texts << ZResourceManager::GetString(CustomUnitText);
    }
    units.SetNames(texts);
    // The custom entry sits right after the units, so their count is its position. This also holds
    // when the entries were cleared and custom stands alone at 0.
    if (source->CanChangeUnit() && source->GetDefaultUnit() == CustomUnitCode)
        units.SetIndex(static_cast<int>(entries.size()));
    else
        units.SetIndex(std::max(0, static_cast<int>(texts.indexOf(unitText))));
    return true;
}

bool PropertyDataMeasurementAdapter::ApplyGenericTypeChoice(
    ZData::IDataSource* source, const ZListType& genericType)
{
    if (!source)
        return false;
    // An empty list or a list without a selection ends here, before the text is fetched.
    const int index = genericType.GetIndex();
    if (index < 0 || index >= genericType.GetNames().size())
        return false;
    const QString chosen = genericType.GetNames().at(index);
    QUndoCommand* command = nullptr;
    if (chosen == ZResourceManager::GetString(CustomGenericTypeText)) {
        // The current unit name is carried over as the custom unit's text, so the source keeps
        // showing the same unit.
        command = new ZDataGenericTypeUnitChange(
            source, CustomGenericType, CustomUnitCode, source->GetUnitName());
    } else {
        const auto& byName = ZHWResourceInfo::Instance().GetGenericTypeByName();
        auto found = byName.constFind(chosen);
        if (found == byName.constEnd()) {
            qDebug().noquote() << "PropertyDataMeasurementAdapter: no generic type named" << chosen;
            return false;
        }
        const int baseUnit = source->GetBaseUnit();
        // The base unit survives when it belongs to the group of the new type's default unit. A
        // source in centimetres given a type with metres as default stays in centimetres if both
        // are in one group; a source in seconds would switch to metres.
        const int unit = AreUnitsInSameGroup(baseUnit, found->second) ? baseUnit : found->second;
        command = new ZDataGenericTypeUnitChange(source, found->first, unit, QString());
    }
    command->setText(ZResourceManager::GetString(GenericTypeUndoText));
    ZUndoStack::PushOrRun(command);
    return true;
}

bool PropertyDataMeasurementAdapter::ApplyGenericName(ZData::IDataSource* source, const QString& text)
{
    if (!source)
        return false;
    const auto& byName = ZHWResourceInfo::Instance().GetGenericTypeByName();
    auto found = byName.constFind(text);
    // Known names come first, whatever the current type, so typing one also leaves a custom type.
    // Unlike the list choice, this takes the type's default unit even if the base unit would fit.
    if (found != byName.constEnd()) {
        auto* command = new ZDataGenericTypeUnitChange(source, found->first, found->second, QString());
        command->setText(ZResourceManager::GetString(GenericTypeUndoText));
        ZUndoStack::PushOrRun(command);
        return true;
    }
    // An unchanged name must not leave an empty step on the undo stack, and a type that is not
    // custom cannot be renamed.
    if (source->GetGenericType() != CustomGenericType || text == source->GetCustomGenericTypeString())
        return false;
    auto* command = ZDataGenericTypeUnitChange::RenameCustomType(source, text);
    command->setText(ZResourceManager::GetString(GenericTypeUndoText));
    ZUndoStack::PushOrRun(command);
    return true;
}
