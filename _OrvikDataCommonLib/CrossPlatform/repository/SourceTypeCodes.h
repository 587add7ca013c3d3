#pragma once

#include <cstdint>

// The data-source type codes that the repository's rules test, and its two groups of them.
namespace SourceTypeCodes {
constexpr int32_t ExperimentalConstant = 100;
constexpr int32_t VideoSource = 200;
constexpr int32_t VideoSnapshotSource = 202;
constexpr int32_t SensorMeasurement = 1000;
constexpr int32_t TimeMeasurement = 1002;
constexpr int32_t ModelRange = 1005;
constexpr int32_t IndexMeasurement = 1006;
constexpr int32_t Calculation = 1007;
constexpr int32_t FrequencyMeasurement = 1008;
constexpr int32_t VideoAnalysisMeasurement = 1009;
constexpr int32_t WavelengthMeasurement = 1012;
constexpr int32_t SenseAndControlMeasurement = 1013;
constexpr int32_t DataParameterLast = 1017;
constexpr int32_t RunParameterCalculation = 1016;
constexpr int32_t TrialParameterCalculation = 1017;
constexpr int32_t CrossRunMeasurement = 1018;

// A source that owns data sets per run and data group.
constexpr bool IsDataMeasurement(int32_t type)
{
    return type >= SensorMeasurement && type <= DataParameterLast && type != IndexMeasurement
        && type != FrequencyMeasurement;
}

// A measurement in the sense of the repository's measurement lookups.
constexpr bool IsMeasurement(int32_t type)
{
    return (type >= SensorMeasurement && type <= ModelRange) || type == Calculation
        || (type > FrequencyMeasurement && type <= DataParameterLast);
}

constexpr bool IsCalculation(int32_t type)
{
    return type == Calculation || type == RunParameterCalculation || type == TrialParameterCalculation;
}

constexpr bool IsIndependent(int32_t type)
{
    return type == TimeMeasurement || type == IndexMeasurement || type == FrequencyMeasurement
        || type == WavelengthMeasurement;
}
} // namespace SourceTypeCodes
