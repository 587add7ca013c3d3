/*
 * Checks what a wireless interface writes to the hardware XML and what it takes back, together
 * with small rules on clock text and sample periods. The round trip runs through SavedElement: an
 * interface saves into a fresh element, the test edits that element, and a second interface from
 * the same hub loads it. The last test goes through the hub itself, which loads a whole set-up,
 * hands out virtual names from a counter and saves the counter with the interfaces.
 */
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"

#include <QDomDocument>

namespace {

// The caller passes the document in and keeps it alive for as long as it uses the element. A
// failed Save is recorded as a test failure, but the element is returned all the same.
QDomElement SavedElement(BLEInterface& iface, QDomDocument& document)
{
    QDomElement element = document.createElement(QStringLiteral("Interface"));
    EXPECT_TRUE(iface.Save(element));
    return element;
}

} // namespace

TEST(WirelessClockText, SecondsAndMillisecondsArePaddedToThreeDigits)
{
    // Whole seconds stand before the dash and the remaining milliseconds after it: 61042 splits
    // into 61 and 42. Three digits are a minimum, not a limit, as 1234567 shows.
    const struct
    {
        quint32 milliseconds;
        const char* text;
    } cases[] = { { 0, "000-000" }, { 5, "000-005" }, { 61042, "061-042" }, { 1234567, "1234-567" } };
    for (const auto& c : cases)
        EXPECT_EQ(BLEInterface::ClockText(c.milliseconds), QString::fromLatin1(c.text)) << c.milliseconds;
}

TEST_F(WirelessInterface, AVirtualDeviceKeepsItsNameAndExpectedSensorsInTheFile)
{
    auto* iface = dynamic_cast<BLEInterface*>(Hub().AddInterface(1031, 0));
    ASSERT_NE(iface, nullptr);
    EXPECT_FALSE(iface->IsVirtual());
    iface->SetDeviceName(QStringLiteral("xxx-004"));
    EXPECT_TRUE(iface->IsVirtual());
    EXPECT_EQ(iface->GetIdentifier(), QStringLiteral("xxx-004"));
    // Without a device there is nothing to ask.
    EXPECT_FALSE(iface->HasDevice());
    EXPECT_TRUE(iface->GetDeviceClockText().isEmpty());
    EXPECT_TRUE(iface->GetConnectionInfoText().isEmpty());
    EXPECT_TRUE(iface->GetFirmwareVersionText().isEmpty());

    QDomDocument document;
    QDomElement element = SavedElement(*iface, document);
    EXPECT_EQ(element.attribute("VirtualDeviceName"), QStringLiteral("xxx-004"));
    ASSERT_FALSE(element.firstChildElement("Channel").isNull());
    // Each channel's expected sensor id; an expected id of 0 writes nothing.
    int index = 0;
    for (QDomElement channel = element.firstChildElement("Channel"); !channel.isNull();
         channel = channel.nextSiblingElement("Channel"), ++index) {
        const int expected = iface->ExpectedSensorId(index);
        EXPECT_EQ(channel.hasAttribute("RequestedID"), expected != 0) << index;
        if (expected != 0)
            EXPECT_EQ(channel.attribute("RequestedID").toInt(), expected) << index;
    }

    // 4242 replaces whatever the first channel had, so the copy can only report it by reading the
    // file.
    element.firstChildElement("Channel").setAttribute("RequestedID", 4242);
    auto* copy = dynamic_cast<BLEInterface*>(Hub().AddInterface(1031, 0));
    ASSERT_NE(copy, nullptr);
    copy->LoadIdentity(element);
    ASSERT_TRUE(copy->Load(element));
    EXPECT_EQ(copy->GetInterfaceId(), QStringLiteral("xxx-004"));
    EXPECT_TRUE(copy->IsVirtual());
    EXPECT_EQ(copy->ExpectedSensorId(0), 4242);
    // Saving the copy once more shows that a loaded id also reaches the next file.
    QDomDocument again;
    EXPECT_EQ(SavedElement(*copy, again).firstChildElement("Channel").attribute("RequestedID"), "4242");
}

TEST_F(WirelessInterface, ASensorIsFastBelowATenthOfASecond)
{
    AddSensor(QStringLiteral("NimboVoltage 100-031"), 1);
    BLEInterface* iface = Connect(1031, QStringLiteral("NimboVoltage 100-031"));
    ASSERT_NE(iface, nullptr);
    OrvikSensor* sensor = SensorOn(iface, 0);
    ASSERT_NE(sensor, nullptr);
    OrvikMeasurement* measurement = sensor->GetMeasurements(false).value(0);
    ASSERT_NE(measurement, nullptr);
    // Fast means strictly below 0.1, while 0.01 itself still counts as nearly zero. 0.05 lies
    // between the two limits and is only fast.
    const struct
    {
        double period;
        bool fast;
        bool nearlyZero;
    } cases[] = { { 0.005, true, true }, { 0.01, true, true }, { 0.05, true, false }, { 0.1, false, false } };
    for (const auto& c : cases) {
        sensor->SetSamplePeriods(c.period);
        // Starting from the opposite value makes the check fail if the call leaves the flag alone.
        bool nearlyZero = !c.nearlyZero;
        EXPECT_EQ(iface->IsFastSamplePeriod(measurement, &nearlyZero), c.fast) << c.period;
        EXPECT_EQ(nearlyZero, c.nearlyZero) << c.period;
    }
    // With no measurement the answer is false and the flag keeps what the caller put there.
    bool untouched = true;
    EXPECT_FALSE(iface->IsFastSamplePeriod(nullptr, &untouched));
    EXPECT_TRUE(untouched);
    // A plain wireless sensor has no related sensors.
    EXPECT_TRUE(iface->GetRelatedSensors(sensor).isEmpty());
}

TEST_F(WirelessInterface, ASavedSetUpGivesWirelessInterfacesVirtualNamesInTurn)
{
    QDomDocument document;
    // The first 1031 takes 999 and the third takes 1, not 0. The saved xxx-042 uses up no number
    // and neither does the dropped 1057, so the two 1029 entries get 2 and 3.
    ASSERT_TRUE(document.setContent(QStringLiteral(R"(<Hardware Version="1" VirtualWirelessSensorIndex="999">
        <Interface Type="1031"/><Interface Type="1031" VirtualDeviceName="xxx-042"/><Interface Type="1031"/>
        <Interface Type="1057"/>
        <Interface Type="1029" SubType="1"/><Interface Type="1029" SubType="1"/>
      </Hardware>)")));
    // The names are compared as a whole list below, so an interface left in the hub would spoil
    // it.
    Hub().ResetHardware();
    EXPECT_EQ(Hub().Load(document.documentElement()), 0);

    QStringList names;
    QStringList cartIdentifiers;
    for (Korvel::IInterface* iface : Hub().GetInterfaces()) {
        auto* wireless = dynamic_cast<BLEInterface*>(iface);
        ASSERT_NE(wireless, nullptr);
        names << QStringLiteral("%1 %2").arg(iface->GetType()).arg(wireless->GetInterfaceId());
        if (iface->GetType() == 1029)
            cartIdentifiers << iface->GetIdentifier();
    }
    // The counter wraps after 999; a saved virtual name is kept; the dual sensor without sensors is gone.
    EXPECT_EQ(names,
        (QStringList { "1031 xxx-999", "1031 xxx-042", "1031 xxx-001", "1029 xxx-002", "1029 xxx-003" }));
    // Two red carts are numbered apart.
    ASSERT_EQ(cartIdentifiers.size(), 2);
    EXPECT_NE(cartIdentifiers[0], cartIdentifiers[1]);

    QDomDocument saved;
    QDomElement hardware = saved.createElement(QStringLiteral("Hardware"));
    saved.appendChild(hardware);
    Hub().Save(hardware);
    // The last number handed out was 3, so the file holds the next one to use.
    EXPECT_EQ(hardware.attribute("VirtualWirelessSensorIndex"), "4");
    int virtualNames = 0;
    for (QDomElement child = hardware.firstChildElement("Interface"); !child.isNull();
         child = child.nextSiblingElement("Interface"))
        virtualNames += child.hasAttribute("VirtualDeviceName") ? 1 : 0;
    EXPECT_EQ(virtualNames, 5);
}
