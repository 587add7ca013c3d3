#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ITrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QList>

// Drops a watched trial source on its final deletion notice the way the data associations and render
// sets do: it asks the source what it is, reads its trial face and data sets, and unsubscribes from the
// trial events too. What it saw is kept for the test.
class DeletionNoticeListener : public ZEventHandlerHost
{
public:
    void Watch(ZData::IDataSource& source)
    {
        source.Deleted.AddHandler(ZTwoArgDelegate(this, &DeletionNoticeListener::OnDeleted));
        mTrials = dynamic_cast<ZData::ITrialMeasurement*>(&source);
        if (mTrials)
            mTrials->TrialAdded.AddHandler(ZTwoArgDelegate(this, &DeletionNoticeListener::OnTrial));
    }

    void OnDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args)
    {
        ++mNotices;
        mKeptForUndo = args.mKeptForUndo;
        mSourceType = source.GetSourceType();
        auto* trials = dynamic_cast<ZData::ITrialMeasurement*>(&source);
        mSameTrialFace = trials && trials == mTrials;
        if (trials) {
            QList<ZData::ITrialInfo*> records;
            trials->GetTrialInfos(records);
            mTrialRecords = int(records.size());
            trials->TrialAdded.RemoveHandler(ZTwoArgDelegate(this, &DeletionNoticeListener::OnTrial));
        }
        if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(&source)) {
            QList<ZDataSet*> dataSets;
            measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
            mDataSetsLeft = int(dataSets.size());
        }
        if (mDropsSource)
            source.Deleted.RemoveHandler(ZTwoArgDelegate(this, &DeletionNoticeListener::OnDeleted));
        mTrials = nullptr;
    }
    void OnTrial(ZData::ITrialMeasurement&, ZData::TrialEventArgs&) { }

    // False: stays subscribed, to see that the notice still comes once.
    bool mDropsSource = true;
    int mNotices = 0;
    bool mKeptForUndo = true;
    int32_t mSourceType = 0;
    bool mSameTrialFace = false;
    int mTrialRecords = -1;
    int mDataSetsLeft = -1;

private:
    ZData::ITrialMeasurement* mTrials = nullptr;
};
