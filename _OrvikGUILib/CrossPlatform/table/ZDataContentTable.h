#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZMergeableTableSection.h"
#include "framework/core/xml/ISavable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>

class IDiagramScene;
class ZDataToken;
class ZNoticeItem;
class ZTimer;
class ZTimerElapsedEventArgs;
class ZNumberFormatter;
class ZTextValue;

namespace ZData {
class IDataBundle;
class IDataBundlenD;
class IDataParameterReferenceMeasurementAccess;
class IDataSource;
class IUserEnteredDataMeasurement;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataTypeChangedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
}

namespace ExperimentControls {
class IExperimentControl;
class PlaybackEventArgs;
class ZActiveManualTargetsEventArgs;
class ZExperimentControlEventArgs;
}

// The section of a data table that shows the values of an n-column bundle: column c is one bundle
// input, row r its value index r. It keeps no values: every text is asked of the bundle when painted or
// measured and every edit goes to the bundle at once. It follows the newest row while the experiment
// records (on a 100 ms refresh timer) and the experiment control's manual-entry target. The bundle and
// the data sources are not owned. GUI thread only; the handlers run where the bundle and the control
// raise their events, which is the GUI thread.
class ZDataContentTable : public ZMergeableTableSection, public ISavable
{
    Q_OBJECT

public:
    ZDataContentTable(QGraphicsItem* parent, ZData::IDataBundlenD* bundle);
    ~ZDataContentTable() override;

    ZEvent<ZDataContentTable*> DataSelectionFinishedEvent;

    ZData::IDataBundlenD* GetBundle() const { return mBundle; }
    // The word at a cell that refused what was typed; null until one did.
    const ZNoticeItem* GetRefusalNotice() const { return mNotice; }

    void CollectSelectedCells(CellTable& table) override;
    void RestoreCells(const CellTable& table) override;
    void FinishCellEdit(bool commit, bool moveDown) override;
    void SetCellText(int row, int column, const QString& text) override;
    QString GetCellText(int row, int column) const override;
    void ClearCell(int row, int column) override;
    int GetUsedRowCount() const override;
    ZTableSupport::ColumnMemento* GetColumnMemento(int column) override;
    void SetColumnMemento(const ZTableSupport::ColumnMemento& memento) override;
    // With restoreData the memento's saved input goes back into the bundle.
    void SetColumnMemento(const ZTableSupport::ColumnMemento& memento, bool restoreData);
    bool IsCellEditable(int row, int column) const override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // Number formats and alignment of the selected columns.
    virtual bool HasSelectedDecimalColumn() const;
    virtual int GetColumnNumberFormats(QHash<ZTableSupport::Cell, QPair<ZNumberFormatter, bool>>& formats);
    virtual void SetColumnNumberFormat(int column, const ZNumberFormatter& formatter, bool useDefault);
    virtual bool GetColumnNumberFormat(int column, ZNumberFormatter& formatter, bool& useDefault) const;
    // Every column's format from the source it is bound to, as a binding gives it, and the rows and the
    // scroll range of the values the bundle holds: for columns bound before their bundle found its
    // sources, as when a file is opened.
    void FormatColumnsForTheirSources();
    // The format the column's cells are shown in, which may hold more decimals than its own.
    ZNumberFormatter GetColumnShownNumberFormat(int column) const;
    virtual void SetSelectedColumnsAlignmentMode(int mode);
    virtual void SetSelectedColumnsAlignmentModes(const QList<int>& modes);
    virtual QList<int> GetSelectedColumnsAlignmentModes() const;

    // Exclusion, inclusion and removal of values.
    virtual void ExcludeCells(const QList<ZTableSupport::Cell>& cells);
    virtual bool CollectExcludedCells(QList<ZTableSupport::Cell>& cells, bool wholeColumns) const;
    virtual void ExcludeSelectedData();
    virtual void ExcludeAllHighlightedData();
    virtual void UndoExclusion();
    virtual void IncludeSelectedData(bool wholeColumns);
    virtual void UndoInclusion();
    virtual void RemoveAllExcludedData();
    virtual void RemoveAllHighlightedData();
    virtual bool ConfirmRemoveData(const QString& text);
    virtual void RecoverRemovedData();
    virtual bool HasData() const;

    // Insertion of unset values at each range's first row, and removal of the ranges' values; removed
    // as ranges, the bundle keeps them for RecoverRemovedData.
    virtual void InsertData();
    virtual void RemoveData(bool asRanges);

    // Whether the menus' commands apply to the selection; false without one.
    virtual bool CanExcludeValues() const;
    virtual bool CanIncludeValues() const;
    virtual bool CanSetDataSelection() const;
    virtual bool CanExcludeHighlightedData() const;
    virtual bool SelectedColumnsHaveExcludedValues() const;
    virtual bool CanClearDataSelection() const;
    virtual bool CanInsertData() const;
    virtual bool CanRemoveData() const;
    virtual bool HasRemovableValuesInSelection() const;
    virtual bool SelectedKindColumnHasSelection() const;
    virtual bool SelectedKindColumnHasExclusions() const;
    virtual bool CanCut() const;

    // Marking rows as a data selection (highlight) of the columns' inputs.
    virtual void SetDataSelectionMode(bool on);
    bool IsDataSelectionMode() const { return mDataSelectionMode; }
    // The first range's rows become the data selection of its columns' inputs; the selections this
    // table made for columns that left the range are removed.
    virtual void ApplyDataSelection();
    const QList<QUuid>& GetHighlightSelections() const { return mHighlightSelections; }
    void ClearHighlightSelections();
    static constexpr int DataCursorHotSpotX = 1;
    static constexpr int DataCursorHotSpotY = 23;

    // Copy of the selected ranges as tab-separated text, and paste of such text from the clipboard at
    // the top-left selected cell; the snapshot receives the overwritten cells.
    virtual void CopySelectionToClipboard();
    virtual void PasteFromClipboard(CellTable& snapshot);
    virtual bool CanPaste() const;
    // The paste itself, of clipboard bytes (UTF-8, or UTF-16 with a byte-order mark).
    void PasteText(const QByteArray& bytes, CellTable& snapshot);
    static const char* const OwnClipboardFormat;

    // Describes the table's structure to a diagram; this table describes none.
    virtual void FillDiagram(IDiagramScene* scene);

    // Locks of the first range's columns to their data sets.
    virtual void LockColumnData(bool lock);
    virtual bool AreSelectedColumnsLocked(bool& mixed) const;

    // Writes into the data (an empty text clears).
    virtual void SetCellValue(int row, int column, const ZTextValue& value);
    virtual void SetCellValueRange(int firstRow, int lastRow, int column, const ZTextValue& value);
    virtual ZTextValue GetCellValue(int row, int column) const;

    virtual bool IsColumnEditable(int column) const;
    virtual bool IsRemovableKindColumn(int column) const;
    virtual bool IsUserEnteredColumn(int column) const;
    virtual bool GetColumnColor(const ZTableSupport::CellInfo& binding, QColor& color) const;
    virtual int CreateCopyIndexInput();
    virtual void MoveToNextEntryCell();

    // Live following and manual entry.
    virtual void RefreshNow();
    virtual void Refresh();
    virtual void StopFollowingNewestRow();
    virtual void DisableRowGrowth();
    virtual bool IsActiveTargetCell(int row, int column) const;
    virtual bool IsActiveTargetColumn(int column) const;
    virtual bool HasActiveTargetColumn() const;
    virtual bool IsLiveValueColumn(int column) const;
    bool IsFollowingNewestRow() const { return mFollowNewestRow; }
    bool IsFollowingManualTarget() const { return mFollowManualTarget; }
    bool IsRefreshTimerRunning() const;
    const QList<int>& GetTrackedColumns() const { return mTrackedColumns; }
    int GetEntryDirection() const { return mEntryDirection; }

    void BeginBulkEdit();
    void EndBulkEdit();

    // Bundle, experiment-control and data-type handlers.
    virtual void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    virtual void OnInputDataSetChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    virtual void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    // A bundle the repository deletes while this table still stands (a new experiment): its inputs'
    // removals, which follow, would call back into a bundle half gone.
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    virtual void OnFirstSelectionEvent(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnSecondSelectionEvent(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnThirdSelectionEvent(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnFourthSelectionEvent(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnSelectionUpdated(ZData::IDataBundle& bundle, ZData::ZSelectionUpdatedEventArgs& args);
    virtual void OnInputNumberFormatterChanged(
        ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& args);
    virtual void OnExperimentControlChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    virtual void OnActiveManualTargetsChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZActiveManualTargetsEventArgs& args);
    virtual void OnPlayback(
        ExperimentControls::IExperimentControl& control, ExperimentControls::PlaybackEventArgs& args);
    virtual void OnUserEnteredDataTypeChanged(
        ZData::IUserEnteredDataMeasurement& measurement, ZData::ZDataTypeChangedEventArgs& args);
    virtual void OnParameterDataTypeChanged(
        ZData::IDataParameterReferenceMeasurementAccess& access, ZData::ZDataTypeChangedEventArgs& args);
    virtual void OnDataTypeChanged(ZData::IDataSource* source);

    // Rows are added in blocks of this many.
    static constexpr int RowBlock = 10000;
    static constexpr int RefreshIntervalMs = 100;
    // Ticks without a new row after which the rows that follow the Stop are taken as all in.
    static constexpr int RunEndQuietTicks = 20;

public slots:
    void OnCellTextEditEnterPressed() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void AfterColumnsInserted(int position, int count) override;
    void BeforeColumnsRemoved(int position, int count) override;
    void AfterColumnsRemoved(int position, int count) override;
    void PaintCell(QPainter* painter, int row, int column, const QRectF& textRect,
        const ZTableSupport::CellFormat& format) override;
    void OnSelectionChanged() override;
    // No edit frame while a data selection is being marked.
    void PaintEditCellFrame(QPainter* painter) override;

    void GrowRowsToData();
    void CollectTrackedColumns();
    int GetLastTrackedRow() const;
    // The newest row of the run followed: never above one shown before in the run (a calculation's
    // rows written again align anew from an earlier row), except for a manual-entry target.
    int NewestRowToFollow();
    void FollowManualEntryTarget();
    // The experiment control's state number, 0 while nothing runs.
    virtual int GetControlState() const;
    // The tick of the refresh timer, on the program's time source.
    void OnRefreshTick(ZTimer& timer, ZTimerElapsedEventArgs& args);

private:
    ZData::IDataBundle* Bundle() const;
    // The input a column shows; -1 without a source.
    int InputOf(int column) const;
    // The distinct columns of the selection ranges (first range only when asked), ascending.
    QList<int> SelectedColumns(bool firstRangeOnly) const;
    // (input, rows) of every bound selected column: the range's rows, or all, cut to the input's values.
    struct InputRows
    {
        int input, first, last;
    };
    QVector<InputRows> SelectedInputRows(bool wholeColumns) const;
    // A selection range resolved against the table: rows from 0, columns within the table.
    struct Bounds
    {
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    Bounds BoundsOf(const ZTableSupport::CellRange& range) const;
    // Some column of some range passes the test, given the column's input and the range's bounds.
    bool AnySelectedColumn(
        const std::function<bool(int column, int input, const Bounds& bounds)>& test) const;
    // For each range, the first column with a value at the range's first row answers the test.
    bool FirstValuedColumnAnswers(const std::function<bool(int input, int first, int last)>& test) const;
    int ValueCountOf(int column) const;
    // Bound inputs of the columns of each range with the range's rows cut to 0 and up.
    void ForEachRangeInputs(const std::function<void(const QVector<int>&)>& action) const;
    // Format fields from a source's value type: numbers centred and decimal aligned, texts wrapped.
    static void ApplyValueType(ZTableSupport::CellFormat& format, const ZData::IDataSource* source);
    void SubscribeDataType(ZData::IDataSource* source, bool subscribe);
    // The column's format for its input's source (editable, value type), the source's data-type
    // event followed instead of the previous source's; the format stored.
    ZTableSupport::CellFormat FormatColumnForItsSource(int column, int input, ZData::IDataSource* previous);
    void UpdateAutoRowHeight(bool resetWhenNoneWraps);
    void AfterCellWritten(int row, int column);
    // A value typed below the end of the input's data: the rows between stay empty rather than the
    // value being refused. The data's result code.
    int FillEmptyRowsUpTo(int input, int row);
    // Logs a refused write of the column, shows the data's value again and tells why, with the text
    // typed, in a notice at the cell.
    void ReportRefusedWrite(int row, int column, int result, const QString& text = QString());
    // Why a cell refuses the text, in the program's language.
    static QString RefusalText(int result, const QString& text);
    void PaintTargetCell(QPainter* painter, int row, int column, const QRectF& cellRect);
    void PaintLiveValue(QPainter* painter, int row, int column, const QRectF& cellRect);
    ExperimentControls::IExperimentControl* Control() const;
    // The first active manual-entry target, with its row; false without one.
    bool FirstTarget(ZDataToken& target) const;
    void ResizeChangedRows(int firstRow, int lastRow);
    void Subscribe(bool subscribe);

    ZData::IDataBundlenD* mBundle = nullptr;
    bool mFollowManualTarget = false;
    std::unique_ptr<ZTimer> mRefreshTimer;
    // A child item, owned by the table.
    ZNoticeItem* mNotice = nullptr;
    QList<int> mTrackedColumns;
    bool mDataSelectionMode = false;
    QList<QUuid> mHighlightSelections;
    // The data selection made for each input, by input.
    QHash<int, QUuid> mHighlightInputs;
    bool mGrowRows = true;
    bool mFollowNewestRow = true;
    // The newest row shown while following the run; -1 before its first.
    int mNewestFollowedRow = -1;
    // The run's rows that come after its Stop (the sound input's delay, a calculation finishing) are
    // followed on the refresh ticks until none has come for a while.
    bool mFollowsRunEnd = false;
    int mRunEndRow = -1;
    int mQuietTicks = 0;
    bool mBulkEdit = false;
    QSet<int> mBulkEditColumns;
    ZTableSupport::Cell mLastEnteredCell;
    int mEntryDirection = 1;
};
