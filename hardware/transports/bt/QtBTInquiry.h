#pragma once
#include "hardware/transports/bt/IBTInquiry.h"

#include <memory>

class QBluetoothDeviceDiscoveryAgent;

// The classic inquiry of the computer's Bluetooth adapter through Qt Bluetooth. Threading as
// IBTInquiry.
class QtBTInquiry : public IBTInquiry
{
public:
    QtBTInquiry();
    ~QtBTInquiry() override;

    void Start(FoundHandler found, FinishedHandler finished) override;
    void Stop() override;

private:
    void Finish(bool completed);

    std::unique_ptr<QBluetoothDeviceDiscoveryAgent> mAgent;
    FoundHandler mFound;
    FinishedHandler mFinished;
};
