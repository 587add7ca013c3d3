/*
 * Exercises the tool palette at the side of a workbook page: a column of buttons and a tool area
 * that slides open beside it. A click or a ToggleToolWidget call goes through the palette's state
 * machine, which must be running first, and then changes the button's check mark, the shown tool
 * and the width. Some tools belong to each palette, others are shared and move to whichever
 * palette is shown. The tests also cover dragging the edge, pinning, undo, saving and loading,
 * sliding single buttons and the blink of the set-up button. Slides run in the event loop, so most
 * checks of a final state wait for it.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/graphtools/ICurveFitEditor.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/sensortools/VectorDisplayTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDomDocument>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTest>
#include <QToolButton>

namespace {

// These are positions in the palette's button list, as GetButton and GetToolAt take them. Tool
// indexes, as GetToolWidget takes them, are another numbering: the vector display has position 10
// but tool index 9.
constexpr int SetupPosition = 0;
constexpr int CalibrationPosition = 2;
constexpr int CalculatorPosition = 3;
constexpr int SignalGeneratorPosition = 4;
constexpr int VectorDisplayPosition = 10;
// An 800 ms slide with room for a loaded machine.
constexpr int SlideWait = 3000;

class PageToolPaletteTest : public WorkbookTest
{
protected:
    void SetUp() override
    {
        WorkbookTest::SetUp();
        // Clicks are handled by the state machine, which is not yet running when the base has made
        // the page.
        ASSERT_TRUE(Running(Palette()));
    }
    // Takes the palette as an argument, because some tests also wait for that of a second page or
    // after a load.
    static bool Running(PageToolPalette& palette)
    {
        return QTest::qWaitFor([&palette] { return palette.GetStateMachine()->isRunning(); }, 2000);
    }
    WorkbookPage& Page() { return *Book().GetActivePage(); }
    PageToolPalette& Palette() { return *Page().GetToolPalette(); }
    QAbstractButton* Button(int position) { return Palette().GetButton(position); }
    int UndoIndex() { return ZUndoStack::Instance()->ActiveIndex(); }
    // Open or closed, once the slide has ended.
    bool Settled(bool open)
    {
        PageToolPalette& palette = Palette();
        // A closed palette is as wide as its button column, an open one wider by the tool area.
        // With a column of 80 and an area of 300, say, it settles at 80 or at 380.
        const int wanted = palette.GetButtonColumnWidth() + (open ? palette.GetToolAreaWidth() : 0);
        return QTest::qWaitFor(
            [&] {
                // The width is what tells the end of the slide, since IsOpen alone says nothing
                // about how far the area has moved.
                return palette.IsOpen() == open && palette.width() == wanted
                    && palette.GetToolArea()->isVisible() == open;
            },
            SlideWait);
    }
    // A new page, made the shown one.
    PageToolPalette* AddShownPage()
    {
        // The old count is also the index of the page to come: with one page before, the new one
        // is at index 1.
        const int before = Book().count();
        Invoke("SlotAddNewPage");
        // No page was added, and asking for one at this index would lead nowhere. Callers assert
        // that the answer is not null.
        if (Book().count() <= before)
            return nullptr;
        // Adding a page is not relied on to show it, and a palette takes the shared tools when it
        // is shown.
        Book().setCurrentIndex(before);
        PageToolPalette* palette = Book().GetPage(before)->GetToolPalette();
        return QTest::qWaitFor([palette] { return palette->isVisible(); }, 2000) ? palette : nullptr;
    }
    // Mouse events straight to the palette, as a drag of its edge sends them.
    static void SendMouse(
        PageToolPalette& palette, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
    {
        // A move has no button that caused it, so Qt expects NoButton there, with the held button
        // in the set of buttons instead.
        QMouseEvent event(type, at, palette.mapToGlobal(at),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&palette, &event);
    }
    bool ToolShown(int position) { return Palette().GetToolAt(position)->isVisible(); }
    static QString SaveText(PageToolPalette& palette)
    {
        // Saved into an element of its own, so that the text holds this palette alone and can be
        // compared or loaded as a whole.
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("PageToolPalette"));
        document.appendChild(element);
        palette.Save(element);
        return document.toString();
    }
    static void LoadText(PageToolPalette& palette, const QString& text)
    {
        QDomDocument document;
        // Must be reached through ASSERT_NO_FATAL_FAILURE, as a failure here returns to the caller
        // and would let the test go on.
        ASSERT_TRUE(document.setContent(text));
        QDomElement element = document.documentElement();
        palette.Load(element);
    }
};

TEST_F(PageToolPaletteTest, FifteenButtonsInListOrderStandInTheirVisualOrderWithTheirTools)
{
    // List order is the order of positions, which the saved names and GetButton follow. The layout
    // shows the same buttons in another order, checked further down.
    const QStringList listOrder = { "ObjNameSetup", "ObjNameExperimentData", "ObjNameCalibration",
        "ObjNameCalculator", "ObjNameSignalGenerator", "ObjNameDigitalTimer", "ObjNameCurveFitEditor",
        "ObjNameDigitalOutput", "ObjNameKobriFan", "ObjNameKobriMotor", "ObjNameVectorDisplay",
        "ObjNameBallisticLauncher", "ObjNameTriggerDropper", "ObjNameMeltTemp", "ObjNameGeigerCounter" };
    QStringList names;
    for (int position = 0; position < PageToolPalette::ButtonCount; ++position) {
        QAbstractButton* button = Button(position);
        ASSERT_NE(button, nullptr);
        names << button->objectName();
        EXPECT_TRUE(button->isCheckable());
        // Without hardware only the four buttons of the settings show.
        EXPECT_EQ(!button->isHidden(), position < SignalGeneratorPosition) << position;
    }
    EXPECT_EQ(names, listOrder);
    // One past the last position is answered with null and not with a read beyond the list.
    EXPECT_EQ(Palette().GetButton(PageToolPalette::ButtonCount), nullptr);
    EXPECT_FALSE(Button(SetupPosition)->icon().isNull());

    QStringList visual;
    // The layout gives the order that is seen. The digital timer, for instance, has position 5 but
    // stands second from the top.
    QLayout* column = Palette().verticalLayout_2;
    for (int i = 0; i < column->count(); ++i)
        visual << column->itemAt(i)->widget()->objectName();
    EXPECT_EQ(visual,
        QStringList({ "ObjNameSetup", "ObjNameDigitalTimer", "ObjNameExperimentData", "ObjNameCalibration",
            "ObjNameCalculator", "ObjNameSignalGenerator", "ObjNameDigitalOutput", "ObjNameCurveFitEditor",
            "ObjNameKobriFan", "ObjNameKobriMotor", "ObjNameVectorDisplay", "ObjNameBallisticLauncher",
            "ObjNameTriggerDropper", "ObjNameMeltTemp", "ObjNameGeigerCounter" }));

    // Tool indexes: the manager's tools, the adopted ones, the palette's own, and the empty places.
    PageToolManager& manager = *PageToolManager::Instance();
    // Pairs each tool index with the widget it must give. The numberings part at the end: index 9
    // is position 10, index 10 is position 11, index 12 is position 9 and index 15 is position 12.
    const struct
    {
        int mIndex;
        QWidget* mTool;
    } tools[] = { { 0, manager.GetHardwareSetupTool() }, { 1, manager.GetExperimentDataView() },
        { 2, manager.GetCalibrationTool() }, { 3, manager.GetCalculatorTool() },
        { 4, Palette().GetToolAt(SignalGeneratorPosition) }, { 5, manager.GetDigitalTimerTool() },
        { 6, Palette().GetToolAt(6) }, { 7, manager.GetDigitalOutputTool() }, { 8, Palette().GetToolAt(8) },
        { 9, Palette().GetToolAt(10) }, { 10, Palette().GetToolAt(11) }, { 11, nullptr },
        { 12, Palette().GetToolAt(9) }, { 13, manager.GetMeltTempTool() },
        { 14, manager.GetGeigerCounterTool() }, { 15, Palette().GetToolAt(12) }, { 16, nullptr },
        { -1, nullptr } };
    for (const auto& tool : tools)
        EXPECT_EQ(Palette().GetToolWidget(tool.mIndex), tool.mTool) << tool.mIndex;
    EXPECT_NE(qobject_cast<SignalGeneratorTool*>(Palette().GetToolWidget(4)), nullptr);
    EXPECT_NE(qobject_cast<VectorDisplayTool*>(Palette().GetToolWidget(9)), nullptr);
    // An index without a tool has no button either and must be answered, not looked up.
    EXPECT_FALSE(Palette().IsToolButtonShown(16));
    EXPECT_TRUE(Palette().IsPaletteTool(Palette().GetToolWidget(4)));
    // The calibration tool is shared and yet counts as a palette tool, while the calculator,
    // shared as well, does not.
    EXPECT_TRUE(Palette().IsPaletteTool(manager.GetCalibrationTool()));
    EXPECT_FALSE(Palette().IsPaletteTool(manager.GetCalculatorTool()));
    ASSERT_NE(Palette().GetToolWidget(6), nullptr);
    EXPECT_EQ(Palette().GetToolWidget(6)->objectName(), QStringLiteral("CurveFitEditorTool"));
}

TEST_F(PageToolPaletteTest, TheCurveFitEditorIsToolSixAndAFitGivenToItSlidesItsButtonIn)
{
    ICurveFitEditor* editor = Palette().GetCurveFitEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(Palette().GetCurveFitEditorWidget(), nullptr);
    // Tool 6 is a wrapper around the editor, so the editor is found inside it and is not the tool
    // widget itself.
    EXPECT_TRUE(Palette().GetToolWidget(6)->isAncestorOf(Palette().GetCurveFitEditorWidget()));
    // Without a fit the button is hidden; this makes its later appearance the work of SetCurveFit.
    ASSERT_TRUE(Button(6)->isHidden());
    ScriptedCurveFit fit(1);
    fit.ScriptLine();
    editor->SetCurveFit(&fit);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Button(6)->isHidden(); }, SlideWait));
    // The fit is a local of this test and dies before the palette, so the editor has to let go of
    // it first.
    editor->SetCurveFit(nullptr);
}

TEST_F(PageToolPaletteTest, WithoutToolLabelsTheButtonsShowIconsOnlyAndTheTitleIsHidden)
{
    // The setting is read while a palette is built. It is removed straight after that, before any
    // check can fail, so that no later palette is built without labels.
    ZSettings().setValue(QStringLiteral("ToolLabels"), false);
    PageToolPalette bare(nullptr);
    ZSettings().remove(QStringLiteral("ToolLabels"));
    bare.show();
    EXPECT_TRUE(bare.GetTitleLabel()->isHidden());
    for (int position = 0; position < PageToolPalette::ButtonCount; ++position)
        EXPECT_EQ(
            static_cast<QToolButton*>(bare.GetButton(position))->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The page's palette was built before the setting changed and keeps its labels.
    EXPECT_FALSE(Palette().GetTitleLabel()->isHidden());
    EXPECT_EQ(static_cast<QToolButton*>(Button(0))->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

// A person's click on a tool button opens or closes a panel, which is no edit of the experiment: no
// undo step. A set-up that opens a tool undoably records the switch, and undo switches back.
TEST_F(PageToolPaletteTest, OneToolAtATimeAClickIsNoUndoStepAndAnUndoableSwitchIsUndoneInOneStep)
{
    // Compared with the index after the clicks, which must not have moved.
    const int start = UndoIndex();
    Button(CalculatorPosition)->click();
    ASSERT_TRUE(Settled(true));
    EXPECT_TRUE(ToolShown(CalculatorPosition));
    EXPECT_EQ(Palette().GetCurrentTool(), CalculatorPosition);
    // The area is open already, so the switch swaps the tools without a slide and can be checked
    // at once.
    Button(CalibrationPosition)->click();
    EXPECT_FALSE(Button(CalculatorPosition)->isChecked());
    EXPECT_TRUE(Button(CalibrationPosition)->isChecked());
    EXPECT_TRUE(ToolShown(CalibrationPosition));
    EXPECT_FALSE(ToolShown(CalculatorPosition));
    EXPECT_EQ(Palette().GetCurrentTool(), CalibrationPosition);
    EXPECT_EQ(UndoIndex(), start);
    // A click on the button of the open tool closes the area.
    Button(CalibrationPosition)->click();
    ASSERT_TRUE(Settled(false));
    EXPECT_EQ(UndoIndex(), start);

    Button(CalculatorPosition)->click();
    ASSERT_TRUE(Settled(true));
    // Same switch as the click above, but with true as the last argument it is recorded.
    ASSERT_TRUE(Palette().ToggleToolWidget(Palette().GetToolAt(CalibrationPosition), true));
    EXPECT_TRUE(ToolShown(CalibrationPosition));
    EXPECT_EQ(UndoIndex(), start + 1);
    // The step holds the switch as a whole: undo brings the calculator back and does not stop at a
    // closed area.
    Undo();
    EXPECT_TRUE(Button(CalculatorPosition)->isChecked());
    EXPECT_FALSE(Button(CalibrationPosition)->isChecked());
    EXPECT_TRUE(ToolShown(CalculatorPosition));
    EXPECT_FALSE(ToolShown(CalibrationPosition));
    EXPECT_TRUE(Palette().IsOpen());
    Redo();
    EXPECT_TRUE(ToolShown(CalibrationPosition));
    EXPECT_FALSE(ToolShown(CalculatorPosition));
}

// The data button opens the page tool manager's one experiment data view in the tool area.
TEST_F(PageToolPaletteTest, TheDataButtonOpensTheExperimentDataView)
{
    ExperimentDataView* view = PageToolManager::Instance()->GetExperimentDataView();
    // The same widget the manager hands out, not a copy made for this palette.
    ASSERT_EQ(Palette().GetToolAt(1), view);
    EXPECT_TRUE(Palette().GetToolArea()->isAncestorOf(view));
    Button(1)->click();
    ASSERT_TRUE(Settled(true));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(Palette().GetCurrentTool(), 1);
}

TEST_F(PageToolPaletteTest, SeveralToolsCloseThroughTwoAndOne)
{
    Palette().SetMultiToolSelect(true);
    // The change of mode touches the state machine, so the clicks wait until it runs again.
    ASSERT_TRUE(Running(Palette()));
    // With several tools allowed, a click adds its tool and leaves the others open.
    for (int position : { SetupPosition, CalibrationPosition, CalculatorPosition })
        Button(position)->click();
    ASSERT_TRUE(Settled(true));
    for (int position : { SetupPosition, CalibrationPosition, CalculatorPosition })
        EXPECT_TRUE(ToolShown(position)) << position;

    // Goes from three open tools to two, then one, then none. The area may close just with the
    // last of them, hence the check of IsOpen while the set-up tool is left.
    Button(CalculatorPosition)->click();
    EXPECT_TRUE(ToolShown(SetupPosition));
    EXPECT_TRUE(ToolShown(CalibrationPosition));
    EXPECT_FALSE(ToolShown(CalculatorPosition));
    Button(CalibrationPosition)->click();
    EXPECT_TRUE(ToolShown(SetupPosition));
    EXPECT_FALSE(ToolShown(CalibrationPosition));
    EXPECT_TRUE(Palette().IsOpen());
    Button(SetupPosition)->click();
    ASSERT_TRUE(Settled(false));
    EXPECT_FALSE(Palette().GetToolAt(SetupPosition)->isVisible());

    // An undoable opening is its own step.
    const int start = UndoIndex();
    ASSERT_TRUE(Palette().ToggleToolWidget(Palette().GetToolAt(SetupPosition), true));
    ASSERT_TRUE(Settled(true));
    EXPECT_EQ(UndoIndex(), start + 1);
    // Undoing the opening of the sole tool closes the area again, not merely the tool.
    Undo();
    ASSERT_TRUE(Settled(false));
}

TEST_F(PageToolPaletteTest, OnlyTheShownPaletteHoldsTheSharedToolsAndItsOwnToolsStay)
{
    PageToolManager& manager = *PageToolManager::Instance();
    PageToolPalette* first = &Palette();
    // The signal generator tool is the palette's own; kept to show that it does not move to the
    // second page.
    QWidget* ownTool = first->GetToolWidget(4);
    // Hiding is enough to give up the shared tools: index 2, the calibration tool, and index 5,
    // the timer, answer null until the palette is shown again.
    first->hide();
    EXPECT_EQ(first->GetToolWidget(2), nullptr);
    EXPECT_EQ(first->GetToolWidget(5), nullptr);
    first->show();
    EXPECT_EQ(first->GetToolWidget(2), manager.GetCalibrationTool());

    // Showing the new page hides the first one, and with it the shared tools change palettes.
    PageToolPalette* second = AddShownPage();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(first->GetToolWidget(2), nullptr);
    EXPECT_EQ(second->GetToolWidget(2), manager.GetCalibrationTool());
    // At their list positions in the new palette's tool column, the palette's own between them.
    QWidget* frame = second->GetToolAt(4)->parentWidget();
    ASSERT_NE(frame, nullptr);
    QLayout* tools = frame->layout();
    QList<QWidget*> order;
    for (int i = 0; i < tools->count(); ++i)
        order << tools->itemAt(i)->widget();
    QList<QWidget*> expected;
    for (int position = 0; position < PageToolPalette::ButtonCount; ++position) {
        // A position can be without a tool, and the layout holds no place for it, so it is left
        // out of the expected order too.
        if (QWidget* tool = second->GetToolAt(position))
            expected << tool;
    }
    // Tools taken over later must be put in at their list position; appending them would leave
    // them behind the palette's own.
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(first->isAncestorOf(ownTool));
    EXPECT_FALSE(second->isAncestorOf(ownTool));
    EXPECT_NE(second->GetToolWidget(4), ownTool);
}

TEST_F(PageToolPaletteTest, TheEdgeDragStopsAtTwiceTheColumnAndAtTheWindowLessFifty)
{
    Button(CalculatorPosition)->click();
    ASSERT_TRUE(Settled(true));
    PageToolPalette& palette = Palette();
    const QRect area = palette.GetToolArea()->geometry();
    // Just inside the right border of the tool area, where a press takes hold of the edge.
    const QPoint edge(area.right() - 1, area.center().y());
    SendMouse(palette, QEvent::MouseButtonPress, edge, Qt::LeftButton);
    // Far more than the palette is wide. The drag stops where the tool area is as wide as the
    // column, which makes twice the column in total.
    SendMouse(palette, QEvent::MouseMove, edge - QPoint(2000, 0), Qt::LeftButton);
    EXPECT_EQ(palette.width(), 2 * palette.GetButtonColumnWidth());
    SendMouse(palette, QEvent::MouseMove, edge + QPoint(5000, 0), Qt::LeftButton);
    // The other end of the range leaves 50 pixels of the window free.
    EXPECT_EQ(palette.width(), Book().window()->width() - 50);
    // The offset counts from the place of the press and not from the last move, so the palette
    // ends up 40 pixels narrower than it began and within both limits.
    SendMouse(palette, QEvent::MouseMove, edge + QPoint(-40, 0), Qt::LeftButton);
    const int dragged = palette.width();
    SendMouse(palette, QEvent::MouseButtonRelease, edge + QPoint(-40, 0), Qt::NoButton);
    // The release keeps the dragged size as that of the tool area, without the column: a palette
    // dragged to 400 beside a column of 80 would keep 320.
    EXPECT_EQ(palette.GetToolAreaWidth(), dragged - palette.GetButtonColumnWidth());
}

TEST_F(PageToolPaletteTest, ANarrowerWindowNarrowsTheToolAreaOnTheNextResize)
{
    Button(CalculatorPosition)->click();
    ASSERT_TRUE(Settled(true));
    PageToolPalette& palette = Palette();
    const int column = palette.GetButtonColumnWidth();
    // The palette may take the window's width less 50, which is column + 200 here. Taking the
    // column off leaves 200 for the tool area.
    Book().window()->resize(column + 250, Book().window()->height());
    // One pixel is enough: the limit is applied when the palette itself is resized, and shrinking
    // the window alone is not relied on to do that.
    palette.resize(palette.width() - 1, palette.height());
    EXPECT_EQ(palette.GetToolAreaWidth(), 200);
    EXPECT_LE(palette.GetToolArea()->width(), 200);
}

TEST_F(PageToolPaletteTest, PinningIsOneUndoStepAndTheOrientationStaysVertical)
{
    PageToolPalette& palette = Palette();
    // The test works from whatever state the palette starts in and checks against its opposite.
    const bool pinned = palette.GetPinnedToolPalette();
    QSignalSpy told(&palette, &PageToolPalette::SignalToolPalettePinned);
    const int start = UndoIndex();
    palette.PinButton->click();
    EXPECT_EQ(palette.GetPinnedToolPalette(), !pinned);
    EXPECT_EQ(palette.PinButton->isChecked(), !pinned);
    EXPECT_EQ(UndoIndex(), start + 1);
    Undo();
    EXPECT_EQ(palette.GetPinnedToolPalette(), pinned);
    // One signal for the click and one for the undo; the second carries the restored state, so
    // listeners follow an undo as well.
    ASSERT_EQ(told.count(), 2);
    EXPECT_EQ(told.at(1).at(0).toBool(), pinned);

    // The palette has this state already, so no step is recorded; the index stays where the undo
    // left it.
    palette.TogglePinnedIfDifferent(pinned);
    EXPECT_EQ(UndoIndex(), start + 1 - 1);
    palette.TogglePinnedIfDifferent(!pinned);
    EXPECT_EQ(palette.GetPinnedToolPalette(), !pinned);

    EXPECT_FALSE(palette.GetVerticalToolPalette());
    const QString vertical = palette.GetMetaData(QStringLiteral("VerticalToolPalette"));
    // The metadata is XML text, so the name has to be looked for in its encoded form.
    EXPECT_TRUE(vertical.contains(ZPropertyMetaData::EncodeForXml(ZResourceManager::GetString(10920))));
}

TEST_F(PageToolPaletteTest, TheSavedStateComesBackAsItWasSaved)
{
    PageToolPalette& palette = Palette();
    Button(CalculatorPosition)->click();
    ASSERT_TRUE(Settled(true));
    palette.SetPinnedToolPalette(true);
    // Marks the data button as hidden by the user's choice. The mark is saved too, and the loaded
    // palette has to know both the state and the reason for it.
    palette.SetVisibilityChangedByUser(1, true);
    Button(1)->hide();
    const QString saved = SaveText(palette);
    // Raised is the opposite of pinned, so a pinned palette writes FALSE.
    EXPECT_TRUE(saved.contains(QStringLiteral("Raised=\"FALSE\""))) << saved.toStdString();

    // Loaded into another palette, since reading back into the same one could pass without
    // anything being read.
    PageToolPalette* added = AddShownPage();
    ASSERT_NE(added, nullptr);
    PageToolPalette& other = *added;
    ASSERT_NE(&other, &palette);
    ASSERT_NO_FATAL_FAILURE(LoadText(other, saved));
    ASSERT_TRUE(Running(other));
    // Saving again must give the same text, which covers every saved value at once, including
    // those without a check of their own here.
    EXPECT_EQ(SaveText(other), saved);
    EXPECT_TRUE(other.GetButton(1)->isHidden());
    EXPECT_TRUE(other.IsVisibilityChangedByUser(1));
    EXPECT_TRUE(other.GetButton(CalculatorPosition)->isChecked());
}

TEST_F(PageToolPaletteTest, AReceivedPaletteLoadsWithItsWidthClampedAndOneToolInSingleMode)
{
    PageToolPalette& palette = Palette();
    const int column = palette.GetButtonColumnWidth();
    // The width that cases with -1 must leave alone and that is put back after the others.
    const int widthBefore = palette.GetToolAreaWidth();
    const struct
    {
        const char* mName;
        const char* mText;
        int mWidth; // -1: unchanged
        bool mPinned;
        // Positions of the buttons left checked. When two tools ask to be open in single mode, one
        // stays: calibration at 2 wins over the calculator at 3, but a curve-fit editor without a
        // fit gives way to the calculator.
        QList<int> mOpen;
    } cases[] = {
        { "two open in single mode",
            "<P MultiSelect='FALSE' Raised='TRUE'><ObjNameCalibration Open='TRUE'/>"
            "<ObjNameCalculator Open='TRUE'/></P>",
            -1, false, { CalibrationPosition } },
        { "the curve-fit editor keeps no fit to open on",
            "<P MultiSelect='FALSE' Raised='TRUE'><ObjNameCurveFitEditor Visible='TRUE' Open='TRUE'/>"
            "<ObjNameCalculator Open='TRUE'/></P>",
            -1, false, { CalculatorPosition } },
        { "the curve-fit editor alone",
            "<P MultiSelect='FALSE' Raised='TRUE'><ObjNameCurveFitEditor Visible='TRUE' Open='TRUE'/></P>",
            -1, false, {} },
        { "raised false is pinned", "<P Raised='FALSE'><ObjNameSetup Open='FALSE'/></P>", -1, true, {} },
        { "raised neither", "<P Raised='maybe'/>", -1, true, {} },
        { "negative width", "<P Raised='TRUE' Size='-300'/>", column, false, {} },
        { "beyond the screen", "<P Raised='TRUE' Size='99999999'/>", -2, false, {} },
        { "unknown names",
            "<P Raised='TRUE' Index='77'><ObjNameNothing Open='TRUE'/><Setup Open='TRUE'/></P>", -1, false,
            {} },
    };
    for (const auto& test : cases) {
        // The cases share one palette; a check mark left by the last case would show up in the
        // list of open tools.
        for (int position = 0; position < PageToolPalette::ButtonCount; ++position)
            Button(position)->setChecked(false);
        QSignalSpy told(&palette, &PageToolPalette::SignalToolPalettePinned);
        ASSERT_NO_FATAL_FAILURE(LoadText(palette, QString::fromLatin1(test.mText)));
        // Loading sets the state machine going anew, and the check marks are read once it runs.
        ASSERT_TRUE(Running(palette)) << test.mName;
        QList<int> open;
        for (int position = 0; position < PageToolPalette::ButtonCount; ++position) {
            if (Button(position)->isChecked())
                open << position;
        }
        EXPECT_EQ(open, test.mOpen) << test.mName;
        EXPECT_EQ(palette.GetPinnedToolPalette(), test.mPinned) << test.mName;
        // Each load has to tell the pinned state, even when it did not change, as between the two
        // cases that are pinned one after the other.
        ASSERT_FALSE(told.isEmpty()) << test.mName;
        EXPECT_EQ(told.last().at(0).toBool(), test.mPinned) << test.mName;
        // -1 stands for the width from before and -2 for any below 100000, since the exact limit
        // depends on the screen. Other values are exact: a Size of -300 ends at the width of the
        // column.
        if (test.mWidth == -1)
            EXPECT_EQ(palette.GetToolAreaWidth(), widthBefore) << test.mName;
        else if (test.mWidth == -2)
            EXPECT_LT(palette.GetToolAreaWidth(), 100000) << test.mName;
        else
            EXPECT_EQ(palette.GetToolAreaWidth(), test.mWidth) << test.mName;
        // An Index of 77 must not become the current tool. Allowed are -1, for none, up to the
        // last position.
        EXPECT_GE(palette.GetCurrentTool(), -1) << test.mName;
        EXPECT_LT(palette.GetCurrentTool(), PageToolPalette::ButtonCount) << test.mName;
        // Puts the width back, or the case after "beyond the screen" would compare its unchanged
        // width with the wrong one.
        if (test.mWidth != -1)
            ASSERT_NO_FATAL_FAILURE(
                LoadText(palette, QStringLiteral("<P Raised='TRUE' Size='%1'/>").arg(widthBefore)));
    }
}

TEST_F(PageToolPaletteTest, ButtonSlidesCloseACheckedToolFirstAndCarryOutALateRequest)
{
    PageToolPalette& palette = Palette();
    Button(CalculatorPosition)->click();
    ASSERT_TRUE(Settled(true));
    // The button may not vanish while its tool is open, so it is unchecked right away, before the
    // slide has ended.
    palette.SlideToolButton(CalculatorPosition, false);
    EXPECT_FALSE(Button(CalculatorPosition)->isChecked());
    // Asked back while it slides away: it comes back when the slide is over.
    palette.SlideToolButton(CalculatorPosition, true);
    // Two slides run one after the other, out and then in again, so the wait is twice as long.
    ASSERT_TRUE(QTest::qWaitFor([&] { return palette.CountRunningSlides() == 0; }, 2 * SlideWait));
    EXPECT_FALSE(Button(CalculatorPosition)->isHidden());
    // The button came back, but the tool that was closed with it stays closed.
    EXPECT_TRUE(Settled(false));

    palette.SlideToolButton(VectorDisplayPosition, true);
    // Shown from the start of the slide, as it grows into view; the height reaches its full value
    // at the end.
    EXPECT_FALSE(Button(VectorDisplayPosition)->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return palette.CountRunningSlides() == 0; }, 2 * SlideWait));
    // The slide works on the maximum height. Left below the size hint, it would keep the button
    // cut off for good.
    EXPECT_EQ(
        Button(VectorDisplayPosition)->maximumHeight(), Button(VectorDisplayPosition)->sizeHint().height());

    // A button the user chose to hide is left alone.
    Button(SignalGeneratorPosition)->hide();
    // With this mark the request to slide in is dropped, and no animation may be started for it
    // either.
    palette.SetVisibilityChangedByUser(SignalGeneratorPosition, true);
    palette.SlideToolButton(SignalGeneratorPosition, true);
    EXPECT_TRUE(Button(SignalGeneratorPosition)->isHidden());
    EXPECT_EQ(palette.CountRunningSlides(), 0);
}

// The Alpha blink of the set-up button, while it runs.
bool SetupBlinks(PageToolPalette& palette)
{
    // The animation must be a child of the palette, aim at the set-up button and be running; one
    // that has finished does not count as a blink.
    for (QPropertyAnimation* animation : palette.findChildren<QPropertyAnimation*>()) {
        if (animation->targetObject() == palette.GetButton(SetupPosition)
            && animation->propertyName() == "Alpha" && animation->state() == QAbstractAnimation::Running)
            return true;
    }
    return false;
}

TEST_F(PageToolPaletteTest, TheSetupButtonBlinksOncePerWorkspace)
{
    // Earlier tests of the process showed palettes already.
    Palette().PrepareForClose();
    // The blink is remembered across all palettes of the process, and PrepareForClose makes it due
    // again. Hence the call above, without which the outcome would depend on the tests run before.
    PageToolPalette* first = AddShownPage();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SetupBlinks(*first));
    PageToolPalette* second = AddShownPage();
    ASSERT_NE(second, nullptr);
    // The second page belongs to the same workspace, in which the button has blinked already.
    EXPECT_FALSE(SetupBlinks(*second));

    // The workbook closes; the next one blinks again.
    for (int i = 0; i < Book().count(); ++i) {
        // A tab of the book need not be a workbook page, in which case null is returned and
        // skipped.
        if (WorkbookPage* page = Book().GetPage(i))
            page->GetToolPalette()->PrepareForClose();
    }
    PageToolPalette* third = AddShownPage();
    ASSERT_NE(third, nullptr);
    // The palettes were told of the closing, although the book is still there, and that is enough
    // for the next page to blink.
    EXPECT_TRUE(SetupBlinks(*third));
}

TEST_F(PageToolPaletteTest, AnOpenToolAreaStandsBesideTheButtonColumnOnThePage)
{
    Button(CalculatorPosition)->click();
    ASSERT_TRUE(Settled(true));
    PageToolPalette& palette = Palette();
    const QRect column = palette.ButtonFrame->geometry();
    const QRect area = palette.GetToolArea()->geometry();
    // QRect::right() is the last pixel inside, so the area begins one further: a column 80 wide
    // from 0 ends at 79 and the area starts at 80.
    EXPECT_EQ(area.left(), column.right() + 1);
    EXPECT_EQ(area.top(), column.top());
    EXPECT_EQ(area.height(), palette.height());
    // Compares the drawn width with the remembered one, which agree once the slide is over.
    EXPECT_EQ(area.width(), palette.GetToolAreaWidth());
    EXPECT_TRUE(palette.GetToolAt(CalculatorPosition)->isVisible());
    EXPECT_TRUE(palette.ToolPaletteTitle->isVisible());
    // Drawn: the picture of the page shows the palette as wide as column and area together.
    const QImage picture = Page().grab().toImage();
    // A lower bound, since the page reaches beyond the palette and a grab on a dense screen has
    // more pixels than the widget's own units.
    EXPECT_GE(picture.width(), area.right());
}

} // namespace
