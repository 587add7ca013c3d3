#pragma once
#include "CrossPlatform/import/desktop/KTDataImport.h"

#include <map>

namespace ImportHelper {
class DataMeasurement;
class SensorRecord;
} // namespace ImportHelper

// A recorded sensor measurement of an older desktop file: the datasheet measurement it stands for, the
// EUID the hardware step gave it, one data set of (time, value) rows per run. Measurements that the
// older program derived from a timer's or rotary's raw signal are rebuilt by replaying that signal
// through the sensor's macros. Owned by the importer; main thread.
class KTSensorDataImport : public KTDataImport
{
public:
    static constexpr int32_t SourceTypeCode = 1000;
    static constexpr int32_t OutputSensorType = 99;
    static constexpr int32_t CustomTimerType = 4;

    // Identifies the measurement and takes its EUID from the context.
    KTSensorDataImport(int32_t sensorType, const QString& keyName, KT19ImportContext& context);
    ~KTSensorDataImport() override;

    void ImportDefinition(Compartment&) override { }
    bool ResolveLinks(const std::vector<std::unique_ptr<KTDataImport>>& imports) override;
    void WriteDataSource(QDomElement& repository) override;
    QUuid GetMeasurementEuid() const override { return mLinkedEuid; }
    int32_t GetSourceType() const override { return SourceTypeCode; }
    int32_t GetUnitId(int32_t axis) const override;
    int32_t GetDisplayUnitId() const override { return GetUnitId(1); }
    QUuid GetAxisSourceEuid(int32_t axis) const override;
    bool IsSensorBased() const override { return true; }

    // The calibration records and the parameters of one older sensor's hardware compartment.
    static void ReadSensorCalibration(Compartment& hardware, KT19ImportContext& context, int32_t sensorType);
    static void ReadSensorParameters(Compartment& hardware, ImportHelper::SensorRecord& record,
        KT19ImportContext& context, int32_t sensorType);
    // The datasheet measurement of an older ordinal on a timer kind; the ordinal itself when the kind's
    // row has no entry for it.
    static int32_t TimerMeasurementId(int32_t timerKind, int32_t ordinal);

    int32_t GetOrdinal() const { return mOrdinal; }
    int32_t GetCatalogSensorId() const { return mCatalogSensorId; }
    bool IsVisible() const { return mVisible; }
    bool HasRawData() const { return mRawData; }
    bool IsNamedByVariable() const { return mVariableName; }
    const QString& GetMeasurementName() const { return mMeasurementName; }
    const QUuid& GetResolvedEuid() const { return mResolvedEuid; }
    ImportHelper::DataMeasurement& GetMeasurement() const { return *mMeasurement; }

protected:
    void ReadDefinition(Compartment& definition) override;
    void ReadValueSets(Compartment& definition) override;
    bool AddDataSet(ValueSet& values) override;
    void AppendRow(int32_t index, const double* values, int32_t count, int32_t row) override;
    void AppendRows(int32_t index, const double* values, int32_t count, int32_t stride, int32_t rows,
        int32_t row) override;
    void FinishDataSet(int32_t index, int32_t rows) override;

private:
    void IdentifyMeasurement();
    void ResolveEuid();
    // Derived from the raw signal of its sensor; its own rows in the file are never kept.
    bool IsDerivedTimer() const { return mVariableName && !mRawData; }
    void ReplayRawData();

    int32_t mSensorType = 0;
    int32_t mCatalogSensorId = 0;
    QString mMeasurementName;
    int32_t mOrdinal = -1;
    bool mRawData = false;
    bool mVariableName = false;
    int32_t mGenericType = 0;
    int32_t mUnitId = -1;
    int32_t mDefaultUnit = -1;
    bool mVisible = false;
    QUuid mResolvedEuid;
    QUuid mLinkedEuid;
    int32_t mLinkedUnit = -1;
    bool mReplayed = false;
    bool mReplaying = false;
    bool mShortRowReported = false;
    std::unique_ptr<ImportHelper::DataMeasurement> mMeasurement;
};
