#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/BundleReadout.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/IMultiPlotAreaToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMultiPlotAreaCoordinatesToolUITextProvider.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZRestrictedMoveTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

class ZMouseReleaseEventArgs;
class ZSmartToolBox;
class ZTwoDimensionDataRender;

namespace ZData {
class IDataBundle;
class IDataInfo;
class IDataMeasurement;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataSetAddedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
} // namespace ZData

// A coordinates tool over plot areas stacked on one shared horizontal axis: one vertical line through
// all of them at one x, a handle near the bottom that the user drags sideways, and for every series of
// every spanned plot area a readout box beside the series' value at that x, framed in the series'
// colour, with a marker on the series. Values and nearest points are asked of the series' bundles and
// arrive later as bundle events; while dragging the tool may snap to the nearest data point, the arrow
// keys step it from point to point, and every completed move is an undo step. The readouts are kept in
// plot-area order, then in the order the render sets list their series. The text hooks are empty: the
// product fills them. The tool is the object owner of its readout annotations. Main thread only.
class ZSpanMultiplePlotAreaTool : public ZRestrictedMoveTool,
                                  public ZMultiPlotAreaCoordinatesToolUITextProvider,
                                  public IMultiPlotAreaToolOwner,
                                  public ZSmartToolBaseObjectOwner
{
    Q_OBJECT

public:
    using BundleStates = QMap<ZData::IDataBundle2D*, bool>;
    using BundleRows = QMap<ZData::IDataBundle2D*, int>;

    static constexpr int HandleBottomMargin = 50;
    static constexpr int NewToolOffset = 200;
    static constexpr int ReadoutOffsetX = 80;
    static constexpr int ReadoutOffsetY = 45;

    // The display is the widget that holds the plot areas; the list is not empty.
    ZSpanMultiplePlotAreaTool(QGraphicsWidget* display, const QList<ZPlotArea*>& plotAreas);
    ~ZSpanMultiplePlotAreaTool() override;

    ZSmartToolBox* GetHandle() const;
    QPointF GetHandleCentre() const;
    const QList<ZPlotArea*>& GetPlotAreas() const { return mPlotAreas; }
    const std::vector<std::unique_ptr<BundleReadout>>& GetReadouts() const { return mReadouts; }
    BundleReadout* FindReadout(const ZData::IDataBundle2D* bundle) const;
    QRectF GetDataRegion() const { return mDataRegion; }
    QPointF GetLineStart() const { return mLineStart; }
    QPointF GetLineEnd() const { return mLineEnd; }
    bool IsActive() const { return mActive; }
    bool IsDragging() const { return mDragging; }
    bool IsSnapActive() const { return mSnapActive; }
    bool IsSnapped() const { return mSnapped; }
    double GetCurrentX() const { return mCurrentX; }
    bool IsSuspended() const;
    // Interpolation and nearest-point answers still expected.
    int GetPendingValues() const { return mPendingValues; }
    int GetPendingNearest() const { return mPendingNearest; }
    // Sets both the wish and the current state of snapping, and drops the snap.
    void SetSnapToData(bool snap);

    // Builds the readouts and puts a new tool at its starting place.
    void PlaceNewTool();
    // Push a step command; false when no series has a data point to go to.
    bool RequestStepDown(bool large);
    bool RequestStepUp(bool large);
    // Moves to the neighbouring data point on the left (right) over all series; false, and nothing
    // moves, when no series has one. The count is not used: a step is one data point.
    bool StepDown(int count);
    bool StepUp(int count);
    bool CanStepDown() const;
    bool CanStepUp() const;
    void SetToolFocus(bool focus) override;
    bool SpansPlotAreas() const override { return true; }
    // Restores a handle centre and the readouts' snapped flags.
    void ApplyPosition(const BundleStates& states, const QPointF& centre);
    // Every readout's snapped flag and row now, for the undo commands.
    BundleStates CurrentSnapStates() const;
    BundleRows CurrentRows() const;
    void RestoreRows(const BundleRows& rows);
    // Re-snaps every visible readout.
    void RequestNearestPoints();
    // IMultiPlotAreaToolOwner
    void NotifyPositionChanged() override;

    // ZGraphTool
    bool OwnsItem(QGraphicsItem* item) override;
    // The handle's annotation; a handle position that is not a number or lies outside the display,
    // or a missing element, puts the handle where a new tool stands.
    void ReadSettings(const QDomNode& parent) override;
    void SetFont(const QFont& font) override;
    QFont GetFont() const override { return mFont; }
    void DetachFromGraph() override;
    void SuspendTool(const ZDataToken& token) override;
    void ReattachToGraph() override;
    void RestoreTool(const ZDataToken& token) override;
    void SetDataActive(const ZDataToken& token, bool active, bool flag) override;
    void OnPlotAreasChanged() override;
    void OnPlotAreaChanged(int, int, int) override;
    void OnPlotAreaAdded(ZPlotArea* plotArea) override;
    void OnPlotAreaRemoved(ZPlotArea* plotArea) override;
    void SetToolZValue(double z) override;
    void OnLayoutChanged() override;
    void OnAxisChanged(int axisIndex, int change) override;
    bool IsOnPlotArea(ZPlotArea* plotArea) const override;

    // ZSmartToolBaseObjectOwner: a readout annotation is going.
    void ObjectDestroyed(QObject* object) override;

    virtual void RefreshReadouts();
    virtual void UpdateStepAvailability() { }
    virtual void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    virtual void OnBoxMouseReleased(bool& handled, ZMouseReleaseEventArgs& args);
    // Text hooks of the product.
    virtual void ShowReadoutValue(BundleReadout& readout, double value)
    {
        (void)readout;
        (void)value;
    }
    virtual void ShowXValue(double value) { (void)value; }
    virtual void OnLineRightClicked() { }
    virtual void OnReadoutCreated(BundleReadout& readout) { (void)readout; }

    // Bundle answers; public for the bundles' events.
    void OnInterpolatedValues(ZData::IDataBundle& bundle, ZData::ZInterpolatedValuesResultArgs& result);
    void OnNearestPoint(ZData::IDataBundle& bundle, ZData::ZFindNearestPointEventArgs& result);
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The handle's centre moved to x, its y kept; re-laid out.
    void MoveHandleCentreX(double x);
    void Rebuild();
    void SyncReadouts();
    void CreateReadoutBoxes(double x);
    void UpdateDataRegion();
    void UpdateLine();
    void ShowValueAt(ZData::IDataBundle2D* bundle, double x, double y);
    void ShowDragValueAt(ZData::IDataBundle2D* bundle, double x, double y);
    void RequestValuesAt(BundleReadout& readout, double x);
    void RequestNearestAround(BundleReadout& readout, const QPointF& point);
    // Forgets the nearest points still asked for: their answers would snap the handle back to
    // where it stood when they were asked.
    void DropPendingNearest();
    void CheckSnapSpacing();
    void ResolveSnapping();
    // Whether the series' data lie on both sides of the pixel (data-area pixels, ends excluded).
    bool HasDataAt(const ZData::IDataBundle2D* bundle, double pixel) const;
    void SnapHandleTo(BundleReadout& readout);
    void ReplaceHandle(bool scrolled);
    void OnHandleUnitChanged(int*);
    void OnHandlePressed(QPointF& point);
    void OnHandleDragged(unsigned int reason, QPointF offset);
    void OnHandleFocusChanged(QGraphicsWidget* widget);
    void OnHandleMouseReleased(bool& handled, ZMouseReleaseEventArgs& args);
    void OnReadoutRangeChanged(int*);
    void OnReadoutScrolled(int*);

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

    ZNumberFormatter mNumberFormatter;
    double mCurrentX = 0.0;
    int mHandleY = 0;
    bool mActive = false;
    QList<ZPlotArea*> mPlotAreas;
    BundleStates mPressSnapStates;
    QMap<ZData::IDataBundle2D*, ZData::ZInterpolatedValuesResultArgs> mPendingResults;
    // Interpolation answers this tool asked for and has not had, by series.
    QMap<ZData::IDataBundle2D*, int> mOutstandingValues;
    QPointF mPressCentre;
    bool mDragReleased = false;
    int mPendingNearest = 0;
    int mPendingValues = 0;
    QPointF mLineStart;
    QPointF mLineEnd;
    QPointF mPressPos;
    QColor mLineColor = Qt::gray;
    QGraphicsWidget* mDisplay = nullptr;
    QFont mFont;
    std::vector<std::unique_ptr<BundleReadout>> mReadouts;
    bool mDragging = false;
    QRectF mDataRegion;
    int mSnapDistance = 10;
    bool mSnapToData = true;
    bool mSnapActive = true;
    bool mSnapped = false;

private:
    struct StepCandidate
    {
        BundleReadout* readout;
        int row;
        ZDataValue x;
        ZDataValue y;
    };
    // The rows a step would go to, one per series that has one; rows outside the series or that
    // cannot be read are left out.
    std::vector<StepCandidate> StepCandidates(bool down) const;
    bool Step(bool down);
    bool PushStep(bool down, bool large);

    ZPlotArea* PlotAreaOfReadout(const BundleReadout& readout) const;
    // The readout of a shown value and its pixel in the data area, with its point placed there; null
    // when there is nothing to show.
    BundleReadout* PointAt(ZData::IDataBundle2D* bundle, double x, double y, QPointF& pixel);
    void ShowReadoutAt(BundleReadout& readout, const QPointF& pixel, double y);
    // The smallest and largest x of the series: its data bounds, else its first and last row.
    bool XRangeOf(const BundleReadout& readout, double& minimum, double& maximum) const;
    // The x column's minimum or maximum from its statistics, else from the range above.
    bool XStatistic(const BundleReadout& readout, bool maximum, double& value) const;
    QRectF DataAreaRect(const BundleReadout& readout) const;
    double DisplayHeight() const;
    // The horizontal extent of the plot area's data area in the tool's coordinates.
    QRectF RegionOf(ZPlotArea* plotArea) const;
    double HorizontalValueAt(double pixel) const;
    double XPixelOf(const BundleReadout& readout, double x) const;
    double XValueOf(const BundleReadout& readout, double pixel) const;
    void SetHandleGeometryAt(double left);
    void ShowFloatingButtons();
    void RecordPressState();
    void EndDrag();
    void DeleteReadout(std::size_t index);
    void SubscribeSeries(BundleReadout& readout, bool withMeasurement);
    void UnsubscribeSeries(BundleReadout& readout, bool withMeasurement);
    void SubscribeReadoutBox(BundleReadout& readout, bool on);
    void SubscribeHandle(bool on);
    void SetSuspendedParts(bool suspended);
    void RebuildUnlessSuspended();
    void OnSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args);
    void OnInputDataSetDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args);
    void OnInputDataSetChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    void AttachOrDetachByReadouts();
};
