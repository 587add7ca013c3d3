#include "hardware/transports/usb/TolvaneThread.h"

#include "hardware/transports/usb/TolvaneDevice.h"

TolvaneThread::TolvaneThread(TolvaneDevice& device)
    : mDevice(device)
{
}

TolvaneThread::~TolvaneThread()
{
    Stop();
}

int TolvaneThread::Pass()
{
    return mDevice.StreamPass();
}
