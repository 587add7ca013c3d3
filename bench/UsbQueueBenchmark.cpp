// The two hot paths of the USB stream threads' queues, each against memcpy of the same bytes:
// 4096-byte chunks of sensor-bus records cut into a port queue and taken out in whole 2-byte
// samples; and a universal interface's 8 MiB backlog of blocks taken out of its device, header
// and payload, through ReadQueue.
#include "hardware/transports/usb/ByteQueue.h"
#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/SensorBusRecordReader.h"
#include "hardware/transports/usb/UsbFraming.h"
#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include <QByteArray>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {
constexpr int Chunks = 64; // one full port queue
constexpr int BlockPayload = 1020;
constexpr int Backlog = 8 * 1024 * 1024;

const QByteArray& RecordChunks()
{
    static const QByteArray chunks = [] {
        QByteArray all;
        for (int chunk = 0; chunk < Chunks; ++chunk) {
            QByteArray record(UsbFraming::StreamChunkBytes, char(chunk));
            record[0] = char(UsbFraming::RecordSignature);
            record[1] = 0;
            qToLittleEndian<quint16>(quint16(UsbFraming::MaxRecordPayload), record.data() + 2);
            all += record;
        }
        return all;
    }();
    return chunks;
}

class QueueSink : public SensorBusRecordReader::Sink
{
public:
    explicit QueueSink(ByteQueue& queue)
        : mQueue(queue)
    {
    }
    bool OnRecord(int, int length, bool) override { return mQueue.Free() >= length; }
    void OnPayload(int, const quint8* data, int length) override { mQueue.Append(data, length); }

private:
    ByteQueue& mQueue;
};

void SensorBusChunksThroughAPortQueue(benchmark::State& state)
{
    const auto* bytes = reinterpret_cast<const quint8*>(RecordChunks().constData());
    ByteQueue queue(UsbFraming::ChannelQueueBytes);
    SensorBusRecordReader reader(4);
    QueueSink sink(queue);
    quint8 out[4096];
    for (auto _ : state) {
        for (int chunk = 0; chunk < Chunks; ++chunk)
            reader.Read(bytes + chunk * UsbFraming::StreamChunkBytes, UsbFraming::StreamChunkBytes, sink);
        while (queue.Take(out, sizeof out, 2) > 0)
            benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * RecordChunks().size());
}
BENCHMARK(SensorBusChunksThroughAPortQueue);

void SensorBusChunksThroughAPortQueue_Baseline(benchmark::State& state)
{
    const auto* bytes = reinterpret_cast<const quint8*>(RecordChunks().constData());
    std::vector<quint8> queue(UsbFraming::ChannelQueueBytes);
    quint8 out[4096];
    for (auto _ : state) {
        size_t filled = 0;
        for (int chunk = 0; chunk < Chunks; ++chunk) {
            std::memcpy(queue.data() + filled, bytes + chunk * UsbFraming::StreamChunkBytes + 4,
                UsbFraming::MaxRecordPayload);
            filled += UsbFraming::MaxRecordPayload;
        }
        for (size_t taken = 0; taken < filled; taken += sizeof out) {
            std::memcpy(out, queue.data() + taken, std::min(sizeof out, filled - taken));
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetBytesProcessed(state.iterations() * RecordChunks().size());
}
BENCHMARK(SensorBusChunksThroughAPortQueue_Baseline);

const QByteArray& Blocks()
{
    static const QByteArray blocks = [] {
        QByteArray all;
        all.reserve(Backlog);
        while (all.size() < Backlog) {
            QByteArray block(4 + BlockPayload, char(all.size() / 1024));
            block[0] = char(0xC3);
            block[1] = 4;
            qToLittleEndian<quint16>(quint16(BlockPayload), block.data() + 2);
            all += block;
        }
        return all;
    }();
    return blocks;
}

// Takes a block stream out as the universal interface's poll does: a header, then its payload.
template <typename Take> void TakeBlocks(Take take)
{
    quint8 header[4];
    quint8 payload[65536];
    while (take(header, 4) == 4) {
        const int length = (qFromLittleEndian<quint16>(header + 2) + 3) & ~3;
        take(payload, length);
        benchmark::DoNotOptimize(payload);
    }
}

void UniversalReadQueueFromBacklog(benchmark::State& state)
{
    // The clock stands still: the interface sends only the backlog, no blocks of its own.
    TestClock clock;
    SimulatedUsbBus bus;
    auto simulated = std::make_shared<SimulatedUniversalInterface>(UsbVendorSettings::MakerVendorId());
    bus.Plug(simulated);
    SimulatedUsbDriver driver(simulated, bus.Present().last());
    RQ940Device device;
    device.SetUsbDriver(&driver);
    for (auto _ : state) {
        state.PauseTiming();
        simulated->InjectStreamBytes(Blocks());
        device.StartStreams(0xFFFE);
        while (device.BytesQueued() < Backlog)
            std::this_thread::yield();
        state.ResumeTiming();
        TakeBlocks([&device](quint8* buffer, int count) { return device.ReadQueue(buffer, count); });
        state.PauseTiming();
        device.StopStreams();
        state.ResumeTiming();
    }
    device.Shutdown();
    state.SetBytesProcessed(state.iterations() * Backlog);
}
BENCHMARK(UniversalReadQueueFromBacklog)->Unit(benchmark::kMillisecond);

void UniversalReadQueueFromBacklog_Baseline(benchmark::State& state)
{
    const QByteArray& blocks = Blocks();
    for (auto _ : state) {
        int taken = 0;
        TakeBlocks([&](quint8* buffer, int count) {
            count = std::min(count, int(blocks.size()) - taken);
            std::memcpy(buffer, blocks.constData() + taken, size_t(count));
            taken += count;
            return count;
        });
    }
    state.SetBytesProcessed(state.iterations() * Backlog);
}
BENCHMARK(UniversalReadQueueFromBacklog_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
