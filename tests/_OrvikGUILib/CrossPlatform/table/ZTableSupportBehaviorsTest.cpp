/*
 * Checks the mouse behaviours attached to a table section: cell selection with auto scroll, column
 * and row resizing, column moves by drag, and selection through linked header and index sections.
 * A behaviour added later stands earlier in the section's list, and that order helps decide who
 * takes a press. Timer steps run on the fixture's clock, which the tests advance by hand, and
 * drags are answered by a script, so nothing waits for real time or a user. The remaining tests
 * cover the drag payload, which must reject damaged bytes, and the cursors loaded from pictures.
 */
#include "tests/_OrvikGUILib/CrossPlatform/table/TableInteractionFixture.h"

#include "_OrvikGUILib/CrossPlatform/table/ZResizeColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellSelectionBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveData.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnResizeBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnSelectionBehavior.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRowResizeBehavior.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QDataStream>
#include <QGraphicsSceneHoverEvent>
#include <QMimeData>
#include <QStyleHints>
#include <QTemporaryDir>

#include <memory>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
using BehaviorsTest = TableInteractionTest;

// The far row of the one selection range.
int FarRow(const ZTableSection& section)
{
    return section.GetSelectionRanges().isEmpty() ? -1 : section.GetSelectionRanges().first().far.row;
}

TEST_F(BehaviorsTest, ADragBelowTheSectionScrollsOnATimerThatRunsFasterFartherOut)
{
    // With 60 rows in all, the selection can run on for many timer steps without being stopped by
    // the last row.
    mSection->AppendRows(50);
    QScrollBar bar(Qt::Vertical);
    AttachScrollBar(bar);
    mSection->SetAutoScrollEnabled(true);
    ZTableSupport::CellSelectionBehavior* behavior = mSection->FindCellSelectionBehavior();
    ASSERT_NE(behavior, nullptr);
    const double bottom = mSection->rect().bottom();

    Press(At(2, 0));
    // 30 pixels outside falls in the middle speed, one row per 100 ms. The row must not change at
    // 99 ms and must change at 100, and the following 200 ms bring two more rows, from 3 to 5.
    DragTo(QPointF(10, bottom + 30));
    ASSERT_TRUE(behavior->IsAutoScrolling());
    EXPECT_EQ(behavior->GetAutoScrollInterval(), 100);
    EXPECT_EQ(FarRow(*mSection), 2) << "a move outside only starts the timer";
    mClock.AdvanceMs(99);
    EXPECT_EQ(FarRow(*mSection), 2);
    mClock.AdvanceMs(1);
    EXPECT_EQ(FarRow(*mSection), 3);
    const int scrolled = bar.value();
    mClock.AdvanceMs(200);
    EXPECT_EQ(FarRow(*mSection), 5);
    EXPECT_GT(bar.value(), scrolled) << "the view follows the selection";
    EXPECT_EQ(mSection->GetScrollOffset(), -bar.value());

    // 50 pixels outside gives the fastest speed. 100 ms at 25 ms a step is four rows, so the far
    // row goes from 5 to 9.
    DragTo(QPointF(10, bottom + 50));
    EXPECT_EQ(behavior->GetAutoScrollInterval(), 25);
    mClock.AdvanceMs(100);
    EXPECT_EQ(FarRow(*mSection), 9);

    Release(QPointF(10, bottom + 50));
    EXPECT_FALSE(behavior->IsAutoScrolling());
    // A timer that was left running after the release would add 40 more steps here.
    mClock.AdvanceMs(1000);
    EXPECT_EQ(FarRow(*mSection), 9);
}

TEST_F(BehaviorsTest, AutoScrollIntervalsStepAt20And40PixelsAndUpwardsShrinksTheSelection)
{
    // Both limits belong to the slower side: 20 still gives 200 ms and 21 gives 100, 40 still
    // gives 100 and 41 gives 25.
    const struct
    {
        int mDistance;
        int mInterval;
    } cases[] = { { 0, 200 }, { 20, 200 }, { 21, 100 }, { 40, 100 }, { 41, 25 }, { 500, 25 } };
    for (const auto& c : cases)
        EXPECT_EQ(ZTableSupport::CellSelectionBehavior::AutoScrollInterval(c.mDistance), c.mInterval)
            << c.mDistance;

    mSection->SetAutoScrollEnabled(true);
    // Moves the section down so that the point 10 pixels above its top edge still has a positive
    // position in the scene, at y 30.
    mSection->setPos(0, 40);
    Press(At(5, 1));
    DragTo(QPointF(10, -10));
    EXPECT_EQ(mSection->FindCellSelectionBehavior()->GetAutoScrollInterval(), 200);
    // Ten pixels outside means 200 ms a step, so 400 ms take the far row up from 5 to 3.
    mClock.AdvanceMs(400);
    EXPECT_EQ(FarRow(*mSection), 3);
    DragTo(At(1, 1));
    EXPECT_FALSE(mSection->FindCellSelectionBehavior()->IsAutoScrolling()) << "back inside, the timer stops";
    // The range keeps the pressed cell first even when the far cell lies above it, so it reads
    // (5,1) to (1,1) and is not sorted.
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(5, 1, 1, 1) }));
}

TEST_F(BehaviorsTest, WithoutAutoScrollAMoveOutsideSelectsWhatTheHitTestGives)
{
    Press(At(2, 1));
    // The point lies below the section but at the x of column 2. Without auto scroll the far cell
    // follows the mouse at once: the column comes from x, and the row is clamped into the section.
    // The clock is then advanced to show that no timer adds to it.
    DragTo(QPointF(At(0, 2).x(), mSection->rect().bottom() + 30));
    EXPECT_FALSE(mSection->FindCellSelectionBehavior()->IsAutoScrolling());
    mClock.AdvanceMs(1000);
    EXPECT_EQ(Ranges(*mSection).first().far.column, 2);
    EXPECT_GE(FarRow(*mSection), 8) << "clamped into the section";
}

TEST_F(BehaviorsTest, AColumnBorderDragIsOneUndoableCommandAndARowBorderDragNone)
{
    mSection->SetColumnResizeEnabled(true);
    mSection->SetRowResizeEnabled(true);
    const double border = mSection->ComputeCellRect(0, 1).right();
    // The press is one pixel off the border and the drag ends 20 pixels beyond it. The width
    // becomes 60 + 20 = 80 and not 79, so it follows the mouse position and not the distance
    // travelled.
    Press(QPointF(border + 1, At(1, 1).y()));
    DragTo(QPointF(border + 10, At(1, 1).y()));
    DragTo(QPointF(border + 20, At(1, 1).y()));
    Release(QPointF(border + 20, At(1, 1).y()));
    // The drag had two moves, yet it must leave a single undo step. Undo also has to take back the
    // user-sized mark, or the column would keep counting as sized by hand at its old width.
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_DOUBLE_EQ(mSection->GetColumnWidth(1), 80.0);
    EXPECT_TRUE(mSection->IsColumnUserSized(1));
    EXPECT_TRUE(Ranges(*mSection).isEmpty()) << "a resize selects nothing";
    ZUndoStack::Instance()->Undo();
    EXPECT_DOUBLE_EQ(mSection->GetColumnWidth(1), 60.0);
    EXPECT_FALSE(mSection->IsColumnUserSized(1));
    ZUndoStack::Instance()->Redo();
    EXPECT_DOUBLE_EQ(mSection->GetColumnWidth(1), 80.0) << "the width at the end of the drag";

    const double rowBorder = mSection->ComputeCellRect(2, 0).bottom();
    const double top = mSection->ComputeCellRect(2, 0).top();
    // The view delivers whole pixels.
    const double to = std::round(rowBorder) + 10.0;
    Press(QPointF(30, rowBorder));
    DragTo(QPointF(30, to));
    Release(QPointF(30, to));
    // The height is measured from the top of the row to the mouse and cut to a whole number. The
    // target was rounded beforehand so that this sum uses the same position the view delivers.
    EXPECT_DOUBLE_EQ(mSection->GetRowHeight(2), std::trunc(to - top));
    EXPECT_EQ(UndoSteps(), 1) << "row heights are not undone";
}

TEST_F(BehaviorsTest, OnlyInnerColumnBordersResizeAndAStillClickStillRecordsTheWidth)
{
    mSection->SetColumnResizeEnabled(true);
    // Resizing was enabled last, which puts its behaviour at the front of the list.
    auto* resize = dynamic_cast<ZTableSupport::ColumnResizeBehavior*>(mSection->GetBehaviors().first());
    ASSERT_NE(resize, nullptr);
    const QRectF grid = mSection->GetGridRect();
    const double y = At(1, 0).y();
    // The outer left and right edges do not resize. An inner border reacts up to and including 2
    // pixels away: 120 + 2 is a hit and 120 + 3 is not.
    EXPECT_FALSE(resize->IsActiveAt(QPointF(grid.left(), y)));
    EXPECT_FALSE(resize->IsActiveAt(QPointF(grid.right(), y)));
    EXPECT_TRUE(resize->IsActiveAt(QPointF(grid.left() + 120 + 2, y)));
    EXPECT_FALSE(resize->IsActiveAt(QPointF(grid.left() + 120 + 3, y)));

    // x 180 is the right border of column 2. A press and release without movement still pushes a
    // command, with 60 as both the old and the new width, so undoing it changes nothing.
    Click(QPointF(grid.left() + 180, y));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_DOUBLE_EQ(mSection->GetColumnWidth(2), 60.0);
    ZUndoStack::Instance()->Undo();
    EXPECT_DOUBLE_EQ(mSection->GetColumnWidth(2), 60.0);
}

TEST_F(BehaviorsTest, AResizeCommandOfASectionThatIsGoneDoesNothing)
{
    std::unique_ptr<QUndoCommand> command(new ZResizeColumnCommand(mSection, 1, QStringLiteral("resize")));
    // Run once while the section exists, so that the command has real work behind it before its
    // target goes away. Undo and redo afterwards must leave the deleted section alone.
    command->redo();
    delete mSection;
    mSection = nullptr;
    command->undo();
    command->redo();
    EXPECT_TRUE(command->isObsolete());
}

TEST_F(BehaviorsTest, AnIndexSectionSelectsWholeRowsOfTheSectionItFollows)
{
    auto* index = new TestTableSection;
    mScene.addItem(index);
    index->setGeometry(QRectF(250, 0, 40, 200));
    index->AppendColumns(1);
    index->SetRowNeighbour(mSection, true);
    const QPointF from = index->ComputeCellRect(3, 0).center();
    const QPointF to = index->ComputeCellRect(5, 0).center();
    // The press in row 3 and the move to row 5 of the index select rows 3 to 5 over all four
    // columns of the followed section, not in the index.
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, {}, index);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, {}, index);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, {}, index);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(3, 0, 5, 3) }));
    EXPECT_TRUE(mSection->IsRowFullySelected(4));
    delete index;
}

// A header in the order the table's header builds it: resize, move, then the column link with
// column selection, so the list reads column selection, column move, column resize.
class HeaderBehaviorsTest : public TableInteractionTest
{
protected:
    void SetUp() override
    {
        TableInteractionTest::SetUp();
        mHeader = new TestTableSection;
        mScene.addItem(mHeader);
        mHeader->setGeometry(QRectF(0, 250, 240, 40));
        // The order of these calls matters: a new behaviour goes to the front of the list, so
        // resize, move and selection end up reversed. The header's width of 240 holds the four
        // columns of 60.
        mHeader->SetColumnResizeEnabled(true);
        mHeader->SetColumnMoveEnabled(true);
        mHeader->SetColumnNeighbour(mSection, true);
        mHeader->AppendRows(1);
        mHeader->SetRowHeight(0, 40, true);
    }
    void TearDown() override
    {
        // The header goes first, while the section it follows still exists.
        delete mHeader;
        TableInteractionTest::TearDown();
    }
    // Sends the hover event straight to the header, so the cursor can be tested without moving a
    // real mouse, and returns the cursor the header shows afterwards.
    QCursor HoverCursor(const QPointF& at)
    {
        QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverMove);
        hover.setPos(at);
        mScene.sendEvent(mHeader, &hover);
        return mHeader->cursor();
    }

    TestTableSection* mHeader = nullptr;
};

TEST_F(HeaderBehaviorsTest, TheListOrderDecidesWhichGestureAPressStarts)
{
    const QVector<ZTableSupport::IMouseTrackingBehavior*>& list = mHeader->GetBehaviors();
    ASSERT_EQ(list.size(), 3);
    EXPECT_NE(dynamic_cast<ZTableSupport::ColumnSelectionBehavior*>(list[0]), nullptr);
    EXPECT_NE(dynamic_cast<ZTableSupport::ColumnMoveBehavior*>(list[1]), nullptr);
    EXPECT_NE(dynamic_cast<ZTableSupport::ColumnResizeBehavior*>(list[2]), nullptr);
    EXPECT_TRUE(mHeader->FindColumnSelectionBehavior()->IsBottomEdgeOnly());

    // One point for each behaviour. x 120 is the border between columns 1 and 2. x 123 is 3 pixels
    // away, just out of resize reach, so the move takes over. y 38 is near the bottom of the 40
    // pixel row, the only part left to column selection while moving is enabled.
    const struct
    {
        QPointF mAt;
        Qt::CursorShape mShape;
        const char* mWhat;
    } cases[] = {
        { { 120, 10 }, Qt::SplitHCursor, "an inner border above the band resizes" },
        { { 123, 10 }, Qt::OpenHandCursor, "beside it a press drags the column" },
        { { 200, 38 }, Qt::BitmapCursor, "the bottom band selects columns" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoverCursor(c.mAt).shape(), c.mShape) << c.mWhat;

    Click(QPointF(123, 10), {}, Qt::LeftButton);
    // x 90 is in the middle of column 1 and y 10 is above the selecting band, so this press
    // belongs to the move behaviour. Released without a drag, it selects the whole column in the
    // followed section, rows 0 to 9.
    Mouse(QEvent::MouseButtonPress, QPointF(90, 10), Qt::LeftButton, Qt::LeftButton, {}, mHeader);
    Mouse(QEvent::MouseButtonRelease, QPointF(90, 10), Qt::LeftButton, Qt::NoButton, {}, mHeader);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 1, 9, 1) })) << "the move behaviour selects";

    // Without the move behaviour there is no one to share the header with, so column selection
    // takes its full height and answers at y 10 too.
    mHeader->SetColumnMoveEnabled(false);
    EXPECT_FALSE(mHeader->FindColumnSelectionBehavior()->IsBottomEdgeOnly());
    EXPECT_EQ(HoverCursor(QPointF(90, 10)).shape(), Qt::BitmapCursor);
}

TEST_F(HeaderBehaviorsTest, AColumnDragStartsPastTheDragDistanceAndEndsTheGestureItself)
{
    ScriptedAsker asker;
    // The answer must be in place before the mouse moves, because the drag is started from within
    // the move event.
    asker.AnswerDrag(QStringLiteral("QDrag"), Qt::MoveAction);
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    Mouse(QEvent::MouseButtonPress, QPointF(150, 10), Qt::LeftButton, Qt::LeftButton, {}, mHeader);
    // One pixel short of the start distance the press is only remembered: x 150 lies in column 2
    // and no drag is requested. Reaching the distance exactly is enough to start it.
    Mouse(QEvent::MouseMove, QPointF(150 + distance - 1, 10), Qt::NoButton, Qt::LeftButton, {}, mHeader);
    EXPECT_TRUE(asker.Requests().isEmpty());
    EXPECT_EQ(mHeader->FindColumnMoveBehavior()->GetDraggedColumn(), 2);
    Mouse(QEvent::MouseMove, QPointF(150 + distance, 10), Qt::NoButton, Qt::LeftButton, {}, mHeader);
    ASSERT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(asker.Requests().first().mKind, ScriptedAsker::Kind::Drag);
    // The drag takes over the mouse, so the header cannot count on a release. It must forget the
    // column as soon as the drag returns, or the next press would continue the old gesture.
    EXPECT_EQ(mHeader->FindColumnMoveBehavior()->GetDraggedColumn(), -1);

    // No release reached the header; the next press is a new gesture.
    Mouse(QEvent::MouseButtonPress, QPointF(30, 10), Qt::LeftButton, Qt::LeftButton, {}, mHeader);
    Mouse(QEvent::MouseButtonRelease, QPointF(30, 10), Qt::LeftButton, Qt::NoButton, {}, mHeader);
    EXPECT_EQ(Ranges(*mSection), QVector<CellRange>({ Range(0, 0, 9, 0) }));
}

TEST(ZTableSupportColumnMoveDataTest, TheBlockRoundTripsAndDamagedPayloadsAreNoMove)
{
    QMimeData mime;
    ZTableSupport::WriteColumnMoveData(mime, { 2, 3 });
    EXPECT_TRUE(mime.formats().contains(QString()));
    QByteArray expected;
    // The expected bytes are built separately with QDataStream, whose default is big-endian, so
    // that a change of layout is noticed even if writer and reader change together.
    QDataStream(&expected, QIODevice::WriteOnly) << qint32(2) << qint32(3);
    EXPECT_EQ(mime.data(QString()), expected) << "two big-endian 32-bit integers";
    QPair<int, int> columns(-7, -7);
    EXPECT_TRUE(ZTableSupport::ReadColumnMoveData(mime, columns, 4));
    EXPECT_EQ(columns, qMakePair(2, 3));

    // Builds a payload from any two numbers, including pairs that the writer would have no reason
    // to produce.
    auto bytes = [](qint32 first, qint32 last) {
        QByteArray data;
        QDataStream(&data, QIODevice::WriteOnly) << first << last;
        return data;
    };
    const struct
    {
        QByteArray mBytes;
        const char* mWhat;
    } damaged[] = {
        { QByteArray(), "no entry" },
        { bytes(1, 2).left(6), "truncated" },
        { bytes(3, 1), "first after last" },
        { bytes(1, 4), "past the last column" },
        { bytes(-1, 2), "negative" },
        { bytes(0, 2147483647), "huge" },
    };
    // The reader is told there are 4 columns, so the last valid index is 3 and the pair 1 to 4 is
    // refused. Cutting 8 bytes to 6 leaves the second number incomplete. The output starts at -7,
    // which no case contains, to prove that a refused payload leaves the caller's pair as it was.
    for (const auto& d : damaged) {
        QMimeData input;
        input.setData(QString(), d.mBytes);
        QPair<int, int> untouched(-7, -7);
        EXPECT_FALSE(ZTableSupport::ReadColumnMoveData(input, untouched, 4)) << d.mWhat;
        EXPECT_EQ(untouched, qMakePair(-7, -7)) << d.mWhat;
    }
}

TEST(ZTableSupportColumnMoveDataTest, TheDragCarriesTheColumnAndItsDataToken)
{
    TestTableSection section;
    section.AppendColumns(3);
    ZDataToken token;
    token.SetEUID(QUuid::createUuid());
    token.SetDataSetID(QUuid::createUuid());
    ZTableSupport::CellInfo info;
    info.sourceToken = token;
    section.SetColumnInfo(1, info);
    // The caller owns the returned data. A single dragged column is written as a block whose first
    // and last are equal, here 1 and 1.
    std::unique_ptr<QMimeData> mime(ZTableSupport::CreateColumnMoveMimeData(section, 1));
    QPair<int, int> columns;
    ASSERT_TRUE(ZTableSupport::ReadColumnMoveData(*mime, columns, 3));
    EXPECT_EQ(columns, qMakePair(1, 1));
    ASSERT_TRUE(mime->hasFormat(QStringLiteral("ZDataToken")));
    ZDataToken carried;
    // The token set on column 1 has to travel beside the block in its own format, so that a target
    // which knows only tokens can read it without the column numbers.
    ASSERT_TRUE(carried.ReadFromMimeData(*mime));
    EXPECT_EQ(carried.GetEUID(), token.GetEUID());
}

TEST(ZTableSupportPictureCursorTest, AMissingPictureGivesTheArrow)
{
    QTemporaryDir empty;
    const QDir resources = GetBaseDir();
    SetResourceDir(QDir(empty.path()));
    // Starts as true so that the false below can only come from the call.
    bool loaded = true;
    EXPECT_EQ(ZTableSupport::PictureCursor(QStringLiteral("CursorSelectCell.png"), &loaded).shape(),
        Qt::ArrowCursor);
    EXPECT_FALSE(loaded);
    TestTableSection section;
    section.SetSelectionMode(1);
    EXPECT_EQ(section.FindCellSelectionBehavior()->GetCursor().shape(), Qt::ArrowCursor);

    UseProgramPictures();
    EXPECT_EQ(ZTableSupport::PictureCursor(QStringLiteral("CursorSelectRow.png"), &loaded).shape(),
        Qt::BitmapCursor);
    EXPECT_TRUE(loaded);
    // The behaviour got its arrow while the picture was missing. The reset loads the cursor again
    // now that pictures are available, and a cursor set explicitly then replaces it.
    section.ResetCellSelectionCursor();
    EXPECT_EQ(section.FindCellSelectionBehavior()->GetCursor().shape(), Qt::BitmapCursor);
    section.SetCellSelectionCursor(QCursor(Qt::CrossCursor));
    EXPECT_EQ(section.FindCellSelectionBehavior()->GetCursor().shape(), Qt::CrossCursor);
    SetResourceDir(resources);
}
} // namespace
