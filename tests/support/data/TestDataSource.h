#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"

// A data-source kind as the measurements build them: the implementation base plus the interface face,
// with every hook raising its event only while it has subscribers.
class TestSource : public ZDataSource, public ZData::IDataSource
{
public:
    explicit TestSource(int32_t type = 1001, const QUuid& euid = QUuid::createUuid())
        : mType(type)
    {
        SetEUID(euid);
    }
    ~TestSource() override
    {
        ZData::ZDataSourceDeletedEventArgs args(this, false);
        FireDeleted(args);
    }

    void Save(QDomElement& element) override { SaveSourceSettings(element); }
    void Load(QDomElement& element) override { LoadSourceSettings(element); }
    ZDataToken GetDataToken() const override { return ZDataSource::GetDataToken(); }
    int32_t GetSourceType() const override { return GetDataSourceType(); }
    QUuid GetEUID() const override { return ZDataSource::GetEUID(); }
    int32_t GetGenericType() const override { return ZDataSource::GetGenericType(); }

    int32_t GetDataSourceType() const override { return mType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return mCanUseCustomUnit; }
    bool CanUseGenericType(int32_t) const override { return mCanUseGenericType; }
    bool CanChangeBaseUnit() const override { return mCanChangeBaseUnit; }
    int32_t GetKindState() const override { return 1; }
    bool IsCalculated() const override { return false; }
    ZData::IDataSource* GetDataSourceInterface() override { return this; }
    bool QuerySavedNames(bool& flag) const override
    {
        flag = false;
        return mSavedNamesAnswer;
    }

    void FireTypeChanging(ZData::ZDataSourceTypeChangingArgs& a) override { RaiseIfHeard(TypeChanging, a); }
    void FireDeleted(ZData::ZDataSourceDeletedEventArgs& a) override { RaiseIfHeard(Deleted, a); }
    void FireUndeleted(ZData::ZDataSourceUndeletedEventArgs& a) override { RaiseIfHeard(Undeleted, a); }
    void FireBaseUnitChanged(ZData::ZUnitChangedEventArgs& a) override { RaiseIfHeard(BaseUnitChanged, a); }
    void FireUnitChanged(ZData::ZUnitChangedEventArgs& a) override { RaiseIfHeard(DefaultUnitChanged, a); }
    void FireNumberFormatterChanged(ZData::ZNumberFormatterChangedEventArgs& a) override
    {
        RaiseIfHeard(NumberFormatterChanged, a);
    }
    void FireNameChanged(ZData::ZNameChangedEventArgs& a) override { RaiseIfHeard(NameChanged, a); }
    void FireVisibilityChanged(ZData::ZVisibilityChangedEventArgs& a) override
    {
        RaiseIfHeard(VisibilityChanged, a);
    }
    void FireNamingConventionChanged(ZData::ZNamingConventionEventArgs& a) override
    {
        RaiseIfHeard(NamingConventionChanged, a);
    }
    void FireShowUnitsChanged(ZData::ZMeasurementShowUnitsArgs& a) override
    {
        RaiseIfHeard(ShowUnitsChanged, a);
    }
    void FireShowMeasurementSymbolChanged(ZData::ZShowMeasurementSymbolArgs& a) override
    {
        RaiseIfHeard(ShowSymbolChanged, a);
    }
    void FireSourceChanged() override
    {
        if (DisplayTextChanged.HandlerCount() > 0)
            DisplayTextChanged.Raise(*this);
    }
    void FireErrorChanged(ZData::ZErrorChangedEventArgs& a) override { RaiseIfHeard(ErrorChanged, a); }

    using ZDataSource::SetEUID;

    int32_t mType;
    bool mCanUseCustomUnit = true;
    bool mCanUseGenericType = true;
    bool mCanChangeBaseUnit = true;
    bool mSavedNamesAnswer = false;

private:
    template <typename Event, typename Args> void RaiseIfHeard(Event& event, Args& args)
    {
        if (event.HandlerCount() > 0)
            event.Raise(*this, args);
    }
};
