/*
 * Drives RQ940Device against a simulated interface and compares what reaches the wire, as text,
 * with what is expected. The fixture supplies mDevice already connected to mSimulated; a test
 * calls the device, then reads the recorded requests or prepares the simulator's next answers and
 * failures. Besides the format of single requests, the tests fix the batching of register writes,
 * the conditions under which an answer is accepted, and the results given when a request fails or
 * no driver is set.
 */
#include "hardware/transports/usb/RQ940Device.h"
#include "tests/support/LogCapture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

class RQ940DeviceRequestsTest : public SimulatedDeviceFixture<RQ940Device, SimulatedUniversalInterface>
{
protected:
};

// Shared target for reads whose content is not looked at; the longest read into it here is 16
// bytes.
quint8 gBytes[256];
const quint8 gTwoBytes[] = { 1, 2 };

struct RQ940RequestCase
{
    const char* name;
    // Returns nothing, so a case judges only the requests sent and not whether the call succeeded.
    std::function<void(RQ940Device&)> call;
    QStringList requests;
};

TEST_F(RQ940DeviceRequestsTest, EveryRequestHasItsNumberDirectionValueIndexAndData)
{
    // Texts give direction, request number, value, index, then the length of a read or the bytes
    // of a write. Numbers in data are little-endian: 0x1234 goes out as 34 12. A 32-bit address is
    // split, low half in value and high half in index, so 0x20001000 becomes v=0x1000 i=0x2000.
    // SetPeriod changes register and unit at one second: 2.5 s is 0x09c4 = 2500 milliseconds under
    // index 3, and 0.001 s is 0x0f4240 = 1000000 nanoseconds under index 4.
    const RQ940RequestCase cases[] = {
        { "ReadChannelData",
            [](RQ940Device& d) {
                int c;
                d.ReadChannelData(15, gBytes, 2, c);
            },
            { "IN 33 v=0x000f i=0x0000 len=2" } },
        { "ReadSpiData", [](RQ940Device& d) { d.ReadSpiData(2, gBytes, 12); },
            { "IN 198 v=0x0002 i=0x0000 len=12" } },
        { "WriteSpiData", [](RQ940Device& d) { d.WriteSpiData(2, gTwoBytes, 2); },
            { "OUT 198 v=0x0002 i=0x0000 [01 02]" } },
        { "WriteChannelWord", [](RQ940Device& d) { d.WriteChannelWord(5, 0x1234); },
            { "OUT 2 v=0x0005 i=0x0000 [34 12]" } },
        { "ReadDatasheetBlock", [](RQ940Device& d) { d.ReadDatasheetBlock(1, gBytes, 8); },
            { "IN 1 v=0x0000 i=0x0001 len=8" } },
        { "ReadInterfaceInfo",
            [](RQ940Device& d) {
                int a, b, c;
                d.ReadInterfaceInfo(a, b, c);
            },
            { "IN 242 v=0x0000 i=0x0000 len=3" } },
        { "ReadAdcCalibration",
            [](RQ940Device& d) {
                quint8 b[104];
                d.ReadAdcCalibration(b);
            },
            { "IN 102 v=0x0000 i=0x0000 len=104" } },
        { "ReadStoredCalibration",
            [](RQ940Device& d) {
                quint8 b[48];
                d.ReadStoredCalibration(b);
            },
            { "IN 161 v=0xf000 i=0xd41f len=48" } },
        { "ReadPortStatus",
            [](RQ940Device& d) {
                quint32 s;
                d.ReadPortStatus(s);
            },
            { "IN 97 v=0x0000 i=0x0002 len=4" } },
        { "ReadChannelState",
            [](RQ940Device& d) {
                bool h;
                // The channel travels in the value: 24 is 0x0018.
                d.ReadChannelState(24, h);
            },
            { "IN 97 v=0x0018 i=0x00ca len=4" } },
        { "ReadChannelStates",
            [](RQ940Device& d) {
                quint32 s;
                d.ReadChannelStates(s);
            },
            { "IN 97 v=0x0017 i=0x00cb len=4" } },
        { "ReadOvercurrent",
            [](RQ940Device& d) {
                bool o;
                d.ReadOvercurrent(o);
            },
            { "IN 97 v=0x0023 i=0x0075 len=4" } },
        { "ReadRearPanelID", [](RQ940Device& d) { d.ReadRearPanelID(); },
            { "OUT 103 v=0x0000 i=0x0000 [01 00 00 00 00 00 00]", "IN 103 v=0x0000 i=0x0000 len=8" } },
        { "SetRegister", [](RQ940Device& d) { d.SetRegister(8, 19, 0x01020304); },
            { "OUT 97 v=0x0008 i=0x0013 [04 03 02 01]" } },
        { "SetPeriod of a second and more", [](RQ940Device& d) { d.SetPeriod(4, 2.5); },
            { "OUT 97 v=0x0004 i=0x0003 [c4 09 00 00]" } },
        { "SetPeriod below a second", [](RQ940Device& d) { d.SetPeriod(4, 0.001); },
            { "OUT 97 v=0x0004 i=0x0004 [40 42 0f 00]" } },
        { "WriteScanList", [](RQ940Device& d) { d.WriteScanList(QByteArray("\x04\x0b\x0e", 3)); },
            { "OUT 101 v=0x0000 i=0x0000 [04 0b 0e]" } },
        { "ResetDevice", [](RQ940Device& d) { d.ResetDevice(); }, { "OUT 96 v=0x0000 i=0x0000" } },
        { "StopStreams", [](RQ940Device& d) { d.StopStreams(); }, { "OUT 131 v=0x0000 i=0x0000" } },
        { "SetMode", [](RQ940Device& d) { d.SetMode(2); }, { "OUT 163 v=0x0002 i=0x0000" } },
        { "EraseFlash", [](RQ940Device& d) { d.EraseFlash(0x00123456, 0x800); },
            { "OUT 166 v=0x3456 i=0x0012 [00 08 00 00]" } },
        { "WriteMemory", [](RQ940Device& d) { d.WriteMemory(0x20001000, gTwoBytes, 2); },
            { "OUT 160 v=0x1000 i=0x2000 [01 02]" } },
        { "ReadMemory", [](RQ940Device& d) { d.ReadMemory(0x20001000, gBytes, 16); },
            { "IN 160 v=0x1000 i=0x2000 len=16" } },
        { "ReserveMemory", [](RQ940Device& d) { d.ReserveMemory(0x12345); },
            { "IN 163 v=0x2345 i=0x0001 len=4" } },
        { "CopyToConfigEeprom", [](RQ940Device& d) { d.CopyToConfigEeprom(0x20000000, 0, 0x100, 0xABCD); },
            { "OUT 162 v=0x0000 i=0x0000 [00 00 00 20 00 00 00 00 00 01 00 00 cd ab 00 00]" } },
        { "Restart into the boot loader", [](RQ940Device& d) { d.Restart(1); },
            { "OUT 165 v=0x0001 i=0x0000" } },
        { "Restart", [](RQ940Device& d) { d.Restart(); }, { "OUT 165 v=0x0000 i=0x0000" } },
    };
    for (const RQ940RequestCase& c : cases) {
        // The recorder keeps adding, so without this a case would also see the requests of those
        // before it.
        mSimulated->ClearRequests();
        c.call(mDevice);
        // The whole list is compared, so an extra, missing or reordered request fails the case as
        // well.
        EXPECT_EQ(mSimulated->RequestTexts(), c.requests) << c.name;
    }
}

TEST_F(RQ940DeviceRequestsTest, RegistersCollectedInABatchGoOutInOneRequestAndAreForgotten)
{
    // From here on SetRegister and SetPeriod succeed without sending; their pairs wait for
    // FlushRegisters.
    mDevice.SetRegisterBatch(true);
    ASSERT_TRUE(mDevice.SetRegister(2, 3, 10));
    ASSERT_TRUE(mDevice.SetPeriod(1, 0.5));
    EXPECT_TRUE(mSimulated->Requests().isEmpty());
    ASSERT_TRUE(mDevice.FlushRegisters());
    // Each pair takes eight bytes: two 16-bit numbers, then the 32-bit value. The second pair
    // comes from SetPeriod: 0.5 s is 500000000 ns = 0x1dcd6500, sent as 00 65 cd 1d.
    EXPECT_EQ(mSimulated->RequestTexts(),
        QStringList({ "OUT 98 v=0x0000 i=0x0000 [02 00 03 00 0a 00 00 00 01 00 04 00 00 65 cd 1d]" }));
    // The simulator's register key is the first number plus the second times 65536, here 196610.
    EXPECT_EQ(mSimulated->Registers().value(2 + 3 * 65536), 10u);
    mSimulated->ClearRequests();
    // A flush with nothing collected still succeeds; it just sends no request.
    ASSERT_TRUE(mDevice.FlushRegisters());
    EXPECT_TRUE(mSimulated->Requests().isEmpty()) << "flushed pairs are forgotten";

    // Batch mode outlives a flush, so these calls are collected too. They make 600 * 8 = 4800
    // bytes: 512 pairs fill the first request of 4096 bytes and the other 88 go in the second.
    for (int i = 0; i < 600; ++i)
        mDevice.SetRegister(i, 5, quint32(i));
    ASSERT_TRUE(mDevice.FlushRegisters());
    const auto requests = mSimulated->Requests();
    ASSERT_EQ(requests.size(), 2) << "a large batch goes out in requests of at most 4096 bytes";
    EXPECT_EQ(requests[0].mData.size(), 4096);
    EXPECT_EQ(requests[1].mData.size(), 88 * 8);
    // The last pair travels in the second request, so its value shows that the remainder arrived
    // as well.
    EXPECT_EQ(mSimulated->Registers().value(599 + 5 * 65536), 599u);
}

TEST_F(RQ940DeviceRequestsTest, AnswersCountOnlyWhenCompleteAndMarked)
{
    // A valid block carries the mark in its first four bytes and its own length in the next four,
    // both little-endian. The cases below break one condition at a time.
    QByteArray stored(48, '\0');
    qToLittleEndian<quint32>(0xC0EDBABE, stored.data());
    qToLittleEndian<quint32>(48, stored.data() + 4);
    quint8 block[48];
    mSimulated->SetStoredCalibration(stored);
    EXPECT_TRUE(mDevice.ReadStoredCalibration(block));
    QByteArray unmarked = stored;
    // Byte 0 is the low byte of the mark, so the block now starts with 0xC0EDBA00 and its length
    // is still right.
    unmarked[0] = 0;
    mSimulated->SetStoredCalibration(unmarked);
    EXPECT_FALSE(mDevice.ReadStoredCalibration(block));
    QByteArray wrongSize = stored;
    // Byte 4 is the low byte of the length: the block claims 47 bytes while 48 arrive.
    wrongSize[4] = 47;
    mSimulated->SetStoredCalibration(wrongSize);
    EXPECT_FALSE(mDevice.ReadStoredCalibration(block));
    // Mark and stated length are intact here, so only the count of bytes received can reject it.
    mSimulated->SetStoredCalibration(stored.left(40));
    EXPECT_FALSE(mDevice.ReadStoredCalibration(block)) << "a short block";

    quint8 adc[104];
    mSimulated->SetAdcCalibration(QByteArray(103, '\0'));
    EXPECT_FALSE(mDevice.ReadAdcCalibration(adc));
    mSimulated->SetPortStatus(0x1003);
    quint32 status = 0;
    // The cut applies to one answer: this read gets two of its four bytes, and the next one is
    // whole again.
    mSimulated->CutNextAnswer(2);
    EXPECT_FALSE(mDevice.ReadPortStatus(status));
    ASSERT_TRUE(mDevice.ReadPortStatus(status));
    EXPECT_EQ(status, 0x1003u);
    EXPECT_EQ(mDevice.ReserveMemory(16), 0u) << "the simulator reserves at address 0";
    // A failed reservation gives 0 as well, so with this simulator the two outcomes return the
    // same value.
    mSimulated->FailRequest(163);
    EXPECT_EQ(mDevice.ReserveMemory(16), 0u);

    int first = 0, second = 0, third = 0;
    ASSERT_TRUE(mDevice.ReadInterfaceInfo(first, second, third));
    // Three different values, so outputs handed back in the wrong order would show.
    EXPECT_EQ(QList<int>({ first, second, third }), QList<int>({ 3, 2, 1 }));
}

TEST_F(RQ940DeviceRequestsTest, TheRearPanelIdentifierIsReadStablyOrReportedUnreadable)
{
    TestClock clock;
    mSimulated->SetRearPanelId(0x64);
    EXPECT_EQ(mDevice.ReadRearPanelID(), 0x64);
    EXPECT_EQ(mDevice.ReadRearPanelIDStable(), 0x64);
    LogCapture log;
    // With no identifier to give, the simulator accepts the write and fails the read after it,
    // which the log line tells apart from the failure below.
    mSimulated->SetRearPanelId(-1);
    EXPECT_EQ(mDevice.ReadRearPanelID(), -1);
    EXPECT_TRUE(log.Contains("ReadRearPanelID: Read response request Failed"));
    // Now the first of the two transfers fails already, and another message is logged.
    mSimulated->FailRequest(103);
    EXPECT_EQ(mDevice.ReadRearPanelID(), -1);
    EXPECT_TRUE(log.Contains("ReadRearPanelID: Read request Failed"));
    // The stable variant reports failure as 0, not as the -1 of a single read.
    EXPECT_EQ(mDevice.ReadRearPanelIDStable(), 0);
}

TEST_F(RQ940DeviceRequestsTest, PeriodsOutsideTheRegistersAreRefused)
{
    LogCapture log;
    // Zero and negative periods, one too long, NaN and infinity. 5.0e6 s would be 5000000000 ms,
    // more than the 4294967295 a 32-bit register holds. NaN compares false with everything, so a
    // range check has to be written such that a false comparison refuses.
    for (double seconds : { 0.0, -1.0, 5.0e6, std::nan(""), std::numeric_limits<double>::infinity() })
        EXPECT_FALSE(mDevice.SetPeriod(4, seconds)) << seconds;
    // The refusal comes before anything is sent, so the device keeps the period it had.
    EXPECT_TRUE(mSimulated->Requests().isEmpty());
}

TEST_F(RQ940DeviceRequestsTest, WithoutADriverTheNullDriverFailsEveryRequest)
{
    // A device without a driver may still be called: GetUsbDriver gives null, yet requests return
    // their usual failure values.
    RQ940Device detached;
    EXPECT_EQ(detached.GetUsbDriver(), nullptr);
    EXPECT_FALSE(detached.ResetDevice());
    EXPECT_FALSE(detached.StartStreams(0xFFFE));
    EXPECT_EQ(detached.ReadRearPanelID(), -1);
    // Taking the driver away later has the same effect; the simulator is still plugged in but sees
    // nothing.
    mDevice.SetUsbDriver(nullptr);
    EXPECT_EQ(mDevice.GetUsbDriver(), nullptr);
    EXPECT_FALSE(mDevice.ResetDevice());
    EXPECT_TRUE(mSimulated->Requests().isEmpty());
}

} // namespace
