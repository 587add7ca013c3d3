#pragma once

class ZDataAssociation;
class ZDataSet;

namespace ZData {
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

// The notification face of a measurement that owns data associations. Each association calls it
// synchronously from inside the event it relays, with itself first; the data-set operations also get
// the sending data set. The owner may detach or destroy the association from inside any call.
// Called on the thread that raised the relayed event (the main thread).
class ZDataAssociationContainer
{
public:
    virtual void OnBaseUnitChanged(ZDataAssociation& association, ZData::ZUnitChangedEventArgs& args) = 0;
    virtual void OnDefaultUnitChanged(ZDataAssociation& association, ZData::ZUnitChangedEventArgs& args) = 0;
    // A followed data set was added (every data set when all are followed).
    virtual void OnDataSetAdded(ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args) = 0;
    // Every deletion, followed or not.
    virtual void OnDataSetDeleted(ZDataAssociation& association, ZData::ZDataSetDeletedEventArgs& args) = 0;
    virtual void OnDataSetUndeleted(ZDataAssociation& association, ZData::ZDataSetUndeletedEventArgs& args)
        = 0;
    // A new data set of the followed group number became the followed one.
    virtual void OnDataSetReplaced(ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args) = 0;
    virtual void OnDataSetsTrackRunsChanged(
        ZDataAssociation& association, ZData::ZDataSetsTrackRunsChangedEventArgs& args)
        = 0;
    virtual void OnSingletonValueChanged(
        ZDataAssociation& association, ZData::ZDataSetSingletonValueChangedEventArgs& args)
        = 0;
    virtual void OnTrialAdded(ZDataAssociation& association, ZData::TrialEventArgs& args) = 0;
    virtual void OnTrialDeleted(ZDataAssociation& association, ZData::TrialEventArgs& args) = 0;
    virtual void OnTrialUndeleted(ZDataAssociation& association, ZData::TrialEventArgs& args) = 0;
    virtual void OnSourceDeleted(ZDataAssociation& association, ZData::ZDataSourceDeletedEventArgs& args) = 0;
    virtual void OnSourceUndeleted(ZDataAssociation& association, ZData::ZDataSourceUndeletedEventArgs& args)
        = 0;
    virtual void OnDataSetChanged(
        ZDataAssociation& association, ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args)
        = 0;
    virtual void OnDataSetCleared(
        ZDataAssociation& association, ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args)
        = 0;
    virtual void OnDataSetFrameStarted(ZDataAssociation& association, ZDataSet& dataSet) = 0;
    virtual void OnDataSetFrameCompleted(ZDataAssociation& association, ZDataSet& dataSet) = 0;

protected:
    // Owners are never deleted through this face.
    ~ZDataAssociationContainer() = default;
};
