#pragma once
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QPair>

struct ProgressSteps;
class QObject;
class QRect;
class QString;
class QUuid;
class QWidget;

// The main window as seen by the framework: it saves the workspace and shows the progress of long
// operations. Main thread only.
class IWorkspace : public ISavable
{
public:
    // Opens a range of steps inside the current step of the progress dialog.
    virtual void BeginProgressSteps(ProgressSteps& steps) = 0;
    // Closes the innermost range; closing the outermost one runs the bar to its end and closes the
    // dialog.
    virtual void EndProgressSteps(ProgressSteps& steps) = 0;
    // One step of the innermost range is done. Throws ProgressCancelException when the user
    // cancelled the progress dialog.
    virtual void StepProgress(ProgressSteps& steps) = 0;
    // Shows the progress dialog (an empty label or cancel text takes the window's default) and
    // returns it; a dialog already shown is returned unchanged.
    virtual QWidget* ShowProgress(bool cancellable, const QString& label, const QString& cancelText) = 0;
    // Closes the progress dialog and forgets every open range.
    virtual void HideProgress() = 0;
    // True while an experiment file is being read.
    virtual bool IsLoadingExperiment() const { return false; }
    // Told when the progress dialog has been made and when it has gone; nothing by default.
    virtual void OnProgressShown() { }
    virtual void OnProgressHidden() { }
    // Shows the property dialog for the objects modally, opening from the rectangle (in the widget's
    // coordinates); false, showing nothing, without a widget or a window to show it in.
    virtual bool ShowWidgetPropertyDialog(QWidget* widget, const QList<QPair<QObject*, int>>& objects,
        const QRect& rectangle, const QUuid& focus)
    {
        (void)widget;
        (void)objects;
        (void)rectangle;
        (void)focus;
        return false;
    }
};
