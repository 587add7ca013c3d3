/*
 * Copies unit factors and group defaults from the catalog into one table, then answers lookups and
 * builds selection entries from it. Load has to run before the lookups, or they fall back to
 * neutral factors and index-0 defaults. Measurement defaults are asked of the catalog at each call
 * and use the table as their fallback, and display names come from ZHWResourceInfo.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QMap>
#include <QSet>

namespace {
// A group offers its units up to the first missing index, 20 at most.
constexpr int32_t MaximumUnitsPerGroup = 20;

struct UnitTable
{
    // Keyed by full unit code, while the two default maps are keyed by group code, such as 1280.
    QMap<int32_t, ZUnitInfo> mUnits;
    QMap<int32_t, int32_t> mDefaults;
    QMap<int32_t, int32_t> mUSDefaults;
};

UnitTable& Table()
{
    // A local static is built at first use, so the table exists whichever caller comes first.
    static UnitTable table;
    return table;
}

int32_t DefaultFrom(const QMap<int32_t, int32_t>& defaults, int32_t unit)
{
    if (IsUserDefinedUnitCode(unit))
        return -1;
    const int32_t group = unit & 0xFF00;
    // Without a stored default the group code itself is returned, which is the unit at index 0.
    // For 1284 with no entry the answer is 1280.
    return defaults.value(group, group);
}
} // namespace

void ZUnitGroups::Load()
{
    LoadFrom(ZDatasheetCatalog::Instance());
}

void ZUnitGroups::LoadFrom(const ZDatasheetCatalog& catalog)
{
    UnitTable& table = Table();
    QSet<int32_t> groups;
    for (const int code : catalog.GetUnitCodes()) {
        // Relies on the catalog finding each code that it lists, as the result is dereferenced
        // directly.
        const ZDatasheetCatalog::UnitInfo* unit = catalog.FindUnitInfo(code);
        table.mUnits[code] = ZUnitInfo { code, unit->mScale, unit->mOffset };
        // The catalog numbers groups without the index byte: 1281 >> 8 is 5, whereas the table's
        // keys use 1280.
        groups.insert(code >> 8);
    }
    for (const int32_t number : qAsConst(groups)) {
        const ZDatasheetCatalog::UnitGroupInfo* group = catalog.FindUnitGroup(number);
        // A default naming index 0 is not stored: the group code is the fallback anyway.
        const auto store = [&](int32_t unit, QMap<int32_t, int32_t>& defaults) {
            // A negative default means none. Others are filed under the default unit's own group:
            // 1284 is stored at key 1280.
            if (unit >= 0 && unit != GetGroup(unit))
                defaults[GetGroup(unit)] = unit;
        };
        if (group) {
            store(group->mDefault, table.mDefaults);
            store(group->mUSDefault, table.mUSDefaults);
        }
    }
    // Set after the catalog's units, so text keeps scale 1 and offset 0 even if the catalog has an
    // entry of its own for this code.
    table.mUnits[UnitCodes::TextUnit] = ZUnitInfo { UnitCodes::TextUnit, 1.0, 0.0 };
}

int32_t ZUnitGroups::GetGroup(int32_t unit)
{
    return IsUserDefinedUnitCode(unit) ? -1 : unit & 0xFF00;
}

ZUnitInfo ZUnitGroups::GetUnitInfo(int32_t unit)
{
    // An unknown unit is marked by mUnit -1, which ZUnitConversion tests; the scale and offset
    // alone would look like those of a base unit.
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
    // A default specific to the sensor's measurement wins over the default of the unit's group.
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
    // The name belongs to the unit chosen, which may differ from the one passed in.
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
    // User-defined codes have no indexed list, so text is the single choice offered.
    if (IsUserDefinedUnitCode(unit)) {
        units.append(ZUnitChoice {
            UnitCodes::TextUnit, ZHWResourceInfo::Instance().GetUnitName(UnitCodes::TextUnit) });
        return;
    }
    const UnitTable& table = Table();
    for (int32_t i = 0; i < MaximumUnitsPerGroup; ++i) {
        const int32_t code = (unit & 0xFF00) + i;
        // The first gap ends the list: were 1285 absent from the table, 1286 would not be offered
        // even if present.
        if (!table.mUnits.contains(code))
            break;
        units.append(ZUnitChoice { code, ZHWResourceInfo::Instance().GetUnitName(code) });
    }
}
