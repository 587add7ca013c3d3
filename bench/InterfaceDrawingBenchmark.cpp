// One interface drawing laid out and painted, as the set-up panel does after every hardware change: an
// RQ940 with sixteen ports in use, its expansion panel shown, a four-port adapter with sensors on its
// sockets and an analog sensor behind an analog adapter; against drawing the same picture alone into
// the same image. The heap in use after 1000 layouts is reported against the heap after the first.
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

constexpr int MemoryLayouts = 1000;

struct DrawingBench
{
    DrawingBench()
    {
        BenchGuiApplication();
        SetResourceDir(QDir(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR)));
        ZDatasheetCatalog::Instance().Load();
        ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu"));
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        OrvikHardware::Create(true, HardwareBuses());
        OrvikHardware& hub = *OrvikHardware::Instance();
        mUniversal = new RQ940Interface(RQ940Interface::RQ940Type);
        hub.AppendInterface(mUniversal);
        const QVector<OrvikInterfaceChannel*> channels = mUniversal->GetOrvikChannels();
        // Sensor-bus ports: the four-port adapter, an analog sensor, two digital sensors; the analog
        // and digital inputs take the rest of the sixteen.
        mUniversal->AddSensorToChannel(channels.value(0), 266, false);
        mUniversal->AddSensorToChannel(channels.value(1), 3005, false);
        mUniversal->AddSensorToChannel(channels.value(2), 1001, false);
        mUniversal->AddSensorToChannel(channels.value(3), 1001, false);
        for (int i = 4; i < 16; ++i)
            mUniversal->AddSensorToChannel(channels.value(i), 3001, false);
        if (TolvaneDigitalInterface* adapters = hub.FindTolvaneDigitalInterface()) {
            adapters->AddSensorToChannel(adapters->GetOrvikChannels().value(0), 22128, false);
            adapters->AddSensorToChannel(adapters->GetOrvikChannels().value(3), 22133, false);
        }
        mUniversal->SetExpansionPortActive(true);
        mRecord = std::make_unique<SetupInterfaceInfo>();
        mRecord->mInterface = mUniversal;
        mRecord->mInterfaceType = RQ940Interface::RQ940Type;
        ZInterfaceChannelImage image;
        ZHWResourceInfo::Instance().GetInterfaceChannelImage(RQ940Interface::RQ940Type, image);
        mRecord->mImage = QImage(image.mImagePath);
        if (mRecord->mImage.isNull()) {
            mRecord->mImage = QImage(190, 104, QImage::Format_ARGB32);
            mRecord->mImage.fill(Qt::gray);
        }
        mDrawing = std::make_unique<InterfaceDrawingWidget>(mRecord.get());
        mDrawing->Relayout();
        mDrawing->ShowExpansionPort(mRecord.get());
        ExpansionPortManager::Instance().SetPanelVisible(mUniversal, true);
        mDrawing->resize(mDrawing->sizeHint());
        mTarget = QImage(mDrawing->size(), QImage::Format_ARGB32_Premultiplied);
    }

    RQ940Interface* mUniversal = nullptr;
    std::unique_ptr<SetupInterfaceInfo> mRecord;
    std::unique_ptr<InterfaceDrawingWidget> mDrawing;
    QImage mTarget;
};

DrawingBench& Bench()
{
    static DrawingBench bench;
    return bench;
}

long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks);
}

void InterfaceDrawing(benchmark::State& state)
{
    DrawingBench& bench = Bench();
    for (auto _ : state) {
        bench.mDrawing->Relayout();
        bench.mTarget.fill(Qt::transparent);
        bench.mDrawing->render(&bench.mTarget, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(bench.mTarget.constBits());
    }
    // After the timed loop: the heap that 1000 more layouts leave behind.
    bench.mDrawing->Relayout();
    const long long before = HeapInUse();
    for (int i = 0; i < MemoryLayouts; ++i)
        bench.mDrawing->Relayout();
    state.counters["heap_growth_bytes_per_1000_layouts"] = static_cast<double>(HeapInUse() - before);
}
BENCHMARK(InterfaceDrawing)->Unit(benchmark::kMicrosecond)->UseRealTime();

void InterfaceDrawing_Baseline(benchmark::State& state)
{
    DrawingBench& bench = Bench();
    const QImage& picture = bench.mRecord->mImage;
    for (auto _ : state) {
        bench.mTarget.fill(Qt::transparent);
        QPainter painter(&bench.mTarget);
        painter.drawImage(bench.mRecord->mImageOffset, picture);
        painter.end();
        benchmark::DoNotOptimize(bench.mTarget.constBits());
    }
}
BENCHMARK(InterfaceDrawing_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
