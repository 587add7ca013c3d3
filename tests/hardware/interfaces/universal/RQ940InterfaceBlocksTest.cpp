/*
 * Hand-built stream blocks go straight into the decoder of RQ940Interface, and the tests check
 * sample counts, last values, log lines and whether the run goes on. Block frames a payload
 * encoded by Words16 or Words32, and Decode passes the bytes in with no stream thread between. The
 * decoder keeps its state from one Decode call to the next, so counts add up within a test and a
 * header can wait for its payload. Probes and scan list must be in place before the first analog
 * block, because frames are split by that list. Further tests cover scan order, rounding and the
 * trigger of a sensor bus port.
 */
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/hardware/interfaces/universal/UniversalInterfaceFixture.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A block is a four-byte header (0xC3, the type, a 16-bit little-endian length) and its payload,
// filled with zeros to a multiple of four. The length field holds the size before padding unless a
// length is passed. Five payload bytes give a length field of 5 but a block of 4 + 8 = 12 bytes.
QByteArray Block(int type, const QByteArray& payload, int length = -1)
{
    QByteArray block(4, '\0');
    block[0] = char(0xC3);
    block[1] = char(type);
    qToLittleEndian<quint16>(quint16(length < 0 ? payload.size() : length), block.data() + 2);
    block += payload;
    while (block.size() % 4 != 0)
        block += '\0';
    return block;
}

// Little-endian words of the type.
template <typename Word> QByteArray Words(std::initializer_list<qint64> words)
{
    // Values arrive as qint64 so that one list can mix signed and large unsigned words, and the
    // cast keeps their low bits. A -1 in Words32 becomes ff ff ff ff, which is -1 again for a
    // reader of signed words.
    QByteArray bytes;
    for (qint64 word : words) {
        char data[sizeof(Word)];
        qToLittleEndian<Word>(Word(word), data);
        bytes.append(data, sizeof(Word));
    }
    return bytes;
}

QByteArray Words16(std::initializer_list<qint64> words)
{
    return Words<quint16>(words);
}

QByteArray Words32(std::initializer_list<qint64> words)
{
    return Words<quint32>(words);
}

class UniversalBlocks : public UniversalInterface
{
protected:
    // An RQ620 with voltage probes on analog inputs 2 and 3, at 1 ms, ready to decode.
    void SetUp() override
    {
        UniversalInterface::SetUp();
        Simulate(RQ620Product);
        Connect();
        // No run is started in this fixture, so the period and the reset that decoding needs are
        // set on both probes by hand.
        for (int channel : { 2, 3 }) {
            OrvikSensor* probe = mInterface->AddSensorToChannel(Channel(channel), 3006, false);
            ASSERT_NE(probe, nullptr);
            probe->SetSamplePeriods(0.001);
            probe->ResetForSampling();
        }
        // The order of this list decides which channel a word belongs to: the first word of a
        // frame goes to channel 2, the second to channel 3.
        mInterface->UpdateScanList(0, 0);
        ASSERT_EQ(mInterface->GetScanList(), QByteArray("\x02\x03", 2));
    }
    void Decode(const QByteArray& bytes)
    {
        mInterface->DecodeStream(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
    }
    int Samples(int channel) { return SensorOn(channel)->GetSampleCount(); }
    // Measurement 4 holds the raw voltage of the last decoded frame, 10 - code * 20 / 16384. Code
    // 0 is 10 V, 8192 is 0 V and 16384 is -10 V.
    double Volts(int channel) { return SensorOn(channel)->FindMeasurementById(4)->GetMacro()->GetValue(); }
};

TEST_F(UniversalBlocks, AnalogBlocksSplitTheirFramesOverTheScanList)
{
    // 12 bytes over two channels: three frames each.
    Decode(Block(4, Words16({ 4096, 8192, 4096, 8192, 0, 16384 })));
    EXPECT_EQ(Samples(2), 3);
    EXPECT_EQ(Samples(3), 3);
    // The last frame is (0, 16384), so the two ends of the span remain. Either earlier frame would
    // have left 5 V and 0 V.
    EXPECT_NEAR(Volts(2), 10.0, 1e-12);
    EXPECT_NEAR(Volts(3), -10.0, 1e-12);
    // 32-bit sums over the divisor; a sum block shorter than its divisor yields nothing.
    Decode(Block(9, Words32({ 4, 4 * 8192, 4 * 12288 })));
    EXPECT_EQ(Samples(2), 4);
    EXPECT_NEAR(Volts(2), 0.0, 1e-12);
    Decode(Block(9, QByteArray(3, '\x01')));
    EXPECT_EQ(Samples(2), 4);
    EXPECT_TRUE(mInterface->IsSampling());
}

TEST_F(UniversalBlocks, APaddedPayloadIsWaitedForWholeAndTheNextHeaderFollowsIt)
{
    // A header of length 5 consumes 8 payload bytes; the header arrives alone and stays pending.
    const QByteArray stream = Block(0, QByteArray(5, '\x01')) + Block(4, Words16({ 4096, 4096 }));
    EXPECT_EQ(stream.size(), 4 + 8 + 4 + 4);
    Decode(stream.left(4));
    Decode(stream.mid(4));
    EXPECT_EQ(Samples(2), 1);
    // Had the decoder skipped 5 bytes instead of 8, it would find a padding zero where 0xC3
    // belongs, and a bad signature ends the run. A run still going shows that the padding was
    // consumed.
    EXPECT_TRUE(mInterface->IsSampling());
}

TEST_F(UniversalBlocks, BadInputEndsTheRunOrIsSkipped)
{
    struct Case
    {
        const char* name;
        QByteArray stream;
        // Null when the case expects no particular log line.
        const char* line;
        bool stops;
    };
    // The logged number is the four header bytes read as little-endian: 5a 04 00 00 gives
    // 0000045a, and c3 0d 04 00 gives 00040dc3. An unknown block has to be skipped by its length,
    // or the header after it would be misread and end the run. Type 10 holds pairs of channel and
    // value, type 11 a divisor, a channel and two values, so the channels -1, 99 and -3 must be
    // turned away before they index anything.
    const Case cases[] = {
        { "three bytes wait", QByteArray("\xC3\x04\x00", 3), nullptr, false },
        { "a bad signature", QByteArray::fromHex("5a04000012345678"), "Invalid RQ940 block header 0000045a",
            true },
        { "an unknown type", Block(13, QByteArray(4, '\0')) + Block(4, Words16({ 1, 1 })),
            "Unsupported data request: 00040dc3", false },
        { "a device error", Block(8, QByteArray()), nullptr, true },
        { "a sensor disconnect", Block(12, Words32({ 7 })), "RQ940 sensor disconnect error: src=7", true },
        { "negative and too large channels",
            Block(10, Words32({ -1, 5, 99, 5 })) + Block(11, Words32({ 1, -3, 0, 1 })), nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the state a stopping case leaves behind, since the harmless case after it expects
        // IsSampling to be true again.
        mInterface->StopSampling();
        LogCapture log;
        Decode(c.stream);
        if (c.line)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.line))) << log.Lines().join('\n').toStdString();
        EXPECT_EQ(mInterface->IsSampling(), !c.stops);
    }
}

TEST_F(UniversalBlocks, ChannelValueBlocksReachTheirSensors)
{
    // The payload names channel 2 itself and gives its value in millivolts: 2500 is 2.5 V.
    Decode(Block(10, Words32({ 2, 2500 })));
    EXPECT_EQ(Samples(2), 1);
    EXPECT_NEAR(Volts(2), 2.5, 1e-12);
    // (b - a) / D whole, in codes of the half span.
    Decode(Block(11, Words32({ 2, 3, 0, 16384 })));
    EXPECT_EQ(Samples(3), 1);
    EXPECT_NEAR(Volts(3), 8192 / 16384.0 * 10.0, 1e-12);
}

TEST_F(UniversalInterface, TheRQ940ScanListPairsItsCodesByConverter)
{
    Simulate(RQ940Product);
    Connect();
    for (int channel : { 4, 9, 11 })
        ASSERT_NE(mInterface->AddSensorToChannel(Channel(channel), 3006, false), nullptr) << channel;
    mInterface->UpdateScanList(0, 0);
    // 11 takes converter 0 with 14 beside it, 9 the next odd place, 4 the first place left.
    EXPECT_EQ(mInterface->GetScanList(), QByteArray("\x0b\x0e\x04\x09", 4));
    // The list is built again after the removal. Code 0x16 (22) takes the place that 9 had, so the
    // length stays at four.
    mInterface->RemoveSensor(Channel(9), false, false, nullptr);
    mInterface->UpdateScanList(0, 0);
    // A filler stays inside the last pair.
    EXPECT_EQ(mInterface->GetScanList(), QByteArray("\x0b\x0e\x04\x16", 4));
}

TEST(UniversalRounding, TriggerLevelsBecomeClampedConverterCodes)
{
    // The code falls as the level rises: (10 - level) * 16384 / 20, held between 0 and 16383. 2.5
    // V gives 7.5 * 819.2 = 6144. 10.5 V would give -409.6 and becomes 0, and -10.5 V would give
    // 16793.6 and becomes 16383.
    RQ940Interface rq620(RQ940Interface::RQ620Type);
    const QPair<double, int> cases[]
        = { { 2.5, 6144 }, { 0.0, 8192 }, { 10.5, 0 }, { -10.5, 16383 }, { 9.9999, 0 }, { -9.999, 16383 } };
    for (const auto& c : cases)
        EXPECT_EQ(rq620.TriggerLevelCode(c.first), c.second) << c.first;
}

TEST(UniversalRounding, AnalogPeriodsRoundToWhatTheConvertersProduce)
{
    // Averaging times conversion, in nanoseconds, is the rounded period: 100 * 10000 is 0.001 s
    // and 10000 * 20000 is 0.2 s. A period of 0 gives averaging 1 and conversion 0.
    struct Case
    {
        int type;
        double period;
        bool roundUp;
        double rounded;
        int averaging;
        qint64 conversion;
    };
    const Case cases[] = {
        { RQ940Interface::RQ620Type, 0.001, false, 0.001, 100, 10000 },
        { RQ940Interface::RQ620Type, 0.00025, false, 0.00025, 5, 50000 },
        // c = 25 000: down to 24 000, which is 20 000; up to 26 000, which is 40 000.
        { RQ940Interface::RQ620Type, 0.25, false, 0.2, 10000, 20000 },
        { RQ940Interface::RQ620Type, 0.25, true, 0.4, 10000, 40000 },
        { RQ940Interface::RQ620Type, 0.0, false, 0.0, 1, 0 },
        // Periods of hours need more than 32 bits of nanoseconds.
        { RQ940Interface::RQ620Type, 3.0, false, 3.0, 1, 3000000000 },
        { RQ940Interface::RQ940Type, 0.001, false, 0.001, 200, 5000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.period << " " << c.roundUp);
        RQ940Interface universal(c.type);
        int averaging = 0;
        qint64 conversion = 0;
        EXPECT_NEAR(
            universal.RoundAnalogPeriod(c.period, 1, c.roundUp, &averaging, &conversion), c.rounded, 1e-12);
        EXPECT_EQ(averaging, c.averaging);
        EXPECT_EQ(conversion, c.conversion);
    }
    // Three pairs share the conversion time as four do; none counts as one.
    RQ940Interface rq940(RQ940Interface::RQ940Type);
    qint64 three = 0, four = 0, none = 0, one940 = 0;
    rq940.RoundAnalogPeriod(0.0001, 3, false, nullptr, &three);
    rq940.RoundAnalogPeriod(0.0001, 4, false, nullptr, &four);
    rq940.RoundAnalogPeriod(0.0001, 0, false, nullptr, &none);
    rq940.RoundAnalogPeriod(0.0001, 1, false, nullptr, &one940);
    EXPECT_EQ(three, four);
    EXPECT_EQ(none, one940);
    // The equality above would also hold if both results were 0, so the value is checked by
    // itself.
    EXPECT_GT(none, 0);
}

// The sensor on port 0 looks for the trigger itself. PrepareSampling arms it, the port then
// streams flag bytes, and a flag with bit 0 set makes the interface fetch the captured samples.
TEST_F(UniversalBlocks, ASensorBusPortArmsTheSensorsTriggerAndReadsItsCaptureOut)
{
    OrvikSensor* force = mInterface->AddSensorToChannel(Channel(0), 130, false);
    ASSERT_NE(force, nullptr);
    Channel(0)->SetPlugged(true);
    force->SetSamplePeriods(0.001);
    OrvikTriggerState* trigger = LiveTriggerState();
    trigger->mTriggerMeasurement = force->FindMeasurementById(1);
    trigger->mTriggerCondition = OrvikTriggerState::FallingCondition;
    trigger->mTriggerLevel = -50.0;
    trigger->mPreTriggerTime = 0.1;
    trigger->mPostTriggerTime = 0.2;
    mSimulated->ClearRequests();
    // The requests are worked out from the period and the trigger fields, so both must be set
    // before this call.
    ASSERT_TRUE(mInterface->PrepareSampling());
    EXPECT_TRUE(trigger->mDeviceTriggered);
    const QStringList requests = mSimulated->RequestTexts().filter(QStringLiteral("OUT 198 "));
    // The rate (1000 Hz), the disarmed block, then the armed one: raw -32768 for -50 N, 100 and 200
    // samples, falling.
    EXPECT_EQ(requests,
        QStringList({ QStringLiteral("OUT 198 v=0x0000 i=0x0000 [41]"),
            QStringLiteral("OUT 198 v=0x0000 i=0x0000 [00 00 7a 44]"),
            QStringLiteral("OUT 198 v=0x0000 i=0x0000 [0a]"),
            QStringLiteral("OUT 198 v=0x0000 i=0x0000 [00 00 00 00 00 00 ff ff 00 00]"),
            QStringLiteral("OUT 198 v=0x0000 i=0x0000 [0a]"),
            QStringLiteral("OUT 198 v=0x0000 i=0x0000 [00 80 64 00 c8 00 ff ff 10 00]") }));
    const QHash<quint32, quint32> registers = mSimulated->Registers();
    EXPECT_EQ(registers.value(0u + 5u * 65536u), 1u) << "the port streams 1-byte trigger flags";
    EXPECT_EQ(registers.value(0u + 13u * 65536u), 1u);

    // The 12-byte reply carries the sensor's sample total, 1000, at offset 6. The capture is 100 +
    // 200 samples of two bytes, 600 bytes in all.
    QByteArray reply(12, '\0');
    qToLittleEndian<qint32>(1000, reply.data() + 6);
    const QByteArray captured = Words16({ 0, 100, 200 }) + QByteArray(600 - 6, '\0');
    // Answers are queued in the order the interface asks for them, the reply before the samples.
    mSimulated->PushAnswers(198, 0, { reply, captured });
    mSimulated->ClearRequests();
    // The size is passed because the text begins with a zero byte and would otherwise count as
    // empty.
    Decode(Block(0, QByteArray("\x00\x00", 2)));
    EXPECT_FALSE(trigger->mTriggerFound) << "no flag has bit 0 set";
    Decode(Block(0, QByteArray("\x00\x00\x01", 3)));
    EXPECT_TRUE(trigger->mTriggerFound);
    // Of the 1000 samples the last 200 came after the trigger, which puts it at sample 800, or 0.8
    // s.
    EXPECT_NEAR(trigger->mTriggerTime, 0.001 * (1000 - 200), 1e-12);
    EXPECT_EQ(mSimulated->RequestTexts().mid(0, 4),
        QStringList(
            { QStringLiteral("OUT 131 v=0x0000 i=0x0000"), QStringLiteral("OUT 198 v=0x0000 i=0x0000 [0b]"),
                QStringLiteral("IN 198 v=0x0000 i=0x0000 len=12"),
                QStringLiteral("OUT 198 v=0x0000 i=0x0000 [0c]") }));
    // As signed 16-bit numbers a8 fd is -600 and 58 02 is 600: the capture is the last 600 bytes.
    EXPECT_TRUE(
        mSimulated->RequestTexts().contains(QStringLiteral("OUT 198 v=0x0000 i=0x0000 [a8 fd 58 02]")));
    EXPECT_TRUE(force->IsFrameDataReceived());
    // 700 samples lie before the capture and its 300 follow, so the count meets the sensor's own
    // total.
    EXPECT_EQ(force->GetSampleCount(), 1000 - 300 + 300);
}

} // namespace
