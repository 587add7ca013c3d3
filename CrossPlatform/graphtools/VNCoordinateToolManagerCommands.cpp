// VNCoordinateToolManager: keys, buttons and property writes, each change one undo step, and the
// operations those steps apply.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/graphtools/DeltaToolStepUpOrStepDownUndoCmd.h"
#include "CrossPlatform/graphtools/UndoPropsSetOverrideNumberFormatter.h"
#include "CrossPlatform/graphtools/VNDeltaToolUndoHistogramVerticalValueFormat.h"
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsCursorVisible.h"
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetAllowTextMoving.h"
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetDeltaStyle.h"
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetFillArea.h"
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetKeepTextOnScreen.h"
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetSnapToPixelDist.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyOffsetInputDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>
#include <QUuid>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The ids are passed to PushCommand, which looks up the undo step's text with them. The number
// format overrides pass 0 there and so need no id.
constexpr int StepTextId = 12504;
constexpr int ShowDeltaTextId = 11339;
constexpr int AllowTextMovingTextId = 11341;
constexpr int FillAreaTextId = 11342;
constexpr int KeepTextOnScreenTextId = 11344;
constexpr int DeltaStyleTextId = 11345;
constexpr int SnapDistanceTextId = 11347;
constexpr int HistogramFormatTextId = 11361;
// Both bounds are allowed values: SetSnapToPixelDistance and ApplySnapToPixelDistance clamp to
// them with qBound, so 1 and 900 stay as written while 0 becomes 1.
constexpr int SmallestSnapDistance = 1;
constexpr int LargestSnapDistance = 900;

// Indexed by the override kind: 0 is the y value, 1 the x value, 2 the y error, 3 the x error.
// GetOverrideFlag and the arrays in ApplyOverrideNumberFormatter use the same order, so a change
// here must be made there too.
const char* const OverridePropertyNames[4] = { "OverrideYAxisNumberFormatter", "OverrideXAxisNumberFormatter",
    "OverrideYAxisErrorNumberFormatter", "OverrideXAxisErrorNumberFormatter" };

// An unset value turns into NaN, so a row with one missing coordinate can still be passed on as a
// QPointF.
double ValueOrNaN(const ZDataValue& value)
{
    return value.IsSet() ? value.GetValue() : qQNaN();
}

// A list written by the property panel keeps the tool's item texts when it brings none.
ZListType WithItemsOf(const ZListType& written, const ZListType& own)
{
    // A written list with item texts is taken whole, its index included.
    if (!written.GetNames().isEmpty())
        return written;
    // Otherwise a copy of the tool's own list takes over the written index. The index is not
    // checked here; the property setters check the range on the merged list.
    ZListType list = own;
    list.SetIndex(written.GetIndex());
    return list;
}

} // namespace

// Central way in for the undo steps of this class. A null command is ignored, and a text id of 0
// or less leaves the command whatever text it already has. The command is handed over here and
// must not be used by the caller afterwards.
void VNCoordinateToolManager::PushCommand(QUndoCommand* command, int textId)
{
    if (!command)
        return;
    if (textId > 0)
        command->setText(ZResourceManager::GetString(textId));
    ZUndoStack::PushOrRun(command);
}

// Keys and buttons

void VNCoordinateToolManager::keyReleaseEvent(QKeyEvent* event)
{
    if (!event)
        return;
    // Shift turns a single step into a step of ten rows, see PushStep.
    const bool big = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        emit NotifyDeleteDeltaTool();
        break;
    // Down steps to lower rows like Left, and Up to higher rows like Right: the keys follow the
    // row order, not the height of the point on the plot.
    case Qt::Key_Left:
    case Qt::Key_Down:
        MoveLeft(big);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        MoveRight(big);
        break;
    default:
        break;
    }
}

bool VNCoordinateToolManager::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    // The cast also yields null for a null item, so such an event goes on to the base class.
    if (event && event->type() == QEvent::GraphicsSceneMousePress
        && dynamic_cast<ZToolFloatingButtonItem*>(watched)) {
        qDebug().noquote() << "sceneEventFilter: clicked on image";
        if (mCoordToolAnnotation && mCoordToolAnnotation->GetBox())
            mCoordToolAnnotation->GetBox()->setFocus(Qt::OtherFocusReason);
        // Returning true ends the handling of the press: the watched button item does not receive
        // it.
        return true;
    }
    return ZGraphTool::sceneEventFilter(watched, event);
}

void VNCoordinateToolManager::SlotMoveLeftPressed()
{
    // A button press is a single row step; the big step is reached with Shift on the keys. Both
    // buttons are then marked to stay visible, whichever of them was pressed, and neither is
    // marked unless both exist.
    MoveLeft(false);
    if (mMoveLeftButton && mMoveRightButton) {
        mMoveLeftButton->mKeepVisible = true;
        mMoveRightButton->mKeepVisible = true;
    }
}

void VNCoordinateToolManager::SlotMoveRightPressed()
{
    MoveRight(false);
    if (mMoveLeftButton && mMoveRightButton) {
        mMoveLeftButton->mKeepVisible = true;
        mMoveRightButton->mKeepVisible = true;
    }
}

bool VNCoordinateToolManager::MoveLeft(bool big)
{
    return PushStep(false, big);
}

bool VNCoordinateToolManager::MoveRight(bool big)
{
    return PushStep(true, big);
}

// Moves the active point by 1 or 10 rows within its own bundle. The fields of the point are not
// written here: the step goes into an undo command together with the old and the new row. The
// result says whether a command was pushed.
bool VNCoordinateToolManager::PushStep(bool right, bool big)
{
    // Whenever the coordinates point is not the active one, the step goes to the delta point, with
    // its own bundle, row and stored nearest point.
    const bool deltaPoint = !mPrimaryActive;
    ZData::IDataBundle2D* bundle = deltaPoint ? mDeltaBundle : mPrimaryBundle;
    if (!bundle)
        return false;
    const int row = deltaPoint ? mDeltaIndex : mPrimaryIndex;
    const int step = big ? 10 : 1;
    // The target is held to the valid rows. With 100 rows, a big step right from row 95 gives
    // min(105, 99) = 99, and a big step left from row 4 gives 4 - min(10, 4) = 0. A row at or past
    // the count does not step right, and an empty bundle leaves a row of 0 where it is.
    const int count = bundle->GetNumberOfValidRows();
    int target = row;
    if (right && row < count)
        target = std::min(row + step, count - 1);
    else if (!right && row > 0)
        target = row - std::min(step, row);
    bool pushed = false;
    // A step that would stay on its row makes no undo step.
    if (target != row) {
        ZDataValue x;
        ZDataValue y;
        // A return value of 0 means the row was read. One of its values may still be unset and
        // then goes into the command as NaN. Any other result leaves the point where it is and
        // pushes nothing.
        if (bundle->GetRawDataAtIndex2D(target, x, y) == 0) {
            const ZData::ZFindNearestPointEventArgs& stored
                = deltaPoint ? mDeltaNearestPoint : mPrimaryNearestPoint;
            PushCommand(new DeltaToolStepUpOrStepDownUndoCmd(
                            this, stored, QPointF(ValueOrNaN(x), ValueOrNaN(y)), row, target, deltaPoint),
                StepTextId);
            pushed = true;
        } else {
            qWarning().noquote() << "VNCoordinateToolManager: row" << target << "could not be read; no step";
        }
    }
    // Reached with or without a pushed step, so the buttons also follow a row count that changed
    // since the last step.
    UpdateMoveButtonsEnabled();
    return pushed;
}

// Puts one point on a row of the bundle it already has; neither the bundle nor the axis changes.
// Without the point's annotation nothing is stored, so fields and annotation do not drift apart.
// The x value is also kept as the FFT key, because a point on an FFT bundle is later read again by
// frequency instead of by row.
void VNCoordinateToolManager::ApplyStep(bool deltaPoint, int row, const QPointF& value)
{
    ZAttachableAnnotation* annotation = deltaPoint ? mDeltaToolAnnotation : mCoordToolAnnotation;
    if (!annotation)
        return;
    (deltaPoint ? mDeltaAssociatedWithData : mPrimaryAssociatedWithData) = true;
    (deltaPoint ? mDeltaIndex : mPrimaryIndex) = row;
    (deltaPoint ? mDeltaFFTKey : mPrimaryFFTKey) = value.x();
    (deltaPoint ? mDeltaX : mPrimaryX) = value.x();
    (deltaPoint ? mDeltaY : mPrimaryY) = value.y();
    // The row, the key and the value are stored before the annotation moves, so the move handler
    // and the refreshes after it find the new place in the fields.
    annotation->SetAnchorValue(value, true, true);
    deltaPoint ? OnDeltaAnnotationMoved() : OnCoordAnnotationMoved();
    ReadErrorValues();
    UpdateDeltaGeometry();
    RefreshTexts();
    UpdateMoveButtonsEnabled();
}

// Sets the whole state of one point in a single call: binding, axis, row, value and colour. A
// point can be given a bundle, keep the one it has (null bundle, associated) or be set free (null
// bundle, not associated). The colour goes to mAnchorColor for the delta point and to mBaseColor
// for the coordinates point.
void VNCoordinateToolManager::ApplyRelease(bool deltaPoint, bool associated, int row,
    ZData::IDataBundle2D* bundle, ZLinearAxis* axis, const QPointF& value, const QColor& color)
{
    ZAttachableAnnotation* annotation = deltaPoint ? mDeltaToolAnnotation : mCoordToolAnnotation;
    if (!annotation)
        return;
    (deltaPoint ? mDeltaAssociatedWithData : mPrimaryAssociatedWithData) = associated;
    deltaPoint ? SetDeltaVerticalAxis(axis) : SetAnnotationsVerticalAxis(axis);
    (deltaPoint ? mDeltaAxis : mPrimaryAxis) = axis;
    (deltaPoint ? mDeltaIndex : mPrimaryIndex) = row;
    (deltaPoint ? mDeltaFFTKey : mPrimaryFFTKey) = value.x();
    // Setting a point free has a fixed order: the subscribe methods work on the bundle held in the
    // member, so the handlers must be taken off before the member is cleared. The other way round
    // they would return at once and leave the handlers attached.
    if (bundle) {
        // The second argument asks for the coordinates point, hence the negation. For that point
        // the call also sets the data token and writes the active format overrides into the
        // bundle.
        SetPointBundle(bundle, !deltaPoint);
    } else if (!associated) {
        // A free point reads no bundle, and a free coordinates point no data set.
        deltaPoint ? SubscribeDeltaBundle(false) : SubscribePrimaryBundle(false);
        (deltaPoint ? mDeltaBundle : mPrimaryBundle) = nullptr;
        if (!deltaPoint)
            SetDataToken(ZDataToken());
    }
    annotation->SetAnchorValue(value, true, true);
    (deltaPoint ? mDeltaX : mPrimaryX) = value.x();
    (deltaPoint ? mDeltaY : mPrimaryY) = value.y();
    // Runs after the new coordinates are stored, as in ApplyStep.
    deltaPoint ? OnDeltaAnnotationMoved() : OnCoordAnnotationMoved();
    (deltaPoint ? mAnchorColor : mBaseColor) = color;
    ReadErrorValues();
    UpdateDeltaGeometry();
    RefreshTexts();
    UpdateMoveButtonsEnabled();
}

void VNCoordinateToolManager::DeleteNearestMarkers()
{
    DeleteNearestMarker(false);
    DeleteNearestMarker(true);
}

// The flag has to go together with the marker: ReanchorCoordPoint and ReanchorDeltaPoint take a
// set flag as a reason to show a pending marker instead of moving the point.
void VNCoordinateToolManager::DeleteNearestMarker(bool deltaPoint)
{
    DeleteAnnotation(deltaPoint ? mDeltaToolNearestPointTool : mCoordToolNearestPointTool);
    (deltaPoint ? mDeltaMarkerShown : mPrimaryMarkerShown) = false;
}

void VNCoordinateToolManager::SetPendingRefresh(bool deltaPoint, bool pending)
{
    (deltaPoint ? mDeltaPendingRefresh : mPrimaryPendingRefresh) = pending;
}

// The anchor counts as shown when it exists, its annotation is shown and the annotation's own
// anchor switch is on. A missing annotation gives false.
bool VNCoordinateToolManager::IsPointAnchorShown(bool deltaPoint) const
{
    const ZAttachableAnnotation* annotation = deltaPoint ? mDeltaToolAnnotation : mCoordToolAnnotation;
    return annotation && annotation->GetAnchor() && annotation->mShown && annotation->mShowAnchor;
}

void VNCoordinateToolManager::RefreshFloatingButtons()
{
    ClearFloatingButtons();
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->ShowButtons();
}

// Showing, hiding and deleting

void VNCoordinateToolManager::SlotToggleDeltaTool()
{
    SlotShowHideDeltaTool(!mDeltaShowRequested);
}

// A request for the present state returns before the buttons are cleared and leaves no undo step.
// mDeltaShowRequested is not written here; the change is left to the command.
void VNCoordinateToolManager::SlotShowHideDeltaTool(bool visible)
{
    if (visible == mDeltaShowRequested)
        return;
    ClearFloatingButtons();
    PushCommand(new VNDeltaToolUndoPropsCursorVisible(this, visible), ShowDeltaTextId);
}

void VNCoordinateToolManager::SlotDeleteCoordinatesTool()
{
    RequestRemoval();
}

// Goes through the toggle, so removing a displayed delta tool is a visibility change on the undo
// stack.
void VNCoordinateToolManager::SlotDeleteDeltaTool()
{
    ClearFloatingButtons();
    SlotToggleDeltaTool();
}

// Property writes

void VNCoordinateToolManager::SetSnapToPixelDistance(int distance)
{
    // The comparison with the present distance uses the bounded value. With the distance already
    // at 900, a write of 1200 logs a warning and then ends without an undo step.
    const int bounded = qBound(SmallestSnapDistance, distance, LargestSnapDistance);
    if (bounded != distance)
        qWarning().noquote() << "VNCoordinateToolManager: snap distance" << distance << "held to" << bounded;
    if (bounded == mSnapToPixelDistance)
        return;
    PushCommand(
        new VNDeltaToolUndoPropsSetSnapToPixelDist(this, mSnapToPixelDistance, bounded), SnapDistanceTextId);
}

// Like the other property setters, this pushes a command instead of changing the field. A write of
// the present value is dropped, so that undo has no steps without effect.
void VNCoordinateToolManager::SetFillAreaProperty(bool fill)
{
    if (fill != mFillArea)
        PushCommand(new VNDeltaToolUndoPropsSetFillArea(this, fill), FillAreaTextId);
}

void VNCoordinateToolManager::SetAllowTextMovingProperty(bool allow)
{
    if (allow != mAllowTextMoving)
        PushCommand(new VNDeltaToolUndoPropsSetAllowTextMoving(this, allow), AllowTextMovingTextId);
}

void VNCoordinateToolManager::SetKeepTextOnScreenProperty(bool keep)
{
    if (keep != mKeepTextOnScreen)
        PushCommand(new VNDeltaToolUndoPropsSetKeepTextOnScreen(this, keep), KeepTextOnScreenTextId);
}

// Accepts the indexes 0 to 4, tested after the merge with the tool's own item texts. A rejected
// index is logged and leaves the present style in place.
void VNCoordinateToolManager::SetDeltaToolStyleProperty(const ZListType& style)
{
    const ZListType list = WithItemsOf(style, mDeltaToolStyleList);
    if (list.GetIndex() < 0 || list.GetIndex() >= 5) {
        qWarning().noquote() << "VNCoordinateToolManager: no delta style" << list.GetIndex();
        return;
    }
    // Changed item texts alone are enough for an undo step here, even when the index stays the
    // same.
    if (list.GetIndex() == mDeltaToolStyleList.GetIndex()
        && list.GetNames() == mDeltaToolStyleList.GetNames())
        return;
    PushCommand(new VNDeltaToolUndoPropsSetDeltaStyle(this, mDeltaToolStyleList, list), DeltaStyleTextId);
}

void VNCoordinateToolManager::SetHistogramVerticalValueFormatProperty(const ZListType& format)
{
    const ZListType list = WithItemsOf(format, mHistogramVerticalValueFormat);
    if (list.GetIndex() < 0 || list.GetIndex() > 1) {
        qWarning().noquote() << "VNCoordinateToolManager: no histogram value format" << list.GetIndex();
        return;
    }
    // Here the index alone decides: a list that differs just in its item texts is dropped. The
    // valid indexes are 0 and 1.
    if (list.GetIndex() == mHistogramVerticalValueFormat.GetIndex())
        return;
    PushCommand(new VNDeltaToolUndoHistogramVerticalValueFormat(this, mHistogramVerticalValueFormat, list),
        HistogramFormatTextId);
}

// The last argument of the command is the override kind, 1 for the x value; the three setters
// below pass 0, 3 and 2. The text id 0 keeps the text the command has by itself.
void VNCoordinateToolManager::SetOverrideXAxisNumberFormatter(bool on)
{
    if (on != mOverrideXAxisNumberFormatter)
        PushCommand(new UndoPropsSetOverrideNumberFormatter(this, on, 1), 0);
}

void VNCoordinateToolManager::SetOverrideYAxisNumberFormatter(bool on)
{
    if (on != mOverrideYAxisNumberFormatter)
        PushCommand(new UndoPropsSetOverrideNumberFormatter(this, on, 0), 0);
}

void VNCoordinateToolManager::SetOverrideXAxisErrorNumberFormatter(bool on)
{
    if (on != mOverrideXAxisErrorNumberFormatter)
        PushCommand(new UndoPropsSetOverrideNumberFormatter(this, on, 3), 0);
}

void VNCoordinateToolManager::SetOverrideYAxisErrorNumberFormatter(bool on)
{
    if (on != mOverrideYAxisErrorNumberFormatter)
        PushCommand(new UndoPropsSetOverrideNumberFormatter(this, on, 2), 0);
}

// Apply operations

void VNCoordinateToolManager::ApplyDeltaStyleList(const ZListType& list)
{
    mDeltaToolStyleList = list;
    mDeltaToolStyle = list.GetIndex();
    UpdateDeltaLabels(mDeltaToolStyle, true);
    RefreshTexts();
    UpdateDeltaGeometry();
}

// Reaches the annotations that exist at the time of the call, and skips those that are null or
// have no box. The field keeps the setting.
void VNCoordinateToolManager::SetAllowTextMoving(bool allow)
{
    mAllowTextMoving = allow;
    for (ZAttachableAnnotation* annotation :
        { mCoordToolAnnotation, mDeltaToolAnnotation, mDeltaXAnnotation, mDeltaYAnnotation }) {
        if (annotation && annotation->GetBox())
            annotation->GetBox()->mAllowMouseMoving = allow;
    }
}

void VNCoordinateToolManager::SetKeepTextOnScreen(bool keep)
{
    mKeepTextOnScreen = keep;
    for (ZAttachableAnnotation* annotation :
        { mDeltaXAnnotation, mDeltaYAnnotation, mCoordToolAnnotation, mDeltaToolAnnotation }) {
        if (annotation)
            annotation->mKeepBoxOnScreen = keep;
    }
}

void VNCoordinateToolManager::ApplyFillArea(bool fill)
{
    // The shaded rectangle follows at the next geometry update.
    mFillArea = fill;
}

void VNCoordinateToolManager::ApplySnapToPixelDistance(int distance)
{
    // Bounded again, because a caller can come here without going through SetSnapToPixelDistance.
    mSnapToPixelDistance = qBound(SmallestSnapDistance, distance, LargestSnapDistance);
}

void VNCoordinateToolManager::ApplyHistogramVerticalValueFormat(const ZListType& format)
{
    mHistogramVerticalValueFormat = format;
    RefreshTexts();
}

// Counterpart of ApplyOverrideNumberFormatter for reading, with the same kinds. An unknown kind
// reads as not overridden.
bool VNCoordinateToolManager::GetOverrideFlag(int kind) const
{
    switch (kind) {
    case 0:
        return mOverrideYAxisNumberFormatter;
    case 1:
        return mOverrideXAxisNumberFormatter;
    case 2:
        return mOverrideYAxisErrorNumberFormatter;
    case 3:
        return mOverrideXAxisErrorNumberFormatter;
    default:
        return false;
    }
}

// Switches one override and brings the bundle in line with it. For kind 3 the input is 0 and error
// is true, so the x error flag is set and the x error format of the bundle is written. A kind
// outside 0 to 3 would index past the arrays and therefore just refreshes the texts.
void VNCoordinateToolManager::ApplyOverrideNumberFormatter(int kind, bool value)
{
    if (kind < 0 || kind > 3) {
        RefreshTexts();
        return;
    }
    bool* flags[4] = { &mOverrideYAxisNumberFormatter, &mOverrideXAxisNumberFormatter,
        &mOverrideYAxisErrorNumberFormatter, &mOverrideXAxisErrorNumberFormatter };
    PropertyNumberFormatterAdapter* adapters[4] = { mYAxisFormatterAdapter, mXAxisFormatterAdapter,
        mYAxisErrorFormatterAdapter, mXAxisErrorFormatterAdapter };
    // The bundle counts its inputs as 0 for x and 1 for y, while the kinds begin with y.
    const int input = kind == 0 || kind == 2 ? 1 : 0;
    const bool error = kind >= 2;
    *flags[kind] = value;
    // Sent after the flag is stored, so a listener that reads the property back gets the new
    // value.
    emit UpdateProperty(this, OverridePropertyNames[kind], value);
    // With the override on, the bundle gets the adapter's format. With it off, or without an
    // adapter, the value branch writes the source format and the error branch the default one,
    // which replaces an override written earlier.
    if (mPrimaryBundle) {
        PropertyNumberFormatterAdapter* adapter = adapters[kind];
        if (error) {
            mPrimaryBundle->SetInputErrorNumberFormatter(input,
                value && adapter ? adapter->GetFormatter()
                                 : mPrimaryBundle->GetInputErrorNumberFormatterDefault(input));
        } else {
            mPrimaryBundle->SetInputNumberFormatter(input,
                value && adapter ? adapter->GetFormatter()
                                 : mPrimaryBundle->GetInputSourceNumberFormatter(input));
        }
    }
    RefreshTexts();
}

// Number formats

ZNumberFormatter VNCoordinateToolManager::GetXAxisFormat() const
{
    if (mOverrideXAxisNumberFormatter)
        return mXAxisFormatterAdapter ? mXAxisFormatterAdapter->GetFormatter() : mXAxisNumberFormatter;
    if (mPrimaryBundle)
        return mPrimaryBundle->GetInputNumberFormatter(0);
    return mXAxisFormatterAdapter ? mXAxisFormatterAdapter->GetFormatter() : mXAxisNumberFormatter;
}

ZNumberFormatter VNCoordinateToolManager::GetYAxisFormat() const
{
    if (mOverrideYAxisNumberFormatter)
        return mYAxisFormatterAdapter ? mYAxisFormatterAdapter->GetFormatter() : mYAxisNumberFormatter;
    if (mPrimaryBundle) {
        ZNumberFormatter format = mPrimaryBundle->GetInputNumberFormatter(1);
        // Counts read as whole numbers; the bundle is given that format by the setters, not here.
        if (mIsHistogram)
            format.SetFixedDecimals(0);
        return format;
    }
    return mYAxisFormatterAdapter ? mYAxisFormatterAdapter->GetFormatter() : mYAxisNumberFormatter;
}

ZNumberFormatter VNCoordinateToolManager::GetXAxisErrorFormat() const
{
    if (mOverrideXAxisErrorNumberFormatter)
        return mXAxisErrorFormatterAdapter ? mXAxisErrorFormatterAdapter->GetFormatter()
                                           : mXAxisErrorNumberFormatter;
    if (mPrimaryBundle)
        return mPrimaryBundle->GetInputErrorNumberFormatter(0, 0);
    return mXAxisErrorFormatterAdapter ? mXAxisErrorFormatterAdapter->GetFormatter()
                                       : mXAxisErrorNumberFormatter;
}

ZNumberFormatter VNCoordinateToolManager::GetYAxisErrorFormat() const
{
    if (mOverrideYAxisErrorNumberFormatter)
        return mYAxisErrorFormatterAdapter ? mYAxisErrorFormatterAdapter->GetFormatter()
                                           : mYAxisErrorNumberFormatter;
    if (mPrimaryBundle)
        return mPrimaryBundle->GetInputErrorNumberFormatterDefault(1);
    return mYAxisErrorNumberFormatter;
}

// The sender tells which format was edited. Once its override is on, a further edit pushes no
// command here and takes effect through the two calls at the end.
void VNCoordinateToolManager::SlotNFPropertiesTriggered()
{
    QObject* adapter = sender();
    // The first edit of a format switches its override on, in the same undo step as the edit shows.
    if (adapter == mXAxisFormatterAdapter && !mOverrideXAxisNumberFormatter)
        PushCommand(new UndoPropsSetOverrideNumberFormatter(this, true, 1), 0);
    else if (adapter == mYAxisFormatterAdapter && !mOverrideYAxisNumberFormatter)
        SetOverrideYAxisNumberFormatter(true);
    else if (adapter == mXAxisErrorFormatterAdapter && !mOverrideXAxisErrorNumberFormatter)
        SetOverrideXAxisErrorNumberFormatter(true);
    else if (adapter == mYAxisErrorFormatterAdapter && !mOverrideYAxisErrorNumberFormatter)
        SetOverrideYAxisErrorNumberFormatter(true);
    // Writes the formats of all active overrides, not just the edited one, and does nothing
    // without a bundle.
    ApplyOverrideFormatsToBundle();
    RefreshTexts();
}

// The property panel and menus

QList<QPair<QObject*, bool>> VNCoordinateToolManager::PropertyObjects() const
{
    QList<QPair<QObject*, bool>> objects;
    for (PropertyNumberFormatterAdapter* adapter : { mXAxisFormatterAdapter, mYAxisFormatterAdapter,
             mIsHistogram ? nullptr : mXAxisErrorFormatterAdapter,
             mIsHistogram ? nullptr : mYAxisErrorFormatterAdapter }) {
        if (adapter)
            objects.append({ adapter, true });
    }
    return objects;
}

// The tool itself comes after its formats, and OnBoxContextMenu passes this order on to the menu.
void VNCoordinateToolManager::CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append(PropertyObjects());
    objects.append({ this, true });
}

void VNCoordinateToolManager::SlotPropertiesTriggered()
{
    QList<QPair<QObject*, int>> objects { { this, 1 } };
    for (const auto& entry : PropertyObjects())
        objects.append({ entry.first, 1 });
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace)
        return;
    QRectF around;
    // The rectangle spans the centres of the two anchors. The delta point may lie to the left of
    // or above the other, which gives a negative size, so it is normalized: centres (300, 200) and
    // (100, 250) give x 100, y 200, width 200, height 50. With one annotation missing it stays
    // empty.
    if (mCoordToolAnnotation && mDeltaToolAnnotation)
        around = QRectF(mCoordToolAnnotation->GetAnchor()->geometry().center(),
            mDeltaToolAnnotation->GetAnchor()->geometry().center())
                     .normalized();
    workspace->ShowItemPropertyDialog(this, objects, around, QUuid());
}

// The event may be null. It is accepted once the menu has been requested, and ignored when there
// is no workspace to show one.
void VNCoordinateToolManager::OnBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        if (event)
            event->ignore();
        return;
    }
    QList<QObject*> objects;
    ZData::IDataBundle2D* offered = mDeltaBundle ? mDeltaBundle : mPrimaryBundle;
    // The offset entry heads the menu, and is there just for a click on the coordinates point's
    // anchor in alignment mode, with that point bound to data and a bundle that can offset its x
    // input.
    if (mAlignmentMode && mOffsetDataAdapter && mCoordToolAnnotation
        && box == mCoordToolAnnotation->GetAnchor() && mPrimaryAssociatedWithData && offered
        && offered->CanOffsetInput(0))
        objects.append(mOffsetDataAdapter);
    QList<QPair<QObject*, bool>> listed;
    CollectPropertyObjects(listed);
    for (const auto& entry : qAsConst(listed))
        objects.append(entry.first);
    workspace->ShowPropertyContextMenu(objects);
    if (event)
        event->accept();
}
