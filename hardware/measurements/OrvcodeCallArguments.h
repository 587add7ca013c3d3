#pragma once
#include "hardware/measurements/OrvcodeMachine.h"

#include <QtGlobal>

// The arguments and the result cell of one built-in call on the machine's frame, shared by the text
// and list built-ins.
class OrvcodeCallArguments
{
public:
    // Positions are computed from integer arguments: they are kept far from the int range's ends.
    static constexpr int PositionLimit = 1 << 20;

    OrvcodeCallArguments(OrvcodeMachine& machine, quint32* t)
        : mMachine(machine)
        , mHeap(machine.Heap())
        , mT(t)
    {
    }

protected:
    quint32 Arg(int k) { return mMachine.FrameRead(k); }
    int IntArg(int k)
    {
        return qBound(
            -PositionLimit, OrvcodeMachine::TruncateToInt(OrvcodeMachine::ToFloat(Arg(k))), PositionLimit);
    }
    void Number(double value) { *mT = OrvcodeMachine::FromFloat(float(value)); }

    OrvcodeMachine& mMachine;
    OrvcodeHeap& mHeap;
    quint32* mT;
};
