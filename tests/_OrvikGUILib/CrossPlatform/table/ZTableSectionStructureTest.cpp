/*
 * Checks what happens to cells, records, owned objects and linked sections when columns or rows
 * are inserted, removed or moved. A section can follow another one for its columns or its rows;
 * the followed section then holds the count, and the follower shifts its own contents when the
 * owner changes. The helpers label columns with texts and tags, so a wrong shift shows up as a
 * wrong order. An event log attached after the setup records which changes were announced, and in
 * what sequence. The later tests cover how links start, end and are refused, and how structural
 * changes work from the selection.
 */
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikGUILib/CrossPlatform/table/TableSectionFixture.h"
#include "tests/support/LogCapture.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using ZTableSupport::Cell;

namespace {
// Records the structural events of a section as texts, in the order they were raised.
struct EventLog : ZEventHandlerHost
{
    // Handlers are bound to this object, so a log is declared after the section it listens to and
    // is destroyed before it.
    explicit EventLog(ZTableSection& section)
    {
        section.ColumnsInsertedEvent.AddHandler(ZTwoArgDelegate(this, &EventLog::Inserted));
        section.ColumnsAboutToBeRemovedEvent.AddHandler(ZTwoArgDelegate(this, &EventLog::AboutToRemove));
        section.ColumnsRemovedEvent.AddHandler(ZTwoArgDelegate(this, &EventLog::Removed));
        section.ColumnsMovedEvent.AddHandler(ZOneArgDelegate(this, &EventLog::Moved));
        section.RowsInsertedEvent.AddHandler(ZTwoArgDelegate(this, &EventLog::RowsInserted));
        section.RowsRemovedEvent.AddHandler(ZTwoArgDelegate(this, &EventLog::RowsRemoved));
    }
    void Inserted(int p, int n) { Add("inserted", p, n); }
    void AboutToRemove(int p, int n) { Add("about to remove", p, n); }
    void Removed(int p, int n) { Add("removed", p, n); }
    // The move event passes one info object where the others pass a position and a count, hence
    // the separate text. Its target is logged as the caller gave it.
    void Moved(ZTableSupport::ColumnMoveInfo& info)
    {
        lines << QStringLiteral("moved %1-%2 to %3").arg(info.first).arg(info.last).arg(info.to);
    }
    void RowsInserted(int p, int n) { Add("rows inserted", p, n); }
    void RowsRemoved(int p, int n) { Add("rows removed", p, n); }
    void Add(const char* what, int p, int n) { lines << QStringLiteral("%1 %2,%3").arg(what).arg(p).arg(n); }
    QStringList lines;
};

// The column of every cell text "c<column>" and of every column record tagged with its column.
void Label(ZTableSection& section, int columns)
{
    for (int c = 0; c < columns; ++c) {
        section.SetCellText(0, c, QStringLiteral("c%1").arg(c));
        ZTableSupport::ColumnRecord record;
        record.info.tag = 100 + c;
        section.SetColumnRecord(c, record);
    }
}

// Texts of row 0 from column 0 on, "-" for an empty cell.
QStringList Texts(const ZTableSection& section, int columns)
{
    QStringList texts;
    for (int c = 0; c < columns; ++c) {
        const QString text = section.GetCellText(0, c);
        texts << (text.isEmpty() ? QStringLiteral("-") : text);
    }
    return texts;
}

// The tags of the section's own column records, -1 for a column without one.
QList<int> Tags(const ZTableSection& section, int columns)
{
    QList<int> tags;
    for (int c = 0; c < columns; ++c)
        tags << section.GetColumnRecord(c).info.tag;
    return tags;
}

// A column owner and a header that follows it. The link is made before the columns are appended,
// so the header gets its four or so columns through the owner, yet both are labelled because each
// keeps its own cells and records. The content is declared first and therefore outlives the
// header.
struct LinkedPair
{
    LinkedPair(int columns)
        : content(false, true)
        , header(true, false)
    {
        header.SetColumnNeighbour(&content, false);
        content.AppendColumns(columns);
        content.AppendRows(2);
        Label(content, columns);
        Label(header, columns);
    }
    TestTableSection content;
    TestTableSection header;
};
} // namespace

TEST(ZTableSectionStructureTest, InsertedColumnsShiftTheOwnerAndItsLinkedHeader)
{
    LinkedPair tables(3);
    ZTableSupport::CellInfo rowInfo;
    rowInfo.tag = 7;
    // Information for a whole row belongs to no single column, so the column insert below must
    // leave it where it is.
    tables.content.SetRowInfo(4, rowInfo);
    EventLog log(tables.content);
    // Two columns go in before old column 1: c0 stays, c1 moves from 1 to 3 and c2 from 2 to 4.
    // The header has to show the same order although only the content was called.
    tables.content.InsertColumns(1, 2);
    const QStringList expected = { "c0", "-", "-", "c1", "c2" };
    EXPECT_EQ(Texts(tables.content, 5), expected);
    EXPECT_EQ(Texts(tables.header, 5), expected);
    const QList<int> tags = { 100, 0, 0, 101, 102 };
    EXPECT_EQ(Tags(tables.content, 5), tags);
    EXPECT_EQ(Tags(tables.header, 5), tags);
    EXPECT_EQ(tables.header.GetColumnCount(), 5);
    EXPECT_EQ(tables.content.GetRowInfo(4).tag, 7);
    EXPECT_EQ(log.lines, QStringList { "inserted 1,2" });
    // The header acts on the section it shares the columns of.
    tables.header.InsertColumns(0, 1);
    EXPECT_EQ(tables.content.GetColumnCount(), 6);
    EXPECT_EQ(Texts(tables.header, 2), (QStringList { "-", "c0" }));
}

TEST(ZTableSectionStructureTest, RemovedColumnsDropTheirCellsAndWhatTheyOwn)
{
    LinkedPair tables(4);
    QPointer<QGraphicsWidget> widget = new QGraphicsWidget;
    QPointer<QObject> object = new QObject;
    // One owned item sits in the header and one in the content, both in columns about to go. The
    // call on the content must delete both, and the QPointers turn null at the moment of deletion,
    // so a delete postponed to the event loop would fail.
    tables.header.SetCellWidget(1, 2, widget, true);
    tables.content.SetCellObject(1, 1, object, true);
    EventLog log(tables.content);
    // The removal is announced while the columns are still there.
    struct Witness : ZEventHandlerHost
    {
        // Reads a cell from within the announcement. It can see c1 only if the event is raised
        // before any cell has been dropped or shifted.
        void Check(int, int) { textBefore = owner->GetCellText(0, 1); }
        ZTableSection* owner = nullptr;
        QString textBefore;
    } witness;
    witness.owner = &tables.content;
    tables.content.ColumnsAboutToBeRemovedEvent.AddHandler(ZTwoArgDelegate(&witness, &Witness::Check));
    // Columns 1 and 2 go, so c3 moves from 3 to 1 and takes its tag 103 along, in both sections.
    tables.content.RemoveColumns(1, 2);
    EXPECT_EQ(witness.textBefore, QStringLiteral("c1"));
    EXPECT_EQ(log.lines, (QStringList { "about to remove 1,2", "removed 1,2" }));
    EXPECT_TRUE(widget.isNull());
    EXPECT_TRUE(object.isNull());
    EXPECT_EQ(Texts(tables.content, 2), (QStringList { "c0", "c3" }));
    EXPECT_EQ(Texts(tables.header, 2), (QStringList { "c0", "c3" }));
    EXPECT_EQ(Tags(tables.header, 2), (QList<int> { 100, 103 }));
    EXPECT_EQ(tables.header.GetColumnCount(), 2);
}

TEST(ZTableSectionStructureTest, RemovalsPastTheEndAreCutOrIgnored)
{
    // A count that runs past the end is cut: ten columns from position 2 of 4 become two, and the
    // events carry the cut number. A start at the end, a negative start or a count of zero changes
    // nothing and raises no event. The start -1 is not trimmed to 0, even though its span would
    // reach column 0.
    const struct
    {
        int position;
        int count;
        int left;
        QStringList events;
    } cases[] = {
        { 2, 10, 2, { "about to remove 2,2", "removed 2,2" } },
        { 4, 1, 4, {} },
        { -1, 2, 4, {} },
        { 0, 0, 4, {} },
    };
    for (const auto& c : cases) {
        TestTableSection section(false, true);
        section.AppendColumns(4);
        EventLog log(section);
        section.RemoveColumns(c.position, c.count);
        EXPECT_EQ(section.GetColumnCount(), c.left) << c.position << "," << c.count;
        EXPECT_EQ(log.lines, c.events) << c.position << "," << c.count;
    }
}

TEST(ZTableSectionStructureTest, MovedColumnsTakeTheirNewOrderEverywhere)
{
    // The target is a gap counted in the order before the move: 3 means in front of old column 3,
    // so moving c0 there gives c1, c2, c0, c3. A target of 4 is the end. Moving column 1 to gap 2
    // puts it where it already is, so no event is raised.
    const struct
    {
        int first;
        int last;
        int to;
        QStringList order;
        QStringList events;
    } cases[] = {
        { 0, 0, 3, { "c1", "c2", "c0", "c3" }, { "moved 0-0 to 3" } },
        { 2, 3, 0, { "c2", "c3", "c0", "c1" }, { "moved 2-3 to 0" } },
        { 1, 1, 2, { "c0", "c1", "c2", "c3" }, {} },
        { 0, 1, 4, { "c2", "c3", "c0", "c1" }, { "moved 0-1 to 4" } },
        // A target inside the block would put two columns on one key.
        { 0, 3, 2, { "c0", "c1", "c2", "c3" }, {} },
    };
    for (const auto& c : cases) {
        LinkedPair tables(4);
        EventLog log(tables.content);
        tables.content.MoveColumns(c.first, c.last, c.to);
        EXPECT_EQ(Texts(tables.content, 4), c.order) << c.first << c.last << c.to;
        EXPECT_EQ(Texts(tables.header, 4), c.order) << c.first << c.last << c.to;
        EXPECT_EQ(log.lines, c.events) << c.first << c.last << c.to;
    }
}

TEST(ZTableSectionStructureTest, RowsChangeOnlyOnTheRowOwnerAndShiftTheIndexColumn)
{
    TestTableSection content(true, true);
    TestTableSection index(false, true);
    index.AppendColumns(1);
    index.SetRowNeighbour(&content, false);
    content.AppendColumns(2);
    content.AppendRows(4);
    for (int r = 0; r < 4; ++r) {
        content.SetCellText(r, 1, QStringLiteral("r%1").arg(r));
        index.SetCellText(r, 0, QString::number(r + 1));
    }
    content.SetRowHeight(2, 40, true);
    EventLog log(content);
    // Rows can be changed only on their owner. A follower ignores these calls, unlike the column
    // case, where the header passes its insert on.
    index.InsertRows(0, 3);
    index.RemoveRows(0, 1);
    EXPECT_EQ(content.GetRowCount(), 4);
    EXPECT_TRUE(log.lines.isEmpty());

    // Two rows go in before row 1, so r1 and its index text 2 both move from row 1 to row 3, and
    // the row of height 40 moves from 2 to 4.
    content.InsertRows(1, 2);
    EXPECT_EQ(index.GetRowCount(), 6);
    EXPECT_EQ(content.GetCellText(3, 1), QStringLiteral("r1"));
    EXPECT_EQ(index.GetCellText(3, 0), QStringLiteral("2"));
    // The user-sized row moved with its record, and the index's geometry follows.
    EXPECT_EQ(content.GetRowHeight(4), 40.0);
    EXPECT_EQ(index.ComputeCellRect(4, 0).top(), content.ComputeCellRect(4, 1).top());
    // The row after the tall one must start where that one ends. An index that kept its own row
    // heights would drift apart here.
    EXPECT_EQ(index.ComputeCellRect(5, 0).top(), content.ComputeCellRect(4, 1).bottom());

    // The count of 100 is cut to the six rows present, which is also what the event reports. The
    // index has to drop its cells too, although it was never called.
    content.RemoveRows(0, 100);
    EXPECT_EQ(index.GetRowCount(), 0);
    EXPECT_TRUE(index.GetCells().isEmpty());
    EXPECT_EQ(log.lines, (QStringList { "rows inserted 1,2", "rows removed 0,6" }));
}

TEST(ZTableSectionStructureTest, WholeColumnAndRowKeysNeverMove)
{
    LinkedPair tables(4);
    ZTableSupport::CellInfo info;
    info.tag = 9;
    tables.content.SetRowInfo(1, info);
    // Texts by step: the insert gives c0, -, -, c1, c2, c3; the removal gives -, -, c1, c2, c3;
    // moving columns 3 and 4 to the front gives c2, c3, -, -, c1. So c3 ends in column 1, while
    // the record of row 1 has not moved.
    tables.content.InsertColumns(1, 2);
    tables.content.RemoveColumns(0, 1);
    tables.content.MoveColumns(3, 4, 0);
    EXPECT_EQ(tables.content.GetRowInfo(1).tag, 9);
    // The column record of column 3 went to 5 on the insert, 4 on the removal and 1 on the move.
    EXPECT_EQ(tables.content.GetColumnRecord(1).info.tag, 103);
    EXPECT_EQ(tables.header.GetColumnRecord(1).info.tag, 103);
    // Inserting rows moves cells, not the column records.
    tables.content.InsertRows(0, 3);
    EXPECT_EQ(tables.content.GetColumnRecord(1).info.tag, 103);
    EXPECT_EQ(tables.content.GetCellText(3, 1), QStringLiteral("c3"));
}

TEST(ZTableSectionStructureTest, DestroyedOwnerLeavesItsLinkedSectionsOnTheirOwnCounts)
{
    // Held by pointer so that it can be destroyed while both followers are still alive.
    auto content = std::make_unique<TestTableSection>(false, true);
    TestTableSection header(true, false);
    TestTableSection index(false, true);
    header.SetColumnNeighbour(content.get(), false);
    index.SetRowNeighbour(content.get(), false);
    content->AppendColumns(3);
    content->AppendRows(5);
    EXPECT_EQ(header.GetColumnCount(), 3);
    // Destroying the owner has to clear the links on both sides. The followers never had columns
    // or rows of their own from it, so their counts fall back to 0.
    content.reset();
    EXPECT_EQ(header.GetColumnCount(), 0);
    EXPECT_EQ(index.GetRowCount(), 0);
    EXPECT_EQ(header.GetColumnNeighbour(), nullptr);
    EXPECT_EQ(index.GetRowNeighbour(), nullptr);
    // It works alone again.
    header.AppendColumns(2);
    EXPECT_EQ(header.GetColumnCount(), 2);
}

TEST(ZTableSectionStructureTest, LinkedSectionSubscribesOnceAndLeavesWhenDestroyed)
{
    TestTableSection content(false, true);
    {
        TestTableSection header(true, false);
        header.SetColumnNeighbour(&content, false);
        // Linking to the same section again must not add a second set of handlers, or one insert
        // would shift the header twice.
        header.SetColumnNeighbour(&content, false);
        EXPECT_EQ(content.ColumnsInsertedEvent.HandlerCount(), 1);
        EXPECT_EQ(content.DestroyedEvent.HandlerCount(), 1);
        EXPECT_EQ(content.SelectionChangedEvent.HandlerCount(), 1);
    }
    EXPECT_EQ(content.ColumnsInsertedEvent.HandlerCount(), 0);
    EXPECT_EQ(content.DestroyedEvent.HandlerCount(), 0);
    // With the header gone, a handler left behind would be called on a destroyed object by this
    // insert.
    content.AppendColumns(2);
    EXPECT_EQ(content.GetColumnCount(), 2);
}

TEST(ZTableSectionStructureTest, ChainsThatCloseOnThemselvesAreRefused)
{
    LogCapture log;
    TestTableSection a;
    TestTableSection b;
    b.SetColumnNeighbour(&a, false);
    // b already takes its columns from a, so this link would make the count lookup run in a
    // circle, and the next one would make a section follow itself. Both are refused and logged,
    // and the valid link from b to a stays in force.
    a.SetColumnNeighbour(&b, false);
    a.SetRowNeighbour(&a, false);
    EXPECT_EQ(a.GetColumnNeighbour(), nullptr);
    EXPECT_EQ(a.GetRowNeighbour(), nullptr);
    EXPECT_EQ(log.Count(QStringLiteral("cannot share")), 2);
    a.AppendColumns(1);
    EXPECT_EQ(b.GetColumnCount(), 1);
}

TEST(ZTableSectionStructureTest, ColumnsFollowTheSelection)
{
    TestTableSection section(false, true);
    section.AppendColumns(5);
    section.AppendRows(4);
    Label(section, 5);
    section.Select({ ZTableSupport::CellRange(Cell(0, 1), Cell(3, 2)) });
    // Columns 1 and 2 are selected, so two new ones go in after them, and the selection moves on
    // to the new pair at 3 and 4.
    section.InsertColumnsAtSelection(true, -1);
    EXPECT_EQ(Texts(section, 7), (QStringList { "c0", "c1", "c2", "-", "-", "c3", "c4" }));
    ASSERT_EQ(section.GetSelectionRanges().size(), 1);
    EXPECT_EQ(section.GetSelectionRanges().first().GetColumnSpan(), qMakePair(3, 4));

    // Columns 5 and 6 hold c3 and c4, column 0 holds c0. The ranges come unsorted, and all three
    // columns must be found by their old positions: a removal of 0 first, without adjusting, would
    // then hit the wrong ones.
    section.Select({ ZTableSupport::CellRange(Cell(0, 5), Cell(-2, 6)),
        ZTableSupport::CellRange(Cell(0, 0), Cell(0, 0)) });
    section.RemoveSelectedColumns();
    EXPECT_EQ(Texts(section, 4), (QStringList { "c1", "c2", "-", "-" }));
    EXPECT_EQ(section.GetColumnCount(), 4);

    section.Select({});
    // With nothing selected, one column is added to the four present. The current cell lands in it
    // at index 4, in the row given as the second argument.
    section.InsertColumnsAtSelection(false, 2);
    EXPECT_EQ(section.GetColumnCount(), 5);
    EXPECT_EQ(section.GetCurrentCell(), Cell(2, 4));
}
