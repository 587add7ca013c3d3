#pragma once

struct ProgressSteps;

// The main window as seen by the framework: it shows the progress of long operations.
// Main thread only.
class IWorkspace
{
public:
    virtual ~IWorkspace() = default;

    virtual void BeginProgressSection(ProgressSteps& steps) = 0;
    virtual void EndProgressSection(ProgressSteps& steps) = 0;
    // Throws ProgressCancelException when the user cancelled the progress dialog.
    virtual void AdvanceProgress(ProgressSteps& steps) = 0;
};
