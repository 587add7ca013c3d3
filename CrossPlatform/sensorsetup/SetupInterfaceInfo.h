#pragma once
#include "CrossPlatform/sensorsetup/SetupChannelVector.h"

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <vector>

class SetupChannelInfo;

namespace Korvel {
class IInterface;
}

// One interface block of the hardware set-up: the interface, its picture and name, which parts of
// the title it shows, and its port entries, which it owns (destroying the block destroys them). The
// interface belongs to the hardware manager and is never touched here. Made by the hardware setup
// panel, one per interface, and by the drawing for an analog adapter's pseudo-interface. Main thread.
class SetupInterfaceInfo
{
public:
    // Which optional parts the block shows.
    enum Flag : quint32 {
        BatteryFlag = 0x01,
        DisconnectFlag = 0x02,
        DeviceIdFlag = 0x04,
        DrawingFlag = 0x08,
        PropertiesFlag = 0x10,
        SingleSensorFlag = 0x20,
        RemoteLoggingFlag = 0x40
    };
    // No hardware type: the small interface of an analog sensor behind an analog adapter.
    static constexpr qint32 AnalogAdapterInterfaceType = 1000;
    static constexpr qint32 ComputerInterfaceType = 14;

    // The flags the panel gives a new block of that interface type; the disconnect button comes later.
    static quint32 CreationFlags(qint32 interfaceType, int channelCount, bool supportsRemoteLogging);
    // The pseudo-interface of the analog sensor behind the adapter on that port: a new block of type
    // 1000 holding a copy of the port entry as its analog entry, which hangs from the port; the port
    // itself then shows the adapter, with the given icon or else the catalog's. The caller owns the block.
    static SetupInterfaceInfo* MakeAnalogAdapterInterface(
        SetupChannelInfo& adapterPort, const QIcon& adapterIcon = QIcon());
    // The computer's block that the panel makes for a video sensor when it has none: no name, and of
    // the title's parts the properties button alone.
    static SetupInterfaceInfo* MakeComputerBlock(Korvel::IInterface* computer);

    SetupInterfaceInfo() = default;
    ~SetupInterfaceInfo();
    SetupInterfaceInfo(const SetupInterfaceInfo&) = delete;
    SetupInterfaceInfo& operator=(const SetupInterfaceInfo&) = delete;

    Korvel::IInterface* mInterface = nullptr;
    qint32 mInterfaceType = 0;
    QImage mImage;
    QPoint mImageOffset;
    SetupChannelVector mChannels;
    QString mName;
    quint32 mFlags = 0;
    // The interface's device identifier when the block was made.
    QString mDeviceId;
};

// Empties a list of blocks from the back, each block's entries from the back first.
void ClearSetupInfo(std::vector<SetupInterfaceInfo*>& infos);
