#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>

// The statistics of one bundle input as readers get them: the nine statistics (positions in
// ZDataStatistics) and how far they are. The bundle input fills the collecting, monitoring, index
// and data-set fields. A plain value.
class ZStatisticsRecord
{
public:
    bool mComplete = false;
    bool mCollecting = false;
    bool mMonitoring = false;
    bool mHasUserSelections = false;
    int32_t mPercent = 0;
    int32_t mInputIndex = 0;
    QUuid mDataSetId;
    QString mText;
    QList<ZPhysicalQuantity> mStatistics = ZDataStatistics::InitStatisticsList();
    // Values the statistics name beside the nine: a histogram's most probable values.
    QList<double> mValues;
};
