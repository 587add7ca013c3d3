#include "CrossPlatform/workbook/ChangeWidgetsVisibilityCommand.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include <QAction>
#include <QWidget>

ChangeWidgetsVisibilityCommand::ChangeWidgetsVisibilityCommand(
    Workbook* workbook, WorkbookPage* page, int barKind)
    : WorkbookCommand(workbook, page, 10137)
    , mBarKind(barKind)
{
}

int ChangeWidgetsVisibilityCommand::IndexOf(const QObject* object) const
{
    for (int i = 0; i < mVisibility.size(); ++i) {
        if (mVisibility[i].mObject == object)
            return i;
    }
    return -1;
}

void ChangeWidgetsVisibilityCommand::RecordVisibility(QObject* object, bool visible)
{
    if (object && IndexOf(object) < 0)
        mVisibility.append({ object, visible });
}

bool ChangeWidgetsVisibilityCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const ChangeWidgetsVisibilityCommand*>(other);
    if (!command || other->id() != 1 || command->mBarKind != mBarKind)
        return false;
    for (const Entry& entry : command->mVisibility) {
        if (!entry.mObject)
            continue;
        const int index = IndexOf(entry.mObject);
        if (index < 0)
            mVisibility.append(entry);
        else if (mVisibility[index].mVisible != entry.mVisible)
            mVisibility.removeAt(index);
    }
    return true;
}

void ChangeWidgetsVisibilityCommand::Apply(bool forward)
{
    for (const Entry& entry : mVisibility) {
        const bool visible = forward ? entry.mVisible : !entry.mVisible;
        if (auto* viewModelAction = qobject_cast<ViewModelAction*>(entry.mObject))
            viewModelAction->SetVisible(visible);
        else if (auto* action = qobject_cast<QAction*>(entry.mObject))
            action->setVisible(visible);
        else if (auto* widget = qobject_cast<QWidget*>(entry.mObject))
            widget->setVisible(visible);
    }
}

void ChangeWidgetsVisibilityCommand::redo()
{
    Apply(true);
}

void ChangeWidgetsVisibilityCommand::undo()
{
    Apply(false);
}
