#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

#include <benchmark/benchmark.h>

#include <cstdint>

// Each iteration reads rows 0 .. rows - 1 of the reader in blocks; a failed or short read fails the
// benchmark.
template <typename Reader>
void ReadAllBlocks(benchmark::State& state, Reader& reader, uint32_t rows, uint32_t block)
{
    QVector<ZDataValue> out;
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t first = 0; first < rows; first += block) {
            uint32_t count = block;
            if (reader.GetValues(first, count, out) != ZData::NoError || count != block)
                state.SkipWithError("read failed");
            sum += out.constLast().GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}
