#pragma once
// The world of the remote-logging tests and the two steps of a logged-data query.
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/hardwaresetup/RemoteDataController.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingConfigDialog.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingSetupDialog.h"
#include "CrossPlatform/hardwaresetup/SampleRateSpinBox.h"
#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "CrossPlatform/sensorsetup/BleSensorListWidget.h"
#include "CrossPlatform/sensorsetup/RemoteLoggingFunctions.h"
#include "CrossPlatform/sensorsetup/SensorSettingSnapshot.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/factory/RegisteredEventTypes.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "hardware/manager/events/ConnectAndHarvestDataQueryEventArgs.h"
#include "hardware/manager/events/HarvestDataProgressEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ble/sensor/WirelessLogBuilder.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

inline constexpr int LoggerType = 1054;
inline const QString EmptyLogger = QStringLiteral("LogPair 300-054");
inline const QString FullLogger = QStringLiteral("LogPair 301-054");

// The program's catalog with a two-channel wireless device that can log.
inline QByteArray CatalogWithLogger()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray text = file.readAll();
    text.replace(
        "</Interfaces>", R"(<Interface ID="1054" NameTag="LogPair" ListNameTag="LogPair" SupportsLogging="1">
      <Channel ID="0" NameTag="WirelessChannel" SensorID="20978"/>
      <Channel ID="1" NameTag="WirelessChannel" SensorID="20978"/>
    </Interface>
  </Interfaces>)");
    text.replace("</Sensors>",
        R"(<Sensor ID="20978" Name="LoggedCounter" Class="1" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Count" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
  </Sensors>)");
    return text;
}

inline void FlushDeletesOfLogging()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QStringList RowNames(const BleSensorListWidget& list)
{
    QStringList names;
    for (BleSensorListItem* row : list.GetRows())
        names << row->GetName();
    return names;
}

// The hub of the simulated air with two loggers in range, one of them holding a log, the shared scan,
// the experiment controller, English texts and a scripted asker.
class RemoteLogging : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        QByteArray catalog = CatalogWithLogger();
        QBuffer buffer(&catalog);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        SetBLEModelNames({ { QStringLiteral("LogPair"), LoggerType } });
        mAsker = std::make_unique<ScriptedAsker>();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        ExperimentSetupBLEScanner::CreateInstance(&mScannerParent);
        mEmpty = &AddLogger(EmptyLogger, 0);
        mFull = &AddLogger(FullLogger, 1);
    }
    void TearDown() override
    {
        ExperimentSetupBLEScanner::DestroyInstance();
        mAsker.reset();
        FlushDeletesOfLogging();
        mControl->Cleanup();
        WirelessInterface::TearDown();
        ZDatasheetCatalog::Instance().Load();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
    SimulatedWirelessSensor& AddLogger(const QString& name, quint8 status)
    {
        EXPECT_TRUE(mBridgeScanner.Advertise(name, -50, status));
        mSensors.push_back(std::make_unique<SimulatedWirelessSensor>(name, 2));
        if (SimulatedBLEDevice* device = mBridgeScanner.Device(name))
            mSensors.back()->AttachTo(*device);
        return *mSensors.back();
    }
    BLEInterface* ConnectLogger(const QString& name)
    {
        BLEInterface* iface = Connect(LoggerType, name);
        EXPECT_TRUE(iface && SensorOn(iface, 0) && SensorOn(iface, 1));
        return iface;
    }
    static int Holders() { return ExperimentSetupBLEScanner::Instance()->GetRequestCount(); }

    std::unique_ptr<ScriptedAsker> mAsker;
    ZExperimentControl* mControl = nullptr;
    QObject mScannerParent;
    SimulatedWirelessSensor* mEmpty = nullptr;
    SimulatedWirelessSensor* mFull = nullptr;
};

// Raises the hub's logged-data query for the interface as a connection would; the answer.
inline Korvel::ConnectAndHarvestDataQueryEventArgs QueryLoggedData(
    OrvikHardware& hub, Korvel::IInterface* iface)
{
    Korvel::ConnectAndHarvestDataQueryEventArgs query(iface);
    hub.OnConnectAndHarvestDataQuery.Raise(hub, query);
    return query;
}

// The percentages the hub reports while it downloads a log.
class HarvestPercents : public ZEventHandlerHost
{
public:
    explicit HarvestPercents(OrvikHardware& hub)
        : mHub(hub)
    {
        hub.OnHarvestDataProgress.AddHandler(ZTwoArgDelegate(this, &HarvestPercents::On));
    }
    ~HarvestPercents() override
    {
        mHub.OnHarvestDataProgress.RemoveHandler(ZTwoArgDelegate(this, &HarvestPercents::On));
    }
    QList<int> mPercents;

private:
    void On(Korvel::IKorvel&, Korvel::HarvestDataProgressEventArgs& args) { mPercents << args.mPercent; }
    OrvikHardware& mHub;
};

inline void DeliverHarvestEvents(RemoteDataController& controller)
{
    QCoreApplication::sendPostedEvents(&controller, RegisteredEventTypes::HarvestDataEvent());
}
