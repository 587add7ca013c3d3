#pragma once
#include <QString>

// The localised names that catalog queries give, from the string front end of the current
// language. The catalog asks it when one is set and answers with its own tags otherwise, so that it
// never depends on the front end itself.
class IDatasheetTranslator
{
public:
    virtual ~IDatasheetTranslator() = default;

    // A leading "?" asks the caller to prefer the datasheet's own name.
    virtual QString GetSensorName(int sensorId) const = 0;
    virtual QString GetSensorListName(int sensorId) const = 0;
    virtual QString TranslateMeasurementString(const QString& tag) const = 0;
    // Empty when the unit has no name in the language.
    virtual QString GetUnitName(int unitCode) const = 0;
};
