#pragma once
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/spectrometer/OOInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/SpectrometerLink.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/usb/SimulatedSpectrometer.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <optional>

// The three spectrometer types and sensor 3001 with its ten measurements: five series, five spectra.
inline const QByteArray& SpectrometerTestCatalog()
{
    static const QByteArray catalog = [] {
        QByteArray xml = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Interfaces>
    <Interface ID="12" NameTag="OutsideSpectrometer"/>
    <Interface ID="20" NameTag="Spectrometer"/>
    <Interface ID="27" NameTag="UVVisSpectrometer"/>
  </Interfaces>
  <Sensors>
    <Sensor ID="3001" NameTag="Spectrometer" Class="1" DefaultRate="1s" MaxRate="10Hz" MinRate="3600s">
)";
        for (int id = 0; id < OOInterface::MeasurementCount; ++id)
            xml += QStringLiteral("      <Measurement ID=\"%1\" NameTag=\"Quantity%1\" Type=\"RawDigital\" "
                                  "DataSize=\"8\" MeasType=\"SensorValue\" Visible=\"1\"/>\n")
                       .arg(id)
                       .toLatin1();
        xml += "    </Sensor>\n  </Sensors>\n</Datasheets>\n";
        return xml;
    }();
    return catalog;
}

// A hub with the maker's spectrometer (type 20, 2048 pixels) on the simulated bus: its calibration
// block makes pixel j lie at 300 + j / 2 nm, so the usable range is pixels 159 to 1301 and 500 nm is
// pixel 400. Dark and reference spectra are flat at 100 and 1100 counts. The staging folder is a
// folder of its own inside a temporary folder.
class SpectrometerFixture : public HardwareFixture
{
protected:
    static constexpr int Pixels = 2048;
    static constexpr quint16 DarkCounts = 100;
    static constexpr quint16 ReferenceCounts = 1100;

    void SetUp() override
    {
        HardwareFixture::SetUp();
        QBuffer buffer;
        buffer.setData(SpectrometerTestCatalog());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        ASSERT_TRUE(mTemporary.isValid());
        ASSERT_TRUE(QDir(mTemporary.path()).mkpath(QStringLiteral("staging/data")));
        SetStagingDir(QDir(mTemporary.filePath(QStringLiteral("staging"))));
        mSimulated->SetSerialNumber("SN-0042");
        mSimulated->SetCalibrationBlock(SimulatedSpectrometer::CalibrationBlock({ 300.0, 0.5 }));
        mSimulated->SetSpectrum(Flat(0));
        mHub = &CreateHardware();
        mRun.emplace(*mHub);
    }
    void TearDown() override
    {
        mRun.reset();
        HardwareFixture::TearDown();
        SetStagingDir(QDir());
    }

    static QVector<quint16> Flat(quint16 counts) { return QVector<quint16>(Pixels, counts); }

    // The hub makes the interface of the device on the bus and places its sensor.
    OOInterface* Arrive()
    {
        mBus.Plug(mSimulated);
        mHub->PollForConnections();
        if (mHub->GetInterfaces().size() != 1)
            return nullptr;
        auto* iface = dynamic_cast<OOInterface*>(mHub->GetInterfaces().first());
        if (iface)
            iface->PollForConnections();
        return iface;
    }
    static OrvikSensor* SensorOf(OOInterface& iface) { return iface.GetOrvikChannels()[0]->GetOrvikSensor(); }

    // Dark and reference taken from the device, and every measurement followed.
    bool TakeDarkAndReference(OOInterface& iface)
    {
        mSimulated->SetSpectrum(Flat(DarkCounts));
        const bool dark = iface.TakeDark();
        mSimulated->SetSpectrum(Flat(ReferenceCounts));
        const bool reference = iface.TakeReference();
        mSimulated->SetSpectrum(Flat(0));
        return dark && reference;
    }
    void FollowAll(OrvikSensor& sensor)
    {
        const QVector<OrvikMeasurement*> measurements = sensor.GetMeasurements(true);
        for (int i = 0; i < OOInterface::MeasurementCount && i < measurements.size(); ++i)
            mRun->Follow(measurements[i], &mX[std::size_t(i)], &mY[std::size_t(i)]);
    }
    // Polls until the first series holds that many points.
    bool PollUntilPoints(OOInterface& iface, int points)
    {
        return WaitWithoutEvents([&] {
            iface.PollForData();
            return mY[0].size() >= points;
        });
    }

    QTemporaryDir mTemporary;
    std::shared_ptr<SimulatedSpectrometer> mSimulated = std::make_shared<SimulatedSpectrometer>(Maker(), 32);
    OrvikHardware* mHub = nullptr;
    std::optional<RunListener> mRun;
    std::array<QVector<double>, OOInterface::MeasurementCount> mX;
    std::array<QVector<double>, OOInterface::MeasurementCount> mY;
};
