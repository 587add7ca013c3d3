/*
 * Both steps call SetPortActive with opposite flags, so port and panel change together. Pushing
 * the command on a QUndoStack already runs redo, which does the removal.
 */
#include "CrossPlatform/hardwaresetup/RemoveExpansionPortUndoCmd.h"

#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/interfaces/universal/RQ940Interface.h"

RemoveExpansionPortUndoCmd::RemoveExpansionPortUndoCmd(Korvel::IInterface* iface)
    : QUndoCommand(ZResourceManager::GetString(Text))
    , mInterfaceEUID(iface ? iface->GetEUID() : QUuid())
{
}

void RemoveExpansionPortUndoCmd::SetPortActive(const QUuid& iface, bool active)
{
    // The cast gives null for a missing interface as well as for another type, so one test covers
    // both.
    auto* rq940 = dynamic_cast<RQ940Interface*>(ChannelIdentity::FindInterface(iface));
    if (!rq940)
        return;
    rq940->SetExpansionPortActive(active);
    ExpansionPortManager::Instance().SetPanelVisible(rq940, active);
}

void RemoveExpansionPortUndoCmd::redo()
{
    SetPortActive(mInterfaceEUID, false);
}

void RemoveExpansionPortUndoCmd::undo()
{
    SetPortActive(mInterfaceEUID, true);
}
