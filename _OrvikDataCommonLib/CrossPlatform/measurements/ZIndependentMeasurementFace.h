#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndependentMeasurement.h"

// Joins ZIndependentMeasurement to the independent-measurement face: the face's following operations
// are one-line overrides of the base's operations of the same name, the rest as ZDataMeasurementFace
// joins them. The time and wavelength measurements derive from it. Main thread only.
class ZIndependentMeasurementFace
    : public ZDataMeasurementFace<ZData::IIndependentMeasurement, ZIndependentMeasurement>
{
public:
    using ZDataMeasurementFace<ZData::IIndependentMeasurement, ZIndependentMeasurement>::ZDataMeasurementFace;

    int32_t GetIndependentKind() const override { return ZIndependentMeasurement::GetIndependentKind(); }
    void AddAssociation(const ZDataToken& token) override { ZIndependentMeasurement::AddAssociation(token); }
    void RemoveAssociation(const ZDataToken& token) override
    {
        ZIndependentMeasurement::RemoveAssociation(token);
    }
    void ReassignAssociationDataSet(const ZDataToken& token, const QUuid& dataSetId) override
    {
        ZIndependentMeasurement::ReassignAssociationDataSet(token, dataSetId);
    }
    void SuspendUpdates() override { ZIndependentMeasurement::SuspendUpdates(); }
    void ResumeUpdates() override { ZIndependentMeasurement::ResumeUpdates(); }
    void LimitFilledRows(uint32_t rows) override { ZIndependentMeasurement::LimitFilledRows(rows); }
    void WatchFills(std::function<bool()> watch) override
    {
        ZIndependentMeasurement::WatchFills(std::move(watch));
    }
    void SetUpdateOption(bool detached) override { ZIndependentMeasurement::SetUpdateOption(detached); }
    bool GetUpdateOption() const override { return ZIndependentMeasurement::GetUpdateOption(); }
    bool IsMaster() const override { return ZIndependentMeasurement::IsMaster(); }
    bool HasEquallySpacedValues() override { return ZIndependentMeasurement::HasEquallySpacedValues(); }
};
