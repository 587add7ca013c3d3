/*
 * Drives the code tool's window through a real main window and checks its message line, its
 * buttons, its behaviour without a web engine and its closing. The fixture builds the services,
 * the page tools and the main window in that order, then looks up the dialog that came with them.
 * Tests reach the dialog from three sides: the main window's action opens it, the active
 * experiment settings change its buttons, and the tool's warningMessage signal changes its
 * message. Environment variables belong to the whole process, so the test that alters them puts
 * them back.
 */
#include "tests/CrossPlatform/app/window/MainWindowHarness.h"
#include "tests/CrossPlatform/codetool/web/WebEngineTestSetup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "CrossPlatform/codetool/SenseAndControlDialog.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QUndoCommand>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The main window with its code tool's window, on a one-page workbook.
class SenseAndControlDialogTest : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gWebEnginePrepared);
        StartServices();
        PageToolManager::Create();
        mWindow = std::make_unique<MainWindow>();
        mWindow->CreateWorkbook(1);
        // The dialog has no parent, so a child search starting at the main window would miss it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<SenseAndControlDialog*>(widget))
                mDialog = dialog;
        }
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown, which
        // therefore checks the settings for null.
        ASSERT_NE(mDialog, nullptr);
    }
    void TearDown() override
    {
        // Tests leave other recording modes behind, 3 for example; the mode goes back to 0 while
        // the settings can still be reached, ahead of Stop().
        if (ExperimentControls::IExperimentSettings* settings = ActiveSettings())
            settings->SetRecordingMode(0);
        Stop();
        PageToolManager::Destroy();
    }
    // Null when there is no controller or no active settings, so callers check the result before
    // using it.
    static ExperimentControls::IExperimentSettings* ActiveSettings()
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        return control != nullptr ? control->GetActiveSettings() : nullptr;
    }
    // Triggers the action instead of calling show(), so the wiring from the main window to the
    // dialog is tested too.
    void ShowFromTheMainWindow() { mWindow->GetSenseAndControlAction()->trigger(); }

    SenseAndControlDialog* mDialog = nullptr;
};

} // namespace

TEST_F(SenseAndControlDialogTest, TheWindowIsMadeHiddenWithItsTitleFlagsSizeAndNoWebEngine)
{
    EXPECT_EQ(mDialog->windowTitle(), ZResourceManager::GetString(SenseAndControlDialog::TitleText));
    // Two empty strings would pass the comparison above.
    EXPECT_FALSE(mDialog->windowTitle().isEmpty());
    // Qt adds the system menu to every window with title bar buttons.
    EXPECT_EQ(int(mDialog->windowFlags() & ~Qt::WindowSystemMenuHint), 167825409);
    EXPECT_EQ(mDialog->size(), QSize(1024, 768));
    EXPECT_FALSE(mDialog->isVisible());
    EXPECT_EQ(mDialog->parent(), nullptr);
    EXPECT_EQ(mDialog->GetMessageLabel()->objectName(), "IndentedDisabledToolLabel");
    EXPECT_TRUE(mDialog->GetMessageLabel()->wordWrap());
    EXPECT_EQ(mDialog->GetToolBarFrame()->objectName(), "PaletteToolBarFrame");
    for (ZToolButton* button : { mDialog->GetRecordButton(), mDialog->GetKeepButton() })
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The main window started no web engine.
    EXPECT_EQ(mDialog->GetPageHost(), nullptr);
    // Catches a view that exists as a child but is not reported as the page host.
    EXPECT_TRUE(mDialog->findChildren<QWebEngineView*>().isEmpty());
}

// The signal goes out before the first show, so the dialog has to hold on to the text until it
// opens.
TEST_F(SenseAndControlDialogTest, AWarningWhileHiddenIsShownAsPlainTextWhenTheWindowOpens)
{
    SenseAndControlTool* tool = PageToolManager::Instance()->GetSenseAndControlTool();
    emit tool->warningMessage(QStringLiteral("<b>Sensor</b> not found"));
    ShowFromTheMainWindow();
    ASSERT_TRUE(mDialog->isVisible());
    EXPECT_EQ(mDialog->GetMessageLabel()->text(), "<b>Sensor</b> not found");
    // text() returns the raw string in any format. QLabel's default, AutoText, would draw the tags
    // as bold type, so this check is the one that proves they appear literally.
    EXPECT_EQ(mDialog->GetMessageLabel()->textFormat(), Qt::PlainText);
    mDialog->close();
}

TEST_F(SenseAndControlDialogTest, TheButtonsCarryRecordAndKeepSampleAndKeepShowsOnlyInManualSampling)
{
    ExperimentControls::IExperimentSettings* settings = ActiveSettings();
    ASSERT_NE(settings, nullptr);
    PageControlBar* bar
        = mWindow->GetWorkbook()->GetPage(mWindow->GetWorkbook()->currentIndex())->GetControlBar();
    ASSERT_NE(bar, nullptr);
    for (int mode : { 0, 1, 2, 3 }) {
        settings->SetRecordingMode(mode);
        // The dialog stays hidden in this test, so the update is called by hand.
        mDialog->UpdateToolBar();
        // isHidden() and not isVisible(): a child of a hidden window is never visible, whatever
        // was asked of the button itself.
        EXPECT_EQ(mDialog->GetKeepButton()->isHidden(), mode != SenseAndControlDialog::ManualSamplingMode)
            << mode;
    }
    // Pointer equality: the buttons carry the current page's own actions, not copies, so state and
    // triggering are shared with the control bar.
    EXPECT_EQ(mDialog->GetRecordButton()->defaultAction(), bar->GetViewModelAction(5));
    EXPECT_EQ(mDialog->GetKeepButton()->defaultAction(), bar->GetViewModelAction(12));
    // Rules out the comparison above passing with null on both sides.
    EXPECT_NE(mDialog->GetRecordButton()->defaultAction(), nullptr);
}

TEST_F(SenseAndControlDialogTest, WhileShownTheButtonsFollowTheSamplingAndToolModes)
{
    ExperimentControls::IExperimentSettings* settings = ActiveSettings();
    ASSERT_NE(settings, nullptr);
    ShowFromTheMainWindow();
    ASSERT_TRUE(mDialog->isVisible());
    // No UpdateToolBar() call here, so the change of settings itself has to reach the open dialog.
    // Mode 2 comes twice, entered once from the starting mode and once from mode 1.
    for (int mode : { 2, 0, 1, 2, 3 }) {
        settings->SetRecordingMode(mode);
        EXPECT_EQ(mDialog->GetKeepButton()->isHidden(), mode != SenseAndControlDialog::ManualSamplingMode)
            << mode;
    }
    settings->SetRecordingMode(0);
    EXPECT_FALSE(mDialog->GetRecordButton()->isHidden());
    settings->SetToolMode(ExperimentControls::PlaybackTool);
    EXPECT_TRUE(mDialog->GetRecordButton()->isHidden());
    settings->SetToolMode(ExperimentControls::Record);
    EXPECT_FALSE(mDialog->GetRecordButton()->isHidden());
    mDialog->close();
}

TEST_F(SenseAndControlDialogTest, OffscreenTheWindowOpensWithoutItsPage)
{
    // Created ahead of the first opening, so it spans both openings; the count of 1 further down
    // means the second one does not log the reason again.
    LogCapture log;
    ShowFromTheMainWindow();
    mDialog->close();
    ShowFromTheMainWindow();
    EXPECT_TRUE(mDialog->isVisible());
    EXPECT_EQ(mDialog->GetPageHost(), nullptr);
    EXPECT_TRUE(mDialog->findChildren<QWebEngineView*>().isEmpty());
    const QString reason = ZResourceManager::GetString(QtWebEngineWrapper::NoDisplayText);
    EXPECT_EQ(log.Count(reason), 1);
    // The message line says why, and says it again when the tool's own message goes.
    EXPECT_EQ(mDialog->GetMessageLabel()->text(), reason);
    SenseAndControlTool* tool = PageToolManager::Instance()->GetSenseAndControlTool();
    emit tool->warningMessage(QStringLiteral("Recording"));
    EXPECT_EQ(mDialog->GetMessageLabel()->text(), "Recording");
    emit tool->warningMessage(QString());
    EXPECT_EQ(mDialog->GetMessageLabel()->text(), reason);
    mDialog->close();
}

// Each reason the engine cannot start, by the environment it would start in.
TEST_F(SenseAndControlDialogTest, TheEngineIsStartedOnlyWhereItCanStartAndAsRootWithoutItsSandbox)
{
    // Both variables are read by the code under test and changed below, so their values are saved
    // first.
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray helper = qgetenv("QTWEBENGINEPROCESS_PATH");
    // Offscreen there is nothing to draw on, whatever else holds.
    EXPECT_EQ(QtWebEngineWrapper::ReasonWithoutEngine(QStringLiteral("offscreen")),
        QtWebEngineWrapper::NoDisplayText);
    const QString x11 = QStringLiteral("xcb");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // The outcome depends on the user running the tests. Root is refused with SandboxText until
    // PrepareEngine() sets the variable to 1; for another user PrepareEngine() leaves it unset.
    if (geteuid() == 0) {
        EXPECT_EQ(QtWebEngineWrapper::ReasonWithoutEngine(x11), QtWebEngineWrapper::SandboxText);
        QtWebEngineWrapper::PrepareEngine();
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    } else {
        QtWebEngineWrapper::PrepareEngine();
        EXPECT_TRUE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty());
    }
    // Zero stands for no obstacle, and both branches above must arrive at it.
    EXPECT_EQ(QtWebEngineWrapper::ReasonWithoutEngine(x11), 0);
    // With the sandbox question settled, a helper path that leads nowhere is the one thing left to
    // refuse.
    qputenv("QTWEBENGINEPROCESS_PATH", "/nonexistent/QtWebEngineProcess");
    EXPECT_EQ(QtWebEngineWrapper::ReasonWithoutEngine(x11), QtWebEngineWrapper::NoHelperText);
    // qgetenv() gives an empty array for an unset variable, so that case is restored by unsetting,
    // not by storing an empty value.
    if (helper.isEmpty())
        qunsetenv("QTWEBENGINEPROCESS_PATH");
    else
        qputenv("QTWEBENGINEPROCESS_PATH", helper);
    // PrepareWebEngine() gave this variable a value before main, so writing the saved value back
    // is enough.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
}

TEST_F(SenseAndControlDialogTest, ShowingItWhileMinimizedRestoresIt)
{
    ShowFromTheMainWindow();
    mDialog->showMinimized();
    ASSERT_TRUE(mDialog->isMinimized());
    ShowFromTheMainWindow();
    // Qt counts a minimized window as visible, so isVisible() alone would not show that it was
    // restored.
    EXPECT_FALSE(mDialog->isMinimized());
    EXPECT_TRUE(mDialog->isVisible());
    mDialog->close();
    EXPECT_FALSE(mDialog->isVisible());
}

namespace {

// File > Exit as a person chooses it: a click on the menu bar's File, then on Exit in its menu.
void ChooseFileExit(MainWindow& window)
{
    auto* exit = window.findChild<QAction*>(QStringLiteral("mActionExit"));
    // An ASSERT in a helper returns from the helper alone; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NE(exit, nullptr);
    QMenuBar* bar = window.menuBar();
    QAction* file = nullptr;
    // The File menu is recognised by holding the exit action, so its translated title does not
    // matter.
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr && action->menu()->actions().contains(exit))
            file = action;
    }
    ASSERT_NE(file, nullptr);
    // An action is not a widget and cannot be clicked, so the click goes to the menu bar at the
    // place where it draws the action.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
    QMenu* menu = file->menu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(exit).center());
}

// The shown windows whose closing Qt waits for before it ends the program's loop.
QStringList WindowsKeepingTheProgram()
{
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Popups and dialogs with a parent do not hold the program open, nor do windows without
        // WA_QuitOnClose. Class names are collected so that a failure tells which window remained.
        if (widget->isVisible() && widget->parentWidget() == nullptr
            && widget->testAttribute(Qt::WA_QuitOnClose))
            names << QString::fromLatin1(widget->metaObject()->className());
    }
    return names;
}

} // namespace

TEST_F(SenseAndControlDialogTest, FileExitEndsTheProgramWithTheCodeToolsWindowOpen)
{
    mWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    ShowFromTheMainWindow();
    ASSERT_TRUE(mDialog->isVisible());
    // An unsaved change: Exit asks as usual, and Cancel keeps everything open.
    ZUndoStack::Instance()->Push(new QUndoCommand(QStringLiteral("change")));
    // The answer is scripted before Exit is chosen, because the question comes up while the exit
    // is being handled.
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Cancel);
    ASSERT_NO_FATAL_FAILURE(ChooseFileExit(*mWindow));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mAsker->Requests().size() == 1; }, 2000));
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_TRUE(mDialog->isVisible());
    // The main window and the dialog both count, so a dialog left open after Exit would keep the
    // loop running.
    EXPECT_EQ(WindowsKeepingTheProgram().size(), 2);

    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    ASSERT_NO_FATAL_FAILURE(ChooseFileExit(*mWindow));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mWindow->isVisible(); }, 2000));
    EXPECT_FALSE(mDialog->isVisible());
    // No window is left that keeps the program running (Qt quits its loop when the last goes).
    EXPECT_EQ(WindowsKeepingTheProgram(), QStringList());
}
