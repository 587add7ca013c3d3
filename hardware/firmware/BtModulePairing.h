#pragma once
#include "hardware/firmware/BtPairingEntry.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

struct BtModuleInfo;

// The two pairing tables of an interface with a classic Bluetooth module, the module's own list and
// the interface's local table of 32-byte slots, and the baud rate of the UART between interface and
// module. Each works through the record's interface device and reports to the log. The module text
// reads share one buffer: two of these must not run at once.

// The value the interface's firmware expects on writes to its local pairing table (a clear carries
// its complement). Not confirmed against the interface firmware.
constexpr quint16 LocalPairingWriteGuard = 0x7A51;
// The module version whose interface keeps a local pairing table (5.0.2 build 901).
constexpr qint64 LocalPairingModuleVersion = 5020901;
constexpr int MaxLocalPairingSlots = 500;

struct BtPairingTableHeader
{
    quint16 mSignature = 0;
    quint16 mSlotCount = 0;
    quint16 mEntryCount = 0;
    quint16 mSequence = 0;
    quint16 mNextSlot = 0;
};

bool ClearLocalPairingTable(BtModuleInfo& info);
bool DumpPairingTables(BtModuleInfo& info);
bool TransferPairingTable(BtModuleInfo& info);
// Appends the module's entries; always true.
bool ReadModulePairingTable(BtModuleInfo& info, QList<BtPairingEntry>& entries);
bool ReadLocalPairingTable(BtModuleInfo& info, QList<BtPairingEntry>& entries);
void LogPairingEntry(const BtPairingEntry& entry);
// The value after the key in the record's text, at most size − 1 characters; empty and false when
// the key is absent.
bool FindSettingValue(const BtModuleInfo& info, const char* key, QByteArray& value, int size);
// 0 on failure.
int ReadModuleBaudRate(BtModuleInfo& info);
bool SetModuleBaudRate(BtModuleInfo& info, int baudRate);

bool ReadLocalPairingHeader(BtModuleInfo& info, BtPairingTableHeader& header);
bool ReadLocalPairingEntry(BtModuleInfo& info, int slot, BtPairingEntry& entry);
bool WriteLocalPairingEntry(BtModuleInfo& info, int slot, const BtPairingEntry& entry);
bool ClearLocalPairingEntry(BtModuleInfo& info, int slot);
bool WriteModuleText(BtModuleInfo& info, const QByteArray& text);
// What the module has sent; empty without a device.
QByteArray ReadModuleText(BtModuleInfo& info);
bool SetIapStateOff(BtModuleInfo& info);
bool SetIapStateOn(BtModuleInfo& info);
