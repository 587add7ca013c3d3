/*
 * Places sensors on the channels of an interface, moves them and takes them off, then checks the
 * result from three sides: the channel, the hub's lists and the logged events. A sensor taken off
 * a channel is deleted, kept in the hub's removed store for undo, or put among the unconnected
 * sensors, and most tests here tell these outcomes apart. The log gathers events until it is
 * taken, so tests empty it before the step they want to look at.
 */
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>

TEST_F(SensorPlacement, AddingOnAFreeChannelCreatesAndAnnouncesInOrder)
{
    OrvikSensor* sensor = Add(mAnalog, 2, 1001);
    ASSERT_TRUE(sensor);
    EXPECT_EQ(SensorOn(mAnalog, 2), sensor);
    EXPECT_EQ(sensor->GetOrvikInterface(), mAnalog);
    EXPECT_EQ(
        sensor->GetOrvikChannels(), QVector<OrvikInterfaceChannel*>({ mAnalog->GetOrvikChannels()[2] }));
    // Sensor 1001 has two measurements, so two "MeasurementAdded" stand between the opening and
    // the closing event. The whole list is compared, so both a changed order and an additional
    // event fail.
    EXPECT_EQ(mLog->Take(),
        QStringList({ "Added 1001", "MeasurementsAdding 1001", "MeasurementAdded", "MeasurementAdded",
            "MeasurementsAdded 1001", "DisplayName 1001", "SampleRateReset 1001" }));
    EXPECT_TRUE(sensor->IsConnected());
    EXPECT_EQ(mHub->GetConnectedSensors(), QVector<Korvel::ISensor*>({ sensor }));
}

TEST_F(SensorPlacement, AddingWhereATwoInputSensorSitsTakesItOffBothChannels)
{
    // Sensor 1002 needs two inputs: placed on channel 2, it also takes channel 3, which becomes
    // its input 1.
    OrvikSensor* pair = Add(mAnalog, 2, 1002);
    ASSERT_TRUE(pair);
    EXPECT_EQ(SensorOn(mAnalog, 3), pair);
    EXPECT_EQ(mAnalog->GetOrvikChannels()[3]->GetInputIndex(), 1);

    // Aimed at the second input only. The pair has to leave channel 2 as well, or that channel
    // would go on pointing to a sensor that has been removed.
    OrvikSensor* single = Add(mAnalog, 3, 1001);
    ASSERT_TRUE(single);
    EXPECT_EQ(SensorOn(mAnalog, 2), nullptr);
    EXPECT_EQ(SensorOn(mAnalog, 3), single);
    // Removed for good: only the new sensor is known.
    EXPECT_EQ(mHub->GetSensors(), QVector<Korvel::ISensor*>({ single }));

    // One that may not go waits among the unconnected sensors, on no channel.
    OrvikSensor* kept = Add(mAnalog, 3, 1002);
    ASSERT_TRUE(kept);
    // From here on removals are refused, so the pair on channels 3 and 4 cannot be deleted when
    // the next sensor takes channel 4.
    mLog->RefuseRemoval(true);
    mLog->Take();
    OrvikSensor* other = Add(mAnalog, 4, 1001);
    ASSERT_TRUE(other);
    EXPECT_TRUE(mLog->Take().contains("Disconnected 1002"));
    EXPECT_EQ(SensorOn(mAnalog, 3), nullptr);
    EXPECT_EQ(SensorOn(mAnalog, 4), other);
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ kept }));
    EXPECT_EQ(kept->GetOrvikInterface(), nullptr);
}

TEST_F(SensorPlacement, AProbeSetsTheFirstChannelOnly)
{
    const QVector<Korvel::IInterfaceChannel*> channels
        = { ChannelOf(mAnalog, 2), ChannelOf(mAnalog, 3), ChannelOf(mAnalog, 4) };
    // Null is the expected result here, not a failure: a probe is stored as a type on the channel
    // and creates no sensor object.
    EXPECT_EQ(mAnalog->AddSensor(channels, 7001, 0, false), nullptr);
    EXPECT_EQ(channels[0]->GetProbeType(), 7001);
    EXPECT_EQ(channels[1]->GetProbeType(), 0);
    EXPECT_EQ(channels[2]->GetProbeType(), 0);
    EXPECT_TRUE(mHub->GetSensors().isEmpty());
}

TEST_F(SensorPlacement, AnAdapterSensorOnAnAnalogInputIsBuiltFromTheAdaptedDatasheet)
{
    QDomDocument document;
    QDomElement adapted = document.createElement(QStringLiteral("Sensor"));
    ASSERT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(3001, adapted));
    OrvikInterface::AdaptDatasheet(OrvikInterfaceChannel::AnalogInput, 3001, adapted);
    EXPECT_EQ(FindMeasurementElementById(adapted, 0).attribute("DataSize"), "0");
    const QDomElement raw = FindMeasurementElementById(adapted, 4);
    EXPECT_EQ(raw.attribute("Type"), "RawDigital");
    EXPECT_EQ(raw.attribute("DataSize"), "8");
    EXPECT_FALSE(raw.hasAttribute("Inputs"));
    // Built directly from the adapted element, as a measure for the frame size the interface must
    // arrive at by itself.
    OrvikSensor expected;
    expected.BuildFromDatasheet(adapted);

    OrvikSensor* onAnalog = Add(mAnalog, 0, 3001);
    OrvikSensor* onDigital = Add(mAnalog, 2, 3001);
    ASSERT_TRUE(onAnalog && onDigital);
    EXPECT_EQ(onAnalog->GetFrameSize(), expected.GetFrameSize());
    // Channel 2 is a digital input, where the datasheet is used without the adaptation. The
    // differing size shows that the choice depends on the kind of channel.
    EXPECT_NE(onDigital->GetFrameSize(), expected.GetFrameSize());
}

TEST_F(SensorPlacement, BadPlacementsChangeNothing)
{
    // Created before the calls, since it has to be in place when their messages are written.
    LogCapture log;
    // A second channel that is not a digital input.
    const QVector<Korvel::IInterfaceChannel*> mixed = { ChannelOf(mAnalog, 0), ChannelOf(mAnalog, 1) };
    EXPECT_EQ(mAnalog->AddSensor(mixed, 1002, 0, false), nullptr);
    EXPECT_TRUE(log.Contains("AddSensor: channel index 1 is not digital"));
    // Unknown to the catalog, or too few channels after the last one.
    EXPECT_EQ(Add(mAnalog, 2, 4242), nullptr);
    EXPECT_TRUE(log.Contains("AddSensor: Could not find datasheet for sensor 4242"));
    // Channel 4 is the last one, and the two-input sensor would also need a channel 5.
    EXPECT_EQ(Add(mAnalog, 4, 1002), nullptr);
    // A channel of another interface, and none at all.
    EXPECT_EQ(mAnalog->AddSensorToChannel(ChannelOf(mBus, 0), 1001, false), nullptr);
    EXPECT_EQ(mAnalog->AddSensorToChannel(nullptr, 1001, false), nullptr);
    EXPECT_TRUE(mHub->GetSensors().isEmpty());
    // An empty channel and a channel of another interface both give false, so the return value
    // tells whether a sensor was really taken off.
    EXPECT_FALSE(mAnalog->RemoveSensor(ChannelOf(mAnalog, 2), true, false, nullptr));
    EXPECT_FALSE(mAnalog->RemoveSensor(ChannelOf(mBus, 0), true, false, nullptr));

    // An id of 0 clears the channel.
    ASSERT_TRUE(Add(mAnalog, 2, 1001));
    // The result is null as in the failures above, but this call does change something: the sensor
    // on the channel is gone afterwards.
    EXPECT_EQ(Add(mAnalog, 2, 0), nullptr);
    EXPECT_EQ(SensorOn(mAnalog, 2), nullptr);
}

TEST_F(SensorPlacement, RemovingWithKeepAnnouncesEachMeasurementTwiceAndKeepsItForUndo)
{
    OrvikSensor* sensor = Add(mAnalog, 2, 1002);
    ASSERT_TRUE(sensor);
    mLog->Take();
    // Names the second channel of the pair; both channels must still be cleared. The first flag
    // keeps the sensor for undo, the second would send it to the unconnected sensors.
    ASSERT_TRUE(mAnalog->RemoveSensor(ChannelOf(mAnalog, 3), true, false, ChannelOf(mAnalog, 2)));
    const QStringList events = mLog->Take();
    // The sensor has a single measurement, so the 2 comes from two passes over it.
    EXPECT_EQ(events.count("MeasurementRemoved"), 2);
    EXPECT_EQ(events.mid(events.size() - 2), QStringList({ "Removed 1002", "DisplayName 1002" }));
    EXPECT_EQ(SensorOn(mAnalog, 2), nullptr);
    EXPECT_EQ(SensorOn(mAnalog, 3), nullptr);
    ASSERT_TRUE(mHub->IsRemovedSensor(sensor));
    // The store remembers both channels, which is what makes it possible to put the sensor back in
    // its old place.
    EXPECT_EQ(mHub->GetRemovedChannels(sensor).size(), 2);
    EXPECT_TRUE(mHub->GetSensors().isEmpty());
    EXPECT_EQ(sensor->GetMeasurements(false).size(), 1);

    // Put back where it was: out of the store, measurements restored.
    QVector<OrvikInterfaceChannel*> back;
    // The channels are copied out before the assignment, because assigning takes the sensor out of
    // the store. The cast is needed as the hub returns the general channel type.
    for (Korvel::IInterfaceChannel* channel : mHub->GetRemovedChannels(sensor))
        back.append(static_cast<OrvikInterfaceChannel*>(channel));
    ASSERT_TRUE(mAnalog->AssignSensorToChannels(sensor, back));
    EXPECT_FALSE(mHub->IsRemovedSensor(sensor));
    EXPECT_EQ(SensorOn(mAnalog, 3), sensor);

    // Without keep the first pass deletes them and the second finds none.
    ASSERT_TRUE(mAnalog->RemoveSensor(ChannelOf(mAnalog, 2), false, false, nullptr));
    EXPECT_EQ(mLog->Take().count("MeasurementRemoved"), 1);
    EXPECT_TRUE(mHub->GetSensors().isEmpty());
}

TEST_F(SensorPlacement, RemovingToTheUnconnectedSensorsKeepsTheMeasurements)
{
    OrvikSensor* sensor = Add(mAnalog, 2, 1001);
    ASSERT_TRUE(sensor);
    mLog->Take();
    // With the second flag set, the measurements survive although the first flag is false.
    ASSERT_TRUE(mAnalog->RemoveSensor(ChannelOf(mAnalog, 2), false, true, nullptr));
    EXPECT_EQ(mLog->Count("MeasurementRemoved"), 0);
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ sensor }));
    EXPECT_EQ(sensor->GetMeasurements(false).size(), 2);

    // Added again by id, the waiting sensor comes back rather than a new one.
    EXPECT_EQ(Add(mAnalog, 3, 1001), sensor);
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());
    EXPECT_EQ(SensorOn(mAnalog, 3), sensor);
}

TEST_F(SensorPlacement, DisconnectingClearsEveryProbeAndReplacingHandsOverTheChannels)
{
    OrvikSensor* pair = Add(mAnalog, 2, 1002);
    ASSERT_TRUE(pair);
    // The probe is set on the second channel while the disconnect below names the first, to show
    // that the cleanup covers each channel of the sensor.
    mAnalog->GetOrvikChannels()[3]->SetProbeType(7001);
    ASSERT_TRUE(mAnalog->DisconnectSensor(mAnalog->GetOrvikChannels()[2], true));
    EXPECT_EQ(ChannelOf(mAnalog, 3)->GetProbeType(), 0);
    EXPECT_TRUE(mHub->IsRemovedSensor(pair));

    OrvikSensor* old = Add(mAnalog, 2, 1002);
    // A local of this test. It must be off the channels before the test ends, or they would point
    // to a destroyed object; the loop at the end sees to that.
    OrvikSensor replacement;
    ASSERT_TRUE(mAnalog->ReplaceSensor(mAnalog->GetOrvikChannels()[2], &replacement, false));
    EXPECT_EQ(SensorOn(mAnalog, 2), &replacement);
    EXPECT_EQ(SensorOn(mAnalog, 3), &replacement);
    // Compares addresses only and does not read the old sensor, which may no longer exist.
    EXPECT_FALSE(mHub->GetSensors().contains(old));
    // A sensor does not replace itself; the channels go back empty before the replacement goes.
    EXPECT_FALSE(mAnalog->ReplaceSensor(mAnalog->GetOrvikChannels()[2], &replacement, false));
    for (OrvikInterfaceChannel* channel : mAnalog->GetOrvikChannels())
        channel->StoreSensor(nullptr);
}

TEST_F(SensorPlacement, ListsAndLookupsSeeEveryPlace)
{
    OrvikSensor* placed = Add(mAnalog, 2, 1001);
    OrvikSensor* waiting = mHub->CreateUnconnectedSensor(1005);
    ASSERT_TRUE(placed && waiting);
    EXPECT_EQ(mHub->CreateUnconnectedSensor(4242), nullptr);
    // Unconnected sensors come before those on channels, even though the placed one was created
    // first.
    EXPECT_EQ(mHub->GetSensors(), QVector<Korvel::ISensor*>({ waiting, placed }));
    EXPECT_EQ(mHub->GetConnectedSensors(), QVector<Korvel::ISensor*>({ placed }));
    EXPECT_EQ(mHub->FindSensorById(1005), waiting);
    EXPECT_EQ(mHub->FindSensorById(33002), nullptr);
    EXPECT_EQ(mHub->FindSensorByEuid(placed->GetEUID()), placed);
    EXPECT_EQ(mHub->FindSensorByEuid(QUuid::createUuid()), nullptr);
    OrvikMeasurement* measurement = placed->GetMeasurements(false).last();
    EXPECT_EQ(mHub->FindMeasurementByEuid(measurement->GetEUID()), measurement);
    // One measurement of sensor 1005 plus two of sensor 1001, in the same order as the sensors.
    EXPECT_EQ(mHub->GetMeasurements().size(), 3);
    EXPECT_EQ(mHub->GetMeasurements().first(), waiting->GetMeasurements(true).first());
    EXPECT_EQ(
        mHub->GetSensorChannels(placed), QVector<Korvel::IInterfaceChannel*>({ ChannelOf(mAnalog, 2) }));
    placed->SetUserTurnedOn(false);
    EXPECT_TRUE(mHub->GetActiveSensors().isEmpty());

    // The unconnected list holds a sensor once; taking leaves no event.
    mHub->AddToUnconnectedList(waiting);
    EXPECT_EQ(mHub->GetUnconnectedSensors().size(), 1);
    EXPECT_TRUE(mHub->IsUnconnectedSensorId(1005));
    // Taking hands the sensor to the caller and forgets it, so the second call finds nothing.
    EXPECT_EQ(mHub->TakeUnconnectedSensor(1005), waiting);
    EXPECT_EQ(mHub->TakeUnconnectedSensor(1005), nullptr);
    // After the take the hub no longer lists the sensor; this gives it back before the test ends.
    mHub->AddToUnconnectedList(waiting);
}

TEST_F(SensorPlacement, StartTimesAreStaggeredOverOnePeriodAtMostHalfASecondApart)
{
    struct Case
    {
        int mSensorId;
        QVector<double> mOffsets;
    };
    // The step is the period divided by the number of sensors, but at most 0.5 s. Four sensors
    // 1001 with a period of 1 s start 1 / 4 = 0.25 s apart. For sensor 1005 the step reaches the
    // limit, so the last of four starts at 3 * 0.5 = 1.5 s.
    for (const Case& row :
        { Case { 1001, { 0.0, 0.25, 0.5, 0.75 } }, Case { 1005, { 0.0, 0.5, 1.0, 1.5 } } }) {
        QVector<OrvikSensor*> sensors;
        for (int index = 0; index < 4; ++index)
            sensors.append(Add(mAnalog, index, row.mSensorId));
        mHub->StaggerSensorStartTimes();
        for (int index = 0; index < 4; ++index)
            EXPECT_DOUBLE_EQ(sensors[index]->GetStartTimeOffset(), row.mOffsets[index]) << row.mSensorId;
        // Clears the channels so that the next row counts only its own four sensors.
        for (int index = 0; index < 4; ++index)
            mAnalog->RemoveSensor(ChannelOf(mAnalog, index), false, false, nullptr);
    }
    // One present sensor starts at once; an absent one is not counted.
    OrvikSensor* alone = Add(mAnalog, 0, 1001);
    // Unconnected sensors lead the hub's list, so if this one were counted, the placed sensor
    // could be second and start later than 0.
    mHub->CreateUnconnectedSensor(1001);
    mHub->StaggerSensorStartTimes();
    EXPECT_EQ(alone->GetStartTimeOffset(), 0.0);
}

TEST_F(SensorPlacement, AResetDeletesTheSensorsOffTheChannels)
{
    OrvikSensor* waiting = mHub->CreateUnconnectedSensor(1001);
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(Add(mAnalog, 2, 1002));
    // Leaves one sensor in each place off the channels: 1001 unconnected and 1002 in the removed
    // store.
    ASSERT_TRUE(mAnalog->RemoveSensor(ChannelOf(mAnalog, 2), true, false, nullptr));
    mLog->Take();
    mHub->ResetHardware();
    // The log was emptied just before, so this event comes from the reset itself.
    EXPECT_TRUE(mLog->Take().contains("Removed 1001"));
    EXPECT_TRUE(mHub->GetSensors().isEmpty());
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());
}

TEST_F(SensorPlacement, ADeletedInterfaceLeavesNoChannelInTheRemovedStore)
{
    OrvikSensor* sensor = Add(mAnalog, 2, 1002);
    ASSERT_TRUE(mAnalog->RemoveSensor(ChannelOf(mAnalog, 2), true, false, nullptr));
    ASSERT_EQ(mHub->GetRemovedChannels(sensor).size(), 2);
    // The sensor stays in the store, but its remembered channels must be dropped with the
    // interface's channels; otherwise an undo would be offered channels that are gone.
    mAnalog->ClearChannels();
    EXPECT_TRUE(mHub->IsRemovedSensor(sensor));
    EXPECT_TRUE(mHub->GetRemovedChannels(sensor).isEmpty());
}
