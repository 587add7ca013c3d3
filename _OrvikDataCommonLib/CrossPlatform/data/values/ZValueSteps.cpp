#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// The step's number where the value's state is in reach, the old number elsewhere; chosen on the bits,
// without a branch, so that the block changes in vector steps.
template <typename Change> void StepNumbers(ZDataValue* values, int count, bool setOnly, Change change)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t attribute = values[i].GetAttribute();
        const uint32_t state = attribute & ZData::AttributeStateMask;
        const uint32_t inReach = setOnly
            ? uint32_t(state == ZDataValue::StateSet)
            : uint32_t(state != ZDataValue::StateUnset) & uint32_t(state != ZDataValue::StateImaginary);
        const uint64_t mask = uint64_t(0) - uint64_t(inReach);
        const double number = values[i].GetValue();
        const double changed = change(number);
        uint64_t kept = 0;
        uint64_t made = 0;
        std::memcpy(&kept, &number, sizeof kept);
        std::memcpy(&made, &changed, sizeof made);
        const uint64_t chosen = (made & mask) | (kept & ~mask);
        double result = 0;
        std::memcpy(&result, &chosen, sizeof result);
        values[i] = ZDataValue(attribute, result);
    }
}

// Whether every value is set: then every step changes every number.
bool AllSet(const ZDataValue* values, int count)
{
    uint32_t others = 0;
    for (int i = 0; i < count; ++i)
        others |= (values[i].GetAttribute() & ZData::AttributeStateMask) ^ ZDataValue::StateSet;
    return others == 0;
}

// Steps of the form (x - a) * c + d on set values, all of them made on a number before the next.
template <int N>
void ScaleAll(ZDataValue* values, int count, const double (&a)[4], const double (&c)[4], const double (&d)[4])
{
    for (int i = 0; i < count; ++i) {
        double x = values[i].GetValue();
        for (int s = 0; s < N; ++s)
            x = (x - a[s]) * c[s] + d[s];
        values[i] = ZDataValue(values[i].GetAttribute(), x);
    }
}
} // namespace

bool ZValueSteps::Add(const Step& step)
{
    if (mCount == MaxSteps)
        return false;
    mSteps[mCount++] = step;
    return true;
}

bool ZValueSteps::AddShift(Reach reach, double shift)
{
    return Add(Step { Shift, reach, 0.0, 1.0, 1.0, shift });
}

bool ZValueSteps::AddScale(Reach reach, double sourceOffset, double targetScale, double targetOffset)
{
    return Add(Step { Scale, reach, sourceOffset, 1.0, targetScale, targetOffset });
}

bool ZValueSteps::AddRatio(
    Reach reach, double sourceOffset, double sourceScale, double targetScale, double targetOffset)
{
    return Add(Step { Ratio, reach, sourceOffset, sourceScale, targetScale, targetOffset });
}

bool ZValueSteps::Append(const ZValueSteps& later)
{
    if (mCount + later.mCount > MaxSteps || (HasMarks() && later.HasMarks()))
        return false;
    if (later.HasMarks()) {
        mMarksAt = mCount + later.mMarksAt;
        mMarkCount = later.mMarkCount;
        std::copy(later.mMarks, later.mMarks + later.mMarkCount, mMarks);
    }
    std::copy(later.mSteps, later.mSteps + later.mCount, mSteps + mCount);
    mCount += later.mCount;
    return true;
}

bool ZValueSteps::AddMarks(const std::pair<int, int>* stretches, int count)
{
    if (HasMarks() || count < 0 || count > MaxMarkStretches)
        return false;
    mMarksAt = mCount;
    mMarkCount = count;
    std::copy(stretches, stretches + count, mMarks);
    return true;
}

ZValueSteps ZValueSteps::From(int offset) const
{
    if (!HasMarks() || offset == 0)
        return *this;
    ZValueSteps moved = *this;
    moved.mMarkCount = 0;
    for (int m = 0; m < mMarkCount; ++m) {
        if (mMarks[m].second < offset)
            continue;
        moved.mMarks[moved.mMarkCount++]
            = { std::max(mMarks[m].first - offset, 0), mMarks[m].second - offset };
    }
    return moved;
}

ZValueSteps ZValueSteps::Part(int from, int to) const
{
    ZValueSteps part;
    std::copy(mSteps + from, mSteps + to, part.mSteps);
    part.mCount = to - from;
    return part;
}

bool ZValueSteps::ApplyToSetValues(ZDataValue* values, int count) const
{
    // A shift is a scale by 1 from 0: x - 0 and x * 1 are x itself, so the result is the same number.
    double a[MaxSteps] = {};
    double c[MaxSteps] = {};
    double d[MaxSteps] = {};
    for (int s = 0; s < mCount; ++s) {
        if (mSteps[s].mKind == Ratio)
            return false;
        a[s] = mSteps[s].mSourceOffset;
        c[s] = mSteps[s].mTargetScale;
        d[s] = mSteps[s].mTargetOffset;
    }
    if (!AllSet(values, count))
        return false;
    switch (mCount) {
    case 1:
        ScaleAll<1>(values, count, a, c, d);
        break;
    case 2:
        ScaleAll<2>(values, count, a, c, d);
        break;
    case 3:
        ScaleAll<3>(values, count, a, c, d);
        break;
    default:
        ScaleAll<4>(values, count, a, c, d);
        break;
    }
    return true;
}

void ZValueSteps::Apply(ZDataValue* values, int count) const
{
    if (HasMarks()) {
        Part(0, mMarksAt).Apply(values, count);
        Mark(values, count);
        Part(mMarksAt, mCount).Apply(values, count);
        return;
    }
    if (mCount == 0 || ApplyToSetValues(values, count))
        return;
    for (int s = 0; s < mCount; ++s) {
        const Step& step = mSteps[s];
        const bool setOnly = step.mReach == SetValues;
        const double sourceOffset = step.mSourceOffset;
        const double sourceScale = step.mSourceScale;
        const double targetScale = step.mTargetScale;
        const double targetOffset = step.mTargetOffset;
        switch (step.mKind) {
        case Shift:
            StepNumbers(values, count, setOnly, [=](double x) { return x + targetOffset; });
            break;
        case Scale:
            StepNumbers(values, count, setOnly,
                [=](double x) { return (x - sourceOffset) * targetScale + targetOffset; });
            break;
        case Ratio:
            StepNumbers(values, count, setOnly,
                [=](double x) { return (x - sourceOffset) / sourceScale * targetScale + targetOffset; });
            break;
        }
    }
}

namespace {
enum MarkKind { Unmarked, MarkSelected, MarkUnselected };

// The attribute with the selection flag set or cleared, where the value can carry it.
template <int Mark> inline uint32_t Marked(uint32_t attribute, double number)
{
    if (Mark == Unmarked)
        return attribute;
    const uint32_t state = attribute & ZData::AttributeStateMask;
    const bool carries = state != ZDataValue::StateUnset && state != ZDataValue::StateImaginary
        && attribute < 0x10000000u && (attribute & ZData::AttributeExclusion) == 0 && number == number;
    const uint32_t bit = carries ? ZData::AttributeSelection : 0u;
    return Mark == MarkSelected ? attribute | bit : attribute & ~bit;
}

// Marked for a set value. Values read from a run seldom carry the flag: one to clear is looked for first.
template <int Mark> inline uint32_t MarkedSet(uint32_t attribute, double number)
{
    if (Mark == Unmarked)
        return attribute;
    if (Mark == MarkUnselected)
        return (attribute & ZData::AttributeSelection) == 0 ? attribute : Marked<Mark>(attribute, number);
    const bool carries = (attribute & (0xF0000000u | ZData::AttributeExclusion)) == 0 && number == number;
    return attribute | (carries ? ZData::AttributeSelection : 0u);
}

// Read and step records: the number of each record shifted (when `Shifted`), then every step made on it
// where its state is in the step's reach. A shift or a scale is (x - a) * c + d, a ratio (x - a) / b * c + d,
// the very operations of Apply, so the numbers come out the same to the bit. The marks look at the
// stepped number: only steps that keep NaNs come here with marks.
template <int N, bool Shifted, bool Divides, int Mark>
void ReadStepped(const unsigned char* record, double shift, ZDataValue* values, int count,
    const double (&givenA)[4], const double (&givenB)[4], const double (&givenC)[4],
    const double (&givenD)[4], const uint64_t (&setOnly)[4])
{
    // Copies of the constants of their own, which no value written can change: they stay in registers.
    double a[4];
    double b[4];
    double c[4];
    double d[4];
    for (int s = 0; s < 4; ++s) {
        a[s] = givenA[s];
        b[s] = givenB[s];
        c[s] = givenC[s];
        d[s] = givenD[s];
    }
    const auto one = [&](const unsigned char* at, ZDataValue& out) {
        ZDataValue value;
        ZDataValue::ReadRecord(at, value);
        const uint32_t attribute = value.GetAttribute();
        double number = value.GetValue();
        if (Shifted)
            number += shift;
        const uint32_t state = attribute & ZData::AttributeStateMask;
        // Every reach holds set values, the usual state: all the steps, without choosing.
        if (state == ZDataValue::StateSet) {
            for (int s = 0; s < N; ++s)
                number = Divides ? (number - a[s]) / b[s] * c[s] + d[s] : (number - a[s]) * c[s] + d[s];
            out = ZDataValue(MarkedSet<Mark>(attribute, number), number);
            return;
        }
        const uint64_t isNumber = uint64_t(0)
            - (uint64_t(state != ZDataValue::StateUnset) & uint64_t(state != ZDataValue::StateImaginary));
        for (int s = 0; s < N; ++s) {
            const double changed
                = Divides ? (number - a[s]) / b[s] * c[s] + d[s] : (number - a[s]) * c[s] + d[s];
            const uint64_t mask = isNumber & ~setOnly[s];
            uint64_t kept = 0;
            uint64_t made = 0;
            std::memcpy(&kept, &number, sizeof kept);
            std::memcpy(&made, &changed, sizeof made);
            const uint64_t chosen = (made & mask) | (kept & ~mask);
            std::memcpy(&number, &chosen, sizeof number);
        }
        out = ZDataValue(Marked<Mark>(attribute, number), number);
    };
    // Two records at a time, so that the steps of both set numbers go as one pair.
    int i = 0;
    for (; i + 1 < count; i += 2, record += 2 * ZDataValue::StoredSize) {
        ZDataValue first;
        ZDataValue second;
        ZDataValue::ReadRecord(record, first);
        ZDataValue::ReadRecord(record + ZDataValue::StoredSize, second);
        const uint32_t states
            = (first.GetAttribute() ^ ZDataValue::StateSet) | (second.GetAttribute() ^ ZDataValue::StateSet);
        if ((states & ZData::AttributeStateMask) != 0) {
            one(record, values[i]);
            one(record + ZDataValue::StoredSize, values[i + 1]);
            continue;
        }
        double pair[2] = { first.GetValue(), second.GetValue() };
        if (Shifted) {
            pair[0] += shift;
            pair[1] += shift;
        }
        for (int s = 0; s < N; ++s) {
            for (double& number : pair)
                number = Divides ? (number - a[s]) / b[s] * c[s] + d[s] : (number - a[s]) * c[s] + d[s];
        }
        values[i] = ZDataValue(MarkedSet<Mark>(first.GetAttribute(), pair[0]), pair[0]);
        values[i + 1] = ZDataValue(MarkedSet<Mark>(second.GetAttribute(), pair[1]), pair[1]);
    }
    if (i < count)
        one(record, values[i]);
}

// How ReadUniform makes a step on a number: x + d, x * c + d, (x - a) * c + d or (x - a) / b * c + d.
// The shorter forms leave out a subtraction of +0 and a division or a multiplication by 1 (an addition
// follows), none of which changes a number, not even the sign of a zero or, with constants that are not
// NaN, a NaN's bits.
enum StepForm { AddForm, MulAddForm, FullForm, RatioForm, FormCount };

// The steps of ReadUniform, the storage's shift first where there is one.
struct UniformSteps
{
    static constexpr int MaxCount = ZValueSteps::MaxSteps + 1;
    int mCount = 0;
    int mForms[MaxCount] = {};
    double mA[MaxCount] = {};
    double mB[MaxCount] = {};
    double mC[MaxCount] = {};
    double mD[MaxCount] = {};

    void Add(double a, double b, double c, double d)
    {
        uint64_t aBits = 0;
        std::memcpy(&aBits, &a, sizeof aBits);
        mForms[mCount] = b != 1.0 ? RatioForm : aBits != 0 ? FullForm : c != 1.0 ? MulAddForm : AddForm;
        mA[mCount] = a;
        mB[mCount] = b;
        mC[mCount] = c;
        mD[mCount] = d;
        ++mCount;
    }
};

template <int Form> inline double StepOne(double x, double a, double b, double c, double d)
{
    if (Form == FullForm || Form == RatioForm)
        x -= a;
    if (Form == RatioForm)
        x /= b;
    if (Form != AddForm)
        x *= c;
    return x + d;
}

#if defined(__SSE2__)
template <int Form> inline __m128d StepPair(__m128d x, __m128d a, __m128d b, __m128d c, __m128d d)
{
    if (Form == FullForm || Form == RatioForm)
        x = _mm_sub_pd(x, a);
    if (Form == RatioForm)
        x = _mm_div_pd(x, b);
    if (Form != AddForm)
        x = _mm_mul_pd(x, c);
    return _mm_add_pd(x, d);
}
#endif

// The steps of the forms given, one after the other.
template <int... Forms> struct FormSteps;
template <> struct FormSteps<>
{
    static double One(double x, const UniformSteps&, int) { return x; }
#if defined(__SSE2__)
    static __m128d Pair(__m128d x, const __m128d*, const __m128d*, const __m128d*, const __m128d*)
    {
        return x;
    }
#endif
};
template <int Form, int... Rest> struct FormSteps<Form, Rest...>
{
    static double One(double x, const UniformSteps& steps, int s)
    {
        return FormSteps<Rest...>::One(
            StepOne<Form>(x, steps.mA[s], steps.mB[s], steps.mC[s], steps.mD[s]), steps, s + 1);
    }
#if defined(__SSE2__)
    static __m128d Pair(__m128d x, const __m128d* a, const __m128d* b, const __m128d* c, const __m128d* d)
    {
        return FormSteps<Rest...>::Pair(StepPair<Form>(x, *a, *b, *c, *d), a + 1, b + 1, c + 1, d + 1);
    }
#endif
};

// ReadStepped for a stretch of records that all carry `attribute`, a set value's: every step is made on
// every number, two numbers at a time as one vector, and each value takes `marked` (the attribute as the
// marks leave a number), or `attribute` where the stepped number is NaN (`WatchNaNs`: when the two
// differ), as Marked leaves it. False, with the values to be read again the general way, where a record
// carries another attribute.
template <bool WatchNaNs, int... Forms>
bool ReadUniform(const unsigned char* record, ZDataValue* values, int count, uint32_t attribute,
    uint32_t marked, const UniformSteps& steps)
{
    int i = 0;
    bool differs = false;
    bool nan = false;
#if defined(__SSE2__)
    constexpr int N = sizeof...(Forms);
    __m128d a[N + 1];
    __m128d b[N + 1];
    __m128d c[N + 1];
    __m128d d[N + 1];
    for (int s = 0; s < N; ++s) {
        a[s] = _mm_set1_pd(steps.mA[s]);
        b[s] = _mm_set1_pd(steps.mB[s]);
        c[s] = _mm_set1_pd(steps.mC[s]);
        d[s] = _mm_set1_pd(steps.mD[s]);
    }
    // Two records are 24 bytes: their first 16 hold both attributes, as words 0 and 3.
    const __m128i expected = _mm_setr_epi32(int(attribute), 0, 0, int(attribute));
    const uint64_t markedWord = marked;
    __m128i differ = _mm_setzero_si128();
    __m128d nans = _mm_setzero_pd();
    double* out = reinterpret_cast<double*>(values);
    const auto pair = [&](const unsigned char* at, double* to) {
        differ = _mm_or_si128(
            differ, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), expected));
        uint64_t first = 0;
        uint64_t second = 0;
        std::memcpy(&first, at + 4, sizeof first);
        std::memcpy(&second, at + 4 + ZDataValue::StoredSize, sizeof second);
        const __m128d x = FormSteps<Forms...>::Pair(
            _mm_castsi128_pd(_mm_set_epi64x(int64_t(second), int64_t(first))), a, b, c, d);
        if (WatchNaNs)
            nans = _mm_or_pd(nans, _mm_cmpunord_pd(x, x));
        // A value is its attribute's word (the padding 0) and its number.
        static_assert(sizeof(ZDataValue) == 16 && alignof(ZDataValue) == 8, "a value is two words");
        std::memcpy(to, &markedWord, sizeof markedWord);
        _mm_storel_pd(to + 1, x);
        std::memcpy(to + 2, &markedWord, sizeof markedWord);
        _mm_storeh_pd(to + 3, x);
    };
    constexpr int PairSize = 2 * ZDataValue::StoredSize;
    for (; i + 4 <= count; i += 4, record += 2 * PairSize, out += 8) {
        pair(record, out);
        pair(record + PairSize, out + 4);
    }
    if (i + 2 <= count) {
        pair(record, out);
        i += 2;
        record += PairSize;
    }
    const __m128i attributeWords = _mm_setr_epi32(-1, 0, 0, -1);
    differs = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(differ, attributeWords), _mm_setzero_si128()))
        != 0xFFFF;
    nan = _mm_movemask_pd(nans) != 0;
#endif
    for (; i < count; ++i, record += ZDataValue::StoredSize) {
        ZDataValue value;
        ZDataValue::ReadRecord(record, value);
        const double number = FormSteps<Forms...>::One(value.GetValue(), steps, 0);
        differs = differs || value.GetAttribute() != attribute;
        nan = nan || number != number;
        values[i] = ZDataValue(marked, number);
    }
    if (differs)
        return false;
    if (WatchNaNs && nan) {
        for (int k = 0; k < count; ++k)
            if (values[k].GetValue() != values[k].GetValue())
                values[k].SetAttribute(attribute);
    }
    return true;
}

using UniformReader
    = bool (*)(const unsigned char*, ZDataValue*, int, uint32_t, uint32_t, const UniformSteps&);

template <size_t, int Form> constexpr int SameForm = Form;

template <bool WatchNaNs, size_t... I>
constexpr std::array<UniformReader, sizeof...(I)> OneStepReaders(std::index_sequence<I...>)
{
    return { { &ReadUniform<WatchNaNs, int(I)>... } };
}

template <bool WatchNaNs, size_t... I>
constexpr std::array<UniformReader, sizeof...(I)> TwoStepReaders(std::index_sequence<I...>)
{
    return { { &ReadUniform<WatchNaNs, int(I / FormCount), int(I % FormCount)>... } };
}

template <bool WatchNaNs, int Form, size_t... I>
constexpr UniformReader SameFormReader(std::index_sequence<I...>)
{
    return &ReadUniform<WatchNaNs, SameForm<I, Form>...>;
}

template <bool WatchNaNs> UniformReader ChooseUniformReader(const UniformSteps& steps)
{
    static constexpr auto one = OneStepReaders<WatchNaNs>(std::make_index_sequence<FormCount>());
    static constexpr auto two = TwoStepReaders<WatchNaNs>(std::make_index_sequence<FormCount * FormCount>());
    switch (steps.mCount) {
    case 0:
        return &ReadUniform<WatchNaNs>;
    case 1:
        return one[size_t(steps.mForms[0])];
    case 2:
        return two[size_t(steps.mForms[0] * FormCount + steps.mForms[1])];
    default:
        break;
    }
    // Longer lists in the longest forms, which give the shorter ones' numbers as well.
    const bool divides
        = std::any_of(steps.mForms, steps.mForms + steps.mCount, [](int form) { return form == RatioForm; });
    switch (steps.mCount) {
    case 3:
        return divides ? SameFormReader<WatchNaNs, RatioForm>(std::make_index_sequence<3>())
                       : SameFormReader<WatchNaNs, FullForm>(std::make_index_sequence<3>());
    case 4:
        return divides ? SameFormReader<WatchNaNs, RatioForm>(std::make_index_sequence<4>())
                       : SameFormReader<WatchNaNs, FullForm>(std::make_index_sequence<4>());
    default:
        return divides ? SameFormReader<WatchNaNs, RatioForm>(std::make_index_sequence<5>())
                       : SameFormReader<WatchNaNs, FullForm>(std::make_index_sequence<5>());
    }
}

template <int N, int Mark>
void ReadSteppedAs(bool shifted, bool divides, const unsigned char* record, double shift, ZDataValue* values,
    int count, const double (&a)[4], const double (&b)[4], const double (&c)[4], const double (&d)[4],
    const uint64_t (&setOnly)[4])
{
    if (shifted && divides)
        ReadStepped<N, true, true, Mark>(record, shift, values, count, a, b, c, d, setOnly);
    else if (shifted)
        ReadStepped<N, true, false, Mark>(record, shift, values, count, a, b, c, d, setOnly);
    else if (divides)
        ReadStepped<N, false, true, Mark>(record, shift, values, count, a, b, c, d, setOnly);
    else
        ReadStepped<N, false, false, Mark>(record, shift, values, count, a, b, c, d, setOnly);
}

template <int Mark>
void ReadSteppedMarked(int steps, bool shifted, bool divides, const unsigned char* record, double shift,
    ZDataValue* values, int count, const double (&a)[4], const double (&b)[4], const double (&c)[4],
    const double (&d)[4], const uint64_t (&setOnly)[4])
{
    switch (steps) {
    case 0:
        ReadSteppedAs<0, Mark>(shifted, false, record, shift, values, count, a, b, c, d, setOnly);
        break;
    case 1:
        ReadSteppedAs<1, Mark>(shifted, divides, record, shift, values, count, a, b, c, d, setOnly);
        break;
    case 2:
        ReadSteppedAs<2, Mark>(shifted, divides, record, shift, values, count, a, b, c, d, setOnly);
        break;
    case 3:
        ReadSteppedAs<3, Mark>(shifted, divides, record, shift, values, count, a, b, c, d, setOnly);
        break;
    default:
        ReadSteppedAs<4, Mark>(shifted, divides, record, shift, values, count, a, b, c, d, setOnly);
        break;
    }
}

// The constants of a read, worked out once for all its parts.
struct Prepared
{
    int mCount = 0;
    double mA[ZValueSteps::MaxSteps] = {};
    double mB[ZValueSteps::MaxSteps] = {};
    double mC[ZValueSteps::MaxSteps] = {};
    double mD[ZValueSteps::MaxSteps] = {};
    uint64_t mSetOnly[ZValueSteps::MaxSteps] = {};
    bool mDivides = false;
    bool mShifted = false;
    double mShift = 0.0;
    // Null where the quick way does not apply.
    UniformReader mMarking = nullptr;
    UniformReader mKeeping = nullptr;
    UniformSteps mUniform;

    // A shift is a scale by 1 from 0, and a scale a ratio over 1: each gives the same number.
    void Add(double a, double b, double c, double d, bool setOnly, bool divides)
    {
        mA[mCount] = a;
        mB[mCount] = b;
        mC[mCount] = c;
        mD[mCount] = d;
        mSetOnly[mCount] = setOnly ? ~uint64_t(0) : uint64_t(0);
        mDivides = mDivides || divides;
        ++mCount;
    }
    // After the steps: the storage's shift and the quick way's readers.
    void Finish(double shift)
    {
        // Adding 0 would turn -0 into 0: a shift of 0 is no shift.
        mShifted = shift != 0.0;
        mShift = shift;
        // The quick way leaves out steps that change no number; with a NaN constant, which of two NaNs
        // a step gives back would rest on the order the compiler puts them in, so those read the
        // general way.
        bool noNaNConstant = shift == shift;
        for (int s = 0; s < mCount; ++s)
            noNaNConstant
                = noNaNConstant && mA[s] == mA[s] && mB[s] == mB[s] && mC[s] == mC[s] && mD[s] == mD[s];
        if (!noNaNConstant)
            return;
        if (mShifted)
            mUniform.Add(0.0, 1.0, 1.0, shift);
        for (int s = 0; s < mCount; ++s)
            mUniform.Add(mA[s], mB[s], mC[s], mD[s]);
        mMarking = ChooseUniformReader<true>(mUniform);
        mKeeping = ChooseUniformReader<false>(mUniform);
    }
};

// ReadRecords of the positions from `from` up to `to` with their marks as `mark` says.
void ReadPart(
    const Prepared& prepared, const unsigned char* records, ZDataValue* values, int from, int to, int mark)
{
    if (to <= from)
        return;
    const unsigned char* record = records + size_t(from) * ZDataValue::StoredSize;
    ZDataValue* out = values + from;
    const int count = to - from;
    // Records of a run mostly carry one attribute, a set value's with no flags: the marks then give one
    // attribute to every number of the stretch, with no test of each record.
    const uint32_t attribute = ZDataValue::ReadRecordAttribute(record);
    if (prepared.mMarking && (attribute & ZData::AttributeStateMask) == ZDataValue::StateSet) {
        const uint32_t marked = mark == MarkSelected ? MarkedSet<MarkSelected>(attribute, 0.0)
            : mark == MarkUnselected                 ? MarkedSet<MarkUnselected>(attribute, 0.0)
                                                     : attribute;
        const UniformReader read = marked != attribute ? prepared.mMarking : prepared.mKeeping;
        if (read(record, out, count, attribute, marked, prepared.mUniform))
            return;
    }
    const double shift = prepared.mShift;
    const bool shifted = prepared.mShifted;
    const bool divides = prepared.mDivides;
    const auto& a = prepared.mA;
    const auto& b = prepared.mB;
    const auto& c = prepared.mC;
    const auto& d = prepared.mD;
    const auto& setOnly = prepared.mSetOnly;
    const int steps = prepared.mCount;
    switch (mark) {
    case MarkSelected:
        ReadSteppedMarked<MarkSelected>(
            steps, shifted, divides, record, shift, out, count, a, b, c, d, setOnly);
        break;
    case MarkUnselected:
        ReadSteppedMarked<MarkUnselected>(
            steps, shifted, divides, record, shift, out, count, a, b, c, d, setOnly);
        break;
    default:
        ReadSteppedMarked<Unmarked>(steps, shifted, divides, record, shift, out, count, a, b, c, d, setOnly);
        break;
    }
}
} // namespace

void ZValueSteps::ReadRecords(const unsigned char* records, double shift, ZDataValue* values, int count) const
{
    // Marks made on the stepped numbers give those made before the steps only where no step can make
    // or unmake a NaN; otherwise the records are read as they are and stepped and marked in order.
    if (HasMarks() && !KeepsNaNs()) {
        Prepared none;
        none.Finish(shift);
        ReadPart(none, records, values, 0, count, Unmarked);
        Apply(values, count);
        return;
    }
    Prepared prepared;
    for (int s = 0; s < mCount; ++s) {
        const Step& step = mSteps[s];
        prepared.Add(step.mSourceOffset, step.mKind == Ratio ? step.mSourceScale : 1.0, step.mTargetScale,
            step.mTargetOffset, step.mReach == SetValues, step.mKind == Ratio);
    }
    prepared.Finish(shift);
    if (!HasMarks()) {
        ReadPart(prepared, records, values, 0, count, Unmarked);
        return;
    }
    int next = 0;
    for (int m = 0; m < mMarkCount && next < count; ++m) {
        const int first = std::max(mMarks[m].first, next);
        const int last = std::min(mMarks[m].second, count - 1);
        if (last < first)
            continue;
        ReadPart(prepared, records, values, next, first, MarkUnselected);
        ReadPart(prepared, records, values, first, last + 1, MarkSelected);
        next = last + 1;
    }
    ReadPart(prepared, records, values, next, count, MarkUnselected);
}

void ZValueSteps::Mark(ZDataValue* values, int count) const
{
    int next = 0;
    const auto mark = [values](int from, int to, bool selected) {
        for (int k = from; k < to; ++k) {
            const uint32_t attribute = values[k].GetAttribute();
            const double number = values[k].GetValue();
            values[k].SetAttribute(selected ? Marked<MarkSelected>(attribute, number)
                                            : Marked<MarkUnselected>(attribute, number));
        }
    };
    for (int m = 0; m < mMarkCount && next < count; ++m) {
        const int first = std::max(mMarks[m].first, next);
        const int last = std::min(mMarks[m].second, count - 1);
        if (last < first)
            continue;
        mark(next, first, false);
        mark(first, last + 1, true);
        next = last + 1;
    }
    mark(next, count, false);
}

bool ZValueSteps::KeepsNaNs() const
{
    for (int s = 0; s < mCount; ++s) {
        const Step& step = mSteps[s];
        const bool finite = std::isfinite(step.mSourceOffset) && std::isfinite(step.mSourceScale)
            && std::isfinite(step.mTargetScale) && std::isfinite(step.mTargetOffset);
        if (!finite)
            return false;
        if (step.mKind != Shift && step.mTargetScale == 0.0)
            return false;
        if (step.mKind == Ratio && step.mSourceScale == 0.0)
            return false;
    }
    return true;
}
