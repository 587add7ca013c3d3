#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

// The raise operations every bundle kind shares: each raises the matching event of the kind's face
// (Face, a ZData::IDataBundle) with the bundle as sender, nothing without a handler, and the
// suppressed ones nothing while the bundle suppresses its events. Main thread only.
template <typename Face> class ZDataBundleRaising : public ZDataBundle, public Face
{
public:
    explicit ZDataBundleRaising(ZData::IDataBundleOwner* owner)
        : ZDataBundle(owner)
    {
    }

    ZData::IDataBundle* GetDataBundle() override { return this; }
    void SetBurstMode(int mode) override { ZDataBundle::SetBurstMode(mode); }
    int GetBurstMode() override { return ZDataBundle::GetBurstMode(); }

    void RaiseBundleDataChanged(ZData::ZBundleDataChangedEventArgs& args) override
    {
        RaiseUnlessSuppressed(this->BundleDataChanged, args);
    }
    void RaiseProgress(ZData::ZProgressEventArgs& args) override { RaiseEvent(this->Progress, args); }
    void RaiseInputSourceUnitChanged(ZData::ZInputUnitChangedEventArgs& args) override
    {
        RaiseUnlessSuppressed(this->InputSourceUnitChanged, args);
    }
    void RaiseInputUnitChanged(ZData::ZInputUnitChangedEventArgs& args) override
    {
        RaiseUnlessSuppressed(this->InputUnitChanged, args);
    }
    void RaiseInputDataSetSwitched(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSetSwitched, args);
    }
    void RaiseInputDataSetDeleted(ZData::ZInputDataSetDeletedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSetDeleted, args);
    }
    void RaiseInputDataSetRestored(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSetRestored, args);
    }
    void RaiseInputDataSourceChanged(ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSourceChanged, args);
    }
    void RaiseInputDataSourceRemoved(ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSourceRemoved, args);
    }
    void RaiseInputDataSetChanged(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSetChanged, args);
    }
    void RaiseInputDataSetRemoved(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSetRemoved, args);
    }
    void RaiseInputDataSourceDeleted(ZData::ZInputDataSourceDeletedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSourceDeleted, args);
    }
    void RaiseInputDataSourceRestored(ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSourceRestored, args);
    }
    void RaiseInputDataSourceTypeChanging(ZData::ZInputDataSourceTypeChangingEventArgs& args) override
    {
        RaiseEvent(this->InputDataSourceTypeChanging, args);
    }
    void RaiseInputDataSourceNotified(ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSourceNotified, args);
    }
    void RaiseInputDataSourceReplaced(ZData::ZInputDataSourceReplacedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSourceReplaced, args);
    }
    void RaiseInputDataSetNotified(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        RaiseEvent(this->InputDataSetNotified, args);
    }
    void RaiseStatisticsChanged(ZData::ZDataStatsEventArgs& args) override
    {
        RaiseUnlessSuppressed(this->StatisticsChanged, args);
    }
    void RaiseInputNumberFormatterChanged(ZData::ZInputNumberFormatterChangedEventArgs& args) override
    {
        RaiseUnlessSuppressed(this->InputNumberFormatterChanged, args);
    }
    void RaiseInputAdapterChanged(ZData::ZInputAdapterChangedEventArgs& args) override
    {
        RaiseUnlessSuppressed(this->InputAdapterChanged, args);
    }
    void RaiseErrorOptionsChanged(ZData::ZErrorOptionsChangedEventArgs& args) override
    {
        RaiseEvent(this->ErrorOptionsChanged, args);
    }
    void RaiseInterpolatedValues(ZData::ZInterpolatedValuesResultArgs& args) override
    {
        RaiseEvent(this->InterpolatedValues, args);
    }

    void ApplySelectionAdded(ZData::ZSelectionEventArgs args) override
    {
        RaiseEvent(this->SelectionApplied1, args);
    }
    void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs args) override
    {
        RaiseEvent(this->SelectionUpdated, args);
    }
    void ApplySelectionActivated(ZData::ZSelectionEventArgs args) override
    {
        RaiseEvent(this->SelectionApplied3, args);
    }
    void ApplySelectionDeactivated(ZData::ZSelectionEventArgs args) override
    {
        RaiseEvent(this->SelectionApplied4, args);
    }
    void ApplySelectionRemoved(ZData::ZSelectionEventArgs args) override
    {
        RaiseEvent(this->SelectionApplied5, args);
    }

private:
    template <typename Args> void RaiseEvent(ZEvent<ZData::IDataBundle&, Args&>& event, Args& args)
    {
        if (event.HandlerCount() > 0)
            event.Raise(static_cast<ZData::IDataBundle&>(*this), args);
    }
    template <typename Args> void RaiseUnlessSuppressed(ZEvent<ZData::IDataBundle&, Args&>& event, Args& args)
    {
        if (!AreEventsSuppressed())
            RaiseEvent(event, args);
    }
};
