/*
 * Gives the optional window operations empty bodies, so a workspace need only override what it
 * supports. Those that return bool answer false, telling the caller that nothing was shown.
 */
#include "framework/core/platform/IWorkspace.h"

// The dialog is not run here, so its result stays as the caller left it.
void IWorkspace::ExecWithSpotlight(QDialog*, QWidget*, const QRectF&, bool)
{
}

bool IWorkspace::ShowItemPropertyDialog(
    QGraphicsItem*, const QList<QPair<QObject*, int>>&, const QRectF&, const QUuid&)
{
    return false;
}

bool IWorkspace::ShowWidgetPropertyDialog(
    QWidget*, const QList<QPair<QObject*, int>>&, const QRectF&, const QUuid&)
{
    return false;
}

bool IWorkspace::ShowPropertyPopup(QWidget*, const QList<QPair<QObject*, int>>&, const QRectF&, const QUuid&)
{
    return false;
}

void IWorkspace::ShowPropertyContextMenu(const QList<QObject*>&)
{
}

bool IWorkspace::ShowPageTool(int, bool)
{
    return false;
}

void IWorkspace::BuildTextItemContextMenu(QGraphicsTextItem*, QMenu*, QSignalMapper*)
{
}

void IWorkspace::BuildTextEditContextMenu(QTextEdit*, QMenu*, QSignalMapper*)
{
}

void IWorkspace::BuildLineEditContextMenu(QLineEdit*, QMenu*, QSignalMapper*)
{
}
