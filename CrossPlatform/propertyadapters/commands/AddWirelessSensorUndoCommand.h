#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include <QMap>
#include <QUndoCommand>
#include <QUuid>
#include <QVector>

class OrvikInterface;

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
    // The interface of the command: listed, or removed by its undo; null when the manager holds none.
    OrvikInterface* FindInterface() const;

    QUuid mInterface;
    QMap<QUuid, QVector<ChannelIdentity>> mSensorChannels;
    int mModelCode = 0;
    int mDeviceId = 0;
    bool mActive = true;
};
