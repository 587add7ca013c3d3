// The aligned rows of a bundle input: a million rows referring to a run's rows, appended one at a
// time through the input's write cache into its value file, then read back through the input in order
// (one value per call, and in blocks under one lock) and at random; and the run's rows read one at a
// time through the input's read window. Against the plainest ways to hold a million numbers: a
// std::vector<double>, and the same 12-byte records put at the end of a new, growing file mapping
// (first touch of each page included) and read from it. The mapping does what a value file does and
// is the like baseline ("X:FreshMapping ratio"); the vector shows what memory alone would cost. A
// value read one at a time from the aligned rows takes the input's read lock, reads a reference, then
// takes the run's read lock and reads the row it names: its baselines do the same with a shared lock
// over each of two columns of records, in memory and in two new mappings. The locks are part of the
// work: a locked take waits for the reads before it, so at random the two misses of a read no longer
// overlap with the next read's; an informational ":UserBound" line reads the same records in memory
// under one lock, what a reader needs at the least. A random read through the read window loads a
// whole window of rows and stands on its own.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "bench/FreshFileMapping.h"
#include "bench/RampRunSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <shared_mutex>
#include <vector>

namespace {
constexpr uint32_t CacheRows = 1000000;
// Random reads through the read window each load a window of rows: fewer of them.
constexpr uint32_t WindowRandomReads = 10000;
// Rows per block read: what a table or a graph asks for at once.
constexpr uint32_t ReadBlockRows = 4096;

TestDataMeasurement& CacheSource()
{
    return RampRunSource(CacheRows);
}

std::unique_ptr<ZDataInput> ConnectedInput()
{
    TestDataMeasurement& source = CacheSource();
    auto input = std::make_unique<ZDataInput>(nullptr);
    input->SetDataConnection(&source, source.GetLastDataSetId(1), false);
    return input;
}

// An input whose aligned cache holds a reference to each row of the run.
ZDataInput& AlignedInput()
{
    static const std::unique_ptr<ZDataInput> input = [] {
        std::unique_ptr<ZDataInput> made = ConnectedInput();
        made->EnableAlignedCache(false);
        for (uint32_t row = 0; row < CacheRows; ++row)
            made->AppendAlignedRow(ZDataValue(), int32_t(row));
        made->FlushWriteCache();
        return made;
    }();
    return *input;
}

std::vector<uint32_t> RandomRows(uint32_t count)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> rows(0, CacheRows - 1);
    std::vector<uint32_t> out(count);
    for (uint32_t& row : out)
        row = rows(random);
    return out;
}

std::vector<uint32_t> InOrderRows()
{
    std::vector<uint32_t> out(CacheRows);
    for (uint32_t i = 0; i < CacheRows; ++i)
        out[i] = i;
    return out;
}

std::vector<double> Numbers()
{
    std::vector<double> numbers(CacheRows);
    for (uint32_t i = 0; i < CacheRows; ++i)
        numbers[i] = i;
    return numbers;
}

// The records of the numbers at the end of a new file mapping, grown as a value file grows.
std::unique_ptr<FreshFileMapping> MappedNumbers(unsigned char*& base)
{
    const QDir staging = TemporaryStaging();
    auto file = std::make_unique<FreshFileMapping>(staging.filePath(QStringLiteral("numbers.tmp")));
    for (uint32_t i = 0; i < CacheRows; ++i)
        ZDataValue::WriteRecord(file->Append(ZDataValue::StoredSize), double(i), ZDataValue::StateSet);
    base = file->Append(0) - file->Used();
    return file;
}

template <typename Read> void ReadRows(benchmark::State& state, const std::vector<uint32_t>& rows, Read read)
{
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t row : rows)
            sum += read(row);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rows.size()));
}

void InputAlignedAppend(benchmark::State& state)
{
    std::unique_ptr<ZDataInput> input = ConnectedInput();
    for (auto _ : state) {
        input->EnableAlignedCache(false);
        for (uint32_t row = 0; row < CacheRows; ++row) {
            if (input->AppendAlignedRow(ZDataValue(), int32_t(row)) != ZData::NoError)
                state.SkipWithError("append failed");
        }
        if (input->FlushWriteCache() != ZData::NoError)
            state.SkipWithError("flush failed");
        state.PauseTiming();
        input->DisableAlignedCache();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * CacheRows);
}

// push_back of the numbers: filling memory that grows as it goes.
void InputAlignedAppend_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<double> numbers;
        for (uint32_t row = 0; row < CacheRows; ++row)
            numbers.push_back(double(row));
        benchmark::DoNotOptimize(numbers.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * CacheRows);
}

// The records one by one at the end of a new file mapping: what any value file pays for new pages.
void InputAlignedAppend_BaselineFreshMapping(benchmark::State& state)
{
    const QDir staging = TemporaryStaging();
    for (auto _ : state) {
        auto file = std::make_unique<FreshFileMapping>(staging.filePath(QStringLiteral("fresh.tmp")));
        for (uint32_t row = 0; row < CacheRows; ++row)
            ZDataValue::WriteRecord(file->Append(ZDataValue::StoredSize), double(row),
                ZDataValue::StateSet | ZData::AttributeReferenceRow);
        benchmark::DoNotOptimize(file->Used());
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * CacheRows);
}

void ReadAligned(benchmark::State& state, const std::vector<uint32_t>& rows)
{
    ZDataInput& input = AlignedInput();
    ReadRows(state, rows, [&](uint32_t row) {
        ZDataValue value;
        input.GetValue(row, value);
        return value.GetValue();
    });
}

void ReadVector(benchmark::State& state, const std::vector<uint32_t>& rows)
{
    const std::vector<double> numbers = Numbers();
    ReadRows(state, rows, [&](uint32_t row) { return numbers[row]; });
}

void ReadMapping(benchmark::State& state, const std::vector<uint32_t>& rows)
{
    unsigned char* base = nullptr;
    const std::unique_ptr<FreshFileMapping> file = MappedNumbers(base);
    ReadRows(state, rows, [&](uint32_t row) {
        ZDataValue value;
        ZDataValue::ReadRecord(base + size_t(row) * ZDataValue::StoredSize, value);
        return value.GetValue();
    });
}

// The references of the aligned rows (row i names row i) as records.
void WriteReferences(unsigned char* records)
{
    for (uint32_t i = 0; i < CacheRows; ++i)
        ZDataValue::WriteRecord(records + size_t(i) * ZDataValue::StoredSize, double(i),
            ZDataValue::StateSet | ZData::AttributeReferenceRow);
}

// Each read takes a reference under the shared lock of its column, then, still holding it, the record
// it names under the shared lock of the values: the nesting of the input's lock over the run's. With
// one lock, the record is read under the reference's lock alone: what a reader needs at the least.
void ReadReferencedRecords(benchmark::State& state, const std::vector<uint32_t>& rows,
    const unsigned char* referenceBase, const unsigned char* valueBase, bool twoLocks = true)
{
    std::shared_mutex referenceLock;
    std::shared_mutex valueLock;
    ReadRows(state, rows, [&](uint32_t row) {
        const std::shared_lock<std::shared_mutex> references(referenceLock);
        ZDataValue reference;
        ZDataValue::ReadRecord(referenceBase + size_t(row) * ZDataValue::StoredSize, reference);
        if (!reference.HasFlags(ZData::AttributeReferenceRow))
            return 0.0;
        std::shared_lock<std::shared_mutex> values(valueLock, std::defer_lock);
        if (twoLocks)
            values.lock();
        ZDataValue value;
        ZDataValue::ReadRecord(valueBase + size_t(reference.GetValue()) * ZDataValue::StoredSize, value);
        return value.GetValue();
    });
}

// The references and the numbers as records in memory.
void ReadReferencedMemory(benchmark::State& state, const std::vector<uint32_t>& rows, bool twoLocks = true)
{
    std::vector<unsigned char> references(size_t(CacheRows) * ZDataValue::StoredSize);
    std::vector<unsigned char> values(references.size());
    WriteReferences(references.data());
    for (uint32_t i = 0; i < CacheRows; ++i)
        ZDataValue::WriteRecord(
            values.data() + size_t(i) * ZDataValue::StoredSize, double(i), ZDataValue::StateSet);
    ReadReferencedRecords(state, rows, references.data(), values.data(), twoLocks);
}

// The references in one new mapping, the numbers in another.
void ReadReferencedMapping(benchmark::State& state, const std::vector<uint32_t>& rows)
{
    unsigned char* base = nullptr;
    const std::unique_ptr<FreshFileMapping> values = MappedNumbers(base);
    const QDir staging = TemporaryStaging();
    FreshFileMapping references(staging.filePath(QStringLiteral("references.tmp")));
    WriteReferences(references.Append(size_t(CacheRows) * ZDataValue::StoredSize));
    ReadReferencedRecords(state, rows, references.Append(0) - references.Used(), base);
}

void InputAlignedReadInOrder(benchmark::State& state)
{
    ReadAligned(state, InOrderRows());
}

void InputAlignedReadInOrder_Baseline(benchmark::State& state)
{
    ReadReferencedMemory(state, InOrderRows());
}

void InputAlignedReadInOrder_BaselineFreshMapping(benchmark::State& state)
{
    ReadReferencedMapping(state, InOrderRows());
}

// Informational: one lock per read, so that what the second lock costs stays visible.
void InputAlignedReadInOrder_BaselineUserBound(benchmark::State& state)
{
    ReadReferencedMemory(state, InOrderRows(), false);
}

// The rows in order, a block of them per read.
void InputAlignedReadBlocks(benchmark::State& state)
{
    ZDataInput& input = AlignedInput();
    QVector<ZDataValue> block;
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t first = 0; first < CacheRows; first += ReadBlockRows) {
            uint32_t count = std::min(ReadBlockRows, CacheRows - first);
            if (input.GetValues(first, count, block) != ZData::NoError || count == 0) {
                state.SkipWithError("block read failed");
                break;
            }
            for (const ZDataValue& value : qAsConst(block))
                sum += value.GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * CacheRows);
}

void InputAlignedReadBlocks_Baseline(benchmark::State& state)
{
    ReadVector(state, InOrderRows());
}

void InputAlignedReadBlocks_BaselineFreshMapping(benchmark::State& state)
{
    ReadMapping(state, InOrderRows());
}

void InputAlignedReadRandom(benchmark::State& state)
{
    ReadAligned(state, RandomRows(CacheRows));
}

void InputAlignedReadRandom_Baseline(benchmark::State& state)
{
    ReadReferencedMemory(state, RandomRows(CacheRows));
}

void InputAlignedReadRandom_BaselineFreshMapping(benchmark::State& state)
{
    ReadReferencedMapping(state, RandomRows(CacheRows));
}

void InputAlignedReadRandom_BaselineUserBound(benchmark::State& state)
{
    ReadReferencedMemory(state, RandomRows(CacheRows), false);
}

void ReadWindowed(benchmark::State& state, const std::vector<uint32_t>& rows)
{
    std::unique_ptr<ZDataInput> input = ConnectedInput();
    if (!input->IsUsingReadWindow())
        state.SkipWithError("no read window");
    ReadRows(state, rows, [&](uint32_t row) {
        ZDataValue value;
        input->GetWindowedData(row, value);
        return value.GetValue();
    });
}

void InputWindowReadInOrder(benchmark::State& state)
{
    ReadWindowed(state, InOrderRows());
}

void InputWindowReadInOrder_Baseline(benchmark::State& state)
{
    ReadVector(state, InOrderRows());
}

void InputWindowReadInOrder_BaselineFreshMapping(benchmark::State& state)
{
    ReadMapping(state, InOrderRows());
}

void InputWindowReadRandom(benchmark::State& state)
{
    ReadWindowed(state, RandomRows(WindowRandomReads));
}

} // namespace

BENCHMARK(InputAlignedAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedAppend_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedAppend_BaselineFreshMapping)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadInOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadInOrder_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadInOrder_BaselineFreshMapping)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadInOrder_BaselineUserBound)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadBlocks_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadBlocks_BaselineFreshMapping)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadRandom_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadRandom_BaselineFreshMapping)->Unit(benchmark::kMillisecond);
BENCHMARK(InputAlignedReadRandom_BaselineUserBound)->Unit(benchmark::kMillisecond);
BENCHMARK(InputWindowReadInOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(InputWindowReadInOrder_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(InputWindowReadInOrder_BaselineFreshMapping)->Unit(benchmark::kMillisecond);
BENCHMARK(InputWindowReadRandom)->Unit(benchmark::kMillisecond);
