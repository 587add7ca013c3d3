#include "hardware/transports/usb/TolvaneDevice.h"

#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/VendorRequests.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
constexpr int DeviceRequest = 251;
constexpr int ChecksumRequest = 161;
constexpr int VariantRequest = 162;
constexpr int LockRequest = 163;
constexpr int JtagBitRequest = 244;
constexpr int JtagBitsOutRequest = 245;
constexpr int JtagBitsInRequest = 246;
constexpr int MaxEepromPiece = 32;
constexpr int JtagChunkBits = 128;
constexpr quint32 RowStartMark = 0xDECACAFE;
constexpr quint32 RowEndMark = 0x0FACE0FF;

// The index of the address-carrying device requests: the sub-command's base plus address bits 16-23.
int AddressIndex(int base, quint32 address)
{
    return base + int((address >> 16) & 0xFF);
}

int Low16(quint32 value)
{
    return int(value & 0xFFFF);
}

int High16(quint32 value)
{
    return int(value >> 16);
}

// Three 32-bit little-endian words, the data of the copy and programming starts.
std::array<quint8, 12> ThreeWords(quint32 first, quint32 second, quint32 third)
{
    std::array<quint8, 12> data {};
    qToLittleEndian<quint32>(first, data.data());
    qToLittleEndian<quint32>(second, data.data() + 4);
    qToLittleEndian<quint32>(third, data.data() + 8);
    return data;
}

bool BitAt(const quint8* bits, int i)
{
    return (bits[i / 8] >> (i % 8)) & 1;
}
} // namespace

bool TolvaneDevice::ReadCpldVersion(int selector, int& version)
{
    quint8 answer[2] = {};
    if (!RequestInExact(DeviceRequest, selector, 0x2200, answer, 2))
        return false;
    version = answer[0] * 256 + answer[1];
    return true;
}

bool TolvaneDevice::ReadHandheldVersions(int& firmware, int& fpga, int& powerManager)
{
    firmware = fpga = powerManager = 0;
    quint8 answer[6] = {};
    if (!RequestInExact(DeviceRequest, 0, 0x1E00, answer, 6))
        return false;
    firmware = answer[1] * 65536 + answer[0];
    fpga = answer[3] * 65536 + answer[2];
    powerManager = answer[5] * 65536 + answer[4];
    return true;
}

bool TolvaneDevice::ReadPowerManagerInfo(int* version, quint8* buffer, int length, int& count)
{
    count = 0;
    quint8 answer[6] = {};
    if (!RequestInExact(DeviceRequest, 0, 0x1C00, answer, 6) || qFromLittleEndian<quint16>(answer) == 0)
        return false;
    if (version)
        *version = qFromLittleEndian<quint16>(answer + 2);
    return VendorRequestIn(DeviceRequest, 1, 0x1C00, buffer, length, &count);
}

bool TolvaneDevice::SendHandheldCommand(int value, int subCommand, const quint8* data, int length)
{
    return VendorRequestOut(DeviceRequest, value, 0x1A00 + (subCommand & 0xFF), data, length);
}

bool TolvaneDevice::SendStranoCommand(int command)
{
    return VendorRequestIn(DeviceRequest, command & 0xFF, 0x0A00, nullptr, 0);
}

bool TolvaneDevice::ReadStranoMemory(quint8* buffer, quint32 address, int length, int& count)
{
    return VendorRequestIn(
        DeviceRequest, Low16(address), AddressIndex(0x0C00, address), buffer, length, &count);
}

bool TolvaneDevice::ResetBleModule(int mode)
{
    return VendorRequestOut(DeviceRequest, mode, 0x2100);
}

bool TolvaneDevice::HoldControllerCpu(bool hold)
{
    const quint8 flag = hold ? 1 : 0;
    return VendorRequestOut(VendorRequest::Memory, VendorRequest::ControllerResetAddress, 0, &flag, 1);
}

bool TolvaneDevice::StartFlashFromRam(quint32 target, quint32 source, quint32 length)
{
    const auto data = ThreeWords(target, source, length);
    return VendorRequestOut(DeviceRequest, 0, 0x1700, data.data(), int(data.size()));
}

bool TolvaneDevice::WriteFlashRow(int arrayId, int row, int length, const quint8* bytes)
{
    if (!mDriver || length < 0 || (length > 0 && !bytes))
        return false;
    quint8 start[8] = {};
    qToLittleEndian<quint32>(RowStartMark, start);
    quint8 end[8] = {};
    qToLittleEndian<quint32>(RowEndMark, end);
    qToLittleEndian<quint16>(quint16(arrayId), end + 4);
    qToLittleEndian<quint16>(quint16(row), end + 6);
    using UsbFraming::CommandTimeoutMs;
    using UsbFraming::FlashRowEndpoint;
    mDriver->BulkWrite(FlashRowEndpoint, start, 8, CommandTimeoutMs);
    mDriver->BulkWrite(FlashRowEndpoint, bytes, length, CommandTimeoutMs);
    return mDriver->BulkWrite(FlashRowEndpoint, end, 8, CommandTimeoutMs);
}

bool TolvaneDevice::ReadRowChecksumResult()
{
    quint8 answer = 0;
    return RequestInExact(ChecksumRequest, 0, 0, &answer, 1) && answer != 0;
}

bool TolvaneDevice::WriteConfigRecord(int record, int value, int length, const quint8* bytes)
{
    return VendorRequestOut(DeviceRequest, value, 0x2400 + record, bytes, length);
}

int TolvaneDevice::ReadHardwareVariant()
{
    quint8 answer = 0;
    int received = 0;
    if (VendorRequestIn(VariantRequest, 0, 0, &answer, 1, &received) && received >= 1)
        return answer;
    return 1;
}

bool TolvaneDevice::ReleaseBleModule()
{
    return VendorRequestOut(DeviceRequest, 0, 0x1200);
}

bool TolvaneDevice::WriteEepromBytes(const quint8* bytes, int offset, int length)
{
    if (length > MaxEepromPiece) {
        qWarning("TolvaneDevice::WriteEepromBytes : %d bytes exceed a piece of %d", length, MaxEepromPiece);
        return false;
    }
    return VendorRequestOut(DeviceRequest, offset, 0x1000, bytes, length);
}

bool TolvaneDevice::ReadEepromBytes(quint8* buffer, int offset, int length, int& received)
{
    return VendorRequestIn(DeviceRequest, offset, 0x1000, buffer, length, &received);
}

bool TolvaneDevice::WriteBtModuleData(const quint8* bytes, int count)
{
    return VendorRequestOut(DeviceRequest, 0, 0x1400, bytes, count);
}

bool TolvaneDevice::ReadBtModuleData(quint8* buffer, int maximum, int* count)
{
    return VendorRequestIn(DeviceRequest, 0, 0x1400, buffer, maximum, count);
}

bool TolvaneDevice::SetBtModuleParity(int parity)
{
    return VendorRequestOut(DeviceRequest, parity, 0x2700);
}

bool TolvaneDevice::SetIapState(int state)
{
    return VendorRequestOut(DeviceRequest, state & 0xFF, 0x2800);
}

bool TolvaneDevice::JtagIo(bool tms, bool tdi, bool& tdo)
{
    quint8 answer = 0;
    if (!RequestInExact(JtagBitRequest, (tdi ? 0x100 : 0) | (tms ? 1 : 0), 0, &answer, 1))
        return false;
    tdo = answer != 0;
    return true;
}

bool TolvaneDevice::JtagIoBits(int bitCount, const quint8* tms, const quint8* tdi, quint8* tdo)
{
    if (bitCount <= 0 || !tms || !tdi)
        return false;
    if (tdo)
        std::memset(tdo, 0, size_t((bitCount + 7) / 8));
    for (int first = 0; first < bitCount; first += JtagChunkBits) {
        const int bits = std::min(JtagChunkBits, bitCount - first);
        quint8 block[32] = {};
        for (int i = 0; i < bits; ++i) {
            block[i / 8] |= quint8(BitAt(tms, first + i) << (i % 8));
            block[16 + i / 8] |= quint8(BitAt(tdi, first + i) << (i % 8));
        }
        if (!VendorRequestOut(JtagBitsOutRequest, bits, 0, block, 32))
            return false;
        if (!tdo)
            continue;
        quint8 out[JtagChunkBits / 8] = {};
        if (!RequestInExact(JtagBitsInRequest, 0, 0, out, (bits + 7) / 8))
            return false;
        for (int i = 0; i < bits; ++i)
            tdo[(first + i) / 8] |= quint8(BitAt(out, i) << ((first + i) % 8));
    }
    return true;
}

bool TolvaneDevice::SetProgrammingLock(int value)
{
    return VendorRequestOut(LockRequest, value, 0);
}

bool TolvaneDevice::EraseFlashBlock(quint32 address)
{
    return VendorRequestOut(DeviceRequest, Low16(address), AddressIndex(0x0600, address));
}

bool TolvaneDevice::EraseFlash()
{
    return VendorRequestIn(DeviceRequest, 0, 0x0B00, nullptr, 0);
}

bool TolvaneDevice::ReadFlash(quint8* buffer, quint32 address, int count, int* received)
{
    return VendorRequestIn(
        DeviceRequest, Low16(address), AddressIndex(0x0400, address), buffer, count, received);
}

bool TolvaneDevice::WriteFlashPage(const quint8* data, quint32 address, int count)
{
    return VendorRequestOut(DeviceRequest, Low16(address), AddressIndex(0x0500, address), data, count);
}

bool TolvaneDevice::WriteFlashData(const quint8* data, quint32 address, int count)
{
    return VendorRequestOut(DeviceRequest, Low16(address), AddressIndex(0x0300, address), data, count);
}

bool TolvaneDevice::ReadFlashData(quint8* buffer, quint32 address, int count, int* received)
{
    return VendorRequestIn(
        DeviceRequest, Low16(address), AddressIndex(0x0300, address), buffer, count, received);
}

bool TolvaneDevice::WriteMemory(const quint8* data, quint32 address, int count)
{
    return VendorRequestOut(VendorRequest::Memory, Low16(address), High16(address), data, count);
}

bool TolvaneDevice::ReadMemory(quint8* buffer, quint32 address, int count, int* received)
{
    return VendorRequestIn(VendorRequest::Memory, Low16(address), High16(address), buffer, count, received);
}

bool TolvaneDevice::ShowText(int position, const char* text, int length)
{
    if (!text)
        return false;
    const int count = length > 0 ? length : int(std::strlen(text));
    return VendorRequestOut(DeviceRequest, position, 0x0100, reinterpret_cast<const quint8*>(text), count);
}

bool TolvaneDevice::StartCopy(quint32 first, quint32 second, quint32 third)
{
    const auto data = ThreeWords(first, second, third);
    return VendorRequestOut(DeviceRequest, 0, 0x1100, data.data(), int(data.size()));
}

bool TolvaneDevice::StartPowerManagerCopy(quint32 first, quint32 second, quint32 third)
{
    const auto data = ThreeWords(first, second, third);
    return VendorRequestOut(DeviceRequest, 0, 0x1B00, data.data(), int(data.size()));
}

bool TolvaneDevice::RunFirmware(quint32 address)
{
    quint8 data[4] = {};
    qToLittleEndian<quint32>(address, data);
    return VendorRequestOut(DeviceRequest, 0, 0x1800, data, 4);
}

bool TolvaneDevice::ReadFlashStatus(qint32& status)
{
    quint8 answer[4] = {};
    if (!RequestInExact(DeviceRequest, 0, 0x1900, answer, 4))
        return false;
    status = qFromLittleEndian<qint32>(answer);
    return true;
}
