/*
 * Compiles an equation's text into a tree of operations and, where every node is plain arithmetic,
 * also into a flat program that computes the same without walking the tree. Compile parses and
 * builds, BindInputs then ties each input to the macro of its measurement, and Evaluate or
 * EvaluateRows computes one step or a block of rows. An equation without a program, being a lone
 * leaf or holding some other operation, is evaluated through its tree. The tree owns the
 * operations; the program and both input lists only point into it, so they are dropped together.
 */
#include "hardware/macros/OrvikMacroCalc.h"

#include "hardware/macros/MacroEquationParser.h"
#include "hardware/macros/MacroToken.h"
#include "hardware/macros/OrvikMacroOpBPMAP.h"
#include "hardware/macros/OrvikMacroOpBPPeak.h"
#include "hardware/macros/OrvikMacroOpBPPulse.h"
#include "hardware/macros/OrvikMacroOpBloodPressure.h"
#include "hardware/macros/OrvikMacroOpCache.h"
#include "hardware/macros/OrvikMacroOpChgFilter.h"
#include "hardware/macros/OrvikMacroOpCombine.h"
#include "hardware/macros/OrvikMacroOpConst.h"
#include "hardware/macros/OrvikMacroOpCount.h"
#include "hardware/macros/OrvikMacroOpDerivative.h"
#include "hardware/macros/OrvikMacroOpDiastolic.h"
#include "hardware/macros/OrvikMacroOpDiff.h"
#include "hardware/macros/OrvikMacroOpEKGBeat.h"
#include "hardware/macros/OrvikMacroOpFilter.h"
#include "hardware/macros/OrvikMacroOpFormula.h"
#include "hardware/macros/OrvikMacroOpGMIntervalCount.h"
#include "hardware/macros/OrvikMacroOpInput.h"
#include "hardware/macros/OrvikMacroOpIntegral.h"
#include "hardware/macros/OrvikMacroOpKiwetPos.h"
#include "hardware/macros/OrvikMacroOpLast.h"
#include "hardware/macros/OrvikMacroOpLimit.h"
#include "hardware/macros/OrvikMacroOpMax.h"
#include "hardware/macros/OrvikMacroOpPerBreathVolume.h"
#include "hardware/macros/OrvikMacroOpSmooth.h"
#include "hardware/macros/OrvikMacroOpSum.h"
#include "hardware/macros/OrvikMacroOpSystolic.h"
#include "hardware/macros/OrvikMacroOpTable.h"
#include "hardware/macros/OrvikMacroOpTimestamp.h"
#include "hardware/macros/OrvikMacroOpUSound.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using OperationMaker = std::unique_ptr<OrvikMacroOperation> (*)();

// A plain function per type gives the tables below a pointer they can hold as constant data.
template <typename Operation> std::unique_ptr<OrvikMacroOperation> MakeOperation()
{
    return std::make_unique<Operation>();
}

// The names of the language, in matching order, with the arguments each operation reads at least.
struct OperationEntry
{
    const char* mName;
    int mLeastArguments;
    OperationMaker mMake;
};

const OperationEntry OperatorEntries[] = {
    { "+", 2, &MakeOperation<OrvikMacroOpAdd> },
    { "-", 2, &MakeOperation<OrvikMacroOpSubtract> },
    { "*", 2, &MakeOperation<OrvikMacroOpMultiply> },
    { "/", 2, &MakeOperation<OrvikMacroOpDivide> },
    { "^", 2, &MakeOperation<OrvikMacroOpPower> },
    { "%", 2, &MakeOperation<OrvikMacroOpMod> },
};

// The counts are lower bounds: BuildOperation refuses a call with fewer arguments and passes extra
// ones on to the operation as they are.
const OperationEntry FunctionEntries[] = {
    { "sqrt", 1, &MakeOperation<OrvikMacroOpSquareRoot> },
    { "log", 1, &MakeOperation<OrvikMacroOpLog> },
    { "ln", 1, &MakeOperation<OrvikMacroOpLn> },
    { "sin", 1, &MakeOperation<OrvikMacroOpSin> },
    { "cos", 1, &MakeOperation<OrvikMacroOpCos> },
    { "tan", 1, &MakeOperation<OrvikMacroOpTan> },
    { "asin", 1, &MakeOperation<OrvikMacroOpASin> },
    { "acos", 1, &MakeOperation<OrvikMacroOpACos> },
    { "atan", 1, &MakeOperation<OrvikMacroOpATan> },
    { "atan2", 2, &MakeOperation<OrvikMacroOpATan2> },
    { "deriv", 1, &MakeOperation<OrvikMacroOpDerivative> },
    { "combine", 1, &MakeOperation<OrvikMacroOpCombine> },
    { "chgfilter", 2, &MakeOperation<OrvikMacroOpChgFilter> },
    { "filter", 3, &MakeOperation<OrvikMacroOpFilter> },
    { "sum", 1, &MakeOperation<OrvikMacroOpSum> },
    { "last", 2, &MakeOperation<OrvikMacroOpLast> },
    { "cache", 1, &MakeOperation<OrvikMacroOpCache> },
    { "limit", 3, &MakeOperation<OrvikMacroOpLimit> },
    { "smooth", 2, &MakeOperation<OrvikMacroOpSmooth> },
    { "diff", 2, &MakeOperation<OrvikMacroOpDiff> },
    { "count", 2, &MakeOperation<OrvikMacroOpCount> },
    { "dewpoint", 2, &MakeOperation<OrvikMacroOpDewPoint> },
    { "windchill", 2, &MakeOperation<OrvikMacroOpWindChill> },
    { "heatindex", 2, &MakeOperation<OrvikMacroOpHeatIndex> },
    { "bloodpressure", 1, &MakeOperation<OrvikMacroOpBloodPressure> },
    { "bpmap", 1, &MakeOperation<OrvikMacroOpBPMAP> },
    { "systolic", 1, &MakeOperation<OrvikMacroOpSystolic> },
    { "diastolic", 1, &MakeOperation<OrvikMacroOpDiastolic> },
    { "bppulse", 1, &MakeOperation<OrvikMacroOpBPPulse> },
    { "bppeak", 1, &MakeOperation<OrvikMacroOpBPPeak> },
    { "usound", 2, &MakeOperation<OrvikMacroOpUSound> },
    { "kiwetpos", 3, &MakeOperation<OrvikMacroOpKiwetPos> },
    { "integral", 1, &MakeOperation<OrvikMacroOpIntegral> },
    { "max", 1, &MakeOperation<OrvikMacroOpMax> },
    { "table", 1, &MakeOperation<OrvikMacroOpTable> },
    { "timestamp", 2, &MakeOperation<OrvikMacroOpTimestamp> },
    { "ekgbeat", 2, &MakeOperation<OrvikMacroOpEKGBeat> },
    { "perbreathvolume", 3, &MakeOperation<OrvikMacroOpPerBreathVolume> },
    { "gmIntervalCount", 1, &MakeOperation<OrvikMacroOpGMIntervalCount> },
};

// Operators match exactly, function names in either case, so SQRT finds sqrt. Null means the
// language has no such name.
const OperationEntry* FindOperation(const MacroToken& token)
{
    for (const OperationEntry& entry : OperatorEntries) {
        if (token.mText == QLatin1String(entry.mName))
            return &entry;
    }
    for (const OperationEntry& entry : FunctionEntries) {
        if (token.mText.compare(QLatin1String(entry.mName), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

// The decimal digits after "[" up to the first other character; none gives 0, too many the largest id.
int32_t InputIndexOf(const QString& text)
{
    // "[12]" gives 12. The cap is applied after each digit, so the 64-bit product cannot overflow
    // however long the digits run.
    int64_t index = 0;
    for (int i = 1; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        index
            = std::min<int64_t>(index * 10 + (text[i].unicode() - '0'), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(index);
}

} // namespace

// One step of the flat program, which works on the value last computed and a stack of values set
// aside. Which fields count depends on the code: mLiteral for Literal and the ten literal forms,
// mInput for Input, mUnary for Unary, mBinary for the three Binary forms.
struct OrvikMacroCalc::Instruction
{
    // The binary codes come in three groups of five, each in the order Add, Subtract, Multiply, Divide,
    // Binary: the left operand on the stack, a literal right operand, a literal left operand; the right
    // operand, or the only one, is the value last computed.
    enum class Code : uint8_t {
        End,
        Literal,
        Input,
        Unary,
        // AppendInstructions computes these codes by arithmetic and EvaluateRows tests Add to
        // Binary as a range, so the fifteen must stay together and in this order.
        Add,
        Subtract,
        Multiply,
        Divide,
        Binary,
        AddLiteral,
        SubtractLiteral,
        MultiplyLiteral,
        DivideLiteral,
        BinaryLiteral,
        LiteralAdd,
        LiteralSubtract,
        LiteralMultiply,
        LiteralDivide,
        LiteralBinary,
    };
    static constexpr int BinaryForms = 5;

    Code mCode = Code::Literal;
    double mLiteral = 0.0;
    // Points into the operation tree and is valid only as long as that tree.
    const OrvikMacroOperation* mInput = nullptr;
    double (*mUnary)(double) = nullptr;
    double (*mBinary)(double, double) = nullptr;
};

OrvikMacroCalc::OrvikMacroCalc() = default;

OrvikMacroCalc::~OrvikMacroCalc() = default;

// The parser and its tokens live only for this call; the operations built from them copy what they
// need. A failed build may leave a partial tree in mRoot, so it is dropped before null is
// returned. The returned root stays owned by this object and dies when the tree is dropped, by the
// next Compile for one.
OrvikMacroOperation* OrvikMacroCalc::Compile(const QString& text)
{
    mText = text;
    DropTree();
    MacroEquationParser parser;
    if (!parser.Parse(text) || !BuildOperation(*parser.GetRoot(), nullptr)) {
        DropTree();
        return nullptr;
    }
    CompileProgram();
    return mRoot.get();
}

// The work buffers go with the program because its depth sized them; EvaluateRows takes empty
// columns as the sign to size them anew.
void OrvikMacroCalc::DropProgram()
{
    mProgram.clear();
    mProgramInputs.clear();
    mStack.clear();
    mColumns.clear();
    mOperands.clear();
}

void OrvikMacroCalc::DropTree()
{
    // The program and mInputs point into the tree, so they go before it.
    DropProgram();
    mInputs.clear();
    mRoot.reset();
}

void OrvikMacroCalc::CompileProgram()
{
    DropProgram();
    // A leaf alone keeps its own time rules, and its step is a single call anyway.
    if (!mRoot || mRoot->mLeaf != OrvikMacroOperation::Leaf::None)
        return;
    std::size_t depth = 0;
    // One node that is not plain arithmetic rejects the whole program, and Evaluate then walks the
    // tree.
    if (!AppendInstructions(*mRoot, depth)) {
        DropProgram();
        return;
    }
    mProgram.push_back(Instruction { Instruction::Code::End });
}

// Appends the code of a subtree, operands before their operator, and tracks in depth how many
// values are alive at once; mStack grows to the highest count seen. [1]*2+[3] becomes Input,
// MultiplyLiteral, Input, Add and needs a depth of 2. On false the program is left half written
// and the caller has to drop it.
bool OrvikMacroCalc::AppendInstructions(OrvikMacroOperation& node, std::size_t& depth)
{
    using Arithmetic = OrvikMacroOperation::Arithmetic;
    using Code = Instruction::Code;
    using Leaf = OrvikMacroOperation::Leaf;
    Instruction instruction;
    if (node.mLeaf != Leaf::None) {
        if (node.mLeaf == Leaf::Constant) {
            instruction.mCode = Code::Literal;
            instruction.mLiteral = node.mLiteral;
        } else {
            instruction.mCode = Code::Input;
            instruction.mInput = &node;
            mProgramInputs.push_back(&node);
        }
        mProgram.push_back(instruction);
        if (++depth > mStack.size())
            mStack.resize(depth);
        return true;
    }
    if (node.mArithmetic == Arithmetic::None)
        return false;
    if (node.mArithmetic == Arithmetic::Unary) {
        if (node.ArgumentCount() < 1 || !AppendInstructions(*node.mArguments[0], depth))
            return false;
        instruction.mCode = Code::Unary;
        instruction.mUnary = node.mUnary;
        mProgram.push_back(instruction);
        return true;
    }
    if (node.ArgumentCount() < 2)
        return false;
    // Any other two-operand arithmetic takes the Binary code, the last of its group, and is called
    // through mBinary.
    int index = 4;
    switch (node.mArithmetic) {
    case Arithmetic::Add:
        index = 0;
        break;
    case Arithmetic::Subtract:
        index = 1;
        break;
    case Arithmetic::Multiply:
        index = 2;
        break;
    case Arithmetic::Divide:
        index = 3;
        break;
    default:
        break;
    }
    OrvikMacroOperation& left = *node.mArguments[0];
    OrvikMacroOperation& right = *node.mArguments[1];
    // A literal gives no time and always yields, so it may be read out of turn.
    int form = 0;
    // A literal operand goes into the instruction itself and takes no stack slot. With two
    // literals, as in 2+3, the right one is folded in and the left is loaded as an ordinary leaf.
    if (right.mLeaf == Leaf::Constant) {
        if (!AppendInstructions(left, depth))
            return false;
        form = 1;
        instruction.mLiteral = right.mLiteral;
    } else if (left.mLeaf == Leaf::Constant) {
        if (!AppendInstructions(right, depth))
            return false;
        form = 2;
        instruction.mLiteral = left.mLiteral;
    } else {
        if (!AppendInstructions(left, depth) || !AppendInstructions(right, depth))
            return false;
        // Two values were alive and the operation leaves one.
        --depth;
    }
    // For 2/[1] the form is 2 and the index 3, so the code is Add + 13, which is LiteralDivide.
    instruction.mCode
        = static_cast<Code>(static_cast<int>(Code::Add) + form * Instruction::BinaryForms + index);
    instruction.mBinary = node.mBinary;
    mProgram.push_back(instruction);
    return true;
}

// Ties every input of the tree, also when there is no program, to the macro of the measurement
// with its id. A missing sensor, measurement or macro drops the whole tree, after which Evaluate
// answers false until a new Compile. An equation without inputs binds even with no sensor.
bool OrvikMacroCalc::BindInputs()
{
    for (OrvikMacroOpInput* input : mInputs) {
        OrvikMeasurement* measurement = mSensor ? mSensor->FindMeasurementById(input->GetIndex()) : nullptr;
        if (!measurement || !measurement->GetMacro()) {
            qDebug().noquote() << "Failed to find measurement id " + QString::number(input->GetIndex());
            // This destroys input and empties the list being walked, so the return has to follow
            // at once.
            DropTree();
            return false;
        }
        input->Bind(measurement->GetMacro());
    }
    return true;
}

// On the program path time comes in as the caller's and goes out as that of the last input
// carrying one, or unchanged if none does. Both arguments are left alone there when the result is
// false.
bool OrvikMacroCalc::Evaluate(double& time, double& value)
{
    if (!mRoot)
        return false;
    if (mProgram.empty()) {
        mRoot->SetTime(time);
        if (!mRoot->Evaluate())
            return false;
        time = mRoot->GetTime();
        value = mRoot->GetValue();
        return true;
    }
    // The inputs first: the last one that carries time gives it, and without a value from every one
    // there is nothing to compute.
    double now = time;
    bool all = true;
    for (const OrvikMacroOperation* input : mProgramInputs) {
        // An unbound input has nothing to read, but the loop goes on, since a later input may
        // still give the time.
        if (!input->mBoundTime) {
            all = false;
            continue;
        }
        if (input->mCarriesTime)
            now = *input->mBoundTime;
        all = *input->mBoundHasValue && all;
    }
    // The root gets the time even when a value is missing.
    mRoot->mTime = now;
    if (!all)
        return false;
    using Code = Instruction::Code;
    double* stack = mStack.data();
    // Counts the values set aside; the running value itself lives in computed, not on the stack.
    std::size_t top = 0;
    // A program starts with a leaf, whose value needs no room on the stack yet.
    const Instruction* next = mProgram.data();
    double computed = next->mCode == Code::Input ? *next->mInput->mBoundValue : next->mLiteral;
    // The program ends in End, so the loop needs no bound of its own.
    for (++next;; ++next) {
        const Instruction& instruction = *next;
        // For [1]*2+[3] with inputs 5 and 4, computed starts at 5, becomes 10, goes onto the stack
        // when 4 is loaded, and Add gives 14.
        switch (instruction.mCode) {
        case Code::End:
            mRoot->mValue = computed;
            time = now;
            value = computed;
            return true;
        // A leaf sets the running value aside first, as the left operand of a later operation.
        case Code::Literal:
            stack[top++] = computed;
            computed = instruction.mLiteral;
            break;
        case Code::Input:
            stack[top++] = computed;
            computed = *instruction.mInput->mBoundValue;
            break;
        case Code::Unary:
            computed = instruction.mUnary(computed);
            break;
        case Code::Add:
            computed = stack[--top] + computed;
            break;
        // The order matters from here on: what comes off the stack is the left operand, computed
        // the right one.
        case Code::Subtract:
            computed = stack[--top] - computed;
            break;
        case Code::Multiply:
            computed = stack[--top] * computed;
            break;
        case Code::Divide:
            computed = stack[--top] / computed;
            break;
        case Code::Binary:
            computed = instruction.mBinary(stack[--top], computed);
            break;
        case Code::AddLiteral:
            computed = computed + instruction.mLiteral;
            break;
        case Code::SubtractLiteral:
            computed = computed - instruction.mLiteral;
            break;
        case Code::MultiplyLiteral:
            computed = computed * instruction.mLiteral;
            break;
        case Code::DivideLiteral:
            computed = computed / instruction.mLiteral;
            break;
        case Code::BinaryLiteral:
            computed = instruction.mBinary(computed, instruction.mLiteral);
            break;
        case Code::LiteralAdd:
            computed = instruction.mLiteral + computed;
            break;
        case Code::LiteralSubtract:
            computed = instruction.mLiteral - computed;
            break;
        case Code::LiteralMultiply:
            computed = instruction.mLiteral * computed;
            break;
        case Code::LiteralDivide:
            computed = instruction.mLiteral / computed;
            break;
        case Code::LiteralBinary:
            computed = instruction.mBinary(instruction.mLiteral, computed);
            break;
        default:
            // Every code has its case; this spares the dispatch a range check.
            Q_UNREACHABLE();
        }
    }
}

namespace {

// The cast holds only for nodes that are OrvikMacroOpInput, as the entries of mProgramInputs have
// to be. Null means that no macro is bound or that the macro gives no rows.
const OrvikMeasurementMacro::Rows* BoundRows(const OrvikMacroOperation* input)
{
    const OrvikMeasurementMacro* macro = static_cast<const OrvikMacroOpInput*>(input)->GetBoundMacro();
    return macro ? macro->GetRows() : nullptr;
}

// Searches depth first and stops at the first operation that answers true.
bool TreeReadsMacroState(const OrvikMacroOperation& node)
{
    if (node.ReadsMacroState())
        return true;
    for (int i = 0; i < node.ArgumentCount(); ++i) {
        if (TreeReadsMacroState(*node.Argument(i)))
            return true;
    }
    return false;
}

} // namespace

// Has to hold before EvaluateRows, which uses the rows of every bound input without testing for
// null. An unbound input is no obstacle, as EvaluateRows then marks every row as having no value.
bool OrvikMacroCalc::CanEvaluateRows() const
{
    if (mProgram.empty())
        return false;
    for (const OrvikMacroOperation* input : mProgramInputs) {
        if (input->mBoundTime && !BoundRows(input))
            return false;
    }
    return true;
}

// True when EvaluateRows takes its times from an input and not from the caller. Without a program
// or without inputs it is false, since any_of over an empty list is false.
bool OrvikMacroCalc::TimesFromInputs() const
{
    const auto bound = [](const OrvikMacroOperation* input) { return input->mBoundTime != nullptr; };
    const auto timed = [](const OrvikMacroOperation* input) { return input->mCarriesTime; };
    return std::all_of(mProgramInputs.cbegin(), mProgramInputs.cend(), bound)
        && std::any_of(mProgramInputs.cbegin(), mProgramInputs.cend(), timed);
}

// Looks through the inputs of the whole tree, not those of the program, so it also answers for
// equations evaluated through the tree.
bool OrvikMacroCalc::ReadsMacro(const OrvikMeasurementMacro* macro) const
{
    return std::any_of(mInputs.cbegin(), mInputs.cend(),
        [macro](const OrvikMacroOpInput* input) { return input->GetBoundMacro() == macro; });
}

bool OrvikMacroCalc::ReadsMacroState() const
{
    return mRoot && TreeReadsMacroState(*mRoot);
}

// Runs the program over a block and leaves, for each row with a value, what a call to Evaluate
// would, with the last time and value in the root. The count is held to the range 0 to BlockRows.
// A row whose flag ends up false keeps its time, but its entry in values means nothing.
void OrvikMacroCalc::EvaluateRows(int32_t count, double* times, double* values, bool* hasValues)
{
    constexpr std::size_t Column = OrvikMeasurementMacro::BlockRows;
    const std::size_t rows
        = static_cast<std::size_t>(std::clamp<int32_t>(count, 0, OrvikMeasurementMacro::BlockRows));
    // The last row is read below as now[rows - 1], which needs at least one row.
    if (rows == 0)
        return;
    // Sized at the first block and kept until the program is dropped: one column of BlockRows per
    // stack depth, so a depth of 2 takes twice BlockRows.
    if (mColumns.empty()) {
        mColumns.resize(mStack.size() * Column);
        mOperands.resize(mStack.size());
    }
    // As Evaluate row by row: the last input that carries time gives it, and a row without a value
    // from every input computes nothing.
    const double* now = times;
    bool bound = true;
    bool first = true;
    for (const OrvikMacroOperation* input : mProgramInputs) {
        if (!input->mBoundTime) {
            bound = false;
            continue;
        }
        const OrvikMeasurementMacro::Rows& kept = *BoundRows(input);
        if (input->mCarriesTime)
            now = kept.mTimes;
        // The first input sets the flags and later ones can only clear them, so whatever the
        // caller left in hasValues does not count.
        if (first)
            std::copy(kept.mHasValues, kept.mHasValues + rows, hasValues);
        for (std::size_t row = 0; !first && row < rows; ++row)
            hasValues[row] = hasValues[row] & kept.mHasValues[row];
        first = false;
    }
    // As in Evaluate, the time is set even when that row has no value.
    mRoot->mTime = now[rows - 1];
    if (!bound) {
        std::fill(hasValues, hasValues + rows, false);
        return;
    }
    // Without inputs every row computes.
    if (first)
        std::fill(hasValues, hasValues + rows, true);
    // Each instruction over every row, the operands of each stack depth in a column of their own:
    // the same operations on the same operands as row by row.
    using Code = Instruction::Code;
    double* work = mColumns.data();
    const double** operands = mOperands.data();
    // An input is read straight from its macro's rows without a copy, which is why operands point
    // to const; a literal is spread over the column of its depth.
    const auto leaf = [&](const Instruction& instruction, std::size_t depth) -> const double* {
        if (instruction.mCode == Code::Input)
            return BoundRows(instruction.mInput)->mValues;
        double* column = work + depth * Column;
        std::fill(column, column + rows, instruction.mLiteral);
        return column;
    };
    std::size_t top = 0;
    const Instruction* next = mProgram.data();
    operands[0] = leaf(*next, 0);
    const double* result = nullptr;
    for (++next;; ++next) {
        const Instruction& instruction = *next;
        const double literal = instruction.mLiteral;
        // Unlike in Evaluate, the running value has a slot too, so the highest index is one below
        // the depth that AppendInstructions counted.
        const double* right = operands[top];
        if (instruction.mCode == Code::End) {
            result = right;
            break;
        }
        if (instruction.mCode == Code::Literal || instruction.mCode == Code::Input) {
            ++top;
            operands[top] = leaf(instruction, top);
            continue;
        }
        // Only these five codes take their left operand from the stack, and each frees one depth.
        const bool stacked = instruction.mCode >= Code::Add && instruction.mCode <= Code::Binary;
        const double* left = stacked ? operands[top - 1] : nullptr;
        if (stacked)
            --top;
        // The last operation writes the result where it goes.
        double* out = next[1].mCode == Code::End ? values : work + top * Column;
        // The output may be the very column that left or right points to; each row is read before
        // it is written, so working in place does not change the result.
        switch (instruction.mCode) {
        case Code::Unary:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = instruction.mUnary(right[row]);
            break;
        case Code::Add:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = left[row] + right[row];
            break;
        case Code::Subtract:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = left[row] - right[row];
            break;
        case Code::Multiply:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = left[row] * right[row];
            break;
        case Code::Divide:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = left[row] / right[row];
            break;
        case Code::Binary:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = instruction.mBinary(left[row], right[row]);
            break;
        case Code::AddLiteral:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = right[row] + literal;
            break;
        case Code::SubtractLiteral:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = right[row] - literal;
            break;
        case Code::MultiplyLiteral:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = right[row] * literal;
            break;
        case Code::DivideLiteral:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = right[row] / literal;
            break;
        case Code::BinaryLiteral:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = instruction.mBinary(right[row], literal);
            break;
        case Code::LiteralAdd:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = literal + right[row];
            break;
        case Code::LiteralSubtract:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = literal - right[row];
            break;
        case Code::LiteralMultiply:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = literal * right[row];
            break;
        case Code::LiteralDivide:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = literal / right[row];
            break;
        case Code::LiteralBinary:
            for (std::size_t row = 0; row < rows; ++row)
                out[row] = instruction.mBinary(literal, right[row]);
            break;
        default:
            Q_UNREACHABLE();
        }
        // The result takes the slot of its left operand, or of its only one.
        operands[top] = out;
    }
    if (result != values)
        std::copy(result, result + rows, values);
    // When now is still times, no input carried a time and the caller's stay. Otherwise only rows
    // with a value take the input's time, as Evaluate leaves time alone when it answers false.
    if (now != times) {
        // A row without a value is a zero byte: the library's search looks at many at once.
        if (!std::memchr(hasValues, 0, rows)) {
            std::copy(now, now + rows, times);
        } else {
            for (std::size_t row = 0; row < rows; ++row)
                times[row] = hasValues[row] ? now[row] : times[row];
        }
    }
    // The root ends with the value of the last row that has one: if only rows 0 to 2 of four have
    // values, that of row 2. With none it keeps its old value.
    for (std::size_t row = rows; row > 0; --row) {
        if (hasValues[row - 1]) {
            mRoot->mValue = values[row - 1];
            break;
        }
    }
}

// Makes the operation for a token, hangs it on its parent or makes it the root, and only then
// builds the children into it. So everything made so far belongs to mRoot when a later child
// fails, Compile can drop it at once, and the pointers already in mInputs stay valid until then.
bool OrvikMacroCalc::BuildOperation(const MacroToken& token, OrvikMacroOperation* parent)
{
    std::unique_ptr<OrvikMacroOperation> operation;
    switch (token.mKind) {
    case MacroTokenKind::Number: {
        bool ok = false;
        const double computed = token.mText.toDouble(&ok);
        operation = std::make_unique<OrvikMacroOpConst>(ok ? computed : 0.0);
        break;
    }
    case MacroTokenKind::Name: {
        // A bare word that no parenthesis made a function is refused here, as only input
        // references such as [3] stand for a value.
        if (!token.mText.startsWith(QLatin1Char('['))) {
            qDebug("Variable '%s' does not start with '['", qUtf8Printable(token.mText));
            return false;
        }
        auto input = std::make_unique<OrvikMacroOpInput>(InputIndexOf(token.mText));
        // The raw pointer outlives the moves below, since moving a unique_ptr leaves the object
        // where it is.
        mInputs.push_back(input.get());
        operation = std::move(input);
        break;
    }
    case MacroTokenKind::Operator:
    case MacroTokenKind::Function: {
        const OperationEntry* entry = FindOperation(token);
        if (!entry) {
            qDebug("Unrecognized operator/function '%s'", qUtf8Printable(token.mText));
            return false;
        }
        const int given = static_cast<int>(token.mChildren.size());
        // Checked before the operation is made, so that it finds the arguments it reads at least.
        if (given < entry->mLeastArguments) {
            qDebug("Function '%s' needs %d arguments, %d given", qUtf8Printable(token.mText),
                entry->mLeastArguments, given);
            return false;
        }
        operation = entry->mMake();
        break;
    }
    default:
        qDebug("Unrecognized operator/function '%s'", qUtf8Printable(token.mText));
        return false;
    }
    OrvikMacroOperation* built = operation.get();
    if (parent)
        parent->AppendArgument(std::move(operation));
    else
        mRoot = std::move(operation);
    for (const MacroToken* child : token.mChildren) {
        if (!BuildOperation(*child, built))
            return false;
    }
    return true;
}

// Without a tree, before a successful Compile or after a failed BindInputs, this does nothing.
void OrvikMacroCalc::Reset()
{
    if (mRoot)
        mRoot->ResetTree();
}

// Only the root is handed the value here; without a tree it is dropped and not kept for a later
// Compile.
void OrvikMacroCalc::SetParameter(double value)
{
    if (mRoot)
        mRoot->SetParameter(value);
}

// The root answers for the whole equation; without one the answer is false.
bool OrvikMacroCalc::IsPeriodic()
{
    return mRoot && mRoot->IsPeriodic();
}

bool OrvikMacroCalc::IsOnSampleClock()
{
    return mRoot && mRoot->IsOnSampleClock();
}
