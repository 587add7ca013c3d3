/*
 * Connects a simulated RQ940 or RQ620 and checks what happens around a run: calibration at
 * connect, finding and removing sensors, the expansion port, saved state and sensor commands.
 * Simulate creates the device, faults and sensors are set on it, and Connect then reads them, so
 * that order matters. Poll hands in a word of port bits and lets the interface react on the test
 * clock. Results are read from the interface, from the recorded USB requests, from captured log
 * lines and from logs of sensor and port events.
 */
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/usb/SimulatedSensor.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "tests/hardware/interfaces/universal/UniversalInterfaceFixture.h"

namespace {

TEST_F(UniversalInterface, TheRQ940KeepsTheWideSpanOnlyForAReferenceInsideItsWindow)
{
    struct Case
    {
        double reference;
        bool wide;
        double zeroMillivolts;
    };
    // 4.10 V lies inside the window and 4.13 V just outside it, so the pair fixes the upper edge
    // to within 0.03 V.
    for (const Case& c : { Case { 4.10, true, 0.5 }, Case { 4.13, false, 0.0 } }) {
        SCOPED_TRACE(c.reference);
        Simulate(RQ940Product);
        mSimulated->SetReferenceCode(ReferenceCodeFor(c.reference));
        LogCapture log;
        RQ940Interface& universal = Connect();
        EXPECT_EQ(universal.IsWideSpan(), c.wide);
        EXPECT_NEAR(LoggedReference(log, "0.24"), c.reference, 0.001);
        // The second test fails too (about 3.97 V), and its gain is kept all the same.
        EXPECT_EQ(std::isnan(LoggedReference(log, "0.25")), c.wide);
        // The offset is kept in volts, so 0.5 mV is 0.0005.
        EXPECT_NEAR(universal.GetZeroOffset(0) * 1000.0, c.zeroMillivolts, 0.001);
        EXPECT_TRUE(log.Contains(QStringLiteral("ADC0 Calibration: %1 mv").arg(c.zeroMillivolts, 0, 'f', 3)));
        EXPECT_TRUE(log.Contains(QStringLiteral("ADC1 Calibration: %1 mv").arg(c.zeroMillivolts, 0, 'f', 3)));
        EXPECT_EQ(universal.GetUsbProductId(), RQ940Product);
        EXPECT_TRUE(universal.IsConnected());
        // The next pass simulates a new device, so this connection has to end first.
        Disconnect();
    }
}

TEST_F(UniversalInterface, AFailedCalibrationStillConnectsWithZeroOffsetsAndTheNarrowSpan)
{
    Simulate(RQ940Product);
    // Calibration needs request 102. Losing it may cost accuracy but not the connection, so
    // offsets of zero and the narrow span take its place.
    mSimulated->FailRequest(102);
    LogCapture log;
    RQ940Interface& universal = Connect();
    EXPECT_TRUE(log.Contains(QStringLiteral("RQ940 Calibration failed")));
    EXPECT_TRUE(universal.IsConnected());
    EXPECT_FALSE(universal.IsWideSpan());
    EXPECT_EQ(universal.GetZeroOffset(0), 0.0);
    EXPECT_EQ(universal.GetZeroOffset(1), 0.0);
}

TEST_F(UniversalInterface, TheRQ620TakesOnlyAStoredCalibrationWithinATenthOfAVolt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        QByteArray block;
        const char* line;
        bool accepted;
    };
    // The block is well formed except for its first byte, so the marker alone decides the result.
    QByteArray badMarker = SimulatedUniversalInterface::StoredCalibrationBlock(0.01, 0, 0, 0);
    badMarker[0] = 0;
    // The limit includes 0.1 V itself. NaN has its own case because comparisons with it are false,
    // and a plain check for too large a value would let it through. The log tells two failures
    // apart: a short block or a missing marker counts as unreadable, a value out of range as
    // invalid.
    const Case cases[] = {
        { "mux0 0.1 exactly", SimulatedUniversalInterface::StoredCalibrationBlock(0.1, -0.02, 0.003, 0.004),
            "RQ620 calibration data: mux0=100.0mV mux1=-20.0mV Vout=3.0mV Iout=4.0mV", true },
        { "mux0 0.2", SimulatedUniversalInterface::StoredCalibrationBlock(0.2, 0, 0, 0),
            "Invalid RQ620 calibration data", false },
        { "Iout NaN", SimulatedUniversalInterface::StoredCalibrationBlock(0, 0, 0, nan),
            "Invalid RQ620 calibration data", false },
        { "no marker", badMarker, "Failed to read RQ620 calibration data", false },
        { "short block", SimulatedUniversalInterface::StoredCalibrationBlock(0.01, 0, 0, 0).left(40),
            "Failed to read RQ620 calibration data", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulate(RQ620Product);
        mSimulated->SetStoredCalibration(c.block);
        LogCapture log;
        RQ940Interface& universal = Connect();
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.line)));
        EXPECT_TRUE(universal.IsConnected());
        // Register 19 of channel 8, as channel + register * 65536 = 1245192.
        const quint32 outputOffsetKey = 8 + 19 * 65536u;
        if (c.accepted) {
            EXPECT_EQ(universal.GetZeroOffset(0), 0.1);
            EXPECT_EQ(universal.GetZeroOffset(1), -0.02);
            EXPECT_EQ(universal.GetOutputCurrentOffset(), 0.004);
            // The Vout offset of 0.003 V is sent to the device in microvolts, as 3000.
            EXPECT_EQ(mSimulated->Registers().value(outputOffsetKey), 3000u);
        } else {
            EXPECT_EQ(universal.GetZeroOffset(0), 0.0);
            EXPECT_EQ(universal.GetZeroOffset(1), 0.0);
            // A refused calibration leaves the register alone and does not write even a zero.
            EXPECT_FALSE(mSimulated->Registers().contains(outputOffsetKey));
        }
        Disconnect();
    }
}

TEST_F(UniversalInterface, TheFirstPollPlacesTheSensorOfEveryOccupiedPortAndAClearedBitRemovesIt)
{
    Simulate(RQ940Product);
    mSimulated->SetSensor(4, SimulatedSensor { 3006, QByteArray(), QByteArray() });
    Connect();
    // Takes out the events raised while connecting, so that the list read later belongs to the
    // poll.
    mSensorLog->Take();
    const qint64 start = mClock->NowMs();
    Poll(1u << 4);
    // The plug settles 100 ms, then three equal id readings 50 ms apart.
    EXPECT_EQ(mClock->NowMs() - start, 200);
    OrvikSensor* probe = SensorOn(4);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetSensorID(), 3006);
    EXPECT_TRUE(Channel(4)->IsPlugged());
    const QStringList events = mSensorLog->Take();
    EXPECT_TRUE(events.contains(QStringLiteral("Added 3006")));
    EXPECT_TRUE(events.contains(QStringLiteral("MeasurementAdded")));
    // On its own analog input the probe reads raw, not through the analog adapter.
    QDomDocument document;
    QDomElement catalogEntry = document.createElement(QStringLiteral("Sensor"));
    ASSERT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(3006, catalogEntry));
    // Building the same catalog entry without an interface gives the frame size to compare with.
    // Equal sizes would mean that placing the probe on the input had changed nothing.
    OrvikSensor unadapted;
    unadapted.BuildFromDatasheet(catalogEntry);
    EXPECT_NE(probe->GetFrameSize(), unadapted.GetFrameSize());
    ASSERT_NE(probe->FindMeasurementById(1), nullptr);

    // An unchanged word changes nothing.
    Poll(1u << 4);
    // The same pointer shows that the sensor was left in place and not removed and added again.
    EXPECT_EQ(SensorOn(4), probe);

    // From here on probe is no longer used, because the removal may have destroyed the sensor.
    Poll(0);
    EXPECT_EQ(SensorOn(4), nullptr);
    EXPECT_FALSE(Channel(4)->IsPlugged());
    EXPECT_TRUE(mSensorLog->Take().contains(QStringLiteral("Removed 3006")));
}

TEST_F(UniversalInterface, ARefusedRemovalOnlyDisconnectsTheSensor)
{
    Simulate(RQ940Product);
    mSimulated->SetSensor(0, SimulatedSensor { 1001, QByteArray(), QByteArray() });
    Connect();
    Poll(1u << 0);
    OrvikSensor* sensor = SensorOn(0);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetSensorID(), 1001);
    mSensorLog->Take();
    // A listener can refuse a removal. The sensor then stays on its channel as the same object and
    // is marked as not connected.
    mSensorLog->RefuseRemoval(true);
    Poll(0);
    EXPECT_EQ(SensorOn(0), sensor);
    const QStringList events = mSensorLog->Take();
    EXPECT_TRUE(events.contains(QStringLiteral("Disconnected 1001")));
    EXPECT_FALSE(events.contains(QStringLiteral("Removed 1001")));
    EXPECT_FALSE(sensor->IsConnected());
}

TEST_F(UniversalInterface, ASensorAbsentFromTheCatalogIsBuiltFromItsOwnDatasheet)
{
    // The sheet has the form of a catalog entry. Its DefaultRate of 4 Hz becomes the default
    // sample period of 1 / 4 = 0.25 s checked at the end.
    QDomDocument document;
    QDomElement sheet = document.createElement(QStringLiteral("Sensor"));
    sheet.setAttribute(QStringLiteral("ID"), 4242);
    sheet.setAttribute(QStringLiteral("NameTag"), QStringLiteral("Bench"));
    sheet.setAttribute(QStringLiteral("Class"), 1);
    sheet.setAttribute(QStringLiteral("DefaultRate"), QStringLiteral("4Hz"));
    QDomElement measurement = document.createElement(QStringLiteral("Measurement"));
    measurement.setAttribute(QStringLiteral("ID"), 1);
    measurement.setAttribute(QStringLiteral("NameTag"), QStringLiteral("Level"));
    measurement.setAttribute(QStringLiteral("Type"), QStringLiteral("RawDigital"));
    measurement.setAttribute(QStringLiteral("DataSize"), 16);
    measurement.setAttribute(QStringLiteral("Visible"), 1);
    sheet.appendChild(measurement);
    // If the catalog knew this identifier, the test could pass without the sensor's own datasheet
    // being read.
    ASSERT_FALSE(ZDatasheetCatalog::Instance().HasSensor(4242));

    Simulate(RQ940Product);
    mSimulated->SetSensor(1, SimulatedSensor::FromDatasheet(4242, sheet));
    Connect();
    Poll(1u << 1);
    OrvikSensor* sensor = SensorOn(1);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetSensorID(), 4242);
    EXPECT_NE(sensor->FindMeasurementById(1), nullptr);
    EXPECT_EQ(sensor->GetSamplePeriod(false), 0.25);
}

TEST_F(UniversalInterface, ADatasheetSizeOutsideItsBoundsFailsFiveTriesApart)
{
    // 9 is refused as too small and 8193, one more than 8192, as too large.
    for (const int size : { 9, 8193 }) {
        SCOPED_TRACE(size);
        Simulate(RQ940Product);
        // The header goes with 64 bytes of content that must stay unread, since the size in the
        // header is already reason enough to fail.
        SimulatedSensor sensor { 4243, QByteArray(64, '\1'), SimulatedSensor::Header(4243, 1, size - 1, 1) };
        mSimulated->SetSensor(2, sensor);
        RQ940Interface& universal = Connect();
        // Drops what connecting sent, so the requests counted below come from ReadSensorDatasheet.
        mSimulated->ClearRequests();
        LogCapture log;
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Sensor"));
        EXPECT_FALSE(universal.ReadSensorDatasheet(2, element));
        EXPECT_EQ(log.Count(QStringLiteral("Invalid DS header info")), 5);
        QVector<qint64> times;
        for (const auto& request : mSimulated->Requests()) {
            EXPECT_EQ(request.mLength, 8) << "nothing but headers is read";
            times.append(request.mTimeMs);
        }
        ASSERT_EQ(times.size(), 5);
        // The pauses between tries run on the test clock, which makes them exact: five tries span
        // 400 ms.
        for (int i = 1; i < times.size(); ++i)
            EXPECT_EQ(times[i] - times[i - 1], 100);
        Disconnect();
    }
}

TEST_F(UniversalInterface, TheRearAccessoryOpensTheExpansionPortAndItsChannels)
{
    Simulate(RQ940Product);
    mSimulated->SetRearPanelId(0x0064);
    RQ940Interface& universal = Connect();
    // The RQ940 reports the port as present before an accessory is found, while channel 30 is
    // still closed. Active and ready come with the accessory.
    EXPECT_TRUE(universal.IsExpansionPortPresent());
    OrvikInterfaceChannel* expansion = Channel(30);
    EXPECT_FALSE(expansion->IsConnected());

    LogCapture log;
    Poll(AccessoryBit);
    EXPECT_TRUE(log.Contains(QStringLiteral("Detected RQ940 rear port accessory: id=0x0064")));
    EXPECT_TRUE(universal.IsExpansionPortActive());
    EXPECT_TRUE(universal.IsExpansionPortReady());
    EXPECT_EQ(mPortLog->Take(), QStringList { QStringLiteral("Activated active=1 present=1") });
    EXPECT_TRUE(expansion->IsConnected());

    // The accessory must still answer its identifier.
    mSimulated->SetRearPanelId(0x0042);
    EXPECT_FALSE(expansion->IsConnected());
    EXPECT_FALSE(universal.IsExpansionPortReady());
    mSimulated->SetRearPanelId(-1);
    EXPECT_FALSE(expansion->IsConnected());
    mSimulated->SetRearPanelId(0x0064);

    // When the accessory goes, active stays 1. Present in the event, the ready state and the
    // channel are what change, so active alone does not mean that the port can be used.
    Poll(0);
    EXPECT_EQ(mPortLog->Take(), QStringList { QStringLiteral("Activated active=1 present=0") });
    EXPECT_FALSE(expansion->IsConnected());
    EXPECT_FALSE(universal.IsExpansionPortReady());
}

TEST_F(UniversalInterface, OnlyThePortsDigitalOutputsCountAsItsOutputsOn)
{
    Simulate(RQ940Product);
    RQ940Interface& universal = Connect();
    EXPECT_EQ(universal.GetFirstDigitalOutputChannel(), 27);
    EXPECT_FALSE(universal.HasOutputOn());
    // The interface's own outputs are not the port's.
    for (int index = 0; index < universal.GetOrvikChannels().size(); ++index) {
        OrvikOutput* output = Channel(index)->GetOrvikOutput();
        if (!output || (index >= 27 && index <= 34))
            continue;
        ASSERT_TRUE(output->SetEnabled(true)) << index;
    }
    EXPECT_FALSE(universal.HasOutputOn());
    // The first and the last channel of the range, where a limit wrong by one would show.
    for (int index : { 27, 34 }) {
        OrvikOutput* output = Channel(index)->GetOrvikOutput();
        ASSERT_NE(output, nullptr) << index;
        ASSERT_TRUE(output->SetEnabled(true));
        EXPECT_TRUE(universal.HasOutputOn()) << index;
        ASSERT_TRUE(output->SetEnabled(false));
        EXPECT_FALSE(universal.HasOutputOn()) << index;
    }
    Disconnect();

    Simulate(RQ620Product);
    RQ940Interface& small = Connect();
    // The RQ620 answers 0 as its first digital output channel and reports no output on.
    EXPECT_EQ(small.GetFirstDigitalOutputChannel(), 0);
    EXPECT_FALSE(small.HasOutputOn());
}

TEST_F(UniversalInterface, AnyOtherRearIdentifierIsOnlyLogged)
{
    // Of the identifiers tried in these tests, 0x0064 is the one that opens the port. With these
    // two the poll writes one log line, raises no event and leaves channel 30 closed.
    for (const int id : { 0x0042, -1 }) {
        SCOPED_TRACE(id);
        Simulate(RQ940Product);
        mSimulated->SetRearPanelId(id);
        RQ940Interface& universal = Connect();
        LogCapture log;
        Poll(AccessoryBit);
        EXPECT_EQ(log.Count(QStringLiteral("Detected RQ940 rear port accessory")), 1);
        EXPECT_FALSE(universal.IsExpansionPortActive());
        EXPECT_TRUE(mPortLog->Take().isEmpty());
        EXPECT_FALSE(Channel(30)->IsConnected());
        Disconnect();
    }
}

TEST_F(UniversalInterface, TheExpansionPortStateIsSavedAndLoaded)
{
    Simulate(RQ940Product);
    RQ940Interface& universal = Connect();
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Interface"));
    EXPECT_TRUE(universal.Save(saved));
    EXPECT_EQ(saved.attribute(QStringLiteral("ExpansionPortIsActive")), QStringLiteral("FALSE"));

    saved.setAttribute(QStringLiteral("ExpansionPortIsActive"), QStringLiteral("TRUE"));
    // Empties the event log, so that the comparison after Load sees only what Load raised.
    mPortLog->Take();
    EXPECT_TRUE(universal.Load(saved));
    EXPECT_TRUE(universal.IsExpansionPortActive());
    // Load raises Activated both before and after Loaded, so a handler has to cope with the
    // repeat. Present stays 0 because no accessory was found.
    EXPECT_EQ(mPortLog->Take(),
        (QStringList { QStringLiteral("Activated active=1 present=0"),
            QStringLiteral("Loaded active=1 present=0"), QStringLiteral("Activated active=1 present=0") }));

    QDomElement bare = document.createElement(QStringLiteral("Interface"));
    // A missing attribute means inactive. It also closes the port that the load before had opened,
    // so loading does not keep the old state.
    EXPECT_TRUE(universal.Load(bare));
    EXPECT_FALSE(universal.IsExpansionPortActive());
    EXPECT_TRUE(mPortLog->Take().contains(QStringLiteral("Loaded active=0 present=0")));
}

TEST_F(UniversalInterface, SensorCommandsGoToTheSensorBusPortAsCommandThenData)
{
    Simulate(RQ940Product);
    RQ940Interface& universal = Connect();
    mSimulated->ClearRequests();
    EXPECT_TRUE(universal.ZeroSensor(2));
    quint8 user[3] = {};
    // The read takes place inside the call, so its answer has to be queued beforehand.
    mSimulated->PushAnswers(198, 0, { QByteArray("\x07\x08\x09", 3) });
    EXPECT_TRUE(universal.ReadUserCalibration(1, 3, user));
    EXPECT_EQ(user[2], 9);
    const quint8 written[2] = { 0xAA, 0xBB };
    EXPECT_TRUE(universal.WriteUserCalibration(3, 2, written));
    // v is the port. A calibration read starts with cb and a user calibration write with c3. The
    // command after it ends in the byte count, low byte first: 03 00 is three bytes and 02 00 two.
    // The data follows in a request of its own.
    EXPECT_EQ(mSimulated->RequestTexts(),
        (QStringList { "OUT 198 v=0x0002 i=0x0000 [0e]", "OUT 198 v=0x0001 i=0x0000 [cb]",
            "OUT 198 v=0x0001 i=0x0000 [c5 03 00]", "IN 198 v=0x0001 i=0x0000 len=3",
            "OUT 198 v=0x0003 i=0x0000 [c3]", "OUT 198 v=0x0003 i=0x0000 [c5 02 00]",
            "OUT 198 v=0x0003 i=0x0000 [aa bb]" }));

    // One entry of 16 bytes: four 16.16 values.
    QByteArray entry(16, '\0');
    // A 16.16 value is the number times 65536: 0x00018000 / 65536 = 1.5 and -0x00010000 / 65536 =
    // -1.0. The eight bytes left at zero give the other two values.
    qToLittleEndian<qint32>(0x00018000, entry.data());
    qToLittleEndian<qint32>(-0x00010000, entry.data() + 4);
    mSimulated->PushAnswers(198, 0, { entry });
    mSimulated->ClearRequests();
    QVector<double> values;
    EXPECT_TRUE(universal.ReadFactoryCalibration(0, 1, values));
    EXPECT_EQ(values, (QVector<double> { 1.5, -1.0, 0.0, 0.0 }));
    // 10 00 is 0x0010, the 16 bytes of one entry.
    EXPECT_EQ(mSimulated->RequestTexts().mid(0, 2),
        (QStringList { "OUT 198 v=0x0000 i=0x0000 [cb]", "OUT 198 v=0x0000 i=0x0000 [01 10 00]" }));

    // A short answer is a failure, whatever came.
    LogCapture log;
    // Ten bytes hold two whole values, yet the caller must get none of them. The vector is cleared
    // first because it still has the values of the good read.
    mSimulated->PushAnswers(198, 0, { entry.left(10) });
    values.clear();
    EXPECT_FALSE(universal.ReadFactoryCalibration(0, 1, values));
    EXPECT_TRUE(values.isEmpty());
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to read factory calibration data from the sensor")));
    // Two bytes where three were asked for fail in the same way.
    mSimulated->PushAnswers(198, 0, { QByteArray(2, '\1') });
    EXPECT_FALSE(universal.ReadUserCalibration(1, 3, user));
    EXPECT_FALSE(universal.ReadFactoryCalibration(0, 16, values));
}

TEST_F(UniversalInterface, ChannelsOfferTheSensorsOfTheirKind)
{
    Simulate(RQ940Product);
    RQ940Interface& universal = Connect();
    // Also checks that the query itself succeeded, so an empty list is an answer and not an error.
    // Channel 60 gives such an empty list.
    const auto ids = [&universal](int channel) {
        QVector<QPair<QString, int>> choices;
        EXPECT_TRUE(universal.GetProbeChoices(channel, choices));
        QVector<int> result;
        for (const auto& choice : qAsConst(choices))
            result.append(choice.second);
        return result;
    };
    EXPECT_TRUE(ids(0).contains(1001));
    EXPECT_FALSE(ids(0).contains(3006));
    // The whole list is compared here, order included, while the other channels are checked for
    // single sensors.
    EXPECT_EQ(ids(5), (QVector<int> { 3005, 3006, 3007 }));
    EXPECT_TRUE(ids(24).contains(22128));
    EXPECT_FALSE(ids(24).contains(22133));
    EXPECT_TRUE(ids(60).isEmpty());
    // Input 7 is analog and 8 is not, and writing a word to 8 is refused with false.
    EXPECT_TRUE(universal.IsAnalogInput(7));
    EXPECT_FALSE(universal.IsAnalogInput(8));
    EXPECT_FALSE(universal.WriteAnalogInputWord(8, 1));
    EXPECT_TRUE(universal.IsInUse());
}

} // namespace
