#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNSmartToolOwnerInterface.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QColor>
#include <QLineF>
#include <QLinearGradient>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <utility>
#include <vector>

class PropertyNumberFormatterAdapter;
class PropertyOffsetInputDataAdapter;
class QDomElement;
class QDomNode;
class QGraphicsSceneContextMenuEvent;
class QKeyEvent;
class QUndoCommand;
class ZAttachableAnnotation;
class ZGraphVisualLayerer;
class ZLinearAxis;
class ZMouseReleaseEventArgs;
class ZSmartToolBox;
class ZToolFloatingButtonItem;

namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
}

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class IDataInfo;
class IDataSource;
class ZBundleDataChangedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZErrorOptionsChangedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZInputUnitChangedEventArgs;
class ZNumberFormatterChangedEventArgs;
class ZUnitChangedEventArgs;
}

// The coordinates and delta tool of a graph plot area (kind 2): a text box with the values of one
// point, an anchor box on the point and a leader line between them, the point free or on a row of one
// of the plot area's bundles; a second point, the delta tool, shows the differences in one of five
// styles. Created and owned by the graph's tool owner; its parts live in the plot area's drawing
// widget and are owned here. Main thread only.
class VNCoordinateToolManager : public ZGraphTool,
                                public IRenderSetAggregatorOwner,
                                public ZLinearAxisCustomer,
                                public ZData::IDataBundleOwner,
                                public VNSmartToolOwnerInterface
{
    Q_OBJECT
    Q_PROPERTY(int DeltaToolSnapToPixelDistance READ GetSnapToPixelDistance WRITE SetSnapToPixelDistance)
    Q_PROPERTY(bool DeltaToolShowDelta READ GetDeltaToolVisible NOTIFY NotifyShowHideDeltaTool)
    Q_PROPERTY(bool DeltaToolFillArea READ GetFillArea WRITE SetFillAreaProperty)
    Q_PROPERTY(bool DeltaAllowTextMoving READ GetAllowTextMoving WRITE SetAllowTextMovingProperty)
    Q_PROPERTY(bool DeltaKeepTextOnScreen READ GetKeepTextOnScreen WRITE SetKeepTextOnScreenProperty)
    Q_PROPERTY(ZListType DeltaToolStyle READ GetDeltaToolStyleList WRITE SetDeltaToolStyleProperty)
    Q_PROPERTY(bool ShowXAxisValue READ GetShowXAxisValue WRITE SetShowXAxisValue)
    Q_PROPERTY(bool ShowYAxisValue READ GetShowYAxisValue WRITE SetShowYAxisValue)
    Q_PROPERTY(ZListType HistogramVerticalValueFormat READ GetHistogramVerticalValueFormat WRITE
            SetHistogramVerticalValueFormatProperty)
    Q_PROPERTY(bool ShowXAxisErrorValue READ GetShowXAxisErrorValue WRITE SetShowXAxisErrorValue)
    Q_PROPERTY(bool ShowYAxisErrorValue READ GetShowYAxisErrorValue WRITE SetShowYAxisErrorValue)
    Q_PROPERTY(bool OverrideXAxisNumberFormatter READ GetOverrideXAxisNumberFormatter WRITE
            SetOverrideXAxisNumberFormatter)
    Q_PROPERTY(bool OverrideYAxisNumberFormatter READ GetOverrideYAxisNumberFormatter WRITE
            SetOverrideYAxisNumberFormatter)
    Q_PROPERTY(bool OverrideXAxisErrorNumberFormatter READ GetOverrideXAxisErrorNumberFormatter WRITE
            SetOverrideXAxisErrorNumberFormatter)
    Q_PROPERTY(bool OverrideYAxisErrorNumberFormatter READ GetOverrideYAxisErrorNumberFormatter WRITE
            SetOverrideYAxisErrorNumberFormatter)
    Q_PROPERTY(ZCommand ToolRequestedDelete READ GetCommand NOTIFY NotifyDeleteDeltaTool)
    Q_PROPERTY(ZCommand Properties READ GetCommand NOTIFY SignalPropertiesTriggered)

public:
    static constexpr int ToolLayer = 9;
    static constexpr int PlacementStep = 200;
    static constexpr int DefaultSnapDistance = 100;
    static constexpr int ButtonMargin = 3;
    static constexpr int ButtonSize = 44;
    static constexpr int ButtonGap = 5;
    // The texts of the delta styles and of the histogram value formats, in list order.
    static constexpr int DeltaStyleTextIds[5] = { 11350, 11351, 11352, 11353, 11354 };
    static constexpr int HistogramFormatTextIds[2] = { 11362, 11364 };

    // The record GetAnnotationsHidden answers: false for an annotation that does not exist.
    struct AnnotationsHidden
    {
        bool mDelta = false;
        bool mDeltaX = false;
        bool mDeltaY = false;
        bool mCoordinates = false;
        bool mCoordinatesMarker = false;
        bool mDeltaMarker = false;
    };

    // The colour is accepted and not used; restoring starts no placement search.
    VNCoordinateToolManager(QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layerer,
        QColor color, int toolIndex, bool restoring);
    ~VNCoordinateToolManager() override;

    // Annotations (the delta one exists hidden until the delta tool is shown).
    ZAttachableAnnotation* GetCoordAnnotation() const { return mCoordToolAnnotation; }
    ZAttachableAnnotation* GetDeltaAnnotation() const { return mDeltaToolAnnotation; }
    ZAttachableAnnotation* GetDeltaXAnnotation() const { return mDeltaXAnnotation; }
    ZAttachableAnnotation* GetDeltaYAnnotation() const { return mDeltaYAnnotation; }
    void CreateCoordToolAnnotation();
    void CreateDeltaToolAnnotation();
    void CreateDeltaX();
    void CreateDeltaY();
    void CreateCoordToolAnnotationNearestPointTool(const QSizeF& boxSize, double unused, ZLinearAxis* axis);
    void CreateDeltaToolAnnotationNearestPointTool(const QSizeF& boxSize, double unused, ZLinearAxis* axis);
    void StyleAnnotation(ZAttachableAnnotation* annotation);
    void StyleDeltaLabel(ZAttachableAnnotation* annotation);
    AnnotationsHidden GetAnnotationsHidden() const;

    // Floating buttons and stepping.
    bool CanMoveLeft() const;
    bool CanMoveRight() const;
    void UpdateMoveButtonsEnabled();
    ZToolFloatingButtonItem* GetMoveLeftButton() const { return mMoveLeftButton; }
    ZToolFloatingButtonItem* GetMoveRightButton() const { return mMoveRightButton; }

    // Graphics items of the tool.
    bool IsDeltaToolItem(QGraphicsItem* item) const;
    // Registers with every axis of the customer list; each axis once.
    void AttachToAxes();
    // Unregisters from every axis registered with and empties the customer list.
    void DetachFromAxes();
    const QList<QPointer<ZLinearAxis>>& GetRegisteredAxes() const { return mRegisteredAxes; }
    // Data tokens and customer axes of the plot area, read again; registers with those axes.
    void RebindData();

    // Value texts. Axis 0 is x, 1 is y.
    QString GetXValueText(int axis);
    QString GetDeltaValueText(int axis);
    static QString FormatPointText(const QString& first, const QString& second);
    static QString FormatPointText3(const QString& first, const QString& second, const QString& third);
    static QString FormatDeltaPairText(const QString& first, const QString& second);
    static QString FormatText3(int textId, const QString& a, const QString& b, const QString& c);
    static QString FormatText4(
        int textId, const QString& a, const QString& b, const QString& c, const QString& d);
    static QString FormatTemplate4(bool westernDigits, bool rightToLeft, const QString& pattern,
        const QString& a, const QString& b, const QString& c, const QString& d);
    static QString FormatText5(
        int textId, const QString& a, const QString& b, const QString& c, const QString& d, const QString& e);
    // A value with its two error values: 9102 when they are equal, else 9103.
    static QString FormatValueWithErrors(
        const QString& value, double first, double second, ZNumberFormatter errorFormat);
    // The formatted difference, never as a date or a time of day.
    static QString FormatDifference(ZNumberFormatter format, double value);

    // Geometry helpers of the delta drawing.
    void ComputeBoundingLines(const QPointF& first, const QPointF& second, const QRectF& firstRect,
        const QRectF& secondRect, QLineF& firstLine, QLineF& secondLine) const;
    static QPointF NearestCorner(const QRectF& rect, const QPointF& point);
    QRectF ParentRect() const;

    void OnCoordAnnotationMoved();
    void OnDeltaAnnotationMoved();
    void RefreshTexts();
    // Shows the Δx and Δy labels in style 0 (the Δy one only with withY), hides them in the others.
    void UpdateDeltaLabels(int style, bool withY);
    void ShowDeltaXLabel();
    void ShowDeltaYLabel();
    void HideDeltaXLabel();
    void HideDeltaYLabel();
    void RefreshDeltaLabels(int unused = 0);
    void LayoutDeltaLabels();
    void PlaceDeltaXLabel();
    // The Δx label's move: clear of both anchor boxes, its fraction between the points kept.
    void OnDeltaXLabelMoved(unsigned int flags, QPointF offset);
    // A label that left the parent comes back 10 (Δx) or 5 (Δy) pixels inside the edge it left by.
    void ArrangeDeltaXLabel();
    void ArrangeDeltaYLabel();
    // Shows or hides the delta point and its labels. The first showing only places the delta point
    // a quarter of the parent away from the coordinates point and searches the data there; the
    // delta tool becomes visible when the search answers.
    void ShowDeltaTool(bool show);
    void PlaceDeltaOnFirstShow();
    // The delta tool shown or waiting to be shown by its first search.
    bool IsDeltaToolRequested() const { return mDeltaShowRequested; }
    bool IsDeltaToolFirstShow() const { return mDeltaToolFirstShow; }
    bool IsDeltaPlacementFlag() const { return mDeltaPlacementFlag; }
    bool AreBoxesArranged() const { return mBoxesArranged; }
    double GetDeltaXAnchorPos() const { return mDeltaXAnchorPos; }

    // Effective formats: the override when it is on, else the coordinate bundle's.
    ZNumberFormatter GetXAxisFormat() const;
    ZNumberFormatter GetYAxisFormat() const;
    ZNumberFormatter GetXAxisErrorFormat() const;
    ZNumberFormatter GetYAxisErrorFormat() const;

    // Drawing beneath the annotations: cross-hair, shaded rectangle, bounding and joining lines.
    void UpdateDeltaGeometry(int unused = 0);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QRectF GetFillRect() const { return mFillRect; }
    const QLineF* GetCrossHairLines() const { return mCrossHairLines; }
    bool IsCrossHairShown(int index) const { return mCrossHairShow[index]; }
    bool IsBoxAndAnchorOverlap() const { return mBoxAndAnchorOverlap; }
    void SetDrawBoundingLines(bool draw) { mDrawBoundingLines = draw; }
    double GetDeltaYAnchorPos() const { return mDeltaYAnchorPos; }
    void PlaceDeltaYLabel();
    // The Δy label's move: it stays between the points and keeps its relative height.
    void OnDeltaYLabelMoved(unsigned int unused, QPointF offset);

    // The strength of a snap: 1 on the data point, 0 at the snap distance (held to 1 to 900) or beyond.
    static double SnapStrength(double distance, int snapDistance);
    // The marker of a dragged point near data; its anchor box is centred on the data point (pixels).
    void UpdateCoordNearestMarker(const QPointF& boxPosition, const QSizeF& boxSize, const QPointF& dataPixel,
        const QColor& color, double strength, ZLinearAxis* axis);
    void UpdateDeltaNearestMarker(const QPointF& boxPosition, const QSizeF& boxSize, const QPointF& dataPixel,
        const QColor& color, double strength, ZLinearAxis* axis);
    ZAttachableAnnotation* GetCoordNearestMarker() const { return mCoordToolNearestPointTool; }
    ZAttachableAnnotation* GetDeltaNearestMarker() const { return mDeltaToolNearestPointTool; }
    bool IsDeltaMarkerShown() const { return mDeltaMarkerShown; }
    bool IsPrimaryMarkerShown() const { return mPrimaryMarkerShown; }

    // Bundles of the points: each handler subscribed once, however often this is called.
    void SubscribePrimaryBundle(bool subscribe);
    void SubscribeDeltaBundle(bool subscribe);
    void SetPointBundle(ZData::IDataBundle2D* bundle, bool coordinatesPoint);
    // The formats whose override is on go to the coordinate point's bundle.
    void ApplyOverrideFormatsToBundle();
    // A bound point follows its row; while the experiment waits to record (mode 4) or the point's
    // marker is shown, the marker shows the new value and the tool turns light grey instead.
    void ReanchorCoordPoint();
    void ReanchorDeltaPoint();
    void ShowCoordNearestMarkerPending(const QPointF& boxPosition, const QSizeF& boxSize,
        const QPointF& value, const QColor& color, ZLinearAxis* axis);
    void ShowDeltaNearestMarkerPending(const QPointF& boxPosition, const QSizeF& boxSize,
        const QPointF& value, const QColor& color, ZLinearAxis* axis);
    QColor GetValueStateColor() const { return mValueStateColor; }

    // Hiding and showing the whole tool (deleted, or its data gone); annotations marked hidden in the
    // record were hidden before and stay so. Showing binds the tool again to the plot area.
    void SetShown(bool show, const AnnotationsHidden& hidden);
    // The smart tool's visible flag: parts, axes and annotation handlers follow it.
    void SetToolVisible(bool show);
    // Number-format and unit changes of the data sources the plot area shows, each subscribed once.
    void ConnectDataSourceEvents();
    void DisconnectDataSourceEvents();
    bool IsSubscribedToData() const { return mSubscribedToData; }
    void FitToPlotArea();
    void SetAnnotationsEventsSubscribed(bool subscribe);
    void SetAnnotationsVerticalAxis(ZLinearAxis* axis);
    void SetDeltaVerticalAxis(ZLinearAxis* axis);
    // Focus of all four annotations together; raises the tool's focus event.
    void EvaluateFocus();
    ZSmartToolBox* GetFocusedBox() const { return mFocusedBox; }

    // Places the coordinate point on a search result (the owner's nearest-point creation).
    void PlaceOnPoint(const ZData::ZFindNearestPointEventArgs& point);

    // Stepping the active point (the coordinates point while mPrimaryActive) one row, or ten with
    // big; the step is cut to the rows there are. True when a step command was pushed.
    bool MoveLeft(bool big);
    bool MoveRight(bool big);
    // Run by the step command: the point's row, value and anchor become the ones given.
    void ApplyStep(bool deltaPoint, int row, const QPointF& value);
    // Run by the release command: the point takes the row, value, bundle, axis and colour given.
    void ApplyRelease(bool deltaPoint, bool associated, int row, ZData::IDataBundle2D* bundle,
        ZLinearAxis* axis, const QPointF& value, const QColor& color);
    void DeleteNearestMarkers();
    void DeleteNearestMarker(bool deltaPoint);
    bool GetPendingRefresh(bool deltaPoint) const
    {
        return deltaPoint ? mDeltaPendingRefresh : mPrimaryPendingRefresh;
    }
    void SetPendingRefresh(bool deltaPoint, bool pending);
    // A shown anchor box of the point's annotation: what the point commands act on.
    bool IsPointAnchorShown(bool deltaPoint) const;
    void RefreshFloatingButtons();
    void ClearToolFloatingButtons() { ClearFloatingButtons(); }
    // All four cross-hair lines offered again (the geometry update decides which are drawn).
    void ShowCrossHairs()
    {
        for (bool& shown : mCrossHairShow)
            shown = true;
    }
    // Deleted through the owner: while deleted the tool does not come back with its data.
    void SetDeletedByUser(bool deleted) { mDeletedByUser = deleted; }
    // Pushes the command on the application's undo stack with the text, or runs and deletes it
    // when there is no stack.
    static void PushCommand(QUndoCommand* command, int textId);

    // Apply operations of the property commands.
    void ApplyDeltaStyleList(const ZListType& list);
    void SetAllowTextMoving(bool allow);
    void SetKeepTextOnScreen(bool keep);
    void ApplyFillArea(bool fill);
    void ApplySnapToPixelDistance(int distance);
    void ApplyHistogramVerticalValueFormat(const ZListType& format);
    // Kinds: 0 y value, 1 x value, 2 y error, 3 x error format.
    void ApplyOverrideNumberFormatter(int kind, bool value);
    bool GetOverrideFlag(int kind) const;
    void SetPrimaryAssociatedWithData(bool associated) { mPrimaryAssociatedWithData = associated; }
    void SetDeltaAssociatedWithData(bool associated) { mDeltaAssociatedWithData = associated; }
    void SetAlignmentMode(bool alignment) { mAlignmentMode = alignment; }
    // The context menu of one of the tool's boxes, through the workspace's property menu.
    void OnBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box);

    // Properties.
    int GetSnapToPixelDistance() const { return mSnapToPixelDistance; }
    void SetSnapToPixelDistance(int distance);
    bool GetDeltaToolVisible() const { return mDeltaToolVisible; }
    bool GetFillArea() const { return mFillArea; }
    void SetFillAreaProperty(bool fill);
    bool GetAllowTextMoving() const { return mAllowTextMoving; }
    void SetAllowTextMovingProperty(bool allow);
    bool GetKeepTextOnScreen() const { return mKeepTextOnScreen; }
    void SetKeepTextOnScreenProperty(bool keep);
    ZListType GetDeltaToolStyleList() const { return mDeltaToolStyleList; }
    void SetDeltaToolStyleProperty(const ZListType& style);
    int GetDeltaToolStyle() const { return mDeltaToolStyle; }
    bool GetShowXAxisValue() const { return mShowXAxisValue; }
    void SetShowXAxisValue(bool show);
    bool GetShowYAxisValue() const { return mShowYAxisValue; }
    void SetShowYAxisValue(bool show);
    ZListType GetHistogramVerticalValueFormat() const { return mHistogramVerticalValueFormat; }
    void SetHistogramVerticalValueFormatProperty(const ZListType& format);
    bool GetShowXAxisErrorValue() const { return mShowXAxisErrorValue; }
    void SetShowXAxisErrorValue(bool show);
    bool GetShowYAxisErrorValue() const { return mShowYAxisErrorValue; }
    void SetShowYAxisErrorValue(bool show);
    bool GetOverrideXAxisNumberFormatter() const { return mOverrideXAxisNumberFormatter; }
    void SetOverrideXAxisNumberFormatter(bool on);
    bool GetOverrideYAxisNumberFormatter() const { return mOverrideYAxisNumberFormatter; }
    void SetOverrideYAxisNumberFormatter(bool on);
    bool GetOverrideXAxisErrorNumberFormatter() const { return mOverrideXAxisErrorNumberFormatter; }
    void SetOverrideXAxisErrorNumberFormatter(bool on);
    bool GetOverrideYAxisErrorNumberFormatter() const { return mOverrideYAxisErrorNumberFormatter; }
    void SetOverrideYAxisErrorNumberFormatter(bool on);
    ZCommand GetCommand() const { return ZCommand(); }

    PropertyNumberFormatterAdapter* GetXAxisFormatterAdapter() const { return mXAxisFormatterAdapter; }
    PropertyNumberFormatterAdapter* GetYAxisFormatterAdapter() const { return mYAxisFormatterAdapter; }
    PropertyNumberFormatterAdapter* GetXAxisErrorFormatterAdapter() const
    {
        return mXAxisErrorFormatterAdapter;
    }
    PropertyNumberFormatterAdapter* GetYAxisErrorFormatterAdapter() const
    {
        return mYAxisErrorFormatterAdapter;
    }
    PropertyOffsetInputDataAdapter* GetOffsetDataAdapter() const { return mOffsetDataAdapter; }
    bool IsHistogram() const { return mIsHistogram; }

    // The data token a saved bundle element describes; the null token for a type other than 1, 3, 5.
    ZDataToken TokenFromSavedBundle(int type, const QDomElement& element);

    // ZGraphTool
    // A tool deleted by the user writes nothing.
    void WriteSettings(QDomNode& parent) override;
    // The "SmartToolDelta" element itself; a saved row outside its run leaves the point free.
    void ReadSettings(const QDomNode& element) override;
    bool OwnsItem(QGraphicsItem* item) override;
    void SetFont(const QFont& font) override;
    QFont GetFont() const override { return mFont; }
    bool HasFocus() const override;
    void SuspendTool(const ZDataToken& token) override;
    void RestoreTool(const ZDataToken& token) override;
    void Refresh() override;
    void SetDataActive(const ZDataToken& token, bool available, bool) override;
    // Hiding: the parts go and the tool listens to no axis; showing binds it again.
    void DetachFromGraph() override;
    void ReattachToGraph() override;
    void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    // The focused box comes to the front on the tools' layer; none without a focused box.
    ZGraphVisualLayeredItem GetLayeredItem() override;

    // IFloatingButtonOwner
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

    // IRenderSetAggregatorOwner
    void NearestPointFound(ZRenderSetAggregator* aggregator, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance) override;
    void RangesCollected(ZRenderSetAggregator*, const QList<ZPhysicalQuantity>&,
        const QList<ZPhysicalQuantity>&, bool, int) override
    {
    }

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisRemoved(ZLinearAxis* axis) override;
    void AxisAdded(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;
    void AxisOwnerChanged(ZLinearAxis* axis) override;
    void AxisUnitChanged(ZLinearAxis* axis, int previousUnit, int unit) override;
    bool GetValueRange(ZLinearAxis*, double&, double&) override { return false; }

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("VNMultiPlotAreaDisplay"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    // VNSmartToolOwnerInterface: the annotation is going; forget it.
    void ReleaseAnnotation(ZAttachableAnnotation* annotation) override;

    Q_INVOKABLE virtual QString GetMetaData(QString propertyName);

    // The point sides: primary is the coordinate point, delta the delta tool's point.
    ZData::IDataBundle2D* mPrimaryBundle = nullptr;
    ZData::IDataBundle2D* mDeltaBundle = nullptr;
    int mPrimaryIndex = 0;
    int mDeltaIndex = 0;
    // The x value by which a point on an FFT bundle is found again: its rows move with the FFT detail.
    double mPrimaryFFTKey = 0;
    double mDeltaFFTKey = 0;
    bool mPrimaryAssociatedWithData = false;
    bool mDeltaAssociatedWithData = false;
    double mPrimaryX = 0;
    double mPrimaryY = 0;
    double mDeltaX = 0;
    double mDeltaY = 0;
    double mXErrorValues[2] = { 0, 0 };
    double mYErrorValues[2] = { 0, 0 };
    bool mPrimaryActive = true;
    bool mAlignmentMode = false;
    QPointer<ZLinearAxis> mPrimaryAxis;
    QPointer<ZLinearAxis> mDeltaAxis;
    QColor mBaseColor = Qt::lightGray;
    QColor mAnchorColor = Qt::lightGray;
    QColor mAreaColor = Qt::lightGray;
    bool mCoordPlacementPending = false;
    ZData::ZFindNearestPointEventArgs mPrimaryNearestPoint;
    ZData::ZFindNearestPointEventArgs mDeltaNearestPoint;
    QList<ZLinearAxis*> mCustomerAxes;
    ZLinearAxis* mCustomerAxis = nullptr;
    std::vector<ZDataToken> mDataTokens;
    ZNumberFormatter mXAxisNumberFormatter;
    ZNumberFormatter mYAxisNumberFormatter;
    ZNumberFormatter mXAxisErrorNumberFormatter;
    ZNumberFormatter mYAxisErrorNumberFormatter;

signals:
    void SignalPropertiesTriggered();
    void NotifyDeleteDeltaTool();
    void NotifyShowHideDeltaTool();
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);

private slots:
    void SlotNFPropertiesTriggered();
    void SlotAlignDataButtonPressed();
    void SlotAlignDataDropdownMenuPressed();
    void SlotOffsetDataXAxis();
    void SlotOffsetDataYAxis();
    void SlotOffsetDataOrigin();
    void SlotShowAlignmentDeltaTool(bool show);
    void SlotFloatingButtonAboutToBeDeleted();
    void CheckableBtnPressed() { }
    void OnCoordToolAnnotationDependentAxisDeleted();
    void OnDeltaToolAnnotationDependentAxisDeleted();

public slots:
    void OnFocusItemChanged(QGraphicsItem* newItem, QGraphicsItem* oldItem, Qt::FocusReason reason);
    void SlotShowHideDeltaTool(bool visible);
    void SlotToggleDeltaTool();
    void SlotPropertiesTriggered();
    void SlotDeleteCoordinatesTool();
    void SlotDeleteDeltaTool();
    void SlotMoveLeftPressed();
    void SlotMoveRightPressed();
    void CreateFloatingButtonsForCoordToolAnnotation(ZFloatingButtonContainer* container);
    void CreateFloatingButtonsForDeltaToolAnnotation(ZFloatingButtonContainer* container);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    // Each handler on an event at most once, however often subscribed.
    template <typename Event, typename Delegate>
    static void SubscribeOnce(Event& event, const Delegate& delegate, bool subscribe)
    {
        event.RemoveHandler(delegate);
        if (subscribe)
            event.AddHandler(delegate);
    }
    ZAttachableAnnotation* NewAnnotation(QObject* parent, const char* failureLine);
    void SetUpMarker(ZAttachableAnnotation*& marker, const QSizeF& boxSize, ZLinearAxis* axis);
    void ReleaseAll();
    void DeleteAnnotation(ZAttachableAnnotation*& annotation);
    ZToolFloatingButtonItem* AddButton(ZFloatingButtonContainer* container, const char* icon,
        QGraphicsObject* parent, const QPointF& position, int toolTip, bool enabled);
    void PlaceMoveButtons(ZFloatingButtonContainer* container, const QRectF& box);
    QRectF BoxInPlotArea(const ZSmartToolBox* box) const;
    QString ValueText(ZData::IDataBundle2D* bundle, int row, double x, double y, int axis);
    QString HistogramCountText(ZData::IDataBundle2D* bundle, int row);
    QStringList FreeReadoutLines(ZAttachableAnnotation* annotation) const;
    void RefreshPointText(ZAttachableAnnotation* annotation, bool onData, bool primary);
    void RefreshDeltaTexts();
    void ReadErrorValues();
    bool PushStep(bool right, bool big);
    void SetPrimaryOnRow(ZTwoDimensionDataRender* renderer, int row, double x, double y);
    bool IsDeltaValueInAxisRanges() const;
    // A nearest-point search at the centre of the annotation's anchor box; false without one.
    bool SearchAtAnchor(ZAttachableAnnotation* annotation);
    void ClearLabelHiddenFlags(ZAttachableAnnotation* annotation);
    void HideLabel(ZAttachableAnnotation* annotation, QPointF& position, bool& hasPosition);
    // The left edges, truncated, of the anchor box further left and of the other one.
    bool DeltaXSpan(double& left, double& right) const;
    QList<QPair<QObject*, bool>> PropertyObjects() const;
    void OnExperimentControlEvent(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    bool IsAnnotationActive(const ZAttachableAnnotation* annotation) const;
    void UpdateNearestMarker(ZAttachableAnnotation*& marker, bool primary, const QPointF& boxPosition,
        const QSizeF& boxSize, const QPointF& dataPixel, const QColor& color, double strength,
        ZLinearAxis* axis);
    void HideNearestMarker(bool primary);
    void SubscribeAnnotation(ZAttachableAnnotation* annotation);
    void UnsubscribeAnnotation(ZAttachableAnnotation* annotation);
    void OnCoordAnchorPressed(QPointF& position);
    void OnDeltaAnchorPressed(QPointF& position);
    void OnCoordAnchorDragged(unsigned int reason, QPointF offset);
    void OnDeltaAnchorDragged(unsigned int reason, QPointF offset);
    void OnPointMoved(bool primary, unsigned int reason);
    void OnAnchorReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnDeltaYLabelDragged(unsigned int reason, QPointF offset);
    void OnCoordDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    void OnDeltaDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    void OnValueFormatChanged(ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& args);
    void OnDeltaFormatChanged(ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& args);
    void OnErrorOptionsChanged(ZData::IDataBundle& bundle, ZData::ZErrorOptionsChangedEventArgs& args);
    void OnUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args);
    void OnDataSetChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    void OnSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args);
    void OnSourceFormatChanged(ZData::IDataSource& source, ZData::ZNumberFormatterChangedEventArgs& args);
    void OnSourceUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args);
    void OnTextBoxMoved(QGraphicsWidget& box, const QPointF& position);
    void OnTextBoxReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnCoordTextPressed(QPointF& position);
    void OnDeltaTextPressed(QPointF& position);
    void OnPartFocusChanged(QGraphicsWidget* part);
    void OnAnnotationMeasurementChanged(int*);
    void OnAnnotationUnitChanged(int*);
    void OnAnnotationRangeChanged(int*);
    // The coordinate point read again from its row, without moving its box.
    void ReReadCoordinateValue();
    void PlaceDeltaOnResult(ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point);
    void DragPreview(
        ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point, int distance);
    QPointF DataPixel(ZTwoDimensionDataRender* renderer, double x, double y) const;
    // Pushes the offsets (input, amount) of the bundle and the tool's removal as one undo macro with
    // the text; a refusal records nothing, keeps the tool and tells the user.
    bool ApplyOffsets(
        int textId, ZData::IDataBundle2D* bundle, const std::vector<std::pair<int, double>>& offsets);
    bool CanOffsetPrimary() const;
    // Reading a saved element.
    ZData::IDataBundle2D* FindSavedBundle(const ZDataToken& token) const;
    void ReadFigures(const QDomElement& element);
    void ReadPrimaryPoint(const QDomElement& element);
    void ReadDeltaPoint(const QDomElement& element);
    static void ReadNearestPoint(const QDomElement& element, const QString& indexKey, const QString& xKey,
        const QString& yKey, ZData::ZFindNearestPointEventArgs& point);
    // Switches the coordinates anchor's fancy selection on, as the placement beside it expects.
    QPointF DefaultDeltaBoxPosition();
    void StyleDeltaTextBox();

    ZAttachableAnnotation* mCoordToolAnnotation = nullptr;
    ZAttachableAnnotation* mDeltaToolAnnotation = nullptr;
    ZAttachableAnnotation* mDeltaXAnnotation = nullptr;
    ZAttachableAnnotation* mDeltaYAnnotation = nullptr;
    ZAttachableAnnotation* mCoordToolNearestPointTool = nullptr;
    ZAttachableAnnotation* mDeltaToolNearestPointTool = nullptr;
    bool mDeltaToolVisible = false;
    bool mAllowTextMoving = true;
    bool mFillArea = true;
    bool mKeepTextOnScreen = true;
    QPointer<ZPlotArea> mPlotAreaGuard;
    int mToolIndex = 0;
    // Cleared as the buttons announce their deletion.
    ZToolFloatingButtonItem* mMoveLeftButton = nullptr;
    ZToolFloatingButtonItem* mMoveRightButton = nullptr;
    bool mDrawBoundingLines = false;
    QLineF mCrossHairLines[4];
    bool mCrossHairShow[4] = { true, true, true, true };
    QLineF mBoundingLines[2];
    QPointF mDeltaAreaPoints[2];
    bool mBoxAndAnchorOverlap = false;
    bool mDeltaPlacementFlag = false;
    int mMinBoxAnchorDistanceX = 15;
    int mMinBoxAnchorDistanceY = 15;
    QColor mValueStateColor = Qt::black;
    QPointF mPrimaryDataValue;
    QPointF mDeltaDataValue;
    bool mPrimaryMarkerShown = false;
    bool mDeltaMarkerShown = false;
    // While a point is dragged: its side, and the data a release would snap it to.
    bool mDragging = false;
    // The dragged side as it was at the press, for the release's undo step.
    int mPressRow = 0;
    QPointF mPressValue;
    QColor mPressColor;
    QPointer<ZLinearAxis> mPressAxis;
    bool mPressAssociated = false;
    ZData::IDataBundle2D* mSnapBundle = nullptr;
    QPointer<ZLinearAxis> mSnapAxis;
    QColor mSnapColor;
    ZDataToken mSnapToken;
    QRectF mFillRect;
    double mDeltaXAnchorPos = 0.5;
    bool mDeltaToolFirstShow = true;
    // The user's wish: shown, or waiting for the first search to show it.
    bool mDeltaShowRequested = false;
    // Set while a search result shows the delta tool, so that it is not placed again.
    bool mShowingFromResult = false;
    bool mDeltaSearchPending = false;
    bool mHasDeltaXPosition = false;
    QPointF mDeltaXPosition;
    bool mHasDeltaYPosition = false;
    QPointF mDeltaYPosition;
    bool mArrangeBoxes = true;
    bool mBoxesArranged = false;
    double mDeltaYAnchorPos = 0.5;
    ZListType mDeltaToolStyleList;
    int mDeltaToolStyle = 0;
    int mSignificantFiguresX = 3;
    int mSignificantFiguresY = 3;
    int mSnapToPixelDistance = DefaultSnapDistance;
    QLinearGradient mAreaGradient;
    ZListType mHistogramVerticalValueFormat;
    QPointer<QGraphicsWidget> mParentWidget;
    bool mDeltaToolCreated = false;
    bool mRestoring = false;
    bool mOverrideXAxisNumberFormatter = false;
    bool mOverrideYAxisNumberFormatter = false;
    bool mOverrideXAxisErrorNumberFormatter = false;
    bool mOverrideYAxisErrorNumberFormatter = false;
    bool mRefreshingText = false;
    bool mSubscribedToData = false;
    QList<QUuid> mSourceEuids;
    ZData::IDataInfo* mSymbolInfo = nullptr;
    QRectF mLastParentRect;
    AnnotationsHidden mHiddenWhileAway;
    bool mDeletedByUser = false;
    bool mSubscribedToControl = false;
    // The axes actually registered with as customer: the only list the tear-down trusts.
    QList<QPointer<ZLinearAxis>> mRegisteredAxes;
    bool mPrimaryPendingRefresh = false;
    bool mDeltaPendingRefresh = false;
    ZSmartToolBox* mFocusedBox = nullptr;
    QFont mFont;
    PropertyNumberFormatterAdapter* mXAxisFormatterAdapter = nullptr;
    PropertyNumberFormatterAdapter* mYAxisFormatterAdapter = nullptr;
    PropertyNumberFormatterAdapter* mXAxisErrorFormatterAdapter = nullptr;
    PropertyNumberFormatterAdapter* mYAxisErrorFormatterAdapter = nullptr;
    bool mShowXAxisValue = true;
    bool mShowYAxisValue = true;
    bool mShowXAxisErrorValue = false;
    bool mShowYAxisErrorValue = false;
    bool mIsHistogram = false;
    PropertyOffsetInputDataAdapter* mOffsetDataAdapter = nullptr;
};
