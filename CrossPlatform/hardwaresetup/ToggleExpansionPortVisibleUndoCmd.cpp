/*
 * Sets one expansion port active or inactive through RemoveExpansionPortUndoCmd::SetPortActive:
 * redo applies the stored state, undo its opposite. The command keeps the interface's EUID, not
 * its pointer, and a null interface leaves a null QUuid.
 */
#include "CrossPlatform/hardwaresetup/ToggleExpansionPortVisibleUndoCmd.h"

#include "CrossPlatform/hardwaresetup/RemoveExpansionPortUndoCmd.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"

ToggleExpansionPortVisibleUndoCmd::ToggleExpansionPortVisibleUndoCmd(Korvel::IInterface* iface, bool visible)
    : QUndoCommand(ZResourceManager::GetString(visible ? ShowText : HideText))
    , mInterfaceEUID(iface ? iface->GetEUID() : QUuid())
    , mVisible(visible)
{
}

void ToggleExpansionPortVisibleUndoCmd::redo()
{
    RemoveExpansionPortUndoCmd::SetPortActive(mInterfaceEUID, mVisible);
}

void ToggleExpansionPortVisibleUndoCmd::undo()
{
    RemoveExpansionPortUndoCmd::SetPortActive(mInterfaceEUID, !mVisible);
}
