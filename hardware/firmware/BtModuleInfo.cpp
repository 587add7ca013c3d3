#include "hardware/firmware/BtModuleInfo.h"

#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/bt/BluetoothPairingSettings.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>
#include <QList>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {
constexpr int MaxValueLength = 63;

bool Write(TolvaneDevice& device, const QByteArray& text)
{
    return device.WriteBtModuleData(reinterpret_cast<const quint8*>(text.constData()), text.size());
}

// Reads into the text at the offset, at most up to the byte before the buffer's end; false when the
// read fails.
bool ReadInto(BtModuleInfo& info, int offset)
{
    const int room = BtModuleInfo::TextBytes - 1 - offset;
    int count = 0;
    if (room <= 0)
        return true;
    if (!info.mDevice->ReadBtModuleData(reinterpret_cast<quint8*>(info.mText.data() + offset), room, &count))
        return false;
    info.mText[size_t(offset + std::clamp(count, 0, room))] = '\0';
    return true;
}

// The settings in the order they are written: the name and the PIN follow the first two.
QList<QByteArray> SettingCommands(const QByteArray& pin)
{
    return { "SET BT NAME ", "SET BT AUTH * " + pin, "SET BT SSP 3 0", "SET BT CLASS 240408",
        "SET CONTROL INIT sdp add 00000000-deca-fade-deca-deafdecacaff Wireless iAP", "SET CONTROL CD 80 0",
        "SET BT PAGEMODE 3 2000 1", "SET CONTROL ECHO 3" };
}

bool IsHexPair(const QByteArray& text, int at)
{
    return at + 1 < text.size() && std::isxdigit(quint8(text[at])) && std::isxdigit(quint8(text[at + 1]));
}
} // namespace

QByteArray BtModuleInfo::Value(const char* key, int maxLength, bool* found) const
{
    const char* text = mText.data();
    const char* at = std::strstr(text, key);
    if (found)
        *found = at != nullptr;
    if (!at)
        return QByteArray();
    at += std::strlen(key);
    while (*at == ' ' || *at == '\t')
        ++at;
    QByteArray value;
    while (*at && *at != '\r' && *at != '\n' && value.size() < maxLength)
        value += *at++;
    return value;
}

bool ReadBtModuleInfo(BtModuleInfo& info)
{
    if (!info.mDevice)
        return false;
    TolvaneDevice& device = *info.mDevice;
    Write(device, "\r\n");
    Write(device, "\r\n");
    quint8 discard[BtModuleInfo::TextBytes];
    device.ReadBtModuleData(discard, BtModuleInfo::TextBytes);
    info.mText.fill('\0');
    info.mName.clear();

    if (!Write(device, "INFO\n")) {
        qWarning("FAILED: Could not write INFO command\r\n");
        return false;
    }
    FirmwareStepWait::SleepMs(500);
    if (!ReadInto(info, 0)) {
        qWarning("FAILED: Could not read INFO data\r\n");
        return false;
    }
    if (!Write(device, "SET\n")) {
        qWarning("FAILED: Could not write SETR command\r\n");
        return false;
    }
    FirmwareStepWait::SleepMs(500);
    if (!ReadInto(info, int(std::strlen(info.mText.data())))) {
        qWarning("FAILED: Could not read SET data\r\n");
        return false;
    }

    bool result = true;
    bool found = false;
    const QByteArray version = info.Value("WRAP THOR AI (", MaxValueLength, &found);
    if (!found) {
        qWarning("FAILED: Could not find BT Module version\r\n");
        result = false;
    } else {
        info.mMajor = info.mMinor = info.mPatch = info.mBuild = 0;
        std::sscanf(version.constData(), "%d.%d.%d", &info.mMajor, &info.mMinor, &info.mPatch);
        const int build = version.indexOf("build");
        if (build >= 0)
            std::sscanf(version.constData() + build + 5, "%d", &info.mBuild);
    }

    const QByteArray address = info.Value("SET BT BDADDR", MaxValueLength, &found);
    if (!found) {
        qWarning("FAILED: Could not find BT Module MAC Address\r\n");
        result = false;
    } else {
        bool valid = true;
        for (int i = 0; i < 6 && valid; ++i) {
            const int at = 3 * i;
            valid = IsHexPair(address, at) && (i == 5 || (at + 2 < address.size() && address[at + 2] == ':'));
            if (valid)
                info.mAddress[size_t(i)] = quint8(address.mid(at, 2).toUInt(nullptr, 16));
        }
        if (!valid) {
            qWarning("FAILED: Invalid BT Module MAC Address\r\n");
            result = false;
        } else if (result) {
            info.mAddressText = address.left(17);
        }
    }

    info.mName = info.Value("SET BT NAME", BtModuleInfo::MaxNameLength, &found);
    if (!found) {
        qWarning("FAILED: Could not find BT Module Name\r\n");
        return false;
    }
    return result;
}

bool WriteBtModuleSettings(BtModuleInfo& info)
{
    if (!info.mDevice)
        return false;
    TolvaneDevice& device = *info.mDevice;
    const QByteArray pin = BluetoothPairingSettings::PairingPin().toLatin1();
    const QList<QByteArray> commands = SettingCommands(pin);
    for (int i = 0; i < commands.size(); ++i) {
        const QByteArray shown
            = i == 0 ? commands[i] + info.mName.left(BtModuleInfo::MaxNameLength) : commands[i];
        qDebug("BT command: %s", qPrintable(BluetoothPairingSettings::MaskPin(QString::fromLatin1(shown))));
        const bool written = Write(device, commands[i]);
        if (i == 0 && written)
            Write(device, info.mName.left(BtModuleInfo::MaxNameLength));
        if (!Write(device, "\r\n"))
            qWarning("FAILED: Could not write BT command\r\n");
        FirmwareStepWait::SleepMs(200);
    }
    if (!Write(device, "SET BT PAIR *\r\n")) {
        qWarning("FAILED: Could not clear pairing table\r\n");
        return false;
    }
    const QByteArray name = info.mName.left(32);
    bool result = ReadBtModuleInfo(info);
    if (!result)
        qWarning("FAILED: Could not reload BT info\r\n");
    if (!std::strstr(info.mText.data(), name.constData())) {
        qWarning("FAILED: Could not find BT name '%s'\r\n", name.constData());
        result = false;
    }
    if (!result)
        return false;
    for (const QByteArray& command : commands) {
        if (!std::strstr(info.mText.data(), command.constData())) {
            // The PIN stays out of the log.
            qWarning("FAILED: Could not find BT cmd '%s'\r\n",
                qPrintable(BluetoothPairingSettings::MaskPin(QString::fromLatin1(command))));
            return false;
        }
    }
    return true;
}
