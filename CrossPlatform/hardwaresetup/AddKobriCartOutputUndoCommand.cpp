/*
 * Adds a fan or motor output to a cart and keeps one output object through repeated undo and redo.
 * The first successful redo() creates the output and records its identity; later ones restore the
 * same object if it is off the cart. From redo() until undo() the command is subscribed to the
 * hub's removal query and answers no for its own output. The destructor unsubscribes and then has
 * the output deleted if the hub no longer finds it.
 */
#include "CrossPlatform/hardwaresetup/AddKobriCartOutputUndoCommand.h"

#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/IOutput.h"

namespace {

constexpr int CartMotorKind = 12;
constexpr int AddMotorText = 13560;
constexpr int AddFanText = 13118;

} // namespace

AddKobriCartOutputUndoCommand::AddKobriCartOutputUndoCommand(Korvel::IInterface* cart, int kind)
    : QUndoCommand(ZResourceManager::GetString(kind == CartMotorKind ? AddMotorText : AddFanText))
    , mKind(kind)
    , mCartEUID(cart ? cart->GetEUID() : QUuid())
{
}

AddKobriCartOutputUndoCommand::~AddKobriCartOutputUndoCommand()
{
    // Must come first: the hub holds a delegate to this object, which would dangle after
    // destruction.
    Unsubscribe();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // A null identity means no redo ever obtained an output, so there is nothing to delete. An
    // output the hub still finds is in use and stays.
    if (hub && !mOutputUuid.isNull() && !hub->FindOutputByEuid(mOutputUuid))
        hub->DeleteRemovedAccessory(mOutputUuid);
}

void AddKobriCartOutputUndoCommand::redo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!mActive || !hub)
        return;
    if (mOutput) {
        // Off the cart, the output is no longer among the connected interfaces' outputs: only then is
        // there something to put back.
        if (!hub->FindOutputByEuid(mOutputUuid))
            hub->RestoreAccessory(mOutput);
    } else {
        // Reached again on the next redo if the cart was gone or took no output, because mOutput
        // is then still null.
        Korvel::IInterface* cart = ChannelIdentity::FindInterface(mCartEUID);
        mOutput = cart ? hub->AddCartOutputAccessory(mKind, cart) : nullptr;
        if (mOutput)
            mOutputUuid = mOutput->GetEUID();
    }
    Subscribe();
}

void AddKobriCartOutputUndoCommand::undo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::IOutput* found = mOutputUuid.isNull() ? nullptr : hub->FindOutputByEuid(mOutputUuid);
    // The cart reports the output from its hardware: the step cannot take it away any more.
    if (found && found->IsAvailable())
        mActive = false;
    if (!mActive)
        return;
    // The veto is lifted before the removal, so this command no longer answers for the output
    // while the hub takes it off.
    Unsubscribe();
    if (mOutput)
        hub->RemoveAccessory(mOutput, true);
}

void AddKobriCartOutputUndoCommand::Subscribe()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // The flag keeps it to one handler: a second redo without an undo between them adds nothing.
    if (mSubscribed || !hub)
        return;
    hub->OnOutputRemoveQuery.AddHandler(ZTwoArgDelegate(this, &AddKobriCartOutputUndoCommand::OnOutputQuery));
    mSubscribed = true;
}

void AddKobriCartOutputUndoCommand::Unsubscribe()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!mSubscribed || !hub)
        return;
    hub->OnOutputRemoveQuery.RemoveHandler(
        ZTwoArgDelegate(this, &AddKobriCartOutputUndoCommand::OnOutputQuery));
    mSubscribed = false;
}

void AddKobriCartOutputUndoCommand::OnOutputQuery(Korvel::IKorvel&, Korvel::OutputQueryEventArgs& args)
{
    // Queries about other outputs pass untouched, and so do all queries while mOutput is null. The
    // answer is only ever changed to no, so a refusal by another handler stands.
    if (mOutput && args.mOutput == mOutput)
        args.mAllowed = false;
}
