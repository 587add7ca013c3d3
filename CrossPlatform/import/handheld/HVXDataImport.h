#pragma once
#include "CrossPlatform/import/handheld/HVXRoleCompartment.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

class QDomElement;
struct HVXImportContext;

namespace ImportHelper {
class DataMeasurement;
class DataSetRecord;
class InterfaceRecord;
} // namespace ImportHelper

// One data source of a handheld file (a recorded measurement, a manual data set, a calculation) as
// the data repository step reads, links and writes it. Owned by the importer; main thread.
class HVXDataImport
{
public:
    // The importer's note of one data set.
    struct ValueSet
    {
        int32_t mRunNumber = 0;
        QString mName;
        bool mHasColor = false;
        uint32_t mColor = 0;
        int16_t mSymbol = 0;
        QUuid mRunEuid;
    };

    HVXDataImport(ImportHelper::InterfaceRecord& hardware, HVXImportContext& context);
    virtual ~HVXDataImport();
    HVXDataImport(const HVXDataImport&) = delete;
    HVXDataImport& operator=(const HVXDataImport&) = delete;

    virtual QUuid GetRunEuid(int32_t runNumber) const;
    virtual void WriteDataSource(QDomElement& element) = 0;
    virtual void ImportData(HVXExperimentDataCompartment& data, int32_t index);
    virtual QUuid GetMeasurementEuid() const { return QUuid(); }
    virtual int32_t GetFixedZero() const { return 0; }
    virtual int32_t GetDisplayUnitId() const { return -1; }
    virtual int32_t GetFixedMinusOne() const { return -1; }
    virtual QUuid GetAxisSourceEuid(int32_t index, bool own) const;
    virtual int32_t GetUnitId() const { return -1; }
    virtual QString GetName() const { return mName; }
    virtual bool ResolveLinks(const std::vector<std::unique_ptr<HVXDataImport>>& imports);

    int32_t GetSensorNumber() const { return mSensorNumber; }
    int32_t GetSourceId() const { return mSourceId; }
    QUuid GetEuid() const { return mEuid; }
    int32_t GetDataIdentifier() const { return mDataIdentifier; }
    const std::vector<ValueSet>& GetValueSets() const { return mValueSets; }
    ImportHelper::DataMeasurement& GetMeasurement() const { return *mMeasurement; }

    // A data-set record of the kind for the value set, whose colour it fixes when still unset.
    static std::unique_ptr<ImportHelper::DataSetRecord> NewDataSetRecord(int32_t kind, ValueSet& values);
    // Gives the value set the EUID of its run (a new run is named by its first data set) and appends
    // the record to the measurement.
    void AddDataSet(ValueSet& values, std::unique_ptr<ImportHelper::DataSetRecord> record);
    // The points of a data list: pairs when the list has them, else float blocks.
    static void ReadDataListValues(HVXDataListCompartment& list, ImportHelper::DataSetRecord& record);

protected:
    std::unique_ptr<ImportHelper::DataMeasurement> mMeasurement;
    ImportHelper::InterfaceRecord& mHardware;
    HVXImportContext& mContext;
    std::vector<ValueSet> mValueSets;
    QString mName;
    int32_t mSensorNumber = 0;
    int32_t mSourceId = 0;
    QUuid mEuid;
    int32_t mDataIdentifier = 0;
};
