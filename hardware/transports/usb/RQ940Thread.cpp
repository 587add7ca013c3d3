/*
 * Makes one device StreamPass the work of each thread pass.
 */
#include "hardware/transports/usb/RQ940Thread.h"

#include "hardware/transports/usb/RQ940Device.h"

RQ940Thread::RQ940Thread(RQ940Device& device)
    : mDevice(device)
{
}

RQ940Thread::~RQ940Thread()
{
    // Stopped here because Pass no longer reaches this override once this destructor has finished.
    Stop();
}

int RQ940Thread::Pass()
{
    return mDevice.StreamPass();
}
