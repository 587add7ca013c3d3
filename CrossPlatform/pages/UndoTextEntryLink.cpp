/*
 * Hands the entry the source to follow and the one to leave, swapped for undo; no redo is skipped,
 * so the push itself makes the link.
 */
#include "CrossPlatform/pages/UndoTextEntryLink.h"
#include "CrossPlatform/pages/VNTextEntry.h"
#include "framework/core/language/ZResourceManager.h"

UndoTextEntryLink::UndoTextEntryLink(VNTextEntry* entry, VNTextEntry* oldSource, VNTextEntry* newSource)
    : QUndoCommand(ZResourceManager::GetString(10377))
    , mEntry(entry)
    , mOldSource(oldSource)
    , mNewSource(newSource)
{
}

void UndoTextEntryLink::redo()
{
    if (mEntry)
        mEntry->SetLinkedEntry(mNewSource, mOldSource);
}

void UndoTextEntryLink::undo()
{
    if (mEntry)
        mEntry->SetLinkedEntry(mOldSource, mNewSource);
}
