#pragma once
#include <QtGlobal>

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

// The operations below go to the current workspace (CurrentWorkspace.h); without one they do nothing.
void BeginProgressSteps(ProgressSteps& steps);
// Counts one step and moves the dialog on; throws ProgressCancelException when the user cancelled.
void AdvanceProgressStep(ProgressSteps& steps);
void EndProgressSteps(ProgressSteps& steps);
