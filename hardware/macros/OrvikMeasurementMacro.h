#pragma once
#include "hardware/measurements/OrvikSampleBuffer.h"

#include <QVector>

#include <array>
#include <cstdint>
#include <memory>

class OrvikLinearConversion;
class OrvikMacroCalc;
class OrvikMeasurement;
class OrvikPolynomialCalSet;
class OrvikTimerTests;
class QDomElement;
struct OrvikTimerEvent;

// The converter of one hardware measurement: turns the sensor's raw sample bytes, or the values of
// other macros of the same sensor, into (time, value) pairs, passes each through the fixed chain (sign,
// linear conversion, polynomial calibration, zero offset, averaging, limits) and pushes it into its
// sample buffer. The kind is chosen from the datasheet entry's "Type" by Create, or the entry's
// "Equation" computes the value; the measurement owns its macro. The measurement list hands a macro
// up to BlockRows rows (or timing events) at once; the macro steps through them in order and keeps,
// row by row, what each step left (time, value, has-value), which the macros after it read. Kinds
// that the list steps one row at a time read their raw bytes at the block cursor shared by all
// macros. Main thread only (the hardware manager's data poll).
class OrvikMeasurementMacro
{
public:
    static constexpr int ParamCount = 16;
    // Input classes reported through the measurement.
    static constexpr int32_t EquationClass = -1;
    static constexpr int32_t DirectClass = 0;
    static constexpr int32_t RawAnalogClass = 1;
    static constexpr int32_t RawDigitalClass = 2;
    static constexpr int32_t FactoryCalClass = 3;
    static constexpr int32_t ComputedClass = 4;
    static constexpr int32_t UserCalClass = 7;
    static constexpr int32_t MultiInputClass = 8;
    // The most rows a macro is handed at once.
    static constexpr int32_t BlockRows = 256;

    // The state of the block being processed, shared by every macro: the cursor into the raw row, the
    // time of the current row, the block's sample period and its single-reading flag; or the timing
    // event being processed, which raw rows do not carry. The rows handed to the macros at once are
    // raw rows of mRecordSize bytes from mRows, the first of them row mFirstRow after the block's first
    // row at mFirstTime; or the timing events from mEvents.
    struct Block
    {
        const uint8_t* mCursor = nullptr;
        double mTime = 0.0;
        double mPeriod = 0.0;
        bool mSingleReading = false;
        const OrvikTimerEvent* mTimerEvent = nullptr;
        const uint8_t* mRows = nullptr;
        int32_t mRecordSize = 0;
        int32_t mFirstRow = 0;
        double mFirstTime = 0.0;
        const OrvikTimerEvent* mEvents = nullptr;
    };

    // What the macro's steps over the rows handed to it left, row by row.
    struct Rows
    {
        double mTimes[BlockRows];
        double mValues[BlockRows];
        bool mHasValues[BlockRows];
    };
    // In line: every raw macro reads it once a row.
    static Block& CurrentBlock() { return sCurrentBlock; }

    // The macro of one datasheet "Measurement" entry, owned by the caller; never null.
    static OrvikMeasurementMacro* Create(const QDomElement& element, OrvikMeasurement* measurement);

    OrvikMeasurementMacro();
    virtual ~OrvikMeasurementMacro();
    OrvikMeasurementMacro(const OrvikMeasurementMacro&) = delete;
    OrvikMeasurementMacro& operator=(const OrvikMeasurementMacro&) = delete;

    // Restarts the equation's tree; the kinds clear their own state.
    virtual void Reset();
    // The kind's conversion of the current row; the base produces nothing.
    virtual void Compute();
    virtual void SetEnabled(bool enabled);
    // One value for every sample row, at the rows' pace.
    virtual bool IsPeriodic();
    // The values carry the sample clock's times.
    virtual bool IsOnSampleClock();

    // One step for the current row (or timing event): compute, then the chain, then the buffer.
    void Step();
    // Steps through count raw rows of the current block (at most BlockRows), from its first row on, or
    // through count of its timing events, keeping each row's result.
    virtual void StepRows(int32_t count);
    void StepEvents(int32_t count);
    // The results of the last rows stepped through; null before the first.
    const Rows* GetRows() const { return mRows.get(); }
    bool HasRawData() const { return mDataSize != 0; }
    bool ReloadConstant(const QDomElement& element);
    void SetBuffer(int32_t capacity, bool direct);
    bool SetAveragingCount(int32_t count);
    // Hands a number the sensor forwards to the equation; nothing without one.
    void SetEquationParameter(double value);
    // The measurement at the root of a chain of linear macros over a raw one, with the line that turns
    // a value of this macro into that measurement's units; null for any other chain.
    OrvikMeasurement* TraceLinearChain(double& scale, double& offset);

    OrvikMeasurement* GetMeasurement() const { return mMeasurement; }
    void SetMeasurement(OrvikMeasurement* measurement);
    int32_t GetMeasurementId() const;
    int32_t GetDataSize() const { return mDataSize; }
    int32_t GetInputClass() const { return mInputClass; }
    const QVector<int32_t>& GetInputIds() const { return mInputIds; }
    const QVector<OrvikMeasurementMacro*>& GetInputs() const { return mInputs; }
    double GetParam(int index) const { return mParams[static_cast<std::size_t>(index)]; }
    void SetParam(int index, double value) { mParams[static_cast<std::size_t>(index)] = value; }
    bool HasValue() const { return mHasValue; }
    // Where the current pair and has-value flag live, for the equations that read them every step.
    const double* CurrentTime() const { return &mTime; }
    const double* CurrentValue() const { return &mValue; }
    const bool* CurrentHasValue() const { return &mHasValue; }
    double GetTime() const { return mTime; }
    double GetValue() const { return mValue; }
    void SetValue(double value) { mValue = value; }
    bool IsDisabled() const { return mDisabled; }
    void SetSingleReading(bool single) { mSingleReading = single; }
    bool IsSingleReading() const { return mSingleReading; }
    OrvikLinearConversion* GetLinearConversion() const { return mLinearConversion.get(); }
    void SetLinearConversion(std::unique_ptr<OrvikLinearConversion> conversion);
    bool IsInverted() const { return mInvert; }
    void SetInverted(bool invert) { mInvert = invert; }
    bool CanChangeSign() const { return mCanChangeSign; }
    void SetCanChangeSign(bool can) { mCanChangeSign = can; }
    double GetZeroOffset() const { return mZeroOffset; }
    void SetZeroOffset(double offset) { mZeroOffset = offset; }
    int32_t GetAveragingWindow() const { return static_cast<int32_t>(mAveraging.size()); }
    void ResetAveraging() { mAveragingCount = 0; }
    bool AreLimitsOn() const { return mLimitsOn; }
    OrvikSampleBuffer& GetSampleBuffer() { return mBuffer; }
    // The compiled "Equation", null without one (or when it did not compile).
    OrvikMacroCalc* GetEquation() const { return mEquation.get(); }
    // The polynomial calibrations, null unless the measurement's entry asks for them.
    OrvikPolynomialCalSet* GetCalibrationSet() const { return mCalibrationSet.get(); }
    // Takes the set, which the macro owns from now on.
    void SetCalibrationSet(std::unique_ptr<OrvikPolynomialCalSet> set);
    // The compiled timer test of a timing measurement; null for the other kinds.
    OrvikTimerTests* GetTimerTests() const { return mTimerTests.get(); }

protected:
    friend class OrvikMeasurementList;

    // What the chain after the kind's computation does with the rows in hand: whether the pairs go to
    // the buffer (the measurement is not internal), and whether it leaves every value as it is.
    struct RowChain
    {
        bool mPushes = false;
        bool mPlain = false;
    };
    // The chain after the kind's computation: sign, conversion, calibration, zero, averaging, limits,
    // then the buffer when the measurement takes pairs.
    void FinishChain(bool pushes);
    // The same, in line where the chain only pushes.
    void Finish(RowChain chain)
    {
        if (!chain.mPlain)
            FinishChain(chain.mPushes);
        else if (mHasValue && chain.mPushes && !CurrentBlock().mSingleReading)
            mBuffer.Push(mTime, mValue);
    }
    // The time of row index of the rows handed over.
    static double RowTime(int32_t index)
    {
        const Block& block = CurrentBlock();
        return block.mFirstTime + (block.mFirstRow + index) * block.mPeriod;
    }
    // Keeps the step's result as row index.
    void KeepRow(int32_t index)
    {
        mRows->mTimes[index] = mTime;
        mRows->mValues[index] = mValue;
        mRows->mHasValues[index] = mHasValue;
    }
    // Before the rows: makes room to keep them; answers what the chain does with them.
    RowChain BeginRows();
    // Steps row by row, the macros it reads holding each row's result in turn.
    void StepEachRow(int32_t count);

    // The common start of the single-input kinds: has-value is input 0's, and with a value the time is
    // its time. Answers input 0 when it has a value, else null.
    const OrvikMeasurementMacro* TakeInput();
    // The start of the kinds over several inputs: has-value when each of the first count inputs has a
    // value, the time of input 0. False when one is missing.
    bool TakeInputs(int count);
    // Every input other than the macro itself passes the test.
    bool InputsAll(bool (OrvikMeasurementMacro::*test)());

    OrvikMeasurement* mMeasurement = nullptr;
    int32_t mDataSize = 0;
    int32_t mInputClass = EquationClass;
    QVector<int32_t> mInputIds;
    QVector<OrvikMeasurementMacro*> mInputs;
    std::array<double, ParamCount> mParams {};
    bool mHasValue = false;
    double mTime = 0.0;
    double mValue = 0.0;
    bool mOrdered = false;
    bool mDisabled = false;
    bool mSingleReading = false;
    std::unique_ptr<OrvikLinearConversion> mLinearConversion;
    bool mInvert = false;
    bool mCanChangeSign = false;
    double mZeroOffset = 0.0;
    // (time, value) pairs of the moving average; empty: no averaging.
    QVector<std::array<double, 2>> mAveraging;
    int32_t mAveragingCount = 0;
    bool mLimitsOn = false;
    double mLow = 0.0;
    double mHigh = 0.0;
    OrvikSampleBuffer mBuffer;
    std::unique_ptr<OrvikPolynomialCalSet> mCalibrationSet;
    std::unique_ptr<OrvikMacroCalc> mEquation;
    std::unique_ptr<OrvikTimerTests> mTimerTests;
    std::unique_ptr<Rows> mRows;
    // Set by the list: where the macro's bytes start in a raw row, and the macros before it whose
    // results it reads, itself left out.
    int32_t mRowOffset = 0;
    QVector<OrvikMeasurementMacro*> mRowSources;

private:
    static Block sCurrentBlock;

    static OrvikMeasurementMacro* CreateKind(const QDomElement& element, OrvikMeasurement* measurement);
    // The macro of an entry with an equation or timer tests, which reads no raw bytes of its own.
    static OrvikMeasurementMacro* CreateComputed(
        const QString& equation, const QString& timerTest, OrvikMeasurement* measurement);
    // The input ids of the equation's "[n]" references, in text order.
    void TakeEquationInputIds();
    void ReadCommonTail(const QDomElement& element);
    // Adds the pair to the moving average; false while the window is not yet full.
    bool Average();
    // The chain over the rows that hold what the kind computed for each, a value only with a result
    // unless valueWithoutResult; keeps each row's outcome.
    void FinishRows(int32_t count, RowChain chain, bool valueWithoutResult);
    void StepTimerRows(int32_t count);
    // The equation's program over the rows at once; false when it cannot run over rows or reads the
    // macro itself.
    bool StepEquationRows(int32_t count);

    bool mVisiting = false;
};
