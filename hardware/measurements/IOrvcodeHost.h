#pragma once
#include <QString>
#include <QtGlobal>

// What the device-code machine asks of the one who runs it: the built-in functions of "callx" and the
// names that the trace gives to operands.
class IOrvcodeHost
{
public:
    virtual ~IOrvcodeHost() = default;
    // Runs built-in function number with its arguments in the machine's frame and its result in t;
    // false when the number is unknown.
    virtual bool CallBuiltIn(int number, quint32* t) = 0;
    // The name the trace shows for an operand: a symbol's address, or the negative of a built-in's
    // number. Empty when none.
    virtual QString SymbolName(int number) = 0;
};
