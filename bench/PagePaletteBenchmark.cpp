// The three palettes of a page (tool palette, display palette, control bar), built 20 times as when
// a 20-page experiment opens; no plain way builds the same widgets, so the time stands on its own.
// "page_ms" is the time of one page's three palettes; "layout_reads" how many layout files the display
// registry read in the whole run (once each); "forged_allocations" the allocations of refusing a display
// kind's drag data that claims 2^30 accepted types.
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchGuiApplication.h"

#include <QDataStream>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int BenchPages = 20;

long long ForgedKindAllocations()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QString() << QString() << QStringLiteral("VNDataTable") << QString() << 0.5 << 0.5 << true
           << true << true << false << true << qint32(4) << QString() << (qint32(1) << 30);
    DisplayPluginInfo info;
    const long long before = AllocationCount();
    if (info.FromBytes(bytes))
        return -1;
    return AllocationCount() - before;
}

void PagePalettes(benchmark::State& state)
{
    BenchGuiApplication();
    ZUndoStack::Initialize(true);
    DisplayPluginDatabase::Instance();
    qint64 nanoseconds = 0;
    qint64 pages = 0;
    for (auto _ : state) {
        for (int i = 0; i < BenchPages; ++i) {
            QElapsedTimer timer;
            timer.start();
            QFrame page;
            new PageToolPalette(&page);
            new PageDisplayPalette(&page);
            new PageControlBar(&page);
            nanoseconds += timer.nsecsElapsed();
            ++pages;
        }
    }
    state.counters["page_ms"] = pages ? nanoseconds / 1e6 / pages : 0.0;
    state.counters["layout_reads"] = DisplayPluginDatabase::GetLayoutFileReadCount();
    state.counters["forged_allocations"] = double(ForgedKindAllocations());
    ZUndoStack::DestroyInstance();
}
BENCHMARK(PagePalettes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
