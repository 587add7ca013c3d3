#pragma once
#include <QUuid>

// What a row of the export's selection tree stands for: a measurement (no data set) or one of its runs.
struct DataSelectionItemInfo
{
    static constexpr int NoDataGroup = 4095;

    QUuid mMeasurementId;
    QUuid mDataSetId;
    int mDataGroup = NoDataGroup;
    int mDataGroupNumber = 0;
    bool mRun = false;
};
