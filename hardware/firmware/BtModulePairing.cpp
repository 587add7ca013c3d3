#include "hardware/firmware/BtModulePairing.h"

#include "hardware/firmware/BtModuleInfo.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace {
constexpr int DeviceRequest = 251;
constexpr int ModuleTextIndex = 0x1400;
constexpr int HeaderIndex = 0x3100;
constexpr int SlotIndex = 0x3000;
constexpr int UartBaudIndex = 0x2F00;
constexpr int ModuleTextRead = 1023;
constexpr int ModuleTextReads = 10;
constexpr int BaudTextBytes = 4096;

bool CommonStart(BtModuleInfo& info, const char* firstLine)
{
    qInfo("%s", firstLine);
    if (!info.mDevice || !ReadBtModuleInfo(info))
        return false;
    qInfo("Found Bluetooth module ver %d.%d.%d.%d", info.mMajor, info.mMinor, info.mPatch, info.mBuild);
    return true;
}

bool HasLocalTable(const BtModuleInfo& info)
{
    if (info.VersionNumber() == LocalPairingModuleVersion)
        return true;
    qWarning("Local pairing table not supported on Bluetooth module ver %d.%d.%d.%d", info.mMajor,
        info.mMinor, info.mPatch, info.mBuild);
    return false;
}

bool ParseHex(const QByteArray& text, int at, quint8& byte)
{
    bool ok = false;
    const uint value = text.mid(at, 2).toUInt(&ok, 16);
    byte = quint8(value);
    return ok && text.mid(at, 2).size() == 2;
}

// The entry of one "SET BT PAIR address key [type]" line; false (logged) when a number does not
// convert, and silently for a line of another shape.
bool ParsePairLine(const QByteArray& line, BtPairingEntry& entry, bool& shaped)
{
    const QList<QByteArray> fields = line.mid(12).split(' ');
    shaped = (fields.size() == 2 || fields.size() == 3) && fields[0].size() == 17 && fields[1].size() == 32;
    if (!shaped)
        return false;
    entry = BtPairingEntry();
    for (int i = 0; i < 6; ++i) {
        if (!ParseHex(fields[0], 3 * i, entry.mBytes[size_t(6 + i)]))
            return false;
    }
    for (int i = 0; i < 16; ++i) {
        if (!ParseHex(fields[1], 2 * i, entry.mBytes[size_t(12 + i)]))
            return false;
    }
    entry.mBytes[4] = 255;
    if (fields.size() == 3) {
        bool ok = false;
        const int type = fields[2].toInt(&ok, 10);
        if (!ok)
            return false;
        entry.mBytes[4] = quint8(type & 0xFF);
    }
    return true;
}
} // namespace

bool ReadLocalPairingHeader(BtModuleInfo& info, BtPairingTableHeader& header)
{
    quint8 bytes[16] = {};
    int received = 0;
    if (!info.mDevice || !info.mDevice->VendorRequestIn(DeviceRequest, 0, HeaderIndex, bytes, 16, &received)
        || received != 16)
        return false;
    header.mSignature = qFromLittleEndian<quint16>(bytes);
    header.mSlotCount = qFromLittleEndian<quint16>(bytes + 2);
    header.mEntryCount = qFromLittleEndian<quint16>(bytes + 4);
    header.mSequence = qFromLittleEndian<quint16>(bytes + 6);
    header.mNextSlot = qFromLittleEndian<quint16>(bytes + 8);
    return true;
}

bool ReadLocalPairingEntry(BtModuleInfo& info, int slot, BtPairingEntry& entry)
{
    entry = BtPairingEntry();
    int received = 0;
    const bool read = info.mDevice
        && info.mDevice->VendorRequestIn(
            DeviceRequest, 0, SlotIndex + slot, entry.mBytes.data(), BtPairingEntry::Bytes, &received);
    entry.SetSlot(slot);
    return read && received == BtPairingEntry::Bytes;
}

bool WriteLocalPairingEntry(BtModuleInfo& info, int slot, const BtPairingEntry& entry)
{
    return info.mDevice
        && info.mDevice->VendorRequestOut(DeviceRequest, LocalPairingWriteGuard, SlotIndex + slot,
            entry.mBytes.data(), BtPairingEntry::Bytes);
}

bool ClearLocalPairingEntry(BtModuleInfo& info, int slot)
{
    return info.mDevice
        && info.mDevice->VendorRequestOut(DeviceRequest, quint16(~LocalPairingWriteGuard), SlotIndex + slot);
}

bool WriteModuleText(BtModuleInfo& info, const QByteArray& text)
{
    return info.mDevice
        && info.mDevice->WriteBtModuleData(reinterpret_cast<const quint8*>(text.constData()), text.size());
}

QByteArray ReadModuleText(BtModuleInfo& info)
{
    QByteArray text;
    if (!info.mDevice)
        return text;
    // The one buffer the module text reads share.
    static quint8 buffer[ModuleTextRead + 1];
    for (int i = 0; i < ModuleTextReads; ++i) {
        int count = 0;
        if (!info.mDevice->VendorRequestIn(DeviceRequest, 0, ModuleTextIndex, buffer, ModuleTextRead, &count)
            || count <= 0 || count > ModuleTextRead)
            break;
        text.append(reinterpret_cast<const char*>(buffer), count);
    }
    return text;
}

bool SetIapStateOff(BtModuleInfo& info)
{
    return info.mDevice && info.mDevice->SetIapState(0);
}

bool SetIapStateOn(BtModuleInfo& info)
{
    return info.mDevice && info.mDevice->SetIapState(1);
}

bool ReadModulePairingTable(BtModuleInfo& info, QList<BtPairingEntry>& entries)
{
    const qint64 version = info.VersionNumber();
    const QByteArray command = version < 5000000 ? QByteArray("SET\r\n")
        : version < LocalPairingModuleVersion    ? QByteArray("SET BT PAIR\r\n")
                                                 : QByteArray("SET BT PAIR KEYTYPE\r\n");
    WriteModuleText(info, command);
    FirmwareStepWait::SleepMs(1000);
    const QByteArray text = ReadModuleText(info);
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
        if (bare.size() <= 60 || !bare.startsWith("SET BT PAIR"))
            continue;
        BtPairingEntry entry;
        bool shaped = false;
        if (ParsePairLine(bare, entry, shaped))
            entries.append(entry);
        else if (shaped)
            qWarning("Warning: Invalid pairing table entry: %s", bare.constData());
    }
    return true;
}

bool ReadLocalPairingTable(BtModuleInfo& info, QList<BtPairingEntry>& entries)
{
    BtPairingTableHeader header;
    if (!ReadLocalPairingHeader(info, header)) {
        qWarning("Local pairing table not supported on this device");
        return false;
    }
    qInfo("Local pairing table: %d/%d entries, seq=%d, sig=0x%04x", header.mEntryCount, header.mSlotCount,
        header.mSequence, header.mSignature);
    // The count comes from the device: never more slots than a table has.
    for (int slot = 0; slot < header.mSlotCount && slot < MaxLocalPairingSlots; ++slot) {
        BtPairingEntry entry;
        if (!ReadLocalPairingEntry(info, slot, entry)) {
            qWarning("Failed to read local pairing table entry");
            return false;
        }
        if (entry.Signature() == header.mSignature)
            entries.append(entry);
    }
    return true;
}

void LogPairingEntry(const BtPairingEntry& entry)
{
    QString line = QString::asprintf("%2d: %04x ", entry.Slot(), entry.Sequence());
    for (int i = 0; i < 6; ++i)
        line += QString::asprintf(i < 5 ? "%02x:" : "%02x ", entry.Address()[i]);
    for (int i = 0; i < 16; ++i)
        line += QString::asprintf("%02x", entry.Key()[i]);
    line += QString::asprintf(" %d", entry.KeyType());
    qInfo().noquote() << line;
}

bool FindSettingValue(const BtModuleInfo& info, const char* key, QByteArray& value, int size)
{
    bool found = false;
    value = info.Value(key, std::max(size - 1, 0), &found);
    return found;
}

bool ClearLocalPairingTable(BtModuleInfo& info)
{
    if (!CommonStart(info, "Clearing local pairing table") || !HasLocalTable(info))
        return false;
    BtPairingTableHeader header;
    if (!ReadLocalPairingHeader(info, header)) {
        qWarning("Failed to read pairing table stats");
        return false;
    }
    for (int slot = 0; slot < header.mSlotCount && slot < MaxLocalPairingSlots; ++slot) {
        if (!ClearLocalPairingEntry(info, slot)) {
            qWarning("Failed to clear pairing table entry %d", slot);
            return false;
        }
    }
    return true;
}

bool DumpPairingTables(BtModuleInfo& info)
{
    if (!CommonStart(info, "Dumping Bluetooth module's pairing table"))
        return false;
    QList<BtPairingEntry> entries;
    ReadModulePairingTable(info, entries);
    qInfo("Found %d entries in the module's pairing table:", int(entries.size()));
    for (const BtPairingEntry& entry : qAsConst(entries))
        LogPairingEntry(entry);
    if (!HasLocalTable(info))
        return false;
    entries.clear();
    ReadLocalPairingTable(info, entries);
    qInfo("Found %d entries in the local pairing table:", int(entries.size()));
    for (const BtPairingEntry& entry : qAsConst(entries))
        LogPairingEntry(entry);
    return true;
}

bool TransferPairingTable(BtModuleInfo& info)
{
    if (!CommonStart(info, "Transferring Bluetooth module's pairing table to the local pairing table")
        || !HasLocalTable(info))
        return false;
    QList<BtPairingEntry> module;
    QList<BtPairingEntry> local;
    ReadModulePairingTable(info, module);
    ReadLocalPairingTable(info, local);
    for (BtPairingEntry entry : qAsConst(module)) {
        BtPairingTableHeader header;
        if (!ReadLocalPairingHeader(info, header)) {
            qWarning("Failed to read pairing table stats");
            return false;
        }
        entry.SetSignature(header.mSignature);
        entry.SetSequence(header.mSequence);
        entry.SetSlot(header.mNextSlot);
        LogPairingEntry(entry);
        const BtPairingEntry* present = nullptr;
        for (const BtPairingEntry& held : qAsConst(local)) {
            if (std::memcmp(held.Address(), entry.Address(), 6) == 0)
                present = &held;
        }
        if (present) {
            qInfo("Entry is already in the local table at index %d", present->Slot());
            continue;
        }
        if (!WriteLocalPairingEntry(info, header.mNextSlot, entry)) {
            qWarning("Failed to write pairing table entry to index %d", header.mNextSlot);
            return false;
        }
    }
    return true;
}

int ReadModuleBaudRate(BtModuleInfo& info)
{
    if (!info.mDevice)
        return 0;
    static quint8 buffer[BaudTextBytes];
    WriteModuleText(info, "\r\n");
    FirmwareStepWait::SleepMs(200);
    info.mDevice->ReadBtModuleData(buffer, BaudTextBytes);
    const bool written = WriteModuleText(info, "SET CONTROL\r\n");
    FirmwareStepWait::SleepMs(500);
    if (!written) {
        qWarning("FAILED: Could not send SET CONTROL command\r\n");
        return 0;
    }
    int count = 0;
    if (!info.mDevice->ReadBtModuleData(buffer, BaudTextBytes - 1, &count)) {
        qWarning("FAILED: Could not read SET CONTROL response\r\n");
        return 0;
    }
    const QByteArray text(reinterpret_cast<const char*>(buffer), std::clamp(count, 0, BaudTextBytes - 1));
    const int at = text.indexOf("CONTROL BAUD");
    const int rate = at < 0 ? 0 : std::atoi(text.mid(at + 13, 16).constData());
    if (rate == 0) {
        qWarning("FAILED: Could not find current baud rate\r\n");
        return 0;
    }
    return rate;
}

bool SetModuleBaudRate(BtModuleInfo& info, int baudRate)
{
    if (baudRate != 115200 && baudRate != 460800) {
        qWarning("FAILED: Bluetooth module only supports 115200 and 460800 baud\r\n");
        return false;
    }
    UsbDriver* driver = info.mDevice ? info.mDevice->GetUsbDriver() : nullptr;
    const int product = driver ? driver->GetProductId() : 0;
    if (product != 32 && product != 14) {
        qWarning("FAILED: This interface does not support faster Bluetooth baud rates\r\n");
        return false;
    }
    const int current = ReadModuleBaudRate(info);
    if (current == 0) {
        qWarning("FAILED: Could not read current baud rate from the module\r\n");
        return false;
    }
    if (current == baudRate)
        return true;
    const QByteArray command = QByteArray("SET CONTROL BAUD ") + QByteArray::number(baudRate) + ",8N1\r\n";
    const bool written = WriteModuleText(info, command);
    FirmwareStepWait::SleepMs(100);
    if (!written) {
        qWarning("FAILED: Could not set module baud rate\r\n");
        return false;
    }
    quint8 rate[4] = {};
    qToLittleEndian<quint32>(quint32(baudRate), rate);
    if (!driver->VendorRequestOut(DeviceRequest, 0, UartBaudIndex, rate, 4)) {
        qWarning("FAILED: Could not set UART baud rate %s\r\n", command.trimmed().constData());
        return false;
    }
    const int now = ReadModuleBaudRate(info);
    if (now == 0) {
        qWarning("FAILED: Could not read new baud rate from the module\r\n");
        return false;
    }
    if (now != baudRate)
        qWarning("FAILED: Module reported incorrect new baud rate\r\n");
    return true;
}
