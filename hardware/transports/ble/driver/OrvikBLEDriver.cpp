/*
 * Binds a driver to one device at a time, radio or USB, and runs its commands as a frame written
 * out and an answer awaited. Connecting and attaching release the old device, reset the link
 * flags, register the driver as event sink and then settle the packet size. Link events arrive
 * through the callbacks, which update the shared state, wake a waiting command and pass the news
 * to the sink. Two locks order this: mCommandMutex is held for a whole command or change of
 * device, mMutex briefly for the state, and mCommandMutex is taken first where both are needed.
 */
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/ZBLEScanner.h"
#include "hardware/transports/ble/driver/OrvikBLEDriverState.h"
#include "hardware/transports/ble/driver/UsbBLEDevice.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QtEndian>

#include <chrono>

using namespace OrvikBLEProtocol;

namespace {
// A waiting command looks at the time source at least this often (real milliseconds).
constexpr int AnswerWaitSliceMs = 2;
// Pauses fall between tries, so three tries add at most 400 ms to the waits for the answers.
constexpr int NameTries = 3;
constexpr int NameTryPauseMs = 200;

struct OrvikBLEScannerSource
{
    std::mutex mMutex;
    std::function<ZBLEScanner*()> mBridge;
    std::function<ZBLEScanner*()> mDongle;
};

// One source shared by all drivers, made on first use.
OrvikBLEScannerSource& ScannerSource()
{
    static OrvikBLEScannerSource source;
    return source;
}
} // namespace

OrvikBLEDriver::OrvikBLEDriver()
    : m(new State)
{
}

OrvikBLEDriver::~OrvikBLEDriver()
{
    // Waits for a running command to end before its device is taken away.
    std::lock_guard<std::mutex> serial(m->mCommandMutex);
    m->ReleaseDevice();
}

void OrvikBLEDriver::SetScanners(std::function<ZBLEScanner*()> bridge, std::function<ZBLEScanner*()> dongle)
{
    OrvikBLEScannerSource& source = ScannerSource();
    // ConnectToAddress calls these functions while it holds this mutex, so neither may call
    // SetScanners.
    std::lock_guard<std::mutex> lock(source.mMutex);
    source.mBridge = std::move(bridge);
    source.mDongle = std::move(dongle);
}

void OrvikBLEDriver::SetEventSink(IOrvikBLEDriverEvents* sink)
{
    // The mutex is recursive, so a thread that already holds it can change the sink without
    // blocking itself.
    std::lock_guard<std::recursive_mutex> lock(m->mSinkMutex);
    m->mSink = sink;
}

bool OrvikBLEDriver::ConnectToAddress(const QString& address)
{
    IBLEDevice* device = nullptr;
    {
        OrvikBLEScannerSource& source = ScannerSource();
        std::lock_guard<std::mutex> lock(source.mMutex);
        for (const std::function<ZBLEScanner*()>& scanner : { source.mBridge, source.mDongle }) {
            ZBLEScanner* found = scanner ? scanner() : nullptr;
            device = found ? found->FindDevice(address) : nullptr;
            if (device)
                break;
        }
    }
    // Nothing has been released yet, so an unknown address leaves the current device bound.
    if (!device) {
        qWarning().noquote() << "OrvikBLEDriver: no scanner knows the device" << address;
        return false;
    }
    std::lock_guard<std::mutex> serial(m->mCommandMutex);
    m->ReleaseDevice();
    {
        std::lock_guard<std::mutex> lock(m->mMutex);
        m->StartBinding(device);
    }
    // Registered after StartBinding, which would otherwise wipe the link state set by an early
    // event.
    device->SetEventSink(this);
    // Waits with mMutex free, because OnConnected and OnDisconnected need it.
    if (!device->WaitForConnection(ConnectWaitMs)) {
        qWarning().noquote() << "OrvikBLEDriver: the device" << address << "did not connect within"
                             << ConnectWaitMs << "ms";
        m->ReleaseDevice();
        return false;
    }
    if (!m->PrepareLink(*device)) {
        m->ReleaseDevice();
        return false;
    }
    return true;
}

bool OrvikBLEDriver::AttachDevice(IBLEDevice* device)
{
    std::lock_guard<std::mutex> serial(m->mCommandMutex);
    // Passing no device therefore still releases the old one, although the result is false.
    m->ReleaseDevice();
    if (!device)
        return false;
    {
        std::lock_guard<std::mutex> lock(m->mMutex);
        m->StartBinding(device);
    }
    // Has to follow ReleaseDevice, which clears this mark when the same device was bound before.
    device->SetInUse(true);
    device->SetEventSink(this);
    // A device that is not connected yet is accepted without negotiation. When PrepareLink fails
    // the result is false, but the device stays bound.
    return !device->IsConnected() || m->PrepareLink(*device);
}

bool OrvikBLEDriver::DisconnectDevice()
{
    std::lock_guard<std::mutex> serial(m->mCommandMutex);
    IBLEDevice* device = GetDevice();
    if (!device) {
        qWarning().noquote() << "OrvikBLEDriver: no device to disconnect";
        return false;
    }
    // Only asks for the disconnect; the device stays bound to the driver.
    return device->Disconnect();
}

bool OrvikBLEDriver::AttachUsbContext(UsbDriver* context, bool readName)
{
    {
        // Held for this block only, since the name read further down is a command and commands
        // take this mutex themselves.
        std::lock_guard<std::mutex> serial(m->mCommandMutex);
        m->ReleaseDevice();
        if (!context)
            return true;
        auto device = std::make_unique<UsbBLEDevice>(*context);
        {
            std::lock_guard<std::mutex> lock(m->mMutex);
            m->StartBinding(device.get());
            m->mUsbDevice = std::move(device);
            m->mUsbContext = context;
        }
        // The cable has a fixed packet size and skips PrepareLink. It is stored after
        // ReleaseDevice, which puts the default back.
        m->mPacketSize.store(UsbPacketSize);
        // Goes through mDevice because the local pointer was moved into mUsbDevice.
        m->mDevice->SetEventSink(this);
    }
    if (!readName)
        return true;
    QString name;
    for (int attempt = 0; attempt < NameTries && name.isEmpty(); ++attempt) {
        if (attempt > 0)
            ZTimeSource::SleepMs(NameTryPauseMs);
        name = ReadDeviceName();
    }
    QString displayName;
    qint32 type = 0;
    qint32 subType = 0;
    bool variant = false;
    // A name that is missing or cannot be parsed gives type 0, and the attachment still counts as
    // successful.
    if (name.isEmpty() || !ProccesName(name, displayName, type, subType, variant))
        type = 0;
    std::lock_guard<std::mutex> lock(m->mMutex);
    m->mDeviceName = name;
    m->mUsbDeviceType = type;
    return true;
}

UsbDriver* OrvikBLEDriver::GetUsbContext() const
{
    std::lock_guard<std::mutex> lock(m->mMutex);
    return m->mUsbContext;
}

IBLEDevice* OrvikBLEDriver::GetDevice() const
{
    std::lock_guard<std::mutex> lock(m->mMutex);
    return m->mDevice;
}

int OrvikBLEDriver::GetDeviceId() const
{
    std::lock_guard<std::mutex> lock(m->mMutex);
    // Over the cable the type comes from the name read at attachment, so it is 0 when that read
    // was not asked for.
    if (m->mUsbDevice)
        return m->mUsbDeviceType;
    return m->mDevice ? m->mDevice->GetDeviceType() : 0;
}

QString OrvikBLEDriver::GetDeviceIdentifier() const
{
    std::lock_guard<std::mutex> lock(m->mMutex);
    // Falls back to the device object's own name while no name has been read over the cable.
    if (m->mUsbDevice && !m->mDeviceName.isEmpty())
        return m->mDeviceName;
    return m->mDevice ? m->mDevice->GetName() : QString();
}

int OrvikBLEDriver::GetPacketSize() const
{
    return m->mPacketSize.load();
}

int OrvikBLEDriver::GetSyncBase() const
{
    return m->mSyncBase.load();
}

void OrvikBLEDriver::OnNotification(quint32 characteristicId, const quint8* bytes, int count)
{
    // Values of other characteristics are ignored.
    if (characteristicId == NotifyCharacteristicId)
        HandleDeviceFrame(bytes, count);
}

void OrvikBLEDriver::OnDeviceEvent(int value)
{
    // The device could not be reached: it is gone.
    if (value != 1)
        return;
    qWarning().noquote() << "OrvikBLEDriver: the device cannot be reached any more";
    m->ReportRemoved();
}

void OrvikBLEDriver::OnError(int firstCode, int secondCode)
{
    qWarning().noquote() << "OrvikBLEDriver: link error" << firstCode << secondCode;
    // The sink gets the first code only; the second one is just logged.
    m->Raise([firstCode](IOrvikBLEDriverEvents& sink) { sink.OnInterfaceError(firstCode); });
}

void OrvikBLEDriver::OnConnected()
{
    {
        std::lock_guard<std::mutex> lock(m->mMutex);
        // While this flag is set, a command gives up waiting for its answer at once.
        m->mLinkDown = false;
    }
    m->Raise([](IOrvikBLEDriverEvents& sink) { sink.OnInterfaceConnected(); });
}

void OrvikBLEDriver::OnDisconnected(int code)
{
    bool announced = false;
    {
        std::lock_guard<std::mutex> lock(m->mMutex);
        m->mLinkDown = true;
        announced = m->mDisconnectAnnounced;
        // Used up here, so it silences one disconnect and the next is reported again.
        m->mDisconnectAnnounced = false;
    }
    // Comes before the early return, so a waiting command wakes even when the sink is not told.
    m->mAnswerChanged.notify_all();
    if (announced)
        return;
    m->Raise([code](IOrvikBLEDriverEvents& sink) { sink.OnInterfaceDisconnected(code); });
}

OrvikBLEDriver::State::Outcome OrvikBLEDriver::State::Execute(
    int target, quint8 command, const quint8* payload, int length, int waitMs)
{
    // Callers that already hold this mutex, such as PrepareLink, use ExecuteLocked instead, as a
    // second lock would block for good.
    std::lock_guard<std::mutex> serial(mCommandMutex);
    return ExecuteLocked(target, command, payload, length, waitMs);
}

// Writes one frame and, when waitMs is positive, waits for its answer. The caller holds
// mCommandMutex, which is why a single mPending is enough.
OrvikBLEDriver::State::Outcome OrvikBLEDriver::State::ExecuteLocked(
    int target, quint8 command, const quint8* payload, int length, int waitMs)
{
    Outcome outcome;
    quint8 frame[MaxPacketSize];
    IBLEDevice* device = nullptr;
    int frameBytes = 0;
    int answerWaitMs = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        device = mDevice;
        if (!device) {
            qWarning().noquote() << QString::asprintf(
                "OrvikBLEDriver: no device for command 0x%02x", command);
            return outcome;
        }
        if (waitMs > 0)
            answerWaitMs = waitMs + (mUsbDevice ? 0 : BridgeAllowanceMs);
        const int room = mPacketSize.load() - CommandHeaderBytes;
        // A payload longer than the frame has room for is cut without an error, so callers must
        // split long data themselves.
        length = payload ? std::max(0, std::min(length, room)) : 0;
        // One byte, so it wraps from 255 to 0.
        const quint8 sequence = ++mSequence;
        frame[0] = quint8((target & TargetMask) | (waitMs > 0 ? AnswerWanted : 0));
        frame[1] = command;
        frame[2] = sequence;
        if (length > 0)
            std::copy(payload, payload + length, frame + CommandHeaderBytes);
        frameBytes = CommandHeaderBytes + length;
        mPending = PendingAnswer();
        // Filled in before the write, because the answer can arrive on the transport's thread
        // before WriteValue returns.
        if (waitMs > 0) {
            mPending.mWaiting = true;
            mPending.mCommand = command;
            mPending.mSequence = sequence;
        }
    }
    outcome.mWaited = waitMs > 0;
    // Widened before multiplying: 5000 ms make 5000000000 ns, too much for 32 bits.
    const qint64 deadlineNs = ZTimeSource::NowNs() + qint64(answerWaitMs) * 1000000;
    // A second limit on the real clock, so the wait ends even if the time source stands still.
    const auto realDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerWaitMs);
    // Written with mMutex free, so callbacks can take it meanwhile.
    outcome.mSent = device->WriteValue(CommandCharacteristicId, frame, frameBytes, false);
    std::unique_lock<std::mutex> lock(mMutex);
    if (outcome.mSent && waitMs > 0) {
        while (!mPending.mAnswered && !mLinkDown && ZTimeSource::NowNs() < deadlineNs
            && std::chrono::steady_clock::now() < realDeadline)
            mAnswerChanged.wait_for(lock, std::chrono::milliseconds(AnswerWaitSliceMs));
        outcome.mAnswered = mPending.mAnswered;
        outcome.mStatus = mPending.mStatus;
        outcome.mData = mPending.mData;
    }
    // Nothing is marked as waiting any more when an answer comes too late.
    mPending = PendingAnswer();
    if (!outcome.mSent)
        qWarning().noquote() << QString::asprintf(
            "OrvikBLEDriver: command 0x%02x could not be sent", command);
    else if (outcome.mWaited && !outcome.mAnswered)
        qWarning().noquote() << QString::asprintf(
            "OrvikBLEDriver: no answer to command 0x%02x within %d ms", command, answerWaitMs);
    return outcome;
}

bool OrvikBLEDriver::State::PrepareLink(IBLEDevice& device)
{
    // Comes first, since the answer to the command below arrives as a notification.
    if (!device.EnableNotifications(NotifyCharacteristicId, true)) {
        qWarning().noquote() << "OrvikBLEDriver could not enable sensor notifications";
        return false;
    }
    // Until a size is granted, frames keep to the default, not to a size left from an earlier
    // link.
    mPacketSize.store(DefaultPacketSize);
    quint8 wanted[2];
    qToLittleEndian<quint16>(quint16(MaxPacketSize), wanted);
    const Outcome outcome = ExecuteLocked(0, NEGOTIATE_PACKET_SIZE, wanted, 2, CommandWaitMs);
    if (outcome.Ok() && outcome.mData.size() >= 2) {
        const int granted = qFromLittleEndian<quint16>(outcome.mData.constData());
        // A grant below the default is raised to it, and one above MaxPacketSize is lowered,
        // because ExecuteLocked builds frames in a buffer of that size.
        mPacketSize.store(std::max(DefaultPacketSize, std::min(granted, int(MaxPacketSize))));
    } else {
        qWarning().noquote() << "OrvikBLEDriver: the packet size stays" << DefaultPacketSize << "bytes";
    }
    // Failed negotiation is no failure of the link, which works on with the default size.
    return true;
}

// The caller holds mMutex. Clearing the flags keeps the last device's loss or removal from
// counting for the new one.
void OrvikBLEDriver::State::StartBinding(IBLEDevice* device)
{
    mDevice = device;
    mLinkDown = false;
    mDisconnectAnnounced = false;
    mRemovedReported = false;
}

void OrvikBLEDriver::State::ReportRemoved()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLinkDown = true;
        // The removal is reported once for each binding, however often it is noticed.
        if (mRemovedReported)
            return;
        mRemovedReported = true;
    }
    mAnswerChanged.notify_all();
    // Raised after the unlock, so the sink may call getters that take mMutex.
    Raise([](IOrvikBLEDriverEvents& sink) { sink.OnInterfaceRemoved(); });
}

// The caller holds mCommandMutex. Without a device it only resets the state.
void OrvikBLEDriver::State::ReleaseDevice()
{
    IBLEDevice* device = nullptr;
    // Keeps a USB device alive until the function returns, as the sink is still detached through
    // the plain pointer below.
    std::unique_ptr<UsbBLEDevice> usbDevice;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        device = mDevice;
        usbDevice = std::move(mUsbDevice);
        mDevice = nullptr;
        mUsbContext = nullptr;
        mDeviceName.clear();
        mUsbDeviceType = 0;
        mLinkDown = true;
    }
    mAnswerChanged.notify_all();
    mPacketSize.store(DefaultPacketSize);
    if (!device)
        return;
    // Done without mMutex, which a callback running at that moment may need.
    device->SetEventSink(nullptr);
    // Only a scanned device lives on, and it may now expire in its scanner; a USB one is destroyed
    // on return.
    if (!usbDevice)
        device->SetInUse(false);
}
