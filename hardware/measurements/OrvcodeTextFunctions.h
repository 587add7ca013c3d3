#pragma once
#include <QtGlobal>

class OrvcodeMachine;

// The built-in functions 200 to 218 on texts. Arguments are the frame cells of the "callx"; the result
// goes to t. A wrong argument gives 0.0 (-1 for the searches); no call fails.
class OrvcodeTextFunctions
{
public:
    static constexpr int First = 200;
    static constexpr int Last = 218;
    // Longest joined text and longest search pattern.
    static constexpr int JoinLimit = 100;
    static constexpr int PatternLimit = 8;

    static void Call(OrvcodeMachine& machine, int number, quint32* t);
};
