#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "combine" (a, b, ...): the first argument, in order, that yields; its own (time, value), as each is
// evaluated without this operation's time.
class OrvikMacroOpCombine final : public OrvikMacroOperation
{
public:
    bool Evaluate() override
    {
        for (int i = 0; i < ArgumentCount(); ++i) {
            OrvikMacroOperation* argument = Argument(i);
            if (argument->Evaluate()) {
                mTime = argument->GetTime();
                mValue = argument->GetValue();
                return true;
            }
        }
        return false;
    }
};
