#include "tests/support/ui/TrackingWorkspace.h"

#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"

#include <QProgressDialog>

TrackingWorkspace::TrackingWorkspace()
{
    SetCurrentWorkspace(this);
}

TrackingWorkspace::~TrackingWorkspace()
{
    if (GetCurrentWorkspace() == this)
        SetCurrentWorkspace(nullptr);
}

void TrackingWorkspace::BeginProgressSteps(ProgressSteps& steps)
{
    mTracker.BeginStep(&steps);
}

void TrackingWorkspace::EndProgressSteps(ProgressSteps& steps)
{
    mTracker.EndStep(&steps);
}

void TrackingWorkspace::StepProgress(ProgressSteps& steps)
{
    mTracker.AdvanceStep(&steps);
}

QWidget* TrackingWorkspace::ShowProgress(bool cancellable, const QString& label, const QString& cancelText)
{
    const bool made = !mTracker.Dialog();
    QProgressDialog* dialog = mTracker.Start(cancellable, label, cancelText, &mWindow);
    if (made)
        OnProgressShown();
    return dialog;
}

void TrackingWorkspace::HideProgress()
{
    const bool shown = mTracker.Dialog();
    mTracker.Stop();
    if (shown)
        OnProgressHidden();
}
