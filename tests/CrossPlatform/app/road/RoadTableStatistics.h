#pragma once
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

// Whether every input of the table's bundle that has rows has its statistics: from then on each column
// keeps the format they settle.
inline bool TableStatisticsCame(VNDataTable& table)
{
    ZData::IDataBundlenD* bundle = table.GetContentTable()->GetBundle();
    for (int input = 0; bundle && input < bundle->GetNumberOfInputs(); ++input) {
        ZDataValue low;
        ZDataValue high;
        bool pending = true;
        if (bundle->GetInputNumberOfValues(input) > 0
            && (bundle->GetInputStatisticsRange(input, low, high, pending) != ZData::NoError || pending))
            return false;
    }
    return true;
}
