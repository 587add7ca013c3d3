/*
 * Gives the code tool tests a working tool: a small hardware catalog, the program's texts, a hub,
 * a data repository and a page host that runs the tool's scripts in a JavaScript engine. SetUp
 * builds these from the bottom up and TearDown releases them in reverse, then empties the shared
 * texts. Tests add boards, benches, sensors and outputs through the helpers, act on the tool, and
 * read back the events that its scripts raised. Device-code status replies are scripted on the
 * board itself.
 */
#pragma once
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/codetool/PageScriptHost.h"
#include "tests/support/hardware/BoardRecordingInterface.h"
#include "tests/support/hardware/RecordingInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJSValue>
#include <QJsonDocument>

#include <memory>

// A board whose device-code status reads are scripted: an answer (executing, status number, uploaded)
// or a failure; every read is counted.
class StatusBoard : public BoardRecordingInterface
{
public:
    StatusBoard(CallJournal& journal, const QString& name, int type)
        : BoardRecordingInterface(journal, name, type)
    {
    }
    bool ReadOrvcodeStatus(int* first, int* second, int* third) override
    {
        // Counted before the outcome is known, so failed reads show up in the total as well. A
        // failed read leaves the three outputs untouched.
        ++mStatusReads;
        if (!mAnswers)
            return false;
        *first = mExecuting;
        *second = mStatus;
        *third = mUploaded;
        return true;
    }
    // The arguments are in the order in which ReadOrvcodeStatus hands them out. The answer stays
    // in force for every later read until it is replaced or FailStatus is called.
    void AnswerStatus(int executing, int status, int uploaded)
    {
        mAnswers = true;
        mExecuting = executing;
        mStatus = status;
        mUploaded = uploaded;
    }
    void FailStatus() { mAnswers = false; }

    int mStatusReads = 0;

private:
    // A new board fails its status reads until AnswerStatus has been called.
    bool mAnswers = false;
    int mExecuting = 0;
    int mStatus = 0;
    int mUploaded = 0;
};

// The code tool with its JavaScript page over the real hub and repository, on a small catalog: the two
// coding boards (Actuvo with three ports), a codable interface, a cart and a bench of two ports;
// a temperature sensor, a zeroable force sensor, the Actuvo's port accessories; outputs 1 (waveforms,
// frequency from 0), 5 (driven only), 9 (frequency only) and 20 (neither).
class CodeToolHardwareFixture : public HubRepositoryFixture
{
protected:
    // These ids must match the Interface and Sensor entries in CatalogText, which is where
    // channels and measurements are looked up.
    static constexpr int KiwetType = 1056;
    static constexpr int ActuvoType = 1057;
    static constexpr int CodableType = 1073;
    static constexpr int CartType = 1029;
    static constexpr int BenchType = 9300;
    static constexpr int TemperatureSensor = 1001;
    static constexpr int ForceSensor = 130;

    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        QBuffer catalog;
        catalog.setData(CatalogText());
        // The catalog is loaded before any interface is made, because BuildChannels and the sensor
        // helpers draw on it.
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
        // The program's texts and the join templates it fills from them.
        QFile texts(QCoreApplication::applicationDirPath() + QStringLiteral("/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly)) << texts.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
        // The templates are shared variables outside the fixture, filled from the text table, so
        // the texts have to be loaded first. TearDown clears them again.
        ValueUnitTemplate = ZResourceManager::GetString(10155);
        ValueUnitTemplateAlternate = ZResourceManager::GetString(10154);
        ValueUnitTemplateCompact = ZResourceManager::GetString(42201);
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        mTool = std::make_unique<SenseAndControlTool>();
        // The host is given the tool's raw pointer, so it is made after the tool and released
        // before it.
        mHost = std::make_unique<PageScriptHost>(mTool.get());
        // The view's id is known to the tests through mView, as it appears at the front of the
        // raised events; the other id is random because nothing here compares it.
        mTool->SetViewModelIdsForTest(mView, QUuid::createUuid());
    }
    void TearDown() override
    {
        mHost.reset();
        mTool.reset();
        HubRepositoryFixture::TearDown();
        ValueUnitTemplate.clear();
        ValueUnitTemplateAlternate.clear();
        ValueUnitTemplateCompact.clear();
        // Loading from an empty buffer replaces the shared text table, so texts from this test do
        // not carry over into the next.
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    // A board of the type in the hub's list, connected, its channels from the catalog.
    StatusBoard* AddBoard(const QString& name, int type)
    {
        auto* board = new StatusBoard(mJournal, name, type);
        board->BuildChannels(type);
        mHub->AppendInterface(board);
        return board;
    }
    Korvel::IOutput* AddOutput(OrvikInterface* iface, int kind)
    {
        iface->AddOutputChannel(kind, false);
        // Relies on the new channel being appended, so that the last channel is the one just made.
        return iface->GetOrvikChannels().last()->GetOutput();
    }
    OrvikSensor* Plug(RecordingInterface* iface, int sensorId, int port)
    {
        OrvikSensor* sensor = iface->PlaceSensor(sensorId, port);
        // Announced after it has been placed; when no sensor could be placed, null is returned and
        // nothing is announced.
        if (sensor)
            sensor->Announce();
        return sensor;
    }
    // A sensor on a board, as the registry places it: the port's channel holds it.
    OrvikSensor* PlugOnBoard(StatusBoard* board, int sensorId, int port)
    {
        QDomElement element;
        // An id that the catalog lacks ends here, before any sensor is created.
        if (!ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element))
            return nullptr;
        auto* sensor = new OrvikSensor;
        sensor->BuildFromDatasheet(element);
        OrvikInterfaceChannel* channel = board->GetOrvikChannels().value(port);
        if (channel == nullptr)
            return nullptr;
        // Channel and sensor are linked in both directions and the sensor is attached to its board
        // before it is announced, so whoever reacts to the announcement finds the whole chain in
        // place.
        channel->SetSensor(sensor);
        sensor->SetChannels({ channel });
        sensor->AttachToInterface(board);
        sensor->Announce();
        return sensor;
    }

    QJsonObject Hardware()
    {
        QJsonObject result;
        // Calls the tool's handler number 0 directly with an empty request, without going through
        // the page; the handler writes its answer into result.
        mTool->GetHandlers().value(0)(QJsonObject(), result);
        return result;
    }
    // The raised events as "name|payload" with the payload read back by the page's engine.
    QStringList Events() const
    {
        QStringList events;
        for (const QString& event : mHost->Events())
            events << event.section(QLatin1Char('|'), 1);
        return events;
    }
    QStringList EventNames() const
    {
        QStringList names;
        for (const QString& event : Events())
            names << event.section(QLatin1Char('|'), 0, 0);
        return names;
    }
    QJsonObject Payload(int index) const
    {
        // The payload is everything after the name. An index past the end, or text that is not a
        // JSON object, gives an empty object instead of a failure, so check the event count as
        // well when an empty payload would pass.
        return QJsonDocument::fromJson(Events().value(index).section(QLatin1Char('|'), 1).toUtf8()).object();
    }
    // Every script was one line that the page's engine ran to its event: a script that did not parse
    // or threw raised nothing.
    void ExpectEveryScriptRaised()
    {
        for (const QString& script : mHost->Scripts())
            EXPECT_FALSE(script.contains(QLatin1Char('\n'))) << script.toStdString();
        // Compares the totals, which assumes that a script raises one event.
        EXPECT_EQ(mHost->Events().size(), mHost->Scripts().size());
    }
    // A bench of two ports in the hub's list.
    RecordingInterface* AddBench(const QString& name)
    {
        RecordingInterface* bench = AddInterface(name, BenchType);
        // Marked as connected by hand, since no real device is there to report it.
        bench->SetConnected(true);
        bench->BuildChannels(BenchType);
        return bench;
    }

    // Entries differ on purpose. Output 1 starts its frequency at 0 and output 9 at 0.5; output 5
    // has no settings but belongs to a group, while output 20 has neither. Of the sensors, 130
    // alone supports zeroing on start. Units convert as value times Scale plus Offset, so 20 degC
    // is 20 * 1.8 + 32 = 68 degF. Measurement inputs refer to the measurement ids within the same
    // sensor.
    static QByteArray CatalogText()
    {
        return R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <GenericMeasurements>
    <GenericMeasurement ID="1" Name="Time" UnitGroup="1"/>
    <GenericMeasurement ID="2" Name="Temperature" UnitGroup="2"/>
    <GenericMeasurement ID="4" Name="Voltage" UnitGroup="4"/>
  </GenericMeasurements>
  <Units>
    <UnitGroup ID="1" Name="Time" Default="s" USDefault="s"><Unit ID="0" Tag="s" Scale="1" Offset="0"/></UnitGroup>
    <UnitGroup ID="2" Name="Temperature" Default="degC" USDefault="degF"><Unit ID="0" Tag="degC" Scale="1" Offset="0"/><Unit ID="1" Tag="degF" Scale="1.8" Offset="32"/><Unit ID="2" Tag="K" Scale="1" Offset="273.15"/></UnitGroup>
    <UnitGroup ID="4" Name="Voltage" Default="V" USDefault="V"><Unit ID="0" Tag="V" Scale="1" Offset="0"/><Unit ID="1" Tag="mV" Scale="1000" Offset="0"/></UnitGroup>
  </Units>
  <OutputGroups>
    <Group ID="1" OutputIDs="1"/>
    <Group ID="2" OutputIDs="1,5"/>
    <Group ID="3" OutputIDs="1,9"/>
  </OutputGroups>
  <Interfaces>
    <Interface ID="1056" NameTag="Kiwet"/>
    <Interface ID="1057" NameTag="Actuvo">
      <Channel ID="0" Type="Tolvane" NameTag="PortN" Ordinal="1" ChannelIDTag="M1"/>
      <Channel ID="1" Type="Tolvane" NameTag="PortN" Ordinal="2" ChannelIDTag="M2"/>
      <Channel ID="2" Type="Tolvane" NameTag="PortN" Ordinal="3" ChannelIDTag="S"/>
    </Interface>
    <Interface ID="1073" NameTag="Codable"/>
    <Interface ID="1029" NameTag="Cart"/>
    <Interface ID="9300" NameTag="Bench">
      <Channel ID="0" Type="Tolvane" NameTag="PortN" Ordinal="1" ChannelIDTag="P1"/>
      <Channel ID="1" Type="Tolvane" NameTag="PortN" Ordinal="2" ChannelIDTag="P2"/>
    </Interface>
  </Interfaces>
  <Outputs>
    <Output ID="1" NameTag="Generator">
      <Waveform Waveforms="Sine,Square,DC" Default="Square"/>
      <Frequency Min="0" Max="2500" Step="0.001" Default="100"/>
    </Output>
    <Output ID="5" NameTag="Digital"/>
    <Output ID="9" NameTag="Speaker">
      <Frequency Min="0.5" Max="1000" Step="0.5" Default="100"/>
    </Output>
    <Output ID="20" NameTag="Lamp"/>
  </Outputs>
  <Sensors>
    <Sensor ID="1001" Name="Temperature" DefaultRate="2Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Temperature" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Temperature" UnitType="degC" Visible="1" IsDefaultMeas="1"/>
    </Sensor>
    <Sensor ID="130" Name="Force" DefaultRate="20Hz" MaxRate="1000Hz" MinRate="3600s" SupportsZeroOnStart="1">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Force" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2501" Name="Stepper A" DefaultRate="2Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="Steps" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2502" Name="Stepper B" DefaultRate="2Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="Steps" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2506" Name="Servo" DefaultRate="2Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="Angle" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2508" Name="Relay" DefaultRate="2Hz" MaxRate="50Hz" MinRate="3600s">
      <Measurement ID="0" Name="State" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    }

    // Points to the hub that CreateHardware returned by reference; the fixture does not delete it.
    OrvikHardware* mHub = nullptr;
    // Declared before the host, so that even without TearDown the host would be destroyed first.
    std::unique_ptr<SenseAndControlTool> mTool;
    std::unique_ptr<PageScriptHost> mHost;
    const QUuid mView = QUuid::createUuid();
};
