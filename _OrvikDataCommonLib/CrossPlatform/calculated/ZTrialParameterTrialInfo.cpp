/*
 * Answers questions about one trial by asking the parameter manager at the time of the call, so no
 * name or value is cached here. The manager found at construction is kept for one purpose, to
 * subscribe to its rename event and to leave it again. A rename reported there is filtered for
 * this trial and raised again as this object's own event.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZTrialParameterTrialInfo.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDateTime>
#include <QVariant>

ZTrialParameterTrialInfo::ZTrialParameterTrialInfo(
    ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& id, int32_t number)
    : ZDataParameterDataInfo(owner, id, number)
    , mAdapter(owner, number)
    , mManager(Manager())
{
    if (mManager)
        mManager->TrialNameChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTrialParameterTrialInfo::OnTrialNameChanged));
}

ZTrialParameterTrialInfo::~ZTrialParameterTrialInfo()
{
    // The stored pointer is compared before it is used: if Manager() now gives another manager or
    // none, the old one is not touched.
    if (mManager && mManager == Manager())
        mManager->TrialNameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZTrialParameterTrialInfo::OnTrialNameChanged));
}

QString ZTrialParameterTrialInfo::GetName() const
{
    ZData::IDataParameterControl* manager = Manager();
    QVariant value;
    // A result of 0 means the value was read. Without a manager, or with another result, the name
    // is empty.
    if (!manager
        || manager->GetTrialParameterValue(value, uint32_t(mNumber), BuiltInParameterIds[TrialNameParameter])
            != 0)
        return QString();
    return value.toString();
}

void ZTrialParameterTrialInfo::SetName(const QString& name)
{
    if (ZData::IDataParameterControl* manager = Manager())
        manager->SetTrialParameterValue(uint32_t(mNumber), BuiltInParameterIds[TrialNameParameter], name);
    RaiseTrialNameChanged(name);
}

QDateTime ZTrialParameterTrialInfo::GetStartTime() const
{
    return QDateTime();
}

QDateTime ZTrialParameterTrialInfo::GetStopTime() const
{
    return QDateTime();
}

ZData::IDataRead* ZTrialParameterTrialInfo::GetDataRead()
{
    // The adapter is a member, so the pointer is good only as long as this object lives.
    return &mAdapter;
}

ZData::ITrialMeasurement* ZTrialParameterTrialInfo::GetTrialMeasurement()
{
    // Gives null when the owning measurement is not a trial measurement.
    return dynamic_cast<ZData::ITrialMeasurement*>(GetMeasurement());
}

bool ZTrialParameterTrialInfo::ContainsRun(uint32_t runNumber)
{
    ZData::IDataParameterControl* manager = Manager();
    return manager && manager->GetTrialOfRun(runNumber) == uint32_t(mNumber);
}

bool ZTrialParameterTrialInfo::HasValue()
{
    ZData::IDataParameterControl* manager = Manager();
    QVariant value;
    // The parameter asked for here is the owner's own, by its EUID, whereas GetName asks for the
    // built-in name parameter. A successful read of an empty value still counts as no value.
    return manager && mOwner
        && manager->GetTrialParameterValue(value, uint32_t(mNumber), mOwner->GetEUID()) == 0
        && IsValue(value);
}

void ZTrialParameterTrialInfo::RaiseSymbolChanged(const ZDataSymbol& symbol)
{
    if (TrialSymbolChanged.HandlerCount() == 0)
        return;
    ZData::ZDataSymbolChangedEventArgs args(symbol);
    TrialSymbolChanged.Raise(*this, args);
}

void ZTrialParameterTrialInfo::RaiseTrialNameChanged(const QString& name)
{
    if (TrialNameChanged.HandlerCount() == 0)
        return;
    ZData::ZTrialNameChangedEventArgs args(name);
    TrialNameChanged.Raise(*this, args);
}

void ZTrialParameterTrialInfo::OnTrialNameChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    // The manager's event reports renames of other trials too, so group, number and row id must
    // all match before the new name is announced.
    if (args.Group == GetDataGroup() && NumberOf(args) == uint32_t(mNumber) && args.RowId == mId)
        RaiseTrialNameChanged(args.NewValue.toString());
}
