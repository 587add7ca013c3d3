/*
 * Estimates an input's value at an independent value that may fall between its rows.
 * InterpolateInputAtIndependentValue looks for a row at or above the time and one at or below it,
 * starting from a cursor kept on the input, and lets Linear compute the value. Between offers
 * linear, later, earlier and nearer modes to callers that already have the two rows.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/InputInterpolation.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <cmath>

namespace {
constexpr uint32_t KeptInterpolatedFlags = ZData::AttributeReferenceRow | ZData::AttributePreview
    | ZData::AttributeNegativeRoot | ZData::AttributeExclusion;
} // namespace

namespace InputInterpolation {
ZDataValue Linear(const ZDataValue& key, const ZDataValue& x0, const ZDataValue& y0, const ZDataValue& x1,
    const ZDataValue& y1)
{
    // Real numbers, as nearly every row holds, in doubles: the same operations in the same order, the
    // flags of all five gathered as each operation gathers those of its two.
    const ZDataValue* operands[] = { &key, &x0, &y0, &x1, &y1 };
    uint32_t flags = 0;
    bool real = true;
    for (const ZDataValue* operand : operands) {
        real = real && operand->GetState() == ZDataValue::StateSet;
        flags = operand->MergeFlags(flags);
    }
    // For key 2.5 between (2, 10) and (3, 20) this gives 0.5 * 10 / 1 + 10 = 15. The divisor is x1
    // - x0, so the two keys must differ.
    if (real)
        return ZDataValue(flags | ZDataValue::StateSet,
            (key.GetValue() - x0.GetValue()) * (y1.GetValue() - y0.GetValue())
                    / (x1.GetValue() - x0.GetValue())
                + y0.GetValue());
    // One operand in another state is enough to send the whole calculation through ZDataValue's
    // own operators.
    return (key - x0) * (y1 - y0) / (x1 - x0) + y0;
}

bool IsUsable(const ZDataValue& value)
{
    return value.IsUsable() && !value.HasFlags(ZData::AttributeExclusion);
}

void MarkInterpolated(ZDataValue& value)
{
    // The state is put back with the attributes, and flags outside the kept set are dropped; the
    // result is marked as a literal row.
    value.SetAttribute(
        value.GetState() | (value.GetFlags() & KeptInterpolatedFlags) | ZData::AttributeLiteralRow);
}

ZDataValue Between(int32_t mode, const ZDataValue& key, const ZDataValue& x0, const ZDataValue& y0,
    const ZDataValue& x1, const ZDataValue& y1)
{
    switch (mode) {
    case ModeLinear: {
        // Only this mode computes a new value and marks it; the others return a row's value with
        // its flags untouched.
        ZDataValue answer = Linear(key, x0, y0, x1, y1);
        MarkInterpolated(answer);
        return answer;
    }
    case ModeLater:
        return y1;
    case ModeEarlier:
        return y0;
    default:
        // Nearer: the earlier one on a tie.
        return Compare(key.GetValue() - x0.GetValue(), x1.GetValue() - key.GetValue()) > 0 ? y1 : y0;
    }
}
} // namespace InputInterpolation

uint32_t InterpolateInputAtIndependentValue(ZDataValue& out, ZDataInput& input, const ZDataValue& time)
{
    // Cleared first and assigned again only at the end, so after a failure the caller holds a
    // default value beside the error code.
    out = ZDataValue();
    ZDataValue first;
    if (const uint32_t failed = input.GetFirstIndependentData(first))
        return failed;
    ZDataValue answer;
    // Before the first value, the line through rows 0 and 1 is extended backwards: with (1, 10)
    // and (2, 12), time 0 gives 8.
    if (InputInterpolation::Compare(time.GetValue(), first.GetValue()) < 0) {
        ZDataValue t0;
        ZDataValue t1;
        ZDataValue u0;
        ZDataValue u1;
        for (uint32_t failed :
            { input.GetWindowedIndependentData(0, t0), input.GetWindowedIndependentData(1, t1),
                input.GetWindowedData(0, u0), input.GetWindowedData(1, u1) }) {
            if (failed)
                return failed;
        }
        answer = InputInterpolation::Linear(time, t0, u0, t1, u1);
    } else {
        // A negative cursor starts the search at row 0.
        uint32_t upper = uint32_t(std::max(input.GetInterpolationCursor(), 0));
        // The rows of an ordered window before its cursor's row lie below the time: the walk up
        // would end at that row.
        const uint32_t after = input.GetWindowRowAfter(time);
        if (after != ZData::NoIndex && int64_t(upper) >= int64_t(input.GetWindowStart()) && upper < after)
            upper = after;
        ZDataValue tUpper;
        // Stops at the first row not below the time. Otherwise only a failing read ends the loop,
        // and its code is returned, so there is no extension past the rows as there is before
        // them.
        for (;; ++upper) {
            if (const uint32_t failed = input.GetWindowedIndependentData(upper, tUpper))
                return failed;
            if (InputInterpolation::Compare(tUpper.GetValue(), time.GetValue()) >= 0)
                break;
        }
        uint32_t lower = upper;
        ZDataValue tLower = tUpper;
        // A row exactly at the time ends this at once, leaving lower equal to upper. The test for
        // 0 keeps the unsigned index from wrapping.
        while (InputInterpolation::Compare(tLower.GetValue(), time.GetValue()) > 0 && lower > 0) {
            --lower;
            if (const uint32_t failed = input.GetWindowedIndependentData(lower, tLower))
                return failed;
        }
        ZDataValue vLower;
        ZDataValue vUpper;
        if (const uint32_t failed = input.GetWindowedData(lower, vLower))
            return failed;
        if (const uint32_t failed = input.GetWindowedData(upper, vUpper))
            return failed;
        // A row at the time itself (or none before it) needs no division.
        answer = lower == upper ? vUpper : InputInterpolation::Linear(time, tLower, vLower, tUpper, vUpper);
        // Storing the lower row lets a following call with a slightly later time begin close to
        // its answer.
        input.SetInterpolationCursor(int32_t(lower));
    }
    // Applied to a value taken straight from a row as well, so both paths hand back the same kind
    // of flags.
    InputInterpolation::MarkInterpolated(answer);
    out = answer;
    return ZData::NoError;
}
