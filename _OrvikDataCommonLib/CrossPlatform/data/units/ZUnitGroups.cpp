#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QHash>
#include <QMap>

namespace {
const QString UnitsElement = QStringLiteral("Units");
const QString UnitGroupElement = QStringLiteral("UnitGroup");
const QString UnitElement = QStringLiteral("Unit");
const QString IdAttribute = QStringLiteral("ID");
const QString TagAttribute = QStringLiteral("Tag");
const QString ScaleAttribute = QStringLiteral("Scale");
const QString OffsetAttribute = QStringLiteral("Offset");
const QString DefaultAttribute = QStringLiteral("Default");
const QString USDefaultAttribute = QStringLiteral("USDefault");
constexpr int32_t MaximumUnitsPerGroup = 20;

struct UnitTable
{
    QMap<int32_t, ZUnitInfo> mUnits;
    QMap<int32_t, int32_t> mDefaults;
    QMap<int32_t, int32_t> mUSDefaults;
};

UnitTable& Table()
{
    static UnitTable table;
    return table;
}

int32_t DefaultFrom(const QMap<int32_t, int32_t>& defaults, int32_t unit)
{
    if (IsUserDefinedUnitCode(unit))
        return -1;
    const int32_t group = unit & 0xFF00;
    return defaults.value(group, group);
}
} // namespace

void ZUnitGroups::Load()
{
    LoadFrom(ZDatasheetCatalog::Instance().GetDocument());
}

void ZUnitGroups::LoadFrom(const QDomDocument& catalog)
{
    UnitTable& table = Table();
    const QDomElement units = catalog.documentElement().firstChildElement(UnitsElement);
    QHash<QString, int32_t> tags;
    for (QDomElement group = units.firstChildElement(UnitGroupElement); !group.isNull();
         group = group.nextSiblingElement(UnitGroupElement)) {
        const int32_t groupNumber = group.attribute(IdAttribute).toInt();
        for (QDomElement unit = group.firstChildElement(UnitElement); !unit.isNull();
             unit = unit.nextSiblingElement(UnitElement)) {
            const int32_t code = groupNumber * 256 + unit.attribute(IdAttribute).toInt();
            tags.insert(unit.attribute(TagAttribute), code);
            table.mUnits[code] = ZUnitInfo { code, unit.attribute(ScaleAttribute).toDouble(),
                unit.attribute(OffsetAttribute).toDouble() };
        }
        const auto readDefault = [&](const QString& attribute, QMap<int32_t, int32_t>& defaults) {
            if (!group.hasAttribute(attribute))
                return;
            const auto found = tags.constFind(group.attribute(attribute));
            if (found == tags.constEnd())
                return;
            const int32_t unit = found.value();
            if (unit != GetGroup(unit))
                defaults[GetGroup(unit)] = unit;
        };
        readDefault(DefaultAttribute, table.mDefaults);
        readDefault(USDefaultAttribute, table.mUSDefaults);
    }
    table.mUnits[UnitCodes::TextUnit] = ZUnitInfo { UnitCodes::TextUnit, 1.0, 0.0 };
}

int32_t ZUnitGroups::GetGroup(int32_t unit)
{
    return IsUserDefinedUnitCode(unit) ? -1 : unit & 0xFF00;
}

ZUnitInfo ZUnitGroups::GetUnitInfo(int32_t unit)
{
    return Table().mUnits.value(unit, ZUnitInfo { -1, 1.0, 0.0 });
}

int32_t ZUnitGroups::GetDefaultUnit(int32_t unit)
{
    return DefaultFrom(Table().mDefaults, unit);
}

int32_t ZUnitGroups::GetUSDefaultUnit(int32_t unit)
{
    return DefaultFrom(Table().mUSDefaults, unit);
}

int32_t ZUnitGroups::GetMeasurementDefaultUnit(int32_t sensorId, int32_t measurementId, int32_t unit)
{
    int metric = -1;
    int us = -1;
    if (ZDatasheetCatalog::Instance().GetMeasurementDefaultUnits(sensorId, measurementId, metric, us))
        return metric;
    return GetDefaultUnit(unit);
}

int32_t ZUnitGroups::GetMeasurementUSDefaultUnit(int32_t sensorId, int32_t measurementId, int32_t unit)
{
    int metric = -1;
    int us = -1;
    if (ZDatasheetCatalog::Instance().GetMeasurementDefaultUnits(sensorId, measurementId, metric, us))
        return us;
    return GetUSDefaultUnit(unit);
}

void ZUnitGroups::MakeUnitChoice(int32_t unit, int32_t system, ZUnitChoice& choice)
{
    choice.mUnit = system == 0 ? GetDefaultUnit(unit) : system == 1 ? GetUSDefaultUnit(unit) : unit;
    choice.mName = ZHWResourceInfo::Instance().GetUnitName(choice.mUnit);
}

void ZUnitGroups::MakeMeasurementUnitChoice(
    int32_t sensorId, int32_t measurementId, int32_t unit, int32_t system, ZUnitChoice& choice)
{
    choice.mUnit = system == 0 ? GetMeasurementDefaultUnit(sensorId, measurementId, unit)
        : system == 1          ? GetMeasurementUSDefaultUnit(sensorId, measurementId, unit)
                               : unit;
    choice.mName = ZHWResourceInfo::Instance().GetUnitName(choice.mUnit);
}

void ZUnitGroups::GetUnitsOfGroup(int32_t unit, QList<ZUnitChoice>& units)
{
    units.clear();
    if (IsUserDefinedUnitCode(unit)) {
        units.append(ZUnitChoice {
            UnitCodes::TextUnit, ZHWResourceInfo::Instance().GetUnitName(UnitCodes::TextUnit) });
        return;
    }
    const UnitTable& table = Table();
    for (int32_t i = 0; i < MaximumUnitsPerGroup; ++i) {
        const int32_t code = (unit & 0xFF00) + i;
        if (!table.mUnits.contains(code))
            break;
        units.append(ZUnitChoice { code, ZHWResourceInfo::Instance().GetUnitName(code) });
    }
}
