/*
 * Checks TolvaneDevice request by request against a simulated sensor bus interface: the text of
 * each transfer, how answers are decoded, and what happens when they are short or missing. The
 * simulator records requests, and takes prepared answers through PushAnswers, CutNextAnswer and
 * FailRequest before the call under test. Further tests cover sequences with a rule of their own,
 * such as JTAG chunks, flash rows, repeated sensor id readings, requests wrapped for the command
 * endpoints, and draining the stream pipe when a channel stops.
 */
#include "hardware/transports/usb/TolvaneDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TolvaneDeviceRequestsTest : public SimulatedDeviceFixture<TolvaneDevice, SimulatedSensorBusInterface>
{
protected:
    // Starts each test with plain control transfers, so the expected texts carry no "wrapped".
    // Tests that stream or use the command endpoints switch this off themselves.
    void Prepare() override { mSimulated->SetControlOnly(true); }
};

struct TolvaneRequestCase
{
    const char* name;
    // The result is dropped: whether a call succeeds on this simulator does not matter to the
    // table, only what it sent.
    std::function<void(TolvaneDevice&)> call;
    QStringList requests;
};

// Target of the table's reads, large enough for the longest, the 540 bytes of ReadHandheldFile. It
// is shared, so its content means something only directly after a read.
quint8 gBuffer[1024];
int gCount = 0;
const quint8 gTwo[] = { 1, 2 };

TEST_F(TolvaneDeviceRequestsTest, EveryRequestHasItsNumberDirectionValueIndexAndData)
{
    // Channel numbers usually travel in the index. Arguments wider than their field are cut:
    // StopChannel keeps the low 12 bits, 0x1234 to 0x0234, and SendHandheldCommand keeps the low
    // byte, 0x1FF to ff. Under request 251 the high byte of the index selects the operation and
    // the low byte can carry the top of an address: EraseFlashBlock(0x123456) gives v=0x3456
    // i=0x0612. Paths are sent as UTF-16 with a two-byte zero at the end, so "AB" is 41 00 42 00
    // 00 00.
    const TolvaneRequestCase cases[] = {
        { "StartChannel", [](TolvaneDevice& d) { d.StartChannel(1, 10, 2, true, true); },
            { "OUT 129 v=0x0000 i=0x0001 [0a 00 02 00 00 01 01 00]" } },
        { "StartChannel in microseconds", [](TolvaneDevice& d) { d.StartChannel(3, 500, 4, false, false); },
            { "OUT 129 v=0x0000 i=0x0003 [f4 01 04 00 00 00 00 00]" } },
        { "StopChannel", [](TolvaneDevice& d) { d.StopChannel(2, 0x1234); },
            { "OUT 131 v=0x0234 i=0x0002" } },
        { "ReadPlugStatus",
            [](TolvaneDevice& d) {
                quint32 m;
                d.ReadPlugStatus(m);
            },
            { "IN 236 v=0x0000 i=0x0000 len=4" } },
        { "IsSensorPresent", [](TolvaneDevice& d) { d.IsSensorPresent(3); },
            { "IN 241 v=0x0000 i=0x0003 len=16" } },
        { "ReadChannelData", [](TolvaneDevice& d) { d.ReadChannelData(1, gBuffer, 7, gCount); },
            { "IN 33 v=0x0000 i=0x0001 len=7" } },
        { "ReadSensorMemory", [](TolvaneDevice& d) { d.ReadSensorMemory(2, 197, gBuffer, 32, gCount); },
            { "IN 195 v=0x00c5 i=0x0002 len=32" } },
        { "WriteSensorMemory", [](TolvaneDevice& d) { d.WriteSensorMemory(2, 1, gTwo, 2); },
            { "OUT 195 v=0x0001 i=0x0002 [01 02]" } },
        { "ReadSensorRegister",
            [](TolvaneDevice& d) {
                quint32 v;
                // Arguments 1 and 2 become index 1 and value 0x0040; the answer is only two bytes
                // although the output is 32 bits wide.
                d.ReadSensorRegister(1, 2, v);
            },
            { "IN 198 v=0x0040 i=0x0001 len=2" } },
        { "ReadSpiData", [](TolvaneDevice& d) { d.ReadSpiData(3, gBuffer, 12); },
            { "IN 198 v=0x0000 i=0x0003 len=12" } },
        { "WriteSpiData", [](TolvaneDevice& d) { d.WriteSpiData(3, gTwo, 2); },
            { "OUT 198 v=0x0000 i=0x0003 [01 02]" } },
        { "SendSensorCommand", [](TolvaneDevice& d) { d.SendSensorCommand(0, 14); },
            { "OUT 198 v=0x000e i=0x0000" } },
        { "SendSensorCommand with data", [](TolvaneDevice& d) { d.SendSensorCommand(1, 12, gTwo, 2); },
            { "OUT 198 v=0x000c i=0x0001 [01 02]" } },
        { "ReadSensorCommand", [](TolvaneDevice& d) { d.ReadSensorCommand(1, 11, gBuffer, 12); },
            { "IN 198 v=0x000b i=0x0001 len=12" } },
        { "ReadInterfaceInfo",
            [](TolvaneDevice& d) {
                int a, b;
                // A caller that wants only the numbers may pass no text buffer; the request asks
                // for the full 63 bytes all the same.
                d.ReadInterfaceInfo(a, b, nullptr, 0, 1);
            },
            { "IN 242 v=0x0001 i=0x0000 len=63" } },
        { "ReadBatteryStatus",
            [](TolvaneDevice& d) {
                qint32 l;
                bool c, f;
                d.ReadBatteryStatus(l, c, f);
            },
            { "IN 251 v=0x0000 i=0x2500 len=10" } },
        { "SetHandheldMode", [](TolvaneDevice& d) { d.SetHandheldMode(true); },
            { "OUT 138 v=0x0001 i=0x0000" } },
        { "SetPortPower", [](TolvaneDevice& d) { d.SetPortPower(2, false); },
            { "OUT 249 v=0x0000 i=0x0002" } },
        { "OpenHandheldFile", [](TolvaneDevice& d) { d.OpenHandheldFile("A", 100, 100, 1); },
            { "OUT 144 v=0x0001 i=0x0001 [64 00 00 00 64 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 "
              "00 00 00 00 "
              "00 00 41 00 00 00]",
                "IN 144 v=0x000e i=0x0001 len=2" } },
        { "GetHandheldFileInfo", [](TolvaneDevice& d) { d.GetHandheldFileInfo(7); },
            { "IN 144 v=0x000a i=0x0007 len=2" } },
        { "ReadHandheldFile", [](TolvaneDevice& d) { d.ReadHandheldFile(7, gBuffer); },
            { "IN 144 v=0x0009 i=0x0007 len=540" } },
        { "ReadHandheldFile directory", [](TolvaneDevice& d) { d.ReadHandheldFile(7, gBuffer, true); },
            { "IN 144 v=0x0012 i=0x0007 len=540" } },
        { "ReadHandheldFile extended", [](TolvaneDevice& d) { d.ReadHandheldFile(7, gBuffer, true, true); },
            { "IN 144 v=0x0013 i=0x0007 len=540" } },
        { "ReadHandheldFileData", [](TolvaneDevice& d) { d.ReadHandheldFileData(7, gBuffer, 64, gCount); },
            { "IN 144 v=0x0004 i=0x0007 len=64" } },
        { "WriteHandheldFile", [](TolvaneDevice& d) { d.WriteHandheldFile(7, gTwo, 2); },
            { "OUT 144 v=0x0005 i=0x0007 [01 02]" } },
        { "DeleteHandheldFile", [](TolvaneDevice& d) { d.DeleteHandheldFile("AB"); },
            { "OUT 144 v=0x000f i=0x0000 [41 00 42 00 00 00]" } },
        { "CloseHandheldFile", [](TolvaneDevice& d) { d.CloseHandheldFile(7); },
            { "OUT 144 v=0x0002 i=0x0007" } },
        { "ReadLogDirectory",
            [](TolvaneDevice& d) {
                quint16 a, b;
                d.ReadLogDirectory(a, b);
            },
            { "IN 133 v=0x0000 i=0x0000 len=4" } },
        { "GetLogFileSize",
            [](TolvaneDevice& d) {
                quint32 s;
                // The file number goes into the index, as in the seek and the read of log files.
                d.GetLogFileSize(3, s);
            },
            { "IN 134 v=0x0000 i=0x0003 len=4" } },
        { "SeekLogFile", [](TolvaneDevice& d) { d.SeekLogFile(3, 0x01020304); },
            { "OUT 135 v=0x0000 i=0x0003 [04 03 02 01]" } },
        { "ReadLogFile", [](TolvaneDevice& d) { d.ReadLogFile(3, gBuffer, 100, gCount); },
            { "IN 136 v=0x0000 i=0x0003 len=100" } },
        { "ReadCpldVersion",
            [](TolvaneDevice& d) {
                int v;
                d.ReadCpldVersion(1, v);
            },
            { "IN 251 v=0x0001 i=0x2200 len=2" } },
        { "ReadHandheldVersions",
            [](TolvaneDevice& d) {
                int a, b, c;
                d.ReadHandheldVersions(a, b, c);
            },
            { "IN 251 v=0x0000 i=0x1e00 len=6" } },
        { "SendHandheldCommand", [](TolvaneDevice& d) { d.SendHandheldCommand(5, 0x1FF, gTwo, 1); },
            { "OUT 251 v=0x0005 i=0x1aff [01]" } },
        { "SendStranoCommand", [](TolvaneDevice& d) { d.SendStranoCommand(7); },
            { "IN 251 v=0x0007 i=0x0a00 len=0" } },
        { "ReadStranoMemory", [](TolvaneDevice& d) { d.ReadStranoMemory(gBuffer, 0x123456, 16, gCount); },
            { "IN 251 v=0x3456 i=0x0c12 len=16" } },
        { "ResetBleModule", [](TolvaneDevice& d) { d.ResetBleModule(2); }, { "OUT 251 v=0x0002 i=0x2100" } },
        { "HoldControllerCpu", [](TolvaneDevice& d) { d.HoldControllerCpu(true); },
            { "OUT 160 v=0x7f92 i=0x0000 [01]" } },
        { "StartFlashFromRam", [](TolvaneDevice& d) { d.StartFlashFromRam(1, 2, 3); },
            { "OUT 251 v=0x0000 i=0x1700 [01 00 00 00 02 00 00 00 03 00 00 00]" } },
        { "ReadRowChecksumResult", [](TolvaneDevice& d) { d.ReadRowChecksumResult(); },
            { "IN 161 v=0x0000 i=0x0000 len=1" } },
        { "WriteConfigRecord", [](TolvaneDevice& d) { d.WriteConfigRecord(3, 9, 2, gTwo); },
            { "OUT 251 v=0x0009 i=0x2403 [01 02]" } },
        { "ReadHardwareVariant", [](TolvaneDevice& d) { d.ReadHardwareVariant(); },
            { "IN 162 v=0x0000 i=0x0000 len=1" } },
        { "ReleaseBleModule", [](TolvaneDevice& d) { d.ReleaseBleModule(); },
            { "OUT 251 v=0x0000 i=0x1200" } },
        { "WriteEepromBytes", [](TolvaneDevice& d) { d.WriteEepromBytes(gTwo, 0x10, 2); },
            { "OUT 251 v=0x0010 i=0x1000 [01 02]" } },
        { "ReadEepromBytes", [](TolvaneDevice& d) { d.ReadEepromBytes(gBuffer, 0x10, 8, gCount); },
            { "IN 251 v=0x0010 i=0x1000 len=8" } },
        { "WriteBtModuleData", [](TolvaneDevice& d) { d.WriteBtModuleData(gTwo, 2); },
            { "OUT 251 v=0x0000 i=0x1400 [01 02]" } },
        { "ReadBtModuleData", [](TolvaneDevice& d) { d.ReadBtModuleData(gBuffer, 20); },
            { "IN 251 v=0x0000 i=0x1400 len=20" } },
        { "SetBtModuleParity", [](TolvaneDevice& d) { d.SetBtModuleParity(2); },
            { "OUT 251 v=0x0002 i=0x2700" } },
        { "SetIapState", [](TolvaneDevice& d) { d.SetIapState(0x101); }, { "OUT 251 v=0x0001 i=0x2800" } },
        { "JtagIo",
            [](TolvaneDevice& d) {
                bool o;
                // The two input bits share the value, one in each byte, which makes 0x0101 when
                // both are set.
                d.JtagIo(true, true, o);
            },
            { "IN 244 v=0x0101 i=0x0000 len=1" } },
        { "SetProgrammingLock", [](TolvaneDevice& d) { d.SetProgrammingLock(3); },
            { "OUT 163 v=0x0003 i=0x0000" } },
        { "EraseFlashBlock", [](TolvaneDevice& d) { d.EraseFlashBlock(0x123456); },
            { "OUT 251 v=0x3456 i=0x0612" } },
        { "EraseFlash", [](TolvaneDevice& d) { d.EraseFlash(); }, { "IN 251 v=0x0000 i=0x0b00 len=0" } },
        { "ReadFlash", [](TolvaneDevice& d) { d.ReadFlash(gBuffer, 0x23456, 32); },
            { "IN 251 v=0x3456 i=0x0402 len=32" } },
        { "WriteFlashPage", [](TolvaneDevice& d) { d.WriteFlashPage(gTwo, 0x23456, 1); },
            { "OUT 251 v=0x3456 i=0x0502 [01]" } },
        { "WriteFlashData", [](TolvaneDevice& d) { d.WriteFlashData(gTwo, 0x23456, 1); },
            { "OUT 251 v=0x3456 i=0x0302 [01]" } },
        { "ReadFlashData", [](TolvaneDevice& d) { d.ReadFlashData(gBuffer, 0x23456, 4); },
            { "IN 251 v=0x3456 i=0x0302 len=4" } },
        { "WriteMemory", [](TolvaneDevice& d) { d.WriteMemory(gTwo, 0x23456, 1); },
            { "OUT 160 v=0x3456 i=0x0002 [01]" } },
        { "ReadMemory", [](TolvaneDevice& d) { d.ReadMemory(gBuffer, 0x23456, 4); },
            { "IN 160 v=0x3456 i=0x0002 len=4" } },
        { "ShowText", [](TolvaneDevice& d) { d.ShowText(3, "Hi"); },
            { "OUT 251 v=0x0003 i=0x0100 [48 69]" } },
        { "StartCopy", [](TolvaneDevice& d) { d.StartCopy(1, 2, 3); },
            { "OUT 251 v=0x0000 i=0x1100 [01 00 00 00 02 00 00 00 03 00 00 00]" } },
        { "StartPowerManagerCopy", [](TolvaneDevice& d) { d.StartPowerManagerCopy(1, 2, 3); },
            { "OUT 251 v=0x0000 i=0x1b00 [01 00 00 00 02 00 00 00 03 00 00 00]" } },
        { "RunFirmware", [](TolvaneDevice& d) { d.RunFirmware(0x08004000); },
            { "OUT 251 v=0x0000 i=0x1800 [00 40 00 08]" } },
        { "ReadFlashStatus",
            [](TolvaneDevice& d) {
                qint32 s;
                d.ReadFlashStatus(s);
            },
            { "IN 251 v=0x0000 i=0x1900 len=4" } },
    };
    for (const TolvaneRequestCase& c : cases) {
        // Drops the requests of the case before, so that the list holds this call's alone.
        mSimulated->ClearRequests();
        c.call(mDevice);
        // OpenHandheldFile sends two requests, a write and then the read of its result, so the
        // order in the list counts as well.
        EXPECT_EQ(mSimulated->RequestTexts(), c.requests) << c.name;
    }
}

TEST_F(TolvaneDeviceRequestsTest, StreamStartsCarryOneCodeAsValueOrEveryCodeAsData)
{
    qint16 codes[16];
    // Channels without a code of their own hold -1, which goes out as ff ff.
    std::fill(std::begin(codes), std::end(codes), qint16(-1));
    // As a signed 16-bit number this is -2; on the wire it must be 0xfffe again, without sign
    // extension.
    codes[0] = qint16(0xFFFE);
    codes[2] = 0x7FF;
    // Streams are refused on a device that knows control transfers only, so the setting from
    // Prepare is undone first.
    mSimulated->SetControlOnly(false);
    // The number of queues decides the form of the start. With one, the code is the value and
    // there is no data; with three, the value is 0 and the first three codes follow as six bytes:
    // fe ff, ff ff, ff 07. The rest of the 16 codes are not sent.
    mDevice.CreateChannelQueues(1);
    ASSERT_TRUE(mDevice.StartStreams(codes));
    mDevice.CreateChannelQueues(3);
    ASSERT_TRUE(mDevice.StartStreams(codes));
    EXPECT_EQ(mSimulated->RequestTexts(),
        QStringList({ "OUT 130 v=0xfffe i=0x0000", "OUT 130 v=0x0000 i=0x0000 [fe ff ff ff ff 07]" }));
}

TEST_F(TolvaneDeviceRequestsTest, FixedLayoutAnswersCountOnlyWhenComplete)
{
    struct ShortCase
    {
        const char* name;
        // Length of the shortest answer the call accepts; the test cuts to one byte less.
        int bytes;
        std::function<bool(TolvaneDevice&)> call;
    };
    const ShortCase cases[] = {
        { "ReadPlugStatus", 4,
            [](TolvaneDevice& d) {
                quint32 m;
                return d.ReadPlugStatus(m);
            } },
        { "IsSensorPresent", 16, [](TolvaneDevice& d) { return d.IsSensorPresent(1); } },
        { "ReadBatteryStatus", 10,
            [](TolvaneDevice& d) {
                qint32 l;
                bool c, f;
                return d.ReadBatteryStatus(l, c, f);
            } },
        { "ReadSensorRegister", 2,
            [](TolvaneDevice& d) {
                quint32 v;
                return d.ReadSensorRegister(0, 2, v);
            } },
        { "ReadCpldVersion", 2,
            [](TolvaneDevice& d) {
                int v;
                return d.ReadCpldVersion(0, v);
            } },
        { "ReadHandheldVersions", 6,
            [](TolvaneDevice& d) {
                int a, b, c;
                return d.ReadHandheldVersions(a, b, c);
            } },
        { "ReadFlashStatus", 4,
            [](TolvaneDevice& d) {
                qint32 s;
                return d.ReadFlashStatus(s);
            } },
        { "JtagIo", 1,
            [](TolvaneDevice& d) {
                bool o;
                return d.JtagIo(false, false, o);
            } },
        { "GetLogFileSize", 4,
            [](TolvaneDevice& d) {
                quint32 s;
                return d.GetLogFileSize(0, s);
            } },
        { "ReadInterfaceInfo", 2,
            [](TolvaneDevice& d) {
                int a, b;
                return d.ReadInterfaceInfo(a, b);
            } },
    };
    // IsSensorPresent is true only with a sensor on channel 1, and the loop below needs it to
    // succeed with a whole answer.
    mSimulated->SetSensor(1, SimulatedSensor { 1128, QByteArray(), QByteArray() });
    for (const ShortCase& c : cases) {
        // The whole answer goes first, to show that the failure after it comes from the missing
        // byte and from nothing else.
        EXPECT_TRUE(c.call(mDevice)) << c.name << " with its whole answer";
        LogCapture log;
        mSimulated->CutNextAnswer(c.bytes - 1);
        EXPECT_FALSE(c.call(mDevice)) << c.name << " with " << c.bytes - 1 << " bytes";
    }
    // These two return a number instead of a success flag, so a short answer shows as a fixed
    // result: 0 for the file information, but 1 for the hardware variant.
    mSimulated->CutNextAnswer(1);
    EXPECT_EQ(mDevice.GetHandheldFileInfo(1), 0);
    mSimulated->CutNextAnswer(0);
    EXPECT_EQ(mDevice.ReadHardwareVariant(), 1);
}

TEST_F(TolvaneDeviceRequestsTest, AnswersAreReadAsTheirLayoutsSay)
{
    // The level is a signed 32-bit number at the start, and byte 8 holds the state: 2 means full
    // and not charging.
    QByteArray battery(10, '\0');
    qToLittleEndian<qint32>(-5, battery.data());
    battery[8] = 2;
    // Prepared answers are matched by request number and, for request 251, by the index that
    // selects the operation.
    mSimulated->PushAnswers(251, 0x2500, { battery });
    qint32 level = 0;
    // The flags start out opposite to the expected result, so a call that leaves them untouched
    // would be noticed.
    bool charging = true;
    bool full = false;
    ASSERT_TRUE(mDevice.ReadBatteryStatus(level, charging, full));
    EXPECT_EQ(level, -5);
    EXPECT_FALSE(charging);
    EXPECT_TRUE(full);

    // Each version is a byte pair with the minor number first: 02 01 is 1 * 65536 + 2 = 65538. The
    // space in the text is skipped by fromHex.
    mSimulated->PushAnswers(251, 0x1E00, { QByteArray::fromHex("0201040306 05") });
    int firmware = 0, fpga = 0, power = 0;
    ASSERT_TRUE(mDevice.ReadHandheldVersions(firmware, fpga, power));
    EXPECT_EQ(firmware, 1 * 65536 + 2);
    EXPECT_EQ(fpga, 3 * 65536 + 4);
    EXPECT_EQ(power, 5 * 65536 + 6);

    // Two answers, since the call makes two reads: first six bytes with a 16-bit word that must
    // not be zero and the version 7 after it, then the data. Of the 8 bytes asked for 3 arrive,
    // and the count says so.
    mSimulated->PushAnswers(251, 0x1C00, { QByteArray::fromHex("010007000000"), "abc" });
    int version = 0;
    ASSERT_TRUE(mDevice.ReadPowerManagerInfo(&version, gBuffer, 8, gCount));
    EXPECT_EQ(version, 7);
    EXPECT_EQ(gCount, 3);
    mSimulated->PushAnswers(251, 0x1C00, { QByteArray::fromHex("000007000000") });
    EXPECT_FALSE(mDevice.ReadPowerManagerInfo(&version, gBuffer, 8, gCount)) << "a zero first word";

    char text[8] = {};
    int major = 0, minor = 0;
    ASSERT_TRUE(mDevice.ReadInterfaceInfo(major, minor, text, sizeof text));
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 1);
    // The buffer of 8 takes seven characters and the closing zero; a longer name is cut, not
    // refused.
    EXPECT_STREQ(text, "Simulat");

    // The index of the open request is its sequence number, so the first open is answered under 1
    // and the second under 2. The answers 2a 00 and 2b 00 are the handles 42 and 43.
    mSimulated->PushAnswers(144, 1, { QByteArray::fromHex("2a00") });
    mSimulated->PushAnswers(144, 2, { QByteArray::fromHex("2b00") });
    EXPECT_EQ(mDevice.OpenHandheldFile("a", 0, 0, 0), 42);
    EXPECT_EQ(mDevice.OpenHandheldFile("b", 0, 0, 0), 43) << "each open takes the next sequence number";
    // 300 characters take 600 bytes in UTF-16. The refusal is the handle 0, so 0 never stands for
    // an open file here.
    EXPECT_EQ(mDevice.OpenHandheldFile(QString(300, 'x'), 0, 0, 0), 0)
        << "a path beyond 512 bytes is refused";
}

TEST_F(TolvaneDeviceRequestsTest, JtagBitsGoInChunksOf128AndTdoComesBack)
{
    // 130 bits need 17 bytes, the last one holding bits 128 and 129.
    quint8 tms[17] = {};
    quint8 tdi[17] = {};
    tms[0] = 0x01;
    tdi[16] = 0x02; // bit 129
    // One answer per chunk: 16 bytes for the first 128 bits and a single byte for the remaining
    // two.
    mSimulated->PushAnswers(246, 0, { QByteArray(16, '\x80'), QByteArray(1, '\x03') });
    quint8 tdo[17] = {};
    ASSERT_TRUE(mDevice.JtagIoBits(130, tms, tdi, tdo));
    const QStringList requests = mSimulated->RequestTexts();
    ASSERT_EQ(requests.size(), 4);
    // The value is the number of bits in the chunk, 0x0080 = 128, and the data starts with the TMS
    // bytes.
    EXPECT_TRUE(requests[0].startsWith("OUT 245 v=0x0080 i=0x0000 [01 00"));
    EXPECT_EQ(requests[1], "IN 246 v=0x0000 i=0x0000 len=16");
    // The last chunk has the same 32-byte layout as a full one, padded with zeros: 16 bytes of
    // TMS, then 16 of TDI. TDI therefore still begins at byte 16, where the 02 for bit 129 stands.
    EXPECT_EQ(requests[2],
        "OUT 245 v=0x0002 i=0x0000 [" + QString("00 ").repeated(16) + "02" + QString(" 00").repeated(15)
            + "]");
    EXPECT_EQ(requests[3], "IN 246 v=0x0000 i=0x0000 len=1");
    // Byte 15 is the last of the first answer and byte 16 the whole of the second, so the chunks
    // are joined without gap or overlap.
    EXPECT_EQ(tdo[15], 0x80);
    EXPECT_EQ(tdo[16], 0x03);
    // No bits, or a missing input array, is refused at once instead of counting as an empty
    // success.
    EXPECT_FALSE(mDevice.JtagIoBits(0, tms, tdi, tdo));
    EXPECT_FALSE(mDevice.JtagIoBits(8, nullptr, tdi, tdo));
}

TEST_F(TolvaneDeviceRequestsTest, AFlashRowIsThreeWritesToPipeThree)
{
    const quint8 row[] = { 0x11, 0x22, 0x33 };
    ASSERT_TRUE(mDevice.WriteFlashRow(2, 0x0105, 3, row));
    const auto writes = mSimulated->BulkWrites();
    ASSERT_EQ(writes.size(), 3);
    // Header, row and trailer must all go to the same pipe, and in this order, to be taken as one
    // row.
    for (const auto& write : writes)
        EXPECT_EQ(write.first, 3);
    EXPECT_EQ(writes[0].second.toHex(' '), "fe ca ca de 00 00 00 00");
    EXPECT_EQ(writes[1].second.toHex(' '), "11 22 33");
    // After a fixed word the trailer carries the first two arguments as 16-bit little-endian
    // numbers: 02 00, then 0x0105 as 05 01.
    EXPECT_EQ(writes[2].second.toHex(' '), "ff e0 ac 0f 02 00 05 01");
    TolvaneDevice unconnected;
    EXPECT_FALSE(unconnected.WriteFlashRow(2, 1, 3, row));
}

// ReadSensorId accepts an id after three equal readings in a row and gives 0 when ten readings
// have not produced that. The request times show the pause after each reading, which depends on
// how it went.
TEST_F(TolvaneDeviceRequestsTest, SensorIdsNeedThreeEqualReadingsWithTheirPauses)
{
    TestClock clock;
    // A complete answer is the id in two little-endian bytes; an empty one stands for a failed
    // read.
    auto id = [](int value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian<quint16>(quint16(value), bytes.data());
        return bytes;
    };
    struct IdCase
    {
        const char* name;
        QList<QByteArray> answers;
        int id;
        QList<qint64> times;
    };
    // A good reading is followed by 50 ms, whether or not it matches the one before. A first
    // failure costs 100 ms and each further one in a row 1000, so "failing" reads at 0, 100, 1100
    // and so on. A failure also discards the equal readings so far: in the second case the two 7s
    // before it do not count, and three more are needed, at 200, 250 and 300.
    const IdCase cases[] = {
        { "steady", { id(7), id(7), id(7) }, 7, { 0, 50, 100 } },
        { "a failure breaks the run", { id(7), id(7), QByteArray(), id(7), id(7), id(7) }, 7,
            { 0, 50, 100, 200, 250, 300 } },
        { "a short answer fails", { id(7), QByteArray(1, '\x07'), id(7), id(7), id(7) }, 7,
            { 0, 50, 150, 200, 250 } },
        { "failing", QVector<QByteArray>(10).toList(), 0,
            { 0, 100, 1100, 2100, 3100, 4100, 5100, 6100, 7100, 8100 } },
        { "never stable", { id(1), id(2), id(1), id(2), id(1), id(2), id(1), id(2), id(1), id(2) }, 0,
            { 0, 50, 100, 150, 200, 250, 300, 350, 400, 450 } },
    };
    for (const IdCase& c : cases) {
        mSimulated->ClearRequests();
        mSimulated->PushAnswers(1, 2, c.answers);
        // The clock is not reset between cases, so times are measured from here.
        const qint64 start = clock.NowMs();
        EXPECT_EQ(mDevice.ReadSensorId(2), c.id) << c.name;
        QList<qint64> times;
        for (const auto& request : mSimulated->Requests()) {
            // Only the two id bytes are asked for, not the eight-byte header that a data sheet
            // read takes.
            EXPECT_EQ(request.Text(), "IN 1 v=0x0000 i=0x0002 len=2") << c.name;
            times.append(request.mTimeMs - start);
        }
        EXPECT_EQ(times, c.times) << c.name;
    }
}

TEST_F(TolvaneDeviceRequestsTest, WrappedRequestsTravelOverTheCommandEndpointsOfADeviceThatSpeaksThem)
{
    mSimulated->SetControlOnly(false);
    // Asks the device with request 240 whether it speaks the wrapped form; from a positive answer
    // on, requests use the command endpoints.
    ASSERT_TRUE(mDevice.FindEndpoints());
    EXPECT_TRUE(mDevice.UsesWrappedRequests());
    mSimulated->SetSensor(1, SimulatedSensor { 1128, QByteArray(), QByteArray() });
    quint32 mask = 0;
    ASSERT_TRUE(mDevice.ReadPlugStatus(mask));
    // One bit per channel: a sensor on channel 1 alone gives 1 << 1 = 2.
    EXPECT_EQ(mask, 2u);
    ASSERT_TRUE(mDevice.SetHandheldMode(false));
    mSimulated->CutNextAnswer(3);
    EXPECT_FALSE(mDevice.ReadPlugStatus(mask)) << "a short wrapped answer fails too";
    mSimulated->FailRequest(138);
    EXPECT_FALSE(mDevice.SetHandheldMode(true)) << "a failure status fails the request";
    // The question itself is still a plain control transfer; the four after it are wrapped.
    // Requests that failed are listed too, since they did reach the device.
    EXPECT_EQ(mSimulated->RequestTexts(),
        QStringList({ "IN 240 v=0x0000 i=0x0000 len=2", "IN 236 v=0x0000 i=0x0000 len=4 wrapped",
            "OUT 138 v=0x0000 i=0x0000 wrapped", "IN 236 v=0x0000 i=0x0000 len=4 wrapped",
            "OUT 138 v=0x0001 i=0x0000 wrapped" }));

    // A device whose framing is not known answers with control transfers and streams nothing.
    mSimulated->SetControlOnly(true);
    // A second device object on the same driver, because mDevice has already settled on wrapped
    // requests.
    TolvaneDevice controlOnly(mDriver.get());
    EXPECT_FALSE(controlOnly.FindEndpoints());
    EXPECT_FALSE(controlOnly.UsesWrappedRequests());
    controlOnly.CreateChannelQueues(4);
    qint16 codes[16] = {};
    LogCapture log;
    EXPECT_FALSE(controlOnly.StartStreams(codes));
    // The repeated start fails again but must not log again, so a caller that keeps trying does
    // not flood the log.
    EXPECT_FALSE(controlOnly.StartStreams(codes));
    EXPECT_EQ(log.Lines().filter("no stream is started").size(), 1);
}

TEST_F(TolvaneDeviceRequestsTest, WithoutADriverEveryRequestFails)
{
    TestClock clock;
    TolvaneDevice detached;
    quint32 mask = 0;
    EXPECT_FALSE(detached.ReadPlugStatus(mask));
    EXPECT_FALSE(detached.SetHandheldMode(true));
    // 0 is the same result as for a sensor whose id never settles; the caller cannot tell the two
    // apart by it.
    EXPECT_EQ(detached.ReadSensorId(0), 0);
    int count = 0;
    EXPECT_FALSE(detached.ReadChannelQueue(0, gBuffer, 16, 1, count));
    // Removing the driver from a connected device must have the same effect as never having had
    // one.
    mDevice.SetUsbDriver(nullptr);
    EXPECT_EQ(mDevice.GetUsbDriver(), nullptr);
    EXPECT_FALSE(mDevice.SetHandheldMode(true));
}

TEST_F(TolvaneDeviceRequestsTest, DrainModeIsForProductEightWithVersionAboveOne)
{
    auto tavla = std::make_shared<SimulatedSensorBusInterface>(Maker(), 8);
    auto driver = Attach(tavla);
    struct DrainCase
    {
        // The pair is compared as a whole: 0.1 does not drain, while 0.2 and 1.0 do, so a minor
        // number of 0 is no obstacle once the major number is above 0.
        int major;
        int minor;
        bool drain;
    };
    for (const DrainCase& c :
        { DrainCase { 0, 1, false }, DrainCase { 0, 2, true }, DrainCase { 1, 0, true } }) {
        tavla->SetInterfaceInfo(c.major, c.minor);
        // A new device for each case, made after the version is set, so nothing learnt from an
        // earlier version is carried over.
        TolvaneDevice device(driver.get());
        EXPECT_EQ(device.CheckDrainMode(), c.drain) << c.major << "." << c.minor;
        // A drain reads the stream pipe twice, up to 1000 bytes each.
        tavla->InjectStreamBytes(QByteArray(2500, '\x01'));
        // Stopping the channel is what drains the pipe; it succeeds in either mode, so only the
        // bytes left over tell them apart.
        ASSERT_TRUE(device.StopChannel(1, 0));
        quint8 rest[4096];
        int left = 0;
        // Reads what the stop left: 2500 - 2 * 1000 = 500 after a drain, otherwise all 2500. The
        // buffer holds more than that, so the pipe is empty again for the next case.
        ASSERT_TRUE(driver->BulkRead(0x81, rest, sizeof rest, left, 10));
        EXPECT_EQ(left, c.drain ? 500 : 2500) << c.major << "." << c.minor;
    }
    EXPECT_FALSE(mDevice.CheckDrainMode()) << "product 2 never drains";
}

} // namespace
