/*
 * Hands bytes between two threads: the device's callbacks store arriving bytes or a lost flag
 * under one mutex, and Pump waits on the condition variable to collect them. Send writes straight
 * to the device. Close empties the atomic device pointer, so a closed line cannot be opened again:
 * Open and Send then report failure.
 */
#include "hardware/interfaces/balance/BalanceBLELine.h"

#include "hardware/transports/ble/IBLEDevice.h"

#include <algorithm>
#include <chrono>

namespace {

// The one disconnect code that counts as a loss; OnDisconnected ignores the others.
constexpr int LostLinkCode = -1;

} // namespace

BalanceBLELine::BalanceBLELine(IBLEDevice* device)
    : mDevice(device)
{
}

BalanceBLELine::~BalanceBLELine()
{
    Close();
}

bool BalanceBLELine::Open(const SerialLineSettings&, QString& reason)
{
    IBLEDevice* device = mDevice.load();
    if (!device) {
        reason = QStringLiteral("no Bluetooth LE device");
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.clear();
        mLost = false;
        mInterrupted = false;
    }
    // The sink is set before connecting, so an event during the connection already has a receiver.
    // A failed Open leaves the mark and the sink in place for Close or the destructor to undo.
    device->SetInUse(true);
    device->SetEventSink(this);
    if (!device->IsConnected() && !device->Connect(ConnectBoundMs)) {
        reason = QStringLiteral("the Bluetooth LE device did not connect");
        return false;
    }
    if (!device->SetNotifications(ReceiveCharacteristic, true)) {
        reason = QStringLiteral("the balance's receive characteristic cannot notify");
        return false;
    }
    return true;
}

bool BalanceBLELine::Send(const QByteArray& bytes, QString& reason)
{
    IBLEDevice* device = mDevice.load();
    // 45 bytes go out as 20, 20 and 5. When a piece fails, the earlier ones have already been
    // written.
    for (int offset = 0; device && offset < bytes.size(); offset += WritePieceBytes) {
        const int count = std::min(WritePieceBytes, int(bytes.size()) - offset);
        if (!device->WriteValue(SendCharacteristic,
                reinterpret_cast<const quint8*>(bytes.constData()) + offset, count, false)) {
            reason = QStringLiteral("a write to the balance failed");
            return false;
        }
    }
    if (!device) {
        reason = QStringLiteral("the Bluetooth LE link is lost");
        return false;
    }
    return true;
}

bool BalanceBLELine::Pump(QByteArray& received, int timeoutMs, QString& reason)
{
    std::unique_lock<std::mutex> lock(mMutex);
    mArrived.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
        [this] { return !mReceived.isEmpty() || mLost || mInterrupted; });
    mInterrupted = false;
    // Bytes that came before a loss are still handed over, even though the call then returns
    // false. mLost stays set, so later calls fail at once too.
    received += mReceived;
    mReceived.clear();
    if (mLost) {
        reason = QStringLiteral("the Bluetooth LE link is lost");
        return false;
    }
    return true;
}

void BalanceBLELine::Close()
{
    // The exchange gives the device to one caller, so a second Close, such as the destructor's,
    // does nothing. The sink goes first, so this disconnect is not reported back to the line.
    if (IBLEDevice* device = mDevice.exchange(nullptr)) {
        device->SetEventSink(nullptr);
        if (device->IsConnected())
            device->Disconnect();
        device->SetInUse(false);
    }
}

void BalanceBLELine::Interrupt()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mInterrupted = true;
    mArrived.notify_all();
}

void BalanceBLELine::OnNotification(quint32 characteristicId, const quint8* bytes, int count)
{
    if (characteristicId != ReceiveCharacteristic || !bytes || count <= 0)
        return;
    std::lock_guard<std::mutex> lock(mMutex);
    mReceived.append(reinterpret_cast<const char*>(bytes), count);
    mArrived.notify_all();
}

void BalanceBLELine::OnDisconnected(int code)
{
    if (code != LostLinkCode)
        return;
    // The device stays marked in use, so its record stays, until the port closes the line.
    std::lock_guard<std::mutex> lock(mMutex);
    mLost = true;
    mArrived.notify_all();
}
