#include "tests/support/ble/SimulatedAdvertisementSource.h"

#include "tests/support/ble/SimulatedRadio.h"

SimulatedAdvertisementSource::SimulatedAdvertisementSource(std::shared_ptr<SimulatedRadio> radio)
    : mRadio(std::move(radio))
{
}

SimulatedAdvertisementSource::~SimulatedAdvertisementSource()
{
    mRadio->StopListening();
}

bool SimulatedAdvertisementSource::Start(Handler handler)
{
    return mRadio->StartListening(std::move(handler));
}

void SimulatedAdvertisementSource::Stop()
{
    mRadio->StopListening();
}

IAdvertisementSource::RemoteDevice SimulatedAdvertisementSource::OpenDevice(quint64 address)
{
    return mRadio->Open(address);
}
