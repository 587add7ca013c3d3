#include "hardware/interfaces/wireless/BLEInterface.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/AccessoryQueryEventArgs.h"
#include "hardware/manager/events/InterfaceQueryEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/AccessoryMap.h"
#include "hardware/measurements/HardwareAccessory.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"

namespace {

constexpr int FanAccessory = OrvikOutput::FanAccessoryId;
constexpr int MotorAccessory = OrvikOutput::MotorAccessoryId;
// The cart takes the new accessory's output state again after this pause.
constexpr quint32 AccessoryToggleMs = 100;

enum AccessoryEvent { AccessoryChanged, AccessoryRemoved, AccessoryConnected, AccessoryDisconnected };
enum OutputEvent { OutputAdded, OutputRemoved, OutputEnabled, OutputDisabled };

bool IsOutputAccessory(int id)
{
    return id == FanAccessory || id == MotorAccessory;
}

bool IsPlainAccessory(int id)
{
    return id == 2 || id == 3 || id == 5;
}

} // namespace

OrvikOutput* BLEInterface::LastChannelOutput() const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return channels.isEmpty() ? nullptr : channels.last()->GetOrvikOutput();
}

void BLEInterface::RaiseAccessoryEvent(int which, int id)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::AccessoryChangedEventArgs arguments(this, id);
    switch (which) {
    case AccessoryChanged:
        hub->OnAccessoryAdded.Raise(*hub, arguments);
        break;
    case AccessoryRemoved:
        hub->OnAccessoryRemoved.Raise(*hub, arguments);
        break;
    case AccessoryConnected:
        hub->OnAccessoryActivated.Raise(*hub, arguments);
        break;
    default:
        hub->OnAccessoryDeactivated.Raise(*hub, arguments);
        break;
    }
}

void BLEInterface::RaiseOutputEvent(int which, OrvikOutput* output, bool flag)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || !output)
        return;
    Korvel::OutputChangedEventArgs arguments(this, flag);
    switch (which) {
    case OutputAdded:
        hub->OnOutputAdded.Raise(*output, arguments);
        break;
    case OutputRemoved:
        hub->OnOutputRemoved.Raise(*output, arguments);
        break;
    case OutputEnabled:
        hub->OnOutputActivated.Raise(*output, arguments);
        break;
    default:
        hub->OnOutputDeactivated.Raise(*output, arguments);
        break;
    }
}

bool BLEInterface::AskAccessoryRemoval(int id)
{
    Korvel::AccessoryQueryEventArgs query(this, id);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnAccessoryRemoveQuery.Raise(*hub, query);
    return query.mAllowed;
}

bool BLEInterface::AskOutputRemoval(OrvikOutput* output)
{
    Korvel::OutputQueryEventArgs query(output);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnOutputRemoveQuery.Raise(*hub, query);
    return query.mAllowed;
}

HardwareAccessory* BLEInterface::EnsurePlainAccessory(int id)
{
    auto* accessory = dynamic_cast<HardwareAccessory*>(mAccessories->Get(id));
    if (!accessory) {
        accessory = new HardwareAccessory(this, id);
        mAccessories->Insert(id, accessory);
    }
    return accessory;
}

void BLEInterface::TrackAccessory()
{
    if (mDetectedAccessory != 0 && (!mAccessoryActive || mCurrentAccessory < 1))
        PresentDetectedAccessory();
    else if (mDetectedAccessory == 0 && mAccessoryActive && mCurrentAccessory > 0)
        LoseAccessory();
}

void BLEInterface::PresentDetectedAccessory()
{
    const int id = mDetectedAccessory;
    if (IsOutputAccessory(id)) {
        const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
        OrvikOutput* last = LastChannelOutput();
        if (last && last->GetOutputID() != AccessoryMap::OutputTypeOf(id)) {
            if (mOutputChannel < 0)
                mOutputChannel = channels.size() - 1;
            RemoveAccessoryOutput();
        } else if (!last && !channels.isEmpty()) {
            if (OrvikOutput* kept = mAccessories->GetOutput(id))
                OrvikInterface::SetOutput(kept, channels.last());
        }
        AttachAccessoryOutput(id);
        AnnounceAccessory(id);
        return;
    }
    if (!IsPlainAccessory(id))
        return;
    HardwareAccessory* accessory = EnsurePlainAccessory(id);
    AnnounceAccessory(id);
    accessory->SetAttached(true);
}

void BLEInterface::AnnounceAccessory(int id)
{
    if (id != mCurrentAccessory) {
        if (mCurrentAccessory != 0 && !mAccessories->IsInUse(mCurrentAccessory)
            && AskAccessoryRemoval(mCurrentAccessory))
            RaiseAccessoryEvent(AccessoryRemoved, mCurrentAccessory);
        mCurrentAccessory = id;
        RaiseAccessoryEvent(AccessoryChanged, id);
    }
    if (mAccessoryActive)
        return;
    mAccessoryActive = true;
    RaiseAccessoryEvent(AccessoryConnected, id);
    OrvikOutput* output = LastChannelOutput();
    if (output && output->IsEnabled() && IsOutputAccessory(id)) {
        // Switching it off and on hands the output's state to the accessory just plugged in.
        output->SetEnabled(false);
        ZTimeSource::SleepMs(AccessoryToggleMs);
        output->SetEnabled(true);
    }
}

void BLEInterface::AttachAccessoryOutput(int id)
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    if (channels.isEmpty())
        return;
    OrvikOutput* last = LastChannelOutput();
    if (mOutputChannel >= 0) {
        if (last && !last->IsAttached()) {
            RaiseOutputEvent(OutputEnabled, last, true);
            last->SetAvailable(true);
        }
        return;
    }
    const int type = AccessoryMap::OutputTypeOf(id);
    OrvikOutput* output = last;
    bool made = false;
    if (last && last->GetOutputID() != type) {
        output = mAccessories->GetOutput(id);
        if (!output) {
            output = new OrvikOutput(type);
            output->SetInterface(this);
            output->SetName(AccessoryMap::OutputNameOf(id));
            FileAccessoryOutput(id, output);
            made = true;
        }
    } else if (!last) {
        if (!OrvikInterface::AddOutputChannel(type, false))
            return;
        output = LastChannelOutput();
        output->SetName(AccessoryMap::OutputNameOf(id));
        FileAccessoryOutput(id, output);
        made = true;
    }
    mOutputChannel = GetOrvikChannels().size() - 1;
    if (made)
        RaiseOutputEvent(OutputAdded, output, false);
    RaiseOutputEvent(OutputEnabled, output, true);
    output->SetAvailable(true);
}

void BLEInterface::RemoveAccessoryOutput()
{
    OrvikInterfaceChannel* channel = ChannelAt(mOutputChannel);
    OrvikOutput* output = channel ? channel->GetOrvikOutput() : nullptr;
    mOutputChannel = -1;
    if (!output)
        return;
    if (output->IsAttached()) {
        RaiseOutputEvent(OutputDisabled, output, false);
        output->SetAvailable(false);
    }
    if (output->GetUseCount() != 0 || !AskOutputRemoval(output))
        return;
    TakeChannel(channel);
    if (mAccessories->GetOutput(output->GetAccessoryId()) == output)
        mAccessories->Take(output->GetAccessoryId());
    RaiseOutputEvent(OutputRemoved, output, false);
    channel->SetOutput(nullptr);
    if (OrvikHardware* registry = OrvikHardware::Instance())
        registry->ForgetRemovedChannels({ channel });
    delete output;
    delete channel;
}

void BLEInterface::LoseAccessory()
{
    const int id = GetAccessoryType();
    if (mAccessoryActive) {
        RaiseAccessoryEvent(AccessoryDisconnected, id);
        mAccessoryActive = false;
        if (auto* accessory = dynamic_cast<HardwareAccessory*>(mAccessories->Get(id)))
            accessory->SetAttached(false);
    }
    // An accessory in use stays presented; its output is still switched off below.
    if (!mAccessories->IsInUse(mCurrentAccessory) && AskAccessoryRemoval(mCurrentAccessory)) {
        RaiseAccessoryEvent(AccessoryRemoved, mCurrentAccessory);
        mCurrentAccessory = 0;
    }
    OrvikInterfaceChannel* channel = ChannelAt(mOutputChannel);
    if (channel && channel->GetOrvikOutput())
        RemoveAccessoryOutput();
}

QVector<Korvel::IHardwareAccessory*> BLEInterface::GetAccessories(int id)
{
    if (id == 0)
        return mAccessories->Entries();
    Korvel::IHardwareAccessory* accessory = mAccessories->Get(id);
    return accessory ? QVector<Korvel::IHardwareAccessory*> { accessory }
                     : QVector<Korvel::IHardwareAccessory*> {};
}

bool BLEInterface::IsAccessoryConnected()
{
    return mAccessoryActive;
}

bool BLEInterface::SetAccessoryType(int id)
{
    const int current = mCurrentAccessory;
    if (IsPlainAccessory(id) && id != current) {
        if (current != 0) {
            if (mAccessoryActive) {
                RaiseAccessoryEvent(AccessoryDisconnected, current);
                mAccessoryActive = false;
            }
            RaiseAccessoryEvent(AccessoryRemoved, current);
        }
        mCurrentAccessory = id;
        EnsurePlainAccessory(id);
        RaiseAccessoryEvent(AccessoryChanged, id);
        return true;
    }
    if (IsOutputAccessory(id) && id != current) {
        mCurrentAccessory = id;
        return false;
    }
    if (id == 0 && current != 0) {
        if (mAccessoryActive) {
            RaiseAccessoryEvent(AccessoryDisconnected, current);
            mAccessoryActive = false;
        }
        RaiseAccessoryEvent(AccessoryRemoved, current);
        mCurrentAccessory = 0;
        return true;
    }
    return false;
}

bool BLEInterface::AddAccessory(int id)
{
    if (id == GetAccessoryType())
        return true;
    if (mCurrentAccessory == 0)
        return SetAccessoryType(id);
    EnsurePlainAccessory(id);
    RaiseAccessoryEvent(AccessoryChanged, id);
    return true;
}

bool BLEInterface::RemoveAccessory(int id)
{
    if (!mAccessories->Contains(id))
        return false;
    if (mAccessoryActive && id == mCurrentAccessory)
        RaiseAccessoryEvent(AccessoryDisconnected, id);
    RaiseAccessoryEvent(AccessoryRemoved, id);
    delete mAccessories->Take(id);
    return false;
}

QVector<Korvel::IOutput*> BLEInterface::GetOutputs()
{
    QVector<Korvel::IOutput*> outputs;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (OrvikOutput* output = channel->GetOrvikOutput())
            outputs.append(output);
    }
    return outputs;
}

bool BLEInterface::AddOutputChannel(int outputType, bool accessory)
{
    if (!OrvikInterface::AddOutputChannel(outputType, accessory))
        return false;
    if (accessory) {
        OrvikOutput* output = LastChannelOutput();
        mCurrentAccessory = output->GetAccessoryId();
        if (mCurrentAccessory != 0)
            FileAccessoryOutput(mCurrentAccessory, output);
    }
    return true;
}

bool BLEInterface::SetOutput(OrvikOutput* output, OrvikInterfaceChannel* channel)
{
    if (!output)
        return false;
    const int id = output->GetAccessoryId();
    const int before = mCurrentAccessory;
    if (id != 0) {
        FileAccessoryOutput(id, output);
        if (mCurrentAccessory == 0)
            mCurrentAccessory = id;
    }
    if (!channel) {
        RaiseOutputEvent(OutputAdded, output, true);
        return true;
    }
    if (!OrvikInterface::SetOutput(output, channel)) {
        if (id != 0)
            mAccessories->Take(id);
        mCurrentAccessory = before;
        return false;
    }
    return true;
}

bool BLEInterface::DetachAccessoryOutput(OrvikOutput* output)
{
    const int id = output ? output->GetAccessoryId() : 0;
    if (id == 0 || mAccessories->GetOutput(id) != output)
        return false;
    mAccessories->Take(id);
    RaiseOutputEvent(OutputRemoved, output, false);
    return true;
}

bool BLEInterface::RemoveOutput(OrvikInterfaceChannel* channel, bool keep)
{
    OrvikOutput* output = channel ? channel->GetOrvikOutput() : nullptr;
    const int id = output ? output->GetAccessoryId() : 0;
    Korvel::IHardwareAccessory* taken = nullptr;
    if (id != 0 && mAccessories->GetOutput(id) == output)
        taken = mAccessories->Take(id);
    const int before = mCurrentAccessory;
    if (taken && mCurrentAccessory == id)
        mCurrentAccessory = 0;
    if (OrvikInterface::RemoveOutput(channel, keep))
        return true;
    if (taken)
        mAccessories->Insert(id, taken);
    mCurrentAccessory = before;
    return false;
}

bool BLEInterface::IsInUse()
{
    if (mReconciling || OrvikInterface::IsInUse())
        return true;
    bool keep = false;
    const QVector<OrvikInterfaceChannel*> channels = GetOrvikChannels();
    for (OrvikInterfaceChannel* channel : channels) {
        OrvikOutput* output = channel->GetOrvikOutput();
        if (channel->GetOrvikSensor() || !output)
            continue;
        if (output->GetUseCount() >= 1 || !AskOutputRemoval(output))
            keep = true;
    }
    for (OrvikInterfaceChannel* channel : channels) {
        if (keep)
            break;
        if (OrvikSensor* sensor = channel->GetOrvikSensor(); sensor && !sensor->CanRemove())
            keep = true;
    }
    if (keep)
        return true;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && !hub->GetConnectingInterface() && !mReady && mAccessories->CanChangeAll(this, nullptr)) {
        Korvel::InterfaceQueryEventArgs query(this);
        hub->OnInterfaceRemoveQuery.Raise(*hub, query);
        return !query.mAllowed;
    }
    return true;
}

void BLEInterface::FileAccessoryOutput(int id, OrvikOutput* output)
{
    Korvel::IHardwareAccessory* previous = mAccessories->Get(id);
    if (previous && previous != output) {
        mAccessories->Take(id);
        auto* held = dynamic_cast<OrvikOutput*>(previous);
        if (!held || !FindChannelOfOutput(held))
            delete previous;
    }
    mAccessories->Insert(id, output);
}

void BLEInterface::ReleaseAccessories()
{
    mAccessories->DestroyLeavingChannelOutputs(GetOrvikChannels());
}
