#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include <cstdint>

// The configuration and the data-set making of a measurement whose owner writes its data sets: the
// storage and value kinds, the independent-variable types, at most one data set or any number, and
// whether its data sets follow the runs. Loading derives the configuration from the loaded data sets.
// Main thread only.
class ZConfigurableMeasurementCommon : public ZDataMeasurement
{
public:
    // The configuration values in this order; the spare one is kept, not read.
    struct Configuration
    {
        int32_t mStorageKind = 0;
        int32_t mValueKind = 0;
        int32_t mIndependentVariableType = 0;
        int32_t mNaturalIndependentType = 0;
        bool mSingleDataSet = false;
        bool mTracksRuns = false;
        int32_t mSpare = 0;
    };

    // The concrete kind sets the generic type, which announces itself through the face.
    ZConfigurableMeasurementCommon(
        const QUuid& euid, int32_t dataGroup, const Configuration& configuration, bool saved);
    // Made before loading: data group None, all configuration values 0, not saved.
    ZConfigurableMeasurementCommon();

    const Configuration& GetConfiguration() const { return mConfiguration; }
    virtual bool CanAddDataSet() const;
    virtual void CreateDataSetNamed(QUuid& dataSetId, const QString& nameTemplate, int32_t runNumber);
    virtual void CreateDataSetForRun(QUuid& dataSetId, int32_t runNumber);
    virtual void CreateDataSet(QUuid& dataSetId);
    using ZDataMeasurement::CreateDataSet;

    ZData::IDataEdit* GetDataEdit(const QUuid& dataSetId) override;
    int32_t GetValueStorageKind(int32_t) const override { return mConfiguration.mStorageKind; }
    int32_t GetIndependentVariableType() const override { return mConfiguration.mIndependentVariableType; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override
    {
        return mConfiguration.mNaturalIndependentType;
    }
    bool IsDataSetFixedInterval(const QUuid&) const override { return true; }
    void CreateNumberedDataSet(
        QUuid& dataSetId, const QString& pattern, int32_t number, int32_t indVarType) override;
    void LoadSourceSettings(QDomElement& element) override;

private:
    // The one step of the three creators; nothing when a single data set exists already.
    void BuildDataSet(const QUuid& dataSetId, const QString& name, int32_t runNumber);
    bool HoldsItsOnlyDataSet();

    Configuration mConfiguration;
};
