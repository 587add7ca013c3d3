#pragma once
#include <QtGlobal>

class OrvcodeMachine;

// The built-in functions 100 to 115 on lists. Arguments are the frame cells of the "callx"; the result
// goes to t. A wrong argument gives 0.0; no call fails.
class OrvcodeListFunctions
{
public:
    static constexpr int First = 100;
    static constexpr int Last = 115;
    static constexpr int DelimiterLimit = 4;

    static void Call(OrvcodeMachine& machine, int number, quint32* t);
};
