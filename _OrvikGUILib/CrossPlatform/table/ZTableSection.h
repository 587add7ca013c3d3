#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableRowHeightSums.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellRange.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRecords.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRowRecordTable.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QFont>
#include <QGraphicsWidget>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QVector>

#include <memory>

class QAbstractSlider;
class QCursor;
class QUndoCommand;
class ZTextItemWidget;
class ZTextLayoutCache;

namespace ZTableSupport {
class CellSelectionBehavior;
class ColumnMemento;
class ColumnMoveBehavior;
class ColumnSelectionBehavior;
class IMouseTrackingBehavior;
}

// One rectangular grid of cells on the graphics scene; every table is assembled from several
// sections (content, column header, index column, statistics) that share their columns or rows
// with the section they are linked to, whose counts and sizes decide the layout. Cells, column
// records and row records are sparse tables keyed by (row, column); a missing record reads as its
// defaults. Created and linked by the table that owns it. GUI thread only; events are raised
// synchronously.
class ZTableSection : public QGraphicsWidget, public ZEventHandlerHost
{
    Q_OBJECT

public:
    using CellTable = QHash<ZTableSupport::Cell, ZTableSupport::CellRecord>;
    using ColumnTable = QHash<ZTableSupport::Cell, ZTableSupport::ColumnRecord>;

    ZTableSection(QGraphicsItem* parent, bool fitHeightToRows, bool fitWidthToColumns);
    ~ZTableSection() override;

    ZEvent<ZTableSupport::ColumnMoveInfo&> ColumnsMovedEvent;
    ZEvent<int, int> RowsInsertedEvent;
    ZEvent<int, int> RowsRemovedEvent;
    ZEvent<int, int> ColumnsInsertedEvent;
    ZEvent<int, int> ColumnsRemovedEvent;
    ZEvent<int, int> ColumnsAboutToBeRemovedEvent;
    ZEvent<int> ColumnResizedEvent;
    ZEvent<ZTableSection&> SizeChangedEvent;
    ZEvent<ZTableSection&> SelectionChangedEvent;
    ZEvent<ZTableSection*> DestroyedEvent;
    ZEvent<ZTableSection&, ZTableSupport::Cell> CellInfoChangedEvent;
    ZEvent<ZTableSection&, const ZTableSupport::Cell&> CellPressedEvent;

    // Counts and layout owners.
    int GetColumnCount() const;
    int GetRowCount() const;
    bool HasVariableRowHeights() const;
    const ZTableSection* GetColumnLayoutOwner() const;
    // In the header: every row resize walks to the owner, whichever source it is built in.
    const ZTableSection* GetRowLayoutOwner() const
    {
        const ZTableSection* section = this;
        while (section->mRowNeighbour)
            section = section->mRowNeighbour;
        return section;
    }
    ZTableSection* GetColumnNeighbour() const { return mColumnNeighbour; }
    ZTableSection* GetRowNeighbour() const { return mRowNeighbour; }

    // Cell content of this section's own cell table.
    QGraphicsWidget* GetCellWidget(int row, int column) const;
    void SetCellWidget(int row, int column, QGraphicsWidget* widget, bool owned);
    QObject* GetCellObject(int row, int column) const;
    void SetCellObject(int row, int column, QObject* object, bool owned);
    void SetCellOwnsObject(int row, int column, bool owns);
    void SetCellOwnsWidget(int row, int column, bool owns);
    void DeleteCellObject(int row, int column);
    ZTableSupport::CellInfo GetCellInfo(int row, int column) const;
    void SetCellInfo(int row, int column, const ZTableSupport::CellInfo& info);
    const CellTable& GetCells() const { return mCells; }

    // Column and row records.
    ZTableSupport::CellInfo GetColumnInfo(int column) const;
    void SetColumnInfo(int column, const ZTableSupport::CellInfo& info);
    int FindColumnByInputIndex(int inputIndex) const;
    ZTableSupport::CellInfo GetRowInfo(int row) const;
    void SetRowInfo(int row, const ZTableSupport::CellInfo& info);
    ZTableSupport::ColumnRecord GetColumnRecord(int column) const;
    void SetColumnRecord(int column, const ZTableSupport::ColumnRecord& record);
    ZTableSupport::RowRecord GetRowRecord(int row) const;
    bool IsColumnUserSized(int column) const;
    bool IsAnyColumnUserSized() const;

    // Geometry, in item coordinates.
    QPointF GetOrigin() const;
    double GetColumnWidth(int column) const;
    double GetRowHeight(int row) const;
    QRectF ComputeCellRect(int row, int column) const;
    QRectF GetColumnRect(int column) const;
    QRectF GetGridRect() const;
    ZTableSupport::Cell GetCellAt(const QPointF& point) const;
    int GetFirstVisibleRow(bool partial) const;
    int GetLastVisibleRow(bool partial) const;
    int GetVisibleRowCount() const;
    bool HitColumnBorder(const QPointF& point, int& column) const;
    bool HitRowBorder(const QPointF& point, double tolerance, int& row) const;
    // (row, -1) without rows; the widest width and the first row that has it.
    QPair<double, int> GetWidestCellInColumn(int column) const;
    QPair<double, int> GetTallestCellInRow(int row) const;
    double GetDefaultRowHeight() const { return mDefaultRowHeight; }

    // Sizing.
    void SetColumnWidth(int column, double width, bool userSized);
    // Rows resized one by one come here for each row; a resize that has nothing to do but store
    // the height and tell runs in the caller's loop.
    void SetRowHeight(int row, double height, bool userSized)
    {
        if (unsigned(row) < unsigned(mIdleRows))
            ResizeIdleRow(row, height, userSized);
        else
            ResizeRow(row, height, userSized);
    }
    void FitColumnToContents(int column, int margin);
    void FitRowToContents(int row, int margin);
    void FitHeightToRows();
    void FitWidthToColumns();
    void FitSizeToGrid(bool height, bool width, bool notify);
    void StretchColumnsToWidth(double oldWidth, double width);
    void AutoSizeRows();
    // One row as tall as its tallest cell and the margin of the default height.
    void AutoSizeRow(int row);
    // What a row holds beyond its text's height: the default row's margin.
    static constexpr double RowTextMargin = 10.0;
    void SetAutoRowHeight(bool on);
    void ResetRowHeights();
    void SetFont(const QFont& font);
    const QFont& GetFont() const { return mFont; }
    void UpdateDefaultRowHeight();
    // Inline, as are the row resize's other steps that usually have nothing to do: a resize of every row
    // one by one must not pay a call for each, whichever source it is built in.
    void LayoutCellWidgets()
    {
        if (mHasCellWidgets)
            LayoutEveryCellWidget();
    }
    void LayoutCellWidget(int row, int column);
    // Off: a hidden cell widget stays where it is when the cells move, for a section that shows many
    // hidden widgets few at a time and lays out each one it shows.
    void SetLayoutHiddenCellWidgets(bool on) { mLayoutHiddenCellWidgets = on; }

    // The columns follow the section's width.
    void SetStretchColumns(bool on) { mStretchColumns = on; }
    void SetCompanionSection(ZTableSection* section) { mCompanion = section; }
    ZTableSection* GetCompanionSection() const { return mCompanion; }

    // Linking and structural changes.
    void SetColumnNeighbour(ZTableSection* neighbour, bool withColumnSelection);
    void SetRowNeighbour(ZTableSection* neighbour, bool withRowSelection);
    void InsertColumns(int position, int count);
    void AppendColumns(int count);
    void RemoveColumns(int position, int count);
    void MoveColumns(int first, int last, int to);
    void InsertRows(int position, int count);
    void AppendRows(int count);
    void RemoveRows(int position, int count);
    void InsertColumnsAtSelection(bool after, int row);
    void RemoveSelectedColumns();

    // Painting.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool PaintCellAt(QPainter* painter, int row, int column, const ZTableSupport::CellFormat& format,
        const QRectF& visible);
    void PaintRowLines(QPainter* painter, const QRectF& grid, const QRectF& visible) const;
    void PaintColumnLines(QPainter* painter, const QRectF& grid, const QRectF& visible) const;
    void ApplyGridPen(QPainter* painter) const;
    void UpdateDecimalAlignment(int column);
    void SetAlternatingRowColors(const QColor& odd, const QColor& even);
    void SetAlternatingRowsEnabled(bool enabled);
    void ShowColumnMoveIndicator(int movedColumn, int targetColumn);
    void MoveColumnMoveIndicator(int targetColumn, const QPointF& position);
    void HideColumnMoveIndicator();

    // Selection. Mode 0 selects nothing, 1 one cell, 2 ranges. The operations act on the
    // column-layout owner (rows: the row-layout owner), clamp into the counts and end with
    // OnSelectionChanged and SelectionChangedEvent; a change while a cell editor is open commits
    // the edit first.
    void SetSelectionMode(int mode);
    int GetSelectionMode() const { return mSelectionMode; }
    void SelectCell(int row, int column, bool extend, bool noMerge = false);
    void ClearSelection(bool raise);
    void SetSelectionRanges(const QVector<ZTableSupport::CellRange>& ranges, bool noMerge);
    void MoveSelectionBy(int rowOffset, int columnOffset);
    void SelectAll();
    void SelectColumn(int column, bool extend);
    void SelectRow(int row, bool extend);
    void SelectColumnRange(int currentRow, int firstColumn, int lastColumn);
    // -2 is the last row or column; below 0 gives 0, past the end the last one.
    ZTableSupport::Cell ClampCell(int row, int column) const;
    void ClearSelectedCells();
    const QVector<ZTableSupport::CellRange>& GetSelectionRanges() const { return mSelectionRanges; }
    ZTableSupport::Cell GetCurrentCell() const { return mCurrentCell; }
    bool IsCellSelected(int row, int column) const;
    bool IsColumnSelected(int column) const;
    bool IsRowSelected(int row) const;
    bool IsAnyRowSelected(int firstRow, int lastRow) const;
    bool IsRowFullySelected(int row) const;
    int GetSelectedColumnCount() const;

    // Mouse behaviours: asked in list order, the first that applies takes the gesture.
    void SetColumnMoveEnabled(bool enabled);
    void SetColumnResizeEnabled(bool enabled);
    void SetRowResizeEnabled(bool enabled);
    ZTableSupport::CellSelectionBehavior* FindCellSelectionBehavior() const;
    ZTableSupport::ColumnMoveBehavior* FindColumnMoveBehavior() const;
    ZTableSupport::ColumnSelectionBehavior* FindColumnSelectionBehavior() const;
    const QVector<ZTableSupport::IMouseTrackingBehavior*>& GetBehaviors() const { return mBehaviors; }
    void SetAutoScrollEnabled(bool enabled);
    void SetCellSelectionCursor(const QCursor& cursor);
    void ResetCellSelectionCursor();
    // The gesture ends without a release (a drag consumed it).
    void ClearActiveBehavior() { mActiveBehavior = nullptr; }

    // Editing and scrolling.
    bool IsEditing() const { return mCellEditor != nullptr; }
    ZTextItemWidget* GetCellEditor() const { return mCellEditor; }
    // The cell the open editor writes to; (-1, -1) without one.
    ZTableSupport::Cell GetEditedCell() const { return mEditedCell; }
    bool IsCellFullyVisible(int row, int column) const;
    void RepaintCurrentCell();
    void SetScrollBar(QAbstractSlider* scrollBar);
    QAbstractSlider* GetScrollBar() const;
    void UpdateScrollBar();
    // Negative counts scroll towards the end.
    void ScrollRows(int count);
    double GetScrollOffset() const { return mScrollOffset; }

    virtual void AddSelectionRange(const ZTableSupport::Cell& cell, bool noMerge);
    virtual void AddSelectionCell(const ZTableSupport::Cell& cell, bool noMerge);
    virtual void CollectSelectedCells(CellTable& table);
    virtual void RestoreCells(const CellTable& table);
    virtual bool IsCellEditable(int row, int column) const;
    virtual void BeginCellEdit(const ZTableSupport::Cell& cell, const QString& text, bool selectAll);
    virtual void FinishCellEdit(bool commit, bool moveDown);
    virtual bool IsCurrentCell(int row, int column) const;
    virtual void MoveCurrentCell(bool down);
    virtual void EnsureCellVisible(int row, int column);
    virtual QRectF GetCellRect(const ZTableSupport::Cell& cell) const;
    virtual void SetCellText(int row, int column, const QString& text);
    virtual QString GetCellText(int row, int column) const;
    virtual QString GetCellTextAt(int row, int column) const;
    virtual QSizeF GetCellTextSize(int row, int column) const;
    virtual void ClearCell(int row, int column);
    virtual int GetUsedRowCount() const;
    virtual void SetColumnFormat(int column, const ZTableSupport::CellFormat& format);
    virtual ZTableSupport::CellFormat GetColumnFormat(int column) const;
    virtual ZTableSupport::CellFormat GetCellFormat(int row, int column) const;
    virtual ZTableSupport::ColumnMemento* GetColumnMemento(int column);
    virtual void SetColumnMemento(const ZTableSupport::ColumnMemento& memento);

public slots:
    virtual void OnCellTextEditFinished();
    virtual void OnCellTextEditAutoSized(const QSizeF& size);
    virtual void OnCellTextEditTabPressed();
    virtual void OnCellTextEditEnterPressed();
    virtual void OnCellTextEditEscapePressed();
    virtual void OnCellTextEditDownArrowPressed();
    virtual void OnCellTextEditUpArrowPressed();

public:
    // Handlers of a linked section: they remap only this section's own tables.
    virtual void OnColumnsInserted(int position, int count);
    virtual void OnColumnsAboutToBeRemoved(int position, int count);
    virtual void OnColumnsRemoved(int position, int count);
    virtual void OnColumnsMoved(ZTableSupport::ColumnMoveInfo& info);
    virtual void OnRowsInserted(int position, int count);
    virtual void OnRowsRemoved(int position, int count);
    virtual void OnColumnLayoutChanged(int column);
    virtual void OnRowLayoutChanged(int row);
    virtual void OnNeighbourUpdated(ZTableSection& section);
    virtual void DetachSection(ZTableSection* section);

protected:
    // The interaction work supplies the mouse-tracking behaviours and the selection command.
    virtual ZTableSupport::IMouseTrackingBehavior* CreateColumnResizeBehavior();
    virtual ZTableSupport::IMouseTrackingBehavior* CreateRowResizeBehavior();
    virtual ZTableSupport::IMouseTrackingBehavior* CreateColumnMoveBehavior();
    virtual QUndoCommand* CreateClearSelectionCommand();

    virtual void AfterRowsInserted(int position, int count);
    virtual void AfterRowsRemoved(int position, int count);
    virtual void AfterRowResized(int, int, bool) { }
    virtual void AfterColumnsInserted(int position, int count);
    virtual void AfterColumnResized(int column, double width, bool userSized);
    virtual void BeforeColumnsRemoved(int position, int count);
    virtual void AfterColumnsRemoved(int position, int count);
    virtual void AfterColumnsMoved(int first, int last, int to);
    virtual void AfterColumnNeighbourSet(ZTableSection* section);
    virtual void AfterRowNeighbourSet(ZTableSection* section);
    virtual void AfterFontChanged();
    virtual Qt::InputMethodHints GetInputMethodHints() const;
    virtual double GetMinimumColumnWidth(int column) const;

public:
    virtual void SetMinimumRowHeight(int height);
    virtual double GetMinimumRowHeight() const { return mMinimumRowHeight; }

protected:
    virtual void PaintBackground(QPainter* painter);
    virtual void PaintBorder(QPainter* painter);
    virtual void PaintOverlay(QPainter* painter);
    virtual void PaintGridLines(QPainter* painter);
    virtual void PaintEditCellFrame(QPainter* painter);
    virtual void PaintCells(QPainter* painter);
    virtual void PaintRowBackground(QPainter* painter, int row, int column, const QRectF& cellRect,
        const ZTableSupport::CellFormat& format);
    virtual void PaintCell(QPainter* painter, int row, int column, const QRectF& textRect,
        const ZTableSupport::CellFormat& format);
    virtual void PaintSelection(QPainter* painter, QRectF& outline);
    virtual void PaintSelectionFrame(QPainter* painter, const QRectF& outline);
    virtual void PaintColumnMoveIndicator(QPainter* painter);
    virtual void PaintCurrentCell(QPainter* painter, int firstRow, int lastRow, bool draw, QRectF& outline);
    virtual void PaintSelectedCells(QPainter* painter, int firstRow, int lastRow, bool draw, QRectF& outline);
    virtual bool IsSelectionAlwaysActive() const;
    virtual void OnSelectionChanged();
    virtual ZTextItemWidget* CreateCellEditor(
        const ZTableSupport::Cell& cell, const QString& text, bool selectAll);
    // The command that writes a committed edit; none drops the text.
    virtual QUndoCommand* CreateSetCellTextCommand(
        const ZTableSupport::Cell& cell, const QString& oldText, const QString& newText);

    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool sceneEvent(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

    void ConnectColumnNeighbour(bool connect);
    void ConnectRowNeighbour(bool connect);
    // Keeps the selection inside the counts after a removal.
    void ClampSelection();

    // The item position of cell (0, 0); scrolling moves its y.
    void SetOrigin(const QPointF& origin);
    void ShowGrid(bool show) { mShowGrid = show; }
    void SetGridColor(const QColor& color) { mGridColor = color; }
    bool IsGridShown() const { return mShowGrid; }

    int mSelectionMode = 0;
    ZTableSupport::Cell mCurrentCell;
    QVector<ZTableSupport::CellRange> mSelectionRanges;
    ZTextItemWidget* mCellEditor = nullptr;
    // Remembered when the edit begins: other code may move the current cell meanwhile.
    ZTableSupport::Cell mEditedCell;
    // The column where a row typed with Tab between its cells began, -1 outside such a row: Enter
    // goes on in that column of the next row, as a row is typed.
    int mTabRunColumn = -1;

private:
    ZTableSection* ColumnOwner();
    ZTableSection* RowOwner() { return const_cast<ZTableSection*>(GetRowLayoutOwner()); }
    void LayoutEveryCellWidget();
    // Height of a row on the row-layout owner, from its record or the default.
    double OwnRowHeight(int row) const;
    // SetRowHeight through the row-layout owner.
    void ResizeRow(int row, double height, bool userSized);
    // SetRowHeight on the row-layout owner, for a row within the count.
    void ResizeOwnRow(int row, double height, bool userSized);
    // ResizeOwnRow while its fitting, scroll bar, cell widget and repaint steps have nothing to do.
    void ResizeIdleRow(int row, double height, bool userSized)
    {
        const double asked = StoreRowHeight(row, height, userSized);
        AfterRowResized(row, asked < 2147483647.0 ? int(asked) : 2147483647, userSized);
        RowResizedEvent.Raise(row);
    }
    // Stores the height, at least the minimum, with the mark in the row's record and counts the
    // change into the sums; returns the height asked, negative ones as 0.
    double StoreRowHeight(int row, double height, bool userSized)
    {
        const double asked = height > 0.0 ? height : 0.0;
        const double minimum = GetMinimumRowHeight();
        const double stored = asked < minimum ? minimum : asked;
        // Sums that no longer fit the rows count nothing (InvalidateRowSums). A row in another page
        // is stored by a call that takes the heights along, so that none waits in memory here.
        double old;
        if (mRows.SetSizeInLastPage(row, stored, userSized, old))
            mRowSums.Change(row, old, stored);
        else
            StoreRowHeightInOtherPage(row, stored, userSized);
        return asked;
    }
    void StoreRowHeightInOtherPage(int row, double stored, bool userSized);
    // Which row resizes may take ResizeIdleRow; set again whenever one of its conditions or the row
    // count changes.
    void NoteRowResizeIdle();
    // The prefix sums of the row-layout owner's heights, rebuilt after structural changes and when
    // stale.
    const ZTableRowHeightSums& RowSums() const;
    // The sums were built for the current rows (they may still be stale).
    bool RowSumsFit() const;
    void InvalidateRowSums()
    {
        mRowSumsValid = false;
        mRowSums.StopCounting();
    }
    // A whole repaint, asked once per event-loop turn: rows resized one by one in one turn make one
    // request, which the scene has not yet taken before the turn ends.
    void RepaintOncePerTurn()
    {
        if (!mRepaintAsked)
            AskRepaintThisTurn();
    }
    void AskRepaintThisTurn();
    double RowTop(int row) const;
    double RowsTotal() const;
    double ColumnLeft(int column) const;
    double ColumnsTotal() const;
    bool RefuseColumn(int column, const char* operation) const;
    ZTableSupport::CellRecord& CellRecordAt(int row, int column);
    ZTableSupport::ColumnRecord& OwnColumnRecord(int column);
    void RepaintCell(int row, int column);
    void FinishColumnChange();
    // Selects the spans as whole columns, the current cell in the first column at the row.
    void SelectNewColumns(const QVector<QPair<int, int>>& spans, int row, bool raise);
    QVector<QPair<int, int>> SelectedColumnSpans() const;
    // Ends the edit; without `move` the current cell stays.
    void EndCellEdit(bool commit, bool moveDown, bool move);
    // After a selection change: repaint, the hook and (raise) the event.
    void AnnounceSelection(bool raise);
    void InsertBehavior(ZTableSupport::IMouseTrackingBehavior* behavior, bool atFront);
    void AddColumnSelectionBehavior();
    void AddRowSelectionBehavior();
    template <typename Behavior> Behavior* FindBehavior() const;
    template <typename Behavior> void RemoveBehavior();
    // The navigation keys; false for any other key.
    bool NavigateByKey(QKeyEvent* event);
    void PaintGridLinesIn(QPainter* painter, const QRectF& grid, const QRectF& visible, bool rows) const;
    void DrawDecimalAligned(QPainter* painter, int row, int column, const QRectF& textRect);

    // What a row resize reads lies together, apart from other data: rows resized one by one read
    // it for every row while writing their heights.
    // The rows a resize may take ResizeIdleRow for, one test with the row: all while the section is
    // the row-layout owner itself, not fitted to its rows, without cell widgets or a scroll bar,
    // with variable heights and the repaint of this turn asked; none otherwise.
    int mIdleRows = 0;
    int mRowCount = 0;
    double mMinimumRowHeight = 5.0;
    ZTableSupport::RowRecordTable mRows;
    mutable ZTableRowHeightSums mRowSums;

public:
    ZEvent<int> RowResizedEvent;

private:
    double mDefaultRowHeight = 0.0;
    double mDefaultColumnWidth = 50.0;
    QPointF mOrigin;
    ColumnTable mColumns;
    CellTable mCells;
    int mColumnCount = 0;
    bool mFitHeightToRows = false;
    bool mFitWidthToColumns = false;
    bool mStretchColumns = true;
    ZTableSection* mColumnNeighbour = nullptr;
    ZTableSection* mRowNeighbour = nullptr;
    ZTableSection* mCompanion = nullptr;
    bool mAdjustingWidths = false;
    bool mAutoRowHeight = false;
    QFont mFont;
    int mMovedColumn = -1;
    int mMoveTargetColumn = -1;
    bool mMoveIndicatorShown = false;
    QPixmap mMoveImage;
    QPointF mMoveImagePosition;
    QColor mGridColor = Qt::gray;
    bool mShowGrid = true;
    bool mAlternatingRows = false;
    QColor mOddRowColor = Qt::white;
    QColor mEvenRowColor = QColor(240, 240, 240);
    bool mVariableRowHeights = false;
    bool mStretching = false;
    // Set once a cell gets a widget, so that layouts of sections without widgets cost nothing.
    bool mHasCellWidgets = false;
    bool mLayoutHiddenCellWidgets = true;
    mutable bool mRowSumsValid = false;
    bool mRepaintAsked = false;
    QVector<ZTableSupport::IMouseTrackingBehavior*> mBehaviors;
    ZTableSupport::IMouseTrackingBehavior* mActiveBehavior = nullptr;
    QPointer<QAbstractSlider> mScrollBar;
    double mScrollOffset = 0.0;
    // The cells' texts, laid out once while their font is unchanged.
    std::unique_ptr<ZTextLayoutCache> mCellLayouts;
};
