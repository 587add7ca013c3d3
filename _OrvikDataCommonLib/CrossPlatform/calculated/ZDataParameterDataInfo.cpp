/*
 * Answers for one run or trial by its id and number: times are fetched from the current parameter
 * manager at each call, while the measurement and the token come from the owner. The owner is a
 * plain pointer that is not deleted here, and a null one gives a null measurement and no token
 * match. The symbol is the one thing built and stored in the record, either on first reading or
 * when one is set.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterDataInfo.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ITrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDateTime>
#include <QVariant>

ZDataParameterDataInfo::ZDataParameterDataInfo(
    ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& id, int32_t number)
    : mOwner(owner)
    , mId(id)
    , mNumber(number)
{
}

ZDataParameterDataInfo::~ZDataParameterDataInfo() = default;

bool ZDataParameterDataInfo::IsValue(const QVariant& value)
{
    return value.isValid() && !value.toString().isEmpty();
}

ZData::IDataParameterControl* ZDataParameterDataInfo::Manager()
{
    return ZData::IDataParameterControl::Current();
}

QVariant ZDataParameterDataInfo::RunValue(int parameter) const
{
    ZData::IDataParameterControl* manager = Manager();
    QVariant value(QStringLiteral("NoFormat"));
    // The failure path returns a fresh invalid value, because the variable still may hold the
    // request text, which IsValue would accept as a real value.
    if (!manager
        || manager->GetRunParameterValue(value, uint32_t(mNumber), BuiltInParameterIds[parameter]) != 0)
        return QVariant();
    return value;
}

uint32_t ZDataParameterDataInfo::NumberOf(const ZData::ZDataParameterValueChangedEventArgs& args) const
{
    ZData::IDataParameterControl* manager = Manager();
    // A number already given wins; a lookup needs both a manager and a row id, else the 0 is
    // passed back.
    if (args.Number != 0 || !manager || args.RowId.isNull())
        return args.Number;
    return GetDataGroup() == ZData::ITrialInfo::InfoType ? manager->GetTrialNumber(args.RowId)
                                                         : manager->GetRunNumber(args.RowId);
}

QDateTime ZDataParameterDataInfo::GetStartTime() const
{
    return RunValue(RunStartTimeParameter).toDateTime();
}

QDateTime ZDataParameterDataInfo::GetStopTime() const
{
    return RunValue(RunStopTimeParameter).toDateTime();
}

ZData::IDataMeasurement* ZDataParameterDataInfo::GetMeasurement()
{
    return mOwner ? mOwner->GetDataMeasurement() : nullptr;
}

ZDataToken ZDataParameterDataInfo::GetToken()
{
    // The owner's token names the measurement; putting in this record's id narrows it to one run
    // or trial.
    ZDataToken token = mOwner ? mOwner->GetDataToken() : ZDataToken();
    token.SetDataSetID(mId);
    return token;
}

bool ZDataParameterDataInfo::MatchesToken(const ZDataToken& token)
{
    return mOwner && token.GetEUID() == mOwner->GetEUID() && token.GetDataSetID() == mId;
}

uint32_t ZDataParameterDataInfo::GetColor()
{
    return mSymbol ? mSymbol->GetColor() : uint32_t(-1);
}

const ZDataSymbol& ZDataParameterDataInfo::GetSymbol()
{
    // Making the default symbol raises no change notice, and HasDataSymbol answers true from here
    // on.
    if (!mSymbol)
        mSymbol = std::make_unique<ZDataSymbol>(ZDataSymbol::OfRun(mId));
    return *mSymbol;
}

void ZDataParameterDataInfo::SetDataSymbol(const ZDataSymbol& symbol)
{
    if (mSymbol && *mSymbol == symbol)
        return;
    if (!mSymbol)
        mSymbol = std::make_unique<ZDataSymbol>();
    *mSymbol = symbol;
    RaiseSymbolChanged(*mSymbol);
}
