#include "CrossPlatform/hardwaresetup/RemoveExpansionPortUndoCmd.h"

#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/OrvikHardware.h"

RemoveExpansionPortUndoCmd::RemoveExpansionPortUndoCmd(Korvel::IInterface* iface)
    : QUndoCommand(ZResourceManager::GetString(Text))
    , mInterfaceEUID(iface ? iface->GetEUID() : QUuid())
{
}

void RemoveExpansionPortUndoCmd::SetPortActive(const QUuid& iface, bool active)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    auto* rq940
        = hub && !iface.isNull() ? dynamic_cast<RQ940Interface*>(hub->GetInterfaceByEUID(iface)) : nullptr;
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
