/*
 * Turns stored ids into live objects, looked up anew on each call. Null is the ordinary answer
 * when the repository, the hub or the object is not there, so callers check each result and keep
 * no pointer between steps.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/manager/OrvikHardware.h"

namespace DataUndoTargets {
ZData::IDataSource* FindSource(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
}

ZData::IDataMeasurement* FindMeasurement(const QUuid& euid)
{
    // The cast yields null both for a source that was not found and for one that is not a
    // measurement.
    return dynamic_cast<ZData::IDataMeasurement*>(FindSource(euid));
}

ZDataSet* FindDataSet(const ZDataToken& token)
{
    // A data set is reached only through its measurement, so both ids of the token must resolve.
    ZData::IDataMeasurement* measurement = FindMeasurement(token.GetEUID());
    return measurement && !token.GetDataSetID().isNull() ? measurement->GetDataSet(token.GetDataSetID())
                                                         : nullptr;
}

Korvel::ISensor* FindSensor(const QUuid& euid)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub && !euid.isNull() ? hub->FindSensorByEuid(euid) : nullptr;
}

Korvel::IVideoSensor* FindVideoSensor(const QUuid& euid)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub && !euid.isNull() ? hub->FindVideoSensor(euid) : nullptr;
}
} // namespace DataUndoTargets
