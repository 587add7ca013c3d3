// Raising an event against calling the same handlers directly.
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times one raise of an event that has 0, 1 or 8 handlers, and as its baseline a loop calling the
// same method through plain pointers. Listeners and arguments are built before the timed loop, so
// only the dispatch is measured.
struct Sender
{
};

class Listener : public ZEventHandlerHost
{
public:
    // Kept out of line so that the baseline makes a real call per listener; inlined, its loop
    // could shrink to bare increments.
    __attribute__((noinline)) void OnChanged(Sender&, ZEventArgs&) { benchmark::DoNotOptimize(++mCount); }
    long mCount = 0;
};

std::vector<std::unique_ptr<Listener>> MakeListeners(long count)
{
    std::vector<std::unique_ptr<Listener>> listeners;
    for (long i = 0; i < count; ++i)
        listeners.push_back(std::make_unique<Listener>());
    return listeners;
}

void EventRaise(benchmark::State& state)
{
    auto listeners = MakeListeners(state.range(0));
    ZEvent<Sender&, ZEventArgs&> event;
    for (auto& listener : listeners)
        event.AddHandler(ZTwoArgDelegate(listener.get(), &Listener::OnChanged));
    Sender sender;
    ZEventArgs arguments;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&event);
        event.Raise(sender, arguments);
    }
}

void EventRaise_Baseline(benchmark::State& state)
{
    auto listeners = MakeListeners(state.range(0));
    std::vector<Listener*> direct;
    for (auto& listener : listeners)
        direct.push_back(listener.get());
    Sender sender;
    ZEventArgs arguments;
    for (auto _ : state) {
        benchmark::DoNotOptimize(direct.data());
        for (Listener* listener : direct)
            listener->OnChanged(sender, arguments);
    }
}

} // namespace

// With 0 listeners the raise shows its fixed cost alone, against a baseline loop that calls
// nothing.
BENCHMARK(EventRaise)->Arg(0)->Arg(1)->Arg(8);
BENCHMARK(EventRaise_Baseline)->Arg(0)->Arg(1)->Arg(8);
