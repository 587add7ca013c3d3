// ZDataRepository: tokens of sources and data sets, their comparison, and the data groups they name.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "video/services/datasources/ZVideoSourceBase.h"

namespace Types = SourceTypeCodes;

namespace {
constexpr int32_t MatchSameDataGroup = 0x1;
constexpr int32_t MatchSameRunNumber = 0x2;
constexpr int32_t MatchSameSource = 0x10;
constexpr int32_t MatchSameDataSet = 0x20;
constexpr int32_t MatchSameUnit = 0x40;
constexpr int32_t NoDataGroup = 4095;

// Stands for every independent source; made fresh at each program start.
const QUuid& AnySourceId()
{
    static const QUuid id = QUuid::createUuid();
    return id;
}

ZData::IDataMeasurement* MeasurementFace(ZDataSource* source)
{
    return source ? dynamic_cast<ZData::IDataMeasurement*>(source->GetDataSourceInterface()) : nullptr;
}
} // namespace

ZDataToken ZDataRepository::GetDataSetToken(const QUuid& euid, const QUuid& dataSetId)
{
    ZDataToken token;
    if (euid == ParameterTokenSourceId) {
        token.SetEUID(euid);
        ZDataParameterManager* manager = GetDataParameterManager();
        if (manager && manager->HasRunRow(dataSetId))
            token.SetDataSetID(dataSetId);
        return token;
    }
    ZDataSource* source = FindSource(euid);
    if (!source || source->IsDeleted())
        return token;
    const int32_t type = source->GetDataSourceType();
    token = source->GetDataToken();
    if (type == Types::UserEnteredData || type == Types::SenseAndControlMeasurement) {
        token.SetDataSetID(dataSetId);
    } else if (Types::IsDataSetSource(type)) {
        ZData::IDataMeasurement* measurement = MeasurementFace(source);
        if (ZDataSet* dataSet = measurement ? measurement->GetDataSet(dataSetId) : nullptr)
            token = dataSet->GetToken();
    }
    return token;
}

ZDataToken ZDataRepository::GetDataSetTokenWithUnit(const QUuid& euid, const QUuid& dataSetId, int32_t unit)
{
    ZDataToken token = GetDataSetToken(euid, dataSetId);
    token.SetUnitType(unit);
    return token;
}

ZDataToken ZDataRepository::GetDataSetTokenByName(const QUuid& euid, const QString& dataSetName, int32_t unit)
{
    if (euid == ParameterTokenSourceId)
        return ZDataToken();
    ZData::IDataMeasurement* measurement = GetMeasurement(euid);
    if (!measurement)
        return ZDataToken();
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        if (dataSet->GetName() == dataSetName) {
            ZDataToken token = dataSet->GetToken();
            token.SetUnitType(unit);
            return token;
        }
    }
    return ZDataToken();
}

ZDataSource* ZDataRepository::FindMasterById(const QUuid& euid) const
{
    ZDataSource* source = FindSource(euid);
    return source && !source->IsDeleted() ? source : nullptr;
}

ZDataToken ZDataRepository::GetMasterTimeToken()
{
    return mMasterTime ? mMasterTime->GetDataToken() : ZDataToken();
}

ZDataToken ZDataRepository::GetMasterDateTimeToken()
{
    return mMasterDateTime ? mMasterDateTime->GetDataToken() : ZDataToken();
}

ZDataToken ZDataRepository::GetIndexToken()
{
    return mMasterIndex ? mMasterIndex->GetDataToken() : ZDataToken();
}

ZDataToken ZDataRepository::GetWavelengthToken()
{
    return mMasterWavelength ? mMasterWavelength->GetDataToken() : ZDataToken();
}

ZDataToken ZDataRepository::GetAnySourceToken()
{
    ZDataToken token;
    token.SetEUID(AnySourceId());
    return token;
}

void ZDataRepository::TellMasters(const ZDataToken& token)
{
    const ZDataSource* masters[] = { mMasterTime, mMasterDateTime, mMasterIndex, mMasterWavelength };
    for (const ZDataSource* master : masters) {
        if (!master || master->IsDeleted() || master->GetEUID() == token.GetEUID())
            continue;
        auto* independent = dynamic_cast<ZData::IIndependentMeasurement*>(
            const_cast<ZDataSource*>(master)->GetDataSourceInterface());
        if (independent)
            independent->AddAssociation(token);
    }
}

int32_t ZDataRepository::IndependentKindOf(const QUuid& euid) const
{
    ZDataSource* source = FindSource(euid);
    if (!source || source->IsDeleted())
        return -1;
    const auto* independent = dynamic_cast<ZData::IIndependentMeasurement*>(source->GetDataSourceInterface());
    return independent ? independent->GetIndependentKind() : -1;
}

bool ZDataRepository::TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t flags)
{
    const bool firstNull = first.GetEUID().isNull();
    const bool secondNull = second.GetEUID().isNull();
    if (firstNull || secondNull)
        return firstNull && secondNull;
    if (flags & MatchSameSource) {
        if (Types::IsIndependent(first.GetDataSourceType())) {
            if (!Types::IsIndependent(second.GetDataSourceType()))
                return false;
            const int32_t kind = IndependentKindOf(first.GetEUID());
            if (kind < 0 || kind != IndependentKindOf(second.GetEUID()))
                return false;
        } else if (first.GetEUID() != second.GetEUID() && first.GetEUID() != AnySourceId()
            && second.GetEUID() != AnySourceId()) {
            return false;
        }
    } else if (flags & MatchSameDataGroup) {
        const ZData::IDataSource* firstSource = GetDataSource(first.GetEUID());
        const ZData::IDataSource* secondSource = GetDataSource(second.GetEUID());
        if (!firstSource || !secondSource || firstSource->GetDataGroup() != secondSource->GetDataGroup())
            return false;
    }
    if (flags & MatchSameDataSet) {
        if (first.GetDataSetID() != second.GetDataSetID())
            return false;
    } else if (flags & MatchSameRunNumber) {
        ZDataParameterManager* manager = GetDataParameterManager();
        if (!manager || !manager->HasRunRow(first.GetDataSetID())
            || !manager->HasRunRow(second.GetDataSetID())
            || manager->GetRunNumber(first.GetDataSetID()) != manager->GetRunNumber(second.GetDataSetID()))
            return false;
    }
    return !(flags & MatchSameUnit) || first.GetUnitType() == second.GetUnitType();
}

// Data sets and their groups

QUuid ZDataRepository::GetDataSetId(const QUuid& euid, int32_t dataGroup, int32_t groupNumber)
{
    if (ZData::IDataMeasurement* measurement = GetMeasurement(euid)) {
        if (ZDataSet* dataSet = measurement->FindDataSet(dataGroup, groupNumber))
            return dataSet->GetID();
    }
    if (auto* video = dynamic_cast<ZVideoSourceBase*>(FindLiveOfTypes(euid, &Types::IsVideo)))
        return video->FindRunSetId(dataGroup, groupNumber);
    return QUuid();
}

void ZDataRepository::GetDataGroupOfToken(const ZDataToken& token, int32_t& dataGroup, int32_t& groupNumber)
{
    dataGroup = NoDataGroup;
    groupNumber = -1;
    ZDataSource* source = FindSource(token.GetEUID());
    if (!source || source->IsDeleted())
        return;
    if (ZData::IDataMeasurement* measurement = MeasurementFace(source)) {
        if (ZDataSet* dataSet = measurement->GetDataSet(token.GetDataSetID())) {
            dataGroup = dataSet->GetDataGroup();
            groupNumber = static_cast<int32_t>(dataSet->GetDataGroupNumber());
        }
        return;
    }
    dataGroup = source->GetDataGroup();
}

void ZDataRepository::GetDataGroupNumbers(const QUuid& euid, QList<int32_t>& numbers)
{
    numbers.clear();
    ZDataSource* source = FindSource(euid);
    if (!source || source->IsDeleted())
        return;
    if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface())) {
        QList<ZDataSet*> dataSets;
        measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
        for (ZDataSet* dataSet : qAsConst(dataSets)) {
            if (dataSet->IsRunDataSet())
                numbers.append(static_cast<int32_t>(dataSet->GetDataGroupNumber()));
        }
        if (!numbers.isEmpty())
            return;
    }
    if (source->GetDataGroup() != NoDataGroup)
        numbers.append(source->GetDataGroup());
}

ZDataSet* ZDataRepository::GetDataSetOfToken(const ZDataToken& token)
{
    if (token.GetDataSetID().isNull())
        return nullptr;
    ZData::IDataMeasurement* measurement = GetMeasurement(token.GetEUID());
    return measurement ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
}

ZDataSet* ZDataRepository::FindDataSetByToken(const ZDataToken& token)
{
    // A bundle's id names the data set that the bundle's input reads.
    if (ZDataBundle* bundle = FindBundle(token.GetEUID())) {
        const ZDataToken input = bundle->GetDataBundle()->GetInputToken(0);
        return FindBundle(input.GetEUID()) ? nullptr : FindDataSetByToken(input);
    }
    if (token.GetDataSetID().isNull())
        return nullptr;
    ZDataSource* source = FindSource(token.GetEUID());
    ZData::IDataMeasurement* measurement = source && !source->IsDeleted() ? MeasurementFace(source) : nullptr;
    return measurement ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
}

bool ZDataRepository::IsRunDataSetId(const QUuid& dataSetId)
{
    for (ZDataSource* source : LiveSensorMeasurements()) {
        ZData::IDataMeasurement* measurement = MeasurementFace(source);
        ZDataSet* dataSet = measurement ? measurement->GetDataSet(dataSetId) : nullptr;
        if (dataSet && dataSet->IsRunDataSet())
            return true;
    }
    return false;
}
