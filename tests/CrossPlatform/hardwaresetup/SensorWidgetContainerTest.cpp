/*
 * Checks which rows the container holds, in which order, and when a removed row is really deleted.
 * The tests add sensors, outputs, accessories and timers in mixed order and compare the layout,
 * written out as one line of names, with the expected order. Sensor rows leave the layout at once
 * but are deleted later by the event loop, while a timer row is deleted on the spot. Repeated
 * additions, null sensors and removals that match no row must leave the rows as they are.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"
#include "tests/support/hardware/FixedCustomTimer.h"

#include "CrossPlatform/hardwaresetup/AccessoryWidget.h"
#include "CrossPlatform/hardwaresetup/CustomTimerSensorWidget.h"
#include "CrossPlatform/hardwaresetup/OutputWidget.h"
#include "CrossPlatform/hardwaresetup/SensorWidget.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTest>

namespace {

class SensorWidgetContainerTest : public HardwareRowsFixture
{
protected:
    void TearDown() override
    {
        // The rows refer to sensors and outputs of the hub, so the container and its pending
        // deletions are finished before the base class takes the hub down.
        mContainer.reset();
        RunDeferredDeletes();
        HardwareRowsFixture::TearDown();
    }

    // The rows in layout order: a sensor row by its sensor's name, then "fan", "launcher", "timer".
    QString Rows() const
    {
        QStringList rows;
        QLayout* layout = mContainer->layout();
        for (int index = 0; index < layout->count(); ++index) {
            // The casts below give null for a row of another type, and for a layout item without a
            // widget. Such an item shows up as "?" instead of being skipped, so a stray entry
            // breaks the comparison.
            QWidget* row = layout->itemAt(index)->widget();
            if (auto* sensor = qobject_cast<SensorWidget*>(row))
                rows << sensor->GetSensor()->GetName();
            else if (qobject_cast<OutputWidget*>(row))
                rows << QStringLiteral("fan");
            else if (qobject_cast<AccessoryWidget*>(row))
                rows << QStringLiteral("launcher");
            else if (qobject_cast<CustomTimerSensorWidget*>(row))
                rows << QStringLiteral("timer");
            else
                rows << QStringLiteral("?");
        }
        return rows.join(QLatin1Char(' '));
    }

    // Made together with the test object, before SetUp runs, so it starts without any rows.
    std::unique_ptr<SensorWidgetContainer> mContainer = std::make_unique<SensorWidgetContainer>(nullptr);
};

} // namespace

TEST_F(SensorWidgetContainerTest, SensorsStandInPortOrderBeforeTheOutputAndTheAccessory)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2, 3 });
    ASSERT_NE(rq940, nullptr);
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    Korvel::IOutput* fan = mHub->AddCartOutputAccessory(7, cart);
    ASSERT_NE(fan, nullptr);

    // Port 3 comes before port 1, and port 2 follows after the fan, so adding order alone could
    // not give P1 P2 P3 fan.
    for (int port : { 3, 1 })
        mContainer->AddSensorWidget(SensorOn(rq940, port));
    mContainer->AddOutputWidget(fan);
    mContainer->AddSensorWidget(SensorOn(rq940, 2));
    mContainer->AddAccessoryWidget(cart, 2);
    EXPECT_EQ(Rows(), QStringLiteral("P1 P2 P3 fan launcher"));
    // The same output or accessory kind again adds nothing.
    mContainer->AddOutputWidget(fan);
    mContainer->AddAccessoryWidget(cart, 2);
    EXPECT_EQ(Rows(), QStringLiteral("P1 P2 P3 fan launcher"));
    // The container must ask for enough height for its rows, or they would be squeezed in the
    // panel.
    EXPECT_GE(mContainer->minimumHeight(), mContainer->layout()->minimumSize().height());
    mContainer->resize(320, mContainer->minimumHeight());
    SaveShot(*mContainer, QStringLiteral("sensor_rows.png"));

    // A removed row goes from the layout at once and is deleted when the event loop turns.
    QPointer<SensorWidget> second = mContainer->FindSensorWidget(SensorOn(rq940, 2));
    ASSERT_TRUE(second);
    // Taken before the removal, to show that the minimum height shrinks along with the rows.
    const int height = mContainer->minimumHeight();
    mContainer->RemoveSensorWidget(SensorOn(rq940, 2));
    EXPECT_EQ(Rows(), QStringLiteral("P1 P3 fan launcher"));
    EXPECT_FALSE(mContainer->HasSensorWidget(SensorOn(rq940, 2)));
    EXPECT_LT(mContainer->minimumHeight(), height);
    EXPECT_TRUE(second);
    RunDeferredDeletes();
    EXPECT_FALSE(second);
    // Removing what has no row changes nothing.
    mContainer->RemoveSensorWidget(SensorOn(rq940, 2));
    mContainer->RemoveSensorWidget(nullptr);
    EXPECT_EQ(Rows(), QStringLiteral("P1 P3 fan launcher"));
}

TEST_F(SensorWidgetContainerTest, ASensorOffAConnectedInterfaceGoesJustBeforeTheOutputs)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2 });
    ASSERT_NE(rq940, nullptr);
    BLEInterface* cart = AddCart();
    Korvel::IOutput* fan = mHub->AddCartOutputAccessory(7, cart);
    ASSERT_NE(fan, nullptr);
    // This sensor sits on no interface, so there is no port number to sort it by.
    OrvikSensor* absent = mHub->AddUnconnectedSensor(Probe);
    ASSERT_NE(absent, nullptr);
    absent->SetName(QStringLiteral("absent"));

    mContainer->AddSensorWidget(absent);
    EXPECT_EQ(Rows(), QStringLiteral("absent"));
    // With no sensor on a port to compare with, P2 goes behind the absent one. The fan is then
    // added last, and P1 finds P2 at index 1 and takes that place, which gives absent P1 P2 fan.
    mContainer->AddSensorWidget(SensorOn(rq940, 2));
    mContainer->AddOutputWidget(fan);
    // Port 1 goes before port 2; the absent sensor has no port and stays first.
    mContainer->AddSensorWidget(SensorOn(rq940, 1));
    EXPECT_EQ(Rows(), QStringLiteral("absent P1 P2 fan"));
    // Filled in by the call when a place is found. A sensor without a port and a null sensor both
    // give false, and the value is not looked at then.
    int index = -1;
    EXPECT_FALSE(mContainer->FindSensorInsertIndex(absent, index));
    EXPECT_FALSE(mContainer->FindSensorInsertIndex(nullptr, index));
}

TEST_F(SensorWidgetContainerTest, AdapterSensorsGetNoRowAndClearTakesEverySensorRow)
{
    for (int hiddenId : { 221, 1129 }) {
        OrvikSensor* adapter = mHub->AddUnconnectedSensor(hiddenId);
        // The hub may make no sensor for an id, and then there is nothing to check for it.
        if (!adapter)
            continue;
        mContainer->AddSensorWidget(adapter);
        EXPECT_FALSE(mContainer->HasSensorWidget(adapter)) << hiddenId;
    }
    mContainer->AddSensorWidget(nullptr);
    EXPECT_TRUE(mContainer->IsEmpty());
    EXPECT_EQ(mContainer->FindSensorWidget(nullptr), nullptr);

    OrvikSensor* first = mHub->AddUnconnectedSensor(Probe);
    OrvikSensor* second = mHub->AddUnconnectedSensor(Probe);
    mContainer->AddSensorWidget(first);
    mContainer->AddSensorWidget(second);
    // Held across Clear to tell the two stages apart: the layout is empty at once, the row itself
    // goes with the deferred deletes.
    QPointer<SensorWidget> row = mContainer->FindSensorWidget(first);
    ASSERT_TRUE(row);
    mContainer->Clear();
    EXPECT_TRUE(mContainer->IsEmpty());
    EXPECT_EQ(mContainer->layout()->count(), 0);
    RunDeferredDeletes();
    EXPECT_FALSE(row);
}

TEST_F(SensorWidgetContainerTest, ATimerRowGoesAtOnceAndOnlyWithItsPorts)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    FixedCustomTimer timer(SensorOn(rq940, 1)->FindMeasurementById(1));
    // Ports 1 and 2 together identify the timer's row, though just port 1 holds a sensor. The same
    // collection is used to add the row, to check the click and to remove the row.
    const Korvel::InterfaceChannelCollection ports { PortOf(rq940, 1), PortOf(rq940, 2) };
    mContainer->AddCustomTimerWidget(Korvel::CustomerTimerEventArgs(&timer, ports));
    // The same timer on the same ports again gives no second row.
    mContainer->AddCustomTimerWidget(Korvel::CustomerTimerEventArgs(&timer, ports));
    EXPECT_EQ(Rows(), QStringLiteral("timer"));
    auto* row = mContainer->findChild<CustomTimerSensorWidget*>();
    ASSERT_NE(row, nullptr);

    // The timer row forwards its ports through the container on a left click.
    QList<Korvel::InterfaceChannelCollection> selected;
    QObject::connect(mContainer.get(), &SensorWidgetContainer::SensorSelected,
        [&selected](const Korvel::InterfaceChannelCollection& channels) { selected << channels; });
    QTest::mouseClick(row, Qt::LeftButton);
    // One click gives one signal, and it carries both ports as a single collection.
    EXPECT_EQ(selected, QList<Korvel::InterfaceChannelCollection> { ports });

    QPointer<CustomTimerSensorWidget> guard = row;
    // An empty port collection does not match the row's ports, so the row stays although the timer
    // is the same.
    mContainer->RemoveCustomTimerWidget(Korvel::CustomerTimerEventArgs(&timer, {}));
    EXPECT_EQ(Rows(), QStringLiteral("timer"));
    mContainer->RemoveCustomTimerWidget(Korvel::CustomerTimerEventArgs(&timer, ports));
    // Null without a turn of the event loop: unlike a sensor row, this one is deleted within the
    // call, so a pointer to it must not be used afterwards.
    EXPECT_FALSE(guard);
    EXPECT_EQ(Rows(), QString());
}
