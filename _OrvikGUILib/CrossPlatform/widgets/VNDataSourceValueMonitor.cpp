/*
 * Ties a base-class connection to a monitor count on the calculation being watched. Connect and
 * Disconnect let the base class act first and touch the count only if that succeeded. mCounted
 * records whether this object holds a count, so one increment is followed by at most one
 * decrement. FindCalculation looks the source up by id on each call, so no calculation pointer is
 * stored here.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

VNDataSourceValueMonitor::VNDataSourceValueMonitor(bool countMonitors)
    : mCountMonitors(countMonitors)
{
}

VNDataSourceValueMonitor::VNDataSourceValueMonitor(
    bool countMonitors, const QUuid& sourceID, const QUuid& dataSetID)
    : ZDataSourceValueMonitor(sourceID, dataSetID)
    , mCountMonitors(countMonitors)
{
}

VNDataSourceValueMonitor::~VNDataSourceValueMonitor()
{
    // Has to happen here: once the base destructor runs, a virtual Disconnect no longer reaches
    // this override.
    if (mCounted)
        VNDataSourceValueMonitor::Disconnect();
}

ZCalculationMeasurement* VNDataSourceValueMonitor::FindCalculation() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSource(GetSourceID()) : nullptr;
    if (!source || source->GetSourceType() != ZCalculationMeasurement::SourceType)
        return nullptr;
    return dynamic_cast<ZCalculationMeasurement*>(source);
}

bool VNDataSourceValueMonitor::Connect()
{
    const bool connected = ZDataSourceValueMonitor::Connect();
    if (connected && mCountMonitors && !mCounted) {
        if (ZCalculationMeasurement* calculation = FindCalculation()) {
            calculation->IncrementMonitorCount();
            mCounted = true;
        }
    }
    return connected;
}

bool VNDataSourceValueMonitor::Disconnect()
{
    const bool disconnected = ZDataSourceValueMonitor::Disconnect();
    if (disconnected && mCounted) {
        // The lookup can come back null if the repository no longer has the source; the flag is
        // cleared even so, letting a later Connect count again.
        if (ZCalculationMeasurement* calculation = FindCalculation())
            calculation->DecrementMonitorCount();
        mCounted = false;
    }
    return disconnected;
}
