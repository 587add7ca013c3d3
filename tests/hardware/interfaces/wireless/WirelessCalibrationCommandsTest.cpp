// The calibration data typed in for the wireless probes, sent through the interface's driver to the
// simulated sensor: the ozone sensor's record 34 and the ODO probe's cap coefficients.
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/hardware/interfaces/wireless/DeviceFloats.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>
#include <QtEndian>

#include <cstring>

namespace {

const QString CalibratedSensorName = QStringLiteral("NimboVoltage 100-088");

// Gives the tests probes attached to one connected wireless interface, with the simulated device
// at hand to inspect its records and commands. The connection is made by the first call of Probe,
// so mDevice and mInterface are null until then.
class WirelessCalibration : public WirelessInterface
{
protected:
    void TearDown() override
    {
        // The probes hold on to the interface, so they go while the hub still exists; the base
        // destroys the hub.
        mProbes.clear();
        WirelessInterface::TearDown();
    }
    // A probe of the id, built as the manager builds it, whose interface is the connected wireless one.
    OrvikSensor* Probe(int id)
    {
        // Later calls reuse the same device and interface, so records and commands carry over
        // between probes of one test. The last argument of Connect picks the interface's own poll,
        // which leaves out the hub's clock synchronisation.
        if (!mInterface) {
            mDevice = &AddSensor(CalibratedSensorName, 1);
            mInterface = Connect(1031, CalibratedSensorName, false);
        }
        // An element with just an ID and a name is enough, because the tests choose the behaviour
        // by the ID: 2084 for ozone, 2049 for the cap coefficients.
        QDomDocument document;
        EXPECT_TRUE(document.setContent(QStringLiteral("<Sensor ID=\"%1\" Name=\"Probe\"/>").arg(id)));
        // Held by pointer, so a probe returned earlier stays where it is when the vector grows.
        // The caller does not own the result.
        mProbes.push_back(std::make_unique<OrvikSensor>());
        mProbes.back()->BuildFromDatasheet(document.documentElement());
        mProbes.back()->AttachToInterface(mInterface);
        return mProbes.back().get();
    }

    // Not owned here: the base fixture keeps the simulated sensor, and the interface was created
    // by the hub.
    SimulatedWirelessSensor* mDevice = nullptr;
    BLEInterface* mInterface = nullptr;
    std::vector<std::unique_ptr<OrvikSensor>> mProbes;
};

TEST_F(WirelessCalibration, TheOzoneSensitivityIsWrittenToItsRecordAndReadBack)
{
    OrvikSensor* ozone = Probe(2084);
    ASSERT_NE(mInterface, nullptr);
    // Starts at a value that is not a result, so the 0 below proves that success writes the code.
    int error = 99;
    EXPECT_TRUE(ozone->SetOzoneCalibration(QStringLiteral(" -50  2306 21918 "), &error));
    EXPECT_EQ(error, 0);
    // -50 is 0xC2480000, stored low byte first, and 2306 is 0x0902, stored as 02 09. The third
    // item of the text, the checksum, does not go into the record.
    EXPECT_EQ(mDevice->Nvr(34).toHex(), QByteArray("000048c20209")) << "single-precision -50, then 2306";
    QString text;
    EXPECT_TRUE(ozone->ReadSensitivity(&text));
    EXPECT_EQ(text, QStringLiteral("-50.00 2306"));
    mDevice->SetNvr(34, QByteArray::fromHex("0000c8c1"));
    EXPECT_TRUE(ozone->ReadSensitivity(&text));
    EXPECT_EQ(text, QStringLiteral("-25.00 0000")) << "a 4-byte record has no date code";
    // Two bytes are too few for the sensitivity, so the read fails, whereas a missing date code
    // above was tolerated.
    mDevice->SetNvr(34, QByteArray::fromHex("0000"));
    LogCapture log;
    EXPECT_FALSE(ozone->ReadSensitivity(&text));
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to read sensitivity from sensor")));
}

TEST_F(WirelessCalibration, OzoneTextsAreCheckedBeforeAnythingIsWritten)
{
    // An empty mLog means that the refusal must log nothing.
    struct Case
    {
        const char* mText;
        int mSensor;
        int mError;
        const char* mLog;
    };
    // The code names the check that refused the text. 1912 has a valid month and is still refused,
    // so the year is limited too; 2313 fails on month 13. The last row is the accepted text on
    // another sensor: it shares -5 with the checksum error but logs nothing.
    const Case cases[] = {
        { "-50 2306", 2084, -7, "Error: O3 cal data must contain three items" },
        { "-50 2306 21918 1", 2084, -7, "Error: O3 cal data must contain three items" },
        { "-20 2306 19818", 2084, -3, "Error: O3 sensitivity -20.00 must be between -75 and -25" },
        { "-50 1912 21636", 2084, -6, "Error: O3 date code 1912 must be a valid YYMM format" },
        { "-50 2313 21957", 2084, -6, "Error: O3 date code 2313 must be a valid YYMM format" },
        { "-50 2306 21919", 2084, -5, "Error: O3 cal checksum is invalid" },
        { "-50 2306 21918", 2085, -5, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        // Made before the log capture starts, so that lines from the first connection do not upset
        // the check for an empty log.
        OrvikSensor* sensor = Probe(c.mSensor);
        LogCapture log;
        int error = 99;
        EXPECT_FALSE(sensor->SetOzoneCalibration(QString::fromLatin1(c.mText), &error));
        EXPECT_EQ(error, c.mError);
        if (*c.mLog)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog))) << log.Lines().join('\n').toStdString();
        else
            EXPECT_TRUE(log.Lines().isEmpty());
        // The rows share one device, so a write by an earlier row would show up here as well.
        EXPECT_TRUE(mDevice->Nvr(34).isEmpty());
    }
    OrvikSensor unattached;
    int error = 0;
    EXPECT_FALSE(unattached.SetOzoneCalibration(QStringLiteral("-50 2306 21918"), &error));
    EXPECT_EQ(error, -5) << "not the ozone sensor";
    // The texts pass the checks this time, so the failure comes from reading the record back and
    // has its own code, -1.
    mDevice->FailCommand(OrvikBLEProtocol::READ_NVR, 3);
    LogCapture log;
    EXPECT_FALSE(Probe(2084)->SetOzoneCalibration(QStringLiteral("-50 2306 21918"), &error));
    EXPECT_EQ(error, -1);
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: O3 cal data failed to read back")));
}

TEST_F(WirelessCalibration, CapCoefficientTextsCarryTheirChecksumByteSwapped)
{
    // The CRC-16/MODBUS of the nine single-precision bit patterns of these numbers is 0x4B37.
    const QString numbers = QStringLiteral("1.5 -2.25 0.001 100 3.14159 -0.5 7 42 80.352");
    struct Case
    {
        QString mText;
        int mError;
        const char* mLog;
    };
    // A text needs ten items: nine numbers, then the checksum in hexadecimal with its bytes
    // swapped, so 0x4B37 is typed as 374B. Letter case, a 0x prefix and extra spaces do not
    // matter. Typing 4B37 is read as 0x374B, which is the 14155 in the log, against the computed
    // 19255. A wrong item count or an unreadable item gives -7 instead.
    const Case cases[] = {
        { numbers + QStringLiteral(" 374B"), 0, "" },
        { numbers + QStringLiteral("  0x374b "), 0, "" },
        { numbers + QStringLiteral(" 4B37"), -5, "Cap coefficient checksum failure: 14155/19255" },
        { numbers, -7, "" },
        { numbers + QStringLiteral(" 374B 1"), -7, "" },
        { numbers + QStringLiteral(" 37G4"), -7, "" },
        { QStringLiteral("1.5 x 0.001 100 3.14159 -0.5 7 42 80.352 374B"), -7, "" },
    };
    OrvikSensor* probe = Probe(2049);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText.toStdString());
        // Without this, the commands of an accepted row would still be listed when a refused row
        // checks that nothing was sent.
        mDevice->ClearCommands();
        LogCapture log;
        int error = 99;
        EXPECT_EQ(probe->SetCapCoefficients(c.mText.toUtf8(), &error), c.mError == 0);
        EXPECT_EQ(error, c.mError == 0 ? 99 : c.mError) << "success leaves the code as it was";
        if (*c.mLog)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog))) << log.Lines().join('\n').toStdString();
        // The 36 bytes of nine numbers go out as three parts of 12, each behind its index byte.
        // The first number, 1.5, is 0x3FC00000 and appears as 00 00 c0 3f.
        const QStringList sent = CommandsOf(*mDevice, { QStringLiteral("WRITE_CAP_COEFFICIENTS") });
        if (c.mError != 0) {
            EXPECT_TRUE(sent.isEmpty());
            continue;
        }
        // Three commands of a part index and three single-precision numbers each.
        EXPECT_EQ(sent,
            (QStringList { "WRITE_CAP_COEFFICIENTS 00 00 00 c0 3f 00 00 10 c0 6f 12 83 3a",
                "WRITE_CAP_COEFFICIENTS 01 00 00 c8 42 d0 0f 49 40 00 00 00 bf",
                "WRITE_CAP_COEFFICIENTS 02 00 00 e0 40 00 00 28 42 39 b4 a0 42" }));
    }
    // A valid text whose command fails gives -1, set apart from the codes for a bad text.
    mDevice->FailCommand(OrvikBLEProtocol::WRITE_CAP_COEFFICIENTS, 4);
    int error = 0;
    EXPECT_FALSE(probe->SetCapCoefficients((numbers + QStringLiteral(" 374B")).toUtf8(), &error));
    EXPECT_EQ(error, -1);
}

} // namespace

namespace {

TEST_F(WirelessCalibration, FactoryPointsAreReadFromTheChannelsRecordAndRefusedWhenDegenerate)
{
    // Called for the connection it makes; the probe itself is not used.
    Probe(1);
    const struct
    {
        const char* mName;
        QByteArray mRecord;
        // Counts two-point calibrations, not numbers. One takes four floats in the order x1, y1,
        // x2, y2, so a count of 2 needs a 32-byte record.
        int mCount;
        bool mRead;
        QVector<double> mValues;
        const char* mLogged;
    } cases[] = {
        { "one pair", FloatRecord({ 0.0f, -10.0f, 4096.0f, 10.0f }), 1, true, { 0.0, -10.0, 4096.0, 10.0 },
            "" },
        { "two pairs", FloatRecord({ 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.5f }), 2, true,
            { 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.5 }, "" },
        { "equal x", FloatRecord({ 5.0f, 1.0f, 5.0f, 2.0f }), 1, false, {}, "Invalid calibration values" },
        { "equal y in the second pair", FloatRecord({ 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 6.0f }), 2,
            false, {}, "Invalid calibration values" },
        { "a record shorter than asked", FloatRecord({ 1.0f, 2.0f, 3.0f, 4.0f }), 2, false, {},
            "Failed to transfer calibration data from non-volatile storage to burst RAM" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        // Record 2 is the one that channel 0 reads its factory points from.
        mDevice->SetNvr(2, testCase.mRecord);
        LogCapture log;
        QVector<double> values;
        EXPECT_EQ(mInterface->ReadFactoryCalibration(0, testCase.mCount, values), testCase.mRead);
        EXPECT_EQ(values, testCase.mValues);
        if (*testCase.mLogged)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(testCase.mLogged)));
    }
}

TEST_F(WirelessCalibration, TheStoredOffsetSurvivesAPowerCycleUntilDeleted)
{
    Probe(1);
    ASSERT_TRUE(mInterface->WriteStoredValue(-2.75));
    // Reading after a power cycle shows that the value came from the device's lasting storage and
    // not from its working memory.
    mDevice->PowerCycle();
    quint8 bytes[8] = {};
    ASSERT_TRUE(mInterface->ReadStoredValue(bytes));
    // The value travels as a little-endian double. The bytes are put in host order as an integer
    // first, then copied, because a cast between the pointer types would break the aliasing rules.
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    EXPECT_EQ(value, -2.75);
    mDevice->ClearCommands();
    EXPECT_TRUE(mInterface->DeleteStoredValue());
    EXPECT_TRUE(mInterface->DeleteUserCalibration(0));
    // The sensor was added with one channel, so index 1 is refused, and the list below shows that
    // no command went out for it. The stored value is record 0x1c and the user calibration of
    // channel 0 is record 0x0c.
    EXPECT_FALSE(mInterface->DeleteUserCalibration(1));
    EXPECT_EQ(CommandsOf(*mDevice, { QStringLiteral("DELETE_NVR") }),
        (QStringList { "DELETE_NVR 1c 00", "DELETE_NVR 0c 00" }));
    LogCapture log;
    EXPECT_FALSE(mInterface->ReadStoredValue(bytes));
}

} // namespace
