/*
 * Steps the removal commands through the application's undo stack against scripted interfaces, and
 * checks after a push, undo or redo where the hub holds the sensors, which probe type a channel
 * carries and how the step is worded. Sensors are put on channels directly, so the stack holds
 * just the command under test. Two factories with one signature let a test body run for both
 * sensor removals, while custom timers have a test of their own. Places are compared as text from
 * Where: "13:23" is position 23 of the type 13 interface, "removed" a sensor the hub still keeps
 * for an undo.
 */
#include "tests/CrossPlatform/propertyadapters/commands/SensorCommandsFixture.h"

#include "CrossPlatform/propertyadapters/commands/RemoveCustomTimersUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/RemoveDisconnectedSensorUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/RemoveSensorUndoCommand.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"
#include "tests/support/LogCapture.h"

#include <functional>

namespace {

using RemovalCommands = SensorCommands;

// The two removal commands, made for the same sensor and channel.
using MakeRemoval = std::function<QUndoCommand*(OrvikSensor*, OrvikInterfaceChannel*)>;

// Reads the id and the connection state from the sensor, so the sensor must not be null. The form
// without a sensor is built by hand in the probe test.
QUndoCommand* MakeRemove(OrvikSensor* sensor, OrvikInterfaceChannel* channel)
{
    return new RemoveSensorUndoCommand(sensor, channel, sensor->GetSensorID(), !sensor->IsConnected());
}

QUndoCommand* MakeRemoveUsed(OrvikSensor* sensor, OrvikInterfaceChannel* channel)
{
    return new RemoveDisconnectedSensorUndoCmd(sensor, channel);
}

struct Removal
{
    const char* mWhat;
    MakeRemoval mMake;
};
// The text goes into SCOPED_TRACE, so a failure tells which command caused it. Both entries run in
// one test on the same hub, so a pass has to free its port again before the next.
const Removal Removals[] = { { "removal", MakeRemove }, { "removal of a sensor in use", MakeRemoveUsed } };

} // namespace

TEST_F(RemovalCommands, AProbeAloneLeavesItsChannelAndComesBack)
{
    OrvikInterfaceChannel* channel = UniversalChannel(4);
    channel->SetProbeType(7001);
    auto* command = new RemoveSensorUndoCommand(nullptr, channel, 7001, false);
    EXPECT_EQ(command->text(), QStringLiteral("Remove Probe"));
    Push(command);
    EXPECT_EQ(channel->GetProbeType(), 0);
    Undo();
    EXPECT_EQ(channel->GetProbeType(), 7001);
    Redo();
    EXPECT_EQ(channel->GetProbeType(), 0);

    // Without a sensor only the probe goes: a sensor on the channel stays where it is.
    OrvikSensor* held = mUniversal->AddSensorToChannel(channel, 3006, false);
    ASSERT_TRUE(held);
    channel->SetProbeType(7001);
    Push(new RemoveSensorUndoCommand(nullptr, channel, 7001, false));
    EXPECT_EQ(channel->GetProbeType(), 0);
    // The same object is expected, not merely a sensor with the same id.
    EXPECT_EQ(SensorOn(channel), held);
    Undo();
    EXPECT_EQ(SensorOn(channel), held);
}

TEST_F(RemovalCommands, APhotogateLosesItsChannelProbeAndUndoSetsItsOwnIdAsProbe)
{
    OrvikInterfaceChannel* channel = UniversalChannel(23);
    OrvikSensor* gate = mUniversal->AddSensorToChannel(channel, 21005, false);
    ASSERT_TRUE(gate);
    // The probe type differs from the gate's id on purpose. After the undo the channel shows
    // 21005, the id of the sensor, and not the 22128 it carried before the removal.
    channel->SetProbeType(22128);
    Push(MakeRemove(gate, channel));
    EXPECT_EQ(channel->GetProbeType(), 0);
    EXPECT_EQ(Where(gate->GetEUID()), "removed");
    Undo();
    EXPECT_EQ(Where(gate->GetEUID()), "13:23");
    EXPECT_EQ(channel->GetProbeType(), 21005);
}

TEST_F(RemovalCommands, ADigitalAdapterTakesThePortSensorsAndProbesAlongAndBringsThemBackByPosition)
{
    for (const Removal& maker : Removals) {
        SCOPED_TRACE(maker.mWhat);
        // The adapter goes on first: the next lines call through Adapters() without a null check,
        // so the digital interface must exist by then.
        OrvikSensor* adapter = mBus->AddSensorToChannel(BusPort(0), 266, false);
        ASSERT_TRUE(adapter);
        OrvikSensor* gate = Adapters()->AddSensorToChannel(AdapterPort(0), 22128, false);
        OrvikSensor* pad = Adapters()->AddSensorToChannel(AdapterPort(3), 22133, false);
        ASSERT_TRUE(gate && pad);
        AdapterPort(0)->SetProbeType(22128);
        // The four ports now cover the mixes: 0 and 3 have a sensor and a probe type, 1 has a
        // probe type alone, 2 has nothing. An undo that mixed up positions would show as a wrong
        // value on one of them.
        AdapterPort(1)->SetProbeType(22016);
        AdapterPort(3)->SetProbeType(22133);

        Push(maker.mMake(adapter, BusPort(0)));
        EXPECT_EQ(Where(adapter->GetEUID()), "removed");
        EXPECT_EQ(Where(gate->GetEUID()), "removed");
        EXPECT_EQ(Where(pad->GetEUID()), "removed");
        for (int port = 0; port < 4; ++port)
            EXPECT_EQ(AdapterPort(port)->GetProbeType(), 0) << port;

        // Empties the event log, which already has an "Added 266" from the set-up above. The check
        // after the undo can then match only an event raised by the undo itself.
        mTraffic->Take();
        Undo();
        EXPECT_EQ(Where(adapter->GetEUID()), "3:0");
        EXPECT_EQ(Where(gate->GetEUID()), "1:0");
        EXPECT_EQ(Where(pad->GetEUID()), "1:3");
        EXPECT_EQ(AdapterPort(0)->GetProbeType(), 22128);
        EXPECT_EQ(AdapterPort(1)->GetProbeType(), 22016);
        EXPECT_EQ(AdapterPort(2)->GetProbeType(), 0);
        EXPECT_EQ(AdapterPort(3)->GetProbeType(), 22133);
        EXPECT_TRUE(mTraffic->Take().contains(QStringLiteral("Added 266")));

        Redo();
        EXPECT_EQ(Where(gate->GetEUID()), "removed");
        // Puts the sensors back on their ports, so that the direct removals below find them there.
        Undo();
        // The command goes before the sensors it names are removed without it.
        Stack().Clear();
        for (int port = 0; port < 4; ++port)
            AdapterPort(port)->SetProbeType(0);
        Adapters()->RemoveSensor(AdapterPort(0), false, false, nullptr);
        Adapters()->RemoveSensor(AdapterPort(3), false, false, nullptr);
        mHub->RemoveSensor(adapter, false, nullptr);
    }
}

TEST_F(RemovalCommands, AnAdaptedSensorOnAPortLeavesTheDefaultSensorInItsPlace)
{
    for (const Removal& maker : Removals) {
        SCOPED_TRACE(maker.mWhat);
        OrvikSensor* adapted = mBus->AddSensorToChannel(BusPort(1), 3005, false);
        ASSERT_TRUE(adapted);
        ASSERT_TRUE(adapted->IsAdapterSensor());
        Push(maker.mMake(adapted, BusPort(1)));
        // The port does not end up empty: sensor 221 takes the place of the adapted one. The
        // pointer is asserted because the next line reads through it.
        ASSERT_TRUE(SensorOn(BusPort(1)));
        EXPECT_EQ(SensorOn(BusPort(1))->GetSensorID(), 221);
        EXPECT_EQ(Where(adapted->GetEUID()), "removed");
        Undo();
        EXPECT_EQ(Where(adapted->GetEUID()), "3:1");
        EXPECT_EQ(CountSensorsOfId(221), 0);
        Redo();
        EXPECT_EQ(SensorOn(BusPort(1))->GetSensorID(), 221);
        Undo();
        Stack().Clear();
        mHub->RemoveSensor(adapted, false, nullptr);
    }
}

TEST_F(RemovalCommands, TheRemovalTextNamesTheMotorPortOfTheActuvoBoard)
{
    auto* board = new ScriptedInterface(1057);
    mHub->AppendInterface(board);
    // Interface and position both matter: positions 0 and 1 of the type 1057 board get the longer
    // text, while position 2 of the same board and position 0 of the sensor bus do not.
    const struct
    {
        OrvikInterfaceChannel* mChannel;
        QString mText;
    } cases[] = {
        { ChannelOf(board, 0), "Remove Temperature Sensor from the Motor Port" },
        { ChannelOf(board, 1), "Remove Temperature Sensor from the Motor Port" },
        { ChannelOf(board, 2), "Remove Temperature Sensor" },
        { BusPort(0), "Remove Temperature Sensor" },
    };
    for (const auto& row : cases) {
        OrvikSensor* sensor
            = row.mChannel->GetOrvikInterface()->AddSensorToChannel(row.mChannel, 1001, false);
        ASSERT_TRUE(sensor);
        // The text contains the sensor's name, so a fixed name keeps the expected strings
        // independent of the catalog.
        sensor->SetName(QStringLiteral("Temperature Sensor"));
        // The commands here are temporaries that are never pushed, so nothing is removed and the
        // second one still finds the sensor in place. The second command uses the short text even
        // on the motor ports.
        EXPECT_EQ(RemoveSensorUndoCommand(sensor, row.mChannel, 1001, false).text(), row.mText);
        EXPECT_EQ(RemoveDisconnectedSensorUndoCmd(sensor, row.mChannel).text(), "Remove Temperature Sensor");
    }
}

TEST_F(RemovalCommands, AnUndoThatCannotRestoreAddsNoNewSensorAndSaysSoOnce)
{
    OrvikInterfaceChannel* channel = UniversalChannel(4);
    OrvikSensor* probe = mUniversal->AddSensorToChannel(channel, 3006, false);
    ASSERT_TRUE(probe);
    // Copied now, because the sensor behind the pointer must not be read once the hub has deleted
    // it below.
    const QUuid euid = probe->GetEUID();
    Push(MakeRemove(probe, channel));
    ASSERT_EQ(Where(euid), "removed");
    // The kept sensor is discarded behind the command's back.
    ASSERT_TRUE(mHub->DeleteRemovedSensor(euid));

    // Capturing starts right before the undo, so the count of one covers that step alone.
    LogCapture log;
    Undo();
    EXPECT_EQ(CountSensorsOfId(3006), 0);
    EXPECT_EQ(SensorOn(channel), nullptr);
    EXPECT_EQ(log.Count(QStringLiteral("Undo of \"Remove Voltage Probe\"")), 1)
        << log.Lines().join('\n').toStdString();
    // The failed command drops off the stack altogether, so it can be neither undone again nor
    // redone.
    EXPECT_FALSE(Stack().CanUndo());
    EXPECT_FALSE(Stack().CanRedo());
}

TEST_F(RemovalCommands, ACustomTimerLeavesItsChannelsAndTheBaredProbesComeBackByIndex)
{
    OrvikDigitalInterface* digital = mHub->GetDigitalInterface();
    // With the flag off, only the named channel can lose its probe type, and only if no other
    // timer or sensor is left on it: 23 is bared, 24 keeps its second timer, 25 its sensor. With
    // the flag on, all three are bared regardless.
    const struct
    {
        const char* mWhat;
        int mChannel;
        bool mAllChannels;
        QVector<int> mBared;
    } cases[] = {
        { "its only timer, no sensor", 23, false, { 23 } },
        { "a channel with a second timer", 24, false, {} },
        { "a channel that holds a sensor", 25, false, {} },
        { "every channel of the timer", 23, true, { 23, 24, 25 } },
    };
    // Added once before the loop, so channel 25 holds a sensor in every row.
    ASSERT_TRUE(mUniversal->AddSensorToChannel(UniversalChannel(25), 22016, false));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mWhat);
        Korvel::ICustomTimer* timer = digital->CreateCustomTimer(QStringLiteral("Lap"));
        Korvel::ICustomTimer* other = digital->CreateCustomTimer(QStringLiteral("Split"));
        ASSERT_TRUE(timer && other);
        const QVector<Korvel::IInterfaceChannel*> channels { UniversalChannel(23), UniversalChannel(24),
            UniversalChannel(25) };
        ASSERT_TRUE(mHub->ReattachCustomTimer(timer, channels));
        ASSERT_TRUE(mHub->ReattachCustomTimer(other, { UniversalChannel(24) }));
        for (int index : { 23, 24, 25 })
            UniversalChannel(index)->SetProbeType(22128);

        Stack().BeginMacro(QStringLiteral("Delete Timer"));
        // Whichever channel is named, the timer leaves all three. The channel and the flag decide
        // only which probe types are cleared.
        Push(new RemoveCustomTimersUndoCmd(timer, UniversalChannel(row.mChannel), row.mAllChannels));
        Stack().EndMacro();
        EXPECT_TRUE(mHub->GetChannelsOfCustomTimer(timer).isEmpty());
        // The timer object outlives its removal and is merely marked internal, which is why the
        // same pointer can be checked again after the undo.
        EXPECT_TRUE(timer->GetMeasurement()->IsInternal());
        for (int index : { 23, 24, 25 })
            EXPECT_EQ(UniversalChannel(index)->GetProbeType(), row.mBared.contains(index) ? 0 : 22128)
                << index;

        Undo();
        // The macro makes the removal a single step, so one undo empties the stack.
        EXPECT_FALSE(Stack().CanUndo());
        // The vectors are compared in order, so the channels must come back as 23, 24, 25.
        EXPECT_EQ(mHub->GetChannelsOfCustomTimer(timer), channels);
        EXPECT_FALSE(timer->GetMeasurement()->IsInternal());
        for (int index : { 23, 24, 25 })
            EXPECT_EQ(UniversalChannel(index)->GetProbeType(), 22128) << index;
        // The command refers to the timer, so it is dropped before the timer is removed.
        Stack().Clear();
        mHub->RemoveCustomTimer(timer);
        mHub->RemoveCustomTimer(other);
    }
}
