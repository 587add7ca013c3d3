#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceReplacedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"

const QUuid ZDataBundle::KeepSourceId(QStringLiteral("{5c6e25b5-d97c-4272-a606-6f0d90ed0b9e}"));
const QUuid ZDataBundle::NoDataSetId(QStringLiteral("{9d4c0f3e-6b1a-4f55-8e27-3a0c5e7b41d2}"));

namespace {
constexpr int32_t GenericLatest = 1;
constexpr int32_t GenericPartner = 2;
constexpr int32_t GenericKeep = 4;

// Sensor and time measurements record in every run: their data sets of one run belong together.
bool PairsRuns(ZData::IDataSource& source)
{
    return IsSensorMeasurementSourceType(source.GetSourceType())
        || IsTimeMeasurementSourceType(source.GetSourceType());
}

// Video sources, live and snapshot, and the media type between them.
bool IsMediaSource(int32_t type)
{
    return type >= SourceTypeCodes::VideoSource && type <= SourceTypeCodes::VideoSnapshotSource;
}

bool IsTimeOrIndexKind(int32_t kind)
{
    return kind == ZData::IIndependentMeasurement::TimeKind
        || kind == ZData::IIndependentMeasurement::IndexKind;
}

int32_t ShownUnit(ZDataInput& input)
{
    auto* converter
        = dynamic_cast<ZUnitConverterAdapter*>(input.FindInChain(ZDataAdapter::TypeUnitConverter, true));
    return converter ? converter->GetTargetUnit() : -1;
}
} // namespace

ZDataInput* ZDataBundle::CreateInput(int index)
{
    auto* input = new ZDataInput(this);
    input->SetInputIndex(index);
    input->SetTrackingMode(mAllInputTrackingMode);
    input->SetSuspended(mSuspended);
    if (mStatisticsDropped)
        input->DropStatistics();
    return input;
}

int ZDataBundle::AddInput(const ZDataToken& token)
{
    const int index = int(mInputs.size());
    if (token.GetEUID().isNull()) {
        mInputs.append(CreateInput(index));
        return index;
    }
    ZData::IDataSource* source = mRepository ? mRepository->FindDataSource(token.GetEUID()) : nullptr;
    if (!source || IsMediaSource(source->GetSourceType()))
        return -1;
    source = PrivateSourceFor(source);
    ZDataInput* input = CreateInput(index);
    mInputs.append(input);
    SetInputDataConnection(input, source, token.GetDataSetID(), false, true, false, 0);
    if (token.GetUnitType() != -1)
        SetInputUnit(index, token.GetUnitType());
    MakeTimeSourceWhenAligningOnTime();
    if (!mStatisticsDropped) {
        input->StartStatistics(GetDataBundle());
        input->SetStatisticsSettings(GetDataBundle());
    }
    return index;
}

void ZDataBundle::SetInputDataConnection(ZDataInput* input, ZData::IDataSource* source,
    const QUuid& dataSetId, bool useGivenId, bool raiseEvents, bool flag, int32_t value)
{
    if (!input)
        return;
    source = PrivateSourceFor(source);
    const QUuid chosenId = useGivenId ? dataSetId : ChooseDataSetForToken(*input, source, dataSetId);
    ZData::IDataSource* oldSource = input->GetDataSource();
    ZData::IDataInfo* oldDataSet = input->GetDataInfo();
    const int32_t oldUnit = oldSource ? ShownUnit(*input) : -1;
    input->RecalculateStatistics();

    mEventsSuppressed = true;
    input->SetDataConnection(source, chosenId, flag);
    mEventsSuppressed = false;

    ZData::IDataSource* newSource = input->GetDataSource();
    ZData::IDataInfo* newDataSet = input->GetDataInfo();
    if (newDataSet || (newSource && SourceTypeCodes::IsSingleValue(newSource->GetSourceType())))
        input->RenameStatistics();
    const bool sourceChanged = newSource != oldSource;
    const bool dataSetChanged = newDataSet != oldDataSet;
    // A run bound, or another source, ends a choice of no run.
    if (newDataSet || sourceChanged)
        input->SetNoDataChosen(false);
    if (sourceChanged || dataSetChanged) {
        if (mTimeInput)
            mTimeInput->ClearReadBuffers();
        for (ZDataInput* other : qAsConst(mInputs)) {
            if (other != input && other->GetDataSource()
                && other->GetDataSource()->GetSourceType() == SourceTypeCodes::TimeMeasurement)
                other->ClearReadBuffers();
        }
        if (sourceChanged)
            NotifyInputDataSourceChanged(*input, oldSource, flag, value);
        if (dataSetChanged)
            NotifyInputDataSetChanged(*input, oldDataSet);
    }

    if (raiseEvents)
        RaiseConnectionEvents(*input, oldSource, oldDataSet);

    ApplyTimeOffsetAdapter(*input);
    if (newSource) {
        auto* converter
            = dynamic_cast<ZUnitConverterAdapter*>(input->FindInChain(ZDataAdapter::TypeUnitConverter, true));
        int32_t before = oldUnit;
        if (!converter) {
            converter = new ZUnitConverterAdapter();
            converter->SetSourceUnit(newSource->GetBaseUnit());
            converter->SetTargetUnit(newSource->GetDefaultUnit());
            converter->SetValueKind(newSource->GetDataValueType());
            input->AddUpstreamAdapter(converter);
            before = -1;
        }
        if (converter->GetTargetUnit() != before) {
            ZData::ZInputUnitChangedEventArgs unitArgs(
                input->GetInputIndex(), before, converter->GetTargetUnit());
            RaiseInputUnitChanged(unitArgs);
        }
    }
    input->SetDataSetAccessMode(InputsAccessMode());
    MakeTimeSourceWhenAligningOnTime();
    if ((sourceChanged || dataSetChanged) && IsAnyInputConnected())
        ResetAlignment(ZData::ReasonInputChangedDataConnection, 0, false);
}

void ZDataBundle::RaiseConnectionEvents(
    ZDataInput& input, ZData::IDataSource* oldSource, ZData::IDataInfo* oldDataSet)
{
    ZData::IDataSource* newSource = input.GetDataSource();
    ZData::IDataInfo* newDataSet = input.GetDataInfo();
    const int index = input.GetInputIndex();
    ZData::ZInputDataSourceChangedEventArgs sourceArgs(index, newSource, oldSource);
    ZData::ZInputDataSetChangedEventArgs dataSetArgs(
        index, newDataSet ? newDataSet->GetID() : QUuid(), newDataSet, oldDataSet);
    if (!newSource) {
        if (oldSource)
            RaiseInputDataSourceRemoved(sourceArgs);
    } else if (newSource != oldSource) {
        RaiseInputDataSourceChanged(sourceArgs);
    }
    if (newDataSet && newDataSet != oldDataSet)
        RaiseInputDataSetChanged(dataSetArgs);
    else if (!newDataSet && oldDataSet)
        RaiseInputDataSetRemoved(dataSetArgs);
}

void ZDataBundle::NotifyInputDataSourceChanged(
    ZDataInput& input, ZData::IDataSource* oldSource, bool replaced, int32_t value)
{
    UpdateEffectiveAlignmentMode();
    AttachInputSelections(input);
    UpdateInputTracking(input);
    if (replaced) {
        ZData::ZInputDataSourceReplacedEventArgs args(
            input.GetInputIndex(), input.GetDataSource(), oldSource, value != 0);
        RaiseInputDataSourceReplaced(args);
    } else {
        ZData::ZInputDataSourceChangedEventArgs args(input.GetInputIndex(), input.GetDataSource(), oldSource);
        RaiseInputDataSourceNotified(args);
    }
}

void ZDataBundle::NotifyInputDataSetChanged(ZDataInput& input, ZData::IDataInfo* oldDataSet)
{
    UpdateEffectiveAlignmentMode();
    AttachInputSelections(input);
    UpdateInputTracking(input);
    ZData::IDataInfo* dataSet = input.GetDataInfo();
    ZData::ZInputDataSetChangedEventArgs args(
        input.GetInputIndex(), dataSet ? dataSet->GetID() : QUuid(), dataSet, oldDataSet);
    RaiseInputDataSetNotified(args);
}

void ZDataBundle::SetInputToken(int index, const ZDataToken& token)
{
    ZDataInput* input = GetInputAt(index);
    if (!input)
        return;
    ZData::IDataSource* source = token.GetEUID() == KeepSourceId
        ? input->GetDataSource()
        : (mRepository ? mRepository->FindDataSource(token.GetEUID()) : nullptr);
    const bool noData = token.GetDataSetID() == NoDataSetId;
    SetInputDataConnection(input, source, noData ? QUuid() : token.GetDataSetID(), true, true, false, 0);
    input->SetNoDataChosen(noData && input->GetDataSource());
    if (token.GetUnitType() != -1)
        SetInputUnit(index, token.GetUnitType());
}

void ZDataBundle::DisconnectInput(int index)
{
    if (ZDataInput* input = GetInputAt(index))
        SetInputDataConnection(input, nullptr, QUuid(), true, true, false, 0);
}

void ZDataBundle::RemoveInput(int index)
{
    if (index < 0 || index >= mInputs.size())
        return;
    // The disconnection would throw the rows away unreported: the removal's own reset reports them.
    const bool updating = mInputUpdateInProgress;
    mInputUpdateInProgress = true;
    DetachInput(index);
    mInputUpdateInProgress = updating;
    ResetAlignment(ZData::ReasonInputAddedRemoved, 0, true);
}

void ZDataBundle::DetachInput(int index)
{
    ZDataInput* input = GetInputAt(index);
    if (!input)
        return;
    for (int later = index + 1; later < mInputs.size(); ++later) {
        ZDataInput* next = mInputs.at(later);
        if (next->GetInputIndex() != 0)
            next->SetInputIndex(next->GetInputIndex() - 1);
    }
    StopWorkersReading(*input);
    input->StopStatistics();
    SetInputDataConnection(input, nullptr, QUuid(), true, true, false, 0);
    mInputs.removeOne(input);
    mPreviewDescriptors.remove(input);
    delete input;
}

void ZDataBundle::SetInputDataSource(int index, const QUuid& sourceId)
{
    ZDataInput* input = GetInputAt(index);
    if (!input)
        return;
    ZData::IDataSource* source = mRepository ? mRepository->FindDataSource(sourceId) : nullptr;
    SetInputDataConnection(input, source, input->GetDataSetID(), true, true, false, 0);
}

void ZDataBundle::SetInputDataSet(int index, const QUuid& dataSetId)
{
    if (ZDataInput* input = GetInputAt(index))
        SetInputDataConnection(input, input->GetDataSource(), dataSetId, false, true, false, 0);
}

bool ZDataBundle::HasInputSource(int index) const
{
    ZDataInput* input = GetInputAt(index);
    return input && input->GetDataSource();
}

bool ZDataBundle::IsInputConnected(int index)
{
    ZDataInput* input = GetInputAt(index);
    return input && input->IsConnected();
}

int32_t ZDataBundle::SetInputUnit(int index, int32_t unit)
{
    ZDataInput* input = GetInputAt(index);
    if (!input)
        return ZData::InputIndexInvalid;
    // The face tells its callers that an input without converter shows no unit of its own.
    if (!input->FindInChain(ZDataAdapter::TypeUnitConverter, true))
        return ZData::NoDataConnection;
    return SetInputUnit(*input, unit);
}

int ZDataBundle::GetInputUnit(int index)
{
    ZDataInput* input = GetInputAt(index);
    return input ? input->GetUnit() : -1;
}

QUuid ZDataBundle::ChooseDataSetForToken(
    ZDataInput& input, ZData::IDataSource* source, const QUuid& dataSetId)
{
    if (!dataSetId.isNull() || !source)
        return dataSetId;
    const int32_t type = source->GetSourceType();
    if (type != 200 && type != 202 && !IsMeasurementSourceType(type))
        return dataSetId;
    if (type == SourceTypeCodes::IndexMeasurement)
        return IndexMeasurementId;
    if (type == SourceTypeCodes::FrequencyMeasurement)
        return FrequencyMeasurementId;
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    const auto latest = [measurement] {
        return measurement ? measurement->GetLastDataSetId(measurement->GetDataGroup()) : QUuid();
    };
    QUuid chosen;
    if (mGenericTokenMode & GenericPartner)
        chosen = FindPartnerDataSet(input, source);
    if (chosen.isNull() && (mGenericTokenMode & GenericLatest) && !input.GetDataSource())
        chosen = latest();
    if (chosen.isNull() && (mGenericTokenMode & GenericKeep))
        chosen = input.GetDataSetID();
    if (chosen.isNull() && input.GetDataSource() && input.GetDataSource() != source
        && mGenericTokenMode != 0) {
        chosen = input.GetDataSetID();
        if (!measurement || !measurement->GetDataSet(chosen))
            chosen = latest();
    }
    return chosen;
}

QUuid ZDataBundle::FindPartnerDataSet(ZDataInput& input, ZData::IDataSource* source)
{
    if (mInputs.size() != 2 || !source)
        return QUuid();
    ZDataInput* other = mInputs.at(input.GetInputIndex() == 0 ? 1 : 0);
    if (other->GetDataSource() && PairsRuns(*other->GetDataSource()) && PairsRuns(*source))
        return other->GetDataSetID();
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (!measurement)
        return QUuid();
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, 1);
    if (dataSets.size() <= 1)
        return dataSets.isEmpty() ? QUuid() : dataSets.first()->GetID();
    ZData::IDataInfo* otherDataSet = other->GetDataInfo();
    if (!otherDataSet)
        return QUuid();
    ZDataSet* same
        = measurement->FindDataSet(measurement->GetDataGroup(), int32_t(otherDataSet->GetDataGroupNumber()));
    return same ? same->GetID() : QUuid();
}

// Private independent sources

ZData::IIndependentMeasurement* ZDataBundle::GetIndependentSource(int32_t kind)
{
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources)) {
        if (source->GetIndependentKind() == kind)
            return source;
    }
    auto* repository = dynamic_cast<ZDataRepository*>(mRepository);
    ZData::IIndependentMeasurement* made
        = repository ? repository->CreateBundleIndependentSource(kind, this) : nullptr;
    if (!made)
        return nullptr;
    made->Deleted.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnIndependentSourceDeleted));
    if (mOwnSourceRowLimit != 0xFFFFFFFFu)
        made->LimitFilledRows(mOwnSourceRowLimit);
    if (mOwnSourceFillWatch)
        made->WatchFills(mOwnSourceFillWatch);
    made->SetUpdateOption(mSuspended);
    if (mHoldingIndependentUpdates) {
        made->SuspendUpdates();
        mHeldIndependentSources.append(made);
    }
    if (!mSuspended) {
        made->SuspendUpdates();
        for (ZDataInput* input : qAsConst(mInputs)) {
            if (input->GetDataSource())
                made->AddAssociation(input->GetDataToken());
        }
        if (!mHoldingIndependentUpdates)
            made->ResumeUpdates();
    }
    mIndependentSources.append(made);
    if (IsTimeOrIndexKind(kind) && !mTimeInput)
        ConnectTimeInput(made);
    return made;
}

void ZDataBundle::ConnectTimeInput(ZData::IIndependentMeasurement* source)
{
    mTimeInput = new ZDataInput(this);
    mTimeInput->SetSuspended(mSuspended);
    mTimeInput->SetTrackingMode(TrackingLocked);
    // The repository keeps no data set for live data apart: the input follows the source's latest.
    mTimeInput->SetDataConnection(source, QUuid(), false);
}

void ZDataBundle::MakeTimeSourceWhenAligningOnTime()
{
    if (mClearingInputs || mTimeAlignedInputCount <= 1)
        return;
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources)) {
        if (IsTimeOrIndexKind(source->GetIndependentKind()))
            return;
    }
    GetIndependentSource(ZData::IIndependentMeasurement::TimeKind);
}

ZData::IDataSource* ZDataBundle::PrivateSourceFor(ZData::IDataSource* source)
{
    auto* independent = dynamic_cast<ZData::IIndependentMeasurement*>(source);
    if (!independent || !SourceTypeCodes::IsIndependent(source->GetSourceType()))
        return source;
    ZData::IIndependentMeasurement* own = mIndependentSources.contains(independent)
        ? independent
        : GetIndependentSource(independent->GetIndependentKind());
    if (!own)
        return source;
    ReleaseIndependentUpdates(own);
    return own;
}

void ZDataBundle::HoldIndependentUpdates()
{
    mHoldingIndependentUpdates = true;
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources)) {
        if (!mHeldIndependentSources.contains(source)) {
            source->SuspendUpdates();
            mHeldIndependentSources.append(source);
        }
    }
}

void ZDataBundle::ReleaseIndependentUpdates(ZData::IIndependentMeasurement* only)
{
    if (!only)
        mHoldingIndependentUpdates = false;
    const QList<ZData::IIndependentMeasurement*> held = mHeldIndependentSources;
    for (ZData::IIndependentMeasurement* source : held) {
        if (only && source != only)
            continue;
        mHeldIndependentSources.removeOne(source);
        source->ResumeUpdates();
    }
}

void ZDataBundle::OnIndependentSourceDeleted(
    ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args)
{
    if (args.mKeptForUndo)
        return;
    auto* source = dynamic_cast<ZData::IIndependentMeasurement*>(&sender);
    mHeldIndependentSources.removeOne(source);
    if (!mIndependentSources.removeOne(source))
        return;
    source->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnIndependentSourceDeleted));
    if (mTimeInput && mTimeInput->GetDataSource() == &sender) {
        if (mTimeReference == mTimeInput)
            mTimeReference = nullptr;
        delete mTimeInput;
        mTimeInput = nullptr;
    }
}
