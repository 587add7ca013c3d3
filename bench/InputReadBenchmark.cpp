// Reading a run of a million values in blocks through a bundle input connected to it, whose chain holds
// only the data-set adapter, and through one that also converts the unit and adds an offset, against
// the same block reads from the data set itself: what the input's lock, the chain walk and the two
// filters add to a block read.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "bench/BlockReads.h"
#include "bench/LengthUnits.h"
#include "bench/RampRunSource.h"

#include <benchmark/benchmark.h>

namespace {
constexpr uint32_t InputRows = 1000000;
constexpr uint32_t InputBlock = 1000;

TestDataMeasurement& SharedSource()
{
    return RampRunSource(InputRows);
}

void InputReadRange(benchmark::State& state)
{
    TestDataMeasurement& source = SharedSource();
    ZDataInput input(nullptr);
    input.SetDataConnection(&source, source.GetLastDataSetId(1), false);
    ReadAllBlocks(state, input, InputRows, InputBlock);
    input.SetDataConnection(nullptr, QUuid(), false);
}

// The same blocks read from the data set: the read the input passes on, with nothing in its way.
void InputReadRange_Baseline(benchmark::State& state)
{
    TestDataMeasurement& source = SharedSource();
    ReadAllBlocks(state, *source.GetDataSet(source.GetLastDataSetId(1)), InputRows, InputBlock);
}
// Metres shown as centimetres, shifted by 10.
void InputChainReadRange(benchmark::State& state)
{
    TestDataMeasurement& source = SharedSource();
    ZDataInput input(nullptr);
    input.SetDataConnection(&source, source.GetLastDataSetId(1), false);
    LoadLengthUnits();
    auto* converter = new ZUnitConverterAdapter;
    converter->SetSourceUnit(1280);
    converter->SetTargetUnit(1281);
    input.AddUpstreamAdapter(converter);
    input.AddUpstreamAdapter(new ZAdapterOffset(ZDataAdapter::TypeOffset, 10.0));
    ReadAllBlocks(state, input, InputRows, InputBlock);
    input.SetDataConnection(nullptr, QUuid(), false);
}

void InputChainReadRange_Baseline(benchmark::State& state)
{
    InputReadRange_Baseline(state);
}
} // namespace

BENCHMARK(InputChainReadRange)->Unit(benchmark::kMillisecond);
BENCHMARK(InputChainReadRange_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(InputReadRange)->Unit(benchmark::kMillisecond);
BENCHMARK(InputReadRange_Baseline)->Unit(benchmark::kMillisecond);
