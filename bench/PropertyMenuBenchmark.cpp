// The property context menu over the 30-property demo object: a right-click's menu made and filled,
// against a plain menu given 30 prepared actions; and the 500 property announcements of ten seconds of
// a recording at 50 per second, with a menu that still holds the object (a closed display menu that
// was not emptied) against a plain closed menu that only marks itself stale, and with one that was
// emptied when it closed (its own time).
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/properties/DemoObject.h"

#include <QAction>
#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

constexpr int AnnouncementsPerRecording = 50 * 10;

// The metadata's self-check of an undescribed property logs; the benchmark measures no log lines.
void QuietMenuMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

void PropertyMenuRightClick(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject::RegisterValueTypes();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietMenuMessages);
    DemoObject demo;
    for (auto _ : state) {
        ZPropertyContextMenu menu;
        menu.SetObjects({ { &demo, true } });
        benchmark::DoNotOptimize(menu.actions().size());
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertyMenuRightClick)->Unit(benchmark::kMicrosecond);

void PropertyMenuRightClick_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QList<QAction*> prepared;
    for (int i = 0; i < DemoObject::PropertyCount; ++i)
        prepared << new QAction(QStringLiteral("Entry %1").arg(i));
    for (auto _ : state) {
        QMenu menu;
        menu.addActions(prepared);
        benchmark::DoNotOptimize(menu.actions().size());
    }
    qDeleteAll(prepared);
}
BENCHMARK(PropertyMenuRightClick_Baseline)->Unit(benchmark::kMicrosecond);

// Ten seconds of announcements to a menu filled with the object, emptied afterwards when asked.
void AnnounceRecording(benchmark::State& state, bool emptied)
{
    BenchGuiApplication();
    DemoObject::RegisterValueTypes();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietMenuMessages);
    DemoObject demo;
    ZPropertyContextMenu menu;
    menu.SetObjects({ { &demo, true } });
    if (emptied)
        menu.ClearObjects();
    for (auto _ : state) {
        for (int i = 0; i < AnnouncementsPerRecording; ++i)
            emit demo.UpdateProperties(false);
    }
    qInstallMessageHandler(previous);
}

void PropertyMenuHeldDuringRecording(benchmark::State& state)
{
    AnnounceRecording(state, false);
}
BENCHMARK(PropertyMenuHeldDuringRecording)->Unit(benchmark::kMicrosecond);

// Nobody sees a closed menu: the same announcements to a plain closed menu of 30 actions that only
// marks itself stale, to be refilled when it is shown.
void PropertyMenuHeldDuringRecording_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject demo;
    QMenu menu;
    for (int i = 0; i < DemoObject::PropertyCount; ++i)
        menu.addAction(QStringLiteral("Entry %1").arg(i));
    bool stale = false;
    QObject::connect(&demo, &DemoObject::UpdateProperties, &menu, [&](bool) {
        if (!menu.isVisible())
            stale = true;
    });
    for (auto _ : state) {
        for (int i = 0; i < AnnouncementsPerRecording; ++i)
            emit demo.UpdateProperties(false);
    }
    benchmark::DoNotOptimize(stale);
}
BENCHMARK(PropertyMenuHeldDuringRecording_Baseline)->Unit(benchmark::kMicrosecond);

// The display menu as the main window leaves it once it closed: the announcements reach no entry.
void PropertyMenuEmptiedDuringRecording(benchmark::State& state)
{
    AnnounceRecording(state, true);
}
BENCHMARK(PropertyMenuEmptiedDuringRecording)->Unit(benchmark::kMicrosecond);

} // namespace
