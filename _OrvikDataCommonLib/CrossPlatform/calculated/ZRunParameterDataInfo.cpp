/*
 * Presents one run as a data item without keeping its name or start time: both are passed to the
 * data-parameter manager under the run's number. SetName raises nothing itself; listeners hear of
 * a new name when the manager's RunNameChanged reaches OnRunNameChanged.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDateTime>
#include <QVariant>

ZRunParameterDataInfo::ZRunParameterDataInfo(
    ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& id, int32_t number)
    : ZDataParameterDataInfo(owner, id, number)
    , mAdapter(owner, number)
    , mManager(Manager())
{
    if (mManager)
        mManager->RunNameChanged.AddHandler(ZTwoArgDelegate(this, &ZRunParameterDataInfo::OnRunNameChanged));
}

ZRunParameterDataInfo::~ZRunParameterDataInfo()
{
    // The stored pointer is compared before it is used: a manager that is no longer the current
    // one may be gone, so it is not touched.
    if (mManager && mManager == Manager())
        mManager->RunNameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZRunParameterDataInfo::OnRunNameChanged));
}

QString ZRunParameterDataInfo::GetName() const
{
    return RunValue(RunNameParameter).toString();
}

void ZRunParameterDataInfo::SetName(const QString& name)
{
    // Asked for anew on each write; with no manager the name is dropped.
    if (ZData::IDataParameterControl* manager = Manager())
        manager->SetRunParameterValue(uint32_t(mNumber), BuiltInParameterIds[RunNameParameter], name);
}

void ZRunParameterDataInfo::SetStartTime(const QDateTime& time)
{
    if (ZData::IDataParameterControl* manager = Manager())
        manager->SetRunParameterValue(uint32_t(mNumber), BuiltInParameterIds[RunStartTimeParameter], time);
}

ZData::IDataRead* ZRunParameterDataInfo::GetDataRead()
{
    return &mAdapter;
}

void ZRunParameterDataInfo::RaiseSymbolChanged(const ZDataSymbol& symbol)
{
    ZData::ZDataSymbolChangedEventArgs args(symbol);
    SymbolChanged.Raise(*this, args);
}

void ZRunParameterDataInfo::OnRunNameChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    // The manager reports renames of all runs, so group (1 here), run number and row id must all
    // match.
    if (args.Group != GetDataGroup() || NumberOf(args) != uint32_t(mNumber) || args.RowId != mId)
        return;
    if (NameChanged.HandlerCount() > 0) {
        ZData::ZDataSetNameChangedEventArgs named(args.NewValue.toString());
        NameChanged.Raise(*this, named);
    }
}
