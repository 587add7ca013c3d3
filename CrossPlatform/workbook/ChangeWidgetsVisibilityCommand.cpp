#include "CrossPlatform/workbook/ChangeWidgetsVisibilityCommand.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QWidget>

ChangeWidgetsVisibilityCommand::ChangeWidgetsVisibilityCommand(Workbook*, WorkbookPage*, int paletteKind)
    : mPaletteKind(paletteKind)
{
    setText(ZResourceManager::GetString(10137));
}

bool ChangeWidgetsVisibilityCommand::Contains(const QObject* object) const
{
    for (const Entry& entry : mObjects) {
        if (entry.mObject == object)
            return true;
    }
    return false;
}

void ChangeWidgetsVisibilityCommand::AddWidget(QObject* object, bool visible)
{
    if (object && !Contains(object))
        mObjects.append({ object, visible });
}

bool ChangeWidgetsVisibilityCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const ChangeWidgetsVisibilityCommand*>(other);
    if (!command || command->mPaletteKind != mPaletteKind)
        return false;
    for (const Entry& entry : command->mObjects) {
        if (entry.mObject && !Contains(entry.mObject))
            mObjects.append(entry);
    }
    return true;
}

void ChangeWidgetsVisibilityCommand::Apply(bool forward)
{
    for (const Entry& entry : mObjects) {
        const bool visible = forward ? entry.mVisible : !entry.mVisible;
        if (auto* action = qobject_cast<QAction*>(entry.mObject))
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
