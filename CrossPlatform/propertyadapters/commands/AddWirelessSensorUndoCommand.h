#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include <QMap>
#include <QUndoCommand>
#include <QUuid>
#include <QVector>

class OrvikInterface;
namespace Korvel {
class IInterfaceChannel;
class ISensor;
} // namespace Korvel

// Adds the interface of a wireless sensor by model code and device id. Undo takes the interface off
// with the deletable sensors on its channels (the manager keeps it on its removed-interface list) and
// redo brings both back. Once a real device stands behind the interface the command stays inactive:
// undo and redo no longer do anything. Main thread.
class AddWirelessSensorUndoCommand : public QUndoCommand
{
public:
    AddWirelessSensorUndoCommand(const QString& name, int modelCode, int deviceId);

    void undo() override;
    void redo() override;

    int GetModelCode() const { return mModelCode; }
    int GetDeviceId() const { return mDeviceId; }
    const QUuid& GetInterfaceUuid() const { return mInterface; }
    bool IsActive() const { return mActive; }

private:
    // The manager's sensor-to-channels map.
    using SensorChannelMap = QMap<Korvel::ISensor*, QVector<Korvel::IInterfaceChannel*>>;

    // The interface of the command: listed, or removed by its undo. When the manager holds none the
    // command is given up (null).
    OrvikInterface* FindInterfaceOrGiveUp();
    // The remembered sensors on their channels, those still there; the channels of a removed
    // interface count when asked.
    SensorChannelMap SensorChannels(bool alsoRemoved) const;

    QUuid mInterface;
    QMap<QUuid, QVector<ChannelIdentity>> mSensorChannels;
    int mModelCode = 0;
    int mDeviceId = 0;
    bool mActive = true;
};
