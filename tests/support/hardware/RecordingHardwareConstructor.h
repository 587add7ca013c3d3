/*
 * Every request is written to mCalls before it is carried out on the hub singleton, so a test can
 * compare the order of requests with what they produced, and refused requests are listed too. The
 * interfaces made here come back as arguments of the later calls, where a cast to OrvikInterface
 * gives access to their channels. The manager must exist before the first call.
 */
#pragma once
#include "hardware/manager/IHardwareConstructor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QStringList>

// Makes what the matcher asks for through the real manager, with scripted interfaces of the asked
// type (listed, so the manager owns them), and writes each call down: "interface 13/0",
// "sensor 1001 on 13 at 0", "sensor 1001 free", "output 7 on 13", "accessory 3 on 1029".
class RecordingHardwareConstructor : public IHardwareConstructor
{
public:
    Korvel::IInterface* ConstructInterface(int type, int subType) override
    {
        mCalls << QStringLiteral("interface %1/%2").arg(type).arg(subType);
        // The subtype is set before the interface is listed, so the manager never holds it without
        // one.
        auto* iface = new ScriptedInterface(type);
        iface->SetSubType(subType);
        OrvikHardware::Instance()->AppendInterface(iface);
        return iface;
    }
    Korvel::IInterface* ApplyAccessoryType(Korvel::IInterface* iface, int accessoryDeviceType) override
    {
        mCalls << QStringLiteral("accessory %1 on %2").arg(accessoryDeviceType).arg(iface->GetType());
        auto* own = dynamic_cast<OrvikInterface*>(iface);
        // Success hands back the same pointer, not a new object; a refused accessory gives null.
        return own && own->SetAccessoryType(accessoryDeviceType) ? iface : nullptr;
    }
    int ConstructOutput(Korvel::IInterface* iface, int outputId) override
    {
        mCalls << QStringLiteral("output %1 on %2").arg(outputId).arg(iface->GetType());
        auto* own = dynamic_cast<OrvikInterface*>(iface);
        return own && own->AddOutputChannel(outputId, false) ? 1 : 0;
    }
    Korvel::ISensor* ConstructSensor(Korvel::IInterface* iface, int sensorId, int channel) override
    {
        auto* own = dynamic_cast<OrvikInterface*>(iface);
        // The cast comes before the journal entry here because iface may be null: a null or
        // foreign interface means a sensor without a channel, and its type must not be read.
        if (!own) {
            mCalls << QStringLiteral("sensor %1 free").arg(sensorId);
            return OrvikHardware::Instance()->AddUnconnectedSensor(sensorId);
        }
        mCalls << QStringLiteral("sensor %1 on %2 at %3").arg(sensorId).arg(iface->GetType()).arg(channel);
        for (OrvikInterfaceChannel* target : own->GetOrvikChannels()) {
            // The channel is matched by its number, not by its position in the list. When none
            // matches, the answer is null although the request is already written down.
            if (target->GetChannelNumber() == channel)
                return own->AddSensorToChannel(target, sensorId, false);
        }
        return nullptr;
    }

    QStringList mCalls;
};
