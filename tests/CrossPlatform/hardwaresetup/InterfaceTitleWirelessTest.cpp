/*
 * Checks the identifier line of a wireless title, first as a plain text function and then on a
 * simulated wireless sensor that is connected and disconnected. The fixture loads English texts
 * and a model name, and builds a title inside its block container on a record with the wireless
 * flags. The connected state goes through the container, while the disconnect goes through the
 * title's own slot.
 */
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QBuffer>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>

#include <memory>

namespace {

constexpr int VoltageType = 1031;

} // namespace

TEST(InterfaceTitleDeviceId, TheSerialMovesToTheFrontAndOneWordTakesTheDevicesOwnName)
{
    // Length alone must not matter: without a space even 10000 characters are one word.
    const QString longName = QString(10000, QLatin1Char('w'));
    // The last word goes to the front and the rest keeps its order, so "A B C" becomes "C A B".
    // Empty words count: "A  B" splits into "A", an empty word and "B", which gives "B A " with a
    // space at the end. A single word or an empty name falls back to the given identifier followed
    // by the device name.
    const struct
    {
        const char* mName;
        QString mAdvertised;
        QString mExpected;
    } cases[] = {
        { "three words", QStringLiteral("A B C"), QStringLiteral("C A B") },
        { "model and serial", QStringLiteral("NimboVoltage 100-031"),
            QStringLiteral("100-031 NimboVoltage") },
        { "empty words kept", QStringLiteral("A  B"), QStringLiteral("B A ") },
        { "markup", QStringLiteral("<b>x</b> <i>y</i>"), QStringLiteral("<i>y</i> <b>x</b>") },
        { "one word", QStringLiteral("Sensor"), QStringLiteral("123-456 Device") },
        { "no digits or dashes, very long", longName, QStringLiteral("123-456 Device") },
        { "empty", QString(), QStringLiteral("123-456 Device") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InterfaceTitleWidget::DeviceIdText(
                      c.mAdvertised, QStringLiteral("123-456"), QStringLiteral("Device")),
            c.mExpected)
            << c.mName;
    }
}

// A wireless sensor on the bridge's simulated air behind its title, with the English texts.
class InterfaceTitleWireless : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
        // checked before going on.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        SetBLEModelNames({ { QStringLiteral("Nimbo Voltage"), VoltageType } });
    }
    void TearDown() override
    {
        // The block goes before the record its widgets point to, and both go before the base
        // fixture takes down the interfaces.
        mBlock.reset();
        mRecord.reset();
        WirelessInterface::TearDown();
        // The strings are loaded through a static call and are not tied to this fixture. Loading
        // from an empty, readable buffer at the end keeps the English texts from reaching other
        // tests.
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
    // The interface must not be null, as its type is read at once. The title is handed to the
    // container, so the returned reference is to be used only while mBlock lives.
    InterfaceTitleWidget& MakeBlock(Korvel::IInterface* iface)
    {
        mRecord = std::make_unique<SetupInterfaceInfo>();
        mRecord->mInterface = iface;
        mRecord->mInterfaceType = iface->GetType();
        mRecord->mFlags = SetupInterfaceInfo::DeviceIdFlag | SetupInterfaceInfo::SingleSensorFlag
            | SetupInterfaceInfo::BatteryFlag | SetupInterfaceInfo::DisconnectFlag;
        auto* title = new InterfaceTitleWidget(mRecord.get());
        mBlock = std::make_unique<InterfaceWidgetContainer>(mRecord.get(), title, nullptr);
        return *title;
    }

    std::unique_ptr<SetupInterfaceInfo> mRecord;
    std::unique_ptr<InterfaceWidgetContainer> mBlock;
};

TEST_F(InterfaceTitleWireless, TheAdvertisedNameGivesTheIdentifierAndDisconnectingShowsNoneAtOnce)
{
    const QString advertised = QStringLiteral("Nimbo Voltage 100-031");
    AddSensor(advertised, 1);
    BLEInterface* iface = Connect(VoltageType, advertised);
    ASSERT_NE(iface, nullptr);
    ASSERT_TRUE(iface->IsConnected());
    ASSERT_EQ(iface->GetAdvertisedName(), advertised);
    InterfaceTitleWidget& title = MakeBlock(iface);
    // A title starts with the disconnected look, so the block is told of the connection before the
    // texts are checked.
    mBlock->SetConnected(true);
    EXPECT_EQ(title.GetDeviceIdLabel()->text(), QStringLiteral("100-031 Nimbo Voltage"));
    EXPECT_FALSE(title.ShowsWarningIcon());
    // The driver read the device's name when it connected; the title shows that, never asking again.
    EXPECT_EQ(iface->GetBleDriver()->GetCachedName(), advertised);

    QDialog dialog;
    dialog.open();
    title.SetRemoteLoggingDialog(&dialog);
    // Neither the refresh nor the disconnect waits on the device: the poll's clock does not move and
    // the calls return at once.
    const qint64 clockBefore = mClock->NowNs();
    QElapsedTimer wall;
    wall.start();
    title.RefreshName();
    title.UpdateDeviceIdLabel(true);
    // The slot disconnects the device; the call after it gives the block its disconnected look.
    title.SlotDisconnectSensor();
    mBlock->SetConnected(false);
    EXPECT_LT(wall.elapsed(), 100);
    EXPECT_EQ(mClock->NowNs(), clockBefore);
    EXPECT_FALSE(iface->IsConnected());
    // The identifier is replaced at once by the placeholder, although the driver had the name
    // cached.
    EXPECT_EQ(title.GetDeviceIdLabel()->text(), QStringLiteral("000-000"));
    EXPECT_TRUE(title.ShowsWarningIcon());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 2);
}
