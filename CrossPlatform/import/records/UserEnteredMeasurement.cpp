#include "CrossPlatform/import/records/UserEnteredMeasurement.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

namespace ImportHelper {

UserEnteredMeasurement::UserEnteredMeasurement()
{
    mTypeCode = 1001;
}

void UserEnteredMeasurement::SetRunFollowing(bool follows, bool deletionFollows, bool copiesPrior)
{
    mFollowsRuns = true;
    mDataSetsTrackRuns = follows;
    mCreationFollowsRuns = follows;
    mDeletionFollowsRuns = deletionFollows;
    mCopiesPriorDataSet = copiesPrior;
}

void UserEnteredMeasurement::WriteAttributes(QDomElement& element)
{
    XmlWriteIntAttribute(element, QStringLiteral("DataGroup"), mDataSetsTrackRuns ? 1 : 2);
    XmlWriteIntAttribute(element, QStringLiteral("UserDataType2"), mUserDataType);
    XmlWriteIntAttribute(element, QStringLiteral("UserBuffStorageType"), -1);
    if (mFollowsRuns) {
        XmlWriteBoolAttribute(element, QStringLiteral("DataSetCreationFollowsRuns"), mCreationFollowsRuns);
        XmlWriteBoolAttribute(element, QStringLiteral("DataSetDeletionFollowsRuns"), mDeletionFollowsRuns);
        XmlWriteBoolAttribute(element, QStringLiteral("NewDataSetCopiesPriorDataSet"), mCopiesPriorDataSet);
    } else {
        XmlWriteBoolAttribute(element, QStringLiteral("DataSetsTrackRuns"), mDataSetsTrackRuns);
    }
    XmlWriteBoolAttribute(element, QStringLiteral("AutoDetectNumberFormat"), mAutoDetectNumberFormat);
}

} // namespace ImportHelper
