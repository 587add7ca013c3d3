#include "hardware/macros/OrvikMeasurementMacro.h"

#include "hardware/macros/OrvikLinearConversion.h"
#include "hardware/macros/OrvikMacroCalc.h"
#include "hardware/macros/OrvikMacroLinearConv.h"
#include "hardware/macros/OrvikMacroSelect.h"
#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/macros/OrvikPolynomialCalSet.h"
#include "hardware/macros/OrvikTimerTests.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomElement>

#include <algorithm>
#include <cmath>

namespace {
constexpr int MaxChainLength = 1024;
}

OrvikMeasurementMacro::Block OrvikMeasurementMacro::sCurrentBlock;

OrvikMeasurementMacro::OrvikMeasurementMacro() = default;

OrvikMeasurementMacro::~OrvikMeasurementMacro() = default;

void OrvikMeasurementMacro::SetMeasurement(OrvikMeasurement* measurement)
{
    mMeasurement = measurement;
    mBuffer.SetMeasurement(measurement);
    if (mTimerTests)
        mTimerTests->SetMeasurement(measurement);
}

int32_t OrvikMeasurementMacro::GetMeasurementId() const
{
    return mMeasurement ? mMeasurement->GetID() : -1;
}

void OrvikMeasurementMacro::Reset()
{
    if (mEquation)
        mEquation->Reset();
    if (mTimerTests) {
        mTimerTests->Restart();
        mTimerTests->BindChannels(true);
    }
}

void OrvikMeasurementMacro::Compute()
{
    mHasValue = false;
}

void OrvikMeasurementMacro::SetEnabled(bool enabled)
{
    mDisabled = !enabled;
}

bool OrvikMeasurementMacro::IsPeriodic()
{
    return !mDisabled && !mTimerTests && InputsAll(&OrvikMeasurementMacro::IsPeriodic)
        && (!mEquation || mEquation->IsPeriodic());
}

bool OrvikMeasurementMacro::IsOnSampleClock()
{
    return !mTimerTests && InputsAll(&OrvikMeasurementMacro::IsOnSampleClock)
        && (!mEquation || mEquation->IsOnSampleClock());
}

const OrvikMeasurementMacro* OrvikMeasurementMacro::TakeInput()
{
    // The const access: the non-const one would check for a shared copy on every row.
    const OrvikMeasurementMacro* input = mInputs.isEmpty() ? nullptr : mInputs.constFirst();
    mHasValue = input && input->mHasValue;
    if (!mHasValue)
        return nullptr;
    mTime = input->mTime;
    return input;
}

bool OrvikMeasurementMacro::TakeInputs(int count)
{
    mHasValue = mInputs.size() >= count;
    for (int i = 0; mHasValue && i < count; ++i)
        mHasValue = mInputs.at(i)->mHasValue;
    if (mHasValue)
        mTime = mInputs.at(0)->mTime;
    return mHasValue;
}

bool OrvikMeasurementMacro::InputsAll(bool (OrvikMeasurementMacro::*test)())
{
    // Inputs may name one another in a circle (a datasheet fault); a macro met again on the way
    // answers false instead of asking round for ever.
    if (mVisiting)
        return false;
    mVisiting = true;
    bool all = true;
    for (OrvikMeasurementMacro* input : qAsConst(mInputs)) {
        if (input != this && !(input->*test)()) {
            all = false;
            break;
        }
    }
    mVisiting = false;
    return all;
}

void OrvikMeasurementMacro::Step()
{
    if (mTimerTests) {
        const OrvikTimerEvent* event = CurrentBlock().mTimerEvent;
        mHasValue = event && mTimerTests->ProcessEvent(*event);
        mTime = mTimerTests->ResultTime();
        mValue = mTimerTests->GetResultValue();
    } else if (mEquation) {
        mHasValue = mEquation->Evaluate(mTime, mValue);
    } else {
        Compute();
    }
    FinishChain(mMeasurement && !mMeasurement->IsInternal());
}

void OrvikMeasurementMacro::FinishChain(bool pushes)
{
    if (mInvert)
        mValue = -mValue;
    if (mHasValue) {
        if (mLinearConversion)
            mValue = mLinearConversion->Apply(mValue);
        if (mCalibrationSet && mCalibrationSet->GetReferenceMacro())
            mValue = mCalibrationSet->Apply(mValue, mCalibrationSet->GetReferenceMacro()->mValue);
    }
    mValue -= mInvert ? -mZeroOffset : mZeroOffset;
    const bool singleReading = CurrentBlock().mSingleReading;
    if (mHasValue && !singleReading && mAveraging.size() > 1 && !Average())
        return;
    if (mLimitsOn) {
        if (mValue < mLow)
            mValue = mLow;
        if (mValue > mHigh)
            mValue = mHigh;
    }
    if (mHasValue && !singleReading && pushes)
        mBuffer.Push(mTime, mValue);
}

bool OrvikMeasurementMacro::Average()
{
    const int32_t window = static_cast<int32_t>(mAveraging.size());
    mAveraging[mAveragingCount % window] = { mTime, mValue };
    ++mAveragingCount;
    if (mAveragingCount < window) {
        mHasValue = false;
        return false;
    }
    double times = 0.0;
    double values = 0.0;
    for (const std::array<double, 2>& pair : qAsConst(mAveraging)) {
        times += pair[0];
        values += pair[1];
    }
    mTime = times / window;
    mValue = values / window;
    return true;
}

OrvikMeasurementMacro::RowChain OrvikMeasurementMacro::BeginRows()
{
    if (!mRows)
        mRows = std::make_unique<Rows>();
    RowChain chain;
    chain.mPushes = mMeasurement && !mMeasurement->IsInternal();
    // Taking +0 away leaves every value as it is; taking -0 away turns -0 into +0.
    chain.mPlain = !mInvert && !mLinearConversion && !mCalibrationSet && mZeroOffset == 0.0
        && !std::signbit(mZeroOffset) && mAveraging.size() <= 1 && !mLimitsOn;
    return chain;
}

void OrvikMeasurementMacro::StepRows(int32_t count)
{
    if (mTimerTests)
        StepTimerRows(count);
    else if (!mEquation || !StepEquationRows(count))
        StepEachRow(count);
}

void OrvikMeasurementMacro::StepEvents(int32_t count)
{
    if (HasRawData()) {
        // An event carries no row to read.
        BeginRows();
        const OrvikTimerEvent* events = CurrentBlock().mEvents;
        for (int32_t index = 0; index < count; ++index) {
            mTime = events[index].mTime;
            mHasValue = false;
            KeepRow(index);
        }
    } else if (mTimerTests) {
        StepTimerRows(count);
    } else if (!mEquation || !StepEquationRows(count)) {
        StepEachRow(count);
    }
}

void OrvikMeasurementMacro::StepEachRow(int32_t count)
{
    BeginRows();
    Block& block = CurrentBlock();
    for (int32_t index = 0; index < count; ++index) {
        for (OrvikMeasurementMacro* source : qAsConst(mRowSources)) {
            const Rows& rows = *source->mRows;
            source->mTime = rows.mTimes[index];
            source->mValue = rows.mValues[index];
            source->mHasValue = rows.mHasValues[index];
        }
        if (block.mEvents) {
            block.mTimerEvent = block.mEvents + index;
            block.mTime = block.mTimerEvent->mTime;
        } else {
            block.mCursor = block.mRows
                + static_cast<std::ptrdiff_t>(block.mFirstRow + index) * block.mRecordSize + mRowOffset;
            block.mTime = RowTime(index);
        }
        mTime = block.mTime;
        Step();
        KeepRow(index);
    }
    block.mTimerEvent = nullptr;
}

void OrvikMeasurementMacro::FinishRows(int32_t count, RowChain chain, bool valueWithoutResult)
{
    Rows& rows = *mRows;
    if (chain.mPlain) {
        // The chain changes nothing: the rows are kept as they are, the pairs pushed.
        const bool pushes = chain.mPushes && !CurrentBlock().mSingleReading;
        if (count <= 0)
            return;
        if (valueWithoutResult) {
            for (int32_t index = 0; pushes && index < count; ++index) {
                if (rows.mHasValues[index])
                    mBuffer.Push(rows.mTimes[index], rows.mValues[index]);
            }
            mValue = rows.mValues[count - 1];
        } else {
            // A row without a result keeps the value before it.
            double value = mValue;
            for (int32_t index = 0; index < count; ++index) {
                if (rows.mHasValues[index]) {
                    value = rows.mValues[index];
                    if (pushes)
                        mBuffer.Push(rows.mTimes[index], value);
                } else {
                    rows.mValues[index] = value;
                }
            }
            mValue = value;
        }
        mTime = rows.mTimes[count - 1];
        mHasValue = rows.mHasValues[count - 1];
        return;
    }
    for (int32_t index = 0; index < count; ++index) {
        mTime = rows.mTimes[index];
        mHasValue = rows.mHasValues[index];
        if (mHasValue || valueWithoutResult)
            mValue = rows.mValues[index];
        Finish(chain);
        KeepRow(index);
    }
}

void OrvikMeasurementMacro::StepTimerRows(int32_t count)
{
    const RowChain chain = BeginRows();
    const OrvikTimerEvent* events = CurrentBlock().mEvents;
    Rows& rows = *mRows;
    if (events) {
        mTimerTests->ProcessEvents(events, count, rows.mTimes, rows.mValues, rows.mHasValues);
    } else {
        // Raw rows are no timing events: the tests must not take the last one again.
        std::fill(rows.mHasValues, rows.mHasValues + count, false);
        std::fill(rows.mTimes, rows.mTimes + count, mTimerTests->ResultTime());
        std::fill(rows.mValues, rows.mValues + count, mTimerTests->GetResultValue());
    }
    FinishRows(count, chain, true);
}

bool OrvikMeasurementMacro::StepEquationRows(int32_t count)
{
    if (!mEquation->CanEvaluateRows() || mEquation->ReadsMacro(this))
        return false;
    const RowChain chain = BeginRows();
    const OrvikTimerEvent* events = CurrentBlock().mEvents;
    Rows& rows = *mRows;
    const auto rowTime = [events](int32_t index) { return events ? events[index].mTime : RowTime(index); };
    // Where the inputs give the times, only the rows they give no value need their own.
    const bool fromInputs = mEquation->TimesFromInputs();
    for (int32_t index = 0; !fromInputs && index < count; ++index)
        rows.mTimes[index] = rowTime(index);
    mEquation->EvaluateRows(count, rows.mTimes, rows.mValues, rows.mHasValues);
    for (int32_t index = 0; fromInputs && index < count; ++index) {
        if (!rows.mHasValues[index])
            rows.mTimes[index] = rowTime(index);
    }
    FinishRows(count, chain, false);
    return true;
}

bool OrvikMeasurementMacro::ReloadConstant(const QDomElement& element)
{
    if (DatasheetText(element, HardwareDatasheetNames::Type) != HardwareDatasheetNames::ConstantType)
        return false;
    mValue = DatasheetDouble(element, HardwareDatasheetNames::Value);
    return true;
}

void OrvikMeasurementMacro::SetBuffer(int32_t capacity, bool direct)
{
    mBuffer.Resize(capacity);
    mBuffer.SetDirectMode(direct);
}

bool OrvikMeasurementMacro::SetAveragingCount(int32_t count)
{
    if (count > 1)
        mAveraging.resize(count);
    else
        mAveraging.clear();
    return true;
}

void OrvikMeasurementMacro::SetEquationParameter(double value)
{
    if (mEquation)
        mEquation->SetParameter(value);
}

void OrvikMeasurementMacro::SetCalibrationSet(std::unique_ptr<OrvikPolynomialCalSet> set)
{
    mCalibrationSet = std::move(set);
    if (mCalibrationSet)
        mCalibrationSet->SetOwnerMacro(this);
}

void OrvikMeasurementMacro::TakeEquationInputIds()
{
    mInputIds.clear();
    const QString& text = mEquation->GetText();
    for (int open = text.indexOf(QLatin1Char('[')); open >= 0 && open < text.size() - 1;
         open = text.indexOf(QLatin1Char('['), open + 1)) {
        const int close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close > 0)
            mInputIds.append(text.mid(open + 1, close - open - 1).toInt());
    }
}

void OrvikMeasurementMacro::SetLinearConversion(std::unique_ptr<OrvikLinearConversion> conversion)
{
    mLinearConversion = std::move(conversion);
}

OrvikMeasurement* OrvikMeasurementMacro::TraceLinearChain(double& scale, double& offset)
{
    double a = 1.0;
    double b = 0.0;
    OrvikMeasurementMacro* macro = this;
    // A chain longer than any sensor's list has gone round a circle of inputs.
    for (int steps = 0; !macro->mInputs.isEmpty(); ++steps) {
        if (steps > MaxChainLength)
            return nullptr;
        OrvikMeasurementMacro* next = macro->mInputs.first();
        double m = 1.0;
        double c = 0.0;
        if (auto* linear = dynamic_cast<OrvikMacroLinearConv*>(macro)) {
            m = linear->mParams[0];
            c = linear->mParams[1];
        } else if (auto* calibration = dynamic_cast<OrvikMacroSimpleCal*>(macro)) {
            m = calibration->GetSlope();
            c = calibration->mParams[1] - m * calibration->mParams[0];
        } else if (auto* select = dynamic_cast<OrvikMacroSelect*>(macro)) {
            next = select->GetSelectedMacro();
            if (!next)
                return nullptr;
        } else {
            return nullptr;
        }
        // x = a v + b feeds this macro, whose input is (x - c) / m.
        b = (b - c) / m;
        a = a / m;
        macro = next;
    }
    scale = a;
    offset = b;
    return macro->mMeasurement;
}
