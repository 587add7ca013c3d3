// The digital adapter interface: records and port channels, port names and probes, plugs through the
// hosts, the Kobri Gate spacing, the adapters coming and going on their hosts, and the saved element.
#include "framework/core/format/LabelTexts.h"
#include "tests/hardware/manager/DigitalTimingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/xml/DomComparison.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <memory>

namespace {

// Fixture for the adapter tests, where adapters are either made loose and attached by hand or
// plugged through a simulated host. Layout() turns the interface's whole record list into one
// string, so a single comparison checks which adapter holds which ports and how many channels
// exist.
class DigitalAdapters : public DigitalTiming
{
protected:
    // An adapter sensor of the catalog that belongs to the test.
    std::unique_ptr<OrvikSensor> Make(int adapterId)
    {
        // CreateSensor returns a plain pointer, and wrapping it makes the test responsible for
        // deleting it. Resetting that pointer is how a test plays an adapter that is deleted while
        // still attached.
        return std::unique_ptr<OrvikSensor>(mHub->CreateSensor(adapterId));
    }
    // The result is dereferenced unchecked, so a null answer from the hub would crash the test
    // rather than fail it.
    TolvaneDigitalInterface& Listed() { return *mHub->GetTolvaneDigitalInterface(true); }
    // Writes a record as id:first port+port count, then the channel total after the slash.
    // "266:0+4 1128:4+2 / 6" means adapter 266 on ports 0 to 3, adapter 1128 on ports 4 and 5, six
    // channels in all. A free record prints id 0 but keeps its position and size. Adapters() must
    // already return an interface.
    QString Layout() const
    {
        QStringList records;
        for (const AdapterRecord& record : Adapters()->GetRecords())
            records << QStringLiteral("%1:%2+%3")
                           .arg(record.mAdapter ? record.mAdapter->GetSensorID() : 0)
                           .arg(record.mFirst)
                           .arg(record.mPorts.size());
        return records.join(QLatin1Char(' '))
            + QStringLiteral(" / %1").arg(Adapters()->GetOrvikChannels().size());
    }
};

// A freed record is reused by an adapter with the same number of ports, and other adapters get new
// ports after the last one. Ports in use therefore never shift when a neighbour leaves.
TEST_F(DigitalAdapters, AdaptersTakeFreeRecordsOfTheirSizeOrNewPortsAfterTheLast)
{
    auto gate = Make(GateAdapter);
    auto twoPort = Make(TwoPortAdapter);
    auto state = Make(StateAdapter);
    auto timing = Make(TimingAdapter);
    TolvaneDigitalInterface& adapters = Listed();
    EXPECT_FALSE(adapters.IsConnected());
    // Drops what the setup logged, so that the next Take() holds just the events of the attach.
    mLog->Take();
    EXPECT_TRUE(adapters.AttachAdapter(gate.get(), 0));
    EXPECT_EQ(mLog->Take(), QStringList { "InterfaceAdded 1" });
    EXPECT_TRUE(adapters.IsConnected());
    EXPECT_FALSE(adapters.AttachAdapter(gate.get(), 0)) << "attached already";
    EXPECT_TRUE(adapters.AttachAdapter(twoPort.get(), 1));
    EXPECT_EQ(Layout(), QStringLiteral("266:0+4 1128:4+2 / 6"));
    // Channel numbers run on across adapters: positions 4 and 5 are the first and second port of
    // twoPort, yet they keep the numbers 4 and 5.
    for (int position = 0; position < 6; ++position) {
        EXPECT_EQ(Port(position)->GetChannelNumber(), position);
        EXPECT_EQ(Port(position)->GetKind(), OrvikInterfaceChannel::DigitalInput);
        EXPECT_TRUE(Port(position)->HasPlugDetect());
        EXPECT_FALSE(Port(position)->IsPlugged());
    }
    // Port names count from one, so position 1 reads "Port 2". The leading space is what remains
    // when the host part in front of it is empty.
    EXPECT_EQ(Port(1)->GetName(), QStringLiteral(" Port 2")) << "an adapter on no channel has no name";

    // twoPort is still attached after this call, yet the interface stops being connected, so a
    // remaining adapter alone does not make IsConnected() true.
    adapters.DetachAdapter(gate.get());
    EXPECT_FALSE(adapters.IsConnected());
    mLog->Take();
    EXPECT_TRUE(adapters.AttachAdapter(state.get(), 0));
    EXPECT_EQ(Layout(), QStringLiteral("2055:0+4 1128:4+2 / 6"));
    EXPECT_TRUE(mLog->Take().isEmpty()) << "a record taken over is no new interface";
    // The timing adapter needs two ports. The record at 0 has four and is taken, the one at 4 is
    // taken too, so a third record starts at 6 and the channels grow from six to eight.
    EXPECT_TRUE(adapters.AttachAdapter(timing.get(), 0));
    EXPECT_EQ(Layout(), QStringLiteral("2055:0+4 1128:4+2 1129:6+2 / 8"));
    EXPECT_EQ(adapters.CountAttachedAdapters(), 3);
    EXPECT_EQ(adapters.IndexOfAdapter(timing.get()), 2);
    int port = -1;
    // The port handed back counts within the adapter: channel 5 in the record starting at 4 gives
    // 1, and channel 7 in the record starting at 6 also gives 1.
    EXPECT_EQ(adapters.FindAdapterAtChannel(5, &port), twoPort.get());
    EXPECT_EQ(port, 1);
    EXPECT_EQ(adapters.FindPortOfChannel(Port(7), &port), timing.get());
    EXPECT_EQ(port, 1);
    EXPECT_EQ(adapters.GetPortChannel(state.get(), 3), Port(3));
    // The state adapter has ports 0 to 3. Index 4 must give null and not run on into channel 4,
    // which belongs to twoPort.
    EXPECT_EQ(adapters.GetPortChannel(state.get(), 4), nullptr);
    EXPECT_FALSE(adapters.AttachAdapterAt(gate.get(), 3)) << "no such record";
    // A deleted adapter leaves its record free.
    state.reset();
    EXPECT_EQ(Layout(), QStringLiteral("0:0+4 1128:4+2 1129:6+2 / 8"));
    EXPECT_TRUE(adapters.AttachAdapterAt(gate.get(), 0));
    EXPECT_EQ(adapters.GetAdapterAt(0), gate.get());
}

// Follows one adapter on host port 0 from its naming, through a sensor placed on a port, to the
// plug states that the host reports as bits.
TEST_F(DigitalAdapters, AnAdapterOnAHostPortNamesItsPortsAndFollowsTheHostsPlugs)
{
    OrvikSensor* gate = PlugAdapter(0, GateAdapter);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(Adapters(), nullptr);
    EXPECT_TRUE(mHub->GetInterfaces().contains(Adapters()));
    EXPECT_EQ(Adapters()->GetAdapterHostChannel(gate), -1) << "the adapter itself is on the host";
    // Both numbers in the name count from one: host port 0 becomes P1 and adapter port 2 becomes
    // Port 3.
    EXPECT_EQ(Port(2)->GetName(), QStringLiteral("Fennet P1 Port 3"));
    EXPECT_TRUE(gate->IsEmptyAdapter());
    OrvikSensor* gateTimer = PlaceOnPort(2, 21001);
    ASSERT_NE(gateTimer, nullptr);
    EXPECT_FALSE(gate->IsEmptyAdapter());
    EXPECT_EQ(Adapters()->GetAdapterHostChannel(gateTimer), 0);
    // The sensor sits on port 2, so port 0 is still the first free one, and the hub's own search
    // has to agree with the interface's.
    EXPECT_EQ(Adapters()->FirstFreePortChannel(), Port(0));
    EXPECT_EQ(mHub->FindFreeAdapterPortChannel(), Port(0));

    // Bit n stands for port n, so 0b0101 plugs ports 0 and 2 and leaves 1 and 3 empty.
    mBus->SetInputStatus(0b0101);
    mLog->Take();
    Adapters()->PollForConnections();
    EXPECT_TRUE(Port(0)->IsPlugged());
    EXPECT_FALSE(Port(1)->IsPlugged());
    EXPECT_TRUE(Port(2)->IsPlugged());
    EXPECT_FALSE(Port(3)->IsPlugged());
    // The filter keeps lines that contain Channel or start with Sensor and drops the rest of the
    // log. Port 0 has no sensor and gives one line, while on port 2 the sensor is announced before
    // its channel.
    QStringList lines = mLog->Take().filter(QRegularExpression("Channel|^Sensor"));
    EXPECT_EQ(lines, (QStringList { "ChannelConnected 0", "SensorConnected 21001", "ChannelConnected 2" }));
    EXPECT_TRUE(gateTimer->FindMeasurementById(0)->IsActive());

    // Clears bit 2 and leaves bit 0 set. Port 0 has not changed since the last poll, so it must
    // add no line of its own.
    mBus->SetInputStatus(0b0001);
    Adapters()->PollForConnections();
    lines = mLog->Take().filter(QRegularExpression("Channel|^Sensor"));
    EXPECT_EQ(lines, (QStringList { "SensorDisconnected 21001", "ChannelDisconnected 2" }));
    EXPECT_FALSE(gateTimer->FindMeasurementById(0)->IsActive());
    EXPECT_FALSE(Adapters()->IsChannelActive(Port(2)));
    EXPECT_TRUE(Adapters()->IsChannelActive(Port(0)));

    // A host that cannot tell answers -1: every port counts as plugged.
    mBus->SetInputStatus(-1);
    Adapters()->PollForConnections();
    EXPECT_TRUE(Port(3)->IsPlugged());
    EXPECT_TRUE(Adapters()->IsInUse());
}

// Emptying the interface takes it off the hub's list without destroying it, so the same records
// are there to be filled when an adapter returns.
TEST_F(DigitalAdapters, UnpluggingTheLastAdapterTakesTheInterfaceOffTheListAndPlugsBringThemBack)
{
    OrvikSensor* first = PlugAdapter(0, TimingAdapter);
    PlugAdapter(1, TwoPortAdapter);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(mBus->Unplug(0));
    // The record of the unplugged adapter stays as a gap of two ports, which keeps the other
    // adapter at channels 2 and 3.
    EXPECT_EQ(Layout(), QStringLiteral("0:0+2 1128:2+2 / 4"));
    EXPECT_TRUE(mHub->GetInterfaces().contains(Adapters()));
    EXPECT_TRUE(mBus->Unplug(1));
    EXPECT_FALSE(mHub->GetInterfaces().contains(Adapters()));
    ASSERT_TRUE(mHub->HasTolvaneDigitalInterface()) << "the manager keeps it";
    // The adapter returns on host port 1 but takes record 0, the first free one of two ports. The
    // record depends on size and order, not on the host port.
    OrvikSensor* again = PlugAdapter(1, TimingAdapter);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(mHub->GetInterfaces().contains(Adapters()));
    EXPECT_EQ(Layout(), QStringLiteral("1129:0+2 0:2+2 / 4"));
}

TEST_F(DigitalAdapters, TheKobriGateSpacingIsAcceptedStrictlyBetweenItsBounds)
{
    // A row gives the adapter, the values its host serves, whether the read succeeds, the spacing
    // expected afterwards and the message expected in the log. Both bounds are excluded, so 0.013
    // and 0.017 fail while 0.0131 passes, and NaN fails as well. The state adapter needs two
    // values and uses their mean: (0.014 + 0.0156) / 2 = 0.0148. With one value its read fails.
    const struct
    {
        int adapter;
        QVector<double> served;
        bool read;
        double spacing;
        const char* log;
    } cases[] = {
        { GateAdapter, { 0.0131 }, true, 0.0131, "" },
        { GateAdapter, { 0.013 }, false, 0.015, "Invalid factory calibration value from the Kobri Gate" },
        { GateAdapter, { 0.017 }, false, 0.015, "Invalid factory calibration value from the Kobri Gate" },
        { GateAdapter, { std::nan("") }, false, 0.015,
            "Invalid factory calibration value from the Kobri Gate" },
        { GateAdapter, {}, false, 0.015, "Failed to read factory calibration data from the Kobri Gate" },
        { StateAdapter, { 0.0131 }, false, 0.015,
            "Failed to read factory calibration data from the Kobri Gate" },
        { StateAdapter, { 0.014, 0.0156 }, true, 0.0148, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.adapter).arg(c.served.value(0)).toStdString());
        // Removes the adapter of the row before, since all rows share host port 0. The new values
        // are served before the next adapter is plugged, so they are in place from its arrival on.
        mBus->Unplug(0);
        mBus->ServeFactoryCalibration(0, c.served);
        OrvikSensor* adapter = PlugAdapter(0, c.adapter);
        ASSERT_NE(adapter, nullptr);
        OrvikSensor* timer = PlaceOnPort(0, 21030);
        ASSERT_NE(timer, nullptr);
        LogCapture log;
        // Starts at 0.015, the value the failing rows expect. Those rows show that a failed read
        // does not leave a rejected number behind.
        double spacing = 0.015;
        EXPECT_EQ(Adapters()->ReadFactoryCalibration(adapter, &spacing), c.read);
        EXPECT_NEAR(spacing, c.spacing, 1e-12);
        // An empty text means the row expects no particular message; it does not check that the
        // log stayed empty.
        if (*c.log)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.log)));
        // Passes the spacing on to the timer's measurement 10 as its constant. After a failed read
        // the constant has to be 0.015, so the timer still has a usable value.
        Adapters()->ApplyFactoryCalibration();
        EXPECT_NEAR(timer->FindMeasurementById(10)->GetConstantValue(), c.spacing, 1e-12);
        // Starts at zero so that the comparison proves the call filled it in. False means the
        // spacing is already known, which holds for ports 0 and 1 together, but not for ports 1
        // and 2 or for a single port.
        double asked = 0.0;
        EXPECT_FALSE(mHub->NeedsPhotogateSpacing({ Port(0), Port(1) }, 21030, 10, &asked));
        EXPECT_NEAR(asked, c.spacing, 1e-12);
        EXPECT_TRUE(mHub->NeedsPhotogateSpacing({ Port(1), Port(2) }, 21030, 10, &asked));
        EXPECT_TRUE(mHub->NeedsPhotogateSpacing({ Port(0) }, 21030, 10, &asked));
        EXPECT_TRUE(mHub->NeedsPhotogateSpacing({ Port(0), Port(1) }, 21030, 0, &asked)) << "no spacing";
        // Takes the timer off port 0 so that the next row can change the adapter and place a timer
        // of its own there.
        Adapters()->RemoveSensor(Port(0), false, false, nullptr);
    }
}

// Three adapters give eight ports in a row: state on 0 to 3, two-port on 4 and 5, timing on 6 and
// 7. The choices depend on both the adapter and the port within it.
TEST_F(DigitalAdapters, PortsOfferTheProbesOfTheirAdapterAndPort)
{
    PlugAdapter(0, StateAdapter);
    PlugAdapter(1, TwoPortAdapter);
    auto timing = Make(TimingAdapter);
    Adapters()->AttachAdapter(timing.get(), -1);
    // Returns the ids and drops the names. The vectors are compared element by element, so the
    // order of the choices counts too.
    const auto probes = [this](int position) {
        QVector<int> ids;
        QStringList names;
        Port(position)->GetSensorChoices(ids, names);
        return ids;
    };
    EXPECT_EQ(probes(0), (QVector<int> { 22128, 22016 }));
    EXPECT_EQ(probes(2), (QVector<int> { 22133, 21022 }));
    EXPECT_EQ(probes(3), (QVector<int> { 22128, 22133, 22020 }));
    EXPECT_EQ(probes(5), (QVector<int> { 22128, 22016, 22020 }));
    EXPECT_EQ(probes(7), (QVector<int> { 22128, 22133, 21022, 22016, 22020 }));
    // Position 8 is one past the last of the 4 + 2 + 2 ports and must be refused.
    QVector<QPair<QString, int>> none;
    EXPECT_FALSE(Adapters()->GetProbeChoices(8, none));
    // A probe on a gate port is named in the hub's gate template; the third port is no gate.
    mHub->SetGatePortTemplate(QStringLiteral("[%1]"));
    Port(0)->SetProbeType(22128);
    Port(2)->SetProbeType(22133);
    // The probe name and port name are joined first and the template is put around the result, so
    // the brackets enclose the whole label. Port 2 expects the same join without brackets.
    EXPECT_EQ(Port(0)->GetProbeLabel(),
        QStringLiteral("[%1]").arg(
            JoinValueAndUnit(QStringLiteral("Photogate"), Port(0)->GetName(), false, false)));
    EXPECT_EQ(Port(2)->GetProbeLabel(),
        JoinValueAndUnit(
            QStringLiteral("Time-of-Flight Pad"), QStringLiteral("Fennet P1 Port 3"), false, false));
    mHub->SetGatePortTemplate(QString());
}

// Saves one free and one occupied record, loads them into a second interface object and saves
// again. Equal elements show that nothing was lost on the way.
TEST_F(DigitalAdapters, SavesItsRecordsAndLoadsThemBackTheSame)
{
    PlugAdapter(0, GateAdapter);
    PlugAdapter(1, TimingAdapter);
    // Frees the four-port record before saving, so the file has to describe a record without an
    // adapter.
    mBus->Unplug(0);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Interface"));
    document.appendChild(saved);
    EXPECT_TRUE(Adapters()->Save(saved));
    const QDomElement free = saved.firstChildElement(QStringLiteral("Adapter"));
    // A free record is saved with its size and no EUID. Without the size, the records after it
    // could not be put back at their old ports.
    EXPECT_FALSE(free.hasAttribute(QStringLiteral("EUID")));
    EXPECT_EQ(free.attribute(QStringLiteral("Size")), QStringLiteral("4"));

    TolvaneDigitalInterface loaded;
    EXPECT_TRUE(loaded.Load(saved));
    ASSERT_EQ(loaded.GetAdapterSlotCount(), 2);
    EXPECT_EQ(loaded.GetAdapterAt(0), nullptr);
    // Loading finds the existing adapter by its EUID: the record points to the very sensor on host
    // port 1, not to a copy.
    EXPECT_EQ(loaded.GetAdapterAt(1), mBus->GetOrvikChannels()[1]->GetOrvikSensor());
    QDomDocument again;
    QDomElement resaved = again.createElement(QStringLiteral("Interface"));
    again.appendChild(resaved);
    loaded.Save(resaved);
    QString difference;
    // Compares the complete elements, which also covers attributes that the checks above do not
    // name. On failure the difference is printed.
    EXPECT_TRUE(SameElement(resaved, saved, &difference)) << qPrintable(difference);
}

// Loading has to succeed for well-formed elements with impossible values, dropping or limiting
// those values instead of failing or allocating without end.
TEST_F(DigitalAdapters, LoadsHostileElementsWithinBounds)
{
    OrvikSensor* timing = PlugAdapter(1, TimingAdapter);
    const QString euid = timing->GetEUID().toString();
    const QString gauge = mHub->CreateUnconnectedSensor(1001)->GetEUID().toString();
    // Indexes 2147483648, -5 and 256 create no channel, while 255 is accepted and gives 256
    // channels. Four Adapter elements with mixed sizes leave one record of two ports and one of
    // four. In the last row the first use of the timing adapter's EUID wins. Its repeat, the
    // gauge's EUID and the malformed one leave free records that keep their size.
    const struct
    {
        QString element;
        const char* layout;
    } cases[] = {
        { R"(<Interface><Channel Index="2147483648"/><Channel Index="-5"/><Channel Index="256"/></Interface>)",
            " / 0" },
        { R"(<Interface><Channel Index="255"/><Adapter Size="4"/></Interface>)", "0:0+4 / 256" },
        { R"(<Interface><Channel Index="2"/></Interface>)", "0:0+2 / 3" },
        { R"(<Interface><Adapter Size="1000"/><Adapter Size="3"/><Adapter/><Adapter Size="4"/></Interface>)",
            "0:0+2 0:2+4 / 0" },
        { QStringLiteral(R"(<Interface><Adapter EUID="%1" Size="2"/><Adapter EUID="%1" Size="2"/>)"
                         R"(<Adapter EUID="%2" Size="2"/><Adapter EUID="{zz}" Size="4"/></Interface>)")
                .arg(euid, gauge),
            "1129:0+2 0:2+2 0:4+2 0:6+4 / 0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        QDomDocument document;
        ASSERT_TRUE(document.setContent(c.element));
        // A new interface for each row keeps records of one element from showing up in the next.
        TolvaneDigitalInterface loaded;
        EXPECT_TRUE(loaded.Load(document.documentElement()));
        QStringList records;
        // Builds the same text as Layout(), which cannot be used here because it reads the hub's
        // interface and not this local one.
        for (const AdapterRecord& record : loaded.GetRecords())
            records << QStringLiteral("%1:%2+%3")
                           .arg(record.mAdapter ? record.mAdapter->GetSensorID() : 0)
                           .arg(record.mFirst)
                           .arg(record.mPorts.size());
        EXPECT_EQ(
            records.join(QLatin1Char(' ')) + QStringLiteral(" / %1").arg(loaded.GetOrvikChannels().size()),
            QString::fromLatin1(c.layout));
    }
}

// An adapter without a host still takes a record and puts the interface on the hub's list, yet
// adapters stay out of the sensor lists.
TEST_F(DigitalAdapters, UnconnectedAdaptersAndTheListsThatLeaveAdaptersOut)
{
    OrvikSensor* unconnected = mHub->CreateUnconnectedSensor(StateAdapter);
    ASSERT_NE(unconnected, nullptr);
    EXPECT_EQ(Adapters()->IndexOfAdapter(unconnected), 0);
    EXPECT_TRUE(mHub->GetInterfaces().contains(Adapters()));
    // The unconnected state adapter already holds ports 0 to 3, so the ports of this one are 4 and
    // 5, where the two sensors below are placed.
    OrvikSensor* placed = PlugAdapter(0, TwoPortAdapter);
    OrvikSensor* counter = PlaceOnPort(4, Counter);
    OrvikSensor* gate = PlaceOnPort(5, 21001);
    ASSERT_TRUE(placed && counter && gate);
    EXPECT_EQ(mHub->GetConnectedSensorsExceptAdapters(), (QVector<Korvel::ISensor*> { counter, gate }));
    EXPECT_EQ(mHub->GetSensorsExceptAdapters(), (QVector<Korvel::ISensor*> { counter, gate }));
    // The gate sensor is connected but not sampled, so the counter alone is left.
    EXPECT_EQ(mHub->GetSampledSensors(), QVector<Korvel::ISensor*> { counter });
    EXPECT_TRUE(mHub->RemoveFromAdapter(placed));
    // The second call finds the adapter no longer attached and reports false instead of removing
    // it again.
    EXPECT_FALSE(mHub->RemoveFromAdapter(placed));
    mHub->DetachRemovedAdapter(unconnected);
    EXPECT_EQ(Adapters()->IndexOfAdapter(unconnected), -1);
    mHub->ReattachRemovedAdapter(unconnected);
    EXPECT_EQ(Adapters()->IndexOfAdapter(unconnected), 0);
}

// Covers both ends of a removal that can be undone: the sensor comes back to its old record, or it
// is deleted and the record stays free.
TEST_F(DigitalAdapters, AnAdapterRemovedForUndoGetsItsOwnRecordBack)
{
    OrvikSensor* first = PlugAdapter(0, TwoPortAdapter);
    OrvikSensor* timing = PlugAdapter(1, TimingAdapter);
    ASSERT_TRUE(first && timing);
    EXPECT_EQ(Layout(), QStringLiteral("1128:0+2 1129:2+2 / 4"));

    ASSERT_TRUE(mHub->RemoveSensor(timing, true, nullptr));
    EXPECT_EQ(Adapters()->IndexOfAdapter(timing), -1);
    // The freed record keeps its place and size, which lets the restored adapter return to index 1
    // and the same channels.
    EXPECT_EQ(Layout(), QStringLiteral("1128:0+2 0:2+2 / 4"));
    ASSERT_TRUE(mHub->RestoreSensor(timing));
    EXPECT_EQ(Adapters()->IndexOfAdapter(timing), 1);
    EXPECT_EQ(Layout(), QStringLiteral("1128:0+2 1129:2+2 / 4"));

    // Deleted for good, it leaves its record and is announced removed.
    ASSERT_TRUE(mHub->RemoveSensor(timing, true, nullptr));
    // Drops the events of the removal itself, so the SensorRemoved line below must come from the
    // final deletion.
    mLog->Take();
    // The EUID is read before the deletion runs. After this call the timing pointer must not be
    // used again.
    ASSERT_TRUE(mHub->DeleteRemovedSensor(timing->GetEUID()));
    EXPECT_TRUE(mLog->Take().contains(QStringLiteral("SensorRemoved 1129")));
    EXPECT_EQ(Layout(), QStringLiteral("1128:0+2 0:2+2 / 4"));
}

} // namespace
