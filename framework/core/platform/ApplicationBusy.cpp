/*
 * Keeps one flag; a scope restores the earlier value, so an inner scope's end leaves an outer one
 * busy.
 */
#include "framework/core/platform/ApplicationBusy.h"

namespace {
bool Busy = false;
}

bool IsApplicationBusy()
{
    return Busy;
}

void SetApplicationBusy(bool busy)
{
    Busy = busy;
}

ZApplicationBusyScope::ZApplicationBusyScope()
    : mWasBusy(Busy)
{
    Busy = true;
}

ZApplicationBusyScope::~ZApplicationBusyScope()
{
    Busy = mWasBusy;
}
