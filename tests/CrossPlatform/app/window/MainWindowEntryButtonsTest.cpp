// The main window's answers to the start screen's buttons: the dispatch, and the camera chosen before
// a camera experiment opens.
#include "tests/CrossPlatform/app/window/MainWindowHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"

#include "CrossPlatform/movie/ChooseVideoDialog.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/ZVideoServices.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// The tests tell from this log line whether an open was tried, so the path has to match the one
// passed by OpenWithCamera.
const QString OpenLine = QStringLiteral("MainWindow::DoFileOpen : /experiments/camera.vlm");
// Kept without a camera name: one test appends the chosen name, another checks that no such line
// appears at all.
const QString CameraLine = QStringLiteral("MainWindow::OpenEntryButtonWithCamera : camera");

// A window with one workbook, whose active page supplies the tool palette. The undo stack, the
// asker and the tool manager exist before the window, and TearDown removes the window before any
// of them.
class MainWindowEntryButtonsTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        StartServices();
        PageToolManager::Create();
        mWindow = std::make_unique<MainWindow>();
        mWindow->CreateWorkbook(1);
    }
    void TearDown() override
    {
        Stop();
        PageToolManager::Destroy();
        // Runs after every case, so cameras installed by one test do not reach the next.
        OrvikVideo::ZVideoServices::DestroyInstance();
    }
    // The process-wide enumerator lists these cameras.
    ScriptedDeviceEnumerator& UseCameras(const QStringList& cameras)
    {
        // The reference is taken before the move, which hands the enumerator to the services
        // without changing its address. It holds only as long as the installed services keep the
        // enumerator.
        auto enumerator = std::make_unique<ScriptedDeviceEnumerator>(cameras, QStringList());
        ScriptedDeviceEnumerator& devices = *enumerator;
        OrvikVideo::ZVideoServices::InstallInstance(
            std::make_unique<OrvikVideo::ZVideoServices>(std::move(enumerator), nullptr, nullptr));
        devices.EnumerateDevices(false);
        return devices;
    }
    void OpenWithCamera()
    {
        mWindow->OpenEntryButtonWithCamera(
            QStringLiteral("/experiments/camera.vlm"), EntryButtonID::CameraCapture);
    }
};

} // namespace

TEST_F(MainWindowEntryButtonsTest, TheTemplatesButtonAndUnknownIdsDoNothing)
{
    const int before = ZUndoStack::Instance()->ActiveIndex();
    // The cast sends values such as -1 through the dispatch. Each must leave the undo index and
    // the asker's list of requests as they were.
    for (const int id : { 0, 11, 17, -1 }) {
        SCOPED_TRACE(id);
        LogCapture log;
        mWindow->EntryButtonClicked(EntryButtonID::ENUM(id), QStringLiteral("ignored"));
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);
        EXPECT_TRUE(mAsker->Requests().isEmpty());
    }
    // The manual-entry button sets the page up, as one step.
    mWindow->EntryButtonClicked(EntryButtonID::ManualEntry, QString());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
}

TEST_F(MainWindowEntryButtonsTest, SeveralCamerasAreChosenFromAndACancelledChoiceOpensNothing)
{
    // Given in reverse order, so that the sorting checked below is visible.
    UseCameras({ "Zoom", "Desk" });
    QStringList listed;
    QString title;
    // Runs in place of the user while the dialog is open. Title and list are copied out here and
    // compared after the call has returned.
    mAsker->AnswerDialog(QStringLiteral("ChooseVideoDialog"), [&](QDialog& dialog) {
        // A cast to a reference throws if another kind of dialog arrives, so a wrong dialog cannot
        // pass unnoticed.
        auto& choose = dynamic_cast<ChooseVideoDialog&>(dialog);
        title = choose.windowTitle();
        for (int i = 0; i < choose.GetDeviceList()->count(); ++i)
            listed << choose.GetDeviceList()->item(i)->text();
        return int(QDialog::Rejected);
    });
    {
        LogCapture log;
        OpenWithCamera();
        EXPECT_FALSE(log.Contains(OpenLine));
    }
    EXPECT_EQ(title, ZResourceManager::GetString(10307));
    // Sorted by name.
    EXPECT_EQ(listed, QStringList({ "Desk", "Zoom" }));

    mAsker->AnswerDialog(QStringLiteral("ChooseVideoDialog"), [](QDialog& dialog) {
        auto& choose = dynamic_cast<ChooseVideoDialog&>(dialog);
        // Row 1 of the sorted list is "Zoom", the name expected in the log. Picking the second row
        // tells a real choice from a default to the first.
        choose.GetDeviceList()->item(1)->setSelected(true);
        return int(QDialog::Accepted);
    });
    const int before = ZUndoStack::Instance()->ActiveIndex();
    LogCapture log;
    OpenWithCamera();
    EXPECT_TRUE(log.Contains(OpenLine));
    EXPECT_TRUE(log.Contains(CameraLine + " Zoom"));
    // The camera change of the opened experiment is no step of the user's.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);
    // Checked apart from the index, because recording left switched off would also keep the index
    // unchanged.
    EXPECT_TRUE(ZUndoStack::Instance()->mRecordingEnabled);
}

TEST_F(MainWindowEntryButtonsTest, OneCameraOrNoneOpensTheExperimentWithoutAsking)
{
    for (const QStringList& cameras : { QStringList { "Desk" }, QStringList() }) {
        SCOPED_TRACE(cameras.join(',').toStdString());
        // Each pass installs its own services and starts a new log, so the second pass, with no
        // camera, sees nothing of the first.
        UseCameras(cameras);
        LogCapture log;
        OpenWithCamera();
        EXPECT_TRUE(log.Contains(OpenLine));
        // With nothing to choose from, the experiment opens but no camera line is written, for one
        // camera as for none.
        EXPECT_FALSE(log.Contains(CameraLine));
        EXPECT_TRUE(mAsker->Requests().isEmpty());
    }
}

TEST_F(MainWindowEntryButtonsTest, ADisplayButtonWithNoSensorShowsTheFirstPaletteToolWithoutAnUndoStep)
{
    mWindow->show();
    PageToolPalette* palette = mWindow->GetWorkbook()->GetActivePage()->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    // Closed first, so that the open palette below is the button's work. The hidden tool is
    // asserted as the starting point.
    palette->SetClosed(true, false);
    QWidget* tool = palette->GetToolWidget(0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isHidden());
    // Read after the palette was closed, so a step made by closing it would not count.
    const int before = ZUndoStack::Instance()->ActiveIndex();

    mWindow->OpenEntryButtonExperiment(
        QStringLiteral("/experiments/sensor.vlm"), EntryButtonID::ContinuousSensor);
    EXPECT_FALSE(palette->IsClosed());
    EXPECT_FALSE(tool->isHidden());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);

    // Other buttons leave the palette alone.
    palette->SetClosed(true, false);
    mWindow->OpenEntryButtonExperiment(QStringLiteral("/experiments/manual.vlm"), EntryButtonID::ManualEntry);
    EXPECT_TRUE(palette->IsClosed());
}

TEST_F(MainWindowEntryButtonsTest, AMovieExperimentOpensOnlyWithAMovieChosen)
{
    const QString movieLine = QStringLiteral("MainWindow::DoFileOpen : /experiments/movie.vlm");
    // An empty path stands for a cancelled file question, and the experiment must then stay
    // unopened.
    mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), QString());
    {
        LogCapture log;
        mWindow->OpenEntryButtonMovieFile(QStringLiteral("/experiments/movie.vlm"), EntryButtonID::MovieFile);
        EXPECT_FALSE(log.Contains(movieLine));
    }
    mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), QStringLiteral("/videos/ball.mp4"));
    const int before = ZUndoStack::Instance()->ActiveIndex();
    // A second capture after the first has ended, so the line found here belongs to the second
    // attempt.
    LogCapture log;
    mWindow->OpenEntryButtonMovieFile(QStringLiteral("/experiments/movie.vlm"), EntryButtonID::MovieFile);
    EXPECT_TRUE(log.Contains(movieLine));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);
    // As with the camera, the movie put into the opened experiment leaves no step, and recording
    // has to be on again.
    EXPECT_TRUE(ZUndoStack::Instance()->mRecordingEnabled);
    // The remote-logging slot answers its own id only, by opening the set-up dialog.
    RemoteDataController& remote = mWindow->GetRemoteDataController();
    mWindow->DoEntryButtonRemoteLogging(EntryButtonID::ContinuousSensor);
    EXPECT_EQ(remote.GetSetupDialog(), nullptr);
    mWindow->DoEntryButtonRemoteLogging(EntryButtonID::RemoteLogging);
    ASSERT_NE(remote.GetSetupDialog(), nullptr);
    EXPECT_TRUE(remote.GetSetupDialog()->isVisible());
    // Rejecting makes the controller answer null, so the dialog is fetched anew for each check and
    // no pointer to it is kept.
    remote.GetSetupDialog()->reject();
    EXPECT_EQ(remote.GetSetupDialog(), nullptr);
}
