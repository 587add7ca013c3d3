/*
 * Checks the arithmetic behind sensor-bus triggers without an interface: rounding of fast periods,
 * splitting of the 512-sample window, the armed block and the readout after a trigger. The fixture
 * builds a sensor from the catalog or from inline XML and leaves the trigger times and conditions
 * to the test. The readout talks to a scripted link that supplies the end index and records the
 * commands, so a test can compare the exact request bytes and the length asked for.
 */
#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/sensorbus/SensorBusPeriods.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <QDomDocument>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(SensorBusPeriodTable, FastRequestsTakeTheFirstPeriodAtLeastAsLong)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0.00042 rises to 0.0005, and a period already in the table stays. Zero and negative requests
    // end at the shortest period, 1e-6; requests above 0.1, and NaN, end at 0.1.
    const std::pair<double, double> cases[]
        = { { 3.3e-6, 4e-6 }, { 4e-6, 4e-6 }, { 1e-6, 1e-6 }, { 0.0, 1e-6 }, { -1.0, 1e-6 },
              { 0.00042, 0.0005 }, { 0.03, 0.04 }, { 0.1, 0.1 }, { 0.2, 0.1 }, { 1e300, 0.1 }, { nan, 0.1 } };
    for (const auto& [period, rounded] : cases)
        EXPECT_NEAR(SensorBusPeriods::RoundFastPeriod(period), rounded, 1e-15) << period;
}

TEST(SensorBusCaptureWindow, AtMost512SamplesWithThePreTriggerFirst)
{
    struct Case
    {
        double pre, post;
        int expectedPre, expectedPost;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // At 1 ms a sample, 0.3 s before and after would be 300 + 300, so the post-trigger part is cut
    // to 512 - 300 = 212. Negative and NaN times count as 0, and 1e300 is held at 512.
    const Case cases[] = { { 0.6, 0.1, 512, 0 }, { 0.3, 0.3, 300, 212 }, { 0.1, 0.2, 100, 200 },
        { 0.0, 0.9, 0, 512 }, { -1.0, nan, 0, 0 }, { 1e300, 1e300, 512, 0 } };
    for (const Case& c : cases) {
        // Starting at -1, which no case expects, shows a count that was left unset.
        int pre = -1;
        int post = -1;
        SensorBusTrigger::CaptureCounts(c.pre, c.post, 0.001, pre, post);
        EXPECT_EQ(pre, c.expectedPre) << c.pre << " " << c.post;
        EXPECT_EQ(post, c.expectedPost) << c.pre << " " << c.post;
    }
}

// A sensor built from a datasheet element, outside any interface.
class SensorBusTriggerBlock : public StarterCatalogFixture
{
protected:
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    void Build(int sensorId)
    {
        QDomElement element;
        ASSERT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element));
        mSensor.BuildFromDatasheet(element);
    }
    void Build(const QString& xml)
    {
        ASSERT_TRUE(mDocument.setContent(xml));
        mSensor.BuildFromDatasheet(mDocument.documentElement());
    }

    QDomDocument mDocument;
    OrvikSensor mSensor;
    OrvikTriggerState mTrigger;
};

TEST_F(SensorBusTriggerBlock, LevelsConditionsAndWindowsOfTheArmedBlock)
{
    Build(130);
    OrvikMeasurement* raw = mSensor.FindMeasurementById(0);
    ASSERT_NE(raw, nullptr);
    struct Case
    {
        const char* name;
        int condition;
        double level, slope, offset, period;
        bool armed;
        int expectedLevel;
        int flags;
    };
    // The level goes to raw units as level * slope + offset: 10 * 2 + 1 = 21, and with slope -2 it
    // is -19. A negative slope also swaps the edge, since a rising value is then a falling raw
    // reading. Levels outside the signed 16-bit field stop at its ends.
    const Case cases[] = {
        { "rising", 2, 10.0, 2.0, 1.0, 0.001, true, 21, 0x30 },
        { "falling", 3, 10.0, 2.0, 1.0, 0.001, true, 21, 0x10 },
        { "any change", 1, 10.0, 2.0, 1.0, 0.001, true, 21, 0x90 },
        { "a negative slope makes rising falling", 2, 10.0, -2.0, 1.0, 0.001, true, -19, 0x10 },
        { "a negative slope makes falling rising", 3, 10.0, -2.0, 1.0, 0.001, true, -19, 0x30 },
        { "a level above the field", 2, 1e9, 1.0, 0.0, 0.001, true, 32767, 0x30 },
        { "a level below the field", 2, -1e9, 1.0, 0.0, 0.001, true, -32768, 0x30 },
        { "no period", 2, 10.0, 1.0, 0.0, 0.0, false, 0, 0 },
    };
    mTrigger.mPreTriggerTime = 0.3;
    mTrigger.mPostTriggerTime = 0.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTrigger.mTriggerCondition = c.condition;
        mTrigger.mTriggerLevel = c.level;
        LogCapture log;
        SensorBusTrigger::Block block;
        EXPECT_EQ(SensorBusTrigger::BuildArmed(mTrigger, mSensor, c.period, c.slope, c.offset, raw, block),
            c.armed);
        EXPECT_EQ(block.mLevel, c.expectedLevel);
        EXPECT_EQ(block.mFlags, c.flags);
        EXPECT_EQ(block.mPre, c.armed ? 300 : 0);
        EXPECT_EQ(block.mPost, c.armed ? 212 : 0);
        EXPECT_EQ(log.Contains(QStringLiteral("stays disarmed")), !c.armed);
    }
    // Even after a refusal the block can be encoded, and its ten bytes are fixed.
    SensorBusTrigger::Block block;
    EXPECT_FALSE(SensorBusTrigger::BuildArmed(mTrigger, mSensor, 0.001, 1.0, 0.0, nullptr, block))
        << "a measurement that is none of the sensor's raw values";
    quint8 bytes[SensorBusTrigger::BlockBytes];
    block.Encode(bytes);
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char*>(bytes), 10), QByteArray::fromHex("000000000000ffff0000"));
}

// Answers the readout as scripted and records what it was asked.
class ScriptedPortLink : public SensorBusTrigger::Link
{
public:
    // The count is raised before the comparison, so the first stop already returns true.
    bool StopStreams() override { return ++mStops > 0; }
    bool SendCommand(int command, const quint8* data, int length) override
    {
        // The command number is recorded in decimal and its data in hex.
        mCommands.append(QStringLiteral("%1 %2").arg(command).arg(
            QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(data), length).toHex())));
        return true;
    }
    bool ReadReply(int, quint8* buffer, int length, int& received) override
    {
        // The end index sits little-endian at bytes 6 to 9, so a reply needs at least 10 bytes to
        // carry it.
        QByteArray reply(12, '\0');
        qToLittleEndian<qint32>(mEndIndex, reply.data() + 6);
        received = std::min(length, mReplyBytes);
        std::memcpy(buffer, reply.constData(), size_t(std::min(received, 12)));
        return true;
    }
    bool ReadCapture(quint8* buffer, int length, int& received) override
    {
        mCaptureLength = length;
        std::memset(buffer, 0, size_t(length));
        // A device that claims more than it could have sent.
        received = length + mExtraClaimed;
        return true;
    }

    int mStops = 0;
    QStringList mCommands;
    qint32 mEndIndex = 1000;
    int mReplyBytes = 12;
    int mCaptureLength = -1;
    int mExtraClaimed = 0;
};

TEST_F(SensorBusTriggerBlock, TheReadoutKeepsItsRequestWithinSixteenBitsAndItsCountWithinWhatWasRead)
{
    // One raw field of 100 bytes a sample.
    Build(QStringLiteral(
        "<Sensor ID=\"9001\" DefaultRate=\"1000Hz\" MaxRate=\"1000Hz\">"
        "<Measurement ID=\"0\" Type=\"RawDigital\" DataSize=\"100\" Visible=\"1\"/></Sensor>"));
    ASSERT_EQ(mSensor.GetFrameSize(), 100);
    mSensor.SetSamplePeriods(0.001);
    mTrigger.mPreTriggerTime = 0.3;
    mTrigger.mPostTriggerTime = 0.3;
    ScriptedPortLink link;
    link.mExtraClaimed = 5000;
    ASSERT_TRUE(SensorBusTrigger::ReadCapture(link, mTrigger, mSensor));
    EXPECT_TRUE(mTrigger.mTriggerFound);
    EXPECT_EQ(link.mStops, 1);
    // 327 samples of 100 bytes fit a signed 16-bit count.
    EXPECT_EQ(link.mCaptureLength, 32700);
    // Both 16-bit values are little-endian: 0x8044 is -32700 and 0x7FBC is 32700. The 300 + 212
    // samples wanted would take 51200 bytes; 328 samples would already be 32800, above 32767.
    EXPECT_EQ(link.mCommands, QStringList { QStringLiteral("12 4480bc7f") });
    // The end index 1000 less 300 samples puts the trigger at 0.7 s.
    EXPECT_NEAR(mTrigger.mTriggerTime, 0.001 * (1000 - 300), 1e-12);
    EXPECT_TRUE(mSensor.IsFrameDataReceived());
}

TEST_F(SensorBusTriggerBlock, AShortIndexReplyOrAnEndBeyondTheCounterIsHandled)
{
    Build(130);
    mSensor.SetSamplePeriods(0.001);
    mTrigger.mPostTriggerTime = 0.01;
    ScriptedPortLink shortReply;
    // Nine bytes cut off the last byte of the index, so the readout gives up before it sends a
    // command.
    shortReply.mReplyBytes = 9;
    LogCapture log;
    EXPECT_FALSE(SensorBusTrigger::ReadCapture(shortReply, mTrigger, mSensor));
    EXPECT_TRUE(log.Contains(QStringLiteral("sample index did not read")));
    EXPECT_TRUE(shortReply.mCommands.isEmpty());

    ScriptedPortLink lowEnd;
    // The end is already the lowest index, so stepping back by the 512 pre-trigger samples would
    // overflow without the clamp.
    lowEnd.mEndIndex = std::numeric_limits<qint32>::min();
    mTrigger.mPreTriggerTime = 1e300;
    ASSERT_TRUE(SensorBusTrigger::ReadCapture(lowEnd, mTrigger, mSensor));
    // Clamped to the counter's range, then moved on by the 512 samples decoded.
    EXPECT_EQ(mSensor.GetSampleCount(), std::numeric_limits<qint32>::min() + 512);
    // The pre-trigger time of 1e300 s is held at 512 samples, two bytes each.
    EXPECT_EQ(lowEnd.mCaptureLength, 512 * 2);
}

} // namespace
