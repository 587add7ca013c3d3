/*
 * Drives wireless interfaces through their longer procedures against a simulated device: code
 * upload and execution, mode and calibration commands, melt temperature profiles and Geiger
 * counter settings. A typical test connects, clears the device's command log, makes a call and
 * compares the exact bytes the device received. Small log classes subscribe to hub events, so
 * tests also see what the program is told and in which order. Device reports are delivered by
 * ReportEvent and SettleDevices, and the interface acts on them when it is polled. The melt
 * temperature and counter fixtures load an extended catalog and put the regular one back
 * afterwards.
 */
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceStateChangedEventArgs.h"
#include "hardware/manager/events/MeltTempCommandEventArgs.h"
#include "hardware/manager/events/OrvcodeStatusChangedEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/LogCapture.h"

#include <QBuffer>
#include <QFile>

#include <utility>

namespace {

// Each name begins with a model name that the fixture below maps to an interface type: NimboActuvo
// to 1057 and Skerrit3 to 1024.
const QString BoardName = QStringLiteral("NimboActuvo 300-057");
const QString PortsName = QStringLiteral("Skerrit3 300-124");

// Keeps the status of each event in the order raised, so a test can check the values and also how
// many there were.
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
    // Adds the simulated board before connecting to it. The device is handed back through the
    // reference because tests script its answers and read its logs. The returned interface can be
    // null, so callers assert on it.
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
    // The tone values are 16 bits wide with the low byte first: f4 01 is 500 and e8 03 is 1000.
    // Both sequences end with 00 00.
    const QStringList rising { "CUSTOM_CMD 0a f4 01", "CUSTOM_CMD 0a e8 03", "CUSTOM_CMD 0a 00 00" };
    const QStringList falling { "CUSTOM_CMD 0a e8 03", "CUSTOM_CMD 0a f4 01", "CUSTOM_CMD 0a 00 00" };
    // One 4096-byte block is erased for each block the code reaches into, and the code goes out in
    // chunks of 256. For 5000 bytes that is two blocks and 20 chunks: 19 full ones carry 4864
    // bytes and the last one 136. Sizes 0 and 1 also make the upload return true, but end with
    // status 2 and the falling tones.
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
    // The erase and write logs are read from these positions on, so each case sees only its own
    // entries.
    int erased = 0;
    int written = 0;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mSize);
        QByteArray code(testCase.mSize, '\0');
        // The pattern repeats every 256 bytes, so all full chunks look alike. Swapped chunks would
        // show up in the address check below, not in the joined bytes.
        for (int i = 0; i < code.size(); ++i)
            code[i] = char(i * 7 + 3);
        device->ClearCommands();
        statuses.mStatuses.clear();
        const qint64 before = Clock().NowMs();
        ASSERT_TRUE(iface->UploadActuvoCode(code, code.size()));
        // An upload takes 400 ms of the test clock whatever the size, even when there is nothing
        // to write.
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
        // The largest size in the test above, 16384, fills four blocks exactly; 20000 bytes would
        // need a fifth.
        EXPECT_FALSE(iface->UploadActuvoCode(QByteArray(20000, 'x'), 20000));
        EXPECT_TRUE(log.Contains("does not fit the code area"));
        // A size beyond the bytes given reads nothing past them.
        EXPECT_FALSE(iface->UploadActuvoCode(QByteArray(10, 'x'), 11));
    }
    // Both refusals come before the first erase, so the flash is left as it was.
    EXPECT_TRUE(device->FlashErases().isEmpty());
    // 300 bytes need a single block, so when its erase fails the upload has to end before any
    // chunk is written.
    device->FailCommand(OrvikBLEProtocol::ERASE_FLASH, 2);
    LogCapture log;
    EXPECT_FALSE(iface->UploadActuvoCode(QByteArray(300, 'x'), 300));
    EXPECT_TRUE(log.Contains("UploadActuvoCode: Erase failed at addr 0x00022000"));
    EXPECT_TRUE(device->FlashWrites().isEmpty());
    // Each of the three failed uploads still raises exactly one event, so a listener learns of the
    // refused ones too.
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
    // The call with 1 as its first argument raises status 3, the one with 0 raises 4.
    EXPECT_EQ(statuses.mStatuses, (QVector<int> { 3, 4 }));
    // The three answer bytes go to running, code and flag in this order. The flag starts at 1 so
    // that the expected 0 has to come from the device.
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
    // The flag goes out as one byte and the time as two, low byte first: off sends e8 03, which is
    // 1000, and on sends 00 00. Shift and Ctrl together turn an off request into the bytes for on;
    // either key alone changes nothing.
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

TEST_F(WirelessProcedures, TheCalibrationRequestsSendTheFlagAsGivenWhateverIsHeld)
{
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Board(device);
    ASSERT_NE(iface, nullptr);
    // The last row holds both keys with the flag off, the very state in which SendModeFlag and
    // SendModeTime switch to the bytes for on. Here the bytes for off must still go out.
    const struct
    {
        const char* mName;
        bool mHeld;
        bool mFlag;
        QStringList mSent;
    } cases[] = {
        { "off", false, false, { "CUSTOM_CMD 01 00", "CUSTOM_CMD 01 e8 03" } },
        { "on", false, true, { "CUSTOM_CMD 01 01", "CUSTOM_CMD 01 00 00" } },
        { "off with Shift and Ctrl held", true, false, { "CUSTOM_CMD 01 00", "CUSTOM_CMD 01 e8 03" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        HeldModifiers held(testCase.mHeld, testCase.mHeld);
        device->ClearCommands();
        EXPECT_TRUE(iface->RunDeviceCalibrationWithFlag(testCase.mFlag));
        EXPECT_TRUE(iface->SendInterfaceCalibration(testCase.mFlag));
        EXPECT_EQ(CommandsOf(*device, { QStringLiteral("CUSTOM_CMD") }), testCase.mSent);
    }
    device->ClearCommands();
    EXPECT_TRUE(iface->RunDeviceCalibration());
    // Without a flag the calibration uses the raw CO2 command instead of the custom one, and sends
    // it twice.
    EXPECT_EQ(CommandsOf(*device, { QStringLiteral("RW_CO2_RAW_CMD") }).size(), 2);

    // Without a device nothing is sent and each answers false.
    BLEInterface unconnected(1057, 0);
    EXPECT_FALSE(unconnected.RunDeviceCalibration());
    EXPECT_FALSE(unconnected.RunDeviceCalibrationWithFlag(false));
    EXPECT_FALSE(unconnected.SendInterfaceCalibration(true));
}

TEST_F(WirelessProcedures, APortSensorIsZeroedAndCommandedOverTheSensorBus)
{
    SimulatedWirelessSensor& device = AddSensor(PortsName, 2);
    BLEInterface* iface = Connect(1024, PortsName);
    ASSERT_NE(iface, nullptr);
    device.ClearCommands();
    // The channel number is passed on unshifted: 1 goes out as ch1.
    EXPECT_TRUE(iface->ZeroSensor(1));
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("XFER_SPI") }), (QStringList { "XFER_SPI ch1 00 0e" }));
    EXPECT_TRUE(iface->CalibrateCo2Zero());
    // The lists are compared in order, so the long command has to go out before the short 0b.
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("RW_CO2_RAW_CMD") }),
        (QStringList { "RW_CO2_RAW_CMD 00 ff 01 87 00 00 00 00 00 78 00", "RW_CO2_RAW_CMD 0b" }));
    int hardware = 0;
    int firmware = 0;
    QString serial;
    // Only the optical probe has the identity.
    EXPECT_FALSE(iface->GetProbeVersions(&hardware, &firmware, &serial));
}

} // namespace

namespace {

const QString MeltTempName = QStringLiteral("NimboMeltTemp 300-065");

// The program's catalog with a one-channel wireless device of the type and name added.
bool LoadCatalogWithDevice(int type, const char* name)
{
    // The catalog is read from the folder of the test program. The fixtures assert on the result,
    // because without the added entry their device type would be missing from the catalog.
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray catalog = file.readAll();
    // The entry is spliced in as text ahead of the closing tag, before anything is parsed. The
    // type becomes the interface ID and the name fills both name tags.
    catalog.replace("</Interfaces>",
        QStringLiteral(
            "<Interface ID=\"%1\" NameTag=\"%2\" ListNameTag=\"%2\">"
            "<Channel ID=\"0\" NameTag=\"WirelessChannel\" SensorID=\"20031\"/></Interface></Interfaces>")
            .arg(type)
            .arg(QLatin1String(name))
            .toUtf8());
    // QBuffer works on the array itself and not on a copy, so the array must stay alive and
    // unchanged until LoadFrom is done.
    QBuffer buffer(&catalog);
    if (!buffer.open(QIODevice::ReadOnly) || !ZDatasheetCatalog::Instance().LoadFrom(buffer))
        return false;
    // The model name is mapped only after the catalog has loaded, so a failed load leaves the
    // names as they were.
    SetBLEModelNames({ { QString::fromLatin1(name), type } });
    return true;
}

// Turns each command event into one line with command, step, whole value and decimal value, so a
// run can be compared as text. A ramp to 80 at 2.5 in step 0 reads "0 step=0 80 2.5".
class MeltTempLog : public ZEventHandlerHost
{
public:
    explicit MeltTempLog(OrvikHardware& hub)
    {
        hub.OnMeltTempCommand.AddHandler(ZTwoArgDelegate(this, &MeltTempLog::OnCommand));
    }
    void OnCommand(Korvel::IKorvel&, Korvel::MeltTempCommandEventArgs& arguments)
    {
        mLines << QStringLiteral("%1 step=%2 %3 %4")
                      .arg(arguments.mCommand)
                      .arg(arguments.mStep)
                      .arg(arguments.mIntValue)
                      .arg(arguments.mValue);
    }
    // Empties the log while returning it, so each call gives just the events since the one before.
    QStringList Take() { return std::exchange(mLines, {}); }
    QStringList mLines;
};

// Connects a melt temperature device for each test and logs its events. The catalog gets type 1065
// before the device is connected, and the log is created last, so events raised while connecting
// do not appear in it.
class MeltTempProfile : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        ASSERT_TRUE(LoadCatalogWithDevice(1065, "NimboMeltTemp"));
        mDevice = &AddSensor(MeltTempName, 1);
        mInterface = Connect(1065, MeltTempName);
        ASSERT_NE(mInterface, nullptr);
        mEvents = std::make_unique<MeltTempLog>(Hub());
    }
    void TearDown() override
    {
        // The log goes before the base teardown, so it does not listen while the rest is taken
        // down.
        mEvents.reset();
        WirelessInterface::TearDown();
        // The catalog is one shared instance. Loading it afresh keeps the added device out of
        // later tests.
        ZDatasheetCatalog::Instance().Load();
    }
    void Complete()
    {
        // This only delivers the report. The interface acts on it in a later PollForConnections or
        // PollForData, which the test calls itself.
        mDevice->ReportEvent(OrvikBLEProtocol::MeltTempEvent, QByteArray(1, char(1)));
        SettleDevices();
    }
    // The data poll's steps, with the commands they sent.
    QStringList Poll()
    {
        // Commands are cleared here but events are not, so events raised since the last Take show
        // up too. The result lists events first and then commands, whatever order they came in.
        mDevice->ClearCommands();
        mInterface->PollForData();
        SettleDevices();
        return mEvents->Take() + CommandsOf(*mDevice, { QStringLiteral("CUSTOM_CMD") });
    }

    SimulatedWirelessSensor* mDevice = nullptr;
    BLEInterface* mInterface = nullptr;
    std::unique_ptr<MeltTempLog> mEvents;
};

TEST_F(MeltTempProfile, ARampHoldAndResetProfileRunsOnTheClock)
{
    // Each step has its kind before the colon and its parameters after it: a ramp to 80 at 2.5, a
    // hold of 30 seconds, then a reset. The device gets the rate times 100, low byte first, so 80
    // goes out as 50 00 and 2.5 as 250, or fa 00.
    ASSERT_TRUE(mInterface->SetMeltTempProgram(QStringLiteral("0:80,2.5;1:30;4")));
    ASSERT_TRUE(mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    EXPECT_EQ(Poll(), (QStringList { "0 step=0 80 2.5", "CUSTOM_CMD 06 50 00 fa 00" }));
    // The ramp waits for the device.
    EXPECT_EQ(Poll(), QStringList());
    Complete();
    EXPECT_EQ(Poll(), (QStringList { "1 step=1 30 0" }));
    // The hold counts from the poll that announced it. At 29999 ms nothing may happen yet, and at
    // 30000 ms the next step runs.
    Clock().AdvanceMs(29999);
    EXPECT_EQ(Poll(), QStringList());
    Clock().AdvanceMs(1);
    EXPECT_EQ(Poll(), (QStringList { "4 step=2 0 0" }));
    // Command 10 with step -1 marks the end of the profile. It takes a poll of its own and comes
    // only once.
    EXPECT_EQ(Poll(), (QStringList { "10 step=-1 0 0" }));
    EXPECT_EQ(Poll(), QStringList());
}

TEST_F(MeltTempProfile, StepsSplitOnSemicolonsAndParametersAdvanceAtOnce)
{
    // An empty part between semicolons takes no step number, so the 4 in "3:1;;4" is step 1, and
    // an empty profile goes straight to its end. In the last row 1.5 is reported as the whole
    // value 1, while the device gets 150, sent as 96 00.
    const struct
    {
        const char* mProfile;
        QStringList mPolls;
    } cases[] = {
        { "3:7", { "3 step=0 7 0", "10 step=-1 0 0" } },
        { "", { "10 step=-1 0 0" } },
        { "3:1;;4", { "3 step=0 1 0", "4 step=1 0 0", "10 step=-1 0 0" } },
        // A ramp without a rate is no command; it waits like a wait step.
        { "0:80;5:1.5", { "", "5 step=1 1 0|CUSTOM_CMD 06 01 00 96 00" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mProfile);
        ASSERT_TRUE(mInterface->SetMeltTempProgram(QString::fromLatin1(testCase.mProfile)));
        ASSERT_TRUE(mInterface->StartSampling(OrvikBLEProtocol::StartNow));
        QStringList polls;
        for (int i = 0; i < testCase.mPolls.size(); ++i) {
            polls << Poll().join(QLatin1Char('|'));
            // The pause gets the run past a step that waits. Without it the ramp that has no rate
            // would hold up the second poll of the last case.
            mInterface->PauseMeltTemp();
        }
        EXPECT_EQ(polls, testCase.mPolls);
    }
}

TEST_F(MeltTempProfile, RunsStartAndEndWithTheirEventsAndACompletionEndsThem)
{
    mDevice->ClearCommands();
    EXPECT_TRUE(mInterface->StartMeltTemp());
    // A heating run does not count as running here, while the cooling run started next does.
    EXPECT_FALSE(mInterface->IsMeltTempRunning());
    EXPECT_TRUE(mInterface->StartMeltTempCooling());
    EXPECT_TRUE(mInterface->IsMeltTempRunning());
    EXPECT_TRUE(mInterface->StopMeltTemp());
    // A second stop sends its command again but raises no event, hence two 08 commands and a
    // single 9 below.
    EXPECT_TRUE(mInterface->StopMeltTemp());
    SettleDevices();
    EXPECT_EQ(mEvents->Take(), (QStringList { "6 step=-1 0 0", "7 step=-1 0 0", "9 step=-1 0 0" }));
    EXPECT_EQ(CommandsOf(*mDevice, { QStringLiteral("CUSTOM_CMD") }),
        (QStringList { "CUSTOM_CMD 05", "CUSTOM_CMD 07 28 00", "CUSTOM_CMD 08", "CUSTOM_CMD 08" }));

    // The connection poll ends the heating run on the report, and the profile's step still moves on.
    ASSERT_TRUE(mInterface->SetMeltTempProgram(QStringLiteral("0:60,1;2")));
    ASSERT_TRUE(mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    // This poll starts the ramp and also empties the event log.
    Poll();
    mInterface->StartMeltTemp();
    // The event of the heating start is dropped, so the next Take shows only what the report
    // brings about.
    mEvents->Take();
    Complete();
    // One report serves two purposes. This poll raises 8 for the heating run, and the data poll
    // after it still finds the ramp finished and goes on to step 1.
    mInterface->PollForConnections();
    EXPECT_EQ(mEvents->Take(), (QStringList { "8 step=-1 0 0" }));
    EXPECT_EQ(Poll(), (QStringList { "2 step=1 0 0" }));
}

} // namespace

namespace {

const QString CounterName = QStringLiteral("NimboGM 300-064");

// Both kinds of event go into one list, so their order relative to each other can be checked as
// well.
class GeigerCounterEvents : public ZEventHandlerHost
{
public:
    explicit GeigerCounterEvents(OrvikHardware& hub)
    {
        hub.OnWatchedMeasurementEvent.AddHandler(ZTwoArgDelegate(this, &GeigerCounterEvents::OnNotice));
        hub.OnInterfaceStateChanged.AddHandler(ZTwoArgDelegate(this, &GeigerCounterEvents::OnState));
    }
    void OnNotice(Korvel::IKorvel&, Korvel::InterfaceEventArgs&) { mLines << QStringLiteral("notice"); }
    void OnState(Korvel::IKorvel&, Korvel::InterfaceStateChangedEventArgs& arguments)
    {
        mLines << QStringLiteral("state %1").arg(arguments.mOn);
    }
    QStringList mLines;
};

// Only prepares the catalog and the model name for type 1064. Unlike MeltTempProfile it connects
// nothing, so each test adds its own device.
class GeigerCounter : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        ASSERT_TRUE(LoadCatalogWithDevice(1064, "NimboGM"));
    }
    void TearDown() override
    {
        WirelessInterface::TearDown();
        ZDatasheetCatalog::Instance().Load();
    }
};

TEST_F(GeigerCounter, SettingsModeStateAndEventsReachTheirPlaces)
{
    SimulatedWirelessSensor& device = AddSensor(CounterName, 1);
    BLEInterface* iface = Connect(1064, CounterName);
    ASSERT_NE(iface, nullptr);
    GeigerCounterEvents events(Hub());
    device.ClearCommands();
    // The device does not confirm its settings.
    EXPECT_FALSE(iface->SetGmSettings(0.0f, 300.7, -2.0));
    EXPECT_TRUE(iface->SetGmMode(3));
    device.SetAnswer(OrvikBLEProtocol::CUSTOM_CMD, QByteArray(1, char(1)));
    // Starts as false, so the true expected below has to come from the device's answer.
    bool state = false;
    EXPECT_TRUE(iface->GetGmState(state));
    EXPECT_TRUE(state);
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("CUSTOM_CMD") }),
        (QStringList { "CUSTOM_CMD 01 2c 01 fe ff", "CUSTOM_CMD 02 03", "CUSTOM_CMD 04" }));

    // Each report is polled before the next one arrives, so the lines follow the order of the
    // codes.
    for (int code : { 0, 1, 2, 7 }) {
        device.ReportEvent(OrvikBLEProtocol::GMEvent, QByteArray(1, char(code)));
        SettleDevices();
        iface->PollForConnections();
    }
    // Polling without a new report must not repeat the last one: the four codes leave three lines
    // in all.
    iface->PollForConnections();
    EXPECT_EQ(events.mLines, (QStringList { "notice", "state 1", "state 0" }));

    // A new connection sends the kept settings again.
    device.ClearCommands();
    // Only the settings are sent on reconnecting; the mode 3 set earlier is not.
    ASSERT_TRUE(iface->ConnectToHardware(CounterName));
    SettleDevices();
    EXPECT_EQ(
        CommandsOf(device, { QStringLiteral("CUSTOM_CMD") }), (QStringList { "CUSTOM_CMD 01 2c 01 fe ff" }));
}

TEST_F(GeigerCounter, TubeVoltagesGoWholeAndOnlyWithinTheTubesRange)
{
    SimulatedWirelessSensor& device = AddSensor(CounterName, 1);
    BLEInterface* iface = Connect(1064, CounterName);
    ASSERT_NE(iface, nullptr);
    struct Case
    {
        double mStart;
        double mEnd;
        bool mSent;
        const char* mCommand;
    };
    // Fractions are cut off, not rounded: 500.58 goes out as 500, or f4 01, and 697.86 as 697, or
    // b9 02. One bad end refuses the whole pair. NaN has its own row because less-than and
    // greater-than comparisons with it are false, so a check for values outside the limits alone
    // would let it pass.
    const Case cases[] = {
        { 500.58, 500.58, true, "CUSTOM_CMD 01 f4 01 f4 01" },
        { 0.0, 0.0, true, "CUSTOM_CMD 01 00 00 00 00" },
        { 180.0, 697.86, true, "CUSTOM_CMD 01 b4 00 b9 02" },
        // 70000 would wrap to 4464 in 16 bits.
        { 70000.0, 70000.0, false, nullptr },
        { -1.0, 300.0, false, nullptr },
        { 300.0, qQNaN(), false, nullptr },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mStart);
        device.ClearCommands();
        EXPECT_EQ(iface->SetGeigerVoltages(false, test.mStart, test.mEnd), test.mSent);
        // Sending may still be under way when the call returns, so the log is read only once the
        // interface reports that it is done. A refused pair must leave the log empty.
        ASSERT_TRUE(QTest::qWaitFor([iface] { return !iface->IsSendingGeigerVoltages(); }, WaitMs));
        SettleDevices();
        EXPECT_EQ(CommandsOf(device, { QStringLiteral("CUSTOM_CMD") }),
            test.mCommand ? QStringList { test.mCommand } : QStringList());
    }
    device.ClearCommands();
    EXPECT_TRUE(iface->EnableBeeper(false));
    // The device answers 1 although the beeper was just turned off. This shows that ReadBeeper
    // passes on the device's answer and not the last value sent.
    device.SetAnswer(OrvikBLEProtocol::CUSTOM_CMD, QByteArray(1, char(1)));
    bool on = false;
    EXPECT_TRUE(iface->ReadBeeper(&on));
    EXPECT_TRUE(on);
    SettleDevices();
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("CUSTOM_CMD") }),
        (QStringList { "CUSTOM_CMD 02 00", "CUSTOM_CMD 04" }));
}

} // namespace
