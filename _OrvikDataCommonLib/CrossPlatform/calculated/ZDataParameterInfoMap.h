#pragma once

#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <map>

class ZDataParameterDataInfo;

namespace ZData {
class IDataInfo;
class IDataParameterControl;
class IDataParameterReferenceMeasurementAccess;
class IDataRead;
class ITrialInfo;
} // namespace ZData

// The records of a data-parameter measurement by run or trial number: the active ones and those of
// deleted runs or trials while the deletion can be undone. Owns every record in either map. Numbers
// and ids are the manager's run numbers and ids, or its trial ones for the trial group (2048); the two
// kinds say how the saved form is named. Main thread only.
class ZDataParameterInfoMap : public ISavable
{
public:
    ~ZDataParameterInfoMap() override;

    // Makes the record the active one of the number; a replaced record is not destroyed.
    void Insert(int32_t number, ZDataParameterDataInfo* record);
    bool Contains(int32_t number) const { return mActive.count(number) > 0; }
    ZDataParameterDataInfo* Find(int32_t number) const;
    // The active record of the manager's number of that id, or null.
    ZDataParameterDataInfo* FindRecordById(const QUuid& id) const;
    ZData::IDataInfo* FindByGroupAndNumber(int32_t dataGroup, int32_t number) const;
    ZData::IDataRead* GetDataReadById(const QUuid& id) const;
    // Takes the active record with that id out, to the deleted ones when kept; null when none (the
    // caller destroys a record that was not kept).
    ZDataParameterDataInfo* RemoveById(const QUuid& id, bool keep);
    // As RemoveById; without an active record and without keep, takes the deleted one of the number.
    ZDataParameterDataInfo* RemoveByNumber(int32_t number, bool keep);
    ZDataParameterDataInfo* RestoreDeleted(int32_t number);
    ZDataParameterDataInfo* TakeDeleted(int32_t number);
    void ListIds(QList<QUuid>& ids) const;
    void ListInfos(QList<ZData::IDataInfo*>& infos) const;
    // The highest of the manager's numbers that has an active record; 0 when none.
    int32_t GetLastNumber() const;
    ZData::IDataRead* GetLastDataRead(int32_t dataGroup) const;
    QUuid GetLastId(int32_t dataGroup) const;
    int Count() const { return int(mActive.size()); }

    // Records' symbols, one child per active record in ascending number; loading gives the symbols
    // to the records that exist.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

protected:
    ZDataParameterInfoMap(int32_t dataGroup, QString elementName, QString idAttribute);

    uint32_t NumberOfId(ZData::IDataParameterControl& manager, const QUuid& id) const;
    QUuid IdOfNumber(ZData::IDataParameterControl& manager, uint32_t number) const;
    QVector<uint32_t> ManagerNumbers(ZData::IDataParameterControl& manager) const;
    // The owner's singleton-value notice of the record's row, while heard.
    void RaiseSingleton(ZDataParameterDataInfo& record, ZData::ITrialInfo* trial) const;

    const int32_t mDataGroup;
    std::map<int32_t, ZDataParameterDataInfo*> mActive;
    std::map<int32_t, ZDataParameterDataInfo*> mDeleted;

private:
    const QString mElementName;
    const QString mIdAttribute;
};
