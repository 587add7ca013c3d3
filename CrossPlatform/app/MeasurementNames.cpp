/*
 * Gives the measurements of each sensor long names that differ from one another; the same name on
 * two sensors is left alone. Names are first gathered and sorted into two lists, and changed only
 * afterwards, so a new name is checked against all the old ones. Names that are already unique
 * stay as they are, so a repeated run changes nothing.
 */
#include "CrossPlatform/app/MeasurementNames.h"

#include "CrossPlatform/app/ExperimentFileNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QStringList>
#include <QVector>

namespace {

// This sensor's pairs of one name, the second in this unit, keep a name marked as the second for the
// first of the pair rather than a number.
constexpr int PairedNamesSensorId = 210;
constexpr int PairedNamesBaseUnit = 5376;

void MakeNamesOfSensorUnique(OrvikSensor& sensor, ZDataRepository& repository)
{
    QStringList seen;
    QVector<ZData::ISensorMeasurement*> numbered;
    QVector<ZData::ISensorMeasurement*> seconds;
    ZData::ISensorMeasurement* previous = nullptr;
    for (OrvikMeasurement* measurement : sensor.GetMeasurements(false)) {
        ZData::ISensorMeasurement* source = repository.GetSensorMeasurement(measurement->GetEUID());
        if (!source)
            continue;
        const QString name = source->GetLongName();
        // The first measurement with a name keeps it. In a pair on the special sensor it is the
        // earlier one, whose unit is tested, that is renamed, and the later one keeps the plain
        // name.
        if (!seen.contains(name))
            seen << name;
        else if (sensor.GetSensorID() == PairedNamesSensorId && previous && previous->GetLongName() == name
            && previous->GetBaseUnit() == PairedNamesBaseUnit)
            seconds << previous;
        else
            numbered << source;
        previous = source;
    }
    for (ZData::ISensorMeasurement* source : qAsConst(seconds)) {
        const QString name = ZResourceManager::GetString(SecondNameText).arg(source->GetLongName());
        // The marked name is taken already, so this one gets a number like the others.
        if (seen.contains(name)) {
            numbered << source;
            continue;
        }
        source->SetLongName(name);
        seen << name;
    }
    const QString pattern = ZResourceManager::GetString(NumberedNameText);
    for (ZData::ISensorMeasurement* source : qAsConst(numbered)) {
        const QString base = source->GetLongName();
        QString name;
        // Three measurements of one name get none, 2 and 3; a number whose name is in use is
        // passed over. The loop ends only because the pattern has a place for the number.
        for (int number = 2; name.isEmpty() || seen.contains(name); ++number)
            name = pattern.arg(base, QString::number(number));
        source->SetLongName(name);
        seen << name;
    }
}

} // namespace

void MakeMeasurementNamesUnique()
{
    OrvikHardware* hardware = OrvikHardware::AvailableInstance();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!hardware || !repository)
        return;
    QVector<OrvikSensor*> sensors;
    hardware->GetAllSensors(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        if (sensor)
            MakeNamesOfSensorUnique(*sensor, *repository);
    }
}
