/*
 * Drives the snapshot viewer the way a user does, with keys, clicks, a menu and annotation edits,
 * and checks what the journal, its thumbnails and the undo stack hold afterwards. Some tests build
 * the dialog themselves through Open and watch its signals; others queue answers on mAsker and let
 * the journal open the viewer. In the second form a step in one viewer leads the journal to open
 * the next, so every expected viewer needs an answer queued beforehand. The undo stack is shared,
 * so Take empties it after adding snapshots and later command counts start from zero.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/journal/VNActiveThumbnailText.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshotDialog.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "framework/core/language/ZResourceManager.h"

#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>

namespace {

class VNJournalSnapshotDialogTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // Without this check the journal would be built even after a fatal assertion in the base
        // set-up, which returns only from its own function.
        if (HasFatalFailure())
            return;
        mJournal = std::make_unique<VNJournal>(nullptr, nullptr);
    }

    void TearDown() override
    {
        // Commands left on the shared stack act on this journal, so they are dropped before it is
        // destroyed.
        Stack()->clear();
        mJournal.reset();
        JournalFixture::TearDown();
    }

    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    void Take(int count)
    {
        for (int i = 0; i < count; ++i)
            mJournal->AddSnapshot(TwoColours(QSize(40, 20)).toImage(), QString::number(i));
        // Leaves only the commands of the tested action on the stack, so a count of 1 later means
        // exactly one undo step.
        Stack()->clear();
    }

    // The caller owns the dialog and has to let it go before the journal it was built on. It is
    // shown without a loop of its own, so the test carries on and sends the events itself.
    std::unique_ptr<VNJournalSnapshotDialog> Open(int index)
    {
        auto dialog = std::make_unique<VNJournalSnapshotDialog>(
            mJournal.get(), index, mJournal->GetSnapshot(index), mJournal.get());
        dialog->show();
        return dialog;
    }

    static bool Enabled(VNJournalSnapshotDialog& dialog, const char* name)
    {
        auto* button = dialog.findChild<QToolButton*>(QString::fromLatin1(name));
        // A non-fatal check, since fatal ones cannot be used in a function that returns a value.
        // The null test below then turns a missing button into false.
        EXPECT_NE(button, nullptr) << name;
        return button && button->isEnabled();
    }

    std::unique_ptr<VNJournal> mJournal;
};

// Each case opens one snapshot of a journal and sends one key. Left and Up go back, Right and Down
// go forward, and at either end the key must do nothing and the matching button must be disabled.
TEST_F(VNJournalSnapshotDialogTest, ButtonsAndArrowKeysStepOnlyToSnapshotsThereAre)
{
    const struct
    {
        int mCount;
        int mIndex;
        bool mPrevious;
        bool mNext;
        Qt::Key mKey;
        // -1: the key steps nowhere.
        int mStepsTo;
    } cases[] = {
        { 3, 0, false, true, Qt::Key_Right, 1 },
        { 3, 0, false, true, Qt::Key_Down, 1 },
        { 3, 0, false, true, Qt::Key_Left, -1 },
        { 3, 2, true, false, Qt::Key_Right, -1 },
        { 3, 2, true, false, Qt::Key_Down, -1 },
        { 3, 2, true, false, Qt::Key_Left, 1 },
        { 3, 1, true, true, Qt::Key_Up, 0 },
        { 1, 0, false, false, Qt::Key_Left, -1 },
        { 1, 0, false, false, Qt::Key_Right, -1 },
    };
    for (const auto& c : cases) {
        mJournal = std::make_unique<VNJournal>(nullptr, nullptr);
        Take(c.mCount);
        const auto dialog = Open(c.mIndex);
        const QString name = QStringLiteral("%1 of %2, key %3").arg(c.mIndex).arg(c.mCount).arg(c.mKey);
        EXPECT_EQ(dialog->windowTitle(), mJournal->GetSnapshot(c.mIndex)->mTitle);
        EXPECT_EQ(Enabled(*dialog, "PreviousSnapshotButton"), c.mPrevious) << qPrintable(name);
        EXPECT_EQ(Enabled(*dialog, "NextSnapshotButton"), c.mNext) << qPrintable(name);
        // Attached before any key is sent; the signal carries the index of the snapshot to show
        // next.
        QSignalSpy steps(dialog.get(), &VNJournalSnapshotDialog::showSnapshot);
        QTest::keyPress(dialog.get(), c.mKey);
        // Only the release may step, so press and release are checked apart.
        EXPECT_EQ(steps.count(), 0) << qPrintable(name) << ": a press does not step";
        QTest::keyRelease(dialog.get(), c.mKey);
        if (c.mStepsTo < 0) {
            EXPECT_EQ(steps.count(), 0) << qPrintable(name);
            EXPECT_TRUE(dialog->isVisible()) << qPrintable(name);
        } else {
            // Fatal, because the next line reads the first recorded signal and there would be
            // none.
            ASSERT_EQ(steps.count(), 1) << qPrintable(name);
            EXPECT_EQ(steps.at(0).at(0).toInt(), c.mStepsTo) << qPrintable(name);
            // A step closes this viewer as accepted; opening the next one is left to whoever
            // receives the signal.
            EXPECT_FALSE(dialog->isVisible()) << qPrintable(name);
            EXPECT_EQ(dialog->result(), int(QDialog::Accepted)) << qPrintable(name);
        }
    }
}

TEST_F(VNJournalSnapshotDialogTest, ADoubleClickOpensTheViewerWhoseStepOpensTheNextOne)
{
    TrackingWorkspace workspace;
    mJournal->SetMainWindow(&workspace.Window());
    Take(3);
    QStringList titles;
    const auto viewer = [&titles](QDialog& dialog) {
        titles << dialog.windowTitle();
        // Only the first viewer gets a key. The second returns without a step, which ends the
        // chain after two titles.
        if (titles.size() == 1)
            QTest::keyRelease(&dialog, Qt::Key_Right);
        return dialog.result();
    };
    mAsker->AnswerDialog(QStringLiteral("VNJournalSnapshotDialog"), viewer);
    mAsker->AnswerDialog(QStringLiteral("VNJournalSnapshotDialog"), viewer);
    VNJournalThumbnail* first = mJournal->GetThumbnailFrame()->GetThumbnail(0);
    // The signal is emitted directly, so the journal's reaction is tested without real mouse
    // events.
    emit first->thumbnailDoubleClicked(first, Qt::NoModifier);
    EXPECT_EQ(titles, QStringList({ mJournal->GetSnapshot(0)->mTitle, mJournal->GetSnapshot(1)->mTitle }));

    // Without a main window nothing is shown.
    mJournal->SetMainWindow(nullptr);
    mJournal->SlotShowSnapshot(0);
    mJournal->SetMainWindow(&workspace.Window());
    // Index 3 is one past the last of three snapshots, so the number of viewers asked for stays at
    // 2.
    mJournal->SlotShowSnapshot(3);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("VNJournalSnapshotDialog")).size(), 2);
}

// If each step opened the next viewer from inside the previous one's loop, the loops would nest
// deeper with every step and the old viewers would pile up. 500 steps make such growth plain: the
// depth must stay at one level above the start, with one viewer alive at a time.
TEST_F(VNJournalSnapshotDialogTest, SteppingThroughALongJournalKeepsOneViewerInOneLoop)
{
    TrackingWorkspace workspace;
    mJournal->SetMainWindow(&workspace.Window());
    constexpr int Count = 20;
    constexpr int Steps = 500;
    Take(Count);
    // The depth is compared with this starting level, so the test does not depend on how it is run
    // itself.
    const int outside = QThread::currentThread()->loopLevel();
    QList<int> shown;
    QList<int> expected;
    int position = 0;
    int direction = 1;
    int deepest = outside;
    int mostViewers = 0;
    const auto viewer = [&](QDialog& dialog) {
        shown << static_cast<VNJournalSnapshotDialog&>(dialog).GetIndex();
        mostViewers = std::max(mostViewers, int(mJournal->findChildren<VNJournalSnapshotDialog*>().size()));
        // The first viewer plus 500 steps make 501 viewers; the last one is rejected without a
        // step and so ends the run.
        if (shown.size() > Steps)
            return int(QDialog::Rejected);
        // Back and forth between the ends, a key release in the viewer's own loop each time.
        if (position + direction < 0 || position + direction >= Count)
            direction = -direction;
        position += direction;
        expected << position;
        const Qt::Key key = direction > 0 ? Qt::Key_Right : Qt::Key_Left;
        // A zero timer fires only once an event loop runs, so the key arrives inside the loop
        // started below. With the dialog as its context, the timer does nothing if the dialog is
        // gone by then.
        QTimer::singleShot(0, &dialog, [&dialog, &deepest, key] {
            deepest = std::max(deepest, QThread::currentThread()->loopLevel());
            QTest::keyRelease(&dialog, key);
        });
        // The viewer runs in a loop of its own until it is done, as a modal one does.
        QEventLoop loop;
        // Connected before the dialog opens, so that its end cannot be missed and leave the loop
        // running for good.
        QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        dialog.open();
        loop.exec();
        return dialog.result();
    };
    // One answer more than there are steps, because the first viewer opens without one.
    for (int i = 0; i <= Steps; ++i)
        mAsker->AnswerDialog(QStringLiteral("VNJournalSnapshotDialog"), viewer);
    // Each viewer adds the index of the one after it, so the starting index 0 has to be put in
    // here.
    expected.prepend(0);
    mJournal->SlotShowSnapshot(0);
    EXPECT_EQ(shown.size(), Steps + 1);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(deepest, outside + 1) << "every viewer's loop runs at the same depth";
    EXPECT_EQ(mostViewers, 1);
    EXPECT_TRUE(mJournal->findChildren<VNJournalSnapshotDialog*>().isEmpty());
}

// A thumbnail can be deleted by something its own event handler started. It has to be hidden at
// once but destroyed only later, as the handler would otherwise return into a dead object. This is
// checked for a double click and for the context menu.
TEST_F(VNJournalSnapshotDialogTest, AThumbnailDeletedFromItsOwnDoubleClickOrMenuGoesAfterItsHandler)
{
    TrackingWorkspace workspace;
    mJournal->SetMainWindow(&workspace.Window());
    Take(4);
    mJournal->resize(200, 600);
    mJournal->show();
    // Looked up anew each time, because a deletion shifts the indices of the thumbnails behind it.
    const auto thumbnail = [this](int index) { return mJournal->GetThumbnailFrame()->GetThumbnail(index); };

    // Delete in the viewer a double click opened.
    QPointer<VNJournalThumbnail> viewed = thumbnail(1);
    // Starts at index 2 and has to move up to index 1 once the snapshot before it is deleted.
    VNJournalSnapshot* second = mJournal->GetSnapshot(2);
    bool keptThroughItsHandler = false;
    // Qt calls slots in the order they were connected, so this one runs after the journal's own
    // handler has shown the viewer and the deletion has happened.
    QObject::connect(viewed.data(), &VNJournalThumbnail::thumbnailDoubleClicked, mJournal.get(),
        [&] { keptThroughItsHandler = viewed && viewed->isHidden(); });
    mAsker->AnswerDialog(QStringLiteral("VNJournalSnapshotDialog"), [](QDialog& dialog) {
        dialog.findChild<QToolButton*>(QStringLiteral("DeleteSnapshotButton"))->click();
        return dialog.result();
    });
    QTest::mouseDClick(viewed.data(), Qt::LeftButton, Qt::NoModifier, viewed->rect().center());
    EXPECT_TRUE(keptThroughItsHandler);
    EXPECT_EQ(mJournal->GetSnapshotCount(), 3);
    EXPECT_EQ(mJournal->GetSnapshot(1), second);
    // No event loop is running here to carry out postponed deletions, so they are delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewed.isNull());

    // Delete in its own menu.
    QPointer<VNJournalThumbnail> pointed = thumbnail(0);
    // Still true from the first half; without the reset the second check could pass on the old
    // value.
    keptThroughItsHandler = false;
    QObject::connect(pointed.data(), &VNJournalThumbnail::thumbnailContextMenuInvoked, mJournal.get(),
        [&] { keptThroughItsHandler = pointed && pointed->isHidden(); });
    QTest::mouseClick(pointed.data(), Qt::LeftButton, Qt::NoModifier, pointed->rect().center());
    mAsker->AnswerMenu(QStringLiteral("JournalThumbnailMenu"), [](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->objectName() == QStringLiteral("mActionDeleteSnapshots")) {
                // As the menu does when the user picks an item.
                action->trigger();
                return action;
            }
        // Reached only if the menu lacks the delete action; the counts below then fail.
        return nullptr;
    });
    QContextMenuEvent request(
        QContextMenuEvent::Mouse, pointed->rect().center(), pointed->mapToGlobal(pointed->rect().center()));
    // Delivered at once, so the menu has been answered and the snapshot deleted when this returns.
    QCoreApplication::sendEvent(pointed.data(), &request);
    EXPECT_TRUE(keptThroughItsHandler);
    EXPECT_EQ(mJournal->GetSnapshotCount(), 2);
    EXPECT_EQ(mJournal->GetThumbnailFrame()->GetThumbnailCount(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pointed.isNull());
    // Undone, the snapshot comes back with a thumbnail of its own.
    Stack()->undo();
    // Four snapshots less two deletions leave 2, and one undo makes 3. Fatal, since thumbnail 0 is
    // used next.
    ASSERT_EQ(mJournal->GetThumbnailFrame()->GetThumbnailCount(), 3);
    EXPECT_TRUE(thumbnail(0)->isVisible());
}

// The middle snapshot of three has a neighbour on both sides, so if no key steps, the open editor
// is the reason and not the end of the journal.
TEST_F(VNJournalSnapshotDialogTest, ArrowKeysEditTheAnnotationWhileTheEditorIsOpen)
{
    Take(3);
    const auto dialog = Open(1);
    QSignalSpy steps(dialog.get(), &VNJournalSnapshotDialog::showSnapshot);
    dialog->GetAnnotationLabel()->beginEditThumbnailText(true, Qt::NoModifier);
    ASSERT_NE(dialog->GetEditor(), nullptr);
    EXPECT_TRUE(dialog->GetEditor()->isVisible());
    EXPECT_TRUE(dialog->GetAnnotationLabel()->isHidden());
    // The stored default opens fully selected, so typing replaces it.
    EXPECT_EQ(dialog->GetEditor()->textCursor().selectedText(), ZResourceManager::GetString(19014));
    for (Qt::Key key : { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down })
        QTest::keyRelease(dialog.get(), key);
    EXPECT_EQ(steps.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(VNJournalSnapshotDialogTest, DeletingIsOneUndoStepAndClosesTheDialog)
{
    Take(3);
    // Kept to show that undo brings back the very same snapshot object and not a copy of it.
    VNJournalSnapshot* shown = mJournal->GetSnapshot(1);
    const auto dialog = Open(1);
    dialog->findChild<QToolButton*>(QStringLiteral("DeleteSnapshotButton"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(mJournal->GetSnapshotCount(), 2);
    ASSERT_EQ(Stack()->count(), 1);
    // The undo text numbers snapshots from one, so index 1 is named as 2.
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(19036).arg(2));
    Stack()->undo();
    EXPECT_EQ(mJournal->GetSnapshot(1), shown);
}

// Goes through three ways to end an edit: Enter without a change, Escape after a change, and a
// click elsewhere after a change. Only the last may raise the signal and reach the undo stack.
TEST_F(VNJournalSnapshotDialogTest, OnlyAChangedAnnotationIsRaisedAndBecomesOneUndoStep)
{
    Take(2);
    const QString stored = mJournal->GetSnapshot(0)->mAnnotation;
    const auto dialog = Open(0);
    QSignalSpy changes(dialog.get(), &VNJournalSnapshotDialog::annotationChanged);
    // Opens the editor again and replaces its whole text, since each way of ending an edit closes
    // it.
    const auto edit = [&](const QString& text) {
        dialog->SlotBeginEditAnnotation(true, Qt::NoModifier);
        dialog->GetEditor()->setPlainText(text);
    };

    // Unchanged, by Enter.
    edit(stored);
    dialog->GetEditor()->EnterPressed();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(dialog->GetEditor()->isVisible());
    EXPECT_TRUE(dialog->GetAnnotationLabel()->isVisible());

    // Escape puts the stored text back everywhere.
    edit(QStringLiteral("dropped"));
    dialog->GetEditor()->EscapePressed();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(dialog->GetAnnotationLabel()->text(), stored);
    EXPECT_EQ(dialog->GetEditor()->toPlainText(), stored);

    // Changed, by a click on the dialog; the editor's own end of editing raises nothing more.
    edit(QStringLiteral("<b>first</b>\nsecond"));
    // The point lies near the corner of the dialog, away from the editor, so the click ends the
    // edit and keeps the text.
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    dialog->GetEditor()->EditingFinished();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 0);
    EXPECT_EQ(dialog->GetAnnotationLabel()->text(), QStringLiteral("<b>first</b>\nsecond"));
    // The label must show the tags as typed; rich text would turn them into bold type.
    EXPECT_EQ(dialog->GetAnnotationLabel()->textFormat(), Qt::PlainText);
    QString annotation;
    ASSERT_TRUE(mJournal->GetSnapshotAnnotation(0, annotation));
    EXPECT_EQ(annotation, QStringLiteral("<b>first</b>\nsecond"));
    EXPECT_EQ(mJournal->GetThumbnailFrame()->GetThumbnail(0)->GetAnnotationLabel()->text(), annotation);
    // One command in all, so neither the unchanged nor the dropped edit left an undo step behind.
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(19041));
    Stack()->undo();
    ASSERT_TRUE(mJournal->GetSnapshotAnnotation(0, annotation));
    EXPECT_EQ(annotation, stored);
}

} // namespace
