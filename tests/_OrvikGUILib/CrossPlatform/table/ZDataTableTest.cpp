/*
 * Drives a data table through direct calls and hand-built Qt events, then reads back its geometry,
 * cell texts, recorded drops and painted pixels. The fixture binds a three-column table to a time
 * set, a calculated set and a user set and puts it into a scene, so the container tests start from
 * the same bound table. Layouts are posted, so a test that changes them delivers the posted events
 * or calls UpdateLayout before it reads positions. The column drag source and the application's
 * layout direction live outside the fixture, so a test that sets one also puts it back. The index
 * column and corner tests do without the fixture.
 */
#include "tests/_OrvikGUILib/CrossPlatform/table/DataTableFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikGUILib/CrossPlatform/table/ITableExpressionEditor.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderMemento.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveData.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using ZTableSupport::Cell;

namespace {
// A data table of three columns (time, "Double", "Mass") in a 400 x 300 scene.
class DataTableContainerTest : public DataTableTest
{
protected:
    void SetUp() override
    {
        // The base runs first because Register and the two data sets bound below are inherited
        // from it.
        DataTableTest::SetUp();
        // The lock mark is read from the pictures laid beside the programs.
        mResources = GetBaseDir();
        // The directory is replaced only after the old one is kept in mResources, from which
        // TearDown restores it.
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        // The statistics' results come back through this thread's queue.
        mMainQueue.Attach(QThread::currentThread());
        mTime = Register(1002, QStringLiteral("Time"));
        ZDataSet* times = mTime->Add(1);
        // Four pairs are stored: (0, 0), (1, 0.5), (2, 1) and (3, 1.5).
        for (int row = 0; row < 4; ++row)
            times->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(row * 0.5));
        // A raw pointer: the scene takes the item over in addItem, yet TearDown deletes it itself
        // to fix the moment of its end.
        mContainer = new TestDataTable(3, 20);
        mScene.addItem(mContainer);
        mContainer->resize(400, 300);
        ZData::IDataBundlenD* bundle = mContainer->GetDataBundle();
        bundle->SetAlignmentMode(1);
        // Input numbers are column numbers here, so input 0 makes column 0 the time column that
        // the auto time checks rely on.
        bundle->SetInput(0, times->GetToken());
        bundle->SetInput(1, mCalculatedData->GetToken());
        bundle->SetInput(2, mUserData->GetToken());
        // Without this the first geometry a test reads could be from before the resize and the
        // bindings.
        Settle();
    }
    void TearDown() override
    {
        // The table goes while the scene and the base's data still exist. A graphics item takes
        // itself out of its scene when destroyed, so mScene does not delete it a second time.
        delete mContainer;
        // Events posted during the deletion are delivered now, before the base takes its part
        // down.
        Settle();
        SetResourceDir(mResources);
        DataTableTest::TearDown();
    }
    // The posted layouts run.
    static void Settle() { QCoreApplication::sendPostedEvents(); }

    QDir mResources;
    WinThreadWithMessageQueue mMainQueue;
    QGraphicsScene mScene;
    WatchedMeasurement* mTime = nullptr;
    TestDataTable* mContainer = nullptr;
};

// A drop of the mime data at a point of the item.
void Drop(ZDataHeaderTable* header, QMimeData* mime, const QPointF& at)
{
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    // The point is in the header's own coordinates, which is why callers can pass values from
    // GetColumnRect unchanged.
    event.setPos(at);
    event.setMimeData(mime);
    // The handler is called directly, so no drag enter or move comes before it. The cast is
    // unchecked: the header passed in must be a TestDataHeaderTable.
    static_cast<TestDataHeaderTable*>(header)->dropEvent(&event);
}
} // namespace

TEST_F(DataTableContainerTest, HeaderSelectorsFollowTheInputsAndAutoTimeHidesTheTimeRun)
{
    // Two conditions decide whether a run selector shows: the run row must be shown, and the
    // column must not be a time column under auto time. The steps below switch them separately and
    // together.
    TestDataHeaderTable* header = mContainer->Header();
    for (int column = 0; column < 3; ++column) {
        ASSERT_NE(header->GetMeasurementSelector(column), nullptr) << column;
        ASSERT_NE(header->GetRunSelector(column), nullptr) << column;
        EXPECT_EQ(header->GetMeasurementSelector(column)->GetInputIndex(), column);
    }
    EXPECT_TRUE(header->IsAutoTime());
    EXPECT_TRUE(header->IsDataSetRowShown());
    EXPECT_FALSE(header->GetRunSelector(0)->isVisibleTo(header)) << "the time column under auto time";
    EXPECT_TRUE(header->GetRunSelector(1)->isVisibleTo(header));
    ZData::IDataBundlenD* bundle = mContainer->GetDataBundle();
    // Binding alone has to switch tracking off for the time column; SetAutoTime has not been
    // called yet at this point.
    EXPECT_FALSE(bundle->IsInputTracking(0)) << "a time column bound under auto time";
    EXPECT_TRUE(bundle->IsInputTracking(2));

    // Off: the time column tracks the runs again; on: it stays on the automatic run.
    header->SetAutoTime(false);
    EXPECT_FALSE(header->IsAutoTime());
    EXPECT_TRUE(bundle->IsInputTracking(0));
    header->SetAutoTime(true);
    EXPECT_FALSE(bundle->IsInputTracking(0));
    EXPECT_FALSE(header->GetRunSelector(0)->isVisibleTo(header));
    EXPECT_TRUE(bundle->IsInputTracking(1)) << "only time columns";

    header->ShowDataSetRow(false);
    EXPECT_FALSE(header->IsDataSetRowShown());
    // The hidden row keeps its index and shrinks to height 0, so GetRunSelectorRow stays usable.
    EXPECT_EQ(header->GetRowHeight(header->GetRunSelectorRow()), 0);
    for (int column = 0; column < 3; ++column)
        EXPECT_FALSE(header->GetRunSelector(column)->isVisibleTo(header)) << column;
    // Auto time is set again while the row is hidden, so that showing the row must still leave the
    // time column's selector out instead of revealing every selector.
    header->SetAutoTime(true);
    header->ShowDataSetRow(true);
    EXPECT_FALSE(header->GetRunSelector(0)->isVisibleTo(header));
    EXPECT_TRUE(header->GetRunSelector(2)->isVisibleTo(header));
}

TEST_F(DataTableContainerTest, TheLockMarkShowsOnColumnsLockedToOneRun)
{
    TestDataHeaderTable* header = mContainer->Header();
    // Input 1 alone is locked. Input 2 still tracks the latest run and input 0 is held by auto
    // time, which gives two different unlocked states to compare with.
    mContainer->GetDataBundle()->LockInput(1);
    const QImage image = Paint(header);
    // The mark's body is orange, 3 pixels in from the run cell's top-left corner.
    auto marked = [&](int column) {
        // The cell is taken from the header's layout, so the search follows a changed column width
        // or row height.
        const QRectF cell = header->ComputeCellRect(header->GetRunSelectorRow(), column);
        const QRect corner = QRectF(cell.topLeft() + QPointF(3, 3), QSizeF(24, 24)).toRect();
        // QRect's bottom and right are inclusive, hence the <= in both loops: a corner starting at
        // 3 with size 24 ends at 26. One pixel of exactly this colour is enough.
        for (int y = corner.top(); y <= corner.bottom(); ++y)
            for (int x = corner.left(); x <= corner.right(); ++x)
                if (image.pixelColor(x, y) == QColor(0xe3, 0x9b, 0x16))
                    return true;
        return false;
    };
    EXPECT_TRUE(marked(1)) << "locked";
    EXPECT_FALSE(marked(2)) << "following the latest run";
    EXPECT_FALSE(marked(0)) << "a time column under auto time";
}

TEST_F(DataTableContainerTest, ARemovedColumnsSelectorsComeBackFromItsMemento)
{
    TestDataHeaderTable* header = mContainer->Header();
    ZDataContentTable* content = mContainer->GetContentTable();
    // A QPointer turns null when its object is deleted, so these two show later whether the
    // selectors are alive without touching freed memory.
    QPointer<ZDataSelectorGraphicsItem> measurement = header->GetMeasurementSelector(2);
    QPointer<ZDataSelectorGraphicsItem> run = header->GetRunSelector(2);
    ASSERT_TRUE(measurement && run);
    // Taken before the removal, so that the header hands the column's selectors to the memento
    // instead of deleting them with the column.
    std::unique_ptr<ZTableSupport::ColumnMemento> memento(header->GetColumnMemento(2));
    content->RemoveColumns(2, 1);
    ASSERT_EQ(header->GetColumnCount(), 2);
    ASSERT_TRUE(measurement && run) << "the memento's now";

    // Undone: the column comes back and its own selectors take the place of the new ones.
    content->InsertColumns(2, 1);
    QPointer<ZDataSelectorGraphicsItem> fresh = header->GetMeasurementSelector(2);
    ASSERT_TRUE(fresh);
    // Inserting alone builds a new selector; the old one returns only through SetColumnMemento.
    ASSERT_NE(fresh, measurement);
    header->SetColumnMemento(*memento);
    EXPECT_EQ(header->GetMeasurementSelector(2), measurement);
    EXPECT_EQ(header->GetRunSelector(2), run);
    EXPECT_TRUE(run->isVisibleTo(header));
    EXPECT_FALSE(fresh) << "the new selector is deleted";
    // The flag says whether the removal stands. It is false here since the column is back and uses
    // these selectors, and true further down, where they have to go.
    header->ReleaseColumnMemento(static_cast<ZDataHeaderMemento&>(*memento), false);

    // A removal that stands: the memento's selectors go with it, the cells keep nothing.
    memento.reset(header->GetColumnMemento(2));
    content->RemoveColumns(2, 1);
    // Releasing is what ends the selectors. The memento object itself still belongs to the
    // unique_ptr, as the call receives a reference.
    header->ReleaseColumnMemento(static_cast<ZDataHeaderMemento&>(*memento), true);
    EXPECT_FALSE(measurement);
    EXPECT_FALSE(run);
}

TEST_F(DataTableContainerTest, TheInsertionMarkIsABarOnTheColumnsLeftEdge)
{
    TestDataHeaderTable* header = mContainer->Header();
    // The unmarked picture is the reference both for what the mark changes and for what hiding it
    // must bring back.
    const QImage plain = Paint(header);
    header->SetInsertionMark(2, header->GetColumnRect(2).center());
    header->ShowInsertionMark();
    ASSERT_TRUE(header->IsInsertionMarkShown());
    const QImage marked = Paint(header);
    // One pixel inside column 2. The count below reads x - 1, the edge pixel itself, while changes
    // up to 8 pixels to either side of x are tolerated: with x at 200, columns 192 to 208 may
    // differ.
    const int x = int(header->GetColumnRect(2).left()) + 1;
    int barRows = 0;
    for (int y = 0; y < marked.height(); ++y) {
        barRows += marked.pixel(x - 1, y) != plain.pixel(x - 1, y) ? 1 : 0;
        for (int across = 0; across < marked.width(); ++across)
            if (std::abs(across - x) > 8)
                ASSERT_EQ(marked.pixel(across, y), plain.pixel(across, y)) << across << "," << y;
    }
    // Integer arithmetic: a header 60 pixels high needs more than 45 changed rows. The bar may
    // thus leave some rows free at its ends.
    EXPECT_GT(barRows, marked.height() * 3 / 4) << "over the header's height";
    header->HideInsertionMark();
    // Whole images are compared, so a single leftover pixel of the mark would fail.
    EXPECT_EQ(Paint(header), plain);
}

TEST_F(DataTableContainerTest, AColumnMoveFromAnotherTableIsATokenDropAndOurOwnIsAMove)
{
    TestDataHeaderTable* header = mContainer->Header();
    const QPointF middleOfColumn2 = header->GetColumnRect(2).center();
    // Each drop gets the same kind of payload, made for column 0. What differs between the cases
    // is the registered drag source and the drop point, so those two must decide the outcome.
    auto payload = [&] {
        auto* mime = ZTableSupport::CreateColumnMoveMimeData(*mContainer->GetContentTable(), 0);
        return std::unique_ptr<QMimeData>(mime);
    };
    // No drag of ours runs: the block's numbers are another table's.
    std::unique_ptr<QMimeData> foreign = payload();
    Drop(header, foreign.get(), middleOfColumn2);
    EXPECT_TRUE(header->moves.isEmpty());
    ASSERT_EQ(header->tokens.size(), 1);
    // The pair names the column under the drop point: the centre of column 2 gives 2.
    EXPECT_EQ(header->tokens.at(0).second, qMakePair(2, true));

    TestDataTable other(3, 5);
    // A source is registered this time, but it is another table's header. Having some source is
    // therefore not enough; it must be the header that receives the drop.
    ZTableSupport::SetColumnDragSource(other.Header());
    std::unique_ptr<QMimeData> fromOther = payload();
    Drop(header, fromOther.get(), middleOfColumn2);
    EXPECT_TRUE(header->moves.isEmpty());
    EXPECT_EQ(header->tokens.size(), 2);

    ZTableSupport::SetColumnDragSource(header);
    std::unique_ptr<QMimeData> own = payload();
    // Two pixels inside the right edge lies in the right half of column 2, so the block goes
    // behind it. The recorded move 0, 0, 3 takes columns 0 to 0 to position 3, the end of the
    // table.
    Drop(header, own.get(), header->GetColumnRect(2).topRight() + QPointF(-2, 5));
    ASSERT_EQ(header->moves.size(), 1);
    EXPECT_EQ(header->moves.at(0), QVector<int>({ 0, 0, 3 }));
    // Onto itself: no move.
    std::unique_ptr<QMimeData> ontoItself = payload();
    // Five pixels left of the centre of column 0 means position 0, where the block already stands.
    Drop(header, ontoItself.get(), header->GetColumnRect(0).center() - QPointF(5, 0));
    EXPECT_EQ(header->moves.size(), 1);
    // The source is not part of the fixture, so leaving it set would keep a pointer to this test's
    // header after TearDown deletes it.
    ZTableSupport::SetColumnDragSource(nullptr);
}

TEST_F(DataTableContainerTest, TheContainerTakesTokenDropsLeavesItsOwnColumnMovesAndForwardsTheWheel)
{
    auto dropOnContainer = [&](QMimeData* mime, QEvent::Type type) {
        QGraphicsSceneDragDropEvent event(type);
        event.setPos(QPointF(200, 150));
        event.setMimeData(mime);
        // A QEvent starts out accepted. Cleared first, so that a true result can come only from
        // the handler.
        event.setAccepted(false);
        if (type == QEvent::GraphicsSceneDragEnter)
            mContainer->dragEnterEvent(&event);
        else
            mContainer->dropEvent(&event);
        return event.isAccepted();
    };
    QMimeData token;
    mCalculatedData->GetToken().WriteToMimeData(token);
    // The drag enter has to be accepted as well, because Qt sends a drop only to a target that
    // took the drag.
    EXPECT_TRUE(dropOnContainer(&token, QEvent::GraphicsSceneDragEnter));
    EXPECT_TRUE(dropOnContainer(&token, QEvent::GraphicsSceneDrop));
    ASSERT_EQ(mContainer->dropped.size(), 1);
    EXPECT_EQ(mContainer->dropped.at(0).GetEUID(), mCalculated->GetEUID());

    // A move of our own columns is the header's to take.
    ZTableSupport::SetColumnDragSource(mContainer->Header());
    // The source is this table's own header, so the container leaves the event unaccepted and
    // records no token; the count stays at 1 below.
    std::unique_ptr<QMimeData> move(
        ZTableSupport::CreateColumnMoveMimeData(*mContainer->GetContentTable(), 0));
    EXPECT_FALSE(dropOnContainer(move.get(), QEvent::GraphicsSceneDrop));
    ZTableSupport::SetColumnDragSource(nullptr);
    EXPECT_EQ(mContainer->dropped.size(), 1);

    // The wheel over the container scrolls the bar and stops following the newest row.
    ZDataContentTable* content = mContainer->GetContentTable();
    // Selecting a cell in row 39 of a 20-row table gives the bar something to scroll. The bar
    // shows once the posted layout has run.
    content->SelectCell(39, 0, false);
    content->UpdateScrollBar();
    Settle();
    ASSERT_TRUE(mContainer->IsScrollBarShown());
    mContainer->GetScrollBar()->setValue(10);
    // Read back instead of assumed to be 10, since a scroll bar clamps a value to its range.
    const int before = mContainer->GetScrollBar()->value();
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setPos(QPointF(200, 150));
    // A positive delta is a turn away from the user, by one usual notch of 120, so the bar's value
    // must fall.
    wheel.setDelta(120);
    wheel.setOrientation(Qt::Vertical);
    mContainer->wheelEvent(&wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_LT(mContainer->GetScrollBar()->value(), before);
    EXPECT_EQ(content->GetFirstVisibleRow(false), mContainer->GetScrollBar()->value());
    EXPECT_FALSE(content->IsFollowingNewestRow());
}

TEST_F(DataTableContainerTest, StatisticsRowsShowTheColumnsStatisticsAndDashesWithout)
{
    ZTableSupport::StatisticsSelection selection;
    const char* labels[] = { "min", "max", "mean", "sd", "n" };
    // The ids 0 to 4 are also the positions at which the finished record is read below; id 4 is
    // the count.
    for (int id = 0; id < 5; ++id)
        selection.DefineStatistic(id, QString::fromUtf8(labels[id]), QString::fromUtf8(labels[id]), true);
    // The labels and the values are two separate tables. Both need the same selection, or their
    // rows would not match.
    mContainer->GetStatsTable()->SetStatistics(selection);
    mContainer->GetStatsHeaderTable()->SetStatistics(selection);
    mContainer->ShowStatistics(true);
    Settle();
    ASSERT_TRUE(mContainer->IsStatisticsVisible());
    ASSERT_EQ(mContainer->GetStatsTable()->GetRowCount(), 5);
    // The statistics end at the container's lower edge and take their height from the content,
    // whose bottom is where they begin.
    EXPECT_EQ(mContainer->GetStatsTable()->geometry().bottom(), 300);
    EXPECT_EQ(mContainer->GetStatsHeaderTable()->geometry().top(),
        mContainer->GetContentTable()->geometry().bottom());
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(mContainer->GetStatsHeaderTable()->GetCellText(row, 0), labels[row]);
    // A column without data (the time column has no automatic run here), or no input: dashes.
    EXPECT_EQ(mContainer->GetStatsTable()->GetCellText(0, 0), "--");
    // Column 7 lies beyond the three inputs and must give the dashes too.
    EXPECT_EQ(mContainer->GetStatsTable()->GetCellText(0, 7), "--");

    // The column "Mass" of 1, 2, 3, once the bundle has its statistics.
    ZData::IDataBundlenD* bundle = mContainer->GetDataBundle();
    bundle->RestartInputStatistics(2);
    // qWaitFor keeps processing events, which lets the result arrive, and gives up after 5000 ms.
    // A plain sleep would block the very queue the result comes through.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const ZStatisticsRecord record = bundle->GetInputStatistics(2);
            // The size is checked before at(4), which needs an existing index. Waiting for a count
            // of 3 also passes over a record made before all the values were in.
            return record.mComplete && record.mStatistics.size() > 4
                && record.mStatistics.at(4).GetValue() == 3;
        },
        5000));
    ZDataStatsTable* stats = mContainer->GetStatsTable();
    // In the column's number format, as its cells show them.
    const QStringList expected = { "1", "3", "2", "1", "3" };
    // For 1, 2, 3 the mean is 2 and the squared deviations are 1, 0 and 1. Divided by n - 1 this
    // is 2 / 2, so the deviation is 1; divided by n it would be about 0.82.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(stats->GetCellText(row, 2), expected.at(row)) << labels[row];

    ZTableSupport::StatisticsSelection onlyCount;
    // Only the check is set, no name. The count moves up to row 0, since rows number the checked
    // statistics and not their ids, and the header has just its placeholder to show.
    onlyCount.mChecks[4] = true;
    stats->SetStatistics(onlyCount);
    EXPECT_EQ(stats->GetCellText(0, 2), "3");
    mContainer->GetStatsHeaderTable()->SetStatistics(onlyCount);
    EXPECT_EQ(mContainer->GetStatsHeaderTable()->GetRowCount(), 1);
    EXPECT_EQ(mContainer->GetStatsHeaderTable()->GetCellText(0, 0), "!STAT!");
    ZTableSupport::StatisticsSelection none;
    mContainer->GetStatsTable()->SetStatistics(none);
    // With nothing checked the table has no rows at all, not one empty row.
    EXPECT_EQ(mContainer->GetStatsTable()->GetRowCount(), 0);
}

TEST_F(DataTableContainerTest, TheLayoutPlacesTheSectionsAndMirrorsRightToLeft)
{
    ZDataContentTable* content = mContainer->GetContentTable();
    ZIndexTable* index = mContainer->GetIndexTable();
    // Kept from the 20-row state; later checks ask RequiredWidth again because the row count may
    // have changed it.
    const double a = index->RequiredWidth();
    EXPECT_EQ(a, 40.0) << "20 rows need the minimum width";
    // The rows fit: no bar, and the content reaches the edge.
    EXPECT_FALSE(mContainer->IsScrollBarShown());
    EXPECT_EQ(content->geometry().right(), 400);

    // The current cell far down needs the bar.
    content->SelectCell(39, 0, false);
    content->UpdateScrollBar();
    Settle();
    ASSERT_TRUE(mContainer->IsScrollBarShown());
    const double s = mContainer->GetScrollBar()->width();
    ASSERT_GT(s, 0);
    EXPECT_EQ(index->geometry().left(), 0);
    EXPECT_EQ(content->geometry().left(), index->RequiredWidth());
    // The bar takes its width from the content alone; the index column keeps its place and width.
    EXPECT_EQ(content->geometry().right(), 400 - s);
    EXPECT_EQ(mContainer->GetHeaderTable()->geometry().bottom(), content->geometry().top());
    EXPECT_EQ(mContainer->GetHeaderTable()->geometry().width(), content->geometry().width());

    // The direction is application-wide, so it is switched for this one layout pass and put back
    // before the checks, where a failing check cannot leave it behind.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    mContainer->UpdateLayout();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(index->geometry().right(), 400);
    // Mirrored, the order from the left is bar, content, index. With an index 40 wide the content
    // runs from s to 360.
    EXPECT_EQ(content->geometry().left(), s);
    EXPECT_EQ(content->geometry().right(), 400 - index->RequiredWidth());
    EXPECT_EQ(mContainer->GetScrollBar()->graphicsProxyWidget()->pos().x(), 0);
    EXPECT_EQ(content->GetScrollBar(), mContainer->GetScrollBar());

    // Moving the bar by 3 scrolls content and index by 3 rows.
    mContainer->UpdateLayout();
    // This starts from the left-to-right layout just restored. The bar's value is a row number,
    // not a pixel offset.
    mContainer->GetScrollBar()->setValue(3);
    EXPECT_EQ(content->GetFirstVisibleRow(false), 3);
    EXPECT_EQ(index->GetFirstVisibleRow(false), 3);
    // Row numbers are shown from 1, so row 3 reads 4, and scrolling does not change the text of a
    // row.
    EXPECT_EQ(index->GetCellText(3, 0), "4");
}

TEST_F(DataTableContainerTest, AShownExpressionEditorTakesTheTopOverTheFullWidthLessTheBar)
{
    struct Editor : ITableExpressionEditor
    {
        bool visible = true;
        QRect geometry;
        bool IsEditorVisible() const override { return visible; }
        int EditorHeight() const override { return 30; }
        int EditorWidth() const override { return geometry.width(); }
        void ClearEditor() override { }
        void SetEditorSize(int width, int height) override { geometry.setSize(QSize(width, height)); }
        void SetEditorGeometry(int x, int y, int width, int height) override
        {
            geometry = QRect(x, y, width, height);
        }
    } editor;
    ZDataContentTable* content = mContainer->GetContentTable();
    content->SelectCell(39, 0, false);
    content->UpdateScrollBar();
    Settle();
    ASSERT_TRUE(mContainer->IsScrollBarShown());
    const int s = mContainer->GetScrollBar()->width();
    mContainer->SetExpressionEditor(&editor);
    EXPECT_EQ(editor.geometry, QRect(0, 0, 400 - s, 30));
    // One pixel stays free below the editor: its height of 30 puts the header at 31.
    EXPECT_EQ(mContainer->GetHeaderTable()->geometry().top(), 31);
    // The bar starts beside the content, not beside the header or the editor.
    EXPECT_EQ(mContainer->GetScrollBar()->graphicsProxyWidget()->pos().y(), content->geometry().top());

    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    mContainer->UpdateLayout();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // Right to left the bar is on the left, so the editor keeps its width and starts at s.
    EXPECT_EQ(editor.geometry, QRect(s, 0, 400 - s, 30));

    editor.visible = false;
    mContainer->UpdateLayout();
    // A hidden editor takes no room, not even the one pixel below it, although it is still
    // attached.
    EXPECT_EQ(mContainer->GetHeaderTable()->geometry().top(), 0);
    // Detached before the local editor goes out of scope, because the container lives on until
    // TearDown and would hold a dangling pointer.
    mContainer->SetExpressionEditor(nullptr);
}

TEST(ZIndexTableTest, RunsOfEqualNumbersMergeAndZeroNeverDoes)
{
    ZIndexTable index(nullptr);
    index.AppendRows(9);
    index.FitWidth();
    EXPECT_EQ(index.GetColumnWidth(0), 40.0);
    index.SetUseRowNumberMap(true);
    EXPECT_EQ(index.GetCellText(0, 0), "") << "an empty map";
    // Each pair is a row and its number. Rows 0 to 2 share 1 and rows 3 to 4 share 2, giving two
    // blocks. Row 5 stands alone and the two zeros stay apart, so neither adds a block.
    index.SetRowNumbers({ { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 2 }, { 5, 3 }, { 6, 0 }, { 7, 0 } });
    ASSERT_EQ(index.GetMergedBlocks().size(), 2);
    EXPECT_EQ(index.GetMergedBlocks().at(0), ZTableSupport::CellRange(Cell(0, 0), Cell(2, 0)));
    EXPECT_EQ(index.GetMergedBlocks().at(1), ZTableSupport::CellRange(Cell(3, 0), Cell(4, 0)));
    EXPECT_EQ(index.GetCellText(5, 0), "3");
    index.SetUseRowNumberMap(false);
    // 9 + 9991 makes 10000 rows; the five digits of the last number no longer fit into the minimum
    // width of 40.
    index.AppendRows(9991);
    index.FitWidth();
    EXPECT_EQ(index.GetCellText(9999, 0), "10000");
    EXPECT_GT(index.GetColumnWidth(0), 40.0);
}

namespace {
// The index column drawn as every section draws its cells, to hold its own drawing against.
class PlainIndexTable : public ZIndexTable
{
public:
    PlainIndexTable()
        : ZIndexTable(nullptr)
    {
    }
    void ScrollTo(const QPointF& origin) { SetOrigin(origin); }

protected:
    void PaintCell(QPainter* painter, int row, int column, const QRectF& textRect,
        const ZTableSupport::CellFormat& format) override
    {
        // Names ZTableSection's version outright, which skips the drawing ZIndexTable does for
        // itself.
        ZTableSection::PaintCell(painter, row, column, textRect, format);
    }
};

class ScrolledIndexTable : public ZIndexTable
{
public:
    ScrolledIndexTable()
        : ZIndexTable(nullptr)
    {
    }
    // Makes scrolling reachable and leaves the painting alone, so this class shows the index
    // column's real drawing.
    void ScrollTo(const QPointF& origin) { SetOrigin(origin); }
};

template <typename Section> QImage PaintIndex(Section& index, double scale, const QPointF& moved)
{
    // The picture grows with the scale: at 1.5 it is 180 x 450, which still covers the 120 x 300
    // section.
    QImage image(int(120 * scale), int(300 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moving before scaling keeps the shift in picture pixels; in the other order a scale of 1.5
    // would enlarge it too.
    painter.translate(moved);
    painter.scale(scale, scale);
    QStyleOptionGraphicsItem option;
    index.paint(&painter, &option, nullptr);
    return image;
}
} // namespace

// The index column draws its numbers from texts laid out once; the pixels are those of the plain
// cell drawing, also scrolled by fractions of a pixel, moved, scaled, too narrow for the number, with
// merged runs, with another font, after the numbers changed and right to left.
TEST(ZIndexTableTest, KeptNumberTextsDrawExactlyWhatThePlainCellDrawingDraws)
{
    // A negative mWidth asks for the fitted width. A negative y in mOrigin scrolls down, and
    // fractions there or in mMoved put the texts between whole pixels, where rounding differences
    // would show.
    struct Case
    {
        const char* mWhat;
        double mWidth;
        QPointF mOrigin;
        double mScale;
        QPointF mMoved;
        bool mMap;
        int mPointSize;
    };
    const Case cases[] = {
        { "the fitted width", -1, QPointF(), 1.0, QPointF(), false, 8 },
        { "scrolled by a fraction", -1, QPointF(0, -1237.4), 1.0, QPointF(), false, 8 },
        { "a painter moved by fractions", -1, QPointF(0, -17.2), 1.0, QPointF(0.3, 10.7), false, 8 },
        { "a painter moved back by fractions", -1, QPointF(0, -3.9), 1.0, QPointF(-0.4, -3.3), false, 8 },
        { "a scaled painter", -1, QPointF(0, -300.25), 1.5, QPointF(), false, 8 },
        { "too narrow for the number", 22, QPointF(0, -90000), 1.0, QPointF(), false, 8 },
        { "merged runs of a number map", -1, QPointF(), 1.0, QPointF(), true, 8 },
        { "a larger font", 70, QPointF(0, -53.5), 1.0, QPointF(0.5, 0.25), false, 11 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // New tables for each case, so texts kept under one font or width cannot help or spoil the
        // next.
        ScrolledIndexTable kept;
        PlainIndexTable plain;
        for (ZIndexTable* index : { static_cast<ZIndexTable*>(&kept), static_cast<ZIndexTable*>(&plain) }) {
            index->resize(120, 300);
            index->SetFont(QFont(QStringLiteral("DejaVu Sans"), c.mPointSize));
            // Font and rows come before FitWidth, which has to measure the longest number in the
            // final font.
            index->AppendRows(100000);
            if (c.mWidth < 0)
                index->FitWidth();
            else
                index->SetColumnWidth(0, c.mWidth, false);
            if (c.mMap) {
                index->SetUseRowNumberMap(true);
                index->SetRowNumbers(
                    { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 12 }, { 4, 12 }, { 5, 3 }, { 6, 0 } });
            }
        }
        kept.ScrollTo(c.mOrigin);
        plain.ScrollTo(c.mOrigin);
        const QImage expected = PaintIndex(plain, c.mScale, c.mMoved);
        EXPECT_EQ(PaintIndex(kept, c.mScale, c.mMoved), expected);
        // Painted again from the kept texts, and after the numbers changed under them.
        EXPECT_EQ(PaintIndex(kept, c.mScale, c.mMoved), expected);
        // Flipping the map changes the numbers without resizing or scrolling. Where the map was
        // off it is empty, so the texts vanish; where it was on, plain row numbers return. Texts
        // kept from before would show up here.
        kept.SetUseRowNumberMap(!c.mMap);
        plain.SetUseRowNumberMap(!c.mMap);
        EXPECT_EQ(PaintIndex(kept, c.mScale, c.mMoved), PaintIndex(plain, c.mScale, c.mMoved));
    }
    // Right to left, a negative number of a map included.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // The tables are made after the switch, and both pictures are taken before the direction is
    // put back.
    ScrolledIndexTable kept;
    PlainIndexTable plain;
    for (ZIndexTable* index : { static_cast<ZIndexTable*>(&kept), static_cast<ZIndexTable*>(&plain) }) {
        index->resize(120, 300);
        index->AppendRows(40);
        index->FitWidth();
        index->SetUseRowNumberMap(true);
        index->SetRowNumbers({ { 0, -3 }, { 1, 4 }, { 2, 17 } });
    }
    const QImage rightToLeft = PaintIndex(kept, 1.0, QPointF());
    EXPECT_EQ(rightToLeft, PaintIndex(plain, 1.0, QPointF()));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(ZDataTableCornerTest, ACornerTextWiderThanTheColumnGetsASmallerFont)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 8);
    // -1 means that the text fits and the font can stay as it is.
    EXPECT_EQ(ZDataTable::FitCornerFontSize(QStringLiteral("n"), 40, font), -1.0);
    const double size = ZDataTable::FitCornerFontSize(QStringLiteral("A rather long corner title"), 40, font);
    EXPECT_GT(size, 0.0);
    EXPECT_LT(size, 8.0);
    QFont fitted = font;
    fitted.setPointSizeF(size);
    // The result is a point size. Measuring with it again proves the fit and not merely that the
    // font shrank.
    EXPECT_LT(QFontMetricsF(fitted).horizontalAdvance(QStringLiteral("A rather long corner title")), 40.0);
    // No readable size puts 200 wide letters into one pixel; the call must still come back, with a
    // very small size.
    EXPECT_LE(ZDataTable::FitCornerFontSize(QString(200, QLatin1Char('W')), 1, font), 0.25);
}

TEST_F(DataTableContainerTest, APictureOfTheWholeTableForPeopleToLookAt)
{
    ZTableSupport::StatisticsSelection selection;
    const char* labels[] = { "Min", "Max", "Mean", "Std dev", "Count" };
    // The last argument is false for id 4 alone, so Count is defined without being selected.
    for (int id = 0; id < 5; ++id)
        selection.DefineStatistic(id, QString::fromUtf8(labels[id]), QString::fromUtf8(labels[id]), id < 4);
    mContainer->GetStatsTable()->SetStatistics(selection);
    mContainer->GetStatsHeaderTable()->SetStatistics(selection);
    mContainer->ShowStatistics(true);
    mContainer->GetContentTable()->SelectCell(30, 1, false);
    mContainer->GetContentTable()->UpdateScrollBar();
    mContainer->SetCornerText(QStringLiteral("Run 1"));
    mContainer->GetDataBundle()->LockInput(1);
    Settle();
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has a block of its own so that it has finished with the image before the
        // image is saved.
        QPainter painter(&image);
        // Source and target are the same rectangle, so the scene is drawn one to one.
        mScene.render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // QImage::save does not create folders, so the path is made first; mkpath also succeeds when
    // it exists.
    QDir().mkpath(folder);
    // The test checks just that the picture could be written; its looks are left to the viewer.
    EXPECT_TRUE(image.save(folder + QStringLiteral("/data-table.png")));
}
