#pragma once
#include "CrossPlatform/import/records/DataMeasurement.h"

namespace ImportHelper {

// A user-entered column's record: numbers or texts typed by the user in the older program.
class UserEnteredMeasurement : public DataMeasurement
{
public:
    UserEnteredMeasurement();

    void SetRunFollowing(bool follows, bool deletionFollows, bool copiesPrior);
    void WriteAttributes(QDomElement& element) override;

    int32_t mUserDataType = 1;
    bool mAutoDetectNumberFormat = true;
    bool mDataSetsTrackRuns = false;
    bool mFollowsRuns = false;
    bool mCreationFollowsRuns = false;
    bool mDeletionFollowsRuns = false;
    bool mCopiesPriorDataSet = false;
};

} // namespace ImportHelper
