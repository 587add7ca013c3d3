/*
 * Checks when the HardwareSetupTool holds a wireless scan request: it takes one when shown and
 * gives it up when hidden, on a time-out, while data are collected and during a firmware upgrade.
 * The tests raise the collection and upgrade events by hand, then judge the scan button, the
 * scanner's request count and the scanning label together. The scanner is a single shared
 * instance, created before the tool and destroyed after it. The last test turns to the tool's
 * body, the view with the interface blocks.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"

#include "CrossPlatform/hardwaresetup/ExperimentSetupView.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "tests/support/Waiting.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// The tool over the rows' world and the process-wide wireless scan.
class HardwareSetupToolScanTest : public HardwareRowsFixture
{
protected:
    void SetUp() override
    {
        HardwareRowsFixture::SetUp();
        if (HasFatalFailure())
            return;
        ExperimentSetupBLEScanner::CreateInstance(&mScannerParent);
        mTool = std::make_unique<HardwareSetupTool>(nullptr);
    }
    void TearDown() override
    {
        // The tool may still hold a scan request, so it goes while the scanner exists, and the
        // scanner goes before the fixture's world.
        mTool.reset();
        RunDeferredDeletes();
        ExperimentSetupBLEScanner::DestroyInstance();
        HardwareRowsFixture::TearDown();
    }
    static ExperimentSetupBLEScanner& Scanner() { return *ExperimentSetupBLEScanner::Instance(); }
    QPushButton* Button(const char* name) const
    {
        return mTool->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLabel* ScanningLabel() const
    {
        return mTool->findChild<QLabel*>(QStringLiteral("WirelessScanningLabel"));
    }
    void RaiseCollection(bool started)
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        ZData::DataCollectionEventArgs args(started ? 1 : 0, started ? 0 : 1, 0.0, false, QUuid(), false);
        (started ? repository->DataCollectionStarted : repository->DataCollectionStopped)
            .Raise(*repository, args);
    }
    // Progress, end and failure are separate values: (0, false) opens an upgrade, (100, true)
    // finishes it, and (30, false, true) fails it without marking it finished.
    static void RaiseUpgrade(int progress, bool done, bool failed = false)
    {
        FirmwareUpgradeManager* upgrades = FirmwareUpgradeManager::Instance();
        OrvikFirmwareUpgradeStatusEventArgs args;
        args.mDeviceName = QStringLiteral("NimboVoltage 100-031");
        args.mDeviceId = 1031;
        args.mProgress = progress;
        args.mFinished = done;
        args.mFailed = failed;
        upgrades->UpgradeStatus.Raise(*upgrades, args);
    }
    // Asks for exactly one request, so a request started twice fails here even though the button
    // and the label look right.
    bool Scanning() const
    {
        return Button("scanButton")->isChecked() && Scanner().GetRequestCount() == 1
            && !ScanningLabel()->isHidden();
    }
    // Not the plain opposite of Scanning(): with the button unchecked but a request still held,
    // both are false. isHidden() reads the label's own state, so this also works while the whole
    // tool is hidden.
    bool Quiet() const
    {
        return !Button("scanButton")->isChecked() && Scanner().GetRequestCount() == 0
            && ScanningLabel()->isHidden();
    }
    // Hands out events until the hub is no longer busy. The scan tests end with it so that no scan
    // work runs on into the teardown.
    void Settle() const
    {
        EXPECT_TRUE(WaitHandingOutEvents([] { return !Scanner().IsHubBusy(); }));
    }

    // Parent of the scanner. TearDown destroys the scanner explicitly, before this member goes.
    QObject mScannerParent;
    std::unique_ptr<HardwareSetupTool> mTool;
};

TEST_F(HardwareSetupToolScanTest, ShownTheToolHoldsOneScanRequestAndHiddenItLetsItGo)
{
    // Built but not yet shown, the tool asks for no scan.
    EXPECT_TRUE(Quiet());
    mTool->show();
    EXPECT_TRUE(Scanning());
    // A click turns it off and on again, one request at a time.
    Button("scanButton")->click();
    EXPECT_TRUE(Quiet());
    Button("scanButton")->click();
    EXPECT_TRUE(Scanning());
    mTool->hide();
    EXPECT_TRUE(Quiet());
    // Hidden again while nothing scans: no request to end, nothing changes.
    mTool->show();
    mTool->hide();
    mTool->hide();
    EXPECT_TRUE(Quiet());
    Settle();
}

TEST_F(HardwareSetupToolScanTest, AScanTimeOutUnchecksTheButtonAndEndsNothingMore)
{
    mTool->show();
    ASSERT_TRUE(Scanning());
    Settle();
    // Moves the test's clock 10 ms beyond the limit instead of waiting; the time-out takes effect
    // once the posted events are handed out.
    mClock->AdvanceMs(ExperimentSetupBLEScanner::TimeoutMs + 10);
    HandOutPostedEvents();
    EXPECT_TRUE(Quiet());
    // Another window's request is not ended by the tool's later stop.
    BLEScanRequest other(&Scanner());
    // The scanner's only request now belongs to this object. If the tool forgot that its own had
    // timed out, hiding it could end this one.
    other.Start();
    mTool->hide();
    EXPECT_TRUE(other.IsHeld());
    other.Stop();
    Settle();
}

TEST_F(HardwareSetupToolScanTest, CollectingRestsTheButtonsAndStopsTheScanUntilItEnds)
{
    mTool->show();
    ASSERT_TRUE(Scanning());
    RaiseCollection(true);
    EXPECT_TRUE(Quiet());
    for (const char* name : { "scanButton", "chooseInterfaceButton", "addSensorButton" })
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    // Shown again during the run: no scan.
    mTool->hide();
    mTool->show();
    EXPECT_TRUE(Quiet());

    RaiseCollection(false);
    for (const char* name : { "scanButton", "chooseInterfaceButton", "addSensorButton" })
        EXPECT_TRUE(Button(name)->isEnabled()) << name;
    // Without a standard-profile device the end of the run starts no scan.
    EXPECT_TRUE(Quiet());
    Settle();
}

TEST_F(HardwareSetupToolScanTest, AnUpgradeRestsTheScanAndItsEndStartsItOnlyWhileShown)
{
    mTool->show();
    ASSERT_TRUE(Scanning());
    RaiseUpgrade(0, false);
    EXPECT_TRUE(Quiet());
    EXPECT_FALSE(Button("scanButton")->isEnabled());
    RaiseUpgrade(50, false);
    EXPECT_FALSE(Button("scanButton")->isEnabled());
    RaiseUpgrade(100, true);
    // No click is needed: the finished upgrade frees the button and, with the tool shown, starts
    // the scan again.
    EXPECT_TRUE(Button("scanButton")->isEnabled());
    EXPECT_TRUE(Scanning());

    // Started while the button was off, it still rests the button; a failure frees it without a scan.
    Button("scanButton")->click();
    ASSERT_TRUE(Quiet());
    RaiseUpgrade(0, false);
    EXPECT_FALSE(Button("scanButton")->isEnabled());
    RaiseUpgrade(30, false, true);
    // The failure arrives with mFinished still false, so the button has to be freed by either
    // flag.
    EXPECT_TRUE(Button("scanButton")->isEnabled());
    EXPECT_TRUE(Quiet());

    // Hidden, a finished upgrade starts nothing.
    mTool->hide();
    RaiseUpgrade(0, false);
    RaiseUpgrade(100, true);
    EXPECT_TRUE(Button("scanButton")->isEnabled());
    EXPECT_TRUE(Quiet());
    Settle();
}

// The tool must remember the upgrade across hiding and showing. Neither a show, nor a progress
// report, nor the end of a run may start the scan; the finished status does.
TEST_F(HardwareSetupToolScanTest, HiddenAndShownMidUpgradeTheToolStartsNoScanUntilTheUpgradeEnds)
{
    mTool->show();
    ASSERT_TRUE(Scanning());
    RaiseUpgrade(0, false);
    ASSERT_TRUE(Quiet());
    mTool->hide();
    mTool->show();
    EXPECT_TRUE(Quiet());
    EXPECT_FALSE(Button("scanButton")->isEnabled());
    // Saved for people to look at; never compared.
    SaveShot(*mTool, QStringLiteral("setup-tool-mid-upgrade.png"));
    // A run that ends during the upgrade leaves the radio to it as well.
    RaiseCollection(true);
    RaiseCollection(false);
    EXPECT_TRUE(Quiet());
    EXPECT_FALSE(Button("scanButton")->isEnabled());
    RaiseUpgrade(60, false);
    mTool->hide();
    mTool->show();
    EXPECT_TRUE(Quiet());
    RaiseUpgrade(100, true);
    EXPECT_TRUE(Scanning());

    // After a failed upgrade showing the tool scans again.
    RaiseUpgrade(0, false);
    RaiseUpgrade(20, false, true);
    // The failure starts no scan by itself, but it ends the upgrade, so the next show is free to
    // scan.
    mTool->hide();
    mTool->show();
    EXPECT_TRUE(Scanning());
    Settle();
}

TEST_F(HardwareSetupToolScanTest, TheBodyIsTheSetUpViewWithTheInterfaceBlocks)
{
    ExperimentSetupView* view = mTool->GetExperimentSetupView();
    ASSERT_NE(view, nullptr);
    // Place 2 is right below the title at 0 and the tool bar at 1.
    EXPECT_EQ(mTool->layout()->indexOf(view), 2);
    OrvikInterface* iface = PlugRQ940({ 1, 3 });
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(view->GetMainWidget()->GetBlocks().size(), 1);
    mTool->Reset();
    RunDeferredDeletes();
    EXPECT_TRUE(view->GetMainWidget()->GetBlocks().isEmpty());
}

} // namespace
