#pragma once
#include "bridge/device/IAdvertisementSource.h"

#include <memory>

class SimulatedRadio;

// The advertisement source of the simulated device layer: it listens to a SimulatedRadio and opens
// its peripherals. Threading as IAdvertisementSource.
class SimulatedAdvertisementSource : public IAdvertisementSource
{
public:
    explicit SimulatedAdvertisementSource(std::shared_ptr<SimulatedRadio> radio);
    ~SimulatedAdvertisementSource() override;

    bool Start(Handler handler) override;
    void Stop() override;
    RemoteDevice OpenDevice(quint64 address) override;

private:
    const std::shared_ptr<SimulatedRadio> mRadio;
};
