#pragma once

#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QSet>
#include <QUuid>

#include <cstdint>
#include <memory>

class ZDataAssociationContainer;
class ZDataSet;

namespace ZData {
class IDataMeasurement;
class IDataSource;
class ITrialMeasurement;
class TrialEventArgs;
class ZDataChangedEventArgs;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetSingletonValueChangedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSetsTrackRunsChangedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceUndeletedEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// Ties a dependent measurement (its owner) to the source measurement it is computed from or indexed
// against, and to one data set of that source or all of them. It follows the events of the source,
// of its trials and of the followed data sets and relays each, filtered, to the owner's
// ZDataAssociationContainer face with itself first. The owner creates, keeps and deletes it; it owns
// nothing but its subscriptions, and lets go of a source that is deleted for good.
// Threading: used on the main thread; relays synchronously on the thread that raised the event and
// takes no lock.
class ZDataAssociation : public ZEventHandlerHost
{
public:
    // Data-source types of the trial data-parameter measurements, whose trial events are followed too.
    static constexpr int32_t TrialParameterType = 1015;
    static constexpr int32_t TrialParameterCalculationType = 1017;

    explicit ZDataAssociation(ZDataAssociationContainer* container);
    ~ZDataAssociation() override;
    ZDataAssociation(const ZDataAssociation&) = delete;
    ZDataAssociation& operator=(const ZDataAssociation&) = delete;

    // Follows a source measurement; false (and nothing changes) for a null source, when already
    // attached, or for a source that is not a measurement.
    bool Attach(ZData::IDataSource* source);
    // Drops every subscription and the source; the followed id becomes null, the group number stays.
    void Detach();
    // The null id follows all data sets. Before Attach the id is only stored.
    void SetDataSetID(const QUuid& id);
    // When not 0, a newly added data set of this data-group number replaces the followed one.
    void SetDataGroupNumber(int32_t number) { mFollowedGroupNumber = number; }
    // When false, changes flagged primary are not relayed.
    void SetRelayAllDataChanges(bool relayAll) { mRelayAllDataChanges = relayAll; }

    // The followed data set; null when all are followed, when detached, or when the source has none.
    ZDataSet* GetDataSet() const;
    ZDataSet* FindDataSet(const QUuid& id) const;
    // The source's data-set ids that the kinds mask selects; empty when detached.
    QList<QUuid> ListDataSetIDs(int32_t kinds) const;

    ZData::IDataSource* GetSource() const { return mSource; }
    // The source's data-set face; null when detached or when the source keeps no data sets of its own.
    ZData::IDataMeasurement* GetMeasurement() const { return mMeasurement; }
    QUuid GetDataSetID() const { return mFollowedDataSetID; }
    int32_t GetDataGroupNumber() const { return mFollowedGroupNumber; }
    bool GetRelayAllDataChanges() const { return mRelayAllDataChanges; }
    // False between the frame start and frame end of a followed data set (any of them, or the one of
    // that id); a data set that was deleted or is no longer followed has no frame open.
    bool IsFrameCompleted() const { return mOpenFrames.isEmpty(); }
    bool IsFrameCompleted(const QUuid& dataSetId) const { return !mOpenFrames.contains(dataSetId); }
    ZDataAssociationContainer* GetContainer() const { return mAssociationContainer; }

private:
    void AttachToDataSet(const QUuid& id);
    void AttachToAllDataSets();
    void DetachFromAllDataSets();
    void DetachFromDataSet(const QUuid& id);
    void DetachFromDataSetObject(ZDataSet* dataSet);
    bool IsFollowed(const QUuid& id) const;

    void OnSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnSourceUndeleted(ZData::IDataSource& sender, ZData::ZDataSourceUndeletedEventArgs& args);
    void OnBaseUnitChanged(ZData::IDataSource& sender, ZData::ZUnitChangedEventArgs& args);
    void OnDefaultUnitChanged(ZData::IDataSource& sender, ZData::ZUnitChangedEventArgs& args);
    void OnDataSetAdded(ZData::IDataMeasurement& sender, ZData::ZDataSetAddedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& sender, ZData::ZDataSetDeletedEventArgs& args);
    void OnDataSetUndeleted(ZData::IDataMeasurement& sender, ZData::ZDataSetUndeletedEventArgs& args);
    void OnDataSetsTrackRunsChanged(
        ZData::IDataMeasurement& sender, ZData::ZDataSetsTrackRunsChangedEventArgs& args);
    void OnSingletonValueChanged(
        ZData::IDataMeasurement& sender, ZData::ZDataSetSingletonValueChangedEventArgs& args);
    void OnTrialAdded(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    void OnTrialDeleted(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    void OnTrialUndeleted(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    void OnDataSetChanged(ZDataSet& sender, ZData::ZDataChangedEventArgs& args);
    void OnDataCleared(ZDataSet& sender, ZData::ZDataChangedEventArgs& args);
    void OnFrameStarted(ZDataSet& sender);
    void OnFrameCompleted(ZDataSet& sender);

    ZData::IDataSource* mSource = nullptr;
    ZData::IDataMeasurement* mMeasurement = nullptr;
    QUuid mFollowedDataSetID;
    int32_t mFollowedGroupNumber = 0;
    ZDataAssociationContainer* mAssociationContainer;
    bool mRelayAllDataChanges = false;
    // The followed data sets between their frame start and frame end.
    QSet<QUuid> mOpenFrames;
    // Set while the source announces its final deletion: it is being destroyed, its data sets are gone
    // and nothing may call into it any more.
    bool mSourceGoing = false;
    // The faces whose events are followed while attached: the measurement events and the trial events.
    ZData::IDataMeasurement* mSourceMeasurement = nullptr;
    ZData::ITrialMeasurement* mTrialMeasurement = nullptr;
    // Expires with the association, so that a relay can tell whether the owner destroyed it.
    std::shared_ptr<char> mAlive;
};
