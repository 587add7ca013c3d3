#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedStringValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataSlidingWindowAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewFixedLengthAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/DataCollectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ManualSamplingTargetsChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QDateTime>
#include <QDebug>
#include <QUuid>

#include <cmath>
#include <limits>

namespace {
constexpr int32_t ContinuousMode = 1;
constexpr int32_t ManualMode = 2;
constexpr int32_t PreStartMode = 4;
constexpr int32_t UserEnteredSource = 1001;
constexpr int32_t TimeSource = 1002;
constexpr int32_t IndexSource = 1006;
constexpr int32_t FrameBurstMode = 1;
constexpr int32_t TextEntries = 2;
// The data set of the bundle's time input.
const QUuid TimeInputDataSetId(QStringLiteral("{dda94ba9-0a86-441f-bf48-b4db4dbf23e8}"));

// A preview wanted, as the adapter setting that makes it: a fixed length's offset is its second parameter,
// a fixed value's value its third.
ZAdapterSetting PreviewSetting(int32_t type, uint32_t first, uint32_t second, double third)
{
    ZAdapterSetting setting(ZAdapterSetting::ActionAdd, type, first, second);
    if (type == ZDataAdapter::TypePreviewFixedLength)
        setting.mParameter2 = third;
    else if (type == ZDataAdapter::TypePreviewFixedValue)
        setting.mParameter3 = third;
    else if (type == ZDataAdapter::TypePreviewFixedStringValue)
        setting.mParameter3 = QString();
    return setting;
}

bool IsIndexOrParameterSource(ZDataInput& input)
{
    ZData::IDataSource* source = input.GetDataSource();
    const int32_t type = source ? source->GetSourceType() : 0;
    return type == IndexSource || (type >= 1014 && type <= 1017);
}
} // namespace

void ZDataBundle::ListenToCollections()
{
    if (auto* repository = dynamic_cast<ZDataRepository*>(mRepository)) {
        repository->DataCollectionStarted.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundle::OnCollectionStarted));
        repository->DataCollectionStopped.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundle::OnCollectionStopped));
        repository->ManualSamplingTargetsChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundle::OnManualSamplingTargets));
    }
}

void ZDataBundle::StopListeningToCollections()
{
    if (auto* repository = dynamic_cast<ZDataRepository*>(mRepository)) {
        repository->DataCollectionStarted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataBundle::OnCollectionStarted));
        repository->DataCollectionStopped.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataBundle::OnCollectionStopped));
        repository->ManualSamplingTargetsChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataBundle::OnManualSamplingTargets));
    }
}

void ZDataBundle::OnCollectionStarted(ZData::IRepository& repository, ZData::DataCollectionEventArgs&)
{
    if (mSuspended)
        return;
    if (auto* collecting = dynamic_cast<ZDataRepository*>(&repository))
        mCollectionState = collecting->GetCollectionState();
    if (mPreviewEnabled) {
        const int32_t mode = mCollectionState.mRecordingMode;
        const bool keepQueue = mInputs.size() == 2 && IsIndexOrParameterSource(*mInputs[0])
            && IsIndexOrParameterSource(*mInputs[1]);
        if (mode == ContinuousMode && !keepQueue) {
            // What was queued before the run is of no use to it, short of a preview change.
            while (
                !mPendingChanges.empty() && !(mPendingChanges.front().mFlags & ZPendingChange::FlagPreview))
                mPendingChanges.pop_front();
            if (mPendingChanges.empty())
                mAlignmentTimer->Stop();
        } else if (mode == PreStartMode) {
            ClearPendingChanges();
        }
        if (mode == ManualMode || mode == PreStartMode) {
            for (ZDataInput* input : qAsConst(mInputs))
                UpdateInputTracking(*input);
        }
    }
    for (ZDataInput* input : qAsConst(mInputs))
        ApplyTimeOffsetAdapter(*input);
}

void ZDataBundle::OnCollectionStopped(ZData::IRepository& repository, ZData::DataCollectionEventArgs&)
{
    if (mSuspended)
        return;
    for (ZDataInput* input : qAsConst(mInputs)) {
        input->SetDataReady(true);
        if (mBurstMode == FrameBurstMode)
            input->UseSingleTargetCache();
    }
    RemoveAllPreviewAdapters();
    if (auto* collecting = dynamic_cast<ZDataRepository*>(&repository))
        mCollectionState = collecting->GetCollectionState();
    mCollectionState.mCurrentRunId = QUuid();
    mCollectionState.mManualSamplingTargets.clear();
    mPreviewToken = ZDataToken();
    mPreviewRow = -1;
}

void ZDataBundle::ApplyTimeOffsetAdapter(ZDataInput& input)
{
    auto* time = dynamic_cast<ZTimeMeasurement*>(input.GetDataSource());
    if (!time || !input.IsConnected())
        return;
    auto* offset = dynamic_cast<ZAdapterOffset*>(input.FindInChain(ZDataAdapter::TypeOffset3, true));
    if (time->GetTimeFormat() != ZTimeMeasurement::DateAndTimeFormat) {
        if (offset)
            input.RemoveAdapter(offset);
        return;
    }
    if (!offset) {
        offset = new ZAdapterOffset(ZDataAdapter::TypeOffset3, 0.0);
        input.AddUpstreamAdapter(offset);
    }
    ZData::IDataInfo* dataSet = input.GetDataInfo();
    const QDateTime start = dataSet ? dataSet->GetStartTime() : QDateTime();
    if (start.isValid())
        offset->SetOffset(double(start.toMSecsSinceEpoch()) / 1000.0);
}

void ZDataBundle::OnManualSamplingTargets(
    ZData::IRepository&, const ZData::ManualSamplingTargetsChangedEventArgs& args)
{
    if (mSuspended)
        return;
    mCollectionState.mManualSamplingTargets = args.mNewTargets;
    int row = -1;
    for (const ZDataToken& target : args.mNewTargets) {
        if (FindInputForToken(target, false)) {
            row = target.GetRowIndex();
            break;
        }
    }
    mPreviewRow = row;
    ApplyPreviewValue(mPreviewToken, row);
}

int ZDataBundle::FindPreviewRow() const
{
    auto* repository = dynamic_cast<ZDataRepository*>(mRepository);
    if (!repository)
        return 0;
    const QVector<ZDataToken> targets = repository->GetManualSamplingTargets();
    return targets.isEmpty() ? 0 : targets.first().GetRowIndex();
}

void ZDataBundle::UpdateInputTracking(ZDataInput& input)
{
    if (!mPreviewEnabled)
        return;
    const uint32_t rows = uint32_t(mPreviewPointCount);
    const QUuid collected = mCollectionState.mCurrentRunId;
    if (mCollectionState.mRecordingMode == ManualMode) {
        if (mInputs.isEmpty()) {
            RemoveAllPreviewAdapters();
            return;
        }
        for (ZDataInput* each : qAsConst(mInputs)) {
            if (!each->IsConnected())
                return;
        }
        bool recorded = false;
        for (ZDataInput* each : qAsConst(mInputs)) {
            ZData::IDataSource* source = each->GetDataSource();
            if (source && source->GetSourceType() == TimeSource) {
                RemoveAllPreviewAdapters();
                return;
            }
            recorded = recorded
                || (!each->IsSuspended() && each->IsDataSetLive() && each->GetDataSetID() == collected);
        }
        if (!recorded) {
            RemoveAllPreviewAdapters();
            return;
        }
        bool previewInput = false;
        for (ZDataInput* each : qAsConst(mInputs)) {
            const int32_t type = each->GetDataSource()->GetSourceType();
            if (type == UserEnteredSource || type == IndexSource) {
                if (type == UserEnteredSource && each->GetDataSource()->GetDataValueType() == TextEntries)
                    ApplyPreview(*each, { ZDataAdapter::TypePreviewFixedStringValue, 0, rows, 0.0 });
                else
                    ApplyPreview(*each, { ZDataAdapter::TypePreviewFixedValue, 0, rows, std::nan("") });
                previewInput = true;
                mPreviewToken = each->GetDataToken();
                if (mPreviewRow == -1)
                    mPreviewRow = FindPreviewRow();
            } else if (IsMeasurementSourceType(type)) {
                ApplyPreview(*each, { ZDataAdapter::TypePreviewSlidingWindow, 0, rows, 0.0 });
            }
        }
        if (previewInput)
            ApplyPreviewValue(mPreviewToken, mPreviewRow);
        return;
    }
    if (mCollectionState.mRecordingMode != PreStartMode)
        return;
    if (input.IsSuspended() || !input.GetDataInfo() || !input.IsDataSetLive()) {
        RemovePreviewAdapter(input);
        return;
    }
    ZData::IDataSource* source = input.GetDataSource();
    const int32_t type = source ? source->GetSourceType() : 0;
    bool qualifies = input.GetDataSetID() == collected;
    if (!qualifies
        && ((type == TimeSource && input.GetDataSetID() == TimeInputDataSetId) || type == IndexSource)) {
        for (ZDataInput* each : qAsConst(mInputs))
            qualifies = qualifies || each->GetDataSetID() == collected;
    }
    if (!qualifies)
        return;
    const double window = mCollectionState.mStartOffset;
    const bool genericTime = source && source->GetGenericType() == 1;
    PreviewDescriptor wanted;
    if (mCollectionState.mStartIsTimed && window > 0) {
        if (genericTime)
            wanted
                = { ZDataAdapter::TypePreviewFixedLength, std::numeric_limits<uint32_t>::max(), 0, -window };
    } else if (type == IndexSource) {
        wanted = { ZDataAdapter::TypePreviewFixedValue, 0, rows, std::nan("") };
    } else if (window > 0) {
        const double step = input.GetValueSpacing();
        const double period = input.GetSamplePeriod();
        if (genericTime && input.HasEvenlySpacedValues() && step > 0)
            wanted = { ZDataAdapter::TypePreviewFixedLength, uint32_t(std::trunc(window / step)) + 1, 0,
                -window };
        else if (IsMeasurementSourceType(type) && period > 0)
            wanted = { ZDataAdapter::TypePreviewSlidingWindow, 0, uint32_t(std::trunc(window / period)) + 1,
                0.0 };
    } else if (window == 0) {
        if (genericTime)
            wanted = { ZDataAdapter::TypePreviewFixedValue, 0, rows, std::nan("") };
        else if (IsMeasurementSourceType(type))
            wanted = { ZDataAdapter::TypePreviewSlidingWindow, 0, rows, 0.0 };
    }
    ApplyPreview(input, wanted);
}

void ZDataBundle::ApplyPreview(ZDataInput& input, const PreviewDescriptor& wanted)
{
    if (wanted.mType == 0)
        return;
    const auto current = mPreviewDescriptors.constFind(&input);
    // The value does not count, but a fixed length's offset is its second parameter.
    if (input.GetTemporaryAdapterType() == uint32_t(wanted.mType) && current != mPreviewDescriptors.cend()
        && current->mFirst == wanted.mFirst && current->mSecond == wanted.mSecond
        && (wanted.mType != ZDataAdapter::TypePreviewFixedLength || current->mThird == wanted.mThird))
        return;
    RemovePreviewAdapter(input);
    ZDataAdapter* adapter
        = MakePreviewAdapter(PreviewSetting(wanted.mType, wanted.mFirst, wanted.mSecond, wanted.mThird));
    if (!adapter)
        return;
    input.AddUpstreamAdapter(adapter);
    input.SetTemporaryAdapterType(uint32_t(wanted.mType));
    mPreviewDescriptors.insert(&input, wanted);
    if (wanted.mType == ZDataAdapter::TypePreviewFixedValue
        || wanted.mType == ZDataAdapter::TypePreviewFixedStringValue)
        input.SetTimeAligned(false);
}

ZDataAdapter* ZDataBundle::MakePreviewAdapter(const ZAdapterSetting& wanted)
{
    const uint32_t first = wanted.mParameter1.toUInt();
    const uint32_t second = wanted.mParameter2.toUInt();
    switch (wanted.mRank) {
    case ZDataAdapter::TypeQuickCalc:
        return new ZQuickCalcAdapter(ZQuickCalcAdapter::DefaultRank, wanted.mParameter1.toInt());
    case ZDataAdapter::TypeOffset:
    case ZDataAdapter::TypeOffset2:
        return new ZAdapterOffset(wanted.mRank, wanted.mParameter1.toDouble());
    case ZDataAdapter::TypeSmooth: {
        auto* smoothing = new ZSmoothAdapter();
        bool isCount = false;
        const uint32_t count = wanted.mParameter1.toUInt(&isCount);
        if (isCount)
            smoothing->SetSmoothingCount(count);
        return smoothing;
    }
    case ZDataAdapter::TypePreviewFixedValue: {
        bool isNumber = false;
        const double value = wanted.mParameter3.toDouble(&isNumber);
        return new ZPreviewDataFixedValueAdapter(
            first, second, !isNumber || std::isnan(value) ? ZDataValue() : ZDataValue::MakeSet(value));
    }
    case ZDataAdapter::TypePreviewFixedLength:
        return new ZPreviewFixedLengthAdapter(first, wanted.mParameter2.toDouble());
    case ZDataAdapter::TypePreviewSlidingWindow:
        return new ZPreviewDataSlidingWindowAdapter(first, second);
    case ZDataAdapter::TypePreviewFixedStringValue:
        return new ZPreviewDataFixedStringValueAdapter(
            first, second, ZTextValue(wanted.mParameter3.toString()));
    default:
        return nullptr;
    }
}

ZDataInput* ZDataBundle::FindInputForToken(const ZDataToken& token, bool withDataSet) const
{
    if (token.GetEUID().isNull())
        return nullptr;
    for (ZDataInput* input : qAsConst(mInputs)) {
        ZData::IDataSource* source = input->GetDataSource();
        if (source && source->GetEUID() == token.GetEUID()
            && (!withDataSet || input->GetDataSetID() == token.GetDataSetID()))
            return input;
    }
    return nullptr;
}

void ZDataBundle::ApplyPreviewValue(const ZDataToken& token, int row)
{
    ZDataInput* input = FindInputForToken(token, true);
    if (!input || row < 0)
        return;
    if (auto* fixed = dynamic_cast<ZPreviewDataFixedValueAdapter*>(
            input->FindInChain(ZDataAdapter::TypePreviewFixedValue, true))) {
        if (input->GetDataSource()->GetSourceType() == IndexSource) {
            fixed->SetFixedValue(ZDataValue::MakeSet(row + 1));
            return;
        }
        // For a moment every row comes from upstream, the one sampled included.
        const uint32_t start = fixed->GetStart();
        fixed->SetStart(ZPreviewFixedRowsAdapter::SilentStart, true);
        ZDataValue value;
        input->GetValue(uint32_t(row), value);
        fixed->SetStart(start, true);
        fixed->SetFixedValue(value);
    } else if (auto* text = dynamic_cast<ZPreviewDataFixedStringValueAdapter*>(
                   input->FindInChain(ZDataAdapter::TypePreviewFixedStringValue, true))) {
        const uint32_t start = text->GetStart();
        text->SetStart(ZPreviewFixedRowsAdapter::SilentStart, true);
        ZTextValue value;
        input->GetDisplayValue(uint32_t(row), value);
        text->SetStart(start, true);
        text->SetFixedText(value);
    }
}
