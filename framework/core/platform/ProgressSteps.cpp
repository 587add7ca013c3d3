/*
 * Passes a caller's step counter to the current workspace, looked up afresh on each call. The
 * count goes up before the dialog is told, so a cancel thrown from there leaves the step counted.
 */
#include "framework/core/platform/ProgressSteps.h"

#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

void BeginProgressSteps(ProgressSteps& steps)
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->BeginProgressSteps(steps);
}

void AdvanceProgressStep(ProgressSteps& steps)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace)
        return;
    ++steps.mStepsDone;
    workspace->StepProgress(steps);
}

void EndProgressSteps(ProgressSteps& steps)
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->EndProgressSteps(steps);
}
