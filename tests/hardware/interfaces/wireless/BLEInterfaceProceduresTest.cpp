#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/events/OrvcodeStatusChangedEventArgs.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/LogCapture.h"

namespace {

const QString BoardName = QStringLiteral("NimboActuvo 300-057");
const QString PortsName = QStringLiteral("Skerrit3 300-124");

class OrvcodeStatusLog : public ZEventHandlerHost
{
public:
    explicit OrvcodeStatusLog(OrvikHardware& hub)
    {
        hub.OnOrvcodeStatusChanged.AddHandler(ZTwoArgDelegate(this, &OrvcodeStatusLog::OnStatus));
    }
    void OnStatus(Korvel::IKorvel&, Korvel::OrvcodeStatusChangedEventArgs& arguments)
    {
        mStatuses.append(arguments.mStatus);
    }
    QVector<int> mStatuses;
};

class WirelessProcedures : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        SetBLEModelNames({ { QStringLiteral("NimboActuvo"), 1057 }, { QStringLiteral("Skerrit3"), 1024 } });
    }
    BLEInterface* Board(SimulatedWirelessSensor*& device)
    {
        device = &AddSensor(BoardName, 3);
        return Connect(1057, BoardName);
    }
};

TEST_F(WirelessProcedures, AnUploadErasesTheBlocksItNeedsWritesChunksAndSoundsItsOutcome)
{
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Board(device);
    ASSERT_NE(iface, nullptr);
    OrvcodeStatusLog statuses(Hub());
    const QStringList rising { "CUSTOM_CMD 0a f4 01", "CUSTOM_CMD 0a e8 03", "CUSTOM_CMD 0a 00 00" };
    const QStringList falling { "CUSTOM_CMD 0a e8 03", "CUSTOM_CMD 0a f4 01", "CUSTOM_CMD 0a 00 00" };
    const struct
    {
        int mSize;
        QVector<QPair<quint32, quint32>> mErases;
        int mChunks;
        int mLastChunk;
        QStringList mTones;
        int mStatus;
    } cases[] = {
        { 5000, { { 0x22000, 4096 }, { 0x23000, 4096 } }, 20, 136, rising, 0 },
        { 0, {}, 0, 0, falling, 2 },
        { 1, { { 0x22000, 4096 } }, 1, 1, falling, 2 },
        { 16384, { { 0x22000, 4096 }, { 0x23000, 4096 }, { 0x24000, 4096 }, { 0x25000, 4096 } }, 64, 256,
            rising, 0 },
    };
    int erased = 0;
    int written = 0;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mSize);
        QByteArray code(testCase.mSize, '\0');
        for (int i = 0; i < code.size(); ++i)
            code[i] = char(i * 7 + 3);
        device->ClearCommands();
        statuses.mStatuses.clear();
        const qint64 before = Clock().NowMs();
        ASSERT_TRUE(iface->UploadActuvoCode(code, code.size()));
        EXPECT_EQ(Clock().NowMs() - before, 400);
        EXPECT_EQ(device->FlashErases().mid(erased), testCase.mErases);
        erased = device->FlashErases().size();
        const auto chunks = device->FlashWrites().mid(written);
        written = device->FlashWrites().size();
        ASSERT_EQ(chunks.size(), testCase.mChunks);
        QByteArray arrived;
        for (int i = 0; i < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i].first, 0x22000u + quint32(i * 256));
            arrived += chunks[i].second;
        }
        EXPECT_EQ(arrived, code);
        if (!chunks.isEmpty())
            EXPECT_EQ(chunks.last().second.size(), testCase.mLastChunk);
        EXPECT_EQ(CommandsOf(*device, { QStringLiteral("CUSTOM_CMD") }), testCase.mTones);
        EXPECT_EQ(statuses.mStatuses, QVector<int> { testCase.mStatus });
    }
}

TEST_F(WirelessProcedures, AnImageBeyondTheCodeAreaOrAFailedEraseStopsWithStatusOne)
{
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Board(device);
    ASSERT_NE(iface, nullptr);
    OrvcodeStatusLog statuses(Hub());
    {
        LogCapture log;
        EXPECT_FALSE(iface->UploadActuvoCode(QByteArray(20000, 'x'), 20000));
        EXPECT_TRUE(log.Contains("does not fit the code area"));
        // A size beyond the bytes given reads nothing past them.
        EXPECT_FALSE(iface->UploadActuvoCode(QByteArray(10, 'x'), 11));
    }
    EXPECT_TRUE(device->FlashErases().isEmpty());
    device->FailCommand(OrvikBLEProtocol::ERASE_FLASH, 2);
    LogCapture log;
    EXPECT_FALSE(iface->UploadActuvoCode(QByteArray(300, 'x'), 300));
    EXPECT_TRUE(log.Contains("UploadActuvoCode: Erase failed at addr 0x00022000"));
    EXPECT_TRUE(device->FlashWrites().isEmpty());
    EXPECT_EQ(statuses.mStatuses, (QVector<int> { 1, 1, 1 }));
}

TEST_F(WirelessProcedures, DeviceCodeRunsStopsAndReportsItsStatus)
{
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Board(device);
    ASSERT_NE(iface, nullptr);
    OrvcodeStatusLog statuses(Hub());
    device->ClearCommands();
    EXPECT_TRUE(iface->ExecuteOrvcode(1, 4));
    EXPECT_TRUE(iface->ExecuteOrvcode(0, 0));
    EXPECT_EQ(CommandsOf(*device, { QStringLiteral("EXECUTE_ORVCODE") }),
        (QStringList { "EXECUTE_ORVCODE 01 04", "EXECUTE_ORVCODE 00 00" }));
    EXPECT_EQ(statuses.mStatuses, (QVector<int> { 3, 4 }));
    device->SetAnswer(OrvikBLEProtocol::READ_ORVCODE_STATUS, QByteArray::fromHex("010700"));
    int running = 0;
    int code = 0;
    int flag = 1;
    EXPECT_TRUE(iface->ReadOrvcodeStatus(&running, &code, &flag));
    EXPECT_EQ(QVector<int>({ running, code, flag }), QVector<int>({ 1, 7, 0 }));
}

TEST_F(WirelessProcedures, TheModeCommandsFollowShiftAndCtrl)
{
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Board(device);
    ASSERT_NE(iface, nullptr);
    const struct
    {
        const char* mName;
        bool mShift;
        bool mControl;
        bool mOn;
        QStringList mSent;
    } cases[] = {
        { "nothing held, off", false, false, false, { "CUSTOM_CMD 01 00", "CUSTOM_CMD 01 e8 03" } },
        { "nothing held, on", false, false, true, { "CUSTOM_CMD 01 01", "CUSTOM_CMD 01 00 00" } },
        { "Shift alone", true, false, false, { "CUSTOM_CMD 01 00", "CUSTOM_CMD 01 e8 03" } },
        { "Ctrl alone", false, true, false, { "CUSTOM_CMD 01 00", "CUSTOM_CMD 01 e8 03" } },
        { "Shift and Ctrl", true, true, false, { "CUSTOM_CMD 01 01", "CUSTOM_CMD 01 00 00" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        HeldModifiers held(testCase.mShift, testCase.mControl);
        device->ClearCommands();
        EXPECT_TRUE(iface->SendModeFlag(testCase.mOn));
        EXPECT_TRUE(iface->SendModeTime(testCase.mOn));
        EXPECT_EQ(CommandsOf(*device, { QStringLiteral("CUSTOM_CMD") }), testCase.mSent);
    }
}

TEST_F(WirelessProcedures, APortSensorIsZeroedAndCommandedOverTheSensorBus)
{
    SimulatedWirelessSensor& device = AddSensor(PortsName, 2);
    BLEInterface* iface = Connect(1024, PortsName);
    ASSERT_NE(iface, nullptr);
    device.ClearCommands();
    EXPECT_TRUE(iface->ZeroSensor(1));
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("XFER_SPI") }), (QStringList { "XFER_SPI ch1 00 0e" }));
    EXPECT_TRUE(iface->CalibrateCo2Zero());
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("RW_CO2_RAW_CMD") }),
        (QStringList { "RW_CO2_RAW_CMD 00 ff 01 87 00 00 00 00 00 78 00", "RW_CO2_RAW_CMD 0b" }));
    int hardware = 0;
    int firmware = 0;
    QString serial;
    // Only the optical probe has the identity.
    EXPECT_FALSE(iface->ReadProbeInfo(hardware, firmware, serial));
}

} // namespace
