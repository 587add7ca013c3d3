// The calibration a wireless device keeps in its records and its sensors: each case as the commands
// the simulated sensor received and what the interface made of its answers.
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/events/MeasurementQueryEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/hardware/interfaces/wireless/DeviceFloats.h"
#include "tests/hardware/interfaces/wireless/UserCalibrationCatalog.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include <QtEndian>

#include <cstring>

namespace {

using namespace UserCalibrationCatalog;

const QString CalProbeName = QStringLiteral("CalProbe 100-079");
const QString CrowdedName = QStringLiteral("CrowdedProbe 100-080");
const QString CurrentName = QStringLiteral("NimboCurrent 100-032");
const QString RangedVoltageName = QStringLiteral("NimboVoltage 100-031");
const QString CalibrationPortsName = QStringLiteral("Skerrit3 100-024");

// Makes an entry of 18 bytes: type 0x01, the measurement id and four floats in the order Points()
// prints them, so { 1, 2, 3, 4.5 } is restored as (1,2)(3,4.5).
QByteArray TwoPointEntry(int id, const QVector<float>& points)
{
    return QByteArray(1, '\x01') + char(id) + FloatRecord(points);
}

// Makes an entry of 6 bytes: type 0x02, the measurement id and one float. The size cases count on
// this length, as 39 entries fill exactly 234 bytes.
QByteArray OffsetEntry(int id, float offset)
{
    return QByteArray(1, '\x02') + char(id) + FloatRecord({ offset });
}

// Puts both points into one text, so a single comparison covers all four numbers. The measurement
// must exist.
QString Points(OrvikMeasurement* measurement)
{
    double r1 = 0.0;
    double s1 = 0.0;
    double r2 = 0.0;
    double s2 = 0.0;
    measurement->GetCalibrationPoint1(r1, s1);
    measurement->GetCalibrationPoint2(r2, s2);
    return QStringLiteral("(%1,%2)(%3,%4)").arg(r1).arg(s1).arg(r2).arg(s2);
}

// Declared ahead because the case struct names the fixture in its function type, while the fixture
// needs the complete struct as its parameter type.
class WirelessUserCalibration;

// One row of a case table: mRun does the work on the fixture and returns all it saw as one text,
// which must equal mExpected to the letter, spaces and separators included.
struct UserCalibrationCase
{
    const char* mName;
    std::function<QString(WirelessUserCalibration&)> mRun;
    const char* mExpected;
};

// Holds one simulated sensor and the interface connected to it. A test calls Device() first;
// Measurement() and Sent() rely on the pointers it sets.
class WirelessUserCalibration : public WirelessInterface,
                                public ::testing::WithParamInterface<UserCalibrationCase>
{
public:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        ASSERT_TRUE(UserCalibrationCatalog::Load());
    }
    void TearDown() override
    {
        WirelessInterface::TearDown();
        // The catalog instance is shared by the whole process and outlives this test, so it is
        // loaded again for the tests that follow.
        ZDatasheetCatalog::Instance().Load();
    }

    // The device of the type under the name, connected, its sensor placed by the interface's own poll
    // and the commands of the connection forgotten.
    BLEInterface* Device(int type, const QString& name, int sensorId = 0,
        const std::function<void(SimulatedWirelessSensor&)>& prepare = {})
    {
        mDevice = &AddSensor(name, 1);
        // Runs before the connection, so records stored here are already in the device when the
        // interface first reads it.
        if (prepare)
            prepare(*mDevice);
        // Must be in place before Connect(), as a port sensor's factory points are asked for
        // during the connection.
        mDevice->SetSpiResponder([this](int, const QByteArray& written, int readCount) {
            mSpiWritten << written;
            // A new command replaces what is left of the previous answer. A transfer that writes
            // nothing goes on where the last one stopped: 20 bytes come as 16, then 4. A first
            // byte without an entry in mSpiAnswers gives an empty answer.
            if (!written.isEmpty())
                mSpiPending = mSpiAnswers.value(quint8(written[0]));
            const QByteArray answer = mSpiPending.left(readCount);
            mSpiPending.remove(0, readCount);
            return answer;
        });
        mInterface = Connect(type, name, false);
        if (!mInterface)
            return nullptr;
        // A report sent before the connection would be lost: the sensor is put in once connected.
        if (sensorId != 0)
            mDevice->SetSensorId(0, sensorId);
        SettleDevices();
        // The poll places the sensor, so Measurement() finds nothing of a newly put in sensor
        // before it.
        mInterface->PollForConnections();
        // Has to come last, or the commands of connecting and polling would show up in Sent().
        mDevice->ClearCommands();
        return mInterface;
    }
    // Looks the sensor up on channel 0 at each call instead of keeping a pointer, so it also finds
    // the measurement of a sensor placed again after a reconnection. Gives nullptr when there is
    // no sensor.
    OrvikMeasurement* Measurement(int id) const
    {
        OrvikSensor* sensor = SensorOn(mInterface, 0);
        return sensor ? sensor->FindMeasurementById(id) : nullptr;
    }
    // The commands received since the connection, those of the burst transfers' packets left out.
    QString Sent() const
    {
        QStringList texts = mDevice->CommandTexts();
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                        [](const QString& text) {
                            // The space after the first prefix limits it to the data packets; the
                            // end marker needs its own test. XFER_BURST_RAM and BURST_READ stay in
                            // the text.
                            return text.startsWith(QStringLiteral("BURST_WRITE "))
                                || text.startsWith(QStringLiteral("BURST_WRITE_END"));
                        }),
            texts.end());
        return texts.join(QStringLiteral(" | "));
    }

    SimulatedWirelessSensor* mDevice = nullptr;
    BLEInterface* mInterface = nullptr;
    // The sensor-bus answers by the first byte written, and the bytes written in each transfer.
    QHash<quint8, QByteArray> mSpiAnswers;
    // What is left of the current answer, carried from one transfer to the next.
    QByteArray mSpiPending;
    // Not emptied by ClearCommands(), so it still holds the transfers made while connecting. A
    // transfer that just reads adds an empty entry.
    QVector<QByteArray> mSpiWritten;
};

TEST_P(WirelessUserCalibration, Case)
{
    EXPECT_EQ(GetParam().mRun(*this), QString::fromLatin1(GetParam().mExpected));
}

// Restores channel 0 from the given bytes and reports the result, the points of measurement 1, the
// offset of measurement 3, the log and the commands. A restore that stops halfway shows in which
// of the two values has changed.
QString RestoreOf(WirelessUserCalibration& f, const QByteArray& record)
{
    if (!f.Device(ProbeType, CalProbeName))
        return QStringLiteral("no device");
    // Stored after the connection, so the values seen below come from the explicit restore and not
    // from the one made while connecting.
    f.mDevice->SetNvr(12, record);
    LogCapture log;
    const bool restored = f.mInterface->RestoreChannelUserCalibration(0);
    return QStringLiteral("%1 level=%2 offset=%3 log=%4 sent=%5")
        .arg(restored)
        .arg(Points(f.Measurement(1)))
        .arg(f.Measurement(3)->GetZeroOffset())
        .arg(log.Lines().filter(QStringLiteral("user cal")).join(',')
            + log.Lines().filter("burst RAM").join(','))
        .arg(f.Sent());
}

// Stores the points as record 2 and has the interface read them back, four floats to a range: 8
// floats are 2 ranges and 32 bytes, the 20 00 in the command.
QString FactoryOf(WirelessUserCalibration& f, const QVector<float>& points)
{
    if (!f.Device(1031, RangedVoltageName))
        return QStringLiteral("no device");
    f.mDevice->SetNvr(2, FloatRecord(points));
    LogCapture log;
    QVector<double> values;
    const bool read = f.mInterface->ReadFactoryCalibration(0, points.size() / 4, values);
    QStringList names;
    QVector<double> ranges;
    bool custom = false;
    f.Measurement(100)->GetRangeValues(names, ranges, custom);
    // The second range is the one whose name depends on the slope; value(1) gives an empty text
    // instead of failing if there is no such range.
    return QStringLiteral("%1 values=%2 range=%3 log=%4 sent=%5")
        .arg(read)
        .arg(values.size())
        .arg(names.value(1))
        .arg(log.Lines().filter(QStringLiteral("Invalid")).join(','))
        .arg(f.Sent());
}

// Tries the indices in turn on channel 0. The results show which were accepted, and the index at
// the end shows that a refused one leaves the range as it was.
QString RangesOf(WirelessUserCalibration& f, int type, const QString& name, const QVector<int>& indices)
{
    if (!f.Device(type, name))
        return QStringLiteral("no device");
    QStringList results;
    for (int index : indices)
        results << QString::number(f.mInterface->SetRange(0, index));
    return QStringLiteral("%1 index=%2 sent=%3")
        .arg(results.join(','))
        .arg(f.mInterface->GetCurrentRangeIndex(0))
        .arg(f.Sent());
}

const UserCalibrationCase RecordCases[] = {
    { "FactoryPointsWithEqualXAreRefusedWhole",
        [](WirelessUserCalibration& f) {
            // Both points have x = 5, so no slope can be formed. The record is still read from the
            // device, but no value is handed out.
            return FactoryOf(f, { 5.0f, 1.0f, 5.0f, 2.0f });
        },
        "0 values=0 range=wide log=Invalid calibration values: 5.000000->1.000000, 5.000000->2.000000 "
        "sent=XFER_BURST_RAM 83 02 00 00 00 10 00 | BURST_READ 10 00 01" },
    { "ASlopeOfNineTenThousandthsNamesTheWideRange",
        [](WirelessUserCalibration& f) {
            // The second range has the slope 0.9 / 1000 = 0.0009, which names it pm30v. The first
            // range is the same in the next case, so the difference comes from the second.
            return FactoryOf(f, { 0.0f, -10.0f, 4096.0f, 10.0f, 0.0f, 0.0f, 1000.0f, 0.9f });
        },
        "1 values=8 range=pm30v log= sent=XFER_BURST_RAM 83 02 00 00 00 20 00 | BURST_READ 20 00 01" },
    { "ASlopeOfTwoThousandthsNamesTheNarrowRange",
        [](WirelessUserCalibration& f) {
            // Here the second slope is 2 / 1000 = 0.002, which names the range pm15v.
            return FactoryOf(f, { 0.0f, -10.0f, 4096.0f, 10.0f, 0.0f, 0.0f, 1000.0f, 2.0f });
        },
        "1 values=8 range=pm15v log= sent=XFER_BURST_RAM 83 02 00 00 00 20 00 | BURST_READ 20 00 01" },
    { "AnEmptyUserRecordIsNotParsed", [](WirelessUserCalibration& f) { return RestoreOf(f, QByteArray()); },
        "0 level=(0,0)(10,10) offset=0 log=Failed to Read burst RAM sent=XFER_BURST_RAM 83 0c 00 00 00 fe "
        "00" },
    { "AUserRecordOf235BytesIsNotParsed",
        [](WirelessUserCalibration& f) { return RestoreOf(f, OffsetEntry(3, 1.5f).repeated(39) + '\x03'); },
        "0 level=(0,0)(10,10) offset=0 log=Failed to Read burst RAM sent=XFER_BURST_RAM 83 0c 00 00 00 fe "
        "00" },
    { "AUserRecordOf234BytesIsReadWhole",
        [](WirelessUserCalibration& f) {
            // The first 38 entries fill 228 bytes and set 1.0; the last six bytes set 1.5. An
            // offset of 1.5 therefore proves that the record was parsed to its very end.
            return RestoreOf(f, OffsetEntry(3, 1.0f).repeated(38) + OffsetEntry(3, 1.5f));
        },
        "1 level=(0,0)(10,10) offset=1.5 log= sent=XFER_BURST_RAM 83 0c 00 00 00 fe 00 | BURST_READ ea 00 "
        "0f" },
    { "AnUnknownMeasurementStopsTheRestoreAndKeepsThePointsSetBefore",
        [](WirelessUserCalibration& f) {
            // The entries take 18 + 18 + 6 = 42 bytes, the 2a in the read command. Measurement 1
            // keeps its new points, while the offset behind the unknown id 99 stays 0.
            return RestoreOf(f,
                TwoPointEntry(1, { 1.0f, 2.0f, 3.0f, 4.5f }) + TwoPointEntry(99, { 1.0f, 2.0f, 3.0f, 4.0f })
                    + OffsetEntry(3, 0.5f));
        },
        "0 level=(1,2)(3,4.5) offset=0 log=Warning: Unexpected user cal measurement restore ID: chan=0, "
        "id=99 "
        "sent=XFER_BURST_RAM 83 0c 00 00 00 fe 00 | BURST_READ 2a 00 01" },
    { "AnUnknownEntryTypeStopsTheRestore",
        [](WirelessUserCalibration& f) {
            // The valid entry stands first, so the offset becomes 0.5 before type 0x07 ends the
            // restore.
            return RestoreOf(f, OffsetEntry(3, 0.5f) + QByteArray::fromHex("070100"));
        },
        "0 level=(0,0)(10,10) offset=0.5 log=Warning: Unexpected user cal data restore: chan=0, type=0x07 "
        "sent=XFER_BURST_RAM 83 0c 00 00 00 fe 00 | BURST_READ 09 00 01" },
    { "ACurrentSensorReceivesRangeCodesThreeAndFourOnly",
        [](WirelessUserCalibration& f) {
            // Index 0 is sent as 03, and 1 and 2 both as 04. Indices 3 and -1 are refused without
            // a command, so the current index stays 2.
            return RangesOf(f, CurrentType, CurrentName, { 0, 1, 2, 3, -1 });
        },
        "1,1,1,0,0 index=2 sent=SET_RANGE ch0 03 | SET_RANGE ch0 04 | SET_RANGE ch0 04" },
    { "OtherTypesReceiveTheIndexPlusOne",
        [](WirelessUserCalibration& f) {
            return RangesOf(f, ProbeType, CalProbeName, { 1, 0 });
        },
        "1,1 index=0 sent=SET_RANGE ch0 02 | SET_RANGE ch0 01" },
    { "AUserRecordNeverPasses234Bytes",
        [](WirelessUserCalibration& f) {
            // Each two-point entry the interface writes takes 21 bytes: 11 of them make 231, and a
            // twelfth would make 252. The write still succeeds with the entries that fit, the last
            // one being that of measurement 0b = 11.
            if (!f.Device(CrowdedProbeType, CrowdedName))
                return QStringLiteral("no device");
            LogCapture log;
            const bool written = f.mInterface->WriteChannelUserCalibration(0);
            const QByteArray record = f.mDevice->Nvr(12);
            return QStringLiteral("%1 bytes=%2 last=%3 log=%4 sent=%5 restored=%6")
                .arg(written)
                .arg(record.size())
                .arg(QString::fromLatin1(record.right(21).left(3).toHex(' ')))
                .arg(log.Lines().filter(QStringLiteral("does not fit")).join(','))
                .arg(f.Sent())
                .arg(f.mInterface->RestoreChannelUserCalibration(0));
        },
        "1 bytes=231 last=03 0b 01 log=BLEInterface : the user calibration of channel 0 from measurement 12 "
        "on "
        "does not fit in 234 bytes and is not written sent=XFER_BURST_RAM 03 0c 00 00 00 e7 00 restored=1" },
    { "ABlockWriteOfAnotherTypeStoresTheChannelsRecord",
        [](WirelessUserCalibration& f) {
            if (!f.Device(ProbeType, CalProbeName))
                return QStringLiteral("no device");
            f.Measurement(1)->SetCalibrationPoint1(1.0, 2.0);
            f.Measurement(3)->SetZeroOffset(-0.5);
            // No block is given here, yet 48 bytes are stored: the points of measurements 1 and 2
            // at 21 bytes each and the offset of measurement 3 at 6. The data comes from the
            // measurements, not from the arguments.
            const bool written = f.mInterface->WriteUserCalibration(0, 0, nullptr);
            return QStringLiteral("%1 record=%2 sent=%3")
                .arg(written)
                .arg(QString::fromLatin1(f.mDevice->Nvr(12).toHex(' ')))
                .arg(f.Sent());
        },
        "1 record=03 01 00 01 01 00 00 80 3f 00 00 00 40 00 00 20 41 00 00 20 41 03 02 00 01 02 00 00 00 00 "
        "00 "
        "00 00 00 00 00 80 3f 00 00 00 40 02 03 00 00 00 bf sent=XFER_BURST_RAM 03 0c 00 00 00 30 00" },
    { "AWriteThatTheRecordRefusesIsReported",
        [](WirelessUserCalibration& f) {
            if (!f.Device(ProbeType, CalProbeName))
                return QStringLiteral("no device");
            // Saved with false before the failure is set up, to show that this call succeeds on
            // its own; the failing transfer then hits the save with true.
            const bool calibrated = f.mInterface->SaveUserCalibration(false);
            f.mDevice->FailCommand(OrvikBLEProtocol::XFER_BURST_RAM, 2);
            LogCapture log;
            const bool written = f.mInterface->SaveUserCalibration(true);
            return QStringLiteral("calibrated=%1 written=%2 log=%3")
                .arg(calibrated)
                .arg(written)
                .arg(log.Lines().filter(QStringLiteral("non-volatile")).join(','));
        },
        "calibrated=1 written=0 log=Failed to transfer user calibration data to the non-volatile "
        "storage" },
};

// The case name becomes part of the test name, so it must be unique within its table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Records, WirelessUserCalibration, ::testing::ValuesIn(RecordCases),
    [](const ::testing::TestParamInfo<UserCalibrationCase>& info) { return std::string(info.param.mName); });

// Fixed-point values of the sensor bus (16 fraction bits), little-endian.
QByteArray FixedPoint(const QVector<double>& values)
{
    QByteArray bytes;
    for (double value : values) {
        char word[4];
        // Scaling by 65536 turns -1.5 into -98304, stored as 00 80 fe ff. Values must lie from
        // -32768 to just below 32768 to fit the 32 bits.
        qToLittleEndian<qint32>(qint32(value * 65536.0), word);
        bytes.append(word, 4);
    }
    return bytes;
}

// Counts from 1, so none of the short blocks used here holds a zero that could pass for a byte
// never filled in.
QByteArray Counting(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(i + 1));
    return bytes;
}

const UserCalibrationCase SensorBusCases[] = {
    { "APortSensorsFactoryPointsAreAppliedOnConnection",
        [](WirelessUserCalibration& f) {
            // Set before Device(), since the points are fetched during the connection. The four
            // values are r1, s1, r2, s2, and 4 x 4 bytes give the count 10 00 in the command.
            f.mSpiAnswers[0xCB] = FixedPoint({ -1.5, 0.0, 2.25, 100.0 });
            if (!f.Device(1024, CalibrationPortsName, PortFactoryProbeId))
                return QStringLiteral("no device");
            QStringList factory;
            for (QByteArray written : f.mSpiWritten) {
                // Keeps the factory query alone; mSpiWritten also holds the other transfers of the
                // connection.
                if (written.startsWith('\xcb'))
                    factory << QString::fromLatin1(written.toHex(' '));
            }
            return QStringLiteral("points=%1 sent=%2").arg(Points(f.Measurement(1)), factory.join(','));
        },
        "points=(-1.5,0)(2.25,100) sent=cb 01 10 00" },
    { "ABlockIsReadAfterItsCommandInPiecesOfSixteen",
        [](WirelessUserCalibration& f) {
            // The command carries the size 20 as 14 00 and its transfer already reads the first 16
            // bytes. A second transfer with nothing written fetches the last 4.
            f.mSpiAnswers[0xCB] = Counting(20);
            if (!f.Device(1024, CalibrationPortsName, PortFactoryProbeId))
                return QStringLiteral("no device");
            QByteArray block(20, '\0');
            const bool read
                = f.mInterface->ReadUserCalibration(0, block.size(), reinterpret_cast<quint8*>(block.data()));
            return QStringLiteral("%1 same=%2 sent=%3").arg(read).arg(block == Counting(20)).arg(f.Sent());
        },
        "1 same=1 sent=XFER_SPI ch0 10 cb c5 14 00 | XFER_SPI ch0 04" },
    { "ABlockIsWrittenAfterItsCommand",
        [](WirelessUserCalibration& f) {
            if (!f.Device(1024, CalibrationPortsName, PortFactoryProbeId))
                return QStringLiteral("no device");
            // 18 bytes do not fit in one piece: the command goes first with the size 12 00, then
            // 16 bytes, then 2.
            const QByteArray block = Counting(18);
            const bool written = f.mInterface->WriteUserCalibration(
                0, block.size(), reinterpret_cast<const quint8*>(block.constData()));
            return QStringLiteral("%1 sent=%2").arg(written).arg(f.Sent());
        },
        "1 sent=XFER_SPI ch0 00 c3 c5 12 00 | XFER_SPI ch0 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f "
        "10 | "
        "XFER_SPI ch0 00 11 12" },
    { "RawSensorBytesGoWithoutACommand",
        [](WirelessUserCalibration& f) {
            f.mSpiAnswers[0x36] = FloatRecord({ 2.5f });
            if (!f.Device(1024, CalibrationPortsName, PortFactoryProbeId))
                return QStringLiteral("no device");
            const quint8 query = 0x36;
            quint8 answer[4] = {};
            // The order matters, as the written byte selects the answer which the read then
            // collects. The read sends no byte of its own, hence the bare 04.
            const bool done
                = f.mInterface->WriteSensorData(0, 1, &query) && f.mInterface->ReadSensorData(0, 4, answer);
            return QStringLiteral("%1 sent=%2").arg(done).arg(f.Sent());
        },
        "1 sent=XFER_SPI ch0 00 36 | XFER_SPI ch0 04" },
    { "ARangeCodeOfTwoBytesIsReadLittleEndian",
        [](WirelessUserCalibration& f) {
            // The low byte comes first, so 34 12 reads as 0x1234; the other order would give
            // 0x3412.
            f.mSpiAnswers[0x40] = QByteArray::fromHex("3412");
            if (!f.Device(1024, CalibrationPortsName, PortFactoryProbeId))
                return QStringLiteral("no device");
            const int code = f.mInterface->ReadSensorRangeCode(f.SensorOn(f.mInterface, 0));
            return QStringLiteral("code=0x%1 sent=%2").arg(code, 0, 16).arg(f.Sent());
        },
        "code=0x1234 sent=XFER_SPI ch0 02 40" },
    { "TheStoredOffsetBecomesTheConstantOfAPlacedSensor",
        [](WirelessUserCalibration& f) {
            // A power of two, held exactly in binary, so the text printed at the end has no
            // rounding in it.
            const double offset = 0.0625;
            char bytes[8];
            quint64 bits = 0;
            std::memcpy(&bits, &offset, sizeof bits);
            // Going through the integer bits gives the same byte order in the record on any host.
            qToLittleEndian<quint64>(bits, bytes);
            // Holds bytes by reference, which is enough because Device() runs it before returning.
            const auto store = [&bytes](SimulatedWirelessSensor& device) {
                device.SetNvr(28, QByteArray(bytes, 8));
                device.ClearCommands();
            };
            if (!f.Device(ProbeType, CalProbeName, 2033, store))
                return QStringLiteral("no device");
            return QStringLiteral("constant=%1").arg(f.Measurement(5)->GetMacro()->GetValue());
        },
        "constant=0.0625" },
};

INSTANTIATE_TEST_SUITE_P(SensorBus, WirelessUserCalibration, ::testing::ValuesIn(SensorBusCases),
    [](const ::testing::TestParamInfo<UserCalibrationCase>& info) { return std::string(info.param.mName); });

// A fixture of its own for tests that run once and have no parameter; they use Device() and the
// other helpers but must not call GetParam().
class WirelessUserCalibrationRestore : public WirelessUserCalibration
{
};

TEST_F(WirelessUserCalibrationRestore, AChannelsCalibrationSurvivesAPowerCycleAndComesBackEqual)
{
    ASSERT_NE(Device(ProbeType, CalProbeName), nullptr);
    ASSERT_TRUE(mInterface->SetRange(0, 1));
    // The numbers used here are exact in 32-bit floats, so they come back from the record
    // unchanged and can be compared for equality.
    Measurement(1)->SetCalibrationPoint1(0.25, -3.0);
    Measurement(1)->SetCalibrationPoint2(7.5, 12.125);
    Measurement(2)->SetCalibrationPoint2(3.0, 6.5);
    Measurement(3)->SetZeroOffset(0.375);
    const QString level = Points(Measurement(1));
    const QString depth = Points(Measurement(2));
    ASSERT_TRUE(mInterface->SaveCalibrationInformation());
    // Record 20 holds the range index, here 1, apart from the points in record 12.
    EXPECT_EQ(mDevice->Nvr(20).toHex(), QByteArray("01"));

    mDevice->PowerCycle();
    mInterface->SetRange(0, 0);
    // Other values are put in on purpose, so that the old ones can come back only from the device.
    Measurement(1)->SetCalibrationPoint1(1.0, 1.0);
    Measurement(2)->SetCalibrationPoint2(1.0, 1.0);
    Measurement(3)->SetZeroOffset(0.0);
    ASSERT_TRUE(mInterface->RestoreCalibrationInformation());
    EXPECT_EQ(mInterface->GetCurrentRangeIndex(0), 1);
    EXPECT_EQ(Points(Measurement(1)), level);
    EXPECT_EQ(Points(Measurement(2)), depth);
    EXPECT_EQ(Measurement(3)->GetZeroOffset(), 0.375);

    // Points made in the other range do not hold in this one.
    mInterface->SetRange(0, 0);
    // The record still holds the points made in range 1. In range 0 the restore succeeds but
    // leaves the default points, while the offset counts in both ranges.
    ASSERT_TRUE(mInterface->RestoreChannelUserCalibration(0));
    EXPECT_EQ(Points(Measurement(1)), QStringLiteral("(0,0)(10,10)"));
    EXPECT_EQ(Measurement(3)->GetZeroOffset(), 0.375);
}

TEST_F(WirelessUserCalibrationRestore, AProbePlacedAgainAfterAReconnectionTakesItsCalibrationFromTheDevice)
{
    ASSERT_NE(Device(ProbeType, CalProbeName), nullptr);
    ASSERT_TRUE(mInterface->SetRange(0, 1));
    Measurement(1)->SetCalibrationPoint1(0.25, -3.0);
    Measurement(3)->SetZeroOffset(0.375);
    const QString level = Points(Measurement(1));
    ASSERT_TRUE(mInterface->SaveCalibrationInformation());
    // Changed after the save, so the device keeps the earlier values and the interface has
    // different ones when the connection ends.
    mInterface->SetRange(0, 0);
    Measurement(1)->SetCalibrationPoint1(1.0, 1.0);
    Measurement(3)->SetZeroOffset(0.0);

    mInterface->ConnectToHardware(QString());
    mDevice->PowerCycle();
    // Cleared before connecting again, so the commands compared below are those of the new
    // connection alone.
    mDevice->ClearCommands();
    ASSERT_TRUE(mInterface->ConnectToHardware(CalProbeName));
    SettleDevices();
    // The test makes no restore call itself: connecting and this poll must bring back the range,
    // the points and the offset.
    mInterface->PollForConnections();
    ASSERT_NE(Measurement(1), nullptr);
    EXPECT_EQ(Points(Measurement(1)), level);
    EXPECT_EQ(Measurement(3)->GetZeroOffset(), 0.375);
    EXPECT_EQ(mInterface->GetCurrentRangeIndex(0), 1);
    // 14 is record 20 in hex, read as one byte. Index 1 goes out as code 02, since this type
    // receives the index plus one.
    EXPECT_EQ(CommandsOf(*mDevice, { QStringLiteral("READ_NVR 14"), QStringLiteral("SET_RANGE") }),
        (QStringList { "READ_NVR 14 00 01", "SET_RANGE ch0 02", "SET_RANGE ch0 02" }))
        << "the stored range, then the range of the placed sensor";
}

// Refuses the removal of one measurement, as a listener that still shows it does.
class IseInUse : public ZEventHandlerHost
{
public:
    IseInUse(OrvikHardware& hub, int id)
        : mId(id)
    {
        hub.OnMeasurementRemoveQuery.AddHandler(ZTwoArgDelegate(this, &IseInUse::OnQuery));
    }
    // Changes the answer for its own id and leaves it as it stands for other measurements.
    void OnQuery(Korvel::IKorvel&, Korvel::MeasurementQueryEventArgs& arguments)
    {
        if (arguments.mMeasurement->GetID() == mId)
            arguments.mAllowed = false;
    }

private:
    int mId;
};

TEST_F(WirelessUserCalibrationRestore, TheShownIseMeasurementIsStoredAndShownAgain)
{
    ASSERT_NE(Device(IseType, QStringLiteral("NimboPh 100-026")), nullptr);
    OrvikSensor* sensor = SensorOn(mInterface, 0);
    // Lists the visible ones among the three measurements, so one text shows both which is
    // displayed and that the others are not.
    const auto shown = [sensor] {
        QStringList ids;
        for (int id : { 10, 11, 12 }) {
            if (sensor->FindMeasurementById(id)->IsVisible())
                ids << QString::number(id);
        }
        return ids.join(',');
    };
    ASSERT_EQ(shown(), QStringLiteral("10"));
    ASSERT_TRUE(sensor->ConfigureMeasurement(10, false, false, false, false));
    ASSERT_TRUE(sensor->ConfigureMeasurement(11, true, true, false, false));
    EXPECT_TRUE(mInterface->WriteIseMeasurementId());
    // 1d is record 29 and 0b is measurement 11, the one made visible just before.
    EXPECT_EQ(CommandsOf(*mDevice, { QStringLiteral("WRITE_NVR") }), QStringList { "WRITE_NVR 1d 00 0b" });

    mDevice->SetNvr(29, QByteArray::fromHex("0c"));
    // Created before the restore, which hides measurement 11 and has to ask whether it may be
    // removed. Measurement 10 is not protected, so the two differ in the checks below.
    IseInUse inUse(Hub(), 11);
    EXPECT_TRUE(mInterface->RestoreCalibrationInformation());
    EXPECT_EQ(shown(), QStringLiteral("12"));
    EXPECT_TRUE(sensor->FindMeasurementById(11)->IsNotSuppressed()) << "hidden, its data still taken";
    EXPECT_FALSE(sensor->FindMeasurementById(10)->IsNotSuppressed());
    // 63 is 99 in hex, and the sensor has no measurement with that id. The restore still returns
    // true.
    mDevice->SetNvr(29, QByteArray::fromHex("63"));
    EXPECT_TRUE(mInterface->RestoreCalibrationInformation());
    EXPECT_EQ(shown(), QStringLiteral("10")) << "an id the sensor lacks shows the first";
}

} // namespace
