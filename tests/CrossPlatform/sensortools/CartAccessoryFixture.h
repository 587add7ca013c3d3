/*
 * Prepares hub tests with wireless carts by rewriting the datasheet catalog in memory before a
 * cart connects. SetUp swaps the entry of device 1029 and adds three sensors, then sets up the
 * undo stack and the texts; TearDown puts the shared state back. A test calls AddCart first and
 * passes the result to Sent or TriggerAtStart, which read the commands recorded by the simulated
 * device.
 */
#pragma once
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include "framework/constants/LabelTemplates.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QUndoStack>

// Wireless carts (device 1029) on the hub's simulated radio, each with its built-in sensors 2025, 2026
// and 2027 on the first three channels and the accessory plugged into its port; the application's undo
// stack records, the English texts are loaded. The test makes the tools.
class CartAccessoryFixture : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        // An ASSERT in the base SetUp returns only from that function, so its failure has to be
        // checked here.
        if (HasFatalFailure())
            return;
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString catalog = QString::fromUtf8(file.readAll());
        // The lazy match ends at the first closing tag, so later interfaces survive; the option
        // lets the dot cross line breaks.
        const QRegularExpression cart(QStringLiteral("<Interface ID=\"1029\".*?</Interface>"),
            QRegularExpression::DotMatchesEverythingOption);
        // Without a match, replace would change nothing and report nothing.
        ASSERT_TRUE(catalog.contains(cart));
        catalog.replace(cart,
            QStringLiteral("<Interface ID=\"1029\" NameTag=\"KobriCart\" ListNameTag=\"KobriCartList\">"
                           "<Channel ID=\"0\" NameTag=\"WirelessChannel\" SensorID=\"2025\"/>"
                           "<Channel ID=\"1\" NameTag=\"WirelessChannel\" SensorID=\"2026\"/>"
                           "<Channel ID=\"2\" NameTag=\"WirelessChannel\" SensorID=\"2027\"/>"
                           "<Channel ID=\"3\" NameTag=\"WirelessChannel\" SensorID=\"2082\"/>"
                           "</Interface>"));
        const QString measurement = QStringLiteral(
            "<Measurement ID=\"%1\" NameTag=\"%2\" Type=\"RawDigital\" DataSize=\"2\" TwosComp=\"1\" "
            "MeasType=\"Force\" UnitType=\"N\" Visible=\"1\"/>");
        // This is an opening tag only; the closing one is appended below. The second arg call
        // fills both places marked %2.
        const QString sensor
            = QStringLiteral("<Sensor ID=\"%1\" NameTag=\"%2\" ListNameTag=\"%2\" Icon=\"Cart.png\" "
                             "Class=\"1\" DefaultRate=\"20Hz\" MaxRate=\"500Hz\" MinRate=\"3600s\">");
        // The closing tag is consumed by the replacement, so the new text ends with it again.
        catalog.replace(QStringLiteral("</Sensors>"),
            sensor.arg(2025).arg(QStringLiteral("Position"))
                + measurement.arg(1).arg(QStringLiteral("Position"))
                + measurement.arg(4).arg(QStringLiteral("Velocity")) + QStringLiteral("</Sensor>")
                + sensor.arg(2026).arg(QStringLiteral("Force"))
                + measurement.arg(3).arg(QStringLiteral("Force")) + QStringLiteral("</Sensor>")
                + sensor.arg(2027).arg(QStringLiteral("Acceleration"))
                + measurement.arg(2).arg(QStringLiteral("AccelerationX"))
                + measurement.arg(3).arg(QStringLiteral("AccelerationY"))
                + QStringLiteral("</Sensor></Sensors>"));
        QByteArray bytes = catalog.toUtf8();
        // QBuffer reads the array through the pointer, so bytes must stay alive until LoadFrom
        // returns.
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        SetBLEModelNames({ { QStringLiteral("KobriCart"), 1029 } });
        ZUndoStack::Initialize(true);
        UseEnglishNumberTexts();
        // The string is fetched after the English texts are set up, and the previous template is
        // kept for TearDown.
        mSavedTemplate = std::exchange(ValueUnitTemplateAlternate, ZResourceManager::GetString(10154));
    }
    void TearDown() override
    {
        ValueUnitTemplateAlternate = mSavedTemplate;
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
        ZUndoStack::DestroyInstance();
        WirelessInterface::TearDown();
        // The catalog is a shared instance, so the edited entries would otherwise reach later
        // tests.
        ZDatasheetCatalog::Instance().Load();
    }

    // Neither pointer owns its object. mInterface is null when the connection failed, and
    // TriggerAtStart does not check for that.
    struct Cart
    {
        SimulatedWirelessSensor* mDevice = nullptr;
        BLEInterface* mInterface = nullptr;
    };
    // A cart with the accessory plugged in and presented.
    Cart AddCart(int accessory)
    {
        Cart cart;
        // Each cart gets its own name: KobriCart 400-029, then KobriCart 401-029.
        const QString name = QStringLiteral("KobriCart %1-029").arg(400 + mCartCount++);
        cart.mDevice = &AddSensor(name, 4);
        const int sensors[] = { 2025, 2026, 2027, 2082 };
        for (int channel = 0; channel < 4; ++channel)
            cart.mDevice->SetSensorId(channel, sensors[channel]);
        cart.mDevice->SetAccessoryId(accessory);
        cart.mInterface = Connect(1029, name);
        // ASSERT cannot be used in a function that returns a value, hence the expectation and the
        // separate test.
        EXPECT_NE(cart.mInterface, nullptr);
        if (cart.mInterface) {
            // The port is switched on only after connecting, and the poll must follow before the
            // accessory type is read.
            cart.mDevice->SetAccessoryPortOn(true);
            PollConnections();
            EXPECT_EQ(cart.mInterface->GetAccessoryType(), accessory);
        }
        return cart;
    }
    // The cart's commands of the kind since the last call, as texts.
    QStringList Sent(const Cart& cart, const QString& prefix)
    {
        SettleDevices();
        const QStringList texts = CommandsOf(*cart.mDevice, { prefix });
        // This clears without regard to the prefix, so commands of other kinds are dropped too.
        cart.mDevice->ClearCommands();
        return texts;
    }
    // The trigger command the cart gets when sampling starts.
    QStringList TriggerAtStart(const Cart& cart)
    {
        // Commands from connecting are discarded, leaving only those that PrepareSampling causes.
        cart.mDevice->ClearCommands();
        EXPECT_TRUE(cart.mInterface->PrepareSampling());
        return Sent(cart, QStringLiteral("CUSTOM_CMD 02"));
    }
    static QUndoStack* UndoStack()
    {
        // The lookup goes by object name and gives null if no child has it.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    // GoogleTest builds a new fixture for each test, so the numbering restarts.
    int mCartCount = 0;
    QString mSavedTemplate;
};
