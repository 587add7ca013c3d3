#include "hardware/transports/usb/TolvaneDevice.h"

#include <QByteArray>
#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace {
constexpr int FileRequest = 144;
constexpr int FileOpen = 1;
constexpr int FileClose = 2;
constexpr int FileReadData = 4;
constexpr int FileWrite = 5;
constexpr int FileRead = 9;
constexpr int FileInfo = 10;
constexpr int FileHandle = 14;
constexpr int FileDelete = 15;
constexpr int FileReadDirectory = 18;
constexpr int FileReadExtended = 19;
constexpr int EntryBlockBytes = 540;
constexpr int EntryNameOffset = 28;
constexpr int MaxPathBytes = 512;
constexpr int LogDirectoryRequest = 133;
constexpr int LogFileSizeRequest = 134;
constexpr int LogSeekRequest = 135;
constexpr int LogReadRequest = 136;

// The path in UTF-16 little-endian with its terminator; empty when it does not fit the entry block.
QByteArray PathBytes(const QString& path)
{
    QByteArray bytes(2 * (path.size() + 1), '\0');
    if (bytes.size() > MaxPathBytes) {
        qWarning("TolvaneDevice : a handheld path of %d characters is too long", int(path.size()));
        return QByteArray();
    }
    for (int i = 0; i < path.size(); ++i)
        qToLittleEndian<quint16>(path.at(i).unicode(), bytes.data() + 2 * i);
    return bytes;
}
} // namespace

int TolvaneDevice::OpenHandheldFile(const QString& path, quint32 p1, quint32 p2, quint32 p3)
{
    const QByteArray name = PathBytes(path);
    if (name.isEmpty())
        return 0;
    mFileSequence = mFileSequence == 0xFFFF ? 1 : mFileSequence + 1;
    quint8 block[EntryBlockBytes] = {};
    qToLittleEndian<quint32>(p1, block);
    qToLittleEndian<quint32>(p2, block + 4);
    qToLittleEndian<quint32>(p3, block + 16);
    std::memcpy(block + EntryNameOffset, name.constData(), size_t(name.size()));
    if (!VendorRequestOut(FileRequest, FileOpen, mFileSequence, block, EntryNameOffset + name.size()))
        return 0;
    quint8 handle[2] = {};
    if (!RequestInExact(FileRequest, FileHandle, mFileSequence, handle, 2))
        return 0;
    return qFromLittleEndian<quint16>(handle);
}

int TolvaneDevice::GetHandheldFileInfo(int handle)
{
    quint8 answer[2] = {};
    if (!RequestInExact(FileRequest, FileInfo, handle, answer, 2))
        return 0;
    return qFromLittleEndian<quint16>(answer);
}

bool TolvaneDevice::ReadHandheldFile(int handle, quint8* entry540, bool directory, bool extended)
{
    if (!entry540)
        return false;
    const int value = extended ? FileReadExtended : directory ? FileReadDirectory : FileRead;
    int received = 0;
    return VendorRequestIn(FileRequest, value, handle, entry540, EntryBlockBytes, &received);
}

bool TolvaneDevice::ReadHandheldFileData(int handle, quint8* buffer, int length, int& count)
{
    return VendorRequestIn(FileRequest, FileReadData, handle, buffer, length, &count);
}

bool TolvaneDevice::WriteHandheldFile(int handle, const quint8* data, int length)
{
    return VendorRequestOut(FileRequest, FileWrite, handle, data, length);
}

bool TolvaneDevice::DeleteHandheldFile(const QString& path)
{
    const QByteArray name = PathBytes(path);
    return !name.isEmpty()
        && VendorRequestOut(
            FileRequest, FileDelete, 0, reinterpret_cast<const quint8*>(name.constData()), name.size());
}

bool TolvaneDevice::CloseHandheldFile(int handle)
{
    return VendorRequestOut(FileRequest, FileClose, handle);
}

bool TolvaneDevice::ReadLogDirectory(quint16& first, quint16& second)
{
    quint8 answer[4] = {};
    if (!RequestInExact(LogDirectoryRequest, 0, 0, answer, 4))
        return false;
    first = qFromLittleEndian<quint16>(answer);
    second = qFromLittleEndian<quint16>(answer + 2);
    return true;
}

bool TolvaneDevice::GetLogFileSize(int handle, quint32& size)
{
    quint8 answer[4] = {};
    if (!RequestInExact(LogFileSizeRequest, 0, handle, answer, 4))
        return false;
    size = qFromLittleEndian<quint32>(answer);
    return true;
}

bool TolvaneDevice::SeekLogFile(int handle, quint32 position)
{
    quint8 data[4] = {};
    qToLittleEndian<quint32>(position, data);
    return VendorRequestOut(LogSeekRequest, 0, handle, data, 4);
}

bool TolvaneDevice::ReadLogFile(int handle, quint8* buffer, int length, int& count)
{
    return VendorRequestIn(LogReadRequest, 0, handle, buffer, length, &count);
}
