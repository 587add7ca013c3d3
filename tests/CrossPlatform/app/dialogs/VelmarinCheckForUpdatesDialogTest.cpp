/*
 * Drives the update dialog through check, download and hand-off over an UpdateRig. Open creates
 * and shows the dialog, which starts a check by itself. The tests then wait for a manager state,
 * click the buttons as a user would, and compare the message, the buttons, the progress bar and
 * the recorded hand-offs.
 */
#include "CrossPlatform/app/VelmarinCheckForUpdatesDialog.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/update/DownloadProgressEventArgs.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/CrossPlatform/app/dialogs/UpdateRig.h"
#include "tests/support/PrintQString.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace SoftwareUpdateState;

namespace {

// The dialog shown (so visibility means something) over a rig, with its widgets found by name.
class UpdateDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadEnglishTexts(); }

    void Open()
    {
        // When a dialog is already open, the new one is built before the old one is destroyed, so
        // both exist on the same manager for a moment.
        mDialog = std::make_unique<VelmarinCheckForUpdatesDialog>(nullptr, &mRig.mManager);
        mDialog->show();
    }
    // The object names tie these helpers to the dialog: findChild returns null for a name it does
    // not find.
    QString Message() const { return mDialog->findChild<QLabel*>(QStringLiteral("MessageLabel"))->text(); }
    QPushButton* Action() const { return mDialog->findChild<QPushButton*>(QStringLiteral("ActionButton")); }
    QPushButton* Cancel() const { return mDialog->findChild<QPushButton*>(QStringLiteral("CancelButton")); }
    QProgressBar* Bar() const { return mDialog->findChild<QProgressBar*>(QStringLiteral("ProgressBar")); }

    // Declared before the dialog, so the manager outlives the dialog that uses it.
    UpdateRig mRig;
    std::unique_ptr<VelmarinCheckForUpdatesDialog> mDialog;
};

TEST_F(UpdateDialogTest, OpeningChecksAndShowsTheVersionsWithThreeNumbers)
{
    Open();
    // While the check runs the dialog keeps showing the state it opened in.
    EXPECT_EQ(mRig.mManager.GetState(), Checking);
    EXPECT_EQ(Message(), QStringLiteral("Your version 1.2.0 is up-to-date."));
    EXPECT_EQ(Action()->text(), QStringLiteral("Check now"));
    EXPECT_FALSE(Bar()->isVisible());

    ASSERT_TRUE(mRig.WaitForState(UpdateAvailable));
    EXPECT_EQ(Message(), QStringLiteral("A newer version 1.3.0 available."));
    EXPECT_EQ(Action()->text(), QStringLiteral("Download and install"));
    EXPECT_EQ(Cancel()->text(), QStringLiteral("Remind me later"));
    EXPECT_TRUE(Action()->isVisible());
    EXPECT_FALSE(mDialog->HasTrailingSpacer());
}

TEST_F(UpdateDialogTest, ReadyToInstallHandsOffWithoutAClickUnlessDeclinedBefore)
{
    Open();
    ASSERT_TRUE(mRig.WaitForState(UpdateAvailable));
    Action()->click();
    // No events are processed between the click and this line, so no progress can have arrived
    // yet.
    EXPECT_EQ(Bar()->value(), 0);
    // Ready to install, the dialog installs at once: the user is shown the page and the file.
    ASSERT_TRUE(mRig.WaitForState(InstallDeferred));
    EXPECT_EQ(mRig.mHandOff.mCalls, 1);
    EXPECT_EQ(mRig.mHandOff.mPage, QUrl(QStringLiteral("https://example.org/release/1.3")));
    EXPECT_EQ(mRig.mHandOff.mPath, mRig.InstallerPath());
    EXPECT_EQ(Message(), QStringLiteral("Installing update"));
    EXPECT_FALSE(mDialog->IsExitRequested());
    EXPECT_TRUE(mDialog->isVisible());

    // A second dialog: its check finds the installer downloaded (deferred, then ready), so nothing is
    // handed off until the user asks.
    Open();
    ASSERT_TRUE(mRig.WaitForState(ReadyToInstall));
    EXPECT_EQ(mRig.mHandOff.mCalls, 1);
    EXPECT_EQ(Message(), QStringLiteral("Updated version 1.3.0 ready for installation."));
    EXPECT_EQ(Action()->text(), QStringLiteral("Install now"));
    // The installer is already there, so this click hands it off directly; the count rises to 2
    // with no wait in between.
    Action()->click();
    EXPECT_EQ(mRig.mHandOff.mCalls, 2);
    EXPECT_FALSE(mDialog->IsExitRequested());
}

TEST_F(UpdateDialogTest, CancelWhileDownloadingCancelsAndKeepsTheDialogOpen)
{
    // Set before the click that starts the download. A stalled body holds the manager in
    // Downloading, so the checks below cannot be overtaken by a finished transfer.
    mRig.SetInstallerDelivery(LoopbackHttpServer::Delivery::Stall);
    Open();
    ASSERT_TRUE(mRig.WaitForState(UpdateAvailable));
    Action()->click();
    ASSERT_EQ(mRig.mManager.GetState(), Downloading);
    EXPECT_EQ(Message(), QStringLiteral("Downloading update"));
    EXPECT_FALSE(Action()->isVisible());
    EXPECT_TRUE(Bar()->isVisible());
    // The spacer is present while the action button is hidden, and gone again when the button
    // returns.
    EXPECT_TRUE(mDialog->HasTrailingSpacer());

    Cancel()->click();
    // A cancelled download leads back to UpdateAvailable, so the same update is on offer again.
    ASSERT_TRUE(mRig.WaitForState(UpdateAvailable));
    EXPECT_TRUE(mDialog->isVisible());
    EXPECT_EQ(mDialog->result(), 0);
    EXPECT_FALSE(mDialog->HasTrailingSpacer());
    EXPECT_EQ(mRig.mHandOff.mCalls, 0);

    // Anywhere else the cancel button closes the dialog.
    Cancel()->click();
    EXPECT_FALSE(mDialog->isVisible());
    // Rejected is 0, the same value as before the click, so it is the visibility that shows the
    // dialog closed.
    EXPECT_EQ(mDialog->result(), int(QDialog::Rejected));
}

TEST_F(UpdateDialogTest, ProgressReportsMoveTheBarOnlyWhenTheyMakeSense)
{
    Open();
    struct Case
    {
        qint64 mReceived;
        qint64 mTotal;
        int mExpected; // the bar after the report, from 7
    };
    // The bar shows received * 100 / total: 512 of 1024 gives 50. The case of 3 * 2^40 of 4 * 2^40
    // gives 75 and would not fit 32-bit numbers. A total of zero or less, a negative count or more
    // received than the total leaves the bar alone.
    const Case cases[] = {
        { 512, 1024, 50 },
        { 1024, 1024, 100 },
        { 0, 1024, 0 },
        { qint64(3) << 40, qint64(4) << 40, 75 },
        { 0, 0, 7 },
        { 512, 0, 7 },
        { 512, -1, 7 },
        { 2048, 1024, 7 },
        { -1, 1024, 7 },
    };
    for (const Case& c : cases) {
        // 7 is none of the computed results 0, 50, 75 and 100, so a bar left alone can be told
        // from one that was set.
        Bar()->setValue(7);
        // Raised straight on the manager, with no transfer; the next line relies on the dialog
        // handling it at once.
        mRig.mManager.DownloadProgress.Raise(DownloadProgressEventArgs(c.mReceived, c.mTotal));
        EXPECT_EQ(Bar()->value(), c.mExpected) << c.mReceived << " of " << c.mTotal;
    }
}

TEST_F(UpdateDialogTest, ClosedDialogNoLongerFollowsTheManager)
{
    Open();
    // The check begun by Open is still running here, so its change of state comes after the dialog
    // is gone.
    mDialog.reset();
    // Neither event reaches the destroyed dialog (AddressSanitizer would stop here).
    mRig.mManager.DownloadProgress.Raise(DownloadProgressEventArgs(1, 2));
    ASSERT_TRUE(mRig.WaitForState(UpdateAvailable));
}

} // namespace
