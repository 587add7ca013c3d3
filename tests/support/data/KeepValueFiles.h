#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

// The value files stay in the staging folder when the saved data set goes, as after closing an
// experiment that is opened again.
inline void KeepValueFiles(ZDataSet& dataSet)
{
    for (uint32_t index = 0; index < dataSet.GetCount(); ++index)
        if (ZDataSegment* segment = dataSet.FindSegment(index))
            for (IDataStorage* storage : { segment->GetDependentStorage(), segment->GetIndependentStorage() })
                if (auto* cache = dynamic_cast<ZStorageCacheBase*>(storage))
                    cache->SetOwnsFile(false);
}
