// Opening a handheld file (".hvx") through the program's document: the import into a staged
// experiment and its load into the repository, for 10^5 and 10^6 points of one temperature run, as
// pairs and as float blocks. "HvxOpen" is measured against opening the same experiment saved as ".vlm"
// (aim: at most twice), and "HvxOpenScaling" (10^6 points) against "HvxOpen" of 10^5 points (aim: at
// most twelve times). "HvxOpenHostile" is the refusal of a file under 1 KB whose every count is
// 2^31 - 1 against opening a good file of about its size (aim: under a second, a check of the
// reference). The document has no main window, so nothing is painted.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/import/HandheldFixture.h"

#include "CrossPlatform/app/DocumentServices.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "calculator/manager/ZCalcManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <map>
#include <memory>

namespace {

enum Layout { Pairs = 0, Blocks = 1 };
constexpr int BlockFloats = 262144;
// Points of a good file about as large as the hostile one.
constexpr int SmallPoints = 20;

struct Program
{
    Program()
    {
        BenchApplication();
        ZDatasheetCatalog::Instance().Load();
        ZHWResourceInfo::Instance().BuildStringMaps();
        ZDataRepository::CreateInstance();
        ZCalcManager::CreateInstance();
        DocumentServices services = DefaultDocumentServices();
        services.mAVDeviceEnumerator = nullptr;
        services.mHardware = nullptr;
        services.mExperimentControl = nullptr;
        services.mPageToolManager = nullptr;
        services.mNotifyExperimentLoaded = nullptr;
        services.mUsbEventReceiver = nullptr;
        services.mAskNewerVersion = [](QWidget*, const QString&, const QString&) { return false; };
        services.mShowWarning = [](QWidget*, const QString&, const QString&) {};
        const QString staging = TemporaryStaging().filePath(QStringLiteral("staging"));
        QDir().mkpath(staging);
        mDocument = std::make_unique<VelmarinDocument>(services, staging);
    }

    // One temperature run of that many points, written once per size and layout.
    const QString& HandheldFile(int points, int layout)
    {
        QString& path = mHandheld[{ points, layout }];
        if (!path.isEmpty())
            return path;
        HandheldFixture file;
        file.mSensors.push_back({ 1, 1001, 0, 0.5 });
        HandheldFixture::Recorded temperature;
        temperature.mIdentifier = HandheldFixture::Identifier(1, 1);
        temperature.mSourceId = 11;
        temperature.mName = QStringLiteral("T");
        HandheldFixture::DataList list;
        list.mName = QStringLiteral("Run 1");
        list.mPoints = points;
        if (layout == Pairs) {
            list.mPairs.reserve(size_t(points) * 2);
            for (int i = 0; i < points; ++i) {
                list.mPairs.push_back(0.01 * i);
                list.mPairs.push_back(20.0 + 0.001 * (i % 1000));
            }
        } else {
            list.mBlockSize = BlockFloats;
            std::vector<float> block;
            for (int i = 0; i < points; ++i) {
                block.push_back(float(0.01 * i));
                block.push_back(float(20.0 + 0.001 * (i % 1000)));
                if (int(block.size()) == BlockFloats) {
                    list.mBlocks.push_back(std::move(block));
                    block.clear();
                }
            }
            if (!block.empty())
                list.mBlocks.push_back(std::move(block));
        }
        temperature.mLists.push_back(std::move(list));
        file.mRecorded.push_back(std::move(temperature));
        file.mRuns.push_back({ 1, QStringLiteral("01022026093000000"), QStringLiteral("01022026103000000") });
        path = TemporaryStaging().filePath(QStringLiteral("run_%1_%2.hvx").arg(points).arg(layout));
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(file.Bytes());
        return path;
    }

    const QString& HostileFile()
    {
        if (mHostile.isEmpty()) {
            mHostile = TemporaryStaging().filePath(QStringLiteral("hostile.hvx"));
            QFile out(mHostile);
            if (out.open(QIODevice::WriteOnly))
                out.write(HandheldFixture::HostileCounts().Bytes());
        }
        return mHostile;
    }

    // The same experiment opened once from the handheld file and saved in the program's format.
    const QString& NativeFile(int points, int layout)
    {
        QString& path = mNative[{ points, layout }];
        if (!path.isEmpty())
            return path;
        const QString source = HandheldFile(points, layout);
        const QString saved
            = TemporaryStaging().filePath(QStringLiteral("run_%1_%2.vlm").arg(points).arg(layout));
        if (Open(source)) {
            mDocument->SetFilePath(saved);
            if (mDocument->Save())
                path = saved;
        }
        return path;
    }

    bool Open(const QString& path)
    {
        try {
            return mDocument->Load(path, false, 0);
        } catch (...) {
            return false;
        }
    }

    std::unique_ptr<VelmarinDocument> mDocument;
    std::map<std::pair<int, int>, QString> mHandheld;
    std::map<std::pair<int, int>, QString> mNative;
    QString mHostile;
};

Program& TheProgram()
{
    static Program program;
    return program;
}

void TimeOpens(benchmark::State& state, const QString& path)
{
    if (path.isEmpty()) {
        state.SkipWithError("no file to open");
        return;
    }
    for (auto _ : state) {
        if (!TheProgram().Open(path)) {
            state.SkipWithError("the open failed");
            break;
        }
    }
}

// Both the refusal and its baseline start from the small experiment open, after a refusal and an open
// untimed. They run first in the program, so that a measurement of these lines alone finds the process
// as the whole run does: an open costs more after many others.
void StartFromSmallExperiment()
{
    TheProgram().Open(TheProgram().HostileFile());
    TheProgram().Open(TheProgram().HandheldFile(SmallPoints, Pairs));
}

// The reader refuses the hostile file as damaged: its counts cannot fit its bytes. The refusal is
// timed; a file that opened would have read what its bytes do not hold.
void HvxOpenHostile(benchmark::State& state)
{
    const QString& path = TheProgram().HostileFile();
    if (path.isEmpty()) {
        state.SkipWithError("no file to open");
        return;
    }
    StartFromSmallExperiment();
    for (auto _ : state) {
        if (TheProgram().Open(path)) {
            state.SkipWithError("the hostile file opened");
            break;
        }
    }
}
BENCHMARK(HvxOpenHostile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// A good file of a few points, about the hostile file's size, opened whole.
void HvxOpenHostile_Baseline(benchmark::State& state)
{
    StartFromSmallExperiment();
    TimeOpens(state, TheProgram().HandheldFile(SmallPoints, Pairs));
}
BENCHMARK(HvxOpenHostile_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void HvxOpen(benchmark::State& state)
{
    TimeOpens(state, TheProgram().HandheldFile(int(state.range(0)), int(state.range(1))));
}
BENCHMARK(HvxOpen)
    ->ArgsProduct({ { 100000, 1000000 }, { Pairs, Blocks } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void HvxOpen_Baseline(benchmark::State& state)
{
    TimeOpens(state, TheProgram().NativeFile(int(state.range(0)), int(state.range(1))));
}
BENCHMARK(HvxOpen_Baseline)
    ->ArgsProduct({ { 100000, 1000000 }, { Pairs, Blocks } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void HvxOpenScaling(benchmark::State& state)
{
    TimeOpens(state, TheProgram().HandheldFile(1000000, int(state.range(0))));
}
BENCHMARK(HvxOpenScaling)->Arg(Pairs)->Arg(Blocks)->Unit(benchmark::kMillisecond)->UseRealTime();

void HvxOpenScaling_Baseline(benchmark::State& state)
{
    TimeOpens(state, TheProgram().HandheldFile(100000, int(state.range(0))));
}
BENCHMARK(HvxOpenScaling_Baseline)->Arg(Pairs)->Arg(Blocks)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
