// A lesson recorded with a live calculation on its page: a sensor sampling a 440 Hz tone at 11,025 Hz,
// "Power = [Sensor 1]^2" accepted in the calculator before the run, and a page of four displays made
// from their class names as the palette makes them (a graph of the sensor, a graph of Power, the digits
// of Power, a table of the sensor and Power, its time column replaced as the lesson's is), each measurement
// chosen in its display's menu; then 10^6 or 10^7 rows recorded on the test clock in 50 ms polls with the
// window shown, its events handed out after each poll, and a Stop that cuts the samples past its moment.
// Counters: the main thread's and the whole program's processor time per second of recording over the
// run's first and last 10^6 rows and their ratios, the share of one processor at the end, the bytes a
// recorded row holds (the process's own pages and its value files as written), the longest main-thread
// step of the recording and its Stop, and the statistics passes' failed reads (their log lines). The
// run's first and last 10^6 rows are measured by what the recording makes the program do: at their ends
// the workers are let finish what the rows gave them.
#include "bench/BenchGuiApplication.h"
#include "bench/SimulatedLiveSensors.h"
#include "bench/ThreadMilliseconds.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr double LessonRate = 11025.0;
constexpr int LessonPollMs = 50;
constexpr int64_t MeasuredRows = 1000000;
// The samples recorded past the Stop's moment: those of a poll and a half.
constexpr int64_t StopCutRows = 800;
// The calculation as a teacher types it, over the sensor's name.
const char* const LessonFormula = "Power = [Sensor 1]^2";

double ProcessMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The memory the recording holds: the process's own pages and the value files its data sets map, as
// far as they are written (the kernel may let mapped pages go, which the resident pages would not show).
double HeldBytes()
{
    double held = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kilobytes = 0;
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "RssAnon: %ld kB", &kilobytes) == 1)
                held += double(kilobytes) * 1024.0;
        }
        std::fclose(status);
    }
    const QDir data = GetContentFolder(ContentData);
    for (const QString& name : data.entryList(QDir::Files)) {
        struct stat file
        {
        };
        if (::stat(QFile::encodeName(data.absoluteFilePath(name)).constData(), &file) == 0)
            held += double(file.st_blocks) * 512.0;
    }
    return held;
}

// Counts the statistics passes' failed reads among the log lines, and passes the rest on.
std::atomic<int> gFailedReads { 0 };
QtMessageHandler gPreviousHandler = nullptr;

void CountFailedReads(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("ZDataStatsCalculation::CalculatePass"))
        && message.contains(QLatin1String("failed")))
        ++gFailedReads;
    if (type != QtDebugMsg && gPreviousHandler)
        gPreviousHandler(type, context, message);
}

void SetCollectionState(int from, int to, int run)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::ZExperimentControlEventArgs args(
        ZNumberedObjectID(run, QStringLiteral("Run")), from, to, 1, 1, false);
    control->StateChanged.Raise(*control, args);
}

// The window with the lesson's page, and the clock and sensor it records from.
class LessonRig
{
public:
    LessonRig()
    {
        BenchGuiApplication();
        // The main thread's queue brings the workers' results home, as the program's does.
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        RegisterDisplays();
        ZUndoStack::Initialize(true);
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        mSensors = std::make_unique<SimulatedLiveSensors>(*mRepository, 1, 1.0 / LessonRate);
        // The calculation typed before any run, accepted as the calculator's Enter accepts it.
        mCalculator = std::make_unique<CalculatorWidget>();
        mCalculator->AppendEmptyExpression();
        mCalculator->OnAcceptExpression(0, QString::fromLatin1(LessonFormula));
        QFile::remove(MainWindow::InstanceLockPath());
        mWindow = std::make_unique<MainWindow>();
        mWindow->NewWorkspace(1);
        mWindow->resize(1400, 900);
        mWindow->show();
        QCoreApplication::processEvents();
        WorkbookPageContentScene* scene = mWindow->GetWorkbook()->GetPage(0)->GetPageContent()->EnsureScene();
        const QString sensor = SourceId(QStringLiteral("Sensor 1"));
        const QString power = SourceId(QStringLiteral("Power"));
        mSensorGraph = Graph(scene->AddDisplay(DisplayClassNames::LineGraphClass), sensor);
        mPowerGraph = Graph(scene->AddDisplay(DisplayClassNames::LineGraphClass), power);
        WorkbookItem* digits = scene->AddDisplay(DisplayClassNames::DataDigitsClass);
        mDigits = digits ? qobject_cast<VNDataDigits*>(digits->GetContentWidget()) : nullptr;
        if (mDigits)
            mDigits->SetDataSource(power);
        WorkbookItem* table = scene->AddDisplay(DisplayClassNames::DataTableClass);
        mTable = table ? qobject_cast<VNDataTable*>(table->GetContentWidget()) : nullptr;
        if (mTable) {
            // The lesson's two columns, the sound and its square, in place of the new table's time
            // and sensor: the table interleaves them by time against its own time input.
            ZDataHeaderTable* header = mTable->GetHeaderTable();
            Choose(header->GetMeasurementSelector(0), "SlotChangeMeasurement", sensor);
            Choose(header->GetMeasurementSelector(1), "SlotChangeMeasurement", power);
        }
        QCoreApplication::processEvents();
    }
    ~LessonRig()
    {
        mWindow.reset();
        mCalculator.reset();
    }
    LessonRig(const LessonRig&) = delete;
    LessonRig& operator=(const LessonRig&) = delete;

    bool IsMade() const
    {
        return mSensorGraph && mPowerGraph && mDigits && mTable && Calculation() && TableShowsTheLesson();
    }
    // The table's columns are the sensor and Power, and no other.
    bool TableShowsTheLesson() const
    {
        ZData::IDataBundlenD* bundle = mTable->GetDataBundle();
        if (!bundle || bundle->GetNumberOfInputs() != 2)
            return false;
        const ZData::IDataSource* sound = bundle->GetInputDataSource(0);
        const ZData::IDataSource* power = bundle->GetInputDataSource(1);
        return sound && power && sound->GetLongName() == QLatin1String("Sensor 1")
            && power->GetLongName() == QLatin1String("Power");
    }
    ZDataMeasurement* Calculation() const
    {
        return dynamic_cast<ZDataMeasurement*>(
            mRepository->GetDataSource(QUuid(SourceId(QStringLiteral("Power")))));
    }
    QString SourceId(const QString& name) const
    {
        QList<ZData::IDataSource*> sources;
        mRepository->ListDataSources(sources);
        for (ZData::IDataSource* source : sources) {
            if (source->GetLongName() == name)
                return source->GetEUID().toString();
        }
        return QString();
    }

    WinThreadWithMessageQueue mMainQueue;
    std::unique_ptr<TestClock> mClock;
    ZDataRepository* mRepository = nullptr;
    std::unique_ptr<SimulatedLiveSensors> mSensors;
    std::unique_ptr<CalculatorWidget> mCalculator;
    std::unique_ptr<MainWindow> mWindow;
    VNLineGraph* mSensorGraph = nullptr;
    VNLineGraph* mPowerGraph = nullptr;
    VNDataDigits* mDigits = nullptr;
    VNDataTable* mTable = nullptr;

private:
    // The graph's vertical axis set to the measurement in its menu, as a person chooses it.
    static VNLineGraph* Graph(WorkbookItem* item, const QString& sourceId)
    {
        auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
        VNPlotArea* plot
            = graph && !graph->GetPlotAreas().isEmpty() ? graph->GetPlotAreas().first() : nullptr;
        ZLinearAxis* axis = plot && !plot->GetLeftAxes().isEmpty() ? plot->GetLeftAxes().first() : nullptr;
        ZDataSelectorGraphicsItem* selector = axis ? axis->GetDataSelector() : nullptr;
        if (!selector)
            return nullptr;
        Choose(selector, "SlotChangeMeasurement", sourceId);
        return graph;
    }
    // The slot the selector's menu entry reaches for the measurement.
    static void Choose(ZDataSelectorGraphicsItem* selector, const char* slot, const QString& sourceId)
    {
        if (selector)
            QMetaObject::invokeMethod(selector, slot, Q_ARG(QString, sourceId));
    }
};

// What one stretch of the recording cost.
struct Stretch
{
    double mMainMs = 0;
    double mAllMs = 0;
    double mSeconds = 0;
};

// The events a poll leaves, handed out; the longest single step of the main thread kept.
double TimedMs(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

// Lets the workers finish what the rows gave them, handing out their results: until the process uses no
// more than the main thread does over 50 ms, at most 30 s. The longest step of the main thread is kept.
void LetWorkersFinish(double& longestMs)
{
    QElapsedTimer bound;
    bound.start();
    while (bound.elapsed() < 30000) {
        const double all = ProcessMilliseconds();
        const double main = ThreadMilliseconds();
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 50) {
            longestMs = std::max(
                longestMs, TimedMs([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }));
            QThread::msleep(5);
        }
        if ((ProcessMilliseconds() - all) - (ThreadMilliseconds() - main) < 2.0)
            return;
    }
}

void LessonRecording(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    gPreviousHandler = qInstallMessageHandler(CountFailedReads);
    static LessonRig* rig = new LessonRig;
    if (!rig->IsMade()) {
        state.SkipWithError("the lesson's page did not come up");
        return;
    }
    static int run = 0;
    for (auto _ : state) {
        ++run;
        gFailedReads = 0;
        rig->mRepository->BeginTimedCollection(
            1, run, QStringLiteral("Run %1").arg(run), 1, 0.0, false, std::numeric_limits<double>::max());
        SetCollectionState(0, 2, run);
        Stretch first;
        Stretch last;
        double longestMs = 0;
        // The bytes a row takes: over the rows after the first 10^6 (the page's first paints and the
        // first blocks of the value files are the run's start), over all rows of a shorter run.
        double bytesAtFirst = HeldBytes();
        double wallMs = 0;
        int64_t recorded = 0;
        int64_t lastFrom = 0;
        int poll = 0;
        QVector<double> pairs;
        double mainStart = ThreadMilliseconds();
        double allStart = ProcessMilliseconds();
        QElapsedTimer wall;
        wall.start();
        const auto measureStretch = [&](Stretch& stretch, int64_t from) {
            LetWorkersFinish(longestMs);
            stretch.mMainMs = ThreadMilliseconds() - mainStart;
            stretch.mAllMs = ProcessMilliseconds() - allStart;
            stretch.mSeconds = double(recorded - from) / LessonRate;
        };
        while (recorded < rows) {
            ++poll;
            const int64_t due
                = std::min(rows, int64_t(std::llround(poll * LessonPollMs * LessonRate / 1000.0)));
            pairs.clear();
            for (int64_t row = recorded; row < due; ++row) {
                const double t = double(row) / LessonRate;
                pairs << t << 0.5 * std::sin(2 * M_PI * 440.0 * t);
            }
            longestMs = std::max(longestMs, TimedMs([&] { rig->mClock->AdvanceMs(LessonPollMs); }));
            longestMs = std::max(longestMs,
                TimedMs([&] { FakeSensorHardware::Deliver(*rig->mSensors->mMeasurements.front(), pairs); }));
            const int64_t before = recorded;
            recorded = due;
            longestMs = std::max(longestMs, TimedMs([] { QCoreApplication::processEvents(); }));
            if (before < MeasuredRows && recorded >= MeasuredRows) {
                measureStretch(first, 0);
                if (rows > MeasuredRows)
                    bytesAtFirst = HeldBytes();
            }
            if (rows > MeasuredRows && before < rows - MeasuredRows && recorded >= rows - MeasuredRows) {
                LetWorkersFinish(longestMs);
                mainStart = ThreadMilliseconds();
                allStart = ProcessMilliseconds();
                lastFrom = recorded;
            }
        }
        measureStretch(last, lastFrom);
        const double bytesAtEnd = HeldBytes();
        wallMs = wall.nsecsElapsed() / 1e6;
        // The Stop comes while the last samples, past its moment, are recorded: they are cut.
        longestMs = std::max(longestMs, TimedMs([&] {
            SetCollectionState(2, 0, run);
            rig->mRepository->SetStopTime(double(rows - StopCutRows) / LessonRate);
            rig->mRepository->FinishTimedCollection();
            rig->mClock->AdvanceMs(LessonPollMs);
        }));
        LetWorkersFinish(longestMs);
        state.SetIterationTime(wallMs / 1e3);
        state.counters["main_first_ms_per_s"] = first.mMainMs / first.mSeconds;
        state.counters["main_last_ms_per_s"] = last.mMainMs / last.mSeconds;
        state.counters["all_first_ms_per_s"] = first.mAllMs / first.mSeconds;
        state.counters["all_last_ms_per_s"] = last.mAllMs / last.mSeconds;
        state.counters["main_last_to_first"] = last.mMainMs / std::max(first.mMainMs, 1e-3);
        state.counters["all_last_to_first"] = last.mAllMs / std::max(first.mAllMs, 1e-3);
        state.counters["share_at_end_percent"] = last.mAllMs / last.mSeconds / 10.0;
        const double grown
            = (bytesAtEnd - bytesAtFirst) / double(rows > MeasuredRows ? rows - MeasuredRows : rows);
        state.counters["bytes_per_row"] = grown;
        state.counters["bytes_per_row_column"] = grown / 2.0;
        state.counters["longest_step_ms"] = longestMs;
        state.counters["failed_reads"] = gFailedReads.load();
    }
    qInstallMessageHandler(gPreviousHandler);
}
BENCHMARK(LessonRecording)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
