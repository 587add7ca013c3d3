/*
 * Brings an interface output into the set-up and takes it out again, pairing a hub announcement
 * with a switch of the output. The two steps mirror each other: redo() announces and then switches
 * on, undo() switches off and then announces the removal. Handlers of either event therefore run
 * while this command has the output switched off.
 */
#include "CrossPlatform/hardwaresetup/AddOutputUndoCommand.h"

#include "CrossPlatform/hardwaresetup/OutputSwitch.h"
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/IOutput.h"

AddOutputUndoCommand::AddOutputUndoCommand(Korvel::IInterface* iface, Korvel::IOutput* output, QWidget* view)
    : QUndoCommand(ZResourceManager::GetString(Text))
    , mView(view)
    , mOutputEUID(output ? output->GetEUID() : QUuid())
    , mInterfaceEUID(iface ? iface->GetEUID() : QUuid())
{
}

void AddOutputUndoCommand::redo()
{
    Korvel::IOutput* output = OutputSwitch::Find(mOutputEUID);
    Korvel::IInterface* iface = ChannelIdentity::FindInterface(mInterfaceEUID);
    if (output && iface) {
        // The arguments live on the stack for the length of the Raise, so a handler must not keep
        // a pointer to them.
        Korvel::OutputChangedEventArgs arguments(iface, false);
        OrvikHardware::Instance()->OnOutputAdded.Raise(*output, arguments);
    }
    OutputSwitch::Apply(output, true, mView);
}

void AddOutputUndoCommand::undo()
{
    // Looked up once and used for both the switch and the announcement, so both concern the same
    // output.
    Korvel::IOutput* output = OutputSwitch::Find(mOutputEUID);
    OutputSwitch::Apply(output, false, mView);
    Korvel::IInterface* iface = ChannelIdentity::FindInterface(mInterfaceEUID);
    if (output && iface) {
        Korvel::OutputChangedEventArgs arguments(iface, false);
        OrvikHardware::Instance()->OnOutputRemoved.Raise(*output, arguments);
    }
}
