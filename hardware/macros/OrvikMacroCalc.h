#pragma once
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class MacroToken;
class OrvikMacroOpInput;
class OrvikMacroOperation;
class OrvikMeasurementMacro;
class OrvikSensor;

// A datasheet equation compiled once into a tree of operations, whose input references "[n]" are bound
// to the macros of the sensor's measurements, and evaluated once per raw sample step of the sensor.
// Owned by its measurement macro; the tree dies with it. Failures are debug log lines: a text that does
// not compile gives no tree, an input that names no measurement destroys it. Main thread only (the
// macro step of the hardware data poll).
class OrvikMacroCalc
{
public:
    OrvikMacroCalc();
    virtual ~OrvikMacroCalc();
    OrvikMacroCalc(const OrvikMacroCalc&) = delete;
    OrvikMacroCalc& operator=(const OrvikMacroCalc&) = delete;

    // The root of the tree of the text, or null when it does not compile (logged). Besides the
    // language's own failures a function called with fewer arguments than it reads is refused.
    OrvikMacroOperation* Compile(const QString& text);
    // Binds every input reference to its measurement's macro; false, with the tree destroyed, when the
    // sensor has no measurement of that id.
    bool BindInputs();
    // The root's value for the sample at the time given: on true both become the root's pair.
    bool Evaluate(double& time, double& value);
    // Whether the equation computes as one flat program, which EvaluateRows can run over rows at once:
    // it has a program and each bound input has kept rows.
    bool CanEvaluateRows() const;
    // Evaluate for count rows at once (at most the macros' BlockRows), reading each row of the bound
    // inputs from the rows they kept: times holds the rows' times and, where has-value comes out true,
    // becomes the root's time, as values becomes its value (elsewhere values holds nothing of use).
    // Only for CanEvaluateRows.
    void EvaluateRows(int32_t count, double* times, double* values, bool* hasValues);
    // Whether EvaluateRows takes every row's time from the inputs: then it reads none of times, and
    // rows without a value keep what times held.
    bool TimesFromInputs() const;
    // An input reference is bound to the macro.
    bool ReadsMacro(const OrvikMeasurementMacro* macro) const;
    // An operation of the tree reads more of another macro than its current pair.
    bool ReadsMacroState() const;
    // A clean tree for a new run.
    void Reset();
    // Hands a number the sensor forwards to the root.
    void SetParameter(double value);

    virtual bool IsPeriodic();
    virtual bool IsOnSampleClock();

    const QString& GetText() const { return mText; }
    OrvikMacroOperation* GetRoot() const { return mRoot.get(); }
    void SetSensor(OrvikSensor* sensor) { mSensor = sensor; }
    OrvikSensor* GetSensor() const { return mSensor; }
    const std::vector<OrvikMacroOpInput*>& GetInputs() const { return mInputs; }

private:
    struct Instruction;

    bool BuildOperation(const MacroToken& token, OrvikMacroOperation* parent);
    // A tree of literals, inputs and stateless formulas under a formula becomes a flat program that a
    // step runs in one loop, without a call per node; any other tree keeps no program.
    void CompileProgram();
    bool AppendInstructions(OrvikMacroOperation& node, std::size_t& depth);
    void DropProgram();
    void DropTree();

    QString mText;
    std::unique_ptr<OrvikMacroOperation> mRoot;
    OrvikSensor* mSensor = nullptr;
    std::vector<OrvikMacroOpInput*> mInputs;
    std::vector<Instruction> mProgram;
    // The program's inputs in the order of the tree, which gives the order their times pass on in.
    std::vector<const OrvikMacroOperation*> mProgramInputs;
    // The values the program holds while it computes the operands still to come.
    std::vector<double> mStack;
    // For rows at once: a column of values for each depth of the stack, then the rows' input times;
    // and the column each depth's operand is read from.
    std::vector<double> mColumns;
    std::vector<const double*> mOperands;
};
