#pragma once
#include "framework/core/xml/ISavable.h"

struct ProgressSteps;
class QString;
class QWidget;

// The main window as seen by the framework: it saves the workspace and shows the progress of long
// operations. Main thread only.
class IWorkspace : public ISavable
{
public:
    virtual void BeginProgressSection(ProgressSteps& steps) = 0;
    virtual void EndProgressSection(ProgressSteps& steps) = 0;
    // Throws ProgressCancelException when the user cancelled the progress dialog.
    virtual void AdvanceProgress(ProgressSteps& steps) = 0;
    // Shows the progress dialog (an empty label or cancel text takes the window's default) and
    // returns it; a dialog already shown is returned unchanged.
    virtual QWidget* ShowProgress(bool cancellable, const QString& label, const QString& cancelText) = 0;
    // Closes the progress dialog and forgets every open section.
    virtual void HideProgress() = 0;
};
