/*
 * Carries bytes both ways between the host's bulk pipes and a test that plays the serial side,
 * through one queue for each direction. Control requests work as a gate: until a line setting
 * decodes, and again after a stop, bulk reads deliver nothing and bulk writes are refused. The
 * test's methods take the device's mutex themselves, while the protected overrides take none and
 * rely on it being held already.
 */
#include "tests/support/usb/SimulatedSerialAdapter.h"

#include "hardware/transports/serial/UsbSerialFraming.h"

#include <algorithm>
#include <cstring>

SimulatedSerialAdapter::SimulatedSerialAdapter(int vendorId)
    : SimulatedUsbDevice(vendorId, UsbSerialFraming::AdapterProductId)
{
}

void SimulatedSerialAdapter::SendToHost(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Bytes are queued even while the line is not set; they wait in order, and a stop request does
    // not discard them.
    mToHost += bytes;
}

QByteArray SimulatedSerialAdapter::TakeFromHost()
{
    std::lock_guard<std::mutex> lock(mMutex);
    QByteArray bytes;
    bytes.swap(mFromHost);
    return bytes;
}

void SimulatedSerialAdapter::SetEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEcho = echo;
}

void SimulatedSerialAdapter::AnswerOnLine(const QByteArray& request, const QByteArray& answer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLineAnswers.append({ request, answer });
}

bool SimulatedSerialAdapter::IsPassing() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPassing;
}

SerialLineSettings SimulatedSerialAdapter::LineSettings() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSettings;
}

bool SimulatedSerialAdapter::AcceptOut(int request, int value, int index, const QByteArray& data)
{
    if (value != 0 || index != 0)
        return false;
    if (request == UsbSerialFraming::LineRequest) {
        if (!UsbSerialFraming::DecodeLine(data, mSettings))
            return false;
        mPassing = true;
        return true;
    }
    if (request == UsbSerialFraming::StopRequest && data.isEmpty()) {
        mPassing = false;
        return true;
    }
    return false;
}

int SimulatedSerialAdapter::ProduceBulk(int endpoint, quint8* buffer, int length)
{
    if (endpoint != UsbSerialFraming::ReceiveEndpoint || !mPassing)
        return 0;
    const int count = std::min(length, mToHost.size());
    std::memcpy(buffer, mToHost.constData(), size_t(count));
    mToHost.remove(0, count);
    return count;
}

bool SimulatedSerialAdapter::AcceptBulk(int endpoint, const QByteArray& data)
{
    if (endpoint != UsbSerialFraming::SendEndpoint || !mPassing)
        return false;
    mFromHost += data;
    // The echo is queued before the scripted answers, so the host reads its own bytes first. Each
    // send is searched alone: a request split over two sends matches neither.
    if (mEcho)
        mToHost += data;
    for (const auto& answer : qAsConst(mLineAnswers)) {
        if (data.contains(answer.first))
            mToHost += answer.second;
    }
    return true;
}
