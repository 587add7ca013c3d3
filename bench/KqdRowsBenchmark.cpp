// "KqdRows/ROWS/COLUMNS": an older desktop file of one recorded source (a catalog temperature sensor on
// the digital sensor interfaces) with one run of ROWS rows of COLUMNS values, opened, its hardware and
// its data repository imported; only the repository step is timed, and the data sets' value files are
// removed after each pass. Its baseline appends the same (time, value) pairs to two caches made by the
// repository. "KqdReplay/ROWS": a rotary sensor's raw counts and its angle; the angle is rebuilt by replaying
// the counts through the sensor's macros; its baseline feeds the same rows, one at a time, to the macros of
// the same datasheet.
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19ExperimentImport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/macros/OrvikMeasurementList.h"
#include "hardware/manager/OrvikSensor.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDomDocument>
#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Must be one of the sensor IDs in RotaryCatalog, since RowsFile writes it into the hardware part
// of the file.
constexpr int32_t TemperatureSensor = 1001;
// Written in three places that belong together: the sensor's own record in ReplayFile and the kind
// of both of its sources.
constexpr int32_t RotaryType = 5;

// The XML declaration follows the opening parenthesis directly because nothing, not even a line
// break, may come before it. Angle names measurement 0, the raw counts, as its input. The
// CIVarName values are the keys ReplayFile gives its two sources, so a rename has to be made in
// both places.
const char RotaryCatalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Sensors>
    <Sensor ID="1001" NameTag="Thermo">
      <Measurement ID="1" NameTag="Temperature" Type="Direct" MeasType="Temperature" UnitType="degC" Visible="1"/>
    </Sensor>
    <Sensor ID="21131" NameTag="Rotary" DefaultRate="10Hz">
      <Measurement ID="0" NameTag="Counts" CIVarName="rotationCounts" Type="RawDigital" DataSize="4"/>
      <Measurement ID="10" NameTag="Angle" CIVarName="angle" Type="LinearConv" Inputs="0" Params="1,0"
          IsDigitalCounter="1" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>)";

// Each benchmark calls this before it touches a file, the catalog or the repository.
void World()
{
    // The initialiser of a local static runs on the first call alone, so later benchmarks share
    // one application, staging folder, repository and catalog.
    static const bool made = [] {
        BenchApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        QBuffer catalog;
        catalog.setData(RotaryCatalog);
        ZDatasheetCatalog::Instance().LoadFrom(catalog);
        ZHWResourceInfo::Instance().BuildStringMaps();
        return true;
    }();
    (void)made;
}

// The compartment's bytes as a file holds them, after a gap-less mark.
QByteArray BytesOf(Compartment& compartment)
{
    // Finalised before the bytes are read, so a caller puts everything in first. The size that
    // comes back is dropped because the QByteArray carries its own length.
    compartment.Finalise();
    uint32_t size = 0;
    return compartment.ReadAllBytes(size);
}

// Builds one source from the inside out: the rows go into a set, the set into a definition, the
// definition into the top compartment. With withRows false the headers and column names are still
// written, but no row is. There must be at least one column, as row[0] is set for each row.
QByteArray Source(const QString& key, int32_t kind, int rows, int columns, bool withRows)
{
    Compartment set;
    set.CreateScratch(0);
    set.PutInt16(4, int16_t('A'));
    set.PutText(5, QStringLiteral("Run 1"));
    set.PutInt32(12, 10);
    set.PutInt32(13, 20);
    set.PutInt32(14, 30);
    std::vector<double> row(size_t(columns), 0.0);
    for (int r = 0; withRows && r < rows; ++r) {
        // Column 0 is the time, in steps of 0.125, which a double holds exactly. Row 101 of a
        // six-column file is 12.625, 2, 3, 4, 5, 6.
        row[0] = r * 0.125;
        for (int c = 1; c < columns; ++c)
            row[size_t(c)] = double(r % 100) + c;
        set.PutDoubleArray(11, uint32_t(columns), row.data());
    }
    Compartment definition;
    definition.CreateScratch(0);
    definition.PutText(1, key);
    // The count agrees with the pairs of texts written below and with the length of each row
    // array.
    definition.PutInt32(4, columns);
    for (int c = 0; c < columns; ++c) {
        definition.PutText(8, QStringLiteral("Column %1").arg(c));
        definition.PutText(9, QString());
    }
    definition.PutInt32(6, 1);
    definition.PutChild(5, &set);
    Compartment top;
    top.CreateScratch(8);
    top.PutText(12, key);
    top.PutInt32(13, kind);
    top.PutChild(14, &definition);
    return BytesOf(top);
}

// The local QFile closes on return, which flushes the bytes before an import opens the path.
QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = TemporaryStaging().filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Each size is written once and reused, because the library may call a benchmark function several
// times while it settles the iteration count. The returned reference stays valid, as a std::map
// does not move its entries when others are added.
const QString& RowsFile(int rows, int columns)
{
    static std::map<std::pair<int, int>, QString> files;
    // A new key gets an empty string, which marks a file not yet written.
    QString& path = files[{ rows, columns }];
    if (path.isEmpty()) {
        Compartment digital;
        digital.CreateScratch(14);
        Compartment devices;
        devices.CreateScratch(0);
        Compartment sensor;
        sensor.CreateScratch(0);
        sensor.PutInt32(1000, TemperatureSensor);
        sensor.PutDouble(1001, 0.125);
        sensor.PutInt32(1002, 1);
        devices.PutChild(1, &sensor);
        digital.PutChild(28, &devices);
        // Four zero bytes head the file, then the hardware compartment and the source follow one
        // another without a separator.
        const QByteArray bytes
            = QByteArray(4, '\0') + BytesOf(digital) + Source(QStringLiteral("#1"), 1, rows, columns, true);
        path = WriteFile(QStringLiteral("rows_%1_%2.kqd").arg(rows).arg(columns), bytes);
    }
    return path;
}

// Both sources declare two columns, but only the counts have rows. The angle source comes empty,
// which leaves its values to be worked out from the counts during the import.
const QString& ReplayFile(int rows)
{
    static std::map<int, QString> files;
    QString& path = files[rows];
    if (path.isEmpty()) {
        Compartment analog;
        analog.CreateScratch(2);
        analog.PutDouble(3, 10.0);
        Compartment sensor;
        sensor.CreateScratch(0);
        sensor.PutInt32(1001, 1131);
        sensor.PutInt32(1002, 0);
        sensor.PutInt32(1004, RotaryType);
        analog.PutChild(1000, &sensor);
        const QByteArray bytes = QByteArray(4, '\0') + BytesOf(analog)
            + Source(QStringLiteral("rotationCounts"), RotaryType, rows, 2, true)
            + Source(QStringLiteral("angle"), RotaryType, rows, 2, false);
        path = WriteFile(QStringLiteral("replay_%1.kqd").arg(rows), bytes);
    }
    return path;
}

// The value files that the written data sets keep.
void RemoveValueFiles(const QDomElement& repository)
{
    const QDomNodeList storages = repository.elementsByTagName(QStringLiteral("DataSegmentElement"));
    for (int i = 0; i < storages.size(); ++i) {
        // Child nodes that are not elements turn into null elements, whose attribute is empty, so
        // the name check passes over them.
        const QDomNodeList children = storages.at(i).childNodes();
        for (int k = 0; k < children.size(); ++k) {
            const QString name = children.at(k).toElement().attribute(QStringLiteral("FileName"));
            if (!name.isEmpty())
                QFile::remove(AbsoluteFilePath(name));
        }
    }
}

// Times the data repository step alone: opening the file and its hardware step come before it, and
// removing what it wrote after it.
void ImportOnce(benchmark::State& state, const QString& path)
{
    // The caller's loop hands the timer over running, so it is stopped first. A new importer and a
    // new document in each pass keep one import's results out of the next.
    state.PauseTiming();
    auto import = std::make_unique<KT19ExperimentImport>(path);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Experiment"));
    document.appendChild(root);
    QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
    QDomElement repository = document.createElement(QStringLiteral("DataRepository"));
    root.appendChild(hardware);
    root.appendChild(repository);
    import->ImportHardware(hardware);
    state.ResumeTiming();
    import->ImportDataRepository(repository);
    state.PauseTiming();
    if (import->GetDataImports().empty())
        state.SkipWithError("nothing imported");
    import.reset();
    // The file names are read from the repository element, which outlives the importer.
    RemoveValueFiles(repository);
    state.ResumeTiming();
}

void KqdRows(benchmark::State& state)
{
    World();
    // Fetched ahead of the loop, so writing the file is never timed.
    const QString& path = RowsFile(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        ImportOnce(state, path);
}

// Only the row count is read: the six-column runs do the same work as the two-column ones.
void KqdRows_Baseline(benchmark::State& state)
{
    World();
    const int rows = int(state.range(0));
    ZDataRepository* repository = ZDataRepository::Instance();
    for (auto _ : state) {
        // Made and destroyed within the pass, so both count towards its time.
        std::unique_ptr<IDataStorage> x(repository->CreateCache(1, 1000, 1e-9, false, false));
        std::unique_ptr<IDataStorage> y(repository->CreateCache(1, 1000, 1e-9, false, false));
        for (int r = 0; r < rows; ++r) {
            // The same formulas as columns 0 and 1 in Source: row 101 gives 12.625 and 2.
            x->AppendValue(ZDataValue::MakeSet(r * 0.125));
            y->AppendValue(ZDataValue::MakeSet(double(r % 100) + 1));
        }
        benchmark::DoNotOptimize(y->GetCount());
    }
}

void KqdReplay(benchmark::State& state)
{
    World();
    const QString& path = ReplayFile(int(state.range(0)));
    for (auto _ : state)
        ImportOnce(state, path);
}

void KqdReplay_Baseline(benchmark::State& state)
{
    World();
    const int rows = int(state.range(0));
    QDomDocument document;
    QDomElement sheet = document.createElement(QStringLiteral("DataSheet"));
    // The datasheet is looked up once, outside the timing, while the sensor is built from it anew
    // in each pass.
    ZDatasheetCatalog::Instance().GetSensorElement(21131, sheet);
    for (auto _ : state) {
        OrvikSensor sensor;
        sensor.BuildFromDatasheet(sheet);
        OrvikMeasurementList& list = sensor.GetMeasurementList();
        list.ResetAll();
        const int32_t size = list.RawRecordSize();
        // At least four bytes, so that the copy of a 32-bit count below fits even when the record
        // size is smaller. ProcessSamples still gets the record size itself.
        std::vector<uint8_t> sample(size_t(std::max(size, 4)), 0);
        for (int r = 0; r < rows; ++r) {
            const int32_t count = r;
            std::memcpy(sample.data(), &count, sizeof count);
            list.ProcessSamples(sample.data(), size, 0.1, r * 0.1, false);
        }
        benchmark::DoNotOptimize(list.GetMacros().size());
    }
}

// Rows come first in Args because the benchmarks read them as range(0). Applied to both KqdRows
// and its baseline, this gives six matching pairs, from 10,000 x 2 to 1,000,000 x 6.
void RowArguments(benchmark::internal::Benchmark* benchmark)
{
    for (const int columns : { 2, 6 })
        for (const int rows : { 10000, 100000, 1000000 })
            benchmark->Args({ rows, columns });
}

BENCHMARK(KqdRows)->Apply(RowArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(KqdRows_Baseline)->Apply(RowArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(KqdReplay)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(KqdReplay_Baseline)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
