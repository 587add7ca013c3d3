#pragma once
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace ImportHelper {

// One run of an older file, as the run parameter table writes it. A plain value.
struct RunRecord
{
    // The number of the template set written after the runs.
    static constexpr int32_t TemplateRunNumber = -2;

    int32_t mRunNumber = 0;
    QDateTime mStartTime;
    QDateTime mStopTime;
    QString mName;
    // Also the id of the run's data sets.
    QUuid mRunId;
    // 0: the table's default.
    int32_t mSamplingMode = 0;
    // Seconds; 0 or less: each sensor's own period.
    double mPeriod = 0.0;
    bool mNumbered = false;
};

} // namespace ImportHelper
