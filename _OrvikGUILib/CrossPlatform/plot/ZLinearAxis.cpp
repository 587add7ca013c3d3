/*
 * Keeps an axis's value range in its mapping, fits divisions and labels to the widget's size, and
 * tells a list of customers what changed. A range change goes to the mapping first, then through
 * the relayout, then out as a notice; notices raised while one is being delivered are dropped. The
 * measurement comes from a data bundle, borrowed from the owner or made here, and an owner, when
 * there is one, decides on measurement changes the user asks for. An undoable change is begun,
 * captured, and then committed or discarded.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IInterdependentSizeObjectContainer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLayoutCache.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QFontMetricsF>
#include <QGraphicsSceneEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const char* const AxisElement = "ZLinearAxis";

// Classes 3 and 4 share their codes, and class 6 has one code for both forms: class 5 gives 6 in
// full and 3 in short, class 6 gives 2 either way. Any class not listed gives 1 in full and 5 in
// short.
int ClockTimeFormatCode(int timeClass, bool fullForm)
{
    switch (timeClass) {
    case 3:
    case 4:
        return fullForm ? 7 : 4;
    case 5:
        return fullForm ? 6 : 3;
    case 6:
        return 2;
    default:
        return fullForm ? 1 : 5;
    }
}

} // namespace

int ZLinearAxis::sInstanceCounter = 0;

// Listens for the bundle's deletion on the axis's behalf; unsubscribes when it goes.
class ZLinearAxis::BundleWatch : public ZEventHandlerHost
{
public:
    explicit BundleWatch(ZLinearAxis* axis)
        : mAxis(axis)
    {
    }
    void OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&) { mAxis->OnBundleGone(); }

private:
    ZLinearAxis* mAxis;
};

ZLinearAxis::ZLinearAxis(QGraphicsItem* parent, IInterdependentSizeObjectContainer* sizeContainer,
    ILinearAxisOwner* owner, bool isIndependent, bool showMinorDivisions)
    : QGraphicsWidget(parent)
    , mMapping(isIndependent)
    , mSizeContainer(sizeContainer)
    , mMinorDivisionsEnabled(showMinorDivisions)
    , mInstanceNumber(sInstanceCounter++)
    , mLabelLayouts(std::make_unique<ZTextLayoutCache>())
{
    // SetOwner has not run yet, so the owner is handed in directly for its bundle.
    AcquireBundle(owner, isIndependent);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptHoverEvents(true);
    SizeCursor();
    UpdateScaleValueLayout();
    UpdatePixelsPerUnit();
    UpdateLabelPrecision();
    SetOwner(owner);
    mLabelFormatter.SetSNThresholdAllowed(true);
    mLabelFormatter.SetSNLowerExponent(-9);
    mLabelFormatter.SetSNUpperExponent(9);
    mLabelFormatter.SetZLThresholdAllowed(true);
    mLabelFormatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    setAutoFillBackground(false);
    setFlag(QGraphicsItem::ItemClipsToShape);
}

ZLinearAxis::~ZLinearAxis()
{
    // A change that was begun but never committed still belongs to the axis.
    delete mPendingUndo;
    mPendingUndo = nullptr;
    // The bundle goes before the last notice. Destroyed is not one of the kinds that need a
    // bundle, so customers still get it.
    ReleaseBundle();
    // Every customer must drop its pointer, also while the axis holds its other notices back.
    mNotificationsSuspended = false;
    NotifyCustomers(Destroyed, true);
    // The child items outlive this part of the axis: a hidden axis's selector, shown again as it is
    // taken off its parent, would report its new size to a slot of an axis no longer there.
    for (QGraphicsItem* child : childItems()) {
        if (QGraphicsObject* object = child->toGraphicsObject())
            QObject::disconnect(object, nullptr, this, nullptr);
    }
}

ZLinearScaleValues& ZLinearAxis::GetScaleValues()
{
    return mMapping.GetScaleValues();
}

const ZLinearScaleValues& ZLinearAxis::GetScaleValues() const
{
    return mMapping.GetScaleValues();
}

double ZLinearAxis::GetMinimum() const
{
    return mMapping.GetMinimum();
}

double ZLinearAxis::GetMaximum() const
{
    return mMapping.GetMaximum();
}

double ZLinearAxis::GetAxisLength() const
{
    return mMapping.GetAxisLength();
}

double ZLinearAxis::GetPixelsPerUnit() const
{
    return mMapping.GetPixelsPerUnit();
}

// Null when the axis has no parent item or the parent is not a plot area.
ZPlotArea* ZLinearAxis::GetPlotArea() const
{
    return dynamic_cast<ZPlotArea*>(parentItem());
}

// An independent axis borrows its owner's bundle; any other axis, or one whose owner offers none,
// makes its own. Only a bundle made here sets mOwnsBundle, which tells ReleaseBundle whether to
// delete it. Without a repository the axis goes on with no bundle, so code that uses mBundle has
// to allow for null.
void ZLinearAxis::AcquireBundle(ILinearAxisOwner* owner, bool isIndependent)
{
    if (isIndependent && owner)
        mBundle = owner->GetAxisBundleSource();
    if (!mBundle) {
        ZDataRepository* repository = ZDataRepository::Instance();
        mBundle = repository ? repository->CreateBundle2D(this) : nullptr;
        if (!mBundle)
            return;
        mOwnsBundle = true;
        mBundle->SetGenericTokenMode(0);
        mBundle->SetAllInputLocked(true);
        mBundle->LockInput(0);
        mBundle->LockInput(1);
    }
    mBundleWatch = std::make_unique<BundleWatch>(this);
    mBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(mBundleWatch.get(), &BundleWatch::OnBundleDeleted));
}

void ZLinearAxis::ReleaseBundle()
{
    // The watch goes first, so deleting the bundle below does not call back into OnBundleGone. The
    // member is cleared before the deletion too, so whatever that sets off finds an axis without a
    // bundle.
    mBundleWatch.reset();
    ZData::IDataBundle* bundle = mBundle;
    mBundle = nullptr;
    if (bundle && mOwnsBundle) {
        // Without a repository the bundle went with it.
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(bundle);
    }
    mOwnsBundle = false;
}

// The bundle is already being deleted elsewhere, so the axis just forgets it, and ReleaseBundle
// will not delete it a second time. The watch must stay: this call comes from its own handler, and
// resetting it here would destroy the object whose method is still running.
void ZLinearAxis::OnBundleGone()
{
    mBundle = nullptr;
    mOwnsBundle = false;
}

int ZLinearAxis::GetMeasurementKind() const
{
    return mBundle ? mBundle->GetInputUnit(GetBundleInput()) : 0;
}

void ZLinearAxis::ForwardToBundle(const ZAdapterSetting& setting)
{
    if (mBundle)
        mBundle->SetInputAdapter(GetBundleInput(), setting);
}

// The input is set before the clock time flag is read from it, and both happen even while notices
// are held back. In that case the thickness and the repaint are skipped along with the notice.
void ZLinearAxis::SetMeasurement(const ZDataToken& token)
{
    if (!mBundle)
        return;
    mBundle->SetInput(GetBundleInput(), token);
    TakeClockTimeFromInput();
    if (mNotificationsSuspended || mNotifying)
        return;
    NotifyCustomers(MeasurementChanged, true);
    UpdateRequiredThickness();
    update();
}

ZDataToken ZLinearAxis::GetInputToken() const
{
    return mBundle ? mBundle->GetInputToken(GetBundleInput()) : ZDataToken::Null();
}

// Takes the same path as a choice made by the user. The copy is needed because the slot takes a
// reference it may write to.
void ZLinearAxis::RequestMeasurementChange(const ZDataToken& token)
{
    ZDataToken copy = token;
    SlotUserRequestMeasurementChange(GetDataSelector(), copy);
}

// Customers hear of the change before anything is altered. Without an owner the token is set at
// once; with one the axis changes nothing itself and passes on the wanted token together with the
// present one, leaving the owner to act.
void ZLinearAxis::SlotUserRequestMeasurementChange(IDataSelector*, ZDataToken& token)
{
    NotifyCustomers(MeasurementAboutToChange, true);
    if (!mOwner) {
        SetMeasurement(token);
        return;
    }
    // A choice of the whole measurement becomes the token the repository makes for it, in the unit chosen.
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataToken requested = token;
    if (repository && requested.IsMeasurementWide()) {
        ZDataToken resolved = repository->GetDataSetToken(requested.GetEUID(), requested.GetDataSetID());
        // When the repository finds no such data set, the request goes on as it came.
        if (!resolved.GetEUID().isNull()) {
            // A unit type of -1 means the request names no unit, so the resolved token keeps its
            // own.
            if (requested.GetUnitType() != -1)
                resolved.SetUnitType(requested.GetUnitType());
            requested = resolved;
        }
    }
    mOwner->RequestMeasurementChange(this, requested, GetInputToken());
}

void ZLinearAxis::SlotReplaceMeasurement(
    IDataSelector*, ZDataToken& token, ZDataToken& oldToken, bool isReversal)
{
    // A reversal is left alone here: no notice is sent and no measurement is set.
    if (isReversal)
        return;
    NotifyCustomers(MeasurementAboutToChange, true);
    if (mOwner)
        mOwner->ReplaceMeasurement(this, token, oldToken);
    else
        SetMeasurement(token);
}

void ZLinearAxis::SlotAddAxis()
{
    if (mOwner)
        mOwner->AddAxis();
}

void ZLinearAxis::SlotRemoveAxis()
{
    if (mOwner)
        mOwner->RemoveAxis(this);
}

void ZLinearAxis::SlotAddPlotArea()
{
    if (mOwner)
        mOwner->AddPlotArea(this);
}

void ZLinearAxis::SlotRemovePlotArea()
{
    if (mOwner)
        mOwner->RemovePlotArea(this);
}

void ZLinearAxis::TakeClockTimeFromInput()
{
    if (mBundle)
        SetClockTime(mBundle->IsInputClockTime(GetBundleInput()));
}

// Setting the same owner again does nothing. Clearing the owner is silent; only a new owner is
// announced to the customers.
void ZLinearAxis::SetOwner(ILinearAxisOwner* owner)
{
    if (owner == mOwner)
        return;
    mOwner = owner;
    if (owner)
        NotifyCustomers(OwnerChanged, true);
}

void ZLinearAxis::SetShowCustomName(bool show)
{
    mShowCustomName = show;
    if (ZDataSelectorGraphicsItem* selector = GetDataSelector())
        selector->SetShowName(GetSelectorNamingMode());
}

// A custom name comes before the owner's mode, and an axis without an owner falls back to the long
// name.
int ZLinearAxis::GetSelectorNamingMode() const
{
    if (mShowCustomName)
        return ZData::NamingConventionID::CustomName;
    return mOwner ? mOwner->GetDataSelectorMode() : ZData::NamingConventionID::LongName;
}

// The layout returns early when the divisions stay as they were, so the pixel scale and the label
// precision are refreshed here in either case.
void ZLinearAxis::RelayoutAfterRangeChange()
{
    UpdateScaleValueLayout();
    UpdatePixelsPerUnit();
    UpdateLabelPrecision();
}

bool ZLinearAxis::SetRange(double a, double b)
{
    if (!mMapping.SetRange(a, b))
        return false;
    RelayoutAfterRangeChange();
    NotifyCustomers(RangeChanged, true);
    return true;
}

// Tells the plot area directly instead of sending a range notice to the customers. They can still
// get a divisions notice from the relayout.
bool ZLinearAxis::SetRangeNotifyingPlotArea(double a, double b)
{
    if (!mMapping.SetRange(a, b, true))
        return false;
    RelayoutAfterRangeChange();
    if (ZPlotArea* plotArea = GetPlotArea())
        plotArea->AxisRangeChangedByUserOn(this);
    update();
    return true;
}

// False without an owner, with the owner's flag off, or when the mapping does not scroll; no
// notice is sent then.
bool ZLinearAxis::ScrollToIncludeRange(double lo, double hi)
{
    if (!mOwner || !mOwner->GetPlotAreaFlag31())
        return false;
    if (!mMapping.ScrollToIncludeRange(lo, hi))
        return false;
    UpdatePixelsPerUnit();
    UpdateScaleValueLayout();
    NotifyCustomers(RangeChanged, true);
    // A drag in progress goes on from the new range.
    mDrag = mMapping.BeginDrag(mDrag.mPoint);
    return true;
}

// The notice goes out even when the mapping does not take the range. It is not sent to all: on a
// vertical axis, customers that are axes or plot areas are passed over.
void ZLinearAxis::ApplyLastCommandedRange()
{
    const ZLinearScaleValues::Snapshot state = GetScaleValues().GetSnapshot();
    if (mMapping.SetRange(state.mLastCommandedMinimum, state.mLastCommandedMaximum, true))
        RelayoutAfterRangeChange();
    NotifyCustomers(RangeChanged, false);
}

// Stores the commanded range without moving the displayed one; ApplyLastCommandedRange does that.
// The ends may come in either order, so 10 and 2 are kept as 2 and 10. Equal or non-finite ends
// are turned down and leave the stored range alone. Going through the snapshot keeps the rest of
// the scale state.
bool ZLinearAxis::SetLastCommandedRange(double a, double b)
{
    if (a == b || !std::isfinite(a) || !std::isfinite(b))
        return false;
    ZLinearScaleValues::Snapshot state = GetScaleValues().GetSnapshot();
    state.mLastCommandedMinimum = std::fmin(a, b);
    state.mLastCommandedMaximum = std::fmax(a, b);
    GetScaleValues().SetSnapshot(state);
    return true;
}

void ZLinearAxis::CenterOnZero()
{
    if (mMapping.CenterOnZero())
        RelayoutAfterRangeChange();
    // Sent whether or not the range moved, unlike StartAtZero, which stays silent when the mapping
    // reports no change.
    NotifyCustomers(RangeChanged, true);
}

void ZLinearAxis::StartAtZero()
{
    if (!mMapping.StartAtZero())
        return;
    // The divisions are not fitted again here; only the pixel scale and the label precision follow
    // the new range.
    UpdatePixelsPerUnit();
    UpdateLabelPrecision();
    NotifyCustomers(RangeChangedByUser, true);
}

bool ZLinearAxis::TranslateByValue(double delta, bool notify)
{
    if (!mMapping.TranslateByValue(delta))
        return false;
    RelayoutAfterRangeChange();
    if (notify)
        NotifyCustomers(RangeChangedByUser, true);
    return true;
}

bool ZLinearAxis::TranslateByPixels(double pixelDelta, bool notify)
{
    if (pixelDelta == 0.0)
        return false;
    // Pixels become values at the present scale: with 10 pixels per unit, 50 pixels move the range
    // by 5 units.
    return TranslateByValue(pixelDelta / mMapping.GetPixelsPerUnit(), notify);
}

// Three outcomes: a refused zoom does nothing, an unchanged one still notifies but needs no
// relayout, and a changed one does both.
void ZLinearAxis::ZoomAboutValue(double factor, double anchor, bool toAll)
{
    const ZLinearAxisMapping::Outcome outcome = mMapping.ZoomAboutValue(factor, anchor);
    if (outcome == ZLinearAxisMapping::Outcome::Refused)
        return;
    if (outcome == ZLinearAxisMapping::Outcome::Changed)
        RelayoutAfterRangeChange();
    NotifyCustomers(RangeChanged, toAll);
}

// The pixel delta only decides whether there is anything to do; the stretch itself comes from the
// pointer positions. With a press at (5, 5) and pointers at (5, 9) and then (5, 14), the first
// call begins the drag at the press, and the second, finding the same press, goes on from (5, 9)
// if the first step changed the range.
bool ZLinearAxis::ScaleByDrag(const QPointF& start, const QPointF& current, double pixelDelta, bool notify)
{
    if (mMapping.mBehavior.mScalingLocked || pixelDelta == 0.0)
        return false;
    if (!mPressed && (!mTrackedDrag || start != mTrackedDragPress)) {
        // A drag that another item tracks starts at a new press; its later steps continue from the
        // last pointer.
        mDrag = mMapping.BeginDrag(start);
        mTrackedDragPress = start;
        mTrackedDrag = true;
    }
    return ScaleByDragStep(current, notify);
}

bool ZLinearAxis::ScaleByDragStep(const QPointF& pointer, bool notify)
{
    const ZLinearAxisMapping::Outcome outcome = mMapping.StretchByDrag(mDrag, pointer);
    if (outcome == ZLinearAxisMapping::Outcome::Refused)
        return false;
    if (outcome == ZLinearAxisMapping::Outcome::Unchanged) {
        UpdateScaleValueLayout();
        return false;
    }
    RelayoutAfterRangeChange();
    // The pointer is taken over only after a step that changed the range.
    mDrag.mPoint = pointer;
    if (notify)
        NotifyCustomers(RangeChanged, true);
    return true;
}

// Sets the divisions, then tries to make the range end on them: a first division at 0 and five of
// size 20 give a range of 0 to 100. The range is left as it is when either end would pass a limit
// that is switched on, or when both ends coincide. The divisions themselves stay set in those
// cases, and customers get no range notice from here.
void ZLinearAxis::SetDivisionLayout(double majorCount, double minorCount, double firstInUnits, int rangeClass)
{
    ZLinearScaleValues& values = GetScaleValues();
    values.SetDivisions(majorCount, minorCount, firstInUnits, rangeClass);
    const double first = values.GetFirstMajorDivisionValue();
    const double last = first + values.GetNumberOfMajorDivisions() * values.GetMajorDivisionSize();
    const ZLinearAxisMapping::Behavior& behavior = mMapping.mBehavior;
    const bool crossesLimit = (behavior.mHasUpperLimit && last > behavior.mUpperLimit)
        || (behavior.mHasLowerLimit && first < behavior.mLowerLimit);
    if (!crossesLimit && last != first && values.SetRangeKeepingDivisions(first, last))
        UpdateLabelPrecision();
    UpdatePixelsPerUnit();
    UpdateRequiredThickness();
}

bool ZLinearAxis::ClampToLimits(double& minimum, double& maximum) const
{
    return mMapping.ClampToLimits(minimum, maximum);
}

// Tells where the displayed range lies against the commanded one. For a commanded 0 to 10, a
// display of -20 to -5 gives 1, -3 to 4 gives 2, 2 to 8 gives 3, 6 to 15 gives 4 and 12 to 20
// gives 5. A display that covers the whole of it, such as -1 to 11, gives 0. Equal ranges also
// give 0, because covering is tested before lying inside.
int ZLinearAxis::ClassifyCommandedRange() const
{
    const ZLinearScaleValues::Snapshot state = GetScaleValues().GetSnapshot();
    const double lo = state.mLastCommandedMinimum;
    const double hi = state.mLastCommandedMaximum;
    const double minimum = GetMinimum();
    const double maximum = GetMaximum();
    if (maximum < lo)
        return 1;
    if (minimum > hi)
        return 5;
    if (minimum <= lo && maximum >= hi)
        return 0;
    if (minimum >= lo && maximum <= hi)
        return 3;
    return (lo >= minimum && lo <= maximum) ? 2 : 4;
}

// Joins the ranges of the customers that have one: 2 to 5 and -1 to 3 give -1 to 5. The first
// range found starts the union, so the zeros above never widen it. When no customer has a range
// the arguments are left untouched and the answer is false.
bool ZLinearAxis::GetCustomersValueRange(double& minimum, double& maximum)
{
    bool any = false;
    double lo = 0.0;
    double hi = 0.0;
    for (ZLinearAxisCustomer* customer : QList<ZLinearAxisCustomer*>(mCustomers)) {
        double customerMinimum = 0.0;
        double customerMaximum = 0.0;
        if (!customer->GetValueRange(this, customerMinimum, customerMaximum))
            continue;
        lo = any ? std::fmin(lo, customerMinimum) : customerMinimum;
        hi = any ? std::fmax(hi, customerMaximum) : customerMaximum;
        any = true;
    }
    if (any) {
        minimum = lo;
        maximum = hi;
    }
    return any;
}

// Widens by 30 pixels' worth of value at each end, worked out once from the range as given. Where
// 30 pixels span 10 units, 0 to 100 becomes -10 to 110.
void ZLinearAxis::PadRange(double& minimum, double& maximum)
{
    const double pad = PixelsToValueSpanForRange(30, minimum, maximum);
    minimum -= pad;
    maximum += pad;
}

// This and EditMaximum return the widest finite bounds, so this class sets no limit of its own.
double ZLinearAxis::EditMinimum()
{
    return -DBL_MAX;
}

double ZLinearAxis::EditMaximum()
{
    return DBL_MAX;
}

double ZLinearAxis::GetRequiredThickness()
{
    return mRequiredThickness;
}

// Hidden divisions are reported as a count of zero. Minor ones need both the enabling flag and the
// show flag. The counts are held as doubles and cut to whole numbers, so 4.7 becomes 4.
void ZLinearAxis::GetGridInfo(int& minorCount, int& majorCount, double& firstMajor, double& majorSize,
    double& threePixelSpan, int& decimals)
{
    const ZLinearScaleValues& values = GetScaleValues();
    minorCount
        = (mMinorDivisionsEnabled && mShowMinorDivisions) ? int(values.GetNumberOfMinorDivisions()) : 0;
    majorCount = mShowMajorDivisions ? int(values.GetNumberOfMajorDivisions()) : 0;
    firstMajor = values.GetFirstMajorDivisionValue();
    majorSize = values.GetMajorDivisionSize();
    threePixelSpan = mMapping.GetThreePixelSpan();
    decimals = mLabelDecimals;
}

// The layout is not run here, since it would fit new divisions over those the snapshot brings
// back.
void ZLinearAxis::SetScaleValueState(const ZLinearScaleValues::Snapshot& snapshot)
{
    GetScaleValues().SetSnapshot(snapshot);
    UpdatePixelsPerUnit();
    UpdateLabelPrecision();
    NotifyCustomers(RangeChanged, true);
    update();
}

// Ending the collapse only shows the selector again; the show flags, the size and the division
// limits stay as the collapse left them.
void ZLinearAxis::SetCollapsed(bool collapsed)
{
    // Only a selector the owner already made: asking earlier would make the product axis's one too
    // soon. Hidden, it no longer counts towards the axis's thickness.
    if (ZDataSelectorGraphicsItem* selector = mSpareWidget ? GetDataSelector() : nullptr)
        selector->setVisible(!collapsed);
    if (!collapsed)
        return;
    mShowMajorDivisions = false;
    mShowMinorDivisions = false;
    mShowScaleValues = false;
    // Thickness first: a resize lays the divisions out afresh, which would undo the counts.
    if (IsHorizontal())
        resize(size().width(), 20.0);
    else
        resize(20.0, size().height());
    mMapping.mMinimumMajorDivisions = 2;
    mMapping.mMaximumMajorDivisions = 4;
    SetRange(GetMinimum(), GetMaximum());
    update();
}

// This class has no selector of its own, so code that asks for one must accept null.
ZDataSelectorGraphicsItem* ZLinearAxis::GetDataSelector()
{
    return nullptr;
}

void ZLinearAxis::SetClockTime(bool clockTime)
{
    GetScaleValues().SetClockTime(clockTime);
    update();
}

bool ZLinearAxis::IsClockTime() const
{
    return GetScaleValues().IsClockTime();
}

// Uses a formatter of its own, so the shared label formatter keeps its fixed decimals mode.
QString ZLinearAxis::FormatClockTimeLabel(double value, bool fullForm) const
{
    ZNumberFormatter formatter;
    formatter.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
    formatter.SetDateTimeFormat(ClockTimeFormatCode(GetScaleValues().GetTimeClass(), fullForm));
    return formatter.FormatValueParts(value);
}

QString ZLinearAxis::FormatLabel(double value, bool fullForm) const
{
    return IsClockTime() ? FormatClockTimeLabel(value, fullForm) : mLabelFormatter.FormatValueParts(value);
}

// A null or repeated customer is ignored, so nobody is told twice. The list holds plain pointers
// and the axis does not delete customers: one that goes before the axis must remove itself first.
void ZLinearAxis::AddCustomer(ZLinearAxisCustomer* customer)
{
    if (customer && !mCustomers.contains(customer))
        mCustomers.append(customer);
}

void ZLinearAxis::RemoveCustomer(ZLinearAxisCustomer* customer)
{
    mCustomers.removeAll(customer);
}

void ZLinearAxis::ClearCustomers()
{
    mCustomers.clear();
}

// Notices raised while suspended are dropped, not kept for later, so customers may need a fresh
// one once this is lifted.
void ZLinearAxis::SetNotificationsSuspended(bool suspended)
{
    mNotificationsSuspended = suspended;
}

// A customer that changes the axis from within its handler starts no second round, because
// mNotifying turns the inner call away. Without that, two axes that follow each other could notify
// back and forth without end.
void ZLinearAxis::NotifyCustomers(int kind, bool toAll)
{
    if (mNotificationsSuspended || mNotifying)
        return;
    // The measurement kinds speak of the bundle's input.
    if (!mBundle && (kind == MeasurementAboutToChange || kind == MeasurementChanged || kind == UnitChanged))
        return;
    mNotifying = true;
    const QList<ZLinearAxisCustomer*> customers = mCustomers;
    for (ZLinearAxisCustomer* customer : customers) {
        // The loop runs over a copy, and a handler may remove itself or another customer. Checking
        // the live list keeps a removed customer, perhaps already deleted, from being called.
        if (!mCustomers.contains(customer) || mExcludedAxes.contains(customer))
            continue;
        // A notice not meant for all skips linked axes and plot areas on a vertical axis only; a
        // horizontal axis still tells them.
        if (!toAll && !IsHorizontal()
            && (dynamic_cast<ZLinearAxis*>(customer) || dynamic_cast<ZPlotArea*>(customer)))
            continue;
        NotifyOne(customer, kind, hasFocus(), mHovered);
    }
    // Destroyed comes from the destructor, where a new layout or repaint has no use, and hovering
    // does not alter the thickness. mNotifying is still set here, so a resize the container makes
    // in answer sends no further notices through this method.
    if (kind != Destroyed) {
        if (kind != HoverChanged)
            UpdateRequiredThickness();
        update();
    }
    mNotifying = false;
}

// The measurement and unit kinds read the bundle's input, so calls must come through
// NotifyCustomers, which stops them when there is no bundle.
void ZLinearAxis::NotifyOne(ZLinearAxisCustomer* customer, int kind, bool focused, bool hovered)
{
    switch (kind) {
    case RangeChanged:
        customer->AxisRangeChanged(this);
        break;
    case GeometryChanged:
        customer->AxisGeometryChanged(this);
        break;
    case RangeChangedByUser:
        customer->AxisRangeChangedByUser(this);
        break;
    case DivisionsChanged:
        customer->AxisDivisionsChanged(this);
        break;
    case Removed:
        customer->AxisRemoved(this);
        break;
    case Added:
        customer->AxisAdded(this);
        break;
    case Destroyed:
        customer->AxisDestroyed(this);
        break;
    case OwnerChanged:
        customer->AxisOwnerChanged(this);
        break;
    case MeasurementAboutToChange:
        customer->AxisMeasurementAboutToChange(this, mBundle->GetInputToken(GetBundleInput()));
        break;
    case MeasurementChanged:
        customer->AxisMeasurementChanged(this, mBundle->GetInputToken(GetBundleInput()));
        break;
    case UnitChanged:
        // The old unit must be in mPreviousUnit before this notice is sent; the new one is read
        // from the bundle.
        customer->AxisUnitChanged(this, mPreviousUnit, mBundle->GetInputUnit(GetBundleInput()));
        break;
    case FocusChanged:
        customer->AxisFocusChanged(this, focused);
        break;
    case HoverChanged:
        customer->AxisHoverChanged(this, hovered);
        break;
    default:
        break;
    }
}

void ZLinearAxis::NotifyAxisAdded()
{
    NotifyCustomers(Added, true);
}

void ZLinearAxis::NotifyAxisRemoved()
{
    NotifyCustomers(Removed, true);
}

// Measures only the two end labels and takes the wider as the room a label needs. The width is
// never below 32, so ends 7 and 28 wide still give 32, and a font that reports no height counts as
// 16. Only the maximum can be measured in its full form.
ZLinearAxis::LabelSize ZLinearAxis::MeasureEndLabels(bool fullFormForMaximum) const
{
    const QFontMetricsF metrics(mScaleValueFont);
    const double maximumWidth = metrics.horizontalAdvance(FormatLabel(GetMaximum(), fullFormForMaximum));
    const double minimumWidth = metrics.horizontalAdvance(FormatLabel(GetMinimum(), false));
    const double height = metrics.height();
    return { std::fmax(32.0, std::fmax(maximumWidth, minimumWidth)), height > 0.0 ? height : 16.0 };
}

// Chooses a division count from the axis length and the label size, fits the divisions to it, and
// reports any change. A horizontal axis 400 long with labels 32 wide allows int(400 / 37) = 10
// divisions and aims for int(400 * 0.3 / 32) = 3. A vertical one 300 high with labels 16 high
// allows 37, normally capped at 20, and aims for int(300 * 0.25 / 16) = 4.
void ZLinearAxis::UpdateScaleValueLayout()
{
    double desired = mFixedDivisionCount;
    if (mAutoDivisionCount) {
        // The decimals must be current before the labels are measured, as they decide how wide the
        // text is.
        UpdateLabelPrecision();
        const LabelSize label = MeasureEndLabels(false);
        const bool horizontal = IsHorizontal();
        const double length = horizontal ? size().width() : size().height();
        // Stands while the axis has no length yet. The count below then comes out as 0 from the
        // least length of 5, and the minimum decides.
        double maximum = 50.0;
        if (length > 0.0) {
            maximum = horizontal ? length / (label.mWidth + 5.0) : length / label.mHeight * 2.0;
            if (IsClockTime())
                maximum = std::fmin(maximum, 10.0);
            else if (!UsesFixedIndependentRange())
                maximum = std::fmin(maximum, 20.0);
        }
        // A fit needs room for at least one division, however short the axis.
        mMapping.mMaximumMajorDivisions = std::max(1, int(maximum));
        const int along = int(std::fmax(5.0, length));
        const double share = horizontal ? 0.3 : 0.25;
        int count = int(along * share / (horizontal ? label.mWidth : label.mHeight));
        // The minimum is applied first and the maximum last, so on an axis with room for one
        // division the maximum wins over a minimum of 2.
        count = std::max(count, mMapping.mMinimumMajorDivisions);
        desired = std::min(count, mMapping.mMaximumMajorDivisions);
    }
    // Must come before the fit. When it reports true, the layout goes on even if the fit itself
    // changes nothing.
    const bool restored = RestoreUnwidenedDivisions();
    if (!GetScaleValues().FitDivisions(desired) && !restored)
        return;
    UpdateLabelPrecision();
    // The fit counts divisions, not the room of their labels: on a short axis it can leave many.
    // Divisions the owner fixed keep their count; paint then leaves out labels instead.
    if (mAutoDivisionCount && mShowScaleValues && !IsClockTime())
        WidenDivisionsUntilLabelsFit();
    if (mNotificationsSuspended || mNotifying)
        return;
    // Sent directly and not through NotifyCustomers, so mExcludedAxes does not apply. Again a copy
    // is walked and the live list checked, since a handler may remove customers.
    for (ZLinearAxisCustomer* customer : QList<ZLinearAxisCustomer*>(mCustomers)) {
        if (mCustomers.contains(customer))
            customer->AxisDivisionsChanged(this);
    }
    UpdateRequiredThickness();
    update();
}

void ZLinearAxis::UpdatePixelsPerUnit()
{
    mMapping.UpdatePixelsPerUnit();
    // The band is three pixels expressed as a value, so it has to follow each change of scale: at
    // 10 pixels per unit it is 0.3.
    mLabelFormatter.SetZeroLimitBand(mMapping.GetThreePixelSpan(), false);
}

void ZLinearAxis::UpdateLabelPrecision()
{
    mLabelDecimals = mMapping.ComputeLabelDecimals(mIntegerScaleValues);
    mLabelFormatter.SetFixedDecimals(mLabelDecimals);
}

// Adds up what lies across the axis: ticks, gap and labels, then the selector if visible. Minor
// ticks count only when major ones are hidden. With a tick of 8, a gap of 4 and labels 32 by 16, a
// horizontal axis needs 8 + 4 + 16 = 28 and a vertical one 8 + 4 + 48 = 60. The result is never
// below 15.
double ZLinearAxis::ComputeRequiredThickness()
{
    const LabelSize label = MeasureEndLabels(false);
    double sum = mShowMajorDivisions ? mMajorTickLength : (mShowMinorDivisions ? mMinorTickLength : 0.0);
    if (mShowScaleValues)
        sum += mScaleValueGap + (IsHorizontal() ? label.mHeight : 1.5 * label.mWidth);
    // The selector sits beyond the scale values, so the axis is thick enough for both side by side.
    // Only once the owner made it: asking earlier would make the product axis's selector too soon.
    ZDataSelectorGraphicsItem* selector = mSpareWidget ? GetDataSelector() : nullptr;
    if (selector && selector->isVisibleTo(this)) {
        const QRectF r = selector->mapRectToParent(selector->rect());
        sum += SelectorGapBefore + (IsHorizontal() ? r.height() : r.width()) + SelectorGapAfter;
    }
    return std::fmax(15.0, sum);
}

void ZLinearAxis::UpdateRequiredThickness()
{
    if (!mSizeContainer)
        return;
    mRequiredThickness = ComputeRequiredThickness();
    const double current = IsHorizontal() ? size().height() : size().width();
    // Too thin is reported at once, too thick only beyond 10 pixels, so the layout does not jump
    // whenever a label gets a little narrower. At a thickness of 60, a need of 61 or 48 is
    // reported and a need of 55 is not.
    if (current < mRequiredThickness || std::fabs(current - mRequiredThickness) > 10.0) {
        if (IsHorizontal())
            mSizeContainer->HorizontalAxisThicknessChanged(this);
        else
            mSizeContainer->VerticalAxisThicknessChanged(this);
    }
}

// Beginning again while a change is pending reuses the same command and takes its old state
// afresh, so there is at most one pending command.
void ZLinearAxis::BeginUndoableChange()
{
    if (mPendingUndo)
        mPendingUndo->CaptureOldState();
    else
        mPendingUndo = new UndoLinearAxisChange(this, true, false);
}

void ZLinearAxis::CaptureUndoableChange()
{
    if (mPendingUndo)
        mPendingUndo->CaptureNewState();
}

void ZLinearAxis::CommitUndoableChange()
{
    if (!mPendingUndo)
        return;
    UndoLinearAxisChange* command = mPendingUndo;
    // Cleared before the push, so whatever the push sets off finds no change pending and the axis
    // no longer deletes the command. Without a stack it is deleted here.
    mPendingUndo = nullptr;
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->Push(command);
    else
        delete command;
}

void ZLinearAxis::DiscardUndoableChange()
{
    delete mPendingUndo;
    mPendingUndo = nullptr;
}

// Writes one element holding the bundle's state, the flags, the colours and the scale values.
// Nothing is written when the parent belongs to no document.
void ZLinearAxis::Save(QDomNode& parent) const
{
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    if (document.isNull())
        return;
    QDomElement element = document.createElement(AxisElement);
    if (mBundle)
        mBundle->Save(element);
    element.setAttribute("ZLAScalingLocked", mMapping.mBehavior.mScalingLocked ? 1 : 0);
    element.setAttribute("ZLAShowMinorDivisions", mShowMinorDivisions ? 1 : 0);
    element.setAttribute("ZLAShowMajorDivisions", mShowMajorDivisions ? 1 : 0);
    WriteColorElement(element, "ZLAMajorGridColor", mMajorGridColor);
    WriteColorElement(element, "ZLAMinorGridColor", mMinorGridColor);
    WriteColorElement(element, "ZLAScaleValueColor", mScaleValueColor);
    XmlWriteBoolAttribute(element, "ZLAShowScaleValues", mShowScaleValues);
    XmlWriteBoolAttribute(element, "ZLATranslationLocked", mMapping.mBehavior.mTranslationLocked);
    XmlWriteBoolAttribute(element, "ZLAShowCustomName", mShowCustomName);
    GetScaleValues().Save(element);
    parent.appendChild(element);
}

// Reads the first axis element below the parent; without one the axis keeps its state.
void ZLinearAxis::Load(const QDomNode& parent)
{
    const QDomElement element = parent.firstChildElement(AxisElement);
    if (element.isNull())
        return;
    if (mBundle) {
        QDomElement bundleElement = element;
        mBundle->Load(bundleElement);
        // The bundle reads its measurement without an event: the selector names it from the bundle.
        if (ZDataSelectorGraphicsItem* selector = GetDataSelector())
            selector->SetData(GetBundleInput(), mBundle);
        TakeClockTimeFromInput();
        // This goes out before the flags, the colours and the range are read; the range notice at
        // the end follows once everything is in place.
        NotifyCustomers(MeasurementChanged, true);
    }
    // A missing flag reads as off, as older files expect.
    mMapping.mBehavior.mScalingLocked = element.attribute("ZLAScalingLocked").toInt() != 0;
    mShowMinorDivisions = element.attribute("ZLAShowMinorDivisions").toInt() != 0;
    mShowMajorDivisions = element.attribute("ZLAShowMajorDivisions").toInt() != 0;
    ReadColorElement(element, "ZLAMajorGridColor", mMajorGridColor);
    ReadColorElement(element, "ZLAMinorGridColor", mMinorGridColor);
    ReadColorElement(element, "ZLAScaleValueColor", mScaleValueColor);
    XmlReadBoolAttribute(element, "ZLAShowScaleValues", mShowScaleValues);
    XmlReadBoolAttribute(element, "ZLATranslationLocked", mMapping.mBehavior.mTranslationLocked);
    XmlReadBoolAttribute(element, "ZLAShowCustomName", mShowCustomName);
    GetScaleValues().Load(element);
    // The divisions come from the file and are not fitted again here; only what is derived from
    // them and the range is brought up to date.
    UpdatePixelsPerUnit();
    UpdateLabelPrecision();
    NotifyCustomers(RangeChanged, false);
    update();
}

QString ZLinearAxis::GetOwnerName() const
{
    return QStringLiteral("ZLinearAxis");
}

bool ZLinearAxis::WantsSnapshotTimeOffset() const
{
    return false;
}

bool ZLinearAxis::AcceptsSourceReplacement(const QUuid&) const
{
    return true;
}

void ZLinearAxis::MoveZeroToPixel(int pixel)
{
    // The shift is the target less the pixel where zero stands now: zero at 120 and a target of
    // 100 give -20. The present position is cut to a whole pixel first, and no range notice is
    // sent.
    TranslateByPixels(pixel - int(ValueToPixel(0.0)), false);
}

double ZLinearAxis::ValueToPixel(double value) const
{
    return mMapping.ValueToPixel(value);
}

double ZLinearAxis::PixelToValue(double pixel) const
{
    return mMapping.PixelToValue(pixel);
}

// Works on the range given and not the displayed one, so PadRange can size a margin for a range
// that is not set yet.
double ZLinearAxis::PixelsToValueSpanForRange(int pixels, double lo, double hi) const
{
    return mMapping.PixelsToValueSpanForRange(pixels, lo, hi);
}

double ZLinearAxis::PixelsToValueSpan(int pixels) const
{
    return mMapping.PixelsToValueSpan(pixels);
}

double ZLinearAxis::ValueSpanToPixels(double span) const
{
    return mMapping.ValueSpanToPixels(span);
}
