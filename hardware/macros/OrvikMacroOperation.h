#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// One node of a compiled macro equation: computes a (time, value) pair from its arguments once per
// sample step of its sensor, most kinds keeping state from step to step. Time travels down the tree
// (each argument starts from its parent's time) and back up from the arguments that carry time. An
// operation owns its arguments. Main thread only (the macro step of the hardware data poll).
class OrvikMacroOperation
{
public:
    OrvikMacroOperation();
    virtual ~OrvikMacroOperation();
    OrvikMacroOperation(const OrvikMacroOperation&) = delete;
    OrvikMacroOperation& operator=(const OrvikMacroOperation&) = delete;

    // A number the sensor forwards; only the interval counter uses it.
    virtual void SetParameter(double value);
    // Clears the kind's state; the base has none.
    virtual void Reset();
    // Computes mTime and mValue; true when there is a new value.
    virtual bool Evaluate();
    // Every argument yields one value per sample step.
    virtual bool IsPeriodic();
    // Every argument stamps its values with the sample clock.
    virtual bool IsOnSampleClock();
    // The kind reads more of another macro than its current pair, so that macro may not run ahead of it.
    virtual bool ReadsMacroState() const { return false; }

    // Evaluates the first n arguments (all of them for 0 or more than there are), each starting from
    // this operation's time; a time-carrying argument hands its time back. All are evaluated; true when
    // every one yielded.
    bool EvaluateArguments(int n)
    {
        const int count = n <= 0 || n > ArgumentCount() ? ArgumentCount() : n;
        bool all = true;
        for (int i = 0; i < count; ++i)
            all = EvaluateArgument(*mArguments[static_cast<std::size_t>(i)]) && all;
        return all;
    }
    // Time and value 0, then Reset, then the same for every argument.
    void ResetTree();

    void AppendArgument(std::unique_ptr<OrvikMacroOperation> argument);
    int ArgumentCount() const { return static_cast<int>(mArguments.size()); }
    OrvikMacroOperation* Argument(int index) const;

    double GetTime() const { return mTime; }
    void SetTime(double time) { mTime = time; }
    double GetValue() const { return mValue; }
    bool CarriesTime() const { return mCarriesTime; }

    // The sample period of the rows being processed, in seconds.
    static double SamplePeriod();
    // The integer part of a number, saturated to the 32-bit range; 0 for NaN. Arguments are outside
    // input (datasheets, device words), so no conversion may overflow.
    static int32_t IntegerPart(double value)
    {
        if (std::isnan(value))
            return 0;
        const double truncated = std::trunc(value);
        if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min()))
            return std::numeric_limits<int32_t>::min();
        if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max()))
            return std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(truncated);
    }

protected:
    friend class OrvikMacroCalc;

    // What a stateless formula computes, for the equation that compiles a tree of formulas into a
    // program; None for the other kinds.
    enum class Arithmetic : uint8_t { None, Add, Subtract, Multiply, Divide, Unary, Binary };

    // The leaves, which their parents evaluate in line where a step walks the tree.
    enum class Leaf : uint8_t { None, Constant, Input };

    // Evaluates the first count arguments, which the kind reads; false, evaluating nothing, when it has
    // fewer.
    bool EvaluateRead(int count) { return ArgumentCount() >= count && EvaluateArguments(count); }
    // Evaluates argument index alone with the same time passing; false when there is none.
    bool EvaluateArgument(int index)
    {
        return index >= 0 && index < ArgumentCount()
            && EvaluateArgument(*mArguments[static_cast<std::size_t>(index)]);
    }
    bool EvaluateArgument(OrvikMacroOperation& argument)
    {
        argument.mTime = mTime;
        bool yielded = false;
        switch (argument.mLeaf) {
        case Leaf::Constant:
            yielded = argument.EvaluateConstant();
            break;
        case Leaf::Input:
            yielded = argument.EvaluateInput();
            break;
        case Leaf::None:
            yielded = argument.Evaluate();
            break;
        }
        if (argument.mCarriesTime)
            mTime = argument.mTime;
        return yielded;
    }
    // The value of argument index after its evaluation.
    double ArgumentValue(int index) const { return mArguments[static_cast<std::size_t>(index)]->mValue; }
    double ArgumentTime(int index) const { return mArguments[static_cast<std::size_t>(index)]->mTime; }
    // Takes the argument's (time, value) as its own.
    void PassOn(int index);

    // A literal: its value at time 0, always.
    bool EvaluateConstant()
    {
        mTime = 0.0;
        mValue = mLiteral;
        return true;
    }
    // An input reference: its macro's current pair and has-value flag; nothing while unbound.
    bool EvaluateInput()
    {
        if (!mBoundTime)
            return false;
        mTime = *mBoundTime;
        mValue = *mBoundValue;
        return *mBoundHasValue;
    }

    std::vector<std::unique_ptr<OrvikMacroOperation>> mArguments;
    double mTime = 0.0;
    double mValue = 0.0;
    bool mCarriesTime = true;
    Leaf mLeaf = Leaf::None;
    double mLiteral = 0.0;
    const double* mBoundTime = nullptr;
    const double* mBoundValue = nullptr;
    const bool* mBoundHasValue = nullptr;
    Arithmetic mArithmetic = Arithmetic::None;
    double (*mUnary)(double) = nullptr;
    double (*mBinary)(double, double) = nullptr;
};
