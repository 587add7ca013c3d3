/*
 * Progress calls go to one tracker shared by all nested steps, and the shown and hidden counts
 * follow its dialog rather than the number of calls. Dialogs are passed on to the installed asker,
 * and the context menu builders log their editor before filling the menu.
 */
#include "tests/support/ui/TrackingWorkspace.h"

#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/ui/IUserAsker.h"

#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QSignalMapper>
#include <QTextEdit>

namespace {

void FillEditorMenu(QMenu* menu, QSignalMapper* mapper)
{
    // Clearing first keeps entries from piling up when the same menu is filled again.
    menu->clear();
    menu->addAction(QStringLiteral("Workspace entry"));
    QMenu* characters = menu->addMenu(QStringLiteral("Superscripts"));
    QAction* two = characters->addAction(QString(QChar(0x00B2)));
    // The map slot without arguments looks up the sender, so the mapping must be set for this very
    // action; triggering it then emits 0x00B2, which is 178.
    QObject::connect(two, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
    mapper->setMapping(two, 0x00B2);
}

} // namespace

TrackingWorkspace::TrackingWorkspace()
{
    SetCurrentWorkspace(this);
}

TrackingWorkspace::~TrackingWorkspace()
{
    // Another workspace may have become current since construction; it is then left in place.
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
    // Read before Start, after which a dialog made by this call could not be told from an earlier
    // one. A nested call that finds a dialog leaves the shown count alone.
    const bool made = !mTracker.Dialog();
    // As the main window does: an empty text gives the program's own (a button without one is none).
    constexpr int ProgressLabelTextId = 10409;
    constexpr int ProgressCancelTextId = 10410;
    QProgressDialog* dialog = mTracker.Start(cancellable,
        label.isEmpty() ? ZResourceManager::GetString(ProgressLabelTextId) : label,
        cancelText.isEmpty() ? ZResourceManager::GetString(ProgressCancelTextId) : cancelText, &mWindow);
    if (made)
        OnProgressShown();
    return dialog;
}

void TrackingWorkspace::ExecWithSpotlight(QDialog* dialog, QWidget*, const QRectF&, bool)
{
    // The result is dropped, and a null dialog makes no request.
    if (dialog)
        IUserAsker::Instance().RunDialog(dialog);
}

void TrackingWorkspace::HideProgress()
{
    // Read before Stop, which may take the dialog away; hiding with no dialog present leaves the
    // hidden count unchanged.
    const bool shown = mTracker.Dialog();
    mTracker.Stop();
    if (shown)
        OnProgressHidden();
}

void TrackingWorkspace::BuildTextEditContextMenu(QTextEdit* edit, QMenu* menu, QSignalMapper* mapper)
{
    mEditorMenus.append(edit);
    FillEditorMenu(menu, mapper);
}

void TrackingWorkspace::BuildLineEditContextMenu(QLineEdit* edit, QMenu* menu, QSignalMapper* mapper)
{
    mEditorMenus.append(edit);
    FillEditorMenu(menu, mapper);
}

void TrackingWorkspace::BuildTextItemContextMenu(QGraphicsTextItem* item, QMenu* menu, QSignalMapper* mapper)
{
    mEditorMenus.append(item);
    FillEditorMenu(menu, mapper);
}
