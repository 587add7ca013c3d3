/*
 * Moves cell contents between the selected ranges and the system clipboard as text. Copying has an
 * exporter turn the bundle inputs of each range into header text and data text, then offers the
 * result in two formats: plain text with the headers in front, and the table's own format with the
 * data alone. Pasting prefers the own format, so text copied from such a table comes back without
 * its headers. A paste starts at the top left of the first selected range, and the cells it
 * overwrites are recorded in a snapshot owned by the caller.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPastedText.h"

#include <QApplication>
#include <QClipboard>
#include <QLoggingCategory>
#include <QMimeData>

#include <algorithm>

Q_LOGGING_CATEGORY(contentTableClipboardLog, "velmarin.table.content.clipboard")

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
const QString PlainTextFormat = QStringLiteral("text/plain");
// Rows a paste may reach: beyond this the text is cut, whatever the clipboard holds.
constexpr int MaxPastedRows = 10000000;
} // namespace

const char* const ZDataContentTable::OwnClipboardFormat = "DataContentTableData";

void ZDataContentTable::CopySelectionToClipboard()
{
    if (!mBundle || GetSelectionRanges().isEmpty())
        return;
    QString header;
    QString data;
    for (const CellRange& range : GetSelectionRanges()) {
        const Bounds bounds = BoundsOf(range);
        QList<int> inputs;
        int extraInput = -1;
        // A visible companion section with a selection mode other than 0 adds one more input. It
        // is appended before the column inputs, so it leads the list handed to the exporter; -1
        // means that there is none.
        const ZTableSection* companion = GetCompanionSection();
        if (companion && companion->isVisible() && companion->GetSelectionMode() != 0)
            extraInput = CreateCopyIndexInput();
        if (extraInput != -1)
            inputs.append(extraInput);
        int largestIndex = 0;
        for (int column = bounds.firstColumn; column <= bounds.lastColumn; ++column) {
            const int input = InputOf(column);
            if (input < 0)
                continue;
            inputs.append(input);
            largestIndex = std::max(largestIndex, ValueCountOf(column) - 1);
        }
        // Rows are cut at the longest selected column. With columns of 20 and 35 values,
        // largestIndex is 34, so a selection of rows 0 to 999 copies rows 0 to 34.
        const int lastRow = std::min(bounds.lastRow, largestIndex);
        QString rangeHeader;
        QString rangeData;
        ZDataExport exporter;
        if (!inputs.isEmpty()) {
            if (exporter.CopyRowsAsText(ZDataExport::TabText, mBundle, inputs, bounds.firstRow, lastRow,
                    rangeHeader, rangeData)) {
                // The line break goes only between two blocks that hold text, so an empty range
                // leaves no blank line.
                if (!data.isEmpty() && !rangeData.isEmpty())
                    data += QLatin1Char('\n');
                data += rangeData;
            } else {
                // Rows wholly below the data: the header line alone, read off the first row.
                QString unused;
                exporter.CopyRowsAsText(ZDataExport::TabText, mBundle, inputs, 0, 0, rangeHeader, unused);
            }
            header += rangeHeader;
        }
        // The extra input lives for one range only. It has to outlast both exporter calls, which
        // read it by number, and must go before the next range creates its own.
        if (extraInput != -1)
            mBundle->RemoveInput(extraInput);
    }
    if (header.isEmpty() && data.isEmpty())
        return;
    auto* mime = new QMimeData;
    // With several ranges, all the headers stand before the first data block, not each above its
    // own.
    mime->setData(PlainTextFormat, (header + data).toUtf8());
    mime->setData(QLatin1String(OwnClipboardFormat), data.toUtf8());
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

bool ZDataContentTable::CanPaste() const
{
    // Pasting needs what cutting needs: rows, a selection and at least one editable column in it.
    if (!CanCut())
        return false;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return mime && (mime->hasFormat(QLatin1String(OwnClipboardFormat)) || mime->hasFormat(PlainTextFormat));
}

void ZDataContentTable::PasteFromClipboard(CellTable& snapshot)
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || GetSelectionRanges().isEmpty())
        return;
    if (mime->hasFormat(QLatin1String(OwnClipboardFormat)))
        PasteText(mime->data(QLatin1String(OwnClipboardFormat)), snapshot);
    else if (mime->hasFormat(PlainTextFormat))
        PasteText(mime->data(PlainTextFormat), snapshot);
}

void ZDataContentTable::PasteText(const QByteArray& bytes, CellTable& snapshot)
{
    if (!mBundle || GetSelectionRanges().isEmpty())
        return;
    const Bounds bounds = BoundsOf(GetSelectionRanges().first());
    const Cell origin(bounds.firstRow, bounds.firstColumn);
    // Pieces past the last column or the reachable rows are neither written nor recorded.
    // Lines below the table's last row and fields right of its last column are left out.
    const int reachableRows = std::min(MaxPastedRows, GetRowCount()) - std::max(0, origin.row);
    // The limits count from the origin: with 100 rows and an origin in row 90, 10 lines can be
    // taken. The lower bound of 0 keeps an origin beyond the last row from passing a negative
    // count.
    const ZTableSupport::PastedText pasted
        = ZTableSupport::ReadPastedText(bytes, GetColumnCount() - origin.column, std::max(0, reachableRows));
    if (pasted.cut)
        qCInfo(contentTableClipboardLog) << "pasted text reaches beyond the table; the excess is left out";
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BeginBulkEdit();
    int farColumn = origin.column;
    for (int line = 0; line < pasted.lines.size(); ++line) {
        const QStringList& pieces = pasted.lines.at(line);
        for (int piece = 0; piece < pieces.size(); ++piece) {
            const Cell cell(origin.row + line, origin.column + piece);
            // The old contents must be recorded before SetCellText replaces them. A cell without a
            // stored record yields a default one, so its text and info are recorded as blank.
            const ZTableSupport::CellRecord existing = GetCells().value(cell);
            ZTableSupport::CellRecord record;
            record.text = existing.text;
            record.info = existing.info;
            record.value = GetCellValue(cell.row, cell.column);
            snapshot.insert(cell, record);
            SetCellText(cell.row, cell.column, pieces.at(piece));
            farColumn = std::max(farColumn, cell.column);
        }
    }
    EndBulkEdit();
    QApplication::restoreOverrideCursor();
    if (pasted.lines.isEmpty())
        return;
    GrowRowsToData();
    // The new selection covers the widest pasted line. Two lines of 3 and 1 pieces pasted at row
    // 2, column 1 select everything down to row 3, column 3.
    const Cell far(origin.row + pasted.lines.size() - 1, farColumn);
    SetSelectionRanges({ CellRange(origin, far) }, false);
}
