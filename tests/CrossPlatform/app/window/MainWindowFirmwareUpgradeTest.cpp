/*
 * Takes a simulated spectrometer with old firmware through the upgrade: registration with the
 * manager, the window's question, the step on a worker thread and its result. The manager's Poll
 * drives the flow, and the window answers its events with the question and the progress dialog.
 * Replies of the target have to be queued before the device is registered, and the asker's answer
 * before the Poll that asks. The worker sleeps on the test clock, which lets a test look at the
 * window in the middle of a step.
 */
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/FirmwareProcedureTable.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/manager/OrvikHardware.h"

#include <QBuffer>
#include <QFile>
#include <QProgressDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The target is built with this id and the upgrade procedure is registered under it, so both have
// to use the same value.
constexpr int Spectrometer = 32;

// A subscribed window, and a second-generation spectrometer (its own image and its USB bridge's) with
// old firmware on the simulated bus, known to the firmware manager as the hub registers it.
class MainWindowFirmwareUpgradeTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        LoadEnglishTexts();
        QFile::remove(MainWindow::InstanceLockPath());
        ZUndoStack::Initialize(true);
        mHub = &CreateHardware();
        mAsker = std::make_unique<ScriptedAsker>();
        mWindow = std::make_unique<MainWindow>();
        mWindow->SubscribeToEvents();
        // Shipped versions as text, one file name and version per line. The target reports 3.1 and
        // 1.7 against 3.4 and 1.9 here, so both records are older than what is shipped.
        QByteArray versions = QByteArray(FirmwareTable::FindRow(44)->mFileName) + " 3.4\n"
            + FirmwareTable::FindRow(45)->mFileName + " 1.9\n";
        QBuffer file(&versions);
        file.open(QIODevice::ReadOnly);
        FirmwareTable::ReadVersions(file);

        mTarget->SetInfo(3, 1, "running");
        mTarget->SetHardwareVariant(2);
        mDriver = Attach(mTarget);
    }
    // The procedure is unregistered even where a test registered none. The manager goes before the
    // window, and the window before the asker and undo stack it uses. The version table is put
    // back last, so the texts read in SetUp do not reach other tests.
    void TearDown() override
    {
        FirmwareProcedureTable::Unregister(Spectrometer);
        FirmwareUpgradeManager::Destroy();
        mWindow.reset();
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        SetSecondInstance(false);
        HardwareFixture::TearDown();
        FirmwareTable::ResetVersions();
    }
    // Registers the attached driver and returns the manager's device for it. A failed registration
    // is noted without ending the test, so callers check the pointer before using it.
    OrvikFirmwareDevice* Registered()
    {
        FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
        EXPECT_TRUE(firmware->RegisterDevice(mDriver.get(), nullptr));
        return firmware->FindDeviceByInterface(mDriver.get());
    }
    // Null while the window shows no progress dialog, since qobject_cast passes null through.
    QProgressDialog* Progress() const { return qobject_cast<QProgressDialog*>(mWindow->GetProgressDialog()); }

    OrvikHardware* mHub = nullptr;
    std::unique_ptr<ScriptedAsker> mAsker;
    std::unique_ptr<MainWindow> mWindow;
    std::shared_ptr<SimulatedFirmwareTarget> mTarget
        = std::make_shared<SimulatedFirmwareTarget>(Maker(), Spectrometer);
    std::unique_ptr<SimulatedUsbDriver> mDriver;
};

} // namespace

TEST_F(MainWindowFirmwareUpgradeTest, TheQuestionForAnOldInterfaceHasALinePerRecord)
{
    // The bridge's second processor answers its own version.
    mTarget->PushAnswers(242, 0, { QByteArray("\x03\x01running", 9), QByteArray("\x01\x07x", 3) });
    OrvikFirmwareDevice* device = Registered();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->GetRecords().size(), 2);
    EXPECT_EQ(device->GetState(), OrvikFirmwareDevice::ToBeRequested);

    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::No);
    FirmwareUpgradeManager::Instance()->Poll(*mHub);
    // Both records share one question. Its lines read name, current and shipped version: 3.1 to
    // 3.4, then 1.7 to 1.9.
    ASSERT_EQ(mAsker->Requests().size(), 1);
    const QString line = QStringLiteral("\n") + ZResourceManager::GetString(11945);
    const QVector<FirmwareInfo>& records = device->GetRecords();
    EXPECT_EQ(mAsker->Requests().first().mText,
        ZResourceManager::GetString(11742) + QLatin1Char('\n')
            + line.arg(records[0].mName).arg(3).arg(1).arg(3).arg(4)
            + line.arg(records[1].mName).arg(1).arg(7).arg(1).arg(9) + QStringLiteral("\n\n")
            + ZResourceManager::GetString(12985));
    EXPECT_EQ(device->GetState(), OrvikFirmwareDevice::Declined);
}

// The step runs on the worker: its progress reaches the window's dialog while the window goes on.
TEST_F(MainWindowFirmwareUpgradeTest, TheProgressOfAStepShowsInTheDialogUntilItsResult)
{
    mTarget->PushAnswers(242, 0, { QByteArray("\x03\x01running", 9), QByteArray("\x01\x07x", 3) });
    OrvikFirmwareDevice* device = Registered();
    ASSERT_NE(device, nullptr);
    // Stands in for the real procedure: it reports 40, waits on the clock, reports 100 and ends
    // with false, which the checks below see as Finished without a failure box.
    FirmwareProcedureTable::Register(Spectrometer, [](OrvikFirmwareDevice& served) {
        served.SetStage(44);
        served.ReportProgress(40);
        ZTimeSource::SleepMs(10000);
        served.ReportProgress(100);
        served.ReportResult(false);
        return true;
    });
    mAsker->Answer(QStringLiteral("FirmwareUpgrade"), ZAskButton::Yes);
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    firmware->Poll(*mHub);
    ASSERT_TRUE(firmware->IsStepRunning());
    // Waiting runs the event loop, through which the worker's progress gets to the dialog. The
    // null test comes first because the dialog may not exist yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Progress() && Progress()->value() == 40; }, 5000));
    QProgressDialog* dialog = Progress();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->labelText(),
        ZResourceManager::GetString(11746) + QLatin1Char(' ') + FirmwareTable::GetDisplayName(44)
            + QStringLiteral("\n\n") + ZResourceManager::GetString(12984));
    mWindow->show();
    // The window answers while the step waits: it takes its show and paint events.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

    // The worker must already be asleep before the clock moves; an advance made too early would
    // pass it by and leave it waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mClock->SleepingThreadCount() == 1; }, 5000));
    // Record Data reaching a page's bar meanwhile (from any window) is refused with its reason.
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        constexpr int SettingsId = 77;
        ASSERT_NE(control->CreateSettings(SettingsId, false), nullptr);
        control->SetActiveSettings(SettingsId);
        mAsker->Answer(QStringLiteral("RecordDuringFirmwareUpgrade"), ZAskButton::Ok);
        {
            // The inner scope destroys the bar before its settings are deactivated and deleted.
            ExperimentControlViewModel bar(ZNumberedObjectID(SettingsId, QStringLiteral("Page")));
            bar.slotRecord(true);
        }
        control->SetActiveSettings(0);
        control->DeleteSettings(SettingsId, false);
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("RecordDuringFirmwareUpgrade")).size(), 1);
        EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("RecordDuringFirmwareUpgrade")).first().mText,
            ZResourceManager::GetString(12986));
        EXPECT_TRUE(control->IsIdle());
        EXPECT_FALSE(mHub->IsSampling());
    }
    ASSERT_TRUE(mClock->AdvanceMs(10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Polling in each round lets the manager take up the worker's result; waiting alone is
            // not relied on.
            firmware->Poll(*mHub);
            return !firmware->IsStepRunning();
        },
        5000));
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_EQ(device->GetState(), OrvikFirmwareDevice::Finished);
    // The two are the upgrade question and the refused recording; a failure box would be a third.
    EXPECT_EQ(mAsker->Requests().size(), 2) << "no failure to report";
}
