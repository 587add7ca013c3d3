// The start screen of the only page of a workbook, built from the index files of the test data.
#include "tests/CrossPlatform/workbook/StartScreenFixture.h"
#include "tests/support/ui/SceneMouse.h"

#include "CrossPlatform/workbook/EBDropDownItem.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/ESTemplateItem.h"
#include "CrossPlatform/workbook/ESTextButtonItem.h"
#include "CrossPlatform/workbook/RecentFileName.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Gives the cases a started workbook whose entry-button and quick-start folders hold the test
// data. Screen(), Button() and Ids() read the live start screen at the moment of the call, so a
// case can rebuild the screen and look again without refreshing anything here.
class StartScreenEntryFormTest : public ::testing::Test, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        // The folders are redirected before Start(), so the first start screen is already built
        // from the test index. Cases read its buttons without asking for an update first.
        mFolders.Use();
        // A fatal assertion inside a called function leaves that function alone. The macro makes
        // SetUp() return too, so Screen() is not reached with a half-started workbook.
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(Screen().IsEntryForm());
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown() even after a fatal failure in SetUp(). The workbook stops
        // while the folders still point at the test data, and the program's own folders come back
        // afterwards.
        Stop();
        mFolders.Restore();
    }
    // Keeps the order of the buttons and any repeated id, so a comparison also checks the order of
    // the index and its duplicates.
    QList<int> Ids() const
    {
        QList<int> ids;
        for (const ESEntryButtonItem* button : Screen().GetEntryButtons())
            ids << button->GetId();
        return ids;
    }
    // Looked up through the active page on each call and dereferenced unchecked: there must be an
    // active page with a start screen.
    WorkbookPageEmptyStartup& Screen() const
    {
        return *mWorkbook->GetActivePage()->GetContentScene()->GetStartScreen();
    }
    // The first button with the id, or nullptr. Of two buttons sharing an id the second can't be
    // reached this way; the test data has two with id 0, so the second is taken by its position,
    // 5.
    ESEntryButtonItem* Button(int id) const
    {
        for (ESEntryButtonItem* button : Screen().GetEntryButtons()) {
            if (button->GetId() == id)
                return button;
        }
        return nullptr;
    }
    static QStringList Labels(const ESEntryButtonItem& button)
    {
        QStringList labels;
        for (const EBDropDownItem* item : button.GetDropDownItems())
            labels << item->GetText();
        return labels;
    }
    // The rectangle is in the item's own coordinates, as TextRect() and ImageRect() give it, and
    // its centre is mapped to the scene. Press and release map it separately, so the release still
    // hits an item that moved on the press. The item must be in a scene.
    void Click(ESItem& item, const QRectF& local)
    {
        SceneMouse mouse(*item.scene());
        mouse.Press(item.mapToScene(local.center()));
        mouse.Release(item.mapToScene(local.center()));
    }
    // Raises StateChanged by hand on the shared control, so listeners see a change of state
    // without an experiment having run.
    static void RaiseState(int from, int to)
    {
        ExperimentControls::ZExperimentControlEventArgs args(ZNumberedObjectID(), from, to, 1, 1, false);
        ZExperimentControl* control = ZExperimentControl::Instance();
        control->StateChanged.Raise(*control, args);
    }

    // Holds the program's own folders from SetUp() until TearDown().
    StartScreenFolders mFolders;
};

} // namespace

TEST_F(StartScreenEntryFormTest, TheIndexGivesButtonsLabelsAndPicturesAsWritten)
{
    // Only the root's own children count; ids outside the table are no button.
    EXPECT_EQ(Ids(), QList<int>({ 6, 1, 2, 12, 0, 0, 11 }));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(Screen().GetTextButtons().size(), 3);
    EXPECT_EQ(Screen().GetTextButtons().at(0)->GetText(), ZResourceManager::GetString(13330));
    EXPECT_EQ(Screen().GetTextButtons().at(0)->toolTip(), ZResourceManager::GetString(13331));
    EXPECT_EQ(Screen().GetTextButtons().at(1)->GetId(), 16);

    ESEntryButtonItem* sensors = Button(6);
    ASSERT_NE(sensors, nullptr);
    EXPECT_EQ(sensors->GetText(), ZResourceManager::GetString(13322));
    EXPECT_EQ(sensors->toolTip(), ZResourceManager::GetString(13323));
    // No text id: the file name up to its last dot, or nothing without a dot.
    EXPECT_EQ(
        Labels(*sensors), QStringList({ ZResourceManager::GetString(13322), "sensor/manual.sampling", "" }));
    // The file paths of the items are compared with forward slashes, so the folder is brought to
    // the same form.
    const QString folder
        = QDir::fromNativeSeparators(GetApplicationPaths().GetFolder(ApplicationPaths::EntryButtons));
    // The label above is this path without the folder and without its last suffix:
    // "sensor/manual.sampling.vlm" loses ".vlm" and keeps the earlier dot.
    EXPECT_EQ(sensors->GetDropDownItems().at(1)->GetFilePath(), folder + "sensor/manual.sampling.vlm");
    EXPECT_EQ(sensors->GetDropDownItems().at(1)->GetId(), 7);

    // An equation experiment gets the left side in front and the variable for %1; another id does not.
    const QString v = ZResourceManager::GetString(18201);
    // Both labels are text 18206 with v in the place of %1. The first alone has text 18140 and a
    // space before it.
    EXPECT_EQ(Labels(*Button(2)),
        QStringList({ ZResourceManager::GetString(18140) + " " + ZResourceManager::GetString(18206).arg(v),
            ZResourceManager::GetString(18206).arg(v) }));
    EXPECT_EQ(Screen().GetCalculatorButton(), Button(2));

    // An empty part between commas is a picture of its own; a name leaving the folder is none.
    EXPECT_EQ(Button(1)->GetImages(),
        QStringList({ ZResourceManager::GetImagePath("display_Table.ico"), ZResourceManager::GetImagePath(""),
            ZResourceManager::GetImagePath("display_Graph.ico") }));
    // The refused name still takes its place in the list: one null string, not an empty list.
    EXPECT_EQ(Button(11)->GetImages(), QStringList({ QString() }));
    // Without a text id the table's answer for 0.
    EXPECT_EQ(Screen().GetEntryButtons().at(5)->GetText(), ZResourceManager::GetString(0));
}

// Positions are compared in scene coordinates, because each item's bounding rectangle is in its
// own.
TEST_F(StartScreenEntryFormTest, SixButtonsFillTwoRowsOfThreeAboveTwoTextButtons)
{
    const QRectF inset = Screen().InsetSceneRect();
    const QRectF main = Screen().GetMainArea();
    EXPECT_FALSE(Screen().IsHeaderShown());
    EXPECT_DOUBLE_EQ(main.top(), inset.top());
    // Without recent files the main area takes three quarters of the inset height. With an inset
    // 800 high it is 600 high, the entry buttons stay within its upper 480 (0.8 of it) and the
    // text buttons lie in the remaining 120.
    EXPECT_NEAR(main.bottom(), inset.top() + inset.height() * 0.75, 1e-9);
    const QList<ESEntryButtonItem*>& buttons = Screen().GetEntryButtons();
    const double buttonsBottom = main.top() + main.height() * 0.8;
    for (int i = 0; i < 6; ++i) {
        const QRectF placed = buttons.at(i)->mapRectToScene(buttons.at(i)->boundingRect());
        SCOPED_TRACE(i);
        // The small allowance absorbs rounding from the mapping to the scene.
        EXPECT_GE(placed.top(), main.top() - 1e-9);
        EXPECT_LE(placed.bottom(), buttonsBottom + 1e-9);
        EXPECT_GT(placed.width(), 0);
        // Compares each button with the first of its row: 0 to 2 with button 0, 3 to 5 with button
        // 3.
        EXPECT_DOUBLE_EQ(buttons.at(i)->pos().y(), buttons.at(i < 3 ? 0 : 3)->pos().y());
        // Buttons 0 and 3 begin a row and have no left neighbour to compare with.
        if (i % 3)
            EXPECT_GT(buttons.at(i)->pos().x(), buttons.at(i - 1)->pos().x());
    }
    EXPECT_GT(buttons.at(3)->pos().y(), buttons.at(0)->pos().y());
    // The seventh is made but never placed, as is the third text button.
    EXPECT_TRUE(buttons.at(6)->boundingRect().isEmpty());
    EXPECT_FALSE(buttons.at(6)->isVisible());
    const QList<ESTextButtonItem*>& texts = Screen().GetTextButtons();
    for (int i = 0; i < 2; ++i) {
        const QRectF placed = texts.at(i)->mapRectToScene(texts.at(i)->boundingRect());
        EXPECT_GE(placed.top(), buttonsBottom - 1e-9) << i;
        EXPECT_LE(placed.bottom(), main.bottom() + 1e-9) << i;
    }
    EXPECT_LT(texts.at(0)->pos().x(), texts.at(1)->pos().x());
    EXPECT_TRUE(texts.at(2)->GetCellSize().isEmpty());
    EXPECT_FALSE(texts.at(2)->isVisible());
    EXPECT_TRUE(Screen().GetRecentFiles().isEmpty());
    EXPECT_TRUE(Screen().isVisible());
}

TEST_F(StartScreenEntryFormTest, ModeTwoShowsTheLayoutsUnderTheirHeaderAndRecentFilesComeFromTheBottom)
{
    // A written setting has its effect at the next UpdateStartUp(), so each change in this case is
    // followed by one before anything is checked.
    ZSettings().setValue(QStringLiteral("WorkbookEntryButtonMode"), 2);
    Screen().UpdateStartUp();
    EXPECT_TRUE(Screen().GetEntryButtons().isEmpty());
    EXPECT_TRUE(Screen().IsHeaderShown());
    EXPECT_EQ(Screen().GetHeaderText(), ZResourceManager::GetString(13298));
    EXPECT_EQ(Screen().GetTemplates().size(), 8);
    // Mode 2 is taken back before the recent files are switched on, so the layout below is not
    // measured in that mode.
    ZSettings().setValue(QStringLiteral("WorkbookEntryButtonMode"), 0);

    QStringList paths;
    // Eight paths against a limit of five show the cut. The blank and the "<b>" in the names must
    // come through as plain text.
    for (int i = 1; i <= 8; ++i)
        paths << QStringLiteral("/lab/run %1 <b>.vlm").arg(i);
    ZSettings settings;
    settings.setValue(QStringLiteral("RecentFilesVisible"), true);
    settings.setValue(QStringLiteral("RecentFileCount"), 5);
    settings.setValue(QStringLiteral("RecentFiles"), paths);
    Screen().UpdateStartUp();
    const QRectF inset = Screen().InsetSceneRect();
    // With recent files shown the main area ends at 60 percent of the inset height instead of 75,
    // leaving room for the lines below.
    EXPECT_NEAR(Screen().GetMainArea().bottom(), inset.top() + inset.height() * 0.6, 1e-9);
    const QList<RecentFileName*>& lines = Screen().GetRecentFiles();
    // A heading and five paths. The paths keep the order of the setting, so the last line is the
    // fifth path, at index 4.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.first()->GetText(), ZResourceManager::GetString(10416));
    EXPECT_EQ(lines.at(1)->GetText(), paths.first());
    EXPECT_EQ(lines.last()->GetText(), paths.at(4));
    const double lastBottom = lines.last()->pos().y() + lines.last()->boundingRect().height();
    EXPECT_NEAR(lastBottom, inset.bottom() - lines.at(1)->boundingRect().height() - 2, 1e-6);
    EXPECT_DOUBLE_EQ(lines.at(1)->pos().x(), inset.left());

    // Right to left the lines end at the inset area's right edge.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    Screen().UpdateStartUp();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    for (const RecentFileName* line : Screen().GetRecentFiles())
        EXPECT_NEAR(line->pos().x() + line->boundingRect().width(), inset.right(), 1e-6);

    settings.setValue(QStringLiteral("RecentFiles"), QStringList());
    Screen().UpdateStartUp();
    // With no paths the heading goes as well.
    EXPECT_TRUE(Screen().GetRecentFiles().isEmpty());
}

TEST_F(StartScreenEntryFormTest, ALabelClickOpensTheListAndTheImageOpensTheFirstExperiment)
{
    ESEntryButtonItem* sensors = Button(6);
    ASSERT_NE(sensors, nullptr);
    ASSERT_EQ(sensors->GetDropDownItems().size(), 3);
    // EntryButtonClicked carries the button's id as its first argument and the experiment's path
    // as its second. DropDownClicked reports the list being toggled.
    QSignalSpy clicks(sensors, &EBItem::EntryButtonClicked);
    QSignalSpy toggles(sensors, &ESEntryButtonItem::DropDownClicked);
    EXPECT_FALSE(sensors->IsDropDownOpen());
    Click(*sensors, sensors->TextRect());
    EXPECT_TRUE(sensors->IsDropDownOpen());
    // Items have a z value of 0 unless it is set, so 1 draws the open list over the neighbouring
    // buttons.
    EXPECT_EQ(sensors->zValue(), 1);
    EXPECT_EQ(toggles.size(), 1);
    Click(*sensors, sensors->TextRect());
    EXPECT_FALSE(sensors->IsDropDownOpen());
    // Opening and closing the list by its label must not start an experiment.
    EXPECT_TRUE(clicks.isEmpty());
    Click(*sensors, sensors->ImageRect());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first().at(0).value<EntryButtonID::ENUM>(), 6);
    EXPECT_EQ(clicks.first().at(1).toString(), sensors->GetDropDownItems().first()->GetFilePath());
    EXPECT_FALSE(sensors->IsDropDownOpen());

    // Opening one list closes another.
    ESEntryButtonItem* equations = Button(2);
    // The first list has to be open again here, or its being closed afterwards would prove
    // nothing.
    Click(*sensors, sensors->TextRect());
    Click(*equations, equations->TextRect());
    EXPECT_FALSE(sensors->IsDropDownOpen());
    EXPECT_TRUE(equations->IsDropDownOpen());

    // One experiment: no arrow, and the label opens it.
    ESEntryButtonItem* manual = Button(1);
    EXPECT_TRUE(manual->DropDownArrowRect().isEmpty());
    QSignalSpy manualClicks(manual, &EBItem::EntryButtonClicked);
    Click(*manual, manual->TextRect());
    ASSERT_EQ(manualClicks.size(), 1);
    EXPECT_EQ(manualClicks.first().at(1).toString(), manual->GetDropDownItems().first()->GetFilePath());
    // No experiment: the id alone.
    ESEntryButtonItem* video = Button(12);
    QSignalSpy videoClicks(video, &EBItem::EntryButtonClicked);
    Click(*video, video->ImageRect());
    ASSERT_EQ(videoClicks.size(), 1);
    EXPECT_TRUE(videoClicks.first().at(1).toString().isEmpty());
}

TEST_F(StartScreenEntryFormTest,
    WhileTheControlIsBusyTheSetUpButtonsAreOffAndTheSensorLabelOpensItsFirstExperiment)
{
    // In this case 0 stands for an idle control, while 2 and 4 are both treated as busy.
    RaiseState(0, 2);
    for (const int id : { 1, 2, 12 })
        EXPECT_FALSE(Button(id)->isEnabled()) << id;
    ESEntryButtonItem* sensors = Button(6);
    EXPECT_TRUE(sensors->isEnabled());
    // While busy a click on the label counts as one on the image, which is why the click below
    // emits the first experiment's path instead of opening the list.
    EXPECT_TRUE(sensors->ClicksAsImage());
    EXPECT_EQ(sensors->ArrowGrey(), 238);
    EXPECT_DOUBLE_EQ(sensors->ArrowInset(), 0.2);
    QSignalSpy clicks(sensors, &EBItem::EntryButtonClicked);
    Click(*sensors, sensors->TextRect());
    EXPECT_FALSE(sensors->IsDropDownOpen());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first().at(1).toString(), sensors->GetDropDownItems().first()->GetFilePath());
    Click(*sensors, sensors->DropDownArrowRect());
    // The arrow is dead while busy: the count stays at the one click from the label, and no list
    // opens.
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_FALSE(sensors->IsDropDownOpen());
    // Busy to busy changes nothing; leaving the busy states undoes both.
    RaiseState(2, 4);
    EXPECT_FALSE(Button(1)->isEnabled());
    RaiseState(4, 0);
    EXPECT_TRUE(Button(1)->isEnabled());
    EXPECT_FALSE(Button(6)->ClicksAsImage());
    EXPECT_EQ(Button(6)->ArrowGrey(), 206);
}

TEST_F(StartScreenEntryFormTest, TheTemplatesButtonTurnsToTheLayoutsInOneUndoStep)
{
    ZSettings settings;
    // The default settings show eight layouts, as other cases here check. Switching these seven
    // off leaves the four-panel one.
    for (const char* key : { "TableGraphVisible", "GraphDigits", "TwoLargeDigits", "TextGraph", "TwoDisplays",
             "OneSmallOneLarge", "TwoSmallOneLarge" })
        settings.setValue(QString::fromLatin1(key), false);
    const int before = ZUndoStack::Instance()->ActiveIndex();
    // Called directly with an empty path, since this id changes the form instead of opening a
    // file.
    Screen().EntryButtonClicked(EntryButtonID::ClassicTemplates, QString());
    EXPECT_FALSE(Screen().IsEntryForm());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    ASSERT_EQ(Screen().GetTemplates().size(), 1);
    const ESTemplateItem* only = Screen().GetTemplates().first();
    EXPECT_EQ(only->GetTemplate().mType, "fourpanel");
    // The first cell of one row of four.
    const QRectF main = Screen().GetMainArea();
    // The grid doesn't stretch for a single miniature: in a main area 1000 wide its cell is still
    // 250 wide, at the full height.
    EXPECT_NEAR(only->GetCellSize().width(), main.width() / 4, 1e-9);
    EXPECT_NEAR(only->GetCellSize().height(), main.height(), 1e-9);
    EXPECT_LT(only->pos().x(), main.left() + main.width() / 4);
    EXPECT_TRUE(Screen().IsHeaderShown());

    Undo();
    EXPECT_TRUE(Screen().IsEntryForm());
    EXPECT_TRUE(Screen().GetTemplates().isEmpty());
    // Undo builds the entry form anew, with the same seven buttons as at the start.
    EXPECT_EQ(Screen().GetEntryButtons().size(), 7);
    // Other ids leave the form alone.
    Screen().EntryButtonClicked(EntryButtonID::ManualEntry, QString());
    EXPECT_TRUE(Screen().IsEntryForm());
}

TEST_F(StartScreenEntryFormTest, AHiddenStartScreenWaitsAndTheIndexIsReadAgainOnlyWhenItChanged)
{
    WorkbookPageEmptyStartup& screen = Screen();
    const int reads = screen.GetEntryIndexReadCount();
    screen.UpdateStartUp();
    screen.UpdateStartUp();
    // Both updates lay the screen out from the index already read, as the file hasn't changed.
    EXPECT_EQ(screen.GetEntryIndexReadCount(), reads);

    const int rebuilds = screen.GetRebuildCount();
    // While hidden, the update and the change of form are held back. Showing the screen again
    // makes up for both with one rebuild, and the eight layouts prove that the form asked for
    // meanwhile was not lost.
    screen.SetHidden(true);
    screen.UpdateStartUp();
    screen.ShowTemplateForm();
    EXPECT_EQ(screen.GetRebuildCount(), rebuilds);
    screen.SetHidden(false);
    EXPECT_EQ(screen.GetRebuildCount(), rebuilds + 1);
    EXPECT_EQ(screen.GetTemplates().size(), 8);

    // A changed file is read again at the next layout.
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    ASSERT_TRUE(QDir().mkpath(copy.path() + "/Resources/Templates/EntryButtons"));
    const QString index = copy.path() + "/Resources/Templates/EntryButtons/_Index.xml";
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Index><EntryButtonIcon ButtonID='1' StringID='13324'/></Index>");
    file.close();
    // Point() leaves the folders remembered by mFolders alone, so TearDown() still returns to the
    // program's own after this temporary one is gone.
    StartScreenFolders::Point(
        ApplicationPaths::EntryButtons, copy.path() + "/Resources/Templates/EntryButtons/");
    screen.ShowEntryForm();
    EXPECT_EQ(Ids(), QList<int>({ 1 }));
    const int afterCopy = screen.GetEntryIndexReadCount();
    EXPECT_EQ(afterCopy, reads + 1);
    // Opening for writing alone empties the file, so nothing of the earlier index remains behind
    // the new text.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<Index><EntryButtonIcon ButtonID='2' StringID='13325'/><EntryButtonIcon ButtonID='6'/></Index>");
    file.close();
    screen.UpdateStartUp();
    // The second element has no StringID and still becomes a button.
    EXPECT_EQ(Ids(), QList<int>({ 2, 6 }));
    EXPECT_EQ(screen.GetEntryIndexReadCount(), afterCopy + 1);

    // A broken file and a missing one give no buttons, and no crash.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Index><EntryButtonIcon ButtonID='5'/><EntryButtonIc");
    file.close();
    screen.UpdateStartUp();
    // The text breaks off inside the second element. Whether the complete first one survives is
    // left open; more than one button would be wrong.
    EXPECT_LE(screen.GetEntryButtons().size(), 1);
    QFile::remove(index);
    screen.UpdateStartUp();
    EXPECT_TRUE(screen.GetEntryButtons().isEmpty());
    EXPECT_TRUE(screen.GetTextButtons().isEmpty());
}

TEST_F(StartScreenEntryFormTest, AMiniatureFillsThePageWithItsLayoutInOneUndoStep)
{
    Screen().ShowTemplateForm();
    ASSERT_FALSE(Screen().GetTemplates().isEmpty());
    ESTemplateItem* first = Screen().GetTemplates().first();
    WorkbookPageContentScene& scene = *Book().GetActivePage()->GetContentScene();
    // Taken after the change to the layouts, so the difference below counts the click alone.
    const int before = ZUndoStack::Instance()->ActiveIndex();
    Click(*first, first->ImageRect());
    // The kinds this program can make of the layout's displays.
    EXPECT_FALSE(scene.GetItems().isEmpty());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    // The start screen gives way once the page has content, and the single undo step brings back
    // both the empty page and the screen.
    EXPECT_FALSE(Screen().isVisible());
    Undo();
    EXPECT_TRUE(scene.GetItems().isEmpty());
    EXPECT_TRUE(Screen().isVisible());
}
