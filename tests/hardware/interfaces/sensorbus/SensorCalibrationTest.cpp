// Calibrations of sensors on the simulated sensor-bus interface: the calibration block in the sensor's
// memory read when the sensor is placed and written when a record is copied into a slot, the hub's
// polynomial-calibration event, YSI points, the ODO probes' cap coefficients and command frames, and an
// equation measurement streamed from the interface.
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikPolynomialCalSet.h"
#include "hardware/manager/events/PolynomialCalibrationChangedEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/interfaces/sensorbus/SensorBusInterfaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/RunListener.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

// An id with its own datasheet, so the tests decide which measurements and calibrations the sensor
// has.
constexpr int CalibratedSensorId = 9602;
constexpr int OdoProbeId = 236;
// The memory area the calibration block is read from at placement and written to by slot changes.
constexpr int SensorCalibrationArea = 197;
// 1024, or 0x0400, which appears in the blocks below as the little-endian bytes 00 04.
constexpr int32_t Volt = 4 * 256;

// A block from zero bytes with the hex runs written at their offsets. Slot i starts at 8 + 112 i: units
// at +0 and +2, the coefficient count at +4, coefficients at +8, the time at +72, the name at +80.
QByteArray BlockOf(const QVector<QPair<int, const char*>>& runs)
{
    QByteArray block(488, '\0');
    // These four bytes mark a valid block; a block without them is ignored when read.
    block.replace(0, 4, QByteArray::fromHex("c574e801"));
    for (const auto& run : runs) {
        const QByteArray bytes = QByteArray::fromHex(run.second);
        // Each run replaces as many bytes as it holds, so the block stays 488 bytes long as long
        // as a run ends inside it. A later run wins where two overlap.
        block.replace(run.first, bytes.size(), bytes);
    }
    return block;
}

// Slot 2: volts over volts, 2.5 - x, 2024-03-05T14:30:15Z, "pH 7".
const QVector<QPair<int, const char*>> SlotTwoRuns = { { 232, "000400040200" },
    { 240, "0000000000000440000000000000f0bf" }, { 304, "d8b0050f8e010000" }, { 312, "7000480020003700" } };

// The block the sensor comes up with: slot 0 counts 9 coefficients and slot 1 none (both skipped),
// slot 2 as above, slot 3 a name of 16 units without terminator, a byte-order mark first.
QByteArray PlacedBlock()
{
    QVector<QPair<int, const char*>> runs = SlotTwoRuns;
    // Offset 12 is slot 0's count (8 + 4). Slot 3 starts at 8 + 3 * 112 = 344, which puts its
    // count at 348, its single coefficient 1.0 at 352 and its name at 424. Sixteen units of two
    // bytes fill the name up to 456, the very end of the slot, so there is no room for a
    // terminator.
    runs += { { 12, "0900" }, { 348, "0100" }, { 352, "000000000000f03f" },
        { 424, "fffe420043004400450046004700480049004a004b004c004d004e004f005000" } };
    return BlockOf(runs);
}

QDateTime CalibrationTime()
{
    // The same moment as the eight bytes at offset 304: 1709649015000 milliseconds since 1970,
    // stored little-endian.
    return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15), Qt::UTC);
}

// The hub's polynomial-calibration events as "kind id other".
class CalibrationEvents : public ZEventHandlerHost
{
public:
    explicit CalibrationEvents(OrvikHardware& hub)
    {
        hub.OnPolynomialCalibrationChanged.AddHandler(ZTwoArgDelegate(this, &CalibrationEvents::OnChanged));
    }
    // Returns the lines gathered so far and empties the list, so the next call sees just what came
    // after.
    QStringList Take() { return std::exchange(mLines, {}); }

private:
    void OnChanged(Korvel::IKorvel&, Korvel::PolynomialCalibrationChangedEventArgs& arguments)
    {
        // For a copy into a slot the other index is the slot: "5 10 1" is record 10 copied into
        // slot 1.
        mLines << QStringLiteral("%1 %2 %3")
                      .arg(arguments.mChange)
                      .arg(arguments.mIndex)
                      .arg(arguments.mOtherIndex);
        mCalibration = arguments.mCalibration;
    }

public:
    QStringList mLines;
    Korvel::ICalibration* mCalibration = nullptr;
};

} // namespace

// Puts sensors with inline datasheets on a simulated interface, so that each test can choose the
// measurements and the calibration memory. A placement builds a new simulated device and interface
// object, and mSimulated and mInterface then refer to the latest one. A test that places a second
// sensor therefore reads the second device's memory and writes from then on.
class SensorCalibration : public SensorBusInterface
{
protected:
    // A sensor of its own datasheet on port 1 of a type-3 interface, placed by a connection poll, with
    // the block in its calibration memory.
    OrvikSensor* Place(int id, const QString& measurements, const QByteArray& block = QByteArray())
    {
        // The document is kept in mSheets so that the datasheet's elements outlive this call.
        QDomDocument& document = mSheets.emplace_back();
        EXPECT_TRUE(document.setContent(
            QStringLiteral("<Sensor ID=\"%1\" Name=\"Own\" DefaultRate=\"100Hz\">%2</Sensor>")
                .arg(id)
                .arg(measurements)));
        // The device has to exist before a sensor can be set on it, and it comes without the
        // earlier sensor's memory or writes.
        Simulate();
        mSimulated->SetSensor(1, SimulatedSensor::FromDatasheet(id, document.documentElement()));
        // The memory must be filled before the connection poll, because placing the sensor is what
        // reads the block.
        if (!block.isEmpty())
            mSimulated->SetSensorMemory(1, SensorCalibrationArea, block);
        Connect();
        mInterface->PollForConnections();
        // Null when the poll placed no sensor, which is why callers assert on the result.
        return SensorOn(1);
    }
    OrvikSensor* PlaceCalibrated(const QByteArray& block)
    {
        // Measurement 1 is the raw reading and has no calibration of its own; measurement 2
        // converts it and carries the polynomial records.
        return Place(CalibratedSensorId,
            QStringLiteral(
                "<Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"2\" UnitType=\"V\" Visible=\"1\"/>"
                "<Measurement ID=\"2\" Type=\"LinearConv\" Inputs=\"1\" Params=\"1,0\" UnitType=\"V\" "
                "UserCalType=\"Polynomial:1\" Visible=\"1\"/>"),
            block);
    }
    OrvikSensor* PlaceOdoProbe()
    {
        // The YSI calibration is on the raw measurement itself here, so the tests work with
        // measurement 1.
        return Place(OdoProbeId,
            QStringLiteral("<Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"2\" UserCalType=\"Ysi:1\" "
                           "Visible=\"1\"/>"));
    }

    std::vector<QDomDocument> mSheets;
};

TEST_F(SensorCalibration, APlacedSensorComesUpWithTheRecordsOfItsBlock)
{
    // Slots 0 and 1 hold counts that are not accepted and slots 2 and 3 valid ones, so one
    // placement covers both outcomes.
    OrvikSensor* sensor = PlaceCalibrated(PlacedBlock());
    ASSERT_NE(sensor, nullptr);
    OrvikMeasurement* measurement = sensor->FindMeasurementById(2);
    const OrvikPolynomialCalSet* set = measurement->GetMacro()->GetCalibrationSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetIds(), (QList<int32_t> { 2, 3 })) << "counts of 9 and 0 leave their slots empty";
    const OrvikPolynomialCalRecord* two = set->Find(2);
    EXPECT_EQ(two->mName, QStringLiteral("pH 7"));
    // Coefficients are stored lowest power first: 2.5 and -1 stand for 2.5 - x.
    EXPECT_EQ(two->mCoefficients, (QVector<double> { 2.5, -1 }));
    EXPECT_EQ(two->mIndUnits, Volt);
    EXPECT_EQ(two->mDepUnits, Volt);
    EXPECT_EQ(two->mDateTime, CalibrationTime());
    EXPECT_EQ(set->Find(3)->mName, QChar(0xFEFF) + QStringLiteral("BCDEFGHIJKLMNOP"))
        << "16 units without terminator, each kept as it is";

    Korvel::ICalibration* calibration = measurement->GetCalibration();
    EXPECT_EQ(calibration->GetCalibrationKinds(), 48);
    QVector<int32_t> ids;
    // All four slots are listed, filled or not, while the user records are a separate list that is
    // still empty.
    EXPECT_EQ(calibration->GetSensorSlotIds(ids), 4);
    EXPECT_EQ(ids, (QVector<int32_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(calibration->GetUserRecordIds(ids), 0);
    // An empty slot has no stored name, so its name is made from the hub's pattern and the slot
    // number. Id 7 is neither a slot nor a record and gets no name.
    mHub->SetInputNamePattern(QStringLiteral("Slot %1"));
    QString name;
    EXPECT_TRUE(calibration->GetRecordName(1, name));
    EXPECT_EQ(name, QStringLiteral("Slot 1")) << "an empty slot";
    EXPECT_FALSE(calibration->GetRecordName(7, name));
    EXPECT_EQ(calibration->GetCalibrationKinds(), 48);
    EXPECT_EQ(sensor->FindMeasurementById(1)->GetCalibrationKinds(), 0);

    // A block without the mark changes nothing and reads as success.
    mSimulated->SetSensorMemory(1, SensorCalibrationArea, QByteArray(488, '\x11'));
    // The ids staying at 2 and 3 shows that the records already held are not cleared before the
    // block is checked.
    EXPECT_TRUE(measurement->ReadCalibrationFromSensor());
    EXPECT_EQ(set->GetIds(), (QList<int32_t> { 2, 3 }));
}

TEST_F(SensorCalibration, RecordChangesAreAnnouncedAndACopyIntoASlotWritesTheBlock)
{
    OrvikSensor* sensor = PlaceCalibrated(BlockOf(SlotTwoRuns));
    ASSERT_NE(sensor, nullptr);
    OrvikMeasurement* measurement = sensor->FindMeasurementById(2);
    // Subscribed after the placement, so the list starts with the changes made below.
    CalibrationEvents events(*mHub);
    const QDateTime fitted(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);

    // An id of -1 asks for a free one. The first is 10, clear of the slot ids 0 to 3.
    EXPECT_EQ(
        measurement->AddCalibrationRecord(QStringLiteral("Fit"), { 1, 0.5 }, Volt, Volt, fitted, true, -1),
        10);
    EXPECT_EQ(measurement->GetActiveRecordId(), 10);
    // Record 10 is already the active one, and the list below holds a single activation event, "3
    // 10 10", for the add and this call together.
    EXPECT_TRUE(measurement->ActivateCalibrationRecord(10));
    // Renaming to the same name still succeeds and is still announced.
    EXPECT_TRUE(measurement->RenameCalibrationRecord(10, QStringLiteral("Fit")));
    EXPECT_TRUE(measurement->CopyRecordToSensorSlot(10, 1));
    EXPECT_FALSE(measurement->RemoveCalibrationRecord(2)) << "sensor slots are not removed";
    EXPECT_TRUE(measurement->RemoveCalibrationRecord(9)) << "an absent record still counts";
    // The refused removal of record 2 leaves no line, whereas removing the absent record 9 does:
    // "1 9 9".
    EXPECT_EQ(events.Take(), (QStringList { "0 10 0", "3 10 10", "2 10 10", "5 10 1", "1 9 9" }));
    EXPECT_EQ(events.mCalibration, measurement->GetCalibration());
    // Slot 1 the copy, slot 2 as the sensor had it.
    const QByteArray expected = BlockOf(SlotTwoRuns
        + QVector<QPair<int, const char*>> { { 120, "000400040200" },
            { 128, "000000000000f03f000000000000e03f" }, { 192, "0008d0d28f010000" },
            { 200, "460069007400" } });
    // Slot 1 starts at 8 + 112 = 120: coefficients 1 and 0.5 at 128, the time at 192 and "Fit" in
    // UTF-16 at 200. Comparing the whole block also shows that slot 2 survived the write.
    EXPECT_EQ(mSimulated->SensorMemory(1, SensorCalibrationArea).toHex(), expected.toHex());

    // Refused copies change nothing; a missing source empties the slot; nine coefficients write it empty.
    EXPECT_FALSE(measurement->CopyRecordToSensorSlot(-1, 1));
    // Record 2 is itself a sensor slot and so not accepted as a source; in the next call 4 is one
    // past the last slot.
    EXPECT_FALSE(measurement->CopyRecordToSensorSlot(2, 1));
    EXPECT_FALSE(measurement->CopyRecordToSensorSlot(10, 4));
    EXPECT_TRUE(events.Take().isEmpty());
    // There is no record 11, so the copy empties slot 1 and the block goes back to holding slot 2
    // alone.
    EXPECT_TRUE(measurement->CopyRecordToSensorSlot(11, 1));
    EXPECT_EQ(mSimulated->SensorMemory(1, SensorCalibrationArea).toHex(), BlockOf(SlotTwoRuns).toHex());
    // The explicit id 20 is used as given, as the ids after loading show.
    const int32_t nine = measurement->AddCalibrationRecord(
        QStringLiteral("Nine"), QVector<double>(9, 1.0), Volt, Volt, fitted, false, 20);
    EXPECT_TRUE(measurement->CopyRecordToSensorSlot(nine, 0));
    // The record in memory keeps all nine coefficients. In the block a slot has room for eight,
    // the 64 bytes between +8 and +72, so slot 0 is written as empty and the sensor's memory does
    // not change.
    EXPECT_EQ(measurement->GetMacro()->GetCalibrationSet()->Find(0)->mCoefficients.size(), 9);
    EXPECT_EQ(mSimulated->SensorMemory(1, SensorCalibrationArea).toHex(), BlockOf(SlotTwoRuns).toHex());

    // The records above 4 and the active one go with the experiment.
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Measurement"));
    EXPECT_TRUE(measurement->Save(saved));
    // A second sensor without a block starts with empty slots, so whatever it holds after loading
    // came from the saved element. Slot records 0 and 2 are not among them.
    OrvikSensor* again = PlaceCalibrated(QByteArray());
    ASSERT_NE(again, nullptr);
    OrvikMeasurement* loaded = again->FindMeasurementById(2);
    EXPECT_TRUE(loaded->Load(saved));
    EXPECT_EQ(loaded->GetMacro()->GetCalibrationSet()->GetIds(), (QList<int32_t> { 10, 20 }));
    EXPECT_EQ(loaded->GetActiveRecordId(), 10);
}

TEST_F(SensorCalibration, AnEmptiedSlotHoldsNothingAndTheRawValuesFlagIsRead)
{
    OrvikSensor* sensor = PlaceCalibrated(BlockOf(SlotTwoRuns));
    ASSERT_NE(sensor, nullptr);
    OrvikMeasurement* measurement = sensor->FindMeasurementById(2);
    const QDateTime fitted(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
    // Added without making it active; it serves as the source that fills slot 1.
    const int32_t fit
        = measurement->AddCalibrationRecord(QStringLiteral("Fit"), { 1, 0.5 }, Volt, Volt, fitted, false, -1);
    ASSERT_TRUE(measurement->CopyRecordToSensorSlot(fit, 1));
    // Created after the add and the copy, so their events do not show up in the list.
    CalibrationEvents events(*mHub);

    EXPECT_FALSE(measurement->ClearSensorSlot(4)) << "not a slot";
    EXPECT_TRUE(events.Take().isEmpty());
    EXPECT_TRUE(measurement->ClearSensorSlot(1));
    // Clearing is announced with the same kind as a copy, 5, and -1 in place of the source record.
    EXPECT_EQ(events.Take(), QStringList { "5 -1 1" });
    QVector<double> coefficients;
    EXPECT_FALSE(measurement->GetRecordCoefficients(1, coefficients));
    // The cleared slot is written back as zero bytes, which leaves slot 2 as the one filled slot.
    EXPECT_EQ(mSimulated->SensorMemory(1, SensorCalibrationArea).toHex(), BlockOf(SlotTwoRuns).toHex());

    // Disabling the calibration is what turns the raw values on, and enabling it turns them off
    // again.
    EXPECT_FALSE(measurement->UsesRawValues());
    EXPECT_TRUE(measurement->DisableCalibration());
    EXPECT_TRUE(measurement->UsesRawValues());
    EXPECT_TRUE(measurement->EnableCalibration());
    EXPECT_FALSE(measurement->UsesRawValues());
    EXPECT_FALSE(sensor->FindMeasurementById(1)->UsesRawValues()) << "no records, no raw values";
}

TEST_F(SensorCalibration, YsiPointsGoToTheProbeAsSingleBytes)
{
    OrvikSensor* probe = PlaceOdoProbe();
    ASSERT_NE(probe, nullptr);
    OrvikMeasurement* measurement = probe->FindMeasurementById(1);
    // The probe is given a record set so that both kinds of calibration are present and their
    // order of precedence shows.
    measurement->GetMacro()->SetCalibrationSet(std::make_unique<OrvikPolynomialCalSet>());
    EXPECT_EQ(measurement->GetCalibrationKinds(), 128) << "the YSI flag decides before the records";
    EXPECT_EQ(measurement->GetTwoPointMode(), 3);
    // Both start at 1, so the 100 below must have been written by the call.
    double reading = 1;
    double standard = 1;
    EXPECT_TRUE(measurement->GetCalibrationPoint2(reading, standard));
    EXPECT_EQ(reading, 100.0);
    struct Case
    {
        int mPoint;
        double mStandard;
        bool mResult;
        const char* mSent;
    };
    // Point 1 takes the standards 0 and 100, sent as 0x31 and 0x30; point 2 takes 100 alone, sent
    // as 0x32. Other standards return false and send nothing. The reading of 3.0 does not appear
    // in the bytes.
    const Case cases[] = { { 1, 50, false, "" }, { 1, 0, true, "31" }, { 1, 100, true, "30" },
        { 2, 0, false, "" }, { 2, 100, true, "32" } };
    for (const Case& c : cases) {
        // Writes pile up over the whole test, so each case looks just at those after this count.
        const int before = mSimulated->SensorWrites(1).size();
        const bool result = c.mPoint == 1 ? measurement->SetCalibrationPoint1(3.0, c.mStandard)
                                          : measurement->SetCalibrationPoint2(3.0, c.mStandard);
        EXPECT_EQ(result, c.mResult) << c.mPoint << " " << c.mStandard;
        const QList<QByteArray> writes = mSimulated->SensorWrites(1).mid(before);
        EXPECT_EQ(writes.isEmpty() ? QByteArray() : writes.first().toHex(), QByteArray(c.mSent));
    }
    // Restoring the factory calibration resets the probe with command 48.
    mSimulated->SetSensorReplyHook(1, [](const QByteArray&) { return QByteArray::fromHex("013000aa"); });
    const int before = mSimulated->SensorWrites(1).size();
    EXPECT_TRUE(measurement->RestoreFactoryCalibration());
    // The header is 0x37, a data length of 0 and command 48 as the little-endian bytes 30 00. The
    // scripted reply repeats the command as its code, which counts as success.
    EXPECT_EQ(mSimulated->SensorWrites(1).mid(before).value(0).toHex(), QByteArray("37003000"));
}

TEST_F(SensorCalibration, CapCoefficientBytesReachTheProbeAfterTheirChecks)
{
    // Sixteen coefficient bytes, the serial number (month, year, number) big-endian, and a byte that makes
    // the sum of all 21 a multiple of 256.
    auto data = [](int month, int year, int number, int checksumFix = 0) {
        QByteArray bytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        // The month takes the top 4 bits, the year the next 8 and the number the low 20. Since 20
        // bits reach 1048575, the seven-digit 1000000 still fits and gets as far as the serial
        // number check.
        const quint32 serial = quint32(month) << 28 | quint32(year) << 20 | quint32(number);
        char serialBytes[4];
        qToBigEndian<quint32>(serial, serialBytes);
        bytes.append(serialBytes, 4);
        int sum = 0;
        // A plain char may be signed; the cast adds each byte as 0 to 255.
        for (char byte : bytes)
            sum += quint8(byte);
        // The outer remainder turns 256 into 0 when the sum is already a multiple of 256. A
        // checksumFix of 1 makes the total wrong by one.
        bytes.append(char((256 - sum % 256) % 256 + checksumFix));
        return bytes;
    };
    struct Case
    {
        const char* mName;
        QByteArray mInput;
        int mError;
        const char* mSerial; // on success
        const char* mLog;
    };
    const QByteArray valid = data(12, 24, 123).toHex();
    QByteArray badDigit = valid + "0";
    // Breaks a digit inside the first 42 characters, unlike the case with a trailing z, where the
    // bad character is the 43rd and is ignored.
    badDigit[5] = 'g';
    // The input may be 21 raw bytes or their 42 hex digits. The serial text is the two-digit year,
    // one character for the month (M for 12, 0 for 0) and the six-digit number, so year 24, month
    // 12 and number 123 give 24M000123. The cases that fail the serial number check carry a
    // correct checksum, because the checksum is tested first.
    const Case cases[] = {
        { "42 hex digits", valid, 0, "24M000123", "" },
        { "raw bytes, month 0", data(0, 7, 999999), 0, "070999999", "" },
        { "43 characters, the last not hex", valid + "z", 0, "24M000123", "" },
        { "43 characters, one of the 42 not hex", badDigit, -3, "", "Invalid hex digits found." },
        { "20 raw bytes", data(1, 1, 1).left(20), -4, "",
            "Coefficient data must be 21 bytes: Attempted 20 bytes." },
        { "checksum", data(1, 1, 1, 1), -5, "", "Invalid checksum in cap coefficients" },
        { "month 13", data(13, 24, 1), -6, "", "m=13, y=24" },
        { "year 100", data(1, 100, 1), -6, "", "m=1, y=100" },
        { "a seven-digit number", data(1, 24, 1000000), -6, "", "Serial number is invalid" },
    };
    OrvikSensor* probe = PlaceOdoProbe();
    ASSERT_NE(probe, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        LogCapture log;
        const int before = mSimulated->SensorWrites(1).size();
        // 99 is no result of the call, so a success has to set the error to 0 itself.
        int error = 99;
        EXPECT_EQ(probe->SetCapCoefficients(c.mInput, &error), c.mError == 0);
        EXPECT_EQ(error, c.mError);
        if (*c.mLog)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog))) << log.Lines().join('\n').toStdString();
        const QList<QByteArray> writes = mSimulated->SensorWrites(1).mid(before);
        // The checks come before any transfer, so a refused input leaves the probe untouched.
        if (c.mError != 0) {
            EXPECT_TRUE(writes.isEmpty());
            continue;
        }
        // The single byte 0x34 goes first, followed by one frame of 16 coefficient bytes and 9
        // serial characters, 25 in all.
        ASSERT_EQ(writes.size(), 2);
        EXPECT_EQ(writes[0].toHex(), QByteArray("34"));
        ASSERT_EQ(writes[1].size(), 25);
        EXPECT_EQ(writes[1].left(16).toHex(), QByteArray("00112233445566778899aabbccddeeff"));
        EXPECT_EQ(writes[1].mid(16), QByteArray(c.mSerial));
    }
    // The data is valid here, so the error can come from nothing but the kind of sensor.
    OrvikSensor* other = PlaceCalibrated(QByteArray());
    int error = 0;
    LogCapture log;
    EXPECT_FALSE(other->SetCapCoefficients(valid, &error));
    EXPECT_EQ(error, -2);
    EXPECT_TRUE(log.Contains(QStringLiteral("Not an ODO-type sensor")));
}

TEST_F(SensorCalibration, OdoCommandFramesWriteTheHeaderAndReadTheAnswer)
{
    OrvikSensor* probe = PlaceOdoProbe();
    ASSERT_NE(probe, nullptr);
    QByteArray answer;
    // Replies just to the four-byte header that begins with 0x37; a data frame gets an empty
    // reply. The answer is captured by reference, so each case can set its own before the call.
    mSimulated->SetSensorReplyHook(1, [&answer](const QByteArray& written) {
        return written.size() == 4 && quint8(written[0]) == 0x37 ? answer : QByteArray();
    });
    struct Case
    {
        const char* mName;
        int mCommand;
        QByteArray mData;
        bool mRead;
        const char* mAnswer;
        bool mResult;
        QStringList mWrites;
        const char* mLog;
    };
    // A header is 0x37, the data length and the command, low byte first: 0x0105 with two bytes
    // gives 37 02 05 01. An answer starts with its own data length and a 16-bit code, and both
    // code 1 and the command itself mean success. For a read the buffer size is the room for the
    // answer, so the request's length is 0. A request of 33 bytes is refused before anything is
    // written.
    const Case cases[] = {
        { "a write answered with its command", 0x0105, "\x0a\x0b", false, "000501", true,
            { "37020501", "0a0b" }, "" },
        { "a read answered with success", 0x22, QByteArray(2, '\0'), true, "030100c0ffee", true,
            { "37002200" }, "" },
        { "another code", 0x22, "", false, "000700", false, { "37002200" }, "answered code 7" },
        { "too long an answer", 0x22, "", false, "210100", false, { "37002200" },
            "Response data length is too large: 33" },
        { "33 data bytes", 0x22, QByteArray(33, 'x'), false, "000100", false, {},
            "Request data length is too large: 33" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        answer = QByteArray::fromHex(c.mAnswer);
        LogCapture log;
        const int before = mSimulated->SensorWrites(1).size();
        // The call writes a read's answer into this buffer, so it works on a copy of the case's
        // data.
        QByteArray data = c.mData;
        int count = -1;
        // A count pointer makes the call a read; null makes it a write that sends the data.
        EXPECT_EQ(probe->ExecuteODOWriteCmd(c.mCommand, reinterpret_cast<uint8_t*>(data.data()), data.size(),
                      c.mRead ? &count : nullptr),
            c.mResult);
        QStringList writes;
        for (const QByteArray& write : mSimulated->SensorWrites(1).mid(before))
            writes << QString::fromLatin1(write.toHex());
        EXPECT_EQ(writes, c.mWrites);
        if (*c.mLog)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog))) << log.Lines().join('\n').toStdString();
        if (c.mRead) {
            // The answer carries three bytes, c0 ff ee, but the buffer has room for two, so the
            // last one is dropped.
            EXPECT_EQ(count, 2) << "no more than asked for";
            EXPECT_EQ(data.toHex(), QByteArray("c0ff"));
        }
    }
    // A sensor that was never placed has no interface to send through, so the call fails with a
    // log line.
    OrvikSensor unplaced;
    LogCapture log;
    EXPECT_FALSE(unplaced.ExecuteODOWriteCmd(48, nullptr, 0, nullptr));
    EXPECT_TRUE(log.Contains(QStringLiteral("ExecuteODOWriteCmd: No interface detected")));
}

TEST_F(SensorCalibration, AnEquationMeasurementStreamsItsValuesIntoTheRun)
{
    // The equation takes measurement 1 as its input, so each raw sample yields one value: raw 3
    // gives 7.
    OrvikSensor* sensor = Place(9601,
        QStringLiteral("<Measurement ID=\"1\" Type=\"RawDigital\" DataSize=\"2\" Visible=\"1\"/>"
                       "<Measurement ID=\"2\" Equation=\"[1]*2+1\" Visible=\"1\"/>"));
    ASSERT_NE(sensor, nullptr);
    sensor->SetZeroOnStart(false);
    sensor->SetSamplePeriod(0.01);
    // The equation measurement has to be periodic to give a value for each sample of the run.
    EXPECT_TRUE(sensor->FindMeasurementById(2)->MacroIsPeriodic());
    RunListener listener(*mHub);
    QVector<double> times;
    QVector<double> values;
    // The listener fills these two vectors while the run is polled, so they must stay in place
    // until sampling stops.
    listener.Follow(sensor->FindMeasurementById(2), &times, &values);
    ASSERT_EQ(Start(), 0);
    // Start has already moved the clock to the first sample period, so 200 ms at 10 ms a sample
    // give exactly 20 values.
    Run(200);
    mHub->StopSampling(true, false);
    ASSERT_EQ(values.size(), 20);
    for (int n = 0; n < values.size(); ++n) {
        // The simulated port counts its raw samples up from 0, so sample n gives 2n + 1 and a lost
        // or repeated sample would show from there on.
        EXPECT_EQ(values[n], 2.0 * n + 1.0) << n;
        // Times are compared with the first one, so the spacing is checked and not where the run
        // starts.
        EXPECT_NEAR(times[n], times[0] + n * 0.01, 1e-9) << n;
    }
    EXPECT_TRUE(listener.mErrors.isEmpty());
}
