#include "hardware/transports/usb/UsbStreamThread.h"

#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbFraming.h"

#include <QDebug>

#include <chrono>

UsbStreamThread::UsbStreamThread() = default;

UsbStreamThread::~UsbStreamThread()
{
    if (mThread.joinable())
        qCritical() << "UsbStreamThread : destroyed while its thread runs; the derived class must stop it.";
}

void UsbStreamThread::Start()
{
    if (mThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = false;
        mWakePending = false;
    }
    mThread = std::thread([this] { Run(); });
}

void UsbStreamThread::Stop()
{
    if (!mThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mWoken.notify_all();
    mThread.join();
}

void UsbStreamThread::Wake()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWakePending = true;
    }
    mWoken.notify_all();
}

void UsbStreamThread::Run()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mStopping)
                return;
            mWakePending = false;
        }
        const int pause = Pass();
        std::unique_lock<std::mutex> lock(mMutex);
        const auto woken = [this] { return mStopping || mWakePending; };
        if (pause == Idle)
            mWoken.wait(lock, woken);
        else if (pause > 0)
            mWoken.wait_for(lock, std::chrono::milliseconds(pause), woken);
    }
}

bool UsbStreamThread::ReadChunk(std::mutex& driverUse, UsbDriver* const& driver, quint8* chunk, int& received)
{
    received = 0;
    std::lock_guard<std::mutex> use(driverUse);
    return driver
        && driver->BulkRead(UsbFraming::StreamEndpoint, chunk, UsbFraming::StreamChunkBytes, received,
            UsbFraming::StreamReadTimeoutMs);
}
