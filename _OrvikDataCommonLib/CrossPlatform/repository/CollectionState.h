#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QDateTime>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <limits>

namespace ZData {
// The repository's record of the running collection or replay. Recording modes are the experiment
// controller's: 0 none, 1 continuous, 2 manual, 3 fast monitor, 4 pre-start, 5 create empty run.
struct CollectionState
{
    enum Kind : int32_t { NoCollection = 0, TimedStart = 1, PlainStart = 2, Harvest = 3, Replay = 4 };

    int32_t mRecordingMode = 0;
    int32_t mPreviousRecordingMode = 0;
    // The run being collected or replayed; null when idle.
    QUuid mCurrentRunId;
    // 1 (Run) or 1536 (calibration run).
    int32_t mDataGroup = 0;
    double mStartOffset = 0.0;
    bool mStartIsTimed = false;
    QVector<ZDataToken> mManualSamplingTargets;
    // The largest double means none.
    double mStopTime = std::numeric_limits<double>::max();
    int32_t mCollectionKind = NoCollection;
    // When the stop was asked; invalid: at the finish.
    QDateTime mStopMoment;
};
} // namespace ZData
