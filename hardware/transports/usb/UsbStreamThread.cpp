#include "hardware/transports/usb/UsbStreamThread.h"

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
