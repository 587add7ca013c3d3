#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QPointer>
#include <QTableView>

class CalculatorTableModel;
class CalculatorTextEdit;
class QMenu;
class QMimeData;
class CalculatorWidget;

// The calculator window's list of calculations: one row per line of scope 1, the expression and its
// unit. The window attaches itself (which makes the model) and tells the view when the scope changed;
// the view reports the current row back to the window. Main thread only.
class CalculatorTableView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int BaseMinimumHeight = 200;
    static constexpr int RowHeight = 20;
    static constexpr int ColumnWidthSum = 310;
    static constexpr int ExpressionColumnWidth = 274;
    static constexpr int UnitColumnWidth = 36;

    explicit CalculatorTableView(QWidget* parent = nullptr);
    ~CalculatorTableView() override;

    // Makes the model for the window (none without one) and sets the column widths.
    void AttachWindow(CalculatorWidget* window);
    CalculatorTableModel* GetModel() const { return mModel; }
    CalculatorWidget* GetWindow() const;
    // The window goes: nothing calls back into it any more.
    void DetachWindow();

    bool IsEditing() const;
    // Closes an open editor without committing it.
    void CancelEditing();
    // Commits and closes an open editor as Enter does: the current cell moves on as it then does.
    void CommitEditing();
    // Brings the model's rows up to the scope's and repaints every cell.
    void RefreshRows();
    // Makes (row, 0) current; the row's data token.
    ZDataToken SelectRowToken(int row);
    // Where the properties of the selected calculation are shown, in the coordinates of the view's parent.
    QRect CurrentRowRect() const;
    // The minimum height becomes 200 plus the extra height; true when that changed it.
    bool AdjustMinimumHeight();
    // False, and nothing changes, when a decrease would leave less than the header height plus 20.
    bool ChangeHeight(int step);
    // Extra height 0 and the first column's share back to its start.
    void ResetHeight();
    // Opens the expression editor of the row; selectName selects the name it assigns, requestUnit goes on
    // to the unit cell when the editor closes unchanged.
    void SelectAndEdit(int row, bool selectName, bool requestUnit);
    // A custom unit for the row's data source.
    void SetRowUnitText(int row, const QString& text);
    // The heights of the rows a move from "from" to before "to" shifts, and their heights after it.
    void SaveRowHeights(int from, int to, QList<int>& heights) const;
    void RestoreRowHeights(int from, int to, const QList<int>& heights);
    // The expression editor open on the current row; null for none.
    CalculatorTextEdit* CurrentExpressionEditor() const;

    bool IsSelectingName() const { return mSelectName; }
    bool IsRequestingUnit() const { return mRequestUnit; }
    void SetRequestingUnit(bool request) { mRequestUnit = request; }

    int GetExtraHeight() const { return mExtraHeight; }
    double GetColumnShare() const { return mColumnShare; }
    // The position before which a dragged row would go; -1 while none is shown.
    int GetDropRow() const { return mDropRow; }
    void SetCommitRequest(bool request) { mCommitRequest = request; }
    bool GetCommitRequest() const { return mCommitRequest; }

    // The current row dragged out through the user asker.
    void startDrag(Qt::DropActions supportedActions) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void SlotModelRangeInserted();
    void SlotColumnResized(int logicalIndex, int oldSize, int newSize);
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void OnInsertText(const QString& text);
    void OnDataSourceMenuAction(QAction* action);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    int sizeHintForRow(int row) const override;
    int sizeHintForColumn(int column) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether the drag is a reorder of one of this view's rows at the position; sets the drop row.
    bool CheckReorder(const QDropEvent* event);
    // The dragged row of a reorder from this view; -1 for any other drag.
    int ReorderSource(const QDropEvent* event) const;
    // A single value or a measurement that is not the row's own source.
    bool AcceptsToken(const QMimeData* mime, const QPoint* position) const;
    void ClearDropRow();
    // (row, 0) becomes current; without a current index the start is the cell at (1, 1).
    void MakeRowCurrent(int row);

    // Opens the editor of the current cell unless one is open; the expression editor or null.
    CalculatorTextEdit* OpenCurrentEditor();

    bool mSelectName = false;
    bool mRequestUnit = false;
    bool mCommitRequest = false;
    int mExtraHeight = 0;
    int mDropRow = -1;
    // The data of this view's drag while it runs: a reorder must come from it.
    QPointer<QMimeData> mOwnDrag;
    double mColumnShare;
    QPointer<CalculatorWidget> mWindow;
    CalculatorTableModel* mModel = nullptr;
    QMenu* mContextMenu = nullptr;
};
