/*
 * Ties each property kind to the member that holds it and to the hook or setter to call, and uses
 * this both to save and to write a value. Kinds that need only an assignment and a hook stand in
 * three tables, one per value type; the others are cases in the switches of Read and Write. The
 * constructors fill mNew, redo saves the present value in mOld before it writes mNew, and undo
 * writes mOld. Undo therefore relies on an earlier redo, which QUndoStack runs when the command is
 * pushed.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Properties = ZDataRenderBasicProperties;
using Hook = void (Properties::*)();

// One table row: a kind, a pointer to the member holding its value, and the hook to call after a
// write. Value must be the member's exact type, because pointers to members of different types do
// not convert.
template <typename Value> struct DirectKind
{
    int32_t mKind;
    Value Properties::*mMember;
    Hook mHook;
};

// A kind belongs in one table only. Read and Write search flags, then integers, then reals and
// stop at the first match, so a second row for the same kind would not be reached.
const DirectKind<bool> DirectFlagKinds[] = {
    { Properties::KindActive, &Properties::mActive, &Properties::ActiveChanged },
    { Properties::KindShowConnectingLines, &Properties::mShowConnectingLines,
        &Properties::ShowConnectingLinesChanged },
    { Properties::KindUseSolidLine, &Properties::mUseSolidLine, &Properties::UseSolidLineChanged },
    { Properties::KindShowDataPoints, &Properties::mShowDataPoints, &Properties::ShowDataPointsChanged },
    { Properties::KindShowDataSymbol, &Properties::mShowDataSymbol, &Properties::ShowDataSymbolChanged },
    { Properties::KindApplyMasterOpacity, &Properties::mApplyMasterOpacity,
        &Properties::ApplyMasterOpacityChanged },
    { Properties::KindAntialiasedDrawing, &Properties::mAntialiasedDrawing,
        &Properties::AntialiasedDrawingChanged },
    { Properties::KindShowSelectedStatistics, &Properties::mShowSelectedStatistics,
        &Properties::ShowSelectedStatisticsChanged },
    { Properties::KindShowMinimumStatistic, &Properties::mShowMinimumStatistic,
        &Properties::ShowMinimumStatisticChanged },
    { Properties::KindShowMaximumStatistic, &Properties::mShowMaximumStatistic,
        &Properties::ShowMaximumStatisticChanged },
    { Properties::KindShowMeanStatistic, &Properties::mShowMeanStatistic,
        &Properties::ShowMeanStatisticChanged },
    { Properties::KindShowStandardDeviationStatistic, &Properties::mShowStandardDeviationStatistic,
        &Properties::ShowStandardDeviationStatisticChanged },
    { Properties::KindShowStandardDeviationStatisticGradient,
        &Properties::mShowStandardDeviationStatisticGradient,
        &Properties::ShowStandardDeviationStatisticGradientChanged },
    { Properties::KindShowModeStatistic, &Properties::mShowModeStatistic,
        &Properties::ShowModeStatisticChanged },
    { Properties::KindShowMedianStatistic, &Properties::mShowMedianStatistic,
        &Properties::ShowMedianStatisticChanged },
    { Properties::KindShowNonTimeIndependentStatistics, &Properties::mShowNonTimeIndependentStatistics,
        &Properties::ShowNonTimeIndependentStatisticsChanged },
    { Properties::KindShowUncertainty, &Properties::mShowUncertainty, &Properties::ShowUncertaintyChanged },
    { Properties::KindShowAreaUnderCurve, &Properties::mShowAreaUnderCurve,
        &Properties::ShowAreaUnderCurveChanged },
    { Properties::KindShowHeadOfDataWhenRecording, &Properties::mShowHeadOfDataWhenRecording,
        &Properties::ShowHeadOfDataWhenRecordingChanged },
    { Properties::KindUseBlackForConnectingLine, &Properties::mUseBlackForConnectingLine,
        &Properties::UseBlackForConnectingLineChanged },
    { Properties::KindFillDescenderOrRectangle, &Properties::mFillDescenderOrRectangle,
        &Properties::FillDescenderOrRectangleChanged },
};

const DirectKind<int32_t> DirectIntegerKinds[] = {
    { Properties::KindLineStyle, &Properties::mLineStyle, &Properties::LineStyleChanged },
    { Properties::KindColorChoiceStrategy, &Properties::mColorChoiceStrategy,
        &Properties::ColorChoiceStrategyChanged },
    { Properties::KindConnectingLineStyle, &Properties::mConnectingLineStyle,
        &Properties::ConnectingLineStyleChanged },
    { Properties::KindLineThicknessSetting, &Properties::mLineThicknessSetting,
        &Properties::LineThicknessSettingChanged },
    { Properties::KindDataPointSize, &Properties::mDataPointSize, &Properties::DataPointSizeChanged },
    { Properties::KindDataSymbolSize, &Properties::mDataSymbolSize, &Properties::DataSymbolSizeChanged },
    { Properties::KindDataSmoothingSpan, &Properties::mDataSmoothingSpan,
        &Properties::DataSmoothingSpanChanged },
    { Properties::KindDataPointAppearance, &Properties::mDataPointAppearance,
        &Properties::DataPointAppearanceChanged },
};

// These members take mReal as given. The two opacities are real as well but stay out of this
// table, because Write bounds one and passes the other to its setter.
const DirectKind<double> DirectRealKinds[] = {
    { Properties::KindIndependentOffset, &Properties::mIndependentOffset,
        &Properties::IndependentOffsetChanged },
    { Properties::KindDependentOffset, &Properties::mDependentOffset, &Properties::DependentOffsetChanged },
};

// The array is taken by reference so that its length is deduced and std::end knows where it stops.
// The result points into the table, which lives as long as the program, or is null when the kind
// has no row.
template <typename Value, size_t Count>
const DirectKind<Value>* FindKind(const DirectKind<Value> (&kinds)[Count], int32_t kind)
{
    const auto found = std::find_if(std::begin(kinds), std::end(kinds),
        [kind](const DirectKind<Value>& entry) { return entry.mKind == kind; });
    return found == std::end(kinds) ? nullptr : found;
}

// Converting a double beyond the range of int32_t is undefined, so the value is held to the limits
// first. 3e9 becomes 2147483647, -2.7 becomes -2 because the cast drops the fraction, and NaN and
// the infinities become 0.
int32_t IntegerOf(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp(
        value, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

// Relies on KindShowRenderer being the lowest kind and KindShowCurveFits the highest; a kind added
// outside them would make redo and undo do nothing. A number within the range that has neither a
// row nor a case passes, but then Read gives defaults and Write changes nothing.
bool IsKnownKind(int32_t kind)
{
    return kind >= Properties::KindShowRenderer && kind <= Properties::KindShowCurveFits;
}

} // namespace

// The common part of the public constructors. With a null target the watch is expired from the
// start, so redo and undo do nothing, and the command gets no text.
ZRedoUndoBasicPropertyChange::ZRedoUndoBasicPropertyChange(ZDataRenderBasicProperties* target, int32_t kind)
    : mTarget(target)
    , mTargetLifetime(target ? target->GetLifetime() : std::weak_ptr<void>())
    , mKind(kind)
{
    if (target)
        setText(target->GetPropertyKindName(kind));
}

ZRedoUndoBasicPropertyChange::ZRedoUndoBasicPropertyChange(
    ZDataRenderBasicProperties* target, int32_t kind, bool value)
    : ZRedoUndoBasicPropertyChange(target, kind)
{
    // Kept in all three forms, so that Write finds the value whichever member the kind uses: true
    // gives 1 and 1.0.
    mNew.mFlag = value;
    mNew.mInteger = value ? 1 : 0;
    mNew.mReal = mNew.mInteger;
}

ZRedoUndoBasicPropertyChange::ZRedoUndoBasicPropertyChange(
    ZDataRenderBasicProperties* target, int32_t kind, double value)
    : ZRedoUndoBasicPropertyChange(target, kind)
{
    // The forms are derived separately: 0.4 gives mInteger 0 but mFlag true, as anything other
    // than zero counts as set.
    mNew.mReal = value;
    mNew.mInteger = IntegerOf(value);
    mNew.mFlag = value != 0.0;
}

ZRedoUndoBasicPropertyChange::ZRedoUndoBasicPropertyChange(
    ZDataRenderBasicProperties* target, int32_t kind, int32_t value)
    : ZRedoUndoBasicPropertyChange(target, kind)
{
    // A double holds every int32_t exactly, so mReal loses nothing.
    mNew.mInteger = value;
    mNew.mReal = value;
    mNew.mFlag = value != 0;
}

ZRedoUndoBasicPropertyChange::ZRedoUndoBasicPropertyChange(
    ZDataRenderBasicProperties* target, int32_t kind, const QColor& value)
    : ZRedoUndoBasicPropertyChange(target, kind)
{
    // Only the colour is set, so for a flag or number kind this command would write false or 0. In
    // the same way a number given for KindBaseColor would write an invalid QColor: the constructor
    // has to suit the kind.
    mNew.mColour = value;
}

ZDataRenderBasicProperties* ZRedoUndoBasicPropertyChange::Target() const
{
    // mTarget dangles once the target is gone, so the watch is asked before the pointer is handed
    // out.
    return mTargetLifetime.expired() ? nullptr : mTarget;
}

void ZRedoUndoBasicPropertyChange::redo()
{
    ZDataRenderBasicProperties* target = Target();
    if (!target || !IsKnownKind(mKind))
        return;
    // Read again at each redo and before the write, so undo returns to what stood just before the
    // latest redo, not to the value at construction.
    mOld = Read(*target, mKind);
    Write(*target, mKind, mNew);
}

void ZRedoUndoBasicPropertyChange::undo()
{
    ZDataRenderBasicProperties* target = Target();
    if (!target || !IsKnownKind(mKind))
        return;
    // Takes the same path as redo, so the property's hook or setter runs on the way back too.
    Write(*target, mKind, mOld);
}

ZRedoUndoBasicPropertyChange::Values ZRedoUndoBasicPropertyChange::Read(
    const ZDataRenderBasicProperties& target, int32_t kind)
{
    // Only the member that fits the kind is filled and the rest keep their defaults. That is
    // enough because Write, given the same kind, picks the same member.
    Values values;
    if (const auto* flag = FindKind(DirectFlagKinds, kind)) {
        values.mFlag = target.*(flag->mMember);
    } else if (const auto* integer = FindKind(DirectIntegerKinds, kind)) {
        values.mInteger = target.*(integer->mMember);
    } else if (const auto* real = FindKind(DirectRealKinds, kind)) {
        values.mReal = target.*(real->mMember);
    } else {
        // Each case here needs its partner in Write using the same member of Values. If the two
        // differed, undo would write a default instead of the saved value.
        switch (kind) {
        case Properties::KindShowRenderer:
            values.mFlag = target.mShowRenderer;
            break;
        case Properties::KindLockRenderer:
            values.mFlag = target.mLockRenderer;
            break;
        case Properties::KindShowIndependentUncertainty:
            values.mFlag = target.GetShowIndependentUncertainty();
            break;
        case Properties::KindShowDependentUncertainty:
            values.mFlag = target.GetShowDependentUncertainty();
            break;
        case Properties::KindShowCurveFits:
            values.mFlag = target.GetShowCurveFits();
            break;
        case Properties::KindMasterOpacity:
            values.mReal = target.mMasterOpacity;
            break;
        case Properties::KindStatisticsOpacity:
            values.mReal = target.mStatisticsOpacity;
            break;
        case Properties::KindBaseColor:
            values.mColour = target.mBaseColor;
            break;
        default:
            break;
        }
    }
    return values;
}

void ZRedoUndoBasicPropertyChange::Write(
    ZDataRenderBasicProperties& target, int32_t kind, const Values& values)
{
    if (const auto* flag = FindKind(DirectFlagKinds, kind)) {
        // Assigned before the hook is called, so that the hook finds the new value in place.
        target.*(flag->mMember) = values.mFlag;
        (target.*(flag->mHook))();
        return;
    }
    if (const auto* integer = FindKind(DirectIntegerKinds, kind)) {
        target.*(integer->mMember) = values.mInteger;
        (target.*(integer->mHook))();
        return;
    }
    if (const auto* real = FindKind(DirectRealKinds, kind)) {
        target.*(real->mMember) = values.mReal;
        (target.*(real->mHook))();
        return;
    }
    // Cases that go through a setter call no hook here, while those that assign the member
    // directly call it themselves; a new case has to do one or the other.
    switch (kind) {
    case Properties::KindShowRenderer:
        target.SetShowRenderer(values.mFlag);
        break;
    case Properties::KindLockRenderer:
        target.SetLockRenderer(values.mFlag);
        break;
    case Properties::KindShowIndependentUncertainty:
        target.SetShowIndependentUncertainty(values.mFlag);
        break;
    case Properties::KindShowDependentUncertainty:
        target.SetShowDependentUncertainty(values.mFlag);
        break;
    case Properties::KindShowCurveFits:
        target.SetShowCurveFits(values.mFlag);
        break;
    case Properties::KindMasterOpacity:
        // NaN is no opacity: it becomes the smallest one.
        target.mMasterOpacity = values.mReal >= Properties::MinimumMasterOpacity
            ? values.mReal
            : Properties::MinimumMasterOpacity;
        target.MasterOpacityChanged();
        break;
    case Properties::KindStatisticsOpacity:
        target.SetStatisticsOpacity(values.mReal);
        break;
    case Properties::KindBaseColor:
        target.mBaseColor = values.mColour;
        target.BaseColorChanged();
        break;
    default:
        break;
    }
}
