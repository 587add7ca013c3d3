#pragma once
#include "tests/support/hardware/ScriptedInterface.h"

#include <QMap>

// A scripted interface that a USB device connects: it holds the device the manager gives it and is
// connected exactly while it holds one. While connected, each connection poll reports the sensors
// scripted for its channels. Registered with InterfaceMakers, it stands in for an interface family
// the factory creates for a type.
class UsbScriptedInterface : public ScriptedInterface
{
public:
    explicit UsbScriptedInterface(int type);

    bool SetUsbDriver(UsbDriver* driver) override;
    UsbDriver* GetUsbDriver() override { return mDriver; }
    void SetDeviceName(const QString& name) override { mDeviceName = name; }
    QString GetDeviceName() override { return mDeviceName; }
    void PollForConnections() override;
    // The sensor the device reports on the channel at every poll.
    void ScriptSensor(int channel, int sensorId) { mScriptedSensors.insert(channel, sensorId); }

    // Registers the maker of this class for the types; InterfaceMakers::Clear takes them back.
    static void RegisterFor(std::initializer_list<int> types);

private:
    UsbDriver* mDriver = nullptr;
    QString mDeviceName;
    QMap<int, int> mScriptedSensors;
};
