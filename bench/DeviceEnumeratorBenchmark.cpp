// The start-up of the program's device enumerator: made, its devices listed and its udev monitor
// armed, then deleted; on the system's devices, and on four scripted devices (two cameras with their
// microphones) over the system's capture interfaces. The baseline is the three list calls of Qt
// Multimedia alone (cameras, sound inputs, sound outputs) that the enumerator makes.
#include "bench/BenchApplication.h"
#include "tests/support/video/ScriptedQtDeviceLister.h"
#include "video/services/LinuxAVDeviceEnum.h"

#include <QAudioDeviceInfo>
#include <QCameraInfo>

#include <benchmark/benchmark.h>

namespace {

void QtListCalls(benchmark::State& state)
{
    BenchApplication();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCameraInfo::availableCameras());
        benchmark::DoNotOptimize(QAudioDeviceInfo::availableDevices(QAudio::AudioInput));
        benchmark::DoNotOptimize(QAudioDeviceInfo::availableDevices(QAudio::AudioOutput));
    }
}

void BM_EnumeratorStartup(benchmark::State& state)
{
    BenchApplication();
    for (auto _ : state) {
        OrvikVideo::LinuxAVDeviceEnum devices;
        benchmark::DoNotOptimize(devices.GetDefaultDevice(OrvikVideo::DeviceType::Audio));
    }
}
BENCHMARK(BM_EnumeratorStartup)->Unit(benchmark::kMillisecond);

void BM_EnumeratorStartup_Baseline(benchmark::State& state)
{
    QtListCalls(state);
}
BENCHMARK(BM_EnumeratorStartup_Baseline)->Unit(benchmark::kMillisecond);

void BM_EnumeratorStartupFourDevices(benchmark::State& state)
{
    BenchApplication();
    auto table = std::make_shared<ScriptedDeviceTable>();
    for (int camera = 0; camera < 2; ++camera) {
        table->mCameras.append({ QStringLiteral("/dev/video%1").arg(2 * camera), QStringLiteral("Lab Cam") });
        table->mAudioInputs.append({ QStringLiteral("alsa_input.usb-Lab_Cam_%1-02.analog-stereo").arg(camera),
            QStringLiteral("Lab Cam %1").arg(camera) });
    }
    for (auto _ : state) {
        OrvikVideo::LinuxAVDeviceEnum devices(
            std::make_unique<ScriptedQtDeviceLister>(table), OrvikVideo::CaptureInterfaceEnumerator());
        benchmark::DoNotOptimize(devices.GetDeviceList(OrvikVideo::DeviceType::Video, false));
    }
}
BENCHMARK(BM_EnumeratorStartupFourDevices)->Unit(benchmark::kMillisecond);

void BM_EnumeratorStartupFourDevices_Baseline(benchmark::State& state)
{
    QtListCalls(state);
}
BENCHMARK(BM_EnumeratorStartupFourDevices_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
