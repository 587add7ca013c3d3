#pragma once
#include "CrossPlatform/import/handheld/HVXDataImport.h"

// A recorded measurement of a handheld file: its data lists as data sets of the datasheet measurement
// that the hardware step gave an EUID. Owned by the importer; main thread.
class HVXSensorDataImport : public HVXDataImport
{
public:
    // Marks measurements found by variable name, and the custom timer's.
    static constexpr int32_t VariableNameSensor = 99;
    static constexpr int32_t CustomTimerSensor = 4;

    struct ScaleOffset
    {
        uint16_t mMeasurementId = 0;
        double mScale = 1.0;
        double mOffset = 0.0;
    };

    using HVXDataImport::HVXDataImport;

    void WriteDataSource(QDomElement& element) override;
    QUuid GetMeasurementEuid() const override { return mAxisEuid; }
    int32_t GetDisplayUnitId() const override { return mDisplayUnitId; }
    int32_t GetUnitId() const override { return mUnitId; }
    bool ResolveLinks(const std::vector<std::unique_ptr<HVXDataImport>>& imports) override;

    void ImportMeasurement(HVXExperimentDataCompartment& data, int32_t index, int32_t dataIdentifier);
    void IdentifyMeasurement(int32_t sensorNumber, const QString& measurementId);

    // The measurements that a recorded one's scale-offset infos derive, given the recorded ones.
    static void DeriveScaledMeasurements(const std::vector<std::unique_ptr<HVXDataImport>>& imports);

    bool IsVisible() const { return mVisible; }
    int32_t GetDatasheetMeasurementId() const { return mMeasurementId; }
    const QString& GetDatasheetMeasurementName() const { return mMeasurementName; }
    int32_t GetCatalogSensorId() const { return mCatalogSensorId; }
    const std::vector<ScaleOffset>& GetScaleOffsets() const { return mScaleOffsets; }

private:
    void ReadDataLists(HVXMeasurementDataCompartment& measurement, int32_t count);

    QString mMeasurementName;
    int32_t mMeasurementId = -1;
    bool mMatchedByName = false;
    int32_t mGenericType = 0;
    int32_t mUnitId = -1;
    bool mVisible = false;
    int32_t mDisplayUnitId = -1;
    int32_t mDefaultUnitId = -1;
    QUuid mAxisEuid;
    int32_t mCatalogSensorId = -1;
    std::vector<ScaleOffset> mScaleOffsets;
};
