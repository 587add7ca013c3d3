// The signal generator tools of 20 pages, each with the panels of two connected generator outputs (the
// catalog's signal generator and function generator), built as opening an experiment builds them. The
// baseline builds, per panel, the same count of unit editor rows and combos in a plain grid, with no
// tool logic. Counter: milliseconds per panel.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {
// Times building whole tools against building bare frames that hold equally many labelled combos
// and editors. One lazily made fixture owns the outputs and counts each panel's editors and combos
// once; the first benchmark hands those outputs to its tools, and the second reads the counts to
// size its grids. Both sum their own clock around the building alone, clear the widgets while the
// library's timer is paused, and turn the sum into one counter at the end.
constexpr int OpenPages = 20;
constexpr int OpenPanelsPerPage = 2;

// The three vectors run in parallel: entry i of the counts belongs to output i. The outputs stay
// alive here across iterations, because the tools are given plain pointers to them.
struct OpenWorld
{
    OpenWorld()
    {
        // Comes first because Qt widgets, such as the panels below, need an application object
        // before they are constructed.
        BenchGuiApplication();
        SetResourceDir(QDir(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR)));
        // Drops Qt's messages for the whole process, so that printing them does not add to the
        // measured time.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        ZDatasheetCatalog::Instance().Load();
        ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu"));
        mOutputs.push_back(std::make_unique<OrvikOutput>(1));
        mOutputs.push_back(std::make_unique<OrvikOutput>(9));
        for (const auto& output : mOutputs) {
            // A throwaway panel, gone at the end of each pass; just its counts are kept.
            // findChildren searches nested children too.
            SignalGeneratorWidget panel(nullptr, output.get());
            mEditors.push_back(panel.findChildren<ZNumberPlaceEditor*>().size());
            mCombos.push_back(panel.findChildren<QComboBox*>().size());
        }
    }

    std::vector<std::unique_ptr<OrvikOutput>> mOutputs;
    std::vector<int> mEditors;
    std::vector<int> mCombos;
};

OpenWorld& TheOpenWorld()
{
    // Built on the first call, which both benchmarks make before their timed loop, so loading the
    // catalog is not measured.
    static OpenWorld world;
    return world;
}

void CountPanels(benchmark::State& state, double seconds)
{
    // With 5 iterations this is 5 * 20 * 2 = 200 panels, so 3 seconds give 15 ms each.
    // OpenPanelsPerPage has to match the number of outputs, since the building loops run over the
    // vectors and not over this constant.
    const double panels = double(state.iterations()) * OpenPages * OpenPanelsPerPage;
    state.counters["ms_per_panel"] = panels > 0 ? seconds * 1000.0 / panels : 0.0;
}

void SignalGeneratorToolsOpen(benchmark::State& state)
{
    OpenWorld& world = TheOpenWorld();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<SignalGeneratorTool>> tools;
        for (int page = 0; page < OpenPages; ++page) {
            auto tool = std::make_unique<SignalGeneratorTool>();
            for (const auto& output : world.mOutputs)
                tool->AddOutput(output.get());
            tools.push_back(std::move(tool));
            // The event loop runs between the pages of an experiment that opens.
            QCoreApplication::sendPostedEvents();
        }
        // Read before the teardown, so the sum covers construction and the posted events sent
        // after each page.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        tools.clear();
        // Sends what the teardown posted while still paused, keeping it out of the next iteration.
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    CountPanels(state, seconds);
}

void SignalGeneratorToolsOpen_Baseline(benchmark::State& state)
{
    OpenWorld& world = TheOpenWorld();
    const QStringList units { QStringLiteral("Hz"), QStringLiteral("kHz") };
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<QFrame>> frames;
        for (int page = 0; page < OpenPages; ++page) {
            for (size_t panel = 0; panel < world.mEditors.size(); ++panel) {
                auto frame = std::make_unique<QFrame>();
                auto* grid = new QGridLayout(frame.get());
                // Shared by both loops, so editors continue below the combos: 3 combos take rows 0
                // to 2 and the first editor row 3.
                int row = 0;
                for (int combo = 0; combo < world.mCombos[panel]; ++combo, ++row) {
                    grid->addWidget(new QLabel(QStringLiteral("Row"), frame.get()), row, 0);
                    auto* box = new QComboBox(frame.get());
                    box->addItem(QStringLiteral("Item"), 1);
                    grid->addWidget(box, row, 1);
                }
                for (int editor = 0; editor < world.mEditors[panel]; ++editor, ++row) {
                    grid->addWidget(new QLabel(QStringLiteral("Row"), frame.get()), row, 0);
                    auto* field = new ZNumberPlaceUnitEditor(
                        frame.get(), units, 1000.0, QIcon(), QIcon(), true, false);
                    field->SetPlaces(-3, 5, 0, true);
                    // The limits are 10^-3 and 10^5, the same exponents as given to SetPlaces.
                    field->SetRangeAndValue(0.001, 100000.0, 100.0);
                    grid->addWidget(field, row, 1);
                }
                frames.push_back(std::move(frame));
            }
            // Matches the call in the tools' loop, so both timings include event delivery once per
            // page.
            QCoreApplication::sendPostedEvents();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        // Deleting a frame also deletes its grid, labels, combos and editors, which are its
        // children.
        frames.clear();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    CountPanels(state, seconds);
}

} // namespace

// The reported time is per iteration, thus for 40 panels, unlike the counter.
BENCHMARK(SignalGeneratorToolsOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(SignalGeneratorToolsOpen_Baseline)->Unit(benchmark::kMillisecond);
