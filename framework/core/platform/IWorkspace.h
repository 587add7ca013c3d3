#pragma once
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QPair>

struct ProgressSteps;
class QDialog;
class QGraphicsItem;
class QGraphicsTextItem;
class QLineEdit;
class QMenu;
class QObject;
class QRectF;
class QSignalMapper;
class QString;
class QTextEdit;
class QUuid;
class QWidget;

// The main window as seen by the rest of the program: it saves the workspace, shows the progress of long
// operations, runs dialogs and menus over the window and tells whether it is printing. Main thread only.
// Every operation past the progress ones does nothing by default, for workspaces of tests.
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
    // Told when the progress dialog has been made and when it has gone; nothing by default.
    virtual void OnProgressShown() { }
    virtual void OnProgressHidden() { }

    // Runs the dialog modally while the window is darkened around the widget's rectangle (the whole
    // window without a widget) when fade is set.
    virtual void ExecWithSpotlight(QDialog* dialog, QWidget* widget, const QRectF& rectangle, bool fade);
    // The property dialog of an item or a widget on a page; false when none could be shown.
    // The objects come with their flags (0 for none).
    virtual bool ShowItemPropertyDialog(QGraphicsItem* item, const QList<QPair<QObject*, int>>& objects,
        const QRectF& itemRectangle, const QUuid& itemId);
    virtual bool ShowWidgetPropertyDialog(QWidget* widget, const QList<QPair<QObject*, int>>& objects,
        const QRectF& widgetRectangle, const QUuid& itemId);
    // The property pop-up of the objects next to the rectangle (the widget's coordinates); false
    // without a view or a widget.
    virtual bool ShowPropertyPopup(QWidget* widget, const QList<QPair<QObject*, int>>& objects,
        const QRectF& widgetRectangle, const QUuid& itemId);
    virtual void ShowPropertyContextMenu(const QList<QObject*>& objects);
    // Shows the page tool of a tool-palette index (6: the curve-fit editor), opening the tool bar
    // first; false when there is none to show.
    virtual bool ShowPageTool(int paletteIndex, bool undoable);
    // The context menus of the text editors, filled with the window's editing commands.
    virtual void BuildTextItemContextMenu(QGraphicsTextItem* item, QMenu* menu, QSignalMapper* mapper);
    virtual void BuildTextEditContextMenu(QTextEdit* edit, QMenu* menu, QSignalMapper* mapper);
    virtual void BuildLineEditContextMenu(QLineEdit* edit, QMenu* menu, QSignalMapper* mapper);
    virtual bool IsLoadingExperiment() const { return false; }
    virtual bool IsPrinting() const { return false; }
    virtual bool IsPrintingInColor() const { return false; }
    virtual bool IsPrintingInGrayScale() const { return false; }
    // Drops the open experiment's workbook, journal and page tools before another replaces it.
    virtual void CloseWorkspace() { }
    // A fresh workbook and journal for an experiment about to be read.
    virtual void OpenWorkspace() { }
    // Enables or disables the active page of the workbook, as a long analysis run over a page's
    // movie keeps the user off the page; nothing without one.
    virtual void SetActivePageEnabled(bool) { }
};
