/*
 * Lets code that holds only a ZData::IDataSource reach the state kept in ZDataSource, and lets
 * changes in that state travel back out as events. A call comes in through the face, goes down to
 * the implementation base and, where a change is to be told, returns through a virtual Fire hook
 * that raises an event held by the face. Questions the base leaves pure virtual go on to the
 * concrete kind. The state added here is the pair of replacement ids. At the end of a source's
 * life the order matters: AnnounceDeletedForGood has to run before destruction starts if listeners
 * are still to reach the whole object.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"

#include <QUuid>

// Joins an implementation base (ZDataSource or a class derived from it) to its interface face: every
// operation of ZData::IDataSource is one override here that calls the base's operation, so that one
// override serves both the face and the class hierarchy, and every Fire hook raises the face's event,
// only while it has subscribers. A kind derives from ZDataSourceFace<its base, its face> and answers
// what this leaves open (its type codes, unit rules and resolution). Its destruction announces the
// final deletion. Main thread only, as its base.
template <class Impl, class Face> class ZDataSourceFace : public Impl, public Face
{
public:
    using Impl::Impl;
    ~ZDataSourceFace() override
    {
        // The announcement has to come from this destructor body: the face, which holds the
        // events, is destroyed before Impl, so ~ZDataSource could no longer raise anything. The
        // kind's own part is already gone here, and virtual calls made by a listener end at this
        // class's versions. After AnnounceDeletedForGood the count is 0 and nothing is raised,
        // unless someone has subscribed since.
        if (this->Deleted.HandlerCount() > 0) {
            ZData::ZDataSourceDeletedEventArgs args(this, false);
            this->Deleted.Raise(*this, args);
        }
    }

    // The names differ between face and base here, so the call is dispatched virtually: a kind
    // that has more to store overrides SaveSourceSettings and LoadSourceSettings, and both routes
    // then reach its version.
    void Save(QDomElement& element) override { this->SaveSourceSettings(element); }
    void Load(QDomElement& element) override { this->LoadSourceSettings(element); }
    // The Impl:: qualifier is essential wherever face and base share a signature. This one
    // function overrides both, so an unqualified call would come straight back here and recurse
    // without end. A kind that overrides the function again should qualify its call to the
    // inherited version in the same way.
    ZDataToken GetDataToken() const override { return Impl::GetDataToken(); }
    // The three type codes have no answer in ZDataSource, so these calls land in the kind. They go
    // through this-> because Impl is a template parameter, and its members are not found by a bare
    // name.
    int32_t GetSourceType() const override { return this->GetDataSourceType(); }
    int32_t GetSourceCategory() const override { return this->GetKindCodeA(); }
    int32_t GetDataValueType() const override { return this->GetKindCodeB(); }
    QUuid GetEUID() const override { return Impl::GetEUID(); }
    int32_t GetGenericType() const override { return Impl::GetGenericType(); }
    // The face's "special" means editable data and nothing more; a kind changes the answer by
    // overriding IsDataEditable.
    bool IsSpecialSource() const override { return this->IsDataEditable(); }
    bool IsVisible() const override { return Impl::IsVisible(); }
    void SetVisible(bool visible) override { Impl::SetVisible(visible); }
    // IsHidden and SetHidden are not virtual in ZDataSource. An override in a kind would therefore
    // be seen by callers holding the face, but not by those holding a ZDataSource pointer.
    // HasOwnDisplayRange behaves the same way.
    bool IsHidden() const override { return Impl::IsHidden(); }
    bool SetHidden(bool hidden) override { return Impl::SetHidden(hidden); }
    // A constant that does not follow the deleted mark: a source kept for undo still answers true,
    // and its state has to be read from IsDeleted on the base.
    bool IsValid() const override { return true; }
    bool IsPhotogateTimerSensor(bool& flag) const override { return this->QuerySavedNames(flag); }
    int32_t GetDataGroup() const override { return Impl::GetDataGroup(); }
    QString GetCustomGenericTypeString() const override { return Impl::GetCustomGenericTypeString(); }
    void SetCustomGenericTypeString(const QString& text) override { Impl::SetCustomGenericTypeString(text); }
    QString GetDisplayLabel(int32_t kind, int32_t flags) const override
    {
        return Impl::GetDisplayLabel(kind, flags);
    }
    QString GetGenericTypeName() const override { return Impl::GetGenericTypeName(); }
    QString GetMeasurementName() const override { return Impl::GetMeasurementName(); }
    QString GetLongName() const override { return Impl::GetLongName(); }
    QString GetDisplayLongName() const override { return Impl::GetDisplayLongName(); }
    void SetLongName(const QString& name) override { Impl::SetLongName(name); }
    QString GetShortName() const override { return Impl::GetShortName(); }
    QString GetDisplayShortName() const override { return Impl::GetDisplayShortName(); }
    void SetShortName(const QString& name) override { Impl::SetShortName(name); }
    QString GetSymbolName() const override { return Impl::GetSymbolName(); }
    QString GetDisplaySymbolName() const override { return Impl::GetDisplaySymbolName(); }
    void SetSymbolName(const QString& name) override { Impl::SetSymbolName(name); }
    void SetShowMeasurementSymbol(bool show) override { Impl::SetShowMeasurementSymbol(show); }
    bool GetShowMeasurementSymbol() const override { return Impl::GetShowMeasurementSymbol(); }
    // Default for a source without a channel name. The setter drops its argument, so
    // GetShowChannelIDName stays false even after SetShowChannelIDName(true); a kind that has such
    // a name needs to override the three together.
    QString GetChannelIDName() const override { return QString(); }
    bool GetShowChannelIDName() const override { return false; }
    void SetShowChannelIDName(bool) override { }
    int32_t GetNamingConvention() const override { return Impl::GetNamingConvention(); }
    void SetNamingConvention(int32_t convention) override { Impl::SetNamingConvention(convention); }
    void SetShowUnits(bool show) override { Impl::SetShowUnits(show); }
    bool GetShowUnits() const override { return Impl::GetShowUnits(); }
    QString GetUnitName() const override { return Impl::GetUnitName(); }
    int32_t GetBaseUnit() const override { return Impl::GetBaseUnit(); }
    int32_t GetDefaultUnit() const override { return Impl::GetDefaultUnit(); }
    void SetDefaultUnit(int32_t unit) override { Impl::SetDefaultUnit(unit); }
    bool CanChangeCustomUnit() const override { return this->CanUseCustomUnit(); }
    void SetCustomUnitString(const QString& text, int32_t value) override
    {
        Impl::SetCustomUnitString(text, value);
    }
    // Despite its name this sets nothing on the source: it is const, and the caller's list is
    // passed by reference for GetUnitList to work on.
    void SetUnitList(QList<ZUnitChoice>& units) const override { this->GetUnitList(units); }
    bool CanChangeGenericType(int32_t type) const override { return this->CanUseGenericType(type); }
    // Answers for the base unit only; it does not tell whether SetDefaultUnit may be called.
    bool CanChangeUnit() const override { return this->CanChangeBaseUnit(); }
    void SetGenericTypeAndUnit(int32_t type, int32_t unit, bool alsoDefault, int32_t value) override
    {
        Impl::SetGenericTypeAndUnit(type, unit, alsoDefault, value);
    }
    void SetGenericType(int32_t type, const QString& unitText, int32_t value) override
    {
        Impl::SetGenericType(type, unitText, value);
    }
    void SetNumberFormatter(const ZNumberFormatter& format) override { Impl::SetNumberFormatter(format); }
    ZNumberFormatter GetNumberFormatter() const override { return Impl::GetNumberFormatter(); }
    int32_t IncrementUseCount() override { return Impl::IncrementUseCount(); }
    int32_t DecrementUseCount() override { return Impl::DecrementUseCount(); }
    int32_t GetUseCount() const override { return Impl::GetUseCount(); }
    bool IsPlainQueryA() const override { return true; }
    bool IsPlainQueryB() const override { return true; }
    bool IsPlainQueryC() const override { return false; }
    // Any nonzero kind state counts, negative ones included: state 0 gives false, state 2 gives
    // true.
    bool TakesPartInCollection() const override { return this->GetKindState() != 0; }
    // Independent of the kind state, so a calculated source with a nonzero state answers true both
    // here and in TakesPartInCollection.
    bool IsCollectionExempt() const override { return this->IsCalculated(); }
    double GetDefaultAccuracy() const override { return Impl::GetDefaultAccuracy(); }
    void SetDefaultAccuracy(double accuracy) override { Impl::SetDefaultAccuracy(accuracy); }
    double GetDefaultMinimumDisplayValue() const override { return Impl::GetDefaultMinimumDisplayValue(); }
    void SetDefaultMinimumDisplayValue(double value) override { Impl::SetDefaultMinimumDisplayValue(value); }
    double GetDefaultMaximumDisplayValue() const override { return Impl::GetDefaultMaximumDisplayValue(); }
    void SetDefaultMaximumDisplayValue(double value) override { Impl::SetDefaultMaximumDisplayValue(value); }
    bool HasOwnDisplayRange() const override { return Impl::HasOwnDisplayRange(); }
    void InitDefaults() override { Impl::InitDefaults(); }
    int32_t GetAccuracyType() const override { return Impl::GetAccuracyType(); }
    void SetAccuracyType(int32_t type) override { Impl::SetAccuracyType(type); }
    void SetMinAccuracy(double accuracy, int32_t kind) override { Impl::SetMinAccuracy(accuracy, kind); }
    void SetMaxAccuracy(double accuracy, int32_t kind) override { Impl::SetMaxAccuracy(accuracy, kind); }
    double GetMinAccuracy(int32_t kind) const override { return Impl::GetMinAccuracy(kind); }
    double GetMaxAccuracy(int32_t kind) const override { return Impl::GetMaxAccuracy(kind); }
    ZDataToken GetMinAccuracySource() const override { return Impl::GetMinAccuracySource(); }
    void SetMinAccuracySource(const ZDataToken& token) override { Impl::SetMinAccuracySource(token); }
    ZDataToken GetMaxAccuracySource() const override { return Impl::GetMaxAccuracySource(); }
    void SetMaxAccuracySource(const ZDataToken& token) override { Impl::SetMaxAccuracySource(token); }
    void RaiseErrorChanged() override { Impl::RaiseErrorChanged(); }
    QUuid GetReplacedById() const override { return mReplacedById; }
    QUuid GetReplacesId() const override { return mReplacesId; }
    bool GetUsePreferredColor() const override { return Impl::GetUsePreferredColor(); }
    void SetUsePreferredColor(bool use) override { Impl::SetUsePreferredColor(use); }
    int32_t GetPreferredColor() const override { return Impl::GetPreferredColor(); }
    void SetPreferredColor(int32_t color) override { Impl::SetPreferredColor(color); }
    using Impl::NotifyPreferredColorChanged;
    // The id is ignored and only the colour is passed on. Declaring this two-argument form would
    // hide the base's one-argument form, which the using declaration keeps callable. As the call
    // is qualified, a kind's override of the one-argument form is not reached from here.
    void NotifyPreferredColorChanged(const QUuid&, int32_t color) override
    {
        Impl::NotifyPreferredColorChanged(color);
    }

    // The implicit conversion adjusts the pointer to the face part, which with two bases need not
    // share the address of the ZDataSource part. Get the face through this call, never by
    // reinterpreting a ZDataSource pointer.
    ZData::IDataSource* GetDataSourceInterface() override { return this; }

    void FireTypeChanging(ZData::ZDataSourceTypeChangingArgs& args) override
    {
        RaiseIfHeard(this->TypeChanging, args);
    }
    // The caller's args decide whether the deletion can be undone, and the handlers stay
    // subscribed, so the same listeners can hear a later deletion too.
    void FireDeleted(ZData::ZDataSourceDeletedEventArgs& args) override { RaiseIfHeard(this->Deleted, args); }
    void AnnounceDeletedForGood() override
    {
        // Makes a repeated call harmless: the first one empties the handler list, so a second
        // returns here.
        if (this->Deleted.HandlerCount() == 0)
            return;
        ZData::ZDataSourceDeletedEventArgs args(this, false);
        this->Deleted.Raise(*this, args);
        // Must follow the raise, or nobody would be told. With three handlers, each hears the
        // notice once, the count drops to 0 and the destructor stays silent. Only Deleted is
        // emptied; subscriptions to the other events remain.
        this->Deleted.RemoveAllHandlers();
    }
    void FireUndeleted(ZData::ZDataSourceUndeletedEventArgs& args) override
    {
        RaiseIfHeard(this->Undeleted, args);
    }
    void FireBaseUnitChanged(ZData::ZUnitChangedEventArgs& args) override
    {
        RaiseIfHeard(this->BaseUnitChanged, args);
    }
    void FireUnitChanged(ZData::ZUnitChangedEventArgs& args) override
    {
        // "Unit" in the hook means the default unit; base unit changes have their own hook and
        // event.
        RaiseIfHeard(this->DefaultUnitChanged, args);
    }
    void FireNumberFormatterChanged(ZData::ZNumberFormatterChangedEventArgs& args) override
    {
        RaiseIfHeard(this->NumberFormatterChanged, args);
    }
    void FireNameChanged(ZData::ZNameChangedEventArgs& args) override
    {
        RaiseIfHeard(this->NameChanged, args);
    }
    void FireVisibilityChanged(ZData::ZVisibilityChangedEventArgs& args) override
    {
        RaiseIfHeard(this->VisibilityChanged, args);
    }
    void FireNamingConventionChanged(ZData::ZNamingConventionEventArgs& args) override
    {
        RaiseIfHeard(this->NamingConventionChanged, args);
    }
    void FireShowUnitsChanged(ZData::ZMeasurementShowUnitsArgs& args) override
    {
        RaiseIfHeard(this->ShowUnitsChanged, args);
    }
    void FireShowMeasurementSymbolChanged(ZData::ZShowMeasurementSymbolArgs& args) override
    {
        RaiseIfHeard(this->ShowSymbolChanged, args);
    }
    void FireSourceChanged() override
    {
        // This event carries no args, so RaiseIfHeard does not fit and its check is repeated here.
        if (this->DisplayTextChanged.HandlerCount() > 0)
            this->DisplayTextChanged.Raise(*this);
    }
    void FireErrorChanged(ZData::ZErrorChangedEventArgs& args) override
    {
        RaiseIfHeard(this->ErrorChanged, args);
    }

    // Recorded by the repository when one source replaces another.
    void SetReplacedById(const QUuid& id) override { mReplacedById = id; }
    // Stores one side of the link only and raises no event. If B takes the place of A, A needs B's
    // id through SetReplacedById and B needs A's id here; neither call touches the other source.
    void SetReplacesId(const QUuid& id) override { mReplacesId = id; }

protected:
    // Raises an event of the face with the face as sender, only while someone listens.
    template <typename Event, typename Args> void RaiseIfHeard(Event& event, Args& args)
    {
        if (event.HandlerCount() > 0)
            event.Raise(*this, args);
    }

private:
    // Both ids start as null QUuids, which means that no replacement has been recorded.
    QUuid mReplacedById;
    QUuid mReplacesId;
};
