#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/AccessoryQueryEventArgs.h"
#include "hardware/manager/events/InterfaceQueryEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"

#include <array>
#include <functional>

namespace {

const QString ControlBoardName = QStringLiteral("NimboActuvo 400-057");
const QString PowerSupplyName = QStringLiteral("KobriPowerSupply 400-073");

// The accessory and output events of the hub as lines ("accessory-changed 1", "output-added 7"),
// with the remove queries answered as set.
class AccessoryEventLog : public ZEventHandlerHost
{
public:
    explicit AccessoryEventLog(OrvikHardware& hub)
    {
        hub.OnAccessoryAdded.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnChanged));
        hub.OnAccessoryRemoved.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnRemoved));
        hub.OnAccessoryActivated.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnConnected));
        hub.OnAccessoryDeactivated.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnDisconnected));
        hub.OnAccessoryRemoveQuery.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnAccessoryQuery));
        hub.OnOutputRemoveQuery.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnOutputQuery));
        hub.OnInterfaceRemoveQuery.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnInterfaceQuery));
        hub.OnOutputAdded.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnOutputAdded));
        hub.OnOutputRemoved.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnOutputRemoved));
        hub.OnOutputActivated.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnOutputEnabled));
        hub.OnOutputDeactivated.AddHandler(ZTwoArgDelegate(this, &AccessoryEventLog::OnOutputDisabled));
    }
    QStringList Take() { return std::exchange(mLines, {}); }

    bool mAllowAccessoryRemoval = true;
    bool mAllowOutputRemoval = true;
    bool mAllowInterfaceRemoval = true;

private:
    void Add(const char* what, int id) { mLines << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(id); }
    void OnChanged(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& a)
    {
        Add("accessory-changed", a.mAccessory);
    }
    void OnRemoved(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& a)
    {
        Add("accessory-removed", a.mAccessory);
    }
    void OnConnected(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& a)
    {
        Add("accessory-connected", a.mAccessory);
    }
    void OnDisconnected(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& a)
    {
        Add("accessory-disconnected", a.mAccessory);
    }
    void OnAccessoryQuery(Korvel::IKorvel&, Korvel::AccessoryQueryEventArgs& a)
    {
        Add("accessory-query", a.mAccessory);
        a.mAllowed = mAllowAccessoryRemoval;
    }
    void OnOutputQuery(Korvel::IKorvel&, Korvel::OutputQueryEventArgs& a)
    {
        Add("output-query", a.mOutput->GetOutputID());
        a.mAllowed = mAllowOutputRemoval;
    }
    void OnInterfaceQuery(Korvel::IKorvel&, Korvel::InterfaceQueryEventArgs& a)
    {
        Add("interface-query", a.mInterface->GetType());
        a.mAllowed = mAllowInterfaceRemoval;
    }
    void OnOutputAdded(Korvel::IOutput& o, Korvel::OutputChangedEventArgs&)
    {
        Add("output-added", o.GetOutputID());
    }
    void OnOutputRemoved(Korvel::IOutput& o, Korvel::OutputChangedEventArgs&)
    {
        Add("output-removed", o.GetOutputID());
    }
    void OnOutputEnabled(Korvel::IOutput& o, Korvel::OutputChangedEventArgs&)
    {
        Add("output-enabled", o.GetOutputID());
    }
    void OnOutputDisabled(Korvel::IOutput& o, Korvel::OutputChangedEventArgs&)
    {
        Add("output-disabled", o.GetOutputID());
    }

    QStringList mLines;
};

class WirelessAccessories : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        SetBLEModelNames({ { QStringLiteral("KobriCart"), 1029 }, { QStringLiteral("NimboActuvo"), 1057 },
            { QStringLiteral("KobriPowerSupply"), 1073 }, { QStringLiteral("NimboLightSource"), 1037 },
            { QStringLiteral("NimboOutputs"), 1054 }, { QStringLiteral("NimboKiwet"), 1056 },
            { QStringLiteral("NimboGM"), 1064 }, { QStringLiteral("NimboMeltTemp"), 1065 } });
        mEvents = std::make_unique<AccessoryEventLog>(Hub());
    }
    void TearDown() override
    {
        mEvents.reset();
        WirelessInterface::TearDown();
    }
    // A cart with the accessory plugged in, polled once so that the accessory is presented.
    BLEInterface* Cart(int accessory)
    {
        const QString name = QStringLiteral("KobriCart %1-029").arg(400 + mCartCount++);
        mDevice = &AddSensor(name, 2);
        mDevice->SetAccessoryId(accessory);
        BLEInterface* cart = Connect(1029, name);
        if (cart)
            Replug(true);
        mEvents->Take();
        return cart;
    }
    // The port's power goes off or on; the next connection poll sees it.
    void Replug(bool on)
    {
        mDevice->SetAccessoryPortOn(on);
        PollConnections();
    }
    QStringList Sent(const QString& command) { return CommandsOf(*mDevice, { command }); }

    SimulatedWirelessSensor* mDevice = nullptr;
    std::unique_ptr<AccessoryEventLog> mEvents;
    int mCartCount = 0;
};

OrvikOutput* OutputOf(BLEInterface* iface)
{
    const QVector<Korvel::IOutput*> outputs = iface->GetOutputs();
    return outputs.isEmpty() ? nullptr : dynamic_cast<OrvikOutput*>(outputs.last());
}

TEST_F(WirelessAccessories, TheFanAndMotorSpeedsReachTheCartClampedToTheirRanges)
{
    const struct
    {
        int mAccessory;
        double mValue;
        const char* mSent;
    } cases[] = {
        { 1, 150, "XFER_ACCESSORY_CMD a6 64" },
        { 1, -150, "XFER_ACCESSORY_CMD a6 9c" },
        { 1, 42.9, "XFER_ACCESSORY_CMD a6 2a" },
        { 4, 120, "XFER_ACCESSORY_CMD b1 e8 03" },
        { 4, -120, "XFER_ACCESSORY_CMD b1 18 fc" },
        { 4, 12.34, "XFER_ACCESSORY_CMD b1 7b 00" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mValue);
        BLEInterface* cart = Cart(testCase.mAccessory);
        ASSERT_NE(cart, nullptr);
        OrvikOutput* output = OutputOf(cart);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->GetOutputID(), testCase.mAccessory == 1 ? 7 : 12);
        ASSERT_TRUE(output->SetEnabled(true));
        mDevice->ClearCommands();
        EXPECT_TRUE(output->SetDCVoltage(testCase.mValue));
        EXPECT_EQ(Sent(QStringLiteral("XFER_ACCESSORY_CMD")), QStringList { testCase.mSent });
        // Switched off, the accessory is told to stop.
        mDevice->ClearCommands();
        output->SetEnabled(false);
        EXPECT_EQ(Sent(QStringLiteral("XFER_ACCESSORY_CMD")),
            QStringList {
                testCase.mAccessory == 1 ? "XFER_ACCESSORY_CMD a6 00" : "XFER_ACCESSORY_CMD b1 00 00" });
        Hub().RemoveInterface(cart, true, false);
        delete cart;
        mDevice->Detach();
    }
}

TEST_F(WirelessAccessories, APluggedFanIsAnnouncedWithItsOutputAndAReplugResendsTheOutputAfter100Ms)
{
    const QString name = QStringLiteral("KobriCart 399-029");
    mDevice = &AddSensor(name, 2);
    mDevice->SetAccessoryId(1);
    BLEInterface* cart = Connect(1029, name);
    ASSERT_NE(cart, nullptr);
    mEvents->Take();
    Replug(true);
    EXPECT_EQ(mEvents->Take(),
        (QStringList {
            "output-added 7", "output-enabled 7", "accessory-changed 1", "accessory-connected 1" }));
    OrvikOutput* fan = OutputOf(cart);
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->GetName(), QStringLiteral("Fan Accessory"));
    EXPECT_EQ(cart->GetAccessoryType(), 1);
    EXPECT_TRUE(cart->IsAccessoryConnected());
    ASSERT_TRUE(fan->SetEnabled(true));
    ASSERT_TRUE(fan->SetDCVoltage(30));

    // A user holds the fan: when it goes, its output is switched off and kept.
    fan->AddUse();
    Replug(false);
    EXPECT_EQ(mEvents->Take(), (QStringList { "accessory-disconnected 1", "output-disabled 7" }));
    EXPECT_EQ(OutputOf(cart), fan);
    EXPECT_EQ(cart->GetAccessoryType(), 1);
    EXPECT_FALSE(fan->IsAttached());

    // Back again: the same output, and the fan gets the output's state after a pause of 100 ms.
    fan->ReleaseUse();
    mDevice->ClearCommands();
    Replug(true);
    EXPECT_EQ(mEvents->Take(), (QStringList { "output-enabled 7", "accessory-connected 1" }));
    EXPECT_EQ(OutputOf(cart), fan);
    QVector<SimulatedWirelessSensor::Command> sent;
    for (const SimulatedWirelessSensor::Command& command : mDevice->Commands()) {
        if (command.Text().startsWith(QStringLiteral("XFER_ACCESSORY_CMD a6")))
            sent << command;
    }
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].Text(), QStringLiteral("XFER_ACCESSORY_CMD a6 00"));
    EXPECT_EQ(sent[1].Text(), QStringLiteral("XFER_ACCESSORY_CMD a6 1e"));
    EXPECT_EQ(sent[1].mTimeMs - sent[0].mTimeMs, 100);
}

TEST_F(WirelessAccessories, AFanThatWentIsRemovedOnlyWhenUnusedAndTheOutputQueryAgrees)
{
    const struct
    {
        int mUses;
        bool mAllow;
        QStringList mEvents;
        bool mKept;
    } cases[] = {
        { 1, true, { "accessory-disconnected 1", "output-disabled 7" }, true },
        { 0, false,
            { "accessory-disconnected 1", "accessory-query 1", "accessory-removed 1", "output-disabled 7",
                "output-query 7" },
            true },
        { 0, true,
            { "accessory-disconnected 1", "accessory-query 1", "accessory-removed 1", "output-disabled 7",
                "output-query 7", "output-removed 7" },
            false },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mUses * 2 + testCase.mAllow);
        BLEInterface* cart = Cart(1);
        ASSERT_NE(cart, nullptr);
        OrvikOutput* fan = OutputOf(cart);
        ASSERT_NE(fan, nullptr);
        const int channels = cart->GetOrvikChannels().size();
        for (int i = 0; i < testCase.mUses; ++i)
            fan->AddUse();
        mEvents->mAllowOutputRemoval = testCase.mAllow;
        Replug(false);
        EXPECT_EQ(mEvents->Take(), testCase.mEvents);
        EXPECT_EQ(OutputOf(cart) == fan, testCase.mKept);
        EXPECT_EQ(cart->GetOrvikChannels().size(), testCase.mKept ? channels : channels - 1);
        EXPECT_EQ(cart->GetAccessories(1).size(), testCase.mKept ? 1 : 0);
        mEvents->mAllowOutputRemoval = true;
        Hub().RemoveInterface(cart, true, false);
        delete cart;
        mDevice->Detach();
    }
}

TEST_F(WirelessAccessories, ACartThatWentStaysWhileItsFanIsUsedOrAListenerKeepsIt)
{
    const struct
    {
        int mUses;
        bool mAllowOutput;
        bool mAllowInterface;
        QStringList mQueries;
        bool mKept;
    } cases[] = {
        { 1, true, true, {}, true },
        { 0, false, true, { "output-query 7" }, true },
        // The channel's output is asked about, then again as one of the cart's accessories.
        { 0, true, false, { "output-query 7", "output-query 7", "interface-query 1029" }, true },
        { 0, true, true, { "output-query 7", "output-query 7", "interface-query 1029" }, false },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(qPrintable(testCase.mQueries.join(QLatin1Char(','))));
        BLEInterface* cart = Cart(1);
        ASSERT_NE(cart, nullptr);
        OrvikOutput* fan = OutputOf(cart);
        ASSERT_NE(fan, nullptr);
        for (int i = 0; i < testCase.mUses; ++i)
            fan->AddUse();
        mEvents->mAllowOutputRemoval = testCase.mAllowOutput;
        mEvents->mAllowInterfaceRemoval = testCase.mAllowInterface;
        mDevice->PowerOff();
        PollConnections();
        EXPECT_EQ(mEvents->Take().filter(QStringLiteral("query")), testCase.mQueries);
        EXPECT_EQ(Hub().GetInterfaces().contains(cart), testCase.mKept);
        mEvents->mAllowOutputRemoval = true;
        mEvents->mAllowInterfaceRemoval = true;
        if (testCase.mKept) {
            Hub().RemoveInterface(cart, true, false);
            delete cart;
        }
        mDevice->Detach();
    }
}

TEST_F(WirelessAccessories, AMotorReplacingAKeptFanTakesOverInOrderRemovedChangedConnected)
{
    BLEInterface* cart = Cart(1);
    ASSERT_NE(cart, nullptr);
    // The user keeps the fan's accessory when it goes; its unused output goes.
    mEvents->mAllowAccessoryRemoval = false;
    Replug(false);
    EXPECT_EQ(mEvents->Take(),
        (QStringList { "accessory-disconnected 1", "accessory-query 1", "output-disabled 7", "output-query 7",
            "output-removed 7" }));
    EXPECT_EQ(cart->GetAccessoryType(), 1);

    mEvents->mAllowAccessoryRemoval = true;
    mDevice->SetAccessoryId(4);
    Replug(true);
    EXPECT_EQ(mEvents->Take(),
        (QStringList { "output-added 12", "output-enabled 12", "accessory-query 1", "accessory-removed 1",
            "accessory-changed 4", "accessory-connected 4" }));
    OrvikOutput* motor = OutputOf(cart);
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->GetOutputID(), 12);
    EXPECT_EQ(motor->GetName(), QStringLiteral("Motor Accessory"));
    EXPECT_EQ(cart->GetAccessoryType(), 4);
    EXPECT_EQ(cart->GetAccessories(4).value(0), motor);
}

TEST_F(WirelessAccessories, PlainAccessoriesArePresentedAndRemovedByTheUser)
{
    BLEInterface* cart = Cart(3);
    ASSERT_NE(cart, nullptr);
    ASSERT_EQ(cart->GetAccessories(0).size(), 1);
    Korvel::IHardwareAccessory* force = cart->GetAccessories(3).value(0);
    ASSERT_NE(force, nullptr);
    EXPECT_TRUE(force->IsAttached());
    EXPECT_EQ(force->GetOutput(), nullptr);
    EXPECT_TRUE(cart->GetOutputs().isEmpty());
    // The zero command is for accessories 2 and 5 only.
    mDevice->ClearCommands();
    EXPECT_FALSE(cart->ResetAccessory());
    EXPECT_TRUE(Sent(QStringLiteral("XFER_ACCESSORY_CMD")).isEmpty());
    // So is firing; the cart names the accessory it carries.
    EXPECT_FALSE(cart->FireCartAccessory());
    EXPECT_TRUE(Sent(QStringLiteral("XFER_ACCESSORY_CMD")).isEmpty());
    EXPECT_EQ(cart->GetCartAccessoryCode(), 3);

    Replug(false);
    EXPECT_EQ(mEvents->Take(),
        (QStringList { "accessory-disconnected 3", "accessory-query 3", "accessory-removed 3" }));
    EXPECT_FALSE(force->IsAttached());
    EXPECT_EQ(cart->GetAccessoryType(), 0);

    // The user presents one without hardware, then another, then none.
    EXPECT_TRUE(cart->SetAccessoryType(2));
    EXPECT_TRUE(cart->SetAccessoryType(5));
    EXPECT_FALSE(cart->SetAccessoryType(5));
    EXPECT_TRUE(cart->SetAccessoryType(0));
    EXPECT_EQ(mEvents->Take(),
        (QStringList {
            "accessory-changed 2", "accessory-removed 2", "accessory-changed 5", "accessory-removed 5" }));
    EXPECT_EQ(cart->GetAccessories(0).size(), 3);
    EXPECT_FALSE(cart->RemoveAccessory(2));
    EXPECT_EQ(mEvents->Take(), QStringList { "accessory-removed 2" });
    EXPECT_TRUE(cart->GetAccessories(2).isEmpty());
}

TEST_F(WirelessAccessories, ALauncherFiresWithItsAccessoryCommand)
{
    BLEInterface* cart = Cart(2);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->GetCartAccessoryCode(), 2);
    mDevice->ClearCommands();
    EXPECT_TRUE(cart->FireCartAccessory());
    const QStringList sent = Sent(QStringLiteral("XFER_ACCESSORY_CMD"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().contains(QStringLiteral(" b1 "))) << sent.first().toStdString();
}

TEST_F(WirelessAccessories, TheControlBoardGetsServoStepperAndOutputCommandsAsItsBytes)
{
    mDevice = &AddSensor(ControlBoardName, 3);
    BLEInterface* board = Connect(1057, ControlBoardName);
    ASSERT_NE(board, nullptr);
    const std::array<double, 8> slowStepper { 1, 0.1, 0, 0, 0, 0, 0, 0 };
    const std::array<double, 8> longRun { 0, 0, 0, 0, 1, 1, 100, 1000 };
    const std::array<double, 8> backwards { 1, -0.05, 10, 0.001, 0, 0, 0, 0 };
    const struct
    {
        std::function<bool()> mCall;
        bool mResult;
        const char* mSent;
    } cases[] = {
        { [&] { return board->SetActuvoServo(0, 30, 75); }, true,
            "CUSTOM_CMD 03 01 78 00 d0 07 78 00 d0 07 60 ea 60 ea" },
        { [&] { return board->SetActuvoServo(0, 120, -1); }, true,
            "CUSTOM_CMD 03 01 3c 00 d0 07 3c 00 d0 07 00 00 00 00" },
        { [&] { return board->SetActuvoServo(3, 50, 1.5); }, true,
            "CUSTOM_CMD 03 02 8c 00 d0 07 8c 00 d0 07 dc 05 dc 05" },
        { [&] { return board->SetActuvoServo(4, 50, 1); }, true,
            "CUSTOM_CMD 03 01 00 00 00 00 00 00 00 00 e8 03 e8 03" },
        { [&] { return board->SetActuvoServo(6, 50, 1); }, false, nullptr },
        // 0.1 degree per second scales to about 2.7 steps and is raised to the slowest speed, 960.
        { [&] { return board->SetActuvoDualStepper(slowStepper, 0); }, true,
            "CUSTOM_CMD 04 01 c0 03 00 00 00 00 00 00 00 00 00 00 00 00" },
        // 1000 revolutions are 960,000 steps (0x0ea600); an acceleration above 48,000 is sent as 0.
        { [&] { return board->SetActuvoDualStepper(longRun, 3); }, true,
            "CUSTOM_CMD 04 02 00 00 00 00 00 00 80 25 00 00 00 a6 00 0e" },
        // A distance that truncates to no step at all moves 2.
        { [&] { return board->SetActuvoDualStepper(backwards, 0); }, true,
            "CUSTOM_CMD 04 01 40 fc 1a 00 02 00 00 00 00 00 00 00 00 00" },
        { [&] { return board->SetActuvoDualStepper(slowStepper, 4); }, false, nullptr },
        { [&] { return board->SetActuvoSignals(0x0f, 0x1234, QByteArray::fromHex("0102")); }, true,
            "CUSTOM_CMD 05 0f 34 12 01 02 00 00 00 00 00 00" },
        { [&] { return board->SetKiwetLed(3, 4, 9); }, true, "CUSTOM_CMD 02 17 09" },
        { [&] { return board->SetKiwetLed(5, 0, 9); }, false, nullptr },
        { [&] { return board->SendDeviceCommand(7, 8); }, true, "CUSTOM_CMD 01 07 08" },
        { [&] { return board->ClearKiwetLeds(); }, true, "CUSTOM_CMD 09" },
        { [&] { return board->ResetActuvo(); }, true, "CUSTOM_CMD 09" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mSent ? testCase.mSent : "nothing");
        mDevice->ClearCommands();
        EXPECT_EQ(testCase.mCall(), testCase.mResult);
        EXPECT_EQ(Sent(QStringLiteral("CUSTOM_CMD")),
            testCase.mSent ? QStringList { testCase.mSent } : QStringList {});
    }
    mDevice->ClearCommands();
    EXPECT_TRUE(board->SendAccessoryCommand(0x05, 0x0102));
    EXPECT_EQ(
        Sent(QStringLiteral("XFER_ACCESSORY_CMD")), QStringList { "XFER_ACCESSORY_CMD ch2 00 05 02 01 00" });
    mDevice->SetAnswer(OrvikBLEProtocol::CUSTOM_CMD, QByteArray::fromHex("2a"));
    EXPECT_EQ(board->GetDeviceStatus(), 42);
    mDevice->FailCommand(OrvikBLEProtocol::CUSTOM_CMD, 2);
    EXPECT_EQ(board->GetDeviceStatus(), -1);
}

TEST_F(WirelessAccessories, APowerSupplyOutputStartsWithEverySettingAndEncodesTheDutyCycleIn32Bits)
{
    mDevice = &AddSensor(PowerSupplyName, 1);
    BLEInterface* supply = Connect(1073, PowerSupplyName);
    ASSERT_NE(supply, nullptr);
    ASSERT_TRUE(supply->AddOutputChannel(2, false));
    OrvikOutput* output = OutputOf(supply);
    ASSERT_NE(output, nullptr);
    output->SetWaveType(OrvikOutput::SineWave);
    output->SetFrequency(1000);
    output->SetDCVoltage(5);
    mDevice->ClearCommands();
    ASSERT_TRUE(output->SetEnabled(true));
    EXPECT_EQ(Sent(QStringLiteral("CUSTOM_CMD")),
        (QStringList { "CUSTOM_CMD 01 02", "CUSTOM_CMD 03 88 13 00 00", "CUSTOM_CMD 02 40 42 0f 00",
            "CUSTOM_CMD 04 01" }));
    const struct
    {
        double mPercent;
        const char* mSent;
    } duties[] = {
        { 50, "CUSTOM_CMD 09 ff ff ff 7f" },
        // Full scale lies above the signed 32-bit range; its low 32 bits are sent.
        { 100, "CUSTOM_CMD 09 ff ff ff ff" },
        { 0, "CUSTOM_CMD 09 00 00 00 00" },
    };
    for (const auto& duty : duties) {
        mDevice->ClearCommands();
        EXPECT_TRUE(output->SetDutyCycle(duty.mPercent));
        EXPECT_EQ(Sent(QStringLiteral("CUSTOM_CMD")), QStringList { duty.mSent });
    }
    // A waveform without a device code sends nothing.
    mDevice->ClearCommands();
    EXPECT_FALSE(output->SetWaveType(12));
    EXPECT_TRUE(Sent(QStringLiteral("CUSTOM_CMD")).isEmpty());
}

TEST_F(WirelessAccessories, EachDeviceGetsItsOutputValueOrToneAsItsOwnCommand)
{
    const struct
    {
        const char* mName;
        int mType;
        QVector<int> mOutputTypes;
        int mDriven;
        std::function<bool(OrvikOutput*)> mChange;
        const char* mCommand;
        QStringList mSent;
    } cases[] = {
        // The light source sets the level of the output's own light.
        { "NimboLightSource 500-037", 1037, { 14, 14, 14 }, 1,
            [](OrvikOutput* o) { return o->SetDCVoltage(300); }, "LIGHT_SOURCE_CMD",
            { "LIGHT_SOURCE_CMD 02 ff", "LIGHT_SOURCE_CMD 05 ff" } },
        { "NimboLightSource 501-037", 1037, { 14, 14, 14 }, 0,
            [](OrvikOutput* o) { return o->SetDCVoltage(-4); }, "LIGHT_SOURCE_CMD",
            { "LIGHT_SOURCE_CMD 01 ff", "LIGHT_SOURCE_CMD 04 00" } },
        { "NimboOutputs 500-054", 1054, { 2, 2 }, 1, [](OrvikOutput* o) { return o->SetDCVoltage(7); },
            "CUSTOM_CMD", { "CUSTOM_CMD 02 01 b2 00 07 00 00 00" } },
        { "NimboKiwet 500-056", 1056, { 13 }, 0, [](OrvikOutput* o) { return o->SetDCVoltage(3); },
            "CUSTOM_CMD", { "CUSTOM_CMD 02 19 03" } },
        { "NimboKiwet 501-056", 1056, { 14 }, 0, [](OrvikOutput* o) { return o->SetFrequency(440); },
            "CUSTOM_CMD", { "CUSTOM_CMD 04 b8 01" } },
        { "NimboKiwet 502-056", 1056, { 14 }, 0, [](OrvikOutput* o) { return o->SetFrequency(2); },
            "CUSTOM_CMD", { "CUSTOM_CMD 04 00 00" } },
        { "NimboActuvo 500-057", 1057, { 14 }, 0, [](OrvikOutput* o) { return o->SetFrequency(19); },
            "CUSTOM_CMD", { "CUSTOM_CMD 0a 00 00" } },
        { "NimboGM 500-064", 1064, { 14 }, 0, [](OrvikOutput* o) { return o->SetDCVoltage(300); },
            "CUSTOM_CMD", { "CUSTOM_CMD 01 2c 01 2c 01" } },
        { "NimboMeltTemp 500-065", 1065, { 16 }, 0, [](OrvikOutput* o) { return o->SetDCVoltage(45); },
            "CUSTOM_CMD", { "CUSTOM_CMD 04 2d 00" } },
        { "NimboMeltTemp 501-065", 1065, { 17 }, 0, [](OrvikOutput* o) { return o->SetDCVoltage(3); },
            "CUSTOM_CMD", { "CUSTOM_CMD 03 03" } },
        { "NimboMeltTemp 502-065", 1065, { 18 }, 0, [](OrvikOutput* o) { return o->SetDCVoltage(20); },
            "CUSTOM_CMD", { "CUSTOM_CMD 02 14 00" } },
        // An output the device has no command for is refused and sends nothing.
        { "NimboMeltTemp 503-065", 1065, { 14 }, 0, [](OrvikOutput* o) { return !o->SetEnabled(true); },
            "CUSTOM_CMD", {} },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        const QString name = QLatin1String(testCase.mName);
        mDevice = &AddSensor(name, 1);
        BLEInterface* iface = Connect(testCase.mType, name);
        ASSERT_NE(iface, nullptr);
        QVector<OrvikOutput*> outputs;
        for (int type : testCase.mOutputTypes) {
            ASSERT_TRUE(iface->AddOutputChannel(type, false));
            outputs << OutputOf(iface);
        }
        OrvikOutput* output = outputs[testCase.mDriven];
        if (testCase.mSent.isEmpty())
            mDevice->ClearCommands();
        else
            ASSERT_TRUE(output->SetEnabled(true));
        mDevice->ClearCommands();
        EXPECT_TRUE(testCase.mChange(output));
        EXPECT_EQ(Sent(QLatin1String(testCase.mCommand)), testCase.mSent);
        Hub().RemoveInterface(iface, true, false);
        delete iface;
        mDevice->Detach();
    }
}

} // namespace

TEST_F(WirelessAccessories, ACartSavesTheAccessoriesNoChannelHoldsAndReadsKnownOnesBack)
{
    BLEInterface* cart = Cart(1);
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(cart->AddAccessory(3));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Interface"));
    ASSERT_TRUE(cart->Save(element));
    // The fan went with its output channel; only the force accessory has an element of its own.
    QStringList saved;
    for (QDomElement child = element.firstChildElement("HWAccessory"); !child.isNull();
         child = child.nextSiblingElement("HWAccessory"))
        saved << child.attribute("AccessoryDeviceType");
    EXPECT_EQ(saved, QStringList { "3" });

    const QString text = QStringLiteral(R"(<Interface Type="1029" SubType="1">
        <HWAccessory AccessoryDeviceType="6"/><HWAccessory AccessoryDeviceType="2"/>
        <HWAccessory AccessoryDeviceType="1" Frequency="2"/></Interface>)");
    QDomDocument saved2;
    ASSERT_TRUE(saved2.setContent(text));
    auto* copy = dynamic_cast<BLEInterface*>(Hub().AddInterface(1029, 1));
    ASSERT_NE(copy, nullptr);
    mEvents->Take();
    ASSERT_TRUE(copy->Load(saved2.documentElement()));
    EXPECT_EQ(mEvents->Take(), QStringList { "accessory-changed 2" });
    EXPECT_EQ(copy->GetAccessories(0).size(), 2);
    EXPECT_TRUE(copy->GetAccessories(6).isEmpty());
    auto* fan = dynamic_cast<OrvikOutput*>(copy->GetAccessories(1).value(0));
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->GetOutputID(), OrvikOutput::FanAccessoryOutputId);
    EXPECT_EQ(copy->GetAccessoryType(), 2);
}
