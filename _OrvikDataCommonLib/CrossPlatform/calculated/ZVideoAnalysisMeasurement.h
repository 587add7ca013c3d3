#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <cstdint>

// A quantity tracked or measured on a video sensor's frames: a data set of numbers per run that the
// video tool's result storage fills. Its names take the tracked object's name in place of "%1"; it keeps
// the link to its sensor across a save. The repository creates, saves and owns it. Main thread only.
class ZVideoAnalysisMeasurement : public ZDataMeasurementFace<ZData::IVideoAnalysisMeasurement>
{
public:
    static constexpr int32_t SourceType = 1009;

    ZVideoAnalysisMeasurement(const QUuid& euid, int32_t genericType, int32_t independentVariableType);
    // Made before loading.
    ZVideoAnalysisMeasurement();

    // The face's operations.
    void CreateRunDataSet(QUuid& dataSetId, uint32_t runNumber, double period) override;
    void DeleteRunDataSet(const QUuid& dataSetId, bool keepForUndo) override;
    void UndeleteDataSet(const QUuid& dataSetId) override { ZDataMeasurement::UndeleteDataSet(dataSetId); }
    void SetVideoSensor(Korvel::IVideoSensor* sensor) override { mVideoSensor = sensor; }
    Korvel::IVideoSensor* GetVideoSensor() const override { return mVideoSensor; }
    void SetAnalysisObject(const void* object) override { mAnalysisObject = object; }
    const void* GetAnalysisObject() const override { return mAnalysisObject; }
    // Another name announces itself as a change of the source's texts.
    void SetObjectName(const QString& name) override;
    ZData::IFullReplayDataReadAccess* GetFullReplayAccess(const QUuid& dataSetId) override;
    QString GetObjectName() const override { return mObjectName; }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return true; }
    bool CanChangeBaseUnit() const override { return true; }
    int32_t GetKindState() const override { return 1; }
    bool IsCalculated() const override { return false; }
    int32_t GetDataGroup() const override { return ZDataMeasurement::DataGroupRun; }
    QString GetMeasurementName() const override { return GetLongName(); }
    double GetResolution() const override { return 1e-8; }
    QString GetDisplayLongName() const override { return WithObjectName(GetLongName()); }
    QString GetDisplayShortName() const override { return WithObjectName(GetShortName()); }
    QString GetDisplaySymbolName() const override { return WithObjectName(GetSymbolName()); }
    QString GetDisplayLabel(int32_t kind, int32_t flags) const override;
    // The generic type changes only with the unit; the unit is never a custom text.
    void SetCustomUnitString(const QString&, int32_t) override { }
    void SetGenericType(int32_t, const QString&, int32_t) override { }
    void InitDefaults() override { }
    // Announced, unlike the plain measurements' silent copy.
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Data-measurement answers of the kind.
    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetIndependentVariableType() const override { return mIndependentVariableType; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override
    {
        return mIndependentVariableType;
    }
    bool IsDataSetFixedInterval(const QUuid& dataSetId) const override;
    ZData::IDataEdit* GetDataEdit(const QUuid& dataSetId) override;

private:
    QString WithObjectName(const QString& text) const;

    int32_t mIndependentVariableType = 0;
    int32_t mValueStorageKind = 0;
    Korvel::IVideoSensor* mVideoSensor = nullptr;
    const void* mAnalysisObject = nullptr;
    QString mObjectName;
};
