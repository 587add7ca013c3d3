/*
 * Holds one plain pointer without owning it; a later registration replaces the earlier one.
 */
#include "framework/core/platform/CurrentWorkspace.h"

namespace {
IWorkspace* RegisteredWorkspace = nullptr;
}

void SetCurrentWorkspace(IWorkspace* workspace)
{
    RegisteredWorkspace = workspace;
}

IWorkspace* GetCurrentWorkspace()
{
    return RegisteredWorkspace;
}
