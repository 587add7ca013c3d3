#pragma once
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

constexpr int RQ940Product = 12;
constexpr int RQ620Product = 14;
constexpr quint32 AccessoryBit = 1u << 12;
// Zero codes that put both converters at mid-scale: 8192 codes, in thousandths.
constexpr qint32 MidScaleZero = 8192000;

// The hub's expansion-port events as "Activated active=1 present=1" lines.
class ExpansionPortLog : public ZEventHandlerHost
{
public:
    explicit ExpansionPortLog(OrvikHardware& hub)
    {
        hub.OnExpansionPortActivated.AddHandler(ZTwoArgDelegate(this, &ExpansionPortLog::OnActivated));
        hub.OnExpansionPortLoaded.AddHandler(ZTwoArgDelegate(this, &ExpansionPortLog::OnLoaded));
    }
    QStringList Take() { return std::exchange(mLines, {}); }

private:
    void Add(const char* name, const Korvel::ExpansionPortActivatedEventArgs& arguments)
    {
        mLines.append(QStringLiteral("%1 active=%2 present=%3")
                          .arg(name)
                          .arg(arguments.mActive)
                          .arg(arguments.mAccessory));
    }
    void OnActivated(Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& arguments)
    {
        Add("Activated", arguments);
    }
    void OnLoaded(Korvel::IKorvel&, Korvel::ExpansionPortActivatedEventArgs& arguments)
    {
        Add("Loaded", arguments);
    }

    QStringList mLines;
};

class UniversalInterface : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
        mSensorLog.emplace(*mHub);
        mPortLog.emplace(*mHub);
    }
    void TearDown() override
    {
        if (mInterface)
            mInterface->SetUsbDriver(nullptr);
        mPortLog.reset();
        mSensorLog.reset();
        StarterCatalogFixture::TearDown();
    }

    // A simulated interface of the product, its calibration answers set, not yet plugged in.
    void Simulate(int product)
    {
        mSimulated = std::make_shared<SimulatedUniversalInterface>(Maker(), product);
        mSimulated->SetAdcCalibration(
            SimulatedUniversalInterface::AdcCalibrationBlock(MidScaleZero, MidScaleZero));
        mSimulated->SetReferenceCode(ReferenceCodeFor(4.10));
        mSimulated->SetStoredCalibration(SimulatedUniversalInterface::StoredCalibrationBlock(0, 0, 0, 0));
    }
    // The interface object, listed by the hub, with the simulated device attached directly.
    RQ940Interface& Connect()
    {
        mDriver = Attach(mSimulated);
        mInterface
            = new RQ940Interface(mSimulated->GetProductId() == RQ940Product ? RQ940Interface::RQ940Type
                                                                            : RQ940Interface::RQ620Type);
        mHub->AppendInterface(mInterface);
        EXPECT_TRUE(mInterface->SetUsbDriver(mDriver.get()));
        return *mInterface;
    }
    // The reference code that reads as the voltage at the wide test gain.
    static quint16 ReferenceCodeFor(double volts)
    {
        const double zeroOffset = 10.417 - MidScaleZero / 1000.0 / 16384.0 * 20.833;
        return quint16(std::lround((10.417 - zeroOffset - volts) * 16384.0 / 20.833));
    }
    static double LoggedReference(const LogCapture& log, const char* gain)
    {
        const QRegularExpression pattern(
            QStringLiteral("Measured Vref at test gain of %1 = ([0-9.-]+)").arg(QLatin1String(gain)));
        for (const QString& line : log.Lines()) {
            const QRegularExpressionMatch match = pattern.match(line);
            if (match.hasMatch())
                return match.captured(1).toDouble();
        }
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The interface stays listed, without its device.
    void Disconnect()
    {
        mInterface->SetUsbDriver(nullptr);
        mInterface = nullptr;
    }
    OrvikInterfaceChannel* Channel(int index) const { return mInterface->GetOrvikChannels()[index]; }
    OrvikSensor* SensorOn(int index) const { return Channel(index)->GetOrvikSensor(); }
    void Poll(quint32 status)
    {
        mSimulated->SetPortStatus(status);
        mInterface->PollForConnections();
    }

    OrvikHardware* mHub = nullptr;
    std::optional<SensorEventLog> mSensorLog;
    std::optional<ExpansionPortLog> mPortLog;
    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    RQ940Interface* mInterface = nullptr;
};
