/*
 * Tests how an interface builds its channels from the catalog, how sensors sit on those channels,
 * and how interfaces share USB devices through the hub. CatalogInterface lays its channels out
 * while it is constructed, so the catalog a test wants has to be loaded first. Place then links a
 * sensor with its channels in both directions, and the tests ask the interface, the hub or the
 * sensor what follows from that. The connection tests plug a simulated device into a bus and watch
 * it move between interfaces and the hub's list of unused devices. The catalog and the port texts
 * are shared by the process, so tests that depend on special values set them themselves.
 */
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/usb/SimulatedUsbDevice.h"

#include <QBuffer>
#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An interface of a type laid out from the program's catalog, holding whatever USB driver it is given.
class CatalogInterface : public OrvikInterface
{
public:
    explicit CatalogInterface(int type)
    {
        SetType(type);
        BuildChannels(type);
    }
    UsbDriver* GetUsbDriver() override { return mDriver; }
    bool SetUsbDriver(UsbDriver* driver) override
    {
        // Only the pointer is stored. The double neither opens, closes nor deletes a driver, so a
        // test sees exactly what the connection code handed over.
        mDriver = driver;
        return true;
    }

private:
    UsbDriver* mDriver = nullptr;
};

// Sensors made by Place are plain pointers. They are deleted with the channels that hold them, by
// ClearChannels or DeleteChannelSensors, unless a test takes them off first.
class InterfaceChannels : public StarterCatalogFixture
{
protected:
    // A catalog sensor placed on the channels as the registry places it.
    static OrvikSensor* Place(int sensorId, const QVector<OrvikInterfaceChannel*>& channels)
    {
        QDomElement element;
        EXPECT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element));
        auto* sensor = new OrvikSensor;
        sensor->BuildFromDatasheet(element);
        sensor->SetChannels(channels);
        // The link has to be made from both sides: the sensor knows its channels, and each channel
        // knows the sensor and which input it serves. A sensor on channels 4 and 5 gives channel 4
        // input 0 and channel 5 input 1.
        for (int input = 0; input < channels.size(); ++input) {
            channels[input]->SetSensor(sensor);
            channels[input]->SetInputIndex(input);
        }
        return sensor;
    }
};

// Counts the sensors that the hub reports as removed. The hub has to exist before this is made,
// because the handler is added in the constructor.
class SensorRemovals : public ZEventHandlerHost
{
public:
    explicit SensorRemovals(OrvikHardware& hub)
    {
        hub.OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &SensorRemovals::OnRemoved));
    }
    void OnRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs&) { ++mCount; }
    int mCount = 0;
};

// One run of neighbouring channels that share a kind and an output type. Both ends are inclusive,
// and the name and label are those of the first channel only. An output type of 0 stands for a
// channel without an output.
struct ChannelRow
{
    int mFirst;
    int mLast;
    int mKind;
    const char* mFirstName;
    const char* mFirstLabel;
    int mOutputType;
};

void ExpectChannelMap(int type, int count, const std::vector<ChannelRow>& rows)
{
    CatalogInterface iface(type);
    const QVector<OrvikInterfaceChannel*>& channels = iface.GetOrvikChannels();
    // A wrong count leaves the function here, before the rows index into the list. It ends only
    // this call, so the caller still goes on to its next map.
    ASSERT_EQ(channels.size(), count);
    for (int index = 0; index < count; ++index) {
        EXPECT_EQ(channels[index]->GetChannelNumber(), index) << type;
        EXPECT_EQ(channels[index]->GetSensorDisplayOrder(), index) << type;
    }
    for (const ChannelRow& row : rows) {
        for (int index = row.mFirst; index <= row.mLast; ++index) {
            OrvikInterfaceChannel* channel = channels[index];
            EXPECT_EQ(channel->GetKind(), row.mKind) << type << " channel " << index;
            OrvikOutput* output = channel->GetOrvikOutput();
            // A channel without an output object is read as 0, so inputs and outputs can be
            // checked by the same row.
            EXPECT_EQ(output ? output->GetOutputID() : 0, row.mOutputType) << type << " channel " << index;
        }
        EXPECT_EQ(channels[row.mFirst]->GetName(), QString::fromUtf8(row.mFirstName)) << type;
        EXPECT_EQ(channels[row.mFirst]->GetChannelLabel(), QString::fromUtf8(row.mFirstLabel)) << type;
    }
}

TEST_F(InterfaceChannels, TheUniversalInterfacesLayOutTheirChannelMap)
{
    using C = OrvikInterfaceChannel;
    // The rows cover channels 0 to 51 without a gap, which makes the 52 channels expected.
    // Channels 27 to 34 are digital inputs that also carry an output, so kind and output type have
    // to be checked separately.
    ExpectChannelMap(13, 52,
        { { 0, 3, C::SensorBusPort, "Port 1", "P1", 0 }, { 4, 7, C::AnalogInput, "Analog 1", "A", 0 },
            { 8, 10, C::AnalogInput, "Expansion Analog 1", "X1", 0 },
            { 11, 22, C::AnalogInput, "Internal 1", "I1", 0 },
            { 23, 26, C::DigitalInput, "Digital 1", "D1", 0 },
            { 27, 34, C::DigitalInput, "Expansion Digital 1", "XD1", 5 },
            { 35, 35, C::OutputKind, "Signal Output", "", 1 },
            { 36, 36, C::OutputKind, "Power Output", "", 2 },
            { 37, 37, C::OutputKind, "Digital Output 1", "", 5 },
            { 38, 40, C::AnalogInput, "Output Monitor 1", "OutputV", 0 },
            { 41, 51, C::AnalogInput, "Meter 1", "M1", 0 } });
    // The smaller map has 14 channels, 0 to 13, and no expansion rows. The same kinds therefore
    // begin at other numbers: digital inputs start at 6 here and at 23 on type 13.
    ExpectChannelMap(22, 14,
        { { 0, 1, C::SensorBusPort, "Port 1", "P1", 0 }, { 2, 3, C::AnalogInput, "Analog 1", "A", 0 },
            { 4, 5, C::AnalogInput, "Internal 1", "I1", 0 }, { 6, 7, C::DigitalInput, "Digital 1", "D1", 0 },
            { 8, 8, C::OutputKind, "Signal Output", "", 1 },
            { 9, 9, C::AnalogInput, "Output Monitor 1", "OutputV", 0 },
            { 10, 13, C::AnalogInput, "Meter 1", "M1", 0 } });
}

// The kind alone cannot answer these questions. Channels 5, 8 and 46 of type 13 are all analog
// inputs, yet only 5 is a plain one, and 46 counts as expansion although its row is named Meter.
// Channel 4 of type 22 is an internal input, while channel 3 is plain, so the answer depends on
// the interface type as well as the number.
TEST_F(InterfaceChannels, ChannelTestsFollowTheUniversalInterfaceMap)
{
    CatalogInterface big(13);
    CatalogInterface small(22);
    const auto& b = big.GetOrvikChannels();
    const auto& s = small.GetOrvikChannels();
    EXPECT_TRUE(b[9]->IsExpansionAnalogChannel());
    EXPECT_TRUE(b[46]->IsExpansionAnalogChannel());
    EXPECT_TRUE(b[30]->IsExpansionDigitalChannel());
    EXPECT_FALSE(b[24]->IsExpansionChannel());
    EXPECT_TRUE(b[5]->IsPlainAnalogChannel());
    EXPECT_FALSE(b[8]->IsPlainAnalogChannel());
    EXPECT_TRUE(s[3]->IsPlainAnalogChannel());
    EXPECT_FALSE(s[4]->IsPlainAnalogChannel());
    EXPECT_TRUE(b[39]->IsAnalogOutputChannel());
    EXPECT_TRUE(b[42]->IsChannel41To44());
    EXPECT_EQ(b[0]->GetDisplayName(), QStringLiteral("RQ940 P1"));
    // An output channel has an empty label, so the display name is the interface's name alone,
    // with no trailing space.
    EXPECT_EQ(b[35]->GetDisplayName(), QStringLiteral("RQ940"));
}

TEST_F(InterfaceChannels, AnInterfaceWithoutACatalogEntryBuildsNoChannel)
{
    CatalogInterface iface(77);
    EXPECT_TRUE(iface.GetOrvikChannels().isEmpty());
    // The constructor already tried to build this type and discarded the result, so the call is
    // repeated to see that it reports failure.
    EXPECT_FALSE(iface.BuildChannels(77));
}

TEST_F(InterfaceChannels, ClearChannelsDeletesATwoInputSensorOnceAndEveryChannel)
{
    OrvikHardware& hub = CreateHardware();
    SensorRemovals removals(hub);
    CatalogInterface iface(13);
    const auto& channels = iface.GetOrvikChannels();
    // This sensor is placed first but on later channels. The one on channel 0 still comes before
    // it, because the order follows the channels and not the time of placing.
    OrvikSensor* dual = Place(235, { channels[4], channels[5] });
    Place(1001, { channels[0] });
    QVector<OrvikSensor*> ordered;
    iface.GetSensorsInOrder(ordered);
    // Three channels are occupied by two sensors. A sensor that takes two channels must be listed
    // once.
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_EQ(ordered[1], dual);
    EXPECT_EQ(iface.GetSensorIndex(dual), 1);

    iface.ClearChannels();
    EXPECT_TRUE(iface.GetOrvikChannels().isEmpty());
    // One removal is counted per sensor, not per channel. A count of 3 would mean that the
    // two-input sensor was handled once for each of its channels, which would delete it twice.
    EXPECT_EQ(removals.mCount, 2);
}

// On type 22, channels 6 and 7 are digital, 2 and 3 are analog, and 13 is the last one.
// GetChannelsForSensor does not fail when the channels run out: it returns a shorter list, so a
// caller has to look at the size. CanAssignSensorToChannels takes just the first channel and
// refuses when the following one is absent or unsuitable.
TEST_F(InterfaceChannels, MultiInputSensorsTakeTheChannelsAfterTheFirst)
{
    CatalogInterface iface(22);
    const auto& channels = iface.GetOrvikChannels();
    const QVector<OrvikInterfaceChannel*> pair = iface.GetChannelsForSensor(235, channels[6]);
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(pair[1], channels[7]);
    EXPECT_EQ(iface.GetChannelsForSensor(235, channels[13]).size(), 1) << "no channel after the last";
    EXPECT_TRUE(iface.CanAssignSensorToChannels(235, { channels[6] }));
    EXPECT_FALSE(iface.CanAssignSensorToChannels(235, { channels[13] }));
    EXPECT_FALSE(iface.CanAssignSensorToChannels(235, { channels[2] })) << "the second input is not digital";
}

TEST_F(InterfaceChannels, TurningOneSensorOnTurnsTheOthersOffOnAMutuallyExclusiveInterface)
{
    CreateHardware();
    QBuffer catalog;
    catalog.setData(R"(<Datasheets Version="1">
  <Sensors><Sensor ID="1001" Name="Probe" DefaultRate="2Hz"/></Sensors>
  <Interfaces>
    <Interface ID="900" NameTag="One" MutuallyExclusive="1">
      <Channel ID="0" Type="Tolvane"/><Channel ID="1" Type="Tolvane"/>
    </Interface>
    <Interface ID="22" NameTag="Two"><Channel ID="0" Type="Tolvane"/></Interface>
  </Interfaces>
</Datasheets>)");
    // This replaces the catalog's content, so it must come before the interfaces are built. Type
    // 22 then has a single channel instead of the 14 it has in the starter catalog.
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
    CatalogInterface exclusive(900);
    CatalogInterface other(22);
    ASSERT_TRUE(exclusive.IsMutuallyExclusive());
    OrvikSensor* a = Place(1001, { exclusive.GetOrvikChannels()[0] });
    OrvikSensor* b = Place(1001, { exclusive.GetOrvikChannels()[1] });
    OrvikSensor* elsewhere = Place(1001, { other.GetOrvikChannels()[0] });
    // Switching off first makes the next call a real change from off to on, whatever state the
    // sensor started in. The other sensors are switched off by that change.
    a->SetUserTurnedOn(false);
    a->SetUserTurnedOn(true);
    EXPECT_TRUE(a->IsUserTurnedOn());
    EXPECT_FALSE(b->IsUserTurnedOn());
    b->SetUserTurnedOn(true);
    EXPECT_FALSE(a->IsUserTurnedOn());
    // The same off and on is repeated on the second interface. Sensor b was left on by the step
    // before, so it would show a switch-off that reached across interfaces.
    elsewhere->SetUserTurnedOn(false);
    elsewhere->SetUserTurnedOn(true);
    EXPECT_TRUE(b->IsUserTurnedOn()) << "a sensor of another interface changes nothing here";
}

// Two interfaces of two ports each, listed by the hub, and the motor sensors of both ports.
class SensorQueries : public InterfaceChannels
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the hub, then the small catalog, and the boards
        // last, because their constructor reads the catalog.
        InterfaceChannels::SetUp();
        mHub = &CreateHardware();
        QBuffer catalog;
        catalog.setData(R"(<Datasheets Version="1">
  <Sensors>
    <Sensor ID="2501" Name="Motor A"/><Sensor ID="2502" Name="Motor B"/><Sensor ID="1001" Name="Probe"/>
  </Sensors>
  <Interfaces>
    <Interface ID="900" NameTag="Board"><Channel ID="0" Type="Tolvane"/><Channel ID="1" Type="Tolvane"/></Interface>
  </Interfaces>
</Datasheets>)");
        // A fatal failure in SetUp keeps the test body from running, so no test meets an empty
        // mBoards.
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
        for (const char* identifier : { "100-001", "200-002" }) {
            auto* iface = new CatalogInterface(900);
            iface->SetIdentifier(QString::fromLatin1(identifier));
            // The hub lists the board from here on. The fixture keeps a plain pointer for the
            // tests and deletes none of the boards itself.
            mHub->AppendInterface(iface);
            mBoards.append(iface);
        }
    }
    OrvikSensor* PlaceOn(int board, int port, int sensorId)
    {
        return Place(sensorId, { mBoards[board]->GetOrvikChannels()[port] });
    }

    OrvikHardware* mHub = nullptr;
    QVector<CatalogInterface*> mBoards;
};

// Sensors 2501 and 2502 count as one kind, so a question about either has to find both. With 2502
// on the first board and 2501 on the second, asking for 2501 or for 2502 gives true on two
// interfaces. Two motors on the same board are duplicates, but not on two interfaces.
TEST_F(SensorQueries, TwinsCountAsTheSameSensorOnOneOrTwoInterfaces)
{
    struct Placed
    {
        int mBoard;
        int mPort;
        int mSensorId;
    };
    const struct
    {
        const char* mName;
        std::vector<Placed> mPlaced;
        bool mDuplicate;
        bool mOnTwoInterfaces;
    } cases[] = {
        { "one motor", { { 0, 0, 2501 } }, false, false },
        { "two motors on one board", { { 0, 0, 2501 }, { 0, 1, 2501 } }, true, false },
        { "twins on one board", { { 0, 0, 2501 }, { 0, 1, 2502 } }, true, false },
        { "twins on two boards", { { 0, 0, 2502 }, { 1, 0, 2501 } }, true, true },
        { "a motor and another sensor on two boards", { { 0, 0, 2501 }, { 1, 0, 1001 } }, false, false },
    };
    for (const auto& row : cases) {
        for (const Placed& placed : row.mPlaced)
            PlaceOn(placed.mBoard, placed.mPort, placed.mSensorId);
        EXPECT_EQ(mHub->HasDuplicateSensor(2501), row.mDuplicate) << row.mName;
        EXPECT_EQ(mHub->HasSensorOnTwoInterfaces(2501), row.mOnTwoInterfaces) << row.mName;
        EXPECT_EQ(mHub->HasSensorOnTwoInterfaces(2502), row.mOnTwoInterfaces) << row.mName;
        // Each row starts with empty boards. Motors left over from the twin rows would make the
        // last row, which has a single motor, look like a duplicate.
        for (CatalogInterface* board : qAsConst(mBoards))
            board->DeleteChannelSensors();
    }
}

TEST_F(SensorQueries, TwoMotorsOnTwoInterfacesKeepTheirDeviceNames)
{
    OrvikSensor* first = PlaceOn(0, 0, 2501);
    EXPECT_FALSE(first->GetQualifiedName().contains(QStringLiteral("100-001")))
        << "one motor needs no device";
    // Placing the second motor changes the name of the first, though the first is not touched. The
    // qualified name depends on what else is connected at the time of asking.
    OrvikSensor* second = PlaceOn(1, 1, 2501);
    EXPECT_TRUE(first->GetQualifiedName().contains(QStringLiteral("100-001")))
        << qPrintable(first->GetQualifiedName());
    EXPECT_TRUE(second->GetQualifiedName().contains(QStringLiteral("200-002")))
        << qPrintable(second->GetQualifiedName());
}

TEST_F(SensorQueries, AllSensorsAreOffOnlyWhileNoSensorIsTurnedOn)
{
    EXPECT_TRUE(mHub->AreAllSensorsOff()) << "no sensor";
    OrvikSensor* placed = PlaceOn(0, 0, 1001);
    // This sensor sits on no interface, so the hub has to look at its unconnected sensors as well
    // as at the channels.
    OrvikSensor* unconnected = mHub->AddUnconnectedSensor(1001);
    ASSERT_NE(unconnected, nullptr);
    for (OrvikSensor* sensor : { placed, unconnected })
        sensor->SetUserTurnedOn(false);
    EXPECT_TRUE(mHub->AreAllSensorsOff());
    // Only one sensor is on at a time and it is switched off again before the next, so each of the
    // two must change the answer by itself.
    for (OrvikSensor* sensor : { placed, unconnected }) {
        sensor->SetUserTurnedOn(true);
        EXPECT_FALSE(mHub->AreAllSensorsOff()) << (sensor == placed ? "placed" : "unconnected");
        sensor->SetUserTurnedOn(false);
    }
}

TEST_F(InterfaceChannels, ConnectTakesThePortFromOtherInterfacesAndAnEmptyPortReleasesIt)
{
    OrvikHardware& hub = CreateHardware();
    const QString port = mBus.Plug(std::make_shared<SimulatedUsbDevice>(Maker(), 12));
    auto* holder = new CatalogInterface(13);
    auto* asking = new CatalogInterface(13);
    hub.AppendInterface(holder);
    hub.AppendInterface(asking);
    ASSERT_TRUE(holder->Connect(port));
    ASSERT_NE(holder->GetUsbDriver(), nullptr);

    // The port is taken while the first interface still holds it. That interface leaves the hub's
    // list, so the test does not use its pointer after this.
    EXPECT_TRUE(asking->Connect(port));
    EXPECT_EQ(hub.GetInterfaces(), QVector<Korvel::IInterface*>({ asking }))
        << "the other interface let the port go and, not in use, left with its device";
    EXPECT_NE(asking->GetUsbDriver(), nullptr);
    // The hub notes an interface as connecting only for the length of the call. A leftover pointer
    // would outlast the attempt.
    EXPECT_EQ(hub.GetConnectingInterface(), nullptr);

    EXPECT_TRUE(asking->Connect(QString()));
    EXPECT_EQ(asking->GetUsbDriver(), nullptr);
    EXPECT_EQ(hub.GetUnusedUsbDevices().size(), 1) << "a direct connection is dropped, the device stays free";
}

TEST_F(InterfaceChannels, AnInterfaceConnectsAgainToTheDeviceItLetGo)
{
    OrvikHardware& hub = CreateHardware();
    // The texts are process-wide: this test names the "any USB device" port itself.
    hub.SetUsbPortName(QStringLiteral("USB"));
    const QString port = mBus.Plug(std::make_shared<SimulatedUsbDevice>(Maker(), 12));
    auto* iface = new CatalogInterface(13);
    hub.AppendInterface(iface);
    // The first connection opens the device; each later one finds it held by its manager, unused.
    for (const QString& asked : { port, hub.GetUsbPortName(), port }) {
        ASSERT_TRUE(iface->Connect(asked)) << qPrintable(asked);
        ASSERT_NE(iface->GetUsbDriver(), nullptr) << qPrintable(asked);
        EXPECT_EQ(iface->GetUsbDriver()->GetPortName(), port) << qPrintable(asked);
        // The device is either held or unused, not both: the unused list is empty while connected
        // and has one entry after the release.
        EXPECT_TRUE(hub.GetUnusedUsbDevices().isEmpty()) << qPrintable(asked);
        EXPECT_EQ(hub.GetConnectingInterface(), nullptr) << qPrintable(asked);
        ASSERT_TRUE(iface->Connect(QString())) << qPrintable(asked);
        EXPECT_EQ(iface->GetUsbDriver(), nullptr) << qPrintable(asked);
        EXPECT_EQ(hub.GetUnusedUsbDevices().size(), 1) << qPrintable(asked);
    }
    EXPECT_EQ(hub.GetInterfaces(), QVector<Korvel::IInterface*>({ iface })) << "no interface was made";
}

TEST_F(InterfaceChannels, ADeletedInterfaceLeavesNoPointerInTheSensorsThatOutliveIt)
{
    // The pointer is owned here so that the interface can be destroyed in the middle of the test
    // while the sensor lives on.
    auto iface = std::make_unique<CatalogInterface>(13);
    OrvikSensor* placed = Place(235, { iface->GetOrvikChannels()[4], iface->GetOrvikChannels()[5] });
    // Taken off its channels, as an unconnected sensor keeps its former interface and channel list.
    iface->GetOrvikChannels()[4]->StoreSensor(nullptr);
    iface->GetOrvikChannels()[5]->StoreSensor(nullptr);
    // The test takes ownership only after both channels have let go of the sensor. Otherwise the
    // interface and this pointer would both claim it.
    std::unique_ptr<OrvikSensor> kept(placed);
    iface.reset();
    EXPECT_EQ(kept->GetOrvikInterface(), nullptr);
    EXPECT_TRUE(kept->GetOrvikChannels().isEmpty());
    EXPECT_FALSE(kept->IsConnected());
    // With no interface left there is nothing to pass the period on to, and the call still returns
    // 0, the value for success.
    EXPECT_EQ(kept->SetSamplePeriod(0.1), 0);
    EXPECT_TRUE(kept->GetDisplayName().isEmpty());
}

// The attributes of an element and its children, sorted: the order Qt writes them in may change.
QString Canonical(const QDomElement& element)
{
    QStringList parts;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int index = 0; index < attributes.count(); ++index)
        parts << attributes.item(index).nodeName() + "=" + attributes.item(index).nodeValue();
    // Only the attributes are sorted. Children are added afterwards in document order, so swapped
    // children still count as a difference. A Sensor with b=2, a=1 and an empty child C becomes
    // Sensor[a=1,b=2,{C[]}].
    parts.sort();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        parts << "{" + Canonical(child) + "}";
    return element.tagName() + "[" + parts.join(",") + "]";
}

TEST_F(InterfaceChannels, ASavedSensorLoadsBackAndABadPeriodKeepsTheDefault)
{
    QDomElement element;
    ASSERT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(130, element));
    OrvikSensor saved;
    saved.BuildFromDatasheet(element);
    saved.SetSamplePeriod(0.25);
    saved.SetUserTurnedOn(false);
    QDomDocument document;
    QDomElement first = document.createElement(QStringLiteral("Sensor"));
    ASSERT_TRUE(saved.Save(first));

    OrvikSensor loaded;
    loaded.BuildFromDatasheet(element);
    ASSERT_TRUE(loaded.Load(first));
    QDomElement second = document.createElement(QStringLiteral("Sensor"));
    loaded.Save(second);
    // Comparing a second save with the first shows whatever Load dropped or changed. The two
    // direct checks below are still needed, because a value that Save itself left out would be
    // absent from both.
    EXPECT_EQ(Canonical(second), Canonical(first));
    EXPECT_EQ(loaded.GetSamplePeriod(true), 0.25);
    EXPECT_FALSE(loaded.IsUserTurnedOn());

    // The texts fail in different ways: 0 and -1 are numbers but no usable period, nan and inf are
    // not finite, and fast is no number at all. Each must leave the period from the datasheet in
    // place, and the unreadable gain must read as 0.
    for (const char* bad : { "0", "-1", "nan", "inf", "fast" }) {
        OrvikSensor fresh;
        fresh.BuildFromDatasheet(element);
        QDomElement e = document.createElement(QStringLiteral("Sensor"));
        e.setAttribute(QStringLiteral("SamplePeriod"), QString::fromLatin1(bad));
        e.setAttribute(QStringLiteral("SensorGain"), QStringLiteral("x"));
        fresh.Load(e);
        EXPECT_EQ(fresh.GetSamplePeriod(true), fresh.GetDefaultSamplePeriod()) << bad;
        EXPECT_EQ(fresh.GetGain(), 0) << bad;
    }
}

} // namespace
