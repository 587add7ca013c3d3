#include "tests/hardware/manager/DigitalTimingFixture.h"

namespace {

constexpr int GateTimer = 21001;
constexpr int PendulumTimer = 21002;

// Counts the hub's detached and reattached measurement events.
class TimerMoveLog : public ZEventHandlerHost
{
public:
    explicit TimerMoveLog(OrvikHardware& hub)
    {
        hub.OnMeasurementDetached.AddHandler(ZTwoArgDelegate(this, &TimerMoveLog::OnDetached));
        hub.OnMeasurementReattached.AddHandler(ZTwoArgDelegate(this, &TimerMoveLog::OnReattached));
    }
    int mDetached = 0;
    int mReattached = 0;

private:
    void OnDetached(Korvel::IKorvel&, Korvel::MeasurementEventArgs&) { ++mDetached; }
    void OnReattached(Korvel::IKorvel&, Korvel::MeasurementEventArgs&) { ++mReattached; }
};

} // namespace

// A universal interface of the sensor-bus family listed beside the fixture's bus interface.
class InterfaceSwitch : public DigitalTiming
{
protected:
    void SetUp() override
    {
        DigitalTiming::SetUp();
        mUniversal = new ScriptedInterface(13);
        mHub->AppendInterface(mUniversal);
        mMoves.emplace(*mHub);
    }
    void TearDown() override
    {
        mMoves.reset();
        DigitalTiming::TearDown();
    }

    // The interface's digital inputs in channel order.
    static QVector<OrvikInterfaceChannel*> DigitalInputs(OrvikInterface* iface)
    {
        QVector<OrvikInterfaceChannel*> inputs;
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput)
                inputs.append(channel);
        }
        return inputs;
    }
    // A timer whose one test watches the channel, listed on it.
    Korvel::ICustomTimer* TimerOn(OrvikInterfaceChannel* channel, const QString& name)
    {
        Korvel::ICustomTimer* timer = Digital()->CreateCustomTimer(name);
        EXPECT_TRUE(timer->AddChannelTest(channel, 1));
        channel->AddCustomTimer(timer);
        return timer;
    }
    // Takes every interface down, as the switch does; the fixture's interfaces are gone after it.
    void DetachAll()
    {
        mHub->DetachUnconnectedAdapterSensors();
        mHub->DetachAllInterfaces();
        mBus = nullptr;
        mUniversal = nullptr;
    }
    OrvikInterface* AddAnalogInterface(int type)
    {
        OrvikInterface* iface = mHub->CreateInterfaceObject(type, 0, true);
        EXPECT_NE(iface, nullptr);
        if (iface)
            mHub->AppendInterface(iface);
        return iface;
    }

    ScriptedInterface* mUniversal = nullptr;
    std::optional<TimerMoveLog> mMoves;
};

TEST_F(InterfaceSwitch, TimersProbesAndCustomTimersMoveOntoTheAnalogInterfacesFreeDigitalInputs)
{
    const QVector<OrvikInterfaceChannel*> inputs = DigitalInputs(mUniversal);
    ASSERT_GE(inputs.size(), 3);
    OrvikSensor* gate = mUniversal->AddSensorToChannel(inputs[0], GateTimer, false);
    OrvikSensor* pendulum = mUniversal->AddSensorToChannel(inputs[1], PendulumTimer, false);
    ASSERT_TRUE(gate && pendulum);
    inputs[0]->StoreProbe(Photogate, QStringLiteral("Photogate"));
    Korvel::ICustomTimer* swing = TimerOn(inputs[2], QStringLiteral("Swing"));
    const int gatePosition = mUniversal->GetOrvikChannels().indexOf(inputs[0]);

    // Three digital inputs in use fit the HL450, not the HL300; no other type is an analog one.
    EXPECT_FALSE(mHub->CanSwitchToHalvex(10));
    EXPECT_TRUE(mHub->CanSwitchToHalvex(9));
    EXPECT_FALSE(mHub->CanSwitchToHalvex(13));

    DetachAll();
    const QVector<PendingChannelRecord>& records = mHub->GetPendingChannelRecords();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].sensor, gate);
    EXPECT_EQ(records[0].position, gatePosition);
    EXPECT_EQ(records[0].probe, Photogate);
    EXPECT_EQ(records[1].sensor, pendulum);
    EXPECT_EQ(records[2].sensor, nullptr);
    EXPECT_EQ(records[2].timers, QVector<Korvel::ICustomTimer*> { swing });
    EXPECT_EQ(mMoves->mDetached, 1);
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());

    OrvikInterface* hl450 = AddAnalogInterface(9);
    ASSERT_NE(hl450, nullptr);
    mHub->AttachPendingChannels(hl450);
    const QVector<OrvikInterfaceChannel*> targets = DigitalInputs(hl450);
    ASSERT_GE(targets.size(), 3);
    EXPECT_EQ(targets[0]->GetOrvikSensor(), gate);
    EXPECT_EQ(targets[0]->GetProbeType(), Photogate);
    EXPECT_EQ(gate->GetOrvikInterface(), hl450);
    EXPECT_EQ(targets[1]->GetOrvikSensor(), pendulum);
    EXPECT_EQ(targets[2]->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { swing });
    Korvel::IInterfaceChannel* watched = nullptr;
    int kind = 0;
    ASSERT_TRUE(swing->GetTest(0, &watched, &kind));
    EXPECT_EQ(watched, targets[2]);
    EXPECT_EQ(mMoves->mReattached, 1);
    EXPECT_TRUE(mHub->GetPendingChannelRecords().isEmpty());

    // Back to the sensor bus: nothing takes the records, and the timer sensors are not lost.
    DetachAll();
    EXPECT_EQ(mHub->GetPendingChannelRecords().size(), 3);
    mHub->ClearPendingChannelRecords();
    EXPECT_TRUE(mHub->GetUnconnectedSensors().contains(gate));
    EXPECT_TRUE(mHub->GetUnconnectedSensors().contains(pendulum));
}

TEST_F(InterfaceSwitch, TimersThatFindNoFreeInputAreRemoved)
{
    const QVector<OrvikInterfaceChannel*> inputs = DigitalInputs(mUniversal);
    ASSERT_GE(inputs.size(), 3);
    Korvel::ICustomTimer* first = TimerOn(inputs[0], QStringLiteral("First"));
    Korvel::ICustomTimer* second = TimerOn(inputs[1], QStringLiteral("Second"));
    TimerOn(inputs[2], QStringLiteral("Third"));
    OrvikSensor* gate = mUniversal->AddSensorToChannel(inputs[3], GateTimer, false);
    ASSERT_NE(gate, nullptr);

    DetachAll();
    OrvikInterface* hl300 = AddAnalogInterface(10);
    ASSERT_NE(hl300, nullptr);
    mHub->AttachPendingChannels(hl300);
    // The HL300 has two digital inputs: two timers move, the third is removed with its measurement;
    // the gate timer that found no input waits among the unconnected sensors.
    EXPECT_EQ(Digital()->GetCustomTimers(), (QVector<Korvel::ICustomTimer*> { first, second }));
    EXPECT_EQ(mMoves->mReattached, 2);
    EXPECT_TRUE(mHub->GetUnconnectedSensors().contains(gate));
    EXPECT_TRUE(mHub->GetPendingChannelRecords().isEmpty());
}
