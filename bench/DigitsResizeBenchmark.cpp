// A digits display resized through 200 sizes: each step refits the value and the units and balances the
// split between them to one pixel size. The baseline fits the value's font alone once per step at the
// same sizes. The counter gives the balancing passes of the last step, bounded by 30.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataDigitsDisplay.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QGraphicsLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int DigitsResizeSteps = 200;

class BenchDigits : public ZDataDigitsDisplay
{
public:
    using ZDataDigitsDisplay::Init;

protected:
    ZDataSelectorGraphicsItem* CreateDataSelector() override
    {
        return new ZDataSelectorGraphicsItem(this, 4);
    }
};

struct DigitsWorld
{
    DigitsWorld()
    {
        BenchGuiApplication();
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        ZDataRepository::CreateInstance();
    }
    std::unique_ptr<TestClock> mClock;
};

DigitsWorld& TheDigitsWorld()
{
    static DigitsWorld world;
    return world;
}

QSizeF StepSize(int step)
{
    const int phase = step % DigitsResizeSteps;
    return QSizeF(200 + 3 * phase, 80 + phase / 2);
}

QFont DigitsFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

void DigitsResize(benchmark::State& state)
{
    TheDigitsWorld();
    BenchDigits digits;
    digits.setFont(DigitsFont());
    digits.Init();
    digits.GetValueLabel()->SetText(QStringLiteral("-12345.678"));
    digits.GetUnitsLabel()->SetText(QStringLiteral("m/s²"));
    int step = 0;
    for (auto _ : state) {
        digits.resize(StepSize(step++));
        // A layout pass runs outside a scene only when asked.
        digits.layout()->activate();
        digits.LayoutValueAndUnits();
    }
    state.counters["passes"] = digits.GetLastBalancingPasses();
    state.counters["value_px"] = digits.GetValueLabel()->font().pixelSize();
}

void DigitsResize_Baseline(benchmark::State& state)
{
    TheDigitsWorld();
    ZTextElement value;
    value.SetFont(DigitsFont());
    value.SetText(QStringLiteral("-12345.678"));
    value.SetDisplayFlag(true);
    int step = 0;
    for (auto _ : state) {
        const QSizeF size = StepSize(step++);
        value.resize(size.width() * 0.7, size.height() - 30);
        value.RefitText();
    }
    state.counters["value_px"] = value.font().pixelSize();
}

BENCHMARK(DigitsResize)->Unit(benchmark::kMillisecond);
BENCHMARK(DigitsResize_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
