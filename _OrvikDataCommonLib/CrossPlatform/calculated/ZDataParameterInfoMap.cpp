/*
 * Keeps a record per run or trial number and answers lookups by number, id or group. One data
 * group value, fixed at construction, decides whether the current IDataParameterControl is asked
 * about runs or trials. Lookup by id goes from the id to the manager's number and then to the
 * active map, so it needs a manager. Removal by id compares the records' own ids and does not.
 * RemoveByNumber and RestoreDeleted move records between the active and deleted maps. Load only
 * sets symbols on records that already exist, so the map must be filled before it.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterInfoMap.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

#include <QDebug>
#include <QDomElement>

#include <set>
#include <utility>

namespace {
// The manager's numbers that stand for no run.
constexpr uint32_t ParameterInfoNoRun = uint32_t(-2);
constexpr int32_t ParameterInfoTrialGroup = 2048;
} // namespace

ZDataParameterInfoMap::ZDataParameterInfoMap(int32_t dataGroup, QString elementName, QString idAttribute)
    : mDataGroup(dataGroup)
    , mElementName(std::move(elementName))
    , mIdAttribute(std::move(idAttribute))
{
}

// A group other than 2048 is read as runs. FindRecordById takes a result of 0 as "no such id".
uint32_t ZDataParameterInfoMap::NumberOfId(ZData::IDataParameterControl& manager, const QUuid& id) const
{
    return mDataGroup == ParameterInfoTrialGroup ? manager.GetTrialNumber(id) : manager.GetRunNumber(id);
}

QUuid ZDataParameterInfoMap::IdOfNumber(ZData::IDataParameterControl& manager, uint32_t number) const
{
    return mDataGroup == ParameterInfoTrialGroup ? manager.GetTrialRowId(number)
                                                 : manager.GetRunRowId(number);
}

QVector<uint32_t> ZDataParameterInfoMap::ManagerNumbers(ZData::IDataParameterControl& manager) const
{
    return mDataGroup == ParameterInfoTrialGroup ? manager.GetTrialNumbers() : manager.GetRunNumbers();
}

void ZDataParameterInfoMap::RaiseSingleton(ZDataParameterDataInfo& record, ZData::ITrialInfo* trial) const
{
    ZData::IDataMeasurement* measurement = record.GetMeasurement();
    // Checking for handlers first means no arguments are built when nobody listens.
    if (!measurement || measurement->DataSetSingletonValueChanged.HandlerCount() == 0)
        return;
    // The arguments live on the stack and point to the record and trial, so a handler may use them
    // only during the call.
    ZData::ZDataSetSingletonValueChangedEventArgs args(
        record.GetID(), mDataGroup, record.GetNumber(), &record, trial);
    measurement->DataSetSingletonValueChanged.Raise(*measurement, args);
}

ZDataParameterInfoMap::~ZDataParameterInfoMap()
{
    // A record may sit in both maps after a replacement; each goes once.
    std::set<ZDataParameterDataInfo*> owned;
    for (const auto& entry : mActive)
        owned.insert(entry.second);
    for (const auto& entry : mDeleted)
        owned.insert(entry.second);
    for (ZDataParameterDataInfo* record : owned)
        delete record;
}

// CreateDataParameterDataSet asks Contains before it builds a record, so that it does not replace
// an active one here.
void ZDataParameterInfoMap::Insert(int32_t number, ZDataParameterDataInfo* record)
{
    mActive[number] = record;
}

ZDataParameterDataInfo* ZDataParameterInfoMap::Find(int32_t number) const
{
    const auto found = mActive.find(number);
    return found != mActive.end() ? found->second : nullptr;
}

ZDataParameterDataInfo* ZDataParameterInfoMap::FindRecordById(const QUuid& id) const
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager || id.isNull())
        return nullptr;
    // The number comes from the manager, not from the records: an id that the manager does not
    // number is not found, even if an active record carries it.
    const uint32_t number = NumberOfId(*manager, id);
    return number == 0 ? nullptr : Find(int32_t(number));
}

ZData::IDataInfo* ZDataParameterInfoMap::FindByGroupAndNumber(int32_t dataGroup, int32_t number) const
{
    return dataGroup == mDataGroup ? Find(number) : nullptr;
}

ZData::IDataRead* ZDataParameterInfoMap::GetDataReadById(const QUuid& id) const
{
    ZDataParameterDataInfo* record = FindRecordById(id);
    return record ? record->GetDataRead() : nullptr;
}

ZDataParameterDataInfo* ZDataParameterInfoMap::RemoveById(const QUuid& id, bool keep)
{
    for (auto it = mActive.begin(); it != mActive.end(); ++it) {
        // Returning straight after the removal matters, because the erase invalidates the loop's
        // iterator. Deleted records are not searched by id.
        if (it->second->GetID() == id)
            return RemoveByNumber(it->first, keep);
    }
    return nullptr;
}

ZDataParameterDataInfo* ZDataParameterInfoMap::RemoveByNumber(int32_t number, bool keep)
{
    const auto found = mActive.find(number);
    // Without keep, a call for an inactive number ends its undo period. If run 7 was removed with
    // keep, RemoveByNumber(7, false) hands out its deleted record for the caller to destroy, while
    // RemoveByNumber(7, true) returns null and leaves it restorable.
    if (found == mActive.end())
        return keep ? nullptr : TakeDeleted(number);
    ZDataParameterDataInfo* record = found->second;
    mActive.erase(found);
    if (keep)
        mDeleted[number] = record;
    return record;
}

ZDataParameterDataInfo* ZDataParameterInfoMap::RestoreDeleted(int32_t number)
{
    // The record leaves the deleted map before it enters the active one, so a later TakeDeleted
    // cannot hand out a record that is in use again.
    ZDataParameterDataInfo* record = TakeDeleted(number);
    if (record)
        mActive[number] = record;
    return record;
}

ZDataParameterDataInfo* ZDataParameterInfoMap::TakeDeleted(int32_t number)
{
    const auto found = mDeleted.find(number);
    if (found == mDeleted.end())
        return nullptr;
    ZDataParameterDataInfo* record = found->second;
    mDeleted.erase(found);
    return record;
}

// Appends without clearing; GetDataSetIds clears the list before it calls this.
void ZDataParameterInfoMap::ListIds(QList<QUuid>& ids) const
{
    for (const auto& entry : mActive)
        ids.append(entry.second->GetID());
}

void ZDataParameterInfoMap::ListInfos(QList<ZData::IDataInfo*>& infos) const
{
    for (const auto& entry : mActive)
        infos.append(entry.second);
}

int32_t ZDataParameterInfoMap::GetLastNumber() const
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return 0;
    int32_t last = 0;
    // Only numbers the manager lists count. With manager numbers 1, 3 and 5 and active records for
    // 1, 3 and 8, the result is 3.
    for (const uint32_t number : ManagerNumbers(*manager)) {
        if (number != ParameterInfoNoRun && Contains(int32_t(number)))
            last = std::max(last, int32_t(number));
    }
    return last;
}

ZData::IDataRead* ZDataParameterInfoMap::GetLastDataRead(int32_t dataGroup) const
{
    ZDataParameterDataInfo* record = dataGroup == mDataGroup ? Find(GetLastNumber()) : nullptr;
    return record ? record->GetDataRead() : nullptr;
}

QUuid ZDataParameterInfoMap::GetLastId(int32_t dataGroup) const
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    const int32_t last = dataGroup == mDataGroup ? GetLastNumber() : 0;
    // A last number of 0 means no record and gives the null id without asking the manager.
    return manager && last != 0 ? IdOfNumber(*manager, uint32_t(last)) : QUuid();
}

void ZDataParameterInfoMap::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    for (const auto& entry : mActive) {
        QDomElement attributes = document.createElement(mElementName);
        // The id is saved, not the number, so on loading the symbol finds its run or trial even if
        // the manager numbers it differently by then.
        attributes.setAttribute(mIdAttribute, entry.second->GetID().toString());
        QDomElement symbol = document.createElement(DataSetElementNames::DataSymbol);
        ZDataSymbol copy = entry.second->GetSymbol();
        copy.Save(symbol);
        attributes.appendChild(symbol);
        element.appendChild(attributes);
    }
}

void ZDataParameterInfoMap::Load(QDomElement& element)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return;
    for (QDomElement attributes = element.firstChildElement(mElementName); !attributes.isNull();
         attributes = attributes.nextSiblingElement(mElementName)) {
        const QUuid id(attributes.attribute(mIdAttribute));
        ZDataParameterDataInfo* record = id.isNull() ? nullptr : Find(int32_t(NumberOfId(*manager, id)));
        QDomElement symbolElement = attributes.firstChildElement(DataSetElementNames::DataSymbol);
        // An entry with a null id, without a record or without a symbol child is logged and
        // skipped; the entries after it still load.
        if (!record || symbolElement.isNull()) {
            qDebug() << "ZDataParameterInfoMap::Load : no record for" << mIdAttribute << id;
            continue;
        }
        // A new symbol for each entry keeps settings of the previous one from showing through
        // where the element leaves something out.
        ZDataSymbol symbol;
        symbol.Load(symbolElement);
        record->SetDataSymbol(symbol);
    }
}
