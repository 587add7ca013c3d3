/*
 * Saves the hub's hardware to XML and loads it back, checking that sensors, interfaces, derivative
 * settings and the virtual sensor counter survive and that malformed elements do no harm. Some
 * tests call Save and Load on a single interface, while the others go through the whole hub with
 * SavedText and LoadText. LoadText resets the hub before it loads, so a test that needs to see
 * what Load does to existing hardware calls it directly. Loading replaces the hub's interfaces
 * with new objects, which the tests fetch from the hub again.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"

#include <QDomDocument>

namespace {

// EXPECT is used because ASSERT cannot return from a function with a result. On a parse error the
// failure is recorded along with the text, and the caller goes on with the document as it is.
QDomDocument ParsedSetUp(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text)) << text.toStdString();
    return document;
}

// The position counts Channel elements in document order and ignores their Index attribute. Past
// the last one the result is a null element, whose attributes read as empty.
QDomElement ChannelElement(const QDomElement& iface, int position)
{
    QDomElement channel = iface.firstChildElement(QStringLiteral("Channel"));
    for (int i = 0; i < position; ++i)
        channel = channel.nextSiblingElement(QStringLiteral("Channel"));
    return channel;
}

} // namespace

// Adds whole-hub saving and loading as text to the placement fixture, so that two states can be
// compared as strings.
class HardwarePersistence : public SensorPlacement
{
protected:
    // The hub's "Hardware" element as text.
    QString SavedText()
    {
        QDomDocument document;
        QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
        document.appendChild(hardware);
        EXPECT_EQ(mHub->Save(hardware), 0);
        return document.toString();
    }
    void LoadText(const QString& text)
    {
        const QDomDocument document = ParsedSetUp(text);
        mHub->ResetHardware();
        EXPECT_EQ(mHub->Load(document.documentElement()), 0);
        EXPECT_FALSE(mHub->IsLoading());
    }
    // Reads the counter from a fresh save, so it checks what would be written to a file. A missing
    // attribute would read as 0, which is outside the range the counter keeps.
    unsigned SavedVirtualIndex()
    {
        return ParsedSetUp(SavedText()).documentElement().attribute("VirtualWirelessSensorIndex").toUInt();
    }
};

TEST_F(HardwarePersistence, AMultiInputSensorIsWrittenOnceAndComesBackOnBothChannels)
{
    // Sensor 1002 takes two inputs: added on channel 2, it also occupies channel 3.
    OrvikSensor* gate = Add(mAnalog, 2, 1002);
    ASSERT_TRUE(gate);
    ASSERT_EQ(SensorOn(mAnalog, 3), gate);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Interface"));
    ASSERT_TRUE(mAnalog->Save(element));

    EXPECT_EQ(element.attribute("Type"), "10");
    EXPECT_EQ(element.attribute("EUID"), mAnalog->GetEUID().toString());
    const QDomElement first = ChannelElement(element, 2);
    const QDomElement second = ChannelElement(element, 3);
    EXPECT_EQ(first.attribute("Index"), "2");
    EXPECT_EQ(first.firstChildElement("Sensor").attribute("ID"), "1002");
    EXPECT_FALSE(first.hasAttribute("ProbeID"));
    // The second channel has no sensor of its own but points to channel 2 by index. A second
    // Sensor element here would come back as a separate sensor.
    EXPECT_TRUE(second.firstChildElement("Sensor").isNull());
    EXPECT_EQ(second.attribute("DuplicateSensorIndex"), "2");

    ScriptedInterface copy(10);
    ASSERT_TRUE(copy.Load(element));
    // The EUID is taken from the element, so the loaded interface keeps its identity.
    EXPECT_EQ(copy.GetEUID(), mAnalog->GetEUID());
    OrvikSensor* loaded = copy.GetOrvikChannels()[2]->GetOrvikSensor();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetSensorID(), 1002);
    // Both channels must hold the same object, not two sensors with equal IDs.
    EXPECT_EQ(copy.GetOrvikChannels()[3]->GetOrvikSensor(), loaded);
    EXPECT_TRUE(SensorNameRegistry::Instance().Contains(loaded->GetName()));
    // The copy is a local that was never appended to the hub, so the test resets it itself before
    // it goes out of scope.
    copy.ResetInterface();
}

TEST_F(HardwarePersistence, HostileChannelElementsAreSkipped)
{
    // No index; an index past the channels; a duplicate without an index; one pointing at itself.
    const QDomDocument document = ParsedSetUp(QStringLiteral(
        R"(<Interface Type="3" SubType="4">
             <Channel ProbeID="7001"><Sensor ID="1001"/></Channel>
             <Channel Index="9"><Sensor ID="1001"/></Channel>
             <Channel Index="1" DuplicateSensorIndex="1" ProbeID="7001" ProbeName="Probe"><Sensor ID="1001"/></Channel>
             <Channel DuplicateSensorIndex="1"/>
           </Interface>)"));
    ScriptedInterface iface(3);
    // Load succeeds although most of the elements are unusable: a bad channel is passed over and
    // does not fail the interface.
    ASSERT_TRUE(iface.Load(document.documentElement()));
    EXPECT_TRUE(iface.GetEUID().isNull());
    EXPECT_EQ(iface.GetSubType(), 4);
    // An element without an Index must not be taken for channel 0, so the first channel stays
    // empty.
    EXPECT_EQ(iface.GetOrvikChannels()[0]->GetOrvikSensor(), nullptr);
    EXPECT_EQ(iface.GetOrvikChannels()[1]->GetProbeType(), 7001);
    EXPECT_EQ(iface.GetOrvikChannels()[1]->GetProbeLabel(), "Probe");
    // Pointing at itself, the channel is offered to its sensor once.
    ASSERT_TRUE(iface.GetOrvikChannels()[1]->GetOrvikSensor());
    EXPECT_EQ(iface.GetSensors().size(), 1);
    iface.ResetInterface();

    // Ten thousand elements of the first channel pointing at it: one sensor on it, read in one pass.
    QString many = QStringLiteral(R"(<Interface Type="3"><Channel Index="0"><Sensor ID="1001"/></Channel>)");
    // If each repeat added a sensor, or made the load scan the channels' elements again, this text
    // would show it as 10001 sensors or as a very long run.
    for (int i = 0; i < 10000; ++i)
        many += QStringLiteral(R"(<Channel Index="0" DuplicateSensorIndex="0"/>)");
    many += QStringLiteral("</Interface>");
    ScriptedInterface crowded(3);
    ASSERT_TRUE(crowded.Load(ParsedSetUp(many).documentElement()));
    EXPECT_EQ(crowded.GetSensors().size(), 1);
    crowded.ResetInterface();
}

TEST_F(HardwarePersistence, ASetUpSavedAndLoadedSavesAgainTheSame)
{
    // One sensor goes on each interface and one stays unconnected, so the saved text covers every
    // place this test can load a sensor from.
    ASSERT_TRUE(Add(mBus, 0, 1001));
    ASSERT_TRUE(Add(mAnalog, 0, 1005));
    ASSERT_TRUE(mHub->AddUnconnectedSensor(1020));
    mHub->GetDerivativeSettings()->SetSpan(9);
    const QString first = SavedText();
    EXPECT_TRUE(first.contains("<UnconnectedSensor>")) << first.toStdString();

    LoadText(first);
    EXPECT_EQ(mHub->GetUnconnectedSensors().size(), 1);
    EXPECT_EQ(mHub->GetDerivativeSettings()->GetSpan(), 9);
    const QString second = SavedText();
    // Equal text means that EUIDs, order and settings all came through. The second round below
    // shows that saving a loaded set-up stays stable.
    EXPECT_EQ(second.toStdString(), first.toStdString());
    LoadText(second);
    EXPECT_EQ(SavedText(), second);
    // The interfaces come back as objects of their kinds, with their sensors, not yet bound.
    QVector<Korvel::IInterface*> interfaces;
    mHub->CopyInterfaceList(interfaces);
    ASSERT_EQ(interfaces.size(), 2);
    EXPECT_EQ(interfaces[0]->GetType(), 3);
    EXPECT_EQ(interfaces[0]->GetSensors().size(), 1);
    EXPECT_EQ(interfaces[1]->GetSensors().size(), 1);
}

TEST_F(HardwarePersistence, LoadingStripsEachSensorOnceAndDeletesTheOldInterfaces)
{
    // The sensor sits on two channels, so stripping channel by channel without care would report
    // its removal twice.
    ASSERT_TRUE(Add(mAnalog, 2, 1002));
    // Empties the log, so that the count below covers the load alone.
    mLog->Take();
    const QDomDocument empty = ParsedSetUp(QStringLiteral("<Hardware/>"));
    // Without a reset first: the load itself strips what is there.
    EXPECT_EQ(mHub->Load(empty.documentElement()), 0);
    EXPECT_EQ(mLog->Count("Removed 1002"), 1);
    QVector<Korvel::IInterface*> interfaces;
    mHub->CopyInterfaceList(interfaces);
    EXPECT_TRUE(interfaces.isEmpty());
    // Load has deleted both interfaces, so the fixture's pointers to them must not be used again.
    mBus = nullptr;
    mAnalog = nullptr;
    // Even with no hardware left, a save writes the version, the UnconnectedSensor element and the
    // derivative settings.
    const QDomElement saved = ParsedSetUp(SavedText()).documentElement();
    EXPECT_EQ(saved.attribute("Version"), "1");
    EXPECT_FALSE(saved.firstChildElement("UnconnectedSensor").isNull());
    EXPECT_FALSE(saved.firstChildElement("KorvelSettings").firstChildElement("Derivative").isNull());
}

TEST_F(HardwarePersistence, TheVirtualNameCounterIsKeptInRange)
{
    // The counter runs from 1 to 999. A value outside is not moved to the nearest limit but starts
    // again at 1, so "1000" gives 1 and not 999.
    const struct
    {
        const char* value;
        unsigned expected;
    } cases[] = { { "999", 999 }, { "0", 1 }, { "1000", 1 }, { "-5", 1 }, { "42", 42 } };
    for (const auto& c : cases) {
        LoadText(QStringLiteral(R"(<Hardware Version="1" VirtualWirelessSensorIndex="%1"/>)").arg(c.value));
        EXPECT_EQ(SavedVirtualIndex(), c.expected) << c.value;
    }
    // Absent, it keeps its value.
    LoadText(QStringLiteral(R"(<Hardware Version="1" VirtualWirelessSensorIndex="17"/>)"));
    const QDomDocument document = ParsedSetUp(QStringLiteral("<Hardware/>"));
    mHub->Load(document.documentElement());
    EXPECT_EQ(SavedVirtualIndex(), 17u);
}

TEST_F(HardwarePersistence, SettingsAndSpecialInterfaceElements)
{
    mHub->GetDerivativeSettings()->SetSpan(11);
    // No settings element leaves them; the older element name is read.
    LoadText(QStringLiteral("<Hardware/>"));
    EXPECT_EQ(mHub->GetDerivativeSettings()->GetSpan(), 11);
    LoadText(QStringLiteral(
        R"(<Hardware><KorvelSettings><Derivatives Algorithm="2" IsAdaptive="1"/></KorvelSettings></Hardware>)"));
    EXPECT_EQ(mHub->GetDerivativeSettings()->GetAlgorithm(), 2);
    // The element is present but has no span, so the span becomes 5 and the earlier 11 is not
    // kept. Leaving the whole element out, as above, changes nothing.
    EXPECT_EQ(mHub->GetDerivativeSettings()->GetSpan(), 5);
    EXPECT_TRUE(mHub->GetDerivativeSettings()->GetIsAdaptive());

    // Two digital-interface elements load into one; the adapter interface is reused, listed once; an
    // unknown type and an unknown sensor are skipped.
    LoadText(QStringLiteral(R"(<Hardware>
        <UnconnectedSensor><Sensor ID="424242"/><Sensor ID="1001"/></UnconnectedSensor>
        <Interface Type="15"/><Interface Type="15"/>
        <Interface Type="1"/><Interface Type="1"/>
        <Interface Type="77777"/>
      </Hardware>)"));
    EXPECT_TRUE(mHub->HasDigitalInterface());
    const QDomElement saved = ParsedSetUp(SavedText()).documentElement();
    // The elements are counted in a new save, because a second digital interface would show up
    // there as another element of type 15.
    int digitalElements = 0;
    for (QDomElement child = saved.firstChildElement("Interface"); !child.isNull();
         child = child.nextSiblingElement("Interface"))
        digitalElements += child.attribute("Type") == "15" ? 1 : 0;
    EXPECT_EQ(digitalElements, 1);
    QVector<Korvel::IInterface*> interfaces;
    mHub->CopyInterfaceList(interfaces);
    EXPECT_EQ(std::count(interfaces.begin(), interfaces.end(),
                  static_cast<Korvel::IInterface*>(mHub->FindTolvaneDigitalInterface())),
        interfaces.isEmpty() ? 0 : 1);
    // The unknown ID 424242 is dropped without stopping the read, so the sensor after it still
    // loads.
    ASSERT_EQ(mHub->GetUnconnectedSensors().size(), 1);
    EXPECT_EQ(mHub->GetUnconnectedSensors().first()->GetSensorID(), 1001);
}
