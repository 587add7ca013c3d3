#pragma once
#include "hardware/transports/usb/UsbDriverEventHandler.h"

#include <QStringList>

// A USB event handler that writes down what it hears: "arrived USB:0101 product 2" or
// "removed USB:0101 product 2", in order, and keeps the drivers that are present.
class RecordingUsbHandler : public UsbDriverEventHandler
{
public:
    bool OnUsbDeviceArrived(UsbDriver* driver) override;
    bool OnUsbDeviceRemoved(UsbDriver* driver) override;

    QStringList TakeReports();
    const QList<UsbDriver*>& Present() const { return mPresent; }

private:
    QStringList mReports;
    QList<UsbDriver*> mPresent;
};
