#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndependentMeasurementFace.h"

#include <QUuid>

#include <cstdint>

// The independent variable of spectra: the wavelength of each value of a spectrometer's spectrum,
// taken from the data sets of the measurements it follows whose independent variable is a wavelength.
// Its names come from the catalog, its unit is the catalog's unit code 1288 and it shows three
// decimals. The repository keeps one master per experiment and makes followers for bundles; neither
// writes anything into an experiment file nor takes part in cross-run data. Main thread only.
class ZWavelengthMeasurement : public ZIndependentMeasurementFace
{
public:
    static constexpr int32_t SourceType = 1012;
    static constexpr int32_t WavelengthUnit = 1288;
    static constexpr int32_t WavelengthGenericType = 91;
    static constexpr int32_t IndependentVariableType = 6;

    // A master has neither a master nor a bundle.
    ZWavelengthMeasurement(const QUuid& euid, ZIndependentMeasurement* master, ZDataBundle* bundle);
    ~ZWavelengthMeasurement() override;

    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    int32_t GetDataGroup() const override { return DataGroupRun; }
    QString GetMeasurementName() const override;
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 1; }
    bool IsCalculated() const override { return false; }
    double GetResolution() const override { return MinimumInterval; }
    void SaveSourceSettings(QDomElement&) override { }
    void LoadSourceSettings(QDomElement&) override { }

    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetIndependentVariableType() const override { return IndependentVariableType; }
    int32_t GetDataSetIndependentVariableType(const QUuid&) const override { return 2; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return 2; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return true; }
    double GetMinimumInterval() override { return MinimumInterval; }
    void CreateNumberedDataSet(QUuid&, const QString&, int32_t, int32_t) override { }
    void AddDataSet(ZDataSet*) override { }
    void CreateCrossRunDataSets() override { }
    void UpdateCrossRunData(const QVector<int32_t>&) override { }
    void UpdateCrossRunDataForRun(int32_t, bool) override { }

private:
    static constexpr double MinimumInterval = 1e-8;
};
