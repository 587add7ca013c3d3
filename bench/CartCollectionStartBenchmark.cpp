// The experiment controller's change into collecting as the cart fan panels hear it: 30 pages each
// hold a panel in automatic mode for the same output, and only the current page's panel takes the
// output running; against one page. The time runs from the state change to the running claim.
#include "bench/BenchGuiApplication.h"
#include "tests/CrossPlatform/outputs/DeclaredOutput.h"

#include "CrossPlatform/outputs/KobriFanWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int PageCount = 30;
constexpr int Collecting = 1;
constexpr int Stopped = 0;

struct CartPages
{
    explicit CartPages(int pages)
    {
        if (!PageToolManager::Instance())
            PageToolManager::Create();
        ZUndoStack::Initialize(true);
        // Every page was current once; the last one stays so.
        for (int page = 0; page < pages; ++page) {
            if (!mPanels.empty())
                mPanels.back()->OnDeActivateToolWidget();
            mPanels.push_back(std::make_unique<KobriFanWidget>(nullptr, &mOutput));
            mPanels.back()->OnActivateToolWidget();
            mPanels.back()->SetOutputMode(OutputResourceToolWidget::AutoOffMode, 0, true);
        }
    }
    ~CartPages()
    {
        mPanels.clear();
        ZUndoStack::DestroyInstance();
        PageToolManager::Destroy();
    }
    CartPages(const CartPages&) = delete;
    CartPages& operator=(const CartPages&) = delete;

    void Change(int from, int to)
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        ExperimentControls::ZExperimentControlEventArgs args;
        args.OldState = from;
        args.NewState = to;
        control->StateChanged.Raise(*control, args);
    }
    int Claim()
    {
        int state = 0;
        PageToolManager::Instance()->GetOutputState(&mOutput, mPanels.back().get(), state);
        return state;
    }

    QApplication& mApplication = BenchGuiApplication();
    DeclaredOutput mOutput { 7 };
    std::vector<std::unique_ptr<KobriFanWidget>> mPanels;
};

void Run(benchmark::State& state, int pages)
{
    CartPages cart(pages);
    for (auto _ : state) {
        cart.Change(Stopped, Collecting);
        state.PauseTiming();
        if (cart.Claim() != OutputResourceToolWidget::RunningClaim)
            state.SkipWithError("the current page's panel does not run its output");
        cart.Change(Collecting, Stopped);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

void CartCollectionStart(benchmark::State& state)
{
    Run(state, PageCount);
}

void CartCollectionStart_Baseline(benchmark::State& state)
{
    Run(state, 1);
}

} // namespace

BENCHMARK(CartCollectionStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(CartCollectionStart_Baseline)->Unit(benchmark::kMicrosecond);
