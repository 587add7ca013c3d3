#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle1D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

namespace {
const QString BurstModeAttribute = QStringLiteral("BundleBurstMode");
// Data group of the recorded runs.
constexpr int32_t BundleRunDataGroup = 1;
} // namespace

ZDataBundle1D::ZDataBundle1D(ZData::IDataBundleOwner* owner)
    : ZDataBundleRaising(owner)
{
    AddInput(ZDataToken());
}

ZDataBundle1D::~ZDataBundle1D()
{
    if (BundleDeleted.HandlerCount() > 0) {
        ZData::ZDataBundleDeletedEventArgs args(this);
        BundleDeleted.Raise(*this, args);
    }
}

void ZDataBundle1D::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, BurstModeAttribute, mBurstMode);
}

void ZDataBundle1D::Load(QDomElement& element)
{
    XmlReadIntAttribute(element, BurstModeAttribute, mBurstMode);
}

int ZDataBundle1D::GetNumberOfRows()
{
    return GetNumberOfValues();
}

ZDataToken ZDataBundle1D::GetInputToken(int input)
{
    return input == 0 ? GetSingleInput().GetDataToken() : ZDataToken();
}

ZData::IDataSource* ZDataBundle1D::GetInputDataSource(int input)
{
    return input == 0 ? GetSingleInput().GetMeasurementSource() : nullptr;
}

void ZDataBundle1D::SetInput(int input, const ZDataToken& token)
{
    if (input != 0)
        return;
    IDataSourceServices* services = IDataSourceServices::Current();
    ZData::IDataSource* source = services ? services->FindDataSource(token.GetEUID()) : nullptr;
    QUuid dataSetId = token.GetDataSetID();
    // No run named: the latest one, or, while there is none, the next one to be recorded.
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (dataSetId.isNull() && measurement)
        dataSetId = measurement->GetLastDataSetId(BundleRunDataGroup);
    GetSingleInput().SetDataConnection(source, dataSetId, false);
}

ZData::IDataInfo* ZDataBundle1D::GetInputDataInfo(int input)
{
    return input == 0 && GetSingleInput().GetMeasurementSource() ? GetSingleInput().GetDataInfo() : nullptr;
}

int32_t ZDataBundle1D::GetInputUnitCode(int input)
{
    return input == 0 && GetSingleInput().GetMeasurementSource() ? GetInputUnit(0) : int32_t(-1);
}

int ZDataBundle1D::AddInputAdapter(int input, ZDataAdapter* adapter)
{
    if (input != 0 || !adapter)
        return GetNumberOfInputs();
    GetSingleInput().AddUpstreamAdapter(adapter);
    return 0;
}

int ZDataBundle1D::GetNumberOfValues()
{
    return GetSingleInput().IsConnected() ? int(GetSingleInput().GetCount()) : 0;
}

int ZDataBundle1D::GetLastRawValue(ZDataValue& value)
{
    if (!GetSingleInput().IsConnected())
        return int(ZData::NoDataConnection);
    return int(GetSingleInput().GetLastValue(value));
}

void ZDataBundle1D::OnInputDataSetAdded(ZDataInput& input, ZData::ZDataSetAddedEventArgs& args)
{
    if (input.GetTrackingMode() == ZDataInput::TrackLatest && args.mDataGroup == BundleRunDataGroup
        && args.mDataSetID != input.GetDataSetID())
        input.SetDataConnection(input.GetDataSource(), args.mDataSetID, false);
}

void ZDataBundle1D::OnInputDataChanged(ZDataInput&, ZData::ZDataChangedEventArgs& args)
{
    if (!mOpen || BundleDataChanged.HandlerCount() == 0)
        return;
    ZData::ZBundleDataChangedEventArgs change(args.mFirstIndex, args.mLastIndex, GetNumberOfValues() - 1,
        args.mChangeType, ZData::ReasonMeasurementDataChanged, args.mChangeType, args.mPrimary);
    BundleDataChanged.Raise(*this, change);
}
