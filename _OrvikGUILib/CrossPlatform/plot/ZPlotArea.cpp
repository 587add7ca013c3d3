/*
 * Keeps the axes, render sets and data area of one plot in step: it lays them out together, passes
 * ranges, units, fonts and measurements between them, and turns pointer, wheel and drag input into
 * searches, zooms and undo steps. Layout runs either here or at the owner's request, depending on
 * mLaysOutItself, and a flag keeps it from nesting. A hover move asks the render set aggregator
 * for the nearest point; the answer comes back through NearestPointFound, which moves the single
 * hover marker. A drag runs Begin, Translate and End in that order, and End decides whether the
 * axes commit or discard their undo state. Most calls to the owner allow for its absence and then
 * fall back to a neutral value.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorUser.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZManagedDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoIndependentMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaUnitOfMeasureChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZUndoPlotAreaMouseWheelZoom.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZPlotAreaLayout.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QPen>
#include <QtDebug>

#include <algorithm>
#include <cmath>

// Post-increment hands the first plot area the number 0 and the next one 1, so the object names
// and log lines tell instances apart.
int ZPlotArea::sInstanceCounter = 0;

// Builds only what needs no axis: the data area, the name and the floating buttons. The render set
// aggregator and the independent axis stay unset, which is why the methods below test both before
// use.
ZPlotArea::ZPlotArea(QGraphicsItem* parentDisplayItem, IPlotAreaOwner* owner, Reduced)
    : QGraphicsWidget(parentDisplayItem)
    , mDataArea(this, this)
    , mOwner(owner)
    , mIndependentSourceName(QStringLiteral("Uninitialized Independent Source"))
    , mInstanceNumber(sInstanceCounter++)
{
    setObjectName(QStringLiteral("ZPlotArea%1").arg(mInstanceNumber));
    setAcceptHoverEvents(true);
    mFloatingButtons = new ZFloatingButtonContainer(this);
}

// Runs the reduced constructor first, then adds the aggregator and the independent axis. Calls
// made in here run this class's versions, even where a derived class overrides them.
ZPlotArea::ZPlotArea(QGraphicsItem* parentDisplayItem, IPlotAreaOwner* owner)
    : ZPlotArea(parentDisplayItem, owner, Reduced {})
{
    mRenderSetAggregator = new ZRenderSetAggregator(this);
    ZLinearAxis* axis = CreateLinearAxis(true);
    axis->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    AdoptIndependentAxis(axis);
    LayOutOrAskOwner();
}

ZPlotArea::~ZPlotArea()
{
    // Set before anything is deleted: LayOut, ForgetAxis, NearestPointFound and RangesCollected
    // test it, so calls that come back from dying parts start no layout and reach no owner.
    mDestroying = true;
    if (mOwner)
        mOwner->PlotAreaDestroyed(this);
    // The member is null before the delete runs, so code reached from the container's destructor
    // finds no buttons rather than half-destroyed ones.
    delete std::exchange(mFloatingButtons, nullptr);
    mHoverMarker = nullptr;
    // Deleted while still attached: a render set tells its own template properties from the plot
    // area's by asking it.
    while (!mRenderSets.isEmpty())
        delete mRenderSets.takeFirst();
    // Renderers an undo step holds are still drawn here: they go before the axes they are customers
    // of, telling the step that holds them.
    const QList<QGraphicsItem*> drawn = mDataArea.childItems();
    // The child list is a copy, so deleting a renderer, which takes it out of the data area's
    // children, does not disturb the loop. Children that are not renderers are left alone.
    for (QGraphicsItem* item : drawn) {
        if (auto* renderer = dynamic_cast<ZTwoDimensionDataRender*>(item))
            delete renderer;
    }
    // Goes after the render sets, which were handed this pointer when CreateRenderSet made them.
    delete std::exchange(mRenderSetAggregator, nullptr);
    // The data area lets go of the axis and the axis loses its owner before it is deleted, so
    // neither side keeps a pointer to the other.
    if (ZLinearAxis* independent = std::exchange(mIndependentAxis, nullptr)) {
        mDataArea.SetHorizontalAxis(nullptr);
        independent->SetOwner(nullptr);
        delete independent;
    }
    mPrimaryDependentAxis = nullptr;
    mSelectedDependentAxis = nullptr;
    mDataArea.SetVerticalAxis(nullptr);
    // The members are emptied into local lists first. An axis reporting its destruction ends in
    // ForgetAxis, which removes it from the members; that must not change the lists being walked
    // here.
    const QList<ZLinearAxis*> left = std::exchange(mLeftAxes, {});
    const QList<ZLinearAxis*> right = std::exchange(mRightAxes, {});
    // Two passes on purpose: customers are cleared on all axes of both sides before the first axis
    // is deleted.
    for (const QList<ZLinearAxis*>* list : { &left, &right }) {
        for (ZLinearAxis* axis : *list)
            axis->ClearCustomers();
    }
    for (const QList<ZLinearAxis*>* list : { &left, &right })
        qDeleteAll(*list);
}

void ZPlotArea::RelayTokenRequest(QGraphicsItem*, int code, const ZDataToken& token)
{
    if (mOwner)
        mOwner->RelayTokenRequest(this, code, token);
}

int ZPlotArea::CurveFitMenuIndexToType(int menuIndex)
{
    return mOwner ? mOwner->CurveFitMenuIndexToType(menuIndex) : 0;
}

// Returns the number of render sets told, not of renderers. EndRendererBatch walks the list again,
// so the sets must stay the same between the two calls for each begin to get its end.
int ZPlotArea::BeginRendererBatch()
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->BeginRendererBatch();
    return mRenderSets.size();
}

int ZPlotArea::EndRendererBatch()
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->EndRendererBatch();
    return mRenderSets.size();
}

// The new set is not yet in mRenderSets: the caller passes it to AddRenderSet, and until then
// neither layout, font changes nor the destructor's loop reach it.
ZRenderSet* ZPlotArea::CreateRenderSet()
{
    auto* renderSet = new ZRenderSet(this, mRenderSetAggregator);
    // Asked for nearest points and ranges only once it is added and shown here.
    renderSet->SetRenderSetAggregator(nullptr);
    renderSet->SetFont(ZPlotAreaAppearanceControl::mFont);
    return renderSet;
}

// Only makes the axis and lets it speak; the caller has to attach it, as the constructor does
// through AdoptIndependentAxis.
ZLinearAxis* ZPlotArea::CreateLinearAxis(bool isIndependent)
{
    auto* axis = new ZLinearAxis(this, this, this, isIndependent, true);
    // The product axis makes its measurement selector here; without one the axis speaks at once.
    axis->GetDataSelector();
    axis->SetNotificationsSuspended(false);
    return axis;
}

QString ZPlotArea::GetChangeIndependentQuickCalcText() const
{
    return QStringLiteral("ZRS Change Independent QuickCalc from '%1' to '%2'");
}

QString ZPlotArea::GetAddQuickCalcText() const
{
    return QStringLiteral("ZRS Add '%1' QuickCalc:'%2'");
}

QString ZPlotArea::GetRemoveQuickCalcText() const
{
    return QStringLiteral("ZRS Remove '%1' QuickCalc:'%2'");
}

double ZPlotArea::GetIndependentAxisThickness() const
{
    return mIndependentAxis ? mIndependentAxis->GetRequiredThickness() : 0.0;
}

namespace {

// Keeps the order of the axes: entry i is the thickness of axis i, and PositionAxes relies on that
// when it reads the rectangles back by index.
QVector<double> Thicknesses(const QList<ZLinearAxis*>& axes)
{
    QVector<double> thicknesses;
    thicknesses.reserve(axes.size());
    for (ZLinearAxis* axis : axes)
        thicknesses.append(axis->GetRequiredThickness());
    return thicknesses;
}

// The sum is cut to a whole number, not rounded: from (0, 0) to (1.6, 1.7) it is 3.3 and gives 3,
// so with a threshold of 3 that still counts as no move.
int ManhattanLength(const QPointF& a, const QPointF& b)
{
    return int(std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()));
}

} // namespace

int ZPlotArea::GetLeftAxesWidth() const
{
    return ZPlotAreaLayout::SideWidth(Thicknesses(mLeftAxes), mAxisSpacing, mAxisGap, mAxisPadding);
}

int ZPlotArea::GetRightAxesWidth() const
{
    return ZPlotAreaLayout::SideWidth(Thicknesses(mRightAxes), mAxisSpacing, mAxisGap, mAxisPadding);
}

// Does nothing here. NearestPointFound calls it last, when the marker and the cursor already show
// the result.
void ZPlotArea::NearestPointHandled(
    int, ZTwoDimensionDataRender*, const ZData::ZFindNearestPointEventArgs&, int)
{
}

// Null and a set already listed are ignored, so no set is drawn or deleted twice. Once listed, the
// set belongs to the plot area, whose destructor deletes it.
void ZPlotArea::AddRenderSet(ZRenderSet* renderSet)
{
    if (!renderSet || mRenderSets.contains(renderSet))
        return;
    renderSet->SetPlotArea(this);
    mRenderSets.append(renderSet);
    renderSet->UpdateRendererGeometry();
}

// Takes the set off the list without deleting it, so it is the caller's again. False means null or
// a set that was not listed here, and nothing has changed.
bool ZPlotArea::RemoveRenderSet(ZRenderSet* renderSet)
{
    if (!renderSet || !mRenderSets.removeOne(renderSet))
        return false;
    // Out of the hover search too; adding it again brings it back.
    renderSet->SetRenderSetAggregator(nullptr);
    // The caller may delete the set next, along with its renderers; a marker still pointing at one
    // of them would dangle at the next hover or press.
    if (mHoverMarker && renderSet->GetRenderers().contains(mHoverMarker))
        mHoverMarker = nullptr;
    return true;
}

// Carries one axis's change to the dependent axes on both sides, leaving out the axis it came
// from. A null axis only repaints the data area.
void ZPlotArea::AxisRangeChangedByUserOn(ZLinearAxis* axis)
{
    if (axis) {
        for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
            for (ZLinearAxis* other : *list) {
                if (other != axis)
                    other->SynchronizeWithKeepingLabels(ZLinearAxis::RangeChanged, axis);
            }
        }
    }
    mDataArea.update();
}

// Places the axes around a data rectangle that is already decided, and the render sets after them.
// The rectangle is turned back into insets so that the same layout computation yields the axes'
// places.
void ZPlotArea::PositionAxes(const QRectF& dataRect)
{
    ZPlotAreaLayout::Input input;
    input.mBounds = rect();
    input.mLeftThicknesses = Thicknesses(mLeftAxes);
    input.mRightThicknesses = Thicknesses(mRightAxes);
    input.mHasIndependentAxis = mIndependentAxis != nullptr;
    input.mShowIndependentAxis = mShowIndependentAxis;
    input.mIndependentThickness = GetIndependentAxisThickness();
    input.mOuterMargin = mOuterMargin;
    input.mAxisSpacing = mAxisSpacing;
    input.mAxisGap = mAxisGap;
    input.mAxisPadding = mAxisPadding;
    // The axes hang off the data rectangle given, which the owner's insets may have moved.
    input.mUseInsets = true;
    // With bounds from 0 to 800 and a data rectangle from 60 to 760, the left inset is 60 and the
    // right one 800 - 760 = 40.
    input.mLeftInset = dataRect.left() - rect().left();
    input.mRightInset = rect().right() - dataRect.right();
    const ZPlotAreaLayout::Result result = ZPlotAreaLayout::Compute(input);

    for (int index = 0; index < mLeftAxes.size(); ++index) {
        mLeftAxes[index]->setGeometry(result.mLeftAxes[index]);
        mLeftAxes[index]->UpdateScaleValueLayout();
    }
    for (int index = 0; index < mRightAxes.size(); ++index) {
        mRightAxes[index]->setGeometry(result.mRightAxes[index]);
        mRightAxes[index]->UpdateScaleValueLayout();
    }
    if (mIndependentAxis && mShowIndependentAxis)
        mIndependentAxis->setGeometry(result.mIndependentAxis);
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->UpdateRendererGeometry();
}

void ZPlotArea::LayOut()
{
    // A thickness change reported while the axes are being placed leads back here; the flag makes
    // that call a no-op instead of an endless recursion.
    if (mLayingOut || mDestroying)
        return;
    mLayingOut = true;
    ZPlotAreaLayout::Input input;
    input.mBounds = rect();
    input.mLeftThicknesses = Thicknesses(mLeftAxes);
    input.mRightThicknesses = Thicknesses(mRightAxes);
    input.mHasIndependentAxis = mIndependentAxis != nullptr;
    input.mShowIndependentAxis = mShowIndependentAxis;
    input.mIndependentThickness = GetIndependentAxisThickness();
    input.mOuterMargin = mOuterMargin;
    input.mAxisSpacing = mAxisSpacing;
    input.mAxisGap = mAxisGap;
    input.mAxisPadding = mAxisPadding;
    // Only a plot area laid out by its owner asks for insets; one that lays itself out works from
    // its own axis thicknesses.
    if (!mLaysOutItself && mOwner) {
        input.mUseInsets = true;
        mOwner->GetDataAreaInsets(input.mLeftInset, input.mRightInset);
    }
    const QRectF dataRect = ZPlotAreaLayout::Compute(input).mDataArea;
    // The data area gets its rectangle before PositionAxes, which ends by updating the render
    // sets' geometry and would otherwise do so over the old area.
    mDataArea.setGeometry(dataRect);
    PositionAxes(dataRect);
    AxesLaidOut();
    mLayingOut = false;
}

// With an owner in charge nothing moves yet: the owner is only told and has to start the layout
// itself. With neither, the call does nothing.
void ZPlotArea::LayOutOrAskOwner()
{
    if (mLaysOutItself)
        LayOut();
    else if (mOwner)
        mOwner->PlotAreaLayoutChanged(this);
}

// An axis held before is neither deleted nor released from its customer here, so the caller has to
// deal with it first. Null just detaches the data area.
void ZPlotArea::AdoptIndependentAxis(ZLinearAxis* axis)
{
    mIndependentAxis = axis;
    mDataArea.SetHorizontalAxis(axis);
    if (axis) {
        axis->AddCustomer(this);
        axis->setVisible(mShowIndependentAxis);
    }
}

bool ZPlotArea::IsDataAreaActive() const
{
    if (mOwner && mOwner->GetMouseMode() != 0)
        return false;
    return PlotAreaHasFocus() || (mOwner && mOwner->IsPlotAreaActive(this));
}

bool ZPlotArea::UsesFixedIndependentRange() const
{
    return mOwner && mOwner->UsesFixedIndependentRange();
}

bool ZPlotArea::IsSimplifiedMode() const
{
    return mOwner && mOwner->IsSimplifiedMode();
}

// Translates the owner's mouse mode into the axes' own codes. Modes 1 and 3 share code 1, 4 to 7
// become 2 to 5, and the rest, mode 2 included, give 0. The wheel zooms only at 0, so it still
// works in mode 2.
int ZPlotArea::GetAxisInteractionMode() const
{
    switch (mOwner ? mOwner->GetMouseMode() : 0) {
    case 1:
    case 3:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    default:
        return 0;
    }
}

// Focus counts only in mouse mode 0, and focus on a dependent axis counts as the plot area's own.
bool ZPlotArea::PlotAreaHasFocus() const
{
    if (mOwner && mOwner->GetMouseMode() != 0)
        return false;
    return hasFocus() || AnyDependentAxisHasFocus();
}

// Each axis captures its state before it moves, so a later commit has the range from before the
// move to go back to. Locked axes are skipped, and the result tells whether anything moved.
bool ZPlotArea::TranslateAxesByPixels(double pixels, bool horizontal)
{
    if (horizontal) {
        if (!mIndependentAxis || mIndependentAxis->IsTranslationLocked())
            return false;
        mIndependentAxis->CaptureUndoableChange();
        return mIndependentAxis->TranslateByPixels(pixels, true);
    }
    bool moved = false;
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list) {
            if (axis->IsTranslationLocked())
                continue;
            axis->CaptureUndoableChange();
            // The call stands before the "||": with moved on the left, the first axis that moved
            // would stop the remaining ones from being translated.
            moved = axis->TranslateByPixels(pixels, true) || moved;
        }
    }
    return moved;
}

bool ZPlotArea::SearchNearestToHover(const QPointF& scenePosition, int modifiers)
{
    // The last position is replaced only when a search starts, so slow movement adds up. With a
    // threshold of 3 and steps of 2 pixels, the first step is skipped and the second, now 4 away,
    // searches.
    if (ManhattanLength(scenePosition, mLastHoverPosition) <= mHoverMoveThreshold)
        return false;
    mLastHoverPosition = scenePosition;
    mLastHoverModifiers = modifiers;
    ++mHoverSearchCount;
    if (mRenderSetAggregator) {
        // A hover event of its own carries just the position and the modifiers, so callers need
        // not have one. It lives on the stack and is gone when this call ends; a search must not
        // hold on to it.
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
        event.setScenePos(scenePosition);
        event.setModifiers(Qt::KeyboardModifiers(modifiers));
        mRenderSetAggregator->BeginFindNearestToHover(&event, this);
    }
    // True means the pointer moved far enough, even when there is no aggregator to search with.
    return true;
}

// Clears the pointer without touching the renderer, so it also suits a renderer on its way out. A
// different renderer leaves the marker as it is.
void ZPlotArea::ForgetHoverMarker(const ZTwoDimensionDataRender* renderer)
{
    if (renderer && mHoverMarker == renderer)
        mHoverMarker = nullptr;
}

void ZPlotArea::NearestPointFound(ZRenderSetAggregator*, ZTwoDimensionDataRender* item,
    const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    if (!mDestroying)
        NearestPointFound(item, point, distance);
}

// The collected ranges themselves are not used here; the owner is only told that a complete
// collection with reason 1 has finished.
void ZPlotArea::RangesCollected(ZRenderSetAggregator*, const QList<ZPhysicalQuantity>&,
    const QList<ZPhysicalQuantity>&, bool complete, int reason)
{
    if (complete && reason == 1 && mOwner && !mDestroying)
        mOwner->DataRangesCollected(true);
}

// Moves the hover marker to the renderer found. Positions come from the last search, not from the
// current pointer, so the hit test matches the question that was asked.
void ZPlotArea::NearestPointFound(
    ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    if (!item)
        return;
    // The former marker is switched off before the new one is taken, so two renderers never show
    // one at once.
    if (mHoverMarker && mHoverMarker != item)
        mHoverMarker->SetHoverMarker(0, mHoverMarker->mapFromScene(mLastHoverPosition));
    mHoverMarker = item;
    // The renderer decides whether the pointer touches the found point; Alt widens its test to the
    // segments beside the point.
    const bool wide = (mLastHoverModifiers & Qt::AltModifier) != 0;
    const int state = item->HitTestHover(point.mRow, mLastHoverPosition, wide);
    const QPointF position = item->mapFromScene(mLastHoverPosition);
    if (state == 1) {
        // The point is remembered only when the pointer touches it. States other than 0 and 1
        // leave the cursor as it was.
        mLastNearestPoint = point;
        setCursor(Qt::PointingHandCursor);
    } else if (state == 0) {
        setCursor(Qt::OpenHandCursor);
    }
    // State 1 is always shown, other states only while Alt was held: state 2 reaches the renderer
    // as 2 with Alt and as 0 without. NearestPointHandled gets the unfiltered state either way.
    item->SetHoverMarker(state == 1 || wide ? state : 0, position);
    NearestPointHandled(state, item, point, distance);
}

// The render sets are told even when the unit is the same; only the range conversion is skipped
// then, since converting it would change nothing.
void ZPlotArea::ApplyIndependentUnit(int unit)
{
    const int previous = std::exchange(mIndependentUnit, unit);
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetIndependentUnitType(unit);
    if (!mIndependentAxis || previous == unit)
        return;
    // The range keeps showing the same stretch of data in the new unit; codes that do not convert
    // into each other leave it alone.
    ZUnitConversion conversion;
    // The source unit has to be set before the target, because setting the target reports whether
    // the pair converts. By this point the plot area already has the new unit; a pair that does
    // not convert leaves only the range untouched.
    conversion.SetSourceUnit(previous);
    if (conversion.SetTargetUnit(unit) != ZUnitConversion::Ready)
        return;
    // Both ends are converted, so a range of 0 to 120 seconds becomes 0 to 2 minutes and shows the
    // same data.
    ZDataValue minimum = ZDataValue::MakeSet(mIndependentAxis->GetMinimum());
    ZDataValue maximum = ZDataValue::MakeSet(mIndependentAxis->GetMaximum());
    conversion.Convert(minimum);
    conversion.Convert(maximum);
    mIndependentAxis->SetRange(minimum.GetValue(), maximum.GetValue());
}

// Nothing changes here directly: the request becomes an undo command that knows this plot area,
// the unit and its name.
void ZPlotArea::UserRequestUnitChange(int unit, const QString& unitName)
{
    ZUndoStack::PushOrRun(new ZRedoUndoPlotAreaUnitOfMeasureChange(this, unit, unitName));
}

// Only a horizontal axis is accepted. The render sets' changes and the plot area's own are
// bracketed in one macro, so that a single undo takes back all of them.
void ZPlotArea::UserRequestMeasurementChange(
    ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    if (!axis || !axis->IsHorizontal())
        return;
    // There may be no stack. The macro calls are then left out, while the changes themselves are
    // still requested.
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack) {
        // The text is built before the change runs, so mIndependentSourceName still holds the old
        // name. Both names go into one arg() call: a "%2" inside the first name is then not
        // mistaken for a placeholder.
        stack->BeginMacro(
            ChangeIndependentAxisText().arg(mIndependentSourceName, ZRenderSet::GetDataSourceName(newToken)));
    }
    // The runs are drawn over the new measurement too, not only the axis labelled with it.
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->RequestIndependentMeasurementChange(newToken, oldToken);
    ZUndoStack::PushOn(stack, new ZRedoUndoIndependentMeasurementChange(this, newToken, oldToken));
    if (stack)
        stack->EndMacro();
}

void ZPlotArea::RequestMeasurementChange(
    ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    UserRequestMeasurementChange(axis, newToken, oldToken);
}

void ZPlotArea::ReplaceMeasurement(ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    UserRequestMeasurementChange(axis, newToken, oldToken);
}

void ZPlotArea::AddAxis()
{
    CreateDependentAxisWithDataAtDefaultSide();
}

void ZPlotArea::RemoveAxis(ZLinearAxis* axis)
{
    if (!DeleteDependentAxis(axis))
        qDebug() << "ZPlotArea: axis not removed from plot area" << mInstanceNumber
                 << "(the last one or a stranger)";
}

// Takes 1 for the first left axis and 0 for the independent one; other numbers, or an axis that is
// not there, end in the warning.
void ZPlotArea::ReplaceAxisMeasurement(int which, const ZDataToken& token)
{
    ZLinearAxis* axis = which == 1 ? GetAxis(LeftAxis, 0) : which == 0 ? mIndependentAxis : nullptr;
    if (!axis) {
        qWarning() << "ZPlotArea: no axis" << which << "to replace the measurement of in plot area"
                   << mInstanceNumber;
        return;
    }
    axis->RequestMeasurementChange(token);
    // Runs after the measurement change, so the fixed range of 0 to 2.5 replaces whatever range
    // that change left on the independent axis.
    if (mOwner && mOwner->UsesFixedIndependentRange() && mIndependentAxis) {
        mIndependentAxis->SetRange(0.0, 2.5);
        ApplyFixedRangeRenderPreset();
    }
}

void ZPlotArea::SetShowIndependentAxis(bool show)
{
    if (show == mShowIndependentAxis)
        return;
    mShowIndependentAxis = show;
    if (mIndependentAxis)
        mIndependentAxis->setVisible(show);
    // The layout depends on whether this axis is shown, so hiding it has to hand its room back to
    // the data area.
    LayOutOrAskOwner();
}

void ZPlotArea::SetFont(const QFont& font)
{
    // The class inherits an mFont from two bases, hence the qualified name. This one is the
    // master; FontChanged copies it to the other.
    ZPlotAreaAppearanceControl::mFont = font;
    FontChanged();
}

void ZPlotArea::FontChanged()
{
    const QFont& font = ZPlotAreaAppearanceControl::mFont;
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->SetScaleValueFont(font);
    }
    if (mIndependentAxis)
        mIndependentAxis->SetScaleValueFont(font);
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetFont(font);
    // Keeps the copy that is read through GetBasicProperties equal to the plot area's font.
    ZDataRenderBasicProperties::mFont = font;
}

void ZPlotArea::PassPointToRenderers(const QPointF& point)
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->PassPointToRenderers(point);
}

double ZPlotArea::RelayRenderSetQuery(const ZDataToken& token)
{
    return mOwner ? mOwner->RenderSetQuery(token) : 0.0;
}

ZDataToken ZPlotArea::GetIndependentToken() const
{
    return mIndependentToken;
}

// Updates token, name and bundle before telling the owner, so an owner that asks back sees the new
// measurement everywhere.
void ZPlotArea::SetIndependentMeasurement(const ZDataToken& token)
{
    mIndependentToken = token;
    mIndependentSourceName = ZRenderSet::GetDataSourceName(token);
    if (ZData::IDataBundle* bundle = mIndependentAxis ? mIndependentAxis->GetBundle() : nullptr) {
        // A bundle that already has this token is left alone, which spares it a change of input
        // that changes nothing.
        if (!(bundle->GetInputToken(0) == token))
            bundle->SetInput(0, token);
    }
    if (mOwner)
        mOwner->IndependentMeasurementChanged(this, token);
}

ZDataArea* ZPlotArea::GetDataArea() const
{
    return const_cast<ZDataArea*>(&mDataArea);
}

ZDataRenderBasicProperties* ZPlotArea::GetBasicProperties() const
{
    return const_cast<ZPlotArea*>(this);
}

// Looks at the left side only: with dependent axes just on the right, the answer is null.
ZLinearAxis* ZPlotArea::ReferenceDependentAxis() const
{
    return mLeftAxes.isEmpty() ? nullptr : mLeftAxes.first();
}

int ZPlotArea::InteractionState() const
{
    return mOwner ? mOwner->GetMouseMode() : 0;
}

// Starts a drag: resets the moved flag, settles what the press means for the hover marker, then
// has the axes open an undoable change. EndDataAreaTranslation later commits or discards those.
void ZPlotArea::BeginDataAreaTranslation(QGraphicsSceneMouseEvent* event)
{
    // A stand-alone plot area leaves presses to its data area.
    if (mLaysOutItself)
        return;
    mDataAreaTranslated = false;
    if (mFloatingButtons)
        mFloatingButtons->Clear();
    if (mHoverMarker && mHoverMarker->GetHoverState() != 0) {
        ZTwoDimensionDataRender* marker = mHoverMarker;
        if (marker->GetBasicProperties().mActive) {
            // Without an event the press counts as lying at the last hover position; the distance
            // is then 0 and the marker stays.
            const QPointF press = event ? event->scenePos() : mLastHoverPosition;
            if (marker->GetHoverState() == 1
                && ManhattanLength(press, mLastHoverPosition) > mHoverMoveThreshold) {
                qDebug() << "clicked away from data point";
                marker->SetHoverMarker(0, marker->mapFromScene(mLastHoverPosition));
            }
            mDataArea.update();
        } else if (ITwoDimensionDataRendererOwner* owner = marker->GetOwner()) {
            // A press on a point of a renderer that is not active selects that renderer, with
            // Control and Shift passed on for the owner to interpret.
            const Qt::KeyboardModifiers keys = event ? event->modifiers() : Qt::NoModifier;
            owner->OnRendererSelected(
                marker, true, keys.testFlag(Qt::ControlModifier), keys.testFlag(Qt::ShiftModifier));
        }
    }
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->BeginUndoableChange();
    }
    if (mIndependentAxis)
        mIndependentAxis->BeginUndoableChange();
}

bool ZPlotArea::TranslateDataArea(double pixels, bool horizontal)
{
    const bool moved = TranslateAxesByPixels(pixels, horizontal);
    // A drag arrives as many small calls. Once one of them moved an axis the flag stays set, even
    // if later ones hit a locked axis or move nothing.
    mDataAreaTranslated = mDataAreaTranslated || moved;
    return moved;
}

void ZPlotArea::EndDataAreaTranslation()
{
    // The axes a drag moved are undone together; a press that moved nothing leaves no undo step.
    const bool moved = std::exchange(mDataAreaTranslated, false);
    ZUndoStack* stack = moved ? ZUndoStack::Instance() : nullptr;
    if (stack)
        stack->BeginMacro(DataAreaTranslateText());
    // The joined list is a temporary and may end in a null entry when there is no independent
    // axis, hence the test of each one. Commits also run without a stack; only the grouping is
    // missing then.
    for (ZLinearAxis* axis : mLeftAxes + mRightAxes + QList<ZLinearAxis*> { mIndependentAxis }) {
        if (axis && moved)
            axis->CommitUndoableChange();
        else if (axis)
            axis->DiscardUndoableChange();
    }
    if (stack)
        stack->EndMacro();
}

void ZPlotArea::PushDataAreaCommand(QUndoCommand* command)
{
    if (command)
        ZUndoStack::PushOrRun(command);
}

void ZPlotArea::DataAreaTranslationCancelled()
{
    // With the flag down, an EndDataAreaTranslation that still follows finds nothing moved, so it
    // discards and opens no macro.
    mDataAreaTranslated = false;
    qDebug() << "ZPlotArea::DataAreaTranslationCancelled: calling FadeInVisualControlElements()";
    if (mFloatingButtons)
        mFloatingButtons->ShowButtons();
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->DiscardUndoableChange();
    }
}

void ZPlotArea::DataAreaFocusIn()
{
    if (mOwner)
        mOwner->PlotAreaFocusChanged(this, true);
    update();
}

void ZPlotArea::DataAreaFocusOut()
{
    if (mOwner)
        mOwner->PlotAreaFocusChanged(this, false);
    update();
}

void ZPlotArea::AxisRangeChanged(ZLinearAxis*)
{
    // A program's range on one axis stays its own: the others follow the user's (AxisRangeChangedByUser).
    // Restoring a range (undo, redo) is such a change too, so undone fits do not drag the other axes.
    mDataArea.update();
    update();
}

void ZPlotArea::AxisDivisionsChanged(ZLinearAxis*)
{
    // The grid lines follow the divisions.
    mDataArea.update();
}

void ZPlotArea::AxisFocusChanged(ZLinearAxis*, bool)
{
    update();
}

void ZPlotArea::AxisHoverChanged(ZLinearAxis*, bool)
{
    // In mouse mode 0 paint() draws nothing, so a repaint would be wasted.
    if (mOwner && mOwner->GetMouseMode() != 0)
        update();
}

void ZPlotArea::AxisRangeChangedByUser(ZLinearAxis* axis)
{
    // A dependent axis the user moved takes the others along.
    if (axis && (mLeftAxes.contains(axis) || mRightAxes.contains(axis)))
        AxisRangeChangedByUserOn(axis);
    update();
}

void ZPlotArea::AxisDestroyed(ZLinearAxis* axis)
{
    ForgetAxis(axis);
}

// Drops every pointer held to the axis. The axis may already be in its destructor, so it is only
// compared here and never called.
void ZPlotArea::ForgetAxis(ZLinearAxis* axis)
{
    if (axis == mIndependentAxis) {
        mIndependentAxis = nullptr;
        mDataArea.SetHorizontalAxis(nullptr);
    }
    if (axis == mSelectedDependentAxis)
        mSelectedDependentAxis = nullptr;
    const bool wasPrimary = axis == mPrimaryDependentAxis;
    // The right side is searched only when the left did not hold the axis, which is enough since
    // an axis stands on one side.
    const bool listed = mLeftAxes.removeOne(axis) || mRightAxes.removeOne(axis);
    if (wasPrimary || listed) {
        if (wasPrimary)
            mPrimaryDependentAxis = nullptr;
        // During destruction no new primary axis is chosen and no layout starts. Otherwise the
        // primary is settled first, so that the layout already sees the new one.
        if (!mDestroying) {
            UpdatePrimaryDependentAxis();
            LayOutOrAskOwner();
        }
    }
}

// True says the layout has been done here; false says it was left to the owner. The new thickness
// is not needed as an argument, because LayOut reads it from the axis.
bool ZPlotArea::HorizontalAxisThicknessChanged(ZLinearAxis*, int)
{
    if (mLaysOutItself) {
        LayOut();
        return true;
    }
    if (mOwner)
        mOwner->IndependentAxisThicknessChanged(this);
    return false;
}

bool ZPlotArea::VerticalAxisThicknessChanged(ZLinearAxis*)
{
    if (mLaysOutItself) {
        LayOut();
        return true;
    }
    if (mOwner)
        mOwner->DependentAxisThicknessChanged(this);
    return false;
}

// Draws only the highlights for dragging, hovering and dropping, and only outside mouse mode 0.
// The hover fill takes precedence over the drop feedback, while the drag frame can appear together
// with either.
void ZPlotArea::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mOwner || mOwner->GetMouseMode() == 0)
        return;
    if (mDragHighlight) {
        // The plot area being dragged.
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(QStringLiteral("darkRed")), 2, Qt::DashLine));
        // The pen is 2 wide and centred on the line, so a frame inset by 2 has its outer edge 1
        // inside the bounds and is not cut off.
        painter->drawRect(rect().adjusted(2, 2, -2, -2));
        painter->restore();
    }
    if (!mHovered || !mOwner->IsHoverHighlightEnabled()) {
        if (mDropHighlightActive)
            PaintDropFeedback(painter);
        return;
    }
    painter->save();
    QColor fill(QStringLiteral("lightYellow"));
    fill.setAlpha(128);
    QColor outline(QStringLiteral("darkRed"));
    // 128 of 255 is about half opaque, so the plot stays visible beneath the highlight.
    outline.setAlpha(128);
    painter->setBrush(fill);
    painter->setPen(QPen(outline, 3, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(rect().adjusted(3, 3, -3, -3));
    painter->restore();
}

void ZPlotArea::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    LayOut();
}

void ZPlotArea::moveEvent(QGraphicsSceneMoveEvent* event)
{
    QGraphicsWidget::moveEvent(event);
    LayOut();
}

void ZPlotArea::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // An ignored wheel event travels on to the items beneath, so the wheel is not swallowed while
    // an interaction mode is on or when there is no vertical turn.
    if (GetAxisInteractionMode() != 0 || event->delta() == 0) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Alt zooms about the middle of the plot area, otherwise the point under the pointer is the
    // centre.
    const QPointF centre = modifiers & Qt::AltModifier ? rect().center() : event->pos();
    // A notch of 120 zooms by 1.1; touchpads send parts of a notch, which zoom by the same part.
    const double factor = std::pow(1.1, event->delta() / 120.0);
    // A delta of 240 gives 1.1 squared, 1.21, and -120 gives 1 / 1.1, so a notch forward and one
    // back cancel out. Shift turns off the first of the two flags and Control the second; holding
    // both turns off both.
    ZUndoStack::Instance()->Push(new ZUndoPlotAreaMouseWheelZoom(
        this, !(modifiers & Qt::ShiftModifier), !(modifiers & Qt::ControlModifier), factor, centre));
    event->accept();
}

void ZPlotArea::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    mHovered = true;
    if (mOwner && mOwner->IsHoverHighlightEnabled())
        update();
    QGraphicsWidget::hoverEnterEvent(event);
}

void ZPlotArea::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    mHovered = true;
    SearchNearestToHover(event->scenePos(), int(event->modifiers()));
    QGraphicsWidget::hoverMoveEvent(event);
}

// The marker is dropped, so a press that comes without a new hover search finds no renderer to
// select.
void ZPlotArea::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    mHovered = false;
    mHoverMarker = nullptr;
    if (mOwner && mOwner->IsHoverHighlightEnabled())
        update();
    QGraphicsWidget::hoverLeaveEvent(event);
}

// Focus on the plot area itself takes the same route as focus on its data area, so the owner hears
// of both in one way.
void ZPlotArea::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    DataAreaFocusIn();
}

void ZPlotArea::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    DataAreaFocusOut();
}

// QGraphicsItem's own handler ignores the key, which makes the scene offer it to the parent item.
void ZPlotArea::keyPressEvent(QKeyEvent* event)
{
    // Keys belong to the display that holds the plot area.
    QGraphicsItem::keyPressEvent(event);
}
