/*
 * Operates the journal panel as a user would, through clicks, rubber band, menus, drags and tool
 * bar actions, and checks snapshots, selection, enabled actions and undo steps afterwards. Menus
 * and drags run through the asker, so their answers are queued before the event that opens them.
 * The undo stack belongs to a program-wide object and outlives a single journal, so tests that
 * count steps clear it or compare with an earlier count. The second fixture puts the same panel
 * into a dock of a real window to test the title bar, visibility and first width.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "CrossPlatform/journal/VNJournalTitleBar.h"
#include "CrossPlatform/pages/DisplayPluginInfo.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDockWidget>
#include <QDrag>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

namespace {

// The journal here stands alone, without title bar or dock, which is enough for what happens
// inside the panel.
class VNJournalPanelTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // The program's pictures lie beside the test program.
        mPreviousResources = GetBaseDir();
        // Set before the journal is built, so that the icons of its actions can be found. The
        // setting is global, hence the previous folder is kept and put back in TearDown.
        SetResourceDir(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")));
        mJournal = std::make_unique<VNJournal>(nullptr, nullptr);
    }
    void TearDown() override
    {
        mJournal.reset();
        SetResourceDir(mPreviousResources);
        JournalFixture::TearDown();
    }

    // Widths grow by 10 from 40, and "Page 1" is stored as "Snapshot of Page 1", so snapshots can
    // be told apart by size and by title.
    void Take(int count)
    {
        for (int i = 0; i < count; ++i)
            mJournal->AddSnapshot(
                TwoColours(QSize(40 + 10 * i, 20)).toImage(), QStringLiteral("Page %1").arg(i + 1));
    }
    // Looks up by present position, so after a move or a deletion the same index can stand for
    // another snapshot.
    VNJournalThumbnail* Thumbnail(int index) const
    {
        return mJournal->GetThumbnailFrame()->GetThumbnail(index);
    }
    bool Enabled(VNJournal::JournalAction action) const { return mJournal->GetAction(action)->isEnabled(); }
    // Finds the stack by its object name among the children of the shared ZUndoStack. The callers
    // use the result unchecked, so that name has to stay as it is.
    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    QList<int> Selected() { return mJournal->GetSelection().GetSelectedIndices(mJournal.get()); }
    QStringList Titles() const
    {
        QStringList titles;
        for (int i = 0; i < mJournal->GetSnapshotCount(); ++i)
            titles << mJournal->GetSnapshot(i)->mTitle;
        return titles;
    }
    // Sends a press and a release, so whatever the selection puts off until the release has
    // happened by the time this returns. Tests show the journal before clicking.
    void Click(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(Thumbnail(index), Qt::LeftButton, modifiers, QPoint(5, 5));
    }

    // The resource folder in force before the test.
    QDir mPreviousResources;
    std::unique_ptr<VNJournal> mJournal;
};

TEST_F(VNJournalPanelTest, TheToolBarHoldsTheSevenActionsInOrderAllDisabledAtFirst)
{
    QToolBar* toolBar = mJournal->findChild<QToolBar*>(QStringLiteral("mMainToolBar"));
    ASSERT_EQ(toolBar, mJournal->GetToolBar());
    const QList<QAction*> actions = toolBar->actions();
    // Seven actions and one separator. The check is fatal because fixed positions are read from
    // the list below.
    ASSERT_EQ(actions.size(), 8);
    EXPECT_TRUE(actions.at(2)->isSeparator());
    const int textIds[] = { 19011, 19010, 19005, 19006, 19007, 19008, 19009 };
    // Runs parallel to textIds: entry i of both describes the same button, so a change in order
    // has to be made in both.
    const VNJournal::JournalAction order[]
        = { VNJournal::ExportAction, VNJournal::PrintAction, VNJournal::ReviewAction, VNJournal::DeleteAction,
              VNJournal::MoveEarlierAction, VNJournal::MoveLaterAction, VNJournal::AnnotationsAction };
    QList<QAction*> buttons = actions;
    // Taking out the separator closes the gap, so that index 2 is the review action, matching
    // order[2] and text 19005.
    buttons.removeAt(2);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        QAction* action = buttons.at(i);
        EXPECT_EQ(action, mJournal->GetAction(order[i]));
        EXPECT_EQ(action->text(), ZResourceManager::GetString(textIds[i]));
        EXPECT_EQ(action->toolTip(), action->text());
        // Asks for an actual pixmap because a QIcon can be non-null and still name a picture that
        // cannot be loaded.
        EXPECT_FALSE(action->icon().pixmap(16, 16).isNull());
        EXPECT_FALSE(action->isEnabled());
    }
    EXPECT_TRUE(mJournal->GetAction(VNJournal::AnnotationsAction)->isCheckable());
    EXPECT_TRUE(mJournal->GetAction(VNJournal::AnnotationsAction)->isChecked());
    EXPECT_EQ(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(mJournal->GetScrollArea()->objectName(), QStringLiteral("SnapshotGroupBox"));
    EXPECT_EQ(mJournal->GetScrollArea()->minimumWidth(), 135);
    EXPECT_EQ(mJournal->GetScrollArea()->widget(), mJournal->GetThumbnailFrame());
    EXPECT_EQ(VNJournal::GetMinimumJournalWidth(), 145);

    // After the first snapshot only what needs no selection comes on.
    Take(1);
    for (VNJournal::JournalAction action :
        { VNJournal::AnnotationsAction, VNJournal::PrintAction, VNJournal::ExportAction })
        EXPECT_TRUE(Enabled(action)) << action;
    for (VNJournal::JournalAction action : { VNJournal::ReviewAction, VNJournal::DeleteAction,
             VNJournal::MoveEarlierAction, VNJournal::MoveLaterAction })
        EXPECT_FALSE(Enabled(action)) << action;
    // Undo takes it out and the actions with it.
    Stack()->undo();
    // The journal is empty again, so undo has to refresh the actions just as taking a snapshot
    // does.
    EXPECT_FALSE(Enabled(VNJournal::ExportAction));
}

TEST_F(VNJournalPanelTest, TheActionsFollowTheCountTheSelectionAndTheCurrentIndex)
{
    struct Case
    {
        int mCount;
        QList<int> mClicked; // the first plain, the others with Ctrl
        bool mReview, mEarlier, mLater, mWhole;
    };
    // A move needs exactly one selected snapshot with a neighbour on that side. Of three, index 0
    // can go later, index 2 earlier and index 1 both ways; the pair 0 and 1 can do neither, nor
    // can a lone snapshot.
    const Case cases[] = {
        { 0, {}, false, false, false, false },
        { 3, { 0 }, true, false, true, true },
        { 3, { 2 }, true, true, false, true },
        { 3, { 1 }, true, true, true, true },
        { 3, { 0, 1 }, true, false, false, true },
        { 1, { 0 }, true, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mCount << " snapshots, " << c.mClicked.size() << " selected");
        // Each case starts with a new journal and so with nothing selected. The new one is
        // constructed before the assignment destroys the old one, so the two exist together for a
        // moment.
        mJournal = std::make_unique<VNJournal>(nullptr, nullptr);
        mJournal->show();
        Take(c.mCount);
        for (int i = 0; i < c.mClicked.size(); ++i)
            Click(c.mClicked.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        // Compared as a list, so the cases name their indices in ascending order.
        EXPECT_EQ(Selected(), c.mClicked);
        EXPECT_EQ(Enabled(VNJournal::ReviewAction), c.mReview);
        // Shares its expected value with the review action: both need a selection but accept more
        // than one snapshot.
        EXPECT_EQ(Enabled(VNJournal::DeleteAction), c.mReview);
        EXPECT_EQ(Enabled(VNJournal::MoveEarlierAction), c.mEarlier);
        EXPECT_EQ(Enabled(VNJournal::MoveLaterAction), c.mLater);
        for (VNJournal::JournalAction action :
            { VNJournal::AnnotationsAction, VNJournal::PrintAction, VNJournal::ExportAction })
            EXPECT_EQ(Enabled(action), c.mCount > 0) << action;
    }
}

TEST_F(VNJournalPanelTest, MovingTheSelectedSnapshotCarriesItsSelectionAndSetsTheMoves)
{
    mJournal->show();
    Take(3);
    Click(0);
    mJournal->GetAction(VNJournal::MoveLaterAction)->trigger();
    EXPECT_EQ(Titles(),
        QStringList({ QStringLiteral("Snapshot of Page 2"), QStringLiteral("Snapshot of Page 1"),
            QStringLiteral("Snapshot of Page 3") }));
    // The selection belongs to the snapshot, not to the position: Page 1 went from index 0 to 1
    // and is still the selected one.
    EXPECT_EQ(Selected(), QList<int>({ 1 }));
    EXPECT_TRUE(Enabled(VNJournal::MoveEarlierAction));
    EXPECT_TRUE(Enabled(VNJournal::MoveLaterAction));
    mJournal->GetAction(VNJournal::MoveLaterAction)->trigger();
    EXPECT_EQ(mJournal->GetSnapshot(2)->mTitle, QStringLiteral("Snapshot of Page 1"));
    EXPECT_FALSE(Enabled(VNJournal::MoveLaterAction));
    // At the end there is nowhere later to go: no undo step.
    const int steps = Stack()->count();
    // Calls the slot directly, since the action is disabled by now. The slot has to respect the
    // end of the list by itself.
    mJournal->SlotMoveSelectedSnapshotLater();
    EXPECT_EQ(Stack()->count(), steps);
    mJournal->GetAction(VNJournal::MoveEarlierAction)->trigger();
    EXPECT_EQ(mJournal->GetSnapshot(1)->mTitle, QStringLiteral("Snapshot of Page 1"));
    // Exactly one more than before, which also confirms that the refused move left nothing on the
    // stack.
    EXPECT_EQ(Stack()->count(), steps + 1);
}

TEST_F(VNJournalPanelTest, UndoAndRedoKeepTheAnnotationAndMoveActionsInStep)
{
    mJournal->show();
    Take(3);
    QAction* annotations = mJournal->GetAction(VNJournal::AnnotationsAction);
    annotations->trigger();
    EXPECT_FALSE(mJournal->AreAnnotationsVisible());
    EXPECT_FALSE(annotations->isChecked());
    Stack()->undo();
    // Undo changes the visibility without the action being clicked, so the check mark has to be
    // set from the journal's state.
    EXPECT_TRUE(mJournal->AreAnnotationsVisible());
    EXPECT_TRUE(annotations->isChecked());
    Stack()->redo();
    EXPECT_FALSE(annotations->isChecked());
    // The next click shows them again rather than hiding them twice.
    annotations->trigger();
    EXPECT_TRUE(mJournal->AreAnnotationsVisible());
    EXPECT_TRUE(annotations->isChecked());

    Click(0);
    mJournal->GetAction(VNJournal::MoveLaterAction)->trigger();
    EXPECT_TRUE(Enabled(VNJournal::MoveEarlierAction));
    Stack()->undo();
    // The snapshot returns to the front with its selection, which switches off the earlier move
    // and leaves the later one on.
    EXPECT_EQ(Selected(), QList<int>({ 0 }));
    EXPECT_FALSE(Enabled(VNJournal::MoveEarlierAction));
    EXPECT_TRUE(Enabled(VNJournal::MoveLaterAction));
}

TEST_F(VNJournalPanelTest, ClicksAndTheRubberBandSelectAsTheTrackerRulesGive)
{
    mJournal->resize(200, 900);
    mJournal->show();
    Take(5);
    // Lets the layout settle, because the rubber band below is aimed using the thumbnails'
    // geometry.
    QApplication::processEvents();
    Click(1);
    EXPECT_EQ(Selected(), QList<int>({ 1 }));
    // Shift extends from the current index 1 to the clicked 3 and takes in 2 between them.
    Click(3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), QList<int>({ 1, 2, 3 }));
    // Ctrl toggles: 2 was selected and drops out, while the 4 clicked next was not and comes in.
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(Selected(), QList<int>({ 1, 3 }));
    Click(4, Qt::ControlModifier);
    EXPECT_EQ(Selected(), QList<int>({ 1, 3, 4 }));
    EXPECT_FALSE(Enabled(VNJournal::MoveEarlierAction));
    // A plain click on a selected one keeps the selection for a drag until the release.
    emit Thumbnail(3)->thumbnailPressed(Thumbnail(3), true, Qt::NoModifier);
    // Press and release are emitted as separate signals here, since Click would run through both
    // and hide the state between them.
    EXPECT_EQ(Selected(), QList<int>({ 1, 3, 4 }));
    emit Thumbnail(3)->thumbnailReleased(Thumbnail(3), true, Qt::NoModifier);
    EXPECT_EQ(Selected(), QList<int>({ 3 }));
    EXPECT_TRUE(Enabled(VNJournal::MoveEarlierAction));

    // A rubber band from above the first thumbnail down into the second.
    VNJournalThumbnailFrame* frame = mJournal->GetThumbnailFrame();
    // A point at the very edge of the column, so the press falls on the frame and starts a band
    // instead of selecting a thumbnail.
    const QPoint from(2, 1);
    // The band ends at the middle of the second thumbnail, so being partly covered is enough to be
    // selected.
    const QPoint to(frame->width() - 2, Thumbnail(1)->geometry().center().y());
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &press);
    // As Qt reports moves: no button caused the event, but the left one is still held down.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    // Checked before the release: the selection already follows the band as it moves, and 3,
    // selected before, has been dropped.
    EXPECT_EQ(Selected(), QList<int>({ 0, 1 }));
    EXPECT_EQ(mJournal->GetSelection().CurrentIndex(), 0);
    EXPECT_FALSE(Enabled(VNJournal::MoveLaterAction));
    EXPECT_TRUE(Enabled(VNJournal::DeleteAction));
    QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &release);
    EXPECT_EQ(Selected(), QList<int>({ 0, 1 }));
}

TEST_F(VNJournalPanelTest, DeletingTheSelectionIsOneUndoStepWhetherOrNotItIsARun)
{
    mJournal->show();
    struct Case
    {
        QList<int> mSelected;
        QList<int> mLeft;
    };
    // Of four snapshots, one selection with a gap, one run and one single. The second list holds
    // the positions that remain, as indices into the titles before the deletion.
    const Case cases[] = { { { 1, 3 }, { 0, 2 } }, { { 1, 2 }, { 0, 3 } }, { { 2 }, { 0, 1, 3 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mSelected.size() << " selected from " << c.mSelected.first());
        mJournal = std::make_unique<VNJournal>(nullptr, nullptr);
        mJournal->show();
        Take(4);
        const QStringList before = Titles();
        // Drops the four steps of taking the snapshots, so that the count below is that of the
        // deletion alone.
        Stack()->clear();
        Click(c.mSelected.first());
        // A neighbour of the previous index is added with Shift, anything else with Ctrl: for 1, 2
        // the second click extends the range, for 1, 3 it adds a separate snapshot.
        for (int i = 1; i < c.mSelected.size(); ++i)
            Click(c.mSelected.at(i),
                c.mSelected.at(i) == c.mSelected.at(i - 1) + 1 ? Qt::ShiftModifier : Qt::ControlModifier);
        ASSERT_EQ(Selected(), c.mSelected);
        mJournal->GetAction(VNJournal::DeleteAction)->trigger();
        EXPECT_EQ(Stack()->count(), 1);
        QStringList left;
        for (int index : c.mLeft)
            left << before.at(index);
        EXPECT_EQ(Titles(), left);
        EXPECT_EQ(mJournal->GetThumbnailFrame()->GetThumbnailCount(), c.mLeft.size());
        EXPECT_FALSE(Enabled(VNJournal::DeleteAction));
        // A single undo must put all of them back in their old places, including 1 and 3, which
        // were not next to each other.
        Stack()->undo();
        EXPECT_EQ(Titles(), before);
    }
}

TEST_F(VNJournalPanelTest, ThePanelMenuOffersDeleteAllEvenWhenEmptyAndItIsOneUndoStep)
{
    QStringList offered;
    // Stands in for the user in both openings of the menu: it records the texts, with a dash for a
    // separator, and picks the item with text 19012.
    const auto chooseDeleteAll = [&offered](QMenu& menu) -> QAction* {
        offered.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            offered << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->text() == ZResourceManager::GetString(19012)) {
                // Holds for the first opening too, when the journal has no snapshots.
                EXPECT_TRUE(action->isEnabled());
                chosen = action;
            }
        }
        // As the menu does when the user picks an item.
        if (chosen)
            chosen->trigger();
        return chosen;
    };
    mAsker->AnswerMenu(QStringLiteral("JournalPanelMenu"), chooseDeleteAll);
    // The first point is relative to the panel and the second is on the screen. The menu is
    // expected at the second, as the check of mPosition shows.
    QContextMenuEvent empty(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(50, 60));
    QApplication::sendEvent(mJournal.get(), &empty);
    QStringList expected;
    // A 0 marks a separator and becomes the same dash that the lambda records.
    for (int id : { 19009, 19010, 19011, 0, 19005, 19006, 19007, 19008, 0, 19012 })
        expected << (id ? ZResourceManager::GetString(id) : QStringLiteral("-"));
    EXPECT_EQ(offered, expected);
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("JournalPanelMenu")).size(), 1);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("JournalPanelMenu")).first().mPosition, QPoint(50, 60));

    Take(3);
    // Removes the three steps of Take, so the count of 1 below means that all snapshots went in
    // one step.
    Stack()->clear();
    mAsker->AnswerMenu(QStringLiteral("JournalPanelMenu"), chooseDeleteAll);
    QContextMenuEvent full(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(50, 60));
    QApplication::sendEvent(mJournal.get(), &full);
    EXPECT_EQ(mJournal->GetSnapshotCount(), 0);
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_FALSE(Enabled(VNJournal::ExportAction));
    Stack()->undo();
    EXPECT_EQ(mJournal->GetSnapshotCount(), 3);
    EXPECT_TRUE(Enabled(VNJournal::ExportAction));

    // A thumbnail's menu holds the four actions on the selection.
    QStringList thumbnailMenu;
    // Returning null is what QMenu gives when it is closed without a choice, so the snapshots stay
    // as they are.
    mAsker->AnswerMenu(QStringLiteral("JournalThumbnailMenu"), [&thumbnailMenu](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            thumbnailMenu << action->text();
        return nullptr;
    });
    emit Thumbnail(1)->thumbnailContextMenuInvoked(Thumbnail(1), QPoint(7, 8));
    QStringList four;
    for (int id : { 19005, 19006, 19007, 19008 })
        four << ZResourceManager::GetString(id);
    EXPECT_EQ(thumbnailMenu, four);
}

TEST_F(VNJournalPanelTest, TheThumbnailWidthFollowsThePanelWidth)
{
    // As the main window sets it, so that the wide column does not hold the panel wide.
    mJournal->setMinimumSize(VNJournal::GetMinimumJournalWidth(), 100);
    mJournal->show();
    Take(2);
    struct Case
    {
        int mWidth, mThumbnail, mScrollArea;
    };
    // The thumbnail width fits the panel's width less 55, but not below 100: 300 gives 245, 156
    // gives 101, and 150 would give 95 and is held at 100. The scroll area's minimum is 35 more in
    // all three cases.
    for (const Case& c : { Case { 300, 245, 280 }, Case { 150, 100, 135 }, Case { 156, 101, 136 } }) {
        SCOPED_TRACE(c.mWidth);
        mJournal->resize(c.mWidth, 400);
        QApplication::processEvents();
        EXPECT_EQ(mJournal->GetThumbnailWidth(), c.mThumbnail);
        EXPECT_EQ(mJournal->GetScrollArea()->minimumWidth(), c.mScrollArea);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Thumbnail(i)->GetThumbnailWidth(), c.mThumbnail);
    }
}

TEST_F(VNJournalPanelTest, TheDragCarriesThePictureItsFileThePictureDisplayAndTheIndices)
{
    mJournal->show();
    Take(4);
    Click(1);
    Click(3, Qt::ControlModifier);
    const VNJournalSnapshot* snapshot = mJournal->GetSnapshot(2);
    // The caller owns the returned data when no drag takes it over, hence the unique_ptr. Snapshot
    // 2 lies between the selected 1 and 3 without being selected itself.
    std::unique_ptr<QMimeData> unselected(mJournal->CreateDragData(Thumbnail(2)));
    ASSERT_TRUE(unselected);
    EXPECT_EQ(qvariant_cast<QImage>(unselected->imageData()).size(), snapshot->mPicture.size());
    EXPECT_EQ(unselected->urls(), QList<QUrl>({ QUrl::fromLocalFile(snapshot->mPicturePath) }));
    EXPECT_TRUE(QFileInfo(snapshot->mPicturePath).isFile());
    // The display record in the registry's stream: its first text, then the fifth, the picture's path.
    QDataStream stream(unselected->data(DisplayMimeFormats::DisplayPluginSpecFormat));
    QString label, fifth, className;
    // The stream has no field names, so the texts must be read in the order in which they were
    // written.
    stream >> label >> fifth >> className;
    EXPECT_EQ(fifth, snapshot->mPicturePath);
    EXPECT_EQ(className, DisplayClassNames::ImageElementClass);
    DisplayPluginInfo kind;
    // Reads the same record through the class that receives it, so both ends are held to one
    // format.
    EXPECT_TRUE(kind.FromMimeData(*unselected));
    QList<int> indices;
    ASSERT_TRUE(mJournal->GetThumbnailFrame()->ReadDragIndices(unselected.get(), indices));
    // Dragging an unselected thumbnail carries that one alone and ignores the selection.
    EXPECT_EQ(indices, QList<int>({ 2 }));

    std::unique_ptr<QMimeData> selected(mJournal->CreateDragData(Thumbnail(3)));
    ASSERT_TRUE(mJournal->GetThumbnailFrame()->ReadDragIndices(selected.get(), indices));
    // Snapshot 3 is part of the selection, so the whole selection travels with it.
    EXPECT_EQ(indices, QList<int>({ 1, 3 }));
    EXPECT_EQ(mJournal->CreateDragData(nullptr), nullptr);

    // The drag runs through the asker with a small picture and copies.
    QSize dragPicture;
    // Stands in for the drag's own event loop, which would otherwise wait for a real mouse.
    // Returning the default action plays a drop that was accepted with it.
    mAsker->PlayDrag(QStringLiteral("JournalSnapshotDrag"), [&dragPicture](QDrag& drag) {
        dragPicture = drag.pixmap().size();
        return drag.defaultAction();
    });
    emit Thumbnail(0)->thumbnailDragBegun(Thumbnail(0));
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("JournalSnapshotDrag")).size(), 1);
    // The first snapshot measures 40 by 20; scaled by 1.6 it becomes 64 by 32 and keeps its
    // proportions.
    EXPECT_EQ(dragPicture, QSize(64, 32));
}

TEST_F(VNJournalPanelTest, ADroppedThumbnailOnTheColumnMovesItAsOneUndoStep)
{
    mJournal->resize(200, 900);
    mJournal->show();
    Take(3);
    QApplication::processEvents();
    const QStringList before = Titles();
    Stack()->clear();
    // Has to outlive the three events below, since they hold just a pointer to it.
    std::unique_ptr<QMimeData> data(mJournal->CreateDragData(Thumbnail(0)));
    VNJournalThumbnailFrame* frame = mJournal->GetThumbnailFrame();
    // Two pixels above the bottom of the last thumbnail, well into its lower half, so the drop
    // counts as after it.
    const QPoint below(frame->width() / 2, Thumbnail(2)->geometry().bottom() - 2);
    // Enter, move and drop are sent in the order in which Qt delivers them in a real drag.
    QDragEnterEvent enter(below, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    QDragMoveEvent move(below, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    QDropEvent drop(below, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    EXPECT_EQ(Titles(), QStringList({ before.at(1), before.at(2), before.at(0) }));
    EXPECT_EQ(Stack()->count(), 1);
    // The thumbnails must be reordered with the snapshots, or the column would show the old order.
    EXPECT_EQ(Thumbnail(2)->GetSnapshot(), mJournal->GetSnapshot(2));
}

// The journal in a dock of a window, with its title bar, as the main window has it.
class VNJournalDockTest : public VNJournalPanelTest
{
protected:
    void SetUp() override
    {
        // Also sets the resource folder that the title bar and the journal need for their icons.
        // The journal it makes is replaced by the docked one below.
        VNJournalPanelTest::SetUp();
        mWindow = std::make_unique<QMainWindow>();
        mWindow->resize(1200, 700);
        mWindow->setCentralWidget(new QLabel(QStringLiteral("page")));
        mDock = new QDockWidget(mWindow.get());
        mDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        // Comes before the journal, whose constructor takes both the title bar and the dock.
        mTitleBar = new VNJournalTitleBar(mDock);
        mDock->setTitleBarWidget(mTitleBar);
        mJournal = std::make_unique<VNJournal>(mTitleBar, mDock);
        mJournal->SetMainWindow(mWindow.get());
        mWindow->addDockWidget(Qt::RightDockWidgetArea, mDock);
        // Makes the journal a child of the dock while mJournal still owns it, so TearDown has to
        // delete it before the window deletes the dock.
        mDock->setWidget(mJournal.get());
        // Hidden before the window appears, so the journal counts as never shown when a test
        // begins.
        mDock->hide();
        mWindow->show();
    }
    void TearDown() override
    {
        // Before the dock, whose child it is.
        mJournal.reset();
        // Takes the dock and the title bar with it. The base's TearDown then finds mJournal
        // already empty.
        mWindow.reset();
        VNJournalPanelTest::TearDown();
    }

    std::unique_ptr<QMainWindow> mWindow;
    // Owned by the window, as is the title bar through the dock, so neither may be deleted here.
    QDockWidget* mDock = nullptr;
    VNJournalTitleBar* mTitleBar = nullptr;
};

TEST_F(VNJournalDockTest, TheTitleBarPinsTheDockAndItsCloseButtonHidesTheJournal)
{
    EXPECT_EQ(mJournal->GetDockWidget(), mDock);
    EXPECT_EQ(mJournal->GetTitleBar(), mTitleBar);
    EXPECT_EQ(mTitleBar->GetJournal(), mJournal.get());
    EXPECT_EQ(mTitleBar->GetTitleLabel()->text(), ZResourceManager::GetString(19000));
    QToolButton* pin = mTitleBar->GetPinButton();
    EXPECT_TRUE(pin->isCheckable());
    // Checked means docked; floating clears it.
    EXPECT_TRUE(pin->isChecked());
    EXPECT_FALSE(pin->icon().isNull());
    EXPECT_FALSE(mTitleBar->GetCloseButton()->icon().isNull());

    QSignalSpy visibility(mJournal.get(), &VNJournal::JournalVisibilityChanged);
    // Never shown, the journal asks for a sixth of the window's width.
    EXPECT_GE(mJournal->sizeHint().width(), 200);
    // Returns the new state: true when the call showed the journal, false when it hid it.
    EXPECT_TRUE(mJournal->ToggleJournalVisibility());
    EXPECT_TRUE(mJournal->isVisible());
    ASSERT_EQ(visibility.count(), 1);
    // takeFirst also removes the recorded signal, so the spy is empty again afterwards.
    EXPECT_TRUE(visibility.takeFirst().at(0).toBool());
    // The first showing gives the dock that width, and room for the whole tool bar.
    QApplication::processEvents();
    EXPECT_GE(mJournal->width(), 200);
    EXPECT_GE(mJournal->width(), mJournal->GetToolBar()->sizeHint().width());

    pin->click();
    EXPECT_TRUE(mDock->isFloating());
    EXPECT_FALSE(pin->isChecked());
    // Docked again, however that happens, the pin shows it.
    mDock->setFloating(false);
    EXPECT_TRUE(pin->isChecked());
    mDock->setFloating(true);
    EXPECT_FALSE(pin->isChecked());
    // The same button works both ways: clicked while the dock floats, it docks it again.
    pin->click();
    EXPECT_FALSE(mDock->isFloating());

    // Drops whatever the floating and docking above may have recorded, so that the count below
    // belongs to the close button.
    visibility.clear();
    mTitleBar->GetCloseButton()->click();
    EXPECT_TRUE(mDock->isHidden());
    EXPECT_FALSE(mJournal->isVisible());
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_FALSE(visibility.takeFirst().at(0).toBool());
    // The close button merely hid the dock, so the same journal can be shown again.
    EXPECT_TRUE(mJournal->ToggleJournalVisibility());
    EXPECT_FALSE(mJournal->ToggleJournalVisibility());
    EXPECT_TRUE(mDock->isHidden());
}

} // namespace
