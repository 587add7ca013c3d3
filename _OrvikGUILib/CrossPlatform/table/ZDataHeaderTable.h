#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "framework/core/xml/ISavable.h"

class ZDataHeaderMemento;
class ZDataSelectorGraphicsItem;
class ZDataToken;

namespace ZData {
class IDataBundle;
class ZInputDataSourceChangedEventArgs;
}

// The column header of a data table: it shares the content section's columns and shows in each a run
// selector (upper row) and a measurement selector (lower row) bound to the column's bundle input. It
// marks columns locked to one run, highlights selected columns, takes dropped data sources and column
// moves, and applies the "AutoTime" rule to time columns. The selectors and the column objects belong
// to their cells; removed columns hand them to mementos. The concrete selectors and the answers to
// drops come from the display's subclass. The bundle is not owned. GUI thread only.
class ZDataHeaderTable : public ZTableSection, public ISavable
{
    Q_OBJECT

public:
    ZDataHeaderTable(QGraphicsItem* parent, ZData::IDataBundle* bundle);
    ~ZDataHeaderTable() override;

    ZTableSupport::ColumnMemento* GetColumnMemento(int column) override;
    void SetColumnMemento(const ZTableSupport::ColumnMemento& memento) override;
    void OnColumnsInserted(int position, int count) override;
    void OnColumnsAboutToBeRemoved(int position, int count) override;
    void OnColumnsRemoved(int position, int count) override;
    void OnColumnLayoutChanged(int column) override;

    virtual void ReleaseColumnMemento(ZDataHeaderMemento& memento, bool deleteItems);
    virtual void SetAutoTime(bool on);
    virtual bool IsAutoTime() const { return mAutoTime; }
    virtual void ShowDataSetRow(bool show);
    virtual bool IsDataSetRowShown() const;
    virtual void CollectPropertyObjects(QList<QObject*>& objects);
    virtual void CreateColumnSelectors(int column);
    virtual void OnDataTokenDropped(const ZDataToken& token, int column, bool replace);
    virtual void OnColumnsDropped(int first, int last, int target) = 0;
    virtual void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    virtual ZDataSelectorGraphicsItem* CreateRunSelector() = 0;
    virtual ZDataSelectorGraphicsItem* CreateMeasurementSelector() = 0;
    virtual void OnColumnObjectRestored(int column, QObject* object);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    ZDataSelectorGraphicsItem* GetMeasurementSelector(int column) const;
    // Null while the two rows coincide.
    ZDataSelectorGraphicsItem* GetRunSelector(int column) const;
    QObject* GetColumnObject(int column) const;
    void SetColumnObject(int column, QObject* object, bool owned);
    bool FindSelectorCell(const ZDataSelectorGraphicsItem* selector, int& row, int& column) const;
    ZDataSelectorGraphicsItem* FindRunSelectorByInput(int inputIndex) const;
    void FitSelectorRow(int row);
    int GetInsertionColumnAt(const QPointF& position) const;
    void ShowInsertionMark();
    void HideInsertionMark();
    void SetInsertionMark(int column, const QPointF& position);
    void RefreshSelectors();
    int GetRunSelectorRow() const { return mRunSelectorRow; }
    int GetMeasurementRow() const { return mMeasurementRow; }
    bool IsInsertionMarkShown() const { return mInsertionMarkShown; }
    int GetInsertionColumn() const { return mInsertionColumn; }
    bool IsDropHighlighted() const { return mDropHighlight; }
    QRectF GetTargetColumnRect() const { return mTargetColumnRect; }

    static constexpr int SelectorMargin = 2;
    static constexpr int RowMargin = 2;

signals:
    void AboutToPopupDataSelector();

public slots:
    virtual void OnSelectorSizeChanged(ZDataSelectorGraphicsItem* selector, QSizeF size);

protected:
    void AfterColumnNeighbourSet(ZTableSection* section) override;
    void AfterFontChanged() override;
    void PaintOverlay(QPainter* painter) override;
    void PaintRowBackground(QPainter* painter, int row, int column, const QRectF& cellRect,
        const ZTableSupport::CellFormat& format) override;

    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

    // A derived header that shows one row only makes both rows the same.
    void SetSelectorRows(int runRow, int measurementRow);

private:
    int InputOf(int column) const;
    int SourceTypeOf(int column) const;
    // Time columns under auto time and index columns show no run selector.
    bool HidesRunSelector(int column) const;
    bool HasRunRow() const { return mRunSelectorRow != mMeasurementRow; }
    void PlaceSelector(ZDataSelectorGraphicsItem* selector, int row, int column);
    QSizeF SelectorSize(ZDataSelectorGraphicsItem& selector, int column) const;
    void FitSelector(ZDataSelectorGraphicsItem* selector, int row, int column);
    void BindSelectors(int column);
    // A column move that this table itself started, with a block it holds and a target outside it.
    bool IsOwnColumnMove(const QGraphicsSceneDragDropEvent* event) const;

    ZData::IDataBundle* mBundle = nullptr;
    int mRunSelectorRow = 0;
    int mMeasurementRow = 1;
    bool mDropHighlight = false;
    QRectF mTargetColumnRect;
    bool mInsertionMarkShown = false;
    int mInsertionColumn = -1;
    QPointF mDragPosition;
    bool mAutoTime = true;
};
