#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"

#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "hardware/catalog/ZHWResourceInfo.h"

namespace {

bool IsWirelessType(qint32 type)
{
    return type == 24 || type == 29 || (type >= 1024 && type <= 1279);
}

// The wireless sensors that carry several ports, drawn like an interface.
bool IsDrawnWirelessType(qint32 type)
{
    return type == 1024 || type == 1048 || type == 1057 || type == 1073;
}

} // namespace

quint32 SetupInterfaceInfo::CreationFlags(qint32 interfaceType, int channelCount, bool supportsRemoteLogging)
{
    quint32 flags = 0;
    // The older analog interfaces have no properties.
    if (interfaceType != 9 && interfaceType != 10)
        flags |= PropertiesFlag;
    if (IsWirelessType(interfaceType)) {
        flags |= DeviceIdFlag;
        if (interfaceType != 1065)
            flags |= BatteryFlag;
        if (IsDrawnWirelessType(interfaceType))
            flags |= DrawingFlag;
        else if (channelCount == 1)
            flags |= SingleSensorFlag;
    } else if (interfaceType != ComputerInterfaceType) {
        flags |= DrawingFlag;
    }
    if (supportsRemoteLogging)
        flags |= RemoteLoggingFlag;
    return flags;
}

SetupInterfaceInfo* SetupInterfaceInfo::MakeAnalogAdapterInterface(
    SetupChannelInfo& adapterPort, const QIcon& adapterIcon)
{
    auto* info = new SetupInterfaceInfo;
    info->mInterfaceType = AnalogAdapterInterfaceType;
    auto* analog = new SetupChannelInfo;
    info->mChannels.push_back(analog);
    *analog = adapterPort;
    analog->mInterfaceInfo = info;
    analog->mPortType = SetupChannelInfo::AnalogPortType;
    analog->mParent = &adapterPort;
    adapterPort.mIcon = !adapterIcon.isNull()
        ? adapterIcon
        : QIcon(ZHWResourceInfo::Instance().GetIconPath(SetupChannelInfo::AnalogAdapterSensorId));
    adapterPort.mSensorId = SetupChannelInfo::AnalogAdapterSensorId;
    return info;
}

SetupInterfaceInfo* SetupInterfaceInfo::MakeComputerBlock(Korvel::IInterface* computer)
{
    auto* info = new SetupInterfaceInfo;
    info->mInterface = computer;
    info->mInterfaceType = ComputerInterfaceType;
    info->mFlags = PropertiesFlag;
    return info;
}

SetupInterfaceInfo::~SetupInterfaceInfo()
{
    for (SetupChannelInfo* entry : mChannels)
        delete entry;
}

void ClearSetupInfo(std::vector<SetupInterfaceInfo*>& infos)
{
    while (!infos.empty()) {
        SetupInterfaceInfo* last = infos.back();
        while (last && !last->mChannels.empty()) {
            delete last->mChannels.back();
            last->mChannels.pop_back();
        }
        delete last;
        infos.pop_back();
    }
}
