// ZUserEnteredDataMeasurement: user data sets, the automatic value kind and the saved keys.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

#include <memory>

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
const QString TracksRunsKey = QStringLiteral("DataSetsTrackRuns");
constexpr double UserCacheEpsilon = 1e-9;
} // namespace

ZUserEnteredDataMeasurement::ZUserEnteredDataMeasurement(
    const QUuid& euid, int32_t storageKind, int32_t independentType, bool followRuns, bool saved)
    : ZDataMeasurementFace<ZData::IDataMeasurement>(euid)
    , mStorageKind(storageKind)
    , mUserDataType(storageKind == 1 ? NumberType : (storageKind == -1 ? TextType : AutomaticType))
    , mIndependentType(independentType)
{
    SetDataGroup(UserEnteredDataGroup);
    SetPersistent(saved);
    // Following runs (data sets made per run) is not built here yet: the flags are kept and saved.
    mCreationFollowsRuns = mDeletionFollowsRuns = mNewDataSetCopiesPrior = followRuns;
}

ZUserEnteredDataMeasurement::ZUserEnteredDataMeasurement()
    : ZDataMeasurementFace<ZData::IDataMeasurement>(QUuid())
    , mUserDataType(0)
{
    SetDataGroup(UserEnteredDataGroup);
}

ZUserEnteredDataMeasurement::~ZUserEnteredDataMeasurement()
{
    WatchAll(false);
}

// Value kind

void ZUserEnteredDataMeasurement::SetDataType(int32_t type)
{
    if (type == 0 || type == mUserDataType)
        return;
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
    if (!mTextDataSetId.isNull())
        return TextType;
    auto* self = const_cast<ZUserEnteredDataMeasurement*>(this);
    return self->HasData() ? NumberType : mEvaluatedKind;
}

void ZUserEnteredDataMeasurement::Watch(ZDataSet* dataSet, bool on)
{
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

int32_t ZUserEnteredDataMeasurement::FindNonNumericRow(ZDataSet& dataSet, int32_t first, int32_t last)
{
    if (first < 0 || last < first)
        return -1;
    uint32_t count = uint32_t(last - first) + 1;
    QVector<ZTextValue> texts;
    if (dataSet.GetDisplayValues(uint32_t(first), count, texts) != ZData::NoError)
        return -1;
    for (int32_t i = 0; i < texts.size(); ++i) {
        if (texts[i].IsEmptyRecord() || texts[i].GetText().isEmpty())
            continue;
        bool error = false;
        ZNumberFormatter::ParseNumberText(texts[i].GetText(), &error);
        if (error)
            return first + i;
    }
    return -1;
}

void ZUserEnteredDataMeasurement::FindTextRowElsewhere(const QUuid& excluded)
{
    mTextDataSetId = QUuid();
    mTextRowIndex = -1;
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        const int32_t rows = int32_t(dataSet->GetCount());
        if (dataSet->GetID() == excluded || rows < 1)
            continue;
        const int32_t row = FindNonNumericRow(*dataSet, 0, rows - 1);
        if (row >= 0) {
            mTextDataSetId = dataSet->GetID();
            mTextRowIndex = row;
            return;
        }
    }
}

void ZUserEnteredDataMeasurement::OnDataSetDataChanged(
    ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args)
{
    auto* dataSet = dynamic_cast<ZDataSet*>(&sender);
    if (!dataSet)
        return;
    const bool adding
        = args.mChangeType >= ZData::ChangeAppended && args.mChangeType <= ZData::ChangeModified;
    const bool removing
        = args.mChangeType == ZData::ChangeModified || args.mChangeType == ZData::ChangeDeleted;
    if (adding && mTextDataSetId.isNull()) {
        const int32_t row = FindNonNumericRow(*dataSet, args.mFirstIndex, args.mLastIndex);
        if (row >= 0) {
            mTextDataSetId = dataSet->GetID();
            mTextRowIndex = row;
        }
    } else if (removing && mTextDataSetId == dataSet->GetID() && mTextRowIndex >= args.mFirstIndex
        && mTextRowIndex <= args.mLastIndex) {
        // The text row changed or went: any other text row keeps the kind.
        const int32_t rows = int32_t(dataSet->GetCount());
        const int32_t row = rows > 0 ? FindNonNumericRow(*dataSet, 0, rows - 1) : -1;
        if (row >= 0)
            mTextRowIndex = row;
        else
            FindTextRowElsewhere(dataSet->GetID());
    }
    mEvaluatedKind = GetValueKind();
}

// Data sets

ZDataSet* ZUserEnteredDataMeasurement::CreateUserDataSet(QUuid& dataSetId, const QString& name)
{
    dataSetId = QUuid();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository) {
        qWarning() << "ZUserEnteredDataMeasurement::CreateUserDataSet : no repository makes caches";
        return nullptr;
    }
    std::unique_ptr<IDataStorage> independent(mIndependentType == RowIndexIndependent
            ? ZDataRepository::CreateIndexCache()
            : repository->CreateCache(1, 0, UserCacheEpsilon, false, false));
    std::unique_ptr<IDataStorage> dependent(
        repository->CreateCache(mStorageKind == 1 ? 1 : -1, 0, UserCacheEpsilon, false, false));
    if (!independent || !dependent) {
        qWarning() << "ZUserEnteredDataMeasurement::CreateUserDataSet : no storage for" << name;
        return nullptr;
    }
    const int32_t number = mNextDataSetNumber++;
    const QUuid id = ZExperimentUIDManager::Instance().CreateUID();
    auto* dataSet = new ZDataSet(id, uint32_t(number), GetDataGroup(), false, mIndependentType,
        independent.release(), dependent.release(), this);
    if (!name.isEmpty())
        dataSet->SetName(QString(name).replace(QStringLiteral("%1"), QString::number(number)));
    AddDataSet(dataSet);
    if (mUserDataType == AutomaticType)
        Watch(dataSet, true);
    dataSetId = id;
    return dataSet;
}

void ZUserEnteredDataMeasurement::DeleteDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    ZDataSet* dataSet = LookupDataSet(dataSetId);
    if (!dataSet)
        return;
    // The highest number given out is given out again.
    if (int32_t(dataSet->GetDataGroupNumber()) == mNextDataSetNumber - 1)
        --mNextDataSetNumber;
    Watch(dataSet, false);
    ZDataMeasurement::DeleteDataSet(dataSetId, keepForUndo);
    if (mTextDataSetId == dataSetId)
        FindTextRowElsewhere(dataSetId);
    mEvaluatedKind = GetValueKind();
}

void ZUserEnteredDataMeasurement::UndeleteDataSet(const QUuid& dataSetId)
{
    ZDataSet* kept = GetDeletedDataSet(dataSetId);
    if (!kept)
        return;
    if (int32_t(kept->GetDataGroupNumber()) == mNextDataSetNumber)
        ++mNextDataSetNumber;
    ZDataMeasurement::UndeleteDataSet(dataSetId);
    if (mUserDataType == AutomaticType) {
        Watch(LookupDataSet(dataSetId), true);
        if (mTextDataSetId.isNull())
            FindTextRowElsewhere(QUuid());
    }
    mEvaluatedKind = GetValueKind();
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
    if (kind == NumberType)
        element.setAttribute(DecimalSeparatorKey, ZLocaleSettings::GetDecimalPoint());
}

void ZUserEnteredDataMeasurement::LoadSourceSettings(QDomElement& element)
{
    WatchAll(false);
    ZDataMeasurement::LoadSourceSettings(element);
    if (element.isNull())
        return;
    int value = 0;
    if (XmlReadIntAttribute(element, NaturalIndependentKey, value))
        mNaturalIndependentType = value;
    if (XmlReadIntAttribute(element, IndependentKey, value))
        mIndependentType = value;
    mUserDataType = XmlReadIntAttribute(element, UserDataTypeKey, value) ? value : AutomaticType;
    if (element.hasAttribute(TracksRunsKey)) {
        bool tracks = false;
        XmlReadBoolAttribute(element, TracksRunsKey, tracks);
        mCreationFollowsRuns = mDeletionFollowsRuns = mNewDataSetCopiesPrior = tracks;
    } else {
        mCreationFollowsRuns = mDeletionFollowsRuns = mNewDataSetCopiesPrior = false;
        XmlReadBoolAttribute(element, CreationFollowsRunsKey, mCreationFollowsRuns);
        XmlReadBoolAttribute(element, DeletionFollowsRunsKey, mDeletionFollowsRuns);
        XmlReadBoolAttribute(element, CopiesPriorKey, mNewDataSetCopiesPrior);
    }
    mAutoDetectNumberFormat = true;
    XmlReadBoolAttribute(element, AutoDetectFormatKey, mAutoDetectNumberFormat);
    SetDataGroup(mCreationFollowsRuns ? RunDataGroup : UserEnteredDataGroup);
    uint32_t highest = 0;
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (const ZDataSet* dataSet : qAsConst(dataSets))
        highest = std::max(highest, dataSet->GetDataGroupNumber());
    mNextDataSetNumber = int32_t(highest) + 1;
    FindTextRowElsewhere(QUuid());
    mEvaluatedKind = GetValueKind();
    if (mUserDataType == AutomaticType)
        WatchAll(true);
}
