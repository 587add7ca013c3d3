/*
 * Tests the clipboard path of the content table, from reading raw bytes to undoing a paste.
 * ReadPastedText splits bytes into lines and pieces within given limits; PasteText and
 * ZPasteCellDataCommand write such pieces from the corner of the selection on, the command as one
 * step of the undo stack. Copying writes two formats, plain text with a header line and an own
 * format with the values alone, and pasting prefers the latter. ClipboardTableTest adds two
 * editable columns to the data table, so a pasted block can cross a column that refuses edits.
 */
#include "tests/_OrvikGUILib/CrossPlatform/table/DataTableFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikGUILib/CrossPlatform/table/ZPasteCellDataCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPastedText.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/IBundleDetail.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAlignmentResetEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCodec>

#include <gtest/gtest.h>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
const QString OwnFormat = QStringLiteral("DataContentTableData");

QString ClipboardText(const QString& format)
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // A format that is absent reads as an empty text, just like one that is present but empty.
    return mime ? QString::fromUtf8(mime->data(format)) : QString();
}

void PutOnClipboard(const QByteArray& bytes, const QString& format = QStringLiteral("text/plain"))
{
    auto* mime = new QMimeData;
    mime->setData(format, bytes);
    // The clipboard takes ownership, and the new data replaces every format it held, so a format
    // from an earlier copy cannot win.
    QApplication::clipboard()->setMimeData(mime);
}

// Lines of pieces as one text: pieces joined by "|", lines by "/".
QString Joined(const ZTableSupport::PastedText& pasted)
{
    // No lines at all and a single empty line both come out as "", so the table below tells them
    // apart by the widest count.
    QStringList lines;
    for (const QStringList& line : pasted.lines)
        lines << line.join(QLatin1Char('|'));
    return lines.join(QLatin1Char('/'));
}
} // namespace

TEST(ZTableSupportPastedTextTest, LinesEndAtAnyLineBreakAndPiecesAtEveryTab)
{
    struct Case
    {
        const char* bytes;
        int maxPieces, maxLines;
        const char* lines;
        int widest;
        bool cut;
    };
    // CR, LF and CRLF each end one line, and a break at the very end opens no further line:
    // "1\n2\r3\r\n4\n" gives four lines. An empty line counts as one piece, so "\n" has a widest
    // of 1.
    const Case cases[] = {
        { "", 9, 9, "", 0, false },
        { "\n", 9, 9, "", 1, false },
        { "1\t\t3", 9, 9, "1||3", 3, false },
        { "1\n2\r3\r\n4\n", 9, 9, "1/2/3/4", 1, false },
        { "a\n\nb", 9, 9, "a//b", 1, false },
        { "\r\r", 9, 9, "/", 1, false },
        { "1\t2\t3\t4", 2, 9, "1|2", 2, true },
        { "1\n2\n3", 9, 2, "1/2", 1, true },
        { "\xEF\xBB\xBFx\ty", 9, 9, "x|y", 2, false },
        { "x", 0, 9, "", 0, true },
    };
    for (const Case& c : cases) {
        const auto pasted = ZTableSupport::ReadPastedText(QByteArray(c.bytes), c.maxPieces, c.maxLines);
        EXPECT_EQ(Joined(pasted), QString::fromUtf8(c.lines)) << c.bytes;
        EXPECT_EQ(pasted.lines.size() == 0 ? 0 : pasted.widest, c.widest) << c.bytes;
        EXPECT_EQ(pasted.cut, c.cut) << c.bytes;
    }
    // A byte-order mark of UTF-16 says how to read the rest.
    QByteArray utf16 = QTextCodec::codecForName("UTF-16LE")
                           ->fromUnicode(QStringLiteral("\xFEFF"
                                                        "5\t\u00b5"));
    // The literal above is in two parts because a hex escape takes every hex digit after it and
    // would swallow the 5. This text is outside the table since its zero bytes would end a const
    // char string early.
    EXPECT_EQ(Joined(ZTableSupport::ReadPastedText(utf16, 9, 9)), QStringLiteral("5|\u00b5"));
    // A very long line keeps only what fits, without copying the rest.
    QByteArray wide;
    for (int i = 0; i < 200000; ++i)
        wide += "7\t";
    const auto pasted = ZTableSupport::ReadPastedText(wide, 3, 1);
    EXPECT_EQ(Joined(pasted), "7|7|7");
}

// Three user-entered columns "Mass" (1, 2, 3), "Length" (4, 5, 6) and "Time" (7, 8, 9) after the
// calculation: columns 0 and 2 to 3 are editable, column 1 is not.
class ClipboardTableTest : public DataTableTest
{
protected:
    void SetUp() override
    {
        DataTableTest::SetUp();
        // The base fixture has columns 0 and 1 with inputs to match; these become 2 and 3, fed by
        // inputs 2 and 3 below.
        mTable->AppendColumns(2);
        for (int i = 0; i < 2; ++i) {
            auto* user = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
            user->SetLongName(i == 0 ? QStringLiteral("Length") : QStringLiteral("Time"));
            mRepository->AddDataSource(user);
            QUuid id;
            user->CreateDataSet(id, QStringLiteral("Set"));
            mMore[i] = user->GetDataSet(id);
            // The values run on from one column to the next: 4 + 3 * 0 + 0 = 4 starts "Length" and
            // 4 + 3 * 1 + 2 = 9 ends "Time".
            for (int row = 0; row < 3; ++row)
                mMore[i]->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(4 + 3 * i + row));
            mBundle->SetInput(2 + i, mMore[i]->GetToken());
        }
    }

    QString Row(int row)
    {
        // Only the editable columns, so row 1 reads "2 5 8" at the start; a cleared value shows as
        // "-".
        return ValueAt(mUserData, row) + " " + ValueAt(mMore[0], row) + " " + ValueAt(mMore[1], row);
    }

    ZDataSet* mMore[2] = {};
};

TEST_F(ClipboardTableTest, CopyPutsOneHeaderLineAndTheValueLinesOnTheClipboard)
{
    // Three columns by two rows.
    mTable->SetSelectionRanges({ CellRange(Cell(1, 0), Cell(2, 2)) }, true);
    mTable->CopySelectionToClipboard();
    const QString plain = ClipboardText("text/plain");
    const QStringList lines = plain.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << qPrintable(plain);
    EXPECT_FALSE(plain.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(lines.at(0).startsWith("Mass")) << qPrintable(lines.at(0));
    EXPECT_EQ(lines.at(0).count(QLatin1Char('\t')), 2);
    EXPECT_TRUE(lines.at(0).contains("Length"));
    EXPECT_EQ(lines.at(1).split(QLatin1Char('\t')).value(0), "2");
    EXPECT_EQ(lines.at(1).split(QLatin1Char('\t')).value(2), "5");
    EXPECT_EQ(lines.at(2).split(QLatin1Char('\t')).size(), 3);
    EXPECT_EQ(ClipboardText(OwnFormat), lines.at(1) + "\n" + lines.at(2));

    // Rows 2 to 10 of inputs with 3 values copy row 2 only.
    mTable->SetSelectionRanges({ CellRange(Cell(2, 2), Cell(10, 3)) }, true);
    mTable->CopySelectionToClipboard();
    EXPECT_EQ(ClipboardText(OwnFormat), "6\t9");

    // Rows wholly below the data copy the header line alone.
    mTable->SetSelectionRanges({ CellRange(Cell(8, 0), Cell(9, 0)) }, true);
    mTable->CopySelectionToClipboard();
    EXPECT_TRUE(ClipboardText("text/plain").startsWith("Mass"));
    // The break after the header is there even with no values to follow, while a copy with values
    // ends without one.
    EXPECT_EQ(ClipboardText("text/plain").count(QLatin1Char('\n')), 1);
    EXPECT_EQ(ClipboardText(OwnFormat), "");
    // Puts a known text back on the clipboard, since the copy above left an empty one that could
    // not show whether the next step changed it.
    mTable->SetSelectionRanges({ CellRange(Cell(2, 2), Cell(10, 3)) }, true);
    mTable->CopySelectionToClipboard();

    // No selection leaves the clipboard as it was.
    mTable->ClearSelection(false);
    mTable->CopySelectionToClipboard();
    EXPECT_EQ(ClipboardText(OwnFormat), "6\t9");
}

TEST_F(ClipboardTableTest, PasteWritesEachPieceClearsEmptyOnesAndOneUndoRestores)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    mTable->ClearSelection(false);
    EXPECT_FALSE(mTable->CanPaste()) << "no selection";
    // Own format wins over the plain text of other programs.
    auto* mime = new QMimeData;
    mime->setData("text/plain", "header\tline\n0\t0");
    mime->setData(OwnFormat, "1\t\t3");
    QApplication::clipboard()->setMimeData(mime);
    mTable->SetSelectionRanges({ CellRange(Cell(1, 0), Cell(1, 0)) }, true);
    EXPECT_TRUE(mTable->CanPaste());
    ASSERT_EQ(Row(1), "2 5 8");
    stack->Push(new ZPasteCellDataCommand(mTable, "x"));
    // Column 1 is the calculation: its piece changes nothing, so the user columns take 1, -, then 3
    // lands on column 2.
    EXPECT_EQ(ValueAt(mUserData, 1), "1");
    EXPECT_EQ(ValueAt(mMore[0], 1), "3");
    EXPECT_EQ(mTable->GetSelectionRanges(), QVector<CellRange>({ CellRange(Cell(1, 0), Cell(1, 2)) }));
    stack->Undo();
    EXPECT_EQ(Row(1), "2 5 8");
    stack->Redo();
    EXPECT_EQ(ValueAt(mUserData, 1), "1");
    EXPECT_EQ(ValueAt(mMore[0], 1), "3");
    stack->Undo();

    // Into three user-entered columns: 1, cleared, 3; wider than the table writes only what exists.
    mTable->SetSelectionRanges({ CellRange(Cell(1, 2), Cell(1, 2)) }, true);
    // Pasting starts at column 2 of 4, so two pieces of each line fit: 1 and an empty one, then 4
    // and 5. The pieces 3 and 6 to 10 have no column.
    PutOnClipboard("1\t\t3\n4\t5\t6\t7\t8\t9\t10");
    auto* paste = new ZPasteCellDataCommand(mTable, "x");
    stack->Push(paste);
    EXPECT_EQ(ValueAt(mMore[0], 1), "1");
    EXPECT_EQ(ValueAt(mMore[1], 1), "-");
    EXPECT_EQ(ValueAt(mMore[0], 2), "4");
    EXPECT_EQ(ValueAt(mMore[1], 2), "5");
    EXPECT_EQ(mTable->GetColumnCount(), 4);
    EXPECT_EQ(mTable->GetSelectionRanges(), QVector<CellRange>({ CellRange(Cell(1, 2), Cell(2, 3)) }));
    // The stack owns the command after Push; the pointer stays good here because the stack has not
    // been touched since.
    for (auto it = paste->GetOverwrittenCells().constBegin(); it != paste->GetOverwrittenCells().constEnd();
         ++it)
        EXPECT_LT(it.key().column, 4) << "nothing recorded past the last column";
    stack->Undo();
    EXPECT_EQ(Row(1), "2 5 8");
    EXPECT_EQ(Row(2), "3 6 9");
}

TEST_F(ClipboardTableTest, RedoOfAPastePastTheEndOfTheDataBringsEveryValueBack)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    QByteArray text;
    for (int line = 0; line < 60; ++line)
        text += QByteArray::number(100 + line) + "\n";
    // A paste reaches no further than the table's rows.
    mTable->AppendRows(60 - mTable->GetRowCount());
    PutOnClipboard(text, OwnFormat);
    mTable->SetSelectionRanges({ CellRange(Cell(0, 2), Cell(0, 2)) }, true);
    stack->Push(new ZPasteCellDataCommand(mTable, "x"));
    ASSERT_EQ(mMore[0]->GetCount(), 60u);
    stack->Undo();
    EXPECT_EQ(Row(0), "1 4 7");
    stack->Redo();
    // Rows 3 to 59 held nothing before the paste, so redo has to bring back both the rows and
    // their values.
    for (int row = 0; row < 60; ++row)
        ASSERT_EQ(ValueAt(mMore[0], row), QString::number(100 + row)) << row;
}

TEST_F(ClipboardTableTest, PastedTextFromOtherProgramsIsReadSafely)
{
    mTable->SetSelectionRanges({ CellRange(Cell(0, 2), Cell(0, 2)) }, true);
    ZTableSection::CellTable snapshot;
    // A non-number in a numeric column is refused and the value stays; CR line ends count.
    mTable->PasteText("heavy\t12\r9\r\n", snapshot);
    EXPECT_EQ(ValueAt(mMore[0], 0), "4");
    EXPECT_EQ(ValueAt(mMore[1], 0), "12");
    EXPECT_EQ(ValueAt(mMore[0], 1), "9");
    // The second line has one piece, yet the selection is a rectangle as wide as the widest line.
    EXPECT_EQ(mTable->GetSelectionRanges(), QVector<CellRange>({ CellRange(Cell(0, 2), Cell(1, 3)) }));
    // Empty text changes nothing but reads no line.
    snapshot.clear();
    mTable->PasteText(QByteArray(), snapshot);
    EXPECT_TRUE(snapshot.isEmpty());
    // Right after the end of the data the column grows.
    mTable->SetSelectionRanges({ CellRange(Cell(3, 2), Cell(3, 2)) }, true);
    mTable->PasteText("21", snapshot);
    EXPECT_EQ(ValueAt(mMore[0], 3), "21");
}

TEST_F(ClipboardTableTest, PasteUndoAndRedoEachReachTheBundleAsOneUpdate)
{
    // The bundle's realignments and data-changed notices, taken once its queued work has run.
    struct Updates : ZEventHandlerHost
    {
        int resets = 0;
        int changes = 0;
        void OnReset(IBundleDetail&, ZAlignmentResetEventArgs&) { ++resets; }
        void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&) { ++changes; }
    } updates;
    // The reset event belongs to another interface of the same bundle object, reached by a cross
    // cast.
    auto* detail = dynamic_cast<IBundleDetail*>(mBundle);
    ASSERT_NE(detail, nullptr);
    detail->mAlignmentResetEvent.AddHandler(ZTwoArgDelegate(&updates, &Updates::OnReset));
    mBundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(&updates, &Updates::OnChanged));
    // Ten steps of 100 ms let work that queues more work finish. Zeroing the counts afterwards
    // makes each call report only what came since the one before.
    const auto take = [this, &updates] {
        for (int i = 0; i < 10; ++i) {
            mClock.AdvanceMs(100);
            QCoreApplication::processEvents();
        }
        const QString seen = QStringLiteral("%1 reset, %2 change").arg(updates.resets).arg(updates.changes);
        updates.resets = updates.changes = 0;
        return seen;
    };
    QByteArray text;
    for (int line = 0; line < 40; ++line)
        text += QByteArray::number(line) + "\t" + QByteArray::number(100 + line) + "\n";
    // 40 lines from row 1 on reach row 40, so the table needs 41 rows.
    mTable->AppendRows(41 - mTable->GetRowCount());
    PutOnClipboard(text, OwnFormat);
    mTable->SetSelectionRanges({ CellRange(Cell(1, 2), Cell(1, 2)) }, true);
    // Discards the updates caused by the preparation.
    take();

    ZUndoStack* stack = ZUndoStack::Instance();
    stack->Push(new ZPasteCellDataCommand(mTable, "x"));
    ASSERT_EQ(mMore[1]->GetCount(), 41u);
    EXPECT_EQ(take(), "1 reset, 1 change") << "paste";
    stack->Undo();
    ASSERT_EQ(Row(1), "2 5 8");
    EXPECT_EQ(take(), "1 reset, 1 change") << "undo";
    stack->Redo();
    // Row 40 holds the last line, number 39, whose second piece is 100 + 39.
    EXPECT_EQ(ValueAt(mMore[1], 40), "139");
    EXPECT_EQ(take(), "1 reset, 1 change") << "redo";
}
