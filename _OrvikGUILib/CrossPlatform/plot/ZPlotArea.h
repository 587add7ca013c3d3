#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/IDataAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IInterdependentSizeObjectContainer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaBehaviorControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaUndoableControls.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaAppearanceControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaDropTarget.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaUITextProvider.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetDragInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QGraphicsWidget>
#include <QList>
#include <QPointF>
#include <QVector>

class IPlotAreaOwner;
class ZAdapterToken;
class ZAvailableDataSetListItem;
class QDomNode;
class QUndoCommand;
class ZAxisUsage;
class ZFloatingButtonContainer;
class ZGraphSelectionTool;
class ZLinearAxis;
class ZRenderSet;
class ITwoDimensionDataRenderAggregatorOwner;
class ZRenderSetAggregator;
class ZAdapterSetting;
class ZTwoDimensionDataRender;
class ZTwoDimensionDataRendererInputDefinition;
class ZUndoStack;

// One graph pane: a horizontal independent axis, vertical dependent axes on both sides of the data
// area, and one render set per dependent measurement shown. It owns and lays these out, keeps the
// dependent axes linked to the primary one, turns wheel turns into undoable zooms, searches the point
// nearest the pointer and reports to its owner, a display. Abstract: the product plot areas answer the
// render-set notices it leaves open. Main thread only.
class ZPlotArea : public QGraphicsWidget,
                  public IPlotAreaUndoableControls,
                  public IPlotAreaBehaviorControl,
                  public ZPlotAreaAppearanceControl,
                  public ZDataRenderBasicProperties,
                  public IRenderSetOwner,
                  public IDataAreaOwner,
                  public IRenderSetAggregatorOwner,
                  public ILinearAxisOwner,
                  public ZLinearAxisCustomer,
                  public IInterdependentSizeObjectContainer,
                  public ZPlotAreaUITextProvider,
                  public ZEventHandlerHost,
                  public IFloatingButtonOwner
{
    Q_OBJECT

public:
    // Sides of the dependent axes, and the independent axis, as GetAxis and the axis lists know them.
    enum AxisRole { NoAxis = 0, LeftAxis = 1, RightAxis = 2, IndependentAxis = 3 };

    // Makes the independent axis and lays out.
    ZPlotArea(QGraphicsItem* parentDisplayItem, IPlotAreaOwner* owner);
    ~ZPlotArea() override;
    ZPlotArea(const ZPlotArea&) = delete;
    ZPlotArea& operator=(const ZPlotArea&) = delete;

    IPlotAreaOwner* GetOwner() const { return mOwner; }
    // The curve fits checked for the pane, from which the owner names the fit kinds of new renderers.
    const ZCheckListWithStateType& GetCurveFitSelections() const { return mCurveFitSelections; }
    // A display hands its curve-fit choice to a new plot area.
    void SetCurveFitSelections(const ZCheckListWithStateType& selections)
    {
        mCurveFitSelections = selections;
    }
    // A display that takes the plot area over; null before the plot area is deleted by it.
    void SetOwner(IPlotAreaOwner* owner) { mOwner = owner; }
    int GetOuterMargin() const { return mOuterMargin; }

    // Axis kind 0: the token becomes the horizontal data of every render set; 1: the first vertical
    // axis's render set shows it. False when there is no such axis or render set.
    bool SetAxisMeasurement(int axisKind, const ZDataToken& token);
    // Widens the range by the horizontal extent of the data of every render set; false without data.
    bool WidenIndependentDataRange(double& minimum, double& maximum);
    // Scaling to fit the ranges the aggregator collected: the independent axis as one undo step (to
    // zero when the owner asks; -6.6 to 66.6 without data), the dependent axes by the synchronisation
    // mode (ScaleDependentAxesToFit).
    virtual void ApplyAutoScale(bool dependent, bool independent);
    // The same without undo steps: every render set fits its own dependent axis.
    void ApplyAutoScaleQuietly(bool dependent, bool independent);
    // Mode 2 and 4 place zero alike on every axis (4 also lines the grids up), mode 1 gives the first
    // axis the collected range for the others to follow, mode 0 fits each axis to its own data.
    virtual void ScaleDependentAxesToFit();
    // The box of all data: the independent axis's customers' range for x, widened by every render
    // set's data. True when any render set has dependent data.
    virtual bool GetDataExtents(QPointF& minimum, QPointF& maximum);
    // Where zero lies in a range: class 0 all above (positive share a / b), 1 all below (negative share
    // b / a), 3 across and mostly above, 2 across and mostly below.
    struct ZeroClass
    {
        int mClass = 3;
        double mPositive = 1.0;
        double mNegative = 0.0;
    };
    // The class and shares that place zero for all the ranges together.
    static ZeroClass CombineZeroClasses(const QVector<ZeroClass>& ranges);
    // The undoable user choice of what happens when a run is added.
    void UserSetBehaviorWhenNewDataSetAdded(int behavior) override;
    // Fits the dependent axes, the independent axis or both to the data, and repaints.
    void FitAxesToData(bool dependent, bool independent);
    // Asks every render set for its data ranges; the owner hears DataRangesCollected once they are in,
    // at once when there is no render set.
    void RequestAutoScale();
    // A page printing cannot wait for the statistics its axes would fit: every request for ranges still
    // awaiting them is answered from the runs' rows, and the axes take the answer as they would take
    // the statistics (a run still recording is left to them).
    void FitAwaitedRangesNow();
    // While a page prints, each renderer draws all its rows in one paint.
    void SetRenderersPrinting(bool printing);
    // Where the plot area sits in its display's stack: at the top, at the bottom, and two edges that
    // every plot area of a stack has. A change repaints it.
    void SetEdgeFlags(bool top, bool bottom, bool third, bool fourth);
    bool IsTopEdge() const { return mEdgeFlags[0]; }
    bool IsBottomEdge() const { return mEdgeFlags[1]; }
    bool IsThirdEdge() const { return mEdgeFlags[2]; }
    bool IsFourthEdge() const { return mEdgeFlags[3]; }
    // Whether the page that holds the plot area is the workbook's current page.
    void SetCurrentPage(bool current) { mCurrentPage = current; }
    bool IsCurrentPage() const { return mCurrentPage; }
    // Every render set is suspended or resumed, or takes the graph's identifier.
    void SetRenderSetsSuspended(bool suspended);
    void SetRenderSetsGraphIdentifier(const QUuid& id);
    // The first render set's graph identifier; null without a render set.
    QUuid FirstRenderSetGraphIdentifier() const;
    // While a tool takes the pointer, the plot area leaves it alone.
    void SetToolMode(bool on) { mToolMode = on; }
    bool IsToolMode() const { return mToolMode; }

    // Requests of renderers and render sets, passed to the owner unchanged.
    virtual void RelayTokenRequest(QGraphicsItem* source, int code, const ZDataToken& token);
    virtual int CurveFitMenuIndexToType(int menuIndex);

    // Every render set begins (ends) a batch of its renderers; the number of render sets.
    virtual int BeginRendererBatch();
    virtual int EndRendererBatch();
    // Not yet in the list: AddRenderSet puts it there.
    virtual ZRenderSet* CreateRenderSet();
    virtual ZLinearAxis* CreateLinearAxis(bool isIndependent);
    // Names of the quick-calculation commands on the independent axis and the render sets; "%1" and
    // "%2" take the two names.
    virtual QString GetChangeIndependentQuickCalcText() const;
    virtual QString GetAddQuickCalcText() const;
    virtual QString GetRemoveQuickCalcText() const;
    virtual double GetIndependentAxisThickness() const;
    virtual int GetLeftAxesWidth() const;
    virtual int GetRightAxesWidth() const;
    // Empty here: the product plot area acts on the point a hover search marked.
    virtual void NearestPointHandled(int state, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance);
    virtual void AddRenderSet(ZRenderSet* renderSet);
    // Takes the render set out of the list and the hover search without deleting it; false for null
    // or a stranger.
    bool RemoveRenderSet(ZRenderSet* renderSet);
    virtual void AxesLaidOut() { }
    // An axis the user scaled or moved: the other dependent axes follow it whole, then the data area
    // is drawn again.
    virtual void AxisRangeChangedByUserOn(ZLinearAxis* axis);
    virtual void PositionAxes(const QRectF& dataRect);

    // Dependent axes: role LeftAxis or RightAxis; index 0 lies next to the data area. A right axis is
    // drawn mirrored; with axes already there, none of them snaps to zero any more.
    virtual void AddAxis(ZLinearAxis* axis, const ZAxisUsage& where);
    // Out of its list, a hidden child not deleted (the undo command that removed it keeps it); null
    // when there is none at that place. The one dependent axis left snaps to zero again.
    virtual ZLinearAxis* RemoveAxis(const ZAxisUsage& where);
    // From one place to another; another role than the two sides keeps it out of both lists. The
    // primary axis and the links stay as they were.
    void MoveAxis(const ZAxisUsage& from, const ZAxisUsage& to);
    // A new dependent axis at that place with a render set showing the token, as one undo step; null
    // when no axis could be made. Without an undo stack the step is done for good.
    ZLinearAxis* CreateDependentAxisWithData(
        const ZDataToken& token, const ZAxisUsage& where, ZLinearAxis*& axisOut, ZRenderSet*& renderSetOut);
    ZLinearAxis* CreateDependentAxisWithData(const ZDataToken& token, const ZAxisUsage& where);
    // An empty axis on the side with fewer axes.
    ZLinearAxis* CreateDependentAxisWithDataAtDefaultSide();
    // The axis and its render set out, as one undo step; false with fewer than two dependent axes or
    // for an axis that is not one of them.
    bool DeleteDependentAxis(ZLinearAxis* axis);
    // Where a dragged axis (of this or another plot area) may land: strips at the outer edges of the
    // axes and at the data area's sides, none that would leave the axis where it is, and with
    // includeIndependent the independent axis's lower edge. The nearest is the target, in reach within
    // 50 pixels. The position is in the parent's coordinates.
    ZPlotAreaDropTarget ComputeAxisDropTarget(
        const ZAxisUsage& dragged, const QPointF& positionInParent, bool includeIndependent);
    // The same for a dragged measurement, which may also join an axis that shows the same quantity in a
    // unit it converts to; out of reach, the first such axis is taken.
    ZPlotAreaDropTarget ComputeMeasurementDropTarget(
        const ZDataToken& dragged, const QPointF& positionInParent);
    // What a drag of the axis carries; the display fills in its plot-area index.
    ZRenderSetDragInfo GetRenderSetDragInfo(const ZLinearAxis* axis) const;
    const ZPlotAreaDropTarget& GetDropTarget() const { return mDropTarget; }
    const QVector<ZPlotAreaDropTarget>& GetDropCandidates() const { return mDropCandidates; }
    // What the drop of a measurement at the target does: a new axis with the data, or the data added to
    // the axis there.
    void DropMeasurement(const ZDataToken& token, const ZPlotAreaDropTarget& target);
    void SetDropHighlightActive(bool active);
    bool IsDropHighlightActive() const { return mDropHighlightActive; }
    // What a display's drag shows on the plot area: the pointer over it, and the plot area itself
    // being dragged.
    void SetHoverHighlight(bool on);
    bool IsHoverHighlighted() const { return mHovered; }
    void SetDragHighlight(bool on);
    bool IsDragHighlighted() const { return mDragHighlight; }
    // The render set of the axis at that place, out of the list and the hover search; not deleted.
    virtual ZRenderSet* RemoveRenderSetOfAxis(const ZAxisUsage& where);
    // Side, place and this plot area of an axis; no role and index -1 for a stranger.
    ZAxisUsage GetAxisUsage(const ZLinearAxis* axis) const;
    // The end of the left side (0), of the right side (1), or of the side with fewer axes (2).
    ZAxisUsage GetDefaultAxisUsage(int side) const;
    bool CanDeleteAxis() const;
    bool CanMoveAxisLeft(ZLinearAxis* axis) const override;
    bool CanMoveAxisRight(ZLinearAxis* axis) const override;
    // Where a move left or right would put the axis; no role for the independent axis or a stranger.
    ZAxisUsage GetAxisMoveLeftTarget(const ZLinearAxis* axis) const;
    ZAxisUsage GetAxisMoveRightTarget(const ZLinearAxis* axis) const;
    // One undo step each; nothing when the axis cannot move that way or there is no undo stack.
    void MoveAxisLeft(ZLinearAxis* axis) override;
    void MoveAxisRight(ZLinearAxis* axis) override;
    // The drop of an axis: one undo step.
    void PushAxisMove(const ZAxisUsage& from, const ZAxisUsage& to);
    // AddAxis and RemoveAxis by side (LeftAxis or RightAxis) and place; a taken axis is the caller's.
    void InsertAxis(ZLinearAxis* axis, int role, int index);
    ZLinearAxis* TakeAxis(int role, int index);
    ZLinearAxis* GetAxis(int role, int index) const;
    // The right side for the right role, else the left side; null out of range.
    ZLinearAxis* GetAxisOfUsage(const ZAxisUsage& usage) const;
    const QList<ZLinearAxis*>& GetLeftAxes() const { return mLeftAxes; }
    const QList<ZLinearAxis*>& GetRightAxes() const { return mRightAxes; }
    void GetDependentAxes(QVector<ZLinearAxis*>& axes) const;
    bool AnyDependentAxisScalingLocked() const;
    bool AnyDependentAxisTranslationLocked() const;
    // Whether any axis, dependent or independent, has the focus.
    bool AnyAxisHasFocus() const;
    bool AnyDependentAxisHasFocus() const;
    // Whether the measurement selector of every axis answers the pointer.
    void SetAxesSelectorInteractive(bool interactive);

    // What the axes show: the independent axis's token (null without one); every dependent axis's with
    // a measurement, left side first, and the independent one.
    ZDataToken GetIndependentAxisToken() const;
    void GetDependentTokens(QVector<ZDataToken>& tokens, ZDataToken& independent) const;
    // One list per render set, in list order: the input definitions of its renderers (active ones only
    // with the flag), of those showing the token, or of those whose show flag is set.
    using InputDefinitionLists = QVector<QVector<ZTwoDimensionDataRendererInputDefinition>>;
    void CollectRendererInputs(InputDefinitionLists& out, bool shownOnly) const;
    void CollectTokenInputs(const ZDataToken& token, InputDefinitionLists& out) const;
    void CollectRenderInputsAll(InputDefinitionLists& out) const;
    // One token list per render set: the data sources it shows.
    void GetDisplayedDataSourceTokens(QVector<QVector<ZDataToken>>& out) const;
    // The value under a position (in plot-area coordinates) on each axis: left side, right side, then
    // the independent axis; with the unit code and number format of the data the axis shows.
    struct AxisReadout
    {
        ZLinearAxis* mAxis = nullptr;
        double mValue = 0.0;
        int mKind = 0;
        ZNumberFormatter mFormatter;
    };
    QVector<AxisReadout> GetAxisReadouts(const QPointF& position) const;
    // The adapter request for the independent input of every render set's renderers, or of the
    // independent axis's own bundle.
    void ApplyAdapterToRenderSets(const ZAdapterSetting& setting);
    void ApplyAdapterToIndependentAxis(const ZAdapterSetting& setting);
    // Every active renderer of every render set smooths over that many points (held to the range the
    // properties allow), without an undo step.
    void SetSmoothingAmountOfActiveRenderers(int points);
    // The renderers shown on every render set draw again from their bundles; the display calls it
    // after a file is opened.
    void RefreshRenderersAfterOpen();
    // A renderer's request, passed to the owner unchanged; 0 without owner.
    double RelayRendererRequest(ZTwoDimensionDataRender* renderer, int request);
    ZLinearAxis* GetPrimaryDependentAxis() const { return mPrimaryDependentAxis; }
    void UpdatePrimaryDependentAxis();
    void SetAxisSynchronizationMode(int mode) override;
    void SetAutoScalingBehaviorWhenDataPointChanges(int value) override;
    void SetAxisAutoScalingBehavior(int choice, int scrollMode) override;
    bool GetAxisAutoScalingBehaviorWhenDataPointChanges(int choice, int& mode) const override;
    void SynchronizeIndependentAxisWith(ZLinearAxis* other, int mode) override;
    int GetAxisSynchronizationMode() const { return mAxisSynchronizationMode; }
    // Locked scales win over a locked origin; unlocking scales falls back to the origin lock.
    void SetLockScales(bool lock);
    bool IsLockScales() const { return mScalesLockedForMultiAxis; }
    void SetLockOrigin(bool lock);
    bool IsLockOrigin() const { return mOriginLockedForMultiAxis; }

    // The pane's element in its display's: behaviours, data area, independent axis, axis counts and
    // locks, curve-fit ticks by type, the default render properties and one element per render set.
    virtual void Save(QDomNode& parent);
    // Nothing without a "ZPlotArea" child; missing numbers read as 0, missing locks change nothing.
    virtual void Load(const QDomNode& parent);

    // Every active renderer of every render set shows the area under its curve (non-zero) or not,
    // one undoable change each.
    void SetAreaUnderCurveOfActiveRenderers(int value) override;

    // The statistics the pane's own properties and every active renderer show, in one undo step when
    // undoable: selected, tabular and the codes 0 to 4 (others are ignored).
    virtual void SetStatisticsOptions(
        bool selected, bool tabular, const QVector<int>& options, bool undoable);
    // The display keeps the statistics choice; nothing without owner.
    void SetStatistics(const ZCheckListWithStateType& statistics) override;

    // Data-set and curve-fit requests of the graph's menus, each one undo macro over every render set
    // in list order; without an undo stack the changes are done for good.
    void UserShowOrHideDataSet(const ZAvailableDataSetListItem& item, bool show, bool pushUndo) override;
    virtual void LockOrUnlockDataSet(const ZAvailableDataSetListItem& item, bool lock);
    void UserSetCurveFit(int curveFitType, bool add, const ZCheckListWithStateType& newSelections) override;
    virtual void ShowOrHideCurveFits(const ZCheckListWithStateType& selections);
    // Renderers that came later take the curve fits ticked in the menu, while it is switched on.
    virtual void ApplyCurveFitSelectionsToRenderers();
    void UserChangeOffsets(int axisChoice, int operation, double value) override;
    void SetSmoothingSpanOfActiveRenderers(int value) override;
    // The macro text of an offset request; empty for an axis choice the operation does not know.
    QString OffsetsMacroText(int axisChoice, int operation, double value) const;

    // The independent axis's adapter request, one undo step; the owner passes the adapter to every
    // plot area of the display.
    void UserRequestAdapterChange(ZLinearAxis* axis, const ZAdapterToken& adapter);
    void RequestAdapterChange(ZLinearAxis* axis, const ZAdapterToken& adapter) override;
    void ApplyIndependentAdapter(const ZAdapterToken& adapter);
    // For the horizontal axis only: every render set takes the token as its independent input.
    void DistributeIndependentToken(ZLinearAxis* axis, const ZDataToken& token);
    // The independent source's name, decorated with the quick calculation of the adapter's value.
    QString IndependentAdapterText(int quickCalcKind) const;
    // The quick calculation the independent axis's input carries now; false without one.
    bool GetIndependentQuickCalc(int& quickCalcKind) const;

    // Independent axis replaced or removed by a subclass; both lay out again.
    virtual void SetIndependentAxis(ZLinearAxis* axis);
    void RemoveIndependentAxis();

    const QList<ZRenderSet*>& GetRenderSets() const { return mRenderSets; }
    // The first render set on that axis; a render set whose axis is gone matches null.
    ZRenderSet* FindRenderSetOfAxis(ZLinearAxis* axis) const;
    int IndexOfRenderSetOfAxis(ZLinearAxis* axis) const;

    void LayOut();
    bool UsesFixedIndependentRange() const;
    // The owner shows its data only, plainly; false without owner.
    bool IsSimplifiedMode() const;
    // 1 and 3 from the owner's mouse mode give 1, 4 gives 2, 5 gives 3, 6 gives 4, 7 gives 5, else 0.
    int GetAxisInteractionMode() const;
    bool PlotAreaHasFocus() const;
    // True from the start of the destructor on, while the children of the data area still go.
    bool IsDestroying() const { return mDestroying; }
    bool TranslateAxesByPixels(double pixels, bool horizontal);

    // Starts a nearest-point search when the pointer moved more than the threshold in Manhattan pixels
    // since the last one; false when it returned at once. Every render set is asked; the nearest of
    // their answers arrives later through NearestPointFound.
    bool SearchNearestToHover(const QPointF& scenePosition, int modifiers);
    // The answer of a search once every render set answered: marks the point and hands it to
    // NearestPointHandled. No renderer: nothing is marked.
    void NearestPointFound(
        ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point, int distance);
    // IRenderSetAggregatorOwner: the combined answers of the render sets. A completed range request
    // of reason 1 (scaling to fit) goes on to the owner; other reasons are ignored.
    void NearestPointFound(ZRenderSetAggregator* aggregator, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance) override;
    void RangesCollected(ZRenderSetAggregator* aggregator, const QList<ZPhysicalQuantity>& independent,
        const QList<ZPhysicalQuantity>& dependent, bool complete, int reason) override;
    int GetHoverSearchCount() const { return mHoverSearchCount; }
    ZTwoDimensionDataRender* GetHoverMarker() const { return mHoverMarker; }
    // A renderer going away is no longer the hovered one.
    void ForgetHoverMarker(const ZTwoDimensionDataRender* renderer);
    // Set until the pane is first shown.
    bool IsFirstShowPending() const { return mFirstShowPending; }
    void SetFirstShowPending(bool pending) { mFirstShowPending = pending; }
    const ZData::ZFindNearestPointEventArgs& GetLastNearestPoint() const { return mLastNearestPoint; }

    // The unit of the independent data; the command of a unit change calls these.
    virtual int GetIndependentUnit() const { return mIndependentUnit; }
    virtual QString GetIndependentUnitName() const { return QString(); }
    virtual void ApplyIndependentUnit(int unit);
    QString GetIndependentSourceName() const override { return mIndependentSourceName; }
    // The independent measurement's token becomes the pane's: its name, the axis's input, the owner told.
    void SetIndependentMeasurement(const ZDataToken& token);
    // Pushes the undoable unit change.
    void UserRequestUnitChange(int unit, const QString& unitName);
    // One undo step, for the horizontal axis only: the plot area shows the new independent measurement.
    void UserRequestMeasurementChange(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken);
    // Which 1: the first left axis, 0: the independent axis asks for the token's measurement; with
    // the owner's fixed independent range the independent axis then shows 0 to 2.5.
    void ReplaceAxisMeasurement(int which, const ZDataToken& token);
    // The basic render properties a display with a fixed independent range uses; the product plot
    // area knows them, the framework one keeps its own.
    virtual void ApplyFixedRangeRenderPreset() { }

    // ZPlotAreaAppearanceControl (and the basic render properties' font)
    void SetShowIndependentAxis(bool show) override;
    void SetFont(const QFont& font) override;
    void FontChanged() override;
    // Every render set hands the point to its shown renderers.
    void PassPointToRenderers(const QPointF& point);

    // IPlotAreaBehaviorControl (shared with IRenderSetOwner)
    int GetBehaviorWhenNewDataSetAdded() const override { return mBehaviorWhenNewDataSetAdded; }
    // The render sets rescale after runs join only when this is not 0; the plot area's own value decides.
    int GetAutoScalingBehaviorWhenNewDataSetAdded() const override
    {
        return mAutoScalingBehaviorWhenNewDataSetAdded;
    }
    // The other dependent axes follow the primary one through their link.
    void SetTranslationLocked(bool locked, int choice) override;
    bool IsTranslationLocked(int choice) const override;
    void SetScalingLocked(bool locked, int choice) override;
    bool IsScalingLocked(int choice) const override;
    void SetHasLowerLimit(bool has, int choice) override;
    bool HasLowerLimit(int choice) const override;
    void SetLowerLimit(double limit, int choice) override;
    double GetLowerLimit(int choice) const override;
    void SetHasUpperLimit(bool has, int choice) override;
    bool HasUpperLimit(int choice) const override;
    void SetUpperLimit(double limit, int choice) override;
    double GetUpperLimit(int choice) const override;
    // The axes of the choice count a fixed number of major divisions instead of fitting them to
    // their labels, or draw their major ticks that long.
    void SetAxisFixedDivisionCount(double count, int choice);
    void SetAxisMajorTickLength(float pixels, int choice);
    // Whether the axis at that place has company: every axis of the first side does, one of the
    // second side when another axis lies beyond it.
    virtual bool IsAxisUsageShared(const ZAxisUsage& usage) const;

    // IRenderSetOwner
    bool ShouldFollowNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs&) override { return false; }
    void InputAdded(ZRenderSet*, const ZDataToken&) override { }
    void FirstInputAdded(ZRenderSet*, const ZDataToken&) override { }
    void RendererChanged(ZRenderSet*, ZTwoDimensionDataRender*) override { }
    void SetRendererBatch(ZRenderSet*, bool) override { }
    double RelayRenderSetQuery(const ZDataToken& token) override;
    double RenderSetTokenRequest(ZRenderSet* renderSet, const ZDataToken& token) override;
    void RenderSetOwnerRequest(ZRenderSet* renderSet, int request) override;
    // The owner hears of a new fit's box: it may set the fit up (not while restoring) and hand the box
    // to whoever follows its fits.
    void CurveFitItemCreated(ZRenderSet* renderSet, ZCurveFitDisplayItem* item, bool restoring) override;
    // Renderers that came take the ticked curve fits and the selections of the tools that hold them.
    void RendererCreated(const ZDataToken& runToken, bool notify) override;
    // A run deleted or brought back: an area whose axes scale themselves to its runs scales them anew.
    void DataSetRemoved(ZRenderSet* renderSet, const ZDataToken& token, bool recoverable) override;
    void DataSetUndeleted(ZRenderSet* renderSet, const ZDataToken& token) override;
    void RescaleAfterRunsChanged();
    void SetSelectedDependentAxis(ZLinearAxis* axis) override { mSelectedDependentAxis = axis; }
    ZLinearAxis* GetSelectedDependentAxis() const { return mSelectedDependentAxis; }
    ZDataToken GetIndependentToken() const override;
    ZLinearAxis* GetIndependentAxis() const override { return mIndependentAxis; }
    ZDataArea* GetDataArea() const override;
    ZDataRenderBasicProperties* GetBasicProperties() const override;
    // Places the legend and the read-outs of the data area together.
    ZReadoutArranger& GetReadoutArranger() { return mReadoutArranger; }

    // IDataAreaOwner
    int AxisInteractionMode() const override { return GetAxisInteractionMode(); }
    ZLinearAxis* ReferenceDependentAxis() const override;
    int InteractionState() const override;
    bool WantsDataAreaFrame() const override { return false; }
    void BeginDataAreaTranslation(QGraphicsSceneMouseEvent* event) override;
    bool TranslateDataArea(double pixels, bool horizontal) override;
    void EndDataAreaTranslation() override;
    void DataAreaTranslationCancelled() override;
    // Whether the drag under way has moved an axis yet.
    bool IsDataAreaTranslated() const { return mDataAreaTranslated; }
    void PushDataAreaCommand(QUndoCommand* command) override;
    void DataAreaFocusIn() override;
    void DataAreaFocusOut() override;
    // Not while the display holds the pointer; else with the focus or as the display's current plot area.
    bool IsDataAreaActive() const override;
    bool IsDataAreaFocusFrameEnabled() const override { return mShowFocusFrame; }

    // ILinearAxisOwner
    bool GetPlotAreaFlag31() const override { return mAxisAutoScrollEnabled; }
    int GetInteractionState() const override { return GetAxisInteractionMode(); }
    bool AllowsMeasurementSelector() const override { return true; }
    bool AskRenderSet(ZLinearAxis* axis) override { return IsVerticalAxis(axis); }
    // The independent axis's measurement requests; a dependent axis speaks to its render set instead.
    void RequestMeasurementChange(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken) override;
    void ReplaceMeasurement(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken) override;
    // A new dependent axis at the default side; the axis deleted with its render set. Undoable.
    void AddAxis() override;
    void RemoveAxis(ZLinearAxis* axis) override;
    // Passed to the owner: a plot area more or this one less, and the shared time base.
    void AddPlotArea(ZLinearAxis* axis) override;
    void RemovePlotArea(ZLinearAxis* axis) override;
    double GetTimeAxisOffset() const override;
    bool UsesSharedTimeBase() const override;
    // The independent axis's unit request, as one undo step.
    void RequestUnitChange(ZLinearAxis* axis, int unit) override;
    // Whether the axis stands upright (a dependent axis).
    static bool IsVerticalAxis(const ZLinearAxis* axis);
    // Every button and a new axis are allowed; removing asks whether another dependent axis stays.
    bool CanAddAxis() const override { return true; }
    bool CanRemoveAxis(ZLinearAxis*) const override { return CanDeleteAxis(); }
    bool ShowsIndependentAxisButtons() const override { return true; }
    bool ShowsDependentAxisButtons() const override { return true; }
    bool CanAddPlotArea() const override { return true; }
    int GetInstanceIdentifier() const override { return mInstanceNumber; }
    void CollectDataSourceIds(QSet<QUuid>& ids) const override { CollectIndependentSourceIds(ids); }
    // Adds the EUID of the independent measurement's data source.
    void CollectIndependentSourceIds(QSet<QUuid>& ids) const;

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisDivisionsChanged(ZLinearAxis* axis) override;
    void AxisFocusChanged(ZLinearAxis* axis, bool hasFocus) override;
    void AxisHoverChanged(ZLinearAxis* axis, bool hovered) override;
    void AxisDestroyed(ZLinearAxis* axis) override;

    // IInterdependentSizeObjectContainer: laid out here, or the owner asked to.
    bool HorizontalAxisThicknessChanged(ZLinearAxis* axis, int difference = 0) override;
    bool VerticalAxisThicknessChanged(ZLinearAxis* axis) override;

    // IFloatingButtonOwner
    // The framework pane offers no buttons of its own; the product pane does.
    void CreateFloatingButtons(ZFloatingButtonContainer*) override { }
    void OnFloatingButtonsRemoved() override { }
    ZFloatingButtonContainer* GetFloatingButtons() const { return mFloatingButtons; }
    // What the render sets' renderer aggregators answer to; null in the reduced form.
    ZRenderSetAggregator* GetRenderSetAggregator() const { return mRenderSetAggregator; }
    // The owner's selection tools over the axis; none without owner or axis.
    QList<ZGraphSelectionTool*> GetSelectionToolsFor(ZLinearAxis* axis) const;
    // The owner's selection tools that select over the renderer's dependent axis.
    virtual QVector<ZGraphSelectionTool*> GetSelectionToolsFor(ZTwoDimensionDataRender* renderer) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    struct Reduced
    {
    };
    // Without aggregator, independent axis and first layout: the subclass brings its own.
    ZPlotArea(QGraphicsItem* parentDisplayItem, IPlotAreaOwner* owner, Reduced);

    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void moveEvent(QGraphicsSceneMoveEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Lays out itself, or asks the owner to.
    void LayOutOrAskOwner();
    void AdoptIndependentAxis(ZLinearAxis* axis);

    ZTwoDimensionDataRender* mHoverMarker = nullptr;
    bool mFirstShowPending = true;
    bool mShowFocusFrame = true;
    ZCheckListWithStateType mCurveFitSelections;
    ZDataArea mDataArea;
    ZReadoutArranger mReadoutArranger { *this };
    QList<ZLinearAxis*> mLeftAxes;
    QList<ZLinearAxis*> mRightAxes;
    QList<ZRenderSet*> mRenderSets;
    IPlotAreaOwner* mOwner;
    ZLinearAxis* mSelectedDependentAxis = nullptr;
    QPointF mLastHoverPosition { -1, -1 };
    ZData::ZFindNearestPointEventArgs mLastNearestPoint;
    int mLastHoverModifiers = 0;
    int mHoverMoveThreshold = 5;
    // Collects the render sets' answers; owned, none in the reduced form.
    ZRenderSetAggregator* mRenderSetAggregator = nullptr;
    ZFloatingButtonContainer* mFloatingButtons = nullptr;
    ZLinearAxis* mIndependentAxis = nullptr;
    ZLinearAxis* mPrimaryDependentAxis = nullptr;
    QString mIndependentSourceName;
    ZDataToken mIndependentToken;
    bool mHovered = false;
    int mInstanceNumber;
    int mAxisSynchronizationMode = 0;
    bool mOriginLockedForMultiAxis = false;
    bool mScalesLockedForMultiAxis = false;
    int mOuterMargin = 5;
    int mAxisSpacing = 1;
    int mAxisGap = 2;
    int mAxisPadding = 3;

private:
    template <typename Setter> void SetOnAxes(int choice, Setter setter);
    template <typename Value, typename Getter> Value GetFromAxis(int choice, Getter getter) const;

    void ForgetAxis(ZLinearAxis* axis);
    void BeginDropSearch(QPointF& position);
    void AddDropCandidate(int role, int index, const QRectF& area, int action);
    // The strip of the drop width centred on an axis's edge.
    QRectF VerticalDropStrip(double x, const QRectF& span) const;
    ZPlotAreaDropTarget PickNearestDropTarget(const QPointF& position);
    // Grid-aligned scaling of data all on one side of zero: the first major division every axis takes
    // in units of its major size.
    void AlignGridsOfDependentAxes(bool negative);
    void PaintDropFeedback(QPainter* painter);

    int mIndependentUnit = 0;
    int mHoverSearchCount = 0;
    bool mLayingOut = false;
    bool mDataAreaTranslated = false;
    // A new scaling after a run's deletion or restoration is on its way.
    bool mRunsRescalePending = false;
    bool mDestroying = false;
    bool mDropHighlightActive = false;
    bool mDragHighlight = false;
    bool mShowDropTargets = true;
    ZPlotAreaDropTarget mDropTarget;
    QVector<ZPlotAreaDropTarget> mDropCandidates;
    double mDropReachSquared = 2500.0;
    int mDropStripHalfWidth = 5;
    int mDropAxisInset = 15;
    bool mToolMode = true;
    bool mCurrentPage = false;
    bool mEdgeFlags[4] = { true, true, true, true };

    static int sInstanceCounter;
};
