// The object controller of the property views over a 30-property demo object: building its view
// against reading the 30 properties with QMetaProperty::read; 1000 refresh requests in one loop turn,
// which make one refresh, against one pass of the 30 reads; and views of 1, 10 and 100 objects that
// share every item, against as many builds of a view of one object (a ratio of 1 is linear); and the
// panels' browser controller building its view of the demo object, against reading the 30 properties
// and making a plain widget for each in a form layout; and the property tool bar of the demo object,
// built against reading the 30 properties and making 30 plain tool buttons, and a burst of 1000 queued
// refresh requests through its controller, which make one refresh, against the same burst queued to a
// plain receiver and the 30 reads, and one refresh of its values and metadata.
#include "CrossPlatform/properties/ui/ZPropertyToolBar.h"
#include "CrossPlatform/properties/ui/controllers/ZToolBarObjectController.h"
#include "CrossPlatform/properties/ui/controllers/ZUpdatePropertiesEvent.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/properties/DemoObject.h"
#include "tests/support/properties/TestBrowserController.h"
#include "tests/support/properties/TestObjectController.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int RequestsPerTurn = 1000;

// The metadata's self-check of an undescribed property logs; the benchmark measures no log lines.
void QuietControllerMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

int ReadEveryProperty(const QObject& object)
{
    int valid = 0;
    const QMetaObject* meta = object.metaObject();
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index)
        valid += meta->property(index).read(&object).isValid() ? 1 : 0;
    return valid;
}

void PropertyControllerSetObjects(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietControllerMessages);
    DemoObject demo;
    TestObjectController controller;
    for (auto _ : state)
        controller.SetObject(&demo, true);
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertyControllerSetObjects)->Unit(benchmark::kMicrosecond);

void PropertyControllerSetObjects_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject demo;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEveryProperty(demo));
}
BENCHMARK(PropertyControllerSetObjects_Baseline)->Unit(benchmark::kMicrosecond);

// What the event loop hands out after a refresh (the views' layout and repaint requests, the editors
// they let go): left in the queue, they lengthen every later delivery's walk through it.
void HandOutPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A burst of requests per iteration through the controller; the queued ones wait in the loop first,
// and their handling posts the one refresh.
template <class Controller> void CoalescedUpdatesThrough(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietControllerMessages);
    DemoObject demo;
    Controller controller;
    controller.SetObject(&demo, true);
    int refreshes = 0;
    QObject::connect(&controller, &ZObjectController::SignalUpdateEditor, [&refreshes] { ++refreshes; });
    for (auto _ : state) {
        for (int request = 0; request < RequestsPerTurn; ++request)
            emit demo.UpdateProperties(false);
        QCoreApplication::sendPostedEvents(&controller, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(&controller, ZUpdatePropertiesEvent::RegisteredEventType);
        HandOutPostedEvents();
    }
    qInstallMessageHandler(previous);
    if (refreshes != int(state.iterations()))
        state.SkipWithError("a burst of requests made more than one refresh");
}

void PropertyControllerCoalescedUpdates(benchmark::State& state)
{
    CoalescedUpdatesThrough<TestObjectController>(state);
}
BENCHMARK(PropertyControllerCoalescedUpdates)->Unit(benchmark::kMicrosecond);

void PropertyControllerCoalescedUpdates_Baseline(benchmark::State& state)
{
    PropertyControllerSetObjects_Baseline(state);
}
BENCHMARK(PropertyControllerCoalescedUpdates_Baseline)->Unit(benchmark::kMicrosecond);

void PropertyControllerSharedObjects(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietControllerMessages);
    std::vector<std::unique_ptr<DemoObject>> objects;
    QList<ObjectEntry> entries;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(std::make_unique<DemoObject>());
        entries.append({ objects.back().get(), true });
    }
    TestObjectController controller;
    for (auto _ : state)
        controller.SetObjects(entries);
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertyControllerSharedObjects)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Linear growth: one view of one object built as many times as there are objects.
void PropertyControllerSharedObjects_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietControllerMessages);
    DemoObject demo;
    TestObjectController controller;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            controller.SetObject(&demo, true);
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertyControllerSharedObjects_Baseline)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void PropertyBrowserControllerSetObjects(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietControllerMessages);
    DemoObject demo;
    TestBrowserController controller;
    const QList<ObjectEntry> entries = { { &demo, true } };
    for (auto _ : state)
        controller.SetObjects(entries);
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertyBrowserControllerSetObjects)->Unit(benchmark::kMicrosecond);

void PropertyBrowserControllerSetObjects_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject demo;
    const QMetaObject* meta = demo.metaObject();
    for (auto _ : state) {
        QWidget form;
        auto* layout = new QFormLayout(&form);
        for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            auto* edit = new QLineEdit(property.read(&demo).toString());
            layout->addRow(QString::fromLatin1(property.name()), edit);
        }
    }
}
BENCHMARK(PropertyBrowserControllerSetObjects_Baseline)->Unit(benchmark::kMicrosecond);

void PropertyToolBarSetObjects(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietControllerMessages);
    DemoObject demo;
    ZPropertyToolBar bar(QPoint(), false, nullptr);
    const QList<ObjectEntry> entries = { { &demo, true } };
    // The editors a rebuild lets go are deleted when the loop runs again: left in the queue, every
    // round's posts walked a longer queue, and the line grew with its round count.
    for (auto _ : state) {
        bar.SetObjects(entries);
        HandOutPostedEvents();
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertyToolBarSetObjects)->Unit(benchmark::kMicrosecond);

void PropertyToolBarSetObjects_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject demo;
    const QMetaObject* meta = demo.metaObject();
    for (auto _ : state) {
        QToolBar toolBar;
        for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            auto* button = new QToolButton;
            button->setText(property.read(&demo).toString());
            toolBar.addWidget(button);
        }
    }
}
BENCHMARK(PropertyToolBarSetObjects_Baseline)->Unit(benchmark::kMicrosecond);

void PropertyToolBarCoalescedUpdates(benchmark::State& state)
{
    CoalescedUpdatesThrough<ZToolBarObjectController>(state);
}
BENCHMARK(PropertyToolBarCoalescedUpdates)->Unit(benchmark::kMicrosecond);

// The refresh an object asks for when its metadata may have changed, most of it the same as before.
void PropertyToolBarMetaDataRefresh(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietControllerMessages);
    DemoObject demo;
    ZToolBarObjectController controller;
    controller.SetObject(&demo, true);
    for (auto _ : state) {
        emit demo.UpdateProperties(true);
        QCoreApplication::sendPostedEvents(&controller, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(&controller, ZUpdatePropertiesEvent::RegisteredEventType);
        HandOutPostedEvents();
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertyToolBarMetaDataRefresh)->Unit(benchmark::kMicrosecond);

void PropertyToolBarMetaDataRefresh_Baseline(benchmark::State& state)
{
    PropertyControllerSetObjects_Baseline(state);
}
BENCHMARK(PropertyToolBarMetaDataRefresh_Baseline)->Unit(benchmark::kMicrosecond);

// The tool bar takes its requests queued: the same burst queued to a plain receiver, handed out the
// same way, and one pass of the 30 reads.
void PropertyToolBarCoalescedUpdates_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    DemoObject demo;
    QObject receiver;
    int requests = 0;
    QObject::connect(
        &demo, &DemoObject::UpdateProperties, &receiver, [&requests](bool) { ++requests; },
        Qt::QueuedConnection);
    for (auto _ : state) {
        for (int request = 0; request < RequestsPerTurn; ++request)
            emit demo.UpdateProperties(false);
        QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
        benchmark::DoNotOptimize(ReadEveryProperty(demo));
        HandOutPostedEvents();
    }
    if (requests != RequestsPerTurn * int(state.iterations()))
        state.SkipWithError("a queued request was not handed out");
}
BENCHMARK(PropertyToolBarCoalescedUpdates_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
