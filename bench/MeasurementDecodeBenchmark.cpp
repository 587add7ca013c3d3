// One poll of the fastest stream (10,240 samples) decoded through a sensor's raw macros and one linear
// macro into its measurements' blocks, with nobody subscribed; against a loop that converts the same
// bytes into a preallocated array. And 16,384 pushes into a pre-trigger ring with its trigger test
// followed by the release, against the same pushes in direct mode. Arguments: frame bytes, raw
// measurements, decimation; counters: samples per second and allocations per iteration.
#include "bench/AllocationCounter.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QDomDocument>
#include <QVector>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int PollSamples = 10240;
constexpr int RingPairs = 16384;

// Four-byte fields become Direct entries, without a DataSize; other sizes are RawDigital. Convert
// makes the same distinction for the baseline.
QString RawEntry(int id, int size)
{
    if (size == 4)
        return QStringLiteral("<Measurement ID=\"%1\" Type=\"Direct\" Visible=\"1\"/>").arg(id);
    return QStringLiteral("<Measurement ID=\"%1\" Type=\"RawDigital\" DataSize=\"%2\" Visible=\"1\"/>")
        .arg(id)
        .arg(size);
}

// A sensor of raw measurements sharing the frame, and a linear measurement over the first.
std::unique_ptr<OrvikSensor> MakeSensor(int frameBytes, int rawCount)
{
    QString sheet = QStringLiteral("<Sensor ID=\"1\" DefaultRate=\"10000Hz\">");
    // Ids run from 1 to rawCount and the fields split the frame evenly, so frameBytes must be a
    // multiple of rawCount.
    for (int i = 0; i < rawCount; ++i)
        sheet += RawEntry(i + 1, frameBytes / rawCount);
    // Reads measurement 1 with the parameters 2 and 1, which the baseline repeats as first * 2.0 +
    // 1.0.
    sheet += QStringLiteral(
        "<Measurement ID=\"100\" Type=\"LinearConv\" Inputs=\"1\" Params=\"2,1\" Visible=\"1\"/>");
    sheet += QStringLiteral("</Sensor>");
    QDomDocument document;
    document.setContent(sheet);
    auto sensor = std::make_unique<OrvikSensor>();
    sensor->BuildFromDatasheet(document.documentElement());
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true))
        measurement->GetMacro()->SetBuffer(RingPairs, true);
    sensor->ResetForSampling();
    return sensor;
}

// The mask keeps each byte within 0 to 127. Signed fields are therefore never negative, and an
// 8-byte field is never infinite or NaN, because the top bit of its second highest byte, part of
// the exponent, is clear.
QByteArray Rows(int frameBytes)
{
    QByteArray rows(PollSamples * frameBytes, '\0');
    for (int i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<char>((i * 37) & 0x7F);
    return rows;
}

// Four bytes are a signed number in units of 1/65536: 98304 gives 1.5. Every size other than 1, 2
// and 4 reads 8 bytes, so the caller must have that many left in the row.
double Convert(const uint8_t* bytes, int size)
{
    switch (size) {
    case 1:
        return bytes[0];
    case 2:
        return qFromLittleEndian<uint16_t>(bytes);
    case 4:
        return qFromLittleEndian<int32_t>(bytes) / 65536.0;
    default: {
        const uint64_t bits = qFromLittleEndian<uint64_t>(bytes);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    }
}

// Samples means frames delivered, not frames kept. With decimation 3 the baseline converts 3414 of
// 10240 frames, yet both sides report 10240, so their rates stay comparable.
void ReportDecoding(benchmark::State& state, long long before, int samples)
{
    state.SetItemsProcessed(state.iterations() * samples);
    state.counters["samples_per_s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * samples, benchmark::Counter::kIsRate);
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void DeliverRawSamples(benchmark::State& state)
{
    const int frameBytes = static_cast<int>(state.range(0));
    const int rawCount = static_cast<int>(state.range(1));
    std::unique_ptr<OrvikSensor> sensor = MakeSensor(frameBytes, rawCount);
    // Set before the untimed delivery, so that the first block already runs with the decimation
    // being measured.
    sensor->SetDecimation(static_cast<int32_t>(state.range(2)));
    const QByteArray rows = Rows(frameBytes);
    const auto* bytes = reinterpret_cast<const uint8_t*>(rows.constData());
    sensor->DeliverRawSamples(bytes, rows.size(), false);
    const long long before = AllocationCount();
    for (auto _ : state) {
        sensor->DeliverRawSamples(bytes, rows.size(), false);
        benchmark::ClobberMemory();
    }
    ReportDecoding(state, before, PollSamples);
}

// The same bytes into pairs of time and value, every raw field and the linear one, in a plain loop.
void DeliverRawSamples_Baseline(benchmark::State& state)
{
    const int frameBytes = static_cast<int>(state.range(0));
    const int rawCount = static_cast<int>(state.range(1));
    const int decimation = static_cast<int>(state.range(2));
    const int fieldBytes = frameBytes / rawCount;
    const QByteArray rows = Rows(frameBytes);
    const auto* bytes = reinterpret_cast<const uint8_t*>(rows.constData());
    // Room for the largest case, no decimation: with four raw fields a frame writes five pairs,
    // 102400 doubles in all. Decimation leaves the tail unused.
    std::vector<double> pairs(2 * static_cast<std::size_t>(PollSamples) * (rawCount + 1));
    const long long before = AllocationCount();
    for (auto _ : state) {
        double* out = pairs.data();
        // A decimation of 0 means every frame, as 1 would; stepping by 0 would never end.
        for (int frame = 0; frame<PollSamples; frame += decimation> 0 ? decimation : 1) {
            const double time = frame * 0.0001;
            const uint8_t* row = bytes + static_cast<std::ptrdiff_t>(frame) * frameBytes;
            double first = 0.0;
            for (int field = 0; field < rawCount; ++field) {
                const double value = Convert(row + field * fieldBytes, fieldBytes);
                // Keeps field 0 for the linear value, since that measurement takes its input from
                // id 1.
                first = field == 0 ? value : first;
                *out++ = time;
                *out++ = value;
            }
            *out++ = time;
            *out++ = first * 2.0 + 1.0;
        }
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ReportDecoding(state, before, PollSamples);
}

// Skips frames that do not divide evenly, such as 2 bytes among 4 fields. That leaves eight
// layouts with fields of 1, 2, 4 or 8 bytes, each run with and without decimation.
void DecodingArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int frameBytes : { 2, 4, 8 }) {
        for (int rawCount : { 1, 2, 4 }) {
            if (frameBytes % rawCount != 0 || frameBytes / rawCount == 3)
                continue;
            for (int decimation : { 0, 3 })
                benchmark->Args({ frameBytes, rawCount, decimation });
        }
    }
}

// Pushes a rising series that never reaches the level, then releases the capture as the data poll does.
void RingWithTrigger(benchmark::State& state, bool ring)
{
    // The sensor only supplies a measurement with a buffer; pushes go straight into that buffer
    // and no bytes are decoded.
    std::unique_ptr<OrvikSensor> sensor = MakeSensor(4, 1);
    OrvikMeasurement* measurement = sensor->FindMeasurementById(1);
    OrvikSampleBuffer& buffer = measurement->GetMacro()->GetSampleBuffer();
    OrvikTriggerState trigger;
    buffer.SetTriggerState(&trigger);
    const long long before = AllocationCount();
    for (auto _ : state) {
        // The ring case ends each iteration with a trigger time and release set by hand, so the
        // state is reset and its condition written again before the next pushes.
        trigger.Reset();
        if (ring) {
            trigger.mTriggerMeasurement = measurement;
            trigger.mTriggerCondition = OrvikTriggerState::RisingCondition;
            // The pushed values end at 16383, far below this level, so no push can meet the
            // condition.
            trigger.mTriggerLevel = 1e12;
            trigger.mPreTriggerTime = 0.5;
            trigger.mPostTriggerTime = 1e9;
        }
        buffer.Resize(RingPairs);
        buffer.SetDirectMode(!ring);
        for (int i = 0; i < RingPairs; ++i)
            buffer.Push(i * 0.0001, i);
        if (ring) {
            // No push fired the trigger, so its time is set by hand, inside the 0 to 1.6383 s that
            // the series covers. Both fields must be set before ApplyTrigger is called.
            trigger.mTriggerTime = 1.0;
            trigger.mCaptureReleased = true;
            buffer.ApplyTrigger();
        } else {
            buffer.Flush(true);
        }
        benchmark::ClobberMemory();
    }
    ReportDecoding(state, before, RingPairs);
}

void SampleBufferRing(benchmark::State& state)
{
    RingWithTrigger(state, true);
}

void SampleBufferRing_Baseline(benchmark::State& state)
{
    RingWithTrigger(state, false);
}

} // namespace

// Both take the same argument sets, so each decoding result has a baseline with the same frame,
// field count and decimation.
BENCHMARK(DeliverRawSamples)->Apply(DecodingArguments);
BENCHMARK(DeliverRawSamples_Baseline)->Apply(DecodingArguments);
BENCHMARK(SampleBufferRing);
BENCHMARK(SampleBufferRing_Baseline);
