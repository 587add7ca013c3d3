/*
 * Reads sensor data sheets through TolvaneDevice from a simulated sensor and checks the element
 * filled, the requests sent and the timing of repeated tries. Prepare builds one good sensor;
 * tests plug it in, or a spoiled copy, and call ReadSensorDatasheet. A read is made of two
 * requests, an eight-byte header and then the rest, and a failure in either, or in the content,
 * costs one of five tries.
 */
#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SensorDatasheetTest : public SimulatedDeviceFixture<TolvaneDevice, SimulatedSensorBusInterface>
{
protected:
    void Prepare() override
    {
        QDomElement sensor = mDocument.createElement("Sensor");
        sensor.setAttribute("ID", "9001");
        sensor.setAttribute("Name", "Test Probe");
        QDomElement measurement = mDocument.createElement("Measurement");
        measurement.setAttribute("ID", "1");
        measurement.setAttribute("Type", "Direct");
        sensor.appendChild(measurement);
        // Kept as a member so that tests can copy and spoil it; nothing is plugged in until
        // SetSensor is called.
        mSensor = SimulatedSensor::FromDatasheet(9001, sensor);
    }

    // The request times, relative to the first, of the header reads.
    QList<qint64> HeaderReadTimes() const
    {
        QList<qint64> times;
        for (const auto& request : mSimulated->Requests()) {
            // The value is the offset into the sensor's record: 0 for the header, 8 for the sheet,
            // so only header reads are taken and each stands for one try.
            if (request.mRequest == 1 && request.mValue == 0)
                times.append(request.mTimeMs);
        }
        for (qint64& time : times)
            time -= times.isEmpty() ? 0 : mStart;
        return times;
    }

    TestClock mClock;
    // Clock reading taken by a test just before its call; HeaderReadTimes subtracts it, so it must
    // be set before that is used.
    qint64 mStart = 0;
    QDomDocument mDocument;
    SimulatedSensor mSensor;
};

TEST_F(SensorDatasheetTest, TheElementIsFilledFromTheSensorsRecord)
{
    mSimulated->SetSensor(1, mSensor);
    QDomElement element = mDocument.createElement("Sensor");
    ASSERT_TRUE(mDevice.ReadSensorDatasheet(1, element));
    EXPECT_EQ(element.attribute("ID"), "9001");
    EXPECT_EQ(element.attribute("Name"), "Test Probe");
    EXPECT_EQ(element.firstChildElement("Measurement").attribute("Type"), "Direct");
    // The sheet begins right after the eight header bytes, and its length is asked for in one
    // request.
    EXPECT_EQ(mSimulated->RequestTexts(),
        QStringList({ "IN 1 v=0x0000 i=0x0001 len=8",
            QStringLiteral("IN 1 v=0x0008 i=0x0001 len=%1").arg(mSensor.mDatasheet.size()) }));

    // The universal interface reads the same blocks.
    auto universal = std::make_shared<SimulatedSensorBusInterface>(Maker(), 12);
    universal->SetSensor(0, mSensor);
    auto driver = Attach(universal);
    RQ940Device device;
    device.SetUsbDriver(driver.get());
    quint8 header[8] = {};
    ASSERT_TRUE(device.ReadDatasheetBlock(0, header, 8));
    // The other device class gets the same first eight bytes, so both agree on the header's
    // layout.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(header), 8), mSensor.Image().left(8));
}

TEST_F(SensorDatasheetTest, ABadDataSheetFailsAfterFiveTriesATenthOfASecondApart)
{
    struct BadCase
    {
        const char* name;
        std::function<void(SimulatedSensor&)> spoil;
        const char* line;
    };
    // Each case names the step that must reject it through its log line. Header takes the size in
    // two parts that are added: 5 + 4 = 9 and 8000 + 193 = 8193 both lie outside the accepted
    // range.
    const BadCase cases[] = {
        { "garbled",
            [](SimulatedSensor& s) { s.mDatasheet = QByteArray("\x01\x09garbage", 9) + QByteArray(8, 'x'); },
            "Failed to parse the sensor data sheet." },
        { "size 9", [](SimulatedSensor& s) { s.mHeader = SimulatedSensor::Header(s.mId, 1, 5, 4); },
            "Invalid DS header info" },
        { "size 8193", [](SimulatedSensor& s) { s.mHeader = SimulatedSensor::Header(s.mId, 1, 8000, 193); },
            "Invalid DS header info" },
        { "another format", [](SimulatedSensor& s) { s.mHeader = SimulatedSensor::Header(s.mId, 2, 20, 0); },
            "Invalid DS header info" },
        { "invalid id", [](SimulatedSensor& s) { s.mHeader = SimulatedSensor::Header(0xFFFF, 1, 20, 0); },
            "Read invalid sensor id: 0xffff" },
        { "shorter than its header says",
            [](SimulatedSensor& s) {
                // The header passes its check, but promises one byte more than the sensor can
                // deliver, so the second request comes up short.
                s.mHeader = SimulatedSensor::Header(s.mId, 1, s.mDatasheet.size() + 1, 0);
            },
            "Failed to read the sensor data sheet." },
    };
    for (const BadCase& c : cases) {
        // A fresh copy, so that one case's damage does not reach the next.
        SimulatedSensor sensor = mSensor;
        c.spoil(sensor);
        mSimulated->SetSensor(2, sensor);
        mSimulated->ClearRequests();
        // The clock runs on from case to case, so the start is taken again each time.
        mStart = mClock.NowMs();
        LogCapture log;
        QDomElement element = mDocument.createElement("Sensor");
        EXPECT_FALSE(mDevice.ReadSensorDatasheet(2, element)) << c.name;
        // One line per try: the reason is logged on each of the five, not just at the end.
        EXPECT_EQ(log.Lines().filter(c.line).size(), 5) << c.name;
        EXPECT_EQ(HeaderReadTimes(), QList<qint64>({ 0, 100, 200, 300, 400 })) << c.name;
        EXPECT_FALSE(element.hasAttribute("ID")) << c.name << ": a failed read leaves the element";
    }
}

TEST_F(SensorDatasheetTest, AFailedTryIsFollowedByAnother)
{
    mSimulated->SetSensor(0, mSensor);
    // Only the first two header reads are overridden, one with no bytes and one with 3 of 8; the
    // third reaches the good sensor.
    mSimulated->PushAnswers(1, 0, { QByteArray(), QByteArray(3, '\0') });
    mStart = mClock.NowMs();
    QDomElement element = mDocument.createElement("Sensor");
    LogCapture log;
    ASSERT_TRUE(mDevice.ReadSensorDatasheet(0, element));
    // Success on the third try ends the loop, so there is no read at 300.
    EXPECT_EQ(HeaderReadTimes(), QList<qint64>({ 0, 100, 200 }));
    EXPECT_EQ(log.Lines().filter("Failed to read the sensor id and data sheet size.").size(), 2);
}

} // namespace
