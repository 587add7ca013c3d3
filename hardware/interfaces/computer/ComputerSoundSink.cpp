#include "hardware/interfaces/computer/ComputerSoundSink.h"

#include <QDebug>

#include <cstring>
#include <limits>

namespace {
// Enough for a 50 ms poll of 48 kHz 16-bit audio without growing.
constexpr int InitialCapacity = 8192;
} // namespace

ComputerSoundSink::ComputerSoundSink()
{
    // A reserved buffer keeps its capacity when it is emptied.
    mBuffer.reserve(InitialCapacity);
}

ComputerSoundSink::~ComputerSoundSink() = default;

void ComputerSoundSink::Clear()
{
    mBuffer.resize(0);
    mWritePosition = 0;
}

void ComputerSoundSink::Open()
{
    Clear();
    if (!isOpen())
        open(QIODevice::WriteOnly);
}

void ComputerSoundSink::KeepLast(qint64 count)
{
    const qint64 size = mBuffer.size();
    if (count <= 0 || count > size) {
        Clear();
        return;
    }
    std::memmove(mBuffer.data(), mBuffer.constData() + (size - count), size_t(count));
    mBuffer.resize(int(count));
    mWritePosition = count;
}

qint64 ComputerSoundSink::readData(char*, qint64)
{
    return 0;
}

qint64 ComputerSoundSink::writeData(const char* data, qint64 length)
{
    if (length <= 0)
        return 0;
    // A buffer no one drains cannot grow past what a byte array holds.
    if (length > qint64(std::numeric_limits<int>::max() - mBuffer.size())) {
        qWarning() << "ComputerSoundSink::writeData : the buffer is full, dropping" << length << "bytes";
        return -1;
    }
    mBuffer.append(data, int(length));
    mWritePosition += length;
    return length;
}
