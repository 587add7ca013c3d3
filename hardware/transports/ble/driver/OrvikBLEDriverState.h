#pragma once
#include "hardware/transports/ble/driver/IOrvikBLEDriverEvents.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "hardware/transports/usb/ByteQueue.h"

#include <QByteArray>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

class UsbBLEDevice;

// The inside of OrvikBLEDriver, shared by its sources.
struct OrvikBLEDriver::State
{
    // One channel's received data.
    struct Channel
    {
        std::mutex mLock;
        ByteQueue mQueue { ChannelBufferBytes };
        // Held back for a trigger until it fires.
        bool mHeld = false;
        bool mReleased = false;
        // The sequence number the next data frame should carry; -1 before the first.
        int mNextSequence = -1;
        // An overflow was reported and the buffer has not taken data since.
        bool mOverflowing = false;
    };

    // The command that waits for its answer; under mMutex.
    struct PendingAnswer
    {
        bool mWaiting = false;
        quint8 mCommand = 0;
        quint8 mSequence = 0;
        bool mAnswered = false;
        int mStatus = 0;
        QByteArray mData;
    };

    // Serialises the commands and the binding of devices: the driver mutex.
    std::mutex mCommandMutex;
    // Guards the answer, the device binding as the transport thread reads it, and the flags below.
    mutable std::mutex mMutex;
    std::condition_variable mAnswerChanged;
    PendingAnswer mPending;
    quint8 mSequence = 0; // under mCommandMutex
    // Set when the link ends; a waiting command gives up at once.
    bool mLinkDown = false;
    // The device announced the reason it ends the link; the link's own report is not passed on.
    bool mDisconnectAnnounced = false;
    // The device's removal was reported for this binding; it is reported once.
    bool mRemovedReported = false;

    IBLEDevice* mDevice = nullptr; // a scanner's, or mUsbDevice
    std::unique_ptr<UsbBLEDevice> mUsbDevice;
    UsbDriver* mUsbContext = nullptr; // not owned
    QString mDeviceName; // read over the cable
    QString mCachedName; // the last answer to READ_DEVICE_NAME
    int mUsbDeviceType = 0; // from the name read over the cable
    std::atomic<int> mPacketSize { OrvikBLEProtocol::DefaultPacketSize };
    std::atomic<int> mSyncBase { -1 };

    // Deliveries hold it; SetEventSink takes it, so it waits for a delivery elsewhere.
    std::recursive_mutex mSinkMutex;
    IOrvikBLEDriverEvents* mSink = nullptr;

    std::array<Channel, OrvikBLEProtocol::MaxChannels> mChannels;

    // The packets of the burst read in progress; under mMutex.
    struct BurstReceive
    {
        bool mActive = false;
        int mPacketBytes = 0;
        QByteArray mData;
        std::vector<bool> mArrived;
    };
    BurstReceive mBurst;

    // What a command brought.
    struct Outcome
    {
        bool mSent = false;
        bool mWaited = false;
        bool mAnswered = false;
        int mStatus = -1;
        QByteArray mData;

        // Sent, and when it waited, answered with success.
        bool Ok() const { return mSent && (!mWaited || (mAnswered && mStatus == 0)); }
        // The device's status; -1 when no answer came.
        int ErrorCode() const { return mAnswered ? mStatus : -1; }
    };

    // Sends one command frame (the payload cut to what the link takes) and, with waitMs > 0, waits
    // that long on the time source (and at most as long in real time) for its answer. Takes the
    // command mutex unless the caller holds it.
    Outcome Execute(int target, quint8 command, const quint8* payload, int length, int waitMs);
    Outcome ExecuteLocked(int target, quint8 command, const quint8* payload, int length, int waitMs);

    // Negotiates the packet size and switches the notifications on; under mCommandMutex.
    bool PrepareLink(IBLEDevice& device);
    // Lets go of the device; under mCommandMutex.
    void ReleaseDevice();

    // The decoders of the three frame kinds; on the transport's thread.
    void HandleReply(const quint8* bytes, int count);
    void HandleData(const quint8* bytes, int count);
    void HandleEvent(const quint8* bytes, int count);
    void HandleBurst(const quint8* bytes, int count);
    void ResetChannels(bool keepTriggerHold);
    // Says once per binding that the device is gone; on the transport's thread.
    void ReportRemoved();
    // Under mMutex: a new binding starts with a live link.
    void StartBinding(IBLEDevice* device);

    // Calls the sink, when there is one, on the calling thread.
    template <typename Call> void Raise(const Call& call)
    {
        std::lock_guard<std::recursive_mutex> lock(mSinkMutex);
        if (mSink)
            call(*mSink);
    }
};
