#pragma once
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/InterfaceMakers.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/UsbScriptedInterface.h"

#include <QBuffer>

#include <gtest/gtest.h>

// Interfaces 13 and 22 with two analog inputs and three digital ones; sensor 1001 takes one input,
// 1002 two.
inline const QByteArray& UsbArrivalCatalog()
{
    static const QByteArray catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Interfaces>
    <Interface ID="13" NameTag="Universal">
      <Channel ID="0" Type="CIAnalog" NameTag="A" ChannelIDTag="A"/>
      <Channel ID="1" Type="CIAnalog" NameTag="B" ChannelIDTag="B"/>
      <Channel ID="2" Type="CIDigital" NameTag="D1" ChannelIDTag="1"/>
      <Channel ID="3" Type="CIDigital" NameTag="D2" ChannelIDTag="2"/>
      <Channel ID="4" Type="CIDigital" NameTag="D3" ChannelIDTag="3"/>
    </Interface>
    <Interface ID="22" NameTag="Small universal">
      <Channel ID="0" Type="CIAnalog" NameTag="A" ChannelIDTag="A"/>
      <Channel ID="1" Type="CIAnalog" NameTag="B" ChannelIDTag="B"/>
      <Channel ID="2" Type="CIDigital" NameTag="D1" ChannelIDTag="1"/>
      <Channel ID="3" Type="CIDigital" NameTag="D2" ChannelIDTag="2"/>
      <Channel ID="4" Type="CIDigital" NameTag="D3" ChannelIDTag="3"/>
    </Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="1001" Name="One" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="A" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="1002" Name="Two" Class="1" NumInputs="2" DefaultRate="1Hz">
      <Measurement ID="1" Name="Gate" Type="Direct" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    return catalog;
}

// Writes the hub's interface, sensor and channel events: "Added 22", "Connected 22",
// "Disconnected 22", "Removed 22", "SensorConnected 1001", "SensorDisconnected 1001",
// "SensorRemoved 1002", "ChannelConnected", "ChannelDisconnected".
class InterfaceEventLog : public ZEventHandlerHost
{
public:
    explicit InterfaceEventLog(OrvikHardware& hub)
    {
        hub.OnInterfaceAdded.AddHandler(ZTwoArgDelegate(this, &InterfaceEventLog::OnAdded));
        hub.OnInterfaceConnected.AddHandler(ZTwoArgDelegate(this, &InterfaceEventLog::OnConnected));
        hub.OnInterfaceDisconnected.AddHandler(ZTwoArgDelegate(this, &InterfaceEventLog::OnDisconnected));
        hub.OnInterfaceRemoved.AddHandler(ZTwoArgDelegate(this, &InterfaceEventLog::OnRemoved));
        hub.OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &InterfaceEventLog::OnSensorConnected));
        hub.OnSensorDisconnected.AddHandler(ZTwoArgDelegate(this, &InterfaceEventLog::OnSensorDisconnected));
        hub.OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &InterfaceEventLog::OnSensorRemoved));
        hub.OnChannelConnected.AddHandler(ZTwoArgDelegate(this, &InterfaceEventLog::OnChannelConnected));
        hub.OnChannelDisconnected.AddHandler(
            ZTwoArgDelegate(this, &InterfaceEventLog::OnChannelDisconnected));
    }

    QStringList Take()
    {
        QStringList lines;
        lines.swap(mLines);
        return lines;
    }

private:
    void Interface(const char* name, Korvel::IInterface* iface)
    {
        mLines.append(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(iface->GetType()));
    }
    void Sensor(const char* name, Korvel::ISensor* sensor)
    {
        mLines.append(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(sensor->GetSensorID()));
    }
    void OnAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
    {
        Interface("Added", arguments.mInterface);
    }
    void OnConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
    {
        Interface("Connected", arguments.mInterface);
    }
    void OnDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
    {
        Interface("Disconnected", arguments.mInterface);
    }
    void OnRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& arguments)
    {
        Interface("Removed", arguments.mInterface);
    }
    void OnSensorConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
    {
        Sensor("SensorConnected", arguments.mSensor);
    }
    void OnSensorDisconnected(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
    {
        Sensor("SensorDisconnected", arguments.mSensor);
    }
    void OnSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
    {
        Sensor("SensorRemoved", arguments.mSensor);
    }
    void OnChannelConnected(Korvel::IKorvel&, Korvel::ChannelEventArgs&)
    {
        mLines.append(QStringLiteral("ChannelConnected"));
    }
    void OnChannelDisconnected(Korvel::IKorvel&, Korvel::ChannelEventArgs&)
    {
        mLines.append(QStringLiteral("ChannelDisconnected"));
    }

    QStringList mLines;
};

// The manager on the simulated bus with scripted interfaces made for the types of the universal
// interfaces (13, 22), the Halvex ones (9, 10), a sensor-bus link (3), a balance (18), the computer
// interface (14) and a wireless sensor model (1024).
class UsbArrival : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        QBuffer buffer;
        buffer.setData(UsbArrivalCatalog());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        UsbScriptedInterface::RegisterFor({ 3, 6, 9, 10, 13, 14, 18, 22, 1024 });
        mHub = &CreateHardware();
        mEvents = std::make_unique<InterfaceEventLog>(*mHub);
    }
    void TearDown() override
    {
        mEvents.reset();
        HardwareFixture::TearDown();
    }

    std::shared_ptr<SimulatedUsbDevice> PlugMaker(int product)
    {
        auto device = std::make_shared<SimulatedUsbDevice>(Maker(), product);
        mBus.Plug(device);
        return device;
    }
    UsbScriptedInterface* Listed(int index) const
    {
        return static_cast<UsbScriptedInterface*>(mHub->GetInterfaces().value(index));
    }
    QStringList Identifiers() const
    {
        QStringList identifiers;
        for (Korvel::IInterface* iface : mHub->GetInterfaces())
            identifiers.append(iface->GetIdentifier());
        return identifiers;
    }

    OrvikHardware* mHub = nullptr;
    std::unique_ptr<InterfaceEventLog> mEvents;
};
