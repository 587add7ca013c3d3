#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle1D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

namespace {
const QString BurstModeAttribute = QStringLiteral("BundleBurstMode");
} // namespace

ZDataBundle1D::ZDataBundle1D(ZData::IDataBundleOwner* owner)
    : ZDataBundle(owner)
    , mInput(std::make_unique<ZDataInput>())
{
    mInput->DataChanged.AddHandler(ZTwoArgDelegate(this, &ZDataBundle1D::OnInputDataChanged));
}

ZDataBundle1D::~ZDataBundle1D()
{
    if (BundleDeleted.HandlerCount() > 0) {
        ZData::ZDataBundleDeletedEventArgs args(this);
        BundleDeleted.Raise(*this, args);
    }
    mInput.reset();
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
    return input == 0 ? mInput->GetDataToken() : ZDataToken();
}

ZData::IDataSource* ZDataBundle1D::GetInputDataSource(int input)
{
    return input == 0 ? mInput->GetMeasurementSource() : nullptr;
}

void ZDataBundle1D::SetInput(int input, const ZDataToken& token)
{
    if (input != 0)
        return;
    IDataSourceServices* services = IDataSourceServices::Current();
    ZData::IDataSource* source = services ? services->FindDataSource(token.GetEUID()) : nullptr;
    mInput->SetDataConnection(source, token.GetDataSetID());
}

int ZDataBundle1D::AddInputAdapter(int input, ZDataAdapter* adapter)
{
    if (input != 0 || !adapter)
        return GetNumberOfInputs();
    mInput->AddUpstreamAdapter(adapter);
    return 0;
}

int ZDataBundle1D::GetNumberOfValues()
{
    return mInput->IsConnected() ? int(mInput->GetCount()) : 0;
}

int ZDataBundle1D::GetLastRawValue(ZDataValue& value)
{
    if (!mInput->IsConnected())
        return int(ZData::NoDataConnection);
    return int(mInput->GetLastValue(value));
}

void ZDataBundle1D::OnInputDataChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
{
    if (!mOpen || BundleDataChanged.HandlerCount() == 0)
        return;
    ZData::ZBundleDataChangedEventArgs change(args.mFirstIndex, args.mLastIndex, GetNumberOfValues() - 1,
        args.mChangeType, ZData::ReasonMeasurementDataChanged, args.mChangeType, args.mPrimary);
    BundleDataChanged.Raise(*this, change);
}
