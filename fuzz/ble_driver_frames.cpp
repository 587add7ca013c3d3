// Frames of a wireless sensor as its driver's decoder takes them: the input is a sequence of frames,
// each after a length byte. Afterwards every channel is read in whole samples of a size the first
// byte picks: a read never passes its maximum, always ends on a whole sample, and no channel gives
// back more than its buffer holds. Events carry channels the driver keeps.
#include "hardware/transports/ble/driver/IOrvikBLEDriverEvents.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <cstddef>
#include <cstdint>

namespace {

class CheckingDriverSink : public IOrvikBLEDriverEvents
{
public:
    void OnSensorId(int channelIndex, int sensorId) override
    {
        CheckChannel(channelIndex);
        if (sensorId < 0 || sensorId > 0xFFFF)
            __builtin_trap();
    }
    void OnError(int kind, int channelIndex) override
    {
        CheckChannel(channelIndex);
        if (kind < 0 || kind > 255)
            __builtin_trap();
    }
    void OnChannelReset(int channelIndex, int) override { CheckChannel(channelIndex); }
    void OnChannelFlagged(int channelIndex) override { CheckChannel(channelIndex); }

private:
    static void CheckChannel(int channelIndex)
    {
        if (channelIndex < 0 || channelIndex >= OrvikBLEProtocol::MaxChannels)
            __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int sampleSize = 1 + data[0] % 8;
    CheckingDriverSink sink;
    OrvikBLEDriver driver;
    driver.SetEventSink(&sink);
    size_t offset = 1;
    while (offset < size) {
        const size_t length = data[offset++];
        const size_t take = length < size - offset ? length : size - offset;
        driver.HandleDeviceFrame(data + offset, int(take));
        offset += take;
    }
    quint8 buffer[1000];
    for (int channel = 0; channel < OrvikBLEProtocol::MaxChannels; ++channel) {
        qint64 total = 0;
        int count = 0;
        while (driver.ReadChannelData(channel, buffer, int(sizeof buffer), sampleSize, count)) {
            if (count <= 0 || count > int(sizeof buffer) || count % sampleSize != 0)
                __builtin_trap();
            total += count;
        }
        if (count != 0 || total > OrvikBLEDriver::ChannelBufferBytes)
            __builtin_trap();
    }
    driver.SetEventSink(nullptr);
    return 0;
}
