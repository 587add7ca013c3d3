/*
 * Serves a bundle's inputs to callers by column number: most methods fetch the ZDataInput with
 * GetInputAt and pass the question on to it, to its data source or to an adapter in its chain. An
 * index without an input is no failure of the program; it ends in an error code, a neutral answer
 * such as false, null or NaN, or no action. Data reads take signed rows and counts and turn them
 * into the unsigned ones of the inputs only after refusing negatives. Token comparisons and source
 * lookups go through mRepository, which may be null. Start values take a longer path, because they
 * are converted out of the column's unit and stored in the repository's data set, not in the
 * input.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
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
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Token comparison flags: the measurement, and the data set.
constexpr int MatchSource = 16;
// 48 is 16 + 32, so this comparison includes the one of MatchSource and is the stricter of the
// two.
constexpr int MatchSourceAndDataSet = 48;
// The loosest comparison, which ResolveTokenUnit tries last.
constexpr int MatchType = 1;
// The answer of GetIndependentKind for which IsInputClockTime says yes.
constexpr int ClockTimeKind = 2;
// The data group of the runs that tagged tracking follows (calibration runs).
constexpr int32_t TaggedDataGroup = 1536;

// Gives 0 both for a missing input and for one without a source, so callers can pass the result of
// GetInputAt unchecked. Several methods below rely on this: once the type equals a real source
// type, the input and its source are known to exist and are used without another null test.
int32_t SourceType(ZDataInput* input)
{
    ZData::IDataSource* source = input ? input->GetDataSource() : nullptr;
    return source ? source->GetSourceType() : 0;
}

// An empty record becomes an invalid QVariant, which lets callers tell a row without a value from
// a row that holds text.
QVariant ToVariant(const ZTextValue& text)
{
    return text.IsEmptyRecord() ? QVariant() : QVariant(text.GetText());
}
} // namespace

// Lets go of an independent source that this bundle keeps in mIndependentSources, together with
// the time input that reads from it.
void ZDataBundle::ReleaseIndependentSource(ZData::IIndependentMeasurement* source)
{
    // Taking the source off the list doubles as the ownership test: a source that is not listed,
    // or was released before, stops here, so it is not queued twice.
    if (!source || !mIndependentSources.removeOne(source))
        return;
    // The handler goes first, so the later deletion of the source does not call back into this
    // bundle.
    source->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnIndependentSourceDeleted));
    if (mTimeInput && mTimeInput->GetDataSource() == source) {
        // mTimeReference may be the very same object as mTimeInput. It has to be cleared before
        // the delete, or it would point to freed memory.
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
    // An input without a source counts as valid, and a bundle without inputs gives true, since
    // all_of holds for an empty range.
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

// Without a repository there is nothing to compare tokens with, and the answer is false even if an
// input holds the same token.
bool ZDataBundle::HasInputMatching(const ZDataToken& token, int matchFlags)
{
    IDataSourceServices* services = mRepository;
    return services && std::any_of(mInputs.cbegin(), mInputs.cend(), [&](ZDataInput* input) {
        return services->TokensMatch(input->GetDataToken(), token, matchFlags);
    });
}

// Finds the unit in which a column already shows the token's data, or 0 if no column matches.
int ZDataBundle::ResolveTokenUnit(const ZDataToken& token)
{
    if (!mRepository)
        return 0;
    // The flags form the outer loop, so a strict match in a late column beats a loose one in an
    // early column. With input 0 on run 1 and input 1 on run 2 of the same measurement, a token
    // for run 2 passes over input 0 in the first round and gets the unit of input 1. With the
    // loops swapped it would get that of input 0.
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
    // Only the step from off to on catches up on missed data sets; setting true again does nothing
    // more. The new state is stored before the catch-up, so TakesAddedDataSet already answers by
    // it while the data sets are handed over.
    const bool starts = track && !mFollowAddedDataSets;
    mFollowAddedDataSets = track;
    if (starts)
        TakeNewestDataSetsOfEmptyInputs();
}

void ZDataBundle::TakeNewestDataSetsOfEmptyInputs()
{
    // A display that did not follow while its page was hidden and shows no data set yet takes the
    // newest run it missed, as if it had been told of it; one that shows a data set, or that was given
    // no run, keeps it. Copied: taking a data set may rearrange the inputs.
    const QList<ZDataInput*> inputs = mInputs;
    for (ZDataInput* input : inputs) {
        // The contains test must stay first. The copied list can still hold an input that an
        // earlier round removed from the bundle, and such a pointer must not be dereferenced.
        if (!mInputs.contains(input) || !input->GetDataSource() || input->IsConnected()
            || input->IsNoDataChosen())
            continue;
        ZData::IDataMeasurement* measurement = input->GetMeasurement();
        // An input whose source is no measurement, a measurement without a run, and an id that
        // finds no data set all leave the input as it is.
        const QUuid newest = measurement ? measurement->GetLastDataSetId(ZDataSet::DataGroupRun) : QUuid();
        ZDataSet* dataSet = newest.isNull() ? nullptr : measurement->GetDataSet(newest);
        if (!dataSet)
            continue;
        ZData::ZDataSetAddedEventArgs missed(
            newest, dataSet->GetDataGroup(), int32_t(dataSet->GetDataGroupNumber()), dataSet);
        OnInputDataSetAdded(*input, missed);
    }
}

void ZDataBundle::SetAuxiliaryFlag(bool flag)
{
    mAuxiliaryFlag = flag;
}

void ZDataBundle::SetTrackOnlyTaggedDataSets(bool only)
{
    mFollowOnlyMarkedDataSets = only;
}

// Decides by data group whether an input should switch to a data set that was just added.
bool ZDataBundle::TakesAddedDataSet(int32_t dataGroup, bool inputConnected) const
{
    // The tagged setting comes first and overrides the general one in both directions: while it is
    // on, group 1536 is taken even if mFollowAddedDataSets is off, and group 1 is refused even if
    // it is on.
    if (mFollowOnlyMarkedDataSets)
        return dataGroup == TaggedDataGroup;
    if (!mFollowAddedDataSets)
        return false;
    switch (dataGroup) {
    case 1:
    case 14:
    case 15:
        return true;
    // Groups 2 and 3 may fill an input that shows nothing yet but do not replace a data set
    // already connected.
    case 2:
    case 3:
        return !inputConnected;
    default:
        return false;
    }
}

bool ZDataBundle::GetTrackNewDataSets()
{
    return mFollowAddedDataSets;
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

// Being disconnected is the suspended state of the bundle under another name, so
// IsDataDisconnected reads mSuspended and no second flag has to be kept in step.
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
    // Without this test, setting the same value again would push the access mode to each input
    // once more.
    if (separate == mSeparateSegments)
        return;
    mSeparateSegments = separate;
    // Mode 2 applies while segments are separate; when that ends, the inputs go back to what
    // InputsAccessMode answers. The loop reaches the inputs present now, not ones added later.
    const int32_t mode = separate ? 2 : InputsAccessMode();
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetDataSetAccessMode(mode);
}

bool ZDataBundle::GetSeparateSegments()
{
    return mSeparateSegments;
}

// A suspended or unconnected input does not count, even if its data set is being recorded at the
// moment. An input without data info counts as not collecting.
bool ZDataBundle::IsAnyInputCollecting()
{
    return std::any_of(mInputs.cbegin(), mInputs.cend(), [](ZDataInput* input) {
        ZData::IDataInfo* info
            = input->IsConnected() && !input->IsSuspended() ? input->GetDataInfo() : nullptr;
        return info && info->IsCollecting();
    });
}

// Filters the inputs as IsAnyInputCollecting does, so a replay behind a suspended input is not
// reported.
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
    // This must come before the cast below: uint32_t(-1) is 4294967295, a row number that no
    // longer looks wrong.
    if (index < 0)
        return ZData::InvalidIndex;
    ZTextValue text;
    const uint32_t result = found->GetDisplayValue(uint32_t(index), text);
    // From here value is written whether or not the read succeeded, while the two returns above
    // leave it as it was. Callers have to go by the returned code.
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
    // A separate variable because the input takes the count as an unsigned number; the test above
    // has already ruled out zero and negatives.
    uint32_t read = uint32_t(count);
    QVector<ZTextValue> texts;
    const uint32_t result = found->GetDisplayValues(uint32_t(first), read, texts);
    values.clear();
    // The list gets as many entries as came back in texts, which need not be count. The caller
    // should use its size and not assume a full block.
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
    // Reduces the selection bit among the value's flags to a plain yes or no.
    flag = (value.GetFlags() & ZData::AttributeSelection) != 0;
    return int(result);
}

int ZDataBundle::GetNumberOfRows()
{
    // The count is unsigned and may exceed what an int holds. 3000000000 rows are reported as
    // 2147483647, where a bare cast could turn negative and look like an empty bundle.
    return int(std::min<uint32_t>(GetRowCount(), uint32_t(std::numeric_limits<int>::max())));
}

// There is no error code here: a missing input, an unconnected one and one with no rows all give
// 0.
int ZDataBundle::GetInputNumberOfValues(int input)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->IsConnected() ? int(found->GetCount()) : 0;
}

int ZDataBundle::GetInputRowForValue(
    int input, const ZDataValue& x, bool forward, ZDataValue& found, QVariant& display, int& row, bool& flag)
{
    QString text;
    const int result = FindAdjacentValue(input, x, forward, found, text, row, flag);
    // A negative row means that no neighbour was found, and the display value is then invalid
    // instead of an empty text.
    display = row < 0 ? QVariant() : QVariant(text);
    return result;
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

// Input state

bool ZDataBundle::IsInputEmpty(int input)
{
    ZDataInput* found = GetInputAt(input);
    // An index without an input counts as empty, so this also serves as a test before the first
    // use of a column.
    return !found || !found->GetDataSource();
}

// A missing or empty input counts as valid, because there is no source that could be invalid. Ask
// IsInputEmpty as well when it matters whether anything is there.
bool ZDataBundle::IsInputValid(int input)
{
    ZDataInput* found = GetInputAt(input);
    return !found || !found->GetDataSource() || found->GetDataSource()->IsValid();
}

void ZDataBundle::UnlockInput(int input)
{
    if (ZDataInput* found = GetInputAt(input))
        found->SetTrackingMode(TrackingLatest);
}

void ZDataBundle::LockInput(int input)
{
    if (ZDataInput* found = GetInputAt(input))
        found->SetTrackingMode(TrackingLocked);
}

// Each mode other than TrackingLocked counts as tracking; a missing input does not.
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
    // A run's or trial's parameter takes typed values into the parameter manager; whether the
    // parameter itself is read-only is the table's to ask.
    const int32_t type = SourceType(GetInputAt(input));
    return type == SourceTypeCodes::UserEnteredData || type == SourceTypeCodes::RunParameterMeasurement
        || type == SourceTypeCodes::TrialParameterMeasurement;
}

// Editing needs a connected data set that is not suspended and whose data info does not call it
// read-only. Without data info the answer is no.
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
    // Cleared before the first return, so that no error leaves the caller with the limits of an
    // earlier call.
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
        // An independent source can have a current value without a connected data set. That value
        // then serves as both ends: a last value of 12.5 gives the range 12.5 to 12.5.
        if (SourceTypeCodes::IsIndependent(SourceType(found))
            && found->GetLastValue(maximum) == ZData::NoError) {
            minimum = maximum;
            return ZData::NoError;
        }
        return ZData::NoDataConnection;
    }
    // Needed only for the call; an empty range is not reported separately here, whereas
    // GetInputStatisticsRange turns it into pending.
    bool empty = false;
    return int(found->GetTimeRange(minimum, maximum, empty));
}

int ZDataBundle::GetInputStatisticsRange(int input, ZDataValue& minimum, ZDataValue& maximum, bool& pending)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return ZData::InputIndexInvalid;
    // Starts as true, so an input without statistics, for which GetTimeRange is not called, is
    // treated like one with no values.
    bool empty = true;
    const uint32_t result = found->HasStatistics() ? found->GetTimeRange(minimum, maximum, empty)
                                                   : uint32_t(ZData::ValueNotFound);
    // The range counts only if the call succeeded and found values. In all other cases the limits
    // are cleared, pending is true and the result is ValueNotFound, whatever error came from
    // below.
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
    return found ? GetTokenOfInput(*found) : ZDataToken();
}

ZDataToken ZDataBundle::GetInputDataSourceToken(int input)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found ? found->GetDataSource() : nullptr;
    if (!source)
        return ZDataToken();
    ZDataToken token = source->GetDataToken();
    // All time columns are to carry the repository's master time token where there is one. If its
    // id is null, the source's own token stays.
    if (source->GetSourceType() == SourceTypeCodes::TimeMeasurement && mRepository) {
        ZDataToken shared;
        mRepository->GetMasterTimeToken(shared);
        if (!shared.GetEUID().isNull())
            token = shared;
    }
    // Done last, because the master time token may have replaced the one above and would otherwise
    // keep the unit it came with.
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
    // The source knows the name of its own default unit. Once the column is converted to another
    // unit that name no longer fits, and the catalogue gives the one for the new code.
    if (unit == UnitCodes::TextUnit || unit == source->GetDefaultUnit())
        return source->GetUnitName();
    return ZHWResourceInfo::Instance().GetUnitName(unit);
}

namespace {
// A name or unit as the input's quick calculation shows it: "Voltage" read through a square is
// "Voltage²", its unit "V²".
QString QuickCalcDecorated(ZDataInput* input, const QString& text, int flags, bool isUnit)
{
    // Decoration is asked for by the LabelDecorated bit; without it the adapter chain is not
    // searched.
    if (!input || text.isEmpty() || !(flags & ZData::IDataBundle::LabelDecorated))
        return text;
    auto* quickCalc = dynamic_cast<ZQuickCalcAdapter*>(input->FindInChain(ZDataAdapter::TypeQuickCalc, true));
    return quickCalc ? ZQuickCalcAdapter::QuickCalcText(quickCalc->GetKind(), text, isUnit) : text;
}
} // namespace

QString ZDataBundle::GetInputName(int input, int nameKind, int flags)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found ? found->GetDataSource() : nullptr;
    return source ? QuickCalcDecorated(found, source->GetDisplayLabel(nameKind, flags), flags, false)
                  : QString();
}

// Works like GetInputName, but on a name that the caller supplies. Without a source the text comes
// back unchanged, not empty.
QString ZDataBundle::DecorateInputName(int input, const QString& text, int flags)
{
    ZDataInput* found = GetInputAt(input);
    ZData::IDataSource* source = found ? found->GetDataSource() : nullptr;
    if (!source)
        return text;
    const QString named = QuickCalcDecorated(found, text, flags, false);
    if (!(flags & ZData::IDataBundle::LabelChannelName))
        return named;
    // The channel is joined after the decoration, so the mark of the calculation stands on the
    // quantity and not behind the channel name.
    return JoinValueAndUnit(named, source->GetChannelIDName(), true, false);
}

QString ZDataBundle::GetInputUnitText(int input, int flags)
{
    return QuickCalcDecorated(GetInputAt(input), GetInputUnitName(input), flags, true);
}

bool ZDataBundle::GetInputSymbol(int input, ZDataSymbol& symbol)
{
    ZDataInput* found = GetInputAt(input);
    return found && found->GetSymbol(symbol);
}

// Reads the smoothing strength from parameter 1 of the adapter's token. 0 means that the chain has
// no smoothing adapter or that its parameter is no number.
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
    // Equal formats are not enough to stop here: a format chosen by hand may happen to equal the
    // source's, and the input must still be told, with true, to follow its source again.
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
    // The figures are worked out anew before they are read, so the caller does not get those of an
    // earlier state. RequestInputStatistics, in contrast, returns no figures.
    found->RecalculateStatistics();
    ZStatisticsRecord record;
    found->GetStatistics(record);
    results = record.mStatistics;
}

void ZDataBundle::RequestInputStatistics(int input)
{
    ZDataInput* found = GetInputAt(input);
    // Once the bundle has dropped its statistics, a request for a single input must not bring them
    // back.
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
    // A running calculation is stopped before option 1 is set. Resuming sets option 0 and nothing
    // else.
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
    // Type 0 is an input that exists but has no source, and it is accepted here. A missing input
    // was already refused above, although SourceType would give 0 for it too.
    return type == 0
        || (type >= SourceTypeCodes::SensorMeasurement && type <= SourceTypeCodes::DataParameterLast);
}

// column supplies the unit conversion, while target names the data set through its token. value is
// the new start, or with shift the amount to add, and in both cases it is in the column's unit.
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
        // Suppose the data set stores 10 °C and the column shows °F. The start reads 50, a shift
        // of 9 gives 59, and that converts back to 15 °C. Converting the 9 by itself would give
        // about -12.8 °C.
        stored = start + value;
    }
    ZDataValue converted = ZDataValue::MakeSet(stored);
    column.ConvertFromInputUnit(converted);
    // A value that does not survive the conversion is refused here, before the data set is
    // touched.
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
    // A data set that cannot be found counts as starting at 0. NaN comes back only if the
    // conversion fails, and ApplyInputStartValue then refuses the shift.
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

// Differs from SetInputStartValue only in the last argument, which makes delta an amount added to
// the present start.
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
    // Also covers a missing input, so found can be used below without a test of its own.
    if (!IsInputDataSetEditable(input))
        return false;
    // With one of these adapters in the chain the column shows values derived from the stored
    // ones, so a typed number would not be the raw value.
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
    // Takes the start from the first row as the column shows it, unlike ReadInputStartValue, which
    // reads the stored offset. The conditions run in this order so that row 0 is read only where
    // there is one.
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
    // A missing input, an empty one and a source of another kind all make the cast give null, and
    // therefore false.
    return independent && independent->GetIndependentKind() == ClockTimeKind;
}

ZDataValue ZDataBundle::GetInputTimeShift(int input)
{
    ZDataInput* found = GetInputAt(input);
    auto* shift = dynamic_cast<ZAdapterOffset*>(
        found ? found->FindInChain(ZDataAdapter::TypeOffset3, true) : nullptr);
    ZDataValue value;
    // Without an offset adapter the shift is 0.0, so callers cannot tell it from an adapter set to
    // zero.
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
    // Looks the source up again by its id in the repository instead of handing out the input's
    // pointer. The result is null if the repository does not find it or if it is no measurement.
    ZData::IDataSource* source = found && found->GetDataSource() && mRepository
        ? mRepository->FindDataSource(found->GetDataSource()->GetEUID())
        : nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(source);
}

ZData::ISingleValueDataSource* ZDataBundle::GetInputSingleValueSource(int input)
{
    ZDataInput* found = GetInputAt(input);
    // found has no null test of its own here. This holds as long as IsSingleValue says no to type
    // 0, the type of a missing input.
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
    // An input without a measurement source gives null instead of asking GetDataInfo.
    return found && found->GetMeasurementSource() ? found->GetDataInfo() : nullptr;
}

// Error options

// Alignment

bool ZDataBundle::GetRowBudget(int maxRows, int& largest, int& total)
{
    uint32_t high = 0;
    // A negative budget is treated as 0; cast directly, -1 would become the largest budget there
    // is.
    const bool result = GetRowCounts(uint32_t(std::max(maxRows, 0)), high, total);
    largest = int(high);
    return result;
}

void ZDataBundle::CompleteAlignment(int rows, bool withProgress)
{
    // The cast selects the overload that takes uint32_t. With an int argument this method would
    // call itself without end.
    CompleteAlignment(static_cast<uint32_t>(std::max(rows, 0)), withProgress);
}

int ZDataBundle::GetLastAlignedRow()
{
    return mLastAlignedRow;
}
