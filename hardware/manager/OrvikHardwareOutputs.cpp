#include "hardware/manager/OrvikHardware.h"

#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"

#include <algorithm>

// The interfaces' outputs in the registry, and the cart's accessories: added, found, removed for undo,
// given back and finally deleted.

namespace {

constexpr int RegistryCartType = 1029;

bool IsCartOutputKind(int kind)
{
    return kind == OrvikOutput::FanAccessoryOutputId || kind == OrvikOutput::MotorAccessoryOutputId;
}

bool IsCartPlainAccessory(int kind)
{
    return kind == 2 || kind == 3 || kind == 5;
}

OrvikInterface* AsCart(Korvel::IInterface* iface)
{
    auto* cart = dynamic_cast<OrvikInterface*>(iface);
    return cart && cart->GetType() == RegistryCartType ? cart : nullptr;
}

} // namespace

void OrvikHardware::AnnounceInterfaceOutputs(OrvikInterface* iface)
{
    if (!iface)
        return;
    for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
        Korvel::IOutput* output
            = channel->GetKind() == OrvikInterfaceChannel::OutputKind ? channel->GetOutput() : nullptr;
        if (!output)
            continue;
        Korvel::OutputChangedEventArgs arguments(iface, false);
        OnOutputAdded.Raise(*output, arguments);
    }
}

Korvel::IOutput* OrvikHardware::FindOutputByEuid(const QUuid& euid)
{
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (Korvel::IOutput* output : iface->GetOutputs()) {
            if (output->GetEUID() == euid)
                return output;
        }
    }
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (Korvel::IHardwareAccessory* accessory : iface->GetAccessories(0)) {
            Korvel::IOutput* output = accessory ? accessory->GetOutput() : nullptr;
            if (output && output->GetEUID() == euid)
                return output;
        }
    }
    return nullptr;
}

QVector<Korvel::IOutput*> OrvikHardware::GetOutputsOfKind(int kind, QVector<Korvel::IInterface*>& interfaces)
{
    QVector<Korvel::IOutput*> outputs;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (Korvel::IOutput* output : iface->GetOutputs()) {
            if (output->GetOutputID() != kind)
                continue;
            outputs.append(output);
            interfaces.append(iface);
        }
    }
    return outputs;
}

Korvel::IInterfaceChannel* OrvikHardware::FindChannelOfOutput(Korvel::IOutput* output)
{
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (output && channel->GetOutput() == output)
                return channel;
        }
    }
    return nullptr;
}

bool OrvikHardware::IsDigitalOutputEnabled()
{
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            Korvel::IOutput* output = channel->GetOutput();
            if (output && output->GetOutputID() == OrvikOutput::DigitalOutputId && output->IsEnabled())
                return true;
        }
    }
    return false;
}

void OrvikHardware::SetOutputsDcVoltage(Korvel::IInterface* iface, double volts)
{
    auto* own = dynamic_cast<OrvikInterface*>(iface);
    if (!own || !mInterfaces.contains(own))
        return;
    for (Korvel::IOutput* output : own->GetOutputs()) {
        // A NaN level counts as one that is set.
        if (output->IsEnabled() && !(output->GetDCVoltage() == 0.0))
            output->SetDCVoltage(volts);
    }
}

Korvel::IOutput* OrvikHardware::AddCartOutputAccessory(int kind, Korvel::IInterface* iface)
{
    OrvikInterface* cart = AsCart(iface);
    if (!cart || !IsCartOutputKind(kind) || !cart->GetOutputs().isEmpty())
        return nullptr;
    if (!cart->AddOutputChannel(kind, true))
        return nullptr;
    const QVector<Korvel::IOutput*> outputs = cart->GetOutputs();
    if (outputs.isEmpty())
        return nullptr;
    Korvel::IOutput* output = outputs.first();
    output->SetName(ZHWResourceInfo::Instance().TranslateInterfaceString(
        kind == OrvikOutput::FanAccessoryOutputId ? QStringLiteral("KobriFanAccessory")
                                                  : QStringLiteral("KobriMotorAccessory")));
    Korvel::OutputChangedEventArgs arguments(cart, true);
    OnOutputAdded.Raise(*output, arguments);
    return output;
}

bool OrvikHardware::AttachCartAccessory(int kind, Korvel::IInterface* iface)
{
    OrvikInterface* cart = AsCart(iface);
    if (!cart || !IsCartPlainAccessory(kind))
        return false;
    return cart->IsAccessoryConnected() ? cart->AddAccessory(kind) : cart->SetAccessoryType(kind);
}

bool OrvikHardware::RemoveCartAccessory(int kind, Korvel::IInterface* iface)
{
    OrvikInterface* cart = AsCart(iface);
    if (!cart || !IsCartPlainAccessory(kind))
        return false;
    if (kind == cart->GetAccessoryType())
        cart->SetAccessoryType(0);
    else
        cart->RemoveAccessory(kind);
    return false;
}

bool OrvikHardware::RemoveAccessory(Korvel::IOutput* output, bool keep)
{
    auto* own = dynamic_cast<OrvikOutput*>(output);
    if (!own || !IsCartOutputKind(own->GetOutputID()))
        return false;
    OrvikInterface* iface = own->GetOrvikInterface();
    if (!iface)
        return false;
    if (OrvikInterfaceChannel* channel = iface->FindChannelOfOutput(own)) {
        if (keep)
            mRemovedAccessories.insert(output, channel);
        iface->RemoveOutput(channel, keep);
        return true;
    }
    if (!iface->DetachAccessoryOutput(own))
        return false;
    if (keep)
        mRemovedAccessories.insert(output, nullptr);
    else
        delete own;
    return true;
}

bool OrvikHardware::RestoreAccessory(Korvel::IOutput* output)
{
    auto* own = dynamic_cast<OrvikOutput*>(output);
    if (!own || !IsCartOutputKind(own->GetOutputID()) || !mRemovedAccessories.contains(output))
        return false;
    Korvel::IInterfaceChannel* channel = mRemovedAccessories.take(output);
    auto* ownChannel = dynamic_cast<OrvikInterfaceChannel*>(channel);
    OrvikInterface* target = ownChannel ? ownChannel->GetOrvikInterface() : own->GetOrvikInterface();
    if (target && mInterfaces.contains(target) && target->SetOutput(own, ownChannel))
        return true;
    // Its interface is gone for now, or refused it: the output waits here. Nothing was restored, so
    // the undo is told it failed.
    mRemovedAccessories.insert(output, channel);
    return false;
}

bool OrvikHardware::DeleteRemovedAccessory(const QUuid& euid)
{
    for (auto entry = mRemovedAccessories.begin(); entry != mRemovedAccessories.end(); ++entry) {
        if (entry.key()->GetEUID() != euid)
            continue;
        Korvel::IOutput* output = entry.key();
        mRemovedAccessories.erase(entry);
        delete dynamic_cast<OrvikOutput*>(output);
        return true;
    }
    return false;
}

void OrvikHardware::DeleteRemovedAccessories()
{
    for (Korvel::IOutput* output : mRemovedAccessories.keys())
        delete dynamic_cast<OrvikOutput*>(output);
    mRemovedAccessories.clear();
}
