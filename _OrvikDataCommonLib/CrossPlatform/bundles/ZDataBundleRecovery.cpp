#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZRecoverableDataListener.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceTypeChangingEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceTypeChangingArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"

#include <QDebug>
#include <QDomDocument>

// An input's data that the user can still bring back: the input's settings are kept in a listener
// until the data comes back, is gone for good or the bundle goes.

namespace {
const QString SaveStateElement = QStringLiteral("BundleInputSaveState");

ZUnitConverterAdapter* ConverterOf(ZDataInput& input)
{
    return dynamic_cast<ZUnitConverterAdapter*>(input.FindInChain(ZDataAdapter::TypeUnitConverter, true));
}

QUuid DataSetIdOf(ZData::IDataInfo* dataSet)
{
    return dataSet ? dataSet->GetID() : QUuid();
}
} // namespace

QDomDocument* ZDataBundle::SaveRecoverableState(ZDataInput& input)
{
    auto* document = new QDomDocument();
    QDomElement element = document->createElement(SaveStateElement);
    SaveInputState(&input, element);
    document->appendChild(element);
    return document;
}

void ZDataBundle::LoadRecoverableState(ZDataInput& input, ZRecoverableDataListener& listener)
{
    QDomDocument* document = listener.GetSavedState();
    QDomElement element = document ? document->firstChildElement(SaveStateElement) : QDomElement();
    if (element.isNull())
        qDebug() << "bundle input" << input.GetInputIndex() << "has no saved state to restore";
    LoadInputState(&input, element);
}

void ZDataBundle::AddRecoverableListener(ZRecoverableDataListener* listener)
{
    mRecoverableListeners.append(listener);
}

int ZDataBundle::FindLatestRecoverableListener(int32_t kind, int inputIndex) const
{
    for (int position = mRecoverableListeners.size() - 1; position >= 0; --position) {
        const ZRecoverableDataListener* listener = mRecoverableListeners.at(position);
        if (listener->GetKind() == kind && listener->GetInputIndex() == inputIndex)
            return position;
    }
    return -1;
}

void ZDataBundle::SuspendRecoverableListener(int32_t kind, int inputIndex)
{
    if (kind != ZRecoverableDataListener::TypeChangeKind && kind != ZRecoverableDataListener::UnitChangeKind)
        return;
    const int position = FindLatestRecoverableListener(kind, inputIndex);
    if (position >= 0)
        mRecoverableListeners.at(position)->Suspend();
}

void ZDataBundle::ResumeRecoverableListener(int32_t kind, int inputIndex)
{
    if (kind != ZRecoverableDataListener::TypeChangeKind && kind != ZRecoverableDataListener::UnitChangeKind)
        return;
    const int position = FindLatestRecoverableListener(kind, inputIndex);
    if (position >= 0)
        mRecoverableListeners.at(position)->Resume();
}

void ZDataBundle::RemoveRecoverableListener(ZRecoverableDataListener& listener)
{
    if (mRecoverableListeners.removeOne(&listener))
        delete &listener;
}

void ZDataBundle::RemoveListener(ZRecoverableDataListener& listener)
{
    RemoveRecoverableListener(listener);
}

void ZDataBundle::DeleteRecoverableListeners()
{
    while (!mRecoverableListeners.isEmpty())
        delete mRecoverableListeners.takeLast();
}

// Losing the input's data

void ZDataBundle::OnInputDataSetDeleted(ZDataInput& input, ZData::ZDataSetDeletedEventArgs& args)
{
    ZData::IDataInfo* dataSet = input.GetDataInfo();
    if (!dataSet || mDestroying)
        return;
    // The bundle's own time input is no column: it only lets go.
    if (!mInputs.contains(&input)) {
        input.ReleaseDataSet();
        return;
    }
    const int index = input.GetInputIndex();
    if (args.mRecoverable) {
        auto* listener = new ZRecoverableDataListener(this, index);
        listener->ListenForDataSet(input.GetDataSource(), args.mDataSetID, SaveRecoverableState(input));
        AddRecoverableListener(listener);
    }
    // A data set discarded outright is let go quietly, as the displays expect while a recording
    // replaces its runs; the final deletion of one deleted for undo is reported by its listener.
    if (args.mRecoverable) {
        ZData::ZInputDataSetDeletedEventArgs deleted(index, args.mDataSetID, args.mDataSet, true);
        RaiseInputDataSetDeleted(deleted);
        if (!mInputs.contains(&input))
            return;
    }
    // Only a final deletion moves a following input on: until an undo is no longer possible a display
    // keeps the place of the deleted run, where the undo brings it back.
    const bool follow = input.GetTrackingMode() == TrackingLatest && !args.mRecoverable;
    const QUuid next = follow ? input.GetLatestDataSetID() : QUuid();
    // Without a run to move to the input only lets go, telling nobody of a new data set.
    if (next.isNull())
        input.ReleaseDataSet();
    else
        SetInputDataConnection(&input, input.GetDataSource(), next, true, false, false, 0);
}

void ZDataBundle::OnInputDataSourceDeleted(ZDataInput& input, ZData::ZDataSourceDeletedEventArgs& args)
{
    ZData::IDataSource* source = input.GetDataSource();
    if (!source || mDestroying)
        return;
    if (!mInputs.contains(&input)) {
        if (!args.mKeptForUndo) {
            input.ReleaseDataSet();
            input.ReleaseDataSource(true);
        }
        return;
    }
    const int index = input.GetInputIndex();
    if (args.mKeptForUndo) {
        auto* listener = new ZRecoverableDataListener(this, index);
        listener->ListenForDataSource(source, input.GetDataSetID(), SaveRecoverableState(input));
        AddRecoverableListener(listener);
        SetInputDataConnection(&input, nullptr, QUuid(), true, false, false, 0);
    } else {
        // Deleted for good, the source is being destroyed: nothing of it is asked any more. The
        // adapters that the bundle's user placed stay, since their owner still knows them.
        input.ReleaseDataSet();
        input.ReleaseDataSource(true);
    }
    ZData::ZInputDataSourceDeletedEventArgs deleted(index, args.mSource, args.mKeptForUndo);
    RaiseInputDataSourceDeleted(deleted);
}

void ZDataBundle::OnInputDataSourceTypeChanging(ZDataInput& input, ZData::ZDataSourceTypeChangingArgs& args)
{
    // The announcement names the new source and its data set in its token; its flag marks an undo,
    // which the listener of the change hears instead.
    if (args.mNewType != 0 || mDestroying || !mInputs.contains(&input))
        return;
    const int index = input.GetInputIndex();
    ZData::IDataSource* newSource
        = mRepository ? mRepository->FindDataSource(args.mToken.GetEUID()) : nullptr;
    ZData::ZInputDataSourceTypeChangingEventArgs changing(
        index, input.GetDataSource(), newSource, QUuid(), QUuid());
    changing.mDataSetIdBefore = input.GetDataSetID();
    auto* listener = new ZRecoverableDataListener(this, index);
    listener->ListenForTypeChange(newSource, SaveRecoverableState(input));
    SuspendRecoverableListener(ZRecoverableDataListener::TypeChangeKind, index);
    AddRecoverableListener(listener);
    SetInputDataConnection(&input, newSource, args.mToken.GetDataSetID(), false, true, false, 0);
    changing.mDataSetIdAfter = input.GetDataSetID();
    RaiseInputDataSourceTypeChanging(changing);
}

void ZDataBundle::OnInputUnitChanged(ZDataInput& input, ZData::ZUnitChangedEventArgs& args)
{
    // A change being taken back reaches the listener the change made.
    ZUnitConverterAdapter* converter = ConverterOf(input);
    if (args.mValue != 0 || !converter || mDestroying || !mInputs.contains(&input))
        return;
    const int index = input.GetInputIndex();
    auto* listener = new ZRecoverableDataListener(this, index);
    listener->ListenForUnitChange(input.GetDataSource(), converter->GetTargetUnit());
    SuspendRecoverableListener(ZRecoverableDataListener::UnitChangeKind, index);
    AddRecoverableListener(listener);

    const int32_t base = converter->GetSourceUnit();
    const int32_t display = converter->GetTargetUnit();
    converter->SetSourceUnit(args.mNewUnit);
    // A unit the user chose in the same group stays, its values converted.
    if (!AreUnitsInSameGroup(args.mOldUnit, args.mNewUnit) || base == display) {
        converter->SetTargetUnit(args.mNewUnit);
        input.SetUnit(args.mNewUnit);
    }
    const int32_t displayNow = converter->GetTargetUnit();
    if (displayNow != display || (displayNow == base && displayNow == UnitCodes::UserDefinedGroup)) {
        ZData::ZInputUnitChangedEventArgs unitArgs(index, display, displayNow);
        RaiseInputUnitChanged(unitArgs);
    }
    if (converter->GetSourceUnit() != base) {
        ZData::ZInputUnitChangedEventArgs sourceArgs(index, base, converter->GetSourceUnit());
        RaiseInputSourceUnitChanged(sourceArgs);
    }
    if (input.IsConnected())
        ResetAlignment(ZData::ReasonUnitChanged, 0, false);
}

// Coming back

void ZDataBundle::RestoreInputDataSet(ZRecoverableDataListener& listener, ZData::ZDataSetUndeletedEventArgs&)
{
    if (ZDataInput* input = GetInputAt(listener.GetInputIndex())) {
        ZData::IDataInfo* before = input->GetDataInfo();
        LoadRecoverableState(*input, listener);
        ZData::IDataInfo* now = input->GetDataInfo();
        if (now != before) {
            ZData::ZInputDataSetChangedEventArgs restored(
                input->GetInputIndex(), DataSetIdOf(now), now, before);
            RaiseInputDataSetRestored(restored);
        }
    }
    RemoveRecoverableListener(listener);
}

void ZDataBundle::OnWatchedDataSetDeleted(
    ZRecoverableDataListener& listener, ZData::ZDataSetDeletedEventArgs& args)
{
    if (GetInputAt(listener.GetInputIndex())) {
        ZData::ZInputDataSetDeletedEventArgs deleted(
            listener.GetInputIndex(), args.mDataSetID, args.mDataSet, false);
        RaiseInputDataSetDeleted(deleted);
    }
    RemoveRecoverableListener(listener);
}

void ZDataBundle::RestoreInputDataSource(
    ZRecoverableDataListener& listener, ZData::ZDataSourceUndeletedEventArgs&)
{
    if (ZDataInput* input = GetInputAt(listener.GetInputIndex())) {
        ZData::IDataSource* before = input->GetDataSource();
        LoadRecoverableState(*input, listener);
        ZData::IDataSource* now = input->GetDataSource();
        if (now != before) {
            // The time columns that lost their run with the source read it again.
            const QUuid dataSetId = input->GetDataSetID();
            if (!dataSetId.isNull()) {
                for (ZDataInput* other : QList<ZDataInput*>(mInputs)) {
                    ZData::IDataSource* time = other->GetDataSource();
                    if (time && time->GetSourceType() == SourceTypeCodes::TimeMeasurement
                        && !other->IsConnected())
                        SetInputDataConnection(other, time, dataSetId, true, false, false, 0);
                }
            }
            ZData::ZInputDataSourceChangedEventArgs restored(input->GetInputIndex(), now, before);
            RaiseInputDataSourceRestored(restored);
        }
    }
    RemoveRecoverableListener(listener);
}

void ZDataBundle::OnWatchedDataSourceDeleted(
    ZRecoverableDataListener& listener, ZData::ZDataSourceDeletedEventArgs& args)
{
    if (GetInputAt(listener.GetInputIndex())) {
        ZData::ZInputDataSourceDeletedEventArgs deleted(listener.GetInputIndex(), args.mSource, false);
        RaiseInputDataSourceDeleted(deleted);
    }
    RemoveRecoverableListener(listener);
}

void ZDataBundle::OnWatchedDataSourceTypeChanged(
    ZRecoverableDataListener& listener, ZData::ZDataSourceTypeChangingArgs& args)
{
    const int index = listener.GetInputIndex();
    if (ZDataInput* input = GetInputAt(index)) {
        ZData::IDataSource* named
            = mRepository ? mRepository->FindDataSource(args.mToken.GetEUID()) : nullptr;
        ZData::ZInputDataSourceTypeChangingEventArgs changing(
            index, input->GetDataSource(), named, QUuid(), input->GetDataSetID());
        LoadRecoverableState(*input, listener);
        changing.mDataSetIdAfter = input->GetDataSetID();
        RaiseInputDataSourceTypeChanging(changing);
    }
    RemoveRecoverableListener(listener);
    ResumeRecoverableListener(ZRecoverableDataListener::TypeChangeKind, index);
}

void ZDataBundle::OnWatchedUnitChanged(ZRecoverableDataListener& listener, ZData::ZUnitChangedEventArgs& args)
{
    const int index = listener.GetInputIndex();
    ZDataInput* input = GetInputAt(index);
    if (ZUnitConverterAdapter* converter = input ? ConverterOf(*input) : nullptr) {
        const int32_t base = converter->GetSourceUnit();
        const int32_t display = converter->GetTargetUnit();
        converter->SetSourceUnit(args.mNewUnit);
        converter->SetTargetUnit(listener.GetWatchedUnit());
        input->SetUnit(converter->GetTargetUnit());
        if (converter->GetTargetUnit() != display) {
            ZData::ZInputUnitChangedEventArgs unitArgs(index, -1, converter->GetTargetUnit());
            RaiseInputUnitChanged(unitArgs);
        }
        if (converter->GetSourceUnit() != base) {
            ZData::ZInputUnitChangedEventArgs sourceArgs(index, base, converter->GetSourceUnit());
            RaiseInputSourceUnitChanged(sourceArgs);
        }
        if (input->IsConnected())
            ResetAlignment(ZData::ReasonUnitChanged, 0, false);
    }
    RemoveRecoverableListener(listener);
    ResumeRecoverableListener(ZRecoverableDataListener::UnitChangeKind, index);
}

// The display unit a user sets

int32_t ZDataBundle::SetInputUnit(ZDataInput& input, int32_t unit)
{
    ZUnitConverterAdapter* converter = ConverterOf(input);
    if (!converter || converter->GetTargetUnit() == unit)
        return ZData::NoError;
    const int32_t before = converter->GetTargetUnit();
    converter->SetTargetUnit(unit);
    input.SetUnit(unit);
    if (input.IsConnected())
        ResetAlignment(ZData::ReasonUnitChanged, 0, false);
    if (input.GetDataInfo())
        input.RenameStatistics();
    ZData::ZInputUnitChangedEventArgs args(input.GetInputIndex(), before, unit);
    RaiseInputUnitChanged(args);
    return ZData::NoError;
}

int32_t ZDataBundle::SetInputUnitAt(int index, int32_t unit)
{
    ZDataInput* input = GetInputAt(index);
    return input ? SetInputUnit(*input, unit) : int32_t(ZData::InputIndexInvalid);
}
