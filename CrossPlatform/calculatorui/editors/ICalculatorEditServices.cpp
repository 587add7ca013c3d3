/*
 * Holds one process-wide function pointer and calls it afresh on each Find, so no window pointer
 * is kept here.
 */
#include "CrossPlatform/calculatorui/editors/ICalculatorEditServices.h"

namespace {
ICalculatorEditServices::Lookup RegisteredLookup = nullptr;
}

void ICalculatorEditServices::RegisterLookup(Lookup lookup)
{
    RegisteredLookup = lookup;
}

ICalculatorEditServices* ICalculatorEditServices::Find()
{
    return RegisteredLookup ? RegisteredLookup() : nullptr;
}
