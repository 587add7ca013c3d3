/*
 * Turns hub events into short text lines and prepares a manager whose USB devices and interfaces
 * are simulated. A test plugs or unplugs a device, calls PollForConnections() on the hub, and then
 * compares the lines from Take() with the order it expects. The log subscribes once the hub exists
 * and is dropped before the base fixture tears down.
 */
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
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/UsbScriptedInterface.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

// Writes the hub's interface, sensor and channel events: "Added 22", "Connected 22",
// "Disconnected 22", "Removed 22", "SensorConnected 1001", "SensorDisconnected 1001",
// "SensorRemoved 1002", "ChannelConnected", "ChannelDisconnected".
class InterfaceEventLog
{
public:
    explicit InterfaceEventLog(OrvikHardware& hub)
    {
        // Generic lambdas, because the events carry different argument types that share the
        // mInterface or mSensor member. The last one returns no detail, so channel lines consist
        // of the event name without a number.
        const auto type = [](auto& arguments) { return QString::number(arguments.mInterface->GetType()); };
        const auto sensor = [](auto& arguments) { return QString::number(arguments.mSensor->GetSensorID()); };
        const auto nothing = [](auto&) { return QString(); };
        Watch(hub.OnInterfaceAdded, "Added", type);
        Watch(hub.OnInterfaceConnected, "Connected", type);
        Watch(hub.OnInterfaceDisconnected, "Disconnected", type);
        Watch(hub.OnInterfaceRemoved, "Removed", type);
        Watch(hub.OnSensorConnected, "SensorConnected", sensor);
        Watch(hub.OnSensorDisconnected, "SensorDisconnected", sensor);
        Watch(hub.OnSensorRemoved, "SensorRemoved", sensor);
        Watch(hub.OnChannelConnected, "ChannelConnected", nothing);
        Watch(hub.OnChannelDisconnected, "ChannelDisconnected", nothing);
    }

    // Hands over the lines and empties the log, so a test sees what happened since its previous
    // call.
    QStringList Take()
    {
        QStringList lines;
        lines.swap(mLines);
        return lines;
    }

private:
    // Adapts one event type to the shared list. It holds a reference to that list and must not
    // outlive the log.
    template <typename Args> class Watcher : public ZEventHandlerHost
    {
    public:
        Watcher(QStringList& lines, const char* name, std::function<QString(Args&)> describe)
            : mLines(lines)
            , mName(QString::fromLatin1(name))
            , mDescribe(std::move(describe))
        {
        }
        void On(Korvel::IKorvel&, Args& arguments)
        {
            const QString detail = mDescribe(arguments);
            mLines.append(detail.isEmpty() ? mName : mName + QLatin1Char(' ') + detail);
        }

    private:
        QStringList& mLines;
        QString mName;
        std::function<QString(Args&)> mDescribe;
    };

    template <typename Args, typename Describe>
    void Watch(Korvel::IKorvel::HubEvent<Args>& event, const char* name, Describe describe)
    {
        // The watcher lives on the heap because the delegate keeps its address. Moving the
        // unique_ptr into the vector, or growing the vector, leaves that address unchanged.
        auto watcher = std::make_unique<Watcher<Args>>(mLines, name, describe);
        event.AddHandler(ZTwoArgDelegate(watcher.get(), &Watcher<Args>::On));
        mWatchers.push_back(std::move(watcher));
    }

    // Declared before mWatchers, so it is destroyed after the watchers that refer to it.
    QStringList mLines;
    std::vector<std::unique_ptr<ZEventHandlerHost>> mWatchers;
};

// The manager on the simulated bus with scripted interfaces made for the types of the universal
// interfaces (13, 22), the Halvex ones (9, 10), a sensor-bus link (3), a balance (18), the computer
// interface (14) and a wireless sensor model (1024).
class UsbArrival : public HardwareFixture
{
protected:
    // The catalog and the scripted types are registered before the hub is created, and the log
    // comes last, so it records nothing of the creation. If the catalog fails to load, the
    // assertion leaves mHub null and the test body does not run.
    void SetUp() override
    {
        HardwareFixture::SetUp();
        ASSERT_TRUE(LoadPlacementTestCatalog());
        UsbScriptedInterface::RegisterFor({ 3, 6, 9, 10, 13, 14, 18, 22, 1024 });
        mHub = &CreateHardware();
        mEvents = std::make_unique<InterfaceEventLog>(*mHub);
    }
    void TearDown() override
    {
        mEvents.reset();
        HardwareFixture::TearDown();
    }

    // Returns the device so that a test can later unplug, or plug again, the very same object.
    std::shared_ptr<SimulatedUsbDevice> PlugMaker(int product)
    {
        auto device = std::make_shared<SimulatedUsbDevice>(Maker(), product);
        mBus.Plug(device);
        return device;
    }
    // An index past the end gives null. The cast is unchecked and needs the listed interface to be
    // a scripted one.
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
