#include "tests/support/ble/SimulatedPeripheral.h"

#include "tests/support/ble/SimulatedGattLink.h"

SimulatedPeripheral::SimulatedPeripheral(quint64 address, const QString& localName, int companyId)
    : mAddress(address)
    , mCompanyId(companyId)
    , mLocalName(localName)
{
}

SimulatedPeripheral::~SimulatedPeripheral()
{
    mThread.End();
}

QString SimulatedPeripheral::GetLocalName() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLocalName;
}

void SimulatedPeripheral::SetKnown(bool known)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mKnown = known;
}

void SimulatedPeripheral::SetOwnName(const QString& name)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOwnName = name;
}

void SimulatedPeripheral::SetConnectedElsewhere(bool connected)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mConnectedElsewhere = connected;
}

IAdvertisementSource::RemoteDevice SimulatedPeripheral::Remote() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    IAdvertisementSource::RemoteDevice remote;
    remote.mFound = mKnown;
    remote.mConnected = mKnown && (mConnectedElsewhere || mLink);
    remote.mName = mKnown ? mOwnName : QString();
    return remote;
}

void SimulatedPeripheral::AddService(const QUuid& service, const QVector<QUuid>& characteristics)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mServices.append({ service, characteristics });
}

void SimulatedPeripheral::SetOutcome(Step step, Outcome outcome)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOutcomes[int(step)] = outcome;
}

void SimulatedPeripheral::SetWriteStatus(IGattLink::WriteStatus status)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mWriteStatus = status;
}

void SimulatedPeripheral::SetConfirmsWrites(bool confirms)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mConfirmsWrites = confirms;
}

void SimulatedPeripheral::SetWriteListener(WriteListener listener)
{
    std::lock_guard<std::recursive_mutex> listening(mListenerMutex);
    mWriteListener = std::move(listener);
}

bool SimulatedPeripheral::ConfirmsWrites() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mConfirmsWrites;
}

void SimulatedPeripheral::Notify(const QUuid& characteristic, const QByteArray& value)
{
    mThread.Post([this, characteristic, value] {
        int handle = 0;
        DeliverToListener(
            [&]() -> IGattLink::Listener* {
                handle = HandleOf(characteristic);
                return mLink && mNotifying.contains(handle) ? &mLink->GetListener() : nullptr;
            },
            [&](IGattLink::Listener& listener) { listener.OnValueChanged(handle, value); });
    });
}

void SimulatedPeripheral::LoseLink()
{
    mThread.Post([this] {
        DeliverToListener(
            [this]() -> IGattLink::Listener* {
                if (!mLink)
                    return nullptr;
                IGattLink::Listener* listener = &mLink->GetListener();
                mLink = nullptr;
                mNotifying.clear();
                return listener;
            },
            [](IGattLink::Listener& listener) { listener.OnLinkLost(); });
    });
}

void SimulatedPeripheral::DeliverToListener(
    const std::function<IGattLink::Listener*()>& take, const std::function<void(IGattLink::Listener&)>& call)
{
    IGattLink::Listener* listener = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        listener = take();
        if (!listener)
            return;
        mDelivering = listener;
    }
    call(*listener);
    std::lock_guard<std::mutex> lock(mMutex);
    mDelivering = nullptr;
    mDeliveryEnded.notify_all();
}

void SimulatedPeripheral::CompleteHeld()
{
    QVector<std::function<void(bool)>> held;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        held.swap(mHeld);
    }
    for (auto& answer : held)
        mThread.Post([answer] { answer(true); });
}

int SimulatedPeripheral::GetHeldCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHeld.size();
}

bool SimulatedPeripheral::WaitUntilDelivered(int timeoutMs)
{
    return mThread.WaitUntilDelivered(timeoutMs);
}

bool SimulatedPeripheral::IsConnected() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLink != nullptr;
}

bool SimulatedPeripheral::IsNotifying(const QUuid& characteristic) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mNotifying.contains(HandleOf(characteristic));
}

QVector<QByteArray> SimulatedPeripheral::Writes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mWrites;
}

int SimulatedPeripheral::GetConnectCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mConnectCount;
}

void SimulatedPeripheral::Answer(Outcome outcome, std::function<void(bool succeeded)> answer)
{
    if (outcome == Outcome::Never) {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld.append(std::move(answer));
        return;
    }
    mThread.Post([answer, succeeded = outcome == Outcome::Complete] { answer(succeeded); });
}

void SimulatedPeripheral::Connect(SimulatedGattLink& link, IGattLink::Done done)
{
    Outcome outcome = Outcome::Fail;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mConnectCount;
        outcome = mKnown ? mOutcomes[int(Step::Connect)] : Outcome::Fail;
        // The state changes when the step is asked; a late completion changes nothing.
        if (outcome == Outcome::Complete)
            mLink = &link;
    }
    Answer(outcome, [done](bool succeeded) { done(succeeded); });
}

void SimulatedPeripheral::DiscoverServices(IGattLink::ServicesDone done)
{
    QVector<QUuid> services;
    Outcome outcome = Outcome::Complete;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const Service& service : mServices)
            services.append(service.mUuid);
        outcome = mOutcomes[int(Step::Services)];
    }
    Answer(outcome,
        [done, services](bool succeeded) { done(succeeded, succeeded ? services : QVector<QUuid>()); });
}

void SimulatedPeripheral::DiscoverCharacteristics(const QUuid& service, IGattLink::CharacteristicsDone done)
{
    QVector<IGattLink::Characteristic> found;
    Outcome outcome = Outcome::Complete;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        outcome = mOutcomes[int(Step::Characteristics)];
        int handle = 0;
        for (const Service& known : mServices) {
            for (const QUuid& characteristic : known.mCharacteristics) {
                ++handle;
                if (known.mUuid == service)
                    found.append({ handle, characteristic });
            }
        }
    }
    Answer(outcome, [done, found](bool succeeded) {
        done(succeeded, succeeded ? found : QVector<IGattLink::Characteristic>());
    });
}

void SimulatedPeripheral::WriteNotifyConfiguration(int handle, bool notify, IGattLink::Done done)
{
    Outcome outcome = Outcome::Complete;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        outcome = mOutcomes[int(Step::Configuration)];
        if (outcome == Outcome::Complete && mLink) {
            if (notify)
                mNotifying.insert(handle);
            else
                mNotifying.remove(handle);
        }
    }
    Answer(outcome, [done](bool succeeded) { done(succeeded); });
}

void SimulatedPeripheral::WriteWithoutResponse(int handle, const QByteArray& value, IGattLink::WriteDone done)
{
    IGattLink::WriteStatus status = IGattLink::WriteStatus::Done;
    Outcome outcome = Outcome::Complete;
    bool confirms = true;
    QUuid written;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        outcome = mOutcomes[int(Step::Write)];
        confirms = mConfirmsWrites;
        if (mLink && !CharacteristicOf(handle).isNull()) {
            mWrites.append(value);
            written = CharacteristicOf(handle);
        }
        status = mLink ? mWriteStatus : IGattLink::WriteStatus::Unreachable;
    }
    if (!written.isNull()) {
        std::lock_guard<std::recursive_mutex> listening(mListenerMutex);
        if (mWriteListener)
            mWriteListener(written, value);
    }
    Answer(outcome, [done, status, confirms](bool succeeded) {
        const IGattLink::WriteStatus ended = succeeded ? status : IGattLink::WriteStatus::Failed;
        if (confirms || ended != IGattLink::WriteStatus::Done)
            done(ended);
    });
}

bool SimulatedPeripheral::IsLinkedTo(const SimulatedGattLink& link) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLink == &link;
}

void SimulatedPeripheral::Detach(SimulatedGattLink& link)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (mLink == &link) {
        mLink = nullptr;
        mNotifying.clear();
    }
    if (mThread.IsCurrent())
        return;
    IGattLink::Listener* listener = &link.GetListener();
    mDeliveryEnded.wait(lock, [&] { return mDelivering != listener; });
}

int SimulatedPeripheral::HandleOf(const QUuid& characteristic) const
{
    int handle = 0;
    for (const Service& service : mServices) {
        for (const QUuid& known : service.mCharacteristics) {
            ++handle;
            if (known == characteristic)
                return handle;
        }
    }
    return 0;
}

QUuid SimulatedPeripheral::CharacteristicOf(int handle) const
{
    int counted = 0;
    for (const Service& service : mServices) {
        for (const QUuid& known : service.mCharacteristics) {
            if (++counted == handle)
                return known;
        }
    }
    return QUuid();
}
