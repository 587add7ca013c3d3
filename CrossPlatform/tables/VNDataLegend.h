#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/IArrangedReadout.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsWidget>
#include <QPair>
#include <QVector>

class QDomElement;
class QGraphicsProxyWidget;
class QScrollBar;
class VNDataLegendContent;
class VNDataLegendHeader;
class VNDataLegendIndexTable;
class VNPlotArea;
class ZTableSection;
namespace ZData {
class IDataInfo;
class IDataMeasurement;
class IDataSource;
class ISingleValueDataSource;
class ZDataSetNameChangedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZNameChangedEventArgs;
}
namespace ZTableSupport {
struct Cell;
}

// The legend a graph pane shows over its data area: a small movable table whose columns are the
// measurements the pane draws (one per render set that shows it), whose rows are the runs, and whose
// cells show each data set's symbol. Selecting cells chooses the pane's active runs (the activation
// list); the pane tells it what it draws and asks it to select a run's cells. Built from a header, an
// index and a content section with an embedded scroll bar. The pane's read-out arrangement places it,
// off the points the pane draws, until a teacher drags it. Main thread only.
class VNDataLegend : public QGraphicsWidget, public ZEventHandlerHost, public IArrangedReadout
{
    Q_OBJECT
    Q_PROPERTY(bool UserResized READ IsUserResized WRITE SetUserResized)

public:
    // One data set the legend's selection holds: its token and the key of the column it comes from,
    // which for a graph pane is the number of the render set that shows it.
    class VNDataSetActivationItem
    {
    public:
        VNDataSetActivationItem() = default;
        VNDataSetActivationItem(const ZDataToken& dataToken, int columnKey)
            : token(dataToken)
            , key(columnKey)
        {
        }
        VNDataSetActivationItem(const VNDataSetActivationItem&) = default;
        VNDataSetActivationItem& operator=(const VNDataSetActivationItem&) = default;
        virtual ~VNDataSetActivationItem() = default;

        ZDataToken token;
        int key = 0;
    };

    VNDataLegend(QGraphicsItem* parent, VNPlotArea* plotArea);
    ~VNDataLegend() override;

    ZEvent<const QVector<VNDataSetActivationItem>&> DataSetsActivated;
    ZEvent<VNDataLegend&> LegendPressed;
    ZEvent<VNDataLegend&, bool> FocusChanged;
    ZEvent<QGraphicsItem&, const QRectF&> Resized;

    // What the pane draws; the key is the render set's number. A null measurement is ignored.
    void AddDataSource(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key);
    void AddDataSet(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key);
    void SetDataSetLocked(
        ZData::IDataMeasurement* measurement, const ZDataToken& token, int key, bool locked);
    void RemoveDataSource(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key);
    void RemoveDataSet(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key);
    // Single-value sources have no rows of their own.
    void AddSingleValueSource(ZData::ISingleValueDataSource*, const ZDataToken&, int) { }
    void RemoveSingleValueSource(ZData::ISingleValueDataSource*, const ZDataToken&, int) { }
    void SelectDataSetCells(const ZDataToken& token, int key, bool select);
    void ActivateDataSet(const ZDataToken& token, int key);
    void AddDataSetToColumn(int column, const ZDataToken& token);
    void SetHeaderText(int column, const QString& text);
    void SetFont(const QFont& font);

    QRectF ComputeLayout();
    void FitContentAndRelayout();
    // False when the legend is taller than the data area.
    bool KeepInsideDataArea();
    void UpdateGeometry();
    void UpdateSectionVisibility();
    void SetHeaderVisible(bool visible);
    void SetIndexVisible(bool visible);
    void ClearHeaderHighlight();

    // The legend of a printed sheet: every run it lists, in blocks of rows side by side as the data area
    // needs them, drawn smaller only when even so they do not fit. EndPrintLayout brings the screen's
    // legend back as it was, scrolled as it was.
    void BeginPrintLayout();
    void EndPrintLayout();
    bool IsInPrintLayout() const { return mPrint.active; }
    int GetPrintBlockCount() const { return mPrint.blocks; }

    void Save(QDomElement& element) const;
    // Only the visibility and the position: the pane rebuilds the columns and rows.
    void Load(const QDomElement& element);

    void RemoveColumn(int column);
    void RemoveDataSetFromColumn(int column, const ZDataToken& token);
    // -1 when none.
    int FindColumn(ZData::IDataMeasurement* measurement, int key) const;
    ZData::IDataMeasurement* GetColumnMeasurement(int column) const;
    ZDataSymbol GetColumnSymbol(int column) const;
    // The data area less the header and the top margin, in the pane's coordinates.
    QRectF GetMaximumSectionRect() const;
    // The height the content and index sections take for rows of that whole height: all of them when
    // they fit, else as many whole rows as the data area holds.
    double GetSectionHeight(double rowsHeight) const;
    QRectF GetCornerRect() const;
    // The data area's geometry in the pane's coordinates; empty without one.
    QRectF GetDataAreaRect() const;

    int GetColumnCount() const;
    int GetRowCount() const;
    VNDataLegendHeader* GetHeader() const { return mHeader; }
    VNDataLegendContent* GetContent() const { return mContent; }
    VNDataLegendIndexTable* GetIndexTable() const { return mIndexTable; }
    QScrollBar* GetScrollBar() const { return mScrollBar; }
    bool IsUserPlaced() const { return mUserPlaced; }
    QPointF GetUserPosition() const { return mUserPosition; }
    bool HasFocusFrame() const { return mFocused; }
    bool IsUserResized() const { return mUserResized; }
    void SetUserResized(bool resized) { mUserResized = resized; }
    // Where the legend stands on a pane nobody dragged it on, in the pane's coordinates.
    QPointF GetFirstPlace() const;

    // IArrangedReadout
    bool DescribeReadout(const ZDataArea& area, bool printing, ZReadoutLayout::Box& box) const override;
    void PlaceReadout(const ZDataArea& area, const ZReadoutLayout::Place& place) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void OnVerticalScrollRangeChanged(int, int) { }
    void OnVerticalScrollValueChanged(int value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void CreateSections();
    void WatchSections(bool watch);
    void ShowDataSetInColumn(int column, const ZDataToken& token, bool locked);
    // The column for the measurement and key, added when missing; -1 when that fails.
    int FindOrAddColumn(ZData::IDataMeasurement* measurement, const ZDataToken& token, int key);
    void PlaceDelegate(int row, int column, const ZDataSymbol& symbol, const ZDataToken& token, bool locked);
    void SetCellSymbol(int row, int column, const ZDataSymbol& symbol, const ZDataToken& token);
    QPair<int, int> GetRowRunKey(int row) const;
    QVector<int> FindColumnsMatchingMeasurement(ZData::IDataMeasurement* measurement) const;
    QVector<int> FindColumnsOfMeasurement(ZData::IDataMeasurement* measurement) const;
    // Whether a row still shows a run, or is the one row (of rowCount) of a single-value source.
    bool KeepsRow(int row, int rowCount) const;
    void HideCellItems();
    void WatchDataSet(ZData::IDataInfo* dataSet, bool watch);
    void WatchMeasurement(ZData::IDataMeasurement* measurement, bool watch);
    ZDataToken GetHeaderToken(int column) const;
    int GetHeaderKey(int column) const;

    void OnContentSizeChanged(ZTableSection& section);
    void OnHeaderSizeChanged(ZTableSection& section);
    void OnIndexSizeChanged(ZTableSection& section);
    void OnContentSelectionChanged(ZTableSection& section);
    void OnSectionCellEvent(ZTableSection& section, const ZTableSupport::Cell& cell);
    void OnDataSetNameChanged(ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs& args);
    void OnDataSetSymbolChanged(ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args);
    void OnMeasurementNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnMeasurementChanged(ZData::IDataSource& source);
    void RefreshMeasurementName(ZData::IDataSource& source);

    // The printed legend's layout, and what it hid of the screen's.
    struct PrintLayout
    {
        bool active = false;
        int blocks = 1;
        int rowsPerBlock = 0;
        double scale = 1.0;
        // The largest the sheet's data area allows; the arrangement may draw it smaller, down to half.
        double fullScale = 1.0;
        QRectF screenGeometry;
        QVector<QGraphicsItem*> hidden;
    };
    // The printed legend's size at full scale, of so many blocks of so many rows.
    QSizeF PrintSize(int blocks, int rows) const;
    void PaintPrintLayout(QPainter* painter) const;
    // The legend's geometry set as a step of its own layout.
    void PlaceAs(const QRectF& geometry);

    VNPlotArea* mPlotArea;
    VNDataLegendHeader* mHeader = nullptr;
    VNDataLegendContent* mContent = nullptr;
    VNDataLegendIndexTable* mIndexTable = nullptr;
    QScrollBar* mScrollBar = nullptr;
    QGraphicsProxyWidget* mScrollBarProxy = nullptr;
    bool mUserPlaced = false;
    QPointF mUserPosition = QPointF(5.0, 5.0);
    bool mDragging = false;
    QPointF mPressPosition;
    QPointF mPressItemPosition;
    bool mLayoutInProgress = false;
    bool mSuppressActivation = false;
    int mScrollValue = 0;
    bool mFocused = false;
    bool mUserResized = false;
    PrintLayout mPrint;

    const double mLeftMargin = 7.0;
    const double mTopMargin = 7.0;
    const double mRightMargin = 7.0;
    const double mBottomMargin = 7.0;
    const double mIndexGap = 3.0;
    const double mHeaderGap = 3.0;
    const double mScrollBarGap = 1.0;
    const double mMinimumHeight = 15.0;
    const double mMinimumWidth = 25.0;
};
