/*
 * Builds a small sensor hub out of scripted hardware, an edited catalog and the real undo stack,
 * so that timer set-up can be tested without devices. SetUp works from the bottom up: catalog and
 * texts, hub, bus, adapters, probe types, then the undo stack, the event recorder and the wizard
 * whose model the tests drive through Model(). Tests name inputs by adapter port, and the helpers
 * turn those ports into channels, selection masks or timer steps; StepsOf turns steps back into
 * text for comparing. TearDown takes the objects down in the opposite direction and resets the
 * static resources.
 */
#pragma once
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/timers/RecordingTimerWizard.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QUndoStack>

#include <memory>

// Writes the hub's custom-timer events as "Added <channels>", "Removed <channels>", "Changed <channels>".
class CustomTimerEvents : public ZEventHandlerHost
{
public:
    explicit CustomTimerEvents(OrvikHardware& hub)
    {
        hub.OnCustomTimerAdded.AddHandler(ZTwoArgDelegate(this, &CustomTimerEvents::OnAdded));
        hub.OnCustomTimerRemoved.AddHandler(ZTwoArgDelegate(this, &CustomTimerEvents::OnRemoved));
        hub.OnCustomTimerChanged.AddHandler(ZTwoArgDelegate(this, &CustomTimerEvents::OnChanged));
    }
    // Hands over the lines and empties the list, so a second call reports just the events raised
    // since the first.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }

private:
    // The number written is the count of channels in the event, not their names: a timer event
    // with two channels gives "Added 2".
    void Note(const char* what, const Korvel::CustomerTimerEventArgs& a)
    {
        mLines << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(a.mChannels.size());
    }
    void OnAdded(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs& a) { Note("Added", a); }
    void OnRemoved(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs& a) { Note("Removed", a); }
    void OnChanged(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs& a) { Note("Changed", a); }

    QStringList mLines;
};

// The hub over a catalog written from the starter one for these tests, beside the repository, with the
// application's undo stack, the English texts and the scripted asker. A two-port sensor-bus interface
// holds a gate adapter 2055 (ports 0 to 3: photogates on 0, 1 and 2, a pad 22133 on 3) and a gate
// adapter 266 (ports 4 to 7: a photogate on 4, a plain timing device 21022 on 5). The catalog counts
// 21022 in the photogate group 16 and as a timer sensor, has no timer 21008, a timer 21010 with two constants
// among the one-photogate timers and the UK timers 23050, 23051 and 23052 among the two-photogate ones.
class TimerSetupFixture : public HubRepositoryFixture
{
protected:
    static constexpr int StateAdapter = 2055;
    static constexpr int GateAdapter = 266;
    static constexpr int Photogate = 22128;
    static constexpr int Pad = 22133;
    static constexpr int PlainTiming = 21022;
    static constexpr int TwoConstantTimer = 21010;

    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        // An ASSERT in the base class leaves just the base's SetUp, so the failure has to be
        // checked here before anything is built on it.
        if (HasFatalFailure())
            return;
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        ASSERT_TRUE(LoadTestCatalog());
        ASSERT_TRUE(ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu")));
        QFile texts(QCoreApplication::applicationDirPath() + QStringLiteral("/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly)) << texts.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
        // Typed constants are read in the program's decimal separator, here that of English.
        ZLocaleSettings::SetDecimalPoint(QStringLiteral("."));
        // The formatter is refreshed right after the separator changes; the page tests repeat this
        // pair whenever they switch between "." and ",".
        ZNumberFormatter::RefreshLocaleTexts();
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        // The fixture keeps this raw pointer to report adapters later and does not delete it
        // itself; the hub is given it on the next line.
        mBus = new ScriptedInterface(3);
        mHub->AppendInterface(mBus);
        // Host port 0 takes the 2055 and host port 1 the 266. Together they must give eight
        // channels, four each, because the port numbers used in the tests index that joint list.
        ASSERT_NE(PlugAdapter(0, StateAdapter), nullptr);
        ASSERT_NE(PlugAdapter(1, GateAdapter), nullptr);
        ASSERT_EQ(Adapters()->GetOrvikChannels().size(), 8);
        // Indexed by port, so probes[3] puts the pad on port 3. Ports 6 and 7 get no probe, which
        // leaves six inputs for the model.
        const int probes[] = { Photogate, Photogate, Photogate, Pad, Photogate, PlainTiming };
        for (int port = 0; port < 6; ++port)
            Port(port)->SetProbeType(probes[port]);
        ZUndoStack::Initialize(true);
        // Created after the adapters and probes are in place, so events raised while they were
        // plugged in are not among its lines.
        mEvents = std::make_unique<CustomTimerEvents>(*mHub);
        mWizard = std::make_unique<RecordingTimerWizard>();
        // The model reads the devices once the probe types are set. A test that places a timer
        // afterwards has to call RefreshTimers again before the model lists it.
        Model().RefreshDevices(true);
        Model().RefreshTimers(false);
    }
    void TearDown() override
    {
        // The commands go before the hardware they name, the model before the hub.
        ZUndoStack::DestroyInstance();
        mWizard.reset();
        mEvents.reset();
        HubRepositoryFixture::TearDown();
        SetResourceDir(QDir());
        // An opened but empty buffer takes the place of the text file, so LoadStrings gets a
        // readable device that holds no texts.
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    // Edits the starter catalog in memory and leaves the file on disk as it was. The result is
    // false when the file cannot be read, when a text to be replaced is not found, or when the
    // catalog refuses the edited text.
    static bool LoadTestCatalog()
    {
        QFile starter(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
        if (!starter.open(QIODevice::ReadOnly))
            return false;
        QByteArray text = starter.readAll();
        // Replaces every occurrence, and reports whether there was one; the search comes first
        // because the text no longer tells afterwards.
        const auto replace = [&text](const QByteArray& from, const QByteArray& to) {
            const bool found = text.contains(from);
            text.replace(from, to);
            return found;
        };
        // The && chain stops at the first text that is not found, so a changed starter file fails
        // the set-up instead of giving a half-edited catalog. The last edit inserts the new timers
        // before sensor 21030 and ends by writing that sensor's opening again, so its own entry
        // continues unharmed. In an equation, [10] is the constant with ID 10: for 21010, a flag
        // of 0.05 m and 0.1 s in the gate give 0.5 m/s.
        const bool edited = replace(R"(SensorIDs="22128,266,2055")", R"(SensorIDs="22128,266,2055,21022")")
            && replace(R"(SensorIDs="21030-21035")", R"(SensorIDs="21030-21035,23050,23051,23052")")
            && replace(R"(<Sensor ID="21008" )", R"(<Sensor ID="29008" )")
            && replace(R"(<Sensor ID="21022" NameTag="ContactSwitch")",
                R"(<Sensor ID="21022" IsPhotogateTimer="1" NameTag="ContactSwitch")")
            && replace("<Sensor ID=\"21030\" ",
                R"(<Sensor ID="21010" NameTag="GateTimer" Icon="Timer.png" Class="3" IsPhotogateTimer="1">
      <Measurement ID="0" NameTag="TimeInGate" TimerTest="B0U0" MeasType="Time" UnitType="s" Visible="1"/>
      <Measurement ID="1" NameTag="Speed" Equation="[10]/[0]" MeasType="Speed" UnitType="m/s" Visible="1"/>
      <Measurement ID="10" NameTag="FlagLength" Type="Constant" Value="0.05" MeasType="Distance" UnitType="m" Visible="1"/>
      <Measurement ID="11" NameTag="GateSpacing" Type="Constant" Value="0.1" MeasType="Distance" UnitType="m" Visible="1"/>
    </Sensor>
    <Sensor ID="23050" NameTag="TwoGateTimer" Icon="Timer.png" Class="3" IsPhotogateTimer="1" NumInputs="2">
      <Measurement ID="0" NameTag="TimeBetweenGates" TimerTest="B0B1" MeasType="Time" UnitType="s" Visible="1"/>
      <Measurement ID="1" NameTag="AverageSpeed" Equation="[10]/[0]" MeasType="Speed" UnitType="m/s" Visible="1" Internal="1" UKTimingMask="256"/>
      <Measurement ID="10" NameTag="GateSpacing" Type="Constant" Value="0.5" MeasType="Distance" UnitType="m" Visible="1"/>
    </Sensor>
    <Sensor ID="23051" NameTag="TwoGateTimer" Icon="Timer.png" Class="3" IsPhotogateTimer="1" NumInputs="2">
      <Measurement ID="0" NameTag="TimeBetweenGates" TimerTest="B0B1" MeasType="Time" UnitType="s" Visible="1"/>
      <Measurement ID="1" NameTag="AverageSpeed" Equation="[10]/[0]" MeasType="Speed" UnitType="m/s" Visible="1" Internal="1" UKTimingMask="256"/>
      <Measurement ID="10" NameTag="GateSpacing" Type="Constant" Value="0.5" MeasType="Distance" UnitType="m" Visible="1"/>
    </Sensor>
    <Sensor ID="23052" NameTag="TwoGateAccelerationTimer" Icon="Timer.png" Class="3" IsPhotogateTimer="1" NumInputs="2">
      <Measurement ID="0" NameTag="TimeBetweenGates" TimerTest="B0B1" MeasType="Time" UnitType="s" Visible="1"/>
      <Measurement ID="1" NameTag="AverageSpeed" Equation="[10]/[0]" MeasType="Speed" UnitType="m/s" Visible="1" Internal="1" UKTimingMask="262400"/>
      <Measurement ID="2" NameTag="Acceleration" Equation="[1]/[0]" MeasType="Acceleration" UnitType="m/s2" Visible="1" Internal="1" UKTimingMask="262144"/>
      <Measurement ID="10" NameTag="GateSpacing" Type="Constant" Value="0.5" MeasType="Distance" UnitType="m" Visible="1"/>
    </Sensor>
    <Sensor ID="21030" )");
        QBuffer buffer(&text);
        return edited && ZDatasheetCatalog::Instance().LoadFrom(buffer);
    }

    OrvikSensor* PlugAdapter(int hostPort, int adapterId)
    {
        // The channel is marked as plugged before the adapter id is reported on it. The sensor
        // returned is the one the channel then holds, and SetUp insists that it is not null.
        mBus->GetOrvikChannels()[hostPort]->SetPlugged(true);
        mBus->Report(hostPort, adapterId);
        return mBus->GetOrvikChannels()[hostPort]->GetOrvikSensor();
    }
    TolvaneDigitalInterface* Adapters() const { return mHub->FindTolvaneDigitalInterface(); }
    // Uses value(), so a position outside the list gives a null channel rather than an invalid
    // access.
    OrvikInterfaceChannel* Port(int position) const { return Adapters()->GetOrvikChannels().value(position); }
    OrvikDigitalInterface* Digital() const { return mHub->GetDigitalInterface(); }
    // Refers to the model inside mWizard, so it may be used only between SetUp and TearDown.
    TimerSetupHelper& Model() const { return mWizard->mModel; }
    static QUndoStack* Stack()
    {
        // Finds the Qt stack by its object name among the children of the wrapper; the result is
        // null when no child has that name.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static void Push(QUndoCommand* command) { ZUndoStack::Instance()->Push(command); }

    // A catalog timer placed on the ports, announced as the hardware set-up does, and renamed.
    OrvikSensor* PlaceTimer(int timerId, const QVector<int>& ports, const QString& name)
    {
        QVector<Korvel::IInterfaceChannel*> channels;
        for (int port : ports)
            channels.append(Port(port));
        // The channels go in the order of the ports given. A refused timer comes back as null and
        // is then not renamed.
        OrvikSensor* sensor = Adapters()->AddSensor(channels, timerId, 0, false);
        if (sensor)
            sensor->SetName(name);
        return sensor;
    }
    // The channels of the model's inputs, in its order: the digital channels that hold a device.
    QVector<Korvel::IInterfaceChannel*> DeviceChannels() const
    {
        QVector<Korvel::IInterfaceChannel*> channels;
        for (Korvel::IInterfaceChannel* channel : Digital()->GetDigitalChannels()) {
            // Probe type 0 means that nothing is on the channel, so ports 6 and 7 are left out and
            // positions 0 to 5 match ports 0 to 5.
            if (channel->GetProbeType() != 0)
                channels.append(channel);
        }
        return channels;
    }
    // Chooses the inputs on the ports (in the model's order); false when they are refused.
    bool ChoosePorts(const QVector<int>& ports)
    {
        // One flag for each input, so the order of the ports does not matter: { 0, 3, 5 } becomes
        // true, false, false, true, false, true. A port without a device adds to the count passed
        // below but sets no flag.
        QVector<bool> selected;
        for (Korvel::IInterfaceChannel* channel : DeviceChannels()) {
            const int port
                = Adapters()->GetOrvikChannels().indexOf(static_cast<OrvikInterfaceChannel*>(channel));
            selected.append(ports.contains(port));
        }
        // Both answers have to be true: a choice that is accepted while this flag stays false
        // counts as refused.
        bool same = false;
        return Model().ChooseDevices(true, ports.size(), selected, same) && same;
    }
    // Selects the valid timer of the id; false when it is not valid.
    bool SelectValidTimer(int32_t timerId)
    {
        // SelectTimer takes a position in the valid list and not a catalog id, hence the search.
        for (int index = 0; index < Model().GetValidTimerCount(); ++index) {
            if (Model().GetValidTimerId(index) == timerId) {
                Model().SelectTimer(index);
                return true;
            }
        }
        return false;
    }
    // The steps of a custom timer as "port:B" or "port:U", joined with spaces.
    QString StepsOf(Korvel::ICustomTimer* timer) const
    {
        // A null timer gives an empty string. A channel that is not on the adapters is written as
        // port -1, and a kind other than 1 or 2 as "?".
        QStringList steps;
        for (int index = 0; timer && index < timer->GetTestCount(); ++index) {
            Korvel::IInterfaceChannel* channel = nullptr;
            int kind = 0;
            timer->GetTest(index, &channel, &kind);
            const int port
                = Adapters()->GetOrvikChannels().indexOf(static_cast<OrvikInterfaceChannel*>(channel));
            steps << QStringLiteral("%1:%2").arg(port).arg(kind == 1 ? "B" : kind == 2 ? "U" : "?");
        }
        return steps.join(QLatin1Char(' '));
    }
    // A custom timer made on the hardware directly, as a loaded experiment has them.
    Korvel::ICustomTimer* MakeTimer(const QString& name, const QVector<TimerInput>& steps)
    {
        Korvel::ICustomTimer* timer = Digital()->CreateCustomTimer(name);
        for (const TimerInput& step : steps) {
            // The channel is told of the timer before the step is added, once per step, so a
            // channel used in two steps is told twice. Kinds 1 and 2 are the blocked and unblocked
            // that StepsOf writes as B and U.
            static_cast<OrvikInterfaceChannel*>(step.channel)->AddCustomTimer(timer);
            timer->AddChannelTest(step.channel, step.blocked ? 1 : 2);
        }
        return timer;
    }
    TimerInput Step(int port, bool blocked) const
    {
        // The device id is that of a photogate whatever the port holds, and the name stays empty.
        return TimerInput(QString(), Port(port), Photogate, blocked);
    }
    // The data source of the timer's measurement, or of a sensor measurement.
    static ZData::IDataSource* SourceOf(Korvel::IMeasurement* measurement)
    {
        return measurement ? ZDataRepository::Instance()->GetDataSource(measurement->GetEUID()) : nullptr;
    }

    OrvikHardware* mHub = nullptr;
    ScriptedInterface* mBus = nullptr;
    std::unique_ptr<CustomTimerEvents> mEvents;
    std::unique_ptr<RecordingTimerWizard> mWizard;
    // A plain member, so it exists before SetUp and until after TearDown; tests give it answers by
    // the key of the question.
    ScriptedAsker mAsker;
};
