// A fitted line y = 2x + 1 drawn across a plot area 1000 pixels wide by the curve-fit renderer, from a
// restart to a complete curve: once as the built-in linear fit, once as the user-defined formula
// "a*x+b" evaluated by the calculator. The baseline paints the data renderer's run of 5000 points of
// the same line on the same plot area. The counter "paints" holds the paints a complete curve took.
#include "bench/PlotAreaBench.h"
#include "tests/support/renderers/FixedCurveFitBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/UserCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "calculator/expressions/IUserCurveFitExpressionAccess.h"
#include "calculator/manager/ZCalcManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kDataPoints = 5000;

// A finished fit of the calculator's formula "a*x+b" with a = 2 and b = 1, as a user fit restored from
// a file has.
class UserLineBundle : public ZDataBundleCurveFit
{
public:
    UserLineBundle()
        : ZDataBundleCurveFit(nullptr)
        , mFunction(CreateUserCurveFitFunction())
    {
        if (auto* access
            = ZCalcManager::Instance()->ToUserCurveFitExpressionAccess(mFunction->GetExpression())) {
            access->SetExpression(QStringLiteral("a*x+b"));
            access->SetIndependentVariable(QStringLiteral("x"));
        }
        SetFitFunction(mFunction.get());
        // The formula's symbols in their order: a, x (its own record), b.
        QVector<ZCurveFitParameter> values(3);
        values[0].mValue = 2.0;
        values[2].mValue = 1.0;
        SetParametersAndStatus(values, 0);
    }
    ~UserLineBundle() override { SetFitFunction(nullptr); }

private:
    std::unique_ptr<UserCurveFitFunction> mFunction;
};

struct FittedCurveBench : public PlotAreaBench
{
    FittedCurveBench()
        : mImage(1000, 600, QImage::Format_ARGB32_Premultiplied)
    {
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        mRepository->SetCalculationServices(ZCalcManager::Instance()->GetCalculationServices());
        mPlotArea->GetIndependentAxis()->SetRange(0, kDataPoints);
        mAxis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        mAxis->SetRange(0, 2 * kDataPoints + 1);
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, Record(kDataPoints, [](int index) { return double(index); }));
        bundle->SetInput(1, Record(kDataPoints, [](int index) { return 2.0 * index + 1; }));
        mData = new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), mAxis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
        mData->GetBasicProperties().mAntialiasedDrawing = false;
        // The bundle aligns its inputs on its own tick.
        const QDeadlineTimer deadline(10000);
        while (bundle->GetNumberOfRows() < kDataPoints && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        mBuiltIn = std::make_unique<FixedCurveFitBundle>(
            ZData::IDataCurveFitFunction::Polynomial, QVector<double> { 1, 2 }, 2);
        mUser = std::make_unique<UserLineBundle>();
    }
    ~FittedCurveBench()
    {
        mUser.reset();
        ZCalcManager::DestroyInstance();
    }
    // A curve renderer of the fit over the plot area's data area; the caller deletes it.
    ZCurveFitRenderer* CurveOf(ZDataBundleCurveFit* bundle, int fitType)
    {
        auto* renderer
            = new ZCurveFitRenderer(mPlotArea->GetDataArea(), &mItem, bundle, nullptr, nullptr, mAxis);
        renderer->SetCurveFitType(fitType);
        renderer->setGeometry(mPlotArea->GetDataArea()->rect());
        renderer->mAntialiasedDrawing = false;
        renderer->SetIndependentAxis(mPlotArea->GetIndependentAxis());
        return renderer;
    }

    QImage mImage;
    ZLinearAxis* mAxis = nullptr;
    ZTwoDimensionDataRender* mData = nullptr;
    ZCurveFitDisplayItem mItem { 0 };
    std::unique_ptr<FixedCurveFitBundle> mBuiltIn;
    std::unique_ptr<UserLineBundle> mUser;
};

FittedCurveBench& Bench()
{
    static FittedCurveBench bench;
    return bench;
}

void DrawCurve(benchmark::State& state, ZDataBundleCurveFit* bundle, int fitType)
{
    FittedCurveBench& bench = Bench();
    std::unique_ptr<ZCurveFitRenderer> renderer(bench.CurveOf(bundle, fitType));
    int paints = 0;
    for (auto _ : state) {
        bench.mImage.fill(Qt::white);
        renderer->RestartRefresh();
        paints = 0;
        QPainter painter(&bench.mImage);
        while (renderer->IsRefreshing() && paints < 1000) {
            renderer->paint(&painter, nullptr, nullptr);
            ++paints;
        }
        benchmark::DoNotOptimize(bench.mImage.bits());
    }
    state.counters["paints"] = paints;
    state.counters["segments"] = renderer->GetSegments().size();
}

// The data renderer's 5000 points, drawn afresh (as columns of their pixels' extremes, as dense runs are).
void DrawData(benchmark::State& state)
{
    FittedCurveBench& bench = Bench();
    int paints = 0;
    for (auto _ : state) {
        bench.mImage.fill(Qt::white);
        bench.mData->ResetDrawing();
        QPainter painter(&bench.mImage);
        paints = 0;
        do {
            bench.mData->paint(&painter, nullptr, nullptr);
            ++paints;
        } while (bench.mData->IsRedrawTimerRunning() && paints < 1000);
        benchmark::DoNotOptimize(bench.mImage.bits());
    }
    state.counters["paints"] = paints;
    state.counters["columns"] = bench.mData->IsDrawingColumns() ? 1 : 0;
}

void FittedCurveBuiltIn(benchmark::State& state)
{
    DrawCurve(state, Bench().mBuiltIn.get(), CurveFitTypes::Linear);
}
void FittedCurveUser(benchmark::State& state)
{
    DrawCurve(state, Bench().mUser.get(), CurveFitTypes::UserDefined);
}
void FittedCurveBuiltIn_Baseline(benchmark::State& state)
{
    DrawData(state);
}
void FittedCurveUser_Baseline(benchmark::State& state)
{
    DrawData(state);
}

} // namespace

BENCHMARK(FittedCurveBuiltIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(FittedCurveBuiltIn_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(FittedCurveUser)->Unit(benchmark::kMicrosecond);
BENCHMARK(FittedCurveUser_Baseline)->Unit(benchmark::kMicrosecond);
