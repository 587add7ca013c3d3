// Data sets added one at a time to one source shown on a data panel page: snapshot data sets on a
// snapshot measurement of the snapshots page, runs of a sense-and-control measurement on its page, and
// runs of a tracked object's measurement on the video page.
// The baselines make the same data sets with no page listening and put one plain row per data set
// into a tree. The ratio at 500 should stay close to the ratio at 250: a row costs the same however
// many came before.
#include "bench/BenchGuiApplication.h"

#include "tests/support/video/FakeVideoSensor.h"

#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

ZDataRepository& Repository()
{
    static ZDataRepository* repository = [] {
        BenchGuiApplication();
        ZDataRepository::CreateInstance();
        return ZDataRepository::Instance();
    }();
    return *repository;
}

ZData::IDataSource* UserData()
{
    static ZData::IDataSource* base = Repository().GetDataSource(
        Repository().CreateUserEnteredData(QStringLiteral("Base"), 3, 0, 0).GetEUID());
    return base;
}

ZSnapshotMeasurement* NewSnapshot()
{
    const ZDataToken token
        = Repository().CreateSnapshotMeasurement(6, QStringLiteral("Counts"), UserData()->GetEUID(), 1);
    return dynamic_cast<ZSnapshotMeasurement*>(Repository().GetDataSource(token.GetEUID()));
}

ZData::IUserEnteredDataMeasurement* NewSenseAndControl()
{
    const QUuid euid
        = Repository().CreateSenseAndControlMeasurement(QStringLiteral("Motor"), 1, 2, 2, QUuid()).GetEUID();
    auto* measurement = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(Repository().GetDataSource(euid));
    // Data sets that followed the runs would be shared with the measurements of earlier rounds.
    if (measurement)
        measurement->SetDataSetCreationFollowsRuns(false);
    return measurement;
}

void AddSnapshots(ZSnapshotMeasurement* snapshot, int count)
{
    for (int i = 0; i < count; ++i) {
        QUuid id;
        snapshot->CreateSnapshotDataSet(QStringLiteral("Snapshot %1").arg(i + 1), id, i + 1);
    }
}

void AddRuns(ZData::IUserEnteredDataMeasurement* measurement, int count)
{
    for (int i = 0; i < count; ++i) {
        QUuid id;
        measurement->CreateDataSet(id, QStringLiteral("Run %1").arg(i + 1));
    }
}

void PlainRows(QTreeWidgetItem* parent, ZData::IDataMeasurement* measurement)
{
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, 13);
    for (ZDataSet* data : dataSets) {
        auto* row = new QTreeWidgetItem(parent, 1014);
        row->setText(0, data->GetName());
        row->setToolTip(0, data->GetName());
    }
}

// Each round times count data sets added to a fresh measurement made by make, with a fresh page
// listening; rowOf finds the measurement's row on that page for the "rows" counter.
template <typename Page, typename Make, typename Add, typename RowOf>
void AddRunsOnPage(benchmark::State& state, Make make, Add add, RowOf rowOf)
{
    Repository();
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(nullptr);
        auto* measurement = make();
        state.ResumeTiming();
        add(measurement, count);
        state.PauseTiming();
        state.counters["rows"] = rowOf(*page, measurement)->childCount();
        page.reset();
        Repository().DeleteDataSource(measurement->GetEUID(), false);
        state.ResumeTiming();
    }
}

// The same rounds with no page listening: one plain row per data set in a bare tree.
template <typename Make, typename Add> void AddRunsToPlainTree(benchmark::State& state, Make make, Add add)
{
    Repository();
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<QTreeWidget>();
        tree->setColumnCount(4);
        auto* row = new QTreeWidgetItem(tree.get(), 1013);
        auto* measurement = make();
        state.ResumeTiming();
        add(measurement, count);
        PlainRows(row, measurement);
        state.PauseTiming();
        tree.reset();
        Repository().DeleteDataSource(measurement->GetEUID(), false);
        state.ResumeTiming();
    }
}

void DataPanelAddRuns(benchmark::State& state)
{
    AddRunsOnPage<ExperimentDataHistogram>(state, NewSnapshot, AddSnapshots,
        [](const ExperimentDataHistogram& page, ZSnapshotMeasurement* snapshot) {
            return page.GetSourceRow(snapshot);
        });
}

void DataPanelAddRuns_Baseline(benchmark::State& state)
{
    AddRunsToPlainTree(state, NewSnapshot, AddSnapshots);
}

void DataPanelAddRunsSenseAndControl(benchmark::State& state)
{
    AddRunsOnPage<ExperimentDataSenseAndControl>(state, NewSenseAndControl, AddRuns,
        [](const ExperimentDataSenseAndControl& page, ZData::IUserEnteredDataMeasurement* measurement) {
            return page.GetMeasurementItem(measurement);
        });
}

void DataPanelAddRunsSenseAndControl_Baseline(benchmark::State& state)
{
    AddRunsToPlainTree(state, NewSenseAndControl, AddRuns);
}

// Runs of a video-analysis measurement of a tracked object on a camera's movie, on the video page.
class BenchMovie : public ZVideoDataSource
{
public:
    explicit BenchMovie(Korvel::IVideoSensor* sensor)
        : ZVideoDataSource(QUuid::createUuid())
        , mSensor(sensor)
    {
    }
    Korvel::IVideoSensor* GetVideoSensor() const override { return mSensor; }

private:
    Korvel::IVideoSensor* mSensor;
};

class BenchObject : public ZData::IAnalysisObjectInfo
{
public:
    int GetObjectId() const override { return 1; }
    QString GetName() const override { return mName; }
    void SetName(const QString& name) override { mName = name; }
    QString mName = QStringLiteral("Ball");
};

FakeVideoSensor& BenchCamera()
{
    static FakeVideoSensor camera;
    return camera;
}

// The runs the measurements' data sets belong to, made once.
void EnsureRuns(int count)
{
    static int made = 0;
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    for (; parameters && made < count; ++made) {
        const QUuid row = QUuid::createUuid();
        parameters->AddRunRow(row);
        parameters->SetRunRowValue(row, BuiltInParameterIds[RunNumberParameter], made + 1, true, false);
        parameters->SetRunRowValue(
            row, BuiltInParameterIds[RunNameParameter], QStringLiteral("Run %1").arg(made + 1), true, false);
    }
}

// A fresh page lists the sources added after it: each round gives the camera a movie, for its row.
ZData::IVideoAnalysisMeasurement* NewVideoAnalysisMeasurement()
{
    static BenchObject object;
    auto* movie = new BenchMovie(&BenchCamera());
    movie->SetLongName(QStringLiteral("Movie"));
    Repository().AddDataSource(movie);
    EnsureRuns(500);
    const ZDataToken token = Repository().CreateVideoAnalysisMeasurement(
        6, QStringLiteral("X"), object.mName, 1, &BenchCamera(), &object);
    return dynamic_cast<ZData::IVideoAnalysisMeasurement*>(
        Repository().GetVideoAnalysisMeasurement(token.GetEUID()));
}

void AddVideoRuns(ZData::IVideoAnalysisMeasurement* measurement, int count)
{
    for (int i = 0; i < count; ++i) {
        QUuid id;
        measurement->CreateRunDataSet(id, uint32_t(i + 1), 0.0);
    }
}

void DataPanelAddRunsVideoAnalysis(benchmark::State& state)
{
    AddRunsOnPage<ExperimentDataVideoAnalysis>(state, NewVideoAnalysisMeasurement, AddVideoRuns,
        [](const ExperimentDataVideoAnalysis& page, ZData::IVideoAnalysisMeasurement* measurement) {
            return page.GetSourceRow(measurement);
        });
}

void DataPanelAddRunsVideoAnalysis_Baseline(benchmark::State& state)
{
    AddRunsToPlainTree(state, NewVideoAnalysisMeasurement, AddVideoRuns);
}

} // namespace

BENCHMARK(DataPanelAddRuns)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPanelAddRuns_Baseline)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPanelAddRunsSenseAndControl)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPanelAddRunsSenseAndControl_Baseline)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPanelAddRunsVideoAnalysis)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPanelAddRunsVideoAnalysis_Baseline)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
