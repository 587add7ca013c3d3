/*
 * Joins the measurement face to the shared implementation: data set calls arriving through the
 * interface are forwarded to ZConfigurableMeasurementCommon, and the answers that tell this kind
 * of source apart are given here. Some of those are constants; others are read from the
 * configuration at each call, so the value kind reported after LoadSourceSettings is the one
 * derived from the loaded data sets.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZConfigurableMeasurementCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IConfigurableMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

// A measurement whose owner writes its data sets, shaped by its configuration (see
// ZConfigurableMeasurementCommon), joined to its face. The repository creates, saves and owns it.
// Main thread only.
class ZConfigurableMeasurement
    : public ZDataMeasurementFace<ZData::IConfigurableMeasurement, ZConfigurableMeasurementCommon>
{
public:
    static constexpr int32_t SourceType = 1011;

    ZConfigurableMeasurement(const QUuid& euid, int32_t genericType, int32_t dataGroup,
        const Configuration& configuration, bool saved);
    // Made before loading.
    ZConfigurableMeasurement();

    // The face's operations.
    void CreateDataSetNamed(QUuid& dataSetId, const QString& nameTemplate, int32_t runNumber) override
    {
        // The base must be named here and in the forwarders below: an unqualified call would find
        // this override again and recurse without end.
        ZConfigurableMeasurementCommon::CreateDataSetNamed(dataSetId, nameTemplate, runNumber);
    }
    void CreateDataSetForRun(QUuid& dataSetId, int32_t runNumber) override
    {
        ZConfigurableMeasurementCommon::CreateDataSetForRun(dataSetId, runNumber);
    }
    void CreateDataSet(QUuid& dataSetId) override
    {
        ZConfigurableMeasurementCommon::CreateDataSet(dataSetId);
    }
    using ZConfigurableMeasurementCommon::CreateDataSet;
    void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) override
    {
        ZConfigurableMeasurementCommon::DeleteDataSet(dataSetId, keepForUndo);
    }
    void UndeleteDataSet(const QUuid& dataSetId) override
    {
        ZConfigurableMeasurementCommon::UndeleteDataSet(dataSetId);
    }
    // Depends on the configuration alone, not on how many data sets exist: a single-data-set
    // measurement answers false even while it is empty.
    bool CanAddDataSet() const override { return ZConfigurableMeasurementCommon::CanAddDataSet(); }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return GetConfiguration().mValueKind; }
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return true; }
    bool CanChangeBaseUnit() const override { return true; }
    // State 1 also means that CreateDataSetForRun builds nothing and hands back a null id.
    int32_t GetKindState() const override { return GetConfiguration().mTracksRuns ? 1 : 0; }
    bool IsCalculated() const override { return false; }
    bool IsDataEditable() const override { return true; }
    QString GetMeasurementName() const override { return GetLongName(); }
    double GetResolution() const override { return 1e-8; }
    bool TracksRuns() const { return GetConfiguration().mTracksRuns; }
};
