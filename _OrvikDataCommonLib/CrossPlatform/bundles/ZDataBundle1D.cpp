/*
 * Ties a bundle to one input: the constructor adds it, and the reads of count, values and latest
 * value all go to it. A change of run or source, whether chosen through a token or caused by a
 * newly added data set, ends in SetInputDataConnection, which also gives up a private time source
 * that the input has left. The input's change notices are turned into bundle events here, and
 * answers from the nearest point finder are passed on with this bundle as the sender.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle1D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPoint.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>

namespace {
// Data group of the recorded runs.
constexpr int32_t BundleRunDataGroup = 1;
// A tracking mode that follows added data sets as the latest does.
constexpr int32_t TrackingFirstAdded = 1;
} // namespace

ZDataBundle1D::ZDataBundle1D(ZData::IDataBundleOwner* owner)
    : ZDataBundleRaising(owner)
{
    // A default token adds the input without choosing a source; SetInput connects one later.
    ZDataBundle::AddInput(ZDataToken());
    // Made before it has a source, the single input still reads its own statistics.
    if (mInputs.size() == 1 && !mStatisticsDropped) {
        mInputs.first()->StartStatistics(GetDataBundle());
        mInputs.first()->SetStatisticsSettings(GetDataBundle());
    }
}

ZDataBundle1D::~ZDataBundle1D()
{
    // The finder exists only after CancelFindNearestPoint has run. The handler comes off before
    // Stop, so an answer raised while stopping can't call into a bundle that is being destroyed.
    if (mNearestPointFinder) {
        mNearestPointFinder->mNearestPointFound.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataBundle1D::OnNearestPointAnswer));
        mNearestPointFinder->Stop();
        mNearestPointFinder.reset();
    }
}

int ZDataBundle1D::GetNumberOfRows()
{
    return GetNumberOfValues();
}

// Input indexes other than 0 are ignored without an error.
void ZDataBundle1D::SetInput(int input, const ZDataToken& token)
{
    if (input != 0)
        return;
    IDataSourceServices* services = IDataSourceServices::Current();
    // KeepSourceId leaves the current source in place, so a token can change just the run or the
    // unit. Otherwise the source is looked up, and without the services it becomes null.
    ZData::IDataSource* source = token.GetEUID() == KeepSourceId
        ? GetSingleInput().GetDataSource()
        : (services ? services->FindDataSource(token.GetEUID()) : nullptr);
    // NoDataSetId is a marker, not a real run, so it is turned into a null id before connecting.
    // The flag keeps this case apart from a token that merely names no run.
    const bool noData = token.GetDataSetID() == NoDataSetId;
    QUuid dataSetId = noData ? QUuid() : token.GetDataSetID();
    // No run named: the latest one, or, while there is none, the next one to be recorded. No run
    // chosen stays none.
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (dataSetId.isNull() && measurement && !noData)
        dataSetId = measurement->GetLastDataSetId(BundleRunDataGroup);
    SetInputDataConnection(&GetSingleInput(), source, dataSetId, true, true, false, 0);
    // Set on each call, so choosing a run later clears the mark. OnInputDataSetAdded reads it to
    // leave such an input alone.
    GetSingleInput().SetNoDataChosen(noData && source);
    // A unit type of -1 means the token asks for no unit, and the input's unit is not touched.
    if (source && token.GetUnitType() != -1)
        SetInputUnit(0, token.GetUnitType());
}

ZData::IDataInfo* ZDataBundle1D::GetInputDataInfo(int input)
{
    return input == 0 && GetSingleInput().GetMeasurementSource() ? GetSingleInput().GetDataInfo() : nullptr;
}

int32_t ZDataBundle1D::GetInputUnitCode(int input)
{
    return input == 0 && GetSingleInput().GetMeasurementSource() ? GetInputUnit(0) : int32_t(-1);
}

// The three selection methods return a default ZSelection whatever range is asked for.
ZSelection ZDataBundle1D::SelectAll(int)
{
    return ZSelection();
}

ZSelection ZDataBundle1D::SelectValueRange(int, const ZDataValue&, const ZDataValue&)
{
    return ZSelection();
}

ZSelection ZDataBundle1D::SelectIndexRange(int, int, int)
{
    return ZSelection();
}

int ZDataBundle1D::GetNumberOfValues()
{
    return GetSingleInput().IsConnected() ? int(GetSingleInput().GetCount()) : 0;
}

// Reads up to count values starting at first. On success count is overwritten with the request
// after clipping; on the two early error returns it keeps the caller's value.
int ZDataBundle1D::GetRawValues(int first, int& count, QVector<ZDataValue>& values)
{
    if (!GetSingleInput().IsConnected())
        return int(ZData::NoDataConnection);
    // With no values present, the check below rejects every first, 0 included. It also keeps the
    // later subtraction from wrapping around.
    const uint32_t present = GetSingleInput().GetCount();
    // Unsigned on purpose: a negative first lies past the end.
    if (uint32_t(first) >= present)
        return int(ZData::InvalidIndex);
    // A negative count is taken as 0 before the cast, since it would otherwise become a huge
    // unsigned number.
    uint32_t wanted = uint32_t(std::max(count, 0));
    // Clips the request to what is left: with 10 values, first 7 and count 5, only 3 are read.
    wanted = std::min(wanted, present - uint32_t(first));
    const uint32_t result = GetSingleInput().GetValues(uint32_t(first), wanted, values);
    count = int(wanted);
    return int(result);
}

int ZDataBundle1D::GetLastValue(QVariant& value)
{
    if (!GetSingleInput().IsConnected())
        return int(ZData::NoDataConnection);
    ZTextValue text;
    const uint32_t result = GetSingleInput().GetLastDisplayValue(text);
    // An empty record gives an invalid QVariant rather than an empty string, while the result code
    // is still returned.
    value = text.IsEmptyRecord() ? QVariant() : QVariant(text.GetText());
    return int(result);
}

int ZDataBundle1D::GetLastRawValue(ZDataValue& value)
{
    if (!GetSingleInput().IsConnected())
        return int(ZData::NoDataConnection);
    return int(GetSingleInput().GetLastValue(value));
}

void ZDataBundle1D::SetInputOffset(int input, double offset)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || !found->GetDataSource())
        return;
    // An existing offset adapter is reused, so repeated calls replace the offset instead of
    // stacking a second one.
    auto* adapter = dynamic_cast<ZAdapterOffset*>(found->FindInChain(ZDataAdapter::TypeOffset, true));
    if (!adapter) {
        adapter = new ZAdapterOffset(ZDataAdapter::TypeOffset, offset);
        found->AddUpstreamAdapter(adapter);
    }
    adapter->SetOffset(offset);
}

int ZDataBundle1D::CancelFindNearestPoint()
{
    if (!mNearestPointFinder) {
        mNearestPointFinder = std::make_unique<ZNearestDataPoint>();
        mNearestPointFinder->SetBundle(GetDataBundle());
        mNearestPointFinder->mNearestPointFound.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundle1D::OnNearestPointAnswer));
    }
    // The finder is created on demand, so the cancel flag can be set even if none existed before
    // this call.
    mNearestPointFinder->SetCancel(true);
    return int(ZData::NoError);
}

void ZDataBundle1D::OnNearestPointAnswer(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args)
{
    ZData::IDataBundle& self = *this;
    NearestPointResult.Raise(self, args);
}

void ZDataBundle1D::OnInputDataSetAdded(ZDataInput& input, ZData::ZDataSetAddedEventArgs& args)
{
    if (input.IsNoDataChosen() || !TakesAddedDataSet(args.mDataGroup, input.IsConnected()))
        return;
    const int32_t mode = input.GetTrackingMode();
    if (mode != ZDataInput::TrackLatest && mode != TrackingFirstAdded) {
        // An input that stays on its run takes it back once it exists.
        const QUuid remembered = input.GetPendingDataSetID();
        // Runs other than the remembered one are ignored, and so is every run when nothing is
        // remembered.
        if (!remembered.isNull() && remembered == args.mDataSetID)
            SetInputDataConnection(&input, input.GetDataSource(), remembered, true, true, false, 0);
        return;
    }
    // A repeated notice for the run already shown causes neither a reconnect nor an event.
    if (args.mDataSetID == input.GetDataSetID())
        return;
    // Taken before reconnecting, because afterwards the input reports the new run's info.
    ZData::IDataInfo* before = input.GetDataInfo();
    SetInputDataConnection(&input, input.GetDataSource(), args.mDataSetID, true, true, false, 0);
    ZData::ZInputDataSetChangedEventArgs tracked(0, args.mDataSetID, input.GetDataInfo(), before);
    RaiseInputDataSetSwitched(tracked);
}

void ZDataBundle1D::OnInputDataChanged(ZDataInput&, ZData::ZDataChangedEventArgs& args)
{
    // Changes are not passed on while the bundle isn't open.
    if (!mOpen)
        return;
    // The third argument is the last valid index, so it is -1 when the bundle holds no values.
    ZData::ZBundleDataChangedEventArgs change(args.mFirstIndex, args.mLastIndex, GetNumberOfValues() - 1,
        args.mChangeType, ZData::ReasonMeasurementDataChanged, args.mChangeType, args.mPrimary);
    RaiseBundleDataChanged(change);
}

ZData::IIndependentMeasurement* ZDataBundle1D::GetIndependentSource(int32_t kind)
{
    ZData::IIndependentMeasurement* source = ZDataBundle::GetIndependentSource(kind);
    // The cast also covers a null result from the base class, which is then returned as it is.
    if (auto* time = dynamic_cast<ZTimeMeasurement*>(source))
        time->AttachToMasterIfUnassociated();
    return source;
}

void ZDataBundle1D::SetInputDataConnection(ZDataInput* input, ZData::IDataSource* source,
    const QUuid& dataSetId, bool useGivenId, bool raiseEvents, bool flag, int32_t value)
{
    // Only the first input may be connected; any other pointer is ignored.
    if (!input || mInputs.isEmpty() || input != mInputs.first())
        return;
    ZData::IDataSource* before = input->GetDataSource();
    auto* privateTime = dynamic_cast<ZData::IIndependentMeasurement*>(before);
    // Keeps the old source only if it is a time measurement listed in mIndependentSources. This
    // has to be settled before the base call replaces the connection.
    if (!privateTime || before->GetSourceType() != SourceTypeCodes::TimeMeasurement
        || !mIndependentSources.contains(privateTime))
        privateTime = nullptr;
    ZDataBundle::SetInputDataConnection(input, source, dataSetId, useGivenId, raiseEvents, flag, value);
    // Released only once the input has really moved to another source; reconnecting to the same
    // one, as for a new run, keeps it.
    if (privateTime && mInputs.size() == 1 && mInputs.first()->GetDataSource() != before)
        ReleaseIndependentSource(privateTime);
}
