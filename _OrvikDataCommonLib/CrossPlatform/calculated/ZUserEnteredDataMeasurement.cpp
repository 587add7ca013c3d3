// ZUserEnteredDataMeasurement: user data sets, runs and aliases, the automatic value kind and the saved
// keys with their decimal separator.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace {
const QString UserDataTypeKey = QStringLiteral("UserDataType2");
const QString StorageTypeKey = QStringLiteral("UserBuffStorageType");
const QString CreationFollowsRunsKey = QStringLiteral("DataSetCreationFollowsRuns");
const QString DeletionFollowsRunsKey = QStringLiteral("DataSetDeletionFollowsRuns");
const QString CopiesPriorKey = QStringLiteral("NewDataSetCopiesPriorDataSet");
const QString AutoDetectFormatKey = QStringLiteral("AutoDetectNumberFormat");
const QString EvaluatedTypeKey = QStringLiteral("UserDataEvaluatedType");
const QString NaturalIndependentKey = QStringLiteral("UserDataNaturalIndType");
const QString IndependentKey = QStringLiteral("UserDataIndType");
const QString DecimalSeparatorKey = QStringLiteral("UEDDecimalSeparator");
// Read by LoadSourceSettings but not written by SaveSourceSettings. Where it is present it sets
// the three run-following flags together and their separate keys are ignored.
const QString TracksRunsKey = QStringLiteral("DataSetsTrackRuns");
constexpr double UserCacheEpsilon = 1e-9;

// The decimal separators a saved file may name; any other saved text is not trusted.
const QString KnownSeparators[] = { QStringLiteral("."), QStringLiteral(","), QString(QChar(0x066B)) };

bool IsKnownSeparator(const QString& text)
{
    for (const QString& known : KnownSeparators) {
        if (text == known)
            return true;
    }
    return false;
}

// The separator values are written with now: the language's, else the formatter's.
QString CurrentSeparator()
{
    // The result is not empty, whatever the two settings return, so converted texts do not lose
    // their separator.
    QString separator = ZLocaleSettings::GetDecimalPoint();
    if (separator.isEmpty())
        separator = ZNumberFormatter::GetDecimalSeparator();
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

QString NumberedName(const QString& name, int32_t number)
{
    // Puts the number in place of each "%1": "Run %1" with 3 gives "Run 3". A name without the
    // mark stays as it is.
    return QString(name).replace(QStringLiteral("%1"), QString::number(number));
}

// The texts of rows first..last; rows without a text give empty strings.
QVector<QString> RowTexts(ZDataSet& dataSet, int32_t first, int32_t last)
{
    // Both ends are included, so rows 2 to 4 ask for 3 texts, and text i belongs to row first + i.
    // A negative start, a reversed range or a failed read gives an empty list, which callers see
    // as having found no text.
    QVector<QString> texts;
    if (first < 0 || last < first)
        return texts;
    uint32_t count = uint32_t(last - first) + 1;
    QVector<ZTextValue> values;
    if (dataSet.GetDisplayValues(uint32_t(first), count, values) != ZData::NoError)
        return texts;
    texts.reserve(values.size());
    for (const ZTextValue& value : qAsConst(values))
        texts << (value.IsEmptyRecord() ? QString() : value.GetText());
    return texts;
}

// The digits a double holds.
constexpr int HeldDigits = 15;

// The decimals a number text asks the column to show. Digits past the 15 significant ones a double
// holds are the noise of its binary form (a text of 17 digits that a program wrote for 0.3 reads
// "0.30000000000000004"): they do not widen the column.
int HeldDecimals(QStringView text, int places)
{
    // Zeros before the first other digit do not count: "0.0012" has 2 significant digits and keeps
    // its 4 places. Beyond 15 digits the text is parsed and the places of the resulting double are
    // counted, but the answer is never more than the places written.
    int significant = 0;
    for (const QChar c : text) {
        if (c.isDigit() && (significant > 0 || c != QLatin1Char('0')))
            ++significant;
    }
    if (significant <= HeldDigits)
        return places;
    bool error = false;
    const double value = ZNumberFormatter::ParseNumberText(text.toString(), &error);
    return error ? places : std::min(places, CountDecimalPlaces(value));
}
} // namespace

ZUserEnteredDataMeasurement::ZUserEnteredDataMeasurement(
    const QUuid& euid, int32_t storageKind, int32_t independentType, bool followRuns, bool saved)
    : ZDataMeasurementFace<ZData::IUserEnteredDataMeasurement>(euid)
    , mStorageKind(storageKind)
    , mUserDataType(storageKind == 1 ? NumberType : (storageKind == -1 ? TextType : AutomaticType))
    , mIndependentType(independentType)
{
    // The base class's SetNumberFormatter is called by name below, because this class's own
    // version would switch off the automatic decimals.
    SetDataGroup(UserEnteredDataGroup);
    ZNumberFormatter format = ZDataMeasurement::GetNumberFormatter();
    format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    format.SetFixedDecimals(0);
    ZDataMeasurement::SetNumberFormatter(format);
    SetPersistent(saved);
    // Comes last because it may make data sets for the runs that exist already, and those need the
    // storage kind, the independent type and the format set above.
    if (followRuns)
        SetDataSetsTrackRuns(true);
}

// The unnamed first parameter only selects this constructor; its value is not read. The value kind
// is given directly here and not derived from a storage kind.
ZUserEnteredDataMeasurement::ZUserEnteredDataMeasurement(ByUserDataType, const QUuid& euid,
    int32_t userDataType, int32_t independentType, int32_t naturalIndependentType, bool followRuns)
    : ZDataMeasurementFace<ZData::IUserEnteredDataMeasurement>(euid)
    , mUserDataType(userDataType)
    , mIndependentType(independentType)
    , mNaturalIndependentType(naturalIndependentType)
{
    SetDataGroup(UserEnteredDataGroup);
    ZNumberFormatter format = ZDataMeasurement::GetNumberFormatter();
    format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    format.SetFixedDecimals(0);
    ZDataMeasurement::SetNumberFormatter(format);
    if (followRuns)
        SetDataSetsTrackRuns(true);
}

ZUserEnteredDataMeasurement::ZUserEnteredDataMeasurement()
    : ZDataMeasurementFace<ZData::IUserEnteredDataMeasurement>(QUuid())
    , mUserDataType(0)
{
    // The value kind 0 set above is a placeholder that SetUserDataType refuses; LoadSourceSettings
    // replaces it with the saved kind or the automatic one.
    SetDataGroup(UserEnteredDataGroup);
}

ZUserEnteredDataMeasurement::~ZUserEnteredDataMeasurement()
{
    // The handlers point to this object, so they must be gone before the base class takes its data
    // sets apart.
    WatchAll(false);
}

// Value kind

void ZUserEnteredDataMeasurement::SetUserDataType(int32_t type)
{
    if (type == 0 || type == mUserDataType)
        return;
    // Data sets are watched only while the kind is automatic, since a fixed kind does not depend
    // on what is typed. Entering or leaving the automatic kind therefore switches the
    // subscriptions of all present data sets.
    if (mUserDataType == AutomaticType)
        WatchAll(false);
    else if (type == AutomaticType)
        WatchAll(true);
    mUserDataType = type;
}

int32_t ZUserEnteredDataMeasurement::GetValueKind() const
{
    if (mUserDataType != AutomaticType)
        return mUserDataType;
    // One known text cell makes the whole measurement text; mTextDataSetId and mTextRowIndex
    // remember where it is, so that this needs no scan.
    if (!mTextDataSetId.isNull())
        return TextType;
    auto* self = const_cast<ZUserEnteredDataMeasurement*>(this);
    // With no data left, the last kind found still holds: deleting all rows of a text column
    // leaves it text until new rows say otherwise. The cast is there because HasData is not const.
    return self->HasData() ? NumberType : mEvaluatedKind;
}

void ZUserEnteredDataMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    // A format set from outside ends the automatic decimals. Code in this class that adjusts the
    // decimals calls the base version for that reason.
    mAutoDetectNumberFormat = false;
    ZDataMeasurement::SetNumberFormatter(format);
}

void ZUserEnteredDataMeasurement::Watch(ZDataSet* dataSet, bool on)
{
    // Null is accepted because callers pass lookup results directly, as UndeleteDataSet does.
    if (!dataSet)
        return;
    const auto handler = ZTwoArgDelegate(this, &ZUserEnteredDataMeasurement::OnDataSetDataChanged);
    // Removing first keeps one subscription per data set.
    dataSet->DataChanged.RemoveHandler(handler);
    if (on)
        dataSet->DataChanged.AddHandler(handler);
}

void ZUserEnteredDataMeasurement::WatchAll(bool on)
{
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets))
        Watch(dataSet, on);
}

int32_t ZUserEnteredDataMeasurement::FindNonNumericRow(
    ZDataSet& dataSet, int32_t first, int32_t last, int& decimals)
{
    // The result is a row of the data set, or -1 when no text is found. The decimals are only ever
    // raised, so several calls can add to one maximum. For rows 10 to 12 holding "1.5", an empty
    // text and "abc", decimals becomes at least 1 and the result is 12.
    const QVector<QString> texts = RowTexts(dataSet, first, last);
    for (int32_t i = 0; i < texts.size(); ++i) {
        int places = 0;
        if (!ReadNumberText(texts[i], places))
            return first + i;
        decimals = std::max(decimals, places);
    }
    return -1;
}

bool ZUserEnteredDataMeasurement::ReadNumberText(QStringView text, int& decimals)
{
    // An empty text counts as a number with no decimals, so blank rows do not turn a column into
    // text.
    decimals = 0;
    if (text.isEmpty())
        return true;
    int places = 0;
    if (ZNumberFormatter::IsPlainDecimalText(text, &places)) {
        // A plain text of at most 16 characters (15 digits, a point) holds no more digits than a double.
        decimals = text.size() <= HeldDigits + 1 ? places : HeldDecimals(text, places);
        return true;
    }
    // The plain check above is a shortcut. A text that fails it may still be a number in another
    // form, and only an error from the full parse makes it text.
    bool error = false;
    ZNumberFormatter::ParseNumberText(text.toString(), &error, &places);
    if (error)
        return false;
    decimals = HeldDecimals(text, places);
    return true;
}

void ZUserEnteredDataMeasurement::ExpectCheckedRows(const QUuid& dataSetId, int32_t firstText, int decimals)
{
    // A message for the next change notice, to be left just before the rows are appended. The
    // first text row is counted within the data set, and a negative one says that the appended
    // rows hold no text. OnDataSetDataChanged takes the message once and clears it, even if the
    // notice turns out to concern another data set.
    mCheckedRows = { dataSetId, firstText, decimals };
}

int32_t ZUserEnteredDataMeasurement::FindNonNumericRowInOtherDataSets(
    const QUuid& excluded, QUuid& dataSetId, bool& scanned, int& decimals)
{
    // A null id to exclude means that all data sets are searched. The scanned flag is only ever
    // set, so the caller starts it as false. The search stops at the first text, so decimals is
    // the maximum of all rows searched only when the result is -1.
    dataSetId = QUuid();
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        const int32_t rows = int32_t(dataSet->GetCount());
        if (dataSet->GetID() == excluded || rows < 1)
            continue;
        scanned = true;
        const int32_t row = FindNonNumericRow(*dataSet, 0, rows - 1, decimals);
        if (row >= 0) {
            dataSetId = dataSet->GetID();
            return row;
        }
    }
    return -1;
}

void ZUserEnteredDataMeasurement::RaiseDataTypeChanged(int32_t previous, int32_t next)
{
    ZData::ZDataTypeChangedEventArgs args(previous, next);
    RaiseIfHeard(DataTypeChanged, args);
}

void ZUserEnteredDataMeasurement::SetFixedDecimalsQuietly(int decimals, bool announce)
{
    // Kept as a copy because the notice carries the old and the new format. Loading passes false
    // for announce and so changes the format without a notice.
    const ZNumberFormatter before = ZDataMeasurement::GetNumberFormatter();
    ZNumberFormatter after = before;
    after.SetFixedDecimals(decimals);
    // Not through SetNumberFormatter: the automatic decimals stay on.
    ZDataMeasurement::SetNumberFormatter(after);
    if (announce) {
        ZData::ZNumberFormatterChangedEventArgs args(before, after);
        FireNumberFormatterChanged(args);
    }
}

void ZUserEnteredDataMeasurement::FollowDecimals(int decimals)
{
    if (!mAutoDetectNumberFormat || GetValueKind() != NumberType)
        return;
    const int shown = ZDataMeasurement::GetNumberFormatter().GetFixedDecimals();
    // Growing needs no scan, since the changed rows alone prove that more places are needed. With
    // 3 shown and an edit that has 1, the other rows decide: if the most found is 2 the format
    // shrinks to 2, and if it is 3 nothing changes. A text found on the way also leaves it alone.
    if (shown < decimals) {
        SetFixedDecimalsQuietly(decimals, true);
    } else if (decimals < shown) {
        // Fewer decimals here may still be the most elsewhere: only a full scan can shrink the format.
        int most = 0;
        QUuid textDataSet;
        bool scanned = false;
        if (FindNonNumericRowInOtherDataSets(QUuid(), textDataSet, scanned, most) < 0 && most != shown)
            SetFixedDecimalsQuietly(most, true);
    }
}

void ZUserEnteredDataMeasurement::ShiftTextRow(
    const ZDataSet& dataSet, const ZData::ZDataChangedEventArgs& args)
{
    // Does nothing unless the known text cell is in this data set and the change names a proper
    // range of rows.
    if (mTextDataSetId != dataSet.GetID() || mTextRowIndex < 0 || args.mFirstIndex < 0
        || args.mLastIndex < args.mFirstIndex)
        return;
    if (args.mRanges) {
        // Only the rows of the ranges before the text row move it.
        int64_t row = mTextRowIndex;
        // Inserted ranges are compared with the row as moved so far, so they must come in
        // ascending order and in the new numbering: row 5 with insertions at 2..3 and 7..7 goes to
        // 7 and then to 8. Deleted ranges are compared with the old row: row 5 with 1..2 and 4..4
        // deleted goes to 2.
        for (const ZIndexRange& range : *args.mRanges) {
            if (args.mChangeType == ZData::ChangeInserted && range.mFirst <= row)
                row += range.Count();
            else if (args.mChangeType == ZData::ChangeDeleted && range.mLast < uint32_t(mTextRowIndex))
                row -= range.Count();
        }
        mTextRowIndex = int32_t(std::min<int64_t>(row, std::numeric_limits<int32_t>::max()));
        return;
    }
    // Inserting rows 2..4 moves a text at row 2 to row 5; deleting rows 0..1 moves one at row 5 to
    // row 3. A deleted block that holds the text row leaves the index alone, so that the caller
    // sees the hit and searches for another text. The sum is made in 64 bits and capped so that it
    // cannot overflow.
    const int64_t count = int64_t(args.mLastIndex) - args.mFirstIndex + 1;
    if (args.mChangeType == ZData::ChangeInserted && mTextRowIndex >= args.mFirstIndex)
        mTextRowIndex
            = int32_t(std::min<int64_t>(mTextRowIndex + count, std::numeric_limits<int32_t>::max()));
    else if (args.mChangeType == ZData::ChangeDeleted && mTextRowIndex > args.mLastIndex)
        mTextRowIndex = int32_t(mTextRowIndex - count);
}

void ZUserEnteredDataMeasurement::OnDataSetDataChanged(
    ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args)
{
    auto* dataSet = dynamic_cast<ZDataSet*>(&sender);
    if (!dataSet)
        return;
    // Works in steps: move the remembered text row, look for text in added rows if none is known,
    // look for another text if the known one was touched, then adjust the decimals. The old kind
    // is kept for the notices, because mEvaluatedKind is not updated until the end.
    const int32_t old = mEvaluatedKind;
    int decimals = 0;
    // Must come before the tests below, which compare the remembered row with the changed range in
    // the new numbering.
    ShiftTextRow(*dataSet, args);
    const int32_t change = args.mChangeType;
    // A modification counts as both adding and removing: the new content may bring a text in or
    // take the last one away. The range test relies on the order of the change constants.
    const bool adding = change >= ZData::ChangeAppended && change <= ZData::ChangeModified;
    const bool removing = change == ZData::ChangeModified || change == ZData::ChangeDeleted;
    const int32_t first = std::max(args.mFirstIndex, 0);
    bool settled = false;
    bool textAdded = false;
    // Rows an import read already are not read again.
    const CheckedRows checked = std::exchange(mCheckedRows, CheckedRows());
    // The message is used only if it fits the notice. For appended rows 10 to 19, a first text at
    // 14 is accepted and so is a negative one; 25 lies outside, so the rows are read after all.
    const bool told = checked.mDataSetId == dataSet->GetID() && change == ZData::ChangeAppended
        && (checked.mFirstText < 0 || (checked.mFirstText >= first && checked.mFirstText <= args.mLastIndex));
    if (adding && mTextDataSetId.isNull()) {
        const int32_t row
            = told ? checked.mFirstText : FindNonNumericRow(*dataSet, first, args.mLastIndex, decimals);
        if (told)
            decimals = checked.mDecimals;
        if (row >= 0) {
            // The location is stored before the notice is raised, so a listener that asks for the
            // value kind already gets text.
            mTextDataSetId = dataSet->GetID();
            mTextRowIndex = row;
            if (old != TextType)
                RaiseDataTypeChanged(old, TextType);
            settled = textAdded = true;
        } else if (!removing) {
            if (old != NumberType)
                RaiseDataTypeChanged(old, NumberType);
            settled = true;
        }
    } else if (!removing) {
        // Text is known already and rows were only added, so the kind cannot change.
        settled = true;
    }
    // The known text cell lies within the rows that were modified or deleted, so it may be gone.
    // Another is sought from the nearest place outwards: the changed rows, the rows before them,
    // the rows after them, and then the other data sets.
    if (!settled && mTextDataSetId == dataSet->GetID() && mTextRowIndex >= args.mFirstIndex
        && mTextRowIndex <= args.mLastIndex) {
        const int32_t rows = int32_t(dataSet->GetCount());
        int32_t row = -1;
        if (change == ZData::ChangeModified)
            row = FindNonNumericRow(*dataSet, first, std::min(args.mLastIndex, rows - 1), decimals);
        // After a deletion, the rows that followed it start at the first deleted index. If 3..5 of
        // 10 rows go, 7 remain: rows 0..2 are searched here and then 3..6. After a modification
        // the search goes on behind the last changed row instead.
        if (row < 0 && rows > 0) {
            if (first > 0)
                row = FindNonNumericRow(*dataSet, 0, std::min(first - 1, rows - 1), decimals);
            if (row < 0 && change == ZData::ChangeModified && args.mLastIndex < rows - 1)
                row = FindNonNumericRow(*dataSet, args.mLastIndex + 1, rows - 1, decimals);
            else if (row < 0 && change == ZData::ChangeDeleted && first <= rows - 1)
                row = FindNonNumericRow(*dataSet, first, rows - 1, decimals);
        }
        if (row >= 0) {
            mTextRowIndex = row;
        } else {
            QUuid other;
            bool scanned = false;
            row = FindNonNumericRowInOtherDataSets(dataSet->GetID(), other, scanned, decimals);
            if (row >= 0) {
                mTextDataSetId = other;
                mTextRowIndex = row;
            } else {
                mTextDataSetId = QUuid();
                mTextRowIndex = -1;
                // A column left without any rows is not announced as numeric; GetValueKind then
                // keeps the last kind.
                if (scanned || rows > 0)
                    RaiseDataTypeChanged(TextType, NumberType);
            }
        }
    }
    if (!textAdded)
        FollowDecimals(decimals);
    // Stored last, since this is the value GetValueKind falls back on once the data is gone, and
    // the old kind of the next notice.
    mEvaluatedKind = GetValueKind();
}

// Making data sets

QUuid ZUserEnteredDataMeasurement::ResolveAlias(const QUuid& aliasId) const
{
    for (const ZUserDataSetAlias& alias : mAliases) {
        // One alias can have several entries: deleted ones kept for undo and a live one for the
        // replacement. Only the live one may answer.
        if (!alias.Deleted && alias.AliasId == aliasId)
            return alias.DataSetId;
    }
    return QUuid();
}

QUuid ZUserEnteredDataMeasurement::Resolved(const QUuid& id) const
{
    // An id that is no live alias is returned unchanged, so callers may pass either an alias or
    // the id of a data set.
    const QUuid resolved = ResolveAlias(id);
    return resolved.isNull() ? id : resolved;
}

ZDataSet* ZUserEnteredDataMeasurement::MakeDataSet(
    int32_t dataGroup, int32_t number, const QString& name, const QUuid& sourceId, QUuid& dataSetId)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository) {
        qWarning() << "ZUserEnteredDataMeasurement::MakeDataSet : no repository makes caches";
        dataSetId = QUuid();
        return nullptr;
    }
    const QString text = name.isEmpty() ? name : NumberedName(name, number);
    // A given id is used as it is. Otherwise, while runs are tracked, the data set takes the id of
    // the run's row, which is how StartRun and EnsureRunParameters match the two. On failure the
    // caller gets a null id and a null pointer.
    QUuid id = dataSetId;
    if (id.isNull() && TracksRuns()) {
        ZDataParameterManager* manager = repository->GetDataParameterManager();
        // The base lookup is named directly because a run id is a data-set id and must not be
        // resolved as an alias.
        id = manager && number >= 0 ? manager->GetRunRowId(uint32_t(number)) : QUuid();
        // A run whose data set is still here (a replacement being made) lends no id.
        if (!id.isNull() && ZDataMeasurement::LookupDataSet(id))
            id = ZExperimentUIDManager::Instance().CreateUID();
        // No row was found for this number, so the run is added under the new id, with the given
        // name or the default pattern.
        if (id.isNull()) {
            id = ZExperimentUIDManager::Instance().CreateUID();
            repository->AddRun(id, number,
                text.isEmpty() ? NumberedName(CalculationPlaceholderNames::UserEnteredRunName, number)
                               : text);
        }
    } else if (id.isNull()) {
        id = ZExperimentUIDManager::Instance().CreateUID();
    }
    // Both columns are held by smart pointers until the data set takes them, so if one cannot be
    // made the other is freed.
    std::unique_ptr<IDataStorage> independent(mIndependentType == RowIndexIndependent
            ? ZDataRepository::CreateIndexCache()
            : repository->CreateCache(1, 0, UserCacheEpsilon, false, false));
    // Storage kind 1 makes a number column; every other kind, the automatic one included, makes a
    // column of kind -1, which can hold typed text.
    std::unique_ptr<IDataStorage> dependent(
        repository->CreateCache(mStorageKind == 1 ? 1 : -1, 0, UserCacheEpsilon, false, false));
    if (!independent || !dependent) {
        qWarning() << "ZUserEnteredDataMeasurement::MakeDataSet : no storage for" << text;
        dataSetId = QUuid();
        return nullptr;
    }
    auto* dataSet = new ZDataSet(id, uint32_t(number), dataGroup, false, mIndependentType,
        independent.release(), dependent.release(), this);
    // While runs are tracked the name goes to the run, and only when the run is added above, so
    // the data set is not given one here.
    if (!TracksRuns() && !text.isEmpty())
        dataSet->SetName(text);
    AddDataSet(dataSet);
    // Watching starts before the copy below, so a change notice from the copied rows is examined
    // like typed input.
    if (mUserDataType == AutomaticType)
        Watch(dataSet, true);
    if (!sourceId.isNull()) {
        // A source that is no longer present leaves the new data set empty.
        if (ZDataSet* source = ZDataMeasurement::LookupDataSet(sourceId))
            dataSet->CopyFrom(*source, id, false, false, false);
    }
    dataSetId = id;
    return dataSet;
}

ZDataSet* ZUserEnteredDataMeasurement::MakeAliasedDataSet(
    int32_t dataGroup, int32_t number, const QString& name, const QUuid& sourceId, QUuid& dataSetId)
{
    ZDataSet* dataSet = MakeDataSet(dataGroup, number, name, sourceId, dataSetId);
    if (!dataSet)
        return nullptr;
    // The caller gets the alias id in place of the data set's own, so it can keep that id when
    // RemoveDataSet puts another data set behind it. After a failure the id is null and no alias
    // exists.
    ZUserDataSetAlias alias;
    alias.AliasId = ZExperimentUIDManager::Instance().CreateUID();
    alias.DataSetId = dataSet->GetID();
    alias.Name = dataSet->GetName();
    mAliases.push_back(alias);
    dataSetId = alias.AliasId;
    return dataSet;
}

void ZUserEnteredDataMeasurement::CreateDataSet(QUuid& dataSetId, const QString& name)
{
    dataSetId = QUuid();
    const int32_t group = ZDataMeasurement::GetDataGroup();
    if (!mCreationFollowsRuns) {
        // The number is taken first and handed back if no data set could be made, so a failure
        // leaves no gap.
        const int32_t number = mNextDataSetNumber++;
        if (!MakeDataSet(group, number, name, QUuid(), dataSetId))
            --mNextDataSetNumber;
        return;
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    const QUuid reserved = repository ? repository->GetPreviewRunId() : QUuid();
    QMap<int32_t, QUuid> runs;
    GetDataSetIdsByNumber(runs, RunDataGroup, ZData::IDataMeasurement::SelectAll);
    int32_t number = 1;
    QUuid source;
    // The map is sorted by number, so walking back from the end meets the highest ordinary run
    // first. Runs 1, 2 and 5 give number 6 with run 5 as the source; if 5 is the preview run, the
    // number is 3 and the source is run 2. With no ordinary run it is number 1 and there is
    // nothing to copy.
    for (auto it = runs.cend(); it != runs.cbegin();) {
        --it;
        // Only ordinary runs (numbered from 1) are followed.
        if (it.key() < 1 || (!reserved.isNull() && it.value() == reserved))
            continue;
        number = it.key() + 1;
        source = it.value();
        break;
    }
    MakeAliasedDataSet(group, number, name, mNewDataSetCopiesPrior ? source : QUuid(), dataSetId);
}

void ZUserEnteredDataMeasurement::CreateDataSetForRun(
    QUuid& dataSetId, const QString& name, int32_t runNumber)
{
    // Stays null when nothing is made, as when a data set of that number exists. In the run group
    // the caller gets an alias; in the separate user group below it gets the data set's own id.
    dataSetId = QUuid();
    const int32_t group = ZDataMeasurement::GetDataGroup();
    if (group == RunDataGroup || TracksRuns()) {
        if (group == RunDataGroup && mCreationFollowsRuns && !FindDataSet(RunDataGroup, runNumber))
            MakeAliasedDataSet(RunDataGroup, runNumber, name, QUuid(), dataSetId);
        return;
    }
    if (FindDataSet(group, runNumber))
        return;
    dataSetId = ZExperimentUIDManager::Instance().CreateUID();
    MakeDataSet(group, runNumber, name, QUuid(), dataSetId);
}

// Runs

void ZUserEnteredDataMeasurement::SetDataSetsTrackRuns(bool track)
{
    if (track == TracksRuns())
        return;
    // The flags and the group must be set before the loop, because MakeDataSet asks whether runs
    // are tracked when it chooses ids and names. Switching off changes only these and raises the
    // notice; no data set is removed here.
    mCreationFollowsRuns = mDeletionFollowsRuns = mNewDataSetCopiesPrior = track;
    SetDataGroup(track ? RunDataGroup : UserEnteredDataGroup);
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataParameterManager* manager = repository ? repository->GetDataParameterManager() : nullptr;
    if (track && manager) {
        QList<ZDataSet*> dataSets;
        GetDataSets(dataSets, ZData::IDataMeasurement::SelectRecorded);
        const QUuid reserved = repository->GetPreviewRunId();
        QUuid source = dataSets.isEmpty() ? QUuid() : dataSets.first()->GetID();
        const QVector<uint32_t> runNumbers = manager->GetRunNumbers();
        for (uint32_t runNumber : runNumbers) {
            const int32_t number = int32_t(runNumber);
            QUuid id = manager->GetRunRowId(runNumber);
            // Only ordinary runs (numbered from 1) get data sets; the preview run and the built-in
            // rows do not.
            if (id.isNull() || number < 1 || (!reserved.isNull() && id == reserved))
                continue;
            // A measurement without data sets gets an empty one for each run. Runs with recorded
            // data belong to the recording, so their data sets get no alias; the others get one,
            // the same division that RebuildAliases makes.
            if (dataSets.isEmpty()) {
                if (repository->HasRecordedDataInGroup(RunDataGroup, number))
                    MakeDataSet(RunDataGroup, number, QString(), QUuid(), id);
                else
                    MakeAliasedDataSet(RunDataGroup, number, QString(), QUuid(), id);
                continue;
            }
            // The source follows the latest run that already has a data set. With data sets for
            // runs 1 and 3 and run numbers listed as 1, 2, 3, 4, run 2 is copied from run 1 and
            // run 4 from run 3.
            if (ZDataMeasurement::LookupDataSet(id)) {
                source = id;
                continue;
            }
            QString runName;
            repository->GetRunNameOfNumber(number, runName);
            MakeDataSet(RunDataGroup, number, runName, source, id);
        }
    }
    ZData::ZDataSetsTrackRunsChangedEventArgs args(track);
    RaiseDataSetsTrackRunsChanged(args);
}

void ZUserEnteredDataMeasurement::StartRun(const QUuid& runId, int32_t dataGroup, int32_t number)
{
    // The preview run and the built-in rows are not followed.
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!TracksRuns() || runId.isNull() || number < 1
        || (repository && runId == repository->GetPreviewRunId()))
        return;
    // The run already has its data set, so that one is used for the collection and nothing is
    // copied.
    if (ZDataSet* existing = ZDataMeasurement::LookupDataSet(runId)) {
        SetCollectionDataSet(existing);
        return;
    }
    ZDataSet* sameNumber = FindDataSet(dataGroup, number);
    const QUuid sameNumberId = sameNumber ? sameNumber->GetID() : QUuid();
    // Chosen before the new data set is made, which would otherwise itself be the last one of the
    // group.
    const QUuid source = mNewDataSetCopiesPrior ? GetLastDataSetId(dataGroup) : QUuid();
    QUuid id = runId;
    ZDataSet* made = MakeDataSet(dataGroup, number, QString(), source, id);
    // The older data set of the same number goes only now, because it may have been the source of
    // the copy. UserDeletion as the reason keeps RemoveDataSet from making a replacement for it.
    if (!sameNumberId.isNull())
        RemoveDataSet(sameNumberId, false, UserDeletion);
    SetCollectionDataSet(made);
}

int32_t ZUserEnteredDataMeasurement::StartCollection(const QUuid& runId, int32_t dataGroup,
    int32_t dataGroupNumber, int32_t mode, double startOffset, bool startIsTimed, double stopTime, bool flag)
{
    const int32_t result = ZDataMeasurement::StartCollection(
        runId, dataGroup, dataGroupNumber, mode, startOffset, startIsTimed, stopTime, flag);
    // The result returned is that of the base class; what StartRun does for the typed data does
    // not alter it.
    StartRun(runId, dataGroup, dataGroupNumber);
    return result;
}

void ZUserEnteredDataMeasurement::StartCollectionShort(
    const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode)
{
    ZDataMeasurement::StartCollectionShort(runId, dataGroup, dataGroupNumber, mode);
    StartRun(runId, dataGroup, dataGroupNumber);
}

void ZUserEnteredDataMeasurement::StopCollection(double endTime)
{
    // Clears what StartRun set, so a stopped run no longer has a current data set here.
    SetCollectionDataSet(nullptr);
    ZDataMeasurement::StopCollection(endTime);
}

// Deleting and undeleting

void ZUserEnteredDataMeasurement::RemoveDataSet(const QUuid& dataSetId, bool keepForUndo, int32_t reason)
{
    ZDataSet* dataSet = ZDataMeasurement::LookupDataSet(dataSetId);
    // The highest number given out is given out again.
    if (dataSet && int32_t(dataSet->GetDataGroupNumber()) == mNextDataSetNumber - 1)
        --mNextDataSetNumber;
    // A data set kept for undo must not report changes while it is out of use; UndeleteDataSet
    // watches it again.
    if (mUserDataType == AutomaticType && dataSet)
        Watch(dataSet, false);
    if (mDeletionFollowsRuns) {
        const auto entry = std::find_if(mAliases.begin(), mAliases.end(),
            [&](const ZUserDataSetAlias& alias) { return alias.DataSetId == dataSetId; });
        if (entry != mAliases.end()) {
            // An index is kept in place of the iterator, and the entry is copied below, because
            // adding the replacement may move the vector's storage.
            const size_t index = size_t(entry - mAliases.begin());
            // Marked before the replacement is added, so that the alias leads to the new data set
            // alone.
            mAliases[index].Deleted = true;
            const ZUserDataSetAlias old = mAliases[index];
            // A user deletion or reason 2 ends the alias. For other reasons the data set is still
            // present at this point, so its rows can be copied; the base class deletes it only
            // further down. As its run id is still in use, the replacement gets a fresh id.
            if (reason != UserDeletion && reason != 2 && dataSet) {
                // The typed rows live on in a new data set under the same alias.
                QUuid replacementId;
                ZDataSet* replacement = MakeDataSet(int32_t(dataSet->GetDataGroup()),
                    int32_t(dataSet->GetDataGroupNumber()), old.Name, dataSetId, replacementId);
                if (replacement) {
                    replacement->SetSymbol(dataSet->GetSymbol());
                    mAliases.push_back({ old.AliasId, replacementId, replacement->GetName(), false });
                }
            }
            // The index is still right, since the replacement was added at the end. When the data
            // set is kept for undo, the marked entry stays so that UndeleteDataSet can find the
            // alias.
            if (!keepForUndo)
                mAliases.erase(mAliases.begin() + std::ptrdiff_t(index));
        }
    }
    ZDataMeasurement::DeleteDataSet(dataSetId, keepForUndo);
    if (mTextDataSetId == dataSetId) {
        int decimals = 0;
        bool scanned = false;
        // Gives another text cell and its data set, or -1 and a null id when no text is left.
        mTextRowIndex = FindNonNumericRowInOtherDataSets(dataSetId, mTextDataSetId, scanned, decimals);
    }
    mEvaluatedKind = GetValueKind();
}

void ZUserEnteredDataMeasurement::DeleteDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    QUuid target = dataSetId;
    if (mDeletionFollowsRuns) {
        // An alias is resolved to its live data set. An id that leads nowhere ends in a null
        // target and nothing is deleted.
        target = ResolveAlias(dataSetId);
        // Discarding for good also applies to a data set already deleted but kept for undo, which
        // ResolveAlias skips. Deleting such a one again with undo would have no effect, so it is
        // not looked for.
        if (target.isNull() && !keepForUndo) {
            for (const ZUserDataSetAlias& alias : mAliases) {
                if (alias.Deleted && alias.AliasId == dataSetId) {
                    target = alias.DataSetId;
                    break;
                }
            }
        }
        // A data set kept for undo may be discarded under its own id as well.
        if (target.isNull()
            && (ZDataMeasurement::LookupDataSet(dataSetId) || ZDataMeasurement::GetDeletedDataSet(dataSetId)))
            target = dataSetId;
    }
    if (!target.isNull())
        RemoveDataSet(target, keepForUndo, UserDeletion);
}

void ZUserEnteredDataMeasurement::UndeleteDataSet(const QUuid& dataSetId)
{
    // A run's undo names the data set: its alias, without the replacement made meanwhile, comes back.
    QUuid aliasId = dataSetId;
    const auto entry = std::find_if(mAliases.begin(), mAliases.end(),
        [&](const ZUserDataSetAlias& alias) { return alias.DataSetId == dataSetId; });
    if (entry != mAliases.end()) {
        // Copied because the erasures below make the iterator invalid.
        aliasId = entry->AliasId;
        // Going backwards, an erasure moves only entries already visited. The condition tests
        // before it decrements, so the unsigned index stops at 0 without wrapping.
        for (size_t i = mAliases.size(); i-- > 0;) {
            if (mAliases[i].AliasId != aliasId || mAliases[i].Deleted || mAliases[i].DataSetId == dataSetId)
                continue;
            const QUuid replacement = mAliases[i].DataSetId;
            mAliases.erase(mAliases.begin() + std::ptrdiff_t(i));
            ZDataMeasurement::DeleteDataSet(replacement, false);
        }
    }
    QUuid target = aliasId;
    ZUserDataSetAlias* found = nullptr;
    // The latest deleted entry of the alias is the one restored. If none is found, the id is taken
    // as that of a data set without an alias.
    for (size_t i = mAliases.size(); i-- > 0;) {
        if (mAliases[i].Deleted && mAliases[i].AliasId == aliasId) {
            target = mAliases[i].DataSetId;
            found = &mAliases[i];
            break;
        }
    }
    ZDataSet* kept = ZDataMeasurement::GetDeletedDataSet(target);
    if (!kept)
        return;
    // Reverses the step back in RemoveDataSet: with numbers 1 to 4 the next is 5, deleting 4 makes
    // it 4, and restoring it makes it 5 again.
    if (int32_t(kept->GetDataGroupNumber()) == mNextDataSetNumber)
        ++mNextDataSetNumber;
    ZDataMeasurement::UndeleteDataSet(target);
    if (found)
        found->Deleted = false;
    if (mUserDataType == AutomaticType) {
        Watch(ZDataMeasurement::LookupDataSet(target), true);
        // The restored rows may hold text. If a text cell is already known the kind is settled and
        // no scan is needed.
        if (mTextDataSetId.isNull()) {
            int decimals = 0;
            bool scanned = false;
            mTextRowIndex = FindNonNumericRowInOtherDataSets(QUuid(), mTextDataSetId, scanned, decimals);
        }
    }
    mEvaluatedKind = GetValueKind();
}

// Lookups through aliases

ZData::IDataEdit* ZUserEnteredDataMeasurement::GetDataEdit(const QUuid& dataSetId)
{
    // Here and in the lookups below, the id is resolved first and the base version is then called
    // by name. If alias A stands for data set D, both A and D lead to D.
    return ZDataMeasurement::LookupDataSet(Resolved(dataSetId));
}

ZData::IDataRead* ZUserEnteredDataMeasurement::GetDataRead(const QUuid& dataSetId)
{
    return ZDataMeasurement::GetDataRead(Resolved(dataSetId));
}

ZDataSet* ZUserEnteredDataMeasurement::GetDataSet(const QUuid& dataSetId)
{
    return ZDataMeasurement::GetDataSet(Resolved(dataSetId));
}

ZDataAdapter* ZUserEnteredDataMeasurement::CreateDataSetAdapter(const QUuid& dataSetId)
{
    return ZDataMeasurement::CreateDataSetAdapter(Resolved(dataSetId));
}

ZDataSet* ZUserEnteredDataMeasurement::LookupDataSet(const QUuid& dataSetId)
{
    return ZDataMeasurement::LookupDataSet(Resolved(dataSetId));
}

ZDataSet* ZUserEnteredDataMeasurement::GetDeletedDataSet(const QUuid& dataSetId)
{
    return ZDataMeasurement::GetDeletedDataSet(Resolved(dataSetId));
}

// Repository hooks

void ZUserEnteredDataMeasurement::EnsureRunParameters()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataParameterManager* manager = repository ? repository->GetDataParameterManager() : nullptr;
    if (!TracksRuns() || !manager)
        return;
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        // A data set whose id has a row in the manager has its run already; only the others get
        // one, named by the default pattern with their number.
        if (manager->HasRunRow(dataSet->GetID()))
            continue;
        const int32_t number = int32_t(dataSet->GetDataGroupNumber());
        repository->AddRun(
            dataSet->GetID(), number, NumberedName(CalculationPlaceholderNames::UserEnteredRunName, number));
    }
}

void ZUserEnteredDataMeasurement::RebuildAliases(const QVector<int32_t>& recordedRuns)
{
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        // SaveSourceSettings writes no aliases, so data sets get new alias ids here. Those that
        // belong to recorded runs are left out and are reached by their own id.
        if (recordedRuns.contains(int32_t(dataSet->GetDataGroupNumber())))
            continue;
        mAliases.push_back(
            { ZExperimentUIDManager::Instance().CreateUID(), dataSet->GetID(), dataSet->GetName(), false });
    }
}

void ZUserEnteredDataMeasurement::SetDefaultRunNamePattern(const QString& pattern)
{
    // The pattern is shared, so it applies to every measurement of this kind. "%1" in it stands
    // for the run number.
    CalculationPlaceholderNames::UserEnteredRunName = pattern;
}

// Saved form

void ZUserEnteredDataMeasurement::SaveSourceSettings(QDomElement& element)
{
    ZDataMeasurement::SaveSourceSettings(element);
    if (element.isNull())
        return;
    XmlWriteIntAttribute(element, UserDataTypeKey, mUserDataType);
    XmlWriteIntAttribute(element, StorageTypeKey, GetValueStorageKind(0));
    XmlWriteBoolAttribute(element, CreationFollowsRunsKey, mCreationFollowsRuns);
    XmlWriteBoolAttribute(element, DeletionFollowsRunsKey, mDeletionFollowsRuns);
    XmlWriteBoolAttribute(element, CopiesPriorKey, mNewDataSetCopiesPrior);
    XmlWriteBoolAttribute(element, AutoDetectFormatKey, mAutoDetectNumberFormat);
    const int32_t kind = GetValueKind();
    XmlWriteIntAttribute(element, EvaluatedTypeKey, kind);
    XmlWriteIntAttribute(element, NaturalIndependentKey, mNaturalIndependentType);
    XmlWriteIntAttribute(element, IndependentKey, mIndependentType);
    // The separator is saved only for numbers, where the reader needs it to convert the texts.
    // Without it, LoadSourceSettings works it out from the rows.
    if (kind == NumberType)
        element.setAttribute(DecimalSeparatorKey, CurrentSeparator());
}

void ZUserEnteredDataMeasurement::RecomputeNextNumber()
{
    // Numbers below 1 are not handed out, so they do not count.
    int32_t highest = 0;
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (const ZDataSet* dataSet : qAsConst(dataSets))
        highest = std::max(highest, int32_t(dataSet->GetDataGroupNumber()));
    // One more than the largest value would overflow, so the counter stays there. In the usual
    // case numbers 2 and 7 give 8, and no data sets give 1.
    if (highest == std::numeric_limits<int32_t>::max()) {
        qWarning() << "ZUserEnteredDataMeasurement::LoadSourceSettings : no data-set number is left after"
                   << highest;
        mNextDataSetNumber = highest;
        return;
    }
    mNextDataSetNumber = highest + 1;
}

void ZUserEnteredDataMeasurement::ConvertSeparator(
    ZDataSet& dataSet, QVector<QString>& texts, const QString& from, const QString& to, int& decimals)
{
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t i = 0; i < texts.size(); ++i) {
        const int at = texts[i].indexOf(from);
        if (at < 0)
            continue;
        // Counts what follows the separator: for "3,25" it is at position 1, and 4 - 1 - 1 gives 2
        // decimals.
        decimals = std::max(decimals, texts[i].size() - at - from.size());
        texts[i].replace(from, to);
        first = first < 0 ? i : first;
        last = i;
    }
    // No text contains the old separator, so the data set is not written to at all.
    if (first < 0)
        return;
    // The converted rows go back as one block, with one change for those who watch the data set.
    uint32_t count = uint32_t(last - first) + 1;
    QVector<ZDataValue> independents;
    // The replacement needs the independent values of the same rows, so they are read back first.
    // Changes in rows 2 and 5 send rows 2..5 as 4 rows, the unchanged ones between them included.
    // If the read or the replacement fails, the loop below writes the rows singly.
    if (dataSet.GetIndependentValues(uint32_t(first), count, independents) == ZData::NoError
        && independents.size() == int(count)) {
        QVector<ZTextValue> block;
        block.reserve(int(count));
        for (int32_t i = first; i <= last; ++i)
            block << ZTextValue(texts[i]);
        if (dataSet.ReplaceTextValues(uint32_t(first), independents, block, ZDataSet::EditPolicy::Forced)
            == ZData::NoError)
            return;
    }
    // Rows over several segments go back one by one.
    for (int32_t i = first; i <= last; ++i) {
        ZDataValue independent;
        if (dataSet.GetIndependentValue(uint32_t(i), independent) == ZData::NoError)
            dataSet.SetVariantAt(uint32_t(i), independent, QVariant(texts[i]), ZDataSet::EditPolicy::Forced);
    }
}

void ZUserEnteredDataMeasurement::ScanLoadedRows(bool takenAsNumbers, QString savedSeparator)
{
    const QString current = CurrentSeparator();
    // With a trusted saved separator that differs from the current one, the texts are converted
    // without a search for text cells. If it is the same, the rows are only searched. Without one,
    // the separator is detected from the rows.
    bool convert = takenAsNumbers && savedSeparator != current;
    int decimals = 0;
    QString detected;
    bool textFound = false;
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        const int32_t rows = int32_t(dataSet->GetCount());
        if (rows < 1)
            continue;
        QVector<QString> texts = RowTexts(*dataSet, 0, rows - 1);
        if (!takenAsNumbers) {
            int32_t textRow = -1;
            for (int32_t i = 0; i < texts.size() && textRow < 0; ++i) {
                const QString& text = texts[i];
                if (text.isEmpty())
                    continue;
                bool error = true;
                int places = 0;
                // Once a separator is detected, later rows and data sets must parse with it; a row
                // that does not is taken as text.
                if (!detected.isEmpty()) {
                    ZNumberFormatter::ParseNumber(text, detected, &error, &places);
                } else {
                    // The separators are tried in the order of the list. "12" contains none of
                    // them, so it leaves the choice open; the first text that contains the
                    // separator it was read with settles it. If all of them fail, the error from
                    // the last one stays and the row is text.
                    for (const QString& separator : KnownSeparators) {
                        ZNumberFormatter::ParseNumber(text, separator, &error, &places);
                        if (error)
                            continue;
                        if (text.contains(separator))
                            detected = separator;
                        break;
                    }
                }
                if (error)
                    textRow = i;
                else
                    decimals = std::max(decimals, HeldDecimals(text, places));
            }
            if (textRow >= 0) {
                // One text cell settles the kind, so the remaining data sets are not scanned and
                // the decimals are left alone.
                mTextDataSetId = dataSet->GetID();
                mTextRowIndex = textRow;
                textFound = true;
                break;
            }
            if (!detected.isEmpty()) {
                savedSeparator = detected;
                // A separator found in this data set also serves those after it, and conversion is
                // needed only if it is not the one in use now.
                convert = savedSeparator != current;
            }
        }
        if (convert)
            ConvertSeparator(*dataSet, texts, savedSeparator, current, decimals);
        else if (takenAsNumbers) {
            const int32_t textRow = FindNonNumericRow(*dataSet, 0, rows - 1, decimals);
            if (textRow >= 0) {
                mTextDataSetId = dataSet->GetID();
                mTextRowIndex = textRow;
                textFound = true;
                break;
            }
        }
    }
    // With no text found, the format takes the most decimals seen, or 0 if there were no rows.
    // Nothing is announced during loading.
    if (!textFound && mAutoDetectNumberFormat)
        SetFixedDecimalsQuietly(decimals, false);
}

void ZUserEnteredDataMeasurement::LoadSourceSettings(QDomElement& element)
{
    // The rows are loaded and perhaps rewritten below, and notices from that must not be examined
    // as if they were typed. The data sets are watched again at the end if the kind is automatic.
    WatchAll(false);
    ZDataMeasurement::LoadSourceSettings(element);
    if (element.isNull())
        return;
    int value = 0;
    if (XmlReadIntAttribute(element, NaturalIndependentKey, value))
        mNaturalIndependentType = value;
    if (XmlReadIntAttribute(element, IndependentKey, value))
        mIndependentType = value;
    // Missing settings read as the automatic kind and storage kind -1.
    mUserDataType = XmlReadIntAttribute(element, UserDataTypeKey, value) ? value : AutomaticType;
    mStorageKind = XmlReadIntAttribute(element, StorageTypeKey, value) ? value : -1;
    if (element.hasAttribute(TracksRunsKey)) {
        bool tracks = false;
        XmlReadBoolAttribute(element, TracksRunsKey, tracks);
        mCreationFollowsRuns = mDeletionFollowsRuns = mNewDataSetCopiesPrior = tracks;
    } else {
        // Cleared first, so a key that is absent means the flag is off.
        mCreationFollowsRuns = mDeletionFollowsRuns = mNewDataSetCopiesPrior = false;
        XmlReadBoolAttribute(element, CreationFollowsRunsKey, mCreationFollowsRuns);
        XmlReadBoolAttribute(element, DeletionFollowsRunsKey, mDeletionFollowsRuns);
        XmlReadBoolAttribute(element, CopiesPriorKey, mNewDataSetCopiesPrior);
    }
    mAutoDetectNumberFormat = true;
    XmlReadBoolAttribute(element, AutoDetectFormatKey, mAutoDetectNumberFormat);
    SetDataGroup(mCreationFollowsRuns ? RunDataGroup : UserEnteredDataGroup);
    // Only a saved separator that is one is converted from; anything else is detected from the rows.
    bool takenAsNumbers = XmlReadIntAttribute(element, EvaluatedTypeKey, value) && value == NumberType;
    QString savedSeparator = takenAsNumbers ? element.attribute(DecimalSeparatorKey) : QString();
    if (!IsKnownSeparator(savedSeparator)) {
        takenAsNumbers = false;
        savedSeparator.clear();
    }
    // Needs the data sets that the base class loaded above.
    RecomputeNextNumber();
    // Forgotten before the scan, which writes the location only when it finds a text.
    mTextDataSetId = QUuid();
    mTextRowIndex = -1;
    ScanLoadedRows(takenAsNumbers, savedSeparator);
    // Must follow the scan, because the kind depends on the text cell it may have found.
    mEvaluatedKind = GetValueKind();
    if (mUserDataType == AutomaticType)
        WatchAll(true);
}
