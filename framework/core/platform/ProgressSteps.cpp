#include "framework/core/platform/ProgressSteps.h"

#include "framework/core/platform/IWorkspace.h"

namespace {
IWorkspace* CurrentWorkspace = nullptr;
}

void SetCurrentWorkspace(IWorkspace* workspace)
{
    CurrentWorkspace = workspace;
}

IWorkspace* GetCurrentWorkspace()
{
    return CurrentWorkspace;
}

void BeginProgressSteps(ProgressSteps& steps)
{
    if (CurrentWorkspace)
        CurrentWorkspace->BeginProgressSteps(steps);
}

void AdvanceProgressStep(ProgressSteps& steps)
{
    if (!CurrentWorkspace)
        return;
    ++steps.mStepsDone;
    CurrentWorkspace->StepProgress(steps);
}

void EndProgressSteps(ProgressSteps& steps)
{
    if (CurrentWorkspace)
        CurrentWorkspace->EndProgressSteps(steps);
}
