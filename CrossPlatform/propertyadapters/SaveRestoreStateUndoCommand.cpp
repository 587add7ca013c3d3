/*
 * Keeps the saved state as a single XML element in a document of its own. That element's presence
 * is the only mark that a state was taken: redo fills it once, undo reads it.
 */
#include "CrossPlatform/propertyadapters/SaveRestoreStateUndoCommand.h"

#include "framework/core/xml/ISaveRestoreState.h"

#include <QDomElement>

// mGuarded records that a guard was given, since a null QPointer alone could mean either no guard
// or a destroyed one.
SaveRestoreStateUndoCommand::SaveRestoreStateUndoCommand(ISaveRestoreState* object, QObject* guard)
    : mObject(object)
    , mGuard(guard)
    , mGuarded(guard != nullptr)
{
}

SaveRestoreStateUndoCommand::~SaveRestoreStateUndoCommand() = default;

ISaveRestoreState* SaveRestoreStateUndoCommand::Target() const
{
    if (mGuarded && mGuard.isNull())
        return nullptr;
    return mObject;
}

bool SaveRestoreStateUndoCommand::HasSnapshot() const
{
    return !mSnapshot.firstChildElement(QLatin1String(SnapshotElementName)).isNull();
}

void SaveRestoreStateUndoCommand::redo()
{
    ISaveRestoreState* target = Target();
    if (!target || HasSnapshot())
        return;
    // createElement does not place the element in the document; HasSnapshot turns true only after
    // appendChild.
    QDomElement element = mSnapshot.createElement(QLatin1String(SnapshotElementName));
    target->SaveState(element);
    mSnapshot.appendChild(element);
}

void SaveRestoreStateUndoCommand::undo()
{
    ISaveRestoreState* target = Target();
    if (!target)
        return;
    QDomElement element = mSnapshot.firstChildElement(QLatin1String(SnapshotElementName));
    if (!element.isNull())
        target->RestoreState(element);
}
