/*
 * Holds the error options of an input and works out the error length of a row from them.
 * Accuracies and source tokens are copied from the source or set by the display, and the setters
 * tell the owner about changes. For errors taken from other measurements, a separate input per
 * side is created on demand, connected through SetErrorSource and read row by row in
 * GetErrorAtIndex. State is stored before the owner is told, so a listener that reads back sees
 * the new options.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IInputOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"

#include <cmath>
#include <limits>

// Error options of the column: fixed accuracies (types 0 and 2), a percentage of the value (1), or the
// values of two further measurements (3) read by the error inputs, whose chains hold copies of the
// input's adapters. They follow the source until the display sets its own.

namespace {
// The accuracy types that keep accuracy values of their own.
constexpr int32_t StoredAccuracyTypes = 3;

// Guards the indexing of the accuracy arrays: types 0, 1 and 2 have a slot, while type 3 and
// negative types do not.
bool HasStoredAccuracy(int32_t type)
{
    return type >= 0 && type < StoredAccuracyTypes;
}
} // namespace

// A lookup that creates nothing: null means the side is unknown or its input has not been made
// yet. EnsureErrorInput is the creating counterpart.
ZDataInput* ZDataInput::ErrorInputOf(int side) const
{
    if (side == MaximumSide)
        return mMaxErrorInput.get();
    return side == MinimumSide ? mMinErrorInput.get() : nullptr;
}

void ZDataInput::ReportErrorOptions(bool accuracyChanged, int side, double value, int32_t accuracyType)
{
    if (!mOwner)
        return;
    ZData::ZErrorOptionsChangedEventArgs args(
        mInputIndex, mErrorBarsVisible, accuracyChanged, side, value, accuracyType);
    mOwner->OnInputErrorOptionsChanged(*this, args);
}

// An accuracy is a distance, not a reading, so an offset between units must stay out of it: a
// difference of 1 °C is 1.8 °F, not 33.8. Callers test mSource first.
double ZDataInput::SourceDifferenceShown(double difference) const
{
    ZUnitConversion conversion;
    conversion.SetSourceUnit(mSource->GetBaseUnit());
    conversion.SetTargetUnit(mSource->GetDefaultUnit());
    return conversion.ConvertDifference(difference);
}

void ZDataInput::SetAccuracyType(int32_t type)
{
    if (type == mAccuracyType)
        return;
    mAccuracyType = type;
    ReportErrorOptions(true, MaximumSide, 0.0, type);
}

int32_t ZDataInput::GetSourceAccuracyType() const
{
    return mSource ? mSource->GetAccuracyType() : mAccuracyType;
}

// With a source, type 0 answers the source's default accuracy, whichever side is asked; slot 0 of
// the arrays is read only without a source. Types without a slot give 0.
double ZDataInput::GetAccuracy(int side) const
{
    if (mSource && mAccuracyType == 0)
        return SourceDifferenceShown(mSource->GetDefaultAccuracy());
    if (!HasStoredAccuracy(mAccuracyType))
        return 0.0;
    if (side == MaximumSide)
        return mMaxAccuracy[mAccuracyType];
    return side == MinimumSide ? mMinAccuracy[mAccuracyType] : 0.0;
}

void ZDataInput::SetAccuracy(int side, double value)
{
    double* stored = nullptr;
    if (HasStoredAccuracy(mAccuracyType)) {
        if (side == MaximumSide)
            stored = &mMaxAccuracy[mAccuracyType];
        else if (side == MinimumSide)
            stored = &mMinAccuracy[mAccuracyType];
    }
    // Without a slot the old value counts as 0, so a nonzero value is still reported although
    // nothing is stored.
    const double old = stored ? *stored : 0.0;
    if (stored)
        *stored = value;
    // Cleared before the comparison: setting the same number again also ends the use of the
    // default.
    mUsingGlobalDefaultAccuracy = false;
    // Not-a-number never equals: such a change is always reported.
    if (old == value)
        return;
    ReportErrorOptions(true, side, value, mAccuracyType);
}

double ZDataInput::GetSourceAccuracy(int32_t type, int side) const
{
    if (!mSource)
        return 0.0;
    if (side == MaximumSide)
        return SourceDifferenceShown(mSource->GetMaxAccuracy(type));
    return side == MinimumSide ? SourceDifferenceShown(mSource->GetMinAccuracy(type)) : 0.0;
}

ZDataToken ZDataInput::GetErrorSource(int side) const
{
    if (side == MaximumSide)
        return mMaxErrorSource;
    return side == MinimumSide ? mMinErrorSource : ZDataToken();
}

ZDataToken ZDataInput::GetSourceErrorSource(int side) const
{
    if (!mSource)
        return ZDataToken();
    return side == MaximumSide ? mSource->GetMaxAccuracySource() : mSource->GetMinAccuracySource();
}

void ZDataInput::SetErrorSource(const ZDataToken& token, int side)
{
    // Past this test EnsureErrorInput cannot return null, which is why its result is used
    // unchecked below.
    if (side != MaximumSide && side != MinimumSide)
        return;
    IDataSourceServices* services = IDataSourceServices::Current();
    ZData::IDataSource* source = services ? services->FindDataSource(token.GetEUID()) : nullptr;
    ZDataToken& stored = side == MaximumSide ? mMaxErrorSource : mMinErrorSource;
    // Compared before the token is overwritten. The result decides only about the report; the
    // connection below is made again even for an equal token.
    const bool changed = stored.GetEUID() != token.GetEUID() || stored.GetDataSetID() != token.GetDataSetID()
        || stored.GetUnitType() != token.GetUnitType();
    stored = token;
    ZDataInput* error = EnsureErrorInput(side);
    QUuid dataSetId = token.GetDataSetID();
    // The owner may supply the data set when the token names none. The resolved id goes to the
    // connection alone; the stored token keeps its null id, so a later reapply asks the owner
    // again.
    if (dataSetId.isNull() && mOwner)
        dataSetId = mOwner->ResolveInputDataSetId(mInputIndex, side, token);
    error->SetDataConnection(source, dataSetId, false);
    mUsingGlobalDefaultAccuracy = false;
    if (changed)
        ReportErrorOptions(true, side, 0.0, mAccuracyType);
}

// Connects both error inputs anew from the stored tokens. Copies are passed because SetErrorSource
// takes a reference and assigns to the very field it would refer to. The tokens match the stored
// ones, so this brings no change report, but it does clear mUsingGlobalDefaultAccuracy.
void ZDataInput::ReapplyErrorSources()
{
    const ZDataToken maximum = mMaxErrorSource;
    const ZDataToken minimum = mMinErrorSource;
    SetErrorSource(maximum, MaximumSide);
    SetErrorSource(minimum, MinimumSide);
}

// Needs a source; both callers test for one. A side other than MaximumSide is treated as the
// minimum.
void ZDataInput::CopySourceAccuracies(int side)
{
    const bool maximum = side == MaximumSide;
    double* accuracies = maximum ? mMaxAccuracy : mMinAccuracy;
    for (int32_t type = 0; type < StoredAccuracyTypes; ++type)
        accuracies[type] = maximum ? mSource->GetMaxAccuracy(type) : mSource->GetMinAccuracy(type);
    (maximum ? mMaxErrorSource : mMinErrorSource)
        = maximum ? mSource->GetMaxAccuracySource() : mSource->GetMinAccuracySource();
}

void ZDataInput::ReloadErrorOptions()
{
    if (!mSource)
        return;
    mAccuracyType = mSource->GetAccuracyType();
    CopySourceAccuracies(MinimumSide);
    CopySourceAccuracies(MaximumSide);
    // The tokens were already stored by the copies above, so these calls see no change and send no
    // reports of their own; the owner gets the single one at the end.
    if (mAccuracyType == ErrorDataAccuracy) {
        SetErrorSource(mSource->GetMaxAccuracySource(), MaximumSide);
        SetErrorSource(mSource->GetMinAccuracySource(), MinimumSide);
    }
    // Must follow the SetErrorSource calls, which clear this flag.
    mUsingGlobalDefaultAccuracy = true;
    if (!mOwner)
        return;
    // This report names neither the input nor its accuracy type: listeners read the options again.
    ZData::ZErrorOptionsChangedEventArgs args(0, mErrorBarsVisible, false, MaximumSide, 0.0, 0);
    mOwner->OnInputErrorOptionsChanged(*this, args);
}

// The quiet counterpart of ReloadErrorOptions: it copies the options and makes sure both error
// inputs exist, but neither connects them nor informs the owner.
void ZDataInput::LoadErrorOptionsFromSource()
{
    if (!mSource)
        return;
    mAccuracyType = mSource->GetAccuracyType();
    CopySourceAccuracies(MinimumSide);
    EnsureErrorInput(MinimumSide);
    CopySourceAccuracies(MaximumSide);
    EnsureErrorInput(MaximumSide);
}

ZDataInput* ZDataInput::EnsureErrorInput(int side)
{
    std::unique_ptr<ZDataInput>* slot = side == MaximumSide ? &mMaxErrorInput
        : side == MinimumSide                               ? &mMinErrorInput
                                                            : nullptr;
    if (!slot)
        return nullptr;
    // Created once and then reused. The adapter chain is copied at that moment, so this method
    // does not carry later changes of the chain into an existing error input. An adapter whose
    // Clone gives null is left out.
    if (!*slot) {
        auto error = std::make_unique<ZDataInput>(mOwner);
        error->mInputIndex = 0;
        error->mTrackingMode = TrackNone;
        // The error data pass the same unit conversion and filters as the values.
        for (ZDataAdapter* adapter = mUpstream; adapter; adapter = adapter->GetUpstream()) {
            if (ZDataAdapter* copy = adapter->Clone())
                error->AddUpstreamAdapter(copy);
        }
        *slot = std::move(error);
    }
    return slot->get();
}

ZDataInput* ZDataInput::GetErrorInput(int side)
{
    return EnsureErrorInput(side);
}

// Gives the length of the error on one side, without a sign. With error data, a missing input, a
// failed read or an unset value gives 0, while an imaginary value gives not-a-number.
double ZDataInput::GetErrorAtIndex(uint32_t row, int side)
{
    if (mAccuracyType == ErrorDataAccuracy) {
        ZDataInput* error = ErrorInputOf(side);
        ZDataValue value;
        if (!error || error->GetValue(row, value) != ZData::NoError || value.IsUnset())
            return 0.0;
        if (value.IsImaginary())
            return std::numeric_limits<double>::quiet_NaN();
        return std::fabs(value.GetValue());
    }
    double accuracy = side == MaximumSide || side == MinimumSide ? GetAccuracy(side) : 0.0;
    if (mAccuracyType == PercentAccuracy) {
        ZDataValue value;
        GetValue(row, value);
        // The percentage is taken of the value's size: an accuracy of 5 at a value of -40 gives 5
        // * 40 * 0.01 = 2.
        accuracy *= std::fabs(value.GetValue()) * 0.01;
    }
    return std::fabs(accuracy);
}

void ZDataInput::SetErrorBarsVisible(bool visible)
{
    if (visible == mErrorBarsVisible)
        return;
    // Set before the report, which reads this field for its arguments.
    mErrorBarsVisible = visible;
    ReportErrorOptions(false, MaximumSide, 0.0, mAccuracyType);
}
