#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"

class ZCalculationMeasurement;

// The product's value monitor: with counting on, while it is connected to a data calculation it counts
// itself as one of the calculation's monitors, so that the calculation knows somebody shows its current
// value. Its owner (the calculator's expression editor) creates and deletes it. Main thread only.
class VNDataSourceValueMonitor : public ZDataSourceValueMonitor
{
public:
    explicit VNDataSourceValueMonitor(bool countMonitors);
    VNDataSourceValueMonitor(bool countMonitors, const QUuid& sourceID, const QUuid& dataSetID);
    // A monitor deleted while connected gives its count back, as Disconnect would.
    ~VNDataSourceValueMonitor() override;

    bool Connect() override;
    bool Disconnect() override;

    bool CountsMonitors() const { return mCountMonitors; }

private:
    ZCalculationMeasurement* FindCalculation() const;

    bool mCountMonitors;
    // This monitor's one count is held on the calculation; a second Connect adds no other.
    bool mCounted = false;
};
