#pragma once
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/ScriptedQtDeviceLister.h"

#include "CrossPlatform/sensortools/MeltTempWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "hardware/manager/events/MeltTempCommandEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "video/services/ZAVDeviceEnumeratorFactory.h"

#include <QBuffer>
#include <QFile>
#include <QUndoStack>

#include <memory>

// The melting-temperature events of the hub as "code step value value2".
class MeltTempEventLog : public ZEventHandlerHost
{
public:
    explicit MeltTempEventLog(OrvikHardware& hub)
    {
        hub.OnMeltTempCommand.AddHandler(ZTwoArgDelegate(this, &MeltTempEventLog::OnCommand));
    }
    void OnCommand(Korvel::IKorvel&, Korvel::MeltTempCommandEventArgs& arguments)
    {
        mLines << QStringLiteral("%1 %2 %3 %4")
                      .arg(arguments.mCommand)
                      .arg(arguments.mStep)
                      .arg(arguments.mIntValue)
                      .arg(arguments.mValue);
    }
    QStringList Take() { return std::exchange(mLines, {}); }
    // The codes only.
    QStringList TakeCodes()
    {
        QStringList codes;
        for (const QString& line : Take())
            codes << line.section(QLatin1Char(' '), 0, 0);
        return codes;
    }

private:
    QStringList mLines;
};

// A melting-temperature apparatus (device 1065, whose one channel holds sensor 2080) on the hub's
// simulated radio, the application's undo stack, a scripted asker and the cameras of mCameras. The apparatus
// reports the end of each heating command (event 1) half a second after it, on the test clock.
class MeltTempFixture : public WirelessInterface
{
protected:
    static constexpr int CompletionDelayMs = 500;

    void SetUp() override
    {
        WirelessInterface::SetUp();
        if (HasFatalFailure())
            return;
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray catalog = file.readAll();
        catalog.replace("</Interfaces>",
            "<Interface ID=\"1065\" NameTag=\"NimboMeltTemp\" ListNameTag=\"NimboMeltTemp\">"
            "<Channel ID=\"0\" NameTag=\"WirelessChannel\" SensorID=\"2080\"/></Interface></Interfaces>");
        QBuffer buffer(&catalog);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        SetBLEModelNames({ { QStringLiteral("NimboMeltTemp"), 1065 } });
        // The program's English texts, as a person reads the tool.
        QFile texts(
            QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
        ZUndoStack::Initialize(true);
        mAskerScope = std::make_unique<ZUserAskerScope>(mAsker);
        mEvents = std::make_unique<MeltTempEventLog>(Hub());
        OrvikVideo::ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
        OrvikVideo::ZAVDeviceEnumeratorFactory::SetListerMaker(
            [table = mCameras] { return std::make_unique<ScriptedQtDeviceLister>(table); });
    }
    void TearDown() override
    {
        mWidget.reset();
        OrvikVideo::ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
        OrvikVideo::ZAVDeviceEnumeratorFactory::SetListerMaker(nullptr);
        mEvents.reset();
        mAskerScope.reset();
        ZUndoStack::DestroyInstance();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
        WirelessInterface::TearDown();
        ZDatasheetCatalog::Instance().Load();
    }

    struct Apparatus
    {
        SimulatedWirelessSensor* mDevice = nullptr;
        BLEInterface* mInterface = nullptr;
        OrvikSensor* mSensor = nullptr;
    };
    Apparatus AddApparatus(const QString& name = QStringLiteral("NimboMeltTemp 300-065"))
    {
        Apparatus apparatus;
        apparatus.mDevice = &AddSensor(name, 1);
        apparatus.mInterface = Connect(1065, name);
        if (apparatus.mInterface)
            apparatus.mSensor = SensorOn(apparatus.mInterface, 0);
        EXPECT_NE(apparatus.mSensor, nullptr);
        return apparatus;
    }
    MeltTempWidget& MakeWidget()
    {
        mWidget = std::make_unique<MeltTempWidget>();
        mWidget->resize(420, 900);
        return *mWidget;
    }
    // The custom commands the apparatus received since the last call, as hex texts.
    static QStringList Sent(const Apparatus& apparatus)
    {
        QStringList texts;
        for (const QByteArray& payload : apparatus.mDevice->Payloads(OrvikBLEProtocol::CUSTOM_CMD))
            texts << QString::fromLatin1(payload.toHex(' '));
        apparatus.mDevice->ClearCommands();
        return texts;
    }
    // Moves the test clock in 10 ms steps, with the interface's data poll every 50 ms; a heating
    // command (sub-command 6) is completed by the apparatus CompletionDelayMs later.
    void RunApparatus(const Apparatus& apparatus, int milliseconds)
    {
        for (int elapsed = 10; elapsed <= milliseconds; elapsed += 10) {
            Clock().AdvanceMs(10);
            if (elapsed % 50 != 0)
                continue;
            SettleDevices();
            const QVector<QByteArray> payloads = apparatus.mDevice->Payloads(OrvikBLEProtocol::CUSTOM_CMD);
            for (int i = mPayloadsSeen; i < payloads.size(); ++i) {
                if (payloads[i].startsWith('\x06'))
                    mCompletionDueMs = Clock().NowMs() + CompletionDelayMs;
            }
            mPayloadsSeen = payloads.size();
            if (mCompletionDueMs >= 0 && Clock().NowMs() >= mCompletionDueMs) {
                mCompletionDueMs = -1;
                apparatus.mDevice->ReportEvent(OrvikBLEProtocol::MeltTempEvent, QByteArray(1, char(1)));
                SettleDevices();
            }
            apparatus.mInterface->PollForData();
        }
    }
    static QUndoStack* UndoStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    // Cameras as (device string, name); none unless a test lists some before the widget asks.
    std::shared_ptr<ScriptedDeviceTable> mCameras = std::make_shared<ScriptedDeviceTable>();
    ScriptedAsker mAsker;
    std::unique_ptr<ZUserAskerScope> mAskerScope;
    std::unique_ptr<MeltTempEventLog> mEvents;
    std::unique_ptr<MeltTempWidget> mWidget;
    int mPayloadsSeen = 0;
    qint64 mCompletionDueMs = -1;
};
