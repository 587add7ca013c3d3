// A recorded run of ten million samples saved and opened again as the program does it: the values
// already lie in the number caches' value files in the staging folder (recording them is not timed), so
// saving writes the data set into main.xml (through QSaveFile) and closes it with its value files kept;
// loading reads main.xml, loads the data set over those files and reads every time and value back. The
// baseline writes the same value records to two plain files and reads and decodes them back.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
// Times a data set's way to disk and back, with plain value records as the measure.
// DataSetSaveLoad makes a new data set in each round with the timer paused, saves it, lets go of
// its value files and destroys it, then builds a second one from main.xml over those files; the
// order matters, because the second needs what the first left behind. MakeBlock gives both
// benchmarks the same samples, and both sum what they read so that the reading cannot be optimized
// away.
constexpr uint32_t SampleCount = 10000000;
// SampleCount has to be a multiple of this, because MakeBlock fills whole blocks: 10,000,000 /
// 1000 gives 10,000 appends and exactly the count that is checked after loading.
constexpr int AppendBlock = 1000;
// Does not divide SampleCount: 152 full blocks cover 9,961,472 samples and the last one holds the
// other 38,528, so the reading loops go by the size they get back.
constexpr uint32_t ReadBlock = 65536;

class Container : public StubDataSetContainer
{
public:
    Container() { mPeriod = 0.001; }
};

// Overwrites entries by index, so both vectors must already hold AppendBlock elements. With first
// = 1000, entry 1 becomes the time 1.001 and the value 1001 * 0.5 - 7 = 493.5.
void MakeBlock(uint32_t first, QVector<ZDataValue>& times, QVector<ZDataValue>& values)
{
    for (int i = 0; i < AppendBlock; ++i) {
        times[i] = ZDataValue::MakeSet((first + i) * 0.001);
        values[i] = ZDataValue::MakeSet((first + i) * 0.5 - 7.0);
    }
}

// True once commit() has put the complete file in place. A failed open or a short write ends the
// chain before commit(), and QSaveFile then drops its temporary file and leaves an earlier
// main.xml as it was.
bool WriteMainXml(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DataSetSaveLoad(benchmark::State& state)
{
    const QString mainXml = TemporaryStaging().filePath(QStringLiteral("main.xml"));
    // Declared before the loop so that it outlives the data sets, which are given its address.
    Container container;
    QVector<ZDataValue> times(AppendBlock);
    QVector<ZDataValue> values(AppendBlock);
    for (auto _ : state) {
        state.PauseTiming();
        auto recorded = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, new ZDataCache(false), new ZDataCache(false), &container);
        for (uint32_t first = 0; first < SampleCount; first += AppendBlock) {
            MakeBlock(first, times, values);
            if (recorded->AppendValues(times, values) != ZData::NoError)
                return state.SkipWithError("append failed");
        }
        state.ResumeTiming();

        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("DataSet"));
        document.appendChild(element);
        // QDomElement is a handle to a shared node, so what Save adds to it is also in the
        // document it was appended to.
        recorded->Save(element);
        if (!WriteMainXml(mainXml, document.toByteArray()))
            return state.SkipWithError("main.xml not written");
        // The experiment is closed: its value files stay for the next opening.
        for (uint32_t index = 0; index < SampleCount;
             index = recorded->FindSegment(index)->GetEndIndex() + 1) {
            // Goes from segment to segment: if one ends at index 999, the next lookup is at 1000.
            // Both storages must give up their files before the reset below, or the value files
            // would go with the data set.
            ZDataSegment* segment = recorded->FindSegment(index);
            // The cast is unchecked; it holds as long as the segments store their data in
            // ZDataCache objects, the type this data set was built with.
            static_cast<ZDataCache*>(segment->GetDependentStorage())->SetOwnsFile(false);
            static_cast<ZDataCache*>(segment->GetIndependentStorage())->SetOwnsFile(false);
        }
        recorded.reset();

        QDomDocument reread;
        if (!ZXmlDocumentReader::Read(ReadAll(mainXml), ZXmlDocumentReader::DefaultMaximumSize, reread))
            return state.SkipWithError("main.xml not read");
        QDomElement readElement = reread.documentElement();
        auto loaded = std::make_unique<ZDataSet>(&container);
        loaded->Load(readElement);
        if (loaded->GetCount() != SampleCount)
            return state.SkipWithError("values lost");
        double sum = 0.0;
        QVector<ZDataValue> block;
        for (uint32_t first = 0; first < SampleCount; first += ReadBlock) {
            uint32_t count = ReadBlock;
            loaded->GetIndependentValues(first, count, block);
            for (const ZDataValue& value : qAsConst(block))
                sum += value.GetValue();
            count = ReadBlock;
            loaded->GetValues(first, count, block);
            for (const ZDataValue& value : qAsConst(block))
                sum += value.GetValue();
        }
        benchmark::DoNotOptimize(sum);
        // The loaded caches own their files again and remove them when the data set goes.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    // A sample counts once although its time and its value are both written and read; the baseline
    // counts the same way, so the rates compare.
    state.SetItemsProcessed(int64_t(state.iterations()) * SampleCount);
}

void DataSetSaveLoad_Baseline(benchmark::State& state)
{
    const QString timesPath = TemporaryStaging().filePath(QStringLiteral("times.bin"));
    const QString valuesPath = TemporaryStaging().filePath(QStringLiteral("values.bin"));
    QVector<ZDataValue> times(AppendBlock);
    QVector<ZDataValue> values(AppendBlock);
    std::vector<unsigned char> timeRecords(size_t(AppendBlock) * ZDataValue::StoredSize);
    std::vector<unsigned char> valueRecords(timeRecords.size());
    for (auto _ : state) {
        {
            // The inner scope closes both files, which writes out QFile's buffers, before they are
            // opened again for reading.
            QFile timesFile(timesPath);
            QFile valuesFile(valuesPath);
            if (!timesFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || !valuesFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return state.SkipWithError("files not opened");
            for (uint32_t first = 0; first < SampleCount; first += AppendBlock) {
                MakeBlock(first, times, values);
                for (int i = 0; i < AppendBlock; ++i) {
                    ZDataValue::WriteRecord(
                        timeRecords.data() + size_t(i) * ZDataValue::StoredSize, times[i]);
                    ZDataValue::WriteRecord(
                        valueRecords.data() + size_t(i) * ZDataValue::StoredSize, values[i]);
                }
                timesFile.write(
                    reinterpret_cast<const char*>(timeRecords.data()), qint64(timeRecords.size()));
                valuesFile.write(
                    reinterpret_cast<const char*>(valueRecords.data()), qint64(valueRecords.size()));
            }
        }

        double sum = 0.0;
        QFile timesFile(timesPath);
        QFile valuesFile(valuesPath);
        if (!timesFile.open(QIODevice::ReadOnly) || !valuesFile.open(QIODevice::ReadOnly))
            return state.SkipWithError("files not reopened");
        ZDataValue value;
        for (uint32_t first = 0; first < SampleCount; first += ReadBlock) {
            for (QFile* file : { &timesFile, &valuesFile }) {
                const QByteArray bytes = file->read(qint64(ReadBlock) * ZDataValue::StoredSize);
                const auto* records = reinterpret_cast<const unsigned char*>(bytes.constData());
                // Takes whole records: at the end of a file read() returns fewer bytes, and none
                // after a failure, and the loop then runs less or not at all.
                for (int offset = 0; offset + ZDataValue::StoredSize <= bytes.size();
                     offset += ZDataValue::StoredSize) {
                    ZDataValue::ReadRecord(records + offset, value);
                    sum += value.GetValue();
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        timesFile.remove();
        valuesFile.remove();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * SampleCount);
}
} // namespace

BENCHMARK(DataSetSaveLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetSaveLoad_Baseline)->Unit(benchmark::kMillisecond);
