// "RecordAppend": an imported sensor data set record takes 1,000,000 points by AppendPoint, is tested
// for a constant interval over all of them and writes its DataSet element; its baseline appends the same
// doubles to two double caches made by the repository, whose value files go with them.
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QDomDocument>
#include <QFile>

#include <memory>

namespace {
constexpr int Points = 1000000;

void World()
{
    static const bool made = [] {
        BenchApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        return true;
    }();
    (void)made;
}

void RecordAppend(benchmark::State& state)
{
    World();
    for (auto _ : state) {
        ImportHelper::DataSetRecord record(ImportHelper::DataSetRecord::SensorValues);
        for (int i = 0; i < Points; ++i)
            record.AppendPoint(i * 0.0625, double(i % 100));
        if (!record.HasConstantInterval(Points))
            state.SkipWithError("the interval is not constant");
        QDomDocument document;
        QDomElement source = document.createElement(QStringLiteral("DataSource"));
        document.appendChild(source);
        ImportHelper::DataMeasurement::WriteDataSetElement(record, source);
        benchmark::DoNotOptimize(source);
        // The written element keeps its value files; they go as the baseline's caches take theirs.
        const QDomNodeList storages
            = source.elementsByTagName(QStringLiteral("DataSegmentElement")).at(0).childNodes();
        for (int i = 0; i < storages.size(); ++i)
            QFile::remove(AbsoluteFilePath(storages.at(i).toElement().attribute(QStringLiteral("FileName"))));
    }
}

void RecordAppend_Baseline(benchmark::State& state)
{
    World();
    ZDataRepository* repository = ZDataRepository::Instance();
    for (auto _ : state) {
        std::unique_ptr<IDataStorage> x(repository->CreateCache(1, 1000, 1e-9, false, false));
        std::unique_ptr<IDataStorage> y(repository->CreateCache(1, 1000, 1e-9, false, false));
        for (int i = 0; i < Points; ++i) {
            x->AppendValue(ZDataValue::MakeSet(i * 0.0625));
            y->AppendValue(ZDataValue::MakeSet(double(i % 100)));
        }
        benchmark::DoNotOptimize(y->GetCount());
    }
}

BENCHMARK(RecordAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordAppend_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
