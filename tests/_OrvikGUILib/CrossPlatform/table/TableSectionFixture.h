#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QUndoCommand>
#include <QVector>

#include <functional>
#include <utility>

// The product's cell-text command stands in here: it writes the text with SetCellText, and the old
// text back on undo.
class SetCellTextTestCommand : public QUndoCommand
{
public:
    SetCellTextTestCommand(ZTableSection* section, ZTableSupport::Cell cell, QString oldText, QString newText)
        : QUndoCommand(QStringLiteral("Cell text"))
        , mSection(section)
        , mCell(cell)
        , mOld(std::move(oldText))
        , mNew(std::move(newText))
    {
    }
    void redo() override
    {
        if (mSection)
            mSection->SetCellText(mCell.row, mCell.column, mNew);
    }
    void undo() override
    {
        if (mSection)
            mSection->SetCellText(mCell.row, mCell.column, mOld);
    }

private:
    QPointer<ZTableSection> mSection;
    ZTableSupport::Cell mCell;
    QString mOld;
    QString mNew;
};

// A concrete section for tests: it opens the selection state and the origin, and can stand in a
// row count that holds data and a text for every cell without storing them.
class TestTableSection : public ZTableSection
{
public:
    TestTableSection(bool fitHeightToRows = false, bool fitWidthToColumns = false)
        : ZTableSection(nullptr, fitHeightToRows, fitWidthToColumns)
    {
    }

    void Select(const QVector<ZTableSupport::CellRange>& ranges, ZTableSupport::Cell current = {})
    {
        mSelectionRanges = ranges;
        mCurrentCell = current;
    }
    void Scroll(const QPointF& origin) { SetOrigin(origin); }
    void SetGridShown(bool shown) { ShowGrid(shown); }

    int GetUsedRowCount() const override
    {
        return usedRows < 0 ? ZTableSection::GetUsedRowCount() : usedRows;
    }
    QString GetCellText(int row, int column) const override
    {
        return generatedText ? generatedText(row, column) : ZTableSection::GetCellText(row, column);
    }
    bool IsSelectionAlwaysActive() const override { return alwaysActive; }

    int usedRows = -1;
    std::function<QString(int, int)> generatedText;
    bool alwaysActive = false;
    // Committed edits become SetCellTextTestCommands; off, the section's own answer (none).
    bool makesTextCommands = false;
    int selectionHookCalls = 0;
    // Cells each commit asked a command for.
    QVector<ZTableSupport::Cell> commandCells;

    // Rows whose text PaintCell was asked to draw.
    QVector<int> paintedRows;

    QUndoCommand* CreateSetCellTextCommand(
        const ZTableSupport::Cell& cell, const QString& oldText, const QString& newText) override
    {
        commandCells.append(cell);
        if (!makesTextCommands)
            return ZTableSection::CreateSetCellTextCommand(cell, oldText, newText);
        return new SetCellTextTestCommand(this, cell, oldText, newText);
    }
    // Moves the current cell the way code outside the selection operations may.
    void MoveCurrentCellDirectly(ZTableSupport::Cell cell) { mCurrentCell = cell; }

protected:
    void OnSelectionChanged() override { ++selectionHookCalls; }
    void PaintCell(QPainter* painter, int row, int column, const QRectF& textRect,
        const ZTableSupport::CellFormat& format) override
    {
        paintedRows.append(row);
        ZTableSection::PaintCell(painter, row, column, textRect, format);
    }
};

// The default row height of the section font: the "Mj" box plus 10.
inline double ExpectedDefaultRowHeight()
{
    return QFontMetricsF(QFont(QStringLiteral("DejaVu Sans"), 8)).boundingRect(QStringLiteral("Mj")).height()
        + 10.0;
}
