#pragma once
#include "tests/CrossPlatform/app/object/AppUnderTest.h"
#include "tests/CrossPlatform/app/road/RoadInput.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/manager/OrvikHardware.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

// The program as a teacher meets it: the application object started as the program starts it, in the
// test's own profile, its hub on the simulated buses, every modal question answered by the script,
// and a copy of the shipped sample experiment to open.
class RoadFixture : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mFolder.isValid());
        Namespaces::ZNamespaceFactory::Install(nullptr);
        mApp = std::make_unique<AppUnderTest>(Arguments());
        BeforeStartUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        CreateHardware();
        mAsker = std::make_unique<ScriptedAsker>();
        mApp->StartUp();
        ASSERT_NE(Window(), nullptr);
        // A copy, so that nothing the program does to an open file can reach the shipped one.
        mSample = mFolder.filePath(QStringLiteral("Sample.vlm"));
        ASSERT_TRUE(QFile::copy(
            qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Experiments/Sample.vlm"),
            mSample));
    }
    void TearDown() override
    {
        // A press never let go turns the next case's first press into a move.
        EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton) << "a press of the case was never let go";
        mAsker.reset();
        mApp.reset();
        HardwareFixture::TearDown();
    }

    // The control bar's Record Data / Stop button (its own button id, not the view model's action id).
    static constexpr int RecordButton = 1;

    // The program's command line after its name.
    virtual QStringList Arguments() const { return {}; }
    // Runs once the application object exists and before it starts.
    virtual void BeforeStartUp() { }

    MainWindow* Window() const { return (*mApp)->GetMainWindow(); }
    Workbook& Pages() const { return *Window()->GetWorkbook(); }
    WorkbookPage* CurrentPage() const { return Pages().GetPage(Pages().currentIndex()); }

    // A main-window action by its name, as the menus and tool bars hold it.
    QAction* Action(const char* name) const
    {
        auto* action = Window()->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // File > Open as a person does it: the shown window's File menu opened by a click on its title and
    // the entry clicked at its place, the file chosen in the open dialog.
    void OpenThroughTheFileMenu(const QString& path) { OpenByClicksInTheFileMenu(path); }
    void OpenByClicksInTheFileMenu(const QString& path)
    {
        Window()->show();
        mAsker->AnswerFile(QStringLiteral("OpenExperiment"), path);
        if (QAction* open = Action("mActionOpenExperiment"))
            ChooseMenuEntry(*Window(), open);
    }
    // File > Save As by clicks in the File menu, the name chosen in the save dialog.
    void SaveAsThroughTheFileMenu(const QString& path)
    {
        Window()->show();
        mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), path);
        if (QAction* saveAs = Action("mActionSaveAs"))
            ChooseMenuEntry(*Window(), saveAs);
    }
    // File > Save As under the name in the test's folder, File > New, and File > Open of the saved
    // file, each by clicks in the File menu; the saved file's path.
    QString SaveAsThenOpenAgain(const QString& name)
    {
        const QString saved = mFolder.filePath(name);
        SaveAsThroughTheFileMenu(saved);
        EXPECT_TRUE(QFile::exists(saved)) << "nothing was saved as " << name.toStdString();
        NewThroughTheFileMenu();
        OpenThroughTheFileMenu(saved);
        return saved;
    }
    // Ctrl+S on the window: a new experiment asks where to save it.
    void SaveByKeys(const QString& path)
    {
        mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), path);
        // The keys go to the window in front: after a dialog, the main window is brought back first.
        Window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window())) << "the main window is not in front";
        QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    }
    // The program ended and started again in the same profile: a new application object and a new hub,
    // which finds the hardware still on the buses as it finds it at any start.
    void QuitAndStartAgain()
    {
        mAsker.reset();
        mApp.reset();
        OrvikHardware::Destroy();
        Namespaces::ZNamespaceFactory::Install(nullptr);
        mApp = std::make_unique<AppUnderTest>(Arguments());
        CreateHardware();
        mAsker = std::make_unique<ScriptedAsker>();
        mApp->StartUp();
        ASSERT_NE(Window(), nullptr);
    }
    // File > New by clicks in the File menu.
    void NewThroughTheFileMenu()
    {
        Window()->show();
        if (QAction* fresh = Action("mActionNewExperiment"))
            ChooseMenuEntry(*Window(), fresh);
    }
    // The main window's tool-bar button of the action, clicked at its place; false (and a failure) when
    // no shown, enabled button carries it.
    bool ClickToolBarButtonOf(QAction* action)
    {
        Window()->show();
        for (QToolButton* button : Window()->findChildren<QToolButton*>()) {
            if (button->defaultAction() != action || !button->isVisible())
                continue;
            if (!QTest::qWaitFor([button] { return !button->visibleRegion().isEmpty(); }, 2000))
                break;
            EXPECT_TRUE(button->isEnabled()) << "the button is greyed: " << action->text().toStdString();
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            QCoreApplication::processEvents();
            return button->isEnabled();
        }
        ADD_FAILURE() << "no tool-bar button shows " << (action ? action->text().toStdString() : "nothing");
        return false;
    }
    // A page shown as a person shows it: a click on its tab, which must be on screen.
    void ClickPageTab(int index)
    {
        Window()->show();
        WorkBookTabBar* tabs = Pages().GetTabBar();
        ASSERT_NE(tabs, nullptr);
        ASSERT_LT(index, tabs->count()) << "no tab for page " << index + 1;
        const QRect tab = tabs->tabRect(index);
        ASSERT_TRUE(tabs->rect().contains(tab.center()))
            << "the tab of page " << index + 1 << " is not shown";
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tab.center());
        QCoreApplication::processEvents();
        ASSERT_EQ(Pages().currentIndex(), index) << "the tab's click did not show page " << index + 1;
    }
    // Edit > Undo as a person does it most: Ctrl+Z with the page's view in the focus.
    void UndoByTheKeyboard() { PressShortcut(QKeySequence::Undo); }
    void RedoByTheKeyboard() { PressShortcut(QKeySequence::Redo); }
    void PressShortcut(QKeySequence::StandardKey key)
    {
        Window()->show();
        Window()->activateWindow();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Window();
        const QKeySequence sequence(key);
        ASSERT_FALSE(sequence.isEmpty());
        const int code = sequence[0];
        QTest::keyClick(target, Qt::Key(code & ~Qt::KeyboardModifierMask),
            Qt::KeyboardModifiers(code & Qt::KeyboardModifierMask));
        QCoreApplication::processEvents();
    }
    // The main window as a person sees it now, as NAME.png in the folder VELMARIN_SCREENSHOT_DIR names
    // (nothing is written without it).
    void SaveScreenshot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            EXPECT_TRUE(Window()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
                << name.toStdString();
    }
    // The experiment's measurement of that long name, or null.
    static ZDataMeasurement* MeasurementNamed(const QString& name)
    {
        QList<ZData::IDataSource*> sources;
        ZDataRepository::Instance()->ListDataSources(sources);
        for (ZData::IDataSource* source : sources) {
            auto* measurement = dynamic_cast<ZDataMeasurement*>(source);
            if (measurement && measurement->GetLongName() == name)
                return measurement;
        }
        return nullptr;
    }

    QTemporaryDir mFolder;
    QString mSample;
    std::unique_ptr<AppUnderTest> mApp;
    std::unique_ptr<ScriptedAsker> mAsker;
};
