#pragma once
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>

// The road with a voltage probe on a simulated universal interface plugged into the test bus, the hub
// finding it on the test clock as it finds a real one.
class RoadProbeFixture : public RoadPageFixture
{
protected:
    static constexpr int InterfaceProduct = 12;
    static constexpr int VoltageProbe = 3006;
    static constexpr int ProbeChannel = 4;
    using CodeSource = std::function<quint16(int, qint64)>;

    // The probe reads the codes the source gives for each frame; by default a rising saw.
    void PlugTheProbe(CodeSource codes = [](int, qint64 frame) { return quint16(8192 + (frame % 100) * 10); })
    {
        mSimulated = std::make_shared<SimulatedUniversalInterface>(Maker(), InterfaceProduct);
        mSimulated->SetAdcCalibration(SimulatedUniversalInterface::AdcCalibrationBlock(8192000, 8192000));
        mSimulated->SetSensor(ProbeChannel, SimulatedSensor { VoltageProbe, QByteArray(), QByteArray() });
        mSimulated->SetCodeSource(std::move(codes));
        mBus.Plug(mSimulated);
        ASSERT_TRUE(WaitOnTheClock([] { return Probe() != nullptr; }, 1u << ProbeChannel))
            << "the hub found no probe on the interface";
    }
    // Polls on the test clock until done; with a port status, the probe's port reads plugged from then on.
    // Each poll moves the clock 50 ms, so seconds of a run take hundreds of polls: the wall-clock bound
    // leaves room for a busy two-processor machine.
    bool WaitOnTheClock(const std::function<bool()>& done, quint32 portStatus = 0)
    {
        return QTest::qWaitFor(
            [&] {
                if (portStatus != 0)
                    mSimulated->SetPortStatus(portStatus);
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            30000);
    }
    static OrvikSensor* Probe()
    {
        for (Korvel::ISensor* sensor : OrvikHardware::Instance()->GetSensors()) {
            if (sensor->GetSensorID() == VoltageProbe)
                return dynamic_cast<OrvikSensor*>(sensor);
        }
        return nullptr;
    }

    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
};
