/*
 * Keeps the dependent axes in two ordered lists and turns requests about them into list changes.
 * Creating, deleting and moving an axis push undo steps built from a ZAxisUsage, a side and an
 * index, while AddAxis, RemoveAxis and MoveAxis edit the lists and then lay out here or tell the
 * owner. mPrimaryDependentAxis stands for the dependent side: the listed axes are synchronized to
 * it, the data area takes it as vertical axis, and the lock, limit and tick requests reach it
 * through SetOnAxes and GetFromAxis. A usage names a position, not an axis, so it goes stale once
 * a list changes.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisCreation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisDelete.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisMove.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRenderSetCreation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRenderSetDeletion.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QSet>
#include <QUuid>
#include <QtDebug>

#include <algorithm>

// The dependent axes: their places on the two sides, the links to the primary axis, their creation,
// deletion and moves as undo steps, and the behaviour requests by axis choice.

void ZPlotArea::AddAxis(ZLinearAxis* axis, const ZAxisUsage& where)
{
    // An axis may be in one list only and only once. Without this check a second add would give it
    // two positions, and GetAxisUsage would report just the first.
    if (!axis || axis == mIndependentAxis || mLeftAxes.contains(axis) || mRightAxes.contains(axis))
        return;
    if (axis->parentItem() != this)
        axis->setParentItem(this);
    axis->setVisible(true);
    axis->AddCustomer(this);
    // A primary axis already present means this is at least the second dependent axis. The
    // newcomer takes over its scroll mode, and snapping to zero is turned off on all of them;
    // RemoveAxis turns it on again when one is left.
    if (mPrimaryDependentAxis) {
        axis->ScrollMode() = mPrimaryDependentAxis->ScrollMode();
        axis->SetSnapToZero(false);
        for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
            for (ZLinearAxis* present : *list)
                present->SetSnapToZero(false);
        }
    }
    if (where.mAxisRole == ZAxisUsage::LeftRole || where.mAxisRole == ZAxisUsage::RightRole) {
        const bool right = where.mAxisRole == ZAxisUsage::RightRole;
        QList<ZLinearAxis*>& list = right ? mRightAxes : mLeftAxes;
        axis->SetMirrored(right);
        // An index outside the list means the end. With two axes, index 1 inserts between them,
        // while 2 and -1 both append.
        if (where.mIndex < 0 || where.mIndex >= list.size())
            list.append(axis);
        else
            list.insert(where.mIndex, axis);
    }
    axis->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    // Must follow the insertion: an axis put at left index 0 becomes the primary one, and the new
    // axis gets its link here.
    UpdatePrimaryDependentAxis();
    if (mLaysOutItself) {
        LayOut();
    } else if (mOwner) {
        mOwner->AxisAdded(this, where);
        mOwner->PlotAreaLayoutChanged(this);
    }
    axis->NotifyAxisAdded();
}

// Takes the axis at a position out of its list and returns it hidden, or returns null if the
// position holds none. It stays a child item of this plot area; TakeAxis is the variant that also
// gives up the parent.
ZLinearAxis* ZPlotArea::RemoveAxis(const ZAxisUsage& where)
{
    ZLinearAxis* axis = nullptr;
    if (where.mAxisRole == ZAxisUsage::LeftRole || where.mAxisRole == ZAxisUsage::RightRole) {
        QList<ZLinearAxis*>& list = where.mAxisRole == ZAxisUsage::RightRole ? mRightAxes : mLeftAxes;
        if (where.mIndex >= 0 && where.mIndex < list.size())
            axis = list.takeAt(where.mIndex);
    }
    if (axis) {
        // Unlinked, or the axes left here would keep it as their customer after they are gone.
        axis->SetSynchronizedAxis(nullptr, mAxisSynchronizationMode);
        // The axis has left its list by now, so the new choice cannot fall on it again.
        if (axis == mPrimaryDependentAxis)
            UpdatePrimaryDependentAxis();
        if (mSelectedDependentAxis == axis)
            mSelectedDependentAxis = nullptr;
        // A hidden child still: the undo step that keeps it never deletes it, the plot area does.
        axis->setVisible(false);
        axis->RemoveCustomer(this);
        axis->NotifyAxisRemoved();
    }
    if (mLaysOutItself) {
        LayOut();
    } else if (mOwner) {
        mOwner->AxisRemoved(this, where);
        mOwner->PlotAreaLayoutChanged(this);
    }
    // Checked after the primary axis is settled, so going from two axes to one turns snapping on
    // for the axis that stays.
    if (mLeftAxes.size() + mRightAxes.size() == 1 && mPrimaryDependentAxis)
        mPrimaryDependentAxis->SetSnapToZero(true);
    return axis;
}

// Moves an axis without the undo stack; MoveAxisLeft and MoveAxisRight are the undoable way. An
// invalid source position changes nothing.
void ZPlotArea::MoveAxis(const ZAxisUsage& from, const ZAxisUsage& to)
{
    if (from.mAxisRole != ZAxisUsage::LeftRole && from.mAxisRole != ZAxisUsage::RightRole)
        return;
    QList<ZLinearAxis*>& source = from.mAxisRole == ZAxisUsage::RightRole ? mRightAxes : mLeftAxes;
    if (from.mIndex < 0 || from.mIndex >= source.size())
        return;
    // Taken out before the target index is looked at, so within one side that index counts in the
    // shortened list. Moving A from 0 to 1 in A, B, C leaves B, C and then gives B, A, C; moving
    // it to 2 appends and gives B, C, A.
    ZLinearAxis* axis = source.takeAt(from.mIndex);
    if (to.mAxisRole == ZAxisUsage::LeftRole || to.mAxisRole == ZAxisUsage::RightRole) {
        const bool right = to.mAxisRole == ZAxisUsage::RightRole;
        QList<ZLinearAxis*>& target = right ? mRightAxes : mLeftAxes;
        if (to.mIndex < 0 || to.mIndex >= target.size())
            target.append(axis);
        else
            target.insert(to.mIndex, axis);
        axis->SetMirrored(right);
    } else {
        // Out of both lists but still a child: nothing may show it at its old place.
        axis->setVisible(false);
    }
    if (mLaysOutItself) {
        LayOut();
    } else if (mOwner) {
        mOwner->AxisMoved(this, from, to);
        mOwner->PlotAreaLayoutChanged(this);
    }
}

ZLinearAxis* ZPlotArea::CreateDependentAxisWithData(const ZDataToken& token, const ZAxisUsage& where)
{
    ZLinearAxis* axis = nullptr;
    ZRenderSet* renderSet = nullptr;
    return CreateDependentAxisWithData(token, where, axis, renderSet);
}

// Side 2 lets GetDefaultAxisUsage pick the side; the null token stands in for the data.
ZLinearAxis* ZPlotArea::CreateDependentAxisWithDataAtDefaultSide()
{
    return CreateDependentAxisWithData(ZDataToken::Null(), GetDefaultAxisUsage(2));
}

ZLinearAxis* ZPlotArea::CreateDependentAxisWithData(
    const ZDataToken& token, const ZAxisUsage& where, ZLinearAxis*& axisOut, ZRenderSet*& renderSetOut)
{
    // Cleared first so that a failed creation leaves both outputs null. renderSetOut also stays
    // null if the axis is made but no render set is.
    axisOut = nullptr;
    renderSetOut = nullptr;
    ZLinearAxis* axis = CreateLinearAxis(false);
    if (!axis) {
        qWarning() << "ZPlotArea: no axis could be made for plot area" << mInstanceNumber;
        return nullptr;
    }
    // Quiet while the render set and the links are put in place.
    axis->SetNotificationsSuspended(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    // The macro joins the axis step and the render set step, so that one undo takes back both.
    if (stack)
        stack->BeginMacro(CreateDependentAxisWithDataText());
    ZUndoStack::PushOn(stack, new UndoLinearAxisCreation(this, axis, where));
    if (ZRenderSet* renderSet = CreateRenderSet()) {
        renderSetOut = renderSet;
        // Linked before the creation step is built, so the step receives a render set that already
        // knows its axis.
        renderSet->SetDependentAxis(axis);
        ZUndoStack::PushOn(stack, new UndoRenderSetCreation(this, token, renderSet));
    }
    if (stack)
        stack->EndMacro();
    // Thickness and drawing are brought up to date only after notifications are back on, and
    // before the layout that follows.
    axis->SetNotificationsSuspended(false);
    axis->UpdateRequiredThickness();
    axis->update();
    axis->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    LayOutOrAskOwner();
    axisOut = axis;
    return axis;
}

// Deletes an axis and the render set found for it as one undo macro. Returns false, with nothing
// pushed, for the last dependent axis and for an axis that is in neither list.
bool ZPlotArea::DeleteDependentAxis(ZLinearAxis* axis)
{
    if (!CanDeleteAxis())
        return false;
    const ZAxisUsage usage = GetAxisUsage(axis);
    if (usage.mAxisRole != ZAxisUsage::LeftRole && usage.mAxisRole != ZAxisUsage::RightRole)
        return false;
    // Looked up before the deletion step is pushed, while the axis still has its place; the result
    // also chooses the macro's text.
    ZRenderSet* renderSet = FindRenderSetOfAxis(axis);
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(renderSet ? renderSet->GetRenderSetDeletionText() : LinearAxisDeletionText());
    ZUndoStack::PushOn(stack, new UndoLinearAxisDelete(this, usage));
    if (renderSet)
        ZUndoStack::PushOn(stack, new UndoRenderSetDeletion(this, renderSet));
    if (stack)
        stack->EndMacro();
    return true;
}

// Removes the render set of the axis at a position and hands it to the caller; null means that
// there was no such axis or no render set for it. The axis itself stays.
ZRenderSet* ZPlotArea::RemoveRenderSetOfAxis(const ZAxisUsage& where)
{
    ZLinearAxis* axis = nullptr;
    if (where.mAxisRole == ZAxisUsage::IndependentRole)
        axis = mIndependentAxis;
    else if (where.mAxisRole == ZAxisUsage::LeftRole || where.mAxisRole == ZAxisUsage::RightRole)
        axis = GetAxis(where.mAxisRole, where.mIndex);
    // A null axis would match a render set whose axis is gone.
    ZRenderSet* renderSet = axis ? FindRenderSetOfAxis(axis) : nullptr;
    if (!renderSet)
        return nullptr;
    RemoveRenderSet(renderSet);
    return renderSet;
}

// Finds an axis by pointer, left list first. The independent axis has no place in a list and gets
// index -1; a null or unknown axis gives a default usage. The casts are needed because the lists
// and the usage hold non-const pointers.
ZAxisUsage ZPlotArea::GetAxisUsage(const ZLinearAxis* axis) const
{
    if (!axis)
        return ZAxisUsage();
    const int left = mLeftAxes.indexOf(const_cast<ZLinearAxis*>(axis));
    if (left >= 0)
        return ZAxisUsage(const_cast<ZPlotArea*>(this), ZAxisUsage::LeftRole, left);
    const int right = mRightAxes.indexOf(const_cast<ZLinearAxis*>(axis));
    if (right >= 0)
        return ZAxisUsage(const_cast<ZPlotArea*>(this), ZAxisUsage::RightRole, right);
    if (axis == mIndependentAxis)
        return ZAxisUsage(const_cast<ZPlotArea*>(this), ZAxisUsage::IndependentRole, -1);
    return ZAxisUsage();
}

// Side 1 is right, side 2 is the side with fewer axes, and other values are left. A tie under 2
// goes left: with two left and one right the answer is right, index 1; with two on each side it is
// left, index 2. The index is the list size, which AddAxis treats as append.
ZAxisUsage ZPlotArea::GetDefaultAxisUsage(int side) const
{
    const bool right = side == 1 || (side == 2 && mRightAxes.size() < mLeftAxes.size());
    auto* self = const_cast<ZPlotArea*>(this);
    return right ? ZAxisUsage(self, ZAxisUsage::RightRole, mRightAxes.size())
                 : ZAxisUsage(self, ZAxisUsage::LeftRole, mLeftAxes.size());
}

// One dependent axis has to remain, so a count of 1 refuses and 2 allows.
bool ZPlotArea::CanDeleteAxis() const
{
    return mLeftAxes.size() + mRightAxes.size() > 1;
}

// Adds to what the caller's set already holds; a null id is left out.
void ZPlotArea::CollectIndependentSourceIds(QSet<QUuid>& ids) const
{
    if (!mIndependentToken.GetEUID().isNull())
        ids.insert(mIndependentToken.GetEUID());
}

// Indexes count outwards from the middle on both sides. A right axis can therefore always go left,
// by crossing over if need be, while a left axis can do so only if another lies further out.
bool ZPlotArea::CanMoveAxisLeft(ZLinearAxis* axis) const
{
    const ZAxisUsage usage = GetAxisUsage(axis);
    return usage.mAxisRole == ZAxisUsage::RightRole
        || (usage.mAxisRole == ZAxisUsage::LeftRole && usage.mIndex + 1 < mLeftAxes.size());
}

bool ZPlotArea::CanMoveAxisRight(ZLinearAxis* axis) const
{
    const ZAxisUsage usage = GetAxisUsage(axis);
    return usage.mAxisRole == ZAxisUsage::LeftRole
        || (usage.mAxisRole == ZAxisUsage::RightRole && usage.mIndex + 1 < mRightAxes.size());
}

// Going left raises the index on the left side and lowers it on the right. Right index 0 crosses
// to left index 0, the innermost place there. The outer end is not checked here, so ask
// CanMoveAxisLeft first: the last of two left axes would get index 2.
ZAxisUsage ZPlotArea::GetAxisMoveLeftTarget(const ZLinearAxis* axis) const
{
    const ZAxisUsage usage = GetAxisUsage(axis);
    auto* self = const_cast<ZPlotArea*>(this);
    if (usage.mAxisRole == ZAxisUsage::LeftRole)
        return ZAxisUsage(self, ZAxisUsage::LeftRole, usage.mIndex + 1);
    if (usage.mAxisRole == ZAxisUsage::RightRole) {
        return usage.mIndex > 0 ? ZAxisUsage(self, ZAxisUsage::RightRole, usage.mIndex - 1)
                                : ZAxisUsage(self, ZAxisUsage::LeftRole, 0);
    }
    return ZAxisUsage();
}

// Mirror image of GetAxisMoveLeftTarget: left index 0 crosses to right index 0, and
// CanMoveAxisRight has to be asked first.
ZAxisUsage ZPlotArea::GetAxisMoveRightTarget(const ZLinearAxis* axis) const
{
    const ZAxisUsage usage = GetAxisUsage(axis);
    auto* self = const_cast<ZPlotArea*>(this);
    if (usage.mAxisRole == ZAxisUsage::RightRole)
        return ZAxisUsage(self, ZAxisUsage::RightRole, usage.mIndex + 1);
    if (usage.mAxisRole == ZAxisUsage::LeftRole) {
        return usage.mIndex > 0 ? ZAxisUsage(self, ZAxisUsage::LeftRole, usage.mIndex - 1)
                                : ZAxisUsage(self, ZAxisUsage::RightRole, 0);
    }
    return ZAxisUsage();
}

void ZPlotArea::MoveAxisLeft(ZLinearAxis* axis)
{
    // An axis in neither list fails this test too, so no step is pushed for it.
    if (CanMoveAxisLeft(axis))
        PushAxisMove(GetAxisUsage(axis), GetAxisMoveLeftTarget(axis));
}

void ZPlotArea::MoveAxisRight(ZLinearAxis* axis)
{
    if (CanMoveAxisRight(axis))
        PushAxisMove(GetAxisUsage(axis), GetAxisMoveRightTarget(axis));
}

// A move is made only as an undo step; without a stack it is dropped with a warning and the lists
// stay as they are.
void ZPlotArea::PushAxisMove(const ZAxisUsage& from, const ZAxisUsage& to)
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(new UndoLinearAxisMove(this, from, to));
    else
        qWarning() << "ZPlotArea: no undo stack; axis move of plot area" << mInstanceNumber << "not done";
}

// Any role other than RightAxis counts as left, and an index out of range appends, as in AddAxis.
void ZPlotArea::InsertAxis(ZLinearAxis* axis, int role, int index)
{
    AddAxis(axis, ZAxisUsage(this, role == RightAxis ? ZAxisUsage::RightRole : ZAxisUsage::LeftRole, index));
}

// The axis comes back hidden, because RemoveAxis hides it; InsertAxis shows it again and makes it
// a child of the plot area that receives it.
ZLinearAxis* ZPlotArea::TakeAxis(int role, int index)
{
    ZLinearAxis* axis = RemoveAxis(
        ZAxisUsage(this, role == RightAxis ? ZAxisUsage::RightRole : ZAxisUsage::LeftRole, index));
    // The taker owns it; as a child item it would go with this plot area.
    if (axis)
        axis->setParentItem(nullptr);
    return axis;
}

// Returns null for an index out of range, so callers can probe without knowing the counts. Any
// role but RightAxis reads the left list.
ZLinearAxis* ZPlotArea::GetAxis(int role, int index) const
{
    const QList<ZLinearAxis*>& list = role == RightAxis ? mRightAxes : mLeftAxes;
    return index >= 0 && index < list.size() ? list[index] : nullptr;
}

// Appends left axes, then right ones, each from index 0; what the vector already holds is kept.
void ZPlotArea::GetDependentAxes(QVector<ZLinearAxis*>& axes) const
{
    for (ZLinearAxis* axis : mLeftAxes)
        axes.append(axis);
    for (ZLinearAxis* axis : mRightAxes)
        axes.append(axis);
}

bool ZPlotArea::IsVerticalAxis(const ZLinearAxis* axis)
{
    return axis != nullptr && !axis->IsHorizontal();
}

// Looks at every dependent axis, whereas IsScalingLocked with DependentAxes asks only the primary
// one. False when there are no axes.
bool ZPlotArea::AnyDependentAxisScalingLocked() const
{
    const auto locked = [](const ZLinearAxis* axis) { return axis->IsScalingLocked(); };
    return std::any_of(mLeftAxes.begin(), mLeftAxes.end(), locked)
        || std::any_of(mRightAxes.begin(), mRightAxes.end(), locked);
}

bool ZPlotArea::AnyDependentAxisTranslationLocked() const
{
    const auto locked = [](const ZLinearAxis* axis) { return axis->IsTranslationLocked(); };
    return std::any_of(mLeftAxes.begin(), mLeftAxes.end(), locked)
        || std::any_of(mRightAxes.begin(), mRightAxes.end(), locked);
}

// Chooses the first left axis, else the first right one, else none, and then renews all links.
// With no left axes and C, D on the right, C is chosen. Call it after a change of the lists or of
// the synchronization mode, as the links carry both.
void ZPlotArea::UpdatePrimaryDependentAxis()
{
    mPrimaryDependentAxis = !mLeftAxes.isEmpty() ? mLeftAxes.first()
        : !mRightAxes.isEmpty()                  ? mRightAxes.first()
                                                 : nullptr;
    for (const QList<ZLinearAxis*>* list : { &mLeftAxes, &mRightAxes }) {
        for (ZLinearAxis* axis : *list)
            axis->SetSynchronizedAxis(mPrimaryDependentAxis, mAxisSynchronizationMode);
    }
    // Passed on even when null, so the data area does not keep an axis that is no longer primary.
    mDataArea.SetVerticalAxis(mPrimaryDependentAxis);
}

// The mode reaches the axes only along with their links, so storing it is followed by renewing
// them all.
void ZPlotArea::SetAxisSynchronizationMode(int mode)
{
    mAxisSynchronizationMode = mode;
    UpdatePrimaryDependentAxis();
}

// Mode 1 is used while scales are locked, 2 while only the origin is, and 0 for neither. Scales
// win, but the origin flag is remembered: origin on gives 2, scales on gives 1, and scales off
// goes back to 2.
void ZPlotArea::SetLockScales(bool lock)
{
    mScalesLockedForMultiAxis = lock;
    SetAxisSynchronizationMode(lock ? 1 : (mOriginLockedForMultiAxis ? 2 : 0));
    mDataArea.update();
}

void ZPlotArea::SetLockOrigin(bool lock)
{
    mOriginLockedForMultiAxis = lock;
    // While scales are locked only the flag changes; SetLockScales reads it on unlocking.
    if (!mScalesLockedForMultiAxis)
        SetAxisSynchronizationMode(lock ? 2 : 0);
    mDataArea.update();
}

// Setting the present axis again does nothing and triggers no layout.
void ZPlotArea::SetIndependentAxis(ZLinearAxis* axis)
{
    if (axis == mIndependentAxis)
        return;
    if (mIndependentAxis)
        mIndependentAxis->RemoveCustomer(this);
    AdoptIndependentAxis(axis);
    LayOutOrAskOwner();
}

void ZPlotArea::RemoveIndependentAxis()
{
    // The member is cleared before the teardown, so code called from here on finds no independent
    // axis instead of one about to be deleted.
    ZLinearAxis* axis = std::exchange(mIndependentAxis, nullptr);
    if (!axis)
        return;
    // The data area has to let go of the axis before the delete, or it would hold a dangling
    // pointer. The layout comes last, when the axis is gone.
    mDataArea.SetHorizontalAxis(nullptr);
    axis->RemoveCustomer(this);
    axis->SetOwner(nullptr);
    delete axis;
    LayOutOrAskOwner();
}

// Applies a setter to the chosen axes, skipping one that is absent. The dependent choice means the
// primary axis alone; the setter is not called on the others. The body sits in this source file,
// so the lambda-based callers must be here too.
template <typename Setter> void ZPlotArea::SetOnAxes(int choice, Setter setter)
{
    if (choice != BothAxes && choice != DependentAxes && choice != IndependentAxisOnly) {
        qDebug() << "AffectedAxisChoice is not valid for this request";
        return;
    }
    if (choice != DependentAxes && mIndependentAxis)
        setter(mIndependentAxis);
    if (choice != IndependentAxisOnly && mPrimaryDependentAxis)
        setter(mPrimaryDependentAxis);
}

// Reads from one axis, so BothAxes is refused: a single value cannot answer for two. An invalid
// choice or an absent axis yields Value(), which is false or 0.0 and looks the same as a real
// answer.
template <typename Value, typename Getter> Value ZPlotArea::GetFromAxis(int choice, Getter getter) const
{
    if (choice != DependentAxes && choice != IndependentAxisOnly) {
        qDebug() << "AffectedAxisChoice is not valid for this request";
        return Value();
    }
    const ZLinearAxis* axis = choice == DependentAxes ? mPrimaryDependentAxis : mIndependentAxis;
    return axis ? getter(axis) : Value();
}

void ZPlotArea::SetTranslationLocked(bool locked, int choice)
{
    SetOnAxes(choice, [locked](ZLinearAxis* axis) { axis->SetTranslationLocked(locked); });
}

bool ZPlotArea::IsTranslationLocked(int choice) const
{
    return GetFromAxis<bool>(choice, [](const ZLinearAxis* axis) { return axis->IsTranslationLocked(); });
}

void ZPlotArea::SetScalingLocked(bool locked, int choice)
{
    SetOnAxes(choice, [locked](ZLinearAxis* axis) { axis->SetScalingLocked(locked); });
}

bool ZPlotArea::IsScalingLocked(int choice) const
{
    return GetFromAxis<bool>(choice, [](const ZLinearAxis* axis) { return axis->IsScalingLocked(); });
}

void ZPlotArea::SetHasLowerLimit(bool has, int choice)
{
    SetOnAxes(choice, [has](ZLinearAxis* axis) { axis->SetHasLowerLimit(has); });
}

bool ZPlotArea::HasLowerLimit(int choice) const
{
    return GetFromAxis<bool>(choice, [](const ZLinearAxis* axis) { return axis->HasLowerLimit(); });
}

// Passes on the value only; the flag is set separately through SetHasLowerLimit.
void ZPlotArea::SetLowerLimit(double limit, int choice)
{
    SetOnAxes(choice, [limit](ZLinearAxis* axis) { axis->SetLowerLimit(limit); });
}

// A result of 0.0 can also mean that there is no such axis.
double ZPlotArea::GetLowerLimit(int choice) const
{
    return GetFromAxis<double>(choice, [](const ZLinearAxis* axis) { return axis->GetLowerLimit(); });
}

void ZPlotArea::SetHasUpperLimit(bool has, int choice)
{
    SetOnAxes(choice, [has](ZLinearAxis* axis) { axis->SetHasUpperLimit(has); });
}

bool ZPlotArea::HasUpperLimit(int choice) const
{
    return GetFromAxis<bool>(choice, [](const ZLinearAxis* axis) { return axis->HasUpperLimit(); });
}

void ZPlotArea::SetUpperLimit(double limit, int choice)
{
    SetOnAxes(choice, [limit](ZLinearAxis* axis) { axis->SetUpperLimit(limit); });
}

double ZPlotArea::GetUpperLimit(int choice) const
{
    return GetFromAxis<double>(choice, [](const ZLinearAxis* axis) { return axis->GetUpperLimit(); });
}

void ZPlotArea::SetAxisFixedDivisionCount(double count, int choice)
{
    SetOnAxes(choice, [count](ZLinearAxis* axis) {
        // The automatic count is turned off together with setting the fixed one, so callers need
        // no second request.
        axis->SetAutoDivisionCount(false);
        axis->SetFixedDivisionCount(count);
    });
}

void ZPlotArea::SetAxisMajorTickLength(float pixels, int choice)
{
    SetOnAxes(choice, [pixels](ZLinearAxis* axis) { axis->SetMajorTickLength(pixels); });
}

// True for a left usage whatever its index, and for a right one only if another axis follows it:
// with three right axes, indexes 0 and 1 give true and 2 gives false. Other roles give false.
bool ZPlotArea::IsAxisUsageShared(const ZAxisUsage& usage) const
{
    if (usage.mAxisRole == ZAxisUsage::LeftRole)
        return true;
    return usage.mAxisRole == ZAxisUsage::RightRole && usage.mIndex >= 0
        && usage.mIndex + 1 < mRightAxes.size();
}
