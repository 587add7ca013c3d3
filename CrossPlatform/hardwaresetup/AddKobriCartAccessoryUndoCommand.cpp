/*
 * Puts an accessory on a cart as an undo step, with the cart looked up by identity on each call,
 * so a cart that is gone turns the call into a no-op. redo() attaches through the hub and then
 * takes a reference on the accessory's asset; undo() gives that reference back and detaches. Both
 * reach the asset through the same lookup, which succeeds only when the cart has exactly one
 * accessory of the kind.
 */
#include "CrossPlatform/hardwaresetup/AddKobriCartAccessoryUndoCommand.h"

#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/IHardwareAccessory.h"

namespace {

// The cart's one accessory of the kind; null when it has none or several.
Korvel::IHardwareAsset* SoleAccessoryAsset(Korvel::IInterface* cart, int kind)
{
    const QVector<Korvel::IHardwareAccessory*> accessories = cart->GetAccessories(kind);
    // Two accessories of one kind give null just as none does, since it would be unclear which one
    // the reference belongs to.
    return accessories.size() == 1 && accessories.first() ? accessories.first()->GetAsset() : nullptr;
}

} // namespace

AddKobriCartAccessoryUndoCommand::AddKobriCartAccessoryUndoCommand(Korvel::IInterface* cart, int kind)
    : mKind(kind)
    , mCartEUID(cart ? cart->GetEUID() : QUuid())
{
    // A kind without a text, such as 4, yields 0 and leaves the step's text empty.
    if (const int text = TextOf(kind))
        setText(ZResourceManager::GetString(text));
}

int AddKobriCartAccessoryUndoCommand::TextOf(int kind)
{
    switch (kind) {
    case 2:
        return 13526;
    case 3:
        return 13507;
    case 5:
        return 13625;
    default:
        return 0;
    }
}

void AddKobriCartAccessoryUndoCommand::redo()
{
    Korvel::IInterface* cart = ChannelIdentity::FindInterface(mCartEUID);
    if (!mActive || !cart)
        return;
    if (!OrvikHardware::Instance()->AttachCartAccessory(mKind, cart))
        return;
    if (Korvel::IHardwareAsset* asset = SoleAccessoryAsset(cart, mKind))
        asset->AddUse();
}

void AddKobriCartAccessoryUndoCommand::undo()
{
    Korvel::IInterface* cart = ChannelIdentity::FindInterface(mCartEUID);
    if (!cart)
        return;
    // The cart reports this accessory itself now: the step cannot take it away any more.
    if (cart->GetAccessoryType() == mKind)
        mActive = false;
    if (!mActive)
        return;
    if (Korvel::IHardwareAsset* asset = SoleAccessoryAsset(cart, mKind)) {
        // The asset was reached through the cart's accessory list, so it is released before the
        // accessory leaves that list.
        asset->ReleaseUse();
        OrvikHardware::Instance()->RemoveCartAccessory(mKind, cart);
    }
}
