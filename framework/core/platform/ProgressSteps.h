#pragma once
#include <QtGlobal>

class IWorkspace;

// A section of a long operation, counted in steps for the main window's progress dialog. Main thread.
struct ProgressSteps
{
    ProgressSteps() = default;
    explicit ProgressSteps(qint32 steps)
        : mSteps(steps)
    {
    }

    qint32 mSteps = 0;
    qint32 mStepsDone = 0;
};

// The workspace that shows progress: the main window registers itself when it is built and clears
// the registration when it goes. Until then the operations below do nothing.
void SetCurrentWorkspace(IWorkspace* workspace);
IWorkspace* GetCurrentWorkspace();

void BeginProgressSteps(ProgressSteps& steps);
// Counts one step and moves the dialog on; throws ProgressCancelException when the user cancelled.
void AdvanceProgressStep(ProgressSteps& steps);
void EndProgressSteps(ProgressSteps& steps);
