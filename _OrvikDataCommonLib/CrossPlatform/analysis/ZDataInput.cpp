#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {
// Data group of the recorded runs.
constexpr int32_t RunDataGroup = 1;
} // namespace

ZDataInput::ZDataInput()
    : ZDataAdapter(InputRank)
{
}

ZDataInput::~ZDataInput()
{
    ReleaseDataSource();
    // The adapters the chain owns go with the input that holds them.
    while (ZDataAdapter* upstream = mUpstream) {
        upstream->RemoveFromChain();
        if (mUpstream == upstream)
            DisconnectUpstream();
        if (upstream->IsOwnedByChain())
            delete upstream;
    }
}

void ZDataInput::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeDataInput, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
}

void ZDataInput::SetDataConnection(ZData::IDataSource* source, const QUuid& dataSetId)
{
    if (source != mSource) {
        ReleaseDataSource();
        mSource = source;
        mMeasurement = dynamic_cast<ZData::IDataMeasurement*>(source);
        if (mSource)
            mSource->Deleted.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceDeleted));
        if (mMeasurement) {
            mMeasurement->DataSetAdded.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnDataSetAdded));
            mMeasurement->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZDataInput::OnDataSetDeleted));
        }
    } else {
        ReleaseDataSet();
    }
    if (!mMeasurement)
        return;
    ConnectDataSet(dataSetId.isNull() ? mMeasurement->GetLastDataSetId(RunDataGroup) : dataSetId);
}

void ZDataInput::ConnectDataSet(const QUuid& dataSetId)
{
    ReleaseDataSet();
    if (!mMeasurement || dataSetId.isNull())
        return;
    ZDataAdapter* adapter = mMeasurement->CreateDataSetAdapter(dataSetId);
    if (!adapter)
        return;
    mDataSetId = dataSetId;
    mDataSetAdapter = adapter;
    // The data-set adapter has the lowest rank: it becomes the source end of the chain.
    AddUpstreamAdapter(adapter);
}

void ZDataInput::ReleaseDataSet()
{
    ZDataAdapter* adapter = mDataSetAdapter;
    mDataSetAdapter = nullptr;
    mDataSetId = QUuid();
    if (!adapter)
        return;
    adapter->RemoveFromChain();
    if (mUpstream == adapter)
        DisconnectUpstream();
    delete adapter;
}

void ZDataInput::ReleaseDataSource()
{
    ReleaseDataSet();
    if (mMeasurement) {
        mMeasurement->DataSetAdded.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnDataSetAdded));
        mMeasurement->DataSetDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnDataSetDeleted));
    }
    if (mSource)
        mSource->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataInput::OnSourceDeleted));
    mMeasurement = nullptr;
    mSource = nullptr;
}

ZDataToken ZDataInput::GetDataToken() const
{
    if (!mSource)
        return ZDataToken();
    ZDataToken token = mSource->GetDataToken();
    token.SetDataSetID(mDataSetId);
    return token;
}

void ZDataInput::OnDataSetAdded(ZData::IDataMeasurement&, ZData::ZDataSetAddedEventArgs& args)
{
    if (mTrackingMode == TrackLatest && args.mDataGroup == RunDataGroup && args.mDataSetID != mDataSetId)
        ConnectDataSet(args.mDataSetID);
}

void ZDataInput::OnDataSetDeleted(ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
{
    if (!mDataSetId.isNull() && args.mDataSetID == mDataSetId)
        ReleaseDataSet();
}

void ZDataInput::OnSourceDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs& args)
{
    if (!args.mKeptForUndo)
        ReleaseDataSource();
}
