/*
 * Checks the page tool manager as the one holder of the tools that pages share: they are made
 * once, lent to the palette of the shown page, opened and closed by tool index, and saved to and
 * loaded from one XML section. The first test runs with a bare manager; the others use a workbook
 * with an active page, whose palette has already asked for its tools. Calls that act on a palette
 * go from the manager to the active page, and undoable ones end up on the shared undo stack.
 * Closing a tool takes a slide, so the tests wait before they expect it hidden.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/outputs/DigitalOutputTool.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/sensortools/GeigerCounterTool.h"
#include "CrossPlatform/sensortools/MeltTempTool.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/calibration/CalibrationWizardDriver.h"

#include <QAction>
#include <QDomDocument>
#include <QLabel>
#include <QStateMachine>
#include <QTest>
#include <QToolButton>

#include <memory>

TEST(PageToolManagerTools, TheDigitalTimerToolIsMadeOnFirstUseAndSharedUntilTheManagerGoes)
{
    // No workbook stands behind this manager, so the timer tool has to come into being without a
    // page or a palette.
    PageToolManager::Create();
    PageToolManager* manager = PageToolManager::Instance();
    ASSERT_NE(manager, nullptr);
    DigitalTimerTool* tool = manager->GetDigitalTimerTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(manager->GetDigitalTimerTool(), tool);
    ASSERT_NE(tool->GetWizard(), nullptr);
    EXPECT_EQ(tool->GetWizard()->parent(), tool);
    // A null sensor has to be survived; nothing is asserted beyond that.
    tool->OnSensorAdded(nullptr);
    // Starts as false, so the true expected below proves that the call wrote it even though it
    // answered false.
    bool usable = false;
    EXPECT_FALSE(tool->SwapTimerForRemovedInputs({}, {}, true, usable)) << "no timer rests on nothing";
    EXPECT_TRUE(usable);
    PageToolManager::Destroy();
    EXPECT_EQ(PageToolManager::Instance(), nullptr);
}

namespace {

// A tool index as the manager takes it. For the calculator it equals the button's position in the
// palette, which does not hold for all tools.
constexpr int CalculatorIndex = 3;

class PageToolManagerTest : public WorkbookTest
{
protected:
    // The palette's state machine starts from the event loop once the page shows.
    void SetUp() override
    {
        // The base makes the workbook and its page, and Palette() needs both.
        WorkbookTest::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Palette().GetStateMachine()->isRunning(); }, 2000));
    }
    // A closing tool area hides its tools when its slide has ended.
    static bool ClosesWithinTheSlide(QWidget* tool)
    {
        // A hidden check right after the closing call would come too early, as the slide needs the
        // event loop, which the wait runs.
        return QTest::qWaitFor([tool] { return tool->isHidden(); }, 2000);
    }
    // Still usable after a test has dropped its workbook, unlike Page() and Palette(), which go
    // through the active page.
    PageToolManager& Manager() { return *PageToolManager::Instance(); }
    WorkbookPage& Page() { return *Book().GetActivePage(); }
    PageToolPalette& Palette() { return *Page().GetToolPalette(); }
    QString UndoText()
    {
        // The action is made without a parent, so the pointer here owns it and deletes it after
        // its text was read.
        std::unique_ptr<QAction> undo(ZUndoStack::Instance()->CreateUndoAction(nullptr, QString()));
        return undo ? undo->text() : QString();
    }
};

TEST_F(PageToolManagerTest, ThePaletteOfThePageHoldsTheSharedToolsMadeOnce)
{
    // The page's palette asked for every tool it shows; the code tool is no palette tool.
    QWidget* tools[] = { Manager().GetHardwareSetupTool(), Manager().GetCalibrationTool(),
        Manager().GetCalculatorTool(), Manager().GetDigitalTimerTool(), Manager().GetDigitalOutputTool(),
        Manager().GetMeltTempTool(), Manager().GetGeigerCounterTool() };
    for (QWidget* tool : tools) {
        ASSERT_NE(tool, nullptr);
        const QWidget* parent = tool->parentWidget();
        // The frame's name tells that the palette took the tool into its tool area; a tool without
        // a parent gives an empty name and fails.
        EXPECT_EQ(parent ? parent->objectName() : QString(), QStringLiteral("InternalAnimationFrame"))
            << tool->objectName().toStdString();
    }
    // Entry 2 of the array is the calculator; asking again must not make another.
    EXPECT_EQ(Manager().GetCalculatorTool(), tools[2]);
    SenseAndControlTool* code = Manager().GetSenseAndControlTool();
    ASSERT_NE(code, nullptr);
    // No palette takes the code tool in, so it stays without a parent.
    EXPECT_EQ(code->parent(), nullptr);
    EXPECT_EQ(Manager().GetSenseAndControlTool(), code);
    ExperimentDataView* view = Manager().GetExperimentDataView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Manager().GetExperimentDataView(), view);
    ASSERT_NE(view->parentWidget(), nullptr);
    EXPECT_EQ(view->parentWidget()->objectName(), QStringLiteral("InternalAnimationFrame"));
    CalibrationDisplayContainer* container = Manager().GetCalibrationDisplayContainer();
    ASSERT_NE(container, nullptr);
    // The display container lies on the page itself and not in the palette's tool area.
    EXPECT_EQ(container->parentWidget(), &Page());
    EXPECT_EQ(Manager().GetCalibrationDisplayContainer(), container);
}

TEST_F(PageToolManagerTest, OpeningTheCalculatorOnAHiddenButtonIsOneUndoStep)
{
    Palette().SetToolButtonVisible(CalculatorIndex, false, false);
    CalculatorTool* calculator = Manager().GetCalculatorTool();
    ASSERT_TRUE(calculator->isHidden());
    // Read after the button was hidden, so the difference below counts the opening alone.
    const int before = ZUndoStack::Instance()->ActiveIndex();

    // The button is hidden, so this call has two things to do, show the button and open the tool,
    // and the index may still rise by one only.
    ASSERT_TRUE(Manager().OpenTool(CalculatorIndex, QUuid(), true, true));
    EXPECT_TRUE(Palette().IsToolButtonShown(CalculatorIndex));
    EXPECT_FALSE(calculator->isHidden());
    EXPECT_TRUE(Palette().isAncestorOf(calculator));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    // The end of the text is compared, so words that the undo action puts before the step's own
    // text do not matter.
    EXPECT_TRUE(UndoText().endsWith(ZResourceManager::GetString(13169))) << UndoText().toStdString();

    Undo();
    EXPECT_FALSE(Palette().IsToolButtonShown(CalculatorIndex));
    // The button is gone at once after the undo, but the tool stays until its slide has ended. The
    // redo below must come after that, or the tool would be found shown merely because it had not
    // closed yet.
    EXPECT_TRUE(ClosesWithinTheSlide(calculator));
    Redo();
    EXPECT_TRUE(Palette().IsToolButtonShown(CalculatorIndex));
    EXPECT_FALSE(calculator->isHidden());
}

TEST_F(PageToolManagerTest, OpeningAnOpenToolChangesNothingButAnswersTrue)
{
    ASSERT_TRUE(Manager().OpenTool(CalculatorIndex, QUuid(), true, false));
    CalculatorTool* calculator = Manager().GetCalculatorTool();
    ASSERT_FALSE(calculator->isHidden());
    // The id differs from the first call's, and still the open tool is neither toggled shut nor
    // refused.
    EXPECT_TRUE(Manager().OpenTool(CalculatorIndex, QUuid::createUuid(), true, false));
    EXPECT_FALSE(calculator->isHidden());
    // Already closed: no toggle, still true.
    EXPECT_TRUE(Manager().OpenTool(0, QUuid(), false, false));
    // A toggle in place of a set would have opened the set-up tool here.
    EXPECT_TRUE(Manager().GetHardwareSetupTool()->isHidden());
}

TEST_F(PageToolManagerTest, ToolIndexesWithoutAToolAnswerFalse)
{
    // 11 is a gap within the range of indexes, 16 lies past the last tool and -1 before the first.
    // All must be refused without reaching for a widget.
    for (int index : { 11, 16, -1 }) {
        EXPECT_FALSE(Manager().OpenTool(index, QUuid(), true, false)) << index;
        EXPECT_FALSE(Manager().ShowToolWidget(index, false)) << index;
    }
    // Index 6 opens the curve-fit editor.
    EXPECT_TRUE(Manager().OpenTool(6, QUuid(), true, false));
    // Asserted before the wait, because the lambda uses the pointer unchecked.
    ASSERT_NE(Palette().GetCurveFitEditorWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Palette().GetCurveFitEditorWidget()->isVisible(); }, 2000));
    // The adopted tools only while the palette is shown.
    Palette().hide();
    // A hidden palette gives the shared tools back, so index 2, the calibration tool, finds
    // nothing to open until the palette is shown again.
    EXPECT_FALSE(Manager().OpenTool(2, QUuid(), true, false));
    Palette().show();
    EXPECT_TRUE(Manager().OpenTool(2, QUuid(), true, false));
}

TEST_F(PageToolManagerTest, ShowToolWidgetTogglesAndReopensAClosedPaletteInTheSameStep)
{
    // The same call opens and closes: the first one finds the calculator closed, the second finds
    // it open.
    ASSERT_TRUE(Manager().ShowToolWidget(CalculatorIndex, false));
    EXPECT_FALSE(Manager().GetCalculatorTool()->isHidden());
    ASSERT_TRUE(Manager().ShowToolWidget(CalculatorIndex, false));
    EXPECT_TRUE(ClosesWithinTheSlide(Manager().GetCalculatorTool()));

    // Starts from a closed palette with a closed tool, so that the call below has both to open.
    Palette().SetClosed(true, false);
    ASSERT_TRUE(Palette().isHidden());
    // Taken after the closing, so the step expected below is that of ShowToolWidget.
    const int before = ZUndoStack::Instance()->ActiveIndex();
    ASSERT_TRUE(Manager().ShowToolWidget(CalculatorIndex, true));
    EXPECT_FALSE(Palette().IsClosed());
    EXPECT_FALSE(Manager().GetCalculatorTool()->isHidden());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    // One undo has to take back both parts, the tool and the reopened palette; two steps would
    // leave the palette open here.
    Undo();
    EXPECT_TRUE(Palette().IsClosed());
    EXPECT_TRUE(ClosesWithinTheSlide(Manager().GetCalculatorTool()));
}

TEST_F(PageToolManagerTest, PaletteOperationsAnswerOnTheActivePageOnly)
{
    CalculatorTool* calculator = Manager().GetCalculatorTool();
    // The calculator is hidden already, and setting the state it has is still answered with true.
    EXPECT_TRUE(Manager().SetToolWidgetVisible(calculator, false, false));
    EXPECT_TRUE(Manager().SetToolWidgetVisible(calculator, true, false));
    EXPECT_FALSE(calculator->isHidden());
    EXPECT_TRUE(Manager().IsActiveToolPalette(&Palette()));
    // Another widget of the same page is no palette, so the answer depends on identity and not on
    // the page.
    EXPECT_FALSE(Manager().IsActiveToolPalette(Page().GetControlBar()));
    // The answer is no sign of failure: the palette is pinned after the call, as the next check
    // shows.
    EXPECT_FALSE(Manager().SetToolPalettePinned(true, false));
    EXPECT_TRUE(Palette().GetPinnedToolPalette());
    EXPECT_EQ(Manager().GetRecordingAction(false), Page().GetControlBar()->GetViewModelAction(5));
    EXPECT_EQ(Manager().GetRecordingAction(true), Page().GetControlBar()->GetViewModelAction(12));

    // From here on there is no active page. Page() and Palette() would dereference null, so the
    // rest goes through the manager and the kept calculator pointer.
    mWorkbook.reset();
    EXPECT_EQ(Manager().GetWorkbook(), nullptr);
    EXPECT_FALSE(Manager().OpenTool(CalculatorIndex, QUuid(), true, true));
    EXPECT_FALSE(Manager().ShowToolWidget(CalculatorIndex, true));
    // The exception among these calls: hiding a tool is answered with true even without a page,
    // while opening and toggling are refused.
    EXPECT_TRUE(Manager().SetToolWidgetVisible(calculator, false, true));
    EXPECT_FALSE(Manager().ShowToolPaletteItems({ QStringLiteral("Calculator") }, true, true));
    EXPECT_FALSE(Manager().IsActiveToolPalette(nullptr));
    EXPECT_EQ(Manager().GetRecordingAction(false), nullptr);
    EXPECT_EQ(Manager().GetCalibrationDisplayContainer(), nullptr);
    EXPECT_FALSE(Manager().AttachCalibrationToolToActivePage(true));
    // An empty rectangle is the answer for no container and no page.
    EXPECT_TRUE(Manager().GetCalibrationDisplayRect(nullptr).isEmpty());
}

TEST_F(PageToolManagerTest, TheCodeToolTellsWhetherItHasBlocks)
{
    // The tool exists already, as it came with the page, so false speaks of its flag and not of a
    // missing tool.
    EXPECT_FALSE(Manager().CodeToolHasBlocks());
    SenseAndControlTool* code = Manager().GetSenseAndControlTool();
    code->SetHasBlocks(true);
    EXPECT_TRUE(Manager().CodeToolHasBlocks());
    // Closing the experiment leaves the flag to the page, which tells when its blocks went.
    Manager().ResetTools();
    EXPECT_TRUE(Manager().CodeToolHasBlocks());
    code->SetHasBlocks(false);
    EXPECT_FALSE(Manager().CodeToolHasBlocks());
}

TEST_F(PageToolManagerTest, TheCodeToolForgetsAClosedExperimentAndRefreshesForANewOrOpenedOne)
{
    SenseAndControlTool* code = Manager().GetSenseAndControlTool();
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<PageToolManager><SenseAndControl><Sprites><Sprite Name='s' Id='1'/></Sprites></SenseAndControl>"
        "</PageToolManager>")));
    QDomElement section = document.documentElement();
    code->Load(section);
    // Makes sure the sprite was really read; otherwise the empty list after the reset would prove
    // nothing.
    ASSERT_EQ(code->GetSprites().size(), 1);
    Manager().ResetTools();
    EXPECT_TRUE(code->GetSprites().isEmpty());

    // The flag is static and so shared by the whole process. It is raised before each
    // notification, so that each has to lower it by itself, and it is left lowered for the tests
    // that follow.
    LuaThread::SetIgnoreHardwareErrors(true);
    Manager().NotifyExperimentReplaced();
    EXPECT_FALSE(LuaThread::sIgnoreHardwareErrors);
    LuaThread::SetIgnoreHardwareErrors(true);
    Manager().NotifyExperimentOpened();
    EXPECT_FALSE(LuaThread::sIgnoreHardwareErrors);
}

// The sections of the tools as the manager writes them: each child's name, in order.
QStringList SectionChildren(PageToolManager& manager)
{
    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("PageToolManager"));
    document.appendChild(section);
    manager.Save(section);
    QStringList names;
    // A child with an N attribute is listed with its value, such as "GMCounter=g". The expected
    // lists hold bare names, so an N that was loaded must not come back when the tools are saved.
    for (QDomElement child = section.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName() + (child.hasAttribute("N") ? "=" + child.attribute("N") : QString());
    return names;
}

// The data tool's six page elements, which it writes first, followed by the other tools' sections.
QStringList WithDataPages(const QStringList& tools)
{
    // Six names in front of those given: a list of four tools makes ten expected children.
    return QStringList({ "SensorPage", "CalculationPage", "UserEnteredDataPage", "VideoPage", "HistogramPage",
               "SenseAndControlViewPage" })
        + tools;
}

void LoadSection(PageToolManager& manager, const QString& text)
{
    QDomDocument document;
    // A failed ASSERT leaves this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(document.setContent(text));
    QDomElement section = document.documentElement();
    // The document dies when this function returns, while the tools live on and are saved later.
    manager.Load(section);
}

TEST_F(PageToolManagerTest, TheSectionListsTheExistingToolsInTheFixedOrder)
{
    // The page's palette made its tools in its own order, the data tool among them; the code tool came
    // with the page.
    EXPECT_EQ(SectionChildren(Manager()),
        WithDataPages({ "Calculator", "SenseAndControl", "MeltTemp", "GMCounter" }));

    // The tool exists from here on at the latest, so its absence from the saved list comes from
    // having no panels.
    Manager().GetDigitalOutputTool();
    // The children stand in another order than the tools are written in, GMCounter first, and
    // DigitalOutputInstance comes twice. The order of the input must not show in what is saved.
    ASSERT_NO_FATAL_FAILURE(LoadSection(Manager(),
        "<PageToolManager ActivePage='3'><GMCounter N='g'/><DigitalOutputInstance N='1'/>"
        "<Calculator N='c'/><DigitalOutputInstance N='2'/><SenseAndControl N='s'/><MeltTemp N='m'/>"
        "</PageToolManager>"));
    EXPECT_EQ(SectionChildren(Manager()),
        // The digital output tool writes its panels, and there are none; the melting-temperature tool
        // writes its own state.
        WithDataPages({ "Calculator", "SenseAndControl", "MeltTemp", "GMCounter" }));
}

TEST_F(PageToolManagerTest, ReceivedSectionsLoadWithoutHarm)
{
    Manager().GetCalculatorTool();
    Manager().GetDigitalOutputTool();
    Manager().GetMeltTempTool();
    // What a manager with untouched tools writes. The cases below expect the same names, because
    // bad input must neither add nor drop a section.
    const QStringList defaults = WithDataPages({ "Calculator", "SenseAndControl", "MeltTemp", "GMCounter" });
    Manager().GetSenseAndControlTool();
    struct Case
    {
        const char* mName;
        const char* mText;
        QStringList mSaved;
    };
    // A Calculator inside an unknown element must not be taken for the tool's own section, and an
    // ActivePage of 99 or -4 names no page.
    const Case cases[] = {
        { "empty", "<PageToolManager/>", defaults },
        { "unknown children",
            "<PageToolManager><Nonsense><Calculator N='deep'/></Nonsense><GMCounter "
            "N='g'/></PageToolManager>",
            WithDataPages({ "Calculator", "SenseAndControl", "MeltTemp", "GMCounter" }) },
        { "active page out of range", "<PageToolManager ActivePage='99'><MeltTemp N='m'/></PageToolManager>",
            WithDataPages({ "Calculator", "SenseAndControl", "MeltTemp", "GMCounter" }) },
        { "negative active page", "<PageToolManager ActivePage='-4'/>", defaults },
    };
    // The cases run on one manager, so each loads over what the one before it left behind.
    for (const Case& test : cases) {
        ASSERT_NO_FATAL_FAILURE(LoadSection(Manager(), QString::fromLatin1(test.mText)));
        EXPECT_EQ(SectionChildren(Manager()), test.mSaved) << test.mName;
    }

    // A file without the section: the tools receive a null element and forget what they held.
    ASSERT_NO_FATAL_FAILURE(LoadSection(Manager(), "<PageToolManager><MeltTemp N='m'/></PageToolManager>"));
    // A default-made element is null, which is what looking up a child that is not there returns
    // in Qt's DOM.
    QDomElement missing;
    Manager().Load(missing);
    EXPECT_EQ(SectionChildren(Manager()), defaults);
}

TEST_F(PageToolManagerTest, TheCalibrationToolOpensFromThePaletteOnItsFirstStep)
{
    constexpr int CalibrationIndex = 2;
    CalibrationTool* calibration = Manager().GetCalibrationTool();
    // Moves the wizard off its first page, so that the id of 0 expected below comes from the
    // opening.
    calibration->GetWizard()->next();
    ASSERT_TRUE(Manager().OpenTool(CalibrationIndex, QUuid(), true, false));
    EXPECT_FALSE(calibration->isHidden());
    // The title is compared as well, since it could be left over from the later step.
    EXPECT_EQ(calibration->GetTitleLabel()->text(), ZResourceManager::GetString(CalibrationTool::TitleText));
    EXPECT_EQ(calibration->GetWizard()->GetCurrentId(), 0);
}

TEST_F(PageToolManagerTest, ResetAndClosingTheWorkspaceLetTheToolsStartAfresh)
{
    CalibrationTool* calibration = Manager().GetCalibrationTool();
    // Brings the wizard to the page where an instrument is being calibrated, the state that the
    // reset has to end.
    ASSERT_TRUE(ShowInstrumentRecordingPage(*calibration));
    ASSERT_NO_FATAL_FAILURE(LoadSection(Manager(), "<PageToolManager/>"));
    Manager().GetMeltTempTool();
    ASSERT_NO_FATAL_FAILURE(LoadSection(Manager(), "<PageToolManager><MeltTemp N='m'/></PageToolManager>"));
    Manager().ResetTools();
    // Loading a section does not stand in for a reset; the running calibration is checked after
    // ResetTools.
    EXPECT_FALSE(calibration->IsCalibratingInstrument());
    EXPECT_EQ(SectionChildren(Manager()),
        WithDataPages({ "Calculator", "SenseAndControl", "MeltTemp", "GMCounter" }));

    // The reset ended the calibration, so it has to be set up again before ClearWorkspace can show
    // that it ends one too.
    ASSERT_TRUE(ShowInstrumentRecordingPage(*calibration));
    ASSERT_NO_FATAL_FAILURE(LoadSection(Manager(), "<PageToolManager><MeltTemp N='m'/></PageToolManager>"));
    Manager().ClearWorkspace();
    EXPECT_FALSE(calibration->IsCalibratingInstrument());
    // The tools themselves survive the clearing: each still writes its section.
    EXPECT_EQ(SectionChildren(Manager()),
        WithDataPages({ "Calculator", "SenseAndControl", "MeltTemp", "GMCounter" }));
    EXPECT_EQ(Manager().GetCalculatorTool(), Manager().GetCalculatorTool());
}

} // namespace
