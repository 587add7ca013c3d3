/*
 * Runs journal changes as undo commands and checks the snapshot list, the thumbnail column and the
 * lifetime of the records after each push, undo and redo. Tests start from a fresh journal and the
 * "Main Undo Stack" that the base fixture creates, and many of them fill the journal first and
 * then empty the stack, so that step counts start at 0. Checks on order go through one helper that
 * also compares the column with the list. Records that count their own destruction show who frees
 * a snapshot: a dropped command, or the journal when it ends.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/DeleteAllJournalSnapshotsCommand.h"
#include "CrossPlatform/journal/InsertJournalSnapshotCommand.h"
#include "CrossPlatform/journal/MoveJournalSnapshotCommand.h"
#include "CrossPlatform/journal/MoveJournalSnapshotsCommand.h"
#include "CrossPlatform/journal/ToggleJournalAnnotationVisibilityCommand.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/selection/DraggedIndices.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QUndoStack>

namespace {

// A record that counts its destruction.
class CountedSnapshot : public VNJournalSnapshot
{
public:
    // Keeps a reference to the test's local counter, so each counted record must be gone before
    // the test body returns. That is why the tests using this class reset the journal themselves
    // instead of leaving it to TearDown.
    explicit CountedSnapshot(int& destroyed)
        : mDestroyed(destroyed)
    {
    }
    ~CountedSnapshot() override { ++mDestroyed; }

private:
    int& mDestroyed;
};

class JournalCommandsTest : public JournalFixture
{
protected:
    // A failed ASSERT in the base SetUp returns from that function only. Without the check below,
    // a journal would be built although the undo stacks may not have been created.
    void SetUp() override
    {
        JournalFixture::SetUp();
        if (HasFatalFailure())
            return;
        mJournal = std::make_unique<VNJournal>(nullptr, nullptr);
    }

    // The order matters: commands hold a pointer to the journal, so they go first, then the
    // journal, and last the base class, which destroys the undo stack instance that Stack() looks
    // in.
    void TearDown() override
    {
        Stack()->clear();
        mJournal.reset();
        JournalFixture::TearDown();
    }

    // Looks the stack up by its object name on each call, since every test gets a new instance.
    // The result is null if no child carries that name.
    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    // Snapshots named "0", "1", ... as undo steps; the stack is then emptied.
    void Take(int count)
    {
        for (int i = 0; i < count; ++i)
            mJournal->AddSnapshot(TwoColours(QSize(20, 10)).toImage(), QString::number(i));
        // The snapshots stay in the journal; only their undo steps go. A test can then expect its
        // own first step at command(0).
        Stack()->clear();
    }

    // Gives the last word of each title, so "Snapshot of 3" counts as "3". It has to use EXPECT,
    // because an ASSERT cannot stand in a function that returns a value.
    QString Order() const
    {
        QStringList names;
        for (int i = 0; i < mJournal->GetSnapshotCount(); ++i) {
            names << mJournal->GetSnapshot(i)->mTitle.section(QLatin1Char(' '), -1);
            // The column follows the list.
            EXPECT_EQ(
                mJournal->GetThumbnailFrame()->GetThumbnail(i)->GetSnapshot(), mJournal->GetSnapshot(i));
        }
        EXPECT_EQ(mJournal->GetThumbnailFrame()->GetThumbnailCount(), mJournal->GetSnapshotCount());
        return names.join(QLatin1Char(' '));
    }

    // Compares by address where Order() compares by name, so it tells the same records from equal
    // copies.
    QList<VNJournalSnapshot*> Records() const
    {
        QList<VNJournalSnapshot*> records;
        for (int i = 0; i < mJournal->GetSnapshotCount(); ++i)
            records << mJournal->GetSnapshot(i);
        return records;
    }

    // Held by pointer so that a test can end the journal early or replace it while the undo stack
    // lives on.
    std::unique_ptr<VNJournal> mJournal;
};

TEST_F(JournalCommandsTest, AnUndoneInsertIsFreedWhenTheStackDropsIt)
{
    int destroyed = 0;
    for (int i = 0; i < 3; ++i) {
        auto* snapshot = new CountedSnapshot(destroyed);
        snapshot->mTitle = QStringLiteral("Snapshot of %1").arg(i);
        // The index is the count before the push, so each record is appended: 0, 1, then 2.
        ZUndoStack::Instance()->Push(
            new InsertJournalSnapshotCommand(mJournal.get(), snapshot, mJournal->GetSnapshotCount()));
    }
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(19034));
    // Two undos leave only "0" and the redo brings back "1". Record "2" is out of the list but
    // still alive, because its insert could be redone.
    Stack()->undo();
    Stack()->undo();
    Stack()->redo();
    EXPECT_EQ(Order(), QStringLiteral("0 1"));
    EXPECT_EQ(mJournal->GetRemovedSnapshotCount(), 1);
    EXPECT_EQ(destroyed, 0);
    // A new step drops the undone insert and its record with it.
    mJournal->AddSnapshot(TwoColours(QSize(20, 10)).toImage(), QStringLiteral("new"));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(mJournal->GetRemovedSnapshotCount(), 0);
    EXPECT_EQ(Order(), QStringLiteral("0 1 new"));
    // Clearing the stack keeps every snapshot shown.
    Stack()->clear();
    // An insert that is in effect when its command is deleted leaves its record to the journal;
    // only an undone one takes the record along.
    EXPECT_EQ(mJournal->GetSnapshotCount(), 3);
    EXPECT_EQ(destroyed, 1);
    mJournal.reset();
    // Three counts: "2", freed with its command, plus "0" and "1", freed by the journal. The
    // snapshot titled "new" is an ordinary one and does not count.
    EXPECT_EQ(destroyed, 3);
}

TEST_F(JournalCommandsTest, DeleteAllBringsBackTheSameRecordsInTheirOrder)
{
    Take(4);
    const QList<VNJournalSnapshot*> before = Records();
    // A QPointer turns null when its object is destroyed, so the check after the push proves that
    // the thumbnail is gone and not just hidden.
    QPointer<VNJournalThumbnail> oldThumbnail = mJournal->GetThumbnailFrame()->GetThumbnail(0);
    auto* command = new DeleteAllJournalSnapshotsCommand(mJournal.get());
    ZUndoStack::Instance()->Push(command);
    // The stack owns the command now, but the pointer stays valid as long as the step is on the
    // stack.
    EXPECT_EQ(command->GetCount(), 4);
    EXPECT_EQ(mJournal->GetSnapshotCount(), 0);
    EXPECT_EQ(mJournal->GetThumbnailFrame()->GetThumbnailCount(), 0);
    EXPECT_TRUE(oldThumbnail.isNull());
    Stack()->undo();
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(Order(), QStringLiteral("0 1 2 3"));
    Stack()->redo();
    EXPECT_EQ(mJournal->GetSnapshotCount(), 0);
    Stack()->undo();
    EXPECT_EQ(Records(), before);

    // On an empty journal it removes nothing, and its undo restores nothing.
    Stack()->clear();
    ZUndoStack::Instance()->Push(new DeleteAllJournalSnapshotsCommand(mJournal.get()));
    ZUndoStack::Instance()->Push(new DeleteAllJournalSnapshotsCommand(mJournal.get()));
    // The first command took all four snapshots, so this one found none. Undoing it must leave the
    // journal empty; the four come back with the next undo.
    const auto* second = static_cast<const DeleteAllJournalSnapshotsCommand*>(Stack()->command(1));
    EXPECT_EQ(second->GetCount(), 0);
    Stack()->undo();
    EXPECT_EQ(mJournal->GetSnapshotCount(), 0);
    Stack()->undo();
    EXPECT_EQ(Records(), before);
}

// Going down from the highest index keeps the remaining ones valid: removing 4 does not shift 3 or
// 1. A macro undoes its children in reverse, so the records return at 1, 3 and 4, each index being
// right again at that moment.
TEST_F(JournalCommandsTest, DeletingSeveralIsOneMacroFromTheHighestIndexDown)
{
    Take(5);
    mJournal->DeleteSnapshots({ 1, 3, 4 });
    EXPECT_EQ(Order(), QStringLiteral("0 2"));
    ASSERT_EQ(Stack()->count(), 1);
    const QUndoCommand* macro = Stack()->command(0);
    EXPECT_EQ(macro->text(), ZResourceManager::GetString(19035));
    ASSERT_EQ(macro->childCount(), 3);
    const QString deleteText = ZResourceManager::GetString(19036);
    // The texts count from 1, so indices 4, 3 and 1 read as 5, 4 and 2.
    EXPECT_EQ(macro->child(0)->text(), deleteText.arg(5));
    EXPECT_EQ(macro->child(1)->text(), deleteText.arg(4));
    EXPECT_EQ(macro->child(2)->text(), deleteText.arg(2));
    Stack()->undo();
    EXPECT_EQ(Order(), QStringLiteral("0 1 2 3 4"));
    // An empty selection is refused.
    EXPECT_FALSE(mJournal->DeleteSnapshots({}));
}

TEST_F(JournalCommandsTest, MovesOfOneOrSeveralSnapshotsAndTheirUndo)
{
    const struct
    {
        const char* mName;
        int mCount;
        QList<int> mIndices;
        // Means two things. For one snapshot it is the final index. For several it is a gap
        // counted in the list before anything is taken out: gap 4 of "0 1 2 3 4" lies between 3
        // and 4, so moving 0 and 2 there gives "1 3 0 2 4".
        int mTo;
        const char* mAfter;
        // For one snapshot the text names the old and new place, for several the number moved and
        // the gap, with places counted from 1. It needs the language texts that SetUp loads, so
        // the table is built inside the test.
        QString mText;
    } cases[] = {
        { "one, 0 to 2", 3, { 0 }, 2, "1 2 0", ZResourceManager::GetString(19038).arg(1).arg(3) },
        { "two to gap 4", 5, { 0, 2 }, 4, "1 3 0 2 4", ZResourceManager::GetString(19039).arg(2).arg(5) },
        { "two unsorted to gap 5", 6, { 3, 1 }, 5, "0 2 4 1 3 5",
            ZResourceManager::GetString(19039).arg(2).arg(6) },
        { "two onto their place", 4, { 1, 2 }, 2, "0 1 2 3",
            ZResourceManager::GetString(19039).arg(2).arg(3) },
    };
    for (const auto& c : cases) {
        // Drops the previous case's commands while the journal they point to still exists.
        Stack()->clear();
        mJournal = std::make_unique<VNJournal>(nullptr, nullptr);
        Take(c.mCount);
        const QString before = Order();
        // The number of indices picks the command, and with it the meaning of mTo.
        if (c.mIndices.size() == 1)
            ZUndoStack::Instance()->Push(
                new MoveJournalSnapshotCommand(mJournal.get(), c.mIndices.first(), c.mTo));
        else
            ZUndoStack::Instance()->Push(new MoveJournalSnapshotsCommand(mJournal.get(), c.mIndices, c.mTo));
        EXPECT_EQ(Order(), QString::fromLatin1(c.mAfter)) << c.mName;
        EXPECT_EQ(Stack()->command(0)->text(), c.mText) << c.mName;
        Stack()->undo();
        EXPECT_EQ(Order(), before) << c.mName;
    }
}

TEST_F(JournalCommandsTest, ListOperationsRefuseStaleArguments)
{
    Take(3);
    VNJournalSnapshot* first = mJournal->GetSnapshot(0);
    VNJournalSnapshot* second = mJournal->GetSnapshot(1);
    // Removal takes the record and its index, and both must agree. An index out of date is refused
    // instead of removing whatever stands there now.
    EXPECT_FALSE(mJournal->RemoveSnapshot(first, 1)) << "another record stands at 1";
    EXPECT_FALSE(mJournal->RemoveSnapshot(first, 5));
    EXPECT_FALSE(mJournal->RestoreSnapshot(second, 0)) << "not in the removed list";
    // Refused are a move onto its own place, a negative source and a target equal to the count, as
    // the last valid index here is 2.
    for (const auto& move : { qMakePair(2, 2), qMakePair(-1, 0), qMakePair(0, 3) })
        EXPECT_FALSE(mJournal->MoveSnapshot(move.first, move.second)) << move.first << " " << move.second;
    EXPECT_EQ(Order(), QStringLiteral("0 1 2"));
    EXPECT_EQ(mJournal->GetRemovedSnapshotCount(), 0);

    // Inserting outside the list appends.
    for (int index : { -1, 99 }) {
        auto* extra = new VNJournalSnapshot;
        extra->mTitle = QStringLiteral("Snapshot of x%1").arg(index);
        EXPECT_TRUE(mJournal->InsertSnapshot(extra, index, true));
        EXPECT_EQ(mJournal->GetSnapshot(mJournal->GetSnapshotCount() - 1), extra);
    }
    QPixmap picture;
    // With an invalid QSize the picture comes in its own size, here the 20 by 10 that Take() used.
    EXPECT_TRUE(mJournal->GetSnapshotPixmap(0, QSize(), picture));
    EXPECT_EQ(picture.size(), QSize(20, 10));
    VNJournal empty(nullptr, nullptr);
    EXPECT_FALSE(empty.GetSnapshotPixmap(-1, QSize(8, 8), picture));
}

TEST_F(JournalCommandsTest, DropsPushOnlyMovesThatChangeSomething)
{
    Take(3);
    VNJournalThumbnailFrame* frame = mJournal->GetThumbnailFrame();
    // The frame is never shown, so its size is set and its layout run by hand. Otherwise the
    // thumbnail geometry read below would not be up to date.
    frame->resize(200, 800);
    frame->layout()->activate();
    // Sends the enter event before the drop, as a real drag does. Both events point to the same
    // local QMimeData, which is long-lived enough because sendEvent returns only after delivery.
    const auto drop = [&](const QList<int>& indices, int y) {
        QMimeData data;
        data.setData(VNJournalThumbnailFrame::DragIndicesFormat, EncodeDraggedIndices(indices));
        QDragEnterEvent enter(QPoint(50, y), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        QDropEvent dropped(QPointF(50, y), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &dropped);
    };
    const QRect last = frame->GetThumbnail(2)->geometry();
    // A point just above the lower edge of the last thumbnail means the gap after it, so snapshot
    // 0 ends at index 2.
    drop({ 0 }, last.bottom() - 2);
    EXPECT_EQ(Order(), QStringLiteral("1 2 0"));
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(19038).arg(1).arg(3));

    // Straight to the journal: a gap next to the snapshot, or outside the column, is no step.
    mJournal->SlotSnapshotsDropped({ 2 }, 2);
    mJournal->SlotSnapshotsDropped({ 2 }, 3);
    // Three snapshots have the gaps 0 to 3, so 4 is outside.
    mJournal->SlotSnapshotsDropped({ 0 }, 4);
    // Here the gap is valid but no snapshot has index 5.
    mJournal->SlotSnapshotsDropped({ 5 }, 0);
    EXPECT_EQ(Stack()->count(), 1);
    // The indices are positions, not names: in "1 2 0" positions 1 and 2 hold "2" and "0", which
    // move to the front.
    mJournal->SlotSnapshotsDropped({ 1, 2 }, 0);
    EXPECT_EQ(Order(), QStringLiteral("2 0 1"));
    EXPECT_EQ(Stack()->count(), 2);
}

TEST_F(JournalCommandsTest, TitleAnnotationAndVisibilityStepsShowInTheThumbnails)
{
    Take(2);
    VNJournalThumbnail* thumbnail = mJournal->GetThumbnailFrame()->GetThumbnail(1);
    const QString old = mJournal->GetSnapshot(1)->mTitle;
    thumbnail->SetSelected(true);
    thumbnail->SlotBeginEditThumbnailTitle(true, Qt::NoModifier);
    thumbnail->GetEditor()->setPlainText(QStringLiteral("Renamed"));
    thumbnail->SlotEditAccepted();
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(19040));
    EXPECT_EQ(mJournal->GetSnapshot(1)->mTitle, QStringLiteral("Renamed"));
    EXPECT_EQ(thumbnail->GetTitleLabel()->text(), QStringLiteral("Renamed"));
    Stack()->undo();
    // The same thumbnail is still in place, so the undo has to refresh its label as well as the
    // record.
    EXPECT_EQ(thumbnail->GetTitleLabel()->text(), old);

    thumbnail->SlotBeginEditThumbnailAnnotation(true, Qt::NoModifier);
    thumbnail->GetEditor()->setPlainText(QStringLiteral("a\nb"));
    thumbnail->SlotEditAccepted();
    EXPECT_EQ(thumbnail->GetAnnotationLabel()->text(), QStringLiteral("a\nb"));
    QString annotation;
    ASSERT_TRUE(mJournal->GetSnapshotAnnotation(1, annotation));
    EXPECT_EQ(annotation, QStringLiteral("a\nb"));
    Stack()->undo();
    // Without an annotation the label shows this text instead of staying blank.
    EXPECT_EQ(thumbnail->GetAnnotationLabel()->text(), ZResourceManager::GetString(19014));

    const int shownHeight = thumbnail->minimumHeight();
    ZUndoStack::Instance()->Push(new ToggleJournalAnnotationVisibilityCommand(mJournal.get(), false));
    // The push dropped the undone annotation step, so the newest command is looked up from the
    // count.
    EXPECT_EQ(Stack()->command(Stack()->count() - 1)->text(), ZResourceManager::GetString(19033));
    EXPECT_FALSE(mJournal->AreAnnotationsVisible());
    EXPECT_LT(thumbnail->minimumHeight(), shownHeight);
    // A snapshot taken meanwhile comes without its annotation too.
    mJournal->AddSnapshot(TwoColours(QSize(20, 10)).toImage(), QString());
    EXPECT_TRUE(mJournal->GetThumbnailFrame()->GetThumbnail(2)->GetAnnotationLabel()->isHidden());
    // The first undo takes back the added snapshot, the second the hiding of the annotations.
    Stack()->undo();
    Stack()->undo();
    EXPECT_TRUE(mJournal->AreAnnotationsVisible());
    EXPECT_EQ(thumbnail->minimumHeight(), shownHeight);
    EXPECT_FALSE(thumbnail->GetAnnotationLabel()->isHidden());
}

// With recording off, PushOrRun and the journal's own operations still act, but leave no step
// behind. A command run twice would show up in the order or the counts below.
TEST_F(JournalCommandsTest, WithRecordingOffEveryChangeIsCarriedOutOnceAndNothingIsKept)
{
    int destroyed = 0;
    ZUndoStack::Instance()->mRecordingEnabled = false;
    for (int i = 0; i < 5; ++i) {
        auto* snapshot = new CountedSnapshot(destroyed);
        snapshot->mTitle = QStringLiteral("Snapshot of %1").arg(i);
        ZUndoStack::PushOrRun(
            new InsertJournalSnapshotCommand(mJournal.get(), snapshot, mJournal->GetSnapshotCount()));
    }
    EXPECT_TRUE(mJournal->DeleteSnapshot(4));
    EXPECT_TRUE(mJournal->DeleteSnapshots({ 0, 2 }));
    // After the deletions "1 3" is left, so position 0 dropped into gap 2, the end, gives "3 1".
    mJournal->SlotSnapshotsDropped({ 0 }, 2);
    EXPECT_EQ(Order(), QStringLiteral("3 1"));
    ZUndoStack::PushOrRun(new DeleteAllJournalSnapshotsCommand(mJournal.get()));
    EXPECT_EQ(mJournal->GetSnapshotCount(), 0);
    ZUndoStack::Instance()->mRecordingEnabled = true;
    EXPECT_EQ(Stack()->count(), 0);
    // Deleting several snapshots groups its steps in a macro when recording; no macro may be left
    // open here.
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
    // The commands went with their push; the records wait in the removed list for the journal's end.
    EXPECT_EQ(destroyed, 0);
    // The five are "4", then "2" and "0", then the two that the last command removed.
    EXPECT_EQ(mJournal->GetRemovedSnapshotCount(), 5);
    mJournal.reset();
    EXPECT_EQ(destroyed, 5);
}

TEST_F(JournalCommandsTest, CommandsOutliveTheirJournalHarmlessly)
{
    int destroyed = 0;
    for (int i = 0; i < 4; ++i) {
        auto* snapshot = new CountedSnapshot(destroyed);
        snapshot->mTitle = QString::number(i);
        ZUndoStack::PushOrRun(
            new InsertJournalSnapshotCommand(mJournal.get(), snapshot, mJournal->GetSnapshotCount()));
    }
    Stack()->clear();
    // Leaves one record in the removed list; the last command below adds the other three. The
    // three steps thus cover a delete, a move and a delete-all.
    mJournal->DeleteSnapshot(1);
    ZUndoStack::Instance()->Push(new MoveJournalSnapshotCommand(mJournal.get(), 0, 1));
    ZUndoStack::Instance()->Push(new DeleteAllJournalSnapshotsCommand(mJournal.get()));
    ASSERT_EQ(Stack()->count(), 3);
    // The journal takes every record with it, shown or kept for an undo.
    mJournal.reset();
    EXPECT_EQ(destroyed, 4);

    // Its commands still walk the stack, and change nothing: no record comes back or goes twice.
    while (Stack()->canUndo())
        Stack()->undo();
    // The index is the stack's own position and moves even when a command has nothing to act on,
    // so both loops end.
    EXPECT_EQ(Stack()->index(), 0);
    while (Stack()->canRedo())
        Stack()->redo();
    EXPECT_EQ(Stack()->index(), 3);
    // QUndoStack deletes a command that marks itself obsolete during undo or redo, so a count of 3
    // shows that none did.
    EXPECT_EQ(Stack()->count(), 3);
    EXPECT_EQ(destroyed, 4);
    Stack()->clear();
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_EQ(destroyed, 4);
}

} // namespace
