#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitChoice.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitInfo.h"

#include <QList>

class ZDatasheetCatalog;

// The process-wide unit table: each unit's scale and offset against its group's base unit, and the
// metric and US default unit of each group, taken from the catalog's validated unit records (a unit
// whose scale or offset cannot convert is not among them). Loading again overwrites entries and
// removes none.
// Threading: written while the repository initialises (main thread), only read afterwards; no lock.
class ZUnitGroups
{
public:
    // Reads the units of the process-wide catalog.
    static void Load();
    static void LoadFrom(const ZDatasheetCatalog& catalog);

    static int32_t GetGroup(int32_t unit);
    static ZUnitInfo GetUnitInfo(int32_t unit);
    static int32_t GetDefaultUnit(int32_t unit);
    static int32_t GetUSDefaultUnit(int32_t unit);
    static int32_t GetMeasurementDefaultUnit(int32_t sensorId, int32_t measurementId, int32_t unit);
    static int32_t GetMeasurementUSDefaultUnit(int32_t sensorId, int32_t measurementId, int32_t unit);
    // system: 0 the metric default, 1 the US default, other values the unit itself.
    static void MakeUnitChoice(int32_t unit, int32_t system, ZUnitChoice& choice);
    static void MakeMeasurementUnitChoice(
        int32_t sensorId, int32_t measurementId, int32_t unit, int32_t system, ZUnitChoice& choice);
    // The units of the unit's group in index order, up to the first missing index (20 at most).
    static void GetUnitsOfGroup(int32_t unit, QList<ZUnitChoice>& units);
};
