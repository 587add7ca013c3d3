/*
 * Supplies the defaults that operation kinds override and the handling of the argument tree they
 * share. The two clock queries and the reset walk the tree recursively, while evaluation passes
 * through the header's inline helpers.
 */
#include "hardware/macros/OrvikMacroOperation.h"

#include "hardware/macros/OrvikMeasurementMacro.h"

OrvikMacroOperation::OrvikMacroOperation() = default;

OrvikMacroOperation::~OrvikMacroOperation() = default;

void OrvikMacroOperation::SetParameter(double)
{
}

void OrvikMacroOperation::Reset()
{
}

bool OrvikMacroOperation::Evaluate()
{
    return false;
}

// A node without arguments counts as periodic, so kinds that yield irregularly have to override
// this.
bool OrvikMacroOperation::IsPeriodic()
{
    for (const std::unique_ptr<OrvikMacroOperation>& argument : mArguments) {
        if (!argument->IsPeriodic())
            return false;
    }
    return true;
}

bool OrvikMacroOperation::IsOnSampleClock()
{
    for (const std::unique_ptr<OrvikMacroOperation>& argument : mArguments) {
        if (!argument->IsOnSampleClock())
            return false;
    }
    return true;
}

// The order is parent first, then arguments; a kind's Reset clears only its own state.
void OrvikMacroOperation::ResetTree()
{
    mTime = 0.0;
    mValue = 0.0;
    Reset();
    for (const std::unique_ptr<OrvikMacroOperation>& argument : mArguments)
        argument->ResetTree();
}

void OrvikMacroOperation::AppendArgument(std::unique_ptr<OrvikMacroOperation> argument)
{
    mArguments.push_back(std::move(argument));
}

// Gives null for an index out of range, unlike ArgumentValue and ArgumentTime, which do not check.
OrvikMacroOperation* OrvikMacroOperation::Argument(int index) const
{
    return index >= 0 && index < ArgumentCount() ? mArguments[static_cast<std::size_t>(index)].get()
                                                 : nullptr;
}

// Needs the argument evaluated in this step; otherwise it copies an older pair.
void OrvikMacroOperation::PassOn(int index)
{
    mTime = ArgumentTime(index);
    mValue = ArgumentValue(index);
}

double OrvikMacroOperation::SamplePeriod()
{
    // Looked up at each call, not stored in the node.
    return OrvikMeasurementMacro::CurrentBlock().mPeriod;
}
