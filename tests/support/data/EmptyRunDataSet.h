#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include <QUuid>

#include <memory>

// An empty run in time over two caches, for tests that write rows into a data set of their own.
inline std::unique_ptr<ZDataSet> MakeEmptyRunDataSet(IDataSetContainer* container)
{
    auto* times = new ZDataCache(false);
    auto* values = new ZDataCache(false);
    times->Reserve(0);
    values->Reserve(0);
    return std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, true,
        ZDataSet::IndVarTime, times, values, container);
}
