#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomElement>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
const QString AlignmentModeKey = QStringLiteral("BundleAlignmentMode");
const QString GenericTokenModeKey = QStringLiteral("BundleGenericTokenMode");
const QString BurstModeKey = QStringLiteral("BundleBurstMode");
const QString TrackingModeKey = QStringLiteral("AllInputTrackingMode");
const QString AllLockedKey = QStringLiteral("BundleAllInputLocked");
const QString InputElement = QStringLiteral("BundleInput");
const QString InputIndexKey = QStringLiteral("BundleIndex");
const QString SourceIdKey = QStringLiteral("BundleMeasID");
const QString DataSetIdKey = QStringLiteral("BundleDataSetID");
const QString InputTrackingKey = QStringLiteral("InputDataSetTrackingMode");
const QString InputTrackLatestKey = QStringLiteral("InputTrackLatestDataSet");
const QString AccuracyTypeKey = QStringLiteral("AccuracyType");
const QString GlobalAccuracyKey = QStringLiteral("UsingGlobalDefaultAccuracy");
const QString DefaultFormatKey = QStringLiteral("InputUsingDefaultNumberFormat");
const QString FormatterElement = QStringLiteral("InputNumberFormatter");
const QString MinAccuracyKey = QStringLiteral("MinAccuracy");
const QString MaxAccuracyKey = QStringLiteral("MaxAccuracy");
const QString MinErrorDataSetKey = QStringLiteral("MinErrorDataSetID");
const QString MaxErrorDataSetKey = QStringLiteral("MaxErrorDataSetID");
const QString AdapterElement = QStringLiteral("DataAdapter");
const QString AdapterTypeKey = QStringLiteral("DataAdapterType");
// Token comparison flags: the measurement, and the data set.
constexpr int MatchSource = 16;
constexpr int MatchSourceAndDataSet = 48;
constexpr int MatchType = 1;
constexpr int ClockTimeKind = 2;
// The data group of the runs that tagged tracking follows (calibration runs).
constexpr int32_t TaggedDataGroup = 1536;

int32_t SourceType(ZDataInput* input)
{
    ZData::IDataSource* source = input ? input->GetDataSource() : nullptr;
    return source ? source->GetSourceType() : 0;
}

// An error source named in a file: the source only, no data set, type or unit yet.
ZDataToken ErrorToken(const QString& sourceText)
{
    ZDataToken token;
    token.SetEUID(QUuid(sourceText));
    token.SetDataSourceType(0);
    token.SetUnitType(-1);
    return token;
}

QVariant ToVariant(const ZTextValue& text)
{
    return text.IsEmptyRecord() ? QVariant() : QVariant(text.GetText());
}
} // namespace

// Persistence

void ZDataBundle::Save(QDomElement& element)
{
    XmlWriteUIntAttribute(element, AlignmentModeKey, unsigned(mAlignmentMode));
    XmlWriteIntAttribute(element, GenericTokenModeKey, mGenericTokenMode);
    XmlWriteIntAttribute(element, BurstModeKey, mBurstMode);
    XmlWriteIntAttribute(element, TrackingModeKey, mAllInputTrackingMode);
    for (int index = 0; index < mInputs.size(); ++index) {
        QDomElement child = element.ownerDocument().createElement(InputElement);
        XmlWriteIntAttribute(child, InputIndexKey, index);
        SaveInput(index, child);
        element.appendChild(child);
    }
}

void ZDataBundle::Load(QDomElement& element)
{
    // Realigning is held back like events: the one realignment comes at the end.
    const bool updateLocked = std::exchange(mUpdateLocked, true);
    mEventsSuppressed = true;
    unsigned alignment = unsigned(mAlignmentMode);
    if (XmlReadUIntAttribute(element, AlignmentModeKey, alignment))
        mAlignmentMode = int32_t(alignment);
    XmlReadIntAttribute(element, GenericTokenModeKey, mGenericTokenMode);
    XmlReadIntAttribute(element, BurstModeKey, mBurstMode);
    int tracking = mAllInputTrackingMode;
    bool locked = false;
    if (XmlReadIntAttribute(element, TrackingModeKey, tracking))
        SetAllInputTrackingMode(tracking);
    else if (XmlReadBoolAttribute(element, AllLockedKey, locked))
        SetAllInputTrackingMode(locked ? TrackingLatest : TrackingLocked);
    for (QDomElement child = element.firstChildElement(InputElement); !child.isNull();
         child = child.nextSiblingElement(InputElement)) {
        int index = -1;
        if (XmlReadIntAttribute(child, InputIndexKey, index) && GetInputAt(index))
            LoadInput(index, child);
    }
    mEventsSuppressed = false;
    mUpdateLocked = updateLocked;
    if (!mSuspended)
        ResetAlignment(ZData::ReasonBundleOpened, 0, false);
}

void ZDataBundle::SaveInput(int input, QDomElement& element)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return;
    const ZDataToken token = found->GetDataToken();
    element.setAttribute(SourceIdKey, SavedSourceId(found).toString());
    element.setAttribute(DataSetIdKey, token.GetDataSetID().toString());
    XmlWriteIntAttribute(element, InputTrackingKey, found->GetTrackingMode());
    XmlWriteBoolAttribute(element, DefaultFormatKey, found->IsUsingDefaultNumberFormat());
    XmlWriteNumberFormatter(element, FormatterElement, found->GetNumberFormatter());
    const int32_t accuracy = found->GetAccuracyType();
    XmlWriteIntAttribute(element, AccuracyTypeKey, accuracy);
    if (accuracy == ZDataInput::ErrorDataAccuracy) {
        const ZDataToken minimum = found->GetErrorSource(ZDataInput::MinimumSide);
        const ZDataToken maximum = found->GetErrorSource(ZDataInput::MaximumSide);
        element.setAttribute(MinAccuracyKey, minimum.GetEUID().toString());
        element.setAttribute(MaxAccuracyKey, maximum.GetEUID().toString());
        element.setAttribute(MinErrorDataSetKey, minimum.GetDataSetID().toString());
        element.setAttribute(MaxErrorDataSetKey, maximum.GetDataSetID().toString());
    } else {
        XmlWriteDoubleAttribute(element, MinAccuracyKey, found->GetAccuracy(ZDataInput::MinimumSide));
        XmlWriteDoubleAttribute(element, MaxAccuracyKey, found->GetAccuracy(ZDataInput::MaximumSide));
    }
    XmlWriteBoolAttribute(element, GlobalAccuracyKey, found->IsUsingGlobalDefaultAccuracy());
    for (ZDataAdapter* adapter = found->GetUpstream(); adapter; adapter = adapter->GetUpstream()) {
        const int32_t type = adapter->GetAdapterType();
        if (type == ZDataAdapter::TypeDataSet || type == ZDataAdapter::TypeConstant)
            continue;
        QDomElement child = element.ownerDocument().createElement(AdapterElement);
        XmlWriteIntAttribute(child, AdapterTypeKey, type);
        adapter->Save(child);
        element.appendChild(child);
    }
}

QUuid ZDataBundle::SavedSourceId(ZDataInput* input) const
{
    ZData::IDataSource* source = input->GetDataSource();
    if (!source)
        return QUuid();
    // A file never names the bundle's private follower, which is made anew on every load.
    auto* independent = dynamic_cast<ZData::IIndependentMeasurement*>(source);
    auto* repository = dynamic_cast<ZDataRepository*>(mRepository);
    if (!independent || !repository || !SourceTypeCodes::IsIndependent(source->GetSourceType()))
        return source->GetEUID();
    ZData::IDataSource* master = nullptr;
    switch (independent->GetIndependentKind()) {
    case ZData::IIndependentMeasurement::TimeKind:
        master = repository->GetMasterTime();
        break;
    case ZData::IIndependentMeasurement::DateTimeKind:
        master = repository->GetMasterDateTime();
        break;
    case ZData::IIndependentMeasurement::IndexKind:
        master = repository->GetMasterIndex();
        break;
    case ZData::IIndependentMeasurement::WavelengthKind:
        master = repository->GetMasterWavelength();
        break;
    default:
        break;
    }
    return master ? master->GetEUID() : source->GetEUID();
}

void ZDataBundle::LoadInput(int input, QDomElement& element)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return;
    const QUuid sourceId(element.attribute(SourceIdKey));
    const QUuid dataSetId(element.attribute(DataSetIdKey));
    ZData::IDataSource* source
        = sourceId.isNull() || !mRepository ? nullptr : mRepository->FindDataSource(sourceId);
    // A source the repository does not know leaves the input without one.
    SetInputDataConnection(found, source, source ? dataSetId : QUuid(), true, false, false, 0);

    int tracking = found->GetTrackingMode();
    bool latest = false;
    if (XmlReadBoolAttribute(element, InputTrackLatestKey, latest))
        found->SetTrackingMode(latest ? TrackingLatest : TrackingLocked);
    else if (XmlReadIntAttribute(element, InputTrackingKey, tracking))
        found->SetTrackingMode(tracking);

    bool followSource = false;
    XmlReadBoolAttribute(element, DefaultFormatKey, followSource);
    if (followSource) {
        found->RefreshNumberFormatter();
    } else {
        ZNumberFormatter formatter;
        XmlReadNumberFormatter(element, FormatterElement, formatter);
        found->SetNumberFormatter(formatter, false);
    }

    if (element.hasAttribute(MinAccuracyKey)) {
        int accuracy = 0;
        XmlReadIntAttribute(element, AccuracyTypeKey, accuracy);
        if (accuracy >= 0 && accuracy <= ZDataInput::ErrorDataAccuracy)
            found->SetAccuracyType(accuracy);
        if (found->GetAccuracyType() == ZDataInput::ErrorDataAccuracy) {
            ZDataToken minimum = ErrorToken(element.attribute(MinAccuracyKey));
            ZDataToken maximum = ErrorToken(element.attribute(MaxAccuracyKey));
            if (element.hasAttribute(MinErrorDataSetKey)) {
                minimum.SetDataSetID(QUuid(element.attribute(MinErrorDataSetKey)));
                maximum.SetDataSetID(QUuid(element.attribute(MaxErrorDataSetKey)));
            }
            found->SetErrorSource(maximum, ZDataInput::MaximumSide);
            found->SetErrorSource(minimum, ZDataInput::MinimumSide);
        } else {
            found->SetAccuracy(ZDataInput::MinimumSide, XmlDoubleAttributeOr(element, MinAccuracyKey, 0.0));
            found->SetAccuracy(ZDataInput::MaximumSide, XmlDoubleAttributeOr(element, MaxAccuracyKey, 0.0));
        }
    }
    bool global = found->IsUsingGlobalDefaultAccuracy();
    if (XmlReadBoolAttribute(element, GlobalAccuracyKey, global))
        found->SetUsingGlobalDefaultAccuracy(global);

    for (QDomElement child = element.firstChildElement(AdapterElement); !child.isNull();
         child = child.nextSiblingElement(AdapterElement))
        LoadInputAdapter(input, *found, child);
}

void ZDataBundle::LoadInputAdapter(int index, ZDataInput& input, QDomElement& element)
{
    int type = 0;
    XmlReadIntAttribute(element, AdapterTypeKey, type);
    switch (type) {
    case ZDataAdapter::TypeUnitConverter: {
        // Only the unit shown is taken: the input keeps its own converter.
        ZUnitConverterAdapter converter;
        converter.Load(element);
        SetInputUnit(index, converter.GetTargetUnit());
        return;
    }
    case ZDataAdapter::TypeQuickCalc:
    case ZDataAdapter::TypeSmooth:
    case ZDataAdapter::TypeOffset:
    case ZDataAdapter::TypeOffset2: {
        ZDataAdapter* upstream = input.GetUpstream();
        ZDataAdapter* present = upstream ? upstream->FindInChain(type, true) : nullptr;
        // A second offset kind comes back as the plain one, so a reload finds it there.
        if (!present && upstream && type == ZDataAdapter::TypeOffset2)
            present = upstream->FindInChain(ZDataAdapter::TypeOffset, true);
        if (present) {
            present->Load(element);
            return;
        }
        ZDataAdapter* made = nullptr;
        if (type == ZDataAdapter::TypeQuickCalc)
            made = new ZQuickCalcAdapter();
        else if (type == ZDataAdapter::TypeSmooth)
            made = new ZSmoothAdapter();
        else
            made = new ZAdapterOffset();
        made->Load(element);
        input.AddUpstreamAdapter(made);
        return;
    }
    case ZDataAdapter::TypeSelection: {
        // The input's own selections and the bundle's scope: an adapter already there keeps its place.
        ZDataAdapter* upstream = input.GetUpstream();
        if (upstream && upstream->FindInChain(type, true))
            return;
        auto* selection
            = new ZSelectionAdapter(input.GetSelectionSetID(), input.GetDataToken(), mSelectionScopeId);
        selection->SetUseScope(mScopedSelections);
        selection->Load(element);
        input.AddUpstreamAdapter(selection);
        if (selection->GetDownstream()) {
            input.SetOwnerMark(true);
            return;
        }
        qDebug() << "bundle input" << index << "refuses a saved selection adapter of rank"
                 << selection->GetRank();
        delete selection;
        return;
    }
    default:
        qDebug() << "bundle input" << index << "skips a saved adapter of type" << type;
        return;
    }
}

void ZDataBundle::ReleaseIndependentSource(ZData::IIndependentMeasurement* source)
{
    if (!source || !mIndependentSources.removeOne(source))
        return;
    source->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnIndependentSourceDeleted));
    if (mTimeInput && mTimeInput->GetDataSource() == source) {
        if (mTimeReference == mTimeInput)
            mTimeReference = nullptr;
        delete mTimeInput;
        mTimeInput = nullptr;
    }
    if (auto* repository = dynamic_cast<ZDataRepository*>(mRepository))
        repository->QueueSourceForDeletion(source);
}

// Settings

QUuid ZDataBundle::GetEUID()
{
    return mBundleId;
}

bool ZDataBundle::AreAllInputsValid()
{
    return std::all_of(mInputs.cbegin(), mInputs.cend(),
        [](ZDataInput* input) { return !input->GetDataSource() || input->GetDataSource()->IsValid(); });
}

int ZDataBundle::GetAlignmentCursorMode()
{
    return mAlignmentCursorMode;
}

void ZDataBundle::SetAlignmentCursorMode(int mode)
{
    mAlignmentCursorMode = mode;
}

bool ZDataBundle::HasInputMatching(const ZDataToken& token, int matchFlags)
{
    IDataSourceServices* services = mRepository;
    return services && std::any_of(mInputs.cbegin(), mInputs.cend(), [&](ZDataInput* input) {
        return services->TokensMatch(input->GetDataToken(), token, matchFlags);
    });
}

int ZDataBundle::ResolveTokenUnit(const ZDataToken& token)
{
    if (!mRepository)
        return 0;
    for (int flags : { MatchSourceAndDataSet, MatchSource, MatchType }) {
        for (ZDataInput* input : qAsConst(mInputs)) {
            if (mRepository->TokensMatch(input->GetDataToken(), token, flags))
                return input->GetUnit();
        }
    }
    return 0;
}

void ZDataBundle::SetTrackNewDataSets(bool track)
{
    mTrackNewDataSets = track;
}

void ZDataBundle::SetAuxiliaryFlag(bool flag)
{
    mAuxiliaryFlag = flag;
}

void ZDataBundle::SetTrackOnlyTaggedDataSets(bool only)
{
    mTrackOnlyTaggedDataSets = only;
}

bool ZDataBundle::TakesAddedDataSet(int32_t dataGroup, bool inputConnected) const
{
    if (mTrackOnlyTaggedDataSets)
        return dataGroup == TaggedDataGroup;
    if (!mTrackNewDataSets)
        return false;
    switch (dataGroup) {
    case 1:
    case 14:
    case 15:
        return true;
    case 2:
    case 3:
        return !inputConnected;
    default:
        return false;
    }
}

bool ZDataBundle::GetTrackNewDataSets()
{
    return mTrackNewDataSets;
}

bool ZDataBundle::GetAuxiliaryFlag()
{
    return mAuxiliaryFlag;
}

bool ZDataBundle::IsLiveChange()
{
    return mLiveChange;
}

bool ZDataBundle::IsPreviewEndedChange()
{
    return mPreviewEndedChange;
}

void ZDataBundle::SetDataDisconnected(bool disconnected)
{
    SetSuspended(disconnected);
}

bool ZDataBundle::IsDataDisconnected()
{
    return mSuspended;
}

void ZDataBundle::SetPreviewAdapterType(int rank)
{
    mPreviewAdapterType = rank;
}

int ZDataBundle::GetPreviewAdapterType()
{
    return mPreviewAdapterType;
}

void ZDataBundle::SetPreviewEnabled(bool enabled)
{
    mPreviewEnabled = enabled;
}

bool ZDataBundle::IsPreviewEnabled()
{
    return mPreviewEnabled;
}

void ZDataBundle::SetPreviewWithTimeInput(bool keep)
{
    mPreviewWithTimeInput = keep;
}

bool ZDataBundle::GetPreviewWithTimeInput()
{
    return mPreviewWithTimeInput;
}

void ZDataBundle::SetSeparateSegments(bool separate)
{
    if (separate == mSeparateSegments)
        return;
    mSeparateSegments = separate;
    const int32_t mode = separate ? 2 : InputsAccessMode();
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetDataSetAccessMode(mode);
}

bool ZDataBundle::GetSeparateSegments()
{
    return mSeparateSegments;
}

bool ZDataBundle::IsAnyInputCollecting()
{
    return std::any_of(mInputs.cbegin(), mInputs.cend(), [](ZDataInput* input) {
        ZData::IDataInfo* info
            = input->IsConnected() && !input->IsSuspended() ? input->GetDataInfo() : nullptr;
        return info && info->IsCollecting();
    });
}

bool ZDataBundle::IsAnyInputInReplay()
{
    return std::any_of(mInputs.cbegin(), mInputs.cend(), [](ZDataInput* input) {
        ZData::IDataInfo* info
            = input->IsConnected() && !input->IsSuspended() ? input->GetDataInfo() : nullptr;
        return info && info->IsReplayActive();
    });
}

// Reads. Rows and counts come from callers: checked before anything is read.

int ZDataBundle::GetInputValueAtIndex(int input, int index, QVariant& value)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (index < 0)
        return ZData::InvalidIndex;
    ZTextValue text;
    const uint32_t result = found->GetDisplayValue(uint32_t(index), text);
    value = ToVariant(text);
    return int(result);
}

int ZDataBundle::GetInputRawValueAtIndex(int input, int index, ZDataValue& value)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (index < 0)
        return ZData::InvalidIndex;
    return int(found->GetValue(uint32_t(index), value));
}

int ZDataBundle::GetInputValues(int input, int first, int count, QVector<QVariant>& values)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (first < 0 || count <= 0)
        return ZData::InvalidIndex;
    uint32_t read = uint32_t(count);
    QVector<ZTextValue> texts;
    const uint32_t result = found->GetDisplayValues(uint32_t(first), read, texts);
    values.clear();
    values.reserve(texts.size());
    for (const ZTextValue& text : qAsConst(texts))
        values.append(ToVariant(text));
    return int(result);
}

int ZDataBundle::GetInputRawValues(int input, int first, int count, QVector<ZDataValue>& values)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (first < 0 || count <= 0)
        return ZData::InvalidIndex;
    uint32_t read = uint32_t(count);
    return int(found->GetValues(uint32_t(first), read, values));
}

int ZDataBundle::GetInputRawValueWithFlag(int input, int index, ZDataValue& value, bool& flag)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (index < 0)
        return ZData::InvalidIndex;
    const uint32_t result = found->GetValue(uint32_t(index), value);
    flag = (value.GetFlags() & ZData::AttributeSelection) != 0;
    return int(result);
}

int ZDataBundle::GetNumberOfRows()
{
    return int(std::min<uint32_t>(GetRowCount(), uint32_t(std::numeric_limits<int>::max())));
}

int ZDataBundle::GetInputNumberOfValues(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->IsConnected() ? int(found->GetCount()) : 0;
}

int ZDataBundle::GetInputRowForValue(
    int input, const ZDataValue& x, bool forward, ZDataValue& found, QVariant& display, int& row, bool& flag)
{
    ZDataInput* in = GetInputAt(input);
    row = -1;
    flag = false;
    if (!in)
        return ZData::InputIndexInvalid;
    if (!x.IsSet() || std::isnan(x.GetValue()))
        return ZData::NoError;
    if (!in->IsConnected())
        return ZData::NoDataConnection;
    uint32_t index = in->FindIndex(x, forward, false);
    if (index == ZData::NoIndex)
        return ZData::ValueNotFound;
    const uint32_t result = in->GetValue(index, found);
    if (result != ZData::NoError)
        return int(result);
    ZTextValue text(found);
    display = ToVariant(text);
    row = int(index);
    flag = (found.GetFlags() & ZData::AttributeExclusion) != 0;
    return ZData::NoError;
}

void ZDataBundle::BeginInputChanges()
{
    BeginInputUpdate();
}

void ZDataBundle::EndInputChanges(bool quiet)
{
    EndInputUpdate(quiet);
}

int ZDataBundle::GetNumberOfInputs()
{
    return int(mInputs.size());
}

void ZDataBundle::ClearInput(int input)
{
    DisconnectInput(input);
}

// Adapters

int ZDataBundle::AddInputAdapter(int input, ZDataAdapter* adapter)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || !adapter)
        return int(mInputs.size());
    found->AddUpstreamAdapter(adapter);
    return 0;
}

bool ZDataBundle::SetInputAdapter(int input, const ZAdapterSetting& setting)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return false;
    found->RecalculateStatistics();
    ZDataAdapter* present = found->FindInChain(setting.mRank, true);
    ZAdapterSetting before;
    GetInputAdapter(input, setting.mRank, before);
    const auto setParameters = [&setting](ZDataAdapter& adapter) {
        switch (adapter.GetParameterCount()) {
        case 2:
            adapter.SetParameter1(setting.mParameter1);
            adapter.SetParameter2(setting.mParameter2);
            return true;
        case 1:
            adapter.SetParameter1(setting.mParameter1);
            return true;
        default:
            return false;
        }
    };
    bool changed = false;
    switch (setting.mAction) {
    case ZAdapterSetting::ActionAdd:
    case ZAdapterSetting::ActionAddOrChange:
        if (present) {
            if (setting.mAction == ZAdapterSetting::ActionAdd)
                return false;
            changed = setParameters(*present);
        } else if (ZDataAdapter* made = MakePreviewAdapter(setting)) {
            // The chain refuses an adapter ranked at or above its input and would leave it to us.
            if (made->GetRank() >= found->GetRank()) {
                qWarning() << "bundle input" << input << "refuses an adapter ranked" << made->GetRank();
                delete made;
                return false;
            }
            found->AddUpstreamAdapter(made);
            changed = true;
        }
        break;
    case ZAdapterSetting::ActionRemove:
        if (!present || !present->IsOwnedByChain())
            return false;
        present->RemoveFromChain();
        delete present;
        found->RemoveErrorInputAdapter(setting.mRank);
        changed = true;
        break;
    case ZAdapterSetting::ActionChange:
        changed = present && setParameters(*present);
        break;
    default:
        break;
    }
    if (!changed)
        return false;
    ZData::ZInputAdapterChangedEventArgs args(input, setting.mRank, before, setting);
    RaiseInputAdapterChanged(args);
    if (mEffectiveAlignmentMode != AlignmentIndex && IsAnyInputConnected()) {
        ResetAlignment(ZData::ReasonAdapterChanged, 0, false);
    } else {
        const int last = int(found->GetCount()) - 1;
        ZData::ZBundleDataChangedEventArgs change(0, last, mLastAlignedRow, ZData::ChangeModified,
            ZData::ReasonAdapterChanged, ZData::ChangeModified, false);
        RaiseBundleDataChanged(change);
    }
    if (found->GetDataInfo())
        found->RenameStatistics();
    return true;
}

bool ZDataBundle::GetInputAdapter(int input, int rank, ZAdapterSetting& setting)
{
    setting = ZAdapterSetting();
    ZDataInput* found = GetInputAt(input);
    ZDataAdapter* adapter = found ? found->FindInChain(rank, true) : nullptr;
    if (!adapter)
        return false;
    ZAdapterToken token;
    adapter->GetAdapterToken(token);
    setting = ZAdapterSetting(ZAdapterSetting::ActionNone, rank, token.GetParameter1(), token.GetParameter2(),
        token.GetParameter3());
    return true;
}

// Input state

bool ZDataBundle::IsInputEmpty(int input)
{
    ZDataInput* found = GetInputAt(input);
    return !found || !found->GetDataSource();
}

bool ZDataBundle::IsInputValid(int input)
{
    ZDataInput* found = GetInputAt(input);
    return !found || !found->GetDataSource() || found->GetDataSource()->IsValid();
}

void ZDataBundle::UnlockInput(int input)
{
    if (ZDataInput* found = GetInputAt(input))
        found->SetTrackingMode(TrackingLocked);
}

void ZDataBundle::LockInput(int input)
{
    if (ZDataInput* found = GetInputAt(input))
        found->SetTrackingMode(TrackingLatest);
}

bool ZDataBundle::IsInputTracking(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->GetTrackingMode() != TrackingLocked;
}

void ZDataBundle::SetInputTrackingMode(int input, int mode)
{
    if (ZDataInput* found = GetInputAt(input))
        found->SetTrackingMode(mode);
}

int ZDataBundle::GetInputTrackingMode(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found ? found->GetTrackingMode() : 0;
}

bool ZDataBundle::IsInputSourceFlagged(int input)
{
    switch (SourceType(GetInputAt(input))) {
    case SourceTypeCodes::SensorMeasurement:
    case SourceTypeCodes::TimeMeasurement:
    case SourceTypeCodes::WavelengthMeasurement:
        return true;
    default:
        return false;
    }
}

bool ZDataBundle::HasInputDataSource(int input)
{
    return HasInputSource(input);
}

bool ZDataBundle::IsInputEditable(int input)
{
    return SourceType(GetInputAt(input)) == SourceTypeCodes::UserEnteredData;
}

bool ZDataBundle::IsInputDataSetEditable(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || !found->IsConnected() || found->IsSuspended())
        return false;
    ZData::IDataInfo* info = found->GetDataInfo();
    return info && !info->IsReadOnly();
}

int ZDataBundle::GetInputDisplayRange(int input, ZDataValue& minimum, ZDataValue& maximum)
{
    minimum.Clear();
    maximum.Clear();
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (!found->GetDataSource())
        return ZData::NoDataConnection;
    return int(found->GetDefaultDisplayRange(minimum, maximum));
}

int ZDataBundle::GetInputDataRange(int input, ZDataValue& minimum, ZDataValue& maximum)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (!found->IsConnected()) {
        if (SourceTypeCodes::IsIndependent(SourceType(found))
            && found->GetLastValue(maximum) == ZData::NoError) {
            minimum = maximum;
            return ZData::NoError;
        }
        return ZData::NoDataConnection;
    }
    bool empty = false;
    return int(found->GetTimeRange(minimum, maximum, empty));
}

int ZDataBundle::GetInputStatisticsRange(int input, ZDataValue& minimum, ZDataValue& maximum, bool& pending)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    bool empty = true;
    const uint32_t result = found->HasStatistics() ? found->GetTimeRange(minimum, maximum, empty)
                                                   : uint32_t(ZData::ValueNotFound);
    pending = result != ZData::NoError || empty;
    if (pending) {
        minimum.Clear();
        maximum.Clear();
        return ZData::ValueNotFound;
    }
    return ZData::NoError;
}

// Tokens and names

ZDataToken ZDataBundle::GetInputGenericToken(int input, bool)
{
    // The table of generic tokens comes with the bundle's persistence; until then the input's own.
    return GetInputToken(input);
}

ZDataToken ZDataBundle::GetInputToken(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found ? found->GetDataToken() : ZDataToken();
}

ZDataToken ZDataBundle::GetInputSourceToken(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZDataToken();
    ZDataToken token = found->GetDataToken();
    if (SourceType(found) == SourceTypeCodes::TimeMeasurement && mRepository) {
        ZDataToken shared;
        mRepository->GetMasterTimeToken(shared);
        if (!shared.GetEUID().isNull())
            token.SetEUID(shared.GetEUID());
    }
    return token;
}

ZDataToken ZDataBundle::GetInputDataSourceToken(int input)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found ? found->GetDataSource() : nullptr;
    if (!source)
        return ZDataToken();
    ZDataToken token = source->GetDataToken();
    if (source->GetSourceType() == SourceTypeCodes::TimeMeasurement && mRepository) {
        ZDataToken shared;
        mRepository->GetMasterTimeToken(shared);
        if (!shared.GetEUID().isNull())
            token = shared;
    }
    token.SetUnitType(found->GetUnit());
    return token;
}

QString ZDataBundle::GetInputUnitName(int input)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found ? found->GetDataSource() : nullptr;
    if (!source)
        return QString();
    const int32_t unit = found->GetUnit();
    if (unit == UnitCodes::TextUnit || unit == source->GetDefaultUnit())
        return source->GetUnitName();
    return ZHWResourceInfo::Instance().GetUnitName(unit);
}

QString ZDataBundle::GetInputName(int input, int nameKind, int flags)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found ? found->GetDataSource() : nullptr;
    return source ? source->GetDisplayLabel(nameKind, flags) : QString();
}

QString ZDataBundle::DecorateInputName(int input, const QString& text, int flags)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found ? found->GetDataSource() : nullptr;
    if (!source || !(flags & ZData::IDataBundle::LabelChannelName))
        return text;
    return JoinValueAndUnit(text, source->GetChannelIDName(), true, false);
}

QString ZDataBundle::GetInputUnitText(int input, int)
{
    return GetInputUnitName(input);
}

bool ZDataBundle::GetInputSymbol(int input, ZDataSymbol& symbol)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->GetSymbol(symbol);
}

int ZDataBundle::GetInputSmoothing(int input)
{
    ZDataInput* found = GetInputAt(input);
    ZDataAdapter* smoothing = found ? found->FindInChain(ZDataAdapter::TypeSmooth, true) : nullptr;
    if (!smoothing)
        return 0;
    ZAdapterToken token;
    smoothing->GetAdapterToken(token);
    return token.GetParameter1().toInt();
}

// Number formats

void ZDataBundle::SetInputNumberFormatter(int input, const ZNumberFormatter& formatter)
{
    // The input announces a format that differs; either way it no longer follows its source's.
    if (ZDataInput* found = GetInputAt(input))
        found->SetNumberFormatter(formatter, false);
}

ZNumberFormatter ZDataBundle::GetInputNumberFormatter(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found ? found->GetNumberFormatter() : ZNumberFormatter();
}

ZNumberFormatter ZDataBundle::GetInputSourceNumberFormatter(int input)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found ? found->GetDataSource() : nullptr;
    return source ? source->GetNumberFormatter() : ZNumberFormatter();
}

void ZDataBundle::ResetInputNumberFormatter(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return;
    const ZNumberFormatter own = GetInputSourceNumberFormatter(input);
    if (!(found->GetNumberFormatter() == own) || !found->IsUsingDefaultNumberFormat())
        found->SetNumberFormatter(own, true);
}

bool ZDataBundle::IsInputUsingDefaultNumberFormat(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->IsUsingDefaultNumberFormat();
}

// Statistics

ZStatisticsRecord ZDataBundle::GetInputStatistics(int input)
{
    ZStatisticsRecord record;
    if (ZDataInput* found = GetInputAt(input))
        found->GetStatistics(record);
    return record;
}

void ZDataBundle::ComputeInputStatistics(int input, QList<ZPhysicalQuantity>& results)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return;
    found->RecalculateStatistics();
    ZStatisticsRecord record;
    found->GetStatistics(record);
    results = record.mStatistics;
}

void ZDataBundle::RequestInputStatistics(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (found && !mStatisticsDropped)
        found->UpdateStatistics();
}

void ZDataBundle::RestartInputStatistics(int input)
{
    if (ZDataInput* found = GetInputAt(input))
        found->ResetStatistics();
}

void ZDataBundle::DisableStatistics()
{
    DropInputStatistics();
}

void ZDataBundle::SuspendInputStatistics(int input, bool suspend)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || found->IsSuspended())
        return;
    if (suspend)
        found->StopStatistics();
    found->SetStatisticsOption(suspend ? 1 : 0);
}

// Source kinds

bool ZDataBundle::IsInputSingleValue(int input)
{
    return SourceTypeCodes::IsSingleValue(SourceType(GetInputAt(input)));
}

bool ZDataBundle::IsInputSeriesOrEmpty(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return false;
    const int32_t type = SourceType(found);
    return type == 0
        || (type >= SourceTypeCodes::SensorMeasurement && type <= SourceTypeCodes::DataParameterLast);
}

int ZDataBundle::ApplyInputStartValue(ZDataInput& column, ZDataInput& target, double value, bool shift)
{
    auto* repository = dynamic_cast<ZDataRepository*>(mRepository);
    const ZDataToken token = target.GetDataToken();
    if (!repository) {
        qDebug() << "ZDataBundle::ApplyInputStartValue : no repository";
        return ZData::InvalidValue;
    }
    double stored = value;
    if (shift) {
        // The shift is made in the column's unit, so that units with an offset move by the delta.
        const double start = ReadInputStartValue(column, target);
        if (std::isnan(start))
            return ZData::InvalidOperation;
        stored = start + value;
    }
    ZDataValue converted = ZDataValue::MakeSet(stored);
    column.ConvertFromInputUnit(converted);
    if (!converted.IsUsable())
        return ZData::InvalidValue;
    return int(repository->SetDataSetStartValue(token.GetEUID(), token.GetDataSetID(), converted.GetValue()));
}

double ZDataBundle::ReadInputStartValue(ZDataInput& column, ZDataInput& target)
{
    auto* repository = dynamic_cast<ZDataRepository*>(mRepository);
    const ZDataToken token = target.GetDataToken();
    ZDataSet* dataSet
        = repository ? repository->GetSourceDataSet(token.GetEUID(), token.GetDataSetID()) : nullptr;
    ZDataValue start = ZDataValue::MakeSet(dataSet ? dataSet->GetIndependentOffset() : 0.0);
    column.ConvertToInputUnit(start);
    return start.IsUsable() ? start.GetValue() : std::numeric_limits<double>::quiet_NaN();
}

int ZDataBundle::SetInputStartValue(int input, double value)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (std::isnan(value))
        return ZData::InvalidValue;
    if (!found->IsConnected())
        return ZData::NoDataConnection;
    return ApplyInputStartValue(*found, *found, value, false);
}

int ZDataBundle::ShiftInputStartValue(int input, double delta)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    if (std::isnan(delta))
        return ZData::InvalidValue;
    if (!found->IsConnected())
        return ZData::NoDataConnection;
    return ApplyInputStartValue(*found, *found, delta, true);
}

bool ZDataBundle::IsInputRawDataEditable(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (!IsInputDataSetEditable(input))
        return false;
    for (int32_t type : { ZDataAdapter::TypeQuickCalc, ZDataAdapter::TypeOffset, ZDataAdapter::TypeSmooth }) {
        if (found->FindInChain(type, true))
            return false;
    }
    return true;
}

double ZDataBundle::GetInputStartValue(int input)
{
    ZDataInput* found = GetInputAt(input);
    ZDataValue first;
    if (!found || !found->IsConnected() || found->GetCount() == 0
        || found->GetValue(0, first) != ZData::NoError || !first.IsSet())
        return std::numeric_limits<double>::quiet_NaN();
    return first.GetValue();
}

bool ZDataBundle::IsInputClockTime(int input)
{
    ZDataInput* found = GetInputAt(input);
    auto* independent
        = dynamic_cast<ZData::IIndependentMeasurement*>(found ? found->GetDataSource() : nullptr);
    return independent && independent->GetIndependentKind() == ClockTimeKind;
}

ZDataValue ZDataBundle::GetInputTimeShift(int input)
{
    ZDataInput* found = GetInputAt(input);
    auto* shift = dynamic_cast<ZAdapterOffset*>(
        found ? found->FindInChain(ZDataAdapter::TypeOffset3, true) : nullptr);
    ZDataValue value;
    value.SetValue(shift ? shift->GetOffset() : 0.0);
    return value;
}

int ZDataBundle::GetInputDataSourceType(int input)
{
    return SourceType(GetInputAt(input));
}

ZData::ISensorMeasurement* ZDataBundle::GetInputSensorMeasurement(int input)
{
    ZDataInput* found = GetInputAt(input);
    return SourceType(found) == SourceTypeCodes::SensorMeasurement
        ? dynamic_cast<ZData::ISensorMeasurement*>(found->GetDataSource())
        : nullptr;
}

ZData::ICommonCalculationSource* ZDataBundle::GetInputCalculation(int input)
{
    ZDataInput* found = GetInputAt(input);
    return SourceType(found) == SourceTypeCodes::Calculation
        ? dynamic_cast<ZData::ICommonCalculationSource*>(found->GetDataSource())
        : nullptr;
}

ZData::IDataMeasurement* ZDataBundle::GetInputUserEnteredData(int input)
{
    ZDataInput* found = GetInputAt(input);
    return SourceType(found) == SourceTypeCodes::UserEnteredData ? found->GetMeasurement() : nullptr;
}

ZData::IDataMeasurement* ZDataBundle::GetInputMeasurement(int input)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found && found->GetDataSource() && mRepository
        ? mRepository->FindDataSource(found->GetDataSource()->GetEUID())
        : nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(source);
}

ZData::ISingleValueDataSource* ZDataBundle::GetInputSingleValueSource(int input)
{
    ZDataInput* found = GetInputAt(input);
    return IsInputSingleValue(input) ? dynamic_cast<ZData::ISingleValueDataSource*>(found->GetDataSource())
                                     : nullptr;
}

ZData::IDataSource* ZDataBundle::GetInputDataSource(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found ? found->GetDataSource() : nullptr;
}

ZData::IDataRead* ZDataBundle::GetInputDataRead(int input)
{
    return GetInputAt(input);
}

ZData::IDataInfo* ZDataBundle::GetInputDataInfo(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->GetMeasurementSource() ? found->GetDataInfo() : nullptr;
}

// Error options

int ZDataBundle::ResetInputErrorToSource(int input)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    found->ReloadErrorOptions();
    found->ReapplyErrorSources();
    return ZData::NoError;
}

double ZDataBundle::GetInputErrorAtIndex(int input, int index, int side)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || index < 0 || (side != 0 && side != 1))
        return 0.0;
    return std::fabs(found->GetErrorAtIndex(uint32_t(index), side));
}

double ZDataBundle::GetInputSourceErrorAtIndex(int input, int index, int side)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || index < 0 || (side != 0 && side != 1))
        return 0.0;
    const int32_t type = found->GetSourceAccuracyType();
    const double amount = found->GetSourceAccuracy(type, side);
    if (type != ZDataInput::PercentAccuracy)
        return std::fabs(amount);
    ZDataValue value;
    if (found->GetValue(uint32_t(index), value) != ZData::NoError)
        return 0.0;
    return std::fabs(value.GetValue() * amount / 100.0);
}

double ZDataBundle::GetInputErrorAmount(int input, int side)
{
    ZDataInput* found = GetInputAt(input);
    return found && (side == 0 || side == 1) ? found->GetAccuracy(side) : 0.0;
}

void ZDataBundle::SetInputErrorAmount(int input, int side, double amount)
{
    ZDataInput* found = GetInputAt(input);
    if (found && (side == 0 || side == 1))
        found->SetAccuracy(side, amount);
}

ZDataToken ZDataBundle::GetInputErrorDataSet(int input, int side)
{
    ZDataInput* found = GetInputAt(input);
    return found && (side == 0 || side == 1) ? found->GetErrorSource(side) : ZDataToken();
}

void ZDataBundle::SetInputErrorDataSet(int input, int side, const ZDataToken& token)
{
    ZDataInput* found = GetInputAt(input);
    if (found && (side == 0 || side == 1))
        found->SetErrorSource(token, side);
}

ZDataToken ZDataBundle::GetInputSourceErrorDataSet(int input, int side)
{
    ZDataInput* found = GetInputAt(input);
    return found && (side == 0 || side == 1) ? found->GetSourceErrorSource(side) : ZDataToken();
}

int ZDataBundle::GetInputSourceAccuracyType(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found ? found->GetSourceAccuracyType() : 0;
}

int ZDataBundle::GetInputAccuracyType(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found ? found->GetAccuracyType() : 0;
}

void ZDataBundle::SetInputAccuracyType(int input, int type)
{
    ZDataInput* found = GetInputAt(input);
    if (found && found->GetAccuracyType() != type)
        found->SetAccuracyType(type);
}

ZNumberFormatter ZDataBundle::GetInputErrorNumberFormatter(int input, int side)
{
    ZDataInput* found = GetInputAt(input);
    return found && (side == 0 || side == 1) ? found->GetNumberFormatter(side) : ZNumberFormatter();
}

ZNumberFormatter ZDataBundle::GetInputErrorNumberFormatterDefault(int input)
{
    return GetInputErrorNumberFormatter(input, 0);
}

void ZDataBundle::SetInputErrorNumberFormatter(int input, const ZNumberFormatter& formatter)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return;
    found->EnsureErrorInput(0);
    found->EnsureErrorInput(1);
    found->SetErrorInputsNumberFormatter(formatter);
}

void ZDataBundle::SetInputUsingGlobalDefaultAccuracy(int input, bool use)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || found->IsUsingGlobalDefaultAccuracy() == use)
        return;
    found->SetUsingGlobalDefaultAccuracy(use);
    ZData::ZErrorOptionsChangedEventArgs args(
        input, found->IsErrorBarsVisible(), false, 0, 0.0, found->GetAccuracyType());
    RaiseErrorOptionsChanged(args);
}

bool ZDataBundle::IsInputUsingGlobalDefaultAccuracy(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->IsUsingGlobalDefaultAccuracy();
}

void ZDataBundle::SetInputErrorBarsVisible(int input, bool visible)
{
    // The input announces a change itself.
    if (ZDataInput* found = GetInputAt(input))
        found->SetErrorBarsVisible(visible);
}

bool ZDataBundle::IsInputErrorBarsVisible(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->IsErrorBarsVisible();
}

int ZDataBundle::SetInputStatisticsOption(int input, int option)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    found->EnsureStatistics(option);
    return ZData::NoError;
}

// Alignment

bool ZDataBundle::GetRowBudget(int maxRows, int& largest, int& total)
{
    uint32_t high = 0;
    const bool result = GetRowCounts(uint32_t(std::max(maxRows, 0)), high, total);
    largest = int(high);
    return result;
}

void ZDataBundle::CompleteAlignment(int rows, bool withProgress)
{
    CompleteAlignment(static_cast<uint32_t>(std::max(rows, 0)), withProgress);
}

int ZDataBundle::GetLastAlignedRow()
{
    return mLastAlignedRow;
}

void ZDataBundle::DescribeToXml(QXmlStreamWriter& writer, int)
{
    writer.writeStartElement(QStringLiteral("Bundle"));
    writer.writeAttribute(QStringLiteral("Id"), mBundleId.toString());
    writer.writeAttribute(QStringLiteral("Kind"), QString::number(GetBundleKind()));
    writer.writeAttribute(QStringLiteral("AlignmentMode"), QString::number(mAlignmentMode));
    writer.writeAttribute(QStringLiteral("Rows"), QString::number(mAlignedRowCount));
    for (ZDataInput* input : qAsConst(mInputs)) {
        writer.writeStartElement(QStringLiteral("Input"));
        writer.writeAttribute(QStringLiteral("Index"), QString::number(input->GetInputIndex()));
        writer.writeAttribute(QStringLiteral("Source"), input->GetDataToken().GetEUID().toString());
        writer.writeAttribute(QStringLiteral("DataSet"), input->GetDataSetID().toString());
        writer.writeAttribute(
            QStringLiteral("Values"), QString::number(input->IsConnected() ? input->GetCount() : 0));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void ZDataBundle::DescribeBundlesToXml(
    QXmlStreamWriter& writer, const QList<ZData::IDataBundle*>& bundles, const QList<int>& flags)
{
    if (bundles.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("BundleSet"));
    for (int index = 0; index < bundles.size(); ++index) {
        if (bundles.at(index))
            bundles.at(index)->DescribeToXml(writer, flags.value(index));
    }
    writer.writeEndElement();
}

// Selections. Selection sets and the selection adapter are the selection framework's later work:
// until then a bundle binds the set's identifier and the own-set flag, selects nothing and answers
// every selection query with the empty answer.

void ZDataBundle::SetSelectionSetId(const QUuid& setId)
{
    mSelectionSetId = setId;
}

bool ZDataBundle::SelectionExists(const ZSelection&)
{
    return false;
}

ZSelection ZDataBundle::SelectAll(int)
{
    return ZSelection();
}

ZSelection ZDataBundle::SelectValueRange(int, const ZDataValue&, const ZDataValue&)
{
    return ZSelection();
}

ZSelection ZDataBundle::SelectIndexRange(int, int, int)
{
    return ZSelection();
}

void ZDataBundle::UpdateSelection(int, const ZSelection&, int)
{
}

void ZDataBundle::DeleteSelection(const QUuid&)
{
}

bool ZDataBundle::HasSelection()
{
    return false;
}

int ZDataBundle::GetInputSelectedRangeCount(int)
{
    return 0;
}

QVector<QPair<int, int>> ZDataBundle::GetInputSelectedRanges(int)
{
    return {};
}

bool ZDataBundle::IsIndexSelected(int, int)
{
    return false;
}

bool ZDataBundle::HasInputSelectedData(int)
{
    return false;
}

int ZDataBundle::GetInputSelectionCount(int)
{
    return 0;
}

int ZDataBundle::QuerySelection(const ZDataToken&, const QUuid&, int, int)
{
    return 0;
}

int ZDataBundle::RefreshSelections()
{
    return mUseOwnSelectionSet ? int(mInputs.size()) : 0;
}
// End of the selection stand-ins.

QUuid ZDataBundle::GetSelectionSetId()
{
    return mSelectionSetId;
}

void ZDataBundle::SetUseOwnSelectionSet(bool own)
{
    mUseOwnSelectionSet = own;
}

bool ZDataBundle::GetUseOwnSelectionSet()
{
    return mUseOwnSelectionSet;
}
